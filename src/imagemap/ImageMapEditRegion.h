#ifndef VQ_IMAGEMAPEDITREGION_H
#define VQ_IMAGEMAPEDITREGION_H

#include "imagemap/ImageMapRegion.h"

#include <QList>
#include <QStringList>

class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QPixmap;

namespace vq {

class ImageMapDialogPoint;
class ImageMapDialogTextField;

// One region as the image-map editor shows it: the head handle of each of
// its rings, its actions, kind, order number and, for answer boxes, the
// texts and the text field. The nodes form the model's region list.
struct ImageMapEditRegion {
    explicit ImageMapEditRegion(int kind);
    ~ImageMapEditRegion();
    ImageMapEditRegion(const ImageMapEditRegion &) = delete;
    ImageMapEditRegion &operator=(const ImageMapEditRegion &) = delete;

    static bool anyRingMarked(const QList<ImageMapDialogPoint *> &heads);
    // The clipped cycles with points, the actions and the order number; the
    // id and the action type of out stay.
    void toRegion(ImageMapRegion *out, int width, int height) const;
    void showLabels(QGraphicsScene *scene, QGraphicsView *view, int phase, int width, int height);
    void blinkLabels(int phase);
    void alignLabels(QGraphicsView *view);
    void clearLabels();

    QList<ImageMapDialogPoint *> rings;
    QList<ImageMapAction> actions;
    int kind = 0;
    int ord = 0;
    QStringList texts;
    // The box's text field on the scene, or none; owned.
    ImageMapDialogTextField *textField = nullptr;
    ImageMapEditRegion *next = nullptr;
    QPixmap *labelPixmap = nullptr;
    QList<QGraphicsPixmapItem *> labelItems;
};

} // namespace vq

#endif
