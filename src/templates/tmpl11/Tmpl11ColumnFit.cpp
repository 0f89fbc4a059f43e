/*
 * Works out how wide table columns must be by measuring the widgets set into their cells. A column
 * asks each of its cells, a cell asks its line edit and the buttons beside it, and the largest
 * result wins. Nothing is resized here; the caller applies the returned width.
 */
#include "templates/tmpl11/Tmpl11ColumnFit.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>

namespace vq {

namespace {

// QLineEdit keeps this many pixels of its own each side of its text.
constexpr int lineEditInnerMargin = 2;

int buttonWidth(const QWidget *button)
{
    // The hint held within the button's own limits; a button of fixed width has equal limits and
    // gets exactly that width.
    return qBound(button->minimumWidth(), button->sizeHint().width(), button->maximumWidth());
}

} // namespace

int tmpl11LineEditWidth(const QLineEdit *edit, const QString &text)
{
    const QMargins margins = edit->textMargins();
    const QMargins own = edit->contentsMargins();
    // An edit without a frame draws no border, so none is added for it.
    const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
    // One pixel more for the cursor after the last character.
    return edit->fontMetrics().horizontalAdvance(text) + 1 + 2 * lineEditInnerMargin + 2 * frame + margins.left()
           + margins.right() + own.left() + own.right();
}

int tmpl11CellWidth(const QWidget *cell, Tmpl11TextRoom room)
{
    const QLineEdit *edit = cell->findChild<QLineEdit *>();
    if (!edit)
        return cell->sizeHint().width();
    const int average = edit->fontMetrics().averageCharWidth();
    // The width for an empty text is the edit's fixed overhead, to which the room in characters is
    // added. With an average of 7 pixels, leastChars 5 gives 35 pixels of text. leastChars must
    // not exceed mostChars, or the bounds below would cross.
    const int least = tmpl11LineEditWidth(edit, QString()) + room.leastChars * average;
    const int most = tmpl11LineEditWidth(edit, QString()) + room.mostChars * average;
    // The loop below asks isHidden(), not isVisible(), so buttons count even while the table
    // itself is not yet shown.
    int width = qBound(least, tmpl11LineEditWidth(edit, edit->text()), most);
    // The buttons beside the field (font and colours, or choose and clear).
    for (const QAbstractButton *button : cell->findChildren<QAbstractButton *>())
        if (!button->isHidden())
            width += buttonWidth(button);
    return width;
}

int tmpl11ColumnWidth(const QTableView *table, int column, int rows, int least, Tmpl11TextRoom room)
{
    const QHeaderView *header = table->horizontalHeader();
    int width = least;
    // A column without a heading gets no width from the header's own padding.
    if (!header->model()->headerData(column, Qt::Horizontal).toString().isEmpty())
        width = qMax(width, header->sectionSizeHint(column));
    // Rows whose cell has no widget are passed over.
    for (int r = 0; r < rows; ++r)
        if (const QWidget *cell = table->indexWidget(table->model()->index(r, column)))
            width = qMax(width, tmpl11CellWidth(cell, room));
    return width;
}

} // namespace vq
