#ifndef VQ_TIMELINEITEM_H
#define VQ_TIMELINEITEM_H

#include "items/GraphicsProxyWidgetFileItem.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QPointF>

#include <memory>

class QPaintEvent;
class QPainter;
class QScrollBar;

namespace vq {

class TimeLineItemASA;
class TimeLineItemBut;
class TimeLineItemScale;

// A strip picture shown inside a fixed frame on the page (type
// "timeline"). The strip scrolls with scroll bars, the wheel and dragging,
// zooms with two buttons shown while the pointer is over the item, and
// takes free-hand strokes into a drawing layer that lives as long as the
// program (never in the title). A row with prev_img "Y" shows its stored
// picture fitted to the frame instead (no scrolling, zooming or drawing).
class TimeLineItem : public GraphicsProxyWidgetFileItem
{
    Q_OBJECT

public:
    enum Displayed { DisplayNone, DisplayStrip, DisplayFitted };
    enum MouseMode { MouseNone, MouseDrawing, MouseErasing, MouseWidget };

    TimeLineItem(QGraphicsView *view, const FileItem &row);
    TimeLineItem(QGraphicsView *view, const FileItem &row, const QImage &strip);
    ~TimeLineItem() override;

    QRectF boundingRect() const override;
    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void doAction(bool force) override;
    void postprocess() override;
    void fillAt(const QColor &color, double x, double y) override;
    bool isPrevImgEmpty() const override;
    void applyProp(const FileItem &row, bool save) override;
    void updateToolTip() override;
    bool imageMapDropAt(const QPointF &scenePoint) override;

    // --- strip view (TimeLineItemStrip.cpp)
    void layoutStrip();
    int visibleWidth() const;
    int visibleHeight() const;
    void setZoom(double z);
    void zoomStep(int index);
    void applyZoomText();
    void applyScrollBarPolicies();
    void syncFromScrollBars();
    void paintViewport(QPaintEvent *event);
    void drawVisiblePart(QPainter &painter, const QImage &source, const QImage &scaled, const QRect &r,
                         int sx, int sy) const;

    // --- pictures (TimeLineItemPicture.cpp)
    // The key of the item's picture in the main window's store: src, or
    // empty when prev_img is "Y".
    QString pictureKey() const;
    QImage stripImage(bool &pending);
    QImage storedPicture() const;
    QImage currentPicture(bool &pending);
    static QImage stripImageById(bool &pending, int itemId, bool home, const QString &path,
                                 const QString &createdBy);
    // The first time line with the id on the shown page, or none.
    static TimeLineItem *onActivePage(int itemId);
    // The picture editor for a time line by id (the detail window's pencil):
    // the item's own edit when it is on the shown page.
    static void editPictureById(int itemId, const QString &createdBy, const QString &type, const QString &src,
                                const QString &highresImg, const QString &prevImg, bool home);
    // Drops the strip and lays it out again from the newest picture.
    void reloadPicture();
    bool runImageMapActionsAt(const QPointF &scenePoint);
    QImage image() const { return stripPicture; }

    // --- drawing layer (TimeLineItemLayer.cpp)
    bool ensureDrawingLayer();
    // A scaling job's result for the scaled strip or the scaled layer.
    void acceptScaled(QImage *target, const QImage &result);
    // True for a script with //NOPAINT alone on one of its lines.
    static bool scriptForbidsPainting(const QString &script);

    // --- state read by tests and the drawing layer
    double zoomFactor() const { return zoom; }
    QPointF offset() const { return QPointF(offsetX, offsetY); }
    void setOffset(double x, double y);
    double stripScale() const { return scaleX; }
    QSize frameSize() const { return QSize(frameW, frameH); }
    QSize scaledStripSize() const { return QSize(scaledW, scaledH); }
    const QImage &scaledStripPicture() const { return scaledStrip; }
    const QImage &layerPicture() const { return drawingLayer; }
    const QImage &scaledLayerPicture() const { return scaledLayer; }
    Displayed displayedPicture() const { return displayed; }
    int scrollableBits() const { return scrollable; }
    QRect destination() const { return QRect(QPoint(destX, destY), QPoint(lastX, lastY)); }
    QPoint scrollPosition() const { return QPoint(scrollX, scrollY); }
    TimeLineItemASA *scrollArea() const { return area; }
    TimeLineItemBut *zoomButton(int index) const { return index == 0 ? zoomInButton : zoomOutButton; }
    TimeLineItemScale *runningStripJob() const { return stripJob; }
    TimeLineItemScale *runningLayerJob() const { return layerJob; }
    QPoint toImagePoint(const QPointF &p) const;
    QPointF toStripPoint(const QPointF &q) const;

    // The largest frame side in view pixels: a row's size is outside input.
    static int maxFrameSide();
    // The user zoom within its range, as the zoom buttons and the
    // properties keep it.
    static double boundedZoom(double z);

public slots:
    void edit();
    void editImageMaps();
    void editProp();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;

private:
    void init();
    void postprocessFitted(int w0, int h0);
    void setFrame(int w, int h);
    void layoutAxis(int d, int visible, int scaled, double scale, double &off, int &scroll, int &dest,
                    int &last, int bit, QScrollBar *bar);
    void startStripJob();
    int currentTool() const;
    bool inMainPageView() const;

    // drawing layer steps
    void drawingPress(const QPoint &p, int tool);
    void drawingMove(const QPointF &current, const QPointF &last);
    void drawingRelease();
    void layoutLayer();
    void paintLayer(QPainter &painter, const QRect &r, int sx, int sy);
    bool fillLayer(const QColor &color, const QPoint &p);
    void restartLayerJob();
    void closePainters();
    void storeDrawing();

    QImage stripPicture;
    QImage scaledStrip;
    int scaledW = 0;
    int scaledH = 0;
    QImage fittedPicture;
    Displayed displayed = DisplayNone;
    bool notDownloaded = false;
    double zoom = 1.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    int frameW = 0;
    int frameH = 0;
    int scrollX = 0;
    int scrollY = 0;
    int destX = 0;
    int destY = 0;
    int lastX = -1;
    int lastY = -1;
    int scrollable = 0;
    TimeLineItemBut *zoomInButton = nullptr;
    TimeLineItemBut *zoomOutButton = nullptr;
    TimeLineItemScale *stripJob = nullptr;
    TimeLineItemASA *area = nullptr;
    bool laidOut = false;
    bool inLayout = false;
    bool inPostprocess = false;
    bool panning = false;
    double pressX = 0;
    double pressY = 0;
    double pressOffsetX = 0;
    double pressOffsetY = 0;
    bool touchMode = false;

    QImage drawingLayer;
    QImage scaledLayer;
    std::unique_ptr<QPainter> layerPainter;
    std::unique_ptr<QPainter> scaledPainter;
    TimeLineItemScale *layerJob = nullptr;
    MouseMode mouseMode = MouseNone;
    double eraserSize = 0;
    double hoverX = -1;
    double hoverY = -1;
    QPointF lastMovePos;
};

} // namespace vq

#endif
