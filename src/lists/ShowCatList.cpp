// The catalogue of the pages of one category that jumps lead to.
#include "lists/ShowCatList.h"

#include "app/PrefStore.h"
#include "util/BalancedSortTree.h"
#include "lists/ShowCatListButton.h"
#include "lists/ShowCatListData.h"
#include "lists/ShowCatListLabel.h"
#include "lists/ShowCatListModel.h"
#include "lists/ShowMediaListTV.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FilePage.h"
#include "titledb/JumpSources.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopWidget>
#include <QHeaderView>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <QVector>

namespace vq {

namespace {

// Row heights of the two filter rows and of an entry.
constexpr int catFilterRowHeight = 33;
constexpr int catTitleRowHeight = 22;
constexpr int catEntryRowHeight = 21;
// Touch mode starts entries at this height; adjustColumns() replaces it when the tool size is 128
// or more.
constexpr int catTouchEntryRowHeight = 38;

// The target ord a jump's src names: a decimal number that fits an int.
bool catJumpTargetOrd(const QString &src, int &ord)
{
    // Surrounding blanks are allowed, so " 12 " gives 12. For "12a" or an empty text the result is
    // false and ord keeps its value.
    bool ok = false;
    const int value = src.trimmed().toInt(&ok, 10);
    if (ok)
        ord = value;
    return ok;
}

int catTouchRowHeight()
{
    // The fraction is cut off: a tool size of 64 gives 44.
    return int(prefs.tabletToolsSize * 0.7);
}

} // namespace

ShowCatList::ShowCatList(int categoryId, QWidget *parent)
    : QDialog(parent), categoryId(categoryId), help(QStringLiteral("pages/mainpanel.html#catlist")),
      touch(prefs.flag(PrefFlag::tabletOpt))
{
    // The destructor takes the dialog off this list again, so the list holds no deleted dialog.
    MainWindow::listDialogs.append(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("ShowCatList"));
    resize(600, 300);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(this);
    setWindowTitle(openTitle ? VarnelFile::getCategoryName(categoryId) : QString());

    tableView = new ShowMediaListTV;
    tableView->setParent(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    // The smallest minimum lets rows and columns go below the style's default section size.
    tableView->verticalHeader()->setMinimumSectionSize(1);
    tableView->horizontalHeader()->setMinimumSectionSize(1);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    listModel = new ShowCatListModel(this);
    listModel->fillColour = palette().brush(QPalette::Current, backgroundRole()).color();
    tableView->setModel(listModel);
    layout->addWidget(tableView);
    connect(tableView, &QTableView::clicked, this, &ShowCatList::slot_tableView_clicked);
    connect(tableView, &QTableView::doubleClicked, this, &ShowCatList::slot_tableView_doubleClicked);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowCatList::vsbRangeChanged);
    // Needs the model to be set already, as it sets row heights and places widgets by model index.
    buildFilterRows();
}

ShowCatList::~ShowCatList()
{
    MainWindow::listDialogs.removeAll(this);
    // The model lets go of the entries before they are deleted; being a child of the dialog, it
    // outlives this destructor's body.
    listModel->setRows(nullptr, 0);
    clearEntries();
}

// Fills the two fixed rows at the top: row 0 holds the filters and the search button, row 1 the
// sortable column titles. Entries therefore start at row 2, and code that turns a table row into
// an entry subtracts 2.
void ShowCatList::buildFilterRows()
{
    tableView->setRowHeight(0, catFilterRowHeight);
    tableView->setRowHeight(1, catTitleRowHeight);
    nameFilter = new QLineEdit(tableView);
    nameFilter->setObjectName(QStringLiteral("nameFilter"));
    subjectFilter = new QLineEdit(tableView);
    subjectFilter->setObjectName(QStringLiteral("subjectFilter"));
    pageFilter = new QComboBox(tableView);
    pageFilter->setObjectName(QStringLiteral("pageFilter"));
    // The plain style is kept so that the yellow of an active filter can be taken off again.
    pageFilterStyle = fontCss(tableView->font());
    pageFilter->setStyleSheet(pageFilterStyle);
    // Filled before the signal is connected, because adding the first item changes the current
    // index and would start a search in a half-built dialog.
    fillPageFilter();
    connect(pageFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowCatList::slot_pageFilter_currentIndexChanged);
    tableView->setIndexWidget(listModel->index(0, 0), nameFilter);
    tableView->setIndexWidget(listModel->index(0, 1), subjectFilter);
    tableView->setIndexWidget(listModel->index(0, 2), pageFilter);

    auto *search = new QPushButton(tr("Hledat"), tableView);
    search->setObjectName(QStringLiteral("butApplyFilter"));
    QFont bold = search->font();
    bold.setWeight(75);
    search->setFont(bold);
    if (touch)
        search->setStyleSheet(QStringLiteral("font-size: %1px").arg(prefs.tabletToolsSize / 2));
    // Queued, so the search, which rebuilds the table's rows, runs only after the button has
    // finished handling its click.
    connect(search, &QPushButton::clicked, this, &ShowCatList::butApplyFilter_clicked, Qt::QueuedConnection);
    tableView->setIndexWidget(listModel->index(0, 3), search);

    const QString titles[3] = {tr("Název"), tr("Předmět"), tr("Strany")};
    for (int column = 0; column < 3; ++column) {
        labels[column] = new ShowCatListLabel(this, column, QStringLiteral("<u>%1</u>").arg(titles[column]),
                                              tableView);
        labels[column]->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        tableView->setIndexWidget(listModel->index(1, column), labels[column]);
    }
    // Needs all three labels to exist.
    updateLabelCursors();
    // Only category 2 has subjects, so the column is hidden for the others.
    tableView->setColumnHidden(1, categoryId != 2);
    if (touch) {
        tableView->setRowHeight(0, catTouchRowHeight());
        tableView->setRowHeight(1, catTouchRowHeight());
    }
}

void ShowCatList::fillPageFilter()
{
    // Item 0 stands for no filter, so item i belongs to pageFilterIds[i - 1]. The two must grow
    // together: a skipped page is added to neither.
    pageFilter->addItem(tr("Vše"));
    pageFilterIds.clear();
    if (!openTitle)
        return;
    for (const int id : openTitle->mainPageIds()) {
        const FilePage *page = openTitle->cachedPage(id);
        if (!page || page->hidden)
            continue;
        pageFilter->addItem(openTitle->pageLabel(page->ord));
        pageFilterIds.append(id);
    }
}

// Takes a position in the sorted order, not in entries; null when out of range or when nothing has
// been sorted.
const ShowCatListData *ShowCatList::sortedEntry(int i) const
{
    return sortedEntries && i >= 0 && i < entries.size() ? sortedEntries[i] : nullptr;
}

void ShowCatList::clearEntries()
{
    // The sorted array only borrows its pointers, so just the array is freed here; the objects
    // belong to entries.
    delete[] sortedEntries;
    sortedEntries = nullptr;
    qDeleteAll(entries);
    entries.clear();
}

// Rebuilds the whole list from the title. It empties the model first, groups the matching jumps by
// target, makes one entry for each target that passes the filters, then sorts and adds the row
// buttons. Without an open title the list stays empty.
void ShowCatList::butApplyFilter_clicked()
{
    listModel->setRows(nullptr, 0);
    listModel->announceLayoutChange();
    clearEntries();
    if (!openTitle)
        return;
    const QString nameText = nameFilter->text();
    const QString subjectText = subjectFilter->text();
    const int filterIndex = pageFilter->currentIndex();
    // Combo item 3 selects pageFilterIds[2]; item 0 and an empty combo box give -1, no source
    // page.
    const int filterPageId = filterIndex > 0 && filterIndex - 1 < pageFilterIds.size()
                                 ? pageFilterIds.at(filterIndex - 1)
                                 : -1;
    // Target ord -> the pages the jumps to it stand on, each once.
    QMap<int, QSet<int>> sources;
    for (const JumpSource &jump : readJumpSources(filterPageId)) {
        const FilePage *page = openTitle->cachedPage(jump.pageId);
        int ord = 0;
        // Jumps standing on pages of this same category do not count, nor do those on hidden or
        // uncached pages or with a src that is no number.
        if (!page || page->catId == categoryId || page->hidden || !catJumpTargetOrd(jump.src, ord))
            continue;
        // Two jumps to "12" on page 5 and one on page 9 give 12 -> {5, 9}.
        sources[ord].insert(jump.pageId);
    }
    const bool withSubject = categoryId == 2;
    for (auto it = sources.constBegin(); it != sources.constEnd(); ++it) {
        const int targetId = openTitle->pageIdByOrd(it.key());
        const FilePage *target = targetId > 0 ? openTitle->cachedPage(targetId) : nullptr;
        // The ord in a jump may match no page or a page of another category; neither is listed.
        if (!target || target->catId != categoryId)
            continue;
        QList<int> ords;
        for (const int sourceId : it.value())
            ords.append(openTitle->pageOrd(sourceId));
        std::sort(ords.begin(), ords.end());
        // The set has made page ids unique, but not their ords. unique() drops only neighbouring
        // duplicates, so the sort has to come first.
        ords.erase(std::unique(ords.begin(), ords.end()), ords.end());
        auto *entry = new ShowCatListData(ords, targetId, withSubject);
        // The entry is made before filtering because it supplies the name and subject to test. An
        // empty filter text lets everything through; otherwise any part of the text may match, in
        // either case.
        if ((!nameText.isEmpty() && !entry->name().contains(nameText, Qt::CaseInsensitive))
            || (!subjectText.isEmpty() && !entry->subject().contains(subjectText, Qt::CaseInsensitive))) {
            delete entry;
            continue;
        }
        entries.append(entry);
    }
    sortEntries();
    listModel->announceLayoutChange();
    // Buttons carry a sorted position, not an entry, so a later sort can leave them where they
    // are.
    for (int i = 0; i < entries.size(); ++i) {
        auto *button = new ShowCatListButton(this, i, ShowCatListButton::showAction, tr("Zobrazit"), tableView);
        if (touch)
            button->setStyleSheet(QStringLiteral("font-size:%1px").arg(prefs.tabletToolsSize / 2));
        tableView->setIndexWidget(listModel->index(i + 2, 3), button);
        tableView->setRowHeight(i + 2, touch ? catTouchEntryRowHeight : catEntryRowHeight);
    }
    adjustColumns();
}

// Builds a new sorted array over the same entries and hands it to the model. The owning list keeps
// its order, and with no entries the array stays null.
void ShowCatList::sortEntries()
{
    delete[] sortedEntries;
    sortedEntries = nullptr;
    const int n = entries.size();
    if (n > 0) {
        // The sort works on base class pointers, so the entries are copied into such an array and
        // cast back afterwards.
        QVector<BalancedSortTreeData *> order(n);
        for (int i = 0; i < n; ++i)
            order[i] = entries.at(i);
        BalancedSortTree::sort(order.data(), n, sortKey);
        sortedEntries = new ShowCatListData *[n];
        for (int i = 0; i < n; ++i)
            sortedEntries[i] = static_cast<ShowCatListData *>(order.at(i));
    }
    listModel->setRows(sortedEntries, n);
}

void ShowCatList::resort(int pageId)
{
    Q_UNUSED(pageId)
    sortEntries();
    // The number of rows is unchanged, so only the entries' contents are announced and the row
    // widgets are not made again.
    listModel->announceEntriesChanged();
}

void ShowCatList::sortByColumn(int column)
{
    // The lowest four bits of the key hold the leading column. With the initial 0x210 that is
    // column 0, so choosing column 0 changes nothing.
    if (column < 0 || column > 2 || (sortKey & 0xF) == column)
        return;
    moveSortCriterionToFront(sortKey, column);
    sortEntries();
    updateLabelCursors();
    listModel->announceEntriesChanged();
}

// The leading column shows the dialog's own cursor, as choosing it has no effect; the other titles
// show a hand.
void ShowCatList::updateLabelCursors()
{
    for (int column = 0; column < 3; ++column) {
        if (column == (sortKey & 0xF))
            labels[column]->setCursor(cursor());
        else
            labels[column]->setCursor(Qt::PointingHandCursor);
    }
}

void ShowCatList::goToEntry(int entry)
{
    const ShowCatListData *data = sortedEntry(entry);
    if (!data)
        return;
    // The page change is asked for before the dialog closes, while the entry's data is certainly
    // still there.
    if (MainWindow::exists())
        MainWindow::instance()->gotoPage(data->targetPageId);
    accept();
}

void ShowCatList::slot_tableView_clicked(const QModelIndex &index)
{
    // Only the name and subject columns react, and the two top rows do not. Table row 2 is entry
    // 0.
    if (!index.isValid() || index.row() < 2 || index.column() > 1)
        return;
    goToEntry(index.row() - 2);
}

void ShowCatList::slot_tableView_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index)
}

