// The start-up login on a real X display. The real program is started
// without a title: the student login comes up over the program's shown
// window, and Escape there ends the program with exit code 0. Then, in this
// process, the main window's own modal runs are driven with real key and
// mouse events: a student whom the local user registry knows logs in offline
// and becomes the current student, a local administrator logs in through the
// Login action, and Escape in the start-up login ends the process with 0.
// Last, a student's run of the real program against the stand-in service and
// a loopback documents server: the library lists, searches, sorts, downloads
// and opens a title, read off the screen by OCR; the next start offers a newer
// version and fetches it, the one after lists the title as up to date and
// uninstalls it, and Escape there ends the program with 0 after "Ukončit?".
// More runs of the library: list records that climb out of the documents
// folder or go deeper warn and make no row; an uninstall leaves what links
// inside the title point at and the other title named as its workbook
// folder; with the service stopped the title list's failure closes the
// library with "Ukončit?"; and the partial removals of "Odstranit titul",
// read back from the title folder.
#include "XdoDriver.h"
#include "DeletableTitle.h"
#include "FakeWsService.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "RunWithTimeout.h"
#include "StoredStudent.h"
#include "WaitUntil.h"
#include "XdoSearch.h"
#include "TempTitleDir.h"
#include "../titledb/SqliteCli.h"

#include "app/IniFile.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "templates/common/CenterWidget.h"
#include "titledb/TitleContext.h"
#include "titles/CommonDocIndexData.h"
#include "titles/CommonDocIndexTV.h"
#include "titles/DelTitle.h"
#include "titles/DownloadTitle2.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentDocIndexModel.h"
#include "titles/StudentTabIndex.h"
#include "users/BasicLoginDialog.h"
#include "users/LoginDialog.h"
#include "users/UserRegistry.h"
#include "util/RequestToken.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

int exitCodeSeen = -1;
void loginXvfbExitHook(int code)
{
    exitCodeSeen = code;
}

// Answers the real modal windows of the program one after another: each
// step waits for the active modal window of its title and acts on it with
// real input events. A window that is not the next step's is left alone: it
// may be a dialog active again between two of its own boxes while it waits
// for the service, and a key pressed there would give its call up. Only a
// window that stays the active one unanswered for the whole deadline is
// closed, so that a test never stays waiting in a modal loop. The windows
// met are kept in order, each once.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget *)>;

    void expect(const QString &title, const Action &action) { steps.append({title, action}); }
    const QStringList &seen() const { return titles; }
    bool done() const { return steps.isEmpty(); }

    // The windows met, the step still awaited and the window active last,
    // for a failure message.
    QString report() const
    {
        QString text = titles.join(QStringLiteral(", "));
        if (!steps.isEmpty())
            text += QStringLiteral("; still awaited: ") + steps.first().first;
        if (current)
            text += QStringLiteral("; active last: %1 (for %2 ms)").arg(current->windowTitle()).arg(activeFor.elapsed());
        return text;
    }

    void start()
    {
        connect(&timer, &QTimer::timeout, this, &ModalDriver::tick);
        timer.start(50);
    }

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal != current) {
            current = modal;
            activeFor.start();
            if (!met.contains(modal)) {
                met.append(modal);
                titles.append(modal->windowTitle());
            }
        }
        if (!answered.contains(modal) && !steps.isEmpty() && steps.first().first == modal->windowTitle()) {
            answered.append(modal);
            act(modal, steps.takeFirst().second);
            return;
        }
        if (activeFor.elapsed() > vqtest::waitMs) {
            titles.append(QStringLiteral("(closed at the deadline) ") + modal->windowTitle());
            activeFor.restart();
            act(modal, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        }
    }

    void act(QWidget *modal, const Action &action)
    {
        // Acted on after this tick: the action may start the next modal
        // run, and a timer does not fire again while its own slot runs.
        QPointer<QWidget> target(modal);
        QTimer::singleShot(0, this, [target, action] {
            if (target)
                action(target);
        });
    }

    QList<QPair<QString, Action>> steps;
    QStringList titles;
    QTimer timer;
    QList<QPointer<QWidget>> met;
    QList<QPointer<QWidget>> answered;
    QPointer<QWidget> current;
    QElapsedTimer activeFor;
};

void typeInto(QLineEdit *edit, const QString &text)
{
    // The login fields take the focus only from a click.
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestLoginXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void programStartsWithLoginAndEscapeEndsItWithZero();
    void studentLogsInFromRegistryWithKeys();
    void localAdministratorLogsInThroughLoginAction();
    void escapeInStartupLoginEndsWithZero();
    void programTakesKnownStudentAndShowsItsWindow();
    void programLogsStudentInAtServiceAndCompletesNextTime();
    void programRefusesLoginWithServiceStopped_data();
    void programRefusesLoginWithServiceStopped();
    void programLibraryListsDownloadsAndOpensTitle();
    void programLibraryRefusesStrayRecordsAndUninstallsInside();
    void programLibraryWithServiceStoppedAsksBeforeEnding();
    void programLibraryRemovesPartsOfTitle_data();
    void programLibraryRemovesPartsOfTitle();

private:
    // The window's place and size on the X screen once Qt stops moving it.
    QRect windowRect(const QString &id);
    // The text that OCR reads in the part of the screen, without accents
    // and in small letters; empty when the tools failed (lastError).
    QString screenText(const QRect &area);
    // Waits until the text read in the area holds every one of wanted and
    // none of unwanted; false with what was read last in lastError.
    bool waitForScreenText(const QRect &area, const QStringList &wanted, const QStringList &unwanted = QStringList());
    // Waits until OCR reads first before second in the area.
    bool waitForScreenOrder(const QRect &area, const QString &first, const QString &second);
    bool clickAt(const QPoint &at);
    // Starts the real program, logs the student in and waits for the
    // library; its X id, empty when it did not show (lastError says why).
    QString studentAtLibrary(const QString &login, const QString &password);
    // Starts the real program and logs the student in; false (lastError
    // says why) when the login could not be typed.
    bool studentLogsIn(const QString &login, const QString &password);
    // Where the login and password fields of the program's login window are
    // on the screen: the same form laid out here at that window's size.
    bool fieldPlaces(const QString &dialog, QPoint &loginAt, QPoint &passwordAt);
    // Clicks at the place, empties the field there and types the text.
    bool typeAt(const QPoint &at, const QString &text);
    // Logs in through the program's login window and closes the title index
    // that follows; false (lastError says why) when it went otherwise.
    bool studentLogsInThenIndexCloses(const QString &loginKeys, const QString &password);
    // Without a title the student's library "Moje tituly a úkoly" follows the
    // login. Closes it as a user would: the connection failure of its title
    // list answered, Escape on the library, "Ukončit?" answered Yes; true
    // when the program then ended with exit code 0.
    bool libraryClosesProgram();
    // The same, the library and the boxes answered named in met in the order
    // they showed; without sendEscape the program must close the library
    // itself.
    bool libraryClosesProgram(QStringList &met, bool sendEscape);
    // Starts the fake service for a student's login with the list as its
    // titles; false when it did not start.
    bool serveList(vqtest::FakeWsService &service, const QString &list);
    // Starts the real program without arguments and waits for its student
    // login window; its X id, empty when it did not show.
    QString startProgramAtLogin();
    bool xdo(const QStringList &args);
    int runTool(const QString &program, const QStringList &args, int ms, QString *out = nullptr);
    // The visible windows of the process, id to name.
    QMap<QString, QString> visibleWindows(qint64 pid);
    // The first visible window whose whole name is the text; empty when
    // none appeared in time (lastError then says what was shown).
    QString findWindow(const QString &name);
    QString lastError;
    std::unique_ptr<QProcess> program;
    vq::MainWindow *window = nullptr;
};

void TestLoginXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    QVERIFY2(runTool(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")}, vqtest::waitMs) == 0,
             qPrintable(lastError));
}

void TestLoginXvfb::cleanup()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

