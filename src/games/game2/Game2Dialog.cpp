/*
 * Edits the picture list and settings of game 2 in a paged table. The dialog owns the items in one
 * list; showPage() lends at most ten of them to the table model and rebuilds the row widgets, so a
 * handler that changes the list calls it afterwards. A row button carries its row on the page,
 * which senderItemIndex() turns back into a list index. Picked page objects pass through
 * snapMarkFor() and storeSnapMark(), which write to the open title at once, while list edits stay
 * in memory until the dialog is confirmed.
 */
#include "games/game2/Game2Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game2Dialog.h"

#include "games/game2/Game2DialogEdit.h"
#include "games/game2/Game2DialogItem.h"
#include "games/game2/Game2DialogModel.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "lists/ItemMarking.h"
#include "lists/ShowMediaList.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QMessageBox>

namespace vq {

namespace {

// Name of the dynamic property that ties a button to its table row. It holds the row on the shown
// page, not the index in the item list, and senderItemIndex() depends on it.
const char game2RowProperty[] = "game2";

// The row is fixed when the button is made, so the buttons have to be rebuilt whenever items
// shift; showPage() does that.
QToolButton *game2ToolButton(const QString &text, int row, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setText(text);
    button->setProperty(game2RowProperty, row);
    return button;
}

} // namespace

// The table and its model must be in place before showPage(0), which works on both. Nothing is
// read from the configuration here; only its path is set.
Game2Dialog::Game2Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game2Dialog), help(QStringLiteral("pages/insgame2cfg.html")), folder(folder_)
{
    ui->setupUi(this);
    configPath = folder.filePath(QStringLiteral("game2_config.xml"));
    // The strings are in ARGB order, so these are opaque white and opaque black.
    menuBackground = QColor(QStringLiteral("#FFFFFFFF"));
    menuText = QColor(QStringLiteral("#FF000000"));
    table = ui->tableView;
    model = new Game2DialogModel(this);
    table->setModel(model);
    table->verticalHeader()->hide();
    // Columns 0 and 6 have fixed widths; layoutColumns() subtracts them and shares out the rest.
    table->setColumnWidth(0, 24);
    table->setColumnWidth(6, 150);
    showPage(0);
}

// The mark set on a page object is taken back first, since it would otherwise outlast the dialog.
// The items are deleted here because the model only borrows their pointers.
Game2Dialog::~Game2Dialog()
{
    unmark();
    qDeleteAll(items);
    delete ui;
}

// The help context sees each event first, but its result is not used, so the dialog still handles
// the event as usual.
bool Game2Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Game2Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutColumns();
}

// Shares the width left by the two fixed columns among columns 1 to 5 in the ratio 1:1:2:4:2. The
// integer remainder goes to column 4 so that no gap stays: a width of 437 gives d = 43 and the
// widths 43, 43, 86, 179 and 86.
void Game2Dialog::layoutColumns()
{
    int width = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(6);
    // A maximum above zero means that there is something to scroll, so room is kept for the bar.
    if (table->verticalScrollBar()->maximum() > 0)
        width -= table->verticalScrollBar()->sizeHint().width();
    if (width < 0)
        width = 0;
    const int d = width / 10;
    table->setColumnWidth(1, d);
    table->setColumnWidth(2, d);
    table->setColumnWidth(3, 2 * d);
    table->setColumnWidth(4, 4 * d + width - 10 * d);
    table->setColumnWidth(5, 2 * d);
}

// --- snap marks

int Game2Dialog::snapMarkFor(const FileItem &object)
{
    // With no open title there are no marks to compare with, and 1 serves as the default.
    if (!openTitle)
        return 1;
    int candidate = object.snapMark;
    if (candidate > 0) {
        // The object itself is skipped by its id, otherwise its own mark would count as taken. A
        // clash sets the candidate to 0, which leads to the search for a free mark below.
        const QList<FileItem> onPage = VarnelFile::readItems(-1, openTitle->activePageId());
        for (const FileItem &other : onPage) {
            if (other.id != object.id && other.snapMark == candidate) {
                candidate = 0;
                break;
            }
        }
        if (candidate > 0)
            return candidate;
    }
    // Finds the first gap counting from 1: with marks 1, 2 and 4 in use the result is 3. Nothing
    // is reserved here; the mark counts as taken only once storeSnapMark() has written it.
    int mark = 1;
    while (openTitle->getItemBySnapMark(mark, -1).id >= 0)
        ++mark;
    return mark;
}

