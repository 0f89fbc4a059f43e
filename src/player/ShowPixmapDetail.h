#ifndef VQ_SHOWPIXMAPDETAIL_H
#define VQ_SHOWPIXMAPDETAIL_H

#include "player/detail/DetailDialog.h"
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
class ShowPixmapDetail : public DetailDialog
{
    Q_OBJECT

public:
    // regions: text placed over the picture, each item transformed by
    // transform (the image-map editor's scale from map to picture).
    ShowPixmapDetail(const QPixmap &picture, const QList<SvgTextRegion> &regions, const QTransform &transform);
    ~ShowPixmapDetail() override;

    QPixmap picture() const { return shownPicture; }
    QGraphicsView *view() const;
    FreeHandScene *pictureScene() const;
    ShowGroupDetailScene *detailScene() const { return scene; }
    // The view's scale after the last fit; the zoom multiplies it.
    double fittedScale() const { return baseScale; }
    double zoomFactor() const { return zoom(); }

    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;

public slots:
    void undoFreeHand() override;
    // The drawing state follows the main window's tool.
    void toolSelected(int tool) override;

private slots:
    void on_butHand_clicked();
    void slot_scrollRangeChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();
    void applyZoom() override;
    void sizeOnPolish();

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
    bool polished = false;
};

} // namespace vq

#endif
