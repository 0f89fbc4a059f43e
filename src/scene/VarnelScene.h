#ifndef VQ_VARNELSCENE_H
#define VQ_VARNELSCENE_H

#include "scene/FreeHandScene.h"

#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <limits>

class QAction;
class QBrush;
class QGraphicsObject;
class QGraphicsRectItem;
class QGraphicsSceneContextMenuEvent;
class QGraphicsSceneDragDropEvent;
class QGraphicsSceneMouseEvent;
class QGraphicsSceneWheelEvent;
class QGraphicsView;
class QKeyEvent;
class QMenu;
class QPropertyAnimation;

namespace vq {

class AlbumItem;
class EllipseItem;
class FloatColorPalette;
struct PageDrop;
class GuideLines;
class LineItem;
class PathItem;
class PointItem;
class PolygonDrawer;
class RectItem;
class TextFieldItem;
class TurnPageItem;

// The page editor scene: one page of the open title laid out at its size,
// edited and presented. The main window shows one in its page view; page
// previews, page screenshots and printing make their own off-screen ones.
class VarnelScene : public FreeHandScene
{
    Q_OBJECT

public:
    // Inserts what a drop brought, centred on the scene point (also
    // the media list's insertion of copies into the page).
    virtual void insertDrop(const PageDrop &drop, const QPointF &point);
    // Shows the text in the main window's status bar without a time-out.
    void showStatusMessage(const QString &text) const;
    // A scene without a view or page; a page is loaded into it later.
    explicit VarnelScene(QObject *parent = nullptr);
    // The scene of a page of that size shown in the view (which becomes its
    // parent), with the main window's page actions (may be null), the grid
    // type and background colours of the page. The main window passes its
    // actions and 50, the off-screen scenes null actions and 50 (0 when the
    // page loader sets the real size afterwards).
    VarnelScene(QGraphicsView *view, int width, int height, QAction *pageAsExercise, QAction *hidePage,
                int gridType, const QString &colours, int trailing);
    ~VarnelScene() override;

    // The active page of the open title; -1 without one (or without a title).
    // While the shown page is rendered into its preview, that page: the
    // title's active page is already the next one when a page is left.
    int activePageId() const override;
    // The drawings and, when the shown page changed, its preview go with
    // the title (VarnelScenePreview.cpp).
    void saveFreeHand(VarnelFile *title) override;

    // The page shown (0: none, no preview is refreshed when it is left).
    // Clears the base's free-hand-changed flag.
    void setPageId(int id);
    int pageId() const { return shownPageId; }
    int constructionValue() const { return trailingValue; }

    // Empties the scene and lays out an empty page: scene rectangle,
    // free-hand area, background of the paper kind (grid type modulo 256;
    // kinds 3 to 6 take the colours of the 9-character parts of colours),
    // the page rectangle (tinted for a sub-page by its owner), the edges of
    // the neighbouring pages in touch mode and ruled (1) or squared (2)
    // paper with the step in the grid type's upper bits. pageId names the
    // page whose sub-page letter and owner count (0: the active page).
    void setupPage(int width, int height, int gridType, const QString &colours, int pageId = 0);

    // --- rendering (VarnelScenePreview.cpp)
    // The page (0, 0, page width, page height) at 1:1.
    QPixmap renderToPixmap();
    // The page drawn straight into a picture of that size (aspect ratio
    // ignored), pictures smoothly scaled and edges smoothed: a small
    // picture of the page without rendering it whole first.
    QPixmap renderPageScaled(int width, int height);
    // The scene rectangle (x, y, w, h) scaled by scale onto white.
    QPixmap renderRegion(int x, int y, int w, int h, double scale);
    // No image-scaling job, post-processing or web-view load is pending.
    bool isPageSettled() const;

