/*
 * Builds the two-row strip over the exercise table, measures its titles and turns clicks and drags
 * into calls on the list. The sort key packs one criterion into each hex digit, the lowest digit
 * being the first to sort by. A click on a title reorders the digits, after which the list sorts
 * by the new key.
 */
#include "lists/ShowExcListTVH.h"

#include "util/BalancedSortTree.h"
#include "lists/ShowExcList.h"
#include "lists/ShowExcListModelH.h"

#include <QHeaderView>

namespace vq {

ShowExcListTVH::ShowExcListTVH(ShowExcList *list) : ListHeaderStripView(61, -1, nullptr), list(list)
{
    setObjectName(QStringLiteral("ShowExcListTVH"));
    // Titles and separators keep any width; the data columns decide.
    horizontalHeader()->setMinimumSectionSize(0);

    const QFont plain;
    QFont underlined = plain;
    underlined.setUnderline(true);
    // The position in this list is the criterion's number in the sort key and the index into
    // titleWidths, so the order can't change alone.
    const QStringList titles{tr("Id"), tr("Název"), tr("Typ"), tr("Kapitola"), tr("Strana"), tr("Vytvořil")};
    for (int i = 0; i < titles.size(); ++i)
        titleWidths[i] = labelTextWidth(underlined, titles.at(i));

    auto *headerModel = new ShowExcListModelH(plain, underlined, titles);
    headerModel->background = palette().brush(QPalette::Current, backgroundRole());
    setOwnedModel(headerModel);

    setUpColumns(26);
    setRowHeight(0, 33);
    setRowHeight(1, 28);
}

int ShowExcListTVH::hitTest(const QPoint &pos, int &out) const
{
    return stripHitCode(pos, out, HitNothing, HitBorder, HitTitle);
}

bool ShowExcListTVH::hasBorder(int k) const
{
    return k < 12;
}

int ShowExcListTVH::sortLabelAt(int column) const
{
    if (column < 5 || column > 15)
        return -1;
    // A separator counts with the title on its left: columns 7 and 8 both give criterion 1.
    const int criterion = (column - 5) / 2;
    // The first criterion already gives nothing; Strana is first when it
    // follows Kapitola.
    if (criterion == 4 ? (sortKey & 0xFF) == 0x43 : (sortKey & 0xF) == criterion)
        return -1;
    return criterion;
}

int ShowExcListTVH::sortLabelWidth(int criterion) const
{
    return titleWidths[criterion];
}

void ShowExcListTVH::focusDialog()
{
    list->focusTable();
}

void ShowExcListTVH::sortByLabel(int criterion)
{
    // The order of the two moves matters: for Strana, 4 goes to the front and then 3, so the key
    // ends in 43, the value that sortLabelAt() tests for.
    moveSortCriterionToFront(sortKey, criterion);
    // Strana sorts by chapter first and by page within the chapter.
    if (criterion == 4)
        moveSortCriterionToFront(sortKey, 3);
    list->sortAndShow(false);
}

void ShowExcListTVH::startBorderDrag(int k)
{
    list->startColumnResize(k);
}

void ShowExcListTVH::dragBorder(int dx)
{
    list->dragColumnResize(dx);
}

} // namespace vq

#include "moc_ShowExcListTVH.cpp"
