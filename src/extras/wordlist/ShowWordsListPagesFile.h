#ifndef VQ_SHOWWORDSLISTPAGESFILE_H
#define VQ_SHOWWORDSLISTPAGESFILE_H

#include <QString>
#include <QStringList>
#include <QVector>

namespace vq {

class ShowWordsListPageRule;

// The cells of one ";"-separated line, quoted cells with doubled quotes
// inside. A null string when the line is well formed, else the error text.
QString splitCsvLine(QStringList &cells, const QString &line);

// Reads the text of a pages file into its titles and rules. A null string
// on success, else the error text (the lists then hold what was read).
QString parsePagesFile(QStringList &titles, QVector<ShowWordsListPageRule> &rules, const QString &text);

// The Czech vowels and consonants in upper case, each base letter followed
// by its accented forms.
QString czechVowels();
QString czechConsonants();

} // namespace vq

#endif
