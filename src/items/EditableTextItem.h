#ifndef VQ_EDITABLETEXTITEM_H
#define VQ_EDITABLETEXTITEM_H

#include "items/GraphicsFileItem.h"

#include <QGraphicsTextItem>

namespace vq {

// A note typed directly on the page (type "note", preview image "N"): the
// row's HTML in a text item, with the font and colour of the style text in
// pen_color. A double click opens it for typing; losing the keyboard focus
// ends typing and saves the HTML.
class EditableTextItem : public QGraphicsTextItem, public GraphicsFileItem
{
    Q_OBJECT

public:
    EditableTextItem(QGraphicsView *view, const FileItem &row);
    ~EditableTextItem() override;

    // Opens a stored note for typing: a left double click at its position
    // plus (1, 1) and the keyboard focus. Nothing for a row not written.
    void startEditing();
    // The note is open for typing.
    bool isEditing() const { return textInteractionFlags() != Qt::NoTextInteraction; }

    // The standard text-editing menu of the text item.
    void buildContextMenu(QGraphicsSceneContextMenuEvent *event) override;

public slots:
    void slot_updateOverstrike();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // The font and the text colour of the style text (pen_color).
    void applyStyleText(const QString &styleText);
    // Shown, not typing: movable and selectable unless locked.
    void setShownFlags();
    // While the view scrolls by dragging, the note takes no mouse events.
    bool viewDragsHand() const;

    // The stored text nests deeper than any editor writes: a note stands in
    // for it, and the text is never opened for typing, so that the note is
    // never written over it.
    bool textTooDeep = false;
};

} // namespace vq

#endif
