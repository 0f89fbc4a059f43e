/*
 * Builds the form of the symbol-switching dialog and turns the page scene's selection into its
 * data: a list of fields, a list of symbol items, and four line edits holding item ids. The rows
 * of the field list and the entries of `fields` run in parallel, so a row number serves as index
 * into both. Making a field current loads its ticks into the item list, and clicking an item row
 * writes the tick back to that field by item id. Both lists also move the mark on the page through
 * markItem(). OK runs generate() inside a savepoint when a title with a database is open, and
 * closes the dialog only if no refusal was noted.
 */
#include "games/symbolselect/SymbolSelectDialog.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/symbolselect/SymbolSelectItem.h"
#include "items/GraphicsFileItem.h"
#include "lists/ItemMarking.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"
#include "util/WriteFailure.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// The dialog's texts are translated in its own context, "SymbolSelectDialog".
QString symbolSelectTr(const char *text)
{
    // The context is spelled out because tr() of the class would look in "vq::SymbolSelectDialog",
    // the name moc records with its namespace.
    return QCoreApplication::translate("SymbolSelectDialog", text);
}

// The page items of the page scene's selection, in the scene's order;
// other selected objects are left out.
QList<const GraphicsFileItem *> symbolSelectSelection()
{
    QList<const GraphicsFileItem *> pageItems;
    // The dialog may outlive the window while the program quits; asking for
    // the window then must not make a new one.
    if (!appwindow::exists())
        return pageItems;
    FreeHandScene *scene = shownpage::scene();
    if (!scene)
        return pageItems;
    for (QGraphicsItem *selected : scene->selectedItems()) {
        if (const auto *item = dynamic_cast<const GraphicsFileItem *>(selected))
            pageItems.append(item);
    }
    return pageItems;
}

// The id comes first so that items with equal names stay distinguishable: id 12 named "A" gives
// "(12) A". The text is for display only; ids are kept separately and never parsed back from it.
QString symbolSelectRowText(const GraphicsFileItem *item)
{
    return QStringLiteral("(") + QString::number(item->id) + QStringLiteral(") ") + item->name;
}

// The first selected object's id into the line edit, when it is a page item.
void symbolSelectPickFirst(QLineEdit *target)
{
    // The same guard as in symbolSelectSelection(): without a window the line edit keeps its text.
    if (!appwindow::exists())
        return;
    FreeHandScene *scene = shownpage::scene();
    const QList<QGraphicsItem *> selection = scene ? scene->selectedItems() : QList<QGraphicsItem *>();
    if (selection.isEmpty())
        return;
    // Only the first selected object counts. If it is not a page item, the edit stays unchanged
    // even when a page item follows it in the selection.
    if (const auto *item = dynamic_cast<const GraphicsFileItem *>(selection.first()))
        target->setText(QString::number(item->id));
}

// The object name has to equal the middle part of the slot name, as in on_btnOk_clicked for
// "btnOk": connectSlotsByName() finds the sender by it. A changed name leaves the button without
// its slot.
QPushButton *symbolSelectButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLineEdit *symbolSelectEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QListWidget *symbolSelectList(const char *name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

} // namespace

