#ifndef VQ_PROMPTS_H
#define VQ_PROMPTS_H

#include <QList>
#include <QString>

class QColor;
class QDialog;
class QStringList;
class QWidget;

namespace vq {


// Every modal run of the program: message boxes, input boxes, colour and file
// choosers and the program's own dialogs. Each lifts the stays-on-top flag of
// the other windows while it runs and keeps the stack of running dialogs; the
// test seam (app/ModalSeam.h) answers in place of the user. The buttons and
// options are the values of the Qt enums they name (QMessageBox::Ok, ...),
// kept as int so that this header needs no dialog header.
namespace prompts {

// The values of QMessageBox::Ok and of QMessageBox::Yes | QMessageBox::No.
constexpr int okButton = 0x00000400;
constexpr int yesNoButtons = 0x00004000 | 0x00010000;
// The value of QFileDialog::ShowDirsOnly.
constexpr int showDirsOnly = 0x00000001;

// The dialogs running now, the innermost last.
extern QList<QWidget *> dialogStack;
// The picture windows that run modally, while they run.
extern QList<QWidget *> pictureWindows;
// The parent for a new dialog: the running dialog in the touch interface,
// else none.
QWidget *dialogParent();
bool isTouchInterface();

// Lifts the stays-on-top flag of every visible top-level window that has it;
// the token (0: none had it) gives them their flag back.
quint64 cancelStaysOnTopHints();
void restoreStaysOnTopHints(quint64 token);
// True while those two show windows again with a changed hint: such a show
// is no new opening of the window.
bool isSwitchingStaysOnTopHints();

int critical(QWidget *parent, const QString &title, const QString &text, int buttons = okButton,
             int defaultButton = 0);
int information(QWidget *parent, const QString &title, const QString &text, int buttons = okButton,
                int defaultButton = 0);
int question(QWidget *parent, const QString &title, const QString &text, int buttons = yesNoButtons,
             int defaultButton = 0);
int warning(QWidget *parent, const QString &title, const QString &text, int buttons = okButton,
            int defaultButton = 0);
QColor getColor(const QColor &initial, QWidget *parent, const QString &title, int options = 0);
int getInt(QWidget *parent, const QString &title, const QString &label, int value, int min, int max,
           int step, bool *ok);
double getDouble(QWidget *parent, const QString &title, const QString &label, double value, double min,
                 double max, int decimals, bool *ok);
QString getItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                int current, bool editable, bool *ok);
// mode is a QLineEdit::EchoMode.
QString getText(QWidget *parent, const QString &title, const QString &label, int mode,
                const QString &text, bool *ok);
// File choosers: the path (or paths) chosen, empty when cancelled. The seam
// answers them as input boxes (kinds "getOpenFileName", "getOpenFileNames",
// "getSaveFileName" and "getExistingDirectory", the start folder or the
// proposed path as initial value). options are QFileDialog::Options.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QStringList getOpenFileNames(QWidget *parent, const QString &caption, const QString &dir,
                             const QString &filter);
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        int options = 0);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                             int options = showDirsOnly);

// Runs the dialog in a frameless frame the size of the desktop (the touch
// interface); the dialog outlives its frame.
int execInFrame(QDialog *dialog);
// Runs a dialog of the program modally by the protocol every call site
// follows: inside the touch frame in the touch interface, otherwise on the
// dialog stack with the stays-on-top hints lifted. Returns its result code.
int runDialog(QDialog *dialog);
// The same outside the touch frame: the dialog runs on the dialog stack
// with the stays-on-top hints lifted. Under the test seam the request
// carries seamText as the dialog's text.
int runOnDialogStack(QDialog *dialog, const QString &seamText = QString());
// A progress dialog that works through its steps by itself and asks
// nothing: modal on the dialog stack, never in the touch frame. Under the
// modal seam it runs shown in a local loop until it hides, since there is
// no answer to give for it. Returns its result code.
int runProgressDialog(QDialog *dialog);

// The folders the file dialogs of each kind of media open in next; they
// follow the open title (followTitleInFileDialogs, from setDocFolder). Each
// settles a follow that is still to run before it hands out its folder.
QString &imageFileDialogPath();
QString &audioFileDialogPath();
// The same folder under the name the sound dialogs use.
QString &soundFileDialogPath();
QString &videoFileDialogPath();
QString &flashFileDialogPath();
// The same folder under the name the animation choosers use: flash, HTML
// and video files of the main window share it.
QString &mediaFileDialogPath();
QString &extFileDialogPath();
// The folders inside the previous title's folder move to the same place in
// the open title's; one the user chose inside the open title stays. A follow
// still to run runs first.
void followTitleInFileDialogs();
// The same follow for the title's folders as they are now, run later: when
// one of the folders above is asked for, at the next follow, or at
// settleFileDialogFollow, whichever comes first. Its result is the one the
// follow would have had now.
void followTitleInFileDialogsLater();
// Runs the follow still to run, if any.
void settleFileDialogFollow();
// True while a follow is still to run.
bool fileDialogFollowWaiting();

} // namespace prompts

} // namespace vq

#endif
