/*
 * Paints the column titles above a table view and turns mouse input into column widths or a new
 * sort order. Painting copies the view's geometry into the column array, and the hit tests read it
 * back, so they answer for the last painted state. The mouse mode links the handlers: 1 while a
 * border is dragged, 0 while hovering, -1 after a press elsewhere. A column's index is also its
 * digit in the sort order.
 */
#include "titles/CommonDocIndexHeader.h"

#include "app/PrefStore.h"
#include "util/BalancedSortTree.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTableView>

namespace vq {

void CommonDocIndexColumn::setColumn(const QString &columnTitle, bool isSortable, bool isResizable)
{
    // Hidden until the first paint has filled in a position, so the hit tests skip the column
    // before that.
    hidden = true;
    title = columnTitle;
    sortable = isSortable;
    resizable = isResizable;
    titleWidth = 0;
}

// The column array is kept by pointer and written to while painting, so it must outlive the
// header's use of it.
CommonDocIndexHeader::CommonDocIndexHeader(QTableView *view_, CommonDocIndexColumn *columns_, int columnCount,
                                           int order_)
    : QWidget(nullptr), view(view_), columns(columns_), lastColumn(columnCount - 1), order(order_)
{
    setMouseTracking(true);
    // Only the last column with a title sets the height, at least 20; the loop stops there.
    for (int i = lastColumn; i >= 0; --i) {
        if (columns[i].title.isEmpty())
            continue;
        QLabel label(columns[i].title);
        setUpTitleLabel(label, columns[i].sortable);
        height = qMax(20, label.sizeHint().height());
        break;
    }
}

QSize CommonDocIndexHeader::sizeHint() const
{
    return QSize(65000, height);
}

void CommonDocIndexHeader::setUpTitleLabel(QLabel &label, bool sortable) const
{
    QPalette palette = label.palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0)));
    label.setPalette(palette);
    QFont labelFont = font();
    labelFont.setUnderline(sortable);
    if (prefs.flag(PrefFlag::tabletOpt)) {
        const int half = (prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64) / 2;
        // A font sized in points reports a pixel size of -1 and is therefore replaced too. Without
        // a configured tool size the minimum is 64 / 2 = 32 pixels.
        if (labelFont.pixelSize() < half)
            labelFont.setPixelSize(half);
    }
    label.setFont(labelFont);
}

int CommonDocIndexHeader::titleLabelWidth(int column) const
{
    if (column < 0 || column > lastColumn || columns[column].title.isEmpty())
        return 0;
    QLabel label(columns[column].title);
    setUpTitleLabel(label, columns[column].sortable);
    return label.sizeHint().width();
}

void CommonDocIndexHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // Column positions count from the viewport, which may start further right than the view; the
    // offset turns them into header positions, given that both share their left edge.
    const int offset = view->viewport()->x();
    for (int i = 0; i <= lastColumn; ++i)
        columns[i].hidden = view->isColumnHidden(i);
    int nextX = 0;
    bool haveNext = false;
    // Runs from right to left, so that each column ends exactly where the next visible one begins.
    // The last visible column has no such neighbour and uses its own width.
    for (int i = lastColumn; i >= 0; --i) {
        CommonDocIndexColumn &column = columns[i];
        if (column.hidden)
            continue;
        const int x = view->columnViewportPosition(i) + offset;
        const int right = haveNext ? nextX : x + view->columnWidth(i);
        column.x = x;
        column.width = right - x;
        nextX = x;
        haveNext = true;
        if (column.resizable)
            painter.drawLine(right, 3, right, height - 4);
        column.titleWidth = 0;
        if (column.width <= 3 || column.title.isEmpty())
            continue;
        QLabel label;
        setUpTitleLabel(label, column.sortable);
        QString base = column.title;
        QString text = base;
        int dots = 3;
        bool fits = false;
        // Shortens until the text fits: Title, Titl..., Tit... and so on, then three dots, two,
        // one. If even one dot is too wide, no title is drawn and titleWidth stays 0, which
        // titleHit() skips.
        for (;;) {
            label.setText(text);
            if (label.sizeHint().width() <= column.width - 1) {
                fits = true;
                break;
            }
            if (!base.isEmpty()) {
                base.chop(1);
                text = base + QStringLiteral("...");
            } else if (dots > 1) {
                --dots;
                text = QString(dots, QLatin1Char('.'));
            } else {
                break;
            }
        }
        if (!fits)
            continue;
        const int labelWidth = label.sizeHint().width();
        label.setFixedSize(labelWidth, height);
        QPixmap pixmap(labelWidth, height);
        pixmap.fill(QColor(0, 0, 0, 0));
        label.render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        column.titleWidth = labelWidth;
        // Centres the title right of the border line: x 0, width 100 and a label of 40 give (99 -
        // 40) >> 1 = 29, plus 1 = 30.
        column.titleX = x + ((column.width - 1 - labelWidth) >> 1) + 1;
        painter.drawPixmap(column.titleX, 0, pixmap);
    }
}

