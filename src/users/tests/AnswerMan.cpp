/*
 * Lists the answers of one question and lets the user add, edit and delete them. The constructor
 * builds the editor, the model and the table, fills the rows and then blocks in the modal dialog
 * until it is closed. Changes go through the one shared AnswerEdit, whose dataChanged() leads back
 * to refresh(), which reads the rows again and reloads the model.
 */
#include "users/tests/AnswerMan.h"

#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/tests/AnswerEdit.h"
#include "users/tests/QuestionBankBox.h"

#include "ui_AnswerMan.h"

#include <QVBoxLayout>

#include <algorithm>

namespace vq {

AnswerMan::AnswerMan(int questionId, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , ui(new Ui::answerManDialog)
    , questId(questionId)
    , title(openTitle)
{
    ui->setupUi(this);
    ui->lineEdit->setText(VarnelFile::getQuestion(questId).value(1));
    headers << QString() << tr("ID") << tr("Text") << tr("Pořadí") << tr("Správně") << QString();
    answerEdit = new AnswerEdit(questId, title, this);
    // The model gets pointers to the two lists, so refresh() changes the answers list in place and
    // never swaps in another object.
    tableModel = new DataTableModel(&headers, &answers, 10, 4, 1, this);
    dataTable = new DataTable(tableModel, answerEdit, this);
    auto *layout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dataTable);
    refresh();
    // deleteLater() requires that the object was made with new; one on the stack would be deleted
    // twice.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    connect(dataTable, &DataTable::detailIdSet, answerEdit, &AnswerEdit::detailExec);
    connect(answerEdit, &AnswerEdit::dataChanged, this, &AnswerMan::refresh);
    connect(ui->deleteButton, &QPushButton::clicked, this, &AnswerMan::deleteAnswersClicked);
    connect(ui->addButton, &QPushButton::clicked, this, &AnswerMan::addAnswerClicked);
    // Must stay last: the call returns only after the dialog has closed, so connections made below
    // it would come too late.
    prompts::runDialog(this);
}

AnswerMan::~AnswerMan()
{
    // The table and its model read the row and header lists: they go
    // before the lists do.
    delete dataTable;
    delete tableModel;
}

void AnswerMan::refresh()
{
    answers.clear();
    const QList<QStringList> read = VarnelFile::readAnswers(questId, QString());
    // Reorders the stored columns into id, text, order and right flag, which is the order in which
    // the model reads them.
    for (const QStringList &answer : read)
        answers.append(QStringList{answer.value(0), answer.value(3), answer.value(2),
                                   answer.value(5).toInt() == 1 ? tr("Ano") : tr("Ne")});
    // The order is compared as a number, so 10 comes after 9. Answers with equal order keep the
    // sequence in which they were read.
    std::stable_sort(answers.begin(), answers.end(), [](const QStringList &a, const QStringList &b) {
        return a.value(2).toInt() < b.value(2).toInt();
    });
    tableModel->reload();
}

void AnswerMan::addAnswerClicked()
{
    // An id of -1 opens the editor with empty fields.
    answerEdit->setDetail(-1, 0, 0);
    answerEdit->detailExec();
}

void AnswerMan::deleteAnswersClicked()
{
    if (!confirmDeleteMarked(this))
        return;
    deleteCheckedAnswers();
    // Runs even if some deletions failed, so the table shows what is really left.
    refresh();
}

bool AnswerMan::deleteCheckedAnswers()
{
    bool all = true;
    const QList<int> ids = tableModel->checkedIds();
    for (const int id : ids) {
        // deleteCurrent() takes its id from the editor, hence the setDetail() before each
        // deletion.
        answerEdit->setDetail(id, 0, 0);
        if (!answerEdit->deleteCurrent()) {
            all = false;
            runQuestionBankBox(this, QMessageBox::Critical, tr("Odpověď s ID %1 nelze smazat.").arg(id));
        }
    }
    return all;
}

} // namespace vq

#include "moc_AnswerMan.cpp"
