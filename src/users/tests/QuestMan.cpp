/*
 * Offers the title's questions for layout on a page and settles one chapter for the resulting
 * test. The list is read once, in the constructor; after that the table passes each pressed row to
 * the inserter, which gathers the chapters that the final button reads.
 */
#include "users/tests/QuestMan.h"

#include "titledb/VarnelFile.h"
#include "users/table/DataTable.h"
#include "users/table/DataTableModel.h"
#include "users/tests/GenTestInsert.h"
#include "users/tests/QuestMoreChaps.h"

#include "ui_QuestMan.h"

#include <QVBoxLayout>

namespace vq {

QuestMan::QuestMan(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::QuestMan)
{
    ui->setupUi(this);
    headers << QString() << tr("ID") << tr("Text") << tr("Kapitola") << QString();
    // The model gets the addresses of both lists, so rows may be appended later, but reload must
    // follow.
    tableModel = new DataTableModel(&headers, &questions, 10, 3, 1, this);
    genTestInsert = new GenTestInsert(tableModel, ui->cbUseChoices, this);
    dataTable = new DataTable(tableModel, genTestInsert, this);
    auto *layout = new QVBoxLayout(ui->scrollAreaWidgetContents);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dataTable);

    const QList<QStringList> read = VarnelFile::readQuestions(QString());
    for (const QStringList &question : read)
        questions.append(QStringList{question.value(0), question.value(1), question.value(3)});
    tableModel->reload();
    connect(dataTable, &DataTable::detailIdSet, genTestInsert, &GenTestInsert::detailExec);
}

// Left to the base class, these children would be deleted only after the member lists were gone.
QuestMan::~QuestMan()
{
    // The table and its model read the lists and ask the inserter: they go
    // first.
    delete dataTable;
    delete tableModel;
}

void QuestMan::on_doneButton_clicked()
{
    // No chapter leaves the result empty and one is taken without asking; with several, cancelling
    // the choice returns to this dialog.
    const QStringList chapters = genTestInsert->chapterList();
    if (chapters.size() == 1) {
        chapter = chapters.first();
    } else if (chapters.size() > 1) {
        QuestMoreChaps choice(chapters, this);
        if (choice.exec() != QDialog::Accepted)
            return;
        chapter = choice.chapter();
    }
    accept();
}

} // namespace vq

#include "moc_QuestMan.cpp"
