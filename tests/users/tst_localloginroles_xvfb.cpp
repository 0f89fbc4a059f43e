// The local login on a real X display: the roles that the web service's
// online-user list gives to the title's users (a student named there is left
// out and the role is written into the title; a user without any role stays,
// and is not asked about again for the same account), deactivated logins,
// the anonymous login without prompt or request, and the password prompt
// typed into with real key events.

#include "FakeWsService.h"
#include "OpenTitleFixture.h"
#include "ShortWsTimeout.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/OnlineUsers.h"
#include "net/WsClient.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/LoginDialog.h"
#include "util/RequestToken.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QScreen>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

struct TitleUserRow
{
    QString login;
    QString role;
    QString login2;
};

const QString passwordAbc = QStringLiteral("900150983cd24fb0d6963f7d28e17f72");

// The shown texts of the list's entries.
QStringList listedTexts(const vq::LoginDialog &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.loginList->count(); ++i)
        texts << dialog.loginList->item(i)->text();
    return texts;
}

// Clicks the list entry with real pointer events.
bool clickEntry(vq::LoginDialog &dialog, int row, QString *problem)
{
    QListWidgetItem *item = dialog.loginList->item(row);
    if (!item) {
        *problem = QStringLiteral("no entry %1").arg(row);
        return false;
    }
    const QPoint at = dialog.loginList->viewport()->mapToGlobal(dialog.loginList->visualItemRect(item).center());
    return vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                           QString::number(at.y())},
                          problem)
           && vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, problem);
}

// Answers the password prompt and its error boxes with real key events:
// each password of the list is typed once the previous one was answered.
class PromptTyper : public QObject
{
public:
    explicit PromptTyper(const QStringList &passwords)
        : passwords(passwords)
    {
        connect(&timer, &QTimer::timeout, this, &PromptTyper::tick);
        timer.start(50);
        running.start();
    }

    QStringList boxTexts;
    QStringList promptTitles;
    QStringList otherTitles;
    QString problem;

private:
    void tick()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (running.elapsed() > vqtest::waitMs) {
            // Nothing may be left waiting when a step went wrong.
            problem += QStringLiteral(" (gave up on \"%1\")").arg(modal->windowTitle());
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (box == lastBox)
                return;
            lastBox = box;
            boxTexts << box->text();
            // Acted on after this tick: the key may start the next modal
            // run, and a timer does not fire again while its own slot runs.
            QPointer<QMessageBox> target(box);
            QTimer::singleShot(0, this, [this, target] {
                if (target)
                    key(target, QStringLiteral("Return"));
            });
            return;
        }
        auto *prompt = qobject_cast<vq::PasswordDialog *>(modal);
        if (!prompt) {
            // What the main window asks after a login (the service of this
            // test does not answer its questions) is closed as a user would.
            if (modal == lastOther)
                return;
            lastOther = modal;
            otherTitles << modal->windowTitle();
            QPointer<QWidget> target(modal);
            QTimer::singleShot(0, this, [this, target] {
                if (target)
                    key(target, QStringLiteral("Escape"));
            });
            return;
        }
        if (typed > prompt->failedAttempts || typed >= passwords.size())
            return;
        if (typed == 0)
            promptTitles << prompt->windowTitle();
        const QString text = passwords.at(typed++);
        QPointer<vq::PasswordDialog> target(prompt);
        QTimer::singleShot(0, this, [this, target, text] {
            if (!target || !focus(target))
                return;
            target->passwordEdit->clear();
            QString reason;
            if (!vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text},
                                &reason))
                problem += reason;
            if (target)
                key(target, QStringLiteral("Return"));
        });
    }

    bool focus(QWidget *window)
    {
        QString reason;
        window->activateWindow();
        if (!vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                             QString::number(window->winId())},
                            &reason)) {
            problem += reason;
            return false;
        }
        return true;
    }

    void key(QWidget *window, const QString &name)
    {
        if (!focus(window))
            return;
        QString reason;
        if (!vqtest::runXdo({QStringLiteral("key"), name}, &reason))
            problem += reason;
    }

    QStringList passwords;
    int typed = 0;
    QPointer<QMessageBox> lastBox;
    QPointer<QWidget> lastOther;
    QTimer timer;
    QElapsedTimer running;
};

} // namespace

class TestLocalLoginRolesXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void onlineRolesDecideWhoIsListed();
    void dialogClosedWhileAskingLeavesTheRequest();
    void slowOnlineUsers_data();
    void slowOnlineUsers();
    void anonymousLogsInWithoutPromptOrRequest();
    void passwordPromptGivesThreeTries_data();
    void passwordPromptGivesThreeTries();
    void serverRoleIsSavedIntoOpenTitle();

private:
    // A title file with a users table of the rows, open on the connection.
    bool makeTitle(const QList<TitleUserRow> &rows);
    QString storedRole(const QString &login);
    int onlineUserRequests() const;

    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    // Every client of the program is made while this lives.
    vqtest::ShortWsTimeout shortTimeouts;
    std::unique_ptr<QTemporaryDir> usersDir;
    QSqlDatabase db;
    QString titlePath;
};

void TestLocalLoginRolesXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::prefs.load();
    window = vq::MainWindow::instance();
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
}

void TestLocalLoginRolesXvfb::init()
{
    service.clearScripts();
    service.clearLog();
    window->setCurrentUser(vq::FileUser(), QString());
    vq::setCurrentUser(vq::UserCredentials());
}

void TestLocalLoginRolesXvfb::cleanup()
{
    service.onRequest({});
    if (db.isValid()) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("localloginroles"));
    }
    usersDir.reset();
    if (title)
        closeTitle();
    vq::setCurrentUser(vq::UserCredentials());
}

bool TestLocalLoginRolesXvfb::makeTitle(const QList<TitleUserRow> &rows)
{
    usersDir.reset(new QTemporaryDir);
    titlePath = usersDir->filePath(QStringLiteral("roles.vq"));
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("localloginroles"));
    db.setDatabaseName(titlePath);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("create table users (login text, passwd text, color text, avatar text, "
                               "role text, share integer, hidden integer, id integer, login2 text);")))
        return false;
    int id = 10;
    for (const TitleUserRow &row : rows) {
        q.prepare(QStringLiteral("insert into users values (?, ?, '#ff7f7f7f', '', ?, 1, 0, ?, ?);"));
        q.addBindValue(row.login);
        q.addBindValue(passwordAbc);
        q.addBindValue(row.role);
        q.addBindValue(id++);
        q.addBindValue(row.login2);
        if (!q.exec())
            return false;
    }
    return true;
}

QString TestLocalLoginRolesXvfb::storedRole(const QString &login)
{
    const vqtest::CliResult read =
        vqtest::sqliteCli(titlePath, QStringLiteral("select '[' || ifnull(role, '') || ']' from users where login = '%1';").arg(login));
    return read.ok ? read.out.trimmed() : QStringLiteral("(sqlite3 failed: %1)").arg(read.err);
}

int TestLocalLoginRolesXvfb::onlineUserRequests() const
{
    int count = 0;
    for (const auto &request : service.requests(QStringLiteral("genericRequest")))
        count += request.values(QStringLiteral("messageNames")).count(QStringLiteral("getOnlineUsers"));
    return count;
}

