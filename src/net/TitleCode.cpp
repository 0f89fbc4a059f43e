#include "net/TitleCode.h"

#include <QRegularExpression>

namespace vq {

bool isTitleCode(QString &code, const QString &text)
{
    if (text.isEmpty()) {
        code = QString();
        return true;
    }
    static const QRegularExpression titleCode(QStringLiteral("^2[0123456789]{7,7}(?:$|#.*)"));
    if (!titleCode.match(text).hasMatch())
        return false;
    code = text.left(8);
    return true;
}

} // namespace vq
