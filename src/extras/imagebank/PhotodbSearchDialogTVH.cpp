/*
 * Connects the generic header strip to the image bank dialog. The constructor measures the labels
 * and installs the header model; after that the overridden methods answer the base class's
 * questions about labels and forward clicks and border drags to the dialog. The sort state lives
 * here in sortOrder.
 */
#include "extras/imagebank/PhotodbSearchDialogTVH.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogModelH.h"
#include "util/SortOrderWord.h"

#include <QHeaderView>

namespace vq {

PhotodbSearchDialogTVH::PhotodbSearchDialogTVH(PhotodbSearchDialog *dialog_)
    : ListHeaderStripView(16, -1, nullptr), dialog(dialog_)
{
    setObjectName(QStringLiteral("PhotodbSearchDialogTVH"));
    // The borders are one pixel wide, the strip 16 high.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);

    const QFont plainFont;
    QFont underlinedFont;
    underlinedFont.setUnderline(true);
    const QStringList labels{tr("Náhled"), tr("Cesta"), tr("Název"), tr("Vytvořen"), tr("Změněn"), tr("Typ")};
    // Measured in the underlined font, the one in which the sortable labels are drawn.
    for (int k = 0; k < labels.size(); ++k)
        labelWidths[k] = labelTextWidth(underlinedFont, labels.at(k));

    // The model keeps a copy of this brush, so a later palette change does not reach the strip.
    const QPalette &palette = dialog->palette();
    auto *headerModel = new PhotodbSearchDialogModelH(
        palette.brush(palette.currentColorGroup(), dialog->backgroundRole()), plainFont, underlinedFont, labels);
    setOwnedModel(headerModel);
    setUpColumns(20);
    setRowHeight(0, 16);
}

PhotodbSearchDialogTVH::Hit PhotodbSearchDialogTVH::hitTest(const QPoint &pos, int &number) const
{
    return Hit(stripHitCode(pos, number, HitNothing, HitBorder, HitLabel));
}

// "Náhled" does not sort; a click on the first key again turns its
// direction, so the other labels always sort.
int PhotodbSearchDialogTVH::sortLabelAt(int column) const
{
    // Column 3 gives 1 (path) and column 11 gives 5 (type); columns 0 to 2 give 0 and so -1.
    const int k = (column - 1) / 2;
    return k >= 1 && k <= 5 ? k : -1;
}

int PhotodbSearchDialogTVH::sortLabelWidth(int k) const
{
    return labelWidths[k];
}

void PhotodbSearchDialogTVH::focusDialog()
{
    dialog->focusFilter();
}

void PhotodbSearchDialogTVH::sortByLabel(int k)
{
    // The order is updated before sortList() runs. The 6 is the number of 4-bit keys in sortOrder.
    promoteSortKey(sortOrder, k, 6);
    dialog->sortList();
}

void PhotodbSearchDialogTVH::startBorderDrag(int k)
{
    dialog->startColumnResize(k);
}

void PhotodbSearchDialogTVH::dragBorder(int dx)
{
    dialog->resizeColumnBy(dx);
}

} // namespace vq

#include "moc_PhotodbSearchDialogTVH.cpp"
