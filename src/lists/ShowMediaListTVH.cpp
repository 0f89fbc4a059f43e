/*
 * Works out which column or title of the header strip lies under a point, and passes clicks and
 * drags there on to the host. Two sort keys are kept, one for the item listing and one for the
 * text search, and the radio button decides at each call which one is read or written. A click on
 * a title moves its criterion to the front of that key and then has the host sort again. A drag
 * changes nothing here: its start and its movements go to the host, which may be null.
 */
#include "lists/ShowMediaListTVH.h"

#include "util/BalancedSortTree.h"
#include "lists/ShowMediaListHost.h"
#include "lists/ShowMediaListModelH.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

namespace vq {

ShowMediaListTVH::ShowMediaListTVH(ShowMediaListHost *listHost, QRadioButton *button, QWidget *parentWidget)
    : ListHeaderStripView(55, 2, parentWidget), host(listHost), textModeButton(button)
{
    setObjectName(QStringLiteral("ShowMediaListTVH"));
    // The host is an interface and need not be a widget; when it is none, the strip's own palette
    // and font serve.
    const QWidget *dialog = dynamic_cast<QWidget *>(listHost);
    const QPalette palette = dialog ? dialog->palette() : this->palette();
    const QBrush background = palette.brush(palette.currentColorGroup(), dialog ? dialog->backgroundRole()
                                                                               : backgroundRole());
    QFont normalFont = dialog ? dialog->font() : font();
    QFont underlinedFont = normalFont;
    underlinedFont.setUnderline(true);
    auto *headerModel = new ShowMediaListModelH(background, normalFont, underlinedFont, button);
    setOwnedModel(headerModel);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setRowHeight(0, 33);
    setRowHeight(1, 6);
    setRowHeight(2, 16);
    setUpColumns(34);
    // Titles in criterion order; the name column has its text-mode title.
    const QStringList &titles = headerModel->titles;
    // Title 3 is the name column's text-mode title, so criteria from 3 up sit one place later in
    // the list: criterion 3 takes title 4.
    const int titleOfCriterion[8] = {0, 1, 2, 4, 5, 6, 7, 8};
    for (int d = 0; d < 8; ++d) {
        const int width = labelTextWidth(underlinedFont, titles.at(titleOfCriterion[d]));
        titleWidths[d][0] = width;
        titleWidths[d][1] = d == 2 ? labelTextWidth(underlinedFont, titles.at(3)) : width;
    }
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

int ShowMediaListTVH::cellAt(int x) const
{
    if (x < 0 || x >= viewport()->width())
        return -1;
    const int column = columnAt(x);
    if (column < 0 || column >= ShowMediaListModelH::columns || isColumnHidden(column))
        return -1;
    return column;
}

bool ShowMediaListTVH::crossesBorder(int x, int column) const
{
    const int cell = cellAt(x);
    return cell >= 0 && cell != column;
}

bool ShowMediaListTVH::hasBorder(int k) const
{
    return !isColumnHidden(2 * k + 1);
}

int ShowMediaListTVH::sortLabelAt(int column) const
{
    // Two strip columns share a criterion: 5 and 6 give 0, and 19 gives 7. Column 20 would also
    // divide down to 7, so the upper bound keeps it out.
    if (column < 5 || column > 19)
        return -1;
    const int d = (column - 5) / 2;
    // The first criterion already: nothing to do.
    return (sortKey() & 0xF) == d ? -1 : d;
}

int ShowMediaListTVH::sortLabelWidth(int criterion) const
{
    return titleWidth(criterion);
}

QWidget *ShowMediaListTVH::cursorWidget()
{
    return this;
}

int ShowMediaListTVH::hitTest(const QPoint &p, int &listColumn, int &criterion) const
{
    listColumn = -1;
    criterion = -1;
    int number = -1;
    switch (stripHitTest(p, number)) {
    case StripBorder:
        listColumn = number;
        return HitResize;
    case StripLabel:
        criterion = number;
        return HitSort;
    default:
        return HitNothing;
    }
}

void ShowMediaListTVH::focusDialog()
{
    if (host)
        host->focusTable();
}

void ShowMediaListTVH::sortByLabel(int criterion)
{
    // The key is stored before the host sorts, because sorting reads it from this strip, as
    // sortTextHits does with textSortKey.
    int key = sortKey();
    moveSortCriterionToFront(key, criterion);
    setSortKey(key);
    if (host)
        host->resort();
}

void ShowMediaListTVH::startBorderDrag(int k)
{
    if (host)
        host->beginColumnDrag(k);
}

void ShowMediaListTVH::dragBorder(int dx)
{
    if (host)
        host->dragColumn(dx);
}

void ShowMediaListTVH::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

// Unlike the other list strips, which swallow every key whole, this one
// hands on to the dialog F1, which opens its help page, and the keys a
// dialog answers: Return and Enter search, Escape closes.
bool ShowMediaListTVH::swallowsKeyEvent(QEvent *) const
{
    return false;
}

void ShowMediaListTVH::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F1:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // An ignored key event goes on to the parent widget, which is how it gets to the dialog.
        event->ignore();
        return;
    default:
        event->accept();
    }
}

void ShowMediaListTVH::keyReleaseEvent(QKeyEvent *event)
{
    // Releases stop here for every key, also for those whose press was handed on.
    event->accept();
}

} // namespace vq
