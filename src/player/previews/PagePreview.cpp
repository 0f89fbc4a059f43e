/*
 * Lists the visible main pages of the open title as thumbnails, renders the missing ones and
 * offers page actions on a press. The first show leads through build to initDisp, which takes
 * fixed or stored pictures and hands the gaps to generatePreview, directly for one page or through
 * a timer and a progress dialog for several. A page with web views finishes later in
 * slot_webViewsDone, and waitingIndex holds its entry until then. The entries belong to this
 * class, while rows holds the same pointers for the model, so rows has to be emptied and announced
 * before entries are deleted.
 */
#include "player/previews/PagePreview.h"

#include "app/Prompts.h"
#include "player/previews/PagePreviewModel.h"
#include "player/previews/PagePreviewPD.h"
#include "player/previews/PagePreviewSID.h"
#include "player/previews/PagePreviewTV.h"
#include "titledb/TitleContext.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/SharedTextPage.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/CachedPixmap.h"
#include "titledb/ClipboardText.h"
#include "titledb/FilePage.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"
#include "items/ItemGeometry.h"
#include "util/WriteFailure.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSize>
#include <QSpacerItem>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>
#include <QtGlobal>

#include <cmath>

namespace vq {

const QColor currentPageColor = highlightColor();

namespace {

// The width of the thumbnails stored in the title.
const int pagePreviewWidth = 212;

} // namespace

// Scales the page's height to the given width: a page of 1000 x 800 at width 212 gives 169.6,
// rounded to 170. An unknown or empty page gives 1, so callers get a positive height in every
// case.
int PagePreview::pictureHeight(int width, int pageId)
{
    if (!openTitle)
        return 1;
    const QSize page = openTitle->pageSize(pageId);
    if (page.width() <= 0)
        return 1;
    const double height = std::round(double(width) * page.height() / page.width());
    // Written as a negated comparison so that a NaN also ends here; the cap below keeps the
    // conversion to int in range.
    if (!(height >= 1.0))
        return 1;
    return int(qMin(height, 2147483647.0));
}

// The picture is returned even when the title did not take it; stored is the way to learn that,
// and it is already false on the early returns.
QPixmap renderPagePreview(VarnelScene *scene, int pageId, bool *stored)
{
    if (stored)
        *stored = false;
    if (!scene || !openTitle)
        return QPixmap();
    // Drawn at the preview's size: the whole page is never rendered only to
    // be scaled down.
    const QPixmap preview =
        scene->renderPageScaled(pagePreviewWidth, PagePreview::pictureHeight(pagePreviewWidth, pageId));
    if (preview.isNull())
        return QPixmap();
    const bool taken = openTitle->setPagePreview(pageId, preview);
    if (stored)
        *stored = taken;
    return preview;
}

// Fills the scene with the page but renders nothing; renderPagePreview has to follow, after any
// web views are done.
void loadPageForPreview(VarnelScene *scene, int pageId)
{
    if (!scene || !openTitle)
        return;
    // The three switches are global or belong to the window, so their earlier values are put back
    // rather than simply set to false: a caller may have had them on already.
    const bool wasOffscreen = MainWindow::renderingOffscreen;
    MainWindow::renderingOffscreen = true;
    // The pictures are prepared while the page loads, not later from the
    // event loop: the preview is rendered before that runs again.
    MainWindow *window = MainWindow::existing();
    const bool wasImmediate = window && window->immediatePostprocessing;
    if (window)
        window->immediatePostprocessing = true;
    const bool wasOffline = WebItem::offlineRendering;
    WebItem::offlineRendering = true;
    {
        // The texts are drawn from the shared page as they are laid out, for
        // the scale and hints the thumbnail is rendered with
        // (renderPagePreview).
        const int pageWidth = openTitle->pageSize(pageId).width();
        // The scale matches the later rendering: a page 1060 wide gives 212 / 1060 = 0.2. The
        // scope object must live until the page is loaded, hence the inner block.
        const SharedTextPage::ThumbnailScope texts(
            scene, pageWidth > 0 ? double(pagePreviewWidth) / pageWidth : 1.0,
            QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        openTitle->loadPageToScene(scene, pageId);
    }
    WebItem::offlineRendering = wasOffline;
    if (window)
        window->immediatePostprocessing = wasImmediate;
    MainWindow::renderingOffscreen = wasOffscreen;
    // Items turned by exactly -90 degrees are drawn turned by -270 degrees
    // with their picture upside down: the page looks the same.
    const QList<QGraphicsItem *> items = scene->items();
    // Mirroring both ways is a half turn, and -270 + 180 = -90, so the picture keeps its
    // direction. Only the two picture types are handled; other items keep their rotation, since
    // nothing would make up for the half turn.
    for (QGraphicsItem *item : items) {
        if (item->rotation() != -90.0)
            continue;
        if (auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item)) {
            picture->setImage(picture->cachedImage().mirrored(true, true));
        } else if (auto *pixmapItem = dynamic_cast<QGraphicsPixmapItem *>(item)) {
            pixmapItem->setPixmap(QPixmap::fromImage(pixmapItem->pixmap().toImage().mirrored(true, true)));
        } else {
            continue;
        }
        setItemRotation(item, -270.0);
    }
}

namespace {

// The caption rows: taller in touch mode, where fingers press them.
int pagePreviewLabelRowHeight()
{
    // The product is cut, not rounded: a tool size of 50 gives 27.
    return prompts::isTouchInterface() ? int(0.55 * prefs.tabletToolsSize) : 24;
}

// A fixed picture for the page's category that can be shown; null otherwise.
QPixmap pagePreviewFixedPicture(int pageId, QString *path)
{
    // path is written only together with a usable picture, so a caller's empty path stays empty
    // when the result is null.
    const QString *source = openTitle ? openTitle->pageCategoryPreview(pageId) : nullptr;
    if (!source)
        return QPixmap();
    const QPixmap picture = cachedPixmap(*source);
    if (picture.width() <= 0 || picture.height() <= 0)
        return QPixmap();
    if (path)
        *path = *source;
    return picture;
}

} // namespace

PagePreview::PagePreview(QWidget *dock)
    : dock(dock)
{
    // Null when there is no main window yet; the slots test it before each use.
    mainWindow = MainWindow::existing();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PagePreview"));
    resize(283, 500);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    leGo = new QLineEdit(this);
    leGo->setObjectName(QStringLiteral("leGo"));
    leGo->setMaximumWidth(40);
    butGo = new QPushButton(this);
    butGo->setObjectName(QStringLiteral("butGo"));
    butGo->setMaximumWidth(40);
    cbAddJumps = new QCheckBox(this);
    cbAddJumps->setObjectName(QStringLiteral("cbAddJumps"));
    horizontalLayout->addWidget(leGo);
    horizontalLayout->addWidget(butGo);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(cbAddJumps);
    verticalLayout->addLayout(horizontalLayout);
    butGo->setText(QCoreApplication::translate("PagePreview", "Jdi"));
    cbAddJumps->setText(QCoreApplication::translate("PagePreview", "Navazující strany"));
    setWindowTitle(QCoreApplication::translate("PagePreview", "Náhled stránek"));
    connect(butGo, &QPushButton::clicked, this, &PagePreview::on_butGo_clicked);
    // The go-to field has no place in the tab.
    leGo->hide();
    butGo->hide();
    cbAddJumps->hide();

    table = new PagePreviewTV(this);
    // The model gets pointers to rows and highlightPageId, not copies. Whoever changes either must
    // announce it through the model, or the view keeps showing the old state.
    model = new PagePreviewModel(&rows, &highlightPageId);
    table->setModel(model);
    // Columns 1 and 3 are as narrow as the rows above and below a picture, so together they frame
    // the picture in column 2.
    table->setColumnWidth(1, 3);
    table->setColumnWidth(3, 3);
    verticalLayout->addWidget(table);

    actInsSub = new QAction(tr("Přidat doplňkovou stránku"), this);
    actDuplicate = new QAction(tr("Zduplikovat"), this);
    actDeletePage = new QAction(tr("Odstranit"), this);
    actDeleteSubPage = new QAction(tr("Odstranit"), this);
    // Queued, so an action's slot starts from the event loop and not inside the menu's own signal.
    // The list can change in between, which is why prepareMenuPage checks the row again.
    connect(actInsSub, &QAction::triggered, this, &PagePreview::slot_insSub, Qt::QueuedConnection);
    connect(actDuplicate, &QAction::triggered, this, &PagePreview::slot_duplicateSub, Qt::QueuedConnection);
    connect(actDeletePage, &QAction::triggered, this, &PagePreview::slot_delete, Qt::QueuedConnection);
    connect(actDeleteSubPage, &QAction::triggered, this, &PagePreview::slot_delete, Qt::QueuedConnection);
    pageMenu = new QMenu(this);
    pageMenu->addAction(actInsSub);
    pageMenu->addAction(actDeletePage);
    subPageMenu = new QMenu(this);
    subPageMenu->addAction(actDuplicate);
    subPageMenu->addAction(actDeleteSubPage);
}

PagePreview::~PagePreview()
{
    // clearAll still announces through the model, so the model is detached from the table and
    // deleted only afterwards.
    clearAll();
    table->setModel(nullptr);
    delete model;
}

void PagePreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (built)
        return;
    // Set before the call, because build does nothing while built is false. Later shows keep the
    // existing list.
    built = true;
    build();
}

