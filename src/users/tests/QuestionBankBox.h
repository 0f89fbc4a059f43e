#ifndef VQ_QUESTIONBANKBOX_H
#define VQ_QUESTIONBANKBOX_H

#include <QMessageBox>

namespace vq {

// The message boxes of the question bank: no title, the parent the dialog
// that asks, run on the main window's dialog stack with the stays-on-top
// hints lifted. The button pressed.
int runQuestionBankBox(QWidget *parent, QMessageBox::Icon icon, const QString &text);

// "Opravdu chcete smazat označené položky?" with "Ano" (default) and "Ne":
// true only for "Ano".
bool confirmDeleteMarked(QWidget *parent);

} // namespace vq

#endif
