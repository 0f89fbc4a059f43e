/*
 * Handles the drawing-independent part of a header strip: its geometry, hit testing, cursor and
 * mouse presses. A mouse position goes through stripHitTest, which yields a border, a label or
 * nothing, and the press handler passes that to the subclass's virtual methods. Between press and
 * release, resizing turns moves into drag distances instead of cursor updates. A subclass has to
 * set the model before it sets up the columns.
 */
#include "lists/ListHeaderStripView.h"

#include "app/PrefStore.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace vq {

ListHeaderStripView::ListHeaderStripView(int hintHeight_, int hitRow_, QWidget *parentWidget)
    : QTableView(parentWidget), hintHeight(hintHeight_), hitRow(hitRow_)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The dialog ties the strip's scrolling to its table's.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    // The cursor changes without a pressed button.
    setMouseTracking(true);
}

ListHeaderStripView::~ListHeaderStripView()
{
    // The view lets go of the model first, so that it is not attached to a model being deleted.
    // Without an owned model the delete does nothing.
    setModel(nullptr);
    delete ownedModel;
}

void ListHeaderStripView::setOwnedModel(QAbstractItemModel *model)
{
    ownedModel = model;
    setModel(model);
}

void ListHeaderStripView::setUpColumns(int lastColumn)
{
    // Needs a model already set. With lastColumn 8, column 8 is hidden, column 7 gets 9999 pixels,
    // and columns 6, 4 and 2 become 1 pixel wide.
    setCurrentIndex(model()->index(0, lastColumn));
    setColumnHidden(lastColumn, true);
    setColumnWidth(lastColumn - 1, 9999);
    for (int column = lastColumn - 2; column >= 2; column -= 2)
        setColumnWidth(column, 1);
}

int ListHeaderStripView::labelTextWidth(const QFont &font, const QString &text)
{
    // Nothing is drawn; the pixmap just gives the painter a device to measure on, and the huge
    // rectangle keeps the text from being limited in width.
    QPixmap canvas(1, 1);
    QPainter painter(&canvas);
    painter.setFont(font);
    return painter.boundingRect(QRect(0, 0, 2147483646, 2147483646), Qt::AlignLeft, text).width();
}

bool ListHeaderStripView::event(QEvent *event)
{
    // An accepted key event does not travel on to the parent, so keys pressed while the strip has
    // the focus do not act on the dialog. A subclass can let some through by overriding
    // swallowsKeyEvent.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && swallowsKeyEvent(event)) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

bool ListHeaderStripView::swallowsKeyEvent(QEvent *) const
{
    return true;
}

QSize ListHeaderStripView::sizeHint() const
{
    // With the fixed vertical size policy this height is the one the layout uses, while the width
    // of 1 leaves the strip free to stretch.
    return QSize(1, hintHeight);
}

QSize ListHeaderStripView::minimumSizeHint() const
{
    return QSize(1, hintHeight);
}

int ListHeaderStripView::cellAt(int x) const
{
    return columnAt(x);
}

bool ListHeaderStripView::crossesBorder(int x, int column) const
{
    return cellAt(x) != column;
}

bool ListHeaderStripView::hasBorder(int) const
{
    return true;
}

QWidget *ListHeaderStripView::cursorWidget()
{
    return viewport();
}

ListHeaderStripView::StripHit ListHeaderStripView::borderOf(int k, int &number) const
{
    if (!hasBorder(k))
        return StripNothing;
    number = k;
    return StripBorder;
}

int ListHeaderStripView::nearestVisibleBorder(int column) const
{
    // Steps over the odd columns to the left. From column 7 with 5 hidden and 3 shown, the result
    // is list column (3 - 1) / 2 = 1; with none shown it is -1.
    for (int c = column - 2; c >= 1; c -= 2) {
        if (!isColumnHidden(c))
            return (c - 1) / 2;
    }
    return -1;
}

ListHeaderStripView::StripHit ListHeaderStripView::stripHitTest(const QPoint &pos, int &number) const
{
    if (hitRow >= 0 && rowAt(pos.y()) != hitRow)
        return StripNothing;
    const int x = pos.x();
    const int c = cellAt(x);
    if (c <= 0)
        return StripNothing;
    // An even column is itself a border: strip column 4 belongs to list column 4 / 2 - 1 = 1.
    if (c % 2 == 0)
        return borderOf(c / 2 - 1, number);
    // A finger gets a wider zone to grab a border with. Left of the border
    // the nearest shown column before this one is resized.
    const int grab = prefs.flag(PrefFlag::tabletOpt) ? 30 : 1;
    // The distance grows from 1, so the nearer border wins, and the left one at equal distance.
    // From column 5 with column 3 shown, the left border resizes list column 1 and the right one
    // list column 2.
    for (int i = 1; i <= grab; ++i) {
        if (crossesBorder(x - i, c)) {
            const int k = nearestVisibleBorder(c);
            if (k >= 0)
                return borderOf(k, number);
            continue;
        }
        if (crossesBorder(x + i, c))
            return borderOf((c - 1) / 2, number);
    }
    const int label = sortLabelAt(c);
    if (label < 0)
        return StripNothing;
    // Only the label text itself sorts, centred in its column, not the blank
    // beside it.
    const int half = (columnWidth(c) - sortLabelWidth(label)) / 2;
    // In a column 100 pixels wide with a label of 60, half is 20, so offsets 20 to 79 hit the
    // label. A label at least as wide as the column makes all of it sensitive.
    if (half <= 0 || (cellAt(x - half) == c && cellAt(x + half) == c)) {
        number = label;
        return StripLabel;
    }
    return StripNothing;
}

int ListHeaderStripView::stripHitCode(const QPoint &pos, int &number, int nothing, int border, int label) const
{
    switch (stripHitTest(pos, number)) {
    case StripBorder:
        return border;
    case StripLabel:
        return label;
    default:
        return nothing;
    }
}

void ListHeaderStripView::updateCursor(const QPoint &pos)
{
    int number = -1;
    switch (stripHitTest(pos, number)) {
    case StripLabel:
        cursorWidget()->setCursor(Qt::PointingHandCursor);
        break;
    case StripBorder:
        cursorWidget()->setCursor(Qt::SizeHorCursor);
        break;
    default:
        cursorWidget()->unsetCursor();
        break;
    }
}

void ListHeaderStripView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    focusDialog();
    const QPoint pos = event->localPos().toPoint();
    int number = -1;
    switch (stripHitTest(pos, number)) {
    case StripLabel:
        sortByLabel(number);
        break;
    case StripBorder:
        // The drag state is set before the subclass hears of the drag, and pressX stays fixed
        // until the next border press.
        resizing = true;
        pressX = pos.x();
        startBorderDrag(number);
        break;
    default:
        break;
    }
}

void ListHeaderStripView::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->localPos().toPoint();
    // The distance counts from the press, not from the last move: a press at 100 followed by moves
    // to 110 and 125 reports 10 and 25. The cursor is left alone meanwhile, so the sizing arrow
    // stays when the pointer leaves the border.
    if (resizing)
        dragBorder(pos.x() - pressX);
    else
        updateCursor(pos);
}

void ListHeaderStripView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // Cleared before the cursor update, which then shows what lies under the pointer at the end of
    // the drag.
    resizing = false;
    updateCursor(event->localPos().toPoint());
}

} // namespace vq
