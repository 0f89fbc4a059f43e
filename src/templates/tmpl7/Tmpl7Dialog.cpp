/*
 * Lets an author set up a memory-card exercise, holding the state in widgets, in colour and font
 * members and in a linked list of card pairs. The constructor sets defaults, connects the slots,
 * reads an existing configuration over the defaults and only then paints the colour buttons and
 * the table. Later edits change one value at a time, while the card and removal actions work on
 * the pair at clickedRow. Saving checks the pairs, writes the file, unpacks the page and closes,
 * and a failure in either of the first two steps keeps the dialog open.
 */
#include "templates/tmpl7/Tmpl7Dialog.h"

#include "app/FloatKeyboard.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/ExercisePreview.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7Model.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "templates/tmpl7/Tmpl7TableView.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// The name has the form #rrggbb, so Qt::white gives "background: #ffffff".
QString tmpl7ColorStyle(const QColor &color)
{
    return QStringLiteral("background: ") + color.name();
}

// The match is on the literal text, spaces included, so a changed spelling in boardSizes() must be
// repeated here and in fixedImageAttribute().
bool tmpl7CentreCardBoard(const QString &board)
{
    return board == QLatin1String("3 x 3") || board == QLatin1String("4 x 4")
           || board == QLatin1String("5 x 5");
}

} // namespace

// The spelling matters beyond display: readConfig() joins the two counts of an option with " x "
// and looks for exactly that text in the combo box.
QStringList Tmpl7Dialog::boardSizes()
{
    return {QStringLiteral("2 x 2"), QStringLiteral("3 x 3"), QStringLiteral("3 x 2"),
            QStringLiteral("4 x 3"), QStringLiteral("4 x 4"), QStringLiteral("5 x 4"),
            QStringLiteral("5 x 5"), QStringLiteral("6 x 4"), QStringLiteral("6 x 5")};
}

Tmpl7Dialog::Tmpl7Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : QDialog(parent), help(QStringLiteral("pages/instmpl7cfg.html")), pageFile(pageFile)
{
    ui = new Ui;
    ui->setupUi(this);
    // Without a main window there is no floating keyboard to offer.
    floatkeyboard::setupButton(ui->keybButton, false);
    exerciseDir = folder;
    // Ends in a separator, so a file name can be appended directly.
    folderPath = folder.path() + QDir::separator();

    view = new Tmpl7TableView(this);
    view->setObjectName(QStringLiteral("tableView"));
    ui->verticalLayoutForTableView->addWidget(view);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    model = new Tmpl7Model(0);
    view->setModel(model);

    actionEnterCard = new QAction(tr("Zadat kartu"), this);
    actionDeleteRow = new QAction(tr("Odebrat pár"), this);
    connect(actionEnterCard, &QAction::triggered, this, &Tmpl7Dialog::slot_actionEnterCard);
    connect(actionDeleteRow, &QAction::triggered, this, &Tmpl7Dialog::slot_actionDeleteRow);
    connect(ui->delButton, &QPushButton::clicked, this, &Tmpl7Dialog::slot_actionDeleteRow);
    contextMenu.addAction(actionEnterCard);
    contextMenu.addAction(actionDeleteRow);

    // Set before the file is read, because readConfig() may stop early and then leaves the later
    // values at these defaults.
    bgColor = Qt::white;
    backColor = Qt::white;
    hdrFont = QApplication::font();
    hdrFont.setPointSize(24);
    hdrColor = Qt::black;
    todoFont = QApplication::font();
    todoFont.setPointSize(18);
    todoColor = Qt::black;

    // Connected by name only now: the reading below changes the board list
    // and the slider through their slots.
    QMetaObject::connectSlotsByName(this);

    configPath = folderPath + QStringLiteral("tmpl7_sample.xml");
    if (QFileInfo::exists(configPath))
        readConfig();

    // The reading sets the colour members without touching the buttons, so they are painted here,
    // after it.
    ui->selBgCol->setStyleSheet(tmpl7ColorStyle(bgColor));
    ui->selRevCol->setStyleSheet(tmpl7ColorStyle(backColor));
    ui->selHdrCol->setStyleSheet(tmpl7ColorStyle(hdrColor));
    ui->selTodoCol->setStyleSheet(tmpl7ColorStyle(todoColor));
    refreshTable();
    // A browser preview does not fit the touch frame.
    if (prefs.flag(PrefFlag::tabletOpt))
        ui->prevButton->setEnabled(false);
    ui->selFixedCol->setEnabled(false);
    // Called directly because the combo box signals only a change: without a file, or when the
    // file names the board already shown, the slot would not have run.
    on_defaultCount_currentTextChanged(ui->defaultCount->currentText());
}

