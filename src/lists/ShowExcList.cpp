#include "lists/ShowExcList.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/ColorText.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

ShowExcList::ShowExcList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowExcList"));
    setWindowTitle(tr("Cvičení"));
    chapters = new QComboBox(this);
    chapters->setObjectName(QStringLiteral("chapterFilter"));
    rowsTable = new QTableWidget(0, 2, this);
    rowsTable->setObjectName(QStringLiteral("excTable"));
    rowsTable->setHorizontalHeaderLabels({tr("Strana"), tr("Název")});
    rowsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rowsTable->verticalHeader()->hide();
    rowsTable->horizontalHeader()->setStretchLastSection(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chapters);
    layout->addWidget(rowsTable);
    resize(520, 480);
    connect(chapters, QOverload<int>::of(&QComboBox::activated), this, [this](int) { applyFilter(); });
    connect(rowsTable, &QTableWidget::cellActivated, this, [this](int row, int) {
        if (MainWindow::exists() && row >= 0 && row < shown.size())
            MainWindow::instance()->gotoPage(shown.at(row).pageId);
    });
    MainWindow::listDialogs.append(this);
    updateChapterFilter();
    reload();
}

ShowExcList::~ShowExcList()
{
    MainWindow::listDialogs.removeAll(this);
}

void ShowExcList::reload()
{
    all.clear();
    if (openTitle && openTitle->hasConnection()) {
        const QList<FileItem> items = VarnelFile::readItems();
        for (const FileItem &item : items) {
            if (!VarnelFile::isExerciseSrc(item.src) || !openTitle->cachedPage(item.pgId))
                continue;
            Row row;
            row.itemId = item.id;
            row.pageId = item.pgId;
            row.name = item.name;
            row.visible = item.visible;
            row.left = item.left;
            all.append(row);
        }
        std::stable_sort(all.begin(), all.end(), [](const Row &a, const Row &b) {
            return openTitle->comparePages(a.pageId, b.pageId) < 0;
        });
    }
    applyFilter();
}

void ShowExcList::updateChapterFilter()
{
    QStringList names{tr("Všechny kapitoly")};
    QList<int> ids{-1};
    if (openTitle) {
        QList<int> top;
        for (auto it = openTitle->chapterCache.constBegin(); it != openTitle->chapterCache.constEnd(); ++it)
            if (it.value() && it.value()->parentId < 1)
                top.append(it.key());
        std::sort(top.begin(), top.end(), [](int a, int b) {
            return openTitle->pageOrd(openTitle->chapterCache.value(a)->pageId)
                < openTitle->pageOrd(openTitle->chapterCache.value(b)->pageId);
        });
        for (const int id : qAsConst(top)) {
            names << openTitle->chapterCache.value(id)->desc;
            ids << id;
        }
    }
    QStringList before;
    for (int i = 0; i < chapters->count(); ++i)
        before << chapters->itemText(i);
    if (before == names)
        return;
    const int chosen = chapters->currentData().toInt();
    chapters->clear();
    for (int i = 0; i < names.size(); ++i)
        chapters->addItem(names.at(i), ids.at(i));
    chapters->setCurrentIndex(qMax(0, ids.indexOf(chosen)));
    if (isVisible())
        applyFilter();
}

void ShowExcList::applyFilter()
{
    const int chapter = chapters->currentData().isValid() ? chapters->currentData().toInt() : -1;
    shown.clear();
    for (const Row &row : qAsConst(all)) {
        if (chapter > 0 && openTitle) {
            // A sub-chapter counts for its top chapter.
            int at = openTitle->chapterOfPage(row.pageId);
            for (int depth = 0; at > 0 && depth < 64; ++depth) {
                const FileChapter *record = openTitle->cachedChapter(at);
                if (!record || record->parentId < 1)
                    break;
                at = record->parentId;
            }
            if (at != chapter)
                continue;
        }
        shown.append(row);
    }
    fillTable();
}

void ShowExcList::fillTable()
{
    rowsTable->setRowCount(shown.size());
    const int active = openTitle ? openTitle->activePageId() : -1;
    for (int i = 0; i < shown.size(); ++i) {
        const Row &row = shown.at(i);
        auto *page = new QTableWidgetItem(openTitle ? openTitle->pageLabelById(row.pageId) : QString());
        if (row.pageId == active)
            page->setBackground(highlightColor());
        rowsTable->setItem(i, 0, page);
        auto *name = new QTableWidgetItem(row.name);
        name->setForeground(row.visible ? palette().text() : palette().mid());
        rowsTable->setItem(i, 1, name);
    }
}

void ShowExcList::activePageChanged()
{
    fillTable();
}

void ShowExcList::modeChanged()
{
    rowsTable->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    rowsTable->horizontalHeader()->setStretchLastSection(true);
    fillTable();
}

void ShowExcList::pageNameChanged()
{
    reload();
}

void ShowExcList::setRowChecked(int itemId, int visible)
{
    for (QList<Row> *rows : {&all, &shown})
        for (Row &row : *rows)
            if (row.itemId == itemId)
                row.visible = visible != 0;
    fillTable();
}

void ShowExcList::setRowName(int itemId, const QString &name)
{
    for (QList<Row> *rows : {&all, &shown})
        for (Row &row : *rows)
            if (row.itemId == itemId)
                row.name = name;
    fillTable();
}

void ShowExcList::setRowPos(int itemId, int left)
{
    for (QList<Row> *rows : {&all, &shown})
        for (Row &row : *rows)
            if (row.itemId == itemId)
                row.left = left;
}

void ShowExcList::setRowText(int itemId, const QString &text)
{
    for (QList<Row> *rows : {&all, &shown})
        for (Row &row : *rows)
            if (row.itemId == itemId)
                row.text = text;
}

void ShowExcList::updateRows(const FileItem &item)
{
    bool listed = false;
    for (const Row &row : qAsConst(all))
        listed = listed || row.itemId == item.id;
    // A row that became an exercise, left being one or moved to another
    // page takes its place in the list anew.
    if (listed != VarnelFile::isExerciseSrc(item.src)) {
        reload();
        return;
    }
    for (QList<Row> *rows : {&all, &shown})
        for (Row &row : *rows)
            if (row.itemId == item.id) {
                row.name = item.name;
                row.visible = item.visible;
                row.left = item.left;
                if (row.pageId != item.pgId) {
                    reload();
                    return;
                }
            }
    fillTable();
}

void ShowExcList::dropRow(int itemId)
{
    const auto same = [itemId](const Row &row) { return row.itemId == itemId; };
    all.erase(std::remove_if(all.begin(), all.end(), same), all.end());
    shown.erase(std::remove_if(shown.begin(), shown.end(), same), shown.end());
    fillTable();
}

void ShowExcList::itemRemoved(int itemId)
{
    dropRow(itemId);
}

void ShowExcList::itemCreationUndone(int itemId)
{
    dropRow(itemId);
}

void ShowExcList::itemUndeleted(int itemId)
{
    Q_UNUSED(itemId)
    reload();
}

void ShowExcList::itemCreationRedone(int itemId)
{
    Q_UNUSED(itemId)
    reload();
}

void ShowExcList::showEvent(QShowEvent *event)
{
    MainWindow::closeOtherContentLists(this);
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_ShowExcList.cpp"
