/*
 * Offers a single clipboard format and returns the stored bytes unchanged for it. The three
 * overrides use the same constant, so the format that is announced and the one that yields data
 * stay the same.
 */
#include "extras/imagebank/PhotodbUriListMime.h"

#include <QStringList>
#include <QVariant>

namespace vq {

namespace {

const char *const photodbUriListFormat = "text/uri-list";

} // namespace

PhotodbUriListMime::PhotodbUriListMime(const QByteArray &uri) : bytes(uri) {}

PhotodbUriListMime::~PhotodbUriListMime() = default;

bool PhotodbUriListMime::hasFormat(const QString &mimeType) const
{
    return mimeType == QLatin1String(photodbUriListFormat);
}

QStringList PhotodbUriListMime::formats() const
{
    return QStringList(QLatin1String(photodbUriListFormat));
}

QVariant PhotodbUriListMime::retrieveData(const QString &mimeType, QVariant::Type type) const
{
    Q_UNUSED(type)
    if (mimeType != QLatin1String(photodbUriListFormat))
        return QVariant();
    return bytes;
}

} // namespace vq

#include "moc_PhotodbUriListMime.cpp"
