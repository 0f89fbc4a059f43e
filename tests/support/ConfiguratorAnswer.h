#ifndef VQTEST_CONFIGURATORANSWER_H
#define VQTEST_CONFIGURATORANSWER_H

class QDialog;
class QString;
class QLineEdit;
class QString;
class QWidget;
class QWizard;
class QWizardPage;

// The header and task line edits of an exercise configurator: the stand-in
// form's or the configurator's own, whichever it has; null for neither.
QLineEdit *configuratorEdit(QWidget *dialog, const char *formName, const char *ownName);
// The task line of a configurator under any of its names ("taskEdit",
// "todoText", or "taskText" where the template names it so; game 2's "header").
QLineEdit *configuratorTaskEdit(QWidget *dialog);

// A configurator whose OK waits for a first answer (the number line's) gets
// one by its "Nový", as its author would add it.
void addFirstAnswer(QWidget *dialog);

// Gives a configurator the least a playable game takes where it has none
// yet: a word to eat (game 1), the page's first picture to find (game 2,
// where the page holds one), additions to ask (game 3), a text to read
// (game 4), a level with a card the pupil is told (game 5), a text with a
// gap (game 6), answer cards in every level (game 7), a ticked card in every
// deck (game 8), a word in every level (game 10), a picture on every card
// (game 11), a pair of cards with words (template 7), an item sorted into a
// container (template 8), a picture on a path (template 10), a question with
// a right answer (templates 11 and 24), a word with a clue (template 12), a
// picture to uncover (template 13), a question with its right letter
// (template 14), a gap (template 17), a word (template 19), an example
// (template 20), an example with pictures on its cards (template 21), a path
// tile on the board (template 22), a text level (template 23). Others stay
// as they are.
void fillConfiguratorContent(QDialog *dialog);

// A picture item on the open title's active page (no file behind it), the
// object a game-2 configurator is given to find; its id, -1 when none was
// made.
int addPagePicture();

// Closes a configurator that has no button box as its author would: with
// its own "OK" (the push button "saveButton") or by rejecting it.
void closeConfigurator(QDialog *dialog, bool accept);

// Gives a wizard's content page the least a playable exercise takes where
// it has none yet: a card pair with words (memory cards), a word with a clue
// (crossword), a word (hangman), a right answer (quiz question), a marked
// word (gap text, animated fill-in), a picture on a path (scene), a picture
// to uncover, a question with its right letter (secret-word quiz), an answer
// (number line), an item sorted into a container (sorting). Other pages stay
// as they are.
void fillWizardContent(QWizardPage *page);

// Answers a template wizard as its author would: the header and task on its
// page Name where it has one, then Finish (walking by Next to the page that
// offers it, without opening the configurator) or Cancel.
void finishWizard(QWizard *wizard, const QString &header, const QString &task, bool accept);

// The configurators with a header dialog (game 1, the blinking text and
// the others) keep their header and task in it, written only with
// "Zobrazit záhlaví": sets both and checks it. False for any other dialog.
bool fillGame1Header(QWidget *dialog, const QString &header, const QString &task);

// Game 3 keeps its start-screen title and task in its own lines, game 4 in
// its header dialog (with "Zobrazit záhlaví" checked): sets both. False for
// any other dialog.
bool fillGame34Header(QWidget *dialog, const QString &header, const QString &task);

#endif
