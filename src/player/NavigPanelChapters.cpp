// The chapter list of the navigation panel: the open title's chapters as a
// tree; activating one shows its first page.

#include "player/NavigPanel.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include <QHeaderView>
#include <QTreeWidget>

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

void NavigPanel::fillChapterList(QTreeWidget *tree)
{
    tree->clear();
    // Top-level chapters have no parent row (parent id 0 or below).
    chapterListFill(tree, nullptr, 0, 0);
    chapterListFill(tree, nullptr, -1, 0);
    tree->expandAll();
}

void NavigPanel::refreshChapterList()
{
    for (const QPointer<QWidget> &window : qAsConst(listWindows))
        if (auto *tree = qobject_cast<QTreeWidget *>(window.data()))
            if (tree->objectName() == QLatin1String("chapterList"))
                fillChapterList(tree);
}

void NavigPanel::on_chapListBtn_clicked()
{
    if (!openTitle)
        return;
    auto *tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("chapterList"));
    tree->setAttribute(Qt::WA_DeleteOnClose);
    tree->setWindowTitle(tr("Kapitoly"));
    tree->setHeaderHidden(true);
    fillChapterList(tree);
    connect(tree, &QTreeWidget::itemActivated, this, [](QTreeWidgetItem *row) {
        if (row && MainWindow::exists())
            MainWindow::instance()->gotoPage(row->data(0, Qt::UserRole).toInt());
    });
    addListWindow(tree);
    tree->resize(360, 480);
    tree->show();
}

} // namespace vq