void ShowCatList::rowAction(int row, int code)
{
    // The row counts entries from 0, without the two top rows.
    if (row >= 0 && row < entries.size() && code == ShowCatListButton::showAction)
        goToEntry(row);
}

void ShowCatList::slot_pageFilter_currentIndexChanged(int index)
{
    // Yellow marks a list narrowed to one page. Unlike the text filters, which wait for the search
    // button, this choice searches at once.
    pageFilter->setStyleSheet(index != 0 ? pageFilterStyle + QStringLiteral("; background: yellow")
                                         : pageFilterStyle);
    butApplyFilter_clicked();
}

void ShowCatList::adjustColumns()
{
    // Widths set by hand are kept, so the default layout applies only until then.
    if (!tableView->columnsExplicitlyResized) {
        tableView->setColumnWidth(2, 100);
        tableView->setColumnWidth(3, 70);
        if (touch && !entries.isEmpty())
            tableView->resizeColumnToContents(3);
        // Shares out the remaining width at once, as the scroll bar may not change its range and
        // send the signal.
        vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
    }
    if (touch) {
        tableView->resizeColumnToContents(2);
        if (prefs.tabletToolsSize >= 128) {
            const int height = catTouchRowHeight();
            // Covers the two top rows too: a tool size of 128 makes every row 89 high.
            for (int row = 0; row < listModel->rowCount(); ++row)
                tableView->setRowHeight(row, height);
        }
    }
}

