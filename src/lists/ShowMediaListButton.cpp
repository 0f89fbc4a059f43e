/*
 * Forwards a click on a table row's button to the dialog, along with the row and column given at
 * construction.
 */
#include "lists/ShowMediaListButton.h"

#include "app/PrefStore.h"
#include "lists/ShowMediaList.h"

namespace vq {

ShowMediaListButton::ShowMediaListButton(const QString &text, ShowMediaList *owner, int row, int column)
    : QPushButton(text, nullptr), dialog(owner), tableRow(row), kind(column)
{
    setObjectName(QStringLiteral("rowButton_%1_%2").arg(row).arg(column));
    if (prefs.flag(PrefFlag::tabletOpt)) {
        // A size of 50 gives 25px text; zero or a negative size falls back to 64, so 32px.
        const int size = prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64;
        setStyleSheet(QStringLiteral("font-size:%1px").arg(size / 2));
    }
    connect(this, &QPushButton::clicked, this, &ShowMediaListButton::ccc);
}

void ShowMediaListButton::ccc()
{
    if (dialog)
        dialog->rowButtonClicked(tableRow, kind);
}

} // namespace vq

#include "moc_ShowMediaListButton.cpp"
