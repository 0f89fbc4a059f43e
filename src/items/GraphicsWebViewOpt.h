#ifndef VQ_GRAPHICSWEBVIEWOPT_H
#define VQ_GRAPHICSWEBVIEWOPT_H

#include <QGraphicsWebView>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <memory>

class QGraphicsView;
class QStyleOptionGraphicsItem;
class QWebPage;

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
    // With pageOnDemand the view makes its page only when first asked for
    // it (page()); until then a derived view paints its content otherwise
    // (renderPage).
    GraphicsWebViewOpt(QGraphicsView *view = nullptr, bool staticContent = false, QGraphicsItem *parent = nullptr,
                       bool pageOnDemand = false);
    ~GraphicsWebViewOpt() override;

    // The view's page, made and set up (setUpPage) when it has none yet.
    // Everything that works on the page of such a view asks here; a page
    // that QGraphicsWebView made when asked directly is set up here too,
    // keeping what was put into it.
    QWebPage *page() const;
    bool hasPage() const;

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
    // Gives a page what the view's content needs; the view is the page's
    // event filter already. fresh: the page was made just now and holds
    // nothing yet.
    virtual void setUpPage(QWebPage *page, bool fresh);
    void childEvent(QChildEvent *event) override;
    // A new device-resolution snapshot of the whole item (option's
    // rectangle) at scale s, size pixels, rendered with the hints; false
    // (and no snapshot) when the picture cannot be made.
    bool makeScaledSnapshot(QPainter::RenderHints hints, double s, const QSize &size,
                            const QStyleOptionGraphicsItem *option, QWidget *widget);
    // Makes the snapshot the page view's next paint of the item would make,
    // at the view's scale and with its render hints, so that the paint only
    // draws it; no snapshot without a view.
    void prepareSnapshot();
    // The same for a drawing of the scene at scale with the painter's hints
    // as set on it.
    void prepareSnapshot(double scale, QPainter::RenderHints hints);
    // The render hints of the painter the snapshot was made for.
    QPainter::RenderHints snapshotHints;

private:
    // The view's page without making one: null while it has none.
    QWebPage *pageIfAny() const;
    // Stops the view's own page and cuts every connection from it and its
    // frames to the view, before the page goes with the view.
    void releasePage();
    void paintStretched(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget, int w, int h);
    void paintCached(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget, int w, int h);
    void paintNormal(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget, int w, int h);
    void paintLive(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // The snapshot of a drawing of the scene through the transform with the
    // painter's hints.
    void prepareSnapshotFor(const QTransform &sceneToDevice, QPainter::RenderHints hints);
    // A w x h snapshot of the whole item rendered without the costly hints;
    // false (and no snapshot) when the picture cannot be made.
    bool makeItemSnapshot(QPainter::RenderHints hints, const QStyleOptionGraphicsItem *option, QWidget *widget,
                          int w, int h);
    // A transparent picture of that size, or none when it cannot be made.
    static std::unique_ptr<QImage> newSnapshotImage(qint64 w, qint64 h);
    // The length of the unit step along x under the transform.
    static double unitScale(const QTransform &transform);
    // The snapshot's size in pixels for an item w x h at scale s; an empty
    // size when the scale is no number or the picture beyond any size.
    static QSize scaledSize(int w, int h, double s);

    bool pageMade = false;
    // A child came while the view had no page: perhaps the one
    // QGraphicsWebView makes when asked for it.
    mutable bool childWhilePageless = false;
};

} // namespace vq

#endif
