/*
 * Tells the group manager which table cell was clicked, reading row and column at the time of the
 * click, so a row changed by setRow counts.
 */
#include "lists/ShowGroupListButton.h"

#include "app/PrefStore.h"
#include "lists/ShowGroupList.h"

namespace vq {

ShowGroupListButton::ShowGroupListButton(ShowGroupList *manager, int row, int column, const QString &text,
                                         QWidget *parent)
    : QPushButton(text, parent), ShowGroupListWidget(manager, row, column)
{
    // The division is in whole numbers: a tool size of 45 gives 22 pixels.
    if (prefs.flag(PrefFlag::tabletOpt))
        setStyleSheet(QStringLiteral("font-size:%1px").arg(prefs.tabletToolsSize / 2));
    connect(this, &QPushButton::clicked, this, &ShowGroupListButton::ccc);
}

void ShowGroupListButton::ccc()
{
    if (manager)
        manager->buttonClicked(row, column);
}

} // namespace vq

#include "moc_ShowGroupListButton.cpp"
