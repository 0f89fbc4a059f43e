/*
 * Checks a scale text against one pattern, built on first use.
 */
#include "titledb/ScaleText.h"

#include <QRegularExpression>

namespace vq {

bool isValidScaleText(const QString &text)
{
    if (text.isEmpty())
        return true;
    // "\z" matches only at the very end; "$" would also take "1:50" followed by a newline.
    static const QRegularExpression pattern(QStringLiteral("\\A[1-9][0-9]*:[1-9][0-9]*\\z"));
    return pattern.match(text).hasMatch();
}

} // namespace vq
