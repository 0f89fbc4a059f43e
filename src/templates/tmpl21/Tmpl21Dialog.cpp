/*
 * Runs the form in which the author writes examples into a table, with a picture and a sound per
 * row, and gives a picture to each card position. The configuration is loaded at the first show,
 * not at construction. The list of cards follows the longest example in the table and is brought
 * up to date when the second tab opens. Changing the exercise type asks first and rewrites the
 * signs of the examples, with lastType kept to undo a refused change. Ok checks the examples,
 * saves, unpacks the player and only then accepts; a failure at the check or the save leaves the
 * dialog open.
 */
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Tmpl21Dialog.h"

#include "app/Prompts.h"
#include "dialogs/GameHeaderDialog.h"
#include "mainwindow/MainWindow.h"
#include "templates/tmpl21/Tmpl21DialogCard.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTableWidget>

namespace vq {

Tmpl21Dialog::Tmpl21Dialog(const QDir &exerciseDir_, const QString &pageFile_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Tmpl21Dialog), pageFile(pageFile_),
      help(QStringLiteral("pages/instmpl21cfg.html")), exerciseDir(exerciseDir_)
{
    ui->setupUi(this);
    headerDialog = new GameHeaderDialog(exerciseDir, this);
    configPath = exerciseDir.filePath(QStringLiteral("tmpl21_config.xml"));
    textFont = QFont(QStringLiteral("sans-serif"), 12);
    showFont();
    // Dragging a row header changes only where the row is shown. The table's item() still counts
    // in the old logical order, so code that needs the shown order must map rows through the
    // header.
    ui->tableWidget->verticalHeader()->setSectionsMovable(true);
    ui->tableWidget->verticalHeader()->setDragEnabled(true);
    // Needs the radio buttons from setupUi. It gives the first type change something to go back to
    // when the author refuses it.
    lastType = currentType();
    connect(ui->btnFinalImageClear, &QPushButton::clicked, ui->leFinalImage, &QLineEdit::clear);
    connect(ui->btnNextButtonClear, &QPushButton::clicked, ui->leNextButton, &QLineEdit::clear);
}

Tmpl21Dialog::~Tmpl21Dialog()
{
    // The cards are layouts inside layoutGfx. They are taken out before they are deleted, so that
    // it keeps no pointer to them, and all this must precede the deletion of ui, through which
    // layoutGfx is reached.
    for (Tmpl21DialogCard *card : qAsConst(cards))
        ui->layoutGfx->removeItem(card);
    qDeleteAll(cards);
    cards.clear();
    delete ui;
    // Also a child of this dialog; deleting it here takes it off the list of children, so it is
    // not deleted a second time.
    delete headerDialog;
}

bool Tmpl21Dialog::event(QEvent *event)
{
    // The help object sees each event first, but its answer does not stop the normal handling.
    help.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl21Dialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (loaded)
        return;
    // Set before loading, so that another show event, for instance while a message is open, does
    // not load the file twice. With no file the form keeps its starting values.
    loaded = true;
    if (QFileInfo::exists(configPath))
        loadConfig();
}

// Delete empties the current cell of the table, Return in the example line
// adds it; every other key that reaches the dialog is dropped, so that
// neither Escape nor Return closes it by accident.
void Tmpl21Dialog::keyPressEvent(QKeyEvent *event)
{
    QWidget *focus = focusWidget();
    if (focus == ui->tableWidget && event->key() == Qt::Key_Delete) {
        // Null when no cell is current or the cell has never been given an item.
        if (QTableWidgetItem *item = ui->tableWidget->currentItem())
            item->setText(QString());
    } else if (focus == ui->leQuestion && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        on_btnQuestionAdd_clicked();
    }
    event->accept();
}

// "add" is the fallback and its button is not asked, so the result is one of three words even if
// no button is checked.
QString Tmpl21Dialog::currentType() const
{
    if (ui->rbSubtract->isChecked())
        return QStringLiteral("subtract");
    if (ui->rbWrite->isChecked())
        return QStringLiteral("write");
    return QStringLiteral("add");
}

// The number of fields matters only for "add", and the cards are of no use for "write".
void Tmpl21Dialog::showTypeWidgets(const QString &type)
{
    const bool add = type == QLatin1String("add");
    const bool write = type == QLatin1String("write");
    ui->lbFieldNum->setVisible(add);
    ui->sbFieldNum->setVisible(add);
    ui->gb_cards->setVisible(!write);
}

// Setting a radio button from code emits no clicked signal, so the on_rb slots do not run and the
// author is not asked. An unknown word counts as "add". lastType is updated too, which keeps it
// equal to the type on show.
void Tmpl21Dialog::setType(const QString &type)
{
    if (type == QLatin1String("subtract"))
        ui->rbSubtract->setChecked(true);
    else if (type == QLatin1String("write"))
        ui->rbWrite->setChecked(true);
    else
        ui->rbAdd->setChecked(true);
    showTypeWidgets(currentType());
    lastType = currentType();
}

// Runs after the click, when the button has already changed: currentType() is the new type and
// lastType still the old one. A refusal therefore has to put the old button back, which setType
// does together with the widgets.
bool Tmpl21Dialog::confirmTypeChange()
{
    const int answer = prompts::warning(
        this, tr("Změna typu"),
        tr("Chystáte se změnit typ cvičení, může dojít ke ztrátě dat v tabulce.Opravdu chcete pokračovat?"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer != QMessageBox::Ok) {
        setType(lastType);
        return false;
    }
    const QString type = currentType();
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        QTableWidgetItem *item = ui->tableWidget->item(row, 0);
        if (!item)
            continue;
        QString text = item->text();
        // The examples must fit the new type: "3+4-2" becomes "3+4+2" for "add" and "3-4-2" for
        // "subtract". The change cannot be undone by switching back. "write" leaves the text as it
        // is.
        if (type == QLatin1String("add"))
            text.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QChar(0x2013), QLatin1Char('+'));
        else if (type == QLatin1String("subtract"))
            text.replace(QLatin1Char('+'), QLatin1Char('-'));
        item->setText(text);
    }
    lastType = type;
    return true;
}

