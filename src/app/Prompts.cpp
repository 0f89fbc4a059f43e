// The modal dialog protocol of the program: stays-on-top handling, the
// dialog stack and the wrappers around Qt's standard dialogs.
#include "app/Prompts.h"

#include "app/ModalSeam.h"
#include "app/PrefStore.h"
#include "mainwindow/CustomWindow.h"
#include "titledb/TitleContext.h"
#include "util/ConfinedFolder.h"
#include "util/PathConfinement.h"

#include <QApplication>
#include <QColorDialog>
#include <QDateTime>
#include <QDesktopWidget>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWindow>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

namespace vq {
namespace prompts {

static_assert(okButton == int(QMessageBox::Ok), "okButton is QMessageBox::Ok");
static_assert(yesNoButtons == int(QMessageBox::Yes | QMessageBox::No), "yesNoButtons is Yes | No");
static_assert(showDirsOnly == int(QFileDialog::ShowDirsOnly), "showDirsOnly is QFileDialog::ShowDirsOnly");

QList<QWidget *> dialogStack;
QList<QWidget *> pictureWindows;

namespace {

int staysOnTopTokenCounter = 0;
int staysOnTopSwitching = 0;

} // namespace

bool isSwitchingStaysOnTopHints()
{
    return staysOnTopSwitching > 0;
}

namespace {

QByteArray staysOnTopPropertyName(quint64 token)
{
    return QByteArrayLiteral("StaysOnTopHintCanceled") + QByteArray::number(token);
}

// A message box by the protocol of every wrapper: other windows lose their
// stays-on-top flag for the time of the box. The test seam answers in place
// of the box.
int dialogsMessageBox(const char *kind, QWidget *parent, const QString &title, const QString &text,
                      QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    const quint64 token = cancelStaysOnTopHints();
    int result;
    if (ModalSeam::isActive()) {
        ModalSeam::Request request;
        request.kind = QLatin1String(kind);
        request.title = title;
        request.text = text;
        request.buttons = int(buttons);
        request.defaultButton = int(defaultButton);
        result = ModalSeam::answer(request);
    } else if (qstrcmp(kind, "critical") == 0) {
        result = QMessageBox::critical(parent, title, text, buttons, defaultButton);
    } else if (qstrcmp(kind, "information") == 0) {
        result = QMessageBox::information(parent, title, text, buttons, defaultButton);
    } else if (qstrcmp(kind, "question") == 0) {
        result = QMessageBox::question(parent, title, text, buttons, defaultButton);
    } else {
        result = QMessageBox::warning(parent, title, text, buttons, defaultButton);
    }
    restoreStaysOnTopHints(token);
    return result;
}

// An input box the test seam answers: ok (when given) takes whether the answer
// accepts; the request comes back with the answer's value.
ModalSeam::Request dialogsInputThroughSeam(const char *kind, const QString &title, const QString &label,
                                           const QVariant &value, bool *ok,
                                           const QStringList &items = QStringList())
{
    ModalSeam::Request request;
    request.kind = QLatin1String(kind);
    request.title = title;
    request.text = label;
    request.value = value;
    request.items = items;
    ModalSeam::answer(request);
    if (ok)
        *ok = request.ok;
    return request;
}

} // namespace

QWidget *dialogParent()
{
    if (!isTouchInterface() || dialogStack.isEmpty())
        return nullptr;
    return dialogStack.last();
}

quint64 cancelStaysOnTopHints()
{
    quint64 token = 0;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!window->isVisible() || !(window->flags() & Qt::WindowStaysOnTopHint))
            continue;
        ++staysOnTopSwitching;
        window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
        window->show();
        --staysOnTopSwitching;
        if (token == 0) {
            do {
                ++staysOnTopTokenCounter;
            } while ((staysOnTopTokenCounter & 0xFFFFFF) == 0);
            token = (quint64(QDateTime::currentMSecsSinceEpoch()) << 24)
                    | quint64(staysOnTopTokenCounter & 0xFFFFFF);
        }
        window->setProperty(staysOnTopPropertyName(token).constData(), 1);
    }
    return token;
}

