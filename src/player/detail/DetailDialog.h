#ifndef VQ_DETAILDIALOG_H
#define VQ_DETAILDIALOG_H

#include <QDialog>
#include <QHash>
#include <QRect>
#include <QSize>

class QGraphicsSceneWheelEvent;
class QGraphicsView;

namespace vq {

// The common base of the detail windows: a non-modal window that shows one
// object of the page enlarged on a view of its own. It keeps the zoom with
// its steps, limits and pinch gesture, runs the expensive re-rendering after
// zooming has stopped in small steps, and keeps the window inside an allowed
// screen area and over the object it shows.
class DetailDialog : public QDialog
{
    Q_OBJECT

public:
    // The zoom stays within these limits (1/512 to 8).
    static constexpr double minZoom = 0.001953125;
    static constexpr double maxZoom = 8.0;

    explicit DetailDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~DetailDialog() override;

    // The flags the detail windows open with: a top-level window with the
    // system menu, minimize, maximize and close buttons, kept on top.
    static Qt::WindowFlags detailWindowFlags();

    double zoom() const { return zoomFactor; }
    // Clamps the factor and applies it; continuing: a pinch still runs, so
    // the end of zooming is not signalled yet.
    void setZoom(double zoom, bool continuing);

    // Moves the window inside the placement area and over the object (only
    // once placement has been switched on).
    void placeWindow();
    // The first call switches placement on and places the window.
    void startPlacement();

    // Control with the wheel on the window's scene zooms the window in or
    // out; true when the event was taken so.
    static bool zoomByWheel(DetailDialog *dialog, QGraphicsSceneWheelEvent *event);

    // The view's viewport takes pinch gestures that zoom the window.
    void addPinchView(QGraphicsView *view);

    // The main window's Undo and Redo while this window has the keys.
    void triggerUndo();
    void triggerRedo();

    QRect placementArea() const { return placement; }
    void setPlacementArea(const QRect &area) { placement = area; }
    QRect objectScreenRect() const { return objectRect; }
    void setObjectScreenRect(const QRect &rect) { objectRect = rect; }
    int anchorRight() const { return rightAnchor; }
    void setAnchorRight(int x) { rightAnchor = x; }
    int anchorBottom() const { return bottomAnchor; }
    void setAnchorBottom(int y) { bottomAnchor = y; }
    QSize hintSize() const { return hint; }
    void setHintSize(const QSize &size) { hint = size; }
    // 0 idle, -1 the zoom changed and its end is not signalled yet, 1 the
    // end of zooming is queued.
    int zoomState() const { return zoomStateValue; }

    QSize sizeHint() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Where a window of frame rect `frame` goes: its right and bottom edges
    // kept at the anchors that are 0 or more, then inside `area`, then
    // moved the least after which, on each axis, its span holds the span of
    // the object's visible part or lies inside it.
    static QPoint placedPosition(const QRect &frame, int anchorRight, int anchorBottom, const QRect &area,
                                 const QRect &object);

public slots:
    void zoomOut();
    void zoomIn();
    // Invoked by name through queued calls only.
    void slot_zoomingFinished();
    void slot_zoomPostprocessing();

    // Takes back the window's last free-hand step.
    virtual void undoFreeHand() = 0;
    // The graphics tool bar selected that drawing tool.
    virtual void toolSelected(int tool) = 0;

public:
    // Called by the graphics tool bar, whose client every detail window is
    // while it exists: remembers the tool and hands it to the window.
    void setTool(int tool);
    // The last tool handed to the window (-1 before the first).
    int lastTool() const { return givenTool; }

public slots:
    // The zoom changed: the view takes it at once (cheaply).
    virtual void applyZoom() = 0;
    // One step of the work put off until zooming has stopped; true while
    // more steps remain.
    virtual bool zoomPostprocessingStep();

private:
    void zoomStep(double factor);

    double zoomFactor = 1.0;
    QRect placement;
    QRect objectRect;
    int rightAnchor = -1;
    int bottomAnchor = -1;
    QSize hint{300, 200};
    bool placementActive = false;
    int zoomStateValue = 0;
    int givenTool = -1;
    QHash<QObject *, QGraphicsView *> pinchViews;
};

} // namespace vq

#endif
