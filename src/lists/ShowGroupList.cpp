// The group manager: the item groups of the open title, ten to a page.
#include "lists/ShowGroupList.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "items/ItemGroup.h"
#include "lists/ItemMarking.h"
#include "lists/ShowGroupListButton.h"
#include "lists/ShowGroupListChBox.h"
#include "lists/ShowListChaptersFilter.h"
#include "mainwindow/MainWindow.h"
#include "props/PropPanel.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/FileItemGroup.h"
#include "titledb/GroupNames.h"
#include "titledb/VarnelFile.h"
#include "users/UserRegistry.h"
#include "util/FontFunctions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

// Column positions in the table, which the cell widgets also pass back to checkBoxClicked() and
// buttonClicked(). The header labels in buildForm() follow this order. The five button columns
// must stay adjacent, because buildRow() reaches them as groupDetailColumn + i.
enum GroupListColumn {
    groupShownColumn = 0,
    groupIdColumn = 1,
    groupNameColumn = 2,
    groupLayerColumn = 3,
    groupCreatorColumn = 4,
    groupDetailColumn = 5,
    groupMarkColumn = 6,
    groupLockColumn = 7,
    groupActiveColumn = 8,
    groupPropColumn = 9,
    groupColumnCount = 10
};

// Stands for an empty owner, both in the creator column and in the filter, so that groups without
// an owner can be searched for.
const char *const anonymousLogin = "Anonymous";

// The object name isn't decoration: connectSlotsByName() finds the on_..._clicked slots by it.
QPushButton *groupPagingButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(31, 29);
    return button;
}

