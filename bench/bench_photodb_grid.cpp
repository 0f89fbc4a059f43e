// The image bank's thumbnail grid with 5,000 records whose thumbnails are
// cached: one layout, and one paint of the visible part, against drawing
// the same thumbnails (decoded from the same PNG bytes) straight onto the
// same picture in the same run; prints the times, the ratio and the share
// of a 16.7 ms frame.

#include "BenchMedian.h"
#include "BenchPictures.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogThumbnails.h"
#include "extras/imagebank/PhotodbThumbnail.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QTextStream>

#include <memory>

namespace {

const int benchGridRecords = 5000;
const int benchGridRounds = 9;
const double benchFrameMs = 16.7;

// Widths run from 80 to 119 and heights from 60 to 119, so neighbours differ in size: i = 130
// gives 90 x 70. It makes a QPixmap, so the QApplication must already exist.
QPixmap benchGridThumb(int i)
{
    QImage image(80 + i % 40, 60 + i % 60, QImage::Format_RGB32);
    image.fill(qRgb(i % 256, (i * 7) % 256, (i * 13) % 256));
    QPainter painter(&image);
    painter.drawLine(0, 0, image.width(), image.height());
    // Ends the painting before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

int main(int argc, char **argv)
{
    benchOffscreenPlatform();
    QApplication app(argc, argv);
    QTextStream out(stdout);
    vq::PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    for (int i = 0; i < benchGridRecords; ++i) {
        auto *record = new vq::PhotodbSearchDialogData(i + 1, QStringLiteral("A/b"), QStringLiteral("f%1.png").arg(i),
                                                       "x", "y", 'I');
        const QPixmap thumb = benchGridThumb(i);
        // Stored under the record's own type and id, then linked both ways, entry to record and
        // record to entry. The record also keeps the thumbnail's size, which the direct drawing
        // asks for later.
        vq::PhotodbThumbnail *entry = vq::PhotodbThumbnailCache::store('I', i + 1, thumb, thumb.width(), thumb.height());
        entry->owner = record;
        record->thumbnail = entry;
        record->thumbWidth = thumb.width();
        record->thumbHeight = thumb.height();
        dialog.records.append(record);
        // Both lists hold the same pointer. The grid is built from shownRecords, so a record put
        // only into records would not reach it.
        dialog.shownRecords.append(record);
    }
    QScrollArea area;
    area.resize(1000, 700);
    auto *grid = new vq::PhotodbSearchDialogThumbnails(&area, dialog.shownRecords, &dialog);
    area.setWidget(grid);
    area.show();
    // Made after show(), so that it has the size of the viewport as laid out, not of the whole
    // grid.
    QImage target(area.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QList<double> layouts;
    QList<double> paints;
    QList<double> raws;
    for (int round = 0; round < benchGridRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The direct drawing reads gridX and gridY from the records after this call, so it uses
        // the places of the current layout.
        grid->layoutThumbnails();
        layouts.append(timer.nsecsElapsed() / 1e6);
        // Filled before the timer restarts, so clearing the picture counts for neither side.
        target.fill(Qt::white);
        timer.restart();
        // The region limits the paint to the top left part of the grid, as large as the viewport;
        // without it the whole grid would be rendered.
        grid->render(&target, QPoint(), QRegion(target.rect()));
        paints.append(timer.nsecsElapsed() / 1e6);
        // The floor: the same visible thumbnails decoded and drawn directly.
        target.fill(Qt::white);
        timer.restart();
        QPainter painter(&target);
        for (const vq::PhotodbSearchDialogData *record : qAsConst(dialog.shownRecords)) {
            // Stops at the first record below the picture. This relies on gridY never falling
            // along the list; otherwise visible thumbnails would be left out.
            if (record->gridY >= target.height())
                break;
            // The loop owns the returned pixmap and frees it after drawing, so a round holds one
            // at a time.
            std::unique_ptr<QPixmap> pixmap(record->thumbnail->scaledPixmap(record->thumbWidth, record->thumbHeight));
            painter.drawPixmap(record->gridX, record->gridY, *pixmap);
        }
        painter.end();
        raws.append(timer.nsecsElapsed() / 1e6);
    }
    const double layout = benchMedian(layouts);
    const double paint = benchMedian(paints);
    const double raw = benchMedian(raws);
    out << "grid of " << benchGridRecords << " records: layout " << QString::number(layout, 'f', 2) << " ms, paint "
        << QString::number(paint, 'f', 2) << " ms, direct drawing " << QString::number(raw, 'f', 2) << " ms\n";
    // With a layout of 1 ms, a paint of 4 ms and direct drawing of 4 ms this prints a ratio of
    // 1.25 and a share of 29.9 %.
    out << "ratio (layout + paint) / direct: " << QString::number((layout + paint) / raw, 'f', 2)
        << ", share of a 16.7 ms frame: " << QString::number(100 * (layout + paint) / benchFrameMs, 'f', 1) << " %\n";
    return 0;
}
