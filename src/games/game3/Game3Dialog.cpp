/*
 * Runs the form for game 3: it toggles option panels, picks colours, fonts and pictures, and edits
 * a table of typed questions. The question list, the row editors and the model's visible row count
 * describe the same rows and have to change together. Each row widget carries its row number as a
 * property, which the shared row slots read back through senderRow(). Deleting a row therefore
 * moves texts up and hides the last row, so the numbers stay right. OK checks the content first,
 * then saves, and closes only if both succeed.
 */
#include "games/game3/Game3Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game3Dialog.h"

#include "games/game3/Game3DialogAnswers.h"
#include "games/game3/Game3DialogModel.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QMessageBox>

namespace vq {

namespace {

const char g3cfgImageFilter[] = "Obrázky (*.png *.PNG *.jpg *.JPG)";
// Name of the dynamic property that holds a row's number on its buttons and editor.
const char g3cfgRowProperty[] = "game3";

// Uses the colour's #rrggbb name, so the button shows it without any transparency.
void g3cfgShowColour(QPushButton *button, const QColor &color)
{
    button->setStyleSheet(QStringLiteral("background: ") + color.name());
}

} // namespace

Game3Dialog::Game3Dialog(const QDir &folder_, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game3Dialog), help(QStringLiteral("pages/insgame3cfg.html"))
{
    ui->setupUi(this);
    folder = folder_;
    configPath = folder.filePath(QStringLiteral("game3_config.xml"));
    bgColor = QColor(0x00, 0x80, 0x00);
    g3cfgShowColour(ui->btnBgColor, bgColor);

    // The panels and operation pages start in the state of unchecked boxes; the toggled slots
    // change them from here on.
    ui->wgMath->hide();
    ui->wgQuestions->hide();
    for (QWidget *page : {ui->tabAdd, ui->tabSubtract, ui->tabMultiply, ui->tabDivide})
        page->setEnabled(false);

    // The model works on the dialog's own question list through this pointer, so the list must
    // remain the same object.
    model = new Game3DialogModel(&questions, this);
    table = ui->tvQuestions;
    table->setModel(model);
    table->verticalHeader()->hide();
    table->setColumnWidth(0, 24);
    table->setColumnWidth(1, 24);
    table->setColumnWidth(3, 64);

    // The form starts on "Kruh" before the slots are connected.
    ui->answerImage->hide();
    ui->btnAnswerImageAdd->hide();

    answerColor = QColor(QStringLiteral("#ffff00"));
    menuColor = QColor(Qt::white);
    headerColor = todoColor = playColor = QColor(Qt::black);
    g3cfgShowColour(ui->btnAnswerColor, answerColor);
    g3cfgShowColour(ui->btnMenuColor, menuColor);
    g3cfgShowColour(ui->btnHeaderColor, headerColor);
    g3cfgShowColour(ui->btnTodoColor, todoColor);
    g3cfgShowColour(ui->btnPlayColor, playColor);
}

Game3Dialog::~Game3Dialog()
{
    delete ui;
}

bool Game3Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Game3Dialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitQuestionColumn();
}

// Gives the question column what the three fixed columns leave over. With 600 pixels inside and
// columns of 24, 24 and 64 it gets 488, or 472 if a scroll bar 16 wide is needed.
void Game3Dialog::fitQuestionColumn()
{
    int width = table->contentsRect().width() - table->columnWidth(0) - table->columnWidth(1) - table->columnWidth(3);
    // A maximum of 0 means that all rows fit and there is nothing to scroll.
    if (table->verticalScrollBar()->maximum() != 0)
        width -= table->verticalScrollBar()->sizeHint().width();
    // A very narrow table could make the rest negative, hence the lower bound.
    table->setColumnWidth(2, qMax(0, width));
}

// Returns the text for the first obstacle found, going from the choice of task kinds to the single
// questions. Order matters: the question list is looked at only when typed questions are switched
// on, so leftovers in a hidden panel do not block saving.
QString Game3Dialog::missingContent() const
{
    const bool math = ui->cbMath->isChecked();
    const bool typed = ui->cbQuestions->isChecked();
    if (!math && !typed)
        return tr("Hra nemá žádné příklady ani otázky. Zaškrtněte, prosím, \"Matematické příklady\" nebo "
                  "\"Otázky\".");
    // The game draws from both kinds by turns: an empty kind leaves turns
    // with nothing asked.
    if (math && !ui->cbAdd->isChecked() && !ui->cbSubtract->isChecked() && !ui->cbMultiply->isChecked()
        && !ui->cbDivide->isChecked())
        return tr("Není zvolena žádná operace. Zaškrtněte, prosím, u \"Operace:\" alespoň jednu z nich.");
    if (!typed)
        return QString();
    if (questions.isEmpty())
        return tr("Hra nemá žádnou otázku. Přidejte, prosím, otázku tlačítkem \"Přidat\".");
    // The number in the message is the list index, so the first question is reported as ID 0.
    for (int i = 0; i < questions.size(); ++i) {
        const Game3Question &question = questions.at(i);
        if (question.text.trimmed().isEmpty())
            return tr("Otázka s ID %1 nemá text. Napište, prosím, otázku do jejího řádku.").arg(i);
        // Answers without a text are not written, so they cannot count.
        bool right = false;
        for (const Game3Answer &answer : question.answers)
            right = right || (answer.correct && !answer.text.trimmed().isEmpty());
        if (!right)
            return tr("Otázka \"%1\" nemá žádnou správnou odpověď. Zadejte, prosím, odpovědi tlačítkem "
                      "\"Odpovědi\" a správnou zaškrtněte.")
                .arg(question.text);
    }
    return QString();
}