// The value stays a QVariant, so a numeric id sorts as a number: 9 comes before 10. Without the
// editable flag the user can't type into the cell.
QTableWidgetItem *groupFixedItem(const QVariant &value)
{
    auto *item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

ShowGroupList::ShowGroupList(QWidget *parent)
    : QDialog(parent), mainWindow(MainWindow::existing())
{
    // The form comes first because the filter bar takes the table's font and the header layout
    // from it, and refreshData() needs the filter's combo boxes.
    buildForm();
    buildFilterBar();
    refreshData();
    connect(searchButton, &QPushButton::clicked, this, &ShowGroupList::filterData);
    connect(contentTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ShowGroupList::sortDataAscending);
    connect(contentTable->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &ShowGroupList::sortDataDescending);
    connectCellChanges(true);
    // Closing the dialog takes the highlight off the page at once, even if the dialog object lives
    // on.
    connect(this, &QDialog::finished, this, &ShowGroupList::cancelCurrentHighlight);
}

ShowGroupList::~ShowGroupList()
{
    cancelCurrentHighlight();
}

void ShowGroupList::buildForm()
{
    setObjectName(QStringLiteral("ShowGroupList"));
    setWindowTitle(tr("Správce skupin objektů"));
    resize(930, 435);
    auto *layout = new QVBoxLayout(this);
    auto *paging = new QHBoxLayout;
    paging->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pageLabel = new QLabel(tr("Stránka: "), this);
    pageLabel->setObjectName(QStringLiteral("pageLabel"));
    pageLabel->setFixedSize(120, 29);
    paging->addWidget(pageLabel);
    paging->addWidget(groupPagingButton(QStringLiteral("firstPage"), QStringLiteral("<<"), this));
    paging->addWidget(groupPagingButton(QStringLiteral("prevPage"), QStringLiteral("<"), this));
    paging->addWidget(groupPagingButton(QStringLiteral("nextPage"), QStringLiteral(">"), this));
    paging->addWidget(groupPagingButton(QStringLiteral("lastPage"), QStringLiteral(">>"), this));
    layout->addLayout(paging);
    headerLayout = new QHBoxLayout;
    headerLayout->setObjectName(QStringLiteral("headerLayout"));
    layout->addLayout(headerLayout);
    contentTable = new QTableWidget(this);
    contentTable->setObjectName(QStringLiteral("contentTable"));
    contentTable->horizontalHeader()->setDefaultSectionSize(90);
    contentTable->setColumnCount(groupColumnCount);
    contentTable->verticalHeader()->hide();
    contentTable->setHorizontalHeaderLabels({tr("Zobrazit"), tr("gID"), tr("Název"), tr("Vrstva"), tr("Vytvořil"),
                                             QString(), QString(), QString(), QString(), QString()});
    layout->addWidget(contentTable);
    // Runs once the four paging buttons exist, as only children present now are matched to slots.
    // The search button is made later and is connected by hand in the constructor.
    QMetaObject::connectSlotsByName(this);
}

void ShowGroupList::buildFilterBar()
{
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    createdByCombo = new QComboBox(this);
    createdByCombo->setObjectName(QStringLiteral("createdByCombo"));
    QFont font = contentTable->font();
    fixFontFamily(font);
    createdByCombo->setFont(font);
    // The filter applies on "Hledat" only, so its changedByUser stays unheard.
    chaptersFilter.reset(new ShowListChaptersFilter(font));
    searchButton = new QPushButton(tr("Hledat"), this);
    searchButton->setObjectName(QStringLiteral("searchButton"));
    headerLayout->addWidget(new QLabel(tr("Jméno:"), this));
    headerLayout->addWidget(nameEdit);
    headerLayout->addWidget(new QLabel(tr("Vytvořil:"), this));
    headerLayout->addWidget(createdByCombo);
    headerLayout->addWidget(new QLabel(tr("Stránka:"), this));
    headerLayout->addWidget(chaptersFilter->pageCombo);
    headerLayout->addWidget(new QLabel(tr("Kapitola:"), this));
    headerLayout->addWidget(chaptersFilter->chapterCombo);
    headerLayout->addWidget(searchButton);
}

void ShowGroupList::fillCreatedByCombo()
{
    // Clearing and starting with an empty entry resets the creator filter at each refresh, since
    // index 0 means any creator. Each entry shows a display name and carries the login as data,
    // which is what the filter compares.
    createdByCombo->clear();
    createdByCombo->addItem(QString(), QString());
    const QString login = mainWindow ? mainWindow->currentUserLogin() : QString();
    if (!login.isEmpty())
        createdByCombo->addItem(userDisplayName(login), login);
    createdByCombo->addItem(QLatin1String(anonymousLogin), QLatin1String(anonymousLogin));
    if (!openTitle)
        return;
    for (const QString &other : otherCreatorLogins(login))
        createdByCombo->addItem(userDisplayName(other), other);
}

// Returns a reference to the kept list, which a later call may replace, so a caller that needs it
// longer has to copy it. The list is reused only for the same title, the same login and an equal
// stamp.
const QStringList &ShowGroupList::otherCreatorLogins(const QString &login)
{
    // Every refresh needs the list, a walk over all items; what the stamp
    // says is unchanged is not read again. The statement of the stamp lives
    // only here, so that no query outlives the title's connection.
    const QSqlDatabase db = VarnelFile::connectionFor(nullptr);
    QSqlQuery kept;
    // The stamp is taken before the logins are read. If the data changes in between, the kept
    // stamp is the older one and the next call reads again; the other way round the change could
    // be missed.
    const DatabaseStamp now = DatabaseStamp::of(db, kept);
    if (creators.title == openTitle && creators.except == login && now.sameAs(creators.stamp))
        return creators.logins;
    creators.logins = VarnelFile::itemCreatedByLogins(login);
    creators.title = openTitle;
    creators.except = login;
    creators.stamp = now;
    return creators.logins;
}

QString ShowGroupList::createdByText(const QString &owner)
{
    return owner.isEmpty() ? QString(QLatin1String(anonymousLogin)) : userDisplayName(owner);
}

int ShowGroupList::rowGroupId(int row) const
{
    // A row outside the list gives -1, which the click handlers take as no group.
    return row >= 0 && row < rowEntries.size() ? rowEntries.at(row).groupId : -1;
}

// Starts the dialog's contents again from the title: the first page, newly filled filter boxes and
// one row entry per group. The table gets as many rows as there are entries, since the same number
// indexes both.
void ShowGroupList::refreshData()
{
    ++refreshes;
    groupList.clear();
    currentPage = 0;
    fillCreatedByCombo();
    chaptersFilter->fillChapters();
    chaptersFilter->refreshPages();
    if (openTitle)
        groupList = readGroupNames();
    // Changes made by code must not reach itemChanged(), which would write them to the title as if
    // the user had typed them.
    connectCellChanges(false);
    rowEntries.clear();
    for (const auto &group : qAsConst(groupList)) {
        RowEntry entry;
        entry.groupId = group.first;
        rowEntries.append(entry);
    }
    // The rows that stay keep their cell widgets, filled again when a row
    // is shown: making and dropping the shown page's buttons was most of a
    // refresh of a small title.
    contentTable->setRowCount(rowEntries.size());
    connectCellChanges(true);
    if (rowEntries.isEmpty())
        return;
    // The names were read just now.
    QHash<int, QString> names;
    names.reserve(groupList.size());
    for (const auto &group : qAsConst(groupList))
        names.insert(group.first, group.second);
    filterWith(names);
}

// A group has to pass every filter that is set. The name is compared first as it is already in
// memory; the owner and the items cost reads and are fetched only if the group is still in.
bool ShowGroupList::groupPasses(int groupId, const QHash<int, QString> &names) const
{
    // Every value comes from bound reads; the filter texts are compared here
    // and never reach a statement.
    const QString name = nameEdit->text();
    if (!name.isEmpty() && !names.value(groupId).contains(name, Qt::CaseInsensitive))
        return false;
    // Index 0 is the empty entry, so the creator counts from index 1 on.
    if (createdByCombo->currentIndex() > 0) {
        QString owner = VarnelFile::getGroupOwner(groupId);
        // An empty owner is compared under the name that the combo box offers for it.
        if (owner.isEmpty())
            owner = QLatin1String(anonymousLogin);
        if (owner.compare(createdByCombo->currentData().toString(), Qt::CaseInsensitive) != 0)
            return false;
    }
    return groupInPageFilters(groupId);
}

bool ShowGroupList::groupInPageFilters(int groupId) const
{
    const int pageId = chaptersFilter->currentPageId();
    int start = -1;
    int end = -1;
    bool startRight = false;
    bool endRight = false;
    chaptersFilter->chapterPageRange(start, startRight, end, endRight, openTitle);
    // A negative value means that this filter isn't set; with neither page nor chapter chosen the
    // items needn't be read, and a group without items passes too.
    if (pageId < 0 && start < 0)
        return true;
    // A group is where its first item is; one without items is nowhere.
    const QList<int> items = VarnelFile::groupItemIds(groupId);
    if (items.isEmpty() || !openTitle)
        return false;
    const FileItem first = VarnelFile::getItem(items.first());
    // With both a page and a chapter chosen, the first item has to satisfy both.
    if (pageId >= 0 && first.pgId != pageId)
        return false;
    return start < 0 || first.isInPageSpan(start, startRight, end, endRight, openTitle);
}

namespace {

// The names as they are now: a group renamed elsewhere is filtered by its
// new name, as when each name was read on its own.
QHash<int, QString> currentGroupNames()
{
    QHash<int, QString> names;
    if (!openTitle)
        return names;
    for (const auto &group : readGroupNames())
        names.insert(group.first, group.second);
    return names;
}

} // namespace

void ShowGroupList::filterData()
{
    filterWith(currentGroupNames());
}

// Works in two passes: the first counts the passing groups to find the last page, the second, in
// showPage(), shows the rows of the current one. The page number is kept if that page still
// exists.
void ShowGroupList::filterWith(const QHash<int, QString> &names)
{
    int passing = 0;
    for (const RowEntry &entry : qAsConst(rowEntries))
        if (groupPasses(entry.groupId, names))
            ++passing;
    // Rounds up to whole pages and counts from 0: 23 groups at ten a page give 32 / 10 - 1 = 2, so
    // the pages are 0 to 2. No passing group gives 9 / 10 - 1 = -1.
    lastPageIndex = (passing + rowsPerPage - 1) / rowsPerPage - 1;
    if (currentPage > lastPageIndex)
        currentPage = lastPageIndex;
    // After a search without a match the current page is -1; the next one that finds something
    // returns to the first page.
    if (currentPage < 0 && lastPageIndex >= 0)
        currentPage = 0;
    showPage(currentPage, names);
}

// Used by the paging buttons and after a sort. The names are read again, but the number of pages
// is not counted anew; that happens in filterWith().
void ShowGroupList::showPage(int page)
{
    showPage(page, currentGroupNames());
}

// Shows one page by hiding every table row and revealing up to rowsPerPage that pass the filters.
// Rows are never moved for this, so a table row keeps matching its entry in rowEntries.
void ShowGroupList::showPage(int page, const QHash<int, QString> &names)
{
    currentPage = page;
    pageLabel->setText(tr("Stránka: %1/%2").arg(page + 1).arg(lastPageIndex + 1));
    // Without updates a hidden row costs the header no walk over all rows
    // for its place on screen, so a refresh of many groups stays linear.
    const bool updating = contentTable->updatesEnabled();
    contentTable->setUpdatesEnabled(false);
    for (int row = 0; row < contentTable->rowCount(); ++row)
        contentTable->setRowHidden(row, true);
    // Counts passing groups, not table rows: page index 2 skips the first 20 that pass, however
    // many rejected rows lie between them. For page -1 nothing passes, so nothing is shown.
    int skip = page * rowsPerPage;
    int shown = 0;
    connectCellChanges(false);
    for (int row = 0; row < rowEntries.size() && shown < rowsPerPage; ++row) {
        if (!groupPasses(rowEntries.at(row).groupId, names))
            continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        // Cells are filled when a row is first shown, which keeps the reads to the visible page. A
        // built row isn't read again by paging; refreshData() starts it afresh.
        if (!rowEntries.at(row).built)
            buildRow(row);
        contentTable->setRowHidden(row, false);
        ++shown;
    }
    // Puts back the earlier state instead of plain true, so a caller that had switched updates off
    // keeps them off.
    contentTable->setUpdatesEnabled(updating);
    connectCellChanges(true);
}

// Switches the listening to cell edits on and off through one stored connection, so a repeated
// call with true doesn't add a second one. The calls don't nest: the first true restores the
// connection, even inside a section where an outer caller had switched it off.
void ShowGroupList::connectCellChanges(bool on)
{
    if (!on) {
        disconnect(cellChangedConnection);
        cellChangedConnection = QMetaObject::Connection();
    } else if (!cellChangedConnection) {
        cellChangedConnection =
            connect(contentTable, &QTableWidget::cellChanged, this, &ShowGroupList::itemChanged);
    }
}

// Fills all ten cells of a row from the stored group. It has to run with cellChanged disconnected,
// as both callers see to, because setting an item emits that signal.
void ShowGroupList::buildRow(int row)
{
    const int id = rowEntries.at(row).groupId;
    // A check box left from an earlier fill is used again; it only needs its row and state set.
    auto *shownBox = qobject_cast<ShowGroupListChBox *>(contentTable->cellWidget(row, groupShownColumn));
    if (!shownBox) {
        shownBox = new ShowGroupListChBox(this, row, groupShownColumn);
        contentTable->setCellWidget(row, groupShownColumn, shownBox);
    }
    shownBox->setRow(row);
    shownBox->setChecked(VarnelFile::groupVisible(id));
    // The table owns its items and deletes the one that a new item replaces.
    contentTable->setItem(row, groupIdColumn, groupFixedItem(id));
    contentTable->setItem(row, groupNameColumn, new QTableWidgetItem(VarnelFile::getGroupName(id)));
    auto *layer = new QTableWidgetItem;
    layer->setData(Qt::EditRole, VarnelFile::groupLayer(id));
    contentTable->setItem(row, groupLayerColumn, layer);
    contentTable->setItem(row, groupCreatorColumn, groupFixedItem(createdByText(VarnelFile::getGroupOwner(id))));
    // In the order of the five button columns. The lock and activity texts name what a click will
    // do, not the present state: a locked group shows "Odemknout".
    const QString texts[5] = {tr("Zobrazit"), tr("Označit"),
                              VarnelFile::groupLocked(id) ? tr("Odemknout") : tr("Uzamknout"),
                              VarnelFile::groupDeactivated(id) ? tr("Aktivovat") : tr("Deaktivovat"),
                              tr("Vlastnosti")};
    for (int i = 0; i < 5; ++i) {
        if (auto *button = qobject_cast<ShowGroupListButton *>(contentTable->cellWidget(row, groupDetailColumn + i))) {
            button->setRow(row);
            button->setText(texts[i]);
        } else {
            contentTable->setCellWidget(row, groupDetailColumn + i,
                                        new ShowGroupListButton(this, row, groupDetailColumn + i, texts[i]));
        }
    }
    rowEntries[row].built = true;
}

void ShowGroupList::sortDataAscending(int column)
{
    sortData(column, Qt::AscendingOrder);
}

void ShowGroupList::sortDataDescending(int column)
{
    sortData(column, Qt::DescendingOrder);
}

// Sorts the whole table, not just the visible page, then brings the entries and widgets back in
// line with the new row order and shows the same page number again.
void ShowGroupList::sortData(int column, Qt::SortOrder order)
{
    // Only the id, name, layer and creator columns hold items with values to compare; the others
    // hold widgets.
    if (column < groupIdColumn || column > groupCreatorColumn)
        return;
    connectCellChanges(false);
    // A row not yet built has no current values to sort by and no id to read back below, so every
    // group is built first. On a title with many groups the first sort therefore reads them all.
    for (int row = rowEntries.size() - 1; row >= 0; --row)
        if (!rowEntries.at(row).built)
            buildRow(row);
    contentTable->sortItems(column, order);
    // The sort changes the table but not rowEntries. Each entry takes its id from the cell now in
    // its row, and each widget learns its new row; otherwise a click would act on another group.
    for (int row = 0; row < contentTable->rowCount(); ++row) {
        const QTableWidgetItem *idItem = contentTable->item(row, groupIdColumn);
        rowEntries[row].groupId = idItem ? idItem->data(Qt::DisplayRole).toInt() : -1;
        rowEntries[row].built = true;
        for (int c = 0; c < groupColumnCount; ++c)
            if (auto *widget = dynamic_cast<ShowGroupListWidget *>(contentTable->cellWidget(row, c)))
                widget->setRow(row);
    }
    connectCellChanges(true);
    showPage(currentPage);
}

// Finds the group's object on the page now shown, or null if there is no window or scene or the
// group isn't there. The callers change the stored group in any case and the page object only if
// it was found.
ItemGroup *ShowGroupList::pageGroup(int groupId) const
{
    FreeHandScene *scene = mainWindow ? mainWindow->pageScene() : nullptr;
    return scene ? scene->getGroupById(groupId) : nullptr;
}

// A panel that isn't visible is left as it is. The values are passed through a group record made
// from the id.
void ShowGroupList::refreshPropPanel(int groupId) const
{
    auto *panel = mainWindow ? qobject_cast<PropPanel *>(mainWindow->propPanel) : nullptr;
    if (panel && panel->isVisible())
        panel->updateFromGroup(FileItemGroup(groupId));
}

// Writes a cell from code with the signal off; otherwise itemChanged() would run again for this
// write.
void ShowGroupList::setCellText(int row, int column, const QVariant &value)
{
    connectCellChanges(false);
    if (QTableWidgetItem *item = contentTable->item(row, column))
        item->setData(Qt::EditRole, value);
    connectCellChanges(true);
}

// Receives the user's edits. The group is identified by the id cell in the same row, and edits in
// columns other than name and layer have no effect.
void ShowGroupList::itemChanged(int row, int column)
{
    const QTableWidgetItem *idItem = contentTable->item(row, groupIdColumn);
    if (!idItem || !openTitle)
        return;
    const int groupId = idItem->data(Qt::DisplayRole).toInt();
    if (column == groupNameColumn)
        renameGroup(row, groupId);
    else if (column == groupLayerColumn)
        setLayerFromCell(row, groupId);
}

void ShowGroupList::renameGroup(int row, int groupId)
{
    const QTableWidgetItem *cell = contentTable->item(row, groupNameColumn);
    const QString name = cell ? cell->text() : QString();
    // A refused or failed write shows the stored name again.
    const QString shown = openTitle->setGroupName(groupId, name) ? name : VarnelFile::getGroupName(groupId);
    if (shown != name)
        setCellText(row, groupNameColumn, shown);
    // The stored name is mirrored to the group on the open page, also as its tooltip.
    if (ItemGroup *group = pageGroup(groupId)) {
        group->setName(shown);
        group->setToolTip(shown);
    }
}

void ShowGroupList::setLayerFromCell(int row, int groupId)
{
    const QTableWidgetItem *cell = contentTable->item(row, groupLayerColumn);
    bool ok = false;
    // Surrounding blanks are accepted, so " 7 " gives 7; an empty cell, "abc" or "0x10" leaves ok
    // false.
    int layer = cell ? cell->text().trimmed().toInt(&ok, 10) : 0;
    // An input that isn't a number isn't dropped: after the warning the fallback layer is stored
    // in its place. The message spells out that number, so the two have to be changed together.
    if (!ok) {
        prompts::warning(this, tr("Neplatný vstup"),
                             tr("Hodnota zadaná do pole pro vrstvu není číslo.\nNová hodnota je 52."));
        layer = fallbackLayer;
    }
    // If the write fails, the cell, the page and the panel all get the stored layer.
    if (!openTitle->setGroupLayer(groupId, layer))
        layer = VarnelFile::groupLayer(groupId);
    // The cell holds the layer as a number, so that it sorts as one.
    setCellText(row, groupLayerColumn, layer);
    if (ItemGroup *group = pageGroup(groupId)) {
        // The layer goes into the group's record and the Z value into the scene item, so the
        // stacking on the page changes at once.
        group->setLayer(layer);
        group->setZValue(layer);
    }
    refreshPropPanel(groupId);
}

void ShowGroupList::checkBoxClicked(int row, int column, bool checked)
{
    const int groupId = rowGroupId(row);
    if (column != groupShownColumn || groupId < 0 || !openTitle)
        return;
    // A tick means that the group is shown. If the write fails, the box returns to the stored
    // state instead of keeping the click.
    const bool visible = openTitle->setGroupHidden(groupId, checked) ? checked : VarnelFile::groupVisible(groupId);
    if (auto *box = qobject_cast<QCheckBox *>(contentTable->cellWidget(row, groupShownColumn)))
        box->setChecked(visible);
    FreeHandScene *scene = mainWindow ? mainWindow->pageScene() : nullptr;
    if (!scene)
        return;
    // Searches all scene items by group id and updates each match, where the other handlers take
    // the one that pageGroup() finds.
    for (QGraphicsItem *item : scene->items()) {
        auto *group = dynamic_cast<ItemGroup *>(item);
        if (group && group->groupId() == groupId) {
            // The group has two bases with a setVisible() each, one for its record and one for the
            // scene; the qualified calls reach both.
            group->FileItemGroup::setVisible(visible);
            group->QGraphicsItemGroup::setVisible(visible);
        }
    }
}

// Passes a click on a row's button to its action. A row without a group or a closed title ends it
// here, so the toggle methods can use openTitle without a test.
void ShowGroupList::buttonClicked(int row, int column)
{
    const int groupId = rowGroupId(row);
    if (groupId < 0 || !openTitle)
        return;
    switch (column) {
    case groupDetailColumn: {
        const QList<int> items = VarnelFile::groupItemIds(groupId);
        // The page has to be open before pageGroup() is asked, because it looks only at the scene
        // of the current page. The first item decides which page that is, so a group without items
        // has no detail.
        if (items.isEmpty() || !mainWindow || !mainWindow->gotoPage(VarnelFile::getItem(items.first()).pgId))
            return;
        if (ItemGroup *group = pageGroup(groupId))
            mainWindow->showGroupDetail(group);
        break;
    }
    case groupMarkColumn:
        toggleMark(groupId);
        break;
    case groupLockColumn:
        toggleLocked(row, groupId);
        break;
    case groupActiveColumn:
        toggleDeactivated(row, groupId);
        break;
    case groupPropColumn:
        // No page change is made here: the properties open only for a group on the page already
        // shown.
        if (ItemGroup *group = pageGroup(groupId))
            group->editProp();
        break;
    default:
        break;
    }
}

// The new state is the opposite of the stored one, not of the button's text, so a lock changed
// elsewhere is still flipped correctly. After a failed write the stored state is read again and
// shown.
void ShowGroupList::toggleLocked(int row, int groupId)
{
    const bool wanted = !VarnelFile::groupLocked(groupId);
    const bool locked = openTitle->setGroupLocked(groupId, wanted) ? wanted : VarnelFile::groupLocked(groupId);
    if (auto *button = qobject_cast<QPushButton *>(contentTable->cellWidget(row, groupLockColumn)))
        button->setText(locked ? tr("Odemknout") : tr("Uzamknout"));
    if (ItemGroup *group = pageGroup(groupId)) {
        group->FileItemGroup::setLocked(locked);
        // A locked group can no longer be selected on the page; unlocking makes it selectable
        // again.
        group->setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    }
    refreshPropPanel(groupId);
}

// Follows the same steps as toggleLocked(): flip the stored state, read it back if the write
// fails, then update button, page and panel.
void ShowGroupList::toggleDeactivated(int row, int groupId)
{
    const bool wanted = !VarnelFile::groupDeactivated(groupId);
    const bool deactivated =
        openTitle->setGroupDeactivated(groupId, wanted) ? wanted : VarnelFile::groupDeactivated(groupId);
    if (auto *button = qobject_cast<QPushButton *>(contentTable->cellWidget(row, groupActiveColumn)))
        button->setText(deactivated ? tr("Aktivovat") : tr("Deaktivovat"));
    if (ItemGroup *group = pageGroup(groupId))
        group->FileItemGroup::setDeactivated(deactivated);
    refreshPropPanel(groupId);
}

// Keeps at most one group highlighted. With group 5 marked, a click on 5 clears it, while a click
// on 8 clears 5 first and then marks 8.
void ShowGroupList::toggleMark(int groupId)
{
    if (highlightedGroupId == groupId) {
        unmarkGroup(groupId);
        return;
    }
    if (highlightedGroupId >= 0)
        unmarkGroup(highlightedGroupId);
    markGroup(groupId);
}

// Opens the page of the group's first item and marks the group's items there. The id is remembered
// only at the end, so a group without items or a page that can't be opened leaves no highlight
// recorded.
void ShowGroupList::markGroup(int groupId)
{
    const QList<int> items = VarnelFile::groupItemIds(groupId);
    if (items.isEmpty() || !mainWindow || !openTitle)
        return;
    const int pageId = VarnelFile::getItem(items.first()).pgId;
    if (!mainWindow->gotoPage(pageId))
        return;
    // The active page is asked for after gotoPage(), so it is the page just opened. The local
    // variables only take the call's output and aren't read here.
    for (const int itemId : items) {
        QString html;
        int marked = -1;
        bool recreate = false;
        gotoAndMarkItem(itemId, false, openTitle->activePageId(), html, nullptr, false, this, marked, recreate);
    }
    highlightedGroupId = groupId;
}

void ShowGroupList::unmarkGroup(int groupId)
{
    // A main window on its way out takes its page items with it.
    if (MainWindow::exists() && openTitle) {
        for (const int itemId : VarnelFile::groupItemIds(groupId))
            unmarkItem(itemId, false);
    }
    // Reset even if there was nothing left to unmark, so that the dialog doesn't go on believing
    // that a group is highlighted.
    highlightedGroupId = -1;
}

// Does nothing without a highlight, so the finished signal and the destructor can both call it and
// the second call has no effect.
void ShowGroupList::cancelCurrentHighlight()
{
    if (highlightedGroupId >= 0)
        unmarkGroup(highlightedGroupId);
}

void ShowGroupList::on_firstPage_clicked()
{
    showPage(0);
}

void ShowGroupList::on_prevPage_clicked()
{
    // Pages count from 0, so there is nothing before page 0; the next button is bounded by
    // lastPageIndex in the same way.
    if (currentPage >= 1)
        showPage(currentPage - 1);
}

void ShowGroupList::on_nextPage_clicked()
{
    if (currentPage < lastPageIndex)
        showPage(currentPage + 1);
}

void ShowGroupList::on_lastPage_clicked()
{
    showPage(lastPageIndex);
}

void ShowGroupList::showEvent(QShowEvent *event)
{
    // The combo boxes are adjusted before each showing, after their entries have been filled by
    // the constructor or a refresh.
    adjustComboBox(createdByCombo);
    adjustComboBox(chaptersFilter->pageCombo);
    adjustComboBox(chaptersFilter->chapterCombo);
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_ShowGroupList.cpp"