    // --- waiting for the page's web views (VarnelSceneWebViews.cpp)
    // False when the scene holds no web view. Otherwise starts a wait and
    // returns true: webViewsDone follows once no view has been loading for
    // webViewQuietMs, or at the latest webViewWaitLimitMs after the start.
    bool waitForWebViews();
    static const int webViewQuietMs = 1000;
    static const int webViewWaitLimitMs = 60000;
    // Ends a wait without the signal; pending checks then do nothing.
    void stopWaitingForWebViews();
    // Runs the events, the user's input held back, until the page is as the
    // screen shows it: its web views loaded and quiet (as for
    // webViewsDone), nothing on it still loading (isPageSettled) and the
    // bars of its videos grown in. False when limitMs passed first. The
    // wait for the web views is the one that startSettling began, if it
    // came first; otherwise it begins now.
    bool settle(int limitMs);
    // Begins the wait of the next settle now, so that the web views' quiet
    // time runs while other work is done (several pages loaded off the
    // screen wait side by side). Nothing when it has already begun.
    void startSettling();
    // The quiet period and the limit of a wait (shorter in tests).
    int webViewQuietPeriod = webViewQuietMs;
    int webViewTimeLimit = webViewWaitLimitMs;

    // --- presentation instruments, guide lines and shade (VarnelSceneInstruments.cpp)
    // Each instrument is shown when the main window's action of it is
    // checked (at scale 2 on pages 1600 wide or more).
    void showMarker();
    void showRuler();
    void showTrigRuler();
    void showProtractor();
    void showCompass();
    // The five instruments, none where not made yet.
    QList<QGraphicsItem *> instrumentItems() const;
    // Page scripts lay an instrument with its reference point at (x, y),
    // turned by angle degrees counter-clockwise. Reading strip, rulers: made
    // anew (a unit below 0.1 only removes the ruler); protractor, compass:
    // reused. The compass's radius is in the page's length unit; an arm
    // length of 0 keeps the arm.
    void placeMarker(int x, int y, int angle, int length);
    void placeRuler(int x, int y, int angle, int length, float unit);
    void placeTrigRuler(int x, int y, int angle, float unit);
    void placeProtractor(int x, int y, int angle);
    void placeCompass(int x, int y, int angle, int radius, int armLength = 0);
    // The unit the page's scripts give the instrument call as its fourth
    // argument; the page's scale without one.
    double scriptInstrumentScale(const QString &callName) const;
    // The guide lines of the page, made on first showing.
    void showGuideLines(QGraphicsView *view);
    void hideGuideLines();
    void setGuideLinesShown(bool shown);
    bool guideLinesShown() const;
    // Replaces the lines (nothing while the page has no guide lines):
    // horizontal ones by their y, vertical ones by their x. Positions that
    // are not finite or lie outside the scene rectangle are left out.
    void setGuideLines(const QList<double> &horizontal, const QList<double> &vertical);
    // The lines' positions while they are shown, in the order the lines
    // were made, within the scene rectangle; emptied otherwise.
    void alignToGuideLines(QList<double> &horizontal, QList<double> &vertical) const;
    // Places the guide lines and the colour palette at the view.
    void placeOverlays(QGraphicsView *view);
    // The guide lines follow the view while it scrolls and zooms.
    void followView(QGraphicsView *view);
    // The floating colour palette, made on first showing near the view's top
    // left corner; it goes on the page while the palette action is checked
    // and keeps its place on the screen (VarnelSceneColPal.cpp).
    void showColorPalette();
    void showColorPaletteAt(int x, int y);
    // Takes the palette off the page; it stays for the next showing.
    void hideColorPalette();
    FloatColorPalette *colorPalette() const { return floatColorPalette; }

    // --- the scene rectangle (VarnelSceneView.cpp)
    // The scene rectangle grows beyond the page by half the visible height
    // above and below and a third of the visible width on each side (never
    // inside the page); with keepOrigin the page stays where it is on screen.
    void enlargeSceneRect(bool keepOrigin, double scale);
    // Back to the page, from (m, m) with m = -15 / scale while the guide
    // lines are shown, else 0.
    void resetSceneRect(double scale);
    // Where the page's paper covers the scene with an opaque colour whenever
    // the scene is painted; empty while there is no such paper (none, hidden,
    // see-through, or drawn other than as a plain rectangle).
    QRectF opaquePaperRect() const;
    // The paper item going (deleted by whoever holds the scene's items).
    void forgetPaper(const QGraphicsItem *paper);