int CommonDocIndexHeader::resizeHit(int x) const
{
    int found = -1;
    for (int i = lastColumn; i >= 0; --i) {
        const CommonDocIndexColumn &column = columns[i];
        if (column.hidden || !column.resizable)
            continue;
        // Finds the rightmost border at or left of x. A column at 100 that is 50 wide answers for
        // x from 149 to 151.
        if (column.x + column.width - 1 <= x) {
            found = i;
            break;
        }
    }
    if (found < 0 || x > columns[found].x + columns[found].width + 1)
        return -1;
    // On a column one pixel wide the neighbour's border wins, if that column is resizable. A
    // column of width 0 ends the loop at once, so it can be pulled open again.
    while (columns[found].width > 0 && columns[found].x >= x) {
        int previous = found - 1;
        while (previous >= 0 && columns[previous].hidden)
            --previous;
        if (previous < 0 || !columns[previous].resizable)
            break;
        found = previous;
    }
    return found;
}

int CommonDocIndexHeader::titleHit(int x) const
{
    for (int i = lastColumn; i >= 0; --i) {
        const CommonDocIndexColumn &column = columns[i];
        if (column.hidden || column.titleWidth <= 0)
            continue;
        // The column that already leads the sort order gives -1, so it gets neither a hand cursor
        // nor a click.
        if (x >= column.titleX && x <= column.titleX + column.titleWidth - 1)
            return column.sortable && (order & 0xF) != i ? i : -1;
    }
    return -1;
}

void CommonDocIndexHeader::mousePressEvent(QMouseEvent *event)
{
    const int x = qRound(event->localPos().x());
    const int resize = resizeHit(x);
    if (resize >= 0) {
        mouseMode = 1;
        hitColumn = resize;
        // Keeps the grab point constant: a column 80 wide pressed at 181 gives 101, and moving to
        // 200 makes it 99 wide.
        dragOffset = x - columns[resize].width;
        return;
    }
    // Blocks dragging and cursor changes until the button is released.
    mouseMode = -1;
    const int title = titleHit(x);
    if (title >= 0) {
        // The order changes before the signal, so a receiver that reads it gets the new one.
        moveSortCriterionToFront(order, title);
        emit compareOrdChanged();
    }
}

void CommonDocIndexHeader::mouseMoveEvent(QMouseEvent *event)
{
    const int x = qRound(event->localPos().x());
    if (mouseMode == 1) {
        // Dragging past the column's left edge stops at width 0.
        const int width = qMax(x - dragOffset, 0);
        columns[hitColumn].width = width;
        view->setColumnWidth(hitColumn, width);
        update();
    } else if (mouseMode == 0) {
        if (resizeHit(x) >= 0)
            setCursor(Qt::SizeHorCursor);
        else if (titleHit(x) >= 0)
            setCursor(Qt::PointingHandCursor);
        else
            unsetCursor();
    }
}

void CommonDocIndexHeader::mouseReleaseEvent(QMouseEvent *)
{
    mouseMode = 0;
}

} // namespace vq

#include "moc_CommonDocIndexHeader.cpp"