int TestLoginXvfb::runTool(const QString &name, const QStringList &args, int ms, QString *out)
{
    return vqtest::runWithTimeout(name, args, ms, out, nullptr, &lastError);
}

QMap<QString, QString> TestLoginXvfb::visibleWindows(qint64 pid)
{
    QMap<QString, QString> windows;
    QStringList ids;
    vqtest::waitUntil([&]() {
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), QString::number(pid)}, &ids);
    });
    for (const QString &id : ids) {
        QString name;
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, vqtest::waitMs, &name);
        windows.insert(id, name.trimmed());
    }
    return windows;
}

QString TestLoginXvfb::findWindow(const QString &name)
{
    QStringList ids;
    QString problem;
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QLatin1Char('^') + name + QLatin1Char('$')};
    if (vqtest::waitUntil([&]() { return vqtest::xdoSearch(criteria, &ids, &problem) && !ids.isEmpty(); }))
        return ids.first();
    lastError = QStringLiteral("no window \"%1\"; the program's: %2").arg(name, QStringList(visibleWindows(program->processId()).values()).join(QStringLiteral(", ")));
    if (!problem.isEmpty())
        lastError += QStringLiteral("; xdotool: ") + problem;
    return QString();
}

bool TestLoginXvfb::xdo(const QStringList &args)
{
    lastError.clear();
    return runTool(QStringLiteral("xdotool"), vqtest::xdoArguments(args), vqtest::waitMs) == 0;
}

QString TestLoginXvfb::startProgramAtLogin()
{
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), QStringList());
    if (!program->waitForStarted(vqtest::waitMs))
        return QString();
    return findWindow(QStringLiteral("Přihlášení studenta"));
}

void TestLoginXvfb::programStartsWithLoginAndEscapeEndsItWithZero()
{
    // The student login comes up by itself, over the program's window.
    const QString dialog = startProgramAtLogin();
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("the student login did not show: ") + lastError));
    const qint64 pid = program->processId();
    const QMap<QString, QString> shown = visibleWindows(pid);
    const QString names = QStringList(shown.values()).join(QStringLiteral(", "));
    QCOMPARE(shown.values().count(QStringLiteral("Přihlášení studenta")), 1);
    // The main window, shown before the login.
    QVERIFY2(shown.size() == 2, qPrintable(names));

    // Escape, sent as an X key event to the focused login window.
    QVERIFY2(runTool(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog},
                     vqtest::waitMs) == 0,
             qPrintable(lastError));
    QVERIFY2(runTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Escape")}, vqtest::waitMs) == 0,
             qPrintable(lastError));
    if (!program->waitForFinished(vqtest::waitMs))
        QFAIL(qPrintable(QStringLiteral("the program did not end after Escape; shown: ")
                         + QStringList(visibleWindows(pid).values()).join(QStringLiteral(", "))));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}

void TestLoginXvfb::studentLogsInFromRegistryWithKeys()
{
    window = vq::MainWindow::instance();
    vq::MainWindow::setExitProcessHook(&loginXvfbExitHook);
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());   // the service cannot be reached
    QVERIFY(vqtest::storeStudent(4711, "jana.novak", "jana@skola.cz", QStringLiteral("tajne heslo 7")));
    window->setCurrentUser(vq::FileUser(), QString());
    exitCodeSeen = -1;

    ModalDriver driver;
    driver.expect(QStringLiteral("Přihlášení studenta"), [](QWidget *w) {
        auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
        QVERIFY(dialog);
        QCOMPARE(dialog->passwd->echoMode(), QLineEdit::Password);
        typeInto(dialog->login, QStringLiteral("jana@skola.cz"));
        typeInto(dialog->passwd, QStringLiteral("tajne heslo 7"));
        QTest::keyClick(dialog->passwd, Qt::Key_Return);
    });
    driver.start();
    window->startupLogin();

    // The after-login requests meet the outage the offline login already
    // stood for and say nothing more.
    QVERIFY2(driver.done(), qPrintable(driver.report()));
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("Přihlášení studenta")});
    QCOMPARE(exitCodeSeen, -1);
    const vq::FileUser user = window->currentUser();
    QCOMPARE(user.login, QStringLiteral("jana.novak"));
    QCOMPARE(user.login2, QStringLiteral("jana@skola.cz"));
    QCOMPARE(user.role, QStringLiteral("student"));
    // Let in by the registry, not logged in at the service.
    QVERIFY(!user.remote);
    QCOMPARE(user.id, 4711);
    QCOMPARE(user.passwd, QString::fromLatin1(vq::md5Hex(QStringLiteral("tajne heslo 7"))));
    QCOMPARE(window->formAction("actionRemote")->toolTip(), QStringLiteral("Odhlásit se"));
    QCOMPARE(vq::currentUser().name, QStringLiteral("skola.admin"));
}

void TestLoginXvfb::localAdministratorLogsInThroughLoginAction()
{
    QVERIFY(window);
    // Nobody is logged in; the administrator account the student login left
    // is the local user offered beside the anonymous user.
    window->setCurrentUser(vq::FileUser(), QString());
    ModalDriver driver;
    driver.expect(QStringLiteral("Přihlášení"), [](QWidget *w) {
        auto *dialog = qobject_cast<vq::LoginDialog *>(w);
        QVERIFY(dialog);
        const QList<QListWidgetItem *> items =
            dialog->loginList->findItems(QStringLiteral("admin@skola.cz"), Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        dialog->serverLoginCheck->setChecked(false);
        dialog->loginList->setCurrentItem(items.first());
        QTest::mouseClick(dialog->loginButton, Qt::LeftButton);
    });
    driver.expect(QStringLiteral("Heslo pro uživatele: admin@skola.cz"), [](QWidget *w) {
        auto *prompt = qobject_cast<vq::PasswordDialog *>(w);
        QVERIFY(prompt);
        QTest::keyClicks(prompt->passwordEdit, QStringLiteral("adminheslo"));
        QTest::keyClick(prompt->passwordEdit, Qt::Key_Return);
    });
    driver.expect(QStringLiteral("Varování"), [](QWidget *w) { QTest::keyClick(w, Qt::Key_Return); });
    driver.expect(QStringLiteral("Chyba spojení"), [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    driver.start();
    window->on_actionLogin_triggered();

    QVERIFY2(driver.done(), qPrintable(driver.report()));
    const vq::FileUser user = window->currentUser();
    QCOMPARE(user.login, QStringLiteral("skola.admin"));
    QCOMPARE(user.role, QStringLiteral("admin"));
    QVERIFY(!user.remote);
}

void TestLoginXvfb::escapeInStartupLoginEndsWithZero()
{
    QVERIFY(window);
    exitCodeSeen = -1;
    ModalDriver driver;
    driver.expect(QStringLiteral("Přihlášení studenta"), [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
    driver.start();
    window->startupLogin();
    QVERIFY2(driver.done(), qPrintable(driver.report()));
    QCOMPARE(driver.seen(), QStringList{QStringLiteral("Přihlášení studenta")});
    QCOMPARE(exitCodeSeen, 0);
    // The user stays as before: nothing was taken from the cancelled dialog.
    QCOMPARE(window->currentUser().login, QStringLiteral("skola.admin"));
}

void TestLoginXvfb::programTakesKnownStudentAndShowsItsWindow()
{
    QVERIFY(window);
    // The student the earlier case stored is in this sandbox's registry,
    // which the program reads too.
    const QString dialog = startProgramAtLogin();
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("the student login did not show: ") + lastError));
    const qint64 pid = program->processId();
    QPoint loginAt;
    QPoint passwordAt;
    QVERIFY2(fieldPlaces(dialog, loginAt, passwordAt), qPrintable(lastError));
    QVERIFY2(typeAt(loginAt, QStringLiteral("jana@skola.cz")), qPrintable(lastError));
    QVERIFY2(typeAt(passwordAt, QStringLiteral("tajne heslo 7")), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Return")}), qPrintable(lastError));

    // Offline: the after-login requests meet no connection and say so; the
    // login itself stands, and the program's window comes up after it.
    const QString failure = findWindow(QStringLiteral("Chyba spojení"));
    QVERIFY2(!failure.isEmpty(), qPrintable(lastError));
    QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), failure}));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Escape")}));
    QStringList names;
    vqtest::waitUntil([&]() {
        names = visibleWindows(pid).values();
        names.removeAll(QStringLiteral("Chyba spojení"));
        return !names.isEmpty();
    });
    QVERIFY2(!names.isEmpty(), qPrintable(QStringLiteral("no window after the login; the program %1")
                                              .arg(program->state() == QProcess::NotRunning
                                                       ? QStringLiteral("ended with %1").arg(program->exitCode())
                                                       : QStringLiteral("runs"))));
    QVERIFY2(!names.contains(QStringLiteral("Přihlášení studenta")), qPrintable(names.join(QStringLiteral(", "))));
    QCOMPARE(program->state(), QProcess::Running);

    // Without a title the library comes next; closing it without opening
    // one ends the program with exit code 0.
    QVERIFY2(libraryClosesProgram(), qPrintable(lastError));
}

