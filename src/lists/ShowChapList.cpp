#include "lists/ShowChapList.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vq {

namespace {

// Adds the chapters whose parent is parentId below the parent's row, in the
// order of their first pages.
void chapterListFill(QTreeWidget *tree, QTreeWidgetItem *parentRow, int parentId, int depth)
{
    // The chapter map is a tree by design; the depth bound keeps a damaged
    // title whose chapters form a loop from recursing without end.
    if (!openTitle || depth > 64)
        return;
    QList<int> ids;
    for (auto it = openTitle->chapterCache.constBegin(); it != openTitle->chapterCache.constEnd(); ++it)
        if (it.value() && it.value()->parentId == parentId && it.key() != parentId)
            ids.append(it.key());
    std::sort(ids.begin(), ids.end(), [](int a, int b) {
        return openTitle->pageOrd(openTitle->chapterCache.value(a)->pageId)
            < openTitle->pageOrd(openTitle->chapterCache.value(b)->pageId);
    });
    for (const int id : qAsConst(ids)) {
        const FileChapter *chapter = openTitle->chapterCache.value(id);
        auto *row = parentRow ? new QTreeWidgetItem(parentRow) : new QTreeWidgetItem(tree);
        row->setText(0, chapter->desc);
        row->setData(0, Qt::UserRole, chapter->pageId);
        chapterListFill(tree, row, id, depth + 1);
    }
}

} // namespace

ShowChapList::ShowChapList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShowChapList"));
    setWindowTitle(tr("Kapitoly"));
    chapters = new QTreeWidget(this);
    chapters->setObjectName(QStringLiteral("chapterList"));
    chapters->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chapters);
    resize(360, 480);
    connect(chapters, &QTreeWidget::itemActivated, this, [](QTreeWidgetItem *row) {
        if (row && MainWindow::exists())
            MainWindow::instance()->gotoPage(row->data(0, Qt::UserRole).toInt());
    });
    MainWindow::listDialogs.append(this);
    refresh();
}

ShowChapList::~ShowChapList()
{
    MainWindow::listDialogs.removeAll(this);
}

void ShowChapList::refresh()
{
    chapters->clear();
    // Top-level chapters have no parent row (parent id 0 or below).
    chapterListFill(chapters, nullptr, 0, 0);
    chapterListFill(chapters, nullptr, -1, 0);
    chapters->expandAll();
}

void ShowChapList::showEvent(QShowEvent *event)
{
    MainWindow::closeOtherContentLists(this);
    QDialog::showEvent(event);
}

} // namespace vq

#include "moc_ShowChapList.cpp"
