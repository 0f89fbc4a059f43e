/*
 * Holds small helpers for text: quoting, folding accented letters, reading dates, checking
 * addresses, comparing without case, and making tool tips. Folding goes unit by unit through a
 * fixed table. The tool tip helpers form a pair, one escaping text into markup and the other
 * reading it back.
 */
#include "util/TextFunctions.h"

#include <QRegExp>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace vq {

QString escapeSqlQuotes(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return quoted;
}

namespace {

// Base letters of U+00C0 to U+017E, one per code unit; a blank keeps the unit.
const char baseLetterTable[] =
    // U+00C0 to U+00FF
    "AAAAAAACEEEEIIII"   // À..Ï
    "DNOOOOO OUUUUY S"   // Ð..ß (× and Þ kept)
    "aaaaaaaceeeeiiii"   // à..ï
    " nooooo ouuuuy y"   // ð..ÿ (ð, ÷ and þ kept)
    // U+0100 to U+017F
    "AaAaAaCcCcCcCcDd"   // Ā..ď
    "DdEeEeEeEeEeGgGg"   // Đ..ğ
    "GgGgHhHhIiIiIiIi"   // Ġ..į
    "IiIiJjKkkLlLlLlL"   // İ..Ŀ
    "lLlNnNnNnnNnOoOo"   // ŀ..ŏ
    "OoOoRrRrRrSsSsSs"   // Ő..ş
    "SsTtTtTtUuUuUuUu"   // Š..ů
    "UuUuWwYyYZzZzZz ";  // Ű..ſ

} // namespace

QChar baseLetter(QChar c)
{
    const ushort unit = c.unicode();
    if (unit < 0x00C0 || unit > 0x017E)
        return c;
    // For č, U+010D, the index is 77, the fourteenth entry of the U+0100 row, which is c; the
    // range test above keeps the index inside the table.
    const char base = baseLetterTable[unit - 0x00C0];
    return base == ' ' ? c : QChar(QLatin1Char(base));
}

QString removeDiacritics(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded)
        c = baseLetter(c);
    return folded;
}

QDateTime dateTimeFromIso(QString &text)
{
    text.replace(QLatin1Char(' '), QLatin1Char('T'));
    return QDateTime::fromString(text, Qt::ISODate);
}

bool isValidEmail(const QString &text)
{
    static const QRegExp pattern(
        QStringLiteral("[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*@"
                       "(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?"),
        Qt::CaseInsensitive, QRegExp::RegExp);
    return pattern.exactMatch(text);
}

bool czechZeBeforeNumber(int n)
{
    if (n < 2)
        return false;
    if (n == 17 || (n >= 100 && n <= 199))
        return true;
    const QString digits = QString::number(n);
    const int leading = digits.at(0).digitValue();
    const int after = digits.size() - 1;
    if (leading == 3 || leading == 4 || leading == 7)
        return true;
    // after counts the digits behind the leading one: 2 and 250 leave 0 and 2 and are true, while
    // 25 leaves 1 and is false.
    if (leading == 2)
        return after % 3 != 1;
    return false;
}

int compareNoCase(const ushort *a, const ushort *b)
{
    for (;; ++a, ++b) {
        // The end is tested before the letters, so a text that is the beginning of the other sorts
        // first and neither array is read past its zero.
        if (*a == 0 && *b == 0)
            return 0;
        if (*a == 0)
            return -1;
        if (*b == 0)
            return 1;
        const ushort first = QChar(*a).toLower().unicode();
        const ushort second = QChar(*b).toLower().unicode();
        if (first != second)
            return int(first) - int(second);
    }
}

QString debugPreview(const QString &text)
{
    // The length is that of the whole text, so a cut shows.
    return QString::number(text.size()) + QLatin1Char(' ') + text.left(80);
}

QString toPlainText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextEdit edit;
    edit.setHtml(text);
    return edit.toPlainText();
}

QString plainToolTip(const QString &text)
{
    if (text.isEmpty())
        return QString();
    // pre-wrap keeps the line breaks and runs of blanks that HTML would otherwise collapse.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped()
           + QStringLiteral("</p>");
}

QString toolTipShownText(const QString &toolTip)
{
    if (!Qt::mightBeRichText(toolTip))
        return toolTip;
    return QTextDocumentFragment::fromHtml(toolTip).toPlainText();
}

} // namespace vq