void restoreStaysOnTopHints(quint64 token)
{
    if (token == 0)
        return;
    const QByteArray name = staysOnTopPropertyName(token);
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->property(name.constData()).toInt() == 0)
            continue;
        window->setProperty(name.constData(), QVariant());
        if (window->isVisible() && !(window->flags() & Qt::WindowStaysOnTopHint)) {
            ++staysOnTopSwitching;
            window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
            window->show();
            --staysOnTopSwitching;
        }
    }
}

bool isTouchInterface()
{
    return prefs.flag(PrefFlag::tabletOpt);
}

int critical(QWidget *parent, const QString &title, const QString &text,
             int buttons, int defaultButton)
{
    return dialogsMessageBox("critical", parent, title, text, QMessageBox::StandardButtons(buttons),
                             QMessageBox::StandardButton(defaultButton));
}

int information(QWidget *parent, const QString &title, const QString &text,
                int buttons, int defaultButton)
{
    return dialogsMessageBox("information", parent, title, text, QMessageBox::StandardButtons(buttons),
                             QMessageBox::StandardButton(defaultButton));
}

int question(QWidget *parent, const QString &title, const QString &text,
             int buttons, int defaultButton)
{
    return dialogsMessageBox("question", parent, title, text, QMessageBox::StandardButtons(buttons),
                             QMessageBox::StandardButton(defaultButton));
}

int warning(QWidget *parent, const QString &title, const QString &text,
            int buttons, int defaultButton)
{
    return dialogsMessageBox("warning", parent, title, text, QMessageBox::StandardButtons(buttons),
                             QMessageBox::StandardButton(defaultButton));
}

QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                int options)
{
    const quint64 token = cancelStaysOnTopHints();
    QColor color;
    if (ModalSeam::isActive()) {
        const ModalSeam::Request answer = dialogsInputThroughSeam("getColor", title, QString(), initial, nullptr);
        color = answer.ok ? answer.value.value<QColor>() : QColor();
    } else {
        // The program's own dialog, never the desktop's: a native one is a
        // window the program cannot bring back over its main window after
        // a restore.
        color = QColorDialog::getColor(initial, parent, title,
                                       QColorDialog::ColorDialogOptions(options) | QColorDialog::DontUseNativeDialog);
    }
    restoreStaysOnTopHints(token);
    return color;
}

int getInt(QWidget *parent, const QString &title, const QString &label, int value,
           int min, int max, int step, bool *ok)
{
    const quint64 token = cancelStaysOnTopHints();
    int result;
    if (ModalSeam::isActive()) {
        const ModalSeam::Request answer = dialogsInputThroughSeam("getInt", title, label, value, ok);
        result = answer.ok ? qBound(min, answer.value.toInt(), max) : value;
    } else {
        result = QInputDialog::getInt(parent, title, label, value, min, max, step, ok, Qt::WindowFlags());
    }
    restoreStaysOnTopHints(token);
    return result;
}

double getDouble(QWidget *parent, const QString &title, const QString &label, double value,
                 double min, double max, int decimals, bool *ok)
{
    const quint64 token = cancelStaysOnTopHints();
    double result;
    if (ModalSeam::isActive()) {
        const ModalSeam::Request answer = dialogsInputThroughSeam("getDouble", title, label, value, ok);
        result = answer.ok ? qBound(min, answer.value.toDouble(), max) : value;
    } else {
        result = QInputDialog::getDouble(parent, title, label, value, min, max, decimals, ok,
                                         Qt::WindowFlags());
    }
    restoreStaysOnTopHints(token);
    return result;
}

QString getItem(QWidget *parent, const QString &title, const QString &label,
                const QStringList &items, int current, bool editable, bool *ok)
{
    const quint64 token = cancelStaysOnTopHints();
    QString result;
    if (ModalSeam::isActive()) {
        const ModalSeam::Request answer =
            dialogsInputThroughSeam("getItem", title, label, items.value(current), ok, items);
        result = answer.ok ? answer.value.toString() : items.value(current);
    } else {
        result = QInputDialog::getItem(parent, title, label, items, current, editable, ok,
                                       Qt::WindowFlags(), Qt::ImhNone);
    }
    restoreStaysOnTopHints(token);
    return result;
}

