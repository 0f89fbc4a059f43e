#ifndef VQ_FREEHANDSCENE_H
#define VQ_FREEHANDSCENE_H

#include <QColor>
#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QLineF>
#include <QPair>
#include <QPixmap>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSet>
#include <QString>
#include <QStringList>

#include "scene/ItemIdIndex.h"

class QGraphicsEllipseItem;
class QGraphicsSceneMouseEvent;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QGraphicsSceneHelpEvent;
class QGraphicsView;
class QLabel;

namespace vq {

class AnswerOverlay;
struct RecordedStroke;
class Compass;
class FileItem;
class FreeHandItem;
class FreeHandLayer;
struct FreeHandOverlay;
class GraphicsFileItem;
class ItemGroup;
class LineItem;
class MainWindow;
class Marker;
class Protractor;
class Ruler;
class TrigRuler;
class VarnelFile;
class AbstractSVG;
struct RecordedStroke;

// The base of every page scene: the page editor scene and the scenes of the
// detail windows and the slide show. It holds the free-hand drawing of the
// users, the presentation instruments laid on the page and the drawing mode
// the page's web views paint by, and finds page items by id or name.
class FreeHandScene : public QGraphicsScene
{
    Q_OBJECT

public:
    // mainScene: true only for the page editor scene of the main window.
    explicit FreeHandScene(QGraphicsView *view = nullptr, bool mainScene = false);
    ~FreeHandScene() override;

    // The page whose free-hand drawing the scene shows; 0 in the base.
    virtual int activePageId() const;

    // --- item lookup (topmost item first)
    // The item carrying an items row whose id is id, or null.
    QGraphicsItem *getItemById(int id) const;
    // The same for any scene (null scene: null).
    static QGraphicsItem *getItemById(const QGraphicsScene *scene, int id);
    // The scene's page items by id (ItemIdIndex); the items keep it up to date.
    ItemIdIndex &itemIdIndex() const { return idIndex; }
    // The page item whose row name is exactly name, or null.
    GraphicsFileItem *getFileItemByName(const QString &name) const;

    // --- free-hand surface
    // The scale becomes the smallest power of two at least factor; a factor
    // of 0 or below is refused.
    void setFreeHandScale(double factor);
    double freeHandScale() const { return freeHandScaleValue; }
    // The tile bounds of the page rectangle at the current scale and a new
    // free-hand item for them (the one the page before left, fitted anew).
    void setFreeHandPageRect(const QRectF &pageRect);
    QPoint firstFreeHandTile() const { return firstTile; }
    QPoint lastFreeHandTile() const { return lastTile; }
    FreeHandItem *freeHandItem() const { return freeHandPainter; }
    QRectF eraserRect() const { return eraserLayerRect; }
    bool isEraserCursorShown() const { return eraserCursorShown; }
    bool isMainScene() const { return mainSceneFlag; }
    QGraphicsView *view() const { return sceneView; }
    bool freeHandChanged() const { return freeHandChangedFlag; }
    void setFreeHandChanged(bool changed) { freeHandChangedFlag = changed; }
    // Set before a fixed zoom step; showing a page clears it.
    bool zoomPending = true;

    // --- instruments (null while not shown)
    Marker *marker() const;
    Ruler *ruler() const;
    TrigRuler *trigRuler() const;
    Protractor *protractor() const;
    Compass *compass() const;
    // The macro recorder's list that strokes are filed in while it records
    // (setStrokeRecording below); null hands it back.
    QList<RecordedStroke> *strokeRecordingList() const { return strokeRecording; }
    // Takes the instrument off the page (it stays owned by the scene).
    void hideMarker();
    void hideRuler();
    void hideTrigRuler();
    void hideProtractor();
    void hideCompass();
    // The shown reading strip, ruler and triangle ruler, in this order.
    QList<AbstractSVG *> straightEdges() const;
    // The zoom factor of the page view.
    double levelOfDetail() const;

    // --- picking
    // The item a click at the point means: transparent parts of instruments
    // and of the free-hand drawing do not count, a highlight overlay stands
    // for its item and a web view's child for the web view.
    QGraphicsItem *pickItem(const QPointF &scenePoint) const;
    // The same, ignoring highlight overlays altogether.
    QGraphicsItem *pickItemSkippingOverlays(const QPointF &scenePoint) const;
    static bool isSvgTransparentAt(QGraphicsItem *item, const QPointF &scenePoint);
    static bool isFreeHandTransparentAt(QGraphicsItem *item, const QPointF &scenePoint);

