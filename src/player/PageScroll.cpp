/*
 * Shows a title's pages as a one-row table whose columns alternate between separators and cells,
 * with an arrow at each end. reload empties the strip and ends in rebuild, which collects the page
 * ids, has layoutColumns make the cells, sets the widths and lets updateCells fill them. A click
 * runs through slot_clicked and openPage back to updateCells, which moves the mark and passes the
 * change on to the sub-page strip. A null cache stands for the open title throughout; a sub-page
 * strip borrows its master's cache pointer. Until the first show contentsWidth is -1, so rebuild
 * lays nothing out before that.
 */
#include "player/PageScroll.h"

#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "player/PageScrollSIDIcon.h"
#include "player/PageScrollSIDPage.h"
#include "player/PreviewDock.h"
#include "titledb/VarnelFile.h"
#include "titledb/VarnelFileCache.h"
#include "titles/TitleInfo.h"
#include "users/SessionUser.h"
#include "util/ColorText.h"
#include "util/PathConfinement.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>

namespace vq {

namespace {

// Room of each arrow column.
constexpr int arrowWidth = 15;

// Gives the columns, left to right, their shares of total: from both ends
// inwards, each pair the total left divided by the columns left; two
// columns left halve the rest, one takes it.
void spreadOver(QTableView *view, const QList<int> &columns, int total)
{
    // The remainder ends up in the middle: 101 over five columns gives 20, 20, 21, 20, 20.
    int left = 0;
    int right = columns.size() - 1;
    int remaining = columns.size();
    while (remaining > 0) {
        if (remaining == 2) {
            view->setColumnWidth(columns.at(left), total / 2);
            // Subtracting keeps the odd pixel: 11 becomes 5 and 6.
            view->setColumnWidth(columns.at(right), total - total / 2);
            return;
        }
        if (remaining == 1) {
            view->setColumnWidth(columns.at(left), total);
            return;
        }
        const int share = total / remaining;
        view->setColumnWidth(columns.at(left), share);
        view->setColumnWidth(columns.at(right), share);
        total -= 2 * share;
        remaining -= 2;
        ++left;
        --right;
    }
}

// Qt reports -1 for the size unit a font was not set in, so only the unit in use is reduced.
QFont smallerFont()
{
    QFont font = QApplication::font();
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() - 1);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

bool controlledProcess()
{
    return MainWindow::exists() && MainWindow::instance()->hasControlChannel();
}

} // namespace

// A master takes precedence over the associated flag. Only the associated case creates a cache,
// and this strip then owns it; with a master the pointer is borrowed, and it is null when the
// master shows the open title.
PageScroll::PageScroll(PageScroll *masterStrip, bool associated, QWidget *parent)
    : QTableView(parent), cellFont(smallerFont())
{
    setItemDelegate(&blank);
    if (masterStrip) {
        master = masterStrip;
        master->subStrip = this;
        cache = master->cache;
    } else if (associated) {
        cache = new VarnelFileCache;
        loadAssociatedTitle();
    } else {
        PreviewDock::reloadPagePreview();
    }
    horizontalHeader()->hide();
    // Arrows of 15 and cells of a few pixels: no column may be held wider.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setModel(&stripModel);
    connect(this, &QAbstractItemView::clicked, this, &PageScroll::slot_clicked);
}

PageScroll::~PageScroll()
{
    // Another strip may have registered with the master since, and its link must stay.
    if (master && master->subStrip == this)
        master->subStrip = nullptr;
    // A sub-page strip that outlives this one must drop the borrowed cache pointer before the
    // cache is deleted below.
    if (subStrip && subStrip->master == this) {
        subStrip->master = nullptr;
        subStrip->cache = nullptr;
    }
    // The view lets go of the delegates before they go.
    setModel(nullptr);
    qDeleteAll(cells);
    delete leftArrow;
    delete rightArrow;
    // A strip with a master only borrows the cache; deleting it here would leave the master with a
    // dangling pointer.
    if (!master)
        delete cache;
}

// Null when the strip has no cache of its own and no title is open, so callers check the result.
VarnelFileCache *PageScroll::stripCache() const
{
    return cache ? cache : openTitle;
}

QString PageScroll::fileName() const
{
    const VarnelFileCache *from = stripCache();
    return from ? from->fileName() : QString();
}

int PageScroll::currentPageId() const
{
    return currentIndex >= 0 && currentIndex < pageIds.size() ? pageIds.at(currentIndex) : -1;
}

int PageScroll::activePageId() const
{
    const VarnelFileCache *from = stripCache();
    return from ? from->activePageId() : -1;
}

QString PageScroll::cellText(int cell) const
{
    return cell >= 0 && cell < cells.size() ? cells.at(cell)->cellText() : QString();
}

QColor PageScroll::cellColor(int cell) const
{
    return cell >= 0 && cell < cells.size() ? cells.at(cell)->cellColor() : QColor();
}

QSize PageScroll::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    hint.setWidth(65000);
    return hint;
}