// Stops the timer and the waiting scene first, as both refer to entries by index. The scene and
// view go through deleteLater, and the cleared pointers make the next rendering create new ones.
void PagePreview::clearAll()
{
    progressCanceled();
    rows.clear();
    if (model)
        model->announceLayout();
    qDeleteAll(entries);
    entries.clear();
    if (renderScene) {
        renderScene->deleteLater();
        renderView->deleteLater();
        renderScene = nullptr;
        renderView = nullptr;
    }
}

// Unlike build alone this also drops the render scene. Before the first show it leaves the list
// empty, and showEvent builds it.
void PagePreview::reload()
{
    clearAll();
    build();
}

void PagePreview::build()
{
    if (!built)
        return;
    progressCanceled();
    rows.clear();
    model->announceLayout();
    qDeleteAll(entries);
    entries.clear();
    if (openTitle) {
        // The map sorts by ord, so the entries come out in page order whatever the order of the
        // cache. Hidden pages and sub pages get no entry, and of two pages with the same ord only
        // the one inserted last stays.
        QMap<int, int> byOrd;
        for (auto it = openTitle->pagesCache().constBegin(); it != openTitle->pagesCache().constEnd(); ++it) {
            const FilePage *page = it.value();
            if (page && !page->hidden && page->sub.isEmpty())
                byOrd.insert(page->ord, it.key());
        }
        for (int pageId : qAsConst(byOrd))
            entries.append(new PagePreviewSID(pageId));
    }
    initDisp(true);
}

