/*
 * Offers the given labels in a single-selection list below an empty entry and reports the choice
 * as a row number. The caller has to subtract 1 to get back to its label: with 5, 6 and 7 offered,
 * choosing 7 gives row 3, index 2 in the caller's list.
 */
#include "player/ContentManagerPages.h"

#include "dialogs/MyListWidget.h"

#include "ui_ContentManagerPages.h"

#include <QListWidgetItem>

namespace vq {

ContentManagerPages::ContentManagerPages(const QStringList &labels, const QString &currentLabel,
                                         QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ContentManagerPages)
{
    ui->setupUi(this);
    list = new MyListWidget(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->layoutForTheWidget->addWidget(list);

    auto *none = new QListWidgetItem(QString(), list);
    if (currentLabel.isEmpty())
        none->setSelected(true);
    for (const QString &label : labels) {
        auto *entry = new QListWidgetItem(tr("Strana %1").arg(label), list);
        if (label == currentLabel && !currentLabel.isEmpty())
            entry->setSelected(true);
    }
    // A current label that is not among those offered selects nothing above, so the empty entry
    // becomes current, and accepting then means no page.
    if (list->selectedItems().isEmpty())
        list->setCurrentRow(0);
    else
        list->setCurrentItem(list->selectedItems().constFirst());
    list->setFocus(Qt::TabFocusReason);
}

ContentManagerPages::~ContentManagerPages()
{
    delete ui;
}

int ContentManagerPages::selectedRow() const
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    if (selected.size() != 1)
        return 0;
    return list->row(selected.constFirst());
}

bool ContentManagerPages::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ContentManagerPages.cpp"
