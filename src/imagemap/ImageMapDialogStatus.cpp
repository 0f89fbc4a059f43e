// The image-map editor's status line: where the marked rings lie, and the
// numeric fields that make one ring a typed rectangle.
#include "imagemap/ImageMapDialog.h"
#include "ui_ImageMapDialog.h"

#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "util/ColorText.h"

#include <QGraphicsLineItem>
#include <QMouseEvent>

namespace vq {

namespace {

// The ring's rectangle as the status line gives it: left, top, width and
// height of its bounds within the map.
QRect statusRingRect(const ImageMapModel &model, ImageMapDialogPoint *head)
{
    // QRect::right() and bottom() are the last pixel inside, hence the + 1: a left of 10 and a
    // right of 19 give a width of 10.
    const QRect bounds = model.cycleBounds(head);
    return QRect(bounds.left(), bounds.top(), bounds.right() - bounds.left() + 1, bounds.bottom() - bounds.top() + 1);
}

} // namespace

// Shows the bounds of the marked rings, or of the model's handleList when none is marked. One ring
// becomes statusRing and fills the spin boxes; several are shown as their common bounds and cannot
// be edited; none clears the line.
void ImageMapDialog::updateStatus()
{
    if (!ui || !mapModel)
        return;
    // Cleared first, so that statusRing is set only while exactly one ring is shown. The event
    // filter and the OK button rely on this.
    statusRing = nullptr;
    QList<ImageMapDialogPoint *> rings;
    for (ImageMapEditRegion *node = mapModel->regionList(); node; node = node->next)
        for (ImageMapDialogPoint *head : node->rings)
            if (head->ringMarked())
                rings.append(head);
    if (rings.isEmpty())
        rings = mapModel->handleList;
    if (rings.isEmpty()) {
        ui->statusLine->clear();
        setStatusEditing(false);
        return;
    }
    QRect shown;
    if (rings.size() == 1) {
        // The editing state is left alone here: fields that are already open stay open and are
        // refilled from the ring.
        statusRing = rings.first();
        shown = statusRingRect(*mapModel, statusRing);
        ui->spinBoxX->setValue(shown.x());
        ui->spinBoxY->setValue(shown.y());
        ui->spinBoxW->setValue(shown.width());
        ui->spinBoxH->setValue(shown.height());
    } else {
        setStatusEditing(false);
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        for (int i = 0; i < rings.size(); ++i) {
            const QRect r = statusRingRect(*mapModel, rings.at(i));
            // Right and bottom are exclusive edges here, so the union's size is a plain
            // difference. Rings at 10, 10 sized 20 x 20 and at 50, 5 sized 10 x 10 give "10, 5;
            // 50, 25".
            const int rRight = r.x() + r.width();
            const int rBottom = r.y() + r.height();
            left = i == 0 ? r.x() : qMin(left, r.x());
            top = i == 0 ? r.y() : qMin(top, r.y());
            right = i == 0 ? rRight : qMax(right, rRight);
            bottom = i == 0 ? rBottom : qMax(bottom, rBottom);
        }
        shown = QRect(left, top, right - left, bottom - top);
    }
    ui->statusLine->setText(QStringLiteral("%1, %2; %3, %4").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()));
}

// Swaps the read-only status line for the numeric fields and back; one of the two is visible at a
// time.
void ImageMapDialog::setStatusEditing(bool editing)
{
    if (!ui)
        return;
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->label1, ui->label2, ui->label3, ui->label4, ui->label5, ui->label6, ui->spinBoxX, ui->spinBoxY,
             ui->spinBoxW, ui->spinBoxH, ui->spinBoxR, ui->spinBoxB, ui->statusLineButOK, ui->statusLineButCancel})
        w->setVisible(editing);
    ui->statusLine->setVisible(!editing);
    ui->statusSpacer->changeSize(0, 20, editing ? QSizePolicy::Expanding : QSizePolicy::Minimum, QSizePolicy::Minimum);
    // A spacer's changed size takes effect only after its layout is invalidated.
    ui->horizontalLayout_2->invalidate();
    ui->statusLine->updateGeometry();
}

// A press on the status line opens the fields, provided a single ring is shown. The event is not
// consumed but goes on to QDialog.
bool ImageMapDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (ui && watched == ui->statusLine && event->type() == QEvent::MouseButtonPress && statusRing)
        setStatusEditing(true);
    return QDialog::eventFilter(watched, event);
}

