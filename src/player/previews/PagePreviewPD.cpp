/*
 * Shows how far the making of thumbnails has got and names the page being worked on. The dialog
 * does no work itself: its owner passes in the number of pages left.
 */
#include "player/previews/PagePreviewPD.h"

#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

namespace vq {

PagePreviewPD::PagePreviewPD(int count, int pageId, QWidget *parent)
    : QProgressDialog(QString(), tr("Zastavit"), 0, count, parent, Qt::Tool)
{
    mainWindow = MainWindow::existing();
    setWindowTitle(tr("Vytváření náhledů"));
    // The dialog stays open over the remaining pages; the owner ends it.
    setAutoReset(false);
    setAutoClose(false);
    setPageLabel(pageId);
}

void PagePreviewPD::setPageLabel(int pageId)
{
    const FilePage *page = openTitle ? openTitle->cachedPage(pageId) : nullptr;
    if (page)
        setLabelText(tr("Aktualizuje se strana ") + openTitle->pageLabel(page->ord));
    else
        setLabelText(tr("Aktualizuje se strana ktera neexistuje"));
}

void PagePreviewPD::setRemaining(int remaining, int pageId)
{
    // With 10 pages in total and 3 remaining the bar stands at 7.
    setValue(maximum() - remaining);
    setPageLabel(pageId);
}

} // namespace vq

#include "moc_PagePreviewPD.cpp"