void Game3Dialog::on_btnOk_clicked()
{
    // Nothing is written while something is missing; the dialog stays open with its entries.
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (saveConfig())
        accept();
}

void Game3Dialog::on_btnCancel_clicked()
{
    reject();
}

void Game3Dialog::on_btnBgAdd_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"), prompts::imageFileDialogPath(),
                                                  tr(g3cfgImageFilter));
    if (file.isEmpty())
        return;
    // The function returns a reference, so this assignment makes the next picture dialog start in
    // the same folder.
    prompts::imageFileDialogPath() = QFileInfo(file).absolutePath();
    ui->leBg->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game3Dialog::on_btnBgReset_clicked()
{
    ui->leBg->clear();
}

// Works for any of the colour members: the reference changes the caller's own member and the
// button is recoloured to match. An invalid colour from the dialog leaves both untouched.
void Game3Dialog::chooseColour(QColor &color, QPushButton *button, const QString &title)
{
    const QColor chosen = prompts::getColor(color, this, title);
    if (!chosen.isValid())
        return;
    color = chosen;
    g3cfgShowColour(button, color);
}

void Game3Dialog::on_btnBgColor_clicked()
{
    chooseColour(bgColor, ui->btnBgColor, tr("Zvol barvu pozadí"));
}

void Game3Dialog::on_btnAnswerImageAdd_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek odpovědí"),
                                                     titlecontext::docFolder() + QStringLiteral("/images"),
                                                  tr(g3cfgImageFilter));
    if (!file.isEmpty())
        ui->answerImage->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game3Dialog::on_btnAnswerColor_clicked()
{
    chooseColour(answerColor, ui->btnAnswerColor, tr("Zvol barvu odpovědí"));
}

void Game3Dialog::on_btnMenuBgAdd_clicked()
{
    const QString file = prompts::getOpenFileName(this, tr("Zvol obrázek pozadí"),
                                                     titlecontext::docFolder() + QStringLiteral("/images"),
                                                  tr(g3cfgImageFilter));
    if (!file.isEmpty())
        ui->menuBg->setText(importUserImage(file, folder, QSize(1600, 1200), Qt::KeepAspectRatio));
}

void Game3Dialog::on_btnMenuBgReset_clicked()
{
    ui->menuBg->clear();
}

void Game3Dialog::on_btnMenuColor_clicked()
{
    chooseColour(menuColor, ui->btnMenuColor, tr("Zvol barvu pozadí"));
}

void Game3Dialog::on_btnHeaderColor_clicked()
{
    chooseColour(headerColor, ui->btnHeaderColor, tr("Zvol barvu textu"));
}

void Game3Dialog::on_btnTodoColor_clicked()
{
    chooseColour(todoColor, ui->btnTodoColor, tr("Zvol barvu textu"));
}

void Game3Dialog::on_btnPlayColor_clicked()
{
    chooseColour(playColor, ui->btnPlayColor, tr("Zvol barvu textu"));
}

void Game3Dialog::on_btnHeaderFont_clicked()
{
    chooseFont(headerFont, this, false, false, false, false);
}

void Game3Dialog::on_btnTodoFont_clicked()
{
    chooseFont(todoFont, this, false, false, false, false);
}

void Game3Dialog::on_btnPlayFont_clicked()
{
    chooseFont(playFont, this, false, false, false, false);
}

// The lowest speed stays within the driving and the highest speed, the
// highest at or above both; the spin boxes pass the change on.
void Game3Dialog::on_sbRoadSpeedMin_valueChanged(int value)
{
    // A spin box whose value falls below its new minimum is raised to it: with a driving speed of
    // 40, a lowest speed of 50 moves it to 50.
    ui->sbRoadSpeed->setMinimum(value);
    ui->sbRoadSpeedMax->setMinimum(value);
}

void Game3Dialog::on_sbRoadSpeedMax_valueChanged(int value)
{
    // The mirror case: a highest speed of 80 pulls a driving speed of 90 down to 80 and keeps the
    // lowest speed from going above 80.
    ui->sbRoadSpeed->setMaximum(value);
    ui->sbRoadSpeedMin->setMaximum(value);
}

