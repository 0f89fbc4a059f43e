/*
 * Maps positions in the editor's plain text onto its HTML. tmpl2AnalyseRange walks the body once
 * and counts text characters while skipping tags; the count is compared with the range's ends, and
 * links widen the range to whole places. Broken HTML ends the walk with the range as found so far.
 * tmpl2PlainText turns such a fragment into readable text.
 */
#include "templates/tmpl2/Tmpl2RangeAnalysis.h"

#include <QTextDocument>

namespace vq {

namespace {

const QString tmpl2RangeLinkStart = QStringLiteral("<a href=\"");

} // namespace

QString tmpl2PlainText(const QString &htmlText)
{
    if (!htmlText.contains(QLatin1Char('&')))
        return htmlText;
    QTextDocument probe;
    // Without pre-wrap the HTML parser would fold runs of blanks into one.
    probe.setHtml(QStringLiteral("<p style=\"white-space: pre-wrap;\">") + htmlText
                  + QStringLiteral("</p>"));
    return probe.toPlainText();
}

Tmpl2Range tmpl2AnalyseRange(const QString &html, int from, int to)
{
    Tmpl2Range range;
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return range;
    int pos = html.indexOf(QLatin1Char('>'), body + 5);
    if (pos < 0)
        return range;
    ++pos;
    // The line break after the body tag is not part of the editor's text and must not be counted.
    while (pos < html.size() && html.at(pos).isSpace())
        ++pos;

    int count = 0;
    bool inLink = false;
    bool done = false;
    QString pending;
    auto startHere = [&]() {
        range.start = count;
        range.text.clear();
        pending.clear();
    };
    // True when the walk ends here.
    auto reached = [&]() {
        if (count == from)
            startHere();
        if (to <= count) {
            // Blanks held in pending are left out of the end: for "ab cd" and the range 0 to 3,
            // the end is 2 and the text "ab".
            range.end = count - pending.size();
            if (from != to)
                return true;
            // A caret walks on, because a place may start right at it; the next character outside
            // a link ends the walk.
            done = true;
        }
        return false;
    };
    if (reached())
        return range;
    while (pos < html.size()) {
        const QChar c = html.at(pos);
        if (c == QLatin1Char('<')) {
            const QStringRef tag = html.midRef(pos);
            if (tag.startsWith(tmpl2RangeLinkStart)) {
                inLink = true;
                if (range.link == -1) {
                    // When the range starts at or inside the place, its start moves back to the
                    // place's first character.
                    if (count <= from)
                        startHere();
                    int digits = pos + tmpl2RangeLinkStart.size();
                    const int first = digits;
                    while (digits < html.size() && html.at(digits) >= QLatin1Char('0')
                           && html.at(digits) <= QLatin1Char('9'))
                        ++digits;
                    range.link = html.midRef(first, digits - first).toInt();
                }
                const int close = html.indexOf(QLatin1Char('>'), pos);
                if (close < 0)
                    return range;
                pos = close + 1;
                continue;
            }
            if (tag.startsWith(QLatin1String("</a>"))) {
                // The end is tested here and not within the link, so a range ending inside a place
                // takes all of it.
                if (to <= count) {
                    range.end = count - pending.size();
                    return range;
                }
                inLink = false;
                // The place lies wholly before the range, so its number is dropped and a later
                // place can be recorded.
                if (count <= from)
                    range.link = -1;
                pos += 4;
                if (reached())
                    return range;
                continue;
            }
            const int close = html.indexOf(QLatin1Char('>'), pos);
            if (close < 0)
                return range;
            pos = close + 1;
            continue;
        }
        if (!inLink && done)
            return range;
        ++count;
        if (c.isSpace()) {
            if (range.text.isEmpty())
                range.start = count;
            else
                pending += c;
            ++pos;
        } else if (c == QLatin1Char('&')) {
            // A reference is one character in the editor: "&lt;" adds 1 to the count but four
            // characters to the text.
            const int semi = html.indexOf(QLatin1Char(';'), pos);
            if (semi < 0)
                return range;
            range.text += pending + html.midRef(pos, semi - pos + 1);
            pending.clear();
            pos = semi + 1;
        } else {
            range.text += pending + c;
            pending.clear();
            ++pos;
        }
        if (!inLink && reached())
            return range;
    }
    range.end = count - pending.size();
    return range;
}

} // namespace vq
