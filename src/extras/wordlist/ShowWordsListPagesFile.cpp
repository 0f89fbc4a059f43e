/*
 * Reads the semicolon-separated text of a pages file into titles and rules, one line at a time.
 * Each line is split into cells, the first line must be the heading, and after it consecutive
 * lines with the same title and page add their letters and filters to one rule. That rule is
 * collected in a local variable and appended when the title or page changes, or at the end of the
 * text. Errors travel as strings: a null string means success, so callers test isNull, and the
 * first error ends the parse.
 */
#include "extras/wordlist/ShowWordsListPagesFile.h"

#include "extras/wordlist/ShowWordsListLetterClass.h"
#include "extras/wordlist/ShowWordsListPageRule.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vq {

namespace {

// Ties an accented capital to the plain letter it is listed behind.
struct PagesFileAccent {
    char16_t accented;
    char base;
};

const PagesFileAccent pagesFileVowelAccents[] = {{u'Á', 'A'}, {u'É', 'E'}, {u'Ě', 'E'}, {u'Í', 'I'},
                                                 {u'Ó', 'O'}, {u'Ú', 'U'}, {u'Ů', 'U'}, {u'Ý', 'Y'}};
const PagesFileAccent pagesFileConsonantAccents[] = {{u'Č', 'C'}, {u'Ď', 'D'}, {u'Ň', 'N'}, {u'Ř', 'R'},
                                                     {u'Š', 'S'}, {u'Ť', 'T'}, {u'Ž', 'Z'}};

// Walks the bases in order and puts the accented forms right behind their base, in table order:
// base E with the vowel table gives "EÉĚ". The array size is deduced, so a table can grow without
// other changes.
template <size_t N>
QString pagesFileLetters(const char *bases, const PagesFileAccent (&accents)[N])
{
    QString letters;
    for (const char *base = bases; *base; ++base) {
        letters += QLatin1Char(*base);
        for (const PagesFileAccent &accent : accents) {
            if (accent.base == *base)
                letters += QChar(accent.accented);
        }
    }
    return letters;
}

QString pagesFileText(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// Keeps the order of first appearance; a letter repeated on several lines of one rule is stored
// once.
template <class T>
void appendOnce(QVector<T> &list, T value)
{
    if (!list.contains(value))
        list.append(value);
}

void appendOnce(QStringList &list, const QString &value)
{
    if (!list.contains(value))
        list.append(value);
}

// The third column into the rule; a null string or the error text.
QString pagesFileLetterCell(ShowWordsListPageRule &rule, const QString &cell, const QString &vowels,
                            const QString &consonants)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    // Lower case here matches the lower-case alphabets passed in by parsePagesFile and the form in
    // which rules store letters: "CH X" becomes "ch" and "x".
    const QStringList parts = cell.toLower().split(whitespace, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    if (parts.size() > 2)
        return pagesFileText("Třetí sloupec může obsahovat maximálně dvě mezerou oddělené části (druhá z nich musí "
                             "být buď \"O\" anebo \"X\").");
    if (parts.size() == 2 && parts.at(1) != QLatin1String("o") && parts.at(1) != QLatin1String("x"))
        return pagesFileText("Třetí sloupec může za mezerou obsahovat jen \"O\" nebo \"X\".");
    const QString letters = parts.at(0);
    if (letters.size() > 2)
        return pagesFileText("Třetí sloupec může obsahovat jen jedno písmeno nebo maximálně dvojici písmen jako "
                             "např. \"CH\" nebo \"OU\" (plus případnou mezeru a \"O\" nebo \"X\").");
    // An "O" or "X" after the space overrides the alphabets, so "l o" files l under the vowels.
    // Without it the first letter decides, and a character in neither alphabet is refused.
    bool vowel = false;
    if (parts.size() == 2)
        vowel = parts.at(1) == QLatin1String("o");
    else if (vowels.contains(letters.at(0)))
        vowel = true;
    else if (!consonants.contains(letters.at(0)))
        return pagesFileText("Třetí sloupec obsahuje znak, který nebyl rozpoznán ani jako souhláska ani jako "
                             "samohláska: \"%1\"")
            .arg(cell.trimmed());
    // A single letter is stored as it is; with a marker it has not been looked up in either
    // alphabet.
    if (letters.size() == 1) {
        appendOnce(vowel ? rule.vowels : rule.consonants, letters.at(0).unicode());
        return QString();
    }
    // The second letter has to belong to the class chosen above, even when a marker chose it: "ou"
    // passes as a vowel pair, while "ou x" fails because u is not a consonant.
    if (vowel && !vowels.contains(letters.at(1)))
        return pagesFileText("Druhé písmeno po samohlásce musí být taky samohláska: \"%1\"").arg(cell.trimmed());
    if (!vowel && !consonants.contains(letters.at(1)))
        return pagesFileText("Druhé písmeno po souhlásce musí být taky souhláska: \"%1\"").arg(cell.trimmed());
    appendOnce(vowel ? rule.vowelPairs : rule.consonantPairs,
               ShowWordsListLetterClass::pair(letters.at(0).unicode(), letters.at(1).unicode()));
    return QString();
}

// Whitespace inside a term is refused because ShowWordsListPageRule::derive separates the groups
// of its filter line with spaces, and a term containing one would fall apart there.
QString pagesFileFilterCell(QStringList &filters, const QString &cell)
{
    const QString term = cell.trimmed();
    if (term.isEmpty())
        return QString();
    static const QRegularExpression whitespace(QStringLiteral("\\s"));
    if (term.contains(whitespace))
        return pagesFileText("Filtr \"%1\" obsahuje mezeru.").arg(term);
    appendOnce(filters, term);
    return QString();
}

} // namespace

QString czechVowels()
{
    return pagesFileLetters("AEIOUY", pagesFileVowelAccents);
}

QString czechConsonants()
{
    return pagesFileLetters("BCDFGHJKLMNPQRSTVWXZ", pagesFileConsonantAccents);
}

QString splitCsvLine(QStringList &cells, const QString &line)
{
    cells.clear();
    // An empty line counts as one empty cell, not as none.
    if (line.isEmpty()) {
        cells.append(QString());
        return QString();
    }
    const QChar quote = QLatin1Char('"');
    const QChar separator = QLatin1Char(';');
    int position = 0;
    while (position < line.size()) {
        if (line.at(position) == quote) {
            QString cell;
            for (;;) {
                // Each round copies the text up to the next quote. For "a""b";c the first round
                // takes a, finds a doubled quote, adds one quote and continues from the second of
                // the pair; the next round takes b, meets the semicolon and leaves position at c.
                const int closing = line.indexOf(quote, position + 1);
                if (closing < 0)
                    return pagesFileText("Neukončené uvozovky.");
                cell += line.midRef(position + 1, closing - position - 1);
                if (closing == line.size() - 1) {
                    cells.append(cell);
                    return QString();
                }
                if (line.at(closing + 1) == quote) {
                    cell += quote;
                    position = closing + 1;
                    continue;
                }
                if (line.at(closing + 1) == separator) {
                    cells.append(cell);
                    // Steps over both the closing quote and the semicolon. If the semicolon was
                    // the last character, position equals the line size and the outer loop ends.
                    position = closing + 2;
                    break;
                }
                return pagesFileText("Za uvozovkami následuje znak jiný než uvozovky a než středník.");
            }
            continue;
        }
        const int next = line.indexOf(separator, position);
        const int innerQuote = line.indexOf(quote, position);
        // Looks only as far as the next semicolon, since a quote beyond it may open a later,
        // quoted cell.
        if (innerQuote >= 0 && (next < 0 || innerQuote < next))
            return pagesFileText("Uvozovky jsou uvnitř buňky, která není obklopena uvozovkami.");
        if (next < 0) {
            cells.append(line.mid(position));
            return QString();
        }
        cells.append(line.mid(position, next - position));
        position = next + 1;
    }
    // Reached when the line ends in a semicolon, which opens one more, empty cell: "a;" gives "a"
    // and "".
    cells.append(QString());
    return QString();
}

QString parsePagesFile(QStringList &titles, QVector<ShowWordsListPageRule> &rules, const QString &text)
{
    titles.clear();
    rules.clear();
    const QString vowels = czechVowels().toLower();
    const QString consonants = czechConsonants().toLower();
    bool collecting = false;
    bool header = true;
    ShowWordsListPageRule rule;
    QStringList cells;
    // Line by line, at every carriage return and line feed, empty lines
    // passed over: the text is never held a second time as a list of lines.
    const auto lineEnd = [&text](int from) {
        while (from < text.size() && text.at(from) != QLatin1Char('\r') && text.at(from) != QLatin1Char('\n'))
            ++from;
        return from;
    };
    for (int start = 0, end = 0; start < text.size(); start = end + 1) {
        end = lineEnd(start);
        // A carriage return followed by a line feed yields an empty piece between them, which is
        // dropped here, so both line end styles read alike.
        if (end == start)
            continue;
        const QString line = text.mid(start, end - start);
        const QString cellError = splitCsvLine(cells, line);
        if (!cellError.isNull())
            return pagesFileText("Neplatný řádek: ") + cellError;
        if (cells.size() < 2)
            return pagesFileText("Řádek obsahuje jen jednu buňku.");
        const QString title = cells.at(0).trimmed();
        const QString pageText = cells.at(1).trimmed();
        if (header) {
            if (title.toLower() != QLatin1String("titul"))
                return pagesFileText("První buňka prvního řádku musí obsahovat nadpis \"Titul\" (libovolně "
                                     "velkými/malými písmeny).");
            header = false;
            continue;
        }
        int index = -1;
        int page = 0;
        // A line without a title must have no page either; it keeps index -1 and page 0 and forms
        // rules of its own.
        if (!title.isEmpty()) {
            index = titles.indexOf(title);
            if (index < 0) {
                titles.append(title);
                index = titles.size() - 1;
            }
            bool ok = false;
            page = pageText.toInt(&ok, 10);
            if (!ok)
                return pageText.isEmpty() ? pagesFileText("U titulu %1 není uvedena stránka.").arg(title)
                                          : pagesFileText("Neplatná stránka \"%1\".").arg(pageText);
        } else if (!pageText.isEmpty()) {
            return pagesFileText("U prázdného titulu je uvedena stránka.");
        }
        // Only neighbouring lines are merged: a title and page that come back after another one
        // start a second rule. The collecting flag is needed because a fresh rule already has
        // titleIndex -1 and page 0, so a first line without a title would otherwise look like a
        // continuation.
        if (!collecting || index != rule.titleIndex || page != rule.page) {
            if (collecting)
                rules.append(rule);
            rule = ShowWordsListPageRule();
            rule.titleIndex = index;
            rule.page = page;
            collecting = true;
        }
        QString error;
        // The third to fifth columns are optional, and a later one is read only if those before it
        // gave no error.
        if (cells.size() >= 3)
            error = pagesFileLetterCell(rule, cells.at(2), vowels, consonants);
        if (error.isNull() && cells.size() >= 4)
            error = pagesFileFilterCell(rule.filters, cells.at(3));
        if (error.isNull() && cells.size() >= 5)
            error = pagesFileFilterCell(rule.laterFilters, cells.at(4));
        if (!error.isNull())
            return error;
    }
    // The last run has no following line to close it, so it is appended here.
    if (collecting)
        rules.append(rule);
    return QString();
}

} // namespace vq