void PagePreview::initDisp(bool)
{
    // From here rows and entries have the same length and order, so an index found in one fits the
    // other.
    rows = entries;
    highlightPageId = 0;
    if (openTitle) {
        highlightPageId = openTitle->activePageId();
        if (const FilePage *active = openTitle->cachedPage(highlightPageId)) {
            // Sub pages have no entry, so an active sub page highlights its master.
            if (!active->sub.isEmpty())
                highlightPageId = active->masterId;
        }
    }
    model->announceLayout();
    const int n = rows.size();
    // The current cell is parked in the row after the last entry, which is hidden again at once,
    // so no page cell is current. With 4 entries this is row 21.
    const int keeper = 5 * n + 1;
    table->setRowHidden(keeper, false);
    table->setCurrentIndex(model->index(keeper, 0));
    table->setRowHidden(keeper, true);
    table->setRowHeight(0, 27);
    if (n == 0)
        return;
    labelRowHeight = pagePreviewLabelRowHeight();
    // Each entry takes five table rows after the top margin: frame, picture, frame, caption and
    // gap. Entry 2 thus starts at row 11 and ends with its gap at row 15; the picture row is not
    // sized in this loop.
    for (int k = 0; k < n; ++k) {
        table->setRowHeight(5 * k + 1, 3);
        table->setRowHeight(5 * k + 3, 3);
        table->setRowHeight(5 * k + 4, labelRowHeight);
        table->setRowHeight(5 * k + 5, 30);
    }
    table->fitColumns();
    int missing = 0;
    int lowest = -1;
    // Runs backwards, so lowest ends on the first entry without a picture, the same one tic picks
    // first.
    for (int k = n - 1; k >= 0; --k) {
        PagePreviewSID *entry = entries.at(k);
        QString path;
        // A fixed picture for the category comes before the stored preview; path stays empty for a
        // stored one.
        QPixmap picture = pagePreviewFixedPicture(entry->pageId, &path);
        if (picture.isNull())
            picture = VarnelFile::getPagePreview(entry->pageId);
        if (picture.width() > 0 && picture.height() > 0) {
            entry->outdated = false;
            entry->pixmap = picture;
            entry->scaled = picture;
            entry->source = path;
        } else {
            ++missing;
            lowest = k;
        }
        // The entry itself paints its picture row. The table does not own its delegates, so
        // entries must be deleted here.
        table->setItemDelegateForRow(rowOfEntry(k), entry);
    }
    // Without write access nothing is rendered and the gaps stay. A single missing page is made at
    // once, with no dialog.
    if (missing > 0 && titlecontext::titleWritable()) {
        if (missing == 1)
            generatePreview(lowest);
        else
            startProgress(missing, entries.at(lowest)->pageId);
    }
    scrollToPage(highlightPageId);
}

