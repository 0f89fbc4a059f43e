/*
 * Puts a clickable picture on the page and keeps it findable by number. The constructor picks the
 * pixmap and appends the button to a shared list, whose index is the id that byId() looks up.
 * Painting draws the pixmap first, then any label over it. A press only sets a flag, which stays
 * until clearPressed().
 */
#include "tools/CustomButton.h"

#include "util/FontFunctions.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace vq {

namespace {

// Every button made, by id; a destroyed button leaves null in its place.
QList<CustomButton *> &customButtonRegistry()
{
    static QList<CustomButton *> registry;
    return registry;
}

} // namespace

CustomButton::CustomButton(int x, int y, int width, int height, const QString &text, const QSize &largest)
{
    setPos(x, y);
    // With the default largest size, a width of 0 becomes 1 and 5000 becomes 4096. A picture that
    // fails to load leaves the item without a pixmap, yet it still takes an id.
    if (text.startsWith(QLatin1Char(':'))) {
        // A script's size is kept to the page before anything is scaled.
        const QSize size(qBound(1, width, qMax(1, largest.width())), qBound(1, height, qMax(1, largest.height())));
        const QPixmap picture(text);
        if (!picture.isNull())
            setPixmap(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    } else {
        setPixmap(QPixmap(QStringLiteral(":/exc/resources/images/btn_blb.png")));
        labelled = true;
        label = text;
    }
    setZValue(10000);
    setAcceptedMouseButtons(Qt::LeftButton);
    // The size before the append is the new index, so the first button gets 0. Entries must never
    // be removed, or later ids would shift.
    buttonId = customButtonRegistry().size();
    customButtonRegistry().append(this);
}

CustomButton::~CustomButton()
{
    QList<CustomButton *> &registry = customButtonRegistry();
    if (buttonId >= 0 && buttonId < registry.size() && registry.at(buttonId) == this)
        registry[buttonId] = nullptr;
}

CustomButton *CustomButton::byId(int id)
{
    const QList<CustomButton *> &registry = customButtonRegistry();
    return id >= 0 && id < registry.size() ? registry.at(id) : nullptr;
}

int CustomButton::idCount()
{
    return customButtonRegistry().size();
}

void CustomButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsPixmapItem::paint(painter, option, widget);
    if (!labelled || label.isEmpty())
        return;
    const QRectF box = boundingRect();
    const int left = int(box.x());
    const int top = int(box.y());
    // QRect includes both corners, hence the -1: a box 80 wide at 0 spans 0 to 79.
    const QRect area(QPoint(left, top), QPoint(left + int(box.width()) - 1, top + int(box.height()) - 1));
    drawWrappedText(painter, area, label, Qt::AlignCenter, 50, 0.8);
}

void CustomButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The press is the button's: it neither selects nor moves anything.
    pressed = true;
    event->accept();
}

} // namespace vq
