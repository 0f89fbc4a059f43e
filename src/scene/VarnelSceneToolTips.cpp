// The bulk tooltip view: every item's tooltip painted over the item at once.
#include "scene/VarnelScene.h"

#include "items/ItemGroup.h"
#include "app/Prompts.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/TextFunctions.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsItem>
#include <QGraphicsObject>
#include <QHash>
#include <QMessageBox>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QRect>
#include <QSet>

namespace vq {

namespace {

const QFont &toolTipsLabelFont()
{
    static const QFont font(QStringLiteral("sans"), 10);
    return font;
}

const QFontMetrics &toolTipsLabelMetrics()
{
    static const QFontMetrics metrics(toolTipsLabelFont());
    return metrics;
}

// Marks the life of a temporary item that is no QObject: a child item dies
// with its parent, so a guard on it tells whether the item still exists.
class ToolTipsLifeMark : public QGraphicsObject
{
public:
    explicit ToolTipsLifeMark(QGraphicsItem *parent) : QGraphicsObject(parent)
    {
        setFlag(ItemHasNoContents);
        setAcceptedMouseButtons(Qt::NoButton);
    }
    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}
};

// A temporary item of the bulk view, watched so that it is deleted only
// while it still exists: a page change during the modal box deletes it with
// the page.
struct ToolTipsTemporary
{
    QGraphicsItem *item = nullptr;
    QPointer<QObject> guard;
};

} // namespace

QRect VarnelScene::toolTipLabelRect(const QString &text, const QPointF &center)
{
    const int width = toolTipsLabelMetrics().horizontalAdvance(text);
    QRect box(0, 0, width + 4, 15);
    const int cx = qRound(center.x());
    const int cy = qRound(center.y());
    box.moveLeft(cx - (box.right() - box.left()) / 2);
    box.moveTop(cy - 7);
    return box;
}

void VarnelScene::showAllToolTips()
{
    if (!openTitle)
        return;
    const QList<FileItem> rows = VarnelFile::readItems(-1, openTitle->activePageId());
    QSet<int> onScene;
    const QList<QGraphicsItem *> present = items();
    for (QGraphicsItem *item : present) {
        if (const FileItem *row = dynamic_cast<const FileItem *>(item))
            onScene.insert(row->id);
    }

    // The rows the page loader left out, shown for the time of the box.
    QList<ToolTipsTemporary> temporaries;
    QList<QPointer<ItemGroup>> madeGroups;
    for (const FileItem &row : rows) {
        if (onScene.contains(row.id) || row.type == itemkind::freehand)
            continue;
        const bool groupShown = row.groupId > 0 && getGroupById(row.groupId);
        QGraphicsItem *item = openTitle->createSceneItem(this, row);
        if (!item)
            continue;
        item->setVisible(true);
        ToolTipsTemporary temporary;
        temporary.item = item;
        if (QObject *object = dynamic_cast<QObject *>(item))
            temporary.guard = object;
        else
            temporary.guard = new ToolTipsLifeMark(item);
        temporaries.append(temporary);
        // A group object made for the item goes with it.
        ItemGroup *group = row.groupId > 0 && !groupShown ? getGroupById(row.groupId) : nullptr;
        if (group && !madeGroups.contains(group))
            madeGroups.append(group);
    }

    idLabelMode = 1;
    update();

    QPointer<VarnelScene> self(this);
    prompts::information(prompts::dialogParent(), tr("Hromadné tooltipy"),
                         tr("Stiskněte OK pro skrytí tooltipů."), QMessageBox::Ok);
    if (!self)
        return;

    idLabelMode = 0;
    for (const ToolTipsTemporary &temporary : qAsConst(temporaries)) {
        if (temporary.guard)
            delete temporary.item;
    }
    for (const QPointer<ItemGroup> &group : qAsConst(madeGroups))
        delete group.data();
    update();
}

void VarnelScene::drawForeground(QPainter *painter, const QRectF &rect)
{
    // Paints only: the views are never switched off and on from here, which
    // would ask for another paint from inside this one.
    if (idLabelMode != 0) {
        painter->save();
        painter->setFont(toolTipsLabelFont());
        const QBrush labelBrush(QColor(255, 255, 0, 200), Qt::SolidPattern);
        const QList<QGraphicsItem *> labelled =
            idLabelMode == 2 ? selectedItems() : items(Qt::DescendingOrder);
        for (QGraphicsItem *item : labelled) {
            const FileItem *row = dynamic_cast<const FileItem *>(item);
            if (!row || row->type == itemkind::freehand)
                continue;
            const QString text = toolTipShownText(item->toolTip());
            const QRect box = toolTipLabelRect(text, item->mapToScene(item->boundingRect().center()));
            painter->setPen(Qt::NoPen);
            painter->setBrush(labelBrush);
            painter->drawRect(box);
            painter->setPen(QPen(Qt::darkRed));
            painter->drawText(QRectF(box.left(), box.top(), box.width(), box.height()), Qt::AlignHCenter,
                              text);
        }
        painter->restore();
    }
    QGraphicsScene::drawForeground(painter, rect);
}

} // namespace vq
