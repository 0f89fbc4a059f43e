#ifndef VQ_SHOWPIXMAPDETAIL_H
#define VQ_SHOWPIXMAPDETAIL_H

#include "player/SceneDetailDialog.h"
#include "player/SvgTextRegion.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QTransform>

class QGraphicsView;
class QPushButton;

namespace vq {

class FreeHandScene;
class FreeHandView;
class ShowGroupDetailScene;
class ShowGroupDetailUi;

// "Detail oblasti": one picture enlarged in a window of its own, optionally
// with text regions drawn over it. It fills the window until the user zooms;
// then it scrolls by the hand. The main window's free-hand, highlighter and
// eraser draw on it. It keeps to the screen area the main window's panels
// leave free. The caller may give it another title, runs it (modally) and
// deletes it afterwards: it is not deleted on close.
class ShowPixmapDetail : public SceneDetailDialog
{
    Q_OBJECT

public:
    // regions: text placed over the picture, each item transformed by
    // transform (the image-map editor's scale from map to picture).
    ShowPixmapDetail(const QPixmap &picture, const QList<SvgTextRegion> &regions, const QTransform &transform);
    ~ShowPixmapDetail() override;

    QPixmap picture() const { return shownPicture; }
    QGraphicsView *view() const override;
    FreeHandScene *pictureScene() const;
    ShowGroupDetailScene *detailScene() const override { return scene; }
    double zoomFactor() const { return zoom(); }

    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;

private slots:
    void slot_scrollRangeChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitView() override;
    void applyZoom() override;
    void sizeOnPolish() override;

    ShowGroupDetailUi *ui = nullptr;
    QPixmap shownPicture;
    // The picture and the text regions, in scene coordinates.
    QRectF shownBounds;
    FreeHandView *pictureView = nullptr;
    ShowGroupDetailScene *scene = nullptr;
};

} // namespace vq

#endif
