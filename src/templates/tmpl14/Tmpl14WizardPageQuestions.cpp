/*
 * Lets the author build the question list in a table and shows the secret word it spells. The page
 * owns the records in questions, while the cell widgets edit them through pointers and the model
 * is given the list's address. Each change of the list is therefore followed by new widgets for
 * the rows it touched and a refresh of the solution. Row buttons share one slot per action and
 * find their row through a dynamic property. Leaving the page is refused while missingContent()
 * has something to report.
 */
#include "templates/tmpl14/Tmpl14WizardPageQuestions.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/common/LineEditVal.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl14/Tmpl14DialogModel.h"
#include "templates/tmpl14/Tmpl14Question.h"
#include "templates/tmpl14/Tmpl14TableRows.h"
#include "templates/tmpl14/Tmpl14WizardPicture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Dynamic property in which a row's buttons hold their row number; setRowWidgets() writes it and
// senderRow() reads it.
const char quizWizardRowProperty[] = "r";

} // namespace

Tmpl14WizardPageQuestions::Tmpl14WizardPageQuestions(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Otázky"));
    setSubTitle(tr("Nastavte otázky a odpovědi."));
    QVBoxLayout *column = wizardPageColumn(this, tmpl14WizardPicture("kviz_tajenka_2.png"));
    leSolution = wizardEdit(QStringLiteral("leSolution"), QString());
    auto *solutionRow = new QHBoxLayout;
    solutionRow->addWidget(new QLabel(tr("Tajenka:")));
    solutionRow->addWidget(leSolution);
    column->addLayout(solutionRow);

    createUpDownArrowPixmaps(upPixmap, downPixmap, upGreyPixmap, downGreyPixmap);
    model = new Tmpl14DialogModel(&questions);
    tableView = new QTableView;
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setModel(model);
    tmpl14SetUpTable(tableView, 18, {18, 60, 127, 74, 18, 18});
    // The range changes when rows come to exceed the view's height or fit again, and the scroll
    // bar then takes or gives back width that the question column must absorb.
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &Tmpl14WizardPageQuestions::slot_vsbRangeChanged);
    column->addWidget(tableView);

    btnNewQuestion = wizardButton(QStringLiteral("btnNewQuestion"), tr("Nová otázka"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnNewQuestion);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(btnNewQuestion, &QPushButton::clicked, this, &Tmpl14WizardPageQuestions::on_btnNewQuestion_clicked);
}

Tmpl14WizardPageQuestions::~Tmpl14WizardPageQuestions()
{
    // The cell widgets go with the view before the records they are bound to.
    tableView->setModel(nullptr);
    // The list holds plain pointers, so its own destructor would not free the records.
    qDeleteAll(questions);
    delete model;
}

QString Tmpl14WizardPageQuestions::solutionText() const
{
    return tmpl14SolutionText(questions);
}

QString Tmpl14WizardPageQuestions::missingContent() const
{
    const QString missing = tmpl14QuestionsMissing(questions);
    if (!missing.isEmpty())
        return missing;
    // With CH as one letter the player joins every C followed by H of the
    // secret word, so the letters after it would fall on the wrong
    // questions: the configurator refuses such a quiz too.
    if (tmpl14UsesCh(questions) && tmpl14HasCThenH(questions))
        return tr("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň.");
    return QString();
}

bool Tmpl14WizardPageQuestions::validatePage()
{
    // A quiz whose secret word cannot be spelt is not finished: the author
    // is told what it lacks and stays on the page.
    const QString missing = missingContent();
    if (missing.isEmpty())
        return true;
    refuseContent(this, missing);
    return false;
}

void Tmpl14WizardPageQuestions::slot_displaySolution()
{
    // The shown word is computed anew from all the questions each time, so this can be called
    // after any change, in any number.
    leSolution->setText(solutionText());
    model->announceNumbersChange();
}

void Tmpl14WizardPageQuestions::resizeEvent(QResizeEvent *event)
{
    QWizardPage::resizeEvent(event);
    // A new width need not change the scroll range, so the columns are fitted here as well.
    slot_vsbRangeChanged(0, tableView->verticalScrollBar()->maximum());
}

void Tmpl14WizardPageQuestions::slot_vsbRangeChanged(int, int max)
{
    // Column 2 holds the question text, the one cell that gains from extra width.
    tmpl14FitStretchColumn(tableView, 2, max);
}