SymbolSelectDialog::SymbolSelectDialog(QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/insgen.html#gensymbsel"))
{
    // The form must exist before connectSlotsByName(), which searches the children present at that
    // moment by object name.
    buildForm();
    // Closing deletes the object, so the dialog has to be created with new, and its pointer must
    // not be used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    QMetaObject::connectSlotsByName(this);
}

// Takes the mark off the page item, so it does not stay behind whichever way the dialog ends.
SymbolSelectDialog::~SymbolSelectDialog()
{
    unmarkItem(markedItemId, markedItemFlag);
}

void SymbolSelectDialog::buildForm()
{
    setObjectName(QStringLiteral("SymbolSelectDialog"));
    setWindowTitle(symbolSelectTr("Konfigurátor přepínání znaků"));
    resize(461, 533);
    auto *layout = new QVBoxLayout(this);

    auto *lists = new QHBoxLayout;
    grFields = new QGroupBox(symbolSelectTr("Pole"), this);
    grFields->setObjectName(QStringLiteral("grFields"));
    auto *fieldsLayout = new QVBoxLayout(grFields);
    lwFieldList = symbolSelectList("lwFieldList", grFields);
    fieldsLayout->addWidget(lwFieldList);
    auto *fieldButtons = new QHBoxLayout;
    btnFieldAdd = symbolSelectButton(symbolSelectTr("Přidat"), "btnFieldAdd", grFields);
    btnFieldRemove = symbolSelectButton(symbolSelectTr("Odstranit"), "btnFieldRemove", grFields);
    fieldButtons->addWidget(btnFieldAdd);
    fieldButtons->addWidget(btnFieldRemove);
    fieldsLayout->addLayout(fieldButtons);
    lists->addWidget(grFields);

    grItems = new QGroupBox(symbolSelectTr("Položky"), this);
    grItems->setObjectName(QStringLiteral("grItems"));
    auto *itemsLayout = new QVBoxLayout(grItems);
    lwItemList = symbolSelectList("lwItemList", grItems);
    lwItemList->setDragEnabled(true);
    // Rows can be dragged into another order. The fields refer to symbols by item id, not by row,
    // so their ticks survive such a move.
    lwItemList->setDragDropMode(QAbstractItemView::InternalMove);
    itemsLayout->addWidget(lwItemList);
    auto *itemButtons = new QHBoxLayout;
    btnItemAdd = symbolSelectButton(symbolSelectTr("Přidat"), "btnItemAdd", grItems);
    btnItemRemove = symbolSelectButton(symbolSelectTr("Odstranit"), "btnItemRemove", grItems);
    // No row is current yet; on_lwItemList_currentRowChanged() enables the button once one is.
    btnItemRemove->setEnabled(false);
    itemButtons->addWidget(btnItemAdd);
    itemButtons->addWidget(btnItemRemove);
    itemsLayout->addLayout(itemButtons);
    lists->addWidget(grItems);
    layout->addLayout(lists);

    grEval = new QGroupBox(symbolSelectTr("Vyhodnocení:"), this);
    grEval->setObjectName(QStringLiteral("grEval"));
    auto *evalLayout = new QHBoxLayout(grEval);
    auto *first = new QFormLayout;
    auto *second = new QFormLayout;
    // Builds one labelled row of the evaluation group. The edit and button parameters are
    // references to the member pointers, so the call itself fills in members such as evalId and
    // btnEvalSel.
    auto addRow = [this](QFormLayout *form, const QString &label, const char *labelName, QLineEdit *&edit,
                         const char *editName, QPushButton *&button, const char *buttonName) {
        auto *text = new QLabel(label, grEval);
        text->setObjectName(QLatin1String(labelName));
        edit = symbolSelectEdit(editName, grEval);
        button = symbolSelectButton(symbolSelectTr("Vybrat"), buttonName, grEval);
        auto *row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(button);
        form->addRow(text, row);
    };
    addRow(first, symbolSelectTr("Řešení:"), "lbEval", evalId, "evalId", btnEvalSel, "btnEvalSel");
    addRow(first, symbolSelectTr("Skrýt:"), "lbBack", backId, "backId", btnBackSel, "btnBackSel");
    addRow(second, symbolSelectTr("Správně:"), "lbCorrect", correct, "correct", btnCorrectSel, "btnCorrectSel");
    addRow(second, symbolSelectTr("Špatně:"), "lbWrong", wrong, "wrong", btnWrongSel, "btnWrongSel");
    evalLayout->addLayout(first);
    evalLayout->addLayout(second);
    layout->addWidget(grEval);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = symbolSelectButton(symbolSelectTr("Zrušit"), "btnCancel", this);
    btnOk = symbolSelectButton(symbolSelectTr("Ok"), "btnOk", this);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOk);
    layout->addLayout(buttons);
}

bool SymbolSelectDialog::event(QEvent *event)
{
    // Help sees each event first, but its result is not used: QDialog handles the event in any
    // case.
    help.helpEvent(event);
    return QDialog::event(event);
}

// Gives the index into `fields` for the current row, or -1 when no row is current or the row has
// no entry there. With two fields, rows 0 and 1 pass and everything else becomes -1.
int SymbolSelectDialog::currentFieldRow() const
{
    const int row = lwFieldList->currentRow();
    return row >= 0 && row < fields.size() ? row : -1;
}

// Moves the mark to the given item. An id for which getItem() returns a row with a negative id
// only clears the present mark and resets both state members, which is how callers drop the mark
// by passing -1.
void SymbolSelectDialog::markItem(int itemId)
{
    const FileItem row = VarnelFile::getItem(itemId);
    if (row.id < 0) {
        unmarkItem(markedItemId, markedItemFlag);
        markedItemId = -1;
        markedItemFlag = false;
        return;
    }
    QString source = row.src;
    gotoAndMarkItem(row.id, row.home, row.pgId, source, nullptr, false, this, markedItemId, markedItemFlag);
}

void SymbolSelectDialog::on_btnFieldAdd_clicked()
{
    for (const GraphicsFileItem *item : symbolSelectSelection()) {
        // An item can be a field only once. `fields` grows inside the loop, so the test covers
        // earlier additions from the same selection too: with 5 already a field, selecting 5 and 7
        // adds just 7.
        bool known = false;
        for (const SymbolSelectField &field : fields)
            known = known || field.id == item->id;
        if (known)
            continue;
        SymbolSelectField field;
        field.id = item->id;
        // Entry and list row are both appended at the end, which keeps their numbers equal.
        fields.append(field);
        lwFieldList->addItem(symbolSelectRowText(item));
    }
}

void SymbolSelectDialog::on_btnFieldRemove_clicked()
{
    const int row = lwFieldList->currentRow();
    if (row < 0)
        return;
    delete lwFieldList->takeItem(row);
    if (row < fields.size())
        fields.removeAt(row);
}

