#ifndef VQ_GRAPHICSPROXYWIDGETFILEITEM_H
#define VQ_GRAPHICSPROXYWIDGETFILEITEM_H

#include "items/GraphicsFileItem.h"

#include <QGraphicsProxyWidget>

class QAction;
class QMenu;

namespace vq {

// The base of page items that show a QWidget on the page (time line, text
// field, single-choice items, SVG text, games, pictures). It adds the common
// context menu, a "fixed" mode in which the item is a plain widget without
// any item behaviour, and the routing of mouse events between the item and
// its widget. The subclass sets the widget, the position and the size.
class GraphicsProxyWidgetFileItem : public QGraphicsProxyWidget, public GraphicsFileItem
{
    Q_OBJECT

public:
    GraphicsProxyWidgetFileItem(QGraphicsView *view, const FileItem &row, bool withDeactivate,
                                bool withIgnoreMove, bool withHide, bool rotatable, bool fixed);
    ~GraphicsProxyWidgetFileItem() override;

    QMenu *contextMenu() const { return menu; }

    // Builds the common menu on first use and runs it at the event's screen
    // position; nothing for a fixed item.
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    // Resizes the item and its widget; the resize handles call it when a
    // resize ends.
    virtual void setSize(int width, int height) = 0;
    // Appends the class's own entries when the menu is built.
    virtual void addMenuEntries() = 0;
    // The common menu, built on first use (buildContextMenu runs it).
    QMenu *ensureContextMenu();

public slots:
    void slot_updateOverstrike();
    void shiftFront();
    void shiftBack();
    void toBack();
    void toMiddle();
    void toFront();
    void lockAnonymous();
    void unlockAnonymous();
    void setIsDeact();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void editScript();

    // On a printer the widget goes to the paper as a picture of the grain
    // paper needs; elsewhere as any proxied widget.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    bool fixed = false;
    QMenu *menu = nullptr;
    QAction *deactivateAction = nullptr;
    bool withDeactivate = false;
    bool withIgnoreMove = false;
    bool withHide = false;
};

} // namespace vq

#endif