// Heights depend on each page's own proportions, with 2 pixels added: a page of 1000 x 800 at
// width 212 gets a row of 172.
void PagePreview::setPictureRowHeights(int pictureWidth)
{
    for (int k = 0; k < rows.size(); ++k)
        table->setRowHeight(rowOfEntry(k), pictureHeight(pictureWidth, rows.at(k)->pageId) + 2);
}

void PagePreview::refit()
{
    table->fitColumns();
}

// An id without an entry leaves the scroll position as it is.
void PagePreview::scrollToPage(int pageId)
{
    for (int k = rows.size() - 1; k >= 0; --k) {
        if (rows.at(k)->pageId == pageId) {
            table->scrollTo(model->index(rowOfEntry(k), 2), QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void PagePreview::followActivePage()
{
    if (!openTitle)
        return;
    const FilePage *active = openTitle->cachedPage(openTitle->activePageId());
    if (!active)
        return;
    const int id = active->sub.isEmpty() ? openTitle->activePageId() : active->masterId;
    // Going from one sub page to another of the same master ends here, since the highlight does
    // not move.
    if (id == highlightPageId)
        return;
    highlightPageId = id;
    if (!rows.isEmpty())
        model->announceRange(0, 1, 5 * rows.size(), 3);
    // After a click in the list the page is already under the mouse, and centring it would move
    // the list away.
    if (!clickInProgress)
        scrollToPage(id);
}

// No run may be active here, because timer and progress are overwritten; build and markOutdated
// call progressCanceled first. With a tick every 50 ms the event loop runs between pages, so the
// dialog can repaint and be cancelled.
void PagePreview::startProgress(int count, int pageId)
{
    progress = new PagePreviewPD(count, pageId, dock);
    connect(progress, &QProgressDialog::canceled, this, &PagePreview::progressCanceled);
    progress->show();
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &PagePreview::tic);
    timer->start(50);
}

void PagePreview::tic()
{
    // One page at a time: the scene is still waiting for web views, and loading another page now
    // would disturb it.
    if (waitingIndex >= 0)
        return;
    int index = -1;
    for (int k = 0; k < entries.size(); ++k) {
        if (entries.at(k)->isPending()) {
            index = k;
            break;
        }
    }
    if (index < 0) {
        progressCanceled();
        return;
    }
    generatePreview(index);
    // The picture comes later through slot_webViewsDone, so the entry being still pending is no
    // failure here.
    if (waitingIndex != -1)
        return;
    // A page that gave no picture (it left the title, or nothing could be
    // rendered) would be tried at every tick: the making stops instead.
    if (index < entries.size() && entries.at(index)->isPending()) {
        progressCanceled();
        return;
    }
    for (int k = index + 1; k < entries.size(); ++k) {
        if (entries.at(k)->isPending())
            return;
    }
    progressCanceled();
}

// Ends in one of three ways: a fixed picture is stored without rendering, a page without web views
// is rendered at once, or waitingIndex is set and slot_webViewsDone completes the work. An early
// return leaves the entry pending, which tic takes as a reason to stop.
void PagePreview::generatePreview(int index)
{
    if (index < 0 || index >= entries.size() || !entries.at(index)->isPending() || !openTitle)
        return;
    const int pageId = entries.at(index)->pageId;
    // Never a thumbnail under the id of a page the open title does not have.
    if (!openTitle->cachedPage(pageId))
        return;
    QString path;
    const QPixmap fixed = pagePreviewFixedPicture(pageId, &path);
    if (!fixed.isNull()) {
        storePicture(index, fixed, path);
        return;
    }
    // Created on first need and used again for the following pages until clearAll.
    if (!renderScene) {
        renderView = new FreeHandView;
        renderScene = new VarnelScene(renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
        renderView->setScene(renderScene);
        connect(renderScene, &VarnelScene::webViewsDone, this, &PagePreview::slot_webViewsDone);
    }
    loadPageForPreview(renderScene, pageId);
    if (renderScene->waitForWebViews()) {
        waitingIndex = index;
        return;
    }
    storePicture(index, renderAndStore(pageId), QString());
}

QPixmap PagePreview::renderAndStore(int pageId)
{
    // Counts attempts, including those that give a null picture.
    ++rendered;
    return renderPagePreview(renderScene, pageId);
}

// An empty source marks a picture that was rendered; setPagePicture compares against it. The
// progress is updated last, because it counts what is still pending and may end the run.
void PagePreview::storePicture(int index, const QPixmap &picture, const QString &source)
{
    PagePreviewSID *entry = entries.at(index);
    entry->outdated = false;
    entry->pixmap = picture;
    entry->scaled = picture;
    entry->source = source;
    model->announceCell(rowOfEntry(index), 2);
    updateProgress();
}

void PagePreview::slot_webViewsDone()
{
    // After progressCanceled the index is -1, so a late signal changes nothing.
    if (waitingIndex < 0 || waitingIndex >= entries.size())
        return;
    // Kept in a local, as the member must be free again before the next tick may go on. If the
    // page has left the title its entry stays pending, and the next tick stops the run.
    const int index = waitingIndex;
    waitingIndex = -1;
    if (!openTitle || !openTitle->cachedPage(entries.at(index)->pageId)) {
        updateProgress();
        return;
    }
    storePicture(index, renderAndStore(entries.at(index)->pageId), QString());
}

// Counts afresh instead of subtracting one, so pictures that arrive by other ways, as through
// setPagePicture, are included. progress is null when a single page was made without a dialog.
void PagePreview::updateProgress()
{
    int count = 0;
    int lowest = -1;
    for (int k = 0; k < entries.size(); ++k) {
        if (entries.at(k)->isPending()) {
            if (lowest < 0)
                lowest = k;
            ++count;
        }
    }
    if (count == 0) {
        progressCanceled();
        return;
    }
    if (progress)
        progress->setRemaining(count, entries.at(lowest)->pageId);
}

// Ends a run whether it was finished, cancelled or replaced, and does nothing harmful when none is
// active. Entries without a picture stay pending, so a later run can take them up.
void PagePreview::progressCanceled()
{
    delete timer;
    timer = nullptr;
    // A rendering given up delivers nothing.
    if (renderScene)
        renderScene->stopWaitingForWebViews();
    waitingIndex = -1;
    if (progress) {
        // Disconnected first, so the dialog's end cannot call this method again; deleted later,
        // since this may be running from the dialog's own canceled signal.
        progress->disconnect(this);
        progress->deleteLater();
        progress = nullptr;
    }
}

void PagePreview::markOutdated(const QList<int> &pageIds)
{
    QList<PagePreviewSID *> marked;
    for (PagePreviewSID *entry : qAsConst(entries)) {
        if (pageIds.contains(entry->pageId))
            marked << entry;
    }
    // Returns before the running work is stopped, so ids outside the list do not interrupt it.
    if (marked.isEmpty())
        return;
    progressCanceled();
    for (PagePreviewSID *entry : qAsConst(marked))
        entry->outdated = true;
    // Counts all pending entries, not just the marked ones: two left from the stopped run and one
    // newly marked make a dialog for 3.
    int count = 0;
    int lowest = -1;
    for (int k = 0; k < entries.size(); ++k) {
        if (entries.at(k)->isPending()) {
            if (lowest < 0)
                lowest = k;
            ++count;
        }
    }
    startProgress(count, entries.at(lowest)->pageId);
}

// source goes both ways: a path that cannot be shown is cleared for the caller, and the stored
// preview is used instead. If that is missing too, the entry keeps its present picture.
void PagePreview::setPagePicture(int pageId, QString &source)
{
    int index = -1;
    for (int k = entries.size() - 1; k >= 0; --k) {
        if (entries.at(k)->pageId == pageId) {
            index = k;
            break;
        }
    }
    if (index < 0)
        return;
    PagePreviewSID *entry = entries.at(index);
    QPixmap picture;
    if (!source.isEmpty()) {
        // The same fixed picture is already shown, so neither the cell nor the progress needs an
        // update.
        if (source == entry->source)
            return;
        picture = cachedPixmap(source);
        if (picture.width() <= 0 || picture.height() <= 0)
            source.clear();
    }
    if (source.isEmpty())
        picture = VarnelFile::getPagePreview(pageId);
    if (picture.width() <= 0 || picture.height() <= 0)
        return;
    const bool wasPending = entry->isPending();
    entry->outdated = false;
    entry->pixmap = picture;
    entry->scaled = picture;
    entry->source = source;
    model->announceCell(rowOfEntry(index), 2);
    // Only an entry that was still waiting changes the remaining count.
    if (wasPending)
        updateProgress();
}

// Holds clickInProgress for the length of the refresh, so followActivePage moves the highlight
// without scrolling.
void PagePreview::showActivePage()
{
    clickInProgress = true;
    if (mainWindow)
        mainWindow->refreshPageViews();
    clickInProgress = false;
}

void PagePreview::pressAt(const QPoint &pos, Qt::MouseButton button, const QPoint &globalPos)
{
    const QModelIndex cell = table->indexAt(pos);
    // Only the rows from the picture to the caption react. With 4 entries, row 13 has remainder 3
    // and belongs to entry 13 / 5 = 2, while row 10 is a gap and row 11 a frame, and both are
    // ignored.
    if (!cell.isValid() || cell.row() < 1 || cell.row() > 5 * rows.size() || (cell.row() % 5) < 2)
        return;
    const int k = cell.row() / 5;
    if (k >= rows.size() || !openTitle)
        return;
    const int pageId = rows.at(k)->pageId;
    if (button == Qt::RightButton) {
        const FilePage *page = openTitle->cachedPage(pageId);
        if (!page)
            return;
        // A right press only remembers the entry; the page becomes active when an action is
        // chosen, so closing the menu changes nothing.
        menuRow = k;
        if (page->masterId > 0) {
            subPageMenu->popup(globalPos);
        } else {
            // The last page in the list and a page with sub pages cannot be deleted from here.
            actDeletePage->setEnabled(rows.size() > 1 && !openTitle->hasSubPages(pageId));
            pageMenu->popup(globalPos);
        }
        return;
    }
    if (openTitle->setActivePage(pageId) != -1)
        showActivePage();
}

// The main window's actions take no page id, so the menu's page has to be active before they run.
// False means that the entry is gone or the page could not be activated, and the caller must then
// do nothing.
bool PagePreview::prepareMenuPage()
{
    if (menuRow < 0 || menuRow >= rows.size() || !openTitle)
        return false;
    const int pageId = rows.at(menuRow)->pageId;
    if (pageId != openTitle->activePageId()) {
        if (openTitle->setActivePage(pageId) == -1)
            return false;
        showActivePage();
    }
    return true;
}

void PagePreview::slot_insSub()
{
    if (prepareMenuPage() && mainWindow)
        mainWindow->on_actionInsSubPage_triggered();
}

void PagePreview::slot_delete()
{
    if (prepareMenuPage() && mainWindow)
        mainWindow->on_actionDeletePage_triggered();
}

// Leaves whatever it managed to write when it fails; the caller's savepoint has to take that back.
bool PagePreview::writeDuplicate(const FilePage &copy, const QString &items, QString &reason)
{
    // The first write the title refuses names the reason: read it before
    // anything else runs on the connection.
    const auto refused = [&](const QString &own) {
        reason = own.isEmpty() ? openTitle->refusedWriteReason() : own;
        return false;
    };
    const int newId = openTitle->insertSubPage(copy.masterId);
    if (newId == -1)
        return refused(openTitle->lastInsertFailure());
    // The chain stops at the first refused setter, so the reason read afterwards belongs to that
    // write.
    if (!openTitle->setPageHidden(newId, copy.hidden) || !openTitle->setPageCategory(newId, copy.catId)
        || !openTitle->setPageGridType(newId, copy.gridType) || !openTitle->setPageExc(newId, copy.exc != 0)
        || !openTitle->setPageIconData(newId, copy.iconText)
        || !openTitle->setPageScaleUnit(newId, copy.scale, copy.unit)
        || !openTitle->setPageSize(newId, copy.width, copy.height, copy.fitHeight)
        || openTitle->setLetterCoords(copy.letters, copy.letterCoords, newId) == -1)
        return refused(QString());
    // Pasting names no target page, so the new page must be active first. A failure here gives no
    // reason.
    if (openTitle->setActivePage(newId) == -1)
        return false;
    // A page without items has nothing to paste.
    if (!parseClipboardItemIds(items, openTitle->fileName()).isEmpty()
        && openTitle->pasteFromClipboard(items, 0, false) < 1)
        return refused(openTitle->lastInsertFailure());
    return true;
}

void PagePreview::slot_duplicateSub()
{
    if (!prepareMenuPage() || !openTitle->database)
        return;
    const FilePage *page = openTitle->cachedPage(rows.at(menuRow)->pageId);
    if (!page || page->masterId < 1)
        return;
    // A copy: the cache record may go while the title changes.
    const FilePage copy = *page;
    // Both are read while the source page is active and before writeDuplicate activates the new
    // one: one to return to, the other as the content to copy.
    const int original = openTitle->activePageId();
    const QString items = openTitle->activePageItemsText();
    // The new page with its settings and items, or nothing: a write the
    // title refuses halfway (a full disk) would leave an empty page behind.
    QString reason;
    bool written = false;
    {
        TitleSavepoint step(*openTitle->database, QStringLiteral("duplicate_page"));
        written = step.ok() && writeDuplicate(copy, items, reason);
        if (!written)
            step.fail(reason);
        // The result of finish decides, even after writeDuplicate succeeded, since the step itself
        // may still fail. The block ends the savepoint before the cache is read again below.
        written = step.finish();
    }
    if (!written) {
        // The cache took the new page and its settings as they were written.
        openTitle->reloadPageCache();
        openTitle->setActivePage(original);
    }
    openTitle->showActPage();
    if (mainWindow)
        mainWindow->refreshLists();
    // A read-only title has already said why nothing changed.
    if (!written && !openTitle->isReadOnly())
        prompts::critical(prompts::dialogParent(), tr("Chyba"),
                             sentenceWithReason(tr("Stránku se nepodařilo zduplikovat."), reason),
                             QMessageBox::Ok);
}

void PagePreview::on_butGo_clicked()
{
    bool ok = false;
    // Text that is not a whole number is ignored without a message. The number becomes a page in
    // two steps, first to an ord and then to an id.
    const int number = leGo->text().trimmed().toInt(&ok);
    if (!ok || !openTitle)
        return;
    bool right = false;
    const int pageId = openTitle->pageIdByOrd(openTitle->ordFromPageNumber(number, &right));
    if (pageId < 0 || openTitle->setActivePage(pageId) < 0)
        return;
    if (mainWindow)
        mainWindow->refreshPageViews();
}

void PagePreview::movingPageChng()
{
    // Moving pages reaches the list through the dock's reload.
}

void PagePreview::keyPressEvent(QKeyEvent *event)
{
    // The list lives in a tab of the preview dock: Escape must not close it
    // as it would a dialog, but goes on to the windows around it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vq

#include "moc_PagePreview.cpp"