    // --- turning and scrolling the page (VarnelScenePaging.cpp)
    // Slides a picture of the page out (1 towards the next page, 0 towards
    // the previous one); a turn asked for while one runs is ignored.
    void startTurnAnimation(int direction);
    // Scrolls smoothly to the page bottom in about 700 ms; any other move of
    // the scroll bar ends it.
    void scrollPageBottom();
    // The view the paging operations, the page scripts' pointer and their
    // printed texts act on (VarnelSceneView.cpp).
    QGraphicsView *pagingView() const;
    // The hand tool's drag: items frozen and the view scrolled by hand, or
    // the view's own drag scrolling in the touch interface.
    void beginHandDrag();
    void endHandDrag();
    // True while a hand-tool drag past the page edge is changing the page.
    bool isHandTurningPage() const { return handTurnInProgress; }
    // True in the touch interface while the view is zoomed out below the
    // free-hand zoom scale (the pen draws only above it).
    bool isBelowFreeHandScale() const;

    Q_INVOKABLE void blockFreeHand(bool blocked);

    // --- mouse routing and the select tool (VarnelSceneMouse.cpp)
    // Hands a press to an instrument (or another SVG item) hit under the
    // press position; true when it took the press.
    bool pressOnInstrument(QGraphicsSceneMouseEvent *event);
    // Items stop being movable and selectable, their flags kept under data
    // key 4; unfreezing gives the kept flags back.
    void freezeItems();
    void unfreezeItems();
    // The status text of a single selected item at a press, and its
    // position while it is dragged; empty for anything else.
    QString selectionInfoText() const;
    QString selectionPositionText() const;
    // The tool of the drawing tool bar (0, the select tool, without one).
    static int currentDrawingTool();
    // A transform handle (resize or rotator grip) of a selected item.
    static bool isTransformHandle(const QGraphicsItem *item);
    // x of the press position while no button gesture runs.
    static constexpr double noPressMark = -9.99e35;
    // The line tool with Shift: a drag (dx, dy) flatter than 22.5 degrees
    // becomes horizontal, one steeper than about 51 degrees vertical, one in
    // between diagonal; dx 0 and a ratio right on a bound change nothing.
    static void constrainLine(int &dx, double &dy);
    // The dropper: picks the colour under the press position.
    void pickColour(QGraphicsSceneMouseEvent *event);

    // --- selection, clipboard text and item services (VarnelSceneSelection.cpp)
    // The clipboard text of a copy of the selected items (the items of a
    // selected group): the title file's path, then "id:type" lines in order
    // of id; empty when nothing with a stored row is selected.
    QString copySelectedItems() const;
    // Selects every item with a row whose id is at least firstId.
    void selectItemsFrom(int firstId);
    // Shows (creating them when missing) or deletes the items of the active
    // page's hidden rows; free-hand drawings are left alone.
    void showHiddenItems(bool show);
    // The scene follows a newly chosen drawing tool: an unfinished polygon
    // and a pending text field end, items lay their cursors aside while a
    // drawing tool (3, 9, 10) is chosen and take them back afterwards.
    void toolSelected(int tool);
    // The click at the press position on an item that is not drawn on (a
    // jump, a link, a sound...) performs its action, and a script line
    // "//NOPAINT" keeps the pen off a drawable item: true when the press was
    // used up that way.
    bool activateItemAtPress(bool drawingTool);
    // True when an OCR area or a timeline, or one of their buttons, lies
    // under the scene position.
    bool hitsOcrOrTimelineAt(const QPointF &scenePos) const;
    // The handles' and instruments' sizes and angles in the status bar.
    void showToolMessage(const QString &text);
    // The text field the text field tool moves with the pointer: built at
    // the position on the first call (a row not yet saved), moved after.
    void placeTextFieldPreview(const QPoint &position);
    // --- the bulk tooltip view (VarnelSceneToolTips.cpp)
    // Every item's tooltip painted over it until the user closes the box.
    void showAllToolTips();
    // The label box of a tooltip text centred on a scene point.
    static QRect toolTipLabelRect(const QString &text, const QPointF &center);