    // --- drawing mode: 0 nothing, 1 an instrument or pen tool, -1 eraser,
    // -2 a stroke runs or an instrument is held
    void updateDrawingMode();
    Q_INVOKABLE void fastDrawingFinishedNotif();
    // The free-hand state follows a newly chosen drawing tool of the user on
    // the page (FreeHandSceneToolChange.cpp).
    void toolChanged(int tool, const QString &user, int pageId);
    qint8 drawingMode() const { return drawingModeValue; }
    bool isStrokeInProgress() const { return strokeInProgress; }

    // --- drawing services of page scripts; the shapes are no page items
    QGraphicsPixmapItem *drawRect(const QPoint &topLeft, const QPoint &bottomRight, const QString &penColor,
                                  int penWidth, const QString &brushColor, int radius);
    QGraphicsLineItem *drawLine(const QPoint &from, const QPoint &to, const QString &color, int width);
    QGraphicsEllipseItem *drawEllipse(const QPoint &topLeft, const QPoint &bottomRight,
                                      const QString &penColor, int penWidth, const QString &brushColor);
    // The selected text of the SVG text items, top to bottom, left to right.
    QString collectSvgText() const;

    bool event(QEvent *event) override;
protected:
    // Tool tips of the page; over a jump item the popup with a picture of
    // its target page stands in for the tool tip (FreeHandScenePreview.cpp).
    void helpEvent(QGraphicsSceneHelpEvent *event) override;

public:
    // --- page pictures of jump items (FreeHandScenePreview.cpp)
    // The jump item under the pointer and the sheet ord it leads to.
    void setPreviewTarget(int itemId, int ord);
    // For the item that set the target: forgets it and removes a shown popup
    // (deleted later); another item's call changes nothing.
    void clearPreviewTarget(int itemId);
    // The same under the names the item classes know.
    void setHoveredJump(int itemId, int target) { setPreviewTarget(itemId, target); }
    void clearHoveredJump(int itemId) { clearPreviewTarget(itemId); }
    int previewTargetItem() const { return previewItemId; }
    int previewTargetOrd() const { return previewOrd; }
    // The shown popup, null when none.
    QLabel *previewPopupLabel() const;
    // Where a popup of that size goes for the pointer at p on the screen:
    // right of and below the pointer, flipped to the left or above where it
    // would leave the available area of p's screen (or of available).
    static QPoint previewPopupPosition(const QPoint &p, const QSize &size);
    static QPoint previewPopupPosition(const QPoint &p, const QSize &size, const QRect &available);
    // The picture of the page at the sheet ord of the open title: its
    // category picture, its stored preview or, for an exercise page, the
    // built-in picture of its template; null when there is none.
    static QPixmap jumpPreviewPicture(int ord);
    // The popup pictures fit into this square.
    static const int previewPopupSide = 120;

public:
    // Hides the eraser outline (the pointer left the scene).
    void hideEraserCursor();
    // Shows the eraser outline again at the pointer when it is shown (after
    // the scene rectangle changed), for the user's layer of the page
    // (FreeHandSceneEraserCursor.cpp).
    void refreshEraserCursor(const QString &user, int pageId);

    // --- labels and pictures over the free-hand drawing (FreeHandSceneOverlay.cpp)
    // The scene takes the overlay (null: none) and deletes the one before.
    void setFreeHandOverlay(FreeHandOverlay *overlay);
    const FreeHandOverlay *freeHandOverlay() const { return freeHandOverlayRecord; }
    // The answers overlay of showAnswers (null: none); the scene takes it
    // and deletes the one before.
    void setAnswerOverlay(AnswerOverlay *overlay);
    const AnswerOverlay *answers() const { return answerOverlay; }

