// The content-list windows of the navigation panel: kept and shown again in
// the desktop layout, made for one modal run in the touch layout.
#include "player/NavigPanel.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "lists/ShowCatList.h"
#include "lists/ShowChapList.h"
#include "lists/ShowExcList.h"
#include "lists/ShowMediaList.h"
#include "player/PageScroll.h"

#include <QTableView>

namespace vq {

namespace {

// show() alone leaves a list that is already visible where it lies, so raise() and
// activateWindow() bring one covered by other windows to the front.
void raiseList(QWidget *list)
{
    list->show();
    list->raise();
    list->activateWindow();
}

} // namespace

// Takes ownership: the list is deleted as soon as its run in the frame returns. It must come from
// new, be set up beforehand, and not be used by the caller afterwards.
template<typename List>
void NavigPanel::runInFrame(List *list)
{
    prompts::execInFrame(list);
    delete list;
}

void NavigPanel::on_chapListBtn_clicked()
{
    leaveSlideShowMode();
    if (prefs.flag(PrefFlag::tabletOpt)) {
        runInFrame(new ShowChapList);
        return;
    }
    if (!chapList)
        chapList = new ShowChapList;
    raiseList(chapList);
}

void NavigPanel::on_excListBtn_clicked()
{
    leaveSlideShowMode();
    if (prefs.flag(PrefFlag::tabletOpt)) {
        auto *list = new ShowExcList;
        list->followChapter();
        runInFrame(list);
        return;
    }
    // The kept list is made on first use and then reused, so followChapter() runs on each click,
    // not only when the list is created.
    if (!excList)
        excList = new ShowExcList;
    excList->followChapter();
    raiseList(excList);
}

void NavigPanel::showMediaList(const QString &type)
{
    leaveSlideShowMode();
    if (prefs.flag(PrefFlag::tabletOpt)) {
        auto *list = new ShowMediaList(false, 0, -1, -1);
        list->setTypeFilter(type);
        runInFrame(list);
        return;
    }
    if (!mediaList)
        mediaList = new ShowMediaList(false, 0, -1, -1);
    // One kept window serves both types, so the filter is set on each call: asking for "image"
    // after "video" reuses the same list with the other filter.
    mediaList->setTypeFilter(type);
    raiseList(mediaList);
}

void NavigPanel::showCategoryList(int category)
{
    leaveSlideShowMode();
    if (prefs.flag(PrefFlag::tabletOpt)) {
        runInFrame(new ShowCatList(category));
        return;
    }
    // The reference makes the assignment below land in catLists itself. A category not opened
    // before gets a null entry here, and a QPointer whose window has been destroyed is null too,
    // so one test covers both cases.
    QPointer<ShowCatList> &list = catLists[category];
    if (!list)
        list = new ShowCatList(category);
    raiseList(list);
}

// Deleting a null pointer does nothing, so lists that were never opened need no test.
void NavigPanel::closeLists()
{
    delete chapList.data();
    delete excList.data();
    delete mediaList.data();
    for (const QPointer<ShowCatList> &list : qAsConst(catLists))
        delete list.data();
    catLists.clear();
}

void NavigPanel::refreshChapterList()
{
    if (chapList)
        chapList->refresh();
}

void NavigPanel::refreshLists()
{
    // Counts each call, even when no list exists to refresh.
    ++refreshes;
    // The page scroll is reloaded only while the container exists; the lists below are refreshed
    // either way.
    if (container)
        pageScroll->reload();
    if (excList)
        excList->refreshView();
    if (mediaList)
        mediaList->refreshHiddenPages();
    refreshCategoryLists();
}

void NavigPanel::refreshCategoryLists()
{
    for (const QPointer<ShowCatList> &list : qAsConst(catLists))
        if (list)
            list->butApplyFilter_clicked();
}

void NavigPanel::activePageChanged()
{
    if (excList)
        excList->activePageChanged();
    if (mediaList)
        mediaList->activePageChanged();
}

void NavigPanel::playerModeChanged()
{
    if (excList)
        excList->modeChanged();
    if (mediaList)
        mediaList->modeChanged();
}

void NavigPanel::currentUserChanged()
{
    if (mediaList)
        mediaList->reload();
}

void NavigPanel::pageNameChanged(int pageId)
{
    if (excList)
        excList->refreshTypes();
    if (mediaList)
        mediaList->pageNameChanged(pageId);
    for (const QPointer<ShowCatList> &list : qAsConst(catLists))
        if (list)
            list->resort(pageId);
}

// The id does not narrow the work: a change on one page refreshes every category list that still
// exists.
void NavigPanel::pageCategoryChanged(int pageId)
{
    Q_UNUSED(pageId)
    refreshCategoryLists();
}

} // namespace vq
