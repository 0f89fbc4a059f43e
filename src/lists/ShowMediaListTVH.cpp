#include "lists/ShowMediaListTVH.h"

#include "app/PrefStore.h"
#include "lists/BalancedSortTree.h"
#include "lists/ShowMediaListHost.h"
#include "lists/ShowMediaListModelH.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>

namespace vq {

namespace {

int headerTitleWidth(const QFont &font, const QString &title)
{
    QPixmap canvas(1, 1);
    QPainter painter(&canvas);
    painter.setFont(font);
    return painter.boundingRect(QRect(0, 0, 10000, 1000), Qt::AlignLeft | Qt::AlignTop, title).width();
}

} // namespace

ShowMediaListTVH::ShowMediaListTVH(ShowMediaListHost *listHost, QRadioButton *button, QWidget *parentWidget)
    : QTableView(parentWidget), host(listHost), textModeButton(button)
{
    setObjectName(QStringLiteral("ShowMediaListTVH"));
    const QWidget *dialog = dynamic_cast<QWidget *>(listHost);
    const QPalette palette = dialog ? dialog->palette() : this->palette();
    const QBrush background = palette.brush(palette.currentColorGroup(), dialog ? dialog->backgroundRole()
                                                                               : backgroundRole());
    QFont normalFont = dialog ? dialog->font() : font();
    QFont underlinedFont = normalFont;
    underlinedFont.setUnderline(true);
    headerModel = new ShowMediaListModelH(background, normalFont, underlinedFont, button);
    setModel(headerModel);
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
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setRowHeight(0, 33);
    setRowHeight(1, 6);
    setRowHeight(2, 16);
    for (int c = 2; c <= 32; c += 2)
        setColumnWidth(c, 1);
    setColumnWidth(33, 9999);
    setColumnHidden(34, true);
    setCurrentIndex(headerModel->index(0, 34));
    // Titles in criterion order; the name column has its text-mode title.
    const QStringList &titles = headerModel->titles;
    const int titleOfCriterion[8] = {0, 1, 2, 4, 5, 6, 7, 8};
    for (int d = 0; d < 8; ++d) {
        const int width = headerTitleWidth(underlinedFont, titles.at(titleOfCriterion[d]));
        titleWidths[d][0] = width;
        titleWidths[d][1] = d == 2 ? headerTitleWidth(underlinedFont, titles.at(3)) : width;
    }
}

ShowMediaListTVH::~ShowMediaListTVH()
{
    setModel(nullptr);
    delete headerModel;
}

QSize ShowMediaListTVH::sizeHint() const
{
    return QSize(1, 55);
}

QSize ShowMediaListTVH::minimumSizeHint() const
{
    return QSize(1, 55);
}

bool ShowMediaListTVH::textMode() const
{
    return textModeButton && textModeButton->isChecked();
}

int ShowMediaListTVH::sortKey() const
{
    return textMode() ? textSortKey : itemSortKey;
}

void ShowMediaListTVH::setSortKey(int key)
{
    if (textMode())
        textSortKey = key;
    else
        itemSortKey = key;
}

int ShowMediaListTVH::titleWidth(int criterion) const
{
    if (criterion < 0 || criterion > 7)
        return 0;
    return titleWidths[criterion][textMode() ? 1 : 0];
}

int ShowMediaListTVH::stripColumnAt(int x) const
{
    // Outside the strip, and on a hidden column, there is no cell.
    if (x < 0 || x >= viewport()->width())
        return -1;
    const int column = columnAt(x);
    if (column < 0 || column >= ShowMediaListModelH::columns || isColumnHidden(column))
        return -1;
    return column;
}

int ShowMediaListTVH::hitTest(const QPoint &p, int &listColumn, int &criterion) const
{
    listColumn = -1;
    criterion = -1;
    if (rowAt(p.y()) != 2)
        return HitNothing;
    const int c = stripColumnAt(p.x());
    if (c <= 0)
        return HitNothing;
    if (c % 2 == 0) {
        // The grip of a hidden list column resizes nothing.
        if (isColumnHidden(c - 1))
            return HitNothing;
        listColumn = c / 2 - 1;
        return HitResize;
    }
    const int tolerance = prefs.flag(16) ? 30 : 1;
    for (int i = 1; i <= tolerance; ++i) {
        const int left = stripColumnAt(p.x() - i);
        if (left >= 0 && left != c) {
            int n = c - 2;
            while (n >= 1 && isColumnHidden(n))
                n -= 2;
            if (n >= 1) {
                listColumn = (n - 1) / 2;
                return HitResize;
            }
            continue;
        }
        const int right = stripColumnAt(p.x() + i);
        if (right >= 0 && right != c) {
            listColumn = (c - 1) / 2;
            return HitResize;
        }
    }
    if (c < 5 || c > 19)
        return HitNothing;
    const int d = (c - 5) / 2;
    if ((sortKey() & 0xF) == d)
        return HitNothing;
    const int h = (columnWidth(c) - titleWidth(d)) / 2;
    if (h <= 0 || (stripColumnAt(p.x() - h) == c && stripColumnAt(p.x() + h) == c)) {
        criterion = d;
        return HitSort;
    }
    return HitNothing;
}

void ShowMediaListTVH::updateCursor(const QPoint &p)
{
    int listColumn = -1;
    int criterion = -1;
    switch (hitTest(p, listColumn, criterion)) {
    case HitSort:
        setCursor(Qt::PointingHandCursor);
        break;
    case HitResize:
        setCursor(Qt::SizeHorCursor);
        break;
    default:
        unsetCursor();
        break;
    }
}

void ShowMediaListTVH::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (host)
        host->focusTable();
    int listColumn = -1;
    int criterion = -1;
    const int hit = hitTest(event->pos(), listColumn, criterion);
    if (hit == HitSort) {
        int key = sortKey();
        moveSortCriterionToFront(key, criterion);
        setSortKey(key);
        if (host)
            host->resort();
    } else if (hit == HitResize) {
        dragging = true;
        dragX = qRound(event->localPos().x());
        if (host)
            host->beginColumnDrag(listColumn);
    }
}

void ShowMediaListTVH::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (dragging) {
        if (host)
            host->dragColumn(qRound(event->localPos().x()) - dragX);
        return;
    }
    updateCursor(event->pos());
}

void ShowMediaListTVH::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    dragging = false;
    updateCursor(event->pos());
}

void ShowMediaListTVH::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void ShowMediaListTVH::keyPressEvent(QKeyEvent *event)
{
    // F1 goes on to the dialog, which opens its help page.
    if (event->key() == Qt::Key_F1) {
        event->ignore();
        return;
    }
    event->accept();
}

void ShowMediaListTVH::keyReleaseEvent(QKeyEvent *event)
{
    event->accept();
}

} // namespace vq