// The view goes before the model it shows. An object deleted here leaves its parent's child list,
// so the base destructor does not delete it again.
Tmpl7Dialog::~Tmpl7Dialog()
{
    delete actionEnterCard;
    delete actionDeleteRow;
    delete view;
    delete model;
    clearPairs();
    delete ui;
}

// The help object sees the event first; its outcome is not used, and the dialog handles the event
// as usual.
bool Tmpl7Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

// A cancelled choice leaves the field alone. Otherwise the folder is remembered for the next
// picture dialog, and the field takes the name the import returns, not the path the user chose.
void Tmpl7Dialog::chooseImage(QLineEdit *field, const QString &title)
{
    const QString file = prompts::getOpenFileName(this, title, prompts::imageFileDialogPath(),
                                                     tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF)"));
    if (file.isEmpty())
        return;
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    field->setText(importUserImage(file, exerciseDir, QSize(1600, 1200), Qt::KeepAspectRatio));
}

// Takes the colour by reference, so one helper serves the four colour members. A cancelled dialog
// gives an invalid colour, and then neither member nor button changes.
void Tmpl7Dialog::chooseColor(QColor &color, QPushButton *button, const QString &title)
{
    const QColor chosen = prompts::getColor(color, this, title);
    if (!chosen.isValid())
        return;
    color = chosen;
    button->setStyleSheet(tmpl7ColorStyle(color));
}

void Tmpl7Dialog::on_selBgImg_clicked()
{
    chooseImage(ui->bgImg, tr("Zvol obrázek pozadí"));
}

// Empties the name only; no picture file is deleted here.
void Tmpl7Dialog::on_clearBgImg_clicked()
{
    ui->bgImg->clear();
}

void Tmpl7Dialog::on_selBgCol_clicked()
{
    chooseColor(bgColor, ui->selBgCol, tr("Zvol barvu pozadí"));
}

void Tmpl7Dialog::on_selRevImg_clicked()
{
    chooseImage(ui->revImg, tr("Zvol obrázek rubu"));
}

void Tmpl7Dialog::on_clearRevImg_clicked()
{
    ui->revImg->clear();
}

void Tmpl7Dialog::on_selRevCol_clicked()
{
    chooseColor(backColor, ui->selRevCol, tr("Zvol barvu rubu"));
}

void Tmpl7Dialog::on_selFixedImg_clicked()
{
    chooseImage(ui->fixedImg, tr("Zvol obrázek karty na střed"));
}

void Tmpl7Dialog::on_clearFixedImg_clicked()
{
    ui->fixedImg->clear();
}

void Tmpl7Dialog::on_selHdrFont_clicked()
{
    chooseFont(hdrFont, this);
}

void Tmpl7Dialog::on_selHdrCol_clicked()
{
    chooseColor(hdrColor, ui->selHdrCol, tr("Zvol barvu nadpisu"));
}

void Tmpl7Dialog::on_selTodoFont_clicked()
{
    chooseFont(todoFont, this);
}

void Tmpl7Dialog::on_selTodoCol_clicked()
{
    chooseColor(todoColor, ui->selTodoCol, tr("Zvol barvu zadání úkolu"));
}

// The centre card's name is kept while its field is disabled, so going from "3 x 3" to "4 x 3" and
// back brings it into use again; fixedImageAttribute() leaves it out in between.
void Tmpl7Dialog::on_defaultCount_currentTextChanged(const QString &text)
{
    const bool centre = tmpl7CentreCardBoard(text);
    ui->fixedImg->setEnabled(centre);
    ui->selFixedImg->setEnabled(centre);
    ui->clearFixedImg->setEnabled(centre);
    ui->selFixedCol->setEnabled(false);
}

