/*
 * Builds the question bank's message boxes on the stack and hands them to the shared dialog
 * runner, whose result is the button pressed.
 */
#include "users/tests/QuestionBankBox.h"

#include "app/Prompts.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace vq {

int runQuestionBankBox(QWidget *parent, QMessageBox::Icon icon, const QString &text)
{
    QMessageBox box(icon, QString(), text, QMessageBox::Ok, parent);
    return prompts::runOnDialogStack(&box);
}

bool confirmDeleteMarked(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, QString(),
                    QCoreApplication::translate("vq::QuestionBank", "Opravdu chcete smazat označené položky?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    // The buttons are labelled by hand, so their text does not depend on Qt's own translations.
    box.button(QMessageBox::Yes)->setText(QCoreApplication::translate("vq::QuestionBank", "Ano"));
    box.button(QMessageBox::No)->setText(QCoreApplication::translate("vq::QuestionBank", "Ne"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape or closing the box counts as No, the only button with a rejecting role.
    return prompts::runOnDialogStack(&box) == QMessageBox::Yes;
}

} // namespace vq
