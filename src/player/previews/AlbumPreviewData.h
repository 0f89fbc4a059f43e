#ifndef VQ_ALBUMPREVIEWDATA_H
#define VQ_ALBUMPREVIEWDATA_H

#include <QPixmap>
#include <QString>

namespace vq {

// One member of a photo album as the album view lists it: a picture, or a
// video or jump shown by the video icon.
class AlbumPreviewData
{
public:
    // A picture member; its thumbnail is loaded later.
    AlbumPreviewData(int id, bool home, const QString &src);
    // Any other member; it shows the video icon at once.
    AlbumPreviewData(int id, bool home, const QString &src, const QString &type);
    ~AlbumPreviewData();
    AlbumPreviewData(const AlbumPreviewData &) = delete;
    AlbumPreviewData &operator=(const AlbumPreviewData &) = delete;

    QPixmap *thumbnail() const { return thumb; }
    bool isMissing() const { return missing; }
    // Takes the pixmap (null: to be loaded again).
    void setThumbnail(QPixmap *pixmap);
    // A checkerboard stands in for a picture that is not there yet.
    void setMissing();

    int id = -1;
    QString type;
    bool home = false;
    // The file relative to the title folder; for a jump the sheet number of
    // its target page.
    QString src;
    QString name;
    QString createdBy;
    // The thumbnail scaled to the cell it was last painted in.
    QPixmap scaled;

private:
    QPixmap *thumb = nullptr;
    bool missing = false;
};

// The caption of an album member's name: the name without its index prefix
// (the text up to the first "#"); rich text keeps its markup.
QString albumCaption(const QString &text);

} // namespace vq

#endif