bool Game2Dialog::storeSnapMark(FileItem &object, int mark)
{
    // An unchanged mark needs no write. Without an open title the call also reports success, and
    // the object then keeps the mark it had.
    if (object.snapMark == mark || !openTitle)
        return true;
    FileItem changed = object;
    changed.snapMark = mark;
    openTitle->updateItem(changed);
    // The row is the judge: a row of another user keeps its mark, and so
    // does the record, so that the file names only marks the rows carry.
    const FileItem stored = VarnelFile::getItem(object.id);
    if (stored.id < 0 || stored.snapMark != mark)
        return false;
    // The whole record is replaced by the row read back, so the caller goes on with what the title
    // really holds.
    object = stored;
    return true;
}

// --- table pages

void Game2Dialog::unmark()
{
    // A negative id means that nothing is marked, which makes repeated calls harmless.
    if (markedId < 0)
        return;
    unmarkItem(markedId, markFlag);
    markedId = -1;
}

// Empties the page without shrinking the model: rows are hidden and their widgets removed, and
// addRow() shows the same rows again later. The model's row list has to be cleared as well, as its
// pointers may belong to items about to be deleted.
void Game2Dialog::hideRows()
{
    for (int r = model->shownRows - 1; r >= 0; --r) {
        table->setRowHidden(r, true);
        for (int column : {0, 3, 6})
            table->setIndexWidget(model->index(r, column), nullptr);
    }
    model->shownRows = 0;
    model->rows.clear();
}

// Rebuilds the table for page p, counted from 0. Callers also use it as a refresh after a change
// to the list.
void Game2Dialog::showPage(int p)
{
    unmark();
    hideRows();
    page = p;
    int added = 0;
    for (int i = 0; i < pageRows && p * pageRows + i < items.size(); ++i) {
        // The item must be in the model before addRow() runs, because addRow() reads it back by
        // its row number.
        model->rows.append(items.at(p * pageRows + i));
        addRow();
        ++added;
    }
    // A page past the end falls back one page at a time until one has items or page 0 is reached.
    // This covers deleting the only item of the last page.
    if (p > 0 && added == 0) {
        showPage(p - 1);
        return;
    }
    ui->pgFirst->setEnabled(p != 0);
    ui->pgPrev->setEnabled(p != 0);
    // True only if an item follows this page: with 20 items page 1 gives 20 < 20, so the buttons
    // for next and last are disabled.
    const bool more = p * pageRows + pageRows < items.size();
    ui->pgNext->setEnabled(more);
    ui->pgLast->setEnabled(more);
    ui->lbPages->setText(tr("Zobrazeno %1-%2 z %3")
                             .arg(p * pageRows + 1)
                             .arg(p * pageRows + added)
                             .arg(items.size()));
}

