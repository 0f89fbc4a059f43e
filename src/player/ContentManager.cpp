#include "player/ContentManager.h"

#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"
#include "util/DialogButtonRow.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace vq {

ContentManager::ContentManager(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ContentManager"));
    setWindowTitle(tr("Obsah"));
    resize(425, 455);
    auto *layout = new QVBoxLayout(this);
    treeWidget = new QTreeWidget(this);
    treeWidget->setObjectName(QStringLiteral("treeWidget"));
    treeWidget->setColumnCount(2);
    treeWidget->setHeaderLabels({tr("Kapitola"), tr("Stránka")});
    treeWidget->setExpandsOnDoubleClick(false);
    treeWidget->header()->setDefaultSectionSize(215);
    layout->addWidget(treeWidget);
    layout->addLayout(dialogButtonRow(this, {{QStringLiteral("butClose"), tr("Zavřít")}}));

    if (openTitle)
        addChildren(treeWidget->invisibleRootItem(), 1, 0);
    treeWidget->expandAll();
    connect(treeWidget, &QTreeWidget::itemChanged, this, &ContentManager::chapterEdited);
}

void ContentManager::addChildren(QTreeWidgetItem *parentRow, int chapterId, int depth)
{
    // A damaged chapter table may hold a cycle; the tree stops at any depth
    // a real table of contents never reaches.
    if (depth > 32)
        return;
    QList<int> children = openTitle->childChapters(chapterId);
    // In page order; chapters starting on one page keep the order of their ids.
    auto startOrd = [](int id) {
        const FileChapter *chapter = openTitle->cachedChapter(id);
        return chapter ? openTitle->pageOrd(chapter->pageId) : -1;
    };
    std::sort(children.begin(), children.end(), [&](int a, int b) {
        return std::make_pair(startOrd(a), a) < std::make_pair(startOrd(b), b);
    });
    for (int child : qAsConst(children)) {
        const FileChapter *chapter = openTitle->cachedChapter(child);
        if (!chapter || child == chapterId)
            continue;
        auto *row = new QTreeWidgetItem(parentRow);
        row->setText(0, chapter->desc);
        row->setData(0, Qt::UserRole, child);
        row->setText(1, openTitle->pageLabelById(chapter->pageId));
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        addChildren(row, child, depth + 1);
    }
}

void ContentManager::chapterEdited(QTreeWidgetItem *row, int column)
{
    if (column != 0 || !openTitle)
        return;
    openTitle->setChapterDesc(row->data(0, Qt::UserRole).toInt(), row->text(0));
}

} // namespace vq

#include "moc_ContentManager.cpp"
