#ifndef VQ_SHOWWORDSLISTLETTERCLASS_H
#define VQ_SHOWWORDSLISTLETTERCLASS_H

#include <QString>
#include <QVector>

namespace vq {

// A class of letters for the word filters (X: consonants, O: vowels): single
// letters and two-letter groups such as "ch" that count as one letter, all in
// lower case, each once, in the order of first mention.
class ShowWordsListLetterClass
{
public:
    QVector<ushort> letters;
    // First letter in bits 16 to 31, second in bits 0 to 15.
    QVector<quint32> pairs;

    static quint32 pair(ushort first, ushort second) { return quint32(first) << 16 | second; }
    static ushort pairFirst(quint32 pair) { return ushort(pair >> 16); }
    static ushort pairSecond(quint32 pair) { return ushort(pair & 0xFFFF); }
    static ushort lower(ushort c) { return QChar(c).toLower().unicode(); }

    // Reads a class text such as "b c č (ch) d": whitespace is ignored, a
    // bracket holds exactly one group. Returns the error text, empty when
    // valid; the class is emptied first and on error keeps what was read.
    static QString parse(QString text, ShowWordsListLetterClass &letterClass);
};

} // namespace vq

#endif
