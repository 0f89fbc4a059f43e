/*
 * Edits one question in a form used for both new and stored ones, told apart by detailId, which
 * the caller sets before detailExec. detailExec fills the form from the stored row, and the accept
 * slot writes it back as an insert or an update. The way to the answers first stores a new
 * question, since the answer manager works from a question id. From then on the form edits that
 * stored row, and reject does not take it back.
 */
#include "users/tests/QuestEdit.h"

#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "users/tests/AnswerEdit.h"
#include "users/tests/AnswerMan.h"
#include "users/tests/ChapterCombo.h"
#include "users/tests/InertTextDocument.h"
#include "users/tests/QuestionBankBox.h"

#include "ui_QuestEdit.h"

#include <QIntValidator>
#include <QStyle>

namespace vq {

QuestEdit::QuestEdit(VarnelFile *openedTitle, QWidget *parent)
    : TableDetailDialog(parent)
    , ui(new Ui::questEditDialog)
    , title(openedTitle)
{
    ui->setupUi(this);
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->stornoButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Stored texts may be rich text; they are shown without fetching what
    // they name.
    InertTextDocument::installOn(ui->textEdit);
    // The range starts at 1 because ids below 1 stand for no row; an empty field can still be
    // saved and goes through questionBankNumber.
    validator = new QIntValidator(1, 2147483647, this);
    connect(ui->editAnsButton, &QPushButton::clicked, this, &QuestEdit::editAnsButtonClicked);
    connect(ui->okButton, &QPushButton::clicked, this, &QuestEdit::accept);
    connect(ui->stornoButton, &QPushButton::clicked, this, &QuestEdit::reject);
    connect(ui->chooseButton, &QPushButton::clicked, this, &QuestEdit::chooseButtonClicked);
}

// Defined here because the unique_ptr needs the complete form class, which only this source
// includes.
QuestEdit::~QuestEdit() = default;

QString QuestEdit::chosenChapter() const
{
    return ui->chapter->currentText().trimmed();
}

void QuestEdit::detailExec()
{
    QString chapter;
    // A row deleted elsewhere in the meantime is made anew.
    const QStringList row = detailId >= 1 ? VarnelFile::getQuestion(detailId) : QStringList();
    if (row.isEmpty()) {
        // An id whose row is gone must be dropped, or accept would try to update a row that no
        // longer exists.
        detailId = -1;
        ui->lineEdit->setText(tr("Nová otázka"));
        ui->textEdit->clear();
        ui->lineEditID2->clear();
    } else {
        ui->lineEdit->setText(QString::number(detailId));
        ui->textEdit->setText(row.value(1));
        ui->lineEditID2->setText(row.value(2));
        chapter = row.value(3).trimmed();
    }
    ui->lineEditID2->setValidator(validator);
    fillChapterCombo(ui->chapter, chapter, title);
    prompts::runDialog(this);
}

int QuestEdit::createQuestion()
{
    // Having no title gives -1 silently, while a failed insert gives -1 after a message;
    // dataChanged is sent only for a stored question.
    if (!title)
        return -1;
    const int id = title->insertQuestion(ui->textEdit->toPlainText(), questionBankNumber(ui->lineEditID2->text()),
                                         chosenChapter(), nullptr, QByteArray());
    if (id == -1)
        runQuestionBankBox(this, QMessageBox::Critical, tr("Novou otázku se nepodařilo vytvořit."));
    else
        emit dataChanged();
    return id;
}

void QuestEdit::setNewId(int id)
{
    // Once the id is 1 or more, accept updates that row instead of inserting another.
    detailId = id;
    ui->lineEdit->setText(QString::number(id));
}

void QuestEdit::accept()
{
    if (title) {
        if (detailId < 1) {
            createQuestion();
        } else {
            title->updateQuestion(detailId, ui->textEdit->toPlainText(),
                                  questionBankNumber(ui->lineEditID2->text()), chosenChapter());
            emit dataChanged();
        }
    }
    QDialog::accept();
}

void QuestEdit::reject()
{
    QDialog::reject();
}

void QuestEdit::editAnsButtonClicked()
{
    if (!title)
        return;
    if (detailId < 1) {
        // For example, with detailId -1 and an insert that returns 12, detailId becomes 12 and a
        // later OK updates question 12. A failed insert leaves -1, and no answer manager is
        // opened.
        setNewId(createQuestion());
        if (detailId < 1)
            return;
    }
    // The manager runs itself and goes once it is closed.
    new AnswerMan(detailId, this);
}

void QuestEdit::chooseButtonClicked()
{
    const int itemId = pickQuestionBankItem(this);
    // -1 means no item was picked, so the number already in the field stays.
    if (itemId != -1)
        ui->lineEditID2->setText(QString::number(itemId));
}

bool QuestEdit::deleteCurrent()
{
    // The QPointer turns null when the title is destroyed, so the check also covers a title closed
    // while the editor lives on.
    return title && title->deleteQuestion(detailId);
}

} // namespace vq

#include "moc_QuestEdit.cpp"