// Fills the next free row for the item just appended to the model, with a delete button, a preview
// and two action buttons.
void Game2Dialog::addRow()
{
    const int r = model->shownRows;
    model->shownRows = r + 1;
    // The model grows only when this row has never existed; otherwise the row hidden by hideRows()
    // is shown again. The row has to exist before widgets can be attached to its cells.
    if (model->rowTotal < r + 1) {
        model->rowTotal = r + 1;
        model->announceLayoutChange();
    } else {
        table->setRowHidden(r, false);
    }
    if (r > 0)
        model->announceRowChanged(r - 1);
    model->announceRowChanged(r);

    QToolButton *remove = game2ToolButton(QString(QChar(0x00D7)), r, table);
    connect(remove, &QToolButton::clicked, this, &Game2Dialog::rowDelete);
    table->setIndexWidget(model->index(r, 0), remove);

    const Game2DialogItem *item = model->rows.at(r);
    bool pending = false;
    signed char variant = 0;
    const QImage image = GraphicsFileProxyImageItem::imageById(0, 50, 0, item->object.id, item->object.home,
                                                               item->object.src, item->object.highresImg,
                                                               item->object.createdBy, pending, variant);
    QPixmap picture;
    // Scaling to at least 1 by 50 makes the height 50 for usual pictures: 200 by 100 becomes 100
    // by 50. A very narrow one keeps a width of 1 and gets taller, 10 by 1000 becoming 1 by 100,
    // which is why the row height below follows the picture. A picture still pending gets a
    // checkerboard.
    if (!image.isNull())
        picture = QPixmap::fromImage(image).scaled(1, 50, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    else if (pending)
        picture = checkerboardPixmap(100, 50);
    auto *preview = new QPushButton(table);
    preview->setFlat(true);
    preview->setIconSize(preview->size());
    preview->setIcon(QIcon(picture));
    preview->setProperty(game2RowProperty, r);
    connect(preview, &QPushButton::clicked, this, &Game2Dialog::rowPreviewClicked);
    table->setIndexWidget(model->index(r, 3), preview);
    table->setRowHeight(r, (picture.isNull() ? 50 : picture.height()) + 1);

    // A cell takes a single widget, so both buttons share a container, which owns them and goes
    // away with the row.
    auto *actions = new QWidget(table);
    auto *layout = new QHBoxLayout(actions);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    QToolButton *mark = game2ToolButton(tr("Označit"), r, actions);
    QToolButton *edit = game2ToolButton(tr("Upravit"), r, actions);
    for (QToolButton *button : {mark, edit}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(mark, &QToolButton::clicked, this, &Game2Dialog::rowMark);
    connect(edit, &QToolButton::clicked, this, &Game2Dialog::rowAction);
    table->setIndexWidget(model->index(r, 6), actions);
}

void Game2Dialog::on_pgFirst_clicked()
{
    showPage(0);
}

void Game2Dialog::on_pgPrev_clicked()
{
    showPage(page - 1 < 0 ? 0 : page - 1);
}

void Game2Dialog::on_pgNext_clicked()
{
    showPage(page + 1);
}

void Game2Dialog::on_pgLast_clicked()
{
    // With 25 items this is page 2, the last one. With 20 items it is also page 2, which is empty,
    // and showPage() steps back to page 1.
    showPage(items.size() / pageRows);
}

// --- choosing page objects

FileItem Game2Dialog::chooseObject(bool onDialogStack, const QString &type)
{
    // Stays without a valid id when no title is open or the picker is cancelled, so callers test
    // the id before anything else.
    FileItem chosen;
    if (!openTitle)
        return chosen;
    const int pageId = openTitle->activePageId();
    ShowMediaList picker(false, 3, -1, pageId);
    if (!type.isEmpty())
        picker.offerOnlyType(type);
    picker.load(true, false, false);
    const int result = onDialogStack ? prompts::runOnDialogStack(&picker) : prompts::runDialog(&picker);
    if (result == QDialog::Accepted && picker.selectedItemId() >= 0)
        chosen = VarnelFile::getItem(picker.selectedItemId());
    return chosen;
}

void Game2Dialog::refuse(const QString &text)
{
    prompts::information(nullptr, tr("Chyba"), text, QMessageBox::Ok);
}

// Compares object ids, not marks. The item passed as except is left out, so a row being changed
// does not count as its own duplicate.
bool Game2Dialog::isListed(int objectId, const Game2DialogItem *except) const
{
    for (const Game2DialogItem *item : items)
        if (item != except && item->object.id == objectId)
            return true;
    return false;
}

// Works only inside a slot called by a row button's signal. Row 3 of page 2 gives index 23; a
// missing sender, a missing property or a row beyond the list gives -1, and the row handlers then
// do nothing.
int Game2Dialog::senderItemIndex() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int r = from->property(game2RowProperty).toInt(&ok);
    const int index = page * pageRows + r;
    return ok && r >= 0 && index < items.size() ? index : -1;
}

void Game2Dialog::on_addItem_clicked()
{
    FileItem object = chooseObject(true, QStringLiteral("image"));
    if (object.id < 0)
        return;
    if (object.type != QLatin1String("image")) {
        refuse(tr("Objekt musí být obrázek."));
        return;
    }
    if (isListed(object.id, nullptr)) {
        refuse(tr("Duplicitní položka."));
        return;
    }
    // A row of another user keeps its mark; without one it cannot be named.
    if (!storeSnapMark(object, snapMarkFor(object)) && object.snapMark < 1)
        return;
    auto *item = new Game2DialogItem;
    item->object = object;
    items.append(item);
    showPage(page);
}

// Exchanges only the picture of the row; its value, its other marks and its layer setting stay.
// Choosing the same object again is allowed.
void Game2Dialog::rowPreviewClicked()
{
    const int index = senderItemIndex();
    if (index < 0)
        return;
    FileItem object = chooseObject(true, QStringLiteral("image"));
    if (object.id < 0)
        return;
    Game2DialogItem *item = items.at(index);
    if (object.type != QLatin1String("image")) {
        refuse(tr("Objekt musí být obrázek."));
        return;
    }
    if (object.id != item->object.id && isListed(object.id, item)) {
        refuse(tr("Duplicitní položka."));
        return;
    }
    // A refused write matters only if the object has no positive mark to fall back on: one with
    // mark 5 is accepted, one with mark 0 is not.
    if (!storeSnapMark(object, snapMarkFor(object)) && object.snapMark < 1)
        return;
    item->object = object;
    showPage(page);
}

void Game2Dialog::rowMark()
{
    const int index = senderItemIndex();
    if (index < 0)
        return;
    // Only one object can be remembered as marked, so the previous mark is removed before markedId
    // and markFlag are used again.
    unmark();
    const FileItem &object = items.at(index)->object;
    QString text = object.src;
    gotoAndMarkItem(object.id, object.home, object.pgId, text, nullptr, false, this, markedId, markFlag);
}

void Game2Dialog::rowAction()
{
    const int index = senderItemIndex();
    if (index < 0)
        return;
    Game2DialogItem *item = items.at(index);
    Game2DialogEdit editor(item->value, item->object, item->highlight, item->detail, item->label, item->moveLayer,
                           this);
    if (prompts::runDialog(&editor) == QDialog::Accepted) {
        item->value = editor.value();
        item->highlight = editor.highlightId();
        item->detail = editor.detailId();
        item->label = editor.labelId();
        item->moveLayer = editor.moveLayer();
        // Name and mark belong to the page object and are written to the title now, but only if
        // one of them changed. The five values above belong to the game item and stay in the list.
        FileItem changed = item->object;
        changed.name = editor.name();
        changed.snapMark = editor.snapMark();
        if (openTitle && (changed.name != item->object.name || changed.snapMark != item->object.snapMark)) {
            openTitle->updateItem(changed);
            // What the row now holds: a refused row keeps its name and mark.
            const FileItem stored = VarnelFile::getItem(changed.id);
            if (stored.id >= 0)
                item->object = stored;
        }
        showPage(page);
    }
}

void Game2Dialog::rowDelete()
{
    const int index = senderItemIndex();
    if (index < 0)
        return;
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The model still holds the deleted pointer at this point, so showPage() has to follow
    // directly to clear its rows.
    delete items.takeAt(index);
    showPage(page);
}

// Returns the mark of a chosen sound, or 0 when there is none to use; valid marks start at 1. The
// sound must lie on the active page.
int Game2Dialog::pickSound()
{
    FileItem object = chooseObject(true, QStringLiteral("audio"));
    if (object.id < 0)
        return 0;
    if (!openTitle || object.pgId != openTitle->activePageId()) {
        refuse(tr("Objekt se nachází na jiné stránce."));
        return 0;
    }
    if (object.type != QLatin1String("audio")) {
        refuse(tr("Objekt musí být zvuk."));
        return 0;
    }
    if (!storeSnapMark(object, snapMarkFor(object)) && object.snapMark < 1)
        return 0;
    return object.snapMark;
}

void Game2Dialog::on_soundRightSel_clicked()
{
    const int mark = pickSound();
    if (mark >= 1)
        ui->soundRight->setText(QString::number(mark));
}

void Game2Dialog::on_soundWrongSel_clicked()
{
    const int mark = pickSound();
    if (mark >= 1)
        ui->soundWrong->setText(QString::number(mark));
}

void Game2Dialog::on_finalItemSel_clicked()
{
    // No type is passed, so the picker is not narrowed and the test below is what limits the
    // choice to pictures and sounds.
    FileItem object = chooseObject(false);
    if (object.id < 0)
        return;
    if (object.type != QLatin1String("image") && object.type != QLatin1String("audio")) {
        refuse(tr("Objekt musí být obrázek, zvuk."));
        return;
    }
    if (!storeSnapMark(object, snapMarkFor(object)) && object.snapMark < 1)
        return;
    ui->finalItem->setText(QString::number(object.snapMark));
}

void Game2Dialog::on_soundRightReset_clicked()
{
    ui->soundRight->clear();
}

void Game2Dialog::on_soundWrongReset_clicked()
{
    ui->soundWrong->clear();
}

void Game2Dialog::on_finalItemReset_clicked()
{
    ui->finalItem->clear();
}

// --- settings

void Game2Dialog::on_typeMenu_toggled(bool checked)
{
    // The task line stays editable in both types: every file carries it.
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->menuLeft, ui->menuTop, ui->menuWidth, ui->menuColor,
                                                            ui->menuFontColor})
        widget->setEnabled(checked);
}

