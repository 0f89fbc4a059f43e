// Login, roles and the account: the login action, the student login at start
// (offline from the local user registry, and answered by the stand-in web
// service), the requests after a login, the account actions behind the
// role prompt, the local login with its password prompt, the registry's
// stored form and the one password comparison.

#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "StoredStudent.h"
#include "TempTitleDir.h"

#include "app/CredentialStore.h"
#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "titledb/VarnelFile.h"
#include "net/WsClient.h"
#include "users/BasicLoginDialog.h"
#include "users/ChangePasswd.h"
#include "users/LoginDialog.h"
#include "users/LoginMsg.h"
#include "users/TeacherLogin.h"
#include "users/SettingScramble.h"
#include "users/UserRegistry.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QAction>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMutexLocker>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Holds the last code given to the exit hook. The value -1 means that no exit was asked for, so a
// test tells "the program runs on" (-1) from "it would have ended normally" (0). It is shared by
// the whole run, which is why init() sets it back before each test row.
int exitCodeSeen = -1;
// Takes the place of ending the process. It must return, because the code that asked for the exit
// then goes on and the test still has its checks to make; a real exit would end the run with the
// remaining tests undone.
void loginTestExitHook(int code)
{
    exitCodeSeen = code;
}

// Builds one record of a genericRequest answer, with only its string set and the other members at
// their defaults. A record answers one message, so a test lists as many of these as the request
// carries messages.
vq::GenericResult prefAnswer(const QString &value)
{
    vq::GenericResult pref;
    pref.str = value;
    return pref;
}

// Lets the HTTP exchange itself fail, with status 503 and no records. That is a different path
// from a record that arrives with a negative code, which genericRequestReports covers.
vqtest::FakeWsService::Reply httpFailure()
{
    vqtest::FakeWsService::Reply reply;
    reply.kind = vqtest::FakeWsService::Reply::HttpStatus;
    reply.httpStatus = 503;
    return reply;
}

// A filler for the student login: types the texts and presses the button.
vqtest::ModalAnswerer::DialogFiller typeLogin(const QString &login, const QString &password)
{
    // The texts are captured by value because the filler runs later, when startupLogin() opens the
    // dialog and the arguments of typeLogin are long gone. The click runs the whole login before
    // it returns, so result() already holds the outcome. A refused login leaves it at Rejected
    // (0), which the answerer then gets.
    return [login, password](QWidget *w) {
        auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->login->setText(login);
        dialog->passwd->setText(password);
        // Cleared explicitly, since the dialog may come up ticked from remembered credentials, and
        // a login made through this filler should leave no password behind for a later test.
        dialog->remember->setChecked(false);
        dialog->loginButton->click();
        return dialog->result();
    };
}

// Makes a user as it stands after a login, without going through one. The password is given as
// plain text and digested here, because FileUser::passwd holds the digest that request tokens are
// computed from. The flag online goes into remote, which marks a user whom the server let in.
vq::FileUser userOf(const QString &login, const QString &role, bool online, const QString &password = QString())
{
    vq::FileUser user;
    user.login = login;
    user.role = role;
    user.remote = online;
    user.passwd = QString::fromLatin1(vq::md5Hex(password));
    return user;
}

// Searches everything shown since the answerer was made or last cleared, not just the latest
// window, and compares the whole title. Tests use it where other windows may appear before or
// after the one in question.
bool shownTitle(const vqtest::ModalAnswerer &answerer, const QString &title)
{
    for (const auto &s : answerer.shown())
        if (s.title == title)
            return true;
    return false;
}

// Takes the addresses the program hands to the desktop (which starts a
// browser with them) instead of opening them.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Collects the addresses in the order they were opened, so a test can check both how many
    // there were and what they contain.
    QList<QUrl> urls;

public slots:
    // Must stay a slot with this name and a single QUrl parameter: QDesktopServices::setUrlHandler
    // finds it at run time by the string "open", so a renamed slot would still compile and simply
    // not be called.
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration: initTestCase() once, init()
// before each row, and a function ending in _data to supply the rows of its namesake. Helpers
// therefore stand in the plain private section. The window, the service, the settings and the user
// registry live for the whole run, so a student stored by one test is still there for the next
// unless it is removed.
class TestLogin : public QObject
{
    Q_OBJECT

private:
    // The one program window, fetched in initTestCase(). Tests change its current user and call
    // its actions directly.
    vq::MainWindow *window = nullptr;
    // Answers the client's calls and logs them. Its scripts and its log are emptied before each
    // row, while its port stays the same, since the client learns the address only once.
    vqtest::FakeWsService service;

    // Closes the service's port for a while: calls find no connection.
    void withServiceStopped(const std::function<void()> &run)
    {
        // The port is noted before stopping and reused for the restart, because the client was
        // pointed at this address in initTestCase() and would not find the service on another one.
        // A check that fails inside run() returns from that callback only, so the restart still
        // happens and later tests have their service.
        const quint16 port = service.port();
        service.stop();
        run();
        QVERIFY(service.start(port));
    }

    // Removes every student the registry remembers.
    static void forgetAllStudents()
    {
        // Goes by the logins the registry itself lists, so it also removes students left by
        // earlier tests. Tests that depend on the exact set of remembered students, such as the
        // completion of the login field, call this first.
        for (const QString &key : vq::rememberedStudentLogins())
            vq::forgetUser(key.toUtf8());
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        // The window is made once and shared. The exit hook is set before any test can cancel a
        // startup login, and the service is started before its address is read and handed to the
        // client.
        window = vq::MainWindow::instance();
        vq::MainWindow::setExitProcessHook(&loginTestExitHook);
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
    }

    void init()
    {
        // Brings back the state of nobody logged in, both for the window's user and for the
        // separate service identity; resetting one would leave the other from the previous row.
        // The settings and the registry are not touched here, so tests use ids and logins of their
        // own or remove the students themselves.
        service.clearScripts();
        service.clearLog();
        exitCodeSeen = -1;
        window->setCurrentUser(vq::FileUser(), QString());
        vq::setCurrentUser(vq::UserCredentials());
    }

    void passwordMatchesDigest_data()
    {
        // The stored digest must be the full lower-case one: the same digest in capitals, one
        // character short or with a blank at the end is refused, so the comparison neither trims
        // nor folds case. An empty password does match its own digest, but an empty stored value
        // matches nothing, not even an empty password. An account without a digest therefore
        // cannot be entered by leaving the field empty.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("right") << "955db0b81ef1989b4a4dfeae8061a9a6" << "heslo" << true;
        QTest::newRow("other case typed") << "955db0b81ef1989b4a4dfeae8061a9a6" << "Heslo" << false;
        QTest::newRow("digest in upper case") << "955DB0B81EF1989B4A4DFEAE8061A9A6" << "heslo" << false;
        // Shows that the typed text is digested as UTF-8; digesting it in another encoding would
        // give a different result for the accented letters.
        QTest::newRow("utf-8 password") << "8d72e965f07222459547b1b34aa2bf79" << "žluťoučký kůň" << true;
        QTest::newRow("empty password") << "d47674ac2c7e54972b55dccb0338e717" << "" << true;
        QTest::newRow("empty digest") << "" << "" << false;
        QTest::newRow("cut digest") << "955db0b81ef1989b4a4dfeae8061a9a" << "heslo" << false;
        QTest::newRow("digest with blank") << "955db0b81ef1989b4a4dfeae8061a9a6 " << "heslo" << false;
    }

