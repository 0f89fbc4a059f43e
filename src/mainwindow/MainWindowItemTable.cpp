// What the main window keeps per item and per page of the open title: the
// edited pictures waiting for the next save and the history of visited pages.
#include "MainWindow.h"

#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

namespace vq {

void MainWindow::clearItemTable()
{
    if (!itemTable.isEmpty() && openTitle) {
        FilePage *page = openTitle->pagesCache.value(openTitle->activePageId(), nullptr);
        if (page)
            page->previewState = 1;
    }
    itemTable.clear();
    itemTableStep = 0;
}

void MainWindow::prunePageHistory()
{
    if (!openTitle)
        return;
    for (int i = pageHistory.size() - 1; i >= 0; --i) {
        if (openTitle->pagesCache.contains(pageHistory.at(i)))
            continue;
        pageHistory.removeAt(i);
        if (i <= pageHistoryPos)
            --pageHistoryPos;
    }
}

} // namespace vq
