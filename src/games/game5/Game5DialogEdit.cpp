/*
 * Edits one level in four fixed rows, each with a card, a correct mark, a hint file and a hint
 * text. The constructor copies the level into the widgets, the user changes these, and choice()
 * builds a new level from them, so the caller's level is never written here. After construction
 * the caller uses setMode to adapt the rows to the select or memory game. The slots shared by the
 * rows find theirs through the number stored in the clicked widget.
 */
#include "games/game5/Game5DialogEdit.h"
#include "ui_Game5DialogEdit.h"

#include "app/Prompts.h"
#include "util/ImageImport.h"
#include "util/ItemIcons.h"
#include "util/TitleFiles.h"

#include <QFileInfo>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QMessageBox>

namespace vq {

namespace {

const char game5EditImageFilter[] = "Obrázky (*.png *.PNG *.jpg *.JPG)";
const char game5EditSoundFilter[] = "Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)";
const char game5RowProperty[] = "game5";

} // namespace

Game5DialogEdit::Game5DialogEdit(const Game5Choice &level_, const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game5DialogEdit)
{
    ui->setupUi(this);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The level is stored before the rows are made because addRow reads its type.
    level = level_;
    folder = folder_;
    for (int r = 0; r < 4; ++r)
        addRow();
    if (level.type == QLatin1String("images"))
        ui->rbImages->setChecked(true);
    else
        ui->rbText->setChecked(true);
    if (level.hintType == QLatin1String("images"))
        ui->rbShowImages->setChecked(true);
    else
        ui->rbPlaySounds->setChecked(true);
    ui->text->setText(level.text);
    // Checking a correct mark here fires rowCorrectToggled, which already locks the hints of the
    // other rows. The rows must therefore exist by now.
    for (int i = 0; i < level.items.size() && i < rows.size(); ++i) {
        const Game5ChoiceItem &item = level.items.at(i);
        rows[i].card->setText(item.src);
        if (item.correct)
            rows[i].rbCorrect->setChecked(true);
        rows[i].hintFile->setText(item.hint);
        rows[i].hintText->setText(item.text);
    }
}

Game5DialogEdit::~Game5DialogEdit()
{
    delete ui;
}

void Game5DialogEdit::addRow()
{
    // The size before the append is the index of the new row, and its widgets keep it as their
    // property.
    const int r = rows.size();
    Row row;
    row.rbCorrect = new QRadioButton(this);
    row.rbCorrect->setProperty(game5RowProperty, r);
    ui->correctGroup->addButton(row.rbCorrect);
    row.card = new QLineEdit(this);
    row.hintFile = new QLineEdit(this);
    row.hintText = new QLineEdit(this);
    row.btnCardImage = new QPushButton(QStringLiteral("+"), this);
    row.btnCardImage->setEnabled(level.type == QLatin1String("images"));
    row.btnCardImage->setMaximumSize(26, 26);
    row.btnCardImage->setProperty(game5RowProperty, r);
    auto *btnCardReset = new QPushButton(this);
    btnCardReset->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    btnCardReset->setMaximumSize(26, 26);
    row.btnHint = new QPushButton(this);
    row.btnHint->setMaximumSize(26, 26);
    row.btnHint->setProperty(game5RowProperty, r);
    // The icon follows the radio button as it stands now. A button that is already checked sends
    // no toggled signal later, so the icon cannot be left to setHintIcons alone.
    if (ui->rbPlaySounds->isChecked())
        row.btnHint->setIcon(QIcon(QStringLiteral(":/general/resources/images/audio.png")));
    else if (ui->rbShowImages->isChecked())
        row.btnHint->setIcon(QIcon(*iconImage()));

    connect(row.rbCorrect, &QRadioButton::toggled, this, &Game5DialogEdit::rowCorrectToggled);
    connect(row.btnCardImage, &QPushButton::clicked, this, &Game5DialogEdit::rowImage);
    // This button clears its own row's field directly, so it needs no row number.
    connect(btnCardReset, &QPushButton::clicked, row.card, &QLineEdit::clear);
    connect(row.btnHint, &QPushButton::clicked, this, &Game5DialogEdit::rowSound);

    auto *cardBox = new QHBoxLayout;
    cardBox->addWidget(row.card);
    cardBox->addWidget(row.btnCardImage);
    cardBox->addWidget(btnCardReset);
    auto *hintBox = new QHBoxLayout;
    hintBox->addWidget(row.hintFile);
    hintBox->addWidget(row.btnHint);
    // The grid rows start at 1; row 0 is left free by the cards.
    ui->answerLayout->addWidget(row.rbCorrect, r + 1, 0);
    ui->answerLayout->addLayout(cardBox, r + 1, 1);
    ui->answerLayout->addLayout(hintBox, r + 1, 2);
    ui->answerLayout->addWidget(row.hintText, r + 1, 3);
    rows.append(row);
}

// Gives the row of the widget whose signal is being handled, or -1 without a sender or a valid
// number. It works only inside a slot called by a signal, as sender() is null otherwise.
int Game5DialogEdit::senderRow() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int r = from->property(game5RowProperty).toInt(&ok);
    return ok && r >= 0 && r < rows.size() ? r : -1;
}

