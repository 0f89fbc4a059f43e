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

#include <memory>

class QLabel;
class QDialogButtonBox;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

namespace vq {

class ImageMapDialogPoint;
class ImageMapModel;
struct ImageMapEditRegion;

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

    // --- what the editor's scene, handles and model ask of it
    // (ImageMapDialogEditing.cpp)
    struct RegionHit {
        ImageMapEditRegion *region = nullptr;
        ImageMapDialogPoint *head = nullptr;
    };
    bool hasModel() const { return mapModel != nullptr; }
    ImageMapModel &model() { return *mapModel; }
    const ImageMapModel &model() const { return *mapModel; }
    double zoom() const { return zoomFactor; }
    void setZoom(double factor);
    // The picture over a transparency checkerboard, at its pixel size.
    const QImage &compositeImage() const { return composite; }
    // True when the editor took the key.
    bool viewKeyPress(QKeyEvent *event);
    // The region at the scene position and the ring hit there: a handle
    // within a few screen pixels, else a ring whose outline holds the point.
    RegionHit regionAt(const QPointF &scenePos) const;
    void showRegionPreview(ImageMapEditRegion *region);
    // The ring's bounding rectangle in the cycle dialog; on OK the ring is
    // stretched onto the new rectangle.
    void editRingSize(ImageMapDialogPoint *head);
    void editAudioItem(ImageMapEditRegion *region);
    QString copyRegionsText(const QList<ImageMapEditRegion *> &regions);
    void pasteRegionsText(const QString &text);
    void showPreviewPopup(const QPointF &scenePos, const QPoint &screenPos);
    bool correctAnswersShown() const { return correctAnswers; }
    void setCorrectAnswersShown(bool on) { correctAnswers = on; }
    bool handArmed() const { return hand; }
    void armHand() { hand = true; }
    void beginHandScroll();
    void endHandScroll();
    void sceneMousePress(QGraphicsSceneMouseEvent *event);
    void sceneMouseMove(QGraphicsSceneMouseEvent *event);
    void sceneMouseRelease(QGraphicsSceneMouseEvent *event);
    void sceneMouseDoubleClick(QGraphicsSceneMouseEvent *event);
    void updateRegionButtons();
    QColor outlineColor(int kind) const;

public slots:
    void on_butZoomMinus_clicked();
    void on_butZoomPlus_clicked();

private:
    void buildModel(QList<ImageMapRegion> *imageMaps, QList<ImageMapRegion> *sourceMaps,
                    const QString &source, const QImage &picture, const QTransform &transform,
                    const QSize &displaySize);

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
    std::unique_ptr<ImageMapModel> mapModel;
    QImage composite;
    double zoomFactor = 1;
    bool correctAnswers = false;
    bool hand = false;
};

} // namespace vq

#endif
