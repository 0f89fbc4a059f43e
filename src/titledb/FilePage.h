#ifndef VQ_FILEPAGE_H
#define VQ_FILEPAGE_H

#include <QByteArray>
#include <QPixmap>
#include <QString>

namespace vq {

// A cached row of table pages, owned by the page cache of the title.
class FilePage
{
public:
    FilePage() = default;
    FilePage(int ord, int masterId, bool hidden, const QString &sub, const QString &name,
             int catId, int gridType, bool exc, const QString &icon, const QString &scale,
             const QString &unit, int width, int height, int fitHeight,
             const QString &createdBy, const QByteArray &syncId);

    // The page icon, decoded from its text on the first call only; a null
    // pixmap for an empty icon text.
    QPixmap icon() const;
    QString iconText() const { return iconData; }
    void setIconText(const QString &icon);
    void setIcon(const QString &icon, const QPixmap &picture);

    int ord = 0;
    int masterId = 0;
    bool hidden = false;
    QString sub;
    QString name;
    int catId = 0;
    int gridType = 0;
    bool exc = false;
    QString scale;
    QString unit;
    int width = 0;
    int height = 0;
    int fitHeight = 0;
    QString letters;
    QString asciiLetters;
    QString coords;
    QString createdBy;
    QByteArray syncId;
    // 0 preview unchanged since the last save, 1 outdated, -1 stored since.
    int previewState = 0;

private:
    QString iconData;
    mutable QPixmap iconPicture;
    mutable bool iconDecoded = false;
};

} // namespace vq

#endif