bool TestLoginXvfb::libraryClosesProgram()
{
    QStringList met;
    return libraryClosesProgram(met, true);
}

bool TestLoginXvfb::libraryClosesProgram(QStringList &met, bool sendEscape)
{
    const qint64 pid = program->processId();
    const QString library = QStringLiteral("Moje tituly a úkoly");
    bool librarySeen = false;
    bool escapeSent = false;
    QStringList shown;
    const bool ended = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning)
            return true;
        const QMap<QString, QString> windows = visibleWindows(pid);
        shown = windows.values();
        const auto act = [&](const QString &name, const QString &key) {
            const QString id = windows.key(name);
            return !id.isEmpty() && xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id})
                   && xdo({QStringLiteral("key"), key});
        };
        if (!librarySeen && shown.contains(library)) {
            librarySeen = true;
            met << library;
        }
        for (const QString &box : {QStringLiteral("Chyba spojení"), QStringLiteral("Ukončit?")})
            if (act(box, QStringLiteral("Return"))) {
                met << box;
                // An Escape sent while the box was coming is lost with it.
                escapeSent = false;
                return false;
            }
        if (sendEscape && !escapeSent && act(library, QStringLiteral("Escape")))
            escapeSent = true;
        return false;
    });
    if (!ended || !librarySeen) {
        lastError = QStringLiteral("%1; shown last: %2")
                        .arg(ended ? QStringLiteral("the library never showed") : QStringLiteral("the program still runs"),
                             shown.join(QStringLiteral(", ")));
        return false;
    }
    if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0) {
        lastError = QStringLiteral("the program ended with %1").arg(program->exitCode());
        return false;
    }
    return true;
}

bool TestLoginXvfb::fieldPlaces(const QString &dialog, QPoint &loginAt, QPoint &passwordAt)
{
    // Its place and size as the X server has them once Qt stops adjusting
    // them: the same on two reads.
    QString out;
    QString previous;
    if (!vqtest::waitUntil([&]() {
            previous = out;
            return runTool(QStringLiteral("xdotool"),
                           {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), dialog}, vqtest::waitMs,
                           &out)
                       == 0
                   && out == previous;
        })) {
        lastError = QStringLiteral("the login window did not settle: ") + out + lastError;
        return false;
    }
    QHash<QString, int> geometry;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            geometry.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    vq::BasicLoginDialog form(nullptr);
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();
    form.resize(geometry.value(QStringLiteral("WIDTH")), geometry.value(QStringLiteral("HEIGHT")));
    QCoreApplication::sendPostedEvents();
    if (form.layout())
        form.layout()->activate();
    const QPoint origin(geometry.value(QStringLiteral("X")), geometry.value(QStringLiteral("Y")));
    loginAt = origin + form.login->mapTo(&form, form.login->rect().center());
    passwordAt = origin + form.passwd->mapTo(&form, form.passwd->rect().center());
    form.hide();
    return true;
}

bool TestLoginXvfb::typeAt(const QPoint &at, const QString &text)
{
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")})
           && xdo({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")})
           && xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

bool TestLoginXvfb::studentLogsInThenIndexCloses(const QString &loginKeys, const QString &password)
{
    const QString dialog = startProgramAtLogin();
    if (dialog.isEmpty()) {
        lastError = QStringLiteral("the student login did not show: ") + lastError;
        return false;
    }
    QPoint loginAt;
    QPoint passwordAt;
    if (!fieldPlaces(dialog, loginAt, passwordAt) || !typeAt(loginAt, loginKeys) || !typeAt(passwordAt, password)
        || !xdo({QStringLiteral("key"), QStringLiteral("Return")}))
        return false;
    // Without a title the library follows the login; closing it ends the
    // program with exit code 0.
    return libraryClosesProgram();
}

void TestLoginXvfb::programLogsStudentInAtServiceAndCompletesNextTime()
{
    const QString password = QStringLiteral("Petrovo heslo 9");
    const QString digest = QString::fromLatin1(vq::md5Hex(password));
    const QString adminDigest = QString::fromLatin1(vq::md5Hex(QStringLiteral("spravce 1")));
    vqtest::FakeWsService service;
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    vq::settingsStore()->remove(QStringLiteral("studentUserName"));
    vq::settingsStore()->sync();
    // The program keeps a debug log in these runs.
    const QString debugFile = QDir::current().absoluteFilePath(QStringLiteral("login-debug.log"));
    QFile::remove(debugFile);
    QFile ini(vq::iniFilePath());
    QVERIFY(QDir().mkpath(QFileInfo(ini.fileName()).absolutePath()));
    const bool hadIni = ini.exists();
    QByteArray oldIni;
    if (hadIni) {
        QVERIFY(ini.open(QIODevice::ReadOnly));
        oldIni = ini.readAll();
        ini.close();
    }
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(oldIni + "\n[vqcfg]\ndebug=1\ndebugFile=" + debugFile.toUtf8() + "\n");
    ini.close();
    service.answerText(QStringLiteral("loginStudent"),
                       QStringLiteral("812#spravce.skoly:%1#3:spravce@skola.cz#petr.novak").arg(adminDigest));
    vq::GenericResult yes;
    yes.str = QStringLiteral("Y");
    service.answerRecords({yes});

    // First start: the login typed with blanks around it.
    QVERIFY2(studentLogsInThenIndexCloses(QStringLiteral(" petr "), password), qPrintable(lastError));
    QList<vqtest::FakeWsService::Request> logins = service.requests(QStringLiteral("loginStudent"));
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.first().value(QStringLiteral("userName")), QStringLiteral("petr"));
    // The program has not asked the service's clock yet: it signs with the
    // offset it starts with, whatever this test process's clock says.
    const qint64 programClock =
        QDateTime::currentMSecsSinceEpoch() + vq::initialServerTimeOffset - vq::serverTimeOffset.loadRelaxed();
    QCOMPARE(logins.first().value(QStringLiteral("hash")),
             vq::datedRequestTokenAt(QStringLiteral("petr"), digest, programClock));
    QCOMPARE(logins.first().value(QStringLiteral("lastLoginTime")), QString());

    // The settings file read back: the record is there, and neither it nor
    // its decoded value shows the digest or the login in clear.
    vq::settingsStore()->sync();
    QFile file(vq::settingsStore()->fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    QSettings readBack(file.fileName(), QSettings::IniFormat);
    const QByteArray value = readBack.value(QStringLiteral("userData[812]")).toString().toLatin1();
    QVERIFY2(!value.isEmpty(), stored.constData());
    const QByteArray decoded = QByteArray::fromBase64(value);
    QVERIFY(decoded.size() > 16);
    for (const QByteArray &secret : {digest.toLatin1(), QByteArray("petr"), adminDigest.toLatin1(), password.toUtf8()}) {
        QVERIFY2(!decoded.contains(secret), secret.constData());
        QVERIFY2(!stored.contains(secret), secret.constData());
    }

    // Next start: "p" completes to the remembered "petr", and the last
    // login's time goes with the request.
    service.clearLog();
    QVERIFY2(studentLogsInThenIndexCloses(QStringLiteral("p"), password), qPrintable(lastError));
    logins = service.requests(QStringLiteral("loginStudent"));
    QCOMPARE(logins.size(), 1);
    QCOMPARE(logins.first().value(QStringLiteral("userName")), QStringLiteral("petr"));
    const QString lastLogin = logins.first().value(QStringLiteral("lastLoginTime"));
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(lastLogin).hasMatch(),
             qPrintable(lastLogin));
    QVERIFY(QDateTime::fromString(lastLogin, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
    // The debug log of both runs holds neither the password nor a digest.
    QFile debugLog(debugFile);
    QVERIFY2(debugLog.open(QIODevice::ReadOnly), qPrintable(debugFile));
    const QByteArray logged = debugLog.readAll();
    QVERIFY(!logged.isEmpty());
    for (const QByteArray &secret : {password.toUtf8(), digest.toLatin1(), digest.toUpper().toLatin1(),
                                     adminDigest.toLatin1()})
        QVERIFY2(!logged.contains(secret), secret.constData());
    if (hadIni) {
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(oldIni);
        ini.close();
    } else {
        QFile::remove(ini.fileName());
    }
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
    vq::settingsStore()->sync();
}

void TestLoginXvfb::programRefusesLoginWithServiceStopped_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("password");
    // The title of the window that says so; the texts of both are those
    // the in-process login tests read.
    QTest::addColumn<QString>("refusal");
    QTest::newRow("wrong password") << "jana@skola.cz" << "jine heslo" << "Chyba přihlášení";
    QTest::newRow("unknown login") << "nikdo@skola.cz" << "tajne heslo 7" << "Chyba spojení";
}

void TestLoginXvfb::programRefusesLoginWithServiceStopped()
{
    QFETCH(QString, login);
    QFETCH(QString, password);
    QFETCH(QString, refusal);
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
    vq::settingsStore()->sync();
    QVERIFY(vqtest::storeStudent(4711, "jana.novak", "jana@skola.cz", QStringLiteral("tajne heslo 7")));
    const QString dialog = startProgramAtLogin();
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("the student login did not show: ") + lastError));
    const qint64 pid = program->processId();
    QPoint loginAt;
    QPoint passwordAt;
    QVERIFY2(fieldPlaces(dialog, loginAt, passwordAt), qPrintable(lastError));
    QVERIFY2(typeAt(loginAt, login), qPrintable(lastError));
    QVERIFY2(typeAt(passwordAt, password), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Return")}), qPrintable(lastError));

    const QString box = findWindow(refusal);
    QVERIFY2(!box.isEmpty(), qPrintable(lastError));
    QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box}));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Escape")}));

    // Nobody is logged in: the login window stays, and Escape there ends
    // the program with exit code 0.
    QStringList names;
    vqtest::waitUntil([&]() {
        names = visibleWindows(pid).values();
        return !names.contains(refusal);
    });
    QVERIFY2(!names.contains(refusal), qPrintable(names.join(QStringLiteral(", "))));
    const QString again = findWindow(QStringLiteral("Přihlášení studenta"));
    QVERIFY2(!again.isEmpty(), qPrintable(lastError));
    QVERIFY(!names.contains(QStringLiteral("Moje tituly a úkoly")));
    QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), again}));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY2(program->state() == QProcess::NotRunning || program->waitForFinished(vqtest::waitMs),
             qPrintable(QStringLiteral("the program still runs; shown: ")
                        + QStringList(visibleWindows(pid).values()).join(QStringLiteral(", "))));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
}


