/*
 * Maps names to printable ASCII and uses that mapping to choose free paths and rename files;
 * separately, it parses page numbers out of image names. A character goes through range checks
 * first, then a replacement table, then its Unicode decomposition, with "_" as the last resort.
 * Renaming tests the name first and asks for a free path only when the name has to change.
 */
#include "util/SafeNames.h"

#include "util/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>

namespace {

// ASCII replacements of the characters U+00A2 to U+017E that have one; 0
// where the character goes by its decomposition.
struct SafeNamesTable {
    char map[0x17F - 0xA2];

    // The map() initializer zeroes the array, and 0 is what sends a character without a row on to
    // safeNamesDecomposed.
    SafeNamesTable() : map()
    {
        static const struct {
            char result;
            const char *characters;   // UTF-8
        } rows[] = {
            {'A', "ÀÁÂÃÄÅÆĀĂĄ"}, {'a', "ªàáâãäåæāăą"},
            {'C', "ÇĆĈĊČ"}, {'c', "¢©çćĉċč"},
            {'D', "ÐĎĐ"}, {'d', "ďđ"},
            {'E', "ÈÉÊËĒĔĖĘĚ"}, {'e', "èéêëēĕėęě"},
            {'G', "ĜĞĠĢ"}, {'g', "ĝğġģ"},
            {'H', "ĤĦ"}, {'h', "ĥħ"},
            {'I', "ÌÍÎÏĨĪĬĮİĲ"}, {'i', "ìíîïĩīĭįıĳ"},
            {'J', "Ĵ"}, {'j', "ĵ"},
            {'K', "Ķ"}, {'k', "ķĸ"},
            {'L', "£ĹĻĽĿŁ"}, {'l', "ĺļľŀł"},
            {'N', "ÑŃŅŇŊ"}, {'n', "ñńņňŉŋ"},
            {'O', "ÒÓÔÕÖØŌŎŐŒ"}, {'o', "°ºòóôõöøōŏőœ"},
            {'R', "®ŔŖŘ"}, {'r', "ŕŗř"},
            {'S', "ßŚŜŞŠ"}, {'s', "śŝşš"},
            {'T', "ŢŤŦ"}, {'t', "ţťŧ"},
            {'U', "ÙÚÛÜŨŪŬŮŰŲ"}, {'u', "µùúûüũūŭůűų"},
            {'W', "Ŵ"}, {'w', "ŵ"},
            {'x', "×"},
            {'Y', "¥ÝŶŸ"}, {'y', "ýÿŷ"},
            {'Z', "ŹŻŽ"}, {'z', "źżž"},
            {'1', "¹"}, {'2', "²"}, {'3', "³"},
        };
        for (const auto &row : rows) {
            const QString characters = QString::fromUtf8(row.characters);
            for (const QChar c : characters) {
                const ushort u = c.unicode();
                if (u >= 0xA2 && u <= 0x17E)
                    map[u - 0xA2] = row.result;
            }
        }
    }
};

// Keeps the first character of the decomposition if it is an ASCII letter: U+0219 splits into "s"
// and a combining comma, so it gives "s".
QChar safeNamesDecomposed(QChar c)
{
    const QString decomposition = c.decomposition();
    if (!decomposition.isEmpty()) {
        const QChar first = decomposition.at(0);
        if ((first >= QLatin1Char('A') && first <= QLatin1Char('Z'))
            || (first >= QLatin1Char('a') && first <= QLatin1Char('z')))
            return first;
    }
    return QLatin1Char('_');
}

} // namespace

namespace vq {

QString safeFileName(const QString &name)
{
    // Built on the first call and only read afterwards.
    static const SafeNamesTable table;
    QString result;
    result.reserve(name.size());
    // Goes by UTF-16 units, so a character outside the basic plane is two surrogates and becomes
    // "__".
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u <= 32)
            result.append(QLatin1Char('_'));
        else if (u <= 126)
            result.append(c);
        else if (u >= 0xA2 && u <= 0x17E && table.map[u - 0xA2])
            result.append(QLatin1Char(table.map[u - 0xA2]));
        else
            result.append(safeNamesDecomposed(c));
    }
    return result;
}

QString safeUniqueFilePath(const QString &path)
{
    const int slash = qMax(path.lastIndexOf(QLatin1Char('/')),
                           path.lastIndexOf(QDir::separator()));
    const QString name = path.mid(slash + 1);
    const QString safe = safeFileName(name);
    // An already safe name keeps the path exactly as given; otherwise the folder is put back in
    // front, "." for a bare name.
    QString candidate = safe == name
                            ? path
                            : QFileInfo(path).path() + QDir::separator() + safe;
    // A dangling link also takes the name.
    if (isPathTaken(candidate))
        return uniqueFileName(candidate);
    return candidate;
}

QString renameToSafeFileName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Must come before safeUniqueFilePath, which would find the file itself under its safe name
    // and number it.
    if (name == safeFileName(name))
        return name;
    const QString target = safeUniqueFilePath(path);
    // QFile::rename does not overwrite, so a target that appeared meanwhile makes this fail.
    if (!QFile::rename(path, target))
        return QString();
    return QFileInfo(target).fileName();
}

int pageNumberFromImageName(const QString &name)
{
    // The "$" ties the match to the end, and a trailing counter needs four digits:
    // "a_page_12-0003.png" gives 12, "a_page_12-003.png" gives -1.
    QRegExp expression(QStringLiteral("_page_(\\d{1,})(?:|_without_text)(?:|-\\d{4,})\\.png$"),
                       Qt::CaseSensitive, QRegExp::RegExp2);
    if (expression.indexIn(name) < 0)
        return -1;
    bool ok = false;
    const int number = expression.cap(1).toInt(&ok, 10);
    // A digit run too large for int fails the conversion and also gives -1.
    return ok ? number : -1;
}

} // namespace vq
