/*
 * Makes the stored previews of the title's pages one after another while showing the progress. The
 * first showing starts slot_start, which collects the pages and creates a scene with its view;
 * slot_createOne then handles one page per call and schedules the next through the event loop, so
 * the dialog can repaint in between. The page ids, the index and the waiting flag carry the state
 * from call to call, and finishWork ends the run.
 */
#include "player/ProgressDialogCreatePagePrevs.h"

#include "player/previews/PagePreview.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QEvent>
#include <QPixmap>
#include <QTimer>

#include <algorithm>

namespace vq {

ProgressDialogCreatePagePrevs::ProgressDialogCreatePagePrevs(QWidget *parent)
    : QProgressDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setLabelText(QString());
    setCancelButton(nullptr);
    // A range of 0 to 0 shows a busy indicator until slot_start knows the number of pages.
    setRange(0, 0);
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(tr("Vytváření náhledů"));
}

ProgressDialogCreatePagePrevs::~ProgressDialogCreatePagePrevs()
{
    // The scene and the view are created together, so testing one is enough; neither exists if no
    // page needed a preview.
    if (scene) {
        scene->deleteLater();
        view->deleteLater();
    }
}

void ProgressDialogCreatePagePrevs::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // A dialog may be shown more than once, but the work must start only once.
    if (started)
        return;
    started = true;
    QTimer::singleShot(100, this, &ProgressDialogCreatePagePrevs::slot_start);
}

bool ProgressDialogCreatePagePrevs::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // Swallowing the keys also keeps Escape from dismissing the dialog, and closing is refused
    // while the work runs.
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || (type == QEvent::Close && busy)) {
        event->ignore();
        return true;
    }
    return QProgressDialog::event(event);
}

void ProgressDialogCreatePagePrevs::finishWork()
{
    // Must come before close(), since event() refuses a Close event while busy is set.
    busy = false;
    close();
}

void ProgressDialogCreatePagePrevs::slot_start()
{
    pageIds.clear();
    index = 0;
    if (openTitle) {
        // Sub-pages and pages of a category with a fixed picture get none.
        for (auto it = openTitle->pagesCache().constBegin(); it != openTitle->pagesCache().constEnd(); ++it) {
            if (it.value()->sub.isEmpty() && !openTitle->pageCategoryPreview(it.key()))
                pageIds.append(it.key());
        }
        // Pages are handled in the order of the title, not in that of the cache.
        std::sort(pageIds.begin(), pageIds.end(),
                  [](int a, int b) { return openTitle->pageOrd(a) < openTitle->pageOrd(b); });
    }
    if (pageIds.isEmpty()) {
        finishWork();
        return;
    }
    setMaximum(pageIds.size());
    setValue(0);
    setLabelText(tr("Aktualizuje se strana ") + openTitle->pageLabelById(pageIds.first()));
    view = new FreeHandView;
    scene = new VarnelScene(view, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    // The same slot serves the timer and this signal; the waiting flag tells it which step is due.
    connect(scene, &VarnelScene::webViewsDone, this, &ProgressDialogCreatePagePrevs::slot_createOne);
    QTimer::singleShot(100, this, &ProgressDialogCreatePagePrevs::slot_createOne);
}

void ProgressDialogCreatePagePrevs::slot_createOne()
{
    // A call that arrives after the work has ended does nothing.
    if (!busy || index >= pageIds.size())
        return;
    // The title is tested at each step, because it may have been closed between two calls.
    if (!openTitle) {
        finishWork();
        return;
    }
    const int id = pageIds.at(index);
    // A page with web views takes two calls: the first loads it and returns with the index
    // unchanged, the second skips the loading and renders it.
    if (!waiting) {
        loadPageForPreview(scene, id);
        // The scene calls again once the page's web views have loaded.
        if (scene->waitForWebViews()) {
            waiting = true;
            return;
        }
    } else {
        waiting = false;
    }
    bool stored = false;
    renderPagePreview(scene, id, &stored);
    // The page's state is reset only if its preview was really stored; the run goes on to the next
    // page either way.
    if (stored) {
        if (FilePage *page = openTitle->pageById(id))
            page->previewState = -1;
    }
    ++index;
    if (index >= pageIds.size()) {
        finishWork();
        return;
    }
    // The value is the number of pages done: with 3 pages it shows 0, 1 and 2, and after the third
    // the dialog closes instead.
    setValue(index);
    setLabelText(tr("Aktualizuje se strana ") + openTitle->pageLabelById(pageIds.at(index)));
    QTimer::singleShot(100, this, &ProgressDialogCreatePagePrevs::slot_createOne);
}

} // namespace vq

#include "moc_ProgressDialogCreatePagePrevs.cpp"
