#include "items/ShapeItemParts.h"

#include "items/GraphicsFileItem.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "props/RectProp.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "util/ShapePainting.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QCoreApplication>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>

namespace vq {

namespace {

// Menu texts share the rectangle's translations.
QString shapeText(const char *text)
{
    return QCoreApplication::translate("vq::RectItem", text);
}

} // namespace

QPen shapeRowPen(const FileItem &row)
{
    if (row.penWidth == 0)
        return QPen(Qt::NoPen);
    return QPen(QBrush(colorFromString(row.penColor)), row.penWidth, Qt::PenStyle(row.penStyle),
                Qt::RoundCap, Qt::RoundJoin);
}

QMenu *buildShapeMenu(QObject *receiver, GraphicsFileItem *item, bool full)
{
    auto *menu = new QMenu;
    menu->addAction(shapeText("Posunout nahoru"), receiver, SLOT(shiftFront()));
    menu->addAction(shapeText("Do horní vrstvy"), receiver, SLOT(toFront()));
    menu->addAction(shapeText("Do střední vrstvy"), receiver, SLOT(toMiddle()));
    menu->addAction(shapeText("Do spodní vrstvy"), receiver, SLOT(toBack()));
    menu->addAction(shapeText("Posunout dolů"), receiver, SLOT(shiftBack()));
    menu->addSeparator();
    item->lockAction = menu->addAction(shapeText("Uzamknout"), receiver, SLOT(lockAnonymous()));
    item->lockAction->setEnabled(!item->locked);
    item->unlockAction = menu->addAction(shapeText("Odemknout"), receiver, SLOT(unlockAnonymous()));
    item->unlockAction->setEnabled(item->locked);
    item->ignoreMoveAction = menu->addAction(shapeText("Neukládat změnu pozice"), receiver,
                                             SLOT(setIgnoreMoveSlot()));
    item->ignoreMoveAction->setCheckable(true);
    item->ignoreMoveAction->setChecked(item->ignoreMove);
    menu->addAction(item->hideAction);
    QObject::connect(item->hideAction, SIGNAL(triggered()), receiver, SLOT(hideSlot()));
    menu->addAction(item->unhideAction);
    QObject::connect(item->unhideAction, SIGNAL(triggered()), receiver, SLOT(unhideSlot()));
    if (full) {
        menu->addAction(shapeText("Omezení přesunu..."), receiver, SLOT(editItemRestrSlot()));
        menu->addSeparator();
        QAction *script = menu->addAction(shapeText("JavaScript..."), receiver, SLOT(editScript()));
        script->setEnabled(item->isOwnItem());
    }
    menu->addSeparator();
    menu->addAction(shapeText("Vlastnosti..."), receiver, SLOT(editProp()));
    return menu;
}

QStyleOptionGraphicsItem shapePaintOption(const QStyleOptionGraphicsItem *option)
{
    QStyleOptionGraphicsItem used = *option;
    if (MainWindow::isGeomMode())
        used.state &= ~QStyle::State_Selected;
    return used;
}

int runShapeDialog(QDialog *dialog, GraphicsFileItem *item)
{
    return item ? item->execDialog(dialog) : MainWindow::runDialog(dialog);
}

void setRowNoFill(FileItem &row, bool noFill)
{
    const QString key = QStringLiteral("NoFill");
    if (noFill == row.hasProp(key))
        return;
    auto map = row.propMap();
    if (noFill)
        map.insert(key, QString());
    else
        map.remove(key);
    row.setPropMap(map);
}

void takeShapeSnap(const RectProp &dialog, FileItem &row, GraphicsFileItem *item)
{
    int mark = 0;
    int target = 0;
    int acceptAction = 0;
    int revokeAction = 0;
    int acceptScript = -1;
    int revokeScript = -1;
    dialog.getSnap(mark, target, acceptAction, revokeAction, acceptScript, revokeScript);
    row.snapMark = mark;
    row.snapTarget = target;
    row.snapAccept = QString::number(acceptAction);
    if (acceptScript >= 0)
        row.snapAccept += QLatin1Char(':') + QString::number(acceptScript);
    row.snapRevoke = QString::number(revokeAction);
    if (revokeScript >= 0)
        row.snapRevoke += QLatin1Char(':') + QString::number(revokeScript);
    if (openTitle)
        openTitle->setItemSnap(row.id, row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    if (item) {
        item->snapMark = row.snapMark;
        item->snapTarget = row.snapTarget;
        item->snapAccept = row.snapAccept;
        item->snapRevoke = row.snapRevoke;
    }
}

void fillShapePen(QAbstractGraphicsShapeItem *shape, GraphicsFileItem *item, const QColor &color)
{
    QPen recoloured = shape->pen();
    const QColor current = recoloured.color();
    if (current == color || !isFillableColor(current))
        return;
    recoloured.setColor(color);
    shape->setPen(recoloured);
    if (item->isOwnItem() && openTitle) {
        item->penColor = colorToString(color);
        openTitle->setItemPenColor(item->id, item->penColor);
    }
}

void setShapePath(QGraphicsPathItem *item, const QPainterPath &path)
{
    if (path.elementCount() == 1 && item->path().elementCount() == 0) {
        QPainterPath twoElements(path.elementAt(0));
        twoElements.lineTo(QPointF(path.elementAt(0)) + QPointF(1.0, 0.0));
        item->setPath(twoElements);
    }
    item->setPath(path);
}

void openShapeMenu(QGraphicsItem *shape, QMenu *menu, QGraphicsSceneContextMenuEvent *event)
{
    if (QGraphicsScene *scene = shape->scene())
        scene->clearSelection();
    shape->setSelected(true);
    menu->exec(event->screenPos());
    event->accept();
}

void rejoinShapeGroup(GraphicsFileItem *item, QGraphicsItem *shape, QGraphicsItemGroup *group)
{
    if (!group) {
        item->updateRacks();
        return;
    }
    group->addToGroup(shape);
    if (ItemGroup *itemGroup = dynamic_cast<ItemGroup *>(group))
        itemGroup->updateRacks();
}

void runShapeClick(GraphicsFileItem *item, QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (!item->script.isEmpty() && !item->isFillTarget())
        item->runScript(item->script);
    event->accept();
}

} // namespace vq