// Returns -1 when the slot was not reached through a signal, when the sender has no row property,
// or when its number no longer fits the list. Slots must check for that before they index
// questions.
int Tmpl14WizardPageQuestions::senderRow() const
{
    const QObject *source = sender();
    if (!source)
        return -1;
    bool ok = false;
    const int row = source->property(quizWizardRowProperty).toInt(&ok);
    return ok && row >= 0 && row < questions.size() ? row : -1;
}

// Makes all the widgets of row i afresh. The text editor is tied to the record now at i and the
// buttons to the number i, so this must run again whenever another record moves to the row or the
// row becomes or stops being the last.
void Tmpl14WizardPageQuestions::setRowWidgets(int i)
{
    Tmpl14QuestionRec *rec = questions.at(i);
    auto *text = new LineEditVal(&rec->text);
    // The text matters to the secret word because a question with an empty text stands for a
    // space.
    connect(text, &QLineEdit::textChanged, this, &Tmpl14WizardPageQuestions::slot_displaySolution);
    auto *answers = new QToolButton;
    answers->setText(tr("Odpovědi"));
    answers->setProperty(quizWizardRowProperty, i);
    const Tmpl14RowButtons buttons = tmpl14RowButtons(i, questions.size(), quizWizardRowProperty, upPixmap,
                                                      upGreyPixmap, downPixmap, downGreyPixmap);
    connect(answers, &QToolButton::clicked, this, &Tmpl14WizardPageQuestions::rowBtnAnswers);
    connect(buttons.up, &QToolButton::clicked, this, &Tmpl14WizardPageQuestions::rowBtnUp);
    connect(buttons.down, &QToolButton::clicked, this, &Tmpl14WizardPageQuestions::rowBtnDw);
    connect(buttons.del, &QToolButton::clicked, this, &Tmpl14WizardPageQuestions::rowBtnDel);
    tableView->setIndexWidget(model->index(i, 0), buttons.del);
    tableView->setIndexWidget(model->index(i, 2), text);
    tableView->setIndexWidget(model->index(i, 3), answers);
    tableView->setIndexWidget(model->index(i, 4), buttons.up);
    tableView->setIndexWidget(model->index(i, 5), buttons.down);
}

void Tmpl14WizardPageQuestions::on_btnNewQuestion_clicked()
{
    // The record must be in the list before the layout is announced and the widgets are made, as
    // both go by the list's new size.
    questions.append(new Tmpl14QuestionRec);
    model->announceLayoutChange();
    tmpl14ShowAppendedRow(tableView, questions.size(), [this](int row) { setRowWidgets(row); });
}

void Tmpl14WizardPageQuestions::rowBtnAnswers()
{
    const int row = senderRow();
    if (row < 0)
        return;
    {
        // The block ends the editor's life before the solution is refreshed. The outcome of the
        // dialog is not looked at: the refresh follows in every case.
        Tmpl14Question editor(questions.at(row), &upPixmap, &downPixmap, &upGreyPixmap, &downGreyPixmap, this);
        // Through the dialog stack, so that it is answered like every other modal run.
        prompts::runOnDialogStack(&editor);
    }
    slot_displaySolution();
}

// Just the two pointers change places in the list; the records stay where they are in memory. The
// old editors would go on writing to the record that left their row, hence new widgets for both
// rows.
void Tmpl14WizardPageQuestions::swapAndRebuild(int first, int second)
{
    questions.swapItemsAt(first, second);
    setRowWidgets(first);
    setRowWidgets(second);
    slot_displaySolution();
}

void Tmpl14WizardPageQuestions::rowBtnUp()
{
    const int row = senderRow();
    // Row 0 has nothing above it, and -1 means no row was found; both end here.
    if (row > 0)
        swapAndRebuild(row - 1, row);
}

void Tmpl14WizardPageQuestions::rowBtnDw()
{
    const int row = senderRow();
    if (row >= 0 && row + 1 < questions.size())
        swapAndRebuild(row, row + 1);
}

void Tmpl14WizardPageQuestions::rowBtnDel()
{
    if (!tmpl14ConfirmRowDeletion(this))
        return;
    const int r = senderRow();
    if (r < 0)
        return;
    // With questions A, B and C, deleting row 1 leaves A and C: the cells of row 2 are dropped and
    // those of row 1 are made again for C. The record of B is deleted only afterwards, when no row
    // is meant to edit it any more.
    Tmpl14QuestionRec *removed = questions.takeAt(r);
    tmpl14RebuildAfterRemoval(
        tableView, r, questions.size(), [this]() { model->announceLayoutChange(); },
        [this](int row) { setRowWidgets(row); });
    delete removed;
    slot_displaySolution();
}

} // namespace vq

#include "moc_Tmpl14WizardPageQuestions.cpp"
