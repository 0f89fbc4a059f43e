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
    // The view's scale after the last fit; the zoom multiplies it.
    double fittedScale() const { return baseScale; }
    double zoomFactor() const { return zoom(); }

    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;

private slots:
    void slot_scrollRangeChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    void applyZoom() override;
    void sizeOnPolish() override;

    ShowGroupDetailUi *ui = nullptr;
    QPixmap shownPicture;
    // The picture and the text regions, in scene coordinates.
    QRectF shownBounds;
    FreeHandView *pictureView = nullptr;
    ShowGroupDetailScene *scene = nullptr;
    // -1 the first fit request is skipped; 0 the next fit is the first
    // real one; 1 fitted at least once.
    int fitState = -1;
    double baseScale = 1.0;
};

} // namespace vq

#endif
