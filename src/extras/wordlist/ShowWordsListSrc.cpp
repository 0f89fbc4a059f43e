/*
 * Converts a tab-separated word corpus into a C++ source file holding one table of 16-bit units,
 * and decodes entries of that table. Conversion goes line by line: a line is checked, its word is
 * normalised, and its counts are merged with those of other spellings that differ only in case.
 * The table is written after the last line has been accepted, so an error code from any line ends
 * the run with no new table. Words left out and most errors are noted in a log beside the output.
 * The encoding and decoding functions must change together, as they share one layout.
 */
#include "extras/wordlist/ShowWordsListSrc.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSaveFile>
#include <QSet>

#include <climits>

namespace vq {

namespace {

const char *const corpusSrcLineEnd = "// tento radek odstranit az bude zprovozneno i v DADIRODO";

// A unit below 0x8000 is the count itself; otherwise its low 15 bits are the high part and the
// next unit the low part. The units 0x8003 and 1696 give 3 * 32768 + 1696 = 100000. The position
// ends behind the one or two units read.
int decodeCorpusCount(const ushort *&position)
{
    const ushort unit = *position++;
    if (unit < 0x8000)
        return unit;
    const int count = int(unit - 0x8000) << 15 | *position;
    ++position;
    return count;
}

// The 30 Czech accented letters.
const QSet<ushort> &corpusAcceptedLetters()
{
    static const QSet<ushort> letters = [] {
        QSet<ushort> set;
        for (const QChar c : QStringLiteral("ÁÉĚÍÓÚŮÝČĎŇŘŠŤŽ")) {
            set.insert(c.unicode());
            set.insert(c.toLower().unicode());
        }
        return set;
    }();
    return letters;
}

// Foreign letters and signs below U+0393 for which a word is left out.
bool isUnwantedCorpusChar(ushort c)
{
    static const QSet<ushort> unwanted = {
        0xAE, 0xB2, 0xB5, 0xBA, 0xC0, 0xC2, 0xC4, 0xC5, 0xC7, 0xCB, 0xD6, 0xDC, 0xDF, 0xE0,
        0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xEA, 0xEB, 0xEE, 0xEF, 0xF1, 0xF4, 0xF6,
        0xF8, 0xFB, 0xFC, 0x101, 0x103, 0x104, 0x105, 0x106, 0x107, 0x111, 0x119, 0x11F,
        0x127, 0x12B, 0x13A, 0x13D, 0x13E, 0x141, 0x142, 0x144, 0x151, 0x153, 0x155, 0x15E,
        0x15F, 0x162, 0x16B, 0x17C};
    return c > 0x392 || unwanted.contains(c);
}

bool parseCorpusCell(const QByteArray &cell, qint64 minimum, qint64 maximum, qint64 &value)
{
    bool ok = false;
    value = cell.toLongLong(&ok);
    return ok && value >= minimum && value <= maximum;
}

// The cell checks of one line: 0 or the error code.
int checkCorpusCells(const QList<QByteArray> &cells, qint64 counts[3])
{
    if (cells.size() < 7)
        return 10;
    qint64 value = 0;
    if (!parseCorpusCell(cells.at(2), 1, Q_INT64_C(0x7FFFFFFFFFFFFFFF), value))
        return 11;
    qint64 total = 0;
    if (!parseCorpusCell(cells.at(3), 1, Q_INT64_C(0x7FFFFFFFFFFFFFFF), total))
        return 12;
    for (int i = 0; i < 3; ++i) {
        // The failing column shows in the code: 13, 14 or 15 for the first, second or third count.
        if (!parseCorpusCell(cells.at(4 + i), 0, ShowWordsListSrc::maxCount, counts[i]))
            return 13 + i;
    }
    // The stated total may be off by one from the sum: with counts 3, 3 and 3, totals 8 to 10 pass
    // and 11 gives code 16.
    const qint64 difference = total - (counts[0] + counts[1] + counts[2]);
    if (difference > 1 || difference < -1)
        return 16;
    return 0;
}

// A word with one of these signs is skipped and the conversion goes on, unlike one caught by
// hasStrangeCorpusAscii, which stops it.
bool isUnwantedCorpusAscii(const QByteArray &word)
{
    if (word.contains("&amp;"))
        return true;
    for (const char c : word) {
        if (c == '@' || c == '_' || c == '^' || c == '*' || c == '~' || c == '#' || c == '+'
            || c == '/')
            return true;
    }
    return false;
}

bool hasStrangeCorpusAscii(const QByteArray &word)
{
    for (const char c : word) {
        const uchar u = uchar(c);
        // Bytes from 128 up are parts of UTF-8 sequences; readLine judges them after decoding, as
        // whole characters.
        if (u >= 128)
            continue;
        const bool letter = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
        if (!letter && u != '-' && u != '.' && u != '\'')
            return true;
    }
    return false;
}

// The inverse of decodeCorpusCount, written as decimal source text: 100000 becomes "32771,1696, ".
// The second unit stays below 0x8000, which the end test in decodeEntry relies on.
void appendCorpusCount(QByteArray &line, int count)
{
    if (count < 0x8000) {
        line += QByteArray::number(count) + ", ";
        return;
    }
    line += QByteArray::number(0x8000 + (count >> 15)) + ',' + QByteArray::number(count & 0x7FFF)
        + ", ";
}

// Three counts, the UTF-16 units of the word, then a zero that ends it. The form "a" with counts
// 1, 2 and 3 gives "1, 2, 3, 97,0, // a".
QByteArray corpusEntryLine(const ShowWordsListSrc::Entry &entry)
{
    QByteArray line;
    appendCorpusCount(line, entry.fiction);
    appendCorpusCount(line, entry.special);
    appendCorpusCount(line, entry.journal);
    for (const QChar c : entry.form)
        line += QByteArray::number(c.unicode()) + ',';
    line += "0, // " + entry.form.toUtf8() + '\n';
    return line;
}

// Gathers the entries of one run: readLine is called for each line, then write once. The log is
// held by reference and must outlive the object.
class CorpusConversion
{
public:
    CorpusConversion(QFile &log)
        : m_log(log)
    {
    }
    int readLine(const QByteArray &line);
    int write(const QDir &folder);

private:
    int fail(int code, const QByteArray &text)
    {
        m_log.write(text);
        return code;
    }
    int merge(const QString &form, const qint64 counts[3], const QByteArray &word);

