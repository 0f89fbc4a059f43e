#ifndef VQ_SHOWITEMDETAILDATA_H
#define VQ_SHOWITEMDETAILDATA_H

#include <QPixmap>
#include <QString>

class QGraphicsItem;

namespace vq {

class FileItem;

// One item shown in an item detail window, and the loader that turns it into
// what the window shows: a picture (pictures, time lines, texts with a
// preview picture), a rendered formula, or HTML for a text view.
class ShowItemDetailData
{
public:
    explicit ShowItemDetailData(const FileItem &row);
    ShowItemDetailData(const QString &type, int id, const QString &src, const QString &highresImg,
                       const QString &createdBy, const QString &prevImg, int albumId, const QString &name,
                       const QString &brushColor, const QString &penColor, bool home);

    // (Re)builds kind, html, textWidth, pixmap, its size, valid and
    // downloading from the row fields.
    void load();
    // The name as shown: an album member's name without its numbering.
    QString displayName() const;

    // The placeholder of a picture still being downloaded.
    static const int placeholderWidth = 240;
    static const int placeholderHeight = 160;
    // The size limit of the first, reduced picture.
    static const int reducedWidth = 1600;
    static const int reducedHeight = 1200;

    int id = -1;
    QString createdBy;
    QString type;
    QString src;
    QString highresImg;
    QString prevImg;
    int albumId = -1;
    QString name;
    QString brushColor;
    QString penColor;
    bool home = false;
    // 0 while the item's row exists; above 0 deleted, below 0 its insertion
    // undone. Notifications leave a record with a count other than 0 alone.
    int removedCount = 0;
    // 0 reduced picture; 1 the full one is asked for; -1 full picture (or no
    // larger one); -2 no higher resolution applies.
    qint8 resolution = 0;
    // 't' HTML, 'i' picture, 'm' formula; 0 a type the window does not show.
    char kind = 0;
    // Made and deleted by the window.
    QGraphicsItem *sceneItem = nullptr;
    QString html;
    int textWidth = 0;
    QPixmap pixmap;
    int pixmapWidth = 0;
    int pixmapHeight = 0;
    double shownWidth = 0.0;
    double shownHeight = 0.0;
    double savedShownWidth = 0.0;
    double savedShownHeight = 0.0;
    bool valid = false;
    bool downloading = false;

private:
    void loadPicture(int w, int h, const QString &path, const QString &highPath);
    static QString shownText(const FileItem &row);
};

} // namespace vq

#endif
