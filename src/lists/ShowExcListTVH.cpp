#include "lists/ShowExcListTVH.h"

#include "app/PrefStore.h"
#include "lists/BalancedSortTree.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListModelH.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace vq {

ShowExcListTVH::ShowExcListTVH(ShowExcList *list) : QTableView(nullptr), list(list)
{
    setObjectName(QStringLiteral("ShowExcListTVH"));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setShowGrid(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // Titles and separators keep any width; the data columns decide.
    horizontalHeader()->setMinimumSectionSize(0);

    const QFont plain;
    QFont underlined = plain;
    underlined.setUnderline(true);
    const QStringList titles{tr("Id"), tr("Název"), tr("Typ"), tr("Kapitola"), tr("Strana"), tr("Vytvořil")};
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    painter.setFont(underlined);
    for (int i = 0; i < titles.size(); ++i)
        titleWidths[i] = painter.boundingRect(QRect(0, 0, 2147483646, 2147483646), Qt::AlignLeft, titles.at(i)).width();
    painter.end();

    headerModel = new ShowExcListModelH(list, plain, underlined, titles);
    headerModel->background = palette().brush(QPalette::Current, backgroundRole());
    setModel(headerModel);

    setCurrentIndex(headerModel->index(0, 26));
    setColumnHidden(26, true);
    setColumnWidth(25, 9999);
    for (int column = 24; column >= 2; column -= 2)
        setColumnWidth(column, 1);
    setRowHeight(0, 33);
    setRowHeight(1, 28);
}

ShowExcListTVH::~ShowExcListTVH()
{
    setModel(nullptr);
    delete headerModel;
}

bool ShowExcListTVH::event(QEvent *event)
{
    // The strip never handles keys.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

QSize ShowExcListTVH::sizeHint() const
{
    return QSize(1, 61);
}

QSize ShowExcListTVH::minimumSizeHint() const
{
    return QSize(1, 61);
}

int ShowExcListTVH::hitTest(const QPoint &pos, int &out) const
{
    const int x = pos.x();
    const int h = columnAt(x);
    if (h <= 0)
        return HitNothing;
    if (h % 2 == 0) {
        out = h / 2 - 1;
        return HitBorder;
    }
    const int tolerance = prefs.flag(16) ? 30 : 1;
    for (int i = 1; i <= tolerance; ++i) {
        const int before = columnAt(x - i);
        if (before == h && columnAt(x + i) != h) {
            out = (h - 1) / 2;
            return out < 12 ? HitBorder : HitNothing;
        }
        if (before != h) {
            for (int column = h - 2; column >= 1; column -= 2) {
                if (!isColumnHidden(column)) {
                    out = (column - 1) / 2;
                    return HitBorder;
                }
            }
        }
    }
    if (h < 5 || h > 15)
        return HitNothing;
    const int criterion = (h - 5) / 2;
    if (criterion == 4 ? (sortKey & 0xFF) == 0x43 : (sortKey & 0xF) == criterion)
        return HitNothing;
    const int gap = columnWidth(h) - titleWidths[criterion];
    if (gap < 2) {
        out = criterion;
        return HitTitle;
    }
    // Only the centred title text sorts, not the blank beside it.
    if (columnAt(x - gap / 2) == h && columnAt(x + gap / 2) == h) {
        out = criterion;
        return HitTitle;
    }
    return HitNothing;
}

void ShowExcListTVH::followCursor(const QPoint &pos)
{
    int out = -1;
    switch (hitTest(pos, out)) {
    case HitTitle:
        viewport()->setCursor(Qt::PointingHandCursor);
        break;
    case HitBorder:
        viewport()->setCursor(Qt::SizeHorCursor);
        break;
    default:
        viewport()->unsetCursor();
        break;
    }
}

void ShowExcListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    list->focusTable();
    int out = -1;
    const int hit = hitTest(event->localPos().toPoint(), out);
    if (hit == HitTitle) {
        moveSortCriterionToFront(sortKey, out);
        // Strana sorts by chapter first and by page within the chapter.
        if (out == 4)
            moveSortCriterionToFront(sortKey, 3);
        list->sortAndShow(false);
    } else if (hit == HitBorder) {
        resizing = true;
        pressX = event->pos().x();
        list->startColumnResize(out);
    }
}

void ShowExcListTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (resizing)
        list->dragColumnResize(event->pos().x() - pressX);
    else
        followCursor(event->pos());
}

void ShowExcListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    resizing = false;
    followCursor(event->pos());
    event->accept();
}

} // namespace vq

#include "moc_ShowExcListTVH.cpp"
