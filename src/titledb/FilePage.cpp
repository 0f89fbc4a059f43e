#include "titledb/FilePage.h"

namespace vq {

FilePage::FilePage(int ord, int masterId, bool hidden, const QString &sub, const QString &name,
                   int catId, int gridType, bool exc, const QString &icon, const QString &scale,
                   const QString &unit, int width, int height, int fitHeight,
                   const QString &createdBy, const QByteArray &syncId)
    : ord(ord), masterId(masterId), hidden(hidden), sub(sub), name(name), catId(catId),
      gridType(gridType), exc(exc), scale(scale), unit(unit), width(width), height(height),
      fitHeight(fitHeight), createdBy(createdBy), syncId(syncId), iconData(icon)
{
}

QPixmap FilePage::icon() const
{
    if (!iconDecoded) {
        iconDecoded = true;
        iconPicture = QPixmap();
        if (!iconData.isEmpty())
            iconPicture.loadFromData(QByteArray::fromBase64(iconData.toLatin1()), "PNG");
    }
    return iconPicture;
}

void FilePage::setIconText(const QString &icon)
{
    iconData = icon;
    iconPicture = QPixmap();
    iconDecoded = false;
}

void FilePage::setIcon(const QString &icon, const QPixmap &picture)
{
    iconData = icon;
    iconPicture = picture;
    iconDecoded = true;
}

} // namespace vq