void Game2Dialog::on_headerFont_clicked()
{
    chooseFont(headerFont, this, false, false, false, false);
}

void Game2Dialog::on_menuFont_clicked()
{
    chooseFont(menuFont, this, false, false, false, false);
}

void Game2Dialog::on_menuFontColor_clicked()
{
    const QColor color = prompts::getColor(menuText, this, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    menuText = color;
    // name() leaves out the alpha value, so the button shows the plain colour while the member
    // keeps the colour as chosen.
    ui->menuFontColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void Game2Dialog::on_menuColor_clicked()
{
    const QColor color = prompts::getColor(menuBackground, this, tr("Zvol barvu pozadí"));
    if (!color.isValid())
        return;
    menuBackground = color;
    ui->menuColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

int Game2Dialog::firstItemWithoutValue() const
{
    // A value made of spaces alone counts as missing.
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i)->value.trimmed().isEmpty())
            return i;
    return -1;
}

void Game2Dialog::on_done_clicked()
{
    // The game asks for the page's pictures: without one its icon starts a
    // game with nothing to find.
    if (items.isEmpty()) {
        refuseContent(nullptr, tr("Hra nemá žádnou položku. Přidejte, prosím, obrázky ze stránky tlačítkem "
                                  "\"%1\".")
                                   .arg(ui->addItem->text()));
        return;
    }
    // The game asks for an item by its value: without one the pupil is
    // told to find nothing.
    const int unnamed = firstItemWithoutValue();
    if (unnamed >= 0) {
        // Turns to the page of the item so that the user sees the row: index 13 opens page 1 and
        // the message calls it item 14.
        showPage(unnamed / pageRows);
        refuseContent(nullptr, tr("Položka %1 nemá hodnotu. Zadejte ji, prosím, tlačítkem \"Upravit\".")
                                   .arg(unnamed + 1));
        return;
    }
    // A file that could not be written keeps the dialog open: the insert
    // takes an accepted dialog as a written file.
    if (saveConfig())
        accept();
}

void Game2Dialog::on_cancel_clicked()
{
    // The list edits are dropped, but marks and names already written to the title remain there.
    reject();
}

// The rows go first because the model points to the items deleted next. The page number, buttons
// and counter stay as they were until showPage() is called.
void Game2Dialog::clearItems()
{
    hideRows();
    qDeleteAll(items);
    items.clear();
}

} // namespace vq
