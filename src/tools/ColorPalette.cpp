/*
 * Builds a table of 18 cells without headers, grid, selection or scroll bars, where a cell's
 * background brush carries its colour. Custom colours are copied between the colour dialog and the
 * cells through customCell, which maps a colour's index to a place that depends on whether the
 * table is upright or lying. Turning the table moves the cell items themselves, and a resize or a
 * turn ends in fitCells, which spreads the cells over the widget. A press becomes a signal
 * carrying what cellColor reads from the brush.
 */
#include "tools/ColorPalette.h"

#include <QBrush>
#include <QColorDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

namespace vq {

namespace {

const int userCells = 16;

QTableWidgetItem *colorCell(const QBrush &brush)
{
    auto *item = new QTableWidgetItem;
    // Without flags a cell can be neither selected nor edited; presses are handled by the widget's
    // own mousePressEvent, which looks cells up by position.
    item->setFlags(Qt::NoItemFlags);
    item->setBackground(brush);
    return item;
}

// White with a black outline and both diagonals: no colour.
QBrush noStrokeBrush()
{
    QPixmap pixmap(15, 15);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    painter.drawLine(1, 1, 13, 13);
    painter.drawLine(1, 13, 13, 1);
    painter.end();
    return QBrush(pixmap);
}

} // namespace

ColorPalette::ColorPalette(QWidget *parent)
    : QTableWidget(9, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Cells of 15 pixels are smaller than the headers' usual least size.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setFrameShape(QFrame::NoFrame);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setContextMenuPolicy(Qt::NoContextMenu);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);

    QTableWidgetItem *none = colorCell(noStrokeBrush());
    none->setToolTip(tr("Žádný tah"));
    none->setStatusTip(tr("Žádný tah"));
    setItem(0, 0, none);
    QTableWidgetItem *highlighter = colorCell(QBrush(QColor(0, 0, 0)));
    highlighter->setToolTip(tr("Zvýrazňovač"));
    highlighter->setStatusTip(tr("Zvýrazňovač"));
    setItem(0, 1, highlighter);
    for (int row = 1; row < 9; ++row)
        for (int column = 0; column < 2; ++column)
            setItem(row, column, colorCell(QBrush(Qt::white)));
    loadCustomColors();
}

// The point holds the column in x and the row in y. Colour 3 sits at column 0, row 2 in the
// upright shape and at column 2, row 1 in the lying one.
QPoint ColorPalette::customCell(int n) const
{
    // Vertical shape: two user cells a row below the first; horizontal
    // shape: two a column right of the first.
    if (rowCount() >= columnCount())
        return QPoint(n % 2 == 0 ? 1 : 0, n / 2 + 1);
    return QPoint(n / 2 + 1, n % 2 == 0 ? 0 : 1);
}

void ColorPalette::loadCustomColors()
{
    QVector<QColor> custom;
    for (int n = 0; n < QColorDialog::customCount(); ++n)
        custom.append(QColorDialog::customColor(n));
    loadColors(custom);
}

void ColorPalette::loadColors(const QVector<QColor> &custom)
{
    const int count = std::min(custom.size(), userCells);
    for (int n = count - 1; n >= 0; --n) {
        const QPoint cell = customCell(n);
        if (QTableWidgetItem *target = item(cell.y(), cell.x()))
            target->setBackground(QBrush(custom.at(n)));
    }
}

void ColorPalette::saveCustomColors()
{
    const int count = std::min(QColorDialog::customCount(), userCells);
    for (int n = 0; n < count; ++n) {
        const QPoint cell = customCell(n);
        QColor color = cellColor(cell.y(), cell.x());
        // A cell without a solid colour leaves the dialog's entry as it was; the others are stored
        // fully opaque.
        if (!color.isValid())
            continue;
        color.setAlpha(255);
        QColorDialog::setCustomColor(n, color);
    }
}

QColor ColorPalette::cellColor(int row, int column) const
{
    const QTableWidgetItem *cell = item(row, column);
    if (!cell)
        return QColor();
    const QVariant value = cell->data(Qt::BackgroundRole);
    // The cell without a colour holds a picture brush.
    const QBrush brush = value.value<QBrush>();
    if (brush.style() != Qt::SolidPattern)
        return QColor();
    return brush.color();
}

void ColorPalette::transpose()
{
    const int rows = rowCount();
    const int columns = columnCount();
    // The items are taken out before the table is resized, because shrinking it deletes the items
    // in the rows or columns it loses. With 9 rows of 2, the cell at row 3, column 1 is entry 7
    // and returns at row 1, column 3.
    QVector<QTableWidgetItem *> taken;
    taken.reserve(rows * columns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            taken.append(takeItem(row, column));
    setRowCount(columns);
    setColumnCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            setItem(column, row, taken.at(row * columns + column));
    fitCells();
}

void ColorPalette::toHorizontal()
{
    if (columnCount() > 0 && columnCount() < rowCount())
        transpose();
}

void ColorPalette::toVertical()
{
    if (rowCount() > 0 && rowCount() < columnCount())
        transpose();
}

QSize ColorPalette::minimumSizeHint() const
{
    return QSize(1, 1);
}

void ColorPalette::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->pos();
    const int row = rowAt(at.y());
    const int column = columnAt(at.x());
    // rowAt and columnAt give -1 beyond the last cell, so a press there reports nothing.
    if (row < 0 || column < 0 || !item(row, column))
        return;
    emit colorSelected(cellColor(row, column), event->button());
}

void ColorPalette::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    fitCells();
}

void ColorPalette::fitCells()
{
    if (columnCount() > 0) {
        // Whole-number division: 31 pixels over 2 columns give 15 each and leave one pixel
        // uncovered at the edge.
        const int w = width() / columnCount();
        for (int column = 0; column < columnCount(); ++column)
            setColumnWidth(column, w);
    }
    if (rowCount() > 0) {
        const int h = height() / rowCount();
        for (int row = 0; row < rowCount(); ++row)
            setRowHeight(row, h);
    }
}

} // namespace vq

#include "moc_ColorPalette.cpp"
