/*
 * Fills and runs the list of the open title's albums, a table under a separate header table.
 * albums owns the data; sorted is an array of bare pointers to it in display order, which
 * listModel reads. Each album takes two rows, its own at 2 * k and a one-pixel line at 2 * k + 1.
 * Data runs from readAlbums through rebuildArray into the model, then resort sets up rows and name
 * labels. Before albums are deleted the selection has to be cleared, and a resort has to follow at
 * once, because the model points at them until then. Selections are carried over by album id,
 * since rows move.
 */
#include "player/previews/AlbumList.h"

#include "app/Prompts.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumListData.h"
#include "player/previews/AlbumListModel.h"
#include "player/previews/AlbumListModelH.h"
#include "player/previews/AlbumListTV.h"
#include "player/previews/AlbumListTVH.h"
#include "player/previews/AlbumListTVSID.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/SizeHintPushButton.h"
#include "player/previews/StyledItemDelegateUnicolor.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/ItemKinds.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vq {

namespace {

// Paints the icon over the brush, so that a selected row's highlight colour shows through its
// transparent parts.
QPixmap albumListIconOn(const QPixmap &icon, const QBrush &brush)
{
    QPixmap pixmap(icon.size());
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), brush);
    painter.drawPixmap(0, 0, icon);
    return pixmap;
}

} // namespace