void TestLocalLoginRolesXvfb::onlineRolesDecideWhoIsListed()
{
    vq::UserCredentials me;
    // The account's login differs from its user name, as after a real login.
    me.name = QStringLiteral("ucitel");
    me.login = QStringLiteral("ucitel@skola.cz");
    me.password = passwordAbc;
    vq::setCurrentUser(me);
    QVERIFY(makeTitle({{QStringLiteral("novak"), QString(), QString()},
                       {QStringLiteral("svoboda"), QString(), QString()},
                       {QStringLiteral("DEACTIVATED_x"), QStringLiteral("teacher"), QString()},
                       {QStringLiteral("malá"), QStringLiteral("teacher"), QStringLiteral("Eva Malá")}}));
    vq::GenericResult online;
    online.str = QStringLiteral("novak - Jan Novák/student#malá - Eva Malá/teacher");
    service.answerRecords({online});

    {
        vq::LoginDialog dialog(&db, nullptr);
        dialog.show();
        VQ_WAIT_VERIFY(dialog.loginList->count() > 0, listedTexts(dialog).join(QStringLiteral(", ")));
        QStringList titleUsers = listedTexts(dialog).mid(2);
        titleUsers.sort();
        QCOMPARE(listedTexts(dialog).mid(0, 2), (QStringList{"Anonymous", "ucitel@skola.cz"}));
        QCOMPARE(titleUsers, (QStringList{"Eva Malá", "svoboda"}));
        QCOMPARE(onlineUserRequests(), 1);
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        // The list entry keeps the role the title had.
        QCOMPARE(storedRole(QStringLiteral("novak")), QStringLiteral("[student]"));
        QCOMPARE(storedRole(QStringLiteral("svoboda")), QStringLiteral("[]"));
        QCOMPARE(storedRole(QStringLiteral("malá")), QStringLiteral("[teacher]"));
    }
    {
        // svoboda was asked about for this account already: no new request.
        vq::LoginDialog again(&db, nullptr);
        again.show();
        VQ_WAIT_VERIFY(again.loginList->count() > 0, QString());
        QVERIFY(listedTexts(again).contains(QStringLiteral("svoboda")));
        QVERIFY(!listedTexts(again).contains(QStringLiteral("novak")));
        QVERIFY(!listedTexts(again).contains(QStringLiteral("DEACTIVATED_x")));
        QCOMPARE(onlineUserRequests(), 1);
    }
}

void TestLocalLoginRolesXvfb::dialogClosedWhileAskingLeavesTheRequest()
{
    vq::UserCredentials me;
    me.name = QStringLiteral("jiny");
    me.login = QStringLiteral("jiny");
    me.password = passwordAbc;
    vq::setCurrentUser(me);
    QVERIFY(makeTitle({{QStringLiteral("bezrole"), QString(), QString()}}));
    vqtest::FakeWsService::Reply slow;
    vq::GenericResult online;
    online.str = QStringLiteral("bezrole - Bez Role/student");
    slow.records = {online};
    slow.delayMs = 1500;
    service.answer(QStringLiteral("genericRequest"), slow);
    std::atomic<bool> arrived{false};
    service.onRequest([&arrived](const vqtest::FakeWsService::Request &) { arrived = true; });
    auto dialog = std::make_unique<vq::LoginDialog>(&db, nullptr);
    // Shown, so its list filling is queued; no event runs until it is gone.
    dialog->show();
    QElapsedTimer waited;
    waited.start();
    while (!arrived && waited.elapsed() < vqtest::waitMs)
        QThread::msleep(10);
    QVERIFY2(arrived, "the online-user request did not reach the service");
    QCOMPARE(dialog->loginList->count(), 0);
    // Closed while the answer is still awaited: the dialog goes at once,
    // its queued filling of the list never runs, and the request ends by
    // itself with its answer in the cache.
    QElapsedTimer closing;
    closing.start();
    dialog.reset();
    QVERIFY2(closing.elapsed() < slow.delayMs / 2, qPrintable(QString::number(closing.elapsed())));
    VQ_WAIT_COMPARE(vq::onlineUserState(QStringLiteral("bezrole")), QStringLiteral("student"));
    QCOMPARE(onlineUserRequests(), 1);
}

void TestLocalLoginRolesXvfb::slowOnlineUsers_data()
{
    QTest::addColumn<bool>("closed");
    QTest::newRow("given up") << false;
    QTest::newRow("closed while waiting") << true;
}

