/*
 * Lets an author edit a quiz as a form plus a table of questions, and turns both into the quiz's
 * configuration file. Form values travel through Tmpl14Settings, in by applySettings and out by
 * settingsInto, while the cell widgets edit the question records in place. Changes to the records
 * lead to slot_displaySolution, which recomputes the secret word and the row numbers. Adding a
 * question follows a fixed order: extend the list, announce it to the model, then build the
 * widgets of the rows concerned.
 */
#include "templates/tmpl14/Tmpl14Dialog.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/common/LineEditVal.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl14/Tmpl14ConfigReader.h"
#include "templates/tmpl14/Tmpl14ConfigXml.h"
#include "templates/tmpl14/Tmpl14DialogModel.h"
#include "templates/tmpl14/Tmpl14Question.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"
#include "templates/tmpl14/Tmpl14TableRows.h"
#include "util/ImageFunctions.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QMessageBox>

namespace vq {

namespace {

// Name of the dynamic property that stamps a row's buttons with its index. The index is fixed when
// the widgets are built, so a row that moves needs new ones.
const char quizRowProperty[] = "r";

} // namespace

QSize Tmpl14Dialog::lastSize(-1, -1);
QByteArray Tmpl14Dialog::headerState;

Tmpl14Dialog::Tmpl14Dialog(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigDialogFrame(folder, pageFile, tmpl14ConfigFileName(), QStringLiteral("pages/instmpl14cfg.html"), parent)
{
    setObjectName(QStringLiteral("Tmpl14Dialog"));
    setWindowTitle(tr("Konfigurátor kvízu s tajenkou"));
    resize(800, 467);
    buildForm();
    // Negative until a resizeEvent has stored a size. Qt holds back the resize event of a hidden
    // widget until it is shown, so the 800 x 467 set above has not yet overwritten the remembered
    // size.
    if (lastSize.width() >= 0 && lastSize.height() >= 0)
        resize(lastSize);
    // Made once here: the rows' buttons use both versions of an arrow, and the answers editor
    // borrows them by pointer.
    arrowUpGrey = QPixmap::fromImage(grayedImage(arrowUpPixmap.toImage()));
    arrowDownGrey = QPixmap::fromImage(grayedImage(arrowDownPixmap.toImage()));
    model = new Tmpl14DialogModel(&questions);
    initQuestionsTable();
    // Called last: form, model and table exist by now, and virtual calls reach the overrides of
    // this class, which they would not do from the base constructor.
    finishConstruction();
}

Tmpl14Dialog::~Tmpl14Dialog()
{
    // The cell widgets go with the view before the records they are bound to.
    tableView->setModel(nullptr);
    qDeleteAll(questions);
    // The model was created without a parent, so no QObject tree deletes it.
    delete model;
}

void Tmpl14Dialog::buildForm()
{
    hdrText->setToolTip(tr("Nadpis zobrazený v horní části cvičení"));
    label_19->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No sounds of the author's: the file names its own.
    labelSound->hide();
    for (QWidget *w : std::initializer_list<QWidget *>{soundLabel1, soundSrcOk, selSoundSrcOk, clearSoundSrcOk,
                                                       soundLabel2, soundSrcErr, selSoundSrcErr, clearSoundSrcErr})
        w->hide();

    cbTime = new QCheckBox(tr("Čas"));
    cbTime->setObjectName(QStringLiteral("cbTime"));
    // The starting state of a new quiz. readConfig also hands it to the reader as the initial
    // value.
    cbTime->setChecked(true);
    cbScore = new QCheckBox(tr("Skóre"));
    cbScore->setObjectName(QStringLiteral("cbScore"));
    cbScore->setChecked(true);
    bgRow->addStretch(1);
    bgRow->addWidget(cbTime);
    bgRow->addWidget(cbScore);

    solLabel = new QLineEdit;
    solLabel->setObjectName(QStringLiteral("solLabel"));
    formLayout->addRow(tr("Text před tajenkou:"), solLabel);
    solution = new QLineEdit;
    solution->setObjectName(QStringLiteral("solution"));
    // Display only: slot_displaySolution fills it from the question records.
    solution->setEnabled(false);
    cbOnTheFly = new QCheckBox(tr("Zobrazovat průběžně"));
    cbOnTheFly->setObjectName(QStringLiteral("cbOnTheFly"));
    auto *solRow = new QHBoxLayout;
    solRow->addWidget(solution);
    solRow->addWidget(cbOnTheFly);
    formLayout->addRow(tr("Tajenka:"), solRow);

    newQuestButton = new QPushButton(tr("Nová otázka"));
    // The slot on_newQuestButton_clicked follows Qt's connection by object name, so this name and
    // the slot's must change together.
    newQuestButton->setObjectName(QStringLiteral("newQuestButton"));
    bottomRow->insertWidget(0, newQuestButton);
}

void Tmpl14Dialog::initQuestionsTable()
{
    tableView->setModel(model);
    const bool fresh = headerState.isEmpty();
    // Set before initTable, which is given widths of 18: a larger minimum would widen those
    // columns.
    tableView->horizontalHeader()->setMinimumSectionSize(18);
    initTable(tableView, headerState, {18, 60, 127, 74, 18, 18});
    for (int column : {3, 4, 5})
        tableView->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    // Without a stored header state the text column is fitted once by hand; otherwise the stored
    // widths stand until the scroll bar's range changes.
    if (fresh)
        slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl14Dialog::slot_vsbRangeChanged);
}

// Refits the question text column when the vertical scroll bar's range changes, since a bar that
// appears or goes alters the width left for the columns.
void Tmpl14Dialog::slot_vsbRangeChanged(int, int max)
{
    tmpl14FitStretchColumn(tableView, 2, max);
}

void Tmpl14Dialog::resizeEvent(QResizeEvent *event)
{
    ConfigDialogFrame::resizeEvent(event);
    lastSize = size();
}

// Mirror of applySettings: a setting added to one must be added to the other, or it is lost on
// saving or on loading.
void Tmpl14Dialog::settingsInto(Tmpl14Settings &s) const
{
    s.bgImg = bgImg->text();
    s.bgColor = bgColor;
    s.hdrFont = hdrFont;
    s.hdrColor = hdrColor;
    s.hdrText = hdrText->text();
    s.todoFont = todoFont;
    s.todoColor = todoColor;
    s.todoText = todoText->text();
    s.solLabel = solLabel->text();
    s.onTheFly = cbOnTheFly->isChecked();
    s.showTime = cbTime->isChecked();
    s.showScore = cbScore->isChecked();
}

void Tmpl14Dialog::applySettings(const Tmpl14Settings &s)
{
    bgImg->setText(s.bgImg);
    setBgColor(s.bgColor);
    hdrFont = s.hdrFont;
    setHdrColor(s.hdrColor);
    hdrText->setText(s.hdrText);
    todoFont = s.todoFont;
    setTodoColor(s.todoColor);
    todoText->setText(s.todoText);
    solLabel->setText(s.solLabel);
    cbOnTheFly->setChecked(s.onTheFly);
    cbTime->setChecked(s.showTime);
    cbScore->setChecked(s.showScore);
}

// Builds the text from the form and the records as they stand, without checking them; confirmSave
// does the checking. The result is true in every case, which is why saveConfig ignores it.
bool Tmpl14Dialog::toXml(QString &xml)
{
    Tmpl14Settings s;
    settingsInto(s);
    xml = tmpl14ConfigXml(s, questions);
    return true;
}

bool Tmpl14Dialog::saveConfig()
{
    QString xml;
    toXml(xml);
    return saveConfigFile(this, configPath, xml.toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

// Passes the current form values to the reader, so a setting it leaves alone keeps what the form
// shows. The form is refilled whatever the reader returns, and that result goes on to the caller.
bool Tmpl14Dialog::readConfig()
{
    Tmpl14Settings s;
    settingsInto(s);
    const bool whole = tmpl14ReadConfig(configPath, s, questions);
    applySettings(s);
    // The reader changed the list directly, so the view has to be told before the word and the
    // numbers are refreshed.
    model->announceLayoutChange();
    slot_displaySolution();
    return whole;
}

QString Tmpl14Dialog::solutionText() const
{
    return tmpl14SolutionText(questions);
}

// In the joined word the single letter "CH" looks the same as "C" followed by "H", so a quiz may
// use one or the other. Right letters C, H, CH are refused; C, H alone pass, because the second
// test matters only once a "CH" is present.
bool Tmpl14Dialog::checkDigraphs()
{
    useCh = tmpl14UsesCh(questions);
    if (!useCh || !tmpl14HasCThenH(questions))
        return true;
    prompts::critical(nullptr, tr("Chyba"), tr("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň."),
                      QMessageBox::Ok);
    return false;
}

// Missing content is tested first and ends the check, so one refused save shows one message.
bool Tmpl14Dialog::confirmSave()
{
    // A quiz whose secret word cannot be spelt is named and kept open.
    const QString missing = tmpl14QuestionsMissing(questions);
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return false;
    }
    return checkDigraphs();
}

// Refreshes what is derived from the records. The numbers are included because a question gains or
// loses its number when its text is filled or emptied.
void Tmpl14Dialog::slot_displaySolution()
{
    solution->setText(solutionText());
    model->announceNumbersChange();
}

int Tmpl14Dialog::rowCount() const
{
    return questions.size();
}

// Swaps the pointers, not the records, so addresses held by cell widgets stay valid. The word
// follows the row order and is therefore recomputed.
void Tmpl14Dialog::swapRows(int first, int second)
{
    questions.swapItemsAt(first, second);
    slot_displaySolution();
}

// Takes the record out of the list first, so the calls after it already see the shorter table, and
// ends by recomputing the word without it.
void Tmpl14Dialog::removeRowItem(int row)
{
    Tmpl14QuestionRec *question = questions.takeAt(row);
    tmpl14DropWidgetsPastEnd(tableView, questions.size());
    delete question;
    model->announceLayoutChange();
    // If the last row went, the row before it is now last and its arrow buttons were built for a
    // longer table. With five rows, removing row 4 leaves a size of 4, so row 3 is rebuilt. An
    // emptied table has nothing to rebuild.
    if (row == questions.size() && row > 0)
        setRowWidgets(row - 1);
    slot_displaySolution();
}

void Tmpl14Dialog::announceLayoutChange()
{
    model->announceLayoutChange();
}

const char *Tmpl14Dialog::rowProperty() const
{
    return quizRowProperty;
}

// Builds the cell widgets of one row and binds them to the record now at that index. It has to run
// again when the row's index changes or when it starts or stops being the last one.
void Tmpl14Dialog::setRowWidgets(int i)
{
    Tmpl14QuestionRec *rec = questions.at(i);
    // The edit keeps the address of the record's text. Records are allocated singly and the list
    // holds pointers, so appending or swapping does not move that string.
    auto *text = new LineEditVal(&rec->text);
    connect(text, &QLineEdit::textChanged, this, &Tmpl14Dialog::slot_displaySolution);
    auto *answers = new QToolButton;
    answers->setText(tr("Odpovědi"));
    answers->setProperty(quizRowProperty, i);
    const Tmpl14RowButtons buttons = tmpl14RowButtons(i, questions.size(), quizRowProperty, arrowUpPixmap, arrowUpGrey,
                                                      arrowDownPixmap, arrowDownGrey);
    connect(answers, &QToolButton::clicked, this, &Tmpl14Dialog::rowButAnswers);
    connect(buttons.up, &QToolButton::clicked, this, &Tmpl14Dialog::rowButUp);
    connect(buttons.down, &QToolButton::clicked, this, &Tmpl14Dialog::rowButDw);
    connect(buttons.del, &QToolButton::clicked, this, &Tmpl14Dialog::rowButDel);
    tableView->setIndexWidget(model->index(i, 2), text);
    tableView->setIndexWidget(model->index(i, 0), buttons.del);
    tableView->setIndexWidget(model->index(i, 3), answers);
    tableView->setIndexWidget(model->index(i, 4), buttons.up);
    tableView->setIndexWidget(model->index(i, 5), buttons.down);
}

void Tmpl14Dialog::on_newQuestButton_clicked()
{
    questions.append(new Tmpl14QuestionRec);
    // The view must learn of the new row before widgets are placed in it.
    model->announceLayoutChange();
    const int last = questions.size() - 1;
    // The former last row now has a row below it, so its arrows are rebuilt too.
    if (last > 0)
        setRowWidgets(last - 1);
    setRowWidgets(last);
    tableView->setSelectionMode(QAbstractItemView::ContiguousSelection);
    showNewRow(last);
    tableView->scrollTo(model->index(last, 2));
}

void Tmpl14Dialog::rowButAnswers()
{
    const int row = senderRow();
    if (row < 0 || row >= questions.size())
        return;
    {
        // The block ends the editor's life before the word is recomputed. After a cancelled edit
        // the answers are unchanged and the word comes out the same.
        Tmpl14Question editor(questions.at(row), &arrowUpPixmap, &arrowDownPixmap, &arrowUpGrey, &arrowDownGrey, this);
        // Through the dialog stack, so that it is answered like every other modal run.
        prompts::runOnDialogStack(&editor);
    }
    slot_displaySolution();
}

} // namespace vq

#include "moc_Tmpl14Dialog.cpp"