// Derives the right and bottom fields from position and size and blocks OK while the rectangle
// leaves the map. The edges are exclusive, so on a map 800 wide x = 700 with width 100 gives 800
// and still fits, while width 101 turns the field red.
void ImageMapDialog::slot_spinBoxValChng()
{
    const int right = ui->spinBoxX->value() + ui->spinBoxW->value();
    const int bottom = ui->spinBoxY->value() + ui->spinBoxH->value();
    ui->spinBoxR->setValue(right);
    ui->spinBoxB->setValue(bottom);
    const bool rightFits = right <= mapModel->mapWidth;
    const bool bottomFits = bottom <= mapModel->mapHeight;
    setTextColor(ui->spinBoxR, rightFits ? spinTextColor : QColor(Qt::red));
    setTextColor(ui->spinBoxB, bottomFits ? spinTextColor : QColor(Qt::red));
    ui->statusLineButOK->setEnabled(rightFits && bottomFits);
}

void ImageMapDialog::on_statusLineButOK_clicked()
{
    if (statusRing) {
        const int x = ui->spinBoxX->value();
        const int y = ui->spinBoxY->value();
        // The two-point QRect constructor takes inclusive corners: x = 10 and width 20 give a
        // right of 29. setRingRect adds the 1 back when it places the handle.
        setRingRect(statusRing, QRect(QPoint(x, y), QPoint(x + ui->spinBoxW->value() - 1, y + ui->spinBoxH->value() - 1)));
    }
    // Reads the ring back after the change, so the line shows the bounds it really has.
    updateStatus();
    setStatusEditing(false);
}

void ImageMapDialog::on_statusLineButCancel_clicked()
{
    // Refills the fields from the unchanged ring, which discards the typed values.
    updateStatus();
    setStatusEditing(false);
}

// Turns any ring into a rectangle of four handles: surplus handles are removed, lacking ones are
// inserted, then two opposite corners are placed and keepRectangle is called.
void ImageMapDialog::setRingRect(ImageMapDialogPoint *head, const QRect &rect)
{
    if (!head || !mapModel)
        return;
    // Taken before handles are removed, since that may change the bounds; the old top left corner
    // is needed below to choose the corner handle.
    const QRect old = statusRingRect(*mapModel, head);
    int n = head->pointCount();
    ImageMapEditRegion *region = head->region;
    // Down to four points: handles are taken from the head backwards, never
    // one that an edit in progress holds.
    ImageMapDialogPoint *h = head;
    // With no handle held, a ring of six loses its head and the handle before it. Held handles are
    // stepped over, and the step limit ends the walk should it keep meeting them.
    for (int steps = 0; n > 4 && h && steps < 4 * n; ++steps) {
        ImageMapDialogPoint *before = h->prev;
        if (h == currentPoint || h == insertedPoint || h == newRegionPoint || h == pressedPoint) {
            h = before;
            continue;
        }
        ImageMapDialogPoint *after = h->next;
        before->next = after;
        after->prev = before;
        // Of the two lines at the removed handle one is deleted; the other is stretched between
        // the neighbours and becomes the line of both.
        delete h->lineToPrev;
        QGraphicsLineItem *kept = h->lineToNext;
        kept->setLine(QLineF(before->pos(), after->pos()));
        before->lineToNext = kept;
        after->lineToPrev = kept;
        // The ring lists, handleList, head and statusRing may all name this handle. They must move
        // to the one before it prior to the delete, or they would dangle.
        if (region) {
            const int at = region->rings.indexOf(h);
            if (at >= 0)
                region->rings[at] = before;
        }
        for (ImageMapDialogPoint *&listed : mapModel->handleList)
            if (listed == h)
                listed = before;
        if (head == h)
            head = before;
        if (statusRing == h)
            statusRing = before;
        delete h;
        --n;
        h = before;
    }
    while (n < 4) {
        // New handles start on top of the head. A refused insertion ends the loop, which would
        // otherwise never finish.
        if (!mapModel->insertHandleAfter(head, head->pos()))
            break;
        ++n;
    }
    ImageMapDialogPoint *corner = head->nearestPoint(QPointF(old.topLeft()));
    corner->setPos(rect.left(), rect.top());
    // In a ring of four, two steps back is the opposite corner. It lies on the exclusive edge, so
    // a rect ending at pixel 29 puts it at 30.
    if (corner->prev && corner->prev->prev)
        corner->prev->prev->setPos(rect.right() + 1, rect.bottom() + 1);
    corner->keepRectangle();
}

} // namespace vq
