/*
 * Converts rings of linked handles into plain cycles and draws a region's order number on each
 * ring. A ring is a circular list through next and prev whose neighbours share their edge line,
 * and the destructor frees lines by that rule. showLabels builds one text pixmap and one item per
 * ring, then calls blinkLabels for the background and alignLabels for the size; both can be
 * repeated later as the phase or the view changes. clearLabels must run before the region is
 * destroyed, since the destructor does not free the label items.
 */
#include "imagemap/ImageMapEditRegion.h"

#include "imagemap/ImageMapDialogPoint.h"
#include "imagemap/ImageMapDialogTextField.h"
#include "imagemap/ImageMapRingClip.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPixmap>

namespace vq {

ImageMapEditRegion::ImageMapEditRegion(int kind) : kind(kind)
{
}

ImageMapEditRegion::~ImageMapEditRegion()
{
    delete textField;
    delete labelPixmap;
    for (ImageMapDialogPoint *head : rings) {
        if (!head)
            continue;
        if (!head->next) {
            delete head;
            continue;
        }
        // Two handles use one line for both directions, so it is deleted once here; the loop below
        // would delete it twice.
        if (head->next == head->prev) {
            ImageMapDialogPoint *second = head->next;
            QGraphicsLineItem *edge = head->lineToNext;
            delete second;
            delete edge;
            delete head;
            continue;
        }
        // With three or more handles, deleting each one's lineToPrev frees each edge exactly once,
        // the closing edge with the head.
        ImageMapDialogPoint *h = head->next;
        while (h != head) {
            ImageMapDialogPoint *following = h->next;
            delete h->lineToPrev;
            delete h;
            h = following;
        }
        delete head->lineToPrev;
        delete head;
    }
}

bool ImageMapEditRegion::anyRingMarked(const QList<ImageMapDialogPoint *> &heads)
{
    for (const ImageMapDialogPoint *head : heads)
        if (head && head->ringMarked())
            return true;
    return false;
}

void ImageMapEditRegion::toRegion(ImageMapRegion *out, int width, int height) const
{
    if (!out)
        return;
    QList<ImageMapCycle> cycles;
    for (ImageMapDialogPoint *head : rings) {
        const ImageMapCycle cycle = cycleFromRing(head, width, height);
        if (!cycle.points.isEmpty())
            cycles.append(cycle);
    }
    out->cycles = cycles;
    out->setActions(actions);
    out->setOrd(ord);
}

void ImageMapEditRegion::showLabels(QGraphicsScene *scene, QGraphicsView *view, int phase, int width,
                                    int height)
{
    if (ord == 0)
        return;
    delete labelPixmap;
    labelPixmap = nullptr;
    const QString text = QString::number(ord);
    QFont font;
    font.setPixelSize(24);
    QRect measured;
    {
        // Nothing drawn here is kept: the huge rectangle prevents wrapping, and drawText reports
        // the text's bounds in measured.
        QPixmap probe(1, 1);
        QPainter painter(&probe);
        painter.setFont(font);
        painter.drawText(QRect(QPoint(0, 0), QPoint(1999999999, 1999999999)), 0, text, &measured);
    }
    // The 6 spare pixels become a 3-pixel margin on each side when blinkLabels draws this pixmap
    // at (3, 3).
    labelPixmap = new QPixmap(measured.width() + 6, measured.height() + 6);
    labelPixmap->fill(QColor(255, 255, 255, 0));
    {
        QPainter painter(labelPixmap);
        painter.setFont(font);
        painter.setPen(QColor(255, 0, 0, 255));
        painter.drawText(measured, 0, text);
    }
    for (ImageMapDialogPoint *head : rings) {
        if (!head)
            continue;
        QPointF sum;
        int count = 0;
        const ImageMapDialogPoint *h = head;
        do {
            sum += h->pos();
            ++count;
            h = h->next;
        } while (h && h != head);
        QPointF at = sum / count;
        // The mean of the handles can fall outside a concave ring, such as a U shape; the label
        // then sits on a handle instead.
        if (count > 2 && !cycleFromRing(head, width, height).contains(at.x(), at.y()))
            at = head->nearestPoint(at)->pos();
        auto *label = new QGraphicsPixmapItem(*labelPixmap);
        label->setPos(at);
        label->setOffset(-labelPixmap->width() / 2.0, -labelPixmap->height() / 2.0);
        label->setZValue(2);
        if (scene)
            scene->addItem(label);
        labelItems.append(label);
    }
    blinkLabels(phase);
    alignLabels(view);
}

void ImageMapEditRegion::blinkLabels(int phase)
{
    if (labelItems.isEmpty() || !labelPixmap)
        return;
    // Phases 0 to 510 run up and back down: 255 gives 255, 300 gives 210, 510 gives 0.
    const int p = phase > 255 ? 510 - phase : phase;
    const int level = qBound(0, p, 255);
    QPixmap shown(labelPixmap->size());
    shown.fill(QColor(255, level, 255 - level, 100));
    {
        QPainter painter(&shown);
        painter.drawPixmap(3, 3, *labelPixmap);
    }
    for (QGraphicsPixmapItem *label : labelItems)
        label->setPixmap(shown);
}

void ImageMapEditRegion::alignLabels(QGraphicsView *view)
{
    if (!view)
        return;
    // Undoing the view's transform keeps labels the same size on screen at any zoom.
    const QTransform inverse = view->transform().inverted();
    for (QGraphicsPixmapItem *label : labelItems)
        label->setTransform(inverse);
}

void ImageMapEditRegion::clearLabels()
{
    qDeleteAll(labelItems);
    labelItems.clear();
}

} // namespace vq
