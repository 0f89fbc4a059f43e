// Making another page of the open title current, at once or from the event
// loop, and the history of the pages shown that jumps and scripts step back in.
#include "MainWindow.h"

#include "titledb/VarnelFile.h"

#include <QMetaObject>

namespace vq {

namespace {

// The history holds page ids of one title: when another title is open than
// the one it was kept for, it is emptied first.
void pageSwitchFollowTitle(MainWindow *window)
{
    if (window->pageHistoryTitle.data() == static_cast<QObject *>(openTitle))
        return;
    window->clearPageHistory();
    window->pageHistoryTitle = openTitle;
}

} // namespace

bool MainWindow::gotoPage(int pageId)
{
    if (!openTitle)
        return false;
    if (pageId == openTitle->activePageId())
        return openTitle->holdsPage(pageId);
    // An unknown id leaves the title, its undo log and the views as they were.
    if (openTitle->setActivePage(pageId) < 0)
        return false;
    refreshPageViews();
    return true;
}

void MainWindow::setCurrentPageId(int ord)
{
    if (!openTitle)
        return;
    const int pageId = openTitle->pageIdByOrd(ord);
    // A sheet the title does not have is not queued: there is nothing to show.
    if (pageId < 0 || pageId == openTitle->activePageId())
        return;
    QMetaObject::invokeMethod(this, "slot_setCurrentPageIdForce", Qt::QueuedConnection, Q_ARG(int, pageId));
}

void MainWindow::slot_setCurrentPageIdForce(int pageId)
{
    // The title may have been closed or replaced, or the page deleted, while
    // the request waited in the event loop.
    if (!openTitle || openTitle->setActivePage(pageId) < 0)
        return;
    refreshPageViews();
}

int MainWindow::pageHistoryBack()
{
    // A history kept for another title is no history of this one.
    if (!openTitle || pageHistoryTitle.data() != static_cast<QObject *>(openTitle))
        return -1;
    // An index left beyond the end by an outside change is brought back first.
    if (pageHistoryIndex >= pageHistory.size())
        pageHistoryIndex = pageHistory.size() - 1;
    if (pageHistoryIndex < 1)
        return -1;
    --pageHistoryIndex;
    return openTitle->pageOrd(pageHistory.at(pageHistoryIndex));
}

void MainWindow::recordPageInHistory()
{
    if (!openTitle)
        return;
    pageSwitchFollowTitle(this);
    pageHistoryIndex = pageHistory.size() - 1;
    const int active = openTitle->activePageId();
    if (!openTitle->holdsPage(active))
        return;
    if (pageHistory.isEmpty() || pageHistory.last() != active) {
        pageHistory.append(active);
        ++pageHistoryIndex;
    }
}

void MainWindow::clearPageHistory()
{
    pageHistory.clear();
    pageHistoryIndex = -1;
}

void MainWindow::addShownPageToHistory()
{
    if (!openTitle)
        return;
    pageSwitchFollowTitle(this);
    const int active = openTitle->activePageId();
    if (!openTitle->holdsPage(active))
        return;
    if (pageHistoryIndex < 0 || pageHistory.isEmpty()) {
        pageHistory = QList<int>{active};
        pageHistoryIndex = 0;
        return;
    }
    if (pageHistoryIndex >= pageHistory.size())
        pageHistoryIndex = pageHistory.size() - 1;
    // Going back moves the index before the page is shown.
    if (pageHistory.at(pageHistoryIndex) == active)
        return;
    ++pageHistoryIndex;
    // The pages ahead of the position are dropped.
    while (pageHistory.size() > pageHistoryIndex)
        pageHistory.removeLast();
    pageHistory.append(active);
}

QString MainWindow::controllerPageListText() const
{
    return parentPageState;
}

} // namespace vq
