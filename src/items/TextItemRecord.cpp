// The property dialog of a text row and the row's geometry applied to the
// item and the title.
#include "items/TextItem.h"

#include "items/GroupRejoin.h"
#include "items/ShapeItemParts.h"
#include "mainwindow/MainWindow.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"
#include "app/Prompts.h"

#include <QGraphicsItemGroup>
#include <QUrl>
#include <QWebPage>

#include <cmath>

namespace vq {

// Carries an edited text row to the title and to the item on the page. editRecord fills the dialog
// from the row, takes the answers back, stores the snap fields itself and leaves the rest to
// applyRecord. That one lays the item out first, because the height to be saved is measured from
// it, then writes to the title just what differs from the stored row, and copies the row's
// geometry into the item last. Without an item the title is still updated, with the row's own
// height.
void TextItem::applyRecord(const FileItem &row, TextItem *item, bool save)
{
    // Read before any write, since the comparisons below need the values from before the edit.
    const FileItem old = VarnelFile::getItem(row.id);
    QGraphicsItemGroup *itemGroup = item ? item->group() : nullptr;
    if (item) {
        // Taken out of its group so that the position set below is not relative to the group;
        // rejoinItemGroup gets the same group at the end.
        if (itemGroup) {
            itemGroup->removeFromGroup(item);
            setTransformOriginKeepPos(item, item->boundingRect().center());
        }
        item->prepareGeometryChange();
        item->setTextWidth(row.width);
    }

    // The positioned words follow the width, when the row has them.
    bool src2Changed = false;
    QString newSrc2 = old.src2;
    // (Not from a text left unread: its layout stays as stored.)
    if (item && !item->srcUnread && row.width != old.width && !old.src2.isEmpty()) {
        newSrc2 = VarnelFile::getSrc2(row.width, item->textSrc());
        if (newSrc2 != old.src2) {
            src2Changed = true;
            item->src2 = newSrc2;
            if (MainWindow::isAbsoluteTextMode()) {
                showRowText(item, *item);
                // Queued, so slot_update runs from the event loop, after the fields below are set.
                QMetaObject::invokeMethod(item, "slot_update", Qt::QueuedConnection);
            }
        }
    }

    int height = row.height;
    if (item) {
        item->setPos(row.left, row.top);
        // Measured after the new width and words are in place: a box 40.6 high is saved as 41.
        height = int(std::lround(item->boundingRect().height()));
    }

    if (save && openTitle) {
        if (!old.ignoreMove && (row.left != old.left || row.top != old.top))
            openTitle->setItemPos(row.id, row.left, row.top);
        if (row.width != old.width || height != old.height) {
            // setItemContent takes the size along with the text, so setItemSize is needed only
            // when the words kept their layout.
            if (src2Changed) {
                QString oldSrc = old.src;
                openTitle->setItemContent(row.id, old.home, oldSrc, newSrc2, row.width, height);
            } else {
                openTitle->setItemSize(row.id, row.width, height);
            }
        }
        if (row.angle != old.angle)
            openTitle->setItemAngle(row.id, row.angle);
        if (row.layer != old.layer)
            openTitle->setItemLayer(row.id, row.layer);
    }

    if (!item)
        return;
    item->width = row.width;
    item->height = height;
    item->left = row.left;
    item->top = row.top;
    item->refPoint = row.refPoint;
    item->angle = row.angle;
    item->layer = row.layer;
    rotateItemAtRefPoint(item, item->refPoint, -item->angle);
    item->setZValue(row.layer);
    item->updateToolTip();
    rejoinItemGroup(item, item, itemGroup);
}

void TextItem::editRecord(FileItem &row, TextItem *item)
{
    ItemProp dialog(row.id, QString(), nullptr, QString());
    showGeometry(dialog, row);
    dialog.setSnap(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);

    const int result = item ? item->execDialog(&dialog) : prompts::runDialog(&dialog);
    // Any other result leaves row, item and title as they were.
    if (result == 1) {
        takeGeometry(dialog, row);
        row.refPoint = dialog.refPoint();
        int mark = 0;
        int target = 0;
        int acceptAction = 0;
        int revokeAction = 0;
        int acceptScript = -1;
        int revokeScript = -1;
        dialog.getSnap(mark, target, acceptAction, revokeAction, acceptScript, revokeScript);
        row.snapMark = mark;
        row.snapTarget = target;
        row.snapAccept = shapeSnapText(acceptAction, acceptScript);
        row.snapRevoke = shapeSnapText(revokeAction, revokeScript);
        // Saved here because applyRecord neither compares nor writes the snap fields.
        if (openTitle)
            openTitle->setItemSnap(row.id, row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
        if (item) {
            item->snapMark = row.snapMark;
            item->snapTarget = row.snapTarget;
            item->snapAccept = row.snapAccept;
            item->snapRevoke = row.snapRevoke;
        }
        applyRecord(row, item, true);
    }
}

} // namespace vq