// Gives the name and subject columns the width left by the two others. With 600 inside the frame,
// columns of 100 and 70 and a scroll bar of 17, 413 remain: all for the name, or 206 for the
// subject and 207 for the name.
void ShowCatList::vsbRangeChanged(int min, int max)
{
    Q_UNUSED(min)
    int space = tableView->contentsRect().width() - tableView->columnWidth(2) - tableView->columnWidth(3);
    // A maximum of 0 means that nothing scrolls, so no room is kept for the bar.
    if (max != 0)
        space -= tableView->verticalScrollBar()->sizeHint().width();
    // Keeps the width positive in a very narrow window.
    space = qMax(20, space);
    if (!tableView->isColumnHidden(1)) {
        tableView->setColumnWidth(1, space / 2);
        tableView->setColumnWidth(0, space - space / 2);
    } else {
        tableView->setColumnWidth(0, space);
    }
}

bool ShowCatList::event(QEvent *event)
{
    help.helpEvent(event);
    return QWidget::event(event);
}

void ShowCatList::showEvent(QShowEvent *event)
{
    MainWindow::closeOtherContentLists(this);
    QDialog::showEvent(event);
    // Searching on each showing makes the list follow the title's present state.
    butApplyFilter_clicked();
    nameFilter->setFocus();
    // Set last, so that resize events before the first filling do not lay out the columns.
    shown = true;
}

// The first resize stretches the dialog to the height of the screen's free area and keeps its
// width; later ones only lay out the columns.
void ShowCatList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (firstResize) {
        // Cleared before resize() below, which can call this handler again.
        firstResize = false;
        const QRect available = QApplication::desktop()->availableGeometry(this);
        const int frameExtra = frameGeometry().height() - height();
        // resize() sets the height without the frame: 1040 available and a frame of 30 give 1010.
        const int wanted = available.height() - frameExtra;
        if (wanted > 0 && wanted != height()) {
            resize(width(), wanted);
            tableView->updateGeometry();
        }
    }
    if (shown)
        adjustColumns();
}

} // namespace vq

#include "moc_ShowCatList.cpp"
