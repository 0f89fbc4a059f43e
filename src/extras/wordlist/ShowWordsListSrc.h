#ifndef VQ_SHOWWORDSLISTSRC_H
#define VQ_SHOWWORDSLISTSRC_H

#include <QString>

class QDir;

namespace vq {

// The built-in corpus table and the converter that writes its source from a
// corpus export. The table is a run of entries, each three counts (fiction,
// special literature, journalism; one unit below 0x8000, else two units), the
// word's UTF-16 units and a 0, ended by the two units 0x8000, 0x8000. The
// converter is a maintenance tool; the program only reads data16.
class ShowWordsListSrc
{
public:
    static const ushort data16[];

    // Largest count that the table can code.
    static constexpr int maxCount = (1 << 30) - 1;

    struct Entry {
        QString form;
        int fiction = 0;
        int special = 0;
        int journal = 0;
    };

    struct CaseCounts {
        bool firstUpper = false;
        int upper = 0;
        int lower = 0;
    };

    // Reads the entry at position; false at the end marker. On success the
    // counts and the word are set and position stands on the next entry.
    static bool decodeEntry(const ushort *&position, int counts[3], const ushort *&word);

    // Result codes of convert besides those of the export's checks.
    enum { CountTooLarge = 24 };

    // Reads the tab-separated export and writes "showwordslistsrc.cpp" and
    // "showwordslistsrc.log" into folder. 0 on success, else the error code.
    static int convert(const QString &sourcePath, const QDir &folder);

    static CaseCounts caseCounts(const QString &word);
    // "mama", "Praha": lower case with at most a capital first letter.
    static bool hasPlainCase(const QString &word);
    // Whether newForm replaces storedForm as the written form of a word.
    static bool isPreferredForm(const QString &newForm, const QString &storedForm);
};

} // namespace vq

#endif