namespace {

// What OCR reads and what the test expects, compared without accents,
// case and blanks, as OCR gets those wrong more often than letters.
QString loginXvfbPlain(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D).toLower();
    QString plain;
    for (const QChar c : decomposed)
        if (c.isLetterOrNumber())
            plain += c;
    return plain;
}

QByteArray loginXvfbSha(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Every file of the folder with its SHA-256, relative path first.
QStringList loginXvfbFolderSums(const QString &folder)
{
    QStringList sums;
    for (const QString &file : vqtest::filesBelow(folder))
        sums << file + QLatin1Char(' ') + QString::fromLatin1(loginXvfbSha(vqtest::readFileAt(folder + QLatin1Char('/') + file)));
    return sums;
}

// A window of the program laid out in this process at the size and place
// it has on the screen: where its widgets lie there.
template <class Dialog>
class LoginXvfbTwin
{
public:
    template <class... Args>
    LoginXvfbTwin(const QRect &onScreen, Args &&...args) : screen(onScreen), dialog(std::forward<Args>(args)...)
    {
        dialog.setAttribute(Qt::WA_DontShowOnScreen);
        dialog.show();
        dialog.resize(screen.size());
    }
    // Lays it out again once its content is there.
    void settle()
    {
        dialog.resize(screen.size());
        QCoreApplication::sendPostedEvents();
        dialog.layout()->activate();
    }
    QPoint placeOf(const QWidget *widget, const QPoint &inside) const
    {
        return screen.topLeft() + widget->mapTo(&dialog, inside);
    }
    QPoint placeOf(const QWidget *widget) const { return placeOf(widget, widget->rect().center()); }

    QRect screen;
    Dialog dialog;
};

// The student library's twin: the row of one title folder and its cells.
class LoginXvfbLibraryTwin : public LoginXvfbTwin<vq::StudentTabIndex>
{
public:
    LoginXvfbLibraryTwin(const QRect &onScreen, const QString &list) : LoginXvfbTwin(onScreen, 0, list) {}
    // Waits for the rows (and, with updateButton, for the title's update
    // button); false when the folder has no row by then.
    bool ready(const QString &folder, bool updateButton)
    {
        vq::StudentDocIndex *library = dialog.libraryWidget();
        const bool done = vqtest::waitUntil([&]() {
            if (!library->model)
                return false;
            position = -1;
            for (int i = 0; i < library->records.size(); ++i)
                if (library->records.at(i)->folder == folder)
                    position = i;
            return position >= 0 && (!updateButton || cell(4));
        });
        settle();
        return done;
    }
    QWidget *cell(int column) const
    {
        vq::StudentDocIndex *library = dialog.libraryWidget();
        return library->tableView->indexWidget(library->model->index(2 * position, column));
    }
    QPoint cellPlace(int column) const
    {
        vq::StudentDocIndex *library = dialog.libraryWidget();
        const QRect area = library->tableView->visualRect(library->model->index(2 * position, column));
        return placeOf(library->tableView->viewport(), area.center());
    }
    vq::StudentDocIndex *library() const { return dialog.libraryWidget(); }
    int position = -1;
};

} // namespace

QRect TestLoginXvfb::windowRect(const QString &id)
{
    QString out;
    QString previous;
    if (!vqtest::waitUntil([&]() {
            previous = out;
            return runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id},
                           vqtest::waitMs, &out)
                       == 0
                   && out == previous;
        })) {
        lastError = QStringLiteral("the window did not settle: ") + out + lastError;
        return QRect();
    }
    QHash<QString, int> geometry;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            geometry.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(geometry.value(QStringLiteral("X")), geometry.value(QStringLiteral("Y")),
                 geometry.value(QStringLiteral("WIDTH")), geometry.value(QStringLiteral("HEIGHT")));
}