// In the memory game no single card is the right one, so the random choice is selected and the
// marks are hidden. Selecting it also unlocks the hints that a marked card had locked. The select
// game shows the marks again, and another mode name changes nothing.
void Game5DialogEdit::setMode(const QString &mode)
{
    if (mode == QLatin1String("memory")) {
        ui->rbRandom->setChecked(true);
        for (const Row &row : rows) {
            row.rbCorrect->setChecked(false);
            row.rbCorrect->hide();
        }
    } else if (mode == QLatin1String("select")) {
        for (const Row &row : rows)
            row.rbCorrect->show();
    }
}

void Game5DialogEdit::on_rbImages_toggled(bool checked)
{
    for (const Row &row : rows)
        row.btnCardImage->setEnabled(checked);
}

// With the right card drawn at random, each card may need its hint, so all rows are unlocked; this
// undoes rowCorrectToggled.
void Game5DialogEdit::on_rbRandom_toggled(bool checked)
{
    if (!checked)
        return;
    for (const Row &row : rows) {
        row.hintFile->setEnabled(true);
        row.btnHint->setEnabled(true);
    }
}

// Switching the hint type toggles two buttons. Only the one that became checked acts, when the
// other is already off, so the icons are set once from the final state.
void Game5DialogEdit::on_rbPlaySounds_toggled(bool checked)
{
    if (checked)
        setHintIcons();
}

void Game5DialogEdit::on_rbShowImages_toggled(bool checked)
{
    if (checked)
        setHintIcons();
}

void Game5DialogEdit::setHintIcons()
{
    const QIcon icon = ui->rbShowImages->isChecked() ? QIcon(*iconImage())
                                                     : QIcon(QStringLiteral(":/general/resources/images/audio.png"));
    for (const Row &row : rows)
        row.btnHint->setIcon(icon);
}

// Only the right card's hint file is used, so the others are locked. Marking row 2 leaves the hint
// field and button of rows 0, 1 and 3 disabled, but their text is kept and choice() still returns
// it. The hint text fields stay open.
void Game5DialogEdit::rowCorrectToggled(bool checked)
{
    if (!checked)
        return;
    const int r = senderRow();
    if (r < 0)
        return;
    for (int i = 0; i < rows.size(); ++i) {
        rows[i].hintFile->setEnabled(i == r);
        rows[i].btnHint->setEnabled(i == r);
    }
}

void Game5DialogEdit::rowImage()
{
    const int r = senderRow();
    if (r < 0)
        return;
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                  tr(game5EditImageFilter));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    rows[r].card->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// The same button picks a sound or a picture, depending on the hint type. Each kind remembers its
// own last folder. Switching the type later does not clear a file name already entered.
void Game5DialogEdit::rowSound()
{
    const int r = senderRow();
    if (r < 0)
        return;
    if (ui->rbPlaySounds->isChecked()) {
        const QString file = prompts::getOpenFileName(this, tr("Zvol zvuk"), prompts::soundFileDialogPath(),
                                                      tr(game5EditSoundFilter));
        if (file.isEmpty())
            return;
        prompts::soundFileDialogPath() = QFileInfo(file).absolutePath();
        rows[r].hintFile->setText(importUserFile(file, folder, QStringLiteral("audio")));
    } else if (ui->rbShowImages->isChecked()) {
        const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                      tr(game5EditImageFilter));
        if (file.isEmpty())
            return;
        prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
        rows[r].hintFile->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
    }
}

// A row counts by its card field alone; a hint without a card is not enough. With no card filled
// in, the dialog stays open after the message.
void Game5DialogEdit::on_btnOk_clicked()
{
    int filled = 0;
    for (const Row &row : rows) {
        if (!row.card->text().isEmpty())
            ++filled;
    }
    if (filled > 0) {
        accept();
        return;
    }
    prompts::information(nullptr, tr("Chyba"), tr("Vyplňte alespoň jednu možnost."), QMessageBox::Ok);
}

Game5Choice Game5DialogEdit::choice() const
{
    Game5Choice result;
    result.type = ui->rbText->isChecked() ? QStringLiteral("text") : QStringLiteral("images");
    result.hintType = ui->rbPlaySounds->isChecked() ? QStringLiteral("sounds") : QStringLiteral("images");
    result.text = ui->text->text();
    // Rows without a card are left out together with their mark and hints, and the later ones
    // close up. Cards in rows 0 and 2 become items 0 and 1, and appear in rows 0 and 1 when the
    // level is opened again.
    for (const Row &row : rows) {
        if (row.card->text().isEmpty())
            continue;
        Game5ChoiceItem item;
        item.src = row.card->text();
        item.correct = row.rbCorrect->isChecked();
        item.hint = row.hintFile->text();
        item.text = row.hintText->text();
        result.items.append(item);
    }
    result.randomCorrect = level.randomCorrect;
    return result;
}

} // namespace vq
