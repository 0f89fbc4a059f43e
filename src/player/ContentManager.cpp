/*
 * Loads the title's chapters into a tree of items and, on acceptance, replaces everything below
 * chapter 1 with what the tree then holds. The constructor makes the page labels, fills and sorts
 * the items, and last covers the rows with editing widgets. Column 1 holds a chapter's page as
 * label text; its index in pageLabels serves the range checks and leads to the page id on saving.
 * Names and panel flags are edited in the row widgets, so saving reads them there. Filling and
 * deleting share chaptersMet, which must be reset to chapter 1 before each pass.
 */
#include "player/ContentManager.h"

#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "lists/ContentManagerAdd.h"
#include "player/ContentManagerPages.h"
#include "player/ContentManagerTW.h"
#include "titledb/ChapterRewrite.h"
#include "titledb/FileChapter.h"
#include "titledb/VarnelFile.h"

#include "ui_ContentManager.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <map>
#include <tuple>

namespace vq {

// Without an open title the dialog still comes up, with OK disabled and no page labels. The
// members that read the title are then not reached, and slot_ok checks for it again.
ContentManager::ContentManager(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ContentManager)
    , title(openTitle)
{
    ui->setupUi(this);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);
    tree = ui->treeWidget;

    root = new QTreeWidgetItem(QStringList{tr("Dokument"), QString()});
    tree->insertTopLevelItem(0, root);
    tree->setCurrentItem(root);
    root->setExpanded(true);

    actAdd = new QAction(tr("Přidat kapitolu"), this);
    actDelete = new QAction(tr("Odstranit kapitolu"), this);
    connect(actAdd, &QAction::triggered, this, &ContentManager::slot_add);
    connect(actDelete, &QAction::triggered, this, &ContentManager::slot_delete);
    connect(ui->addButton, &QPushButton::clicked, this, &ContentManager::slot_add);
    connect(ui->deleteButton, &QPushButton::clicked, this, &ContentManager::slot_delete);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree, &QWidget::customContextMenuRequested, this, &ContentManager::slot_contextMenu);
    connect(tree, &QTreeWidget::currentItemChanged, this, &ContentManager::slot_currentItemChanged);
    connect(this, &QDialog::accepted, this, &ContentManager::slot_ok);

    if (!title) {
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
        return;
    }
    const FileDocument document = title->document();
    offset = document.startPage - 1;
    doublePages = document.dblPg;

    // This root is inserted while the dialog opens, not on OK, since chapters are both read and
    // written below id 1.
    if (title->chapterCount() == 0)
        title->insertChapter(FileChapter(0, 0, QStringLiteral("root"), false, false));
    if (!title->cachedChapter(1)) {
        // Every chapter hangs below chapter 1: without it the tree cannot be
        // stored, so the edit is not offered as if it could be.
        prompts::information(prompts::dialogParent(), tr("Chyba databáze"),
                                tr("Nebyl vytvořen kořen s ID=1, data se neuloží."), QMessageBox::Ok);
        ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    }

    buildPageLabels();
    chaptersMet.clear();
    chaptersMet.insert(1);
    fillTree(1, root);
    // Must follow fillTree: sorting takes items out of the tree, and a tree drops the widget of an
    // item that leaves it. Each widget also reads its item's text just once, when it is made.
    installRowWidgets(tree, root);
}

ContentManager::~ContentManager()
{
    delete ui;
}

// Adds labels in step with mainPageIds, one per page or a left and right pair, so a label's index
// leads back to its page id. With startPage 5 the offset is 4, and the double page with ord 3
// gives 9 and 10.
void ContentManager::buildPageLabels()
{
    mainPageIds = title->mainPageIds();
    pageLabels.clear();
    for (int pageId : qAsConst(mainPageIds)) {
        const int ord = title->pageOrd(pageId);
        if (doublePages) {
            pageLabels << QString::number(2 * ord - 1 + offset) << QString::number(2 * ord + offset);
        } else {
            pageLabels << QString::number(ord + offset);
        }
    }
}