// The service answers the online users later than the client waits: the
// dialog paints and shows that it waits, the user can give up (the title's
// users are listed with their stored roles) or close it, and the late answer
// lands in the cache without touching the dialog.
void TestLocalLoginRolesXvfb::slowOnlineUsers()
{
    QFETCH(bool, closed);
    vq::UserCredentials me;
    me.name = closed ? QStringLiteral("pomaly2") : QStringLiteral("pomaly1");
    me.login = me.name;
    me.password = passwordAbc;
    vq::setCurrentUser(me);
    const QString login = closed ? QStringLiteral("zpozdeny2") : QStringLiteral("zpozdeny1");
    QVERIFY(makeTitle({{login, QString(), QString()}}));
    // The client's first attempt gets no answer in time, its second one does.
    vqtest::FakeWsService::Reply late;
    late.records = {vq::GenericResult()};
    late.delayMs = (vq::WsClient::timeoutSeconds() + 1) * 1000;
    vqtest::FakeWsService::Reply answer;
    vq::GenericResult online;
    online.str = login + QStringLiteral(" - Zpožděný/student");
    answer.records = {online};
    service.script(QStringLiteral("genericRequest"), {late, answer});
    auto *dialog = new vq::LoginDialog(&db, nullptr);
    QPointer<vq::LoginDialog> watched(dialog);
    int ticksWhenShown = -1;
    int ticks = 0;
    QImage firstGrab;
    bool repainted = false;
    QTimer probe;
    probe.setInterval(50);
    connect(&probe, &QTimer::timeout, this, [&] {
        ++ticks;
        QProgressDialog *wait = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
                wait = qobject_cast<QProgressDialog *>(widget);
        if (!wait || !watched)
            return;
        // The dialog paints while it waits: the screen follows a change.
        const QImage grab = watched->screen()->grabWindow(watched->winId()).toImage();
        if (ticksWhenShown < 0) {
            ticksWhenShown = ticks;
            firstGrab = grab;
            watched->loginLabel->setText(QStringLiteral("Čekání"));
        } else if (grab != firstGrab) {
            repainted = true;
        }
        if (ticks < ticksWhenShown + 20)
            return;
        if (closed)
            watched->deleteLater();
        else if (QPushButton *giveUp = wait->findChild<QPushButton *>())
            giveUp->click();
    });
    probe.start();
    dialog->show();
    VQ_WAIT_VERIFY(ticksWhenShown >= 0 && (closed ? watched.isNull() : watched->loginList->count() > 0),
                   QStringLiteral("%1 ticks, wait shown at %2").arg(ticks).arg(ticksWhenShown));
    QVERIFY(repainted);
    QVERIFY2(ticks >= ticksWhenShown + 20, qPrintable(QString::number(ticks)));
    if (!closed) {
        // Given up: the user without a known role is listed.
        QVERIFY(listedTexts(*dialog).contains(login));
        QVERIFY(vq::onlineUserState(login).isEmpty());
    }
    probe.stop();
    // The late answer, under the test's event loop.
    VQ_WAIT_COMPARE(vq::onlineUserState(login), QStringLiteral("student"));
    QCOMPARE(onlineUserRequests(), 2);
    delete watched.data();
}

void TestLocalLoginRolesXvfb::anonymousLogsInWithoutPromptOrRequest()
{
    vq::UserCredentials me;
    me.name = QStringLiteral("ucitel");
    me.login = QStringLiteral("ucitel");
    me.password = passwordAbc;
    vq::setCurrentUser(me);
    QVERIFY(makeTitle({{QStringLiteral("malá"), QStringLiteral("teacher"), QStringLiteral("Eva Malá")}}));
    vq::LoginDialog dialog(&db, nullptr);
    dialog.show();
    VQ_WAIT_VERIFY(dialog.loginList->count() > 0, QString());
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.loginList->item(0)->text(), QStringLiteral("Anonymous"));
    bool prompted = false;
    QTimer watch;
    connect(&watch, &QTimer::timeout, [&prompted] {
        if (qobject_cast<vq::PasswordDialog *>(QApplication::activeModalWidget()))
            prompted = true;
    });
    watch.start(20);
    QString problem;
    QVERIFY2(clickEntry(dialog, 0, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(!dialog.isVisible(), QStringLiteral("current user %1").arg(window->currentUser().login));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(window->currentUser().login, vq::anonymousLogin);
    QCOMPARE(window->currentUser().passwd, vq::anonymousPasswordDigest);
    QVERIFY(!prompted);
    QCOMPARE(service.requests().size(), 0);
}

void TestLocalLoginRolesXvfb::passwordPromptGivesThreeTries_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("two wrong then right") << QStringList{"x", "ABC", "abc"} << true;
    QTest::newRow("three wrong") << QStringList{"x", "y", "z"} << false;
}

