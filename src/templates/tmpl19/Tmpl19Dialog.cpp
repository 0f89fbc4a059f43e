/*
 * Edits a hangman exercise: the page's look in plain form fields and the questions in a table with
 * a widget in each cell. The dialog owns the question objects; the cell widgets write into their
 * fields through pointers, so typed text needs no copying back. Row buttons remember the row they
 * were made for, so changes to the list are followed by new widgets for the affected rows. Saving
 * checks the content, writes the file, unpacks the exercise and only then accepts the dialog.
 */
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExercisePreview.h"
#include "ui_Tmpl19Dialog.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "templates/tmpl19/Tmpl19DialogModel.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QScrollBar>
#include <QToolButton>

namespace vq {

namespace {

// Name of the dynamic property in which a row button carries its row number.
const char hangmanRowProperty[] = "r";

// The button is made without a parent; the table takes ownership once it is set as an index
// widget.
QToolButton *hangmanRowButton(int row)
{
    auto *button = new QToolButton;
    button->setProperty(hangmanRowProperty, row);
    return button;
}

} // namespace

Tmpl19Dialog::Tmpl19Dialog(const QDir &exerciseDir_, const QString &pageFile_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Tmpl19Dialog), helpContext(QStringLiteral("pages/instmpl19cfg.html")),
      exerciseDir(exerciseDir_), pageFile(pageFile_)
{
    ui->setupUi(this);
    // The trailing separator lets file names be appended directly, as is done with pageFile.
    folderPath = exerciseDir.path() + QDir::separator();
    configPath = folderPath + QStringLiteral("tmpl19_sample.xml");

    // The visible names are translated, while the item data holds the fixed values.
    ui->cbPic->addItem(tr("Bez obrázku"), QString());
    ui->cbPic->addItem(tr("Kytka"), QStringLiteral("img1"));
    ui->cbPic->addItem(tr("Oběšenec"), QStringLiteral("img2"));
    ui->cbPic->setCurrentIndex(0);

    connect(ui->clearBgImg, &QPushButton::clicked, ui->bgImg, &QLineEdit::clear);

    floatkeyboard::setupButton(ui->keybButton, false);

    // Defaults are set before an existing file is loaded, so loadConfig starts from a complete
    // form. The setters keep each colour and its swatch in step.
    setBgColor(QColor(255, 255, 255));
    setHeaderColor(QColor(0, 0, 0));
    headerFont = QFont(QFont().family(), 24);
    setTodoColor(QColor(0, 0, 0));
    todoFont = QFont(QFont().family(), 18);
    imageCaption = tr("Zvol obrázek");
    imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");

    if (QFileInfo::exists(configPath))
        loadConfig();

    table = ui->tableView;
    // The model gets the address of the dialog's own list, so additions and removals must be
    // announced to it. It has no parent here and is deleted in the destructor.
    model = new Tmpl19DialogModel(&questions);
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // A style's minimum section width may exceed 18 pixels, which would widen the button columns.
    table->horizontalHeader()->setMinimumSectionSize(7);
    table->setColumnWidth(0, 18);
    table->setColumnWidth(1, 42);
    table->setColumnWidth(5, 18);
    table->setColumnWidth(6, 18);
    connect(table->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl19Dialog::slot_vsbRangeChanged);

    // Has to run before the loop below, since addRowWidgets makes its icons from these pixmaps.
    createUpDownArrowPixmaps(arrowUp, arrowDown, arrowUpGrey, arrowDownGrey);

    for (int i = 0; i < questions.size(); ++i)
        addRowWidgets(i);
    if (prefs.flag(PrefFlag::tabletOpt))
        ui->prevButton->setEnabled(false);
}

Tmpl19Dialog::~Tmpl19Dialog()
{
    // The cell widgets go with the view before the questions they write into.
    ui->tableView->setModel(nullptr);
    qDeleteAll(questions);
    delete model;
    delete ui;
}

bool Tmpl19Dialog::event(QEvent *event)
{
    // The help context sees the event first; QDialog then handles it regardless.
    helpContext.helpEvent(event);
    return QDialog::event(event);
}

void Tmpl19Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Covers a resize that comes while table is still null.
    if (table)
        slot_vsbRangeChanged(0, table->verticalScrollBar()->maximum());
}

