/*
 * Keeps exercise links unchanged and turns other text into a fully percent-encoded URL.
 */
#include "items/LinkItem.h"

#include <QUrl>

namespace vq {

QString LinkItem::normalizeTarget(const QString &text)
{
    if (isExerciseLink(text))
        return text;
    return QString::fromLatin1(QUrl::fromUserInput(text).toEncoded(QUrl::FullyEncoded));
}

} // namespace vq
