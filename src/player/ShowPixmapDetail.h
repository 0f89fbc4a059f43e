#ifndef VQ_SHOWPIXMAPDETAIL_H
#define VQ_SHOWPIXMAPDETAIL_H

#include "player/DetailDialog.h"

#include <QDialog>
#include <QPixmap>
#include <QTransform>

class QGraphicsScene;
class QGraphicsView;

namespace vq {

// "Detail oblasti": one picture enlarged in a window of its own that the
// user scrolls by dragging it with the hand. The caller may give it another
// title, runs it modally and deletes it afterwards.
class ShowPixmapDetail : public DetailDialog
{
    Q_OBJECT

public:
    // overlay: a picture laid over the first one (null: none); transform:
    // how the view shows both.
    ShowPixmapDetail(const QPixmap &picture, const QPixmap &overlay, const QTransform &transform);
    ~ShowPixmapDetail() override;

    QPixmap picture() const { return shownPicture; }
    QGraphicsView *view() const { return pictureView; }

private:
    QPixmap shownPicture;
    QGraphicsScene *pictureScene = nullptr;
    QGraphicsView *pictureView = nullptr;
};

} // namespace vq

#endif