// Shares the width left by the four narrow columns among answer, picture and hint. Those columns
// start at 18, 42, 18 and 18, together 96: a contents width of 700 leaves 604, so columns 3 and 4
// get 201 each and column 2 gets 202 with the rounding remainder.
void Tmpl19Dialog::slot_vsbRangeChanged(int, int max)
{
    int rest = table->contentsRect().width();
    for (int c : {0, 1, 5, 6})
        rest -= table->columnWidth(c);
    // A maximum of 0 means that there is nothing to scroll, so no room is kept for the bar.
    if (max != 0)
        rest -= table->verticalScrollBar()->sizeHint().width();
    const int third = rest / 3;
    table->setColumnWidth(3, third);
    table->setColumnWidth(4, third);
    table->setColumnWidth(2, rest - 2 * third);
}

void Tmpl19Dialog::setBgColor(const QColor &color)
{
    // An invalid colour leaves field and swatch as they were. The colour buttons rely on this and
    // pass on the prompt's result unchecked.
    if (!color.isValid())
        return;
    bgColor = color;
    ui->selBgCol->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexRgb));
}

void Tmpl19Dialog::setHeaderColor(const QColor &color)
{
    if (!color.isValid())
        return;
    headerColor = color;
    ui->selHdrCol->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexRgb));
}

void Tmpl19Dialog::setTodoColor(const QColor &color)
{
    if (!color.isValid())
        return;
    todoColor = color;
    ui->selTodoCol->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexRgb));
}

void Tmpl19Dialog::on_selBgCol_clicked()
{
    setBgColor(prompts::getColor(bgColor, this, tr("Zvol barvu pozadí"), QColorDialog::ColorDialogOptions()));
}

void Tmpl19Dialog::on_selHdrCol_clicked()
{
    setHeaderColor(
        prompts::getColor(headerColor, this, tr("Zvol barvu nadpisu"), QColorDialog::ColorDialogOptions()));
}

void Tmpl19Dialog::on_selTodoCol_clicked()
{
    setTodoColor(prompts::getColor(todoColor, this, tr("Zvol barvu zadání úkolu"),
                                      QColorDialog::ColorDialogOptions()));
}

void Tmpl19Dialog::on_selHdrFont_clicked()
{
    chooseFont(headerFont, this, false, false, false, false);
}

void Tmpl19Dialog::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this, false, false, false, false);
}

void Tmpl19Dialog::on_selBgImg_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (file.isEmpty())
        return;
    // This remembered folder is shared with the picture cells, which receive its address in
    // addRowWidgets.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    ui->bgImg->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// Gives the row stored in the button whose signal is being handled, or -1 when there is no sender.
// The number dates from the button's creation and does not follow later moves.
int Tmpl19Dialog::senderRow() const
{
    const QObject *s = sender();
    return s ? s->property(hangmanRowProperty).toInt() : -1;
}

// Builds the widgets of one row, replacing those already there. It is called again when a row's
// question, number or place at the end of the list changes. Rows outside the list are ignored.
void Tmpl19Dialog::addRowWidgets(int row)
{
    if (row < 0 || row >= questions.size())
        return;
    Tmpl19Question *q = questions.at(row);
    // The widgets receive addresses inside the question, which is a separate heap object, so they
    // stay valid when the list moves its pointers but not once the question is deleted.
    table->setIndexWidget(model->index(row, 1), new Tmpl11AnswerValueComboBox(&q->wrongLimit, 0, 10, 1));
    table->setIndexWidget(model->index(row, 2), new LineEditVal(&q->answer));
    table->setIndexWidget(model->index(row, 3),
                          new FileSelect(&q->image, imageCaption, &prompts::imageFileDialogPath(), imageFilter,
                                         exerciseDir, QStringLiteral("images"), QSize(1600, 1200)));
    table->setIndexWidget(model->index(row, 4), new LineEditVal(&q->hint));

    QToolButton *up = hangmanRowButton(row);
    QToolButton *down = hangmanRowButton(row);
    QToolButton *del = hangmanRowButton(row);
    up->setObjectName(QStringLiteral("rowUp"));
    down->setObjectName(QStringLiteral("rowDown"));
    del->setObjectName(QStringLiteral("rowDelete"));
    // The first row cannot go up and the last cannot go down; with a single question both arrows
    // are grey.
    up->setEnabled(row != 0);
    up->setIcon(QIcon(row == 0 ? arrowUpGrey : arrowUp));
    const bool last = row == questions.size() - 1;
    down->setEnabled(!last);
    down->setIcon(QIcon(last ? arrowDownGrey : arrowDown));
    del->setText(QString(QChar(0x00D7)));
    connect(up, &QToolButton::clicked, this, &Tmpl19Dialog::rowButUp);
    connect(down, &QToolButton::clicked, this, &Tmpl19Dialog::rowButDw);
    connect(del, &QToolButton::clicked, this, &Tmpl19Dialog::rowButDel);
    table->setIndexWidget(model->index(row, 0), del);
    table->setIndexWidget(model->index(row, 5), up);
    table->setIndexWidget(model->index(row, 6), down);
}

