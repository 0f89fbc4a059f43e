// The object manager's rows and how they follow the changes of the items the
// main window announces.
#include "lists/ShowMediaList.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vq {

namespace {

enum ShowMediaListColumn {
    ShowMediaListColId,
    ShowMediaListColPage,
    ShowMediaListColType,
    ShowMediaListColName,
    ShowMediaListColLeft,
    ShowMediaListColTop,
    ShowMediaListColumnCount
};

} // namespace

ShowMediaList::ShowMediaList(int listKind, int listMode, int album, int other, QWidget *parent)
    : QDialog(parent), kind(listKind), mode(listMode), albumId(album), otherId(other)
{
    setObjectName(QStringLiteral("ShowMediaList"));
    setWindowTitle(tr("Média"));
    resize(1024, 520);
    table = new QTableWidget(0, ShowMediaListColumnCount, this);
    table->setObjectName(QStringLiteral("mediaTable"));
    table->setHorizontalHeaderLabels({tr("Id"), tr("Strana"), tr("Typ"), tr("Název"), tr("X"), tr("Y")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    if (isPicker()) {
        // The item picker lists the items of one page (other id); the video
        // picker the videos that are not yet in the album.
        setWindowTitle(mode == 2 ? tr("Výběr videa") : tr("Vyber položku"));
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setSelectionMode(QAbstractItemView::SingleSelection);
        pickerButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        pickerButtons->setObjectName(QStringLiteral("pickerButtons"));
        layout->addWidget(pickerButtons);
        connect(pickerButtons, &QDialogButtonBox::accepted, this, &ShowMediaList::takeCurrentRow);
        connect(pickerButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        connect(table, &QTableWidget::cellDoubleClicked, this, &ShowMediaList::takeCurrentRow);
        filteredPageId = otherId;
        keepPageFilter = true;
        if (mode == 2)
            reload();
        return;
    }
    MainWindow::listDialogs.append(this);
    if (mode == 1)
        addReplaceControls(layout);
    reload();
}

ShowMediaList::~ShowMediaList()
{
    MainWindow::listDialogs.removeAll(this);
}

void ShowMediaList::reload()
{
    rowsLoaded = true;
    builtSearchText = searchField ? searchField->text() : QString();
    rowList.clear();
    if (openTitle && openTitle->hasConnection()) {
        const QList<FileItem> items = VarnelFile::readItems();
        for (const FileItem &item : items) {
            if (mode == 2) {
                if (!item.type.startsWith(QLatin1String("video")) || (albumId >= 0 && item.albumId == albumId))
                    continue;
            } else if (albumId >= 0 && item.albumId != albumId) {
                continue;
            }
            if (filteredPageId >= 0 && item.pgId != filteredPageId)
                continue;
            if (!shownType.isEmpty() && item.type != shownType)
                continue;
            ShowMediaListRow row;
            row.itemId = item.id;
            row.pageId = item.pgId;
            row.type = item.type;
            row.name = item.name;
            row.visible = item.visible;
            row.left = item.left;
            row.top = item.top;
            row.region = item.region;
            rowList.append(row);
        }
    }
    refreshRows();
}

bool ShowMediaList::filterByPage(int pageId)
{
    if (!openTitle || openTitle->pageOrd(pageId) < 0)
        return false;
    filteredPageId = pageId;
    reload();
    return true;
}

void ShowMediaList::showObjects()
{
    kind = 0;
    reload();
}

void ShowMediaList::startSearch()
{
    kind = 1;
    reload();
}

void ShowMediaList::setRowChecked(int itemId, bool visible)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed == 0)
            row.visible = visible;
    }
    refreshRows();
}

void ShowMediaList::setRowPos(int itemId, int left, int top)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed == 0) {
            row.left = left;
            row.top = top;
        }
    }
    refreshRows();
}

void ShowMediaList::setRowText(int itemId, const QString &region)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed == 0)
            row.region = region;
    }
    if (!allRowsShown)
        refreshRows();
}

void ShowMediaList::itemRemoved(int itemId)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed >= 0)
            ++row.removed;
    }
    refreshRows();
}

void ShowMediaList::itemUndeleted(int itemId)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed > 0)
            --row.removed;
    }
    refreshRows();
}

void ShowMediaList::itemCreationUndone(int itemId)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed <= 0)
            --row.removed;
    }
    refreshRows();
}

void ShowMediaList::itemCreationRedone(int itemId)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed < 0)
            ++row.removed;
    }
    refreshRows();
}

void ShowMediaList::refreshPreview(int itemId)
{
    if (!openTitle || !openTitle->hasConnection())
        return;
    const FileItem item = VarnelFile::getItem(itemId);
    if (item.id != itemId)
        return;
    bool changed = false;
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId != itemId || row.removed > 0)
            continue;
        row.type = item.type;
        row.name = item.name;
        row.visible = item.visible;
        row.left = item.left;
        row.top = item.top;
        row.region = item.region;
        changed = true;
    }
    if (changed)
        refreshRows();
}

