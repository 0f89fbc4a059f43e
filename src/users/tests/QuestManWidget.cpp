/*
 * Keeps a table of the question bank in step with the stored questions. One editor object serves
 * the detail buttons, the adding of a question and the deletions, each time steered by the id set
 * on it beforehand. Its dataChanged signal leads back to refresh, which rebuilds the row list that
 * the model reads by address.
 */
#include "users/tests/QuestManWidget.h"

#include "titledb/VarnelFile.h"
#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/tests/QuestEdit.h"
#include "users/tests/QuestionBankBox.h"

#include "ui_QuestManWidget.h"

#include <QVBoxLayout>

namespace vq {

QuestManWidget::QuestManWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::QuestManWidget)
{
    ui->setupUi(this);
    headers << QString() << tr("ID") << tr("Text") << tr("Kapitola") << QString();
    tableModel = new DataTableModel(&headers, &questions, 10, 3, 1, this);
    // The editor keeps the title that is open at this moment, and the table needs the editor as
    // its detail dialog, so it is made first.
    questEdit = new QuestEdit(openTitle, this);
    dataTable = new DataTable(tableModel, questEdit, this);
    auto *layout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dataTable);
    connect(questEdit, &QuestEdit::dataChanged, this, &QuestManWidget::refresh);
    connect(dataTable, &DataTable::detailIdSet, questEdit, &QuestEdit::detailExec);
}

QuestManWidget::~QuestManWidget()
{
    // The table and its model read the row and header lists: they go
    // before the lists do.
    delete dataTable;
    delete tableModel;
}

void QuestManWidget::showEvent(QShowEvent *event)
{
    // Reading waits for the first show, so a tab that is never opened reads nothing; later shows
    // keep the rows.
    if (!filled) {
        filled = true;
        refresh();
    }
    QWidget::showEvent(event);
}

void QuestManWidget::refresh()
{
    questions.clear();
    const QList<QStringList> read = VarnelFile::readQuestions(QString());
    for (const QStringList &question : read)
        questions.append(QStringList{question.value(0), question.value(1), question.value(3)});
    tableModel->reload();
}

void QuestManWidget::on_butAdd_clicked()
{
    // The id -1 makes detailExec present an empty form.
    questEdit->setDetail(-1, 0, 0);
    questEdit->detailExec();
}

void QuestManWidget::on_butDel_clicked()
{
    if (!confirmDeleteMarked(this))
        return;
    deleteCheckedQuestions();
    // Runs even when some deletions failed, as the others have changed the stored rows.
    refresh();
}

bool QuestManWidget::deleteCheckedQuestions()
{
    if (!questEdit)
        return false;
    bool all = true;
    // The ids are collected before the first deletion, and the table is not reloaded until the
    // loop is over.
    const QList<int> ids = tableModel->checkedIds();
    for (const int id : ids) {
        questEdit->setDetail(id, 0, 0);
        // A failure does not stop the loop: with 3, 5 and 8 marked and 5 failing, 3 and 8 go, one
        // message names 5 and the result is false.
        if (!questEdit->deleteCurrent()) {
            all = false;
            runQuestionBankBox(this, QMessageBox::Critical, tr("Otázka s ID %1 nelze smazat.").arg(id));
        }
    }
    return all;
}

} // namespace vq

#include "moc_QuestManWidget.cpp"