AlbumList::AlbumList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AlbumList"));
    resize(400, 369);
    setWindowTitle(QStringLiteral("Form"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    layoutButtons = new QHBoxLayout;
    layoutButtons->setObjectName(QStringLiteral("layoutButtons"));
    layout1 = new QHBoxLayout;
    layout1->setObjectName(QStringLiteral("layout1"));
    layout2 = new QHBoxLayout;
    layout2->setObjectName(QStringLiteral("layout2"));
    verticalLayout->addLayout(layoutButtons);
    verticalLayout->addLayout(layout1);
    verticalLayout->addLayout(layout2);

    butNew = new SizeHintPushButton(tr("Nové..."), this);
    butNew->setObjectName(QStringLiteral("butNew"));
    layoutButtons->addWidget(butNew);
    connect(butNew, &QPushButton::clicked, this, &AlbumList::slot_butNew_clicked);
    butDel = new SizeHintPushButton(tr("Smazat označené"), this);
    butDel->setObjectName(QStringLiteral("butDel"));
    butDel->setEnabled(false);
    if (prompts::isTouchInterface()) {
        const int tools = prefs.tabletToolsSize;
        butDel->setMinimumWidth(2 * tools);
        // Sizes 84 to 127 keep the long caption: with 100 the button is at least 200 wide. Other
        // sizes get the short one.
        if (tools < 84 || tools > 127)
            butDel->setText(tr("Smazat ozn."));
    }
    layoutButtons->addWidget(butDel);
    connect(butDel, &QPushButton::clicked, this, &AlbumList::slot_butDel_clicked);
    mainWindow = MainWindow::existing();

    // The header's titles measured in its underlined font.
    headerModel = new AlbumListModelH;
    QPixmap probe(1, 1);
    QPainter painter(&probe);
    painter.setFont(headerModel->headerFont());
    const QRect nameBox = painter.boundingRect(QRect(), Qt::AlignLeft, tr("Název"));
    const QRect pagesBox = painter.boundingRect(QRect(), Qt::AlignLeft, tr("Strany"));
    painter.end();
    const int headerHeight = qMax(nameBox.height(), pagesBox.height()) + 2;
    // For a title 40 pixels wide this gives 50, which the next step raises to 60; on a touch
    // interface with a tools size of 100 it gives 40 + 70 = 110.
    pageColumnWidth = prompts::isTouchInterface() ? int(pagesBox.width() + 0.7 * prefs.tabletToolsSize)
                                                     : pagesBox.width() + 10;
    pageColumnWidth = qMax(pageColumnWidth, 60);
    header = new AlbumListTVH(this, headerHeight, nameBox.width(), pagesBox.width());
    header->setModel(headerModel);
    layout1->addWidget(header);

    listModel = new AlbumListModel;
    list = new AlbumListTV;
    list->setObjectName(QStringLiteral("albumListTable"));
    list->setModel(listModel);
    list->setShowGrid(false);
    list->horizontalHeader()->hide();
    list->verticalHeader()->hide();
    // The separator lines are one pixel high, the name column may shrink to 0.
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->verticalHeader()->setMinimumSectionSize(0);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setDragEnabled(true);
    list->setDragDropMode(QAbstractItemView::DragOnly);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout2->addWidget(list);
    connect(list, &QAbstractItemView::clicked, this, &AlbumList::slot_tableView_clicked);
    connect(list, &QAbstractItemView::doubleClicked, this, &AlbumList::slot_tableView_doubleClicked);
    connect(list, &MyTableView::signalSelectionChanged, this, &AlbumList::slot_tableView_selectionChanged);

    // Expanding from 1 × 32 gives a height of 32 and a width that follows the picture's shape: 48
    // × 64 becomes 24 × 32. A picture that fails to load has width 0, hence the floor of 1 below.
    const QPixmap icon = QPixmap(QStringLiteral(":/general/resources/images/album.png"))
                             .scaled(1, 32, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    iconWidth = qMax(1, icon.width());
    const QPalette palette = list->palette();
    iconDelegate = new AlbumListTVSID(icon, albumListIconOn(icon, palette.brush(QPalette::Active, QPalette::Highlight)),
                                      albumListIconOn(icon, palette.brush(QPalette::Inactive, QPalette::Highlight)));
    list->setItemDelegateForColumn(0, iconDelegate);
    separatorDelegate = new StyledItemDelegateUnicolor(Qt::black);
    // The sum of the header's fixed columns 0 and 2, the list's frame and the one-pixel divider.
    // slot_vsbRangeChanged subtracts it to size the filler column 4.
    headerInset = list->frameWidth() + 1;
    header->setColumnWidth(0, list->frameWidth());
    header->setColumnWidth(2, 1);
    header->setColumnWidth(3, pageColumnWidth);
    header->setRowHeight(0, header->sizeHint().height());
    // The current cell goes to column 5, which is then hidden, so none of the visible titles is
    // the current one.
    header->setCurrentIndex(headerModel->index(0, 5));
    header->setColumnHidden(5, true);
    list->setColumnWidth(0, iconWidth);
    list->setColumnWidth(1, 1);
    list->setColumnWidth(2, pageColumnWidth);
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &AlbumList::slot_vsbRangeChanged);
    readAlbums();
    resort();
}

AlbumList::~AlbumList()
{
    // sorted holds borrowed pointers, so only the array is freed here; the albums go with the next
    // line. The views are deleted before their models and delegates, which they still refer to.
    delete[] sorted;
    qDeleteAll(albums);
    delete header;
    delete list;
    delete headerModel;
    delete listModel;
    delete iconDelegate;
    delete separatorDelegate;
}

// Replaces all album objects, so sorted and the model point at deleted ones until the caller's
// resort. Without an open title the list ends up empty.
void AlbumList::readAlbums()
{
    qDeleteAll(albums);
    albums.clear();
    if (!openTitle)
        return;
    // Put back to its earlier value rather than to false, so a caller that had already set it
    // keeps it.
    const bool quietBefore = openTitle->quiet;
    openTitle->quiet = true;
    const QList<int> ids = VarnelFile::photoAlbumIds();
    for (int id : ids)
        albums.insert(id, new AlbumListData(id, VarnelFile::getAlbumName(id), openTitle->checkAlbumOwner(id)));
    openTitle->quiet = quietBefore;
    const QList<FileItem> icons = VarnelFile::readItems(-1, -1, itemkind::album);
    for (const FileItem &row : icons) {
        // Records the page each album icon lies on; one album can have several icons. Icons of an
        // album that is not in the list are skipped.
        if (AlbumListData *album = albums.value(row.albumId, nullptr))
            album->placements.insert(row.id, row.pgId);
    }
}

void AlbumList::rebuildArray()
{
    // The model holds the old array until setAlbums below, so nothing in between may ask it for an
    // album.
    delete[] sorted;
    sorted = nullptr;
    QList<BalancedSortTreeData *> values;
    for (AlbumListData *album : qAsConst(albums))
        values << album;
    sortedCount = values.size();
    BalancedSortTreeData **array = balancedSort(values, header->sortKeys);
    if (array) {
        // Copied element by element, because an array of base pointers cannot stand in for one of
        // AlbumListData pointers. The albums themselves are not copied; balancedSort's array is
        // freed here.
        sorted = new AlbumListData *[sortedCount];
        for (int k = 0; k < sortedCount; ++k)
            sorted[k] = static_cast<AlbumListData *>(array[k]);
        delete[] array;
    }
    listModel->setAlbums(sorted, sortedCount);
}

void AlbumList::resort()
{
    rebuildArray();
    listModel->announceLayout();
    const bool tall = prompts::isTouchInterface() && prefs.tabletToolsSize >= 128;
    for (int k = sortedCount - 1; k >= 0; --k) {
        list->setRowHeight(2 * k, tall ? 48 : 32);
        list->setRowHeight(2 * k + 1, 1);
        list->setItemDelegateForRow(2 * k + 1, separatorDelegate);
    }
    updateNameLabels();
}

// For the same albums in a perhaps different order: the row count and heights stay. The selection
// belongs to rows, so it is noted by id and put back where the albums now stand.
void AlbumList::resortKeepSelection()
{
    const QHash<int, bool> selection = selectedAlbums();
    clearSelection();
    rebuildArray();
    listModel->refreshColumns();
    updateNameLabels();
    restoreSelection(selection);
}

// Labels belong to positions, not to albums. One is created when a row has none yet; afterwards it
// only takes the name of whichever album now stands there.
void AlbumList::updateNameLabels()
{
    for (int k = 0; k < sortedCount; ++k) {
        const QModelIndex cell = listModel->index(2 * k, 1);
        auto *label = qobject_cast<EditableWidget *>(list->indexWidget(cell));
        if (!label) {
            label = new EditableWidget;
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            // Clicks pass through to the table, which needs them for selecting and dragging.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            label->setContentsMargins(3, 0, 0, 0);
            list->setIndexWidget(cell, label);
        }
        label->setText(sorted[k]->name);
    }
}

QString AlbumList::nameLabelText(int position) const
{
    auto *label = qobject_cast<EditableWidget *>(list->indexWidget(listModel->index(2 * position, 1)));
    return label ? label->text() : QString();
}

QList<int> AlbumList::shownAlbumIds() const
{
    QList<int> ids;
    for (int k = 0; k < sortedCount; ++k)
        ids << sorted[k]->id;
    return ids;
}

// Maps the id of each selected album to its own flag. A selected row yields several cells, which
// fall together under one id. Odd rows are lines; row 4 belongs to album 2.
QHash<int, bool> AlbumList::selectedAlbums() const
{
    QHash<int, bool> selection;
    if (!list->selectionModel())
        return selection;
    const QModelIndexList cells = list->selectionModel()->selectedIndexes();
    for (const QModelIndex &cell : cells) {
        if (cell.row() % 2 != 0)
            continue;
        if (const AlbumListData *album = listModel->albumAt(cell.row() / 2))
            selection.insert(album->id, album->own);
    }
    return selection;
}

void AlbumList::restoreSelection(const QHash<int, bool> &selection)
{
    if (!list->selectionModel())
        return;
    // Walks the albums now shown, so ids that have left the list simply drop out.
    for (int k = 0; k < sortedCount; ++k) {
        if (selection.contains(sorted[k]->id))
            list->selectionModel()->select(listModel->index(2 * k, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void AlbumList::clearSelection()
{
    if (list->selectionModel())
        list->selectionModel()->clearSelection();
}

int AlbumList::scrollValue() const
{
    return list->verticalScrollBar()->value();
}

void AlbumList::setScrollValue(int value)
{
    // A scroll bar limits the value to its range, so callers set it after resort, when the rows
    // are there.
    list->verticalScrollBar()->setValue(value);
}

void AlbumList::albumAdded(int albumId, const QString &name)
{
    // A known id is treated as a rename, so no album is entered twice.
    if (AlbumListData *album = albums.value(albumId, nullptr)) {
        album->name = name;
        resortKeepSelection();
        return;
    }
    const QHash<int, bool> selection = selectedAlbums();
    const int scroll = scrollValue();
    clearSelection();
    albums.insert(albumId, new AlbumListData(albumId, name, true));
    resort();
    setScrollValue(scroll);
    restoreSelection(selection);
}

void AlbumList::albumNameChanged(int albumId, const QString &name)
{
    AlbumListData *album = albums.value(albumId, nullptr);
    if (!album)
        return;
    album->name = name;
    resortKeepSelection();
}

void AlbumList::albumDeleted(int albumId)
{
    // While slot_butDel_clicked runs, it takes its albums out itself and sorts once at the end.
    if (deleting || !albums.contains(albumId))
        return;
    const QHash<int, bool> selection = selectedAlbums();
    const int scroll = scrollValue();
    clearSelection();
    delete albums.take(albumId);
    resort();
    setScrollValue(scroll);
    restoreSelection(selection);
}

void AlbumList::itemRemoved(int itemId)
{
    if (deleting)
        return;
    for (AlbumListData *album : qAsConst(albums)) {
        if (!album->placements.contains(itemId))
            continue;
        // Only a change of firstPageOrd calls for sorting again; otherwise redrawing the columns
        // is enough and the selection is left alone.
        const int before = album->firstPageOrd();
        album->placements.remove(itemId);
        if (album->firstPageOrd() == before)
            listModel->refreshColumns();
        else
            resortKeepSelection();
        return;
    }
}

void AlbumList::itemAlbumChanged(int itemId, int albumId)
{
    // The item is taken out first and then entered afresh, so it also picks up its current page
    // when the album stays the same. An albumId that is not in the list only removes it.
    for (AlbumListData *album : qAsConst(albums)) {
        if (album->placements.remove(itemId))
            break;
    }
    if (AlbumListData *album = albums.value(albumId, nullptr)) {
        if (VarnelFile::getItemType(itemId) == QLatin1String("album"))
            album->placements.insert(itemId, VarnelFile::getItem(itemId).pgId);
    }
    resortKeepSelection();
}

void AlbumList::dropMissingPages()
{
    if (!openTitle)
        return;
    for (AlbumListData *album : qAsConst(albums)) {
        // erase returns the next entry, so the iterator is advanced by hand only when nothing was
        // erased.
        for (auto it = album->placements.begin(); it != album->placements.end();) {
            if (!openTitle->holdsPage(it.value()))
                it = album->placements.erase(it);
            else
                ++it;
        }
    }
    resortKeepSelection();
}

// Unlike refresh, starts over with nothing selected and restores no scroll position. Clearing
// comes first, because the selection slot looks up albums that readAlbums deletes.
void AlbumList::reset()
{
    clearSelection();
    readAlbums();
    resort();
}

void AlbumList::refresh()
{
    const QHash<int, bool> selection = selectedAlbums();
    const int scroll = scrollValue();
    clearSelection();
    readAlbums();
    resort();
    setScrollValue(scroll);
    restoreSelection(selection);
}

// True means the deletion was started, not that albums went: the user can still cancel at the
// prompt.
bool AlbumList::deleteSelected()
{
    if (!butDel->isEnabled())
        return false;
    slot_butDel_clicked();
    return true;
}

void AlbumList::focusList()
{
    list->setFocus(Qt::OtherFocusReason);
}

void AlbumList::slot_tableView_clicked(const QModelIndex &index)
{
    if (!index.isValid() || index.row() % 2 != 0)
        return;
    if (const AlbumListData *album = listModel->albumAt(index.row() / 2))
        PreviewDock::showAlbum(mainWindow, album->id);
}

void AlbumList::slot_tableView_doubleClicked(const QModelIndex &index)
{
    slot_tableView_clicked(index);
}

void AlbumList::slot_tableView_selectionChanged()
{
    // One own album among those selected is enough; slot_butDel_clicked leaves the others alone.
    bool own = false;
    const QHash<int, bool> selection = selectedAlbums();
    for (bool value : selection)
        own = own || value;
    butDel->setEnabled(own);
}

void AlbumList::slot_butNew_clicked()
{
    if (!openTitle)
        return;
    bool ok = false;
    const QString name = prompts::getText(this, tr("Nové album"), tr("Název alba:"), QLineEdit::Normal,
                                             QString(), &ok);
    // Cancelling is told by ok, not by an empty text, so an empty name confirmed with OK is passed
    // on.
    if (!ok)
        return;
    // The list takes the album from the title's notification.
    openTitle->createAlbum({}, name);
}

void AlbumList::slot_butDel_clicked()
{
    if (!openTitle || !mainWindow)
        return;
    QList<int> ids;
    const QHash<int, bool> selection = selectedAlbums();
    for (auto it = selection.constBegin(); it != selection.constEnd(); ++it) {
        if (it.value())
            ids << it.key();
    }
    if (ids.isEmpty())
        return;
    const bool one = ids.size() < 2;
    const QString text = (one ? tr("Označené album bude odstraněno.") : tr("Označená alba budou odstraněna."))
                         + tr("\nOdstraněny budou rovněž obsažené obrázky.\nObsažená videa budou v dokumentu "
                              "ponechána.");
    if (prompts::warning(this, one ? tr("Odstranění alba") : tr("Odstranění alb"), text,
                            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Ok)
        return;
    // Stays set until the list is whole again: meanwhile albumDeleted and itemRemoved return at
    // once instead of sorting after each step.
    deleting = true;
    clearSelection();
    const int scroll = scrollValue();
    for (int id : qAsConst(ids)) {
        // Pictures and album icons go with the album; videos stay in the title.
        const QList<int> members = VarnelFile::albumItemIds(id);
        // The members are dealt with while the album still exists, and only then is it deleted
        // from the title and from the list.
        for (int member : members) {
            const QString type = VarnelFile::getItemType(member);
            if (type == itemkind::album || type == itemkind::image)
                mainWindow->deleteItemById(member);
            else
                openTitle->clearItemAlbum(member);
        }
        openTitle->deleteAlbum(id);
        delete albums.take(id);
    }
    resort();
    setScrollValue(scroll);
    // Brings back the selected albums that are not own and so were kept; the deleted ids match
    // nothing.
    restoreSelection(selection);
    list->viewport()->update();
    focusList();
    deleting = false;
}

void AlbumList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Until the first resize slot_vsbRangeChanged returns at once, so the rows set up in the
    // constructor do not size any columns.
    shown = true;
    slot_vsbRangeChanged(0, list->verticalScrollBar()->maximum());
}

void AlbumList::slot_vsbRangeChanged(int, int max)
{
    if (!shown)
        return;
    // A maximum other than 0 means the scroll bar takes room. With 400 pixels inside the frame, an
    // icon of 24, a scroll bar of 17 and pages of 60, the name gets 400 - 24 - 17 - 60 = 299.
    int available = list->contentsRect().width() - iconWidth;
    if (max != 0)
        available -= list->verticalScrollBar()->sizeHint().width();
    int name = available - pageColumnWidth;
    // The page column keeps the width a drag of the header gave it while
    // the names fit; only a list too narrow for them hands it all the room.
    if (name < 0) {
        name = 0;
        const int pages = qMax(0, available);
        list->setColumnWidth(2, pages);
        header->setColumnWidth(3, pages);
    }
    list->setColumnWidth(1, name);
    // The header's name column spans the icon too, less the pixel of its divider column: 299 + 24
    // - 1 = 322. That way the page columns of both tables start at the same x.
    header->setColumnWidth(1, name + iconWidth - 1);
    header->setColumnWidth(4, qMax(0, header->contentsRect().width() - headerInset - header->columnWidth(1)
                                          - pageColumnWidth));
}

void AlbumList::saveNameWidth()
{
    savedNameWidth = list->columnWidth(1);
}

void AlbumList::resizeNameColumn(int dx)
{
    // dx counts from the width that saveNameWidth stored, not from the last call, so repeated
    // calls during a drag do not add up.
    int name = savedNameWidth + dx;
    const int currentName = list->columnWidth(1);
    const int currentPages = list->columnWidth(2);
    int delta = 0;
    int pages = 0;
    if (dx >= 0) {
        delta = name - currentName;
        pages = currentPages - delta;
        // Name and pages keep their sum. From 200 and 100, a dx of 30 gives 230 and 70; a dx of
        // 150 would give 350 and -50, so the name stops at 300 and the pages at 0.
        if (pages < 0) {
            name += pages;
            delta = currentPages;
            pages = 0;
        }
    } else {
        // To the left the name stops at 0: from 200 and 100, a dx of -250 gives 0 and 300. The
        // header's name column below moves by the same delta, so both tables stay aligned.
        name = qMax(name, 0);
        delta = name - currentName;
        pages = currentPages - delta;
    }
    header->setColumnWidth(1, header->columnWidth(1) + delta);
    header->setColumnWidth(3, pages);
    list->setColumnWidth(1, name);
    list->setColumnWidth(2, pages);
}

} // namespace vq

#include "moc_AlbumList.cpp"
