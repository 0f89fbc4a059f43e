/*
 * Sends the main window to the page number stored at construction and then closes the list.
 * Without a main window a press just closes the list.
 */
#include "lists/ShowChapListButton.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"

namespace vq {

ShowChapListButton::ShowChapListButton(QWidget *listDialog, int pageId, QWidget *parent)
    : QPushButton(parent), dialog(listDialog), targetPageId(pageId)
{
    setText(tr("Zobrazit"));
    if (prompts::isTouchInterface())
        setStyleSheet(QStringLiteral("font-size:%1px").arg(prefs.tabletToolsSize / 2));
}

void ShowChapListButton::ccc()
{
    if (MainWindow::exists())
        MainWindow::instance()->gotoPage(targetPageId);
    if (dialog)
        dialog->close();
}

} // namespace vq

#include "moc_ShowChapListButton.cpp"