QString PageScroll::associatedTitlePath(const QString &reference)
{
    QString path = reference;
    // With one kind of separator, the "documents/" test below also matches references written with
    // backslashes.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The name comes from the title or the settings: only a title file
    // inside the documents folders or the working folder is read.
    if (path.isEmpty() || QDir::isAbsolutePath(path) || !path.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive))
        return QString();
    QString file;
    if (path.startsWith(QLatin1String("documents/"))) {
        QString copy = path;
        file = MainWindow::resolveDocumentPath(copy);
    } else {
        file = resolveInside(QDir::currentPath(), path);
    }
    // The ending is tested again because the resolved path, not the reference, is what gets read.
    if (file.isEmpty() || !file.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive) || !QFileInfo(file).isFile())
        return QString();
    // The values read are dropped; only the zero result counts, as proof that the file reads as a
    // title.
    QString name, description, published, updated, assoc;
    if (readTitleInfo(name, description, published, updated, assoc, file) != 0)
        return QString();
    return file;
}

// Picks one file from a list separated by colons: the one remembered in the settings for the open
// title, otherwise the first. The setting is a row of "title:file" entries joined by '|'. With
// "a.vq:m1.vq|c.vq:m2.vq" stored and c.vq open, the marker is "|c.vq:" and the remembered file is
// m2.vq.
QString PageScroll::chosenAssociatedTitle(const QString &assoc) const
{
    if (!assoc.contains(QLatin1Char(':')))
        return assoc;
    const QString first = assoc.left(assoc.indexOf(QLatin1Char(':')));
    if (!settings || !openTitle)
        return first;
    const QString key = QDir(QDir::currentPath()).relativeFilePath(openTitle->fileName());
    const QString stored = settings->value(QStringLiteral("assocVQFiles")).toString();
    // The leading '|' ties the match to the start of an entry, so b.vq is not found at the end of
    // ab.vq; all gets the same prefix so that the first entry matches too.
    const QString marker = QLatin1Char('|') + key + QLatin1Char(':');
    const QString all = QLatin1Char('|') + stored;
    const int at = all.indexOf(marker);
    if (at < 0)
        return first;
    const int from = at + marker.size();
    int to = all.indexOf(QLatin1Char('|'), from);
    if (to < 0)
        to = all.size();
    const QString remembered = all.mid(from, to - from);
    // A workbook the title no longer lists is not taken from the settings.
    if (!remembered.isEmpty()
        && QString(QLatin1Char(':') + assoc + QLatin1Char(':'))
               .contains(QString(QLatin1Char(':') + remembered + QLatin1Char(':'))))
        return remembered;
    return first;
}

// In a controlled process the page list comes from the controller as text; otherwise it is read
// from the file named by the open title. On the file path the cache is emptied first, so each
// early return after that leaves a strip without pages instead of the previous title's.
void PageScroll::loadAssociatedTitle()
{
    if (!cache)
        return;
    if (controlledProcess()) {
        cache->setFromPageListText(MainWindow::instance()->controllerPageListText());
        return;
    }
    cache->fileName_.clear();
    cache->clearPages();
    cache->activePageId_ = -1;
    cache->previousPageId_ = -1;
    const QString assoc = openTitle ? openTitle->document().assocVqFile : QString();
    if (assoc.isEmpty())
        return;
    const QString file = associatedTitlePath(chosenAssociatedTitle(assoc));
    if (file.isEmpty())
        return;
    cache->initVarnelFileCache(file);
}

