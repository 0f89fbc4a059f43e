#ifndef VQTEST_CONFIGURATORANSWER_H
#define VQTEST_CONFIGURATORANSWER_H

class QDialog;
class QLineEdit;
class QWidget;

// The header and task line edits of an exercise configurator: the stand-in
// form's or the configurator's own, whichever it has; null for neither.
QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName);

// Closes a configurator that has no button box as its author would: with
// its own "OK" (the push button "saveButton") or by rejecting it.
void closeConfigurator(QDialog *dialog, bool accept);

#endif