void SymbolSelectDialog::on_btnEvalSel_clicked()
{
    symbolSelectPickFirst(evalId);
}

void SymbolSelectDialog::on_btnBackSel_clicked()
{
    symbolSelectPickFirst(backId);
}

void SymbolSelectDialog::on_btnItemAdd_clicked()
{
    for (const GraphicsFileItem *item : symbolSelectSelection())
        lwItemList->addItem(new SymbolSelectItem(symbolSelectRowText(item), item->id));
}

void SymbolSelectDialog::on_btnItemRemove_clicked()
{
    if (currentFieldRow() < 0 || lwItemList->currentRow() < 0)
        return;
    // takeItem() hands ownership to the caller, hence the delete below, which must come after the
    // item id has been read.
    QListWidgetItem *taken = lwItemList->takeItem(lwItemList->currentRow());
    if (const auto *symbol = dynamic_cast<SymbolSelectItem *>(taken)) {
        // The symbol is dropped from all fields, not just the current one, so no field keeps an id
        // whose row was removed.
        for (SymbolSelectField &field : fields)
            field.items.removeAll(symbol->itemId);
    }
    delete taken;
}

void SymbolSelectDialog::on_btnCorrectSel_clicked()
{
    symbolSelectPickFirst(correct);
}

void SymbolSelectDialog::on_btnWrongSel_clicked()
{
    symbolSelectPickFirst(wrong);
}

void SymbolSelectDialog::on_lwFieldList_currentRowChanged(int row)
{
    btnFieldRemove->setEnabled(row >= 0);
    if (row < 0 || row >= fields.size())
        return;
    const SymbolSelectField &field = fields.at(row);
    // Shows the current field's symbols as ticks. With field items 12 and 15 and rows 12, 14, 15,
    // the first and third rows get ticked and the second is cleared. Setting the state from code
    // emits no clicked signal, so nothing is written back to the field here.
    for (int i = 0; i < lwItemList->count(); ++i) {
        const auto *symbol = dynamic_cast<SymbolSelectItem *>(lwItemList->item(i));
        const bool ticked = symbol && field.items.contains(symbol->itemId);
        lwItemList->item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    markItem(field.id);
}

void SymbolSelectDialog::on_lwItemList_currentRowChanged(int row)
{
    btnItemRemove->setEnabled(row >= 0);
    const auto *symbol = row >= 0 ? dynamic_cast<SymbolSelectItem *>(lwItemList->item(row)) : nullptr;
    // Without a current symbol -1 is passed, so the mark is cleared.
    markItem(symbol ? symbol->itemId : -1);
}

void SymbolSelectDialog::on_lwFieldList_clicked(const QModelIndex &index)
{
    // Clicking the row that is already current emits no currentRowChanged, so the click repeats
    // that work: the ticks are reloaded and the mark returns to the field, for instance after a
    // symbol had been marked.
    on_lwFieldList_currentRowChanged(index.row());
}

void SymbolSelectDialog::on_lwItemList_clicked(const QModelIndex &index)
{
    on_lwItemList_currentRowChanged(index.row());
    const int fieldRow = currentFieldRow();
    const auto *symbol = dynamic_cast<SymbolSelectItem *>(lwItemList->item(index.row()));
    if (fieldRow < 0 || !symbol)
        return;
    // A reference, so the changes below reach the stored field and not a copy.
    QList<int> &items = fields[fieldRow].items;
    // The view toggles the check box before it emits clicked, so this reads the new state. A click
    // on the text leaves the state as it was; the contains() test then keeps the id from being
    // appended twice.
    if (symbol->checkState() == Qt::Checked) {
        if (!items.contains(symbol->itemId))
            items.append(symbol->itemId);
    } else {
        items.removeAll(symbol->itemId);
    }
}

void SymbolSelectDialog::on_btnOk_clicked()
{
    // With no title or no database there is nothing to put a savepoint on; generate() runs without
    // one and the dialog closes whatever it returns.
    if (!openTitle || !openTitle->database) {
        generate();
        accept();
        return;
    }
    // The exercise goes in whole or not at all: a copy the title refused
    // halfway (a full disk) takes back what was written, and the dialog
    // stays open for another try.
    {
        TitleSavepoint work(*openTitle->database, QStringLiteral("vq_symbol_select"));
        if (!generate())
            work.fail(copyRefusal);
        // The inner block ends the savepoint object's life here, before the page is shown again
        // and the message box waits for the user.
        work.finish();
    }
    // The text decides, not the return value of generate(): copyRefusal has to be empty after a
    // successful run, also on a second try following a refusal, or the dialog stays open.
    if (copyRefusal.isEmpty()) {
        accept();
        return;
    }
    // The page's items changed on the way are shown from their rows again.
    openTitle->showActPage();
    prompts::critical(this, tr("Generování skriptů"),
                      sentenceWithReason(tr("Nepodařilo se vygenerovat všechny skripty."), copyRefusal));
}

void SymbolSelectDialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_SymbolSelectDialog.cpp"
