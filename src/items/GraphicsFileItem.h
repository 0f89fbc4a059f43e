#ifndef VQ_GRAPHICSFILEITEM_H
#define VQ_GRAPHICSFILEITEM_H

#include "editors/CodeEdit.h"
#include "items/GraphicsItemExtension.h"
#include "titledb/FileItem.h"

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QString>
#include <QVariant>

class QAction;
class QDialog;
class QGraphicsPixmapItem;
class QGraphicsSceneContextMenuEvent;

namespace vq {

class ItemIdIndex;
class ScriptHost;

// The base of every page item that has a row in table items: the item
// interface plus a copy of the row (the FileItem part), kept in step with the
// database. Every change is saved at once through the owner-checked setters
// of the open title and mirrored in the row copy.
class GraphicsFileItem : public GraphicsItemExtension, public FileItem
{
public:
    GraphicsFileItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *graphicsItem,
                     QObject *notifyObject, bool rotatable);
    ~GraphicsFileItem() override;

    bool isLocked() const override;
    bool isDeactivated() const override;
    // True when the row names no owner or the logged-in user owns it.
    bool isOwnItem() const override;

    // --- what each item class adds
    virtual void fillAt(const QColor &color, double x, double y);
    virtual void postprocess();
    virtual void updateToolTip();
    virtual void refresh();
    virtual void buildContextMenu(QGraphicsSceneContextMenuEvent *event) = 0;
    virtual void applyProp(const FileItem &row, bool save);

    // --- row-backed operations
    void updateHideActions() override;
    void setItemVisible(bool visible);
    void lockItem();
    void unlockItem();
    void setIgnoreMove();
    void setDeactivated(bool deactivated);
    void layerUp();
    void layerDown();
    void layerToFront();
    void layerToMiddle();
    void layerToBack();
    void reloadGeometry();
    void storePolygon(QPolygonF &polygon, double dx, double dy);
    void editItemRestr(double offsetX, double offsetY);
    bool isFillTarget() const;
    // The fill tool colours the item (a fillable type without "NoFill");
    // any other item runs its action instead.
    bool takesFill() const;
    // Moves an item's image-map rows and the "ImageMap:" parts of its region
    // text by the offset and saves what moved.
    static void shiftImageMaps(int itemId, QList<ImageMapRegion> &regions, QString &regionText,
                               QPoint offset);
    void placeMeasureLabel(QGraphicsPixmapItem *label, const QPointF &mid, double length,
                           double dx, double dy, double penWidth);

    // The itemChange of file items: clamps a new position to the movement
    // restrictions while limitPosition is set, then itemChanged. The value
    // is taken as it is returned: a caller that hands over the base class's
    // answer copies no variant.
    QVariant handleItemChange(QGraphicsItem::GraphicsItemChange change, QVariant value,
                              double offsetX, double offsetY);
    // The clamp itself, from the current to the proposed position.
    QPointF clampPosition(const QPointF &current, const QPointF &proposed, double offsetX,
                          double offsetY) const;

    // --- scripts, dialogs and editors
    void runScript(const QString &script);
    int execDialog(QDialog *dialog);
    void closeOpenDialog();
    void openScriptEditor();
    void doPostprocess();
    ScriptHost *lastScriptHost() const { return scriptHost; }
    CodeEdit *scriptEditorWindow() const { return scriptEditor.data(); }

    bool limitPosition = false;
    QAction *lockAction = nullptr;
    QAction *unlockAction = nullptr;
    QAction *ignoreMoveAction = nullptr;

protected:
    ScriptHost *scriptHost = nullptr;
    QDialog *openDialog = nullptr;
    QPointer<CodeEdit> scriptEditor;

private:
    friend class ItemIdIndex;
    // The scene index that lists the item and the id it is listed under.
    ItemIdIndex *listedIn = nullptr;
    int listedId = 0;
};

} // namespace vq

#endif