    // --- state of the page scene (the scene's own operations keep it)
    // Page-as-exercise and hide-page actions of the main window (not owned).
    QPointer<QAction> actionSetPageAsExc;
    QPointer<QAction> actionHidePage;
    // Given at construction and kept.
    int trailingValue = 0;
    int pageWidth = 0;
    int pageHeight = 0;
    bool turnAnimationRunning = false;
    bool freeHandBlocked = false;
    // Id labels over the items: 0 none, 2 the selected ones, else all.
    int idLabelMode = 0;
    // The insert context menu and its sub-menus, built on first use.
    QMenu *insertMenu = nullptr;
    QMenu *menuExercises = nullptr;
    QMenu *menuGames = nullptr;
    QMenu *menuImages = nullptr;
    QMenu *menuGenerate = nullptr;
    QMenu *menuInsert = nullptr;
    QMenu *menuDelete = nullptr;
    // Builds the insert menu and its sub-menus once; their entries go to the
    // main window's insert slots (VarnelSceneInsertMenu.cpp).
    void buildInsertMenu();
    // Scene point where the context menu was last opened.
    int insertX = 0;
    int insertY = 0;
    // Mouse state from press to release: the press position, the tool of
    // the running gesture (-1: none), the working items of the drawing tools.
    QPointF pressPos;
    int gestureTool = -1;
    // The gesture tool the handlers dispatch on (the hand counts as no tool
    // while a pinch runs).
    int routedGestureTool() const;
    // Guarded: a page change during a gesture deletes them with the page.
    QPointer<LineItem> previewLine;
    QPointer<RectItem> previewRect;
    QPointer<EllipseItem> previewEllipse;
    QPointer<PathItem> previewPath;
    QPointer<PointItem> previewPoint;
    bool dropperOnPalette = false;
    int handReference = 0;
    // The text field following the pointer until it is placed (guarded:
    // deleting it elsewhere leaves no stale pointer).
    QPointer<TextFieldItem> pendingTextField;
    GuideLines *guideLines = nullptr;
    FloatColorPalette *floatColorPalette = nullptr;
    // The grey cover of the page; made again on every page.
    QGraphicsRectItem *shadeRect = nullptr;
    // The photo album pressed under a drawing tool (a page item, not owned).
    QPointer<AlbumItem> albumItemPressed;
    bool shadeWanted = false;
    int shadeOpacity = 0;
    // Items to select again once the current event is over (not owned).
    QList<QGraphicsItem *> itemsToBeSelectedAgain;
    PolygonDrawer *polygonDrawer = nullptr;
    QGraphicsRectItem *pageRect = nullptr;
    // The page-turn animation: its picture, direction and animation.
    // Tracked: a page change while the picture is in the scene deletes it.
    QPointer<TurnPageItem> turnPageItem;
    int turnDirection = 0;
    QPropertyAnimation *turnAnimation = nullptr;
    bool toolMessageShown = false;
    // The page item (row id) or group (group id) the eraser's press found
    // for deletion; 0 for none.
    int eraserCandidateItemId = 0;
    int eraserCandidateGroupId = 0;
    // While set, showing the next page keeps the view's zoom.
    bool handTurnInProgress = false;
    int shownPageId = 0;
    // Scrolling to the page bottom: end and last tick (ms since the epoch)
    // and the scroll-bar value expected (2147483647: no scrolling runs).
    qint64 scrollBottomEnd = 0;
    qint64 scrollBottomLastTick = 0;
    int scrollBottomExpected = 2147483647;
    // Waiting for the page's web views (the smallest qint64: not waiting).
    qint64 webViewWaitStart = std::numeric_limits<qint64>::min();
    qint64 webViewQuietSince = std::numeric_limits<qint64>::min();
    // startSettling began the wait that the next settle ends.
    bool settlingStarted = false;
    int scanWebViews();

