/*
 * Edits the levels, boxes and graphics of game 5, and hands them to saveConfig once OK finds
 * nothing missing. The levels live in choices, which the table model reaches through a pointer.
 * Level i belongs to table row i, and the two buttons of a row carry that number as a property,
 * from which rowEdit and rowDelete learn their level. A level is therefore appended to choices
 * before addRowButtons gives it a row. The on_ slots are connected by name in setupUi, so renaming
 * a widget or a slot breaks the link without a compile error.
 */
#include "games/game5/Game5Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game5Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game5/Game5DialogEdit.h"
#include "games/game5/Game5DialogModel.h"
#include "app/Prompts.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QMessageBox>
#include <QColorDialog>

namespace vq {

namespace {

const char game5ImageFilter[] = "Obrázky (*.png *.PNG *.jpg *.JPG)";
// Name of the dynamic property that holds a button's row number; it is written in addRowButtons
// and read in rowEdit and rowDelete.
const char game5DialogRowProperty[] = "game5";

// name() gives "#rrggbb" without the alpha, so a half transparent red still shows as plain #ff0000
// on the button.
QString game5Swatch(const QColor &color)
{
    return QStringLiteral("background: ") + color.name();
}

} // namespace

Game5Dialog::Game5Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game5Dialog), help(QStringLiteral("pages/insgame5cfg.html"))
{
    folder = folder_;
    ui->setupUi(this);
    header = new GameHeaderDialog(folder, this);
    configPath = folder.filePath(QStringLiteral("game5_config.xml"));
    bgColor = QColor(Qt::white);
    fontColor = QColor(Qt::black);
    ui->btnBgColor->setStyleSheet(game5Swatch(bgColor));
    // The four boxes start with a colour each and with no icon or background.
    for (const char *name : {"#fbe3d7", "#e1f0f6", "#eaf2e9", "#fefae9"}) {
        Game5Box box;
        box.color = QColor(QLatin1String(name));
        boxes.append(box);
    }
    showBoxes();
    // The model works on the dialog's own list, not on a copy, so edits to choices reach it
    // without being passed on.
    model = new Game5DialogModel(&choices);
    table = ui->tableView;
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setColumnWidth(0, 24);
    table->setColumnWidth(1, 24);
    table->setColumnWidth(3, 96);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The table is a child widget and outlives this body, so it must let go of the model before the
// model is deleted. The model has no parent, hence the delete by hand.
Game5Dialog::~Game5Dialog()
{
    table->setModel(nullptr);
    delete model;
    delete ui;
}

bool Game5Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// Column 2 takes the width the three fixed columns leave: 600 px of contents minus 24, 24 and 96
// gives 456. A maximum above 0 means the rows do not all fit, and the scroll bar's width goes off
// as well. qMax keeps a very narrow table from asking for a negative width.
void Game5Dialog::resizeEvent(QResizeEvent *)
{
    int width = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(1)
                - table->columnWidth(3);
    if (table->verticalScrollBar()->maximum() > 0)
        width -= table->verticalScrollBar()->sizeHint().width();
    table->setColumnWidth(2, qMax(0, width));
}

// This and the two lookups below take a box number from 0 to 3, while the widget names count from
// 1. The number is not checked.
QLineEdit *Game5Dialog::boxIconEdit(int box) const
{
    QLineEdit *edits[] = {ui->boxIcon1, ui->boxIcon2, ui->boxIcon3, ui->boxIcon4};
    return edits[box];
}

QLineEdit *Game5Dialog::boxBgEdit(int box) const
{
    QLineEdit *edits[] = {ui->boxBg1, ui->boxBg2, ui->boxBg3, ui->boxBg4};
    return edits[box];
}

QPushButton *Game5Dialog::boxColorButton(int box) const
{
    QPushButton *buttons[] = {ui->btnBoxBg1, ui->btnBoxBg2, ui->btnBoxBg3, ui->btnBoxBg4};
    return buttons[box];
}

void Game5Dialog::showBoxes()
{
    for (int i = 0; i < 4 && i < boxes.size(); ++i) {
        boxIconEdit(i)->setText(boxes.at(i).icon);
        boxBgEdit(i)->setText(boxes.at(i).background);
        boxColorButton(i)->setStyleSheet(game5Swatch(boxes.at(i).color));
    }
}

// Makes indexes 0 to 3 valid when the list holds fewer than four boxes; extra ones stay as they
// are.
void Game5Dialog::ensureBoxes()
{
    while (boxes.size() < 4)
        boxes.append(Game5Box());
}

// The import runs as soon as a file is picked, not on OK, and the field gets the name it returns.
// Cancelling the file dialog leaves the field as it was. The start folder is a shared variable
// that the level editor uses too, so both open where the last picture was taken.
void Game5Dialog::pickImageInto(QLineEdit *target, const QString &caption)
{
    const QString file =
        prompts::getOpenFileName(this, caption, prompts::imageFileDialogPath(), tr(game5ImageFilter));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    target->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// The header is switched on before its dialog opens, and stays on whatever way that dialog is
// closed.
void Game5Dialog::on_btnHeader_clicked()
{
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(header);
}

// usedRows counts the rows in use, rowTotal those the model has needed so far. rowDelete only
// hides a row, so it can be shown again here: with rowTotal 5 and usedRows 4, the new level takes
// row 4 and rowTotal stays 5.
void Game5Dialog::addRowButtons()
{
    const int r = model->usedRows;
    model->usedRows = r + 1;
    model->setRowColor(r, Qt::white);
    if (model->usedRows > model->rowTotal) {
        model->rowTotal = model->usedRows;
        model->refresh();
    } else {
        table->showRow(r);
    }
    auto *remove = new QToolButton(table);
    remove->setText(QStringLiteral("\u00d7"));
    remove->setProperty(game5DialogRowProperty, r);
    // The view owns an index widget and deletes the former one when a reused row gets new buttons.
    table->setIndexWidget(model->index(r, 0), remove);
    connect(remove, &QToolButton::clicked, this, &Game5Dialog::rowDelete);
    auto *answers = new QPushButton(QStringLiteral("Odpovědi"), table);
    answers->setProperty(game5DialogRowProperty, r);
    table->setIndexWidget(model->index(r, 3), answers);
    // Connected directly, the bool of clicked would arrive as the row, and false would mean level
    // 0. The lambda leaves the default of -1, and sender() still finds the button because this is
    // the context object.
    connect(answers, &QPushButton::clicked, this, [this]() { rowEdit(); });
}

// rowEdit needs an index that exists in choices, so an empty level goes in first and is taken out
// again when the editor is cancelled.
void Game5Dialog::on_btnAdd_clicked()
{
    choices.append(Game5Choice());
    if (rowEdit(choices.size() - 1))
        addRowButtons();
    else
        choices.removeLast();
}

// A row of -1 means "the row of the button that was clicked". Without a sender, or with one that
// lacks the property, the row stays -1 and the result is false. Otherwise the result tells whether
// the editor was accepted.
bool Game5Dialog::rowEdit(int row)
{
    if (row == -1) {
        const QObject *from = sender();
        bool ok = false;
        row = from ? from->property(game5DialogRowProperty).toInt(&ok) : -1;
        if (!ok)
            row = -1;
    }
    if (row < 0 || row >= choices.size())
        return false;
    // The editor works on its own level and is asked for the result after OK, so a cancelled edit
    // changes nothing in choices.
    Game5DialogEdit editor(choices.at(row), folder, this);
    editor.setMode(ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"));
    const bool accepted = prompts::runDialog(&editor) != 0;
    // The dialog ran its own event loop, so the row is checked once more before the list is
    // written.
    if (accepted && row < choices.size()) {
        const Game5Choice edited = editor.choice();
        Game5Choice &level = choices[row];
        level.type = edited.type;
        level.hintType = edited.hintType;
        level.text = edited.text;
        level.items = edited.items;
        level.randomCorrect = edited.randomCorrect;
        model->updateRow(row);
    }
    return accepted;
}

void Game5Dialog::rowDelete()
{
    const QObject *from = sender();
    bool ok = false;
    const int r = from ? from->property(game5DialogRowProperty).toInt(&ok) : -1;
    if (!ok || r < 0 || r >= model->usedRows)
        return;
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    model->usedRows -= 1;
    // The last used row is hidden, not row r. With five levels and r = 1, row 4 disappears and
    // levels 2 to 4 move up to rows 1 to 3, so the numbers stored in the remaining buttons still
    // match.
    table->hideRow(model->usedRows);
    if (r < choices.size())
        choices.removeAt(r);
    model->refresh();
}

// One card without its hint turns the whole row red. This only sets colours in the model; the
// caller refreshes the view, and OK is decided by missingContent.
void Game5Dialog::checkRows(bool memory)
{
    for (int i = 0; i < choices.size(); ++i) {
        QColor color(Qt::white);
        for (const Game5ChoiceItem &item : choices.at(i).items) {
            if ((memory || item.correct) && item.hint.isEmpty()) {
                color = QColor(Qt::red);
                break;
            }
        }
        model->setRowColor(i, color);
    }
}

void Game5Dialog::on_rbMemory_toggled(bool checked)
{
    checkRows(checked);
    model->refresh();
}

void Game5Dialog::on_cbKeepCards_toggled(bool checked)
{
    ui->sbMinAnswers->setEnabled(!checked);
}

// Styles 0 and 2 align horizontally, style 1 vertically; another index leaves the list alone. The
// choice returns to the first entry, so an alignment to be kept has to be set after the style.
void Game5Dialog::on_cbStyle_currentIndexChanged(int index)
{
    QStringList entries;
    if (index == 0 || index == 2)
        entries = QStringList{tr("Vlevo"), tr("Na střed"), tr("Vpravo")};
    else if (index == 1)
        entries = QStringList{tr("Nahoru"), tr("Na střed"), tr("Dolů")};
    else
        return;
    ui->cbAlignment->clear();
    ui->cbAlignment->addItems(entries);
    ui->cbAlignment->setCurrentIndex(0);
    ui->cbAlignment->setEnabled(true);
}

void Game5Dialog::addChoice(const Game5Choice &level)
{
    choices.append(level);
    addRowButtons();
}

// Returns the message for the first gap found, in level order, so the user meets one problem at a
// time.
QString Game5Dialog::missingContent() const
{
    // A level is named by its ID in the table, counted from 0.
    if (choices.isEmpty())
        return tr("Hra nemá žádnou úroveň. Přidejte, prosím, úroveň tlačítkem \"Přidat\".");
    const bool memory = ui->rbMemory->isChecked();
    for (int l = 0; l < choices.size(); ++l) {
        const Game5Choice &level = choices.at(l);
        // The marks are gathered before the cards are judged, since a mark on the last card
        // decides whether the first can be the right one. If only card A is marked, card B may
        // lack a hint; with no mark, both need one.
        bool marked = false;
        for (const Game5ChoiceItem &card : level.items)
            marked = marked || card.correct;
        for (int c = 0; c < level.items.size(); ++c) {
            const Game5ChoiceItem &card = level.items.at(c);
            // The memory plays every card's sound and compares the pupil's
            // order by them.
            if (memory && card.hint.isEmpty())
                return tr("V úrovni %1 nemá karta \"%2\" zvuk. Ve zvukové paměti musí mít zvuk každá karta.")
                    .arg(l)
                    .arg(card.src);
            // Without a marked card the game draws the right one from all.
            const bool canBeRight = card.correct || !marked;
            if (!memory && canBeRight && card.hint.isEmpty() && card.text.isEmpty() && level.text.isEmpty())
                return tr("V úrovni %1 nemá karta \"%2\" nápovědu: žák nepozná, kterou kartu hledá. "
                          "Vyberte, prosím, zvuk nebo obrázek nápovědy, nebo napište text ke zvuku.")
                    .arg(l)
                    .arg(card.src);
        }
    }
    return QString();
}

void Game5Dialog::on_btnOk_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        // Every refusal is mended on the tab of the levels.
        ui->tabWidget->setCurrentWidget(ui->tab);
        refuseContent(nullptr, missing);
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (saveConfig())
        accept();
}

void Game5Dialog::on_btnBgAdd_clicked()
{
    pickImageInto(ui->bg, tr("Zvol obrázek pozadí"));
}

// An invalid colour means the dialog was cancelled, and the old one is kept.
void Game5Dialog::on_btnBgColor_clicked()
{
    const QColor color = prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ShowAlphaChannel);
    if (!color.isValid())
        return;
    bgColor = color;
    ui->btnBgColor->setStyleSheet(game5Swatch(bgColor));
}

void Game5Dialog::on_btnFontColor_clicked()
{
    const QColor color = prompts::getColor(fontColor, this, tr("Zvol barvu písma"));
    if (!color.isValid())
        return;
    fontColor = color;
    ui->btnFontColor->setStyleSheet(game5Swatch(fontColor));
}

// The list is filled up first because boxes.at(box) needs the index to exist.
void Game5Dialog::chooseBoxColor(int box)
{
    ensureBoxes();
    const QColor color =
        prompts::getColor(boxes.at(box).color, this, tr("Zvol barvu boxu"), QColorDialog::ShowAlphaChannel);
    if (!color.isValid())
        return;
    boxes[box].color = color;
    boxColorButton(box)->setStyleSheet(game5Swatch(color));
}

// The reset slots empty the field only; the imported picture is not touched.
void Game5Dialog::on_btnBgReset_clicked() { ui->bg->clear(); }
void Game5Dialog::on_btnSpeakerAdd_clicked() { pickImageInto(ui->speaker, tr("Zvol obrázek")); }
void Game5Dialog::on_btnSpeakerReset_clicked() { ui->speaker->clear(); }
void Game5Dialog::on_btnCorrectAdd_clicked() { pickImageInto(ui->correct, tr("Zvol obrázek")); }
void Game5Dialog::on_btnCorrectReset_clicked() { ui->correct->clear(); }
void Game5Dialog::on_btnWrongAdd_clicked() { pickImageInto(ui->wrong, tr("Zvol obrázek")); }
void Game5Dialog::on_btnWrongReset_clicked() { ui->wrong->clear(); }
void Game5Dialog::on_btnNextAdd_clicked() { pickImageInto(ui->btnNext, tr("Zvol obrázek")); }
void Game5Dialog::on_btnNextReset_clicked() { ui->btnNext->clear(); }
// Button n edits box n - 1 of the list.
void Game5Dialog::on_btnBoxBg1_clicked() { chooseBoxColor(0); }
void Game5Dialog::on_btnBoxBg2_clicked() { chooseBoxColor(1); }
void Game5Dialog::on_btnBoxBg3_clicked() { chooseBoxColor(2); }
void Game5Dialog::on_btnBoxBg4_clicked() { chooseBoxColor(3); }
void Game5Dialog::on_btnBoxBgAdd1_clicked() { pickImageInto(ui->boxBg1, tr("Zvol pozadí")); }
void Game5Dialog::on_btnBoxBgAdd2_clicked() { pickImageInto(ui->boxBg2, tr("Zvol pozadí")); }
void Game5Dialog::on_btnBoxBgAdd3_clicked() { pickImageInto(ui->boxBg3, tr("Zvol pozadí")); }
void Game5Dialog::on_btnBoxBgAdd4_clicked() { pickImageInto(ui->boxBg4, tr("Zvol pozadí")); }
void Game5Dialog::on_btnBoxBgReset1_clicked() { ui->boxBg1->clear(); }
void Game5Dialog::on_btnBoxBgReset2_clicked() { ui->boxBg2->clear(); }
void Game5Dialog::on_btnBoxBgReset3_clicked() { ui->boxBg3->clear(); }
void Game5Dialog::on_btnBoxBgReset4_clicked() { ui->boxBg4->clear(); }
void Game5Dialog::on_btnIconAdd1_clicked() { pickImageInto(ui->boxIcon1, tr("Zvol obrázek")); }
void Game5Dialog::on_btnIconAdd2_clicked() { pickImageInto(ui->boxIcon2, tr("Zvol obrázek")); }
void Game5Dialog::on_btnIconAdd3_clicked() { pickImageInto(ui->boxIcon3, tr("Zvol obrázek")); }
void Game5Dialog::on_btnIconAdd4_clicked() { pickImageInto(ui->boxIcon4, tr("Zvol obrázek")); }
void Game5Dialog::on_btnIconReset1_clicked() { ui->boxIcon1->clear(); }
void Game5Dialog::on_btnIconReset2_clicked() { ui->boxIcon2->clear(); }
void Game5Dialog::on_btnIconReset3_clicked() { ui->boxIcon3->clear(); }
void Game5Dialog::on_btnIconReset4_clicked() { ui->boxIcon4->clear(); }
void Game5Dialog::on_btnFinalImageAdd_clicked() { pickImageInto(ui->finalImage, tr("Zvol obrázek")); }
void Game5Dialog::on_btnFinalImageReset_clicked() { ui->finalImage->clear(); }

} // namespace vq