QString getText(QWidget *parent, const QString &title, const QString &label,
                int mode, const QString &text, bool *ok)
{
    const quint64 token = cancelStaysOnTopHints();
    QString result;
    if (ModalSeam::isActive()) {
        const ModalSeam::Request answer = dialogsInputThroughSeam("getText", title, label, text, ok);
        result = answer.ok ? answer.value.toString() : QString();
    } else {
        result = QInputDialog::getText(parent, title, label, QLineEdit::EchoMode(mode), text, ok, Qt::WindowFlags(),
                                       Qt::ImhNone);
    }
    restoreStaysOnTopHints(token);
    return result;
}

namespace {

// A file dialog the test seam answers: the answer's value is the chosen path
// or list of paths; an unanswered or refused request chooses nothing.
QVariant fileDialogThroughSeam(const QString &kind, const QString &caption, const QString &dir,
                               const QString &filter)
{
    ModalSeam::Request request;
    request.kind = kind;
    request.title = caption;
    request.text = filter;
    request.value = dir;
    ModalSeam::answer(request);
    return request.ok ? request.value : QVariant();
}

} // namespace

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter)
{
    if (ModalSeam::isActive())
        return fileDialogThroughSeam(QStringLiteral("getOpenFileName"), caption, dir, filter).toString();
    const quint64 token = cancelStaysOnTopHints();
    const QString path = QFileDialog::getOpenFileName(parent, caption, dir, filter);
    restoreStaysOnTopHints(token);
    return path;
}

QStringList getOpenFileNames(QWidget *parent, const QString &caption,
                             const QString &dir, const QString &filter)
{
    if (ModalSeam::isActive())
        return fileDialogThroughSeam(QStringLiteral("getOpenFileNames"), caption, dir, filter).toStringList();
    const quint64 token = cancelStaysOnTopHints();
    const QStringList paths = QFileDialog::getOpenFileNames(parent, caption, dir, filter);
    restoreStaysOnTopHints(token);
    return paths;
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter, int options)
{
    if (ModalSeam::isActive())
        return fileDialogThroughSeam(QStringLiteral("getSaveFileName"), caption, dir, filter).toString();
    const quint64 token = cancelStaysOnTopHints();
    const QString path = QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                                      QFileDialog::Options(options));
    restoreStaysOnTopHints(token);
    return path;
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir,
                             int options)
{
    if (ModalSeam::isActive())
        return fileDialogThroughSeam(QStringLiteral("getExistingDirectory"), caption, dir, QString()).toString();
    const quint64 token = cancelStaysOnTopHints();
    const QString path = QFileDialog::getExistingDirectory(parent, caption, dir, QFileDialog::Options(options));
    restoreStaysOnTopHints(token);
    return path;
}

namespace {

// A dialog run that the seam answers: the handler may fill the dialog's
// widgets; its answer becomes the dialog's result as if the user closed it.
int dialogsAnswerThroughSeam(QDialog *dialog, const QString &text = QString())
{
    ModalSeam::Request request;
    request.kind = QStringLiteral("dialog");
    request.title = dialog->windowTitle();
    request.text = text;
    request.dialog = dialog;
    const int result = ModalSeam::answer(request);
    dialog->setResult(result);
    return result;
}

} // namespace

int execInFrame(QDialog *dialog)
{
    const quint64 token = cancelStaysOnTopHints();
    QWidget *parent = dialogParent();
    CustomWindow *frame = new CustomWindow(parent, true);
    frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
    frame->setContent(dialog, dialog->windowTitle());
    frame->setMode(6);
    const QWidget *desktop = QApplication::desktop();
    frame->setGeometry(0, 0, desktop->width(), desktop->height());
    dialogStack.append(frame);
    dialog->setFocus(Qt::OtherFocusReason);
    QPointer<QDialog> hosted(dialog);
    if (ModalSeam::isActive()) {
        // The seam answers from inside the frame's run, as a user would: the
        // dialog finishes with the answer and the frame with the dialog.
        QPointer<CustomWindow> running(frame);
        QTimer::singleShot(0, frame, [hosted, running]() {
            if (!running)
                return;
            if (!hosted) {
                running->reject();
                return;
            }
            const int answer = dialogsAnswerThroughSeam(hosted);
            if (hosted)
                hosted->done(answer);
            else if (running)
                running->done(answer);
        });
    }
    const int result = frame->exec();
    if (parent) {
        if (auto *parentFrame = qobject_cast<CustomWindow *>(parent)) {
            if (QWidget *content = parentFrame->content())
                content->setFocus(Qt::OtherFocusReason);
        } else {
            parent->setFocus(Qt::OtherFocusReason);
        }
    }
    if (!dialogStack.isEmpty())
        dialogStack.removeLast();
    // The dialog outlives its frame: the caller reads its values and deletes it.
    if (hosted)
        hosted->setParent(nullptr);
    delete frame;
    restoreStaysOnTopHints(token);
    return result;
}

