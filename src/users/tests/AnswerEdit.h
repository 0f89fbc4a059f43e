#ifndef VQ_ANSWEREDIT_H
#define VQ_ANSWEREDIT_H

#include "users/table/TableDetailDialog.h"

#include <QPointer>

#include <memory>

class QIntValidator;

namespace Ui {
class answerEditDialog;
}

namespace vq {

class VarnelFile;

// "Editace odpovědi": one answer of one question. detailId below 1 makes a
// new answer of the question given at construction; without a title the
// editor writes nothing.
class AnswerEdit : public TableDetailDialog
{
    Q_OBJECT

public:
    AnswerEdit(int questionId, VarnelFile *title, QWidget *parent = nullptr);
    ~AnswerEdit() override;

    // Deletes the answer detailId; false without a title or when it failed.
    bool deleteCurrent();
    int questionId() const { return questId; }

public slots:
    void detailExec();
    void accept() override;
    void reject() override;
    void chooseButtonClicked();

signals:
    // An answer was inserted or updated.
    void dataChanged();

private:
    void clearFields();

    std::unique_ptr<Ui::answerEditDialog> ui;
    QPointer<VarnelFile> title;
    QIntValidator *validator = nullptr;
    int questId = -1;
};

// A number field of the question bank editors: base 10, 0 when empty or not
// a number.
int questionBankNumber(const QString &text);
// The item that the user chooses in the title's item picker, -1 when none.
int pickQuestionBankItem(QWidget *parent);

} // namespace vq

#endif
