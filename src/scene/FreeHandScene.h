#ifndef VQ_FREEHANDSCENE_H
#define VQ_FREEHANDSCENE_H

#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>

class QGraphicsItem;
class QPointF;

namespace vq {

class FileItem;
class GraphicsFileItem;
class ItemGroup;

// The base of every page scene.
class FreeHandScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit FreeHandScene(QObject *parent = nullptr);
    ~FreeHandScene() override;

    // The page item of the scene whose row id is id (topmost first), or null.
    static QGraphicsItem *getItemById(const QGraphicsScene *scene, int id);

    // --- page items by id and the free-hand undo count (FreeHandSceneUndo.cpp)
    // The page item with a row whose id is id, or null.
    GraphicsFileItem *getFileItemById(int id) const;
    // Takes back one free-hand step: lowers the free-hand undo count.
    void undoFreeHand();
    // The free-hand steps are settled: the undo count becomes 0.
    void resetFreeHandUndo();
    int freeHandUndoCount = 0;

    // --- refreshing and zooming (FreeHandSceneZoom.cpp)
    // Refreshes the geometry and appearance of every item.
    void refreshItems();
    // Every web view of the scene not yet zooming remembers its render hints
    // and drops the four quality hints while the zoom steps run.
    void zoomStarting();
    // Gives one zooming web view its hints back; false when none was left.
    bool restoreOneAfterZoom();

    // --- item groups and free-hand layers (FreeHandSceneLayers.cpp)
    // The scene's group object of that group id, or null.
    ItemGroup *getGroupById(int groupId) const;
    // Takes the drawing of a "freehand" row into the free-hand layer of the
    // row's owner (made, first in the layer list, when missing) for the
    // row's page.
    void loadFreeHandRow(const FileItem &row);
    // Whether the user's layer holds a drawing of the page; when it does, the
    // drawing's item id, visibility and whether it has unsaved strokes.
    bool freeHandPageState(const QString &user, int pageId, int *itemId, bool *visible,
                           bool *unsaved) const;
    // Forgets the page's drawing in the user's layer and repaints its area.
    void dropFreeHandPage(const QString &user, int pageId);
    // The owners of the free-hand layers, front first.
    QStringList freeHandLayerUsers() const;

    // --- layers of the shown page and drawn rectangles (FreeHandSceneUserLayers.cpp)
    // Shows the layers of the users whose user-layer actions are checked
    // (and the current user's own; the layer without owner as the anonymous
    // layer action says) and hides the others, repainting the page's drawings.
    void applyFreeHandVisibility(int pageId);
    bool freeHandLayerShown(const QString &user) const;
    // Moves the user's layer to the front of the layer list.
    void raiseUserLayer(const QString &user);
    // Draws the rectangle between the two corners into a picture object on
    // the scene (colours as "#AARRGGBB" or colour names) and returns it.
    QGraphicsItem *drawRect(const QPointF &from, const QPointF &to, const QString &penColor,
                            int penWidth, const QString &brushColor, int radius);

private:
    struct FreeHandDrawing
    {
        int itemId = -1;
        bool visible = true;
        bool unsaved = false;
        QString src;
        QRectF area;
    };
    struct FreeHandLayer
    {
        QString user;
        QHash<int, FreeHandDrawing> pages;
        bool shown = true;
    };
    QList<FreeHandLayer> freeHandLayers;
    QList<QPair<QPointer<QObject>, int>> zoomingWebViews;
};

} // namespace vq

#endif
