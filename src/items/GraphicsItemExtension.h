#ifndef VQ_GRAPHICSITEMEXTENSION_H
#define VQ_GRAPHICSITEMEXTENSION_H

#include <QtGlobal>

class QGraphicsItem;
class QGraphicsView;
class QObject;

namespace vq {

class GraphicsFileItem;
class ItemGroup;

// The interface of every object on a page, groups included. It is not a
// QObject: each item class derives a Qt graphics item and this interface
// (through GraphicsFileItem when the item has a row in table items).
class GraphicsItemExtension
{
public:
    // view: the page view the item is shown in; graphicsItem: the Qt part of
    // the same object; fileItem: set for items with a row; itemGroup: set for
    // a group (the name group() belongs to QGraphicsItem).
    GraphicsItemExtension(QGraphicsView *view, QGraphicsItem *graphicsItem,
                          GraphicsFileItem *fileItem, ItemGroup *itemGroup,
                          QObject *notifyObject, bool rotatable);
    virtual ~GraphicsItemExtension();

    QGraphicsItem *graphicsItem() const { return drawnItem; }

    // True when the current user may change the item.
    virtual bool isOwnItem() const = 0;
    // Brings the resize and rotate handles in line with the object when they
    // are attached; no handles are attached yet, so nothing to do.
    virtual void updateRacks();

    // Not 0: the object skips its reactions to position, rotation, z-order
    // and transform-origin changes (group frames, handles).
    int ignoreItemChanges = 0;

protected:
    QGraphicsView *view = nullptr;
    QGraphicsItem *drawnItem = nullptr;
    GraphicsFileItem *fileItem = nullptr;
    ItemGroup *itemGroup = nullptr;
    QObject *notifyObject = nullptr;
    bool rotatable = false;

private:
    Q_DISABLE_COPY(GraphicsItemExtension)
};

} // namespace vq

#endif