QString TestLoginXvfb::screenText(const QRect &area)
{
    static QTemporaryDir shots;
    const QString part = shots.filePath(QStringLiteral("part.png"));
    const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    if (screen.isNull()) {
        lastError = QStringLiteral("no screen shot");
        return QString();
    }
    // Enlarged: OCR reads the small table font far better so. Each reading
    // takes another size, as OCR misses a line at one size now and then.
    static int reading = 0;
    static const int scales[] = {3, 4, 2};
    const int scale = scales[reading++ % 3];
    const QImage shot = screen.copy(area);
    // Written unpacked: OCR reads it at once, and packing a large picture
    // for every reading costs more than the reading.
    if (shot.isNull()
        || !shot.scaled(shot.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(part, "PNG", 100)) {
        lastError = QStringLiteral("no screen shot");
        return QString();
    }
    QString out;
    if (runTool(QStringLiteral("tesseract"), {part, QStringLiteral("stdout"), QStringLiteral("-l"), QStringLiteral("ces")},
                vqtest::waitMs, &out)
        != 0)
        return QString();
    return out;
}

bool TestLoginXvfb::waitForScreenText(const QRect &area, const QStringList &wanted, const QStringList &unwanted)
{
    QString read;
    const bool seen = vqtest::waitUntil([&]() {
        lastError.clear();
        read = screenText(area);
        if (read.isEmpty())
            read = QStringLiteral("(nothing: %1)").arg(lastError);
        const QString plain = loginXvfbPlain(read);
        for (const QString &text : wanted)
            if (!plain.contains(loginXvfbPlain(text)))
                return false;
        for (const QString &text : unwanted)
            if (plain.contains(loginXvfbPlain(text)))
                return false;
        return true;
    });
    if (!seen)
        lastError = QStringLiteral("wanted %1, not %2; read last: %3")
                        .arg(wanted.join(QStringLiteral(", ")), unwanted.join(QStringLiteral(", ")), read.simplified());
    return seen;
}

bool TestLoginXvfb::waitForScreenOrder(const QRect &area, const QString &first, const QString &second)
{
    QString read;
    const bool seen = vqtest::waitUntil([&]() {
        lastError.clear();
        read = screenText(area);
        if (read.isEmpty())
            read = QStringLiteral("(nothing: %1)").arg(lastError);
        const QString plain = loginXvfbPlain(read);
        const int at = plain.indexOf(loginXvfbPlain(first));
        return at >= 0 && plain.indexOf(loginXvfbPlain(second), at) > at;
    });
    if (!seen)
        lastError = QStringLiteral("wanted %1 before %2; read last: %3").arg(first, second, read.simplified());
    return seen;
}

bool TestLoginXvfb::clickAt(const QPoint &at)
{
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
                QStringLiteral("click"), QStringLiteral("1")});
}

bool TestLoginXvfb::studentLogsIn(const QString &login, const QString &password)
{
    const QString dialog = startProgramAtLogin();
    if (dialog.isEmpty()) {
        lastError = QStringLiteral("the student login did not show: ") + lastError;
        return false;
    }
    QPoint loginAt;
    QPoint passwordAt;
    return fieldPlaces(dialog, loginAt, passwordAt) && typeAt(loginAt, login) && typeAt(passwordAt, password)
           && xdo({QStringLiteral("key"), QStringLiteral("Return")});
}

QString TestLoginXvfb::studentAtLibrary(const QString &login, const QString &password)
{
    if (!studentLogsIn(login, password))
        return QString();
    return findWindow(QStringLiteral("Moje tituly a úkoly"));
}