void Tmpl21Dialog::on_rbAdd_clicked(bool)
{
    // After a refusal nothing is left to do here, as setType has already restored the visible
    // widgets.
    if (confirmTypeChange())
        showTypeWidgets(QStringLiteral("add"));
}

void Tmpl21Dialog::on_rbSubtract_clicked(bool)
{
    if (confirmTypeChange())
        showTypeWidgets(QStringLiteral("subtract"));
}

void Tmpl21Dialog::on_rbWrite_clicked(bool)
{
    if (confirmTypeChange())
        showTypeWidgets(QStringLiteral("write"));
}

void Tmpl21Dialog::on_btnQuestionAdd_clicked()
{
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    // An empty line is added like any other; missingContent refuses it on Ok. The focus goes back
    // to the line so that the next example can be typed at once.
    table->setItem(row, 0, new QTableWidgetItem(ui->leQuestion->text()));
    table->setItem(row, 1, new QTableWidgetItem);
    table->setItem(row, 2, new QTableWidgetItem);
    ui->leQuestion->clear();
    ui->leQuestion->setFocus();
}

void Tmpl21Dialog::on_btnQuestionDel_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row >= 0)
        ui->tableWidget->removeRow(row);
}

// False when the author cancelled; otherwise path holds what the import
// gave for the chosen picture (empty when it could not take it).
bool Tmpl21Dialog::chooseImage(QString &path)
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return false;
    // Written through the returned reference, so the next picture dialog opens in the same folder.
    // Sounds keep a folder of their own.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    path = importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio);
    return true;
}

void Tmpl21Dialog::on_tableWidget_cellDoubleClicked(int row, int column)
{
    // Column 1 holds the picture and column 2 the sound; column 0 is the example, for which there
    // is no file to choose.
    if (column != 1 && column != 2)
        return;
    QTableWidget *table = ui->tableWidget;
    QString path;
    if (column == 1) {
        if (!chooseImage(path))
            return;
    } else {
        const QString file =
            prompts::getOpenFileName(this, tr("Zvol zvuk"), prompts::audioFileDialogPath(),
                                        tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
        if (file.isEmpty())
            return;
        prompts::audioFileDialogPath() = QFileInfo(file).absolutePath();
        path = importUserFile(file, exerciseDir, QStringLiteral("audio"));
    }
    // A cell without an item yields null, so one is created before the text is set.
    if (!table->item(row, column))
        table->setItem(row, column, new QTableWidgetItem);
    table->item(row, column)->setText(path);
}

void Tmpl21Dialog::on_tabWidget_currentChanged(int index)
{
    // The second tab shows the cards. The examples may have changed since it was last open, so the
    // cards are matched each time.
    if (index == 1)
        syncCards();
}

// Gives the length of the longest example, counted in numbers: "3 + 4 - 2" loses its blanks and
// splits into 3 parts, "10" into 1, so both together give 3. Empty parts are skipped, so a leading
// sign adds nothing. An empty table gives 0.
int Tmpl21Dialog::operandCount() const
{
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    static const QRegularExpression signs(QStringLiteral("[+\\-]"));
    int most = 0;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem *item = ui->tableWidget->item(row, 0);
        if (!item)
            continue;
        QString example = item->text();
        example.remove(blanks);
        most = qMax(most, example.split(signs, Qt::SkipEmptyParts).size());
    }
    return most;
}

void Tmpl21Dialog::addCard(const QString &label, const QString &path, const QString &background)
{
    auto *card = new Tmpl21DialogCard(label);
    card->imageEdit->setText(path);
    // Everything but "none" ticks the box, an empty or unknown value included.
    card->backgroundBox->setChecked(background != QLatin1String("none"));
    // All cards share one slot; the signal carries the line edit of the card that was clicked.
    connect(card, &Tmpl21DialogCard::clicked, this, &Tmpl21Dialog::slot_cardAdd_clicked);
    cards.append(card);
    ui->layoutGfx->addLayout(card);
}