namespace {

// Ends a local loop when the watched dialog hides: closed, finished or
// cancelled.
class ProgressDialogHideWatcher : public QObject
{
public:
    explicit ProgressDialogHideWatcher(QEventLoop *loop) : loop(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            loop->quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *loop;
};

} // namespace

int runProgressDialog(QDialog *dialog)
{
    const quint64 token = cancelStaysOnTopHints();
    dialogStack.append(dialog);
    int result = 0;
    if (ModalSeam::isActive()) {
        QPointer<QDialog> running(dialog);
        QEventLoop loop;
        ProgressDialogHideWatcher watcher(&loop);
        dialog->installEventFilter(&watcher);
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        if (dialog->isVisible())
            loop.exec();
        if (running) {
            dialog->removeEventFilter(&watcher);
            result = dialog->result();
        }
    } else {
        result = dialog->exec();
    }
    dialogStack.removeOne(dialog);
    restoreStaysOnTopHints(token);
    return result;
}

int runDialog(QDialog *dialog)
{
    if (isTouchInterface())
        return execInFrame(dialog);
    return runOnDialogStack(dialog);
}

int runOnDialogStack(QDialog *dialog, const QString &seamText)
{
    const quint64 token = cancelStaysOnTopHints();
    dialogStack.append(dialog);
    const int result = ModalSeam::isActive() ? dialogsAnswerThroughSeam(dialog, seamText) : dialog->exec();
    if (!dialogStack.isEmpty())
        dialogStack.removeLast();
    restoreStaysOnTopHints(token);
    return result;
}

namespace {

// The folders themselves; everything outside reaches them through the
// accessors, which settle a follow still to run.
QString imageFolder;
QString audioFolder;
QString videoFolder;
QString flashFolder;
QString extFolder;

// The title's folders of a follow that is still to run; empty when none is.
QStringList &pendingFollowRoots()
{
    static QStringList roots;
    return roots;
}

struct FileDialogFolderKind {
    const char *name;
    QString *folder;
    bool followed;
};

QStringList &fileDialogPreviousRoots()
{
    static QStringList roots;
    return roots;
}

// A folder of the title, its links walked once for the questions about
// every kind, and only when a path lies inside it by its text: only such a
// path can lie inside it once the links are followed.
struct TitleRootFolder {
    QString base;
    std::optional<ConfinedFolder> walked;
};

QVector<TitleRootFolder> titleRootFolders(const QStringList &roots)
{
    QVector<TitleRootFolder> folders;
    folders.reserve(roots.size());
    for (const QString &root : roots)
        folders.append({absoluteCleanPath(root), std::nullopt});
    return folders;
}

// True when no name of joined (cleaned, below the folder by its text) below
// the folder is a link, up to the first that is not there, and the system
// could follow the folder's own links to get there: the path then lies
// below the folder once links are followed, wherever they take the folder
// itself, so the folder's own path need not be walked. False when a name
// below it is a link or cannot be looked at: the walk tells then.
bool belowWithoutLinks(const QString &joined, const QString &folder)
{
    const QStringList parts = joined.mid(folder.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    QString candidate = folder == QLatin1String("/") ? QString() : folder;
    for (const QString &part : parts) {
        candidate += QLatin1Char('/') + part;
        struct stat status;
        // A name that is not there has nothing below it that could be a
        // link; any other failure (no access, a loop) is left to the walk.
        if (::lstat(QFile::encodeName(candidate).constData(), &status) != 0)
            return errno == ENOENT || errno == ENOTDIR;
        if (S_ISLNK(status.st_mode))
            return false;
    }
    return true;
}

bool insideAnyFolder(const QString &path, QVector<TitleRootFolder> &roots)
{
    if (path.contains(QChar(0)))
        return false;
    for (TitleRootFolder &root : roots) {
        const QString joined = QDir::isAbsolutePath(path) ? QDir::cleanPath(path)
                                                          : QDir::cleanPath(root.base + QLatin1Char('/') + path);
        if (!confinementIsBelow(joined, root.base, true))
            continue;
        if (belowWithoutLinks(joined, root.base))
            return true;
        if (!root.walked)
            root.walked.emplace(root.base);
        if (root.walked->contains(path))
            return true;
    }
    return false;
}

// The open title's folder of a kind: the first of its folders (the home
// copy first) where the kind's folder holds anything, so that the dialog
// opens where the title's files are, not in a home copy's empty folder.
QString titleKindFolder(const QStringList &roots, const char *name)
{
    // A title of one folder has its kind's folder there, whatever it holds.
    if (roots.size() > 1) {
        for (const QString &root : roots) {
            const QDir folder(root + QLatin1String(name));
            if (folder.exists() && !folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot))
                return root + QLatin1String(name);
        }
    }
    return roots.first() + QLatin1String(name);
}

FileDialogFolderKind *fileDialogKinds()
{
    // In the order audio, ext, images, swf, video.
    static FileDialogFolderKind kinds[] = {
        {"audio", &audioFolder, false},
        {"ext", &extFolder, false},
        {"images", &imageFolder, false},
        {"swf", &flashFolder, false},
        {"video", &videoFolder, false},
    };
    return kinds;
}

void followTitleFolders(const QStringList &roots)
{
    QStringList &previous = fileDialogPreviousRoots();
    FileDialogFolderKind *kinds = fileDialogKinds();
    if (previous.isEmpty()) {
        for (int i = 0; i < 5; ++i)
            *kinds[i].folder = titleKindFolder(roots, kinds[i].name);
        previous = roots;
        return;
    }
    bool same = previous.size() == roots.size();
    for (int i = 0; same && i < roots.size(); ++i)
        same = isSameFolder(previous.at(i), roots.at(i));
    if (same)
        return;
    QVector<TitleRootFolder> rootFolders = titleRootFolders(roots);
    QVector<TitleRootFolder> previousFolders = titleRootFolders(previous);
    for (int i = 0; i < 5; ++i) {
        QString &folder = *kinds[i].folder;
        if (!folder.isEmpty() && insideAnyFolder(folder, rootFolders)) {
            kinds[i].followed = true;
        } else if (kinds[i].followed) {
            kinds[i].followed = false;
        } else if (!folder.isEmpty() && insideAnyFolder(folder, previousFolders)) {
            folder = titleKindFolder(roots, kinds[i].name);
        }
    }
    previous = roots;
}

} // namespace

void settleFileDialogFollow()
{
    QStringList &pending = pendingFollowRoots();
    if (pending.isEmpty())
        return;
    QStringList roots;
    roots.swap(pending);
    followTitleFolders(roots);
}

bool fileDialogFollowWaiting()
{
    return !pendingFollowRoots().isEmpty();
}

void followTitleInFileDialogs()
{
    settleFileDialogFollow();
    const QStringList roots = titlecontext::titleFileFolders();
    if (!roots.isEmpty())
        followTitleFolders(roots);
}

void followTitleInFileDialogsLater()
{
    settleFileDialogFollow();
    pendingFollowRoots() = titlecontext::titleFileFolders();
}

namespace {

// A folder as it stands once a follow still to run has run.
QString &settledFolder(QString &folder)
{
    settleFileDialogFollow();
    return folder;
}

} // namespace

QString &imageFileDialogPath()
{
    return settledFolder(imageFolder);
}

QString &audioFileDialogPath()
{
    return settledFolder(audioFolder);
}

QString &soundFileDialogPath()
{
    return audioFileDialogPath();
}

QString &videoFileDialogPath()
{
    return settledFolder(videoFolder);
}

QString &flashFileDialogPath()
{
    return settledFolder(flashFolder);
}

QString &mediaFileDialogPath()
{
    return flashFileDialogPath();
}

QString &extFileDialogPath()
{
    return settledFolder(extFolder);
}

} // namespace prompts
} // namespace vq