void TestLoginXvfb::programLibraryListsDownloadsAndOpensTitle()
{
    const QString password = QStringLiteral("Petrovo heslo 9");
    const QString adminDigest = QString::fromLatin1(vq::md5Hex(QStringLiteral("spravce 1")));
    vqtest::FakeWsService service;
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    service.answerText(QStringLiteral("loginStudent"),
                       QStringLiteral("812#spravce.skoly:%1#3:spravce@skola.cz#petr.novak").arg(adminDigest));
    // The generic requests: the login's questions get "Y", the new-version
    // check the version of the title's own update date.
    vq::GenericResult yes;
    yes.str = QStringLiteral("Y");
    yes.strArr = QStringList{QStringLiteral("20200901")};
    service.answerRecords({yes});
    const QString list = QStringLiteral("xalg/xalg.vq|1|2|-1|Matematika||Algebra|Popis algebry|||||#"
                                        "xgeo/xgeo.vq|1|2|7|Dějepis||Geografie|Popis zeměpisu|||||");
    service.answerText(QStringLiteral("getTitleList"), list);

    // The documents server holds the title: its database with a picture on
    // its page, the icon, the picture and the manifest of the three.
    QTemporaryDir box;
    const QString source = box.filePath(QStringLiteral("xalg.vq"));
    {
        vqtest::ModalAnswerer noBlocking;
        QVERIFY(vqtest::makeTitleFile(source, QStringLiteral("Algebra pro MŠ"), 800, 600));
    }
    const vqtest::CliResult items = vqtest::sqliteCli(
        source, QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
                               " (1, 1, 'image', 0, 0, 10, 10, 1, 'images/a.png');"
                               "update documents set created_by = 'autor', created_on = '2020-09-01 08:00:00',"
                               " updated_on = '2020-09-01 09:00:00';"));
    QVERIFY2(items.ok, qPrintable(items.err));
    const QByteArray database = vqtest::readFileAt(source);
    QImage iconImage(64, 32, QImage::Format_RGB32);
    iconImage.fill(Qt::darkGreen);
    QByteArray icon;
    {
        QBuffer buffer(&icon);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && iconImage.save(&buffer, "PNG"));
    }
    const QByteArray picture = QByteArray("picture ") + QByteArray(700, 'p');
    const auto md5 = [](const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex(); };
    const QByteArray manifest = "xalg/xalg.vq 1/" + QByteArray::number(database.size()) + "\nxalg.vq "
                                + QByteArray::number(database.size()) + ' ' + md5(database) + "\nindex.png "
                                + QByteArray::number(icon.size()) + ' ' + md5(icon) + "\nimages/a.png "
                                + QByteArray::number(picture.size()) + ' ' + md5(picture) + '\n';
    vqtest::LoopbackHttpServer documents;
    QVERIFY(documents.listen());
    documents.setReply("/documents/xalg/xalg.vq", database);
    documents.setReply("/documents/xalg/xalg.files", manifest);
    documents.setReply("/documents/xalg/index.png", icon);
    documents.setReply("/documents/xalg/images/a.png", picture);
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), documents.url(QString()).toString());
    vq::settingsStore()->sync();
    // The program, like this test, keeps its titles in the home documents
    // folder: the libraries laid out here read the titles it installs.
    vq::loadPreferences();
    window = vq::MainWindow::instance();
    const QString titleFolder = vq::titlecontext::homeDocumentsDir() + QStringLiteral("xalg");
    QDir(titleFolder).removeRecursively();

    // Without a title the library follows the login with the server's titles.
    const QString library = studentAtLibrary(QStringLiteral("petr"), password);
    QVERIFY2(!library.isEmpty(), qPrintable(lastError));
    const QRect libraryRect = windowRect(library);
    QVERIFY2(libraryRect.isValid(), qPrintable(lastError));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Algebra"), QStringLiteral("Geografie"),
                                             QStringLiteral("Matematika"), QStringLiteral("Dějepis"),
                                             QStringLiteral("Nestaženo"), QStringLiteral("Stáhnout"),
                                             QStringLiteral("Vyhledat")}),
             qPrintable(lastError));

    // Where its rows and buttons lie: the same library laid out here over
    // the same list.
    vqtest::ModalAnswerer noBlocking;
    auto twin = std::make_unique<LoginXvfbLibraryTwin>(libraryRect, list);
    QVERIFY(twin->ready(QStringLiteral("xalg"), false));

    // A search hides the rows that do not match; an empty one shows them all.
    QVERIFY2(typeAt(twin->placeOf(twin->library()->searchFilter), QStringLiteral("geo")), qPrintable(lastError));
    QVERIFY2(clickAt(twin->placeOf(twin->library()->butSearch)), qPrintable(lastError));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Geografie")}, {QStringLiteral("Algebra")}),
             qPrintable(lastError));
    QVERIFY2(clickAt(twin->placeOf(twin->library()->searchFilter)), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}), qPrintable(lastError));
    QVERIFY2(clickAt(twin->placeOf(twin->library()->butSearch)), qPrintable(lastError));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Geografie"), QStringLiteral("Algebra")}),
             qPrintable(lastError));

    // A header click sorts by its column: by subject "Dějepis" comes first,
    // by grade "MŠ" again.
    const auto headerPlace = [&twin](int column) {
        vq::StudentDocIndex *library = twin->library();
        const int x = library->tableView->columnViewportPosition(column) + library->tableView->columnWidth(column) / 2;
        return QPoint(twin->placeOf(library->tableView->viewport(), QPoint(x, 0)).x(),
                      twin->placeOf(library->header).y());
    };
    QVERIFY2(clickAt(headerPlace(3)), qPrintable(lastError));
    QVERIFY2(waitForScreenOrder(libraryRect, QStringLiteral("Geografie"), QStringLiteral("Algebra")), qPrintable(lastError));
    QVERIFY2(clickAt(headerPlace(2)), qPrintable(lastError));
    QVERIFY2(waitForScreenOrder(libraryRect, QStringLiteral("Algebra"), QStringLiteral("Geografie")), qPrintable(lastError));

    // "Stáhnout": the database, then the choice of what comes with it.
    QVERIFY2(clickAt(twin->cellPlace(5)), qPrintable(lastError));
    const QString choice = findWindow(QStringLiteral("Stáhnout titul"));
    QVERIFY2(!choice.isEmpty(), qPrintable(lastError));
    const QRect choiceRect = windowRect(choice);
    QVERIFY2(choiceRect.isValid(), qPrintable(lastError));
    LoginXvfbTwin<vq::DownloadTitle2> choiceTwin(choiceRect, QStringLiteral("xalg/xalg.vq"), true);
    QVERIFY(vqtest::waitUntil([&choiceTwin] { return choiceTwin.dialog.butDownload->isEnabled(); }));
    choiceTwin.settle();
    QVERIFY2(waitForScreenText(choiceRect, {QStringLiteral("Plnou verzi titulu")}), qPrintable(lastError));
    QVERIFY2(clickAt(choiceTwin.placeOf(choiceTwin.dialog.downloadAll)), qPrintable(lastError));
    QVERIFY2(clickAt(choiceTwin.placeOf(choiceTwin.dialog.butDownload)), qPrintable(lastError));

    // The title folder holds what the server holds, and the row says so.
    const QStringList served{QStringLiteral("images/a.png ") + QString::fromLatin1(loginXvfbSha(picture)),
                             QStringLiteral("index.png ") + QString::fromLatin1(loginXvfbSha(icon)),
                             QStringLiteral("xalg.vq ") + QString::fromLatin1(loginXvfbSha(database))};
    QStringList sums;
    QVERIFY2(vqtest::waitUntil([&]() {
                 sums = loginXvfbFolderSums(titleFolder);
                 return sums == served;
             }),
             qPrintable(QStringLiteral("the folder holds: ") + sums.join(QStringLiteral(", ")) + QStringLiteral("; shown: ")
                        + QStringList(visibleWindows(program->processId()).values()).join(QStringLiteral(", "))));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Algebra pro MŠ"), QStringLiteral("Volby")}),
             qPrintable(lastError));

    // A click on the row opens the title in the program's window.
    QVERIFY2(clickAt(twin->cellPlace(1)), qPrintable(lastError));
    QVERIFY2(!findWindow(QStringLiteral("Folvex - xalg.vq")).isEmpty(), qPrintable(lastError));
    QStringList names;
    vqtest::waitUntil([&]() {
        names = visibleWindows(program->processId()).values();
        return !names.contains(QStringLiteral("Moje tituly a úkoly"));
    });
    QVERIFY2(!names.contains(QStringLiteral("Moje tituly a úkoly")), qPrintable(names.join(QStringLiteral(", "))));
    twin.reset();
    program->kill();
    program->waitForFinished(vqtest::waitMs);

    // The next start: the service knows a newer version, "Aktualizovat"
    // fetches it with its information file and opens the title for the
    // update, which this program tells it cannot apply.
    vq::GenericResult newer = yes;
    newer.strArr = QStringList{QStringLiteral("20300101")};
    service.answerRecords({newer});
    const QString updating = studentAtLibrary(QStringLiteral("petr"), password);
    QVERIFY2(!updating.isEmpty(), qPrintable(lastError));
    const QRect updatingRect = windowRect(updating);
    QVERIFY2(waitForScreenText(updatingRect, {QStringLiteral("Algebra pro MŠ"), QStringLiteral("Aktualizovat")}),
             qPrintable(lastError));
    twin = std::make_unique<LoginXvfbLibraryTwin>(updatingRect, list);
    QVERIFY(twin->ready(QStringLiteral("xalg"), true));
    const int asked = documents.requestedPaths().size();
    QVERIFY2(clickAt(twin->placeOf(twin->cell(4))), qPrintable(lastError));
    // The update's progress window may come and go between two looks at
    // the screen when applying is quick: either it or the window after it.
    QStringList during;
    QVERIFY2(vqtest::waitUntil([&]() {
                 during = visibleWindows(program->processId()).values();
                 return during.contains(QStringLiteral("Aktualizace titulu")) || during.contains(QStringLiteral("Hotovo"));
             }),
             qPrintable(QStringLiteral("no window \"Aktualizace titulu\"; the program's: ")
                        + during.join(QStringLiteral(", "))));
    const QList<QByteArray> fetched = documents.requestedPaths().mid(asked);
    QVERIFY2(fetched.contains("/documents/xalg/xalg.vq") && fetched.contains("/documents/xalg/xalg.files"),
             qPrintable(QString::fromUtf8(fetched.join(' '))));
    // While it is applied the title is the program's open title.
    QVERIFY2(!findWindow(QStringLiteral("Folvex - xalg.vq")).isEmpty(), qPrintable(lastError));
    // The update is applied: "Upgrade proběhl úspěšně." under "Hotovo".
    const QString applied = findWindow(QStringLiteral("Hotovo"));
    QVERIFY2(!applied.isEmpty(), qPrintable(lastError));
    QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), applied}));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
    twin.reset();
    program->kill();
    program->waitForFinished(vqtest::waitMs);

    // The start after: the versions are equal and the title is up to date;
    // Escape there asks "Ukončit?", and Yes ends the program with exit code 0.
    service.answerRecords({yes});
    const QString second = studentAtLibrary(QStringLiteral("petr"), password);
    QVERIFY2(!second.isEmpty(), qPrintable(lastError));
    const QRect secondRect = windowRect(second);
    QVERIFY2(waitForScreenText(secondRect, {QStringLiteral("Algebra pro MŠ"), QStringLiteral("Aktuální"),
                                            QStringLiteral("Volby"), QStringLiteral("Geografie")}),
             qPrintable(lastError));

    // The uninstall icon: the whole title goes from the home documents
    // folder after "Odstranit titul" and "Odinstalovat".
    twin = std::make_unique<LoginXvfbLibraryTwin>(secondRect, list);
    QVERIFY(twin->ready(QStringLiteral("xalg"), false));
    QCOMPARE(twin->library()->records.at(twin->position)->infoState, 0);
    QVERIFY2(clickAt(twin->cellPlace(6)), qPrintable(lastError));
    const QString remove = findWindow(QStringLiteral("Odstranit titul"));
    QVERIFY2(!remove.isEmpty(), qPrintable(lastError));
    const QRect removeRect = windowRect(remove);
    LoginXvfbTwin<vq::DelTitle> removeTwin(removeRect, titleFolder + QStringLiteral("/xalg.vq"), nullptr);
    removeTwin.settle();
    // In the home documents folder the whole title is the choice offered first.
    QVERIFY(removeTwin.dialog.rbDelVQ->isChecked());
    QVERIFY2(clickAt(removeTwin.placeOf(removeTwin.dialog.butOK)), qPrintable(lastError));
    const QString sure = findWindow(QStringLiteral("Odinstalovat"));
    QVERIFY2(!sure.isEmpty(), qPrintable(lastError));
    QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), sure}));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY2(waitForScreenText(secondRect, {QStringLiteral("Smazáno"), QStringLiteral("Algebra")}, {QStringLiteral("Volby")}),
             qPrintable(lastError));
    QVERIFY2(!QFileInfo::exists(titleFolder), qPrintable(loginXvfbFolderSums(titleFolder).join(QStringLiteral(", "))));
    twin.reset();
    QVERIFY2(libraryClosesProgram(), qPrintable(lastError));
    QDir(titleFolder).removeRecursively();
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
    vq::settingsStore()->sync();
}