// A chapter without a page of its own shows, and is ordered by, the page of
// its first sub-chapter; the first level leaves the root's page empty.
void ContentManager::fillTree(int chapterId, QTreeWidgetItem *item)
{
    const QList<int> children = title->childChapters(chapterId);
    if (children.isEmpty())
        return;
    // Sorted by page number, then left part before right, then chapter id. The id makes each key
    // unique, so chapters that begin on the same page are all kept.
    std::map<std::tuple<int, bool, int>, QTreeWidgetItem *> numbered;
    QList<QTreeWidgetItem *> withoutPage;
    for (int childId : children) {
        const FileChapter *chapter = title->cachedChapter(childId);
        // A chapter already met is dropped here together with its branch. If 2 is the parent of 3
        // and 3 the parent of 2, the second meeting with 2 ends the recursion.
        if (!chapter || chaptersMet.contains(childId))
            continue;
        chaptersMet.insert(childId);
        auto *child = new QTreeWidgetItem(
            QStringList{(chapter->showInPanel ? QStringLiteral("1") : QStringLiteral("0")) + chapter->desc,
                        QString()});
        item->addChild(child);
        fillTree(childId, child);

        const int ord = chapter->pageId < 1 ? -1 : title->pageOrd(chapter->pageId);
        int number = 0;
        bool hasNumber = true;
        if (ord < 0) {
            // The recursive call above may have put the first sub-chapter's number into column 1.
            // If the text is still empty, toInt fails and the chapter goes after the numbered
            // ones.
            number = child->text(1).toInt(&hasNumber);
        } else {
            // Has to give the same numbers as buildPageLabels, because labelIndex finds the page
            // by comparing texts. A page of the chapter's own replaces the number taken from its
            // sub-chapters.
            number = (doublePages ? (chapter->rightPart ? 2 * ord : 2 * ord - 1) : ord) + offset;
            child->setText(1, QString::number(number));
        }
        if (hasNumber)
            numbered.emplace(std::make_tuple(number, chapter->rightPart, childId), child);
        else
            withoutPage << child;
    }
    // The children were added in table order; they are taken out and put back in page order, those
    // without a page last.
    item->takeChildren();
    for (const auto &entry : numbered)
        item->addChild(entry.second);
    if (chapterId != 1 && !numbered.empty())
        item->setText(1, QString::number(std::get<0>(numbered.begin()->first)));
    for (QTreeWidgetItem *child : qAsConst(withoutPage))
        item->addChild(child);
}

void ContentManager::installRowWidgets(QTreeWidget *treeWidget, QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        treeWidget->setItemWidget(child, 0, new ContentManagerTW(child));
        installRowWidgets(treeWidget, child);
    }
}

void ContentManager::slot_currentItemChanged()
{
    QTreeWidgetItem *current = tree->currentItem();
    ui->deleteButton->setEnabled(current && current != root);
}

void ContentManager::slot_contextMenu(const QPoint &pos)
{
    QTreeWidgetItem *current = tree->currentItem();
    actDelete->setEnabled(current && current != root);
    QMenu menu;
    menu.addAction(actAdd);
    menu.addAction(actDelete);
    // The position is the viewport's, below the header.
    menu.exec(tree->viewport()->mapToGlobal(pos));
}

void ContentManager::slot_add()
{
    QTreeWidgetItem *current = tree->currentItem();
    if (!current)
        current = root;
    QString name;
    int result = QDialog::Rejected;
    {
        ContentManagerAdd dialog(&name, this);
        result = prompts::runOnDialogStack(&dialog);
    }
    if (result != QDialog::Accepted || name.isEmpty())
        return;
    // The leading 1 is the flag for shown in the panel, which the row widget splits off. A first
    // sub-chapter begins on its parent's page; later ones start without a page.
    auto *item = new QTreeWidgetItem(
        QStringList{QStringLiteral("1") + name, current->childCount() == 0 ? current->text(1) : QString()});
    current->addChild(item);
    current->setExpanded(true);
    tree->setItemWidget(item, 0, new ContentManagerTW(item));
}