    QFile &m_log;
    // Keyed by the lower-case form. The map iterates in key order, so the written table is sorted
    // by that key.
    QMap<QString, ShowWordsListSrc::Entry> m_entries;
};

// 0 when the line was merged or skipped, else the error code.
int CorpusConversion::readLine(const QByteArray &line)
{
    const QList<QByteArray> cells = line.split('\t');
    qint64 counts[3] = {0, 0, 0};
    const int cellError = checkCorpusCells(cells, counts);
    if (cellError)
        return fail(cellError, "Invalid line: " + line + '\n');
    const QByteArray word = cells.at(1);
    if (word.isEmpty())
        return fail(20, "Empty word: " + line + '\n');
    // Must come before the stricter check below, which would also reject these signs but with an
    // error that ends the run.
    if (isUnwantedCorpusAscii(word)) {
        m_log.write("Vyrazeno kvuli nezadoucimu  ASCII  znaku: " + word + '\n');
        return 0;
    }
    if (hasStrangeCorpusAscii(word))
        return fail(21, "Divny znak ve slove: " + word + '\n');
    const int zero = word.indexOf('\0');
    QString form = QString::fromUtf8(zero < 0 ? word : word.left(zero));
    // Both apostrophe variants are unified before the character check: otherwise 0xB4 would end
    // the run with code 23, and 0x2019 would get the word left out.
    form.replace(QChar(0xB4), QLatin1Char('\''));
    form.replace(QChar(0x2019), QLatin1Char('\''));
    if (form.isEmpty())
        return fail(22, "UTF8 error.\n");
    bool unwanted = false;
    for (const QChar c : qAsConst(form)) {
        const ushort u = c.unicode();
        if (u < 128)
            continue;
        // The loop runs on after an unwanted character, so an unknown one later in the word still
        // fails with 23.
        if (isUnwantedCorpusChar(u))
            unwanted = true;
        else if (!corpusAcceptedLetters().contains(u))
            return fail(23, "Divny znak " + QByteArray::number(u) + " ve slove: " + word + '\n');
    }
    if (unwanted) {
        m_log.write("Vyrazeno kvuli nezadoucimu UNICODE znaku: " + word + '\n');
        return 0;
    }
    return merge(form, counts, word);
}

// The table codes counts up to 2^30 - 1 and the word list adds the three
// counts of an entry in an int, so a merge that passes either is refused.
int CorpusConversion::merge(const QString &form, const qint64 counts[3], const QByteArray &word)
{
    const QString key = form.toLower();
    auto it = m_entries.find(key);
    // The sums are formed in 64 bits so that they can be compared with the limits before being
    // narrowed to int. The limit on the sum is a separate one: three counts of 2^30 - 1 each add
    // up to 3221225469, above INT_MAX.
    const qint64 fiction = counts[0] + (it == m_entries.end() ? 0 : it->fiction);
    const qint64 special = counts[1] + (it == m_entries.end() ? 0 : it->special);
    const qint64 journal = counts[2] + (it == m_entries.end() ? 0 : it->journal);
    if (fiction > ShowWordsListSrc::maxCount || special > ShowWordsListSrc::maxCount
        || journal > ShowWordsListSrc::maxCount || fiction + special + journal > INT_MAX)
        return fail(ShowWordsListSrc::CountTooLarge, "Prilis velky pocet ve slove: " + word + '\n');
    if (it == m_entries.end()) {
        it = m_entries.insert(key, ShowWordsListSrc::Entry());
        it->form = form;
    } else if (ShowWordsListSrc::isPreferredForm(form, it->form)) {
        it->form = form;
    }
    it->fiction = int(fiction);
    it->special = int(special);
    it->journal = int(journal);
    return 0;
}

int CorpusConversion::write(const QDir &folder)
{
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // leaves an earlier table as it was.
    QSaveFile out(folder.filePath(QStringLiteral("showwordslistsrc.cpp")));
    if (!out.open(QIODevice::WriteOnly))
        return 30;
    QByteArray text;
    text += "#include \"extras/wordlist/ShowWordsListSrc.h\"\n";
    text += QByteArray("#include \"mainwindow/MainWindow.h\" ") + corpusSrcLineEnd + '\n';
    text += "\nnamespace vq\n{\n\nconst ushort ShowWordsListSrc::data16[] = {\n";
    text += QByteArray("#if !DADIRODO ") + corpusSrcLineEnd + '\n';
    for (const ShowWordsListSrc::Entry &entry : qAsConst(m_entries)) {
        // Case is judged after merging, not line by line, so the counts of "PRAHA" still reach an
        // entry whose kept form is "Praha". A word seen only in capitals is dropped here.
        if (!ShowWordsListSrc::hasPlainCase(entry.form)) {
            m_log.write("Vyrazeno kvuli velikosti pismen: " + entry.form.toUtf8() + '\n');
            continue;
        }
        text += corpusEntryLine(entry);
    }
    text += QByteArray("#endif ") + corpusSrcLineEnd + '\n';
    text += "0x8000, 0x8000 };\n\n} // namespace vq\n";
    if (out.write(text) != text.size() || !(out.flush() && out.commit()))
        return 30;
    return 0;
}

} // namespace

bool ShowWordsListSrc::decodeEntry(const ushort *&position, int counts[3], const ushort *&word)
{
    // Two units in a row with the top bit set mark the end of the table. No entry starts like
    // that, because the second unit of a long count and a one-unit count are both below 0x8000. On
    // false the position and the outputs are untouched.
    if ((position[0] & 0x8000) && (position[1] & 0x8000))
        return false;
    for (int i = 0; i < 3; ++i)
        counts[i] = decodeCorpusCount(position);
    // The word points into the table and ends at its zero; nothing is copied. The position moves
    // past that zero to the next entry.
    word = position;
    while (*position)
        ++position;
    ++position;
    return true;
}

int ShowWordsListSrc::convert(const QString &sourcePath, const QDir &folder)
{
    QFile log(folder.filePath(QStringLiteral("showwordslistsrc.log")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        log.write("Cannot open source file.\n");
        return 2;
    }
    const QByteArray all = source.readAll();
    source.close();
    QList<QByteArray> lines = all.split('\n');
    if (lines.isEmpty()) {
        log.write("Strange error.\n");
        return 3;
    }
    // A final line feed leaves an empty last piece. An empty line anywhere else stays and fails
    // with code 10 for having too few cells.
    if (lines.last().isEmpty())
        lines.removeLast();
    CorpusConversion conversion(log);
    for (const QByteArray &line : qAsConst(lines)) {
        const int code = conversion.readLine(line);
        if (code)
            return code;
    }
    return conversion.write(folder);
}

// A character counts as upper or lower only if converting it changes it, so hyphens and
// apostrophes count as neither.
ShowWordsListSrc::CaseCounts ShowWordsListSrc::caseCounts(const QString &word)
{
    CaseCounts counts;
    for (int i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c.toLower() != c) {
            ++counts.upper;
            if (i == 0)
                counts.firstUpper = true;
        }
        if (c.toUpper() != c)
            ++counts.lower;
    }
    return counts;
}

// Needs at least one lower-case letter and allows a capital only in first place: "praha" and
// "Praha" pass, "PRAHA", "pH" and a lone "A" do not.
bool ShowWordsListSrc::hasPlainCase(const QString &word)
{
    const CaseCounts counts = caseCounts(word);
    return counts.lower > 0 && (counts.upper == 0 || (counts.upper == 1 && counts.firstUpper));
}

// Compares in steps: plain case first, then more lower-case letters, then fewer capitals, then a
// leading capital. "praha" replaces "Praha" with 5 lower-case letters against 4. A full tie
// returns false, so the form stored first stays.
bool ShowWordsListSrc::isPreferredForm(const QString &newForm, const QString &storedForm)
{
    const bool newPlain = hasPlainCase(newForm);
    if (newPlain != hasPlainCase(storedForm))
        return newPlain;
    const CaseCounts fresh = caseCounts(newForm);
    const CaseCounts stored = caseCounts(storedForm);
    if (fresh.lower != stored.lower)
        return fresh.lower > stored.lower;
    if (fresh.upper != stored.upper)
        return fresh.upper < stored.upper;
    return fresh.firstUpper && !stored.firstUpper;
}

} // namespace vq
