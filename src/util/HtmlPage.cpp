/*
 * Searches a lower-cased copy for "<body" and checks the byte after it: "<body>" and "<body class"
 * count, "<bodyx" does not.
 */
#include "util/HtmlPage.h"

namespace vq {

bool isHtmlPage(const QByteArray &bytes)
{
    const QByteArray lower = bytes.toLower();
    int at = lower.indexOf("<body");
    while (at >= 0) {
        const int next = at + 5;
        if (next < lower.size()) {
            const uchar c = uchar(lower.at(next));
            if (c == '>' || c < '!')
                return true;
        }
        at = lower.indexOf("<body", next);
    }
    return false;
}

} // namespace vq