void TestLocalLoginRolesXvfb::passwordPromptGivesThreeTries()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, loggedIn);
    QVERIFY(makeTitle({{QStringLiteral("mala"), QStringLiteral("teacher"), QStringLiteral("Eva Malá")}}));
    vq::LoginDialog dialog(&db, nullptr);
    dialog.show();
    VQ_WAIT_VERIFY(dialog.loginList->count() > 1, listedTexts(dialog).join(QStringLiteral(", ")));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.serverLoginCheck->setChecked(false);
    PromptTyper typer(typed);
    QString problem;
    QVERIFY2(clickEntry(dialog, 1, &problem), qPrintable(problem));
    if (loggedIn)
        VQ_WAIT_VERIFY(!dialog.isVisible(), typer.problem + typer.boxTexts.join(QStringLiteral("; ")));
    else
        VQ_WAIT_VERIFY(typer.boxTexts.size() == 3 && !QApplication::activeModalWidget(),
                       typer.problem + typer.boxTexts.join(QStringLiteral("; ")));
    QVERIFY2(typer.problem.isEmpty(), qPrintable(typer.problem));
    QCOMPARE(typer.promptTitles, QStringList{QStringLiteral("Heslo pro uživatele: Eva Malá")});
    const int wrong = loggedIn ? 2 : 3;
    QCOMPARE(typer.boxTexts, QStringList(QVector<QString>(wrong, QStringLiteral("Nesprávné heslo")).toList()));
    QCOMPARE(window->currentUser().login, loggedIn ? QStringLiteral("mala") : QString());
    QCOMPARE(dialog.isVisible(), !loggedIn);
}

void TestLocalLoginRolesXvfb::serverRoleIsSavedIntoOpenTitle()
{
    QVERIFY(openNewTitle(QStringLiteral("Role"), 800, 600));
    vq::FileUser kral;
    kral.login = QStringLiteral("kral");
    kral.passwd = passwordAbc;
    kral.id = 7;
    kral.share = true;
    QCOMPARE(title->insertUser(kral), 0);
    QVERIFY(title->commitChanges());
    vq::UserCredentials me;
    me.name = QStringLiteral("ucitel");
    me.login = QStringLiteral("ucitel@skola.cz");
    me.password = passwordAbc;
    vq::setCurrentUser(me);
    vq::GenericResult online;
    online.str = QStringLiteral("kral - Karel Král/student");
    service.answerRecords({online});
    {
        // The open title's users, without a connection of the dialog's own.
        vq::LoginDialog dialog(nullptr, nullptr);
        dialog.show();
        VQ_WAIT_VERIFY(dialog.loginList->count() > 0, QString());
        QCOMPARE(listedTexts(dialog), (QStringList{"Anonymous", "ucitel@skola.cz"}));
    }
    QCOMPARE(onlineUserRequests(), 1);
    QVERIFY(title->commitChanges());
    const vqtest::CliResult read =
        vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select role from users where login = 'kral';"));
    QVERIFY2(read.ok, qPrintable(read.err));
    QCOMPARE(read.out.trimmed(), QStringLiteral("student"));
}

QTEST_MAIN(TestLocalLoginRolesXvfb)
#include "tst_localloginroles_xvfb.moc"