// Cards are added and removed only at the end, so the remaining ones keep their pictures. With two
// cards and the example 3+4-2 a third card labelled "3" is added; when that example is deleted,
// the surplus cards go, along with the paths typed into them.
void Tmpl21Dialog::syncCards()
{
    const int n = operandCount();
    // Row k holds the card of every example's k-th number: rows count from
    // 1, as those read from the file do.
    while (cards.size() < n)
        addCard(QString::number(cards.size() + 1), QString(), QStringLiteral("white"));
    while (cards.size() > n) {
        Tmpl21DialogCard *card = cards.takeLast();
        ui->layoutGfx->removeItem(card);
        delete card;
    }
}

void Tmpl21Dialog::slot_cardAdd_clicked(QLineEdit *edit)
{
    QString path;
    // The file dialog comes first, so cancelling it leaves the field as it was.
    if (chooseImage(path) && edit)
        edit->setText(path);
}

void Tmpl21Dialog::on_btnFinalImageAdd_clicked()
{
    QString path;
    if (chooseImage(path))
        ui->leFinalImage->setText(path);
}

void Tmpl21Dialog::on_btnNextButtonAdd_clicked()
{
    QString path;
    if (chooseImage(path))
        ui->leNextButton->setText(path);
}

void Tmpl21Dialog::showFont()
{
    ui->lbFont->setFont(textFont);
    ui->lbFont->setText(textFont.family());
}

void Tmpl21Dialog::on_btnFont_clicked()
{
    chooseFont(textFont, this, false, false, false, false);
    // The size goes back to 12 after each choice, so a size picked in the font dialog has no
    // effect.
    textFont.setPointSize(12);
    showFont();
}

void Tmpl21Dialog::on_cbShuffleLevels_toggled(bool state)
{
    // Keeping the first level in place has a meaning only while levels are shuffled. The tick
    // itself survives being disabled.
    ui->cbShuffleKeepFirst->setEnabled(state);
}

void Tmpl21Dialog::on_btnHeader_clicked()
{
    ui->cbShowHeader->setChecked(true);
    // Its result is not used: the header stays written until the box is
    // unticked.
    prompts::runDialog(headerDialog);
}

// Returns the text for the first problem found, going through the rows in order; an empty text
// means that saving may go ahead.
QString Tmpl21Dialog::missingContent() const
{
    QTableWidget *table = ui->tableWidget;
    if (table->rowCount() == 0)
        return tr("Hra nemá žádný příklad. Napište, prosím, příklad (např. 3+4) a přidejte jej tlačítkem \"+\".");
    // What the player builds from cards: whole numbers of at most 99 (one
    // deck holds no more) joined by "+" and "-".
    static const QRegularExpression buildable(QStringLiteral("^[+\\-]?\\d{1,9}([+\\-]\\d{1,9})*$"));
    static const QRegularExpression blanks(QStringLiteral("\\s"));
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *item = table->item(row, 0);
        const QString example = item ? item->text() : QString();
        QString compact = example;
        compact.remove(blanks);
        int sum = 0;
        // The pattern comes first: it allows at most nine digits per number, so toInt() cannot
        // overflow. The loop stops at the first number above 99.
        bool fits = buildable.match(compact).hasMatch();
        for (QRegularExpressionMatchIterator it = number.globalMatch(compact); fits && it.hasNext();) {
            const int n = it.next().captured().toInt();
            fits = n <= 99;
            // The signs are not part of the matches, so subtracted numbers count as well: 3+4-2
            // needs 9 fields, not 5.
            sum += n;
        }
        if (!fits)
            return tr("Příklad \"%1\" na řádku %2 nelze sestavit z karet. Napište jej, prosím, jako čísla do 99 "
                      "spojená znaménky + a - (např. 3+4-2).")
                .arg(example.simplified())
                .arg(row + 1);
        // Each copy of a card fills one field: the numbers of the example
        // must fit on the board.
        if (currentType() == QLatin1String("add") && sum > ui->sbFieldNum->value())
            return tr("Příklad \"%1\" na řádku %2 potřebuje %3 polí, hrací plocha jich má jen %4. Zvyšte, prosím, "
                      "\"Počet polí:\", nebo příklad zmenšete.")
                .arg(example.simplified())
                .arg(row + 1)
                .arg(sum)
                .arg(ui->sbFieldNum->value());
    }
    return QString();
}

void Tmpl21Dialog::on_btnOk_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        // Brings the tab with the examples to the front before the message, so the author sees the
        // table it speaks of.
        ui->tabWidget->setCurrentIndex(0);
        refuseContent(this, missing);
        return;
    }
    // Accepted tells the insert action that the file is written: a file
    // that could not be written keeps the dialog open after its message.
    if (!saveConfig())
        return;
    MainWindow::unpackHtml5Exercise(exerciseDir.filePath(pageFile));
    accept();
}

void Tmpl21Dialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_Tmpl21Dialog.cpp"
