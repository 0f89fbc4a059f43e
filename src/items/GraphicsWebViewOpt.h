#ifndef VQ_GRAPHICSWEBVIEWOPT_H
#define VQ_GRAPHICSWEBVIEWOPT_H

#include <QGraphicsWebView>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <memory>

class QGraphicsView;
class QStyleOptionGraphicsItem;

namespace vq {

// A web view on a page that paints a picture (snapshot) of its rendered
// content instead of the live page whenever that is safe: for static
// content, while the page is drawn over, while an instrument is dragged and
// while the view zooms. It tracks whether its page is loading and keeps the
// mouse and the wheel away from the page when the page should not get them.
// The page scene drives the snapshot through its drawing mode, the end of
// fast drawing and the zoom.
class GraphicsWebViewOpt : public QGraphicsWebView
{
    Q_OBJECT

public:
    GraphicsWebViewOpt(QGraphicsView *view = nullptr, bool staticContent = false, QGraphicsItem *parent = nullptr);
    ~GraphicsWebViewOpt() override;

    void setStaticContent(bool on) { staticContent = on; }

    // The scene left its normal drawing mode: a stale snapshot goes, and the
    // view is repainted, unless a zoom runs.
    void dropStaleSnapshot();
    // The scene left a fast mode: true when the view was scheduled for a
    // repaint because its snapshot no longer fits the view's scale.
    bool refreshAfterFastDrawing();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Snapshots larger than this many pixels are not made: the view is
    // painted live instead, as when the picture cannot be allocated.
    static const qint64 maxSnapshotPixels;

    // 0 no zoom in progress; 1 the scene has started a zoom; -1 the view was
    // painted during the zoom (the scene repaints it when the zoom ends).
    int zoomState = 0;
    // The view's own render hints when the scene started the zoom.
    QPainter::RenderHints savedRenderHints;
    // The cached picture of the content (premultiplied ARGB), or none.
    std::unique_ptr<QImage> snapshot;
    // The page is between loadStarted and loadFinished.
    bool isLoading = false;
    // The view showing the scene: its drag mode and transform are read.
    QPointer<QGraphicsView> hostView;
    // The content may always be painted from the snapshot.
    bool staticContent = false;
    // The page received an event or the item changed since the last paint.
    bool changed = false;
    // The snapshot does not hold the current content at device resolution.
    bool stale = false;
    // The view's horizontal scale when the device-resolution snapshot was
    // made; 0.0 for a snapshot at item resolution.
    double snapshotScale = 0.0;

signals:
    void isLoadingChangedToFalse();

public slots:
    void slot_loadStarted();
    void slot_loadFinished();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    // Every rendering of the page, into a snapshot or onto the screen, goes
    // through here.
    virtual void renderPage(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // The hand tool of the view drags the page: the page gets no mouse.
    bool isHandDragging() const;
    // The scene's drawing mode as an unsigned byte (0 when not on a page scene).
    int sceneDrawingMode() const;
    double viewScale() const;

private:
    void paintStretched(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget, int w, int h);
    void paintCached(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget, int w, int h);
    void paintNormal(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget, int w, int h);
    void paintLive(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // A w x h snapshot of the whole item rendered without the costly hints;
    // false (and no snapshot) when the picture cannot be made.
    bool makeItemSnapshot(QPainter::RenderHints hints, const QStyleOptionGraphicsItem *option, QWidget *widget,
                          int w, int h);
    // A transparent picture of that size, or none when it cannot be made.
    static std::unique_ptr<QImage> newSnapshotImage(qint64 w, qint64 h);
};

} // namespace vq

#endif