bool TestLoginXvfb::serveList(vqtest::FakeWsService &service, const QString &list)
{
    if (!service.start()) {
        lastError = QStringLiteral("the fake service did not start");
        return false;
    }
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    const QString adminDigest = QString::fromLatin1(vq::md5Hex(QStringLiteral("spravce 1")));
    service.answerText(QStringLiteral("loginStudent"),
                       QStringLiteral("812#spravce.skoly:%1#3:spravce@skola.cz#petr.novak").arg(adminDigest));
    vq::GenericResult yes;
    yes.str = QStringLiteral("Y");
    yes.strArr = QStringList{QStringLiteral("20200901")};
    service.answerRecords({yes});
    service.answerText(QStringLiteral("getTitleList"), list);
    vq::settingsStore()->sync();
    return true;
}

void TestLoginXvfb::programLibraryRefusesStrayRecordsAndUninstallsInside()
{
    // Two installed titles of the home documents folder: "xuni" holds links
    // to a file and a folder outside and names "xoth" as its workbook folder.
    // The main window names the home documents folder, which the program reads too.
    vq::loadPreferences();
    window = vq::MainWindow::instance();
    const QString docs = vq::titlecontext::homeDocumentsDir();
    QVERIFY(!docs.isEmpty());
    const QString uni = docs + QStringLiteral("xuni");
    const QString oth = docs + QStringLiteral("xoth");
    const auto cleanUp = qScopeGuard([&] {
        QDir(uni).removeRecursively();
        QDir(oth).removeRecursively();
        vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
        vq::settingsStore()->sync();
    });
    QDir(uni).removeRecursively();
    QDir(oth).removeRecursively();
    QTemporaryDir outside;
    QVERIFY(!vqtest::writeFileAt(outside.filePath(QStringLiteral("keep.txt")), "keep").isEmpty());
    {
        vqtest::ModalAnswerer noBlocking;
        QVERIFY(QDir().mkpath(uni + QStringLiteral("/images")) && QDir().mkpath(oth));
        QVERIFY(vqtest::makeTitleFile(uni + QStringLiteral("/xuni.vq"), QStringLiteral("Unikum"), 800, 600));
        QVERIFY(vqtest::makeTitleFile(oth + QStringLiteral("/xoth.vq"), QStringLiteral("Ostatek"), 800, 600));
    }
    QVERIFY(!vqtest::writeFileAt(uni + QStringLiteral("/images/a.png"), "png").isEmpty());
    QVERIFY(QFile::link(outside.path(), uni + QStringLiteral("/ven")));
    QVERIFY(QFile::link(outside.filePath(QStringLiteral("keep.txt")), uni + QStringLiteral("/images/link.txt")));
    const vqtest::CliResult assoc = vqtest::sqliteCli(
        uni + QStringLiteral("/xuni.vq"), QStringLiteral("update documents set assoc_vq_file='documents/xoth/xoth.vq';"));
    QVERIFY2(assoc.ok, qPrintable(assoc.err));
    const QStringList othFiles = vqtest::filesBelow(oth);

    // Records whose path climbs out or goes deeper than one folder: the
    // program says so, one box each, and makes no row of them.
    const QString list = QStringLiteral("../x/y.vq|1|2|5|Chemie||Podvrh|Popis|||||#"
                                        "a/b/c.vq|1|2|6|Chemie||Vetrelec|Popis|||||#"
                                        "xuni/xuni.vq|1|2|5|Čeština||Unikum|Popis|||||#"
                                        "xoth/xoth.vq|1|2|6|Čeština||Ostatek|Popis|||||");
    vqtest::FakeWsService service;
    QVERIFY2(serveList(service, list), qPrintable(lastError));
    QVERIFY2(studentLogsIn(QStringLiteral("petr"), QStringLiteral("Petrovo heslo 9")), qPrintable(lastError));
    // OCR reads ".vq" as ".vg" as often as not: the box is known by the
    // rest of its record.
    for (const QStringList &record : {QStringList{QStringLiteral("../x/y"), QStringLiteral("Podvrh")},
                                      QStringList{QStringLiteral("a/b/c"), QStringLiteral("Vetrelec")}}) {
        const QString box = findWindow(QStringLiteral("Upozornění"));
        QVERIFY2(!box.isEmpty(), qPrintable(lastError));
        const QRect boxRect = windowRect(box);
        QVERIFY2(boxRect.isValid(), qPrintable(lastError));
        QVERIFY2(waitForScreenText(boxRect, QStringList{QStringLiteral("Server vrátil nesrozumitelný záznam")} + record),
                 qPrintable(lastError));
        QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box}));
        QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
        QStringList names;
        vqtest::waitUntil([&]() {
            names = visibleWindows(program->processId()).keys();
            return !names.contains(box);
        });
        QVERIFY2(!names.contains(box), qPrintable(names.join(QStringLiteral(", "))));
    }
    const QString library = findWindow(QStringLiteral("Moje tituly a úkoly"));
    QVERIFY2(!library.isEmpty(), qPrintable(lastError));
    const QRect libraryRect = windowRect(library);
    QVERIFY2(libraryRect.isValid(), qPrintable(lastError));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Unikum"), QStringLiteral("Ostatek"), QStringLiteral("Volby")},
                               {QStringLiteral("Podvrh"), QStringLiteral("Vetrelec")}),
             qPrintable(lastError));
    QVERIFY2(!visibleWindows(program->processId()).values().contains(QStringLiteral("Upozornění")),
             "a third warning");

    // The uninstall icon of "xuni", "Odstranit titul" and "Odinstalovat".
    vqtest::ModalAnswerer noBlocking;
    auto twin = std::make_unique<LoginXvfbLibraryTwin>(libraryRect, list);
    QVERIFY(twin->ready(QStringLiteral("xuni"), false));
    // The two good records of the list make rows; titles on disk that it does
    // not name are listed beside them as not assigned.
    int listedRows = 0;
    for (const vq::CommonDocIndexData *record : qAsConst(twin->library()->records))
        if (!record->statusLabel || QTextDocumentFragment::fromHtml(record->statusLabel->text()).toPlainText()
                                        != QStringLiteral("Nepřiřazeno"))
            ++listedRows;
    QCOMPARE(listedRows, 2);
    QVERIFY2(clickAt(twin->cellPlace(6)), qPrintable(lastError));
    const QString remove = findWindow(QStringLiteral("Odstranit titul"));
    QVERIFY2(!remove.isEmpty(), qPrintable(lastError));
    {
        LoginXvfbTwin<vq::DelTitle> removeTwin(windowRect(remove), uni + QStringLiteral("/xuni.vq"), nullptr);
        removeTwin.settle();
        QVERIFY(removeTwin.dialog.rbDelVQ->isChecked());
        QVERIFY2(clickAt(removeTwin.placeOf(removeTwin.dialog.butOK)), qPrintable(lastError));
    }
    const QString sure = findWindow(QStringLiteral("Odinstalovat"));
    QVERIFY2(!sure.isEmpty(), qPrintable(lastError));
    QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), sure}));
    QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Smazáno"), QStringLiteral("Ostatek")}),
             qPrintable(lastError));
    // The folder is gone; what its links point at and the other title stay.
    QVERIFY2(!QFileInfo::exists(uni), qPrintable(vqtest::filesBelow(uni).join(QStringLiteral(", "))));
    QCOMPARE(vqtest::readFileAt(outside.filePath(QStringLiteral("keep.txt"))), QByteArray("keep"));
    QVERIFY(QFileInfo(outside.path()).isDir());
    QCOMPARE(vqtest::filesBelow(oth), othFiles);
    QVERIFY(!visibleWindows(program->processId()).values().contains(QStringLiteral("Chyba mazání")));
    twin.reset();
    QVERIFY2(libraryClosesProgram(), qPrintable(lastError));
}

