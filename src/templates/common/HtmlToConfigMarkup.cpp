/*
 * Turns typed text with HTML tags into XML text in three passes: formatting tags become bracketed,
 * one-letter words are tied to the next word, then the result is escaped. The order matters:
 * brackets pass the escaping untouched where angle brackets would not, and the "&nbsp;" put in by
 * the second pass is turned by the third into "&#160;", which XML knows without a declaration.
 */
#include "templates/common/HtmlToConfigMarkup.h"

#include <QRegExp>
#include <QTextDocument>

namespace vq {

namespace {

QString markupReplaced(QString text, const QString &pattern, Qt::CaseSensitivity cs)
{
    QRegExp re(pattern, cs);
    // The pattern needs one capture group, which becomes the text in the brackets: "</B>" gives
    // "[/B]", with its case kept.
    return text.replace(re, QStringLiteral("[\\1]"));
}

// The character a reference names, or an empty text when the name is no
// reference. Numeric forms are read here, named ones by the HTML parser.
QString markupDecodeReference(const QString &name)
{
    static const QRegExp decimal(QStringLiteral("#([0-9]{1,8})"));
    static const QRegExp hexadecimal(QStringLiteral("#[xX]([0-9a-fA-F]{1,8})"));
    static const QRegExp named(QStringLiteral("[A-Za-z][A-Za-z0-9]{0,31}"));
    uint code = 0;
    bool ok = false;
    if (decimal.exactMatch(name)) {
        code = decimal.cap(1).toUInt(&ok, 10);
    } else if (hexadecimal.exactMatch(name)) {
        code = hexadecimal.cap(1).toUInt(&ok, 16);
    } else if (named.exactMatch(name)) {
        QTextDocument doc;
        doc.setHtml(QLatin1Char('&') + name + QLatin1Char(';'));
        // The pattern lets just letters and digits into the parser, so no tag can form. toRawText
        // keeps a no-break space as U+00A0, where toPlainText would return a plain blank.
        const QString decoded = doc.toRawText();
        // An unknown name comes back as typed.
        if (decoded.startsWith(QLatin1Char('&')))
            return QString();
        return decoded;
    }
    // ok is still false when no pattern matched. Zero, surrogates and values above the Unicode
    // range name no character.
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString();
    return QString::fromUcs4(&code, 1);
}

} // namespace

QString richTagsToBrackets(const QString &text, bool convertFont)
{
    QString s = markupReplaced(text, QStringLiteral("<([ibuIBU])>"), Qt::CaseSensitive);
    s = markupReplaced(s, QStringLiteral("<(/[ibuIBU])>"), Qt::CaseSensitive);
    s = markupReplaced(s, QStringLiteral("<([sS][uU][bBpP])>"), Qt::CaseSensitive);
    s = markupReplaced(s, QStringLiteral("<(/[sS][uU][bBpP])>"), Qt::CaseSensitive);
    if (convertFont) {
        s = markupReplaced(s, QStringLiteral("<(font[^>]*)>"), Qt::CaseInsensitive);
        s = markupReplaced(s, QStringLiteral("<(/font)>"), Qt::CaseInsensitive);
    }
    return s;
}

QString glueOneLetterWords(const QString &text)
{
    QString s = text;
    // "v lese" becomes "v&nbsp;lese" and "5 km" becomes "5&nbsp;km"; in "a v lese" the "a" stays
    // loose, as "v" has one letter.
    QRegExp re(QStringLiteral("\\b(\\w) (\\w\\w)"), Qt::CaseSensitive);
    return s.replace(re, QStringLiteral("\\1&nbsp;\\2"));
}

QString xmlEscape(const QString &text)
{
    QString s = text.toHtmlEscaped();
    // toHtmlEscaped has escaped typed ampersands too; undoing that lets a typed "&lt;" reach the
    // loop as a reference.
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    s.replace(QLatin1Char('\''), QLatin1String("&apos;"));
    int scan = 0;
    while (true) {
        const int a = s.indexOf(QLatin1Char('&'), scan);
        if (a < 0)
            break;
        const int semicolon = s.indexOf(QLatin1Char(';'), a + 1);
        if (semicolon < 0) {
            s.replace(a, 1, QStringLiteral("&amp;"));
            scan = a + 5;
            continue;
        }
        const QString name = s.mid(a + 1, semicolon - a - 1);
        if (name == QLatin1String("quot") || name == QLatin1String("apos")) {
            scan = a + 6;
        } else if (name == QLatin1String("amp")) {
            scan = a + 5;
        } else if (name == QLatin1String("lt") || name == QLatin1String("gt")) {
            scan = a + 4;
        } else {
            const QString decoded = markupDecodeReference(name);
            if (decoded.size() == 1) {
                // The shortest result, such as "&#9;", has 4 characters, so going on at a + 4
                // cannot skip the next ampersand.
                s.replace(a + 1, name.size(), QLatin1Char('#') + QString::number(decoded.at(0).unicode()));
                scan = a + 4;
            } else {
                // In "A&T &lt;" the first name reads "T &lt", which is no reference; its ampersand
                // is escaped and the scan goes on to find the real one.
                s.replace(a, 1, QStringLiteral("&amp;"));
                scan = a + 5;
            }
        }
    }
    return s;
}

QString htmlToConfigMarkup(const QString &text, bool convertFont)
{
    return xmlEscape(glueOneLetterWords(richTagsToBrackets(text, convertFont)));
}

} // namespace vq
