#ifndef VQTEST_CONFIGURATORANSWER_H
#define VQTEST_CONFIGURATORANSWER_H

class QDialog;
class QString;
class QLineEdit;
class QString;
class QWidget;
class QWizard;

// The header and task line edits of an exercise configurator: the stand-in
// form's or the configurator's own, whichever it has; null for neither.
QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName);
// The task line of a configurator under any of its names ("taskEdit",
// "todoText", or "taskText" where the template names it so).
QLineEdit *configuratorTaskEdit(QWidget *dialog);

// A configurator whose OK waits for a first answer (the number line's) gets
// one by its "Nový", as its author would add it.
void addFirstAnswer(QWidget *dialog);

// Closes a configurator that has no button box as its author would: with
// its own "OK" (the push button "saveButton") or by rejecting it.
void closeConfigurator(QDialog *dialog, bool accept);

// Answers a template wizard as its author would: the header and task on its
// page Name where it has one, then Finish (walking by Next to the page that
// offers it, without opening the configurator) or Cancel.
void finishWizard(QWizard *wizard, const QString &header, const QString &task, bool accept);

// The game-1, game-5 and blinking-text configurators keep their header and task in
// their header dialog, written only with "Zobrazit záhlaví": sets both and
// checks it. False for any other dialog.
bool fillGame1Header(QWidget *dialog, const QString &header, const QString &task);

#endif