// Brings a row into view: selectRow makes it current, which scrolls to it. Selection is allowed
// only for that moment and cleared again, so no highlight stays.
void Tmpl19Dialog::revealRow(int row)
{
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->selectRow(row);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->clearSelection();
}

void Tmpl19Dialog::on_newQuestButton_clicked()
{
    const int n = questions.size();
    questions.append(new Tmpl19Question);
    // The model must report the new row before index widgets can be placed in it.
    model->announceLayoutChange();
    if (n > 0) {
        // The former last row now has a row below it. Only its down button changes, so it is
        // adjusted in place and the other widgets stay.
        if (auto *down = qobject_cast<QToolButton *>(table->indexWidget(model->index(n - 1, 6)))) {
            down->setEnabled(true);
            down->setIcon(QIcon(arrowDown));
        }
    }
    addRowWidgets(n);
    revealRow(n);
}

void Tmpl19Dialog::rowButDel()
{
    const int r = senderRow();
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    // Also catches the -1 of a missing sender.
    if (r < 0 || r >= questions.size())
        return;
    Tmpl19Question *removed = questions.takeAt(r);
    model->announceLayoutChange();
    // With four questions, deleting row 1 rebuilds rows 1 and 2, whose buttons still carry the old
    // numbers. Deleting row 3 rebuilds only row 2, whose down arrow must turn grey. Deleting the
    // only question rebuilds nothing.
    if (r == questions.size()) {
        if (r > 0)
            addRowWidgets(r - 1);
    } else {
        for (int i = r; i < questions.size(); ++i)
            addRowWidgets(i);
    }
    // Deleted after the rebuilding, because the old cell widgets point into this question.
    delete removed;
}

void Tmpl19Dialog::rowButUp()
{
    const int r = senderRow();
    if (r <= 0 || r >= questions.size())
        return;
    // Only the pointers change places. Both rows then need new widgets, since the old ones still
    // write into the question that was there before, and the arrows may change at the ends.
    questions.swapItemsAt(r - 1, r);
    addRowWidgets(r - 1);
    addRowWidgets(r);
}

void Tmpl19Dialog::rowButDw()
{
    const int r = senderRow();
    // Rejects a missing sender and the last row, which has no neighbour below.
    if (r < 0 || r + 1 >= questions.size())
        return;
    questions.swapItemsAt(r, r + 1);
    addRowWidgets(r + 1);
    addRowWidgets(r);
}

void Tmpl19Dialog::on_prevButton_clicked()
{
    // The preview is given the page in the exercise folder, so the form is saved there first.
    saveConfig();
    previewExercisePage(folderPath + pageFile, this);
}

// Reports the first problem found, or an empty text. row must not be null; it stays -1 when no
// single row is at fault, as with an empty list. Rows count from 0 and the message from 1, so a
// failing third answer gives row 2 and names question 3.
QString Tmpl19Dialog::missingContent(int *row) const
{
    *row = -1;
    if (questions.isEmpty())
        return tr("Šibenice nemá žádné slovo: přidejte otázku tlačítkem \"%1\" a napište do ní odpověď.")
            .arg(ui->newQuestButton->text());
    for (int i = 0; i < questions.size(); ++i) {
        if (!tmpl19HasLetterToGuess(questions.at(i)->answer)) {
            *row = i;
            return tr("Odpověď otázky %1 nemá žádné písmeno k hádání: napište slovo do sloupce \"Odpověď\".")
                .arg(i + 1);
        }
    }
    return QString();
}

void Tmpl19Dialog::on_saveButton_clicked()
{
    // A word without letters cannot be guessed: named, its row shown, the
    // dialog kept open.
    int row = -1;
    const QString missing = missingContent(&row);
    if (!missing.isEmpty()) {
        if (row >= 0)
            revealRow(row);
        refuseContent(nullptr, missing);
        return;
    }
    // Accepted tells the insert action that the file is written: a file
    // that could not be written keeps the dialog open after its message.
    if (!saveConfig())
        return;
    // The unpacking comes after a successful save and before accept closes the dialog.
    MainWindow::unpackHtml5Exercise(folderPath + pageFile);
    accept();
}

} // namespace vq

#include "moc_Tmpl19Dialog.cpp"