    // Set before a fixed zoom step of the main window.
    bool zoomFlag = false;
    // The answers overlay of the page scripts (deleted with the page).
    QPointer<QGraphicsObject> answersOverlay;

signals:
    void turnNextPageFinished();
    void turnPrevPageFinished();
    void webViewsDone();

public slots:
    // Empties the scene before another page is shown; the instruments, the
    // free-hand layers and the shade-wanted flag stay.
    void clear();
    // The same where the next page's set-up follows: the paper and the
    // free-hand layer item may wait on the scene, fully transparent (neither
    // painted nor hit), for setupPage to take them up.
    void clearForNextPage();
    // The scene rectangle after the view's scroll bars came or went.
    void slot_adjustSceneRectBigger();
    void slot_adjustSceneRectBase();
    // Selects the items of itemsToBeSelectedAgain that are still on the page.
    void slot_selectItemsToBeSelectedAgain();
    void slot_createNote();
    void insNoteItem();
    void insKeyNoteItem();
    void notImpl();
    void showShadePhysically();
    // The page cover at that opacity (0-255), shown when the shade option is on.
    void showShade(int value);
    // The cover is no longer asked for (the last detail window went).
    void hideShade();
    // The shade option switched: a cover asked for shows or hides with it.
    void useShadeToggled(bool on);
    void hideShadePhysically();
    void editProp();
    // End of the turn animation: the page turn is signalled.
    void turnPageAnimStopped();
    // Turns the page when the view is scrolled to its left or right end.
    void turnPageByToolHand();
    void scrollPageBottomStep();
    void checkWebViewsLoading();

protected:
    // Every mouse event on the page, routed by the current drawing tool
    // (VarnelSceneMouse.cpp).
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    // Ctrl zooms; otherwise items, then the view's scroll bars have the
    // wheel, and a page that fits turns (VarnelSceneWheel.cpp).
    void wheelEvent(QGraphicsSceneWheelEvent *event) override;
    // The arrows move the selection by 1 (10 with Shift) and save it; while
    // the focus item is being worked on, keys and shortcuts are its own
    // (VarnelSceneKeys.cpp).
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