void ContentManager::slot_delete()
{
    QTreeWidgetItem *current = tree->currentItem();
    if (!current || current == root)
        return;
    if (current->childCount() > 0
        && prompts::warning(this, tr("Hromadné mazání"),
                               tr("Kapitola má podkapitoly.\nOpravdu ji chcete odstranit?"),
                               QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes)
        return;
    // Deleting an item also takes it out of the tree and deletes its sub-items. The title keeps
    // the chapter until the dialog is accepted.
    delete current;
}

// Gives -1 for an empty page or a text that is not among the labels; callers treat that as no
// page.
int ContentManager::labelIndex(const QTreeWidgetItem *item) const
{
    return pageLabels.indexOf(item->text(1));
}

// The smallest label index above the given one among the direct children, or the number of labels
// if there is none. Passing -1 takes in children on the first label too.
int ContentManager::firstChildPageIndex(QTreeWidgetItem *item, int index) const
{
    int first = pageLabels.size();
    for (int i = 0; i < item->childCount(); ++i) {
        const int childIndex = labelIndex(item->child(i));
        if (childIndex > index && childIndex < first)
            first = childIndex;
    }
    return first;
}

// An ancestor on the first label, or without a page, sets no upper bound.
int ContentManager::nextSiblingPageIndex(QTreeWidgetItem *item) const
{
    const int index = labelIndex(item);
    if (index > 0 && item->parent())
        return firstChildPageIndex(item->parent(), index);
    return pageLabels.size();
}

// Qt connects this slot by its name in setupUi, so renaming it or the tree widget would cut the
// connection.
void ContentManager::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != 1 || item == root)
        return;
    const int count = pageLabels.size();
    // The chapter may begin on its first sub-chapter's page, not after it,
    // and not outside the span of its ancestors.
    int upper = firstChildPageIndex(item, -1);
    if (upper < count)
        ++upper;
    // Candidates run from lower up to, but not including, upper. With ten labels, a first
    // sub-chapter at index 4 makes upper 5; a parent at index 2 whose next sibling is at 7 makes
    // lower 2 and leaves upper at 5, so indexes 2, 3 and 4 are offered.
    int lower = 0;
    for (QTreeWidgetItem *ancestor = item->parent(); ancestor && ancestor != root; ancestor = ancestor->parent()) {
        lower = qMax(lower, labelIndex(ancestor));
        upper = qMin(upper, nextSiblingPageIndex(ancestor));
    }
    QStringList candidates;
    for (int i = lower; i < upper; ++i)
        candidates << pageLabels.at(i);
    ContentManagerPages picker(candidates, item->text(1), this);
    if (prompts::runOnDialogStack(&picker) == QDialog::Accepted) {
        // Row 0 is the empty entry and clears the page; row 1 stands for candidates.at(0).
        const int row = picker.selectedRow();
        item->setText(1, row >= 1 && row <= candidates.size() ? candidates.at(row - 1) : QString());
    }
}

// Removes a branch from the bottom up, sub-chapters before their parent, and leaves chapterId
// itself in place. It stops as soon as the rewrite has failed.
void ContentManager::deleteChapterTree(ChapterRewrite &rewrite, int chapterId)
{
    const QList<int> children = title->childChapters(chapterId);
    for (int childId : children) {
        if (!rewrite.ok())
            return;
        if (chaptersMet.contains(childId))
            continue;
        chaptersMet.insert(childId);
        deleteChapterTree(rewrite, childId);
        rewrite.remove(childId);
    }
}

void ContentManager::writeChildren(ChapterRewrite &rewrite, int chapterId, QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount() && rewrite.ok(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        const int index = labelIndex(child);
        int pageId = 0;
        bool rightPart = false;
        if (index >= 0) {
            // On double pages two labels share one id: index 5 gives the third page id and, being
            // odd, its right part.
            pageId = mainPageIds.value(doublePages ? index / 2 : index);
            rightPart = doublePages && index % 2 == 1;
        }
        // Edits stay in the row widget and are not copied back to the item, so column 0 is read
        // only where there is no widget.
        const auto *row = qobject_cast<ContentManagerTW *>(tree->itemWidget(child, 0));
        const bool shown = row ? row->isShownInPanel() : !child->text(0).startsWith(QLatin1Char('0'));
        const QString name = row ? row->chapterName() : child->text(0).mid(1);
        // A chapter that could not be written takes its sub-chapters with it:
        // the whole rewrite is rolled back.
        const int id = rewrite.insert(FileChapter(chapterId, pageId, name, shown, rightPart));
        if (id < 1)
            return;
        // The parent has to be inserted first, because its sub-chapters are stored with the id it
        // has just been given.
        writeChildren(rewrite, id, child);
    }
}

void ContentManager::slot_ok()
{
    if (!title || !title->cachedChapter(1))
        return;
    bool kept = false;
    {
        // The block ends the rewrite's life before a message box can open. Old chapters are
        // removed before the new ones are written, so chapters get new rows even when nothing was
        // edited.
        ChapterRewrite rewrite(title);
        chaptersMet.clear();
        chaptersMet.insert(1);
        deleteChapterTree(rewrite, 1);
        writeChildren(rewrite, 1, root);
        kept = rewrite.finish();
    }
    if (!kept)
        prompts::critical(prompts::dialogParent(), tr("Chyba databáze"), tr("Obsah se nepodařilo uložit."),
                             QMessageBox::Ok);
}

bool ContentManager::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ContentManager.cpp"
