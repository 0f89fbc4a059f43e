/*
 * Ties the header strip to its dialog: the overrides tell the base view which strip columns are
 * borders or labels, and pass focus, sorting and border drags on to the dialog. The sort order
 * lives here and is changed in place; the header model is given its address.
 */
#include "extras/wordlist/ShowWordsListTVH.h"

#include "extras/wordlist/ShowWordsList.h"
#include "extras/wordlist/ShowWordsListModelH.h"
#include "util/SortOrderWord.h"

#include <QHeaderView>

namespace vq {

ShowWordsListTVH::ShowWordsListTVH(ShowWordsList *dialog) : ListHeaderStripView(61, 1, nullptr), dialog(dialog)
{
    setObjectName(QStringLiteral("ShowWordsListTVH"));
    // Separators are one pixel wide; the word columns decide the rest.
    horizontalHeader()->setMinimumSectionSize(0);

    QFont font;
    font.setUnderline(true);
    const QStringList labels{tr("Slovo"), tr("Frekvence"), tr("Beletrie"), tr("Oborová lit."), tr("Publicistika")};
    // Measured in the same underlined font that the header model gets below.
    for (int j = 0; j < labels.size(); ++j)
        labelWidths[j] = labelTextWidth(font, labels.at(j));

    auto *headerModel = new ShowWordsListModelH(dialog, &sortOrder, font, labels);
    setOwnedModel(headerModel);
    setUpColumns(16);
    setRowHeight(0, 33);
    setRowHeight(1, 28);
}

ShowWordsListTVH::Hit ShowWordsListTVH::hitTest(const QPoint &pos, int &out) const
{
    return Hit(stripHitCode(pos, out, HitNothing, HitBorder, HitLabel));
}

bool ShowWordsListTVH::hasBorder(int k) const
{
    return k >= 0 && k <= 6;
}

// A click on the first label again turns its direction, so every label sorts.
int ShowWordsListTVH::sortLabelAt(int column) const
{
    // Two strip columns share a label: 3 and 4 give 0, 5 and 6 give 1, 11 gives 4; 2 and 12 give
    // -1.
    return column >= 3 && column <= 11 ? (column - 3) / 2 : -1;
}

int ShowWordsListTVH::sortLabelWidth(int label) const
{
    return labelWidths[label];
}

void ShowWordsListTVH::promoteSortKey(int &sortOrder, int j)
{
    // The vq:: is needed: without it the name finds this two-argument member, not the free
    // function.
    vq::promoteSortKey(sortOrder, j, 5);
}

void ShowWordsListTVH::focusDialog()
{
    dialog->focusList();
}

void ShowWordsListTVH::sortByLabel(int label)
{
    promoteSortKey(sortOrder, label);
    viewport()->update();
    dialog->sortList();
}

void ShowWordsListTVH::startBorderDrag(int k)
{
    dialog->startColumnResize(k);
}

void ShowWordsListTVH::dragBorder(int dx)
{
    dialog->resizeColumnBy(dx);
}

} // namespace vq

#include "moc_ShowWordsListTVH.cpp"
