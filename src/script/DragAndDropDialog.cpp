#include "script/DragAndDropDialog.h"
#include "ui_DragAndDropDialog.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "items/GraphicsFileItem.h"
#include "lists/ItemMarking.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/FileItem.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/WriteFailure.h"

#include <QGraphicsItem>
#include <QListWidgetItem>

namespace vq {

namespace {

struct Dnd1Selected {
    int id;
    QString rowText;   // "(id) name", the text of a row of both lists
};

// The page items of the page scene's selection, in the selection's order;
// other graphics items are left out. Values, not the items: a list row
// made current marks its item, which may show another page.
QList<Dnd1Selected> dnd1SelectedPageItems()
{
    QList<Dnd1Selected> pageItems;
    // The dialog may outlive the window while the program quits; asking for
    // the window then must not make a new one.
    if (!appwindow::exists())
        return pageItems;
    FreeHandScene *scene = shownpage::scene();
    if (!scene)
        return pageItems;
    for (QGraphicsItem *selected : scene->selectedItems()) {
        if (const auto *item = dynamic_cast<const GraphicsFileItem *>(selected))
            pageItems.append({item->id, QStringLiteral("(") + QString::number(item->id) + QStringLiteral(") ")
                                            + item->name});
    }
    return pageItems;
}

// The id of the first element of the selection into the line edit, when
// that element is a page item.
void dnd1PickFirstSelected(QLineEdit *target)
{
    if (!appwindow::exists())
        return;
    FreeHandScene *scene = shownpage::scene();
    const QList<QGraphicsItem *> selection = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    if (selection.isEmpty())
        return;
    if (const auto *item = dynamic_cast<const GraphicsFileItem *>(selection.first()))
        target->setText(QString::number(item->id));
}

} // namespace

DragAndDropDialog::DragAndDropDialog(QWidget *parent)
    : QDialog(parent), ui(new Ui::DragAndDropDialog()), help(QStringLiteral("pages/insgen.html#dragdrop"))
{
    ui->setupUi(this);
}

DragAndDropDialog::~DragAndDropDialog()
{
    // When the program quits with the dialog open, the window and its page
    // scene go before the dialog, their child: there is no mark left to take
    // off, and asking for the window would make a new one.
    if (markedItemId != -1 && shownpage::scene())
        unmarkItem(markedItemId, markedItemState);
    // The list widgets go after this object; their signals must not reach it.
    ui->lwFieldList->disconnect(this);
    ui->lwItemList->disconnect(this);
    delete ui;
}

bool DragAndDropDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

int DragAndDropDialog::currentField() const
{
    const int row = ui->lwFieldList->currentRow();
    return row >= 0 && row < fields.size() ? row : -1;
}

void DragAndDropDialog::highlight(int id)
{
    FileItem row = VarnelFile::getItem(id);
    if (row.id < 1) {
        unmarkItem(markedItemId, markedItemState);
        markedItemId = -1;
        markedItemState = false;
        return;
    }
    gotoAndMarkItem(id, row.home, row.pgId, row.src, nullptr, false, this, markedItemId, markedItemState);
}

void DragAndDropDialog::on_btnFieldAdd_clicked()
{
    for (const Dnd1Selected &selected : dnd1SelectedPageItems()) {
        bool known = false;
        for (const Field &field : qAsConst(fields))
            known = known || field.id == selected.id;
        if (known)
            continue;
        Field field;
        field.id = selected.id;
        fields.append(field);
        ui->lwFieldList->addItem(selected.rowText);
    }
}

void DragAndDropDialog::on_btnFieldRemove_clicked()
{
    const int row = ui->lwFieldList->currentRow();
    // The row goes first: the list makes the next row current while the
    // removed one is still counted, and that row number names the same
    // record only until the record goes.
    delete ui->lwFieldList->takeItem(row);
    if (row >= 0 && row < fields.size())
        fields.removeAt(row);
}

void DragAndDropDialog::on_btnEvalSel_clicked()
{
    dnd1PickFirstSelected(ui->evalId);
}

void DragAndDropDialog::on_btnBackSel_clicked()
{
    dnd1PickFirstSelected(ui->backId);
}

void DragAndDropDialog::on_btnItemAdd_clicked()
{
    for (const Dnd1Selected &selected : dnd1SelectedPageItems()) {
        // The record before the row, so that the row always has one.
        Item record;
        record.id = selected.id;
        items.append(record);
        auto *row = new QListWidgetItem(selected.rowText);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
        ui->lwItemList->addItem(row);
    }
}

void DragAndDropDialog::on_btnItemRemove_clicked()
{
    const int k = ui->lwItemList->currentRow();
    if (currentField() < 0 || k < 0 || k >= items.size())
        return;
    // As with a field, the row before its record; the ticks are renumbered
    // so that each names the same item as before.
    delete ui->lwItemList->takeItem(k);
    items.removeAt(k);
    for (Field &field : fields) {
        QList<int> renumbered;
        for (int entry : qAsConst(field.items)) {
            if (entry != k)
                renumbered.append(entry > k ? entry - 1 : entry);
        }
        field.items = renumbered;
    }
}

void DragAndDropDialog::on_btnCorrectSel_clicked()
{
    dnd1PickFirstSelected(ui->correct);
}

void DragAndDropDialog::on_btnWrongSel_clicked()
{
    dnd1PickFirstSelected(ui->wrong);
}

void DragAndDropDialog::on_lwFieldList_currentRowChanged(int row)
{
    ui->btnFieldRemove->setEnabled(row >= 0);
    if (row < 0 || row >= fields.size())
        return;
    const QList<int> ticked = fields.at(row).items;
    for (int i = 0; i < ui->lwItemList->count(); ++i)
        ui->lwItemList->item(i)->setCheckState(ticked.contains(i) ? Qt::Checked : Qt::Unchecked);
    highlight(fields.at(row).id);
}

void DragAndDropDialog::on_lwItemList_currentRowChanged(int row)
{
    ui->btnItemRemove->setEnabled(row >= 0);
    if (row >= 0 && row < items.size())
        highlight(items.at(row).id);
}

void DragAndDropDialog::on_lwFieldList_clicked(const QModelIndex &index)
{
    on_lwFieldList_currentRowChanged(index.row());
}

void DragAndDropDialog::on_lwItemList_clicked(const QModelIndex &index)
{
    const int k = index.row();
    on_lwItemList_currentRowChanged(k);
    const int r = currentField();
    QListWidgetItem *row = ui->lwItemList->item(k);
    if (r < 0 || !row)
        return;
    QList<int> &ticked = fields[r].items;
    if (row->checkState() == Qt::Checked) {
        if (!ticked.contains(k))
            ticked.append(k);
    } else {
        ticked.removeAll(k);
    }
}

void DragAndDropDialog::on_btnOk_clicked()
{
    if (!openTitle || !openTitle->database) {
        accept();
        return;
    }
    // The exercise goes in whole or not at all: copies the title refused
    // halfway (a full disk) take back what was written, and the dialog stays
    // open with its fields for another try.
    QString refusal;
    {
        TitleSavepoint work(*openTitle->database, QStringLiteral("vq_drag_and_drop"));
        if (!generate())
            refusal = copyRefusal;
        if (!refusal.isEmpty())
            work.fail(refusal);
        work.finish();
    }
    if (refusal.isEmpty()) {
        accept();
        return;
    }
    // The page's items made on the way go with their rows.
    openTitle->showActPage();
    prompts::critical(this, tr("Generování skriptů"),
                         sentenceWithReason(tr("Nepodařilo se vygenerovat všechny skripty."), refusal));
}

void DragAndDropDialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_DragAndDropDialog.cpp"