void ShowMediaList::setRowName(int itemId, const QString &name)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId == itemId && row.removed == 0)
            row.name = name;
    }
    refreshRows();
}

void ShowMediaList::setRowSource(int itemId, int flag, const QString &source, const QString &other)
{
    Q_UNUSED(flag)
    Q_UNUSED(source)
    Q_UNUSED(other)
    refreshPreview(itemId);
}

void ShowMediaList::setRowSourceText(int itemId, int flag, const QString &text)
{
    Q_UNUSED(flag)
    Q_UNUSED(text)
    refreshPreview(itemId);
}

void ShowMediaList::setRowState(int itemId, int state)
{
    Q_UNUSED(state)
    refreshPreview(itemId);
}

void ShowMediaList::reloadRow(int itemId, const FileItem &item)
{
    for (ShowMediaListRow &row : rowList) {
        if (row.itemId != itemId || row.removed > 0)
            continue;
        row.pageId = item.pgId;
        row.type = item.type;
        row.name = item.name;
        row.visible = item.visible;
        row.left = item.left;
        row.top = item.top;
        row.region = item.region;
    }
    refreshRows();
}

void ShowMediaList::updateRows(const FileItem &item)
{
    reloadRow(item.id, item);
}

void ShowMediaList::setTypeFilter(const QString &type)
{
    shownType = type;
    // A picker reads its rows when asked to; until then the filter waits.
    if (!isPicker() || rowsLoaded)
        reload();
}

void ShowMediaList::loadRows(bool reloadRows, bool keepSelection, bool keepScroll)
{
    Q_UNUSED(keepSelection)
    Q_UNUSED(keepScroll)
    if (reloadRows || !rowsLoaded)
        reload();
}

void ShowMediaList::takeCurrentRow()
{
    const int current = table->currentRow();
    int shownIndex = 0;
    for (const ShowMediaListRow &row : rowList) {
        if (row.removed != 0)
            continue;
        if (shownIndex++ == current) {
            chosenId = row.itemId;
            accept();
            return;
        }
    }
}

bool ShowMediaList::pickItem(int itemId)
{
    int shownIndex = 0;
    for (const ShowMediaListRow &row : rowList) {
        if (row.removed != 0)
            continue;
        if (row.itemId == itemId) {
            table->setCurrentCell(shownIndex, 0);
            takeCurrentRow();
            return true;
        }
        ++shownIndex;
    }
    return false;
}

QString ShowMediaList::selectedItemSrc() const
{
    if (chosenId < 0 || !openTitle || !openTitle->hasConnection())
        return QString();
    return VarnelFile::getItem(chosenId).src;
}

QString ShowMediaList::selectedItemType() const
{
    for (const ShowMediaListRow &row : rowList) {
        if (row.itemId == chosenId)
            return row.type;
    }
    return QString();
}

void ShowMediaList::activePageChanged()
{
    ++activePageRepaints;
    if (table)
        table->viewport()->update();
}

void ShowMediaList::pageNameChanged(int pageId)
{
    Q_UNUSED(pageId);
    reload();
}

void ShowMediaList::showEvent(QShowEvent *event)
{
    if (isPicker()) {
        QDialog::showEvent(event);
        return;
    }
    MainWindow::closeOtherContentLists(this);
    // A page filter left from an earlier showing goes unless it is kept.
    if (!keepPageFilter && filteredPageId >= 0) {
        filteredPageId = -1;
        reload();
    }
    QDialog::showEvent(event);
}

void ShowMediaList::refreshRows()
{
    ++redraws;
    slot_enabButReplace();
    if (!table)
        return;
    QList<const ShowMediaListRow *> shown;
    for (const ShowMediaListRow &row : rowList) {
        if (row.removed == 0)
            shown.append(&row);
    }
    table->setRowCount(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        const ShowMediaListRow &row = *shown.at(i);
        const QString page = openTitle ? openTitle->pageLabelById(row.pageId) : QString();
        const QStringList cells = {QString::number(row.itemId), page, row.type, row.name,
                                   QString::number(row.left), QString::number(row.top)};
        for (int column = 0; column < ShowMediaListColumnCount; ++column) {
            QTableWidgetItem *cell = table->item(i, column);
            if (!cell) {
                cell = new QTableWidgetItem;
                table->setItem(i, column, cell);
            }
            cell->setText(cells.at(column));
            if (column == ShowMediaListColName)
                cell->setCheckState(row.visible ? Qt::Checked : Qt::Unchecked);
        }
    }
}

bool ShowMediaList::event(QEvent *event)
{
    // The page depends on what the list was opened for.
    if (help.helpEvent(event))
        MainWindow::instance()->showHelpPage(mode == 1 ? QStringLiteral("pages/editmenu.html#search")
                                                       : QStringLiteral("pages/mainpanel.html#medialist"));
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ShowMediaList.cpp"
