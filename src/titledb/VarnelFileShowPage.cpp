// Showing the active page on the main scene: a page change or a reload of
// the page shown last, the page's event scripts, the guide lines remembered
// per page and the main window's page controls.
#include "scene/ShownPage.h"
#include "titledb/VarnelFile.h"

#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "player/PreviewDock.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "script/ScriptHost.h"
#include "titledb/FilePage.h"
#include "tools/Shield.h"

#include <QAction>
#include <QMetaObject>

namespace vq {

namespace {

VarnelScene *showPageMainScene()
{
    if (!MainWindow::exists())
        return nullptr;
    return qobject_cast<VarnelScene *>(shownpage::scene());
}

} // namespace

void VarnelFile::storeGuideLines(int pageId)
{
    VarnelScene *scene = showPageMainScene();
    if (!scene)
        return;
    QPair<QList<double>, QList<double>> lines;
    scene->alignToGuideLines(lines.first, lines.second);
    pageGuideLines.insert(pageId, lines);
}

void VarnelFile::restoreGuideLines(int pageId)
{
    VarnelScene *scene = showPageMainScene();
    if (!scene)
        return;
    const QPair<QList<double>, QList<double>> lines = pageGuideLines.value(pageId);
    scene->setGuideLines(lines.first, lines.second);
}

void VarnelFile::showActPage()
{
    // The page's items go with the scene: the item whose script asked for
    // the page is still on the stack below that script.
    if (ScriptHost::isEvaluating()) {
        ScriptHost::afterEvaluations(this, [this]() { showActPage(); });
        return;
    }
    Shield::hideShield();
    ScriptFunc::printedTexts.clear();
    ScriptFunc::onceAnimationKeys.clear();
    if (!hasPages())
        return;
    const FilePage *page = pageById(activePageId_);
    if (!page)
        return;
    // Without a page scene there is nothing to show the page on.
    VarnelScene *scene = showPageMainScene();
    if (!scene)
        return;
    MainWindow *window = MainWindow::instance();

    storeGuideLines(lastShownPageId);
    const bool pageChange = activePageId_ != lastShownPageId;
    const int gridType = page->gridType;
    const bool exercise = page->exc;
    const bool hidden = page->hidden;
    const bool mainPage = page->sub.isEmpty();
    // The emptying and the filling each pause the scene's index for a page
    // large enough to pay for it.
    if (pageChange) {
        lastShownPageId = activePageId_;
        scene->clearForNextPage();
        window->resetPageTools();
        // Detail windows show items of the page left, however it was left
        // (page strip, jump, list or script).
        window->closeDetailWindows();
        itemDetailStates.clear();
        groupDetailStates.clear();
        pageLoadScriptItem = nullptr;
    }
    pageReloadScriptItem = nullptr;
    dragScriptItem = nullptr;
    dropScriptItem = nullptr;
    loadPage(scene, activePageId_, gridType);
    scheduleReadPagesAhead();

    // Previews are refreshed only for main pages of a title that can be written.
    scene->setPageId(titlecontext::titleWritable() && !readOnly && mainPage ? activePageId_ : 0);
    if (pageChange && pageLoadScriptItem)
        QMetaObject::invokeMethod(pageLoadScriptItem.data(), "slot_doAction", Qt::QueuedConnection);
    if (pageReloadScriptItem)
        QMetaObject::invokeMethod(pageReloadScriptItem.data(), "slot_doAction", Qt::QueuedConnection);
    scene->applyFreeHandVisibility(activePageId_);
    scene->moveLayerToFront(window->currentUserLogin());
    window->checkGridAction(gridType, false);
    window->applyGuideLinesAction();
    window->uncheckShowHiddenItems();
    restoreGuideLines(lastShownPageId);
    QAction *excAction = scene->actionSetPageAsExc ? scene->actionSetPageAsExc.data()
                                                   : window->pageViewAction("actionSetPageAsExc");
    QAction *hideAction = scene->actionHidePage ? scene->actionHidePage.data()
                                                : window->pageViewAction("actionHidePage");
    excAction->setChecked(exercise);
    hideAction->setChecked(hidden);
    PreviewDock::activePageChanged();
    PreviewDock::pageShown();
    if (pageChange && !scene->handTurnInProgress)
        window->fitToView();
}

} // namespace vq