void Tmpl7Dialog::on_slDelay_valueChanged(int value)
{
    ui->lbDelay->setText(QString::number(value) + QLatin1Char('s'));
}

// The new pair takes the former head as its successor and so becomes row 0, whereas readConfig()
// appends at the tail.
void Tmpl7Dialog::on_addButton_clicked()
{
    pairs = new Tmpl7Pair(folderPath, pairs, this);
    ++pairCount;
    refreshTable();
}

// A temporary card collects the values to spread over both cards of each pair. Font and colours
// hold a value from the start, so flags tell whether they were chosen; for the texts and file
// names, empty means unchanged. Entering just a sound therefore replaces the sounds and nothing
// else, and a text cannot be blanked this way.
void Tmpl7Dialog::on_editAllButton_clicked()
{
    Tmpl7Card all(QDir(exerciseDir), this);
    if (prompts::runOnDialogStack(&all) == QDialog::Accepted) {
        all.commit();
        // Counts along with the list, so each thumbnail lands in the table row of its pair.
        int row = 0;
        for (Tmpl7Pair *pair = pairs; pair; pair = pair->next, ++row) {
            for (Tmpl7Card *card : {pair->first, pair->second}) {
                if (all.fontChanged)
                    card->font = all.font;
                if (all.textColorChanged)
                    card->textColor = all.textColor;
                if (all.bgColorChanged)
                    card->bgColor = all.bgColor;
                if (!all.text.isEmpty())
                    card->text = all.text;
                if (!all.picture.isEmpty())
                    card->picture = all.picture;
                if (!all.sound.isEmpty())
                    card->sound = all.sound;
                if (!all.animation.isEmpty())
                    card->animation = all.animation;
            }
            showCardThumbnail(row, 0, pair->first);
            showCardThumbnail(row, 1, pair->second);
        }
    }
}

// Unlike saving, this does not check the pairs, so an unfinished exercise can be previewed. The
// file is overwritten even if the dialog is cancelled afterwards.
void Tmpl7Dialog::on_prevButton_clicked()
{
    // A failed write has been reported; the preview shows what the file holds.
    writeConfig();
    previewExercisePage(folderPath + pageFile, this);
}

void Tmpl7Dialog::on_saveButton_clicked()
{
    // Pairs the pupil cannot play are named, the pair shown, the dialog
    // kept open with all it holds.
    int row = -1;
    const QString missing = Tmpl7Pair::missingContent(pairs, &row);
    if (!missing.isEmpty()) {
        // The row stays -1 when the message belongs to no single pair.
        if (row >= 0)
            view->selectRow(row);
        refuseContent(nullptr, missing);
        return;
    }
    // The caller takes Accepted as a written file: a failed write keeps the
    // dialog open after its warning, so nothing is placed without its file.
    if (!writeConfig())
        return;
    MainWindow::unpackHtml5Exercise(folderPath + pageFile);
    accept();
}

// Without a card at the clicked place nothing opens, and a cancelled editor leaves the thumbnail
// as it is.
void Tmpl7Dialog::slot_actionEnterCard()
{
    Tmpl7Card *card = Tmpl7Pair::cardAt(pairs, clickedRow, clickedColumn);
    if (card && card->runAndCommit())
        showCardThumbnail(clickedRow, clickedColumn, card);
}

// Serves both the context menu and the delete button. The row is selected before the question, so
// the user sees which pair is meant.
void Tmpl7Dialog::slot_actionDeleteRow()
{
    if (!Tmpl7Pair::at(pairs, clickedRow))
        return;
    view->selectRow(clickedRow);
    if (!Tmpl7Pair::confirmRemoval(this))
        return;
    // List and count are brought into step before the table is rebuilt from them.
    Tmpl7Pair::remove(pairs, clickedRow);
    --pairCount;
    ui->delButton->setEnabled(false);
    refreshTable();
}

} // namespace vq

#include "moc_Tmpl7Dialog.cpp"
