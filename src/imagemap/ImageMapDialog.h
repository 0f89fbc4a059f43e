#ifndef VQ_IMAGEMAPDIALOG_H
#define VQ_IMAGEMAPDIALOG_H

#include "imagemap/ImageMapRegion.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QTransform>

class QLabel;
class QDialogButtonBox;

namespace vq {

// The image-map editor of a picture: it shows the picture with the regions
// drawn over it, in the coordinates of the picture's size. The region list
// (and for a page map the item's script) belong to the caller; the dialog
// edits them in place.
// The colour the image-map editor starts its colour chooser with.
extern const QColor imageMapDefaultColor;

class ImageMapDialog : public QDialog
{
    Q_OBJECT

public:
    // The page map of a picture item: bestPath is the file of the best
    // picture, pixmapSize the size the item shows it at.
    ImageMapDialog(int itemId, int pageId, QString &script, QList<ImageMapRegion> &regions,
                   const QString &bestPath, const QImage &picture, const QSize &pictureSize,
                   const QTransform &sceneTransform, const QSize &pixmapSize, const QString &text,
                   QWidget *parent = nullptr);
    // The map of an exercise on the picture.
    ImageMapDialog(int itemId, int pageId, const QImage &picture, const QSize &pictureSize,
                   const QString &text, QList<ImageMapRegion> &regions, QWidget *parent = nullptr);
    ~ImageMapDialog() override;

    // True when applying the map changed the title's content.
    bool isChanged() const { return changed; }
    bool isExerciseMap() const { return exercise; }
    int itemId() const { return item; }
    int pageId() const { return page; }
    QSize pictureSize() const { return mapSize; }
    const QList<ImageMapRegion> &regions() const { return *regionList; }
    // The picture as shown: the regions' outlines drawn over it.
    QImage shownPicture() const { return shown; }

private:
    void build(const QImage &picture, const QString &text);

    int item = -1;
    int page = -1;
    bool exercise = false;
    bool changed = false;
    QSize mapSize;
    QList<ImageMapRegion> *regionList = nullptr;
    QImage shown;
    QLabel *pictureLabel = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

} // namespace vq

#endif
