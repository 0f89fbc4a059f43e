/*
 * Edits one answer of a test question in a modal dialog and writes it to the opened title. The
 * caller sets detailId through setDetail() and then calls detailExec(), which fills the fields and
 * runs the dialog; accept() reads them back and inserts or updates. A successful insert, or an
 * update, emits dataChanged() so that the owner can read the answers again.
 */
#include "users/tests/AnswerEdit.h"

#include "lists/ShowMediaList.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "users/tests/InertTextDocument.h"
#include "users/tests/QuestionBankBox.h"

#include "ui_AnswerEdit.h"

#include <QIntValidator>

namespace vq {

int questionBankNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

int pickQuestionBankItem(QWidget *parent)
{
    // The picker is a window of its own, as every list window is.
    Q_UNUSED(parent)
    ShowMediaList picker(false, 3, -1, -1);
    picker.load(true, false, false);
    return prompts::runDialog(&picker) == QDialog::Accepted ? picker.selectedItemId() : -1;
}

AnswerEdit::AnswerEdit(int questionId, VarnelFile *openedTitle, QWidget *parent)
    : TableDetailDialog(parent)
    , ui(new Ui::answerEditDialog)
    , title(openedTitle)
    , questId(questionId)
{
    ui->setupUi(this);
    // Stored texts may be rich text; they are shown without fetching what
    // they name.
    InertTextDocument::installOn(ui->textEdit);
    ui->lineEdit->hide();
    // The upper bound is the largest int, so what the validator accepts also fits
    // questionBankNumber().
    validator = new QIntValidator(1, 2147483647, this);
    connect(ui->okButton, &QPushButton::clicked, this, &AnswerEdit::accept);
    connect(ui->stornoButton, &QPushButton::clicked, this, &AnswerEdit::reject);
    connect(ui->chooseButton, &QPushButton::clicked, this, &AnswerEdit::chooseButtonClicked);
}

// Defined here, where the generated Ui class is complete, because the unique_ptr must be able to
// delete it.
AnswerEdit::~AnswerEdit() = default;

void AnswerEdit::clearFields()
{
    ui->lineEditID->setText(tr("Nová odpověď"));
    ui->textEdit->clear();
    ui->lineEditID2->clear();
    ui->lineEditOrd->clear();
    ui->checkBox->setChecked(false);
}

void AnswerEdit::detailExec()
{
    // A row deleted elsewhere in the meantime is made anew.
    const QStringList row = detailId >= 1 ? VarnelFile::getAnswer(detailId) : QStringList();
    // Setting detailId back to -1 is what makes accept() insert instead of updating a row that is
    // gone.
    if (row.isEmpty()) {
        detailId = -1;
        clearFields();
    } else {
        ui->lineEditID->setText(QString::number(detailId));
        // The answer row holds the order at 2, the text at 3, the item id at 4 and the right flag
        // at 5; value() gives an empty string for a missing column.
        ui->textEdit->setText(row.value(3));
        ui->lineEditID2->setText(row.value(4));
        ui->lineEditOrd->setText(row.value(2));
        ui->checkBox->setChecked(row.value(5).toInt() == 1);
    }
    ui->lineEditID2->setValidator(validator);
    ui->lineEditOrd->setValidator(validator);
    prompts::runDialog(this);
}

void AnswerEdit::accept()
{
    // The title is held by a QPointer, which turns null if the title is destroyed while the dialog
    // is open.
    if (title) {
        const int ord = questionBankNumber(ui->lineEditOrd->text());
        const QString text = ui->textEdit->toPlainText();
        // An empty field is stored as 0, which stands for no item.
        const int itemId = questionBankNumber(ui->lineEditID2->text());
        const int right = ui->checkBox->isChecked() ? 1 : 0;
        if (detailId < 1) {
            // After a failed insert the message is shown and the dialog still closes, without
            // dataChanged().
            if (title->insertAnswer(questId, ord, text, itemId, right, nullptr, QByteArray()) == -1)
                runQuestionBankBox(this, QMessageBox::Critical, tr("Novou odpověď se nepodařilo vytvořit."));
            else
                emit dataChanged();
        } else {
            title->updateAnswer(detailId, ord, text, itemId, right);
            emit dataChanged();
        }
    }
    QDialog::accept();
}

void AnswerEdit::reject()
{
    QDialog::reject();
}

void AnswerEdit::chooseButtonClicked()
{
    const int itemId = pickQuestionBankItem(this);
    // A cancelled choice leaves the item id that was there.
    if (itemId != -1)
        ui->lineEditID2->setText(QString::number(itemId));
}

bool AnswerEdit::deleteCurrent()
{
    // Works on the detailId of the last setDetail() call, so that call must come first.
    return title && title->deleteAnswer(detailId);
}

} // namespace vq

#include "moc_AnswerEdit.cpp"