    void passwordMatchesDigest()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(vq::passwordMatchesDigest(stored, typed), matches);
    }

    void loginActionOpensDialogOnlyForNobody_data()
    {
        // "Nobody" is an empty login or the word anonymous in any mix of capitals. The whole word
        // has to match: "anonymous2" is an ordinary login and counts as logged in.
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("anonymous") << "anonymous" << true;
        QTest::newRow("ANONYMOUS") << "ANONYMOUS" << true;
        QTest::newRow("AnonyMous") << "AnonyMous" << true;
        QTest::newRow("named") << "jana" << false;
        QTest::newRow("anonymous2") << "anonymous2" << false;
    }

    void loginActionOpensDialogOnlyForNobody()
    {
        QFETCH(QString, login);
        QFETCH(bool, dialog);
        window->setCurrentUser(userOf(login, QStringLiteral("teacher"), false), QString());
        vqtest::ModalAnswerer answerer;
        // Both outcomes show exactly one window, and both carry the same title, so only its kind
        // tells the login dialog from the message that somebody is already logged in. The answerer
        // rejects the dialog by default, which ends the action without a login.
        window->on_actionLogin_triggered();
        QCOMPARE(answerer.shown().size(), 1);
        if (dialog) {
            QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
            QCOMPARE(answerer.last().title, QStringLiteral("Přihlášení"));
        } else {
            QCOMPARE(answerer.last().kind, QStringLiteral("information"));
            QCOMPARE(answerer.last().title, QStringLiteral("Přihlášení"));
            QCOMPARE(answerer.last().text, QStringLiteral("\nUž jste přihlášen.\n"));
        }
    }

    void afterLoginConsent_data()
    {
        // The consent window is shown for an empty answer, "n" and "N". Any other answer
        // suppresses it, even "No" or "x", so the check is for these exact values and not for the
        // absence of "Y".
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("consent");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("n") << "n" << true;
        QTest::newRow("N") << "N" << true;
        QTest::newRow("Y") << "Y" << false;
        QTest::newRow("other") << "x" << false;
        QTest::newRow("No") << "No" << false;
    }

    void afterLoginConsent()
    {
        QFETCH(QString, answer);
        QFETCH(bool, consent);
        // Each row gets a login of its own from its tag, for example "consent-empty", so that a
        // user already marked as handled in one row cannot keep the next row from asking.
        const QString login = QStringLiteral("consent-") + QLatin1String(QTest::currentDataTag());
        window->setCurrentUser(userOf(login, QStringLiteral("student"), true, QStringLiteral("heslo")), QString());
        service.answerRecords({prefAnswer(answer)});
        vqtest::ModalAnswerer answerer;
        QCOMPARE(window->checkUserAfterLogin(), 0);
        QCOMPARE(shownTitle(answerer, QStringLiteral("GDPR")), consent);
        QCOMPARE(service.requests().size(), 1);
        const vqtest::FakeWsService::Request call = service.requests().first();
        QCOMPARE(call.operation, QStringLiteral("genericRequest"));
        // For a student the request carries the single message about the preference. The hash
        // field is not the password digest but a token computed from the login and that digest,
        // and the test rebuilds it with the same function.
        QCOMPARE(call.values(QStringLiteral("messageNames")), QStringList{QStringLiteral("getUserPref")});
        QCOMPARE(call.value(QStringLiteral("userName")), login);
        QCOMPARE(call.value(QStringLiteral("hash")),
                 vq::datedRequestToken(login, QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6")));
        QCOMPARE(call.value(QStringLiteral("keyword")), QStringLiteral("gdpr_lic"));
        QCOMPARE(call.value(QStringLiteral("filter")), QStringLiteral("Y"));
        // The field must be sent although it is empty for a user who is no administrator, so its
        // presence and its value are checked separately.
        QVERIFY(call.has(QStringLiteral("adminUserName")));
        QCOMPARE(call.value(QStringLiteral("adminUserName")), QString());
        // Handled: the next call asks nothing and shows nothing.
        answerer.clear();
        QCOMPARE(window->checkUserAfterLogin(), 0);
        QCOMPARE(service.requests().size(), 1);
        QVERIFY(answerer.shown().isEmpty());
    }

    void afterLoginAdminRequests_data()
    {
        // An entry counts when its seventh part, split at "|", is a number above zero. In
        // "a|b|c|d|e|f|3" that part is 3, so it counts; in "a|b|c|d|e|3" there are only six parts,
        // so it does not. Empty parts keep their place, which makes the 5 in "||||||5" the
        // seventh.
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("count");
        QTest::newRow("seven parts, 3") << "admin" << QStringList{"a|b|c|d|e|f|3"} << 1;
        QTest::newRow("seventh 0") << "admin" << QStringList{"a|b|c|d|e|f|0"} << 0;
        QTest::newRow("seventh no number") << "admin" << QStringList{"a|b|c|d|e|f|x"} << 0;
        QTest::newRow("six parts") << "admin" << QStringList{"a|b|c|d|e|3"} << 0;
        QTest::newRow("eight parts, 2") << "admin" << QStringList{"a|b|c|d|e|f|2|g"} << 1;
        QTest::newRow("empty parts kept") << "admin" << QStringList{"||||||5"} << 1;
        // The first and third entries qualify, so the result is 2. The result is the number of
        // entries, not the sum of their numbers, which would be 5 here.
        QTest::newRow("mixed") << "admin"
                               << QStringList{"a|b|c|d|e|f|3", "a|b|c|d|e|f|0", "a|b|c|d|e|f|2|g", "a|b"} << 2;
        // The role is compared with its capitals: "Admin" is treated like any other role, so the
        // list of changes is not even asked for.
        QTest::newRow("Admin is no administrator") << "Admin" << QStringList{"a|b|c|d|e|f|3"} << 0;
        QTest::newRow("teacher") << "teacher" << QStringList{"a|b|c|d|e|f|3"} << 0;
    }

    void afterLoginAdminRequests()
    {
        QFETCH(QString, role);
        QFETCH(QStringList, entries);
        QFETCH(int, count);
        const QString login = QStringLiteral("admin-") + QLatin1String(QTest::currentDataTag());
        window->setCurrentUser(userOf(login, role, true, QStringLiteral("abc")), QString());
        const bool asked = role == QLatin1String("admin");
        vq::GenericResult changes;
        changes.strArr = entries;
        // The answer needs one record per message sent. An administrator's request carries two
        // messages, the preference and the list of changes, and gets two records; everyone else
        // gets one. A different number would be reported as unintelligible data. The preference is
        // answered "Y" so that no consent window gets into the checks.
        service.answerRecords(asked ? QList<vq::GenericResult>{prefAnswer(QStringLiteral("Y")), changes}
                                    : QList<vq::GenericResult>{prefAnswer(QStringLiteral("Y"))});
        vqtest::ModalAnswerer answerer;
        QCOMPARE(window->checkUserAfterLogin(), count);
        // Both messages travel in one call, so there is a single request for an administrator too.
        QCOMPARE(service.requests().size(), 1);
        const vqtest::FakeWsService::Request call = service.requests().first();
        QCOMPARE(call.values(QStringLiteral("messageNames")).contains(QStringLiteral("getChgAdminList")), asked);
        QCOMPARE(call.value(QStringLiteral("adminUserName")), asked ? login : QString());
        QVERIFY(answerer.shown().isEmpty());
    }

    void userRoleFromService_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("cached");
        QTest::addColumn<bool>("known");        // the service's list came before the question
        QTest::addColumn<QString>("listed");     // the login the service's list carries
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QString>("stored");     // the title's users row afterwards
        // The anonymous user gets the role "n" whatever the title has stored, and the stored role
        // stays as it was.
        QTest::newRow("anonymous asks nothing") << "Anonymous" << "teacher" << false << "Anonymous" << "n" << 0
                                                << "teacher";
        QTest::newRow("cached and nothing known") << "jana" << "student" << false << "jana" << "student" << 0
                                                  << "student";
        // The service's list was fetched earlier in the run, so its role beats the cached one
        // without a new request: "student" in the title becomes "teacher" both in the answer and
        // in the users row.
        QTest::newRow("a known new role wins and is stored") << "jana" << "student" << true << "jana" << "teacher"
                                                             << 0 << "teacher";
        QTest::newRow("no role: the service is asked") << "jana" << "" << false << "jana" << "teacher" << 1
                                                       << "teacher";
        // The service is asked once, but its list names somebody else. The role stays empty, no
        // window is shown and the title's row is left alone.
        QTest::newRow("no role and the service does not know it") << "jana" << "" << false << "jiny" << "" << 1
                                                                  << "";
    }

    void userRoleFromService()
    {
        QFETCH(QString, login);
        QFETCH(QString, cached);
        QFETCH(bool, known);
        QFETCH(QString, listed);
        QFETCH(QString, role);
        QFETCH(int, requests);
        QFETCH(QString, stored);
        vqtest::TempTitleDir dir;
        {
            // Creates the title file. The block ends the life of the writing object before the
            // same path is opened again below.
            vq::FileDocument doc;
            doc.name = QStringLiteral("Role");
            vq::VarnelFile made(dir.titlePath(), doc);
            QVERIFY(made.commitChanges());
        }
        std::unique_ptr<vq::VarnelFile> title(new vq::VarnelFile(dir.titlePath()));
        QVERIFY(title->isOpen());
        {
            // The query lives in a block of its own so that it is finished before userRole() works
            // with the same database. The row starts with the cached role, and the last check of
            // the test reads it back.
            QSqlQuery q(*title->database);
            q.prepare(QStringLiteral("insert into users (login, passwd, color, role) values (?, '', '', ?);"));
            q.addBindValue(login);
            q.addBindValue(cached);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        window->setCurrentUser(userOf(login, cached, true), QString());
        // A service login of each row's own: no roles are known for it yet.
        vq::UserCredentials credentials;
        credentials.login = QStringLiteral("sluzba-") + QLatin1String(QTest::currentDataTag());
        credentials.password = QString::fromLatin1(vq::md5Hex(QStringLiteral("heslo")));
        vq::setCurrentUser(credentials);
        vq::GenericResult accounts;
        vq::UserRec account;
        account.userName = listed;
        account.userRole = QStringLiteral("teacher");
        accounts.users = {account};
        service.answerRecords({accounts});
        // Fetches the list beforehand through the same client and with the same credentials that
        // userRole() will use. The log is then cleared, so the number of requests checked below
        // covers only what userRole() itself sends.
        if (known) {
            QList<vq::UserRec> users;
            QCOMPARE(window->wsClient->getSubAccList(nullptr, nullptr, users, credentials.password,
                                                     credentials.login),
                     0);
            service.clearLog();
        }
        vq::openTitle = title.get();
        vqtest::ModalAnswerer answerer;
        const QString answered = window->userRole();
        // Taken back before the first check. A failing QCOMPARE returns from the test at once and
        // destroys the title, and openTitle would then point to a deleted object in all later
        // tests.
        vq::openTitle = nullptr;
        QCOMPARE(answered, role);
        QCOMPARE(service.requests().size(), requests);
        if (requests > 0)
            QCOMPARE(service.requests().first().values(QStringLiteral("messageNames")),
                     QStringList{QStringLiteral("getSubAccList")});
        QVERIFY(answerer.shown().isEmpty());
        // Declared after the title, so it is destroyed first and does not outlive the database
        // connection it reads from.
        QSqlQuery q(*title->database);
        q.prepare(QStringLiteral("select role from users where login = ?;"));
        q.addBindValue(login);
        QVERIFY2(q.exec() && q.next(), qPrintable(q.lastError().text()));
        QCOMPARE(q.value(0).toString(), stored);
    }

    void afterLoginFailureIsAskedAgain()
    {
        const QString login = QStringLiteral("failing-user");
        window->setCurrentUser(userOf(login, QStringLiteral("admin"), true), QString());
        service.answer(QStringLiteral("genericRequest"), httpFailure());
        vqtest::ModalAnswerer answerer;
        QCOMPARE(window->checkUserAfterLogin(), 0);
        // One call of checkUserAfterLogin() sends the request a second time after the failure,
        // then tells the user and returns 0. The count is not reset afterwards, so the 3 below
        // means these two attempts and one successful request.
        QCOMPARE(service.requests().size(), 2);   // two attempts
        QVERIFY(shownTitle(answerer, QStringLiteral("Chyba spojení")));
        QVERIFY(!shownTitle(answerer, QStringLiteral("GDPR")));
        // Not handled: the next call asks the service again.
        vq::GenericResult changes;
        changes.strArr = QStringList{QStringLiteral("a|b|c|d|e|f|4")};
        // The failure must not mark the user as handled. With the service answering again, the
        // same user is asked about once more, and the one entry with 4 in seventh place makes the
        // result 1.
        service.answerRecords({prefAnswer(QStringLiteral("Y")), changes});
        QCOMPARE(window->checkUserAfterLogin(), 1);
        QCOMPARE(service.requests().size(), 3);
    }

    void genericRequestReports_data()
    {
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        // The result separates the causes: 0 for an answer, 1 for no connection, 2 for a bad
        // answer or a server error, and -1 for a refused token. A record's code of -99 still
        // counts as answered, while -150 is an error that is named in the text and -101 has a
        // message of its own. Without a connection the text is just the error number, here "28".
        QTest::newRow("answered") << true << QList<int>{0} << 0 << QString();
        QTest::newRow("code -99 still answered") << true << QList<int>{-99} << 0 << QString();
        QTest::newRow("no connection") << false << QList<int>{} << 1 << "28";
        // One message is sent, so two records do not fit it, even though both carry the code 0.
        QTest::newRow("wrong count") << true << QList<int>{0, 0} << 2 << "Server vrátil nesrozumitelná data.";
        QTest::newRow("server error") << true << QList<int>{-150} << 2
                                      << "Komunikace se serverem skončila chybou -150.";
        QTest::newRow("token refused") << true << QList<int>{-101} << -1 << "Uživatel je neznámý nebo má jiné heslo.";
    }

    void genericRequestReports()
    {
        QFETCH(bool, reachable);
        QFETCH(QList<int>, codes);
        QFETCH(int, result);
        QFETCH(QString, text);
        QList<vq::GenericResult> records;
        for (int code : codes) {
            vq::GenericResult r;
            r.code = code;
            records.append(r);
        }
        service.answerRecords(records);
        QList<vq::GenericResult> results;
        QString error;
        // Starts with a value that none of the rows expects, so a call that never ran cannot pass
        // for a result.
        int got = -2;
        // Because an error string is given, the message is returned through it. The next test
        // passes null in its place and reads the message from a window instead. The lambda lets
        // the same call run with the service up or down.
        auto call = [&] {
            got = window->wsClient->genericRequestChecked(&error, nullptr, results, QStringLiteral("h"),
                                                          QStringLiteral("u"), {QStringLiteral("getTime")},
                                                          vq::GenericRequestFields());
        };
        if (reachable)
            call();
        else
            withServiceStopped(call);
        QCOMPARE(got, result);
        QCOMPARE(error, text);
    }

    void genericRequestWithoutServiceShowsConnectionFailure()
    {
        vqtest::ModalAnswerer answerer;
        QString firstLine;
        // The label is read while the dialog is open, since the dialog may be gone once the call
        // has returned.
        answerer.pushDialog([&firstLine](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLine = label->text();
            return int(QDialog::Accepted);
        });
        QList<vq::GenericResult> results;
        withServiceStopped([&] {
            // A check that fails here leaves only the lambda and not the test, and
            // withServiceStopped() opens the port again either way.
            QCOMPARE(window->wsClient->genericRequestChecked(nullptr, nullptr, results, QStringLiteral("h"),
                                                             QStringLiteral("u"), {QStringLiteral("getUserPref")},
                                                             vq::GenericRequestFields()),
                     1);
        });
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
        QCOMPARE(firstLine, QStringLiteral("Spojení nefunguje - chyba 28"));
        // An empty message list sends nothing and says so.
        answerer.clear();
        // An empty list is refused with result 2, the same as for a bad answer, and shown as a
        // critical message. The service is running again at this point, so the connection cannot
        // be the reason.
        QCOMPARE(window->wsClient->genericRequestChecked(nullptr, nullptr, results, QStringLiteral("h"),
                                                         QStringLiteral("u"), QStringList(),
                                                         vq::GenericRequestFields()),
                 2);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().text, QStringLiteral("Server je volán s prázdným seznamem zpráv."));
    }

    void startupLoginOffline()
    {
        // Puts a student into the local registry, linked to an administrator account. No answer is
        // scripted for the service in this test, so everything that the login yields comes from
        // this record.
        QVERIFY(vqtest::storeStudent(4711, "jana.novak", "jana@skola.cz", QStringLiteral("tajne")));
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog(typeLogin(QStringLiteral("  jana@skola.cz "), QStringLiteral("tajne")));
        window->startupLogin();
        QCOMPARE(exitCodeSeen, -1);
        const vq::FileUser user = window->currentUser();
        // The person types the login held in login2, and the window's user gets the account name
        // of the record as its login. The user keeps the digest in passwd, while the plain
        // password stays only in currentUserPassword.
        QCOMPARE(user.login, QStringLiteral("jana.novak"));
        QCOMPARE(user.login2, QStringLiteral("jana@skola.cz"));
        QCOMPARE(user.passwd, QStringLiteral("7705d7354f3de82dbcf42bc392f3b97a"));
        QCOMPARE(user.role, QStringLiteral("student"));
        // The registry let the student in; the web service was never reached.
        QVERIFY(!user.remote);
        QCOMPARE(user.id, 4711);
        QCOMPARE(window->currentUserPassword, QStringLiteral("tajne"));
        // The service identity is the student's administrator.
        const vq::UserCredentials web = vq::currentUser();
        QCOMPARE(web.name, QStringLiteral("skola.admin"));
        QCOMPARE(web.login, QStringLiteral("admin@skola.cz"));
        QCOMPARE(web.password, QStringLiteral("d7a42d985d265a7fdf74ab5430981b00"));
        QCOMPARE(window->formAction("actionRemote")->toolTip(), QStringLiteral("Odhlásit se"));
        QVERIFY2(window->userAction->text().endsWith(QStringLiteral(" offline")), qPrintable(window->userAction->text()));
        // The after-login requests met the outage the offline login already
        // stood for: they say nothing more (the library tells it once).
        QVERIFY(!shownTitle(answerer, QStringLiteral("Chyba spojení")));
    }

    void startupLoginRefusals_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // A known student with a wrong password is refused from the registry and the message names
        // the login. For an unknown one the registry has no answer, which leaves the connection
        // failure; its text is left empty here, and an empty text is not checked. A login of
        // blanks counts as empty.
        QTest::newRow("wrong password") << "petr@skola.cz" << "spatne" << "Chyba přihlášení"
                                        << "Uživatel petr@skola.cz má jiné heslo.";
        QTest::newRow("unknown user") << "nikdo@skola.cz" << "tajne" << "Chyba spojení" << "";
        QTest::newRow("blank login") << "   " << "tajne" << "Prázdné přihlašovací jméno"
                                     << "Vyplňte prosím přihlašovací jméno.";
    }

    void startupLoginRefusals()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QVERIFY(vqtest::storeStudent(815, "petr.svoboda", "petr@skola.cz", QStringLiteral("tajne")));
        // A recognisable user is set beforehand, so the last check can tell "left as it was" from
        // "emptied".
        window->setCurrentUser(userOf(QStringLiteral("before"), QStringLiteral("teacher"), false), QString());
        vqtest::ModalAnswerer answerer;
        // The dialog stays open after the refusal; then the user cancels.
        answerer.pushDialog([&](QWidget *w) {
            auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
            dialog->login->setText(login);
            dialog->passwd->setText(password);
            dialog->loginButton->click();
            // The refusal keeps the dialog open, and the filler then answers Rejected in the
            // user's place. Had the login succeeded by mistake, Accepted would be passed on and
            // the exit code checked below would not be 0.
            return dialog->result() == QDialog::Accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        window->startupLogin();
        QVERIFY(shownTitle(answerer, title));
        if (!text.isEmpty())
            QVERIFY(answerer.sawText(text));
        QCOMPARE(exitCodeSeen, 0);
        QCOMPARE(window->currentUser().login, QStringLiteral("before"));
    }

    void startupLoginCancelEndsWithZero()
    {
        window->setCurrentUser(userOf(QStringLiteral("before"), QStringLiteral("teacher"), false), QString());
        vqtest::ModalAnswerer answerer;   // rejects the dialog
        window->startupLogin();
        // Cancelling the login at program start ends the program with code 0 and without any
        // further message. The same dialog opened from the role prompt must not do this, see
        // promptStaysAfterItsLoginIsCancelled.
        QCOMPARE(exitCodeSeen, 0);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Přihlášení studenta"));
        QCOMPARE(window->currentUser().login, QStringLiteral("before"));
    }

    void startupLoginOnline_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("message");
        // The fields are split at "#": the student's id, the linked accounts as name:digest, their
        // ids and logins as id:login, and the student's account name. Items within a list are
        // split at "|", and the two lists belong together by position. The last field is empty
        // here, so the typed login serves as the account name.
        QTest::newRow("four fields") << "12#adm1:h1|adm2:h2#5:Jan|7:#" << 12 << "eva@skola.cz" << "";
        QTest::newRow("account name") << "13#adm1:h1#5:Jan#eva.dvorak" << 13 << "eva.dvorak" << "";
        QTest::newRow("not a student") << "-5" << -1 << "" << "Uživatel eva@skola.cz není student.";
        // Two accounts stand against one id. The lists must be equally long, since an account
        // would otherwise have no id.
        QTest::newRow("lists differ") << "12#adm1:h1|adm2:h2#5:Jan#" << -1 << ""
                                      << "Data vrácená serverem mají neznámý formát.";
        // Both lists are empty and so equally long, yet the answer is refused: a student needs at
        // least one linked account to supply the identity for service calls.
        QTest::newRow("no linked account") << "12###" << -1 << "" << "Data vrácená serverem mají neznámý formát.";
        QTest::newRow("two fields") << "12#x" << -1 << "" << "Data vrácená serverem mají neznámý formát.";
        QTest::newRow("server failed") << "-9" << -1 << ""
                                       << "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.";
    }

    void startupLoginOnline()
    {
        QFETCH(QString, answer);
        QFETCH(int, id);
        QFETCH(QString, account);
        QFETCH(QString, message);
        service.answerText(QStringLiteral("loginStudent"), answer);
        // Answers the request that follows a successful login with "Y", so that no consent window
        // appears. In the refused rows it stays unused.
        service.answerRecords({prefAnswer(QStringLiteral("Y"))});
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog(typeLogin(QStringLiteral("eva@skola.cz"), QStringLiteral("heslo")));
        window->startupLogin();
        const vqtest::FakeWsService::Request login = service.requests().first();
        QCOMPARE(login.operation, QStringLiteral("loginStudent"));
        QCOMPARE(login.value(QStringLiteral("userName")), QStringLiteral("eva@skola.cz"));
        QCOMPARE(login.value(QStringLiteral("hash")),
                 vq::datedRequestToken(QStringLiteral("eva@skola.cz"),
                                       QStringLiteral("955db0b81ef1989b4a4dfeae8061a9a6")));
        // In the refused rows the dialog ends as rejected, so the startup login asks for exit with
        // code 0, and there is no new user to check.
        if (id < 0) {
            QVERIFY(answerer.sawText(message));
            QCOMPARE(exitCodeSeen, 0);
            return;
        }
        QCOMPARE(exitCodeSeen, -1);
        QCOMPARE(window->currentUser().id, id);
        QCOMPARE(window->currentUser().login, account);
        QVERIFY(window->currentUser().remote);
        QVERIFY2(window->userAction->text().endsWith(QStringLiteral(" online")), qPrintable(window->userAction->text()));
        // With the answer "12#adm1:h1|adm2:h2#5:Jan|7:#" the first item of each list is taken: the
        // name adm1 and the login Jan. The second account, adm2, is not used for the service
        // identity.
        QCOMPARE(vq::currentUser().name, QStringLiteral("adm1"));
        QCOMPARE(vq::currentUser().login, QStringLiteral("Jan"));
        // The registry now knows the student for an offline login.
        vq::UserCredentials typed;
        typed.login = QStringLiteral("eva@skola.cz");
        typed.password = QStringLiteral("heslo");
        // The online login has stored the student together with the password that worked, so the
        // registry alone can now check it. The other spelling shows that it really compares and
        // does not just recognise the login.
        QVERIFY(vq::canLoginOffline(typed));
        typed.password = QStringLiteral("Heslo");
        QVERIFY(!vq::canLoginOffline(typed));
    }

    // Completing the login field from the remembered students "petr" and
    // "petra": keys typed one by one, "<" a backspace.
    void loginCompletion_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("selected");
        // Typing "p" completes to the first remembered login that begins so, "petr", and selects
        // the added "etr". Typing "e" replaces the selection, which gives "pe" and completes again
        // with "tr" selected. After "pa" nothing begins that way and the text stays as typed.
        QTest::newRow("p") << "p" << "petr" << "etr";
        QTest::newRow("pe") << "pe" << "petr" << "tr";
        QTest::newRow("pa") << "pa" << "pa" << "";
        // A login typed in full is left alone, although "petra" also begins with it; otherwise
        // "petr" could not be entered by typing.
        QTest::newRow("petr") << "petr" << "petr" << "";
        QTest::newRow("petra") << "petra" << "petra" << "";
        // Backspace deletes the selected ending and leaves "p". It must not trigger a new
        // completion, or the ending would come back at once and could never be deleted.
        QTest::newRow("backspace") << "p<" << "p" << "";
        QTest::newRow("backspace, then e") << "p<e" << "petr" << "tr";
        QTest::newRow("x") << "x" << "x" << "";
    }

    void loginCompletion()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        forgetAllStudents();
        QVERIFY(vqtest::storeStudent(8101, "petr.novak", "petr", QStringLiteral("a")));
        QVERIFY(vqtest::storeStudent(8102, "petra.nova", "petra", QStringLiteral("b")));
        // Two empty strings clear the remembered student. Otherwise the field would open already
        // filled in and the keys would be added to that text.
        vq::BasicLoginDialog::rememberStudentCredentials(QString(), QString());
        vq::BasicLoginDialog dialog;
        QCOMPARE(dialog.completionList, QStringList({QStringLiteral("petr"), QStringLiteral("petra")}));
        QCOMPARE(dialog.login->text(), QString());
        dialog.show();
        dialog.login->setFocus();
        // Real key events are sent one at a time, because each completion depends on the selection
        // left by the key before it. Setting the text in one go would skip these steps.
        for (const QChar key : keys) {
            if (key == QLatin1Char('<'))
                QTest::keyClick(dialog.login, Qt::Key_Backspace);
            else
                QTest::keyClick(dialog.login, key.toLatin1());
        }
        QCOMPARE(dialog.login->text(), text);
        QCOMPARE(dialog.login->selectedText(), selected);
    }

    void oneRememberedStudentIsOffered()
    {
        forgetAllStudents();
        QVERIFY(vqtest::storeStudent(8103, "jediny.zak", "jediny@skola.cz", QStringLiteral("a")));
        vq::BasicLoginDialog::rememberStudentCredentials(QString(), QString());
        vq::BasicLoginDialog dialog;
        // With exactly one student known, the login is filled in. It is selected as a whole, so a
        // different student can simply type over it. In loginCompletion two students are known and
        // the field stays empty.
        QCOMPARE(dialog.login->text(), QStringLiteral("jediny@skola.cz"));
        QCOMPARE(dialog.login->selectedText(), QStringLiteral("jediny@skola.cz"));
    }

    // The older scrambled password is read once, moved into the credential
    // store (kept for this run only where none answers) and leaves the
    // settings at once.
    void oldScrambledPasswordMoves_data()
    {
        QTest::addColumn<bool>("storeAnswers");
        QTest::newRow("credential store") << true;
        QTest::newRow("no credential store") << false;
    }

    void oldScrambledPasswordMoves()
    {
        QFETCH(bool, storeAnswers);
        QHash<QString, QString> secrets;
        vq::CredentialStoreBackend backend;
        // The returned value says whether a store answered at all, and in read() found says
        // separately whether it had the entry. The row without a store returns false everywhere
        // and keeps nothing in secrets, which models a computer without a credential store.
        backend.write = [&secrets, storeAnswers](const QString &name, const QString &secret) {
            if (storeAnswers)
                secrets.insert(name, secret);
            return storeAnswers;
        };
        backend.read = [&secrets, storeAnswers](const QString &name, QString &secret, bool &found) {
            found = secrets.contains(name);
            secret = secrets.value(name);
            return storeAnswers;
        };
        backend.remove = [&secrets, storeAnswers](const QString &name) {
            secrets.remove(name);
            return storeAnswers;
        };
        vq::setCredentialStoreBackend(backend);
        // The rows use different logins because without a store the password is kept for the rest
        // of the run. Under the same login, what one row left behind could satisfy the other.
        const QString user = storeAnswers ? QStringLiteral("stary@skola.cz") : QStringLiteral("starsi@skola.cz");
        const QString password = QStringLiteral("Stare heslo ž 12345678901234567");
        vq::settingsStore()->setValue(QStringLiteral("studentUserName"), user);
        vq::settingsStore()->setValue(QStringLiteral("studentPassword"), vq::scrambleSettingText(password));
        // Makes sure that scrambling changes the text; otherwise the later search of the settings
        // file for the scrambled form would prove nothing about it.
        QVERIFY(vq::scrambleSettingText(password) != password);
        QString name;
        QString got;
        vq::BasicLoginDialog::rememberedStudentCredentials(name, got);
        QCOMPARE(name, user);
        QCOMPARE(got, password);
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("studentPassword")));
        // The store's entry is named after the login, so each user has a password of their own.
        // The older form in the settings had one fixed name for everybody and is already gone at
        // this point, in the row without a store too.
        QCOMPARE(secrets.value(QStringLiteral("studentPassword:") + user), storeAnswers ? password : QString());
        // Asked again, the same password comes from where it went.
        vq::BasicLoginDialog::rememberedStudentCredentials(name, got);
        QCOMPARE(got, password);
        vq::BasicLoginDialog dialog;
        QCOMPARE(dialog.passwd->text(), password);
        QVERIFY(dialog.remember->isChecked());
        // QSettings may hold changes back in memory. They are written out first, and the file is
        // then read as raw bytes, so text left anywhere in it would be found, not only under the
        // known names.
        vq::settingsStore()->sync();
        QFile file(vq::settingsStore()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("studentPassword"));
        QVERIFY(!stored.contains(vq::scrambleSettingText(password).toLatin1()));
        vq::BasicLoginDialog::rememberStudentCredentials(QString(), QString());
        // The functions in the backend refer to the local map secrets, so the default one has to
        // be put back before this test ends.
        vq::setCredentialStoreBackend(vq::CredentialStoreBackend());
    }

    // "Zapamatovat" ticked at a login: where a credential store answers, the
    // next start offers the box ticked and the password; where none does,
    // the user is told at once, the box is left unticked, the next start
    // offers neither, and the password is nowhere in the settings.
    void rememberNeedsCredentialStore_data()
    {
        QTest::addColumn<bool>("storeAnswers");
        QTest::newRow("credential store") << true;
        QTest::newRow("no credential store") << false;
    }

    void rememberNeedsCredentialStore()
    {
        QFETCH(bool, storeAnswers);
        QHash<QString, QString> secrets;
        vq::CredentialStoreBackend backend;
        backend.write = [&secrets, storeAnswers](const QString &name, const QString &secret) {
            if (storeAnswers)
                secrets.insert(name, secret);
            return storeAnswers;
        };
        backend.read = [&secrets, storeAnswers](const QString &name, QString &secret, bool &found) {
            found = secrets.contains(name);
            secret = secrets.value(name);
            return storeAnswers;
        };
        backend.remove = [&secrets, storeAnswers](const QString &name) {
            secrets.remove(name);
            return storeAnswers;
        };
        vq::setCredentialStoreBackend(backend);
        // Declared after secrets and the backend, so it runs before they are destroyed, also when
        // a check fails and returns early. The remembered login is cleared first, while the fake
        // store is still in place to take the removal, and only then is the default store put
        // back.
        vqtest::ScopeExit restore([] {
            vq::BasicLoginDialog::rememberStudentCredentials(QString(), QString());
            vq::setCredentialStoreBackend(vq::CredentialStoreBackend());
        });
        vq::BasicLoginDialog::rememberStudentCredentials(QString(), QString());
        const QString login = QStringLiteral("pamet@skola.cz");
        const QString password = QStringLiteral("Zapamatuj-si 93");
        service.answerText(QStringLiteral("loginStudent"),
                           QStringLiteral("6101#skola.admin:%1#3:admin@skola.cz#pamet.zak")
                               .arg(QString::fromLatin1(vq::md5Hex(QStringLiteral("adminheslo")))));
        // The request after the login fails on purpose. The login and the remembered password must
        // hold all the same, since the login itself was answered.
        service.answer(QStringLiteral("genericRequest"), httpFailure());
        // Starts as the opposite of what the row expects. If the dialog never opened, the value
        // would stay wrong and the comparison below would fail.
        bool tickedWhenDone = !storeAnswers;
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([&](QWidget *w) {
            auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
            dialog->login->setText(login);
            dialog->passwd->setText(password);
            dialog->remember->setChecked(true);
            dialog->loginButton->click();
            // Read after the click, because the login itself takes the tick away where the
            // password could not be stored.
            tickedWhenDone = dialog->remember->isChecked();
            return dialog->result();
        });
        window->startupLogin();
        QCOMPARE(window->currentUser().login, QStringLiteral("pamet.zak"));
        const QString told = QStringLiteral("Heslo nelze na tomto počítači zapamatovat: není zde dostupné "
                                            "zabezpečené úložiště hesel. Při příštím spuštění ho bude třeba "
                                            "zadat znovu.");
        QCOMPARE(answerer.sawText(told), !storeAnswers);
        QCOMPARE(tickedWhenDone, storeAnswers);
        // A new dialog stands for the next program start: it shows only what was remembered.
        // Without a store the tick and the password must both be absent, so the user is not told
        // that a password is remembered when none is.
        vq::BasicLoginDialog next;
        QCOMPARE(next.remember->isChecked(), storeAnswers);
        QCOMPARE(next.passwd->text(), storeAnswers ? password : QString());
        QCOMPARE(secrets.value(QStringLiteral("studentPassword:") + login), storeAnswers ? password : QString());
        vq::settingsStore()->sync();
        QFile file(vq::settingsStore()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        QVERIFY(!stored.contains("studentPassword"));
        // Looks for the password in three forms: as text, in base64, which is the form the
        // registry's values take in the settings, and in the older scrambled form.
        for (const QByteArray &secret : {password.toUtf8(), password.toUtf8().toBase64(),
                                         vq::scrambleSettingText(password).toLatin1()})
            QVERIFY2(!stored.contains(secret), secret.constData());
    }

    // A login answer that is malformed anywhere changes no stored digest of
    // an administrator, even where its first items read well.
    void malformedAnswerLeavesRegistry_data()
    {
        QTest::addColumn<QString>("answer");
        // Each answer brings a new digest for skola.admin, the administrator linked to the stored
        // student, along with one mistake elsewhere. In this row the item "bad" is the mistake and
        // the good item comes after it; in the next, the list of accounts reads well and only the
        // number of ids is wrong. Writing the accounts while still parsing would change the stored
        // digest before the mistake is found.
        QTest::newRow("item without colon") << "12#bad|skola.admin:novy0123456789abcdef0123456789ab#5:x|3:Jan#";
        QTest::newRow("lists differ") << "12#skola.admin:novy0123456789abcdef0123456789ab#3:Jan|7:#";
        QTest::newRow("id not a number") << "12#a:h|skola.admin:novy0123456789abcdef0123456789ab#x:a|3:Jan#";
        QTest::newRow("empty digest") << "12#a:|skola.admin:novy0123456789abcdef0123456789ab#5:a|3:Jan#";
    }

    void malformedAnswerLeavesRegistry()
    {
        QFETCH(QString, answer);
        forgetAllStudents();
        QVERIFY(vqtest::storeStudent(8201, "stara.zakyne", "stara@skola.cz", QStringLiteral("heslo")));
        // Takes the stored text of every user record in the settings, so that the comparison
        // before and after covers all records and not just the student who logs in.
        auto storedValues = [] {
            QStringList values;
            for (const QString &key : vq::settingsStore()->childKeys())
                if (key.startsWith(QLatin1String("userData[")))
                    values << key + QLatin1Char('=') + vq::settingsStore()->value(key).toString();
            return values;
        };
        const QStringList before = storedValues();
        service.answerText(QStringLiteral("loginStudent"), answer);
        vqtest::ModalAnswerer answerer;
        int id = -1;
        QString account;
        QCOMPARE(vq::studentServerLogin(id, account, QStringLiteral("stara@skola.cz"), QStringLiteral("heslo"), nullptr),
                 -1);
        QVERIFY(answerer.sawText(QStringLiteral("Data vrácená serverem mají neznámý formát.")));
        QCOMPARE(storedValues(), before);
        // Locked only now, because the login above needs the registry itself. The lock is held to
        // the end of the test, since record belongs to the registry and must not change while it
        // is read.
        QMutexLocker lock(&vq::userRegistryMutex);
        vq::loadUserRegistry();
        const vq::UserRecord *record = vq::findUserRecordByKey("stara@skola.cz");
        QVERIFY(record);
        // The administrator's digest is still the one that storeStudent() put in, also after a
        // fresh load from the settings, so neither the memory nor the stored form took over the
        // new one.
        QCOMPARE(record->accounts.value(0).passwordHash, QString::fromLatin1(vq::md5Hex(QStringLiteral("adminheslo"))));
    }

    // The same for the login of a teacher or an administrator: an answer
    // malformed anywhere changes no stored digest and logs nobody in.
    void teacherMalformedAnswerLeavesRegistry_data()
    {
        QTest::addColumn<QString>("answer");
        const QString admin = QStringLiteral("skola.admin:novy0123456789abcdef0123456789ab");
        // A teacher's answer has five fields: id, role, linked accounts, their ids and logins, and
        // the account name. Here the last one is left out altogether, which is refused; an empty
        // fifth field is a different case.
        QTest::newRow("four fields") << "31#teacher#" + admin + "#3:Jan";
        QTest::newRow("id not a number") << "x#teacher#" + admin + "#3:Jan#ucitel.novak";
        QTest::newRow("item without colon") << "31#teacher#bad|" + admin + "#5:x|3:Jan#ucitel.novak";
        QTest::newRow("lists differ") << "31#teacher#" + admin + "#3:Jan|7:#ucitel.novak";
        QTest::newRow("account id not a number") << "31#teacher#a:h|" + admin + "#x:a|3:Jan#ucitel.novak";
        QTest::newRow("empty digest") << "31#teacher#a:|" + admin + "#5:a|3:Jan#ucitel.novak";
        QTest::newRow("administrator, four fields") << "31#admin#" + admin + "#3:Jan";
    }

    void teacherMalformedAnswerLeavesRegistry()
    {
        QFETCH(QString, answer);
        forgetAllStudents();
        QVERIFY(vqtest::storeStudent(8202, "mlada.zakyne", "mlada@skola.cz", QStringLiteral("heslo")));
        auto storedValues = [] {
            QStringList values;
            for (const QString &key : vq::settingsStore()->childKeys())
                if (key.startsWith(QLatin1String("userData[")))
                    values << key + QLatin1Char('=') + vq::settingsStore()->value(key).toString();
            return values;
        };
        const QStringList before = storedValues();
        service.answerText(QStringLiteral("login2"), answer);
        vqtest::ModalAnswerer answerer;
        // The dialog is bypassed and the login function called directly. It has to return false,
        // and the checks that follow allow for one request and one message only, so the malformed
        // answer is neither asked for again nor reported twice.
        QVERIFY(!vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("ucitel@skola.cz"), QStringLiteral("heslo"), true, false));
        QCOMPARE(service.requests(QStringLiteral("login2")).size(), 1);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba přihlášení"));
        QCOMPARE(answerer.last().text, QStringLiteral("Data vrácená serverem mají neznámý formát."));
        QCOMPARE(storedValues(), before);
        QVERIFY(window->currentUser().login.isEmpty());
        QMutexLocker lock(&vq::userRegistryMutex);
        vq::loadUserRegistry();
        // Nothing is recorded for the teacher either: a record made before the answer was fully
        // checked would show up here. The student stored earlier still has the old digest of the
        // administrator.
        QVERIFY(!vq::findUserRecordByKey("ucitel@skola.cz"));
        const vq::UserRecord *record = vq::findUserRecordByKey("mlada@skola.cz");
        QVERIFY(record);
        QCOMPARE(record->accounts.value(0).passwordHash, QString::fromLatin1(vq::md5Hex(QStringLiteral("adminheslo"))));
    }

    // The local user registry is free while the server answers a student's
    // login: the web-service client is never waited for under the registry.
    void registryFreeWhileServerAnswers()
    {
        service.answerText(QStringLiteral("loginStudent"), QStringLiteral("12#adm1:h1#5:Jan#"));
        service.answerRecords({prefAnswer(QStringLiteral("Y"))});
        // Asked in the service thread while the login waits for its answer.
        std::atomic<int> registryFree{-1};
        service.onRequest([&registryFree](const vqtest::FakeWsService::Request &request) {
            if (request.operation != QLatin1String("loginStudent"))
                return;
            // Only tries the lock. Waiting for it would hang the test in the very case it looks
            // for: the login would hold the registry while waiting for the answer, and the service
            // would wait for the registry before answering.
            const bool free = vq::userRegistryMutex.tryLock();
            if (free)
                vq::userRegistryMutex.unlock();
            registryFree = free ? 1 : 0;
        });
        vqtest::ModalAnswerer answerer;
        answerer.pushDialog(typeLogin(QStringLiteral("eva@skola.cz"), QStringLiteral("heslo")));
        window->startupLogin();
        // The callback refers to a local variable of this test, so it is removed before the test
        // can return; the service lives on and would call it for later requests.
        service.onRequest({});
        QCOMPARE(registryFree.load(), 1);
        QCOMPARE(window->currentUser().id, 12);
    }

    void accountActionsNeedServerLogin_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("password");
        QTest::newRow("offline account") << false << false;
        QTest::newRow("offline password") << false << true;
        QTest::newRow("online account") << true << false;
        QTest::newRow("online password") << true << true;
    }

    void accountActionsNeedServerLogin()
    {
        QFETCH(bool, online);
        QFETCH(bool, password);
        // The role alone is sufficient for these actions; what differs between the rows is whether
        // the server let the user in.
        window->setCurrentUser(userOf(QStringLiteral("ucitel"), QStringLiteral("teacher"), online), QString());
        vqtest::ModalAnswerer answerer;
        if (password)
            window->on_actionChangePasswd_triggered();
        else
            window->on_actionUpdateAccount_triggered();
        // Without a server login only the prompt appears. The answerer rejects it, and the action
        // must stop there without opening its own dialog. With a server login the prompt is
        // skipped and the action's dialog comes up directly.
        if (!online) {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
            QVERIFY(!shownTitle(answerer, QStringLiteral("Změna hesla")));
            QVERIFY(!shownTitle(answerer, QStringLiteral("Změna údajů")));
        } else {
            QVERIFY(!shownTitle(answerer, QStringLiteral("Chyba")));
            QVERIFY(shownTitle(answerer, password ? QStringLiteral("Změna hesla") : QStringLiteral("Změna údajů")));
        }
    }

    void rolePrompt_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("roles");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("text");   // empty: met
        // The wanted roles are bits: 1 for administrator, 2 for teacher, 3 for either, 0 for none.
        // The column server also asks for a login at the server. With 0 and false even an
        // anonymous student passes.
        QTest::newRow("nothing required") << "Anonymous" << "student" << false << 0 << false << "";
        QTest::newRow("anonymous, teacher") << "Anonymous" << "" << false << 2 << false << "Prosím přihlaste se.";
        QTest::newRow("anonymous, admin") << "anonymous" << "" << false << 1 << false
                                          << "Prosím přihlaste se jako administrátor.";
        // The roles do not include each other: an administrator does not pass where a teacher is
        // wanted, nor a teacher where an administrator is. Only the value 3 lets both in.
        QTest::newRow("admin for teacher") << "a" << "admin" << true << 2 << false << "Prosím přihlaste se jako učitel.";
        QTest::newRow("teacher for admin") << "t" << "teacher" << true << 1 << false
                                           << "Prosím přihlaste se jako administrátor.";
        QTest::newRow("admin for either") << "a" << "admin" << true << 3 << false << "";
        // The role is compared with its capitals, so "Admin" fails even where administrators are
        // allowed.
        QTest::newRow("Admin") << "a" << "Admin" << true << 3 << false
                               << "Prosím přihlaste se jako učitel nebo administrátor.";
        QTest::newRow("not online") << "t" << "teacher" << false << 2 << true << "Prosím přihlaste se na server.";
        // A user with a login but no role gets a message of its own, because asking to log in
        // would not help: this user is logged in already.
        QTest::newRow("no role") << "bez.role" << "" << true << 2 << false
                                 << "Nepodařilo se zjistit roli uživatele bez.role.";
    }

    void rolePrompt()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(bool, online);
        QFETCH(int, roles);
        QFETCH(bool, server);
        QFETCH(QString, text);
        window->setCurrentUser(userOf(login, role, online), QString());
        QString got;
        // evaluate() only decides and gives the text, while require() below also shows the prompt.
        // Both have to agree: where the condition is met, the text is empty, no window opens and
        // shownText stays empty.
        QCOMPARE(vq::LoginMsg::evaluate(got, roles, server), text.isEmpty());
        QCOMPARE(got, text);
        vqtest::ModalAnswerer answerer;
        QString shownText;
        answerer.pushDialog([&shownText](QWidget *dialog) {
            shownText = static_cast<vq::LoginMsg *>(dialog)->label->text();
            return int(QDialog::Rejected);
        });
        QCOMPARE(vq::LoginMsg::require(QStringLiteral("Zkouška"), roles, server), text.isEmpty());
        QCOMPARE(shownText, text);
        QCOMPARE(answerer.shown().isEmpty(), text.isEmpty());
    }

    // A teacher who is not online is asked to log in at the server; a login
    // through the prompt's button closes it by itself.
    void promptClosesAfterLoginThroughItsButton()
    {
        service.answerText(QStringLiteral("loginStudent"), QStringLiteral("12#adm1:h1#5:Jan#eva.dvorak"));
        service.answerRecords({prefAnswer(QStringLiteral("Y"))});
        window->setCurrentUser(userOf(QStringLiteral("t"), QStringLiteral("teacher"), false), QString());
        vqtest::ModalAnswerer answerer;
        QString promptText;
        bool loginEnabled = false;
        // The two fillers are used in the order in which the windows open. The click on the
        // prompt's button opens the login dialog while this filler is still running, so the second
        // one is used up inside the first. When click() returns, the login is over and the prompt
        // has its result.
        answerer.pushDialog([&](QWidget *w) {
            auto *prompt = qobject_cast<vq::LoginMsg *>(w);
            if (!prompt)
                return int(QDialog::Rejected);
            promptText = prompt->label->text();
            loginEnabled = prompt->butLogin->isEnabled();
            prompt->butLogin->click();
            return prompt->result();
        });
        answerer.pushDialog(typeLogin(QStringLiteral("eva@skola.cz"), QStringLiteral("heslo")));
        // Asks for no particular role but for a server login. The user who comes out of it is a
        // student, which is enough here, and require() returns true for the new user without a
        // second prompt.
        QVERIFY(vq::LoginMsg::require(QStringLiteral("Chyba"), vq::LoginMsg::NoRole, true));
        QCOMPARE(promptText, QStringLiteral("Prosím přihlaste se na server."));
        QVERIFY(loginEnabled);
        QVERIFY(window->currentUser().remote);
        QCOMPARE(window->currentUser().login, QStringLiteral("eva.dvorak"));
    }

    // Escape on the login that the prompt offers ends only that login: the
    // prompt stays open with its text, the program runs on and the user
    // stays as it was.
    void promptStaysAfterItsLoginIsCancelled_data()
    {
        QTest::addColumn<bool>("escapeKey");
        QTest::newRow("Escape") << true;
        QTest::newRow("window closed") << false;
    }
    void promptStaysAfterItsLoginIsCancelled()
    {
        QFETCH(bool, escapeKey);
        window->setCurrentUser(userOf(QStringLiteral("t"), QStringLiteral("teacher"), false), QString());
        vqtest::ModalAnswerer answerer;
        bool promptOpen = false;
        QString promptText;
        answerer.pushDialog([&](QWidget *w) {
            auto *prompt = qobject_cast<vq::LoginMsg *>(w);
            if (!prompt)
                return int(QDialog::Rejected);
            prompt->butLogin->click();
            // Evaluated right after the inner login was cancelled and before this filler closes
            // the prompt; afterwards a prompt that had closed by itself could no longer be told
            // apart. The exit code is included because the same cancelled dialog ends the program
            // at startup.
            promptOpen = prompt->result() != QDialog::Accepted && exitCodeSeen == -1;
            promptText = prompt->label->text();
            // Then the prompt itself is closed.
            return int(QDialog::Rejected);
        });
        answerer.pushDialog([escapeKey](QWidget *w) {
            auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
            if (!dialog)
                return int(QDialog::Accepted);
            // Both ways of leaving the dialog are tried: the key event goes through the dialog's
            // key handling from the login field, and reject() stands for closing the window.
            if (escapeKey)
                QTest::keyClick(dialog->login, Qt::Key_Escape);
            else
                dialog->reject();
            return dialog->result();
        });
        QVERIFY(!vq::LoginMsg::require(QStringLiteral("Chyba"), vq::LoginMsg::NoRole, true));
        QVERIFY(promptOpen);
        QCOMPARE(promptText, QStringLiteral("Prosím přihlaste se na server."));
        // The prompt is listed first and the login dialog second. A third window would mean that
        // the prompt was opened again or that the cancelled login produced a message.
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().at(1).title, QStringLiteral("Přihlášení studenta"));
        QCOMPARE(exitCodeSeen, -1);
        QCOMPARE(window->currentUser().login, QStringLiteral("t"));
    }

    // The administrator's login: its form, then the answers.
    void adminLogin_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");   // empty: logged in
        // The fields are those of the teacher's login, but for an administrator the two account
        // lists are not read: "x" and "y" would be malformed lists, and yet the login is accepted.
        // The number of fields and the numeric id are still checked, as the last two rows show.
        QTest::newRow("administrator") << "31#admin#x#y#ucitel.novak" << "";
        QTest::newRow("administrator, no name") << "32#admin#x#y#" << "";
        QTest::newRow("teacher") << "31#teacher#x#y#ucitel.novak" << "Nejste administrátor.";
        // The codes -3 and -4 give the same message, so the text does not tell whether the login
        // exists.
        QTest::newRow("unknown") << "-3" << "Uživatel spravce@skola.cz je neznámý nebo má jiné heslo.";
        QTest::newRow("wrong password") << "-4" << "Uživatel spravce@skola.cz je neznámý nebo má jiné heslo.";
        QTest::newRow("-2") << "-2" << "Přihlašování skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("-1") << "-1" << "Při přihlašování se vyskytla neznámá chyba.";
        QTest::newRow("-5") << "-5" << "Přihlášení se nezdařilo - chyba -5.";
        QTest::newRow("-9") << "-9" << "Přihlášení se nezdařilo - chyba -9.";
        QTest::newRow("four fields") << "31#admin#x#y" << "Data vrácená serverem mají neznámý formát.";
        QTest::newRow("no number") << "x#admin#x#y#z" << "Data vrácená serverem mají neznámý formát.";
    }

    void adminLogin()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        service.answerText(QStringLiteral("login2"), answer);
        // Giving a login to the constructor turns the dialog into the administrator's form: the
        // login is fixed, and registration, remembering and completion are off. Without one it is
        // the student's form used elsewhere in these tests.
        vq::BasicLoginDialog dialog(QStringLiteral("spravce@skola.cz"), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Přihlášení admina"));
        QVERIFY(!dialog.login->isEnabled());
        QVERIFY(dialog.regButton->isHidden());
        QVERIFY(dialog.remember->isHidden());
        QVERIFY(dialog.completionList.isEmpty());
        dialog.passwd->setText(QStringLiteral("spravcovo heslo"));
        vqtest::ModalAnswerer answerer;
        dialog.loginButton->click();
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("login2"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("spravce@skola.cz"));
        if (!message.isEmpty()) {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba přihlášení"));
            QCOMPARE(answerer.last().text, message);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            // A refusal leaves the dialog open and the id at -1, so a caller can tell from the id
            // as well that nobody was logged in.
            QCOMPARE(dialog.serverUserId, -1);
            return;
        }
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Sections are counted from 0, so 4 is the fifth field, the account name. For
        // "32#admin#x#y#" it is empty and the login the dialog was opened with is used; for the
        // first row it is "ucitel.novak".
        const QString account = answer.section(QLatin1Char('#'), 4).isEmpty() ? QStringLiteral("spravce@skola.cz")
                                                                              : answer.section(QLatin1Char('#'), 4);
        QCOMPARE(dialog.accountLogin, account);
        QCOMPARE(dialog.serverUserId, answer.section(QLatin1Char('#'), 0, 0).toInt());
        // Nothing is remembered for an administrator, and his record is one.
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("studentUserName"))
                || vq::settingsStore()->value(QStringLiteral("studentUserName")).toString()
                       != QStringLiteral("spravce@skola.cz"));
        QMutexLocker lock(&vq::userRegistryMutex);
        vq::loadUserRegistry();
        const vq::UserRecord *record = vq::findUserRecordByKey("spravce@skola.cz");
        QVERIFY(record);
        // The record gets the kind 'A' and no linked accounts, since the lists in the answer were
        // not taken over for an administrator.
        QCOMPARE(record->kind, 'A');
        QCOMPARE(QString::fromUtf8(record->userName), account);
        QVERIFY(record->accounts.isEmpty());
    }

    void localLoginListsAndChecksPassword_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<int>("wrongMessages");
        QTest::newRow("right") << QStringList{"abc"} << true << 0;
        // "ABC" counts as a wrong password, so the check depends on capitals here too.
        QTest::newRow("two wrong then right") << QStringList{"x", "ABC", "abc"} << true << 2;
        // The right password stands fourth and is still typed, because a rejected prompt has the
        // result 0 and the loop in the filler goes on. It must no longer let anybody in after
        // three wrong ones.
        QTest::newRow("three wrong") << QStringList{"x", "y", "z", "abc"} << false << 3;
    }

    void localLoginListsAndChecksPassword()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, loggedIn);
        QFETCH(int, wrongMessages);
        QTemporaryDir dir;
        // The connection gets a name of its own, so it does not replace the default connection of
        // the program, and it can be removed by that name at the end.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("localusers"));
        db.setDatabaseName(dir.filePath(QStringLiteral("users.vq")));
        QVERIFY(db.open());
        {
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("create table users (login text, passwd text, color text, avatar text, "
                                          "role text, share integer, hidden integer, id integer, login2 text);")));
            const struct {
                const char *login, *passwd, *role;
                int hidden;
                // Each row has one property that matters for the list: a display name in login2,
                // the role of a student, the hidden mark, a login beginning with "deactivated_",
                // and no role. All five share one digest, so a row is left out for that property
                // and not for its password.
                const char *login2;
            } rows[] = {{"ucitel", "900150983cd24fb0d6963f7d28e17f72", "teacher", 0, "Učitel Novák"},
                        {"zak", "900150983cd24fb0d6963f7d28e17f72", "Student", 0, ""},
                        {"skryty", "900150983cd24fb0d6963f7d28e17f72", "teacher", 1, ""},
                        {"deactivated_eva", "900150983cd24fb0d6963f7d28e17f72", "teacher", 0, ""},
                        {"bezrole", "900150983cd24fb0d6963f7d28e17f72", "", 0, ""}};
            for (const auto &r : rows) {
                // The values go in by position without column names, so their order has to follow
                // the create statement above: login, passwd, color, avatar, role, share, hidden,
                // id, login2.
                q.prepare(QStringLiteral("insert into users values (?, ?, '#ff7f7f7f', '', ?, 1, ?, 5, ?);"));
                q.addBindValue(QString::fromUtf8(r.login));
                q.addBindValue(QString::fromUtf8(r.passwd));
                q.addBindValue(QString::fromUtf8(r.role));
                q.addBindValue(r.hidden);
                q.addBindValue(QString::fromUtf8(r.login2));
                QVERIFY(q.exec());
            }
        }
        {
            vq::LoginDialog dialog(&db, nullptr);
            dialog.loadUsers();
            QStringList shown;
            for (int i = 0; i < dialog.loginList->count(); ++i)
                shown << dialog.loginList->item(i)->text();
            // "Anonymous" comes first without being in the table. A user is shown by login2 where
            // there is one and by login otherwise. The student is left out although the role is
            // spelled "Student", and so are the hidden and the deactivated user; the user without
            // a role stays.
            QCOMPARE(shown, (QStringList{"Anonymous", "Učitel Novák", "bezrole"}));
            // Switched off so that the password is compared with the digest in the table and the
            // service is not asked.
            dialog.serverLoginCheck->setChecked(false);
            // Row 1 is "Učitel Novák", since row 0 is the anonymous entry. The title of the prompt
            // shows this name, but the user who is then logged in has the login "ucitel".
            dialog.loginList->setCurrentRow(1);
            vqtest::ModalAnswerer answerer;
            QString promptTitle;
            answerer.pushDialog([&](QWidget *w) {
                auto *prompt = qobject_cast<vq::PasswordDialog *>(w);
                promptTitle = prompt->windowTitle();
                if (prompt->passwordEdit->echoMode() != QLineEdit::Password)
                    return int(QDialog::Rejected);
                for (const QString &text : typed) {
                    prompt->passwordEdit->setText(text);
                    prompt->okButton->click();
                    // The prompt stays open after a wrong password, so the next one is typed into
                    // the same window. Only Accepted, which is not 0, ends the loop early.
                    if (prompt->result() != 0)
                        break;
                }
                return prompt->result();
            });
            dialog.loginButton->click();
            QCOMPARE(promptTitle, QStringLiteral("Heslo pro uživatele: Učitel Novák"));
            int wrong = 0;
            for (const auto &s : answerer.shown())
                if (s.text == QStringLiteral("Nesprávné heslo"))
                    ++wrong;
            QCOMPARE(wrong, wrongMessages);
            QCOMPARE(dialog.result() == QDialog::Accepted, loggedIn);
            QCOMPARE(window->currentUser().login, loggedIn ? QStringLiteral("ucitel") : QString());
        }
        db.close();
        // Qt requires that no query, dialog or QSqlDatabase object still uses a connection when it
        // is removed. The blocks above have ended the first two, and this assignment gives up the
        // last reference held here.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("localusers"));
    }

    void passwordFieldsHideTheirText()
    {
        vq::BasicLoginDialog student(nullptr);
        QCOMPARE(student.passwd->echoMode(), QLineEdit::Password);
        QCOMPARE(student.login->echoMode(), QLineEdit::Normal);
        vq::FileUser user = userOf(QStringLiteral("u"), QStringLiteral("teacher"), false);
        // Needs a user, because the prompt is made for one particular account and names it in its
        // title.
        vq::PasswordDialog prompt(&user, nullptr);
        QCOMPARE(prompt.passwordEdit->echoMode(), QLineEdit::Password);
        vq::ChangePasswd change(nullptr);
        for (QLineEdit *edit : {change.oldPasswd, change.newPasswd, change.newPasswd2})
            QCOMPARE(edit->echoMode(), QLineEdit::Password);
    }

    void changePasswordChecksTheRepeatedPassword_data()
    {
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<bool>("sent");
        // The two new passwords must be identical to the character; a difference in capitals or a
        // blank at the end is refused, so nothing is trimmed. This matters since both fields hide
        // their text and the user cannot see the slip.
        QTest::newRow("same") << "nove heslo" << true;
        QTest::newRow("other case") << "Nove heslo" << false;
        QTest::newRow("trailing blank") << "nove heslo " << false;
        QTest::newRow("empty") << "" << false;
    }

    void changePasswordChecksTheRepeatedPassword()
    {
        QFETCH(QString, repeated);
        QFETCH(bool, sent);
        // The plain password is set along with its digest, as after a real login, so the old
        // password typed into the dialog below is the right one in each row and only the repeated
        // one decides.
        window->setCurrentUser(userOf(QStringLiteral("ucitel"), QStringLiteral("teacher"), true,
                                      QStringLiteral("stare")),
                               QStringLiteral("stare"));
        service.answerInteger(QStringLiteral("changePasswd"), 0);
        vqtest::ModalAnswerer answerer;
        vq::ChangePasswd dialog(nullptr);
        dialog.oldPasswd->setText(QStringLiteral("stare"));
        dialog.newPasswd->setText(QStringLiteral("nove heslo"));
        dialog.newPasswd2->setText(repeated);
        dialog.butOK->click();
        QCOMPARE(shownTitle(answerer, QStringLiteral("Kontrola zadání hesla")), !sent);
        // A mismatch is caught before the service is called, so there is no request at all in the
        // refused rows.
        QCOMPARE(service.requests().size(), sent ? 1 : 0);
        if (sent) {
            QCOMPARE(service.requests().first().value(QStringLiteral("newPasswd")),
                     QString::fromLatin1(vq::md5Hex(QStringLiteral("nove heslo"))));
            // After the change the window's user must hold the new digest too, because the tokens
            // of all later requests are computed from it and the server would refuse the old one.
            QCOMPARE(window->currentUser().passwd, QString::fromLatin1(vq::md5Hex(QStringLiteral("nove heslo"))));
        }
    }

    void registryStoredForm_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("padding");
        // The padding fills the saved password up to a multiple of 32: 5 bytes get 27, 33 bytes
        // get 31 to reach 64, and 32 bytes or none get nothing.
        QTest::newRow("none") << QByteArray() << 0;
        QTest::newRow("five bytes") << QByteArray("heslo") << 27;
        QTest::newRow("32 bytes") << QByteArray(32, 'p') << 0;
        QTest::newRow("33 bytes") << QByteArray(33, 'p') << 31;
    }

    void registryStoredForm()
    {
        QFETCH(QByteArray, saved);
        QFETCH(int, padding);
        vq::UserRecord record;
        record.id = 7;
        record.lastLogin = 1234;
        record.kind = 'T';
        record.userName = "u";
        record.passwordHash = "h";
        record.savedPassword = saved;
        record.login2 = "Jan";
        vq::LinkedAccount a1;
        a1.userName = QStringLiteral("u1");
        a1.passwordHash = QStringLiteral("h1");
        a1.id = 5;
        a1.login2 = QStringLiteral("Jan");
        vq::LinkedAccount a2 = a1;
        a2.userName = QStringLiteral("u2");
        a2.passwordHash = QStringLiteral("h2");
        a2.id = 7;
        // An empty login2 is allowed and is written as "7:", so the list of ids keeps one item for
        // each account.
        a2.login2.clear();
        record.accounts = {a1, a2};
        const QByteArray bytes = vq::serializeUserRecord(record);
        // The id 7 takes four bytes, the lowest first. The last login takes eight: 1234 is 0x04d2
        // and so begins with d2 04. The kind follows as one letter, which makes 13 fixed bytes,
        // and then come texts that each end with a zero byte. The length 30 has to be given,
        // because a plain C string would end at the first zero.
        QByteArray expected("\x07\0\0\0\xd2\x04\0\0\0\0\0\0Tu\0h\0u1:h1|u2:h2\0\0", 30);
        expected += saved + QByteArray(1, '\0') + QByteArray(padding, 'x') + QByteArray(1, '\0');
        // The literal is split after "Jan\0" because a digit directly after \0 would be read as
        // part of the same octal escape, and "\05" is a single byte.
        expected += QByteArray("Jan\0" "5:Jan|7:\0", 13);
        QCOMPARE(bytes, expected);
        vq::UserRecord back;
        QVERIFY(vq::parseUserRecord(QStringLiteral("userData[7]"), bytes, back));
        QCOMPARE(back.savedPassword, saved);
        QCOMPARE(back.accounts.size(), 2);
        QCOMPARE(back.accounts.at(1).id, 7);
        QCOMPARE(back.accounts.at(1).login2, QString());
        QCOMPARE(back.login2, QByteArray("Jan"));
        // The name of the setting must agree with the id exactly as it would be written. "007" is
        // refused although it has the same numeric value, so one id cannot be stored under two
        // names.
        QVERIFY(!vq::parseUserRecord(QStringLiteral("userData[007]"), bytes, back));
    }

    void registryRejectsMalformedValues_data()
    {
        QTest::addColumn<QByteArray>("tail");   // after the fixed 13 bytes
        QTest::addColumn<bool>("readable");
        // A value may end after the account list or after the field behind it and is still
        // readable; the later fields then simply are not there. Once a saved password has begun,
        // however, its padding has to be closed by a zero byte.
        QTest::newRow("stops after account names") << QByteArray("u\0h\0\0", 5) << true;
        QTest::newRow("stops after reserved") << QByteArray("u\0h\0\0\0", 6) << true;
        QTest::newRow("saved password without padding end") << QByteArray("u\0h\0\0\0pw\0xx", 11) << false;
        QTest::newRow("no user name end") << QByteArray("uhhhhhhhhh", 10) << false;
        // An account needs a name and a colon. "u1h1" has no colon and ":h1" has no name, and one
        // bad item makes the whole value unreadable.
        QTest::newRow("account without colon") << QByteArray("u\0h\0u1h1\0", 9) << false;
        QTest::newRow("account begins with colon") << QByteArray("u\0h\0:h1\0", 8) << false;
        QTest::newRow("ids fewer than accounts")
            << QByteArray("u\0h\0u1:h1|u2:h2\0\0\0\0Jan\0" "5:Jan\0", 28) << false;
        QTest::newRow("id not a number") << QByteArray("u\0h\0u1:h1\0\0\0\0Jan\0" "x:Jan\0", 22) << false;
    }

    void registryRejectsMalformedValues()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, readable);
        // The fixed part is valid in each row: the id 9, a last login of 0 and the kind 'S'. The
        // id fits the setting's name used below, so a refusal can only come from the tail.
        QByteArray bytes("\x09\0\0\0\0\0\0\0\0\0\0\0S", 13);
        bytes += tail;
        vq::UserRecord record;
        QCOMPARE(vq::parseUserRecord(QStringLiteral("userData[9]"), bytes, record), readable);
    }

    void registryValueIsProtected()
    {
        QVERIFY(vqtest::storeStudent(9001, "tajny.zak", "tajny@skola.cz", QStringLiteral("žluťoučký kůň")));
        const QString stored = vq::settingsStore()->value(QStringLiteral("userData[9001]")).toString();
        QVERIFY(!stored.isEmpty());
        const QByteArray raw = QByteArray::fromBase64(stored.toLatin1());
        // Undoing the base64 is not enough to read the digest or the login. The check on plain
        // further down shows that the digest really is in the record, so this search is for
        // something that exists.
        QVERIFY(!raw.contains("8d72e965f07222459547b1b34aa2bf79"));
        QVERIFY(!raw.contains("tajny@skola.cz"));
        QByteArray plain;
        QVERIFY(vq::unprotectUserRecordBytes(raw, plain));
        QVERIFY(plain.contains("8d72e965f07222459547b1b34aa2bf79"));
        // One changed byte makes the value unreadable, and a load skips it
        // without removing it.
        QByteArray tampered = raw;
        // Flips one bit in the middle of the value. That is already enough for
        // unprotectUserRecordBytes() to refuse it, so a changed value is not taken for a different
        // but valid record.
        tampered[tampered.size() / 2] = char(tampered.at(tampered.size() / 2) ^ 1);
        QVERIFY(!vq::unprotectUserRecordBytes(tampered, plain));
        vq::settingsStore()->setValue(QStringLiteral("userData[9001]"), QString::fromLatin1(tampered.toBase64()));
        QVERIFY(!vq::rememberedStudentLogins().contains(QStringLiteral("tajny@skola.cz")));
        {
            QMutexLocker lock(&vq::userRegistryMutex);
            vq::loadUserRegistry();
            QVERIFY(!vq::findUserRecordByKey("tajny@skola.cz"));
        }
        QVERIFY(vq::settingsStore()->contains(QStringLiteral("userData[9001]")));
        // Removed directly from the settings, because the registry no longer finds this record by
        // its login and so cannot be asked to forget it.
        vq::settingsStore()->remove(QStringLiteral("userData[9001]"));
    }

    void secretsAreNotLoggedShownOrStoredInTheClear()
    {
        // Everything the program says while logging in (debug output,
        // messages, dialog texts) and everything it keeps in the settings.
        static QStringList logged;
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.append(text); });
        const QString password = QStringLiteral("Velmi-tajne 42");
        const QString digest = QString::fromLatin1(vq::md5Hex(password));
        const QString adminDigest = QString::fromLatin1(vq::md5Hex(QStringLiteral("adminheslo")));
        QVERIFY(vqtest::storeStudent(6001, "skryta.zakyne", "skryta@skola.cz", password));
        QString openedUrl;
        vqtest::ModalAnswerer answerer;
        // A wrong password first, then the right one with "remember" ticked.
        answerer.pushDialog([&](QWidget *w) {
            auto *dialog = qobject_cast<vq::BasicLoginDialog *>(w);
            dialog->login->setText(QStringLiteral("skryta@skola.cz"));
            // The wrong password contains the right one, so if the program repeated the wrong text
            // in a message, the search for the password below would find that as well.
            dialog->passwd->setText(password + QLatin1Char('x'));
            dialog->loginButton->click();
            dialog->passwd->setText(password);
            dialog->remember->setChecked(true);
            dialog->loginButton->click();
            return dialog->result();
        });
        window->startupLogin();
        // The same student online: the service answers the login, then
        // refuses the after-login request.
        service.answerText(QStringLiteral("loginStudent"),
                           QStringLiteral("6001#skola.admin:%1#3:admin@skola.cz#skryta.zakyne")
                               .arg(QString::fromLatin1(vq::md5Hex(QStringLiteral("adminheslo")))));
        service.answer(QStringLiteral("genericRequest"), httpFailure());
        answerer.pushDialog(typeLogin(QStringLiteral("skryta@skola.cz"), password));
        window->startupLogin();
        // Put back before the first check, so that a failure is reported through the usual handler
        // and an early return does not leave this one installed.
        qInstallMessageHandler(previous);

        QCOMPARE(window->currentUser().login, QStringLiteral("skryta.zakyne"));
        QVERIFY(answerer.sawText(QStringLiteral("Uživatel skryta@skola.cz má jiné heslo.")));
        QVERIFY(!service.requests().isEmpty());
        // Goes through all calls of both logins, including the failed request after the login. The
        // digest is searched for as well as the password, since the token is computed from the
        // digest and knowing the digest would be enough to make new tokens.
        for (const vqtest::FakeWsService::Request &call : service.requests()) {
            // The service sees the dated token only, never the password.
            QVERIFY(!call.raw.contains(password.toUtf8()));
            QVERIFY(!call.raw.contains(digest.toLatin1()));
            QVERIFY(call.has(QStringLiteral("hash")));
        }
        QStringList said = logged;
        for (const auto &s : answerer.shown())
            said << s.title << s.text;
        for (const QString &text : qAsConst(said)) {
            QVERIFY2(!text.contains(password), qPrintable(text));
            // Searched without regard to capitals, since a digest is the same number in either
            // spelling.
            QVERIFY2(!text.contains(digest, Qt::CaseInsensitive), qPrintable(text));
            QVERIFY2(!text.contains(adminDigest, Qt::CaseInsensitive), qPrintable(text));
        }
        vq::settingsStore()->sync();
        QFile file(vq::settingsStore()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // Proves that the user records really are in this file. Without them the following
        // searches would succeed on an empty file and mean nothing.
        QVERIFY(stored.contains("userData"));
        // The raw form and its base64 are both searched, since the records are stored as base64
        // text. The user name is in the list too: it has to be as unreadable as the digests.
        for (const QByteArray &secret : {password.toUtf8(), digest.toLatin1(), adminDigest.toLatin1(),
                                         QByteArray("skryta.zakyne")})
            QVERIFY2(!stored.contains(secret) && !stored.contains(secret.toBase64()), secret.constData());
        // The registry's key is readable by the user alone.
        const QString keyFile = QFileInfo(file.fileName()).absolutePath() + QStringLiteral("/Folvex-userdata.key");
        QVERIFY(QFileInfo::exists(keyFile));
        // Picks out the read and write rights of the group and of others; none of them may be set.
        // The key lies next to the settings file, so these rights are what keeps other users from
        // reading the records.
        QCOMPARE(QFile::permissions(keyFile) & (QFileDevice::ReadGroup | QFileDevice::ReadOther
                                                | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void onlineLoginIsRememberedAndNamesAreShown()
    {
        QVERIFY(vqtest::storeStudent(7001, "pavel.maly", "pavel@skola.cz", QStringLiteral("stare")));
        vq::UserCredentials typed;
        typed.login = QStringLiteral(" pavel@skola.cz ");
        typed.password = QStringLiteral("nove");
        // Runs through a password changed on the server: "nove" is unknown at first, is recorded
        // after an online login with it, and from then on replaces "stare", which no longer works
        // offline. The login is typed with blanks around it and is found all the same.
        QVERIFY(!vq::canLoginOffline(typed));
        QVERIFY(vq::rememberOnlineLogin(typed));
        QVERIFY(vq::canLoginOffline(typed));
        typed.password = QStringLiteral("stare");
        QVERIFY(!vq::canLoginOffline(typed));
        // Nobody to record for an unknown login: nothing is made up.
        typed.login = QStringLiteral("neznamy@skola.cz");
        QVERIFY(!vq::rememberOnlineLogin(typed));
        QVERIFY(!vq::rememberedStudentLogins().contains(QStringLiteral("neznamy@skola.cz")));
        // A display name comes from login2, for the student's own account name and also for the
        // administrator linked to the student. A name that is found nowhere is returned unchanged,
        // so the caller always has something to show.
        QCOMPARE(vq::userDisplayName(QStringLiteral("pavel.maly")), QStringLiteral("pavel@skola.cz"));
        QCOMPARE(vq::userDisplayName(QStringLiteral("skola.admin")), QStringLiteral("admin@skola.cz"));
        QCOMPARE(vq::userDisplayName(QStringLiteral("nikdo")), QStringLiteral("nikdo"));
        QCOMPARE(vq::userDisplayName(QString()), QString());
        QVERIFY(vq::forgetUser("pavel@skola.cz"));

        // A login the registry does not know is looked up in the open title.
        vqtest::TempTitleDir dir;
        vq::FileDocument doc;
        doc.name = QStringLiteral("Jména");
        {
            vq::VarnelFile made(dir.titlePath(), doc);
            QVERIFY(made.commitChanges());
        }
        auto *title = new vq::VarnelFile(dir.titlePath());
        QVERIFY(title->isOpen());
        {
            QSqlQuery q(*title->database);
            q.prepare(QStringLiteral("insert into users (login, passwd, color, login2) values (?, '', '', ?);"));
            q.addBindValue(QStringLiteral("ucitel.titulu"));
            q.addBindValue(QStringLiteral("Učitel Titulu"));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // While no title is open, the name is unknown and comes back as it is. After openTitle is
        // set, the same call gives login2 from the title's users table, so the first result was
        // not kept.
        QCOMPARE(vq::userDisplayName(QStringLiteral("ucitel.titulu")), QStringLiteral("ucitel.titulu"));
        vq::openTitle = title;
        QCOMPARE(vq::userDisplayName(QStringLiteral("ucitel.titulu")), QStringLiteral("Učitel Titulu"));
        QCOMPARE(vq::userDisplayName(QStringLiteral("nikdo")), QStringLiteral("nikdo"));
        // Cleared before the title is deleted, so that the global pointer never refers to a
        // deleted object.
        vq::openTitle = nullptr;
        delete title;
    }

    void registrationAddressCarriesNoCredentials()
    {
        UrlCatcher catcher;
        // Both schemes are caught, so that no browser starts whichever of them the address uses.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        // The code -3 stands for an unknown user in both kinds of login. It leads to the question
        // whether to register, which the answerer answers with Yes.
        service.answerText(QStringLiteral("login2"), QStringLiteral("-3"));
        service.answerText(QStringLiteral("loginStudent"), QStringLiteral("-3"));
        const QString password = QStringLiteral("Registrace-99");
        vqtest::ModalAnswerer answerer;
        answerer.push(QMessageBox::Yes);   // "... Zaregistrovat?"
        vq::BasicLoginDialog dialog(nullptr);
        dialog.login->setText(QStringLiteral("novy@skola.cz"));
        dialog.passwd->setText(password);
        dialog.loginButton->click();
        // Unset before the checks, because a failing check returns at once and destroys the
        // catcher, which Qt must not call any more.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QVERIFY(answerer.sawText(QStringLiteral("Zaregistrovat?")));
        QCOMPARE(catcher.urls.size(), 1);
        const QString address = catcher.urls.first().toString();
        QVERIFY(address.contains(QStringLiteral("register.php")));
        // The password, its digest and even the login stay out of the address, because an address
        // ends up in places such as the browser's history. Opening the registration is no login,
        // so the dialog must not be accepted.
        QVERIFY(!address.contains(password));
        QVERIFY(!address.contains(QString::fromLatin1(vq::md5Hex(password)), Qt::CaseInsensitive));
        QVERIFY(!address.contains(QStringLiteral("novy")));
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    void registryKeepsTheStrongerDuplicate()
    {
        // Two records of one user name: the student record wins over a newer
        // teacher record, and the loser's setting goes.
        vq::prepareUserRegistryKey();
        vq::UserRecord student;
        student.id = 501;
        student.kind = 'S';
        student.lastLogin = 10;
        student.userName = "dvojce";
        student.passwordHash = "h";
        student.login2 = "dvojce@skola.cz";
        vq::UserRecord teacher = student;
        // Copied from the student, so both have the same user name and digest. The teacher gets a
        // later login, 99 against 10, so the test shows that the kind of the record decides before
        // its age does.
        teacher.id = 502;
        teacher.kind = 'T';
        teacher.lastLogin = 99;
        teacher.login2 = "dvojce2@skola.cz";
        {
            QMutexLocker lock(&vq::userRegistryMutex);
            vq::saveUserRecord(teacher);
            vq::saveUserRecord(student);
            // Loading is what resolves the duplicate: both records have been saved under their own
            // ids, and only afterwards is the setting of number 502 gone. The lock is held across
            // saving, loading and searching, and released before forgetUser() is called.
            vq::loadUserRegistry();
            QVERIFY(vq::findUserRecord("dvojce"));
            QCOMPARE(vq::findUserRecord("dvojce")->id, 501);
        }
        QVERIFY(vq::settingsStore()->contains(QStringLiteral("userData[501]")));
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("userData[502]")));
        QVERIFY(vq::forgetUser("dvojce@skola.cz"));
        QVERIFY(!vq::settingsStore()->contains(QStringLiteral("userData[501]")));
    }
};

// Makes the application object, runs the private slots of TestLogin and returns the number of
// failures. The generated moc code is included after it because both Q_OBJECT classes are defined
// in this source file, and that code needs their full definitions.
QTEST_MAIN(TestLogin)
#include "tst_login.moc"
