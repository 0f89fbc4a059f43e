#include "items/RtfToHtml.h"

#include <QTextCodec>

namespace vq {

namespace {

// Groups whose content is no text of the document.
bool rtfSkippedDestination(const QByteArray &word)
{
    static const char *const skipped[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict",
                                          "header", "footer", "object", "listtable", "listoverridetable"};
    for (const char *name : skipped) {
        if (word == name)
            return true;
    }
    return false;
}

QString rtfEscapedLines(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br/>\n"));
    return html;
}

} // namespace

QString rtfToHtml(const QByteArray &rtf)
{
    if (!rtf.trimmed().startsWith("{\\rtf"))
        return rtf.trimmed().isEmpty() ? QString() : rtfEscapedLines(QString::fromUtf8(rtf));
    QTextCodec *codec = QTextCodec::codecForName("Windows-1250");
    QString text;
    QByteArray pending;   // 8-bit bytes of "\'xx" waiting for the codec
    // Depth of the group that is skipped, -1 while nothing is.
    int depth = 0;
    int skipFrom = -1;
    auto flush = [&]() {
        if (!pending.isEmpty()) {
            text += codec ? codec->toUnicode(pending) : QString::fromLatin1(pending);
            pending.clear();
        }
    };
    const int n = rtf.size();
    for (int i = 0; i < n; ++i) {
        const char c = rtf.at(i);
        if (c == '{') {
            ++depth;
            continue;
        }
        if (c == '}') {
            if (skipFrom == depth)
                skipFrom = -1;
            --depth;
            continue;
        }
        if (c == '\r' || c == '\n')
            continue;
        if (c != '\\') {
            if (skipFrom < 0) {
                flush();
                text += QLatin1Char(c);
            }
            continue;
        }
        if (i + 1 >= n)
            break;
        const char next = rtf.at(i + 1);
        if (next == '\'' && i + 3 < n) {
            if (skipFrom < 0)
                pending += char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
            continue;
        }
        if (next == '*') {
            if (skipFrom < 0)
                skipFrom = depth;
            ++i;
            continue;
        }
        if (!((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'))) {
            // An escaped symbol such as "\{", "\}" or "\\".
            if (skipFrom < 0 && (next == '{' || next == '}' || next == '\\')) {
                flush();
                text += QLatin1Char(next);
            }
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && ((rtf.at(j) >= 'a' && rtf.at(j) <= 'z') || (rtf.at(j) >= 'A' && rtf.at(j) <= 'Z')))
            ++j;
        const QByteArray word = rtf.mid(i + 1, j - i - 1);
        int k = j;
        if (k < n && (rtf.at(k) == '-' || (rtf.at(k) >= '0' && rtf.at(k) <= '9'))) {
            ++k;
            while (k < n && rtf.at(k) >= '0' && rtf.at(k) <= '9')
                ++k;
        }
        const QByteArray param = rtf.mid(j, k - j);
        if (k < n && rtf.at(k) == ' ')
            ++k;
        i = k - 1;
        if (skipFrom >= 0)
            continue;
        if (rtfSkippedDestination(word)) {
            skipFrom = depth;
            continue;
        }
        flush();
        if (word == "par" || word == "line")
            text += QLatin1Char('\n');
        else if (word == "tab")
            text += QLatin1Char('\t');
        else if (word == "u" && !param.isEmpty()) {
            const int code = param.toInt();
            text += QChar(ushort(code < 0 ? code + 65536 : code));
            // The substitute character that follows for older readers.
            if (i + 1 < n && rtf.at(i + 1) != '\\' && rtf.at(i + 1) != '{' && rtf.at(i + 1) != '}')
                ++i;
        }
    }
    flush();
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QString() : rtfEscapedLines(trimmed);
}

} // namespace vq