    // --- pen, highlighter and eraser input (FreeHandSceneInput.cpp)
    // The pen of mouse strokes: the colour, width times the free-hand scale.
    void setDrawingPen(const QColor &color, double width);
    QPen currentDrawingPen() const { return drawingPen; }
    void penPressEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event);
    void penMoveEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event);
    void eraserPressEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event);
    void eraserMoveEvent(const QString &user, int pageId, QGraphicsSceneMouseEvent *event);
    // Stroke sources: 0 mouse pen, 1 mouse eraser, 2 script pen, 3 script eraser.
    void penPress(const QString &user, int pageId, const QPen &pen, int source, QPointF point);
    void drawSegment(const QString &user, int pageId, const QPen &pen, int source, QPointF from, QPointF to);
    void eraseAt(const QString &user, int pageId, const QPointF &point, int source, double size);
    void eraseAlong(const QString &user, int pageId, const QPointF &from, const QPointF &to, int source,
                    double size);
    // Closes the open stroke (and saves or drops a ruler line being drawn).
    void finishStroke(int pageId);
    // The eraser's side in scene units: preference times pen width (a
    // width below 1 counts as 1), kept the same on screen at any zoom.
    double eraserSize() const;
    int currentStrokeSource() const { return strokeSource; }
    LineItem *pendingLine() const { return pendingRulerLine; }
    // The macro recorder's list (null: not recording); the list is not owned.
    void setStrokeRecording(QList<RecordedStroke> *list) { strokeRecording = list; }

    // --- page script drawing (FreeHandSceneScript.cpp)
    void scriptDraw(int x, int y, int dx, int dy, const QColor &color, int width);
    void scriptErase(int x, int y, int dx, int dy, double size);
    void clearFreeHand(const QString &user, int pageId);

    // --- the fill tool on the drawing (FreeHandSceneFill.cpp)
    // Paints the mask (bounds in scene pixels, one bit a pixel, column after
    // column) into the user's layer as one step.
    void fillFreeHandRegion(const QString &user, int pageId, const QRect &area, const quint32 *mask,
                            const QColor &color);
    // Recolours the stroke under the point; false when no stroke is there.
    bool fillFreeHandAt(int pageId, const QPointF &point, const QColor &color);

    // --- the eraser outline (FreeHandSceneEraserCursor.cpp)
    void showEraserCursor(const QString &user, int pageId, const QPointF &point);
    void showEraserCursorAtPointer(const QString &user, int pageId);

public slots:
    // Empties the scene; the shown instruments are taken off first and stay
    // alive, the free-hand layers and the undo count stay.
    void clear();

protected:
    // Empties the scene for the next page as clear() does, but the free-hand
    // layer item stays on it, waiting for setFreeHandPageRect, and so does
    // kept (may be null), where the rest can go item by item; unseen makes
    // the layer item fully transparent meanwhile. False when the scene was
    // emptied whole instead (kept deleted too).
    bool clearKeeping(const QGraphicsItem *kept, bool unseen);

public:
    // --- page items by id and the free-hand undo count (FreeHandSceneUndo.cpp)
    // The page item with a row whose id is id, or null.
    GraphicsFileItem *getFileItemById(int id) const;
    // Takes back one free-hand step: lowers the free-hand undo count.
    void undoFreeHand();
    // Cancels and deletes a ruler line being drawn; true when there was one.
    bool cancelPendingLine();
    // A new free-hand step: the count grows and the main scene leaves its
    // marker in the title's undo log.
    void pushFreeHandUndo();
    // The free-hand steps are settled: the undo count becomes 0.
    void resetFreeHandUndo();
    // Forgets the drawings of every free-hand layer and settles the undo
    // count (FreeHandSceneStrokes.cpp).
    void clearFreeHandStrokes();
    int freeHandUndoCount = 0;

    // --- refreshing and zooming (FreeHandSceneZoom.cpp)
    // Refreshes the geometry and appearance of every item.
    void refreshItems();
    // Every web view not yet suspended remembers its render hints and drops
    // the four quality hints while a zoom animation runs.
    void suspendWebViewRenderHints();
    // Gives one suspended web view its hints back; false when none was left.
    bool restoreWebViewRenderHints();

    // --- item groups and free-hand layers (FreeHandSceneLayers.cpp)
    // The scene's group object of that group id, or null.
    ItemGroup *getGroupById(int groupId) const;
    // The layers, front first; the scene owns them.
    const QList<FreeHandLayer *> &freeHandLayers() const { return layerList; }
    // The user's layer (searched from the back), or null.
    FreeHandLayer *findLayer(const QString &user) const;
    // The user's layer; a missing one is made at the front.
    FreeHandLayer *layerFor(const QString &user);
    // Moves the user's layer to the front of the list.
    void moveLayerToFront(const QString &user);
    // Takes a stored "freehand" row into the layer of its owner (made at the
    // front when missing) and shows it when the drawing is visible.
    void loadStoredDrawing(const FileItem &row);
    // Whether the user's layer holds a drawing of the page; when it does, the
    // drawing's row id (-1: never saved), its visibility and, for a saved
    // drawing, whether it changed since.
    bool pageDrawingInfo(const QString &user, int pageId, int &id, bool &visible, bool &dirty) const;
    // Forgets the page's drawing in the user's layer.
    void dropPageDrawing(const QString &user, int pageId);
    // Forgets it only when it holds nothing unsaved and no step that can
    // still be taken back: a page shown again (after an undo, a paste, a
    // return to it) keeps the ink drawn on it and its undo steps.
    void dropSettledPageDrawing(const QString &user, int pageId);
    // The owners of the free-hand layers, front first.
    QStringList freeHandLayerUsers() const;
    // Unsaved free-hand drawing in any layer.
    bool isFreeHandUnsaved() const { return freeHandUnsaved; }
    // A layer became modified: the main window hears of it once.
    void markFreeHandUnsaved();
    // A layer may have become saved: the flag clears when no layer is modified.
    void checkFreeHandSaved();
    // Every layer, front first, writes its changed drawings into the title
    // under its owner's name (FreeHandSceneSave.cpp). The title calls it on
    // the main window's scene before each commit; a page scene adds what
    // else the page keeps in the title.
    virtual void saveFreeHand(VarnelFile *title);

    // --- whose drawings the page shows (FreeHandSceneUserLayers.cpp)
    // Loads the page's stored drawings of the shown users into their layers
    // (others' as passive pictures) and shows the shown layers.
    void showFreeHand(int pageId);
    // Reveals the page's drawing of every layer the users rules show and
    // unshows the others.
    void applyFreeHandVisibility(int pageId);
    // Hides the page's drawing of every layer and drops the passive pictures.
    void hideFreeHand(int pageId);
    // Whether the users menu and the anonymous-layer action show the layer.
    bool layerShownByUsersRules(const FreeHandLayer *layer) const;

