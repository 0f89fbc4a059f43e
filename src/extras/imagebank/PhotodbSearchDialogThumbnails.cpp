/*
 * Shows the search results as a grid of thumbnails with a label and an action box over the one
 * under the mouse. layoutThumbnails() places the leading records whose thumbnail size is known,
 * resizes the widget, refreshes the hover state and asks the dialog for thumbnails still needed.
 * Painting and hit tests cover only the first laidOutCount records and rely on the positions
 * stored in them, so the layout has to be redone when the list or the sizes change. Mouse moves
 * update hoveredId, and a press acts only on that record.
 */
#include "extras/imagebank/PhotodbSearchDialogThumbnails.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbThumbnail.h"

#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vq {

namespace {

// Integer division rounding towards minus infinity.
int thumbsFloorDiv(int a, int b)
{
    // Plain int division rounds towards zero: -5 / 2 is -2 there, but -3 here.
    return int(std::floor(double(a) / b));
}

QRect thumbRect(const PhotodbSearchDialogData *record)
{
    return QRect(record->gridX, record->gridY, record->thumbWidth, record->thumbHeight);
}

} // namespace

PhotodbSearchDialogThumbnails::PhotodbSearchDialogThumbnails(QAbstractScrollArea *scrollArea_,
                                                             const QList<PhotodbSearchDialogData *> &records_,
                                                             PhotodbSearchDialog *dialog_)
    : QWidget(nullptr), scrollArea(scrollArea_), records(records_), dialog(dialog_)
{
    setObjectName(QStringLiteral("PhotodbSearchDialogThumbnails"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Without tracking, move events would come only while a button is held, and hovering would not
    // work.
    setMouseTracking(true);
    caption.setTextFormat(Qt::PlainText);
    // The label needs rich text for its <br> line breaks, so file names must be escaped before
    // they go in. With wrapping off, those are its only breaks.
    label.setTextFormat(Qt::RichText);
    QTextOption option = label.textOption();
    option.setWrapMode(QTextOption::NoWrap);
    label.setTextOption(option);
    captionFont = dialog->font();
    fixFontFamily(captionFont);
    captionFont.setPointSize(30);
    labelFont = captionFont;
    labelFont.setPointSize(10);
}

PhotodbSearchDialogThumbnails::~PhotodbSearchDialogThumbnails() = default;

QSize PhotodbSearchDialogThumbnails::sizeHint() const
{
    return QSize(contentWidth, contentHeight);
}

QSize PhotodbSearchDialogThumbnails::minimumSizeHint() const
{
    return QSize(contentWidth, contentHeight);
}

void PhotodbSearchDialogThumbnails::placeRecords()
{
    // Thumbnails keep 3 pixels from each other and from the edges. With contentWidth 200 and sizes
    // 90x60, 90x80 and 50x40, the first two go to x 3 and 96; the third would need 189 + 50 + 3 =
    // 242, so it starts a row at y 3 + 80 + 3 = 86, and contentHeight becomes 129.
    int y = 3;
    int x = 3;
    int h = 0;
    int rowStart = 0;
    for (int i = 0; i < laidOutCount; ++i) {
        PhotodbSearchDialogData *record = records.at(i);
        const int w = record->thumbWidth;
        const int t = record->thumbHeight;
        if (i > 0 && x + w + 3 > contentWidth) {
            // The height of a row is known only when the row is complete, so its records get it
            // afterwards; setLabelText() uses it.
            for (int j = rowStart; j < i; ++j)
                records.at(j)->rowHeight = h;
            rowStart = i;
            y += h + 3;
            record->gridX = 3;
            record->gridY = y;
            h = t;
            x = w + 6;
            continue;
        }
        record->gridX = x;
        record->gridY = y;
        h = qMax(h, t);
        x += w + 3;
    }
    for (int j = rowStart; j < laidOutCount; ++j)
        records.at(j)->rowHeight = h;
    contentHeight = laidOutCount > 0 ? y + h + 3 : 3;
}

void PhotodbSearchDialogThumbnails::layoutThumbnails()
{
    laidOutCount = 0;
    captionY = -1;
    contentWidth = 0;
    const int count = records.size();
    if (count == 0) {
        contentHeight = 0;
    } else {
        int maxW = 0;
        // The first record without a width ends the grid, even if later ones have one; they are
        // counted in the caption as remaining.
        while (laidOutCount < count && records.at(laidOutCount)->thumbWidth != 0) {
            maxW = qMax(maxW, records.at(laidOutCount)->thumbWidth);
            ++laidOutCount;
        }
        // Room for the vertical scroll bar is always kept.
        contentWidth = qMax(maxW + 6, scrollArea->contentsRect().width()
                                          - scrollArea->verticalScrollBar()->sizeHint().width());
        placeRecords();
        const int remaining = count - laidOutCount;
        if (remaining > 0) {
            captionY = contentHeight;
            caption.setText(tr("Dalších %1...").arg(remaining));
            caption.prepare(QTransform(), captionFont);
            const QSizeF size = caption.size();
            contentHeight += int(std::ceil(size.height()));
            if (size.width() > contentWidth)
                contentWidth = int(std::ceil(size.width()));
        }
    }
    resize(contentWidth, contentHeight);
    update();
    // The layout may have put another thumbnail under a mouse that did not move.
    updateHover();
    dialog->showThumbnailCount(laidOutCount);
    requestVisibleThumbnails();
}

void PhotodbSearchDialogThumbnails::requestVisibleThumbnails()
{
    const QRect area = scrollArea->contentsRect();
    // The visible part of the scroll area in this widget's coordinates, comparable with gridY.
    const int top = mapFromGlobal(scrollArea->mapToGlobal(area.topLeft())).y();
    const int bottom = top + area.height();
    const QScrollBar *bar = scrollArea->verticalScrollBar();
    bool prefetching = false;
    int counter = 0;
    QList<PhotodbSearchDialogData *> wanted;
    // First come the laid out records, of which only the visible ones matter. The first record
    // without a width then switches to prefetching, where position no longer counts. Records that
    // already have a thumbnail are touched in both phases.
    for (PhotodbSearchDialogData *record : records) {
        bool check = false;
        if (record->thumbWidth != 0 && prefetching) {
            if (record->thumbnail) {
                record->thumbnail->touch();
                if (counter > 98)
                    break;
                ++counter;
                continue;
            }
            check = true;
        } else if (record->thumbWidth != 0) {
            if (record->gridY + record->thumbHeight <= top || record->gridY >= bottom)
                continue;
            if (record->thumbnail) {
                record->thumbnail->touch();
                continue;
            }
            check = true;
        } else if (!prefetching) {
            // The records not laid out are fetched only near the end.
            if (bar->value() < bar->maximum() - 30)
                break;
            prefetching = true;
            check = true;
        } else {
            check = true;
        }
        if (!check)
            continue;
        // A needed record in state 1 ends the whole pass: nothing is requested, not even what was
        // gathered before it. State 2 is passed over without a request.
        if (record->thumbState == 1)
            return;
        if (record->thumbState == 0) {
            wanted.append(record);
            // The counter is tested after appending, so the record that finds it at 99 is the
            // hundredth and last. Thumbnails touched while prefetching use up the same allowance.
            if (counter > 98)
                break;
            ++counter;
        }
    }
    dialog->requestThumbnails(wanted);
}

PhotodbSearchDialogData *PhotodbSearchDialogThumbnails::recordAt(const QPoint &point) const
{
    // Besides an empty grid, this excludes points above the first row, so upper_bound() below
    // cannot return the beginning and i starts at 0 or more.
    if (laidOutCount == 0 || point.y() < records.at(0)->gridY)
        return nullptr;
    // The last record whose row starts at or above the point.
    const auto end = records.begin() + laidOutCount;
    // Works because gridY never decreases along the list. With rows at y 3 and 86 and two records
    // in the first, the point (100, 50) finds index 2, so i is 1, the last record of that row; the
    // loop then walks left to the first record that starts at or before x.
    auto it = std::upper_bound(records.begin(), end, point.y(),
                               [](int y, const PhotodbSearchDialogData *record) { return y < record->gridY; });
    int i = int(it - records.begin()) - 1;
    const int rowY = records.at(i)->gridY;
    while (i >= 0 && records.at(i)->gridY == rowY) {
        PhotodbSearchDialogData *record = records.at(i);
        if (record->gridX <= point.x()) {
            if (point.x() < record->gridX + record->thumbWidth && point.y() < record->gridY + record->thumbHeight)
                return record;
            // The point lies in the gap beside or below this thumbnail.
            return nullptr;
        }
        --i;
    }
    return nullptr;
}

void PhotodbSearchDialogThumbnails::clearHover()
{
    hoveredId = -1;
    unsetCursor();
    // An x of -1 means not shown, for the box and the label alike. The old area is marked for
    // repainting before x is overwritten.
    if (boxX != -1) {
        update(boxX, boxY, boxWidth, boxHeight);
        boxX = -1;
    }
    if (labelX != -1) {
        update(labelX, labelY, labelWidth, labelHeight);
        labelX = -1;
    }
}

void PhotodbSearchDialogThumbnails::updateHover()
{
    const PhotodbSearchDialogData *record = recordAt(mapFromGlobal(QCursor::pos()));
    if (!record) {
        clearHover();
        return;
    }
    // Moves within one thumbnail end here, so the label is not measured again for each of them.
    if (record->id == hoveredId)
        return;
    hoveredId = record->id;
    setCursor(Qt::PointingHandCursor);
    // The areas of the former box and label must be marked before their coordinates change, or
    // they would stay on screen.
    if (boxX != -1)
        update(boxX, boxY, boxWidth, boxHeight);
    if (labelX != -1)
        update(labelX, labelY, labelWidth, labelHeight);
    // State 2 gives a red background; the box is filled with this colour too.
    labelColour = record->thumbState == 2 ? QColor(255, 0, 0, 110) : QColor(255, 255, 255, 210);
    const int g = record->thumbWidth - boxWidth;
    // The box sits at the thumbnail's right, up to 3 pixels from the edge: a spare width g of 100
    // gives gridX + 97, while g = 4 centres it at gridX + 2. If the thumbnail is narrower than the
    // box, the right edges meet and the box reaches out to the left, but not beyond 0.
    boxX = qMax(0, record->gridX + g - (g > 0 ? qMin(thumbsFloorDiv(g, 2), 3) : 0));
    // The same inset from the top, held back so that the box does not pass the bottom of the
    // content.
    boxY = qMin(record->gridY + qMin(qMax(thumbsFloorDiv(record->thumbHeight - boxHeight, 2), 0), 3),
                contentHeight - boxHeight);
    update(boxX, boxY, boxWidth, boxHeight);
    setLabelText(record);
}

void PhotodbSearchDialogThumbnails::setLabelText(const PhotodbSearchDialogData *record)
{
    QString text = record->path;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    text += record->name;
    if (text.isEmpty()) {
        labelX = -1;
        return;
    }
    // Long texts break after a "/" so that each line fits the grid.
    const int limit = contentWidth - 4;
    QString broken;
    for (;;) {
        label.setText(text.toHtmlEscaped());
        label.prepare(QTransform(), labelFont);
        if (label.size().width() <= limit)
            break;
        // A "/" at the very end is left out of the search, as a break after it would leave an
        // empty line.
        int b = text.left(text.size() - 1).lastIndexOf(QLatin1Char('/'));
        if (b < 0)
            break;
        // Goes back from "/" to "/" until the part before it fits. If six characters fit,
        // "aa/bb/cc.jpg" breaks after "aa/bb/". When no earlier "/" is left, the part is taken
        // even if too wide; each round shortens the text, so the outer loop ends.
        for (;;) {
            const int before = b > 0 ? text.lastIndexOf(QLatin1Char('/'), b - 1) : -1;
            if (before < 0)
                break;
            QStaticText part(text.left(b + 1).toHtmlEscaped());
            part.setTextFormat(Qt::RichText);
            part.setTextOption(label.textOption());
            part.prepare(QTransform(), labelFont);
            if (part.size().width() <= limit)
                break;
            b = before;
        }
        broken += text.left(b + 1).toHtmlEscaped() + QStringLiteral("<br>");
        text = text.mid(b + 1);
    }
    if (!broken.isEmpty()) {
        // Until now the label held only the last line, so it is built again from all of them.
        label.setText(broken + text.toHtmlEscaped());
        label.prepare(QTransform(), labelFont);
    }
    const QSizeF size = label.size();
    // The 4 covers 2 pixels on each side, matching the limit above and the offset in paintEvent().
    labelWidth = qMin(int(std::ceil(size.width())) + 4, contentWidth);
    labelX = qBound(0, record->gridX + (record->thumbWidth - labelWidth) / 2, qMax(0, contentWidth - labelWidth));
    labelHeight = int(std::ceil(size.height()));
    // The label goes 3 pixels below the thumbnail unless it would then leave the row. In a row at
    // 3 of height 80, a label 16 high has d = 67: under a thumbnail 40 high it goes to 46, but
    // with one 80 high it stays at 67, over the picture.
    const int d = record->gridY + record->rowHeight - labelHeight;
    labelY = d < 0 ? 0 : qMin(d, record->gridY + record->thumbHeight + 3);
    update(labelX, labelY, labelWidth, labelHeight);
}

void PhotodbSearchDialogThumbnails::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    // Thumbnails come first, then caption, label and box, since the later ones may cover the
    // earlier.
    for (int i = 0; i < laidOutCount; ++i) {
        const PhotodbSearchDialogData *record = records.at(i);
        const QRect rect = thumbRect(record);
        if (!rect.intersects(dirty))
            continue;
        if (record->thumbnail) {
            // Decoded for this paint only.
            std::unique_ptr<QPixmap> pixmap(record->thumbnail->scaledPixmap(rect.width(), rect.height()));
            if (pixmap)
                painter.drawPixmap(rect.topLeft(), *pixmap);
        } else if (record->thumbState == 1) {
            drawCheckerboard(&painter, rect.x(), rect.y(), rect.width(), rect.height());
        }
    }
    if (captionY >= 0) {
        painter.setFont(captionFont);
        painter.drawStaticText(0, captionY, caption);
    }
    if (labelX != -1) {
        painter.fillRect(labelX, labelY, labelWidth, labelHeight, labelColour);
        painter.setFont(labelFont);
        painter.drawStaticText(labelX + 2, labelY, label);
    }
    if (boxX != -1)
        paintBox(painter);
}

// The action box: "+" inserts into the page, "S" saves, each in brackets.
void PhotodbSearchDialogThumbnails::paintBox(QPainter &painter) const
{
    const int x = boxX;
    const int y = boxY;
    painter.fillRect(x, y, boxWidth, boxHeight, labelColour);
    QPen pen(QColor(127, 127, 127));
    pen.setWidth(2);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Each pair is the x offset of a bracket and the direction of its serifs: 3 and 27 enclose the
    // "+", 33 and 57 the "S". The click areas in mousePressEvent() depend on these offsets.
    const int brackets[4][2] = {{3, 1}, {27, -1}, {33, 1}, {57, -1}};
    for (const auto &bracket : brackets) {
        const int bx = x + bracket[0];
        const int serif = 3 * bracket[1];
        painter.drawLine(bx, y + 3, bx, y + 21);
        painter.drawLine(bx, y + 3, bx + serif, y + 3);
        painter.drawLine(bx, y + 21, bx + serif, y + 21);
    }
    pen.setColor(Qt::black);
    painter.setPen(pen);
    QFont letterFont = captionFont;
    // Replaces the caption's point size, so the letter fits the box whatever the screen
    // resolution.
    letterFont.setPixelSize(20);
    painter.setFont(letterFont);
    painter.drawText(QRect(QPoint(x + 33, y + 3), QPoint(x + 56, y + 20)), Qt::AlignCenter, QStringLiteral("S"));
    painter.drawLine(x + 15, y + 7, x + 15, y + 17);
    painter.drawLine(x + 10, y + 12, x + 20, y + 12);
}

void PhotodbSearchDialogThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    updateHover();
}

void PhotodbSearchDialogThumbnails::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    // No more moves arrive once the mouse is outside, so the hover marks must go now.
    clearHover();
}

void PhotodbSearchDialogThumbnails::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (hoveredId == -1)
        return;
    const QPoint pos = event->localPos().toPoint();
    const PhotodbSearchDialogData *record = recordAt(pos);
    // The press counts only if it hits the record whose label and box are on show.
    if (!record || record->id != hoveredId)
        return;
    if (event->button() == Qt::RightButton) {
        dialog->showContextMenu(event->screenPos().toPoint(), record);
        return;
    }
    const QString file = record->path + QLatin1Char('/') + record->name;
    const bool inBox = boxX != -1 && pos.x() >= boxX && pos.x() <= boxX + boxWidth - 1 && pos.y() >= boxY
                       && pos.y() <= boxY + boxHeight - 1;
    // Any button but the right one gets here. Offsets up to 29 in the box belong to the "+" and
    // insert, larger ones to the "S" and save; a press elsewhere on the thumbnail shows the file.
    if (!inBox)
        dialog->showFile(record->type, file);
    else if (pos.x() > boxX + 29)
        dialog->saveFile(record->type, file);
    else
        dialog->insertFile(record->type, file);
}

} // namespace vq