    // A drag is accepted anywhere on the page (no item needs to take it).
    void dragEnterEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dragLeaveEvent(QGraphicsSceneDragDropEvent *event) override;
    // Reads and checks a drop and hands what passed to insertDrop
    // (VarnelSceneDrop.cpp).
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    // The parts of a drop: picture data saved under images/user_images, the
    // picture and sound files, a copy of an item of the open title.
    void insertDroppedPicture(const PageDrop &drop, const QPointF &point);
    void insertDroppedFiles(const PageDrop &drop, const QPointF &point);
    void insertDroppedItemCopy(int sourceId, const QPointF &point);
    // The menu of the item under the pointer or of its group, or the insert
    // menu at an empty place (VarnelSceneContextMenu.cpp).
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    // The tooltip labels of the bulk tooltip view (VarnelSceneToolTips.cpp).
    void drawForeground(QPainter *painter, const QRectF &rect) override;

private:
    // --- mouse routing helpers (VarnelSceneMouse.cpp)
    void otherButtonPress(QGraphicsSceneMouseEvent *event);
    void selectPress(QGraphicsSceneMouseEvent *event);
    void selectMove(QGraphicsSceneMouseEvent *event);
    void selectRelease(QGraphicsSceneMouseEvent *event);
    // A focus item that is selected, or one while nothing is selected.
    bool keysGoToFocusItem() const;
    // Asks for a note's text and puts the note at the insert position.
    void insertNoteAtInsertPosition(const QString &prevImg);
    void moveSelectionBy(const QPointF &delta);
    // The position of a single selected page item; empty for none or many.
    void showKeyStatusText();
    // --- the drawing tools the routing hands events to: shapes and polygons
    // (VarnelSceneShapeTools.cpp); text boxes, OCR areas and text fields
    // (VarnelSceneTextTools.cpp); region gestures and the hand
    // (VarnelSceneRegionTools.cpp); pen, eraser, fill and dropper
    // (VarnelScenePaintTools.cpp). A press handler returns true when it
    // ended the press early (no status text follows).
    bool shapePress(QGraphicsSceneMouseEvent *event);
    void shapePreviewMove(QGraphicsSceneMouseEvent *event);
    void shapeRelease(QGraphicsSceneMouseEvent *event);
    bool polygonPress(QGraphicsSceneMouseEvent *event);
    void polygonDrag(QGraphicsSceneMouseEvent *event);
    void polygonHover(QGraphicsSceneMouseEvent *event);
    void polygonRelease(QGraphicsSceneMouseEvent *event);
    // The releases of the one-drag shapes: the working shape is saved as the
    // new item, or removed when nothing was drawn or the row was not written.
    void lineRelease(const QPointF &released, bool shift);
    void rectRelease(const QPointF &released, bool shift);
    void ellipseRelease(const QPointF &released, bool shift);
    void curveRelease(const QPointF &released);
    void pointRelease(const QPointF &released);
    void textBoxPress(QGraphicsSceneMouseEvent *event);
    void textBoxMove(QGraphicsSceneMouseEvent *event);
    void textBoxRelease(QGraphicsSceneMouseEvent *event);
    void textFieldPress(QGraphicsSceneMouseEvent *event);
    void textFieldMove(QGraphicsSceneMouseEvent *event);
    void textFieldRelease(QGraphicsSceneMouseEvent *event);
    void regionPress(QGraphicsSceneMouseEvent *event);
    void zoomByRectRelease(QGraphicsSceneMouseEvent *event);
    void zoomWindowRelease(QGraphicsSceneMouseEvent *event);
    void snapshotRelease(QGraphicsSceneMouseEvent *event);
    void handPress(QGraphicsSceneMouseEvent *event);
    void handMove(QGraphicsSceneMouseEvent *event);
    void handRelease(QGraphicsSceneMouseEvent *event);
    bool freeHandPress(QGraphicsSceneMouseEvent *event);
    void freeHandMove(QGraphicsSceneMouseEvent *event);
    void eraserMove(QGraphicsSceneMouseEvent *event);
    void eraserHover(QGraphicsSceneMouseEvent *event);
    void freeHandRelease(QGraphicsSceneMouseEvent *event);
    // The eraser in mode "all": the item its press found for deletion is
    // offered to the user when the stroke ends, unless the stroke rubbed
    // out drawing.
    void rememberEraserCandidate(QGraphicsItem *candidate);
    void offerEraserCandidate(bool rubbedOutDrawing);
    void fillPress(QGraphicsSceneMouseEvent *event);
    // Fills the transparent region around the point that the shown drawing
    // encloses, in the user's layer; false when no drawing encloses it.
    bool fillEnclosedRegion(const QPointF &at, const QColor &colour);
    // The fill tool on a page item: the colour for the fillable kinds, the
    // item's action for the others (and for "NoFill" items).
    void fillPageItem(GraphicsFileItem *pageItem, const QPointF &scenePos);
    QColor fillColour() const;
    void dropperRelease(QGraphicsSceneMouseEvent *event);

    void adjustSceneRectAxis(bool vertical, double low, double high, int target, bool keepOrigin);
    // What an emptying of the scene does with the paper and the free-hand
    // layer item: they go with the page, or wait on the scene for the next
    // page's set-up (fully transparent meanwhile, or as they are when the
    // set-up follows at once).
    enum class FramePart { Goes, WaitsUnseen, Waits };
    void emptyPage(FramePart frame);
    // The paper of the page: the one the page before left, fitted to the
    // rectangle and brush, or a new one.
    void layPaper(const QRectF &rect, const QBrush &brush);
    // The paper waiting for the next page (see FramePart).
    QGraphicsRectItem *sparePaper = nullptr;
    // Renders the page shown into its stored preview when it changed: when
    // it is left and when the title is saved.
    void refreshLeftPagePreview();
    // The page rendered into its preview (0 while none is).
    int previewPageId = 0;

    QPointer<QGraphicsView> sceneView;
    QRectF visibleArea;
};

} // namespace vq

#endif
