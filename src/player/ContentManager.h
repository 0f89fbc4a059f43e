#ifndef VQ_CONTENTMANAGER_H
#define VQ_CONTENTMANAGER_H

#include "mainwindow/HelpContext.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>

class QAction;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class ContentManager;
}

namespace vq {

class ChapterRewrite;
class VarnelFile;

// "Obsah": the chapter tree of the open title with the page each chapter
// begins on, edited on a tree of the dialog's own: names, nesting, start
// pages and whether a chapter is shown in the panel. Nothing reaches the
// title before the dialog is accepted; then every chapter below the root is
// written again, all or nothing.
class ContentManager : public QDialog
{
    Q_OBJECT

public:
    explicit ContentManager(QWidget *parent = nullptr);
    ~ContentManager() override;

    // The ids of the title's main pages in ord order and the printed page
    // numbers a chapter can begin at (two per sheet on a double-page title).
    QList<int> mainPageIds;
    QStringList pageLabels;

    QTreeWidget *treeWidget() const { return tree; }
    // The item of chapter 1 ("Dokument").
    QTreeWidgetItem *rootItem() const { return root; }
    QAction *addAction() const { return actAdd; }
    QAction *deleteAction() const { return actDelete; }

public slots:
    void slot_add();
    void slot_delete();
    void slot_contextMenu(const QPoint &pos);
    void slot_currentItemChanged();
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void slot_ok();

protected:
    bool event(QEvent *event) override;

private:
    void buildPageLabels();
    void fillTree(int chapterId, QTreeWidgetItem *item);
    void installRowWidgets(QTreeWidget *treeWidget, QTreeWidgetItem *item);
    void deleteChapterTree(ChapterRewrite &rewrite, int chapterId);
    void writeChildren(ChapterRewrite &rewrite, int chapterId, QTreeWidgetItem *item);
    int firstChildPageIndex(QTreeWidgetItem *item, int index) const;
    int nextSiblingPageIndex(QTreeWidgetItem *item) const;
    int labelIndex(const QTreeWidgetItem *item) const;

    Ui::ContentManager *ui = nullptr;
    HelpContext help{QStringLiteral("pages/editmenu.html#contmng")};
    QTreeWidget *tree = nullptr;
    QTreeWidgetItem *root = nullptr;
    VarnelFile *title = nullptr;
    QAction *actAdd = nullptr;
    QAction *actDelete = nullptr;
    int offset = 0;
    bool doublePages = false;
    // The chapters put into the tree or deleted so far: a damaged table
    // whose parents form a loop gives each chapter once.
    QSet<int> chaptersMet;
};

} // namespace vq

#endif