private:
    // Who the users rules show: anonymous-layer action, author and the users
    // of the checked users-menu actions.
    struct ShownUsers
    {
        bool anonymousShown = true;
        bool hasAuthor = false;
        QSet<QString> users;
    };
    ShownUsers shownUsers() const;
    static bool shownByUsersRules(const ShownUsers &shown, const QString &user);
    QList<FreeHandLayer *> layerList;
    QList<QGraphicsItem *> itemsTopmostFirst() const;
    void hideInstrument(AbstractSVG *instrument);
    AbstractSVG *shownInstrument(AbstractSVG *instrument) const;
    QGraphicsItem *pickAt(const QPointF &scenePoint, bool skipOverlays) const;
    // What every clearing resets and takes off the scene before its items go.
    void leavePage();

    MainWindow *mainWindow = nullptr;
    double freeHandScaleValue = 1.0;
    QPoint firstTile = QPoint(-2147483647, -2147483647);
    QPoint lastTile = QPoint(2147483647, 2147483647);
    QRectF eraserLayerRect;
    QRectF eraserCursorRect;
    bool eraserCursorShown = false;
    AnswerOverlay *answerOverlay = nullptr;

protected:
    // Created by the page editor scene when first shown; owned here.
    Marker *markerItem = nullptr;
    Ruler *rulerItem = nullptr;
    TrigRuler *trigRulerItem = nullptr;
    Protractor *protractorItem = nullptr;
    Compass *compassItem = nullptr;

private:
    QGraphicsView *sceneView = nullptr;
    bool freeHandChangedFlag = false;
    bool mainSceneFlag = false;
    int strokeSource = -1;
    // Where the last script stroke ended (held wide: the end of a script
    // call may lie beyond the int range).
    QPointF lastScriptPen;
    QPen drawingPen;
    FreeHandItem *freeHandPainter = nullptr;
    // The layer item of the page that went, out of the scene or waiting on
    // it, for the next page to take up (clear, clearKeeping).
    FreeHandItem *sparePainter = nullptr;
    bool freeHandUnsaved = false;
    // Recording and straight-edge helpers of the pen (FreeHandSceneInput.cpp).
    void recordDot(const QPointF &point, const QColor &color, double width);
    void recordSegment(const QPointF &from, const QPointF &to, const QColor &color, double width);
    bool snapToNearestEdge(const QPointF &point, double &t);
    void startRulerLine(const QPen &pen, const QPointF &at);
    void finishRulerLine();
    int stepFor(int source) const;
    int snapState = 0;
    double snapOriginX = 0, snapOriginY = 0, snapLength = 0, snapDirX = 0, snapDirY = 0,
           snapPointX = 0, snapPointY = 0;
    LineItem *pendingRulerLine = nullptr;
    int previewItemId = -1;
    int previewOrd = -1;
    // Tracked: a popup closed from outside leaves no stale pointer.
    QPointer<QLabel> previewPopup;
    QPen lastStrokePen;
    QList<RecordedStroke> *strokeRecording = nullptr;
    qint8 drawingModeValue = 0;
    bool strokeInProgress = false;
    FreeHandOverlay *freeHandOverlayRecord = nullptr;
    mutable ItemIdIndex idIndex{this};
};

} // namespace vq

#endif
