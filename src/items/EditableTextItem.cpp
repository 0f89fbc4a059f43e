/*
 * Shows a text item that can be typed into directly on the page. The constructor applies the style
 * text and loads the HTML, and a double click, real or made by startEditing, opens the text for
 * typing. Losing the focus closes it again and stores the HTML in the title. While the view is in
 * hand-drag mode the mouse handlers ignore their events.
 */
#include "items/EditableTextItem.h"

#include "items/TextItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/XmlNesting.h"

#include <QColor>
#include <QFocusEvent>
#include <QFont>
#include <QFontDatabase>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

namespace vq {

namespace {

// "font-size:24px": the pixel size, 0 when the declaration gives none.
int editableNotePixelSize(const QString &part)
{
    if (!part.endsWith(QLatin1String("px")))
        return 0;
    bool ok = false;
    // 10 is the length of "font-size:" and 12 adds the "px" at the end. For "font-size:24px", 14
    // characters long, this takes 2 characters from position 10, "24". A fraction such as "12.5"
    // fails toInt and gives 0.
    const int size = part.mid(10, part.size() - 12).trimmed().toInt(&ok, 10);
    return ok && size > 0 ? size : 0;
}

// "color:rgb(255, 0, 0)": the colour, invalid when the text is not
// exactly three components from 0 to 255.
QColor editableNoteColor(const QString &part)
{
    const QString value = part.mid(6).trimmed();
    if (!value.startsWith(QLatin1String("rgb(")) || !value.endsWith(QLatin1Char(')')))
        return QColor();
    // Cuts off "rgb(" and the closing bracket: of the 14 characters in "rgb(255, 0, 0)" the 9 from
    // position 4 remain, "255, 0, 0".
    const QStringList parts = value.mid(4, value.size() - 5).split(QLatin1Char(','));
    if (parts.size() != 3)
        return QColor();
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts.at(i).trimmed().toInt(&ok, 10);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return QColor();
    }
    return QColor(rgb[0], rgb[1], rgb[2], 255);
}

// "font-family:A, B": the first name the font database lists by its
// family name, compared exactly; empty when none is.
QString editableNoteFamily(const QString &part)
{
    // 12 is the length of "font-family:".
    const QStringList names = part.mid(12).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QStringList installed = fontFamilyNames();
    for (const QString &name : names) {
        const QString trimmed = name.trimmed();
        if (installed.contains(trimmed, Qt::CaseSensitive))
            return trimmed;
    }
    return QString();
}

} // namespace

EditableTextItem::EditableTextItem(QGraphicsView *view_, const FileItem &row)
    : QGraphicsTextItem(nullptr), GraphicsFileItem(view_, row, this, this, true)
{
    // The qualifier is needed because QGraphicsTextItem has a type() of its own, which makes the
    // bare name ambiguous. The item counts as text whatever type the row gave.
    FileItem::type = itemkind::text;
    // For this item the row's penColor holds a list of style declarations, not a single colour.
    applyStyleText(row.penColor);
    textTooDeep = !htmlNestingWithinLimit(row.src);
    // HTML nested too deeply is not given to setHtml; a notice in red stands in its place. The
    // flag also keeps the editor from opening, as the notice would otherwise be stored over the
    // row's text when the focus is lost.
    if (textTooDeep) {
        setPlainText(TextItem::tooDeepText());
        setDefaultTextColor(QColor(0xc0, 0, 0));
    } else {
        setHtml(row.src);
    }
    setPos(row.left, row.top);
    setZValue(row.layer);
    setTextWidth(-1);
    // Without this flag Qt does not report position changes to itemChange.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setShownFlags();
}

EditableTextItem::~EditableTextItem() = default;

void EditableTextItem::applyStyleText(const QString &styleText)
{
    // Starts from the present font, so a declaration that is missing or unreadable leaves its
    // property as it was. Of two valid ones for the same property the later wins.
    QFont textFont = font();
    const QStringList parts = styleText.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (part.startsWith(QLatin1String("font-size:"))) {
            if (const int size = editableNotePixelSize(part))
                textFont.setPixelSize(size);
        } else if (part.startsWith(QLatin1String("color:"))) {
            const QColor color = editableNoteColor(part);
            if (color.isValid())
                setDefaultTextColor(color);
        } else if (part.startsWith(QLatin1String("font-family:"))) {
            const QString family = editableNoteFamily(part);
            if (!family.isEmpty())
                textFont.setFamily(family);
        }
    }
    setFont(textFont);
}

void EditableTextItem::setShownFlags()
{
    setFlag(QGraphicsItem::ItemIsMovable, !locked);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    // An item at rest takes no focus. Qt makes it focusable again when mouseDoubleClickEvent turns
    // text interaction on.
    setFlag(QGraphicsItem::ItemIsFocusable, false);
}

bool EditableTextItem::viewDragsHand() const
{
    const QGraphicsView *shownIn = pageView();
    // An item without a view counts as not being dragged.
    return shownIn && shownIn->dragMode() == QGraphicsView::ScrollHandDrag;
}

void EditableTextItem::startEditing()
{
    // An item without a valid id is not opened here, and focusOutEvent would not store it either.
    if (id < 1 || textTooDeep)
        return;
    // A made-up double click takes the same way as a real one, including its checks. Its scene
    // position lies one unit inside the item's origin. The event belongs to this method and is
    // deleted at the end.
    auto *click = new QGraphicsSceneMouseEvent(QEvent::GraphicsSceneMouseDoubleClick);
    click->setScenePos(scenePos() + QPointF(1, 1));
    click->setPos(pos());
    click->setButton(Qt::LeftButton);
    click->setButtons(Qt::LeftButton);
    mouseDoubleClickEvent(click);
    setFocus(Qt::OtherFocusReason);
    delete click;
}

void EditableTextItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    QGraphicsTextItem::contextMenuEvent(event);
}

void EditableTextItem::slot_updateOverstrike() { updateOverstrike(); }

void EditableTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewDragsHand()) {
        // An ignored press is passed on, so the view can use it to scroll.
        event->ignore();
        return;
    }
    // Must come before Qt's handler, which may change the selection.
    notePressSelection();
    QGraphicsTextItem::mousePressEvent(event);
    itemMousePress(event);
}

void EditableTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewDragsHand()) {
        event->ignore();
        return;
    }
    // Qt moves the item or selects text only when itemMouseMove lets the event through.
    if (itemMouseMove(event))
        QGraphicsTextItem::mouseMoveEvent(event);
}

void EditableTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewDragsHand()) {
        event->ignore();
        return;
    }
    QGraphicsTextItem::mouseReleaseEvent(event);
    itemMouseRelease(event);
}

void EditableTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (viewDragsHand() || textTooDeep) {
        event->ignore();
        return;
    }
    // The order matters: interaction makes the item focusable, setFocus then succeeds, and Qt's
    // handler finds an editable text in which to act on the double click.
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFocus(Qt::OtherFocusReason);
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void EditableTextItem::focusOutEvent(QFocusEvent *event)
{
    QGraphicsTextItem::focusOutEvent(event);
    // The text's own menu takes the focus while it is open: typing goes on.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // Editing ends here even for an item that is not stored; setShownFlags then sets movable and
    // selectable again by the row's lock.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setShownFlags();
    if (id < 1)
        return;
    src = toHtml();
    // The owner check of the title decides; a note of another user is
    // typed into but not written, and the title says so.
    if (openTitle)
        openTitle->setItemSrc(id, home, src);
}

QVariant EditableTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    itemChanged(change, value);
    return QGraphicsTextItem::itemChange(change, value);
}

} // namespace vq

#include "moc_EditableTextItem.cpp"
