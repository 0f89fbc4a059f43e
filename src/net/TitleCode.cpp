#include "net/TitleCode.h"

namespace vq {

bool isTitleCode(const QString &text, QString *digits)
{
    if (text.size() < 8 || text.at(0) != QLatin1Char('2'))
        return false;
    for (int i = 1; i < 8; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    if (text.size() > 8 && text.at(8) != QLatin1Char('#'))
        return false;
    if (digits)
        *digits = text.left(8);
    return true;
}

} // namespace vq
