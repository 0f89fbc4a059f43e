/*
 * Runs a modal-style dialog that changes many pages of the open title at once, setting their
 * background or copying scene objects onto them. The constructor takes a snapshot of the selected
 * objects into objectIds and of the pages into pageIndex, pairs of ord and page id in ascending
 * ord. Both actions then turn the selected rows into page ids through selectedPageIds and work on
 * openTitle, which may be null. The slots are bound by object name, so a widget's name and its
 * on_..._clicked method must change together.
 */
#include "dialogs/BatchPageEdit.h"

#include "app/Prompts.h"
#include "dialogs/BalancedSortTreePage.h"
#include "items/GraphicsFileItem.h"
#include "util/BalancedSortTree.h"
#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>
#include <QVBoxLayout>

#include <vector>

namespace vq {

namespace {

// The row is created without a parent; the caller's addLayout takes ownership of it. The stretch
// goes in first, so it takes the spare width and pushes the widgets to the right.
QHBoxLayout *rightAlignedRow(const QList<QWidget *> &widgets)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

QPushButton *namedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Index is the row in comboBoxGridType. Rows 1 and 2 have a size, which is packed together with
// the index; the other rows are stored as the bare index and ignore size. Reordering the combo box
// entries would change the values written to pages.
int BatchPageEdit::gridValue(int index, int size)
{
    if (index == 1 || index == 2)
        return encodeGridType(unsigned(index), unsigned(size));
    return index;
}

// Ord counts from 1. With startPage 5 the base is 4, so ord 2 is labelled 6 on single pages, and
// 7, 8 on double pages (4 + 4 - 1 and 4 + 4).
QString BatchPageEdit::pageLabel(int ord, int startPage, bool doublePages)
{
    const int base = startPage - 1;
    if (doublePages)
        return tr("Strany %1, %2").arg(base + 2 * ord - 1).arg(base + 2 * ord);
    return tr("Strana %1").arg(base + ord);
}

BatchPageEdit::BatchPageEdit(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BatchPageEdit"));
    setWindowTitle(tr("Hromadné operace"));
    resize(673, 352);
    auto *layout = new QVBoxLayout(this);

    QPushButton *butSelectAll = namedButton("butSelectAll", tr("Vybrat vše"), this);
    QPushButton *butDeselectAll = namedButton("butDeselectAll", tr("Odznačit vše"), this);
    layout->addLayout(rightAlignedRow({butSelectAll, butDeselectAll}));
    listWidgetSrc = new QListWidget(this);
    listWidgetSrc->setObjectName(QStringLiteral("listWidgetSrc"));
    listWidgetSrc->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(listWidgetSrc);
    connect(butSelectAll, &QPushButton::clicked, listWidgetSrc, &QListWidget::selectAll);
    connect(butDeselectAll, &QPushButton::clicked, listWidgetSrc, &QListWidget::clearSelection);

    comboBoxGridType = new QComboBox(this);
    comboBoxGridType->setObjectName(QStringLiteral("comboBoxGridType"));
    comboBoxGridType->addItems({tr("Čistý"), tr("Linky"), tr("Čtverečky"), tr("Barva 1"), tr("Barva 2"),
                                tr("Barva 3"), tr("Barva 4")});
    spinBoxGridSize = new QSpinBox(this);
    spinBoxGridSize->setObjectName(QStringLiteral("spinBoxGridSize"));
    spinBoxGridSize->setRange(5, 255);
    spinBoxGridSize->setValue(5);
    // Matches the combo box's initial row 0, which takes no size;
    // on_comboBoxGridType_currentIndexChanged keeps the two in step afterwards.
    spinBoxGridSize->setEnabled(false);
    butApplyBackground = namedButton("butApplyBackground", tr("Aplikovat pozadí"), this);
    layout->addLayout(rightAlignedRow({comboBoxGridType, spinBoxGridSize, butApplyBackground}));
    butCopyObjects = namedButton("butCopyObjects", tr("Nakopírovat označené objekty"), this);
    layout->addLayout(rightAlignedRow({butCopyObjects}));
    layout->addStretch();
    QPushButton *butDone = namedButton("butDone", tr("Hotovo"), this);
    QFont bold = butDone->font();
    bold.setBold(true);
    butDone->setFont(bold);
    layout->addLayout(rightAlignedRow({butDone}));

    // The objects chosen on the page now are the ones copied later.
    FreeHandScene *scene = shownpage::scene();
    const QList<QGraphicsItem *> selected = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    for (QGraphicsItem *graphics : selected) {
        // A selected group stands for its direct children, so their ids are collected instead of
        // its own. Graphics that are not a GraphicsFileItem are passed over.
        QList<QGraphicsItem *> objects{graphics};
        if (dynamic_cast<ItemGroup *>(graphics))
            objects = graphics->childItems();
        for (QGraphicsItem *object : qAsConst(objects))
            if (auto *item = dynamic_cast<GraphicsFileItem *>(object))
                objectIds << item->id;
    }
    butCopyObjects->setEnabled(!selected.isEmpty());

    if (openTitle) {
        std::vector<BalancedSortTreePage> nodes;
        nodes.reserve(size_t(openTitle->pagesCache().size()));
        // Only pages with an empty sub are listed; null cache entries are skipped.
        for (auto it = openTitle->pagesCache().cbegin(); it != openTitle->pagesCache().cend(); ++it)
            if (it.value() && it.value()->sub.isEmpty())
                nodes.emplace_back(it.key(), it.value()->ord);
        // Pointers are taken only once nodes is complete, since a reallocation while it grows
        // would leave them dangling. The sort then rearranges the pointers, and nodes must outlive
        // the loop that reads them.
        std::vector<BalancedSortTreeData *> sorted;
        for (BalancedSortTreePage &node : nodes)
            sorted.push_back(&node);
        BalancedSortTree::sort(sorted.data(), int(sorted.size()), 0);
        for (BalancedSortTreeData *data : sorted) {
            const auto *page = static_cast<const BalancedSortTreePage *>(data);
            pageIndex.append({page->ord, page->id});
        }
    }
    if (pageIndex.isEmpty()) {
        prompts::information(prompts::dialogParent(), tr("Chyba"), tr("Stávající dokument nemá žádnou stranu."));
    } else {
        // Reading openTitle without a check is fine here, because pageIndex gets entries only when
        // it is set.
        const FileDocument document = openTitle->document();
        for (const QPair<int, int> &page : qAsConst(pageIndex))
            listWidgetSrc->addItem(pageLabel(page.first, document.startPage, document.dblPg));
    }
    // Has to come after the widgets are created and named, since it looks up the children by
    // object name. Coming last, it also keeps the setup calls above from triggering the slots.
    QMetaObject::connectSlotsByName(this);
}

// Row r is looked up as ord r + 1, so the first row needs ord 1. The result has one entry per
// selected row, in the order of selectedItems, with -1 where no page has that ord; callers must
// skip those entries.
QList<int> BatchPageEdit::selectedPageIds() const
{
    QList<int> ids;
    const QList<QListWidgetItem *> rows = listWidgetSrc->selectedItems();
    for (QListWidgetItem *row : rows) {
        const int ord = listWidgetSrc->row(row) + 1;
        int id = -1;
        for (const QPair<int, int> &page : pageIndex)
            if (page.first == ord) {
                id = page.second;
                break;
            }
        ids << id;
    }
    return ids;
}

void BatchPageEdit::on_butDone_clicked()
{
    accept();
}

void BatchPageEdit::on_comboBoxGridType_currentIndexChanged(int index)
{
    spinBoxGridSize->setEnabled(index == 1 || index == 2);
}

void BatchPageEdit::on_butApplyBackground_clicked()
{
    const int value = gridValue(comboBoxGridType->currentIndex(), spinBoxGridSize->value());
    bool activeChanged = false;
    QStringList refused;
    if (openTitle) {
        const QList<QListWidgetItem *> rows = listWidgetSrc->selectedItems();
        // Entry i of pageIds belongs to entry i of rows, as both come from the same unchanged
        // selection. The refusal summary relies on this to find the row's text.
        const QList<int> pageIds = selectedPageIds();
        for (int i = 0; i < pageIds.size(); ++i) {
            const int pageId = pageIds.at(i);
            // A row without a listed page changes no page.
            if (pageId <= 0)
                continue;
            bool written;
            // The active page has its own setter, and only a successful change to it calls for a
            // refresh of the views, done once after the loop.
            if (pageId == openTitle->activePageId()) {
                written = openTitle->setActPageGridType(value);
                activeChanged = activeChanged || written;
            } else {
                written = openTitle->setPageGridType(pageId, value);
            }
            // The title refuses pages of other users with its own message;
            // the summary names them, so that success is not claimed for them.
            if (!written)
                refused << rows.at(i)->text();
        }
    }
    if (activeChanged && MainWindow::exists())
        MainWindow::instance()->refreshPageViews();
    QString text = tr("Nastavení pozadí proběhlo úspěšně.");
    if (!refused.isEmpty())
        text += QLatin1Char('\n') + tr("Beze změny zůstaly stránky jiného uživatele: %1")
                                        .arg(refused.join(QStringLiteral("; ")));
    prompts::information(this, tr("Hotovo"), text);
}

// Copies each remembered object to each selected page, then rebuilds the groups. Grouping waits
// until the end because createGroup needs the ids of all the copies: two members of one group
// copied to three pages give one group of six.
void BatchPageEdit::on_butCopyObjects_clicked()
{
    const QList<int> pageIds = selectedPageIds();
    // Copies of one group's members, on every page together, form one new group.
    QList<int> sourceGroups;
    QHash<int, QList<int>> copiesOfGroup;
    if (openTitle) {
        for (int objectId : qAsConst(objectIds)) {
            // An answer with a different id means the object was not found, for example because it
            // has been deleted since the dialog opened.
            const FileItem source = VarnelFile::getItem(objectId);
            if (source.id != objectId)
                continue;
            for (int pageId : pageIds) {
                // A row whose page is not listed gets no copy (it would land
                // on the active page instead).
                if (pageId <= 0)
                    continue;
                // Each insert starts from a fresh copy, so nothing done to one copy carries over
                // to the next page.
                FileItem copy = source;
                const int newId = openTitle->insertItem(copy, pageId);
                if (newId < 1)
                    continue;
                // The image map is copied separately and needs the new id, so this can only follow
                // a successful insert.
                openTitle->copyImageMap(objectId, newId);
                if (source.groupId > 0) {
                    copiesOfGroup[source.groupId] << newId;
                    // Keeps the source groups in the order first met, which the hash alone would
                    // not preserve.
                    if (!sourceGroups.contains(source.groupId))
                        sourceGroups << source.groupId;
                }
            }
        }
        for (int group : qAsConst(sourceGroups))
            openTitle->createGroup(copiesOfGroup.value(group), newItemLayer, VarnelFile::groupDeactivated(group),
                                   VarnelFile::groupIgnoreMove(group), VarnelFile::getGroupName(group),
                                   VarnelFile::getGroupScript(group));
    }
    prompts::information(this, tr("Hotovo"), tr("Kopírování objektů proběhlo úspěšně."));
    // Allows one copy run per dialog, so a second click cannot insert the same objects again.
    butCopyObjects->setEnabled(false);
}

} // namespace vq

#include "moc_BatchPageEdit.cpp"