void TestLoginXvfb::programLibraryWithServiceStoppedAsksBeforeEnding()
{
    // A student the registry knows logs in while the service cannot be
    // reached: the login passes offline without a word, the library shows
    // the title on disk and says once that the list could not be had, and
    // stays; Escape asks "Ukončit?", and Yes ends the program with exit code
    // 0.
    vq::loadPreferences();
    const QString offFolder = vq::titlecontext::homeDocumentsDir() + QStringLiteral("xoff");
    const auto removeOff = qScopeGuard([offFolder] { QDir(offFolder).removeRecursively(); });
    QVERIFY(QDir().mkpath(offFolder));
    QVERIFY(vqtest::makeTitleFile(offFolder + QStringLiteral("/xoff.vq"), QStringLiteral("Bez služby"), 800, 600));
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
    vq::settingsStore()->sync();
    QVERIFY(vqtest::storeStudent(4711, "jana.novak", "jana@skola.cz", QStringLiteral("tajne heslo 7")));
    const QString dialog = startProgramAtLogin();
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("the student login did not show: ") + lastError));
    QPoint loginAt;
    QPoint passwordAt;
    QVERIFY2(fieldPlaces(dialog, loginAt, passwordAt), qPrintable(lastError));
    QVERIFY2(typeAt(loginAt, QStringLiteral("jana@skola.cz")), qPrintable(lastError));
    QVERIFY2(typeAt(passwordAt, QStringLiteral("tajne heslo 7")), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Return")}), qPrintable(lastError));
    QStringList met;
    QVERIFY2(libraryClosesProgram(met, true), qPrintable(lastError + QStringLiteral("; met: ") + met.join(QStringLiteral(", "))));
    // The list's message and the Escape race each other: either comes first.
    if (met.value(1) == QLatin1String("Ukončit?"))
        met.swapItemsAt(1, 2);
    QCOMPARE(met, (QStringList{QStringLiteral("Moje tituly a úkoly"), QStringLiteral("Chyba spojení"),
                               QStringLiteral("Ukončit?")}));
}

void TestLoginXvfb::programLibraryRemovesPartsOfTitle_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("published");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("keep base") << "rbKeepBase" << true
                               << QStringList{"audio/user.mp3", "images/t_page_12.png",
                                              "images/t_page_12_without_text-0003.png", "swf/v/film.flv",
                                              "swf/v/jarisflvplayer.html", "t.vq"};
    QTest::newRow("without base pages") << "rbDelBase" << true
                                        << QStringList{"audio/user.mp3", "swf/v/film.flv",
                                                       "swf/v/jarisflvplayer.html", "t.vq"};
    QTest::newRow("videos") << "rbDelVideo" << true
                            << QStringList{"audio/song.mp3", "audio/user.mp3", "images/pic.png",
                                           "images/t_page_12.png", "images/t_page_12_without_text-0003.png",
                                           "swf/v/jarisflvplayer.html", "t.vq"};
    QTest::newRow("unpublished") << "rbDelBase" << false << vqtest::deletableTitleFiles();
}

void TestLoginXvfb::programLibraryRemovesPartsOfTitle()
{
    QFETCH(QString, choice);
    QFETCH(bool, published);
    QFETCH(QStringList, left);
    vq::loadPreferences();
    window = vq::MainWindow::instance();
    QVERIFY(!vq::titlecontext::homeDocumentsDir().isEmpty());
    const QString folder = vq::titlecontext::homeDocumentsDir() + QStringLiteral("xdel");
    const auto cleanUp = qScopeGuard([&] {
        QDir(folder).removeRecursively();
        vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
        vq::settingsStore()->sync();
    });
    QDir(folder).removeRecursively();
    QString path;
    {
        vqtest::ModalAnswerer noBlocking;
        path = vqtest::makeDeletableTitle(folder, published);
    }
    QVERIFY(!path.isEmpty());
    const QString list = QStringLiteral("xdel/t.vq|1|2|4|Fyzika||Mazaný|Popis|||||");
    vqtest::FakeWsService service;
    QVERIFY2(serveList(service, list), qPrintable(lastError));
    const QString library = studentAtLibrary(QStringLiteral("petr"), QStringLiteral("Petrovo heslo 9"));
    QVERIFY2(!library.isEmpty(), qPrintable(lastError));
    const QRect libraryRect = windowRect(library);
    QVERIFY2(libraryRect.isValid(), qPrintable(lastError));
    QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Volby")}), qPrintable(lastError));

    // The uninstall icon, then the partial choice of "Odstranit titul".
    vqtest::ModalAnswerer noBlocking;
    auto twin = std::make_unique<LoginXvfbLibraryTwin>(libraryRect, list);
    QVERIFY(twin->ready(QStringLiteral("xdel"), false));
    QVERIFY2(clickAt(twin->cellPlace(6)), qPrintable(lastError));
    const QString remove = findWindow(QStringLiteral("Odstranit titul"));
    QVERIFY2(!remove.isEmpty(), qPrintable(lastError));
    const QRect removeRect = windowRect(remove);
    QVERIFY2(removeRect.isValid(), qPrintable(lastError));
    {
        LoginXvfbTwin<vq::DelTitle> removeTwin(removeRect, path, nullptr);
        removeTwin.settle();
        auto *radio = removeTwin.dialog.findChild<QRadioButton *>(choice);
        QVERIFY(radio);
        QVERIFY2(waitForScreenText(removeRect, {QStringLiteral("Odstranit videa"), QStringLiteral("Storno")}),
                 qPrintable(lastError));
        // On its indicator: a radio button takes a click only on its
        // indicator and text, not on the rest of its row.
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect indicator = radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        QVERIFY2(clickAt(removeTwin.placeOf(radio, indicator.center())), qPrintable(lastError));
        QVERIFY2(clickAt(removeTwin.placeOf(removeTwin.dialog.butOK)), qPrintable(lastError));
    }
    if (!published) {
        // Nothing goes: the title says it is not published, and the choice stays.
        const QString box = findWindow(QStringLiteral("Dokument není vypublikován"));
        QVERIFY2(!box.isEmpty(), qPrintable(lastError));
        QVERIFY2(waitForScreenText(windowRect(box), {QStringLiteral("Žádné mazání neproběhlo")}), qPrintable(lastError));
        QVERIFY(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box}));
        QVERIFY(xdo({QStringLiteral("key"), QStringLiteral("Return")}));
        QVERIFY2(!findWindow(QStringLiteral("Odstranit titul")).isEmpty(), qPrintable(lastError));
    }
    QStringList files;
    QStringList names;
    const bool settled = vqtest::waitUntil([&]() {
        files = vqtest::filesBelow(folder);
        files.sort();
        names = visibleWindows(program->processId()).values();
        return files == left && (!published || !names.contains(QStringLiteral("Odstranit titul")));
    });
    QVERIFY2(settled, qPrintable(QStringLiteral("the folder holds: %1; shown: %2")
                                     .arg(files.join(QStringLiteral(", ")), names.join(QStringLiteral(", ")))));
    // Whatever went, the title stays in the library.
    if (published)
        QVERIFY2(waitForScreenText(libraryRect, {QStringLiteral("Volby")}, {QStringLiteral("Smazáno")}),
                 qPrintable(lastError));
    QVERIFY(!names.contains(QStringLiteral("Odinstalovat")));
    twin.reset();
}

QTEST_MAIN(TestLoginXvfb)
#include "tst_login_xvfb.moc"