// Only hides the panel; the values inside stay in their widgets and return when it is shown again.
void Game3Dialog::on_cbMath_toggled(bool checked)
{
    ui->wgMath->setVisible(checked);
}

void Game3Dialog::on_cbQuestions_toggled(bool checked)
{
    ui->wgQuestions->setVisible(checked);
}

void Game3Dialog::on_cbAdd_toggled(bool checked)
{
    ui->tabAdd->setEnabled(checked);
}

void Game3Dialog::on_cbSubtract_toggled(bool checked)
{
    ui->tabSubtract->setEnabled(checked);
}

void Game3Dialog::on_cbMultiply_toggled(bool checked)
{
    ui->tabMultiply->setEnabled(checked);
}

void Game3Dialog::on_cbDivide_toggled(bool checked)
{
    ui->tabDivide->setEnabled(checked);
}

// The first entry of the list is the picture; any other one is drawn in a colour, so the picture
// field and the colour button take turns.
void Game3Dialog::on_cbAnswerType_currentIndexChanged(int index)
{
    const bool picture = index == 0;
    ui->btnAnswerColor->setVisible(!picture);
    ui->answerImage->setVisible(picture);
    ui->btnAnswerImageAdd->setVisible(picture);
}

// Adds the widgets for one more row; the matching question must be in the list already. The
// model's rows grow only when no hidden row is left: after three rows and one deletion,
// visibleRows is 2 and rows is 3, so the next call just shows row 2 again.
void Game3Dialog::addQuestionRow(const QString &text)
{
    const int row = model->visibleRows;
    ++model->visibleRows;
    if (model->visibleRows > model->rows) {
        model->rows = model->visibleRows;
        model->resetLayout();
    } else {
        table->showRow(row);
    }
    if (row > 0)
        model->refreshRow(row - 1);

    auto *remove = new QToolButton(table);
    remove->setText(QString(QChar(0x00d7)));
    remove->setProperty(g3cfgRowProperty, row);
    connect(remove, &QToolButton::clicked, this, &Game3Dialog::rowDelete);
    table->setIndexWidget(model->index(row, 0), remove);

    // The text is set before the signal is connected, so filling a row does not call
    // rowTextChanged().
    auto *edit = new QLineEdit(text, table);
    edit->setProperty(g3cfgRowProperty, row);
    rowEdits.append(edit);
    connect(edit, &QLineEdit::textChanged, this, &Game3Dialog::rowTextChanged);
    table->setIndexWidget(model->index(row, 2), edit);

    auto *answers = new QToolButton(table);
    answers->setText(tr("Odpovědi"));
    answers->setProperty(g3cfgRowProperty, row);
    connect(answers, &QToolButton::clicked, this, &Game3Dialog::rowAnswers);
    table->setIndexWidget(model->index(row, 3), answers);
}

void Game3Dialog::on_btnAddQuestion_clicked()
{
    questions.append(Game3Question());
    addQuestionRow(QString());
}

// Gives -1 when no signal is being handled or the sender has no row number, and the row slots
// return on that.
int Game3Dialog::senderRow() const
{
    const QObject *from = sender();
    if (!from)
        return -1;
    bool ok = false;
    const int row = from->property(g3cfgRowProperty).toInt(&ok);
    return ok ? row : -1;
}

void Game3Dialog::rowDelete()
{
    const int row = senderRow();
    if (row < 0 || row >= model->visibleRows)
        return;
    if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // It is the last visible row that disappears, whichever one was deleted, because the widgets
    // of the rows above keep their numbers.
    --model->visibleRows;
    table->hideRow(model->visibleRows);
    // Must come before the texts move. With A, B, C and row 0 deleted, the list becomes B, C, and
    // each setText() below writes the same text to the same place. Moving first would make it B,
    // C, C and then C, C.
    questions.removeAt(row);
    shiftRowTexts(row);
    rowEdits.removeLast();
}

// Each editor takes the text of the one below it. The last editor must still be in the list, as it
// is the source for the row before it.
void Game3Dialog::shiftRowTexts(int firstRow)
{
    for (int i = firstRow; i + 1 < rowEdits.size(); ++i)
        rowEdits.at(i)->setText(rowEdits.at(i + 1)->text());
}

void Game3Dialog::rowTextChanged(const QString &text)
{
    const int row = senderRow();
    // The hidden last row's editor is emptied last and has no question.
    if (row >= 0 && row < questions.size())
        questions[row].text = text;
}

void Game3Dialog::rowAnswers()
{
    const int row = senderRow();
    if (row < 0 || row >= questions.size())
        return;
    // The answers are edited apart from the list, so cancelling changes nothing. Only the answers
    // are taken back; the question's text belongs to the row editor.
    Game3DialogAnswers answers(ui->sbLanes->value(), this);
    answers.setAnswers(questions.at(row));
    if (prompts::runDialog(&answers) != QDialog::Accepted)
        return;
    questions[row].answers = answers.question().answers;
}

} // namespace vq

#include "moc_Game3Dialog.cpp"