void PageScroll::clearCells()
{
    // The columns go to the blank delegate before their cells are deleted.
    for (int column = 0; column < stripModel.columns(); ++column)
        setItemDelegateForColumn(column, nullptr);
    qDeleteAll(cells);
    cells.clear();
}

void PageScroll::reload()
{
    // This must be read before the index and the list are reset. updateCells uses it to keep the
    // same page marked, in grey, when the title has no visible active page.
    pendingPageId = currentPageId();
    // Forgetting the master page makes rebuild collect the sub-pages again even if the active page
    // is unchanged.
    masterPageId = -1;
    currentIndex = -1;
    firstVisible = 0;
    pageIds.clear();
    clearCells();
    stripModel.setColumns(0);
    if (master) {
        rebuild(true);
        return;
    }
    if (cache)
        loadAssociatedTitle();
    rebuild(true);
    // The sub-page strip reads the same cache, so it follows once that has been loaded.
    if (subStrip)
        subStrip->reload();
    if (!cache)
        PreviewDock::reloadPagePreview();
}

void PageScroll::setActivePage(int pageId)
{
    if (!isAssociated())
        return;
    cache->activePageId_ = pageId;
    rebuild(false);
}

void PageScroll::rebuild(bool reloadList)
{
    VarnelFileCache *from = stripCache();
    // Before the first show this is -1 - 30 = -31, and the layout is skipped.
    const int avail = contentsWidth - 2 * arrowWidth;
    if (avail < 0 || !from) {
        updateCells(from, reloadList);
        return;
    }
    int cellWidth = 20;
    if (!master) {
        // The pages' rows an open leaves are read once its page is shown;
        // the strip is filled then (MainWindow::openTitleFile).
        if (pageIds.isEmpty() && from->pagesComplete()) {
            // The map sorts the pages by ord, whatever the order of their ids. Hidden pages and
            // sub-pages are left out, and of two pages with the same ord the later one replaces
            // the earlier.
            QMap<int, int> byOrd;
            for (auto it = from->pagesCache().constBegin(); it != from->pagesCache().constEnd(); ++it)
                if (it.value() && !it.value()->hidden && it.value()->sub.isEmpty())
                    byOrd.insert(it.value()->ord, it.key());
            pageIds = byOrd.values();
            // A newly filled list needs new cells even if the caller only asked for the mark to
            // move.
            reloadList = true;
        }
        if (from->isDoublePage())
            cellWidth = 50;
    } else {
        // For an active sub-page this becomes its master page, so turning from one sub-page to a
        // sibling keeps the list and its cells.
        int m = from->activePageId();
        const FilePage *active = from->cachedPage(m);
        if (active && !active->hidden && !active->sub.isEmpty())
            m = active->masterId;
        // When the active page is hidden or unknown, the previous sub-page list stays.
        if (active && !active->hidden && m != masterPageId && from->pagesComplete()) {
            masterPageId = m;
            firstVisible = 0;
            pageIds.clear();
            // The ids are taken in the order of the map's string keys, which is text order and not
            // numeric order.
            const QMap<QString, int> subs = from->subPages(m);
            for (const int id : subs)
                if (const FilePage *page = from->cachedPage(id); page && !page->hidden)
                    pageIds.append(id);
            reloadList = true;
        }
    }
    if (reloadList)
        layoutColumns(avail, cellWidth);
    const int n = cells.size();
    if (n > 0) {
        // Room left over goes to the separators. With avail 300 and five cells of 20, the 200
        // pixels left are spread over six separators as 33, 33, 34, 34, 33, 33.
        if (cellWidth * n < avail) {
            setColumnHidden(1, false);
            QList<int> separators;
            for (int k = 1; k <= n; ++k) {
                setColumnWidth(2 * k, cellWidth);
                // The separators may still be hidden from an earlier layout without spare room.
                setColumnHidden(2 * k - 1, false);
                separators.append(2 * k - 1);
            }
            setColumnHidden(2 * n + 1, false);
            separators.append(2 * n + 1);
            spreadOver(this, separators, avail - cellWidth * n);
        } else {
            // No room is left for separators, for example with 15 cells of 20 in 300 pixels, or
            // when a single cell has less than its normal width. They are hidden and the cells
            // share the whole width.
            QList<int> cellColumns;
            for (int k = 0; k <= n; ++k)
                setColumnHidden(2 * k + 1, true);
            for (int k = 1; k <= n; ++k)
                cellColumns.append(2 * k);
            if (n == 1)
                setColumnWidth(2, avail);
            else
                spreadOver(this, cellColumns, avail);
        }
    }
    updateCells(from, reloadList);
}

