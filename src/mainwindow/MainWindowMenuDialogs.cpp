// Menu actions that run one dialog or list window of another part of the
// program: word lists, contents, alignment, the user menu, batch page edits,
// the Qt box, the object manager and the search, the floating main menu and
// the mass display of tool tips.

#include "mainwindow/MainWindow.h"
#include "ui_MainWindow.h"

#include "app/PrefStore.h"
#include "app/UserPref.h"
#include "dialogs/AlignDialog.h"
#include "dialogs/BatchPageEdit.h"
#include "extras/wordlist/ShowWordsList.h"
#include "lists/SearchGuidepost.h"
#include "lists/ShowMediaList.h"
#include "lists/ToolTipsModeGuidepost.h"
#include "app/ModalSeam.h"
#include "player/ContentManager.h"
#include "player/NavigPanel.h"
#include "props/FloatMainMenu.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/UndoStep.h"
#include "titledb/VarnelFile.h"
#include "users/UserMenuDialog.h"

#include <QAction>
#include <QHeaderView>
#include <QMenuBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace vq {

void MainWindow::on_actionWordsList_triggered()
{
    ShowWordsList dialog(dialogParent());
    runDialog(&dialog);
}

void MainWindow::on_actionEditContent_triggered()
{
    {
        ContentManager dialog(dialogParent());
        runDialog(&dialog);
    }
    updateChapterLabels();
    if (navigPanelObj)
        navigPanelObj->refreshChapterList();
}

void MainWindow::on_actionAlign_triggered()
{
    // Whatever the dialog moves is one step.
    UndoStep step;
    AlignDialog dialog(pageScene(), dialogParent());
    runDialog(&dialog);
}

void MainWindow::on_actionUserMenu_triggered()
{
    UserMenuDialog dialog(dialogParent());
    runDialog(&dialog);
}

void MainWindow::on_actionBatchPageEdit_triggered()
{
    BatchPageEdit dialog(this);
    runDialog(&dialog);
}

void MainWindow::on_actionAboutQt_triggered()
{
    // Also in the touch interface without a frame: Qt's own box.
    const quint64 token = cancelStaysOnTopHints();
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QStringLiteral("information");
        request.title = tr("O platformě Qt");
        request.buttons = QMessageBox::Ok;
        ModalSeam::answer(request);
    } else {
        QMessageBox::aboutQt(dialogParent(), tr("O platformě Qt"));
    }
    restoreStaysOnTopHints(token);
}

void MainWindow::on_actionManageItems_triggered()
{
    const bool pageFilter = prefs.flag(PrefFlag::searchSelPage);
    const int activePage = openTitle ? openTitle->activePageId() : -1;
    if (isTouchInterface()) {
        ShowMediaList list(false, 1, -1, -1);
        list.setKeepPageFilter(pageFilter);
        if (pageFilter)
            list.restorePageFilter(activePage);
        execInFrame(&list);
        return;
    }
    if (!objectManagerList)
        objectManagerList = new ShowMediaList(false, 1, -1, -1);
    else
        objectManagerList->showObjects();
    objectManagerList->setKeepPageFilter(pageFilter);
    if (pageFilter)
        objectManagerList->restorePageFilter(activePage);
    objectManagerList->show();
    objectManagerList->raise();
    objectManagerList->activateWindow();
}

void MainWindow::on_actionFind_triggered()
{
    bool remembered = false;
    int target = 0;
    readSearchChoice(remembered, target);
    if (!remembered) {
        SearchGuidepost guidepost(dialogParent());
        if (runDialog(&guidepost) != QDialog::Accepted)
            return;
        target = guidepost.choice();
    }
    if (target != 0) {
        on_actionManageItems_triggered();
        return;
    }
    if (isTouchInterface()) {
        ShowMediaList list(true, 1, -1, -1);
        execInFrame(&list);
        return;
    }
    if (!searchList)
        searchList = new ShowMediaList(true, 1, -1, -1);
    searchList->showTextSearch();
    searchList->show();
    searchList->raise();
    searchList->activateWindow();
}

void MainWindow::showFloatMainMenu()
{
    auto *menu = new FloatMainMenu(menuBar()->actions(), nullptr);
    menu->setWindowTitle(tr("Hlavní menu"));
    const int size = prefs.tabletToolsSize > 0 ? prefs.tabletToolsSize : 64;
    menu->verticalHeader()->setDefaultSectionSize(int(size * 0.9));
    QFont font = menu->font();
    font.setPointSize(qMax(1, size / 6));
    menu->setFont(font);
    if (isTouchInterface()) {
        // The frame shows the list as its content and closes when an entry
        // was chosen.
        auto *host = new QDialog;
        auto *layout = new QVBoxLayout(host);
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(menu);
        host->setWindowTitle(menu->windowTitle());
        connect(menu, &QObject::destroyed, host, &QDialog::accept, Qt::QueuedConnection);
        execInFrame(host);
        delete host;
        return;
    }
    std::unique_ptr<QDialog> host(new QDialog(dialogParent()));
    auto *layout = new QVBoxLayout(host.get());
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu);
    host->setWindowTitle(menu->windowTitle());
    connect(menu, &QObject::destroyed, host.get(), &QDialog::accept, Qt::QueuedConnection);
    host->setWindowState(host->windowState() | Qt::WindowMaximized);
    runOnDialogStack(host.get());
}

void MainWindow::on_actionToolTipsMode_triggered()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        action = uiAction(&Ui::MainWindow::actionToolTipsMode);
    VarnelScene *scene = varnelScene();
    if (!scene)
        return;
    if (scene->idLabelMode != 0) {
        scene->idLabelMode = 0;
        if (action)
            action->setChecked(false);
        scene->update();
        return;
    }
    int mode = prefs.toolTipsMode > 2 ? 0 : prefs.toolTipsMode;
    if (mode == 0) {
        ToolTipsModeGuidepost guidepost(dialogParent());
        if (runDialog(&guidepost) != QDialog::Accepted) {
            if (action)
                action->setChecked(false);
            return;
        }
        mode = guidepost.mode();
    }
    if (mode == 1) {
        scene->showAllToolTips();
    } else {
        scene->idLabelMode = 2;
        scene->update();
    }
    if (action)
        action->setChecked(true);
    if (pageView)
        pageView->viewport()->update();
}

} // namespace vq