void PageScroll::layoutColumns(int avail, int cellWidth)
{
    // This has to come before setColumns: it resets the delegates over the old column count.
    clearCells();
    if (pageIds.isEmpty() || avail == 0) {
        stripModel.setColumns(0);
        return;
    }
    // At least one cell is made even if it is too narrow, and no more cells than there are pages.
    int n = avail / cellWidth;
    if (n == 0)
        n = 1;
    else
        n = qMin(n, pageIds.size());
    // Cell k of n, counted from 1, sits in column 2k. With three cells there are nine columns:
    // arrows in 0 and 8, cells in 2, 4 and 6, separators in 1, 3, 5 and 7.
    stripModel.setColumns(2 * n + 3);
    for (int k = 1; k <= n; ++k) {
        auto *cell = new PageScrollSIDPage(cellFont);
        cells.append(cell);
        setItemDelegateForColumn(2 * k - 1, &blank);
        setItemDelegateForColumn(2 * k, cell);
    }
    // The arrow delegates are made once and outlive each new layout; only the column of the right
    // one moves with the number of cells.
    if (!leftArrow) {
        const auto arrow = [](const char *path) {
            return QPixmap(QLatin1String(path))
                .scaled(arrowWidth, arrowWidth, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        };
        leftArrow = new PageScrollSIDIcon(arrow(":/panel/resources/images/pg_down.png"));
        rightArrow = new PageScrollSIDIcon(arrow(":/panel/resources/images/pg_up.png"));
    }
    setColumnWidth(0, arrowWidth);
    setColumnHidden(0, false);
    setItemDelegateForColumn(0, leftArrow);
    setColumnWidth(2 * n + 2, arrowWidth);
    setColumnHidden(2 * n + 2, false);
    setItemDelegateForColumn(2 * n + 2, rightArrow);
    setItemDelegateForColumn(2 * n + 1, &blank);
}

// The first matching rule wins. The mark comes before everything else, then a sub-page is coloured
// by its creator: blue without one, green for the logged-in user, red for anyone else. The
// remaining pages are grey in an associated strip, pale blue if they have sub-pages, and white
// otherwise.
QColor PageScroll::colorOf(VarnelFileCache *from, int pageId, bool marked) const
{
    if (marked)
        return pendingMark ? QColor(160, 160, 160) : highlightColor();
    if (!from->pageSub(pageId).isEmpty()) {
        const QString owner = from->pageCreatedBy(pageId);
        if (owner.isEmpty())
            return QColor(119, 119, 255);
        const QString user = sessionuser::login();
        return owner == user ? QColor(119, 255, 119) : QColor(255, 119, 119);
    }
    if (isAssociated())
        return QColor(204, 204, 204);
    if (from->hasSubPages(pageId))
        return QColor(223, 223, 255);
    return Qt::white;
}

void PageScroll::updateCells(VarnelFileCache *from, bool reloadList)
{
    const int n = cells.size();
    // Without cells the pending page is kept, so a reload that runs before the pages are complete
    // can still mark it later.
    if (n > 0 && from) {
        const int active = from->activePageId();
        const FilePage *page = from->cachedPage(active);
        if (page && !page->hidden) {
            currentIndex = pageIds.indexOf(active);
            // The page strip lists no sub-pages, so an active sub-page marks its master page
            // there.
            if (currentIndex < 0 && !master)
                currentIndex = pageIds.indexOf(page->masterId);
            pendingMark = false;
        } else if (pendingPageId != -1) {
            currentIndex = pageIds.indexOf(pendingPageId);
            pendingMark = true;
        }
        pendingPageId = -1;
    }
    const int total = pageIds.size();
    // Chooses the window so that the marked cell is centred where the ends allow it. With 20 pages
    // and 5 cells spare is 15: index 10 starts the window at 8, index 2 at 0 and index 17 at 15.
    // Without a mark the window stays put and is only held within the list.
    const int spare = total - n;
    if (spare < 1)
        firstVisible = 0;
    else if (currentIndex < 0)
        firstVisible = qMin(firstVisible, spare);
    else if (currentIndex > n / 2)
        firstVisible = currentIndex < total - n / 2 - 1 ? currentIndex - (n - 1) / 2 : spare;
    else
        firstVisible = 0;
    if (!from)
        return;
    for (int k = 0; k < n && firstVisible + k < total; ++k) {
        const int pageId = pageIds.at(firstVisible + k);
        QString text;
        if (master)
            text = from->pageSub(pageId);
        else
            text = from->pageLabel(from->pageOrd(pageId)).remove(QLatin1Char(' '));
        cells.at(k)->setText(text);
        cells.at(k)->setColor(colorOf(from, pageId, firstVisible + k == currentIndex));
        // k counts from 0 here, so its cell is in column 2k + 2.
        stripModel.cellChanged(2 * k + 2);
    }
    // Only a move of the mark goes on from here. After a full rebuild, reload informs the sub-page
    // strip and the page preview itself.
    if (reloadList || master)
        return;
    if (subStrip)
        subStrip->rebuild(true);
    if (!cache)
        PreviewDock::activePageChanged();
}

void PageScroll::slot_clicked(const QModelIndex &index)
{
    const int column = index.column();
    // Odd columns are separators.
    if (pageIds.isEmpty() || column % 2 == 1)
        return;
    VarnelFileCache *from = stripCache();
    int target;
    if (column == 0) {
        // Without a marked cell the arrows scroll the window by one page; with one they open the
        // neighbouring page.
        if (currentIndex < 0) {
            if (--firstVisible < 0) {
                firstVisible = 0;
                return;
            }
            updateCells(from, false);
            return;
        }
        if (currentIndex == 0)
            return;
        target = currentIndex - 1;
    } else if (column / 2 == cells.size() + 1) {
        if (currentIndex < 0) {
            // Going past the end is harmless, as updateCells limits firstVisible to the last full
            // window.
            ++firstVisible;
            updateCells(from, false);
            return;
        }
        target = currentIndex + 1;
        if (target >= pageIds.size())
            return;
    } else {
        // With firstVisible 8, a click in column 4 gives 4 / 2 - 1 + 8 = 9.
        target = column / 2 - 1 + firstVisible;
    }
    if (target < 0 || target >= pageIds.size())
        return;
    openPage(pageIds.at(target));
}

void PageScroll::openPage(int pageId)
{
    if (isAssociated()) {
        // The associated strip moves its own mark at once and then asks for the page, without
        // waiting for an answer.
        cache->activePageId_ = pageId;
        updateCells(cache, false);
        if (!MainWindow::exists())
            return;
        MainWindow *window = MainWindow::instance();
        if (window->hasControlChannel()) {
            // In this cache the page ids are the sheets of the other title.
            window->requestControllerPage(cache->pageNumber(pageId));
        } else {
            // The target is written as the file name, '#' and the page number.
            QString text = cache->fileName() + QLatin1Char('#')
                           + QString::number(cache->pageNumber(cache->pageOrd(pageId)));
            window->openDocument(text, true, QByteArray());
        }
        return;
    }
    // At -1 the page was not changed, so neither the display nor the mark moves.
    if (!openTitle || openTitle->setActivePage(pageId) == -1)
        return;
    openTitle->showActPage();
    updateCells(openTitle, false);
}

void PageScroll::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    shown = true;
    // The value -1 means never laid out, so showing the strip again does not rebuild it.
    if (contentsWidth == -1) {
        setRowHeight(0, contentsRect().height());
        contentsWidth = contentsRect().width();
        rebuild(true);
    }
}

void PageScroll::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Sizes set before the first show are ignored, because showEvent measures the strip itself.
    if (!shown)
        return;
    setRowHeight(0, contentsRect().height());
    // The columns depend only on the width; a change of height needs just the new row height.
    if (contentsRect().width() != contentsWidth) {
        contentsWidth = contentsRect().width();
        rebuild(true);
    }
}

} // namespace vq

#include "moc_PageScroll.cpp"
