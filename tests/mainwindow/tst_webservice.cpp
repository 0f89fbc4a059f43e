// The main window on the web service: logout codes, the connection test, the
// note fetch and the layers menu of the users of a title, the group and
// administration pages, the update offer, the news schedule, the
// program-update download with its installer check and the about dialog.

#include "FakeWsService.h"
#include "AdoptedDescendants.h"
#include "FakeBrowser.h"
#include "ForwardedAddress.h"
#include "LoopbackHttpServer.h"
#include "NewTitle.h"
#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "extras/NewsDialog.h"
#include "extras/NewsState.h"
#include "items/RtfToHtml.h"
#include "mainwindow/AboutDialog.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/GetNoteListThread.h"
#include "net/TitleAnswerCache.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "interchange/TitleUpgrade.h"
#include "titles/TitleUpdateDownload.h"
#include "users/ShareSettings.h"
#include "users/UserRegistry.h"
#include "util/LinkText.h"
#include "util/PasswordDigest.h"
#include "interchange/ProgressDialogUpgrade.h"
#include "util/RequestToken.h"
#include "util/TimeScale.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include "util/TitleLimits.h"

#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

namespace {

// The stored password is the MD5 digest of one fixed text, the same text that the logout tests
// pass as the second argument of setCurrentUser(). Tests that compute a request token or compare
// credentials rely on this digest, so changing the text here means changing it in those calls too.
vq::FileUser webUser(const QString &login, const QString &login2, int id, bool online)
{
    vq::FileUser user;
    user.login = login;
    user.login2 = login2;
    user.id = id;
    user.remote = online;
    user.role = QStringLiteral("teacher");
    user.passwd = QString::fromLatin1(vq::md5Hex(QStringLiteral("heslo")));
    return user;
}

// Text, name and horizontal position follow from the id, so notes with different ids differ in all
// three: id 11 gives the name "n11" at x 110, y 20. The resource has to be the relative path of
// the open title where a test expects the note to be taken up by it.
vq::NoteRec noteBy(int id, const QString &author, int pageId, const QString &resource)
{
    vq::NoteRec note;
    note.id = id;
    note.userName = author;
    note.pageId = pageId;
    note.resource = resource;
    note.type = QStringLiteral("note");
    note.src = QStringLiteral("Poznámka %1").arg(id);
    note.name = QStringLiteral("n%1").arg(id);
    note.posX = 10 * id;
    note.posY = 20;
    return note;
}

// Keeps the order of the menu, so comparing the result with a list checks which users have an
// entry and also where the entry stands.
QStringList layerLogins(vq::MainWindow *window)
{
    QStringList logins;
    for (const QAction *action : window->contextActions())
        logins << action->property("u").toString();
    return logins;
}

// Returns null when the menu has no entry for the login. The callers use the result without a
// test, so they should ask only for a login they know to be listed, for instance after a
// comparison of layerLogins().
QAction *layerOf(vq::MainWindow *window, const QString &login)
{
    for (QAction *action : window->contextActions()) {
        if (action->property("u").toString() == login)
            return action;
    }
    return nullptr;
}

// Presses the button with that text in a message box run as a dialog.
vqtest::ModalAnswerer::DialogFiller pressButton(const QString &text, QString *shownText = nullptr)
{
    // The returned function runs later, when the box comes up, and holds shownText as a plain
    // pointer. The caller's string therefore has to outlive the ModalAnswerer's use of it. Any
    // other widget is turned down with Rejected, which shows up in the test as a missing text or a
    // wrong end state.
    return [text, shownText](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box)
            return int(QDialog::Rejected);
        // Copied before the click, because the click ends the box. The text is stored even if no
        // button matches, so a failing test can still report what the box said.
        if (shownText)
            *shownText = box->text();
        for (QAbstractButton *button : box->buttons()) {
            // The button text is compared exactly. If no button carries it, the box ends as
            // Rejected without a click, and the test then fails on the effect that the button
            // should have had.
            if (button->text() == text) {
                button->click();
                return box->result();
            }
        }
        return int(QDialog::Rejected);
    };
}

} // namespace

// Records what the program hands to the desktop to open.
class LinkOpenRecorder : public QObject
{
    Q_OBJECT

public:
    // changeListLinks() makes a new recorder for each data row, so the list starts empty there and
    // needs no clearing.
    QList<QUrl> opened;

public slots:
    // Registered with QDesktopServices by its name as text, so it has to stay an invokable slot
    // taking one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The tests share one main window, one scripted service and at most one open title. init() drops
// the service's scripts and log and both kinds of current user, and cleanup() closes the title.
// Other state, such as settings keys, the news fields of the window, the time scale and request
// hooks, is put back by the test that changes it; a new test that touches such state has to do the
// same.
class TestWebService : public QObject
{
    Q_OBJECT

private:
    // The program's own instance, fetched in initTestCase() and not deleted here. Its fields keep
    // their values from one test to the next.
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    // Owned by this class: openHomeTitle() creates it and closeTitle() deletes it. vq::openTitle
    // points to the same object in between, so the two pointers have to be set and cleared
    // together.
    vq::VarnelFile *title = nullptr;

    QString homeTitle(const QString &relative) const
    {
        return QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QLatin1Char('/') + relative);
    }

    // A new title under the home documents folder, open as the program
    // leaves it after an open.
    void openHomeTitle(const QString &relative, const QString &publisher = QString())
    {
        // The old title is closed before anything is removed, as it may be the very file that is
        // made anew here; several tests use the same relative path in each of their data rows.
        closeTitle();
        const QString path = homeTitle(relative);
        QFile::remove(path);
        // The note cache beside the title goes too. It keeps fetched notes for the next open, so
        // notes of an earlier row or run would otherwise turn up as authors in the layers menu.
        QFile::remove(path + QStringLiteral("_cache"));
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        {
            // The inner block ends the first VarnelFile after its commit, so the file is released
            // before the sqlite program edits it and before the same path is opened for the test.
            vq::FileDocument doc;
            doc.name = QFileInfo(path).completeBaseName();
            doc.width = 800;
            doc.height = 600;
            vq::VarnelFile made(path, doc);
            QVERIFY(made.commitChanges());
        }
        // The publisher is written straight into the file while no title object has it open.
        // Without a publisher the columns stay as the new document left them.
        if (!publisher.isEmpty())
            QVERIFY(vqtest::sqliteCli(path, QStringLiteral("update documents set created_by = '%1', created_on = "
                                                           "'2024-01-01 10:00:00';").arg(publisher)).ok);
        title = new vq::VarnelFile(path);
        QVERIFY(title->isOpen());
        // The rest of the program reaches the title through this global pointer and the document
        // folder. The comparison below confirms that the window now derives the expected relative
        // path, which the tests use as the resource of their notes.
        vq::openTitle = title;
        vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 1);
        QCOMPARE(vq::MainWindow::docRelativePath(), relative);
    }

    // The layer actions are dropped while the title still exists, then the title is deleted and
    // both pointers are cleared. It may run with no title open, which happens at the first
    // openHomeTitle() and in the cleanup of tests that open none; deleting null does nothing.
    void closeTitle()
    {
        window->clearUserLayerActions();
        delete title;
        title = nullptr;
        vq::openTitle = nullptr;
    }

private slots:
    // The order matters: the preferences are loaded before the window is made, and the service has
    // to run before its address can be given to the client. The client is then made again so that
    // it uses that address. Tests which redirect the client repeat this pair of calls.
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
        // The change list of the about dialog is asked of a closed port.
        vq::settingsStore()->setValue(QStringLiteral("productSiteHost"), QStringLiteral("https://127.0.0.1:1"));
    }

    // Qt Test runs this before each data row. The service itself keeps running on its port; the
    // scripted answers and the request log go, so a test may count requests from zero. Default
    // constructed users stand for nobody being logged in, neither in the window nor at the web
    // service.
    void init()
    {
        service.clearScripts();
        service.clearLog();
        window->setCurrentUser(vq::FileUser(), QString());
        vq::setCurrentUser(vq::UserCredentials());
    }

    // Qt Test calls this after a failed test as well, so a title left open by an early return is
    // still closed before the next one starts.
    void cleanup() { closeTitle(); }

    // Code -4 is the one that names the user: with login2 filled in, that name is shown, and with
    // an empty login2 the login stands in. The codes without a text of their own, here -5 and 7,
    // share one sentence that ends with the number, so a positive code counts as a failure too.
    void logoutMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("login2");
        QTest::addColumn<QString>("message");
        QTest::newRow("-9") << -9 << "" << "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.";
        QTest::newRow("-4 login2") << -4 << "Jana Nová" << "Uživatel Jana Nová není přihlášen.";
        QTest::newRow("-4 login") << -4 << "" << "Uživatel jana@skola.cz není přihlášen.";
        QTest::newRow("-3") << -3 << "" << "Uživatel je neznámý nebo má jiné heslo.";
        QTest::newRow("-2") << -2 << "" << "Odhlašování skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("-1") << -1 << "" << "Při odhlašování se vyskytla neznámá chyba.";
        QTest::newRow("-5") << -5 << "" << "Odhlášení se nezdařilo - chyba -5.";
        QTest::newRow("7") << 7 << "" << "Odhlášení se nezdařilo - chyba 7.";
    }

    // logoutMessage() is called without a window or a service, so this covers the texts alone.
    // remoteLogoutAnswers() checks that the same texts arrive in a box.
    void logoutMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, login2);
        QFETCH(QString, message);
        QCOMPARE(vq::MainWindow::logoutMessage(code, webUser(QStringLiteral("jana@skola.cz"), login2, 3, true)),
                 message);
    }

    // Answer 0 is the one that ends the online state. With any refusal, and with no answer at all,
    // the user has to stay marked as online. The missing answer shows no message box that this
    // test can see, unlike the refused ones.
    void remoteLogoutAnswers_data()
    {
        QTest::addColumn<int>("answer");     // 1000: no answer (HTTP 503)
        QTest::addColumn<QString>("shown");  // empty: no box
        QTest::addColumn<bool>("onlineAfter");
        QTest::newRow("logged out") << 0 << "" << false;
        QTest::newRow("not logged in") << -4 << "Uživatel Jana Nová není přihlášen." << true;
        QTest::newRow("wrong password") << -3 << "Uživatel je neznámý nebo má jiné heslo." << true;
        QTest::newRow("other code") << 12 << "Odhlášení se nezdařilo - chyba 12." << true;
        QTest::newRow("no answer") << 1000 << "" << true;
    }

    void remoteLogoutAnswers()
    {
        QFETCH(int, answer);
        QFETCH(QString, shown);
        QFETCH(bool, onlineAfter);
        // The value 1000 is a marker of this table and is not sent. It is turned into a reply with
        // an HTTP error status, so the client gets no integer to interpret.
        if (answer == 1000) {
            vqtest::FakeWsService::Reply failure;
            failure.kind = vqtest::FakeWsService::Reply::HttpStatus;
            failure.httpStatus = 503;
            service.answer(QStringLiteral("logout"), failure);
        } else {
            service.answerInteger(QStringLiteral("logout"), answer);
        }
        window->setCurrentUser(webUser(QStringLiteral("jana@skola.cz"), QStringLiteral("Jana Nová"), 3, true),
                               QStringLiteral("heslo"));
        vqtest::ModalAnswerer answerer;
        window->remoteLogout();
        QVERIFY(!service.requests(QStringLiteral("logout")).isEmpty());
        QCOMPARE(service.requests(QStringLiteral("logout")).last().value(QStringLiteral("userName")),
                 QStringLiteral("jana@skola.cz"));
        if (shown.isEmpty()) {
            QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        } else {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba odhlášení"));
            QCOMPARE(answerer.last().text, shown);
        }
        // The flag is checked after the box, since a refusal has to leave the user online. The
        // service is then told to answer 0, so that the second call can bring every row to the
        // same end: offline, whatever the first answer was.
        QCOMPARE(window->currentUser().remote, onlineAfter);
        // The older name does the same.
        service.answerInteger(QStringLiteral("logout"), 0);
        window->serverLogout();
        QVERIFY(!window->currentUser().remote);
    }

    // The remote login of the current local user: refusals before the
    // service is asked, then the answers of the account login.
    void remoteLogin_data()
    {
        // A good answer has five fields separated by "#". The second is the role and the fifth the
        // login the user gets. The third holds "name:value" items separated by "|"; the first name
        // in it becomes the web-service name of a teacher. An administrator may leave it empty and
        // is then known by his own login. A negative number in place of the fields is an error
        // code.
        QTest::addColumn<QString>("login");      // current user's login; "" anonymous
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("answer");     // "" no request expected; "-" no answer
        QTest::addColumn<QString>("title");      // the box shown; "" none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("roleAfter");  // "" the user is not logged in afterwards
        QTest::addColumn<QString>("webName");    // the web-service credentials' name afterwards
        const QString jana = QStringLiteral("jana@skola.cz");
        QTest::newRow("already online") << jana << true << "" << "Přihlášen"
                                        << "Už jste na server přihlášen jako Jana Nová." << "" << "";
        QTest::newRow("anonymous") << "" << false << "" << "Zamítnuto"
                                   << "Anonymního uživatele nelze přihlásit na server." << "" << "";
        QTest::newRow("teacher") << jana << false << "12#teacher#spravce:abc|druhy:def#3:admin@skola.cz|4:#jana.nova"
                                 << "" << "" << "teacher" << "spravce";
        QTest::newRow("administrator") << jana << false << "7#admin###jana.nova" << "" << "" << "admin"
                                       << "jana.nova";
        QTest::newRow("unknown") << jana << false << "-3" << "Chyba přihlášení"
                                 << "Uživatel Jana Nová je neznámý nebo má jiné heslo." << "" << "";
        QTest::newRow("code -2") << jana << false << "-2" << "Chyba přihlášení"
                                 << "Přihlašování skončilo chybou při zavírání databázového spojení." << "" << "";
        QTest::newRow("code -1") << jana << false << "-1" << "Chyba přihlášení"
                                 << "Při přihlašování se vyskytla neznámá chyba." << "" << "";
        QTest::newRow("code -9") << jana << false << "-9" << "Chyba přihlášení"
                                 << "Přihlášení se nezdařilo - chyba -9." << "" << "";
        // The next two rows are format errors: one has four fields in place of five, the other a
        // complete set whose third field holds an item without a colon. Both have to leave the
        // user as he was.
        QTest::newRow("four fields") << jana << false << "5#teacher#a:b#1:x" << "Chyba přihlášení"
                                     << "Data vrácená serverem mají neznámý formát." << "" << "";
        QTest::newRow("item without colon") << jana << false << "5#teacher#ab#1:x#jana.nova" << "Chyba přihlášení"
                                            << "Data vrácená serverem mají neznámý formát." << "" << "";
        // Well formed with five fields, but the third is empty. That is accepted for the role
        // "admin" above and refused for a teacher, who needs an administrator to act under.
        QTest::newRow("teacher without administrator")
            << jana << false << "12#teacher####" << "Uživatel bez administrátora"
            << "Tato verze aplikace Folvex nepodporuje uživatele, kteří nemají žádného administrátora." << "" << "";
        // The role is refused even though the rest of the answer would be good, which shows that a
        // valid format alone does not log anyone in.
        QTest::newRow("student role") << jana << false << "12#student#a:b#1:x#jana.nova"
                                      << "Nepodporovaná uživatelská role"
                                      << "Do této verze aplikace Folvex se mohou přihlašovat jen učitelé a "
                                         "administrátoři."
                                      << "" << "";
    }

    void remoteLogin()
    {
        QFETCH(QString, login);
        QFETCH(bool, online);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, roleAfter);
        QFETCH(QString, webName);
        // A title is open because a successful login also changes the layers menu, which the end
        // of this test looks at.
        openHomeTitle(QStringLiteral("remote/login.vq"));
        const QString password = QStringLiteral("Heslo 1");
        vq::FileUser user = login.isEmpty() ? vq::FileUser()
                                            : webUser(login, QStringLiteral("Jana Nová"), 3, online);
        window->setCurrentUser(user, password);
        if (answer == QLatin1String("-")) {
            vqtest::FakeWsService::Reply failure;
            failure.kind = vqtest::FakeWsService::Reply::HttpStatus;
            failure.httpStatus = 503;
            service.answer(QStringLiteral("login2"), failure);
        } else if (!answer.isEmpty()) {
            service.answerText(QStringLiteral("login2"), answer);
        }
        vqtest::ModalAnswerer answerer;
        window->on_actionRemoteLogin_triggered();
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("login2"));
        // The rows without an answer are refused before the service is asked, so an empty log is
        // the proof. A request that did go out would show here even if the box were right.
        if (answer.isEmpty()) {
            QVERIFY(sent.isEmpty());
        } else {
            QCOMPARE(sent.size(), 1);
            // The name sent is login2, not the login, and the token below is made with that same
            // name. groupPageAddress() shows the other combination, where the token is made with
            // the login.
            QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("Jana Nová"));
            // The service's login gets the digest of the password, dated.
            QCOMPARE(sent.first().value(QStringLiteral("hash")),
                     vq::datedRequestToken(QStringLiteral("Jana Nová"), QString::fromLatin1(vq::md5Hex(password))));
        }
        if (title.isEmpty()) {
            QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        } else {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, title);
            QCOMPARE(answerer.last().text, text);
        }
        // After a refusal nothing about the user may have changed. The comparison uses the row's
        // own online value, as the user who was already logged in has to stay online while the
        // others stay offline.
        if (roleAfter.isEmpty()) {
            QCOMPARE(window->currentUser().login, user.login);
            QCOMPARE(window->currentUser().remote, online);
            return;
        }
        QVERIFY(window->currentUser().remote);
        QCOMPARE(window->currentUser().role, roleAfter);
        // The login now comes from the fifth field of the answer, while login2 keeps the name that
        // was sent. The web-service credentials are a separate object and may carry another name:
        // the teacher row ends with the administrator's name there.
        QCOMPARE(window->currentUser().login, QStringLiteral("jana.nova"));
        QCOMPARE(window->currentUser().login2, QStringLiteral("Jana Nová"));
        QCOMPARE(vq::currentUser().name, webName);
        // The changed user has his own entry in the layers menu.
        QCOMPARE(window->userLayerLogins().value(0), QStringLiteral("jana.nova"));
        QCOMPARE(vq::userDisplayName(QStringLiteral("jana.nova")), QStringLiteral("Jana Nová"));
    }

    // The remote button logs out when online and logs in otherwise.
    void remoteButtonToggles()
    {
        // Both answers are scripted beforehand, as the two clicks go to different operations. The
        // first click finds the user online and logs out, the second finds him offline and logs
        // in. The logout count still being one after the second click shows that the button did
        // one thing per click.
        service.answerInteger(QStringLiteral("logout"), 0);
        service.answerText(QStringLiteral("login2"), QStringLiteral("7#admin###jana.nova"));
        window->setCurrentUser(webUser(QStringLiteral("jana@skola.cz"), QStringLiteral("Jana Nová"), 3, true),
                               QStringLiteral("heslo"));
        vqtest::ModalAnswerer answerer;
        window->on_actionRemote_triggered();
        QCOMPARE(service.requests(QStringLiteral("logout")).size(), 1);
        QVERIFY(service.requests(QStringLiteral("login2")).isEmpty());
        QVERIFY(!window->currentUser().remote);
        window->on_actionRemote_triggered();
        QCOMPARE(service.requests(QStringLiteral("login2")).size(), 1);
        QCOMPARE(service.requests(QStringLiteral("logout")).size(), 1);
        QVERIFY(window->currentUser().remote);
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
    }

    // The service runs but answers with an HTTP error. The box must not carry the title used for
    // refused logins, so that a failed connection cannot be mistaken for a wrong password, and the
    // user stays as he was.
    void remoteLoginWithoutService()
    {
        window->setCurrentUser(webUser(QStringLiteral("jana@skola.cz"), QStringLiteral("Jana Nová"), 3, false),
                               QStringLiteral("heslo"));
        vqtest::FakeWsService::Reply failure;
        failure.kind = vqtest::FakeWsService::Reply::HttpStatus;
        failure.httpStatus = 503;
        service.answer(QStringLiteral("login2"), failure);
        vqtest::ModalAnswerer answerer;
        window->on_actionRemoteLogin_triggered();
        // Online only: the connection failure is told, no offline login.
        QCOMPARE(answerer.shown().size(), 1);
        QVERIFY(answerer.last().title != QStringLiteral("Chyba přihlášení"));
        QVERIFY(!window->currentUser().remote);
        QCOMPARE(window->currentUser().login, QStringLiteral("jana@skola.cz"));
    }

    // The test sends a text and compares the echo exactly. "A" for a sent "a" therefore counts as
    // a different answer, just as "b" does. A differing echo is still shown as information,
    // because the connection itself was made.
    void connectionTest_data()
    {
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("same") << "a" << "information" << "Spojení funguje.";
        QTest::newRow("upper case") << "A" << "information"
                                    << "Spojení sice bylo navázáno, ale vrácená hodnota se liší!";
        QTest::newRow("other") << "b" << "information" << "Spojení sice bylo navázáno, ale vrácená hodnota se liší!";
    }

    // One click has to make exactly one request, carrying the text that the rows are measured
    // against. If the sent text is ever changed, the rows have to follow.
    void connectionTest()
    {
        QFETCH(QString, echo);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        service.answerText(QStringLiteral("echo"), echo);
        vqtest::ModalAnswerer answerer;
        window->on_actionCheckConnection_triggered();
        QCOMPARE(service.requests(QStringLiteral("echo")).size(), 1);
        QCOMPARE(service.requests(QStringLiteral("echo")).first().value(QStringLiteral("say")), QStringLiteral("a"));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, kind);
        QCOMPARE(answerer.last().title, QStringLiteral("Test spojení"));
        QCOMPARE(answerer.last().text, text);
    }

    void connectionTestWithoutService()
    {
        // The port is noted before the stop so that the service can come back on the same one; the
        // client still points there. It is restarted before the first comparison, because a
        // failing check returns at once and would leave the later tests without a service.
        const quint16 port = service.port();
        service.stop();
        vqtest::ModalAnswerer answerer;
        window->on_actionCheckConnection_triggered();
        QVERIFY(service.start(port));
        QCOMPARE(answerer.shown().size(), 1);
        // The network error dialog, not the success message.
        QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
        QVERIFY(!answerer.sawText(QStringLiteral("Spojení funguje.")));
    }

    // A user with a name gives his own login and digest. An empty login or the anonymous one is no
    // account of its own, so the web-service credentials are used instead, both login and password
    // together.
    void credentials_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("expectedLogin");
        QTest::addColumn<bool>("ownPassword");
        QTest::newRow("named") << "ucitel" << "ucitel" << true;
        QTest::newRow("anonymous") << "Anonymous" << "web@skola.cz" << false;
        QTest::newRow("empty") << "" << "web@skola.cz" << false;
    }

    void credentials()
    {
        QFETCH(QString, login);
        QFETCH(QString, expectedLogin);
        QFETCH(bool, ownPassword);
        vq::UserCredentials web;
        web.login = QStringLiteral("web@skola.cz");
        web.password = QStringLiteral("WEBDIGEST");
        vq::setCurrentUser(web);
        const vq::FileUser user = webUser(login, QString(), 4, false);
        window->setCurrentUser(user, QStringLiteral("heslo"));
        QString gotLogin;
        QString gotPassword;
        // The password returned is the digest stored in the user, not the plain text that
        // setCurrentUser() was given. The web credentials get a plain marker text, so the two
        // sources cannot be confused.
        window->currentCredentials(gotLogin, gotPassword);
        QCOMPARE(gotLogin, expectedLogin);
        QCOMPARE(gotPassword, ownPassword ? user.passwd : QStringLiteral("WEBDIGEST"));
    }

    // The first word is the build number and the rest is ignored. The rows hold for a program of
    // build 6700: 6700 and 6699 give 0, 6701 gives itself. They have to be adapted when the
    // program's own build rises. 10000 shows that the size as a number counts, since as text it
    // would sort before 6700.
    void offeredBuild_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<int>("offered");
        QTest::newRow("next build") << "6701 GA 2023-03-01" << 6701;
        QTest::newRow("same build, other rest") << "6700 RC 2024-01-01" << 0;
        QTest::newRow("older") << "6699 GA" << 0;
        QTest::newRow("five digits") << "10000" << 10000;
        QTest::newRow("longer but no number") << "abcde GA" << 0;
        QTest::newRow("shorter word") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void offeredBuild()
    {
        QFETCH(QString, latest);
        QFETCH(int, offered);
        QCOMPARE(vq::MainWindow::offeredBuildNumber(latest), offered);
    }

    // This check differs from the offered build in one case. "abcde GA" has no number, so
    // offeredBuildNumber() gives 0 for it, yet here it counts as the newest build and the program
    // as not current. An equal or older build is reported as an empty text.
    void programBuildGate_data()
    {
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("newest");
        QTest::addColumn<bool>("current");
        QTest::newRow("nothing announced") << "" << "" << true;
        QTest::newRow("next build") << "6701 GA 2023-03-01" << "6701 GA 2023-03-01" << false;
        QTest::newRow("same build") << "6700 RC 2024-01-01" << "" << true;
        QTest::newRow("older") << "6699 GA" << "" << true;
        QTest::newRow("longer but no number") << "abcde GA" << "abcde GA" << false;
    }

    void programBuildGate()
    {
        QFETCH(QString, latest);
        QFETCH(QString, newest);
        QFETCH(bool, current);
        window->setNewestVersion(latest);
        // The announced version belongs to the shared window, so it is cleared however the row
        // ends. A version left behind would make later calls of slot_showNews() consider an offer.
        const auto forget = qScopeGuard([this] { window->setNewestVersion(QString()); });
        QCOMPARE(vq::MainWindow::newestBuild(), newest);
        QCOMPARE(window->programIsCurrent(), current);
    }

    void updateOfferedOnceUnlessDeclined()
    {
        // These lines build the state of a first run: offers switched on, no declined build
        // remembered, no news waiting, and build 6701 announced. updateOffered is the mark for
        // "done in this run"; setting it back to false is how the test plays the next run.
        vq::prefs.setFlag(vq::PrefFlag::update, true);
        vq::settingsStore()->remove(QStringLiteral("msgActualVQBuildNo"));
        window->newsReason = 0;
        window->setNewestVersion(QStringLiteral("6701 GA 2023-03-01"));
        vq::MainWindow::updateOffered = false;
        vqtest::ModalAnswerer answerer;
        QString text;
        answerer.pushDialog(pressButton(QStringLiteral("Neprovádět"), &text));
        window->slot_showNews();
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Aktualizace VQ"));
        QVERIFY(text.contains(QStringLiteral("Je k dispozici aktualizace programu Folvex.")));
        // Declining stores the number of the build that was declined. The third call of
        // slot_showNews() below plays a new run with that number still stored, and the count of
        // boxes stays at one because the announced 6701 is the declined one.
        QCOMPARE(vq::settingsStore()->value(QStringLiteral("msgActualVQBuildNo")).toInt(), 6701);
        // Once per run; and a declined build is not offered in the next run.
        window->slot_showNews();
        QCOMPARE(answerer.shown().size(), 1);
        vq::MainWindow::updateOffered = false;
        window->slot_showNews();
        QCOMPARE(answerer.shown().size(), 1);
        // A required update has no "Neprovádět" and comes every run.
        vq::MainWindow::updateOffered = false;
        // The required build is set apart from the announced one. It brings up a box with another
        // title although the user has declined before.
        vq::MainWindow::setRequiredBuild(QStringLiteral("6702 GA"));
        // Starts as true so that a box which does not come up fails the last check. The function
        // given to the answerer sets it to false first and turns it back on if it finds the
        // button.
        bool hasNever = true;
        answerer.pushDialog([&hasNever](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            hasNever = false;
            for (QAbstractButton *button : box->buttons())
                hasNever = hasNever || button->text() == QStringLiteral("Neprovádět");
            return int(QDialog::Rejected);
        });
        window->slot_showNews();
        vq::MainWindow::setRequiredBuild(QString());
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.last().title, QStringLiteral("Důležitá aktualizace VQ"));
        QVERIFY(!hasNever);
        // Offers are switched off again and marked as made, as the news tests call the same slot
        // and expect no box from it.
        vq::prefs.setFlag(vq::PrefFlag::update, false);
        vq::MainWindow::updateOffered = true;
    }

    // Times are milliseconds from now. 300 ms ahead still counts as due, a minute ahead does not.
    // The number of passes delays the signal by turns of the event loop, and "due, passes" shows
    // that news with 15 passes to go do arrive in the end.
    void newsSchedule_data()
    {
        QTest::addColumn<qint64>("dueIn");
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("shown");
        QTest::newRow("due, no passes") << qint64(-5) << 0 << true;
        QTest::newRow("due, passes") << qint64(-5) << 15 << true;
        QTest::newRow("soon") << qint64(300) << 3 << true;
        QTest::newRow("a minute ahead") << qint64(60000) << 0 << false;
        QTest::newRow("far ahead") << qint64(3600000) << 0 << false;
    }

    void newsSchedule()
    {
        QFETCH(qint64, dueIn);
        QFETCH(int, passes);
        QFETCH(bool, shown);
        vq::prefs.setFlag(vq::PrefFlag::update, false);
        QSignalSpy due(window, &vq::MainWindow::newsDue);
        // The schedule is laid down by hand through the window's fields, as a login or an opened
        // title would do it. The due time is set last, right before the call, because the 300 ms
        // row depends on how much time has gone by.
        window->newsFileName = QStringLiteral("titul.vq");
        window->newsReason = 15;
        window->newsPasses = passes;
        window->newsDueTime = QDateTime::currentMSecsSinceEpoch() + dueIn;
        window->slot_showNews();
        if (shown) {
            // Not before the passes of the event loop have run.
            if (passes > 0)
                QCOMPARE(due.count(), 0);
            VQ_WAIT_COMPARE(due.count(), 1);
            QCOMPARE(due.first().at(0).toString(), QStringLiteral("titul.vq"));
            QCOMPARE(window->newsDueTime, qint64(-1));
        } else {
            // News that are not due are dropped, not kept for later: both the time and the reason
            // are reset. A caller who wants them afterwards has to schedule them anew.
            QCOMPARE(window->newsDueTime, qint64(-1));
            QCOMPARE(window->newsReason, 0);
        }
        // One more round of events catches a second signal, or one that comes although the news
        // were dropped. Without it the count could be read too early.
        QCoreApplication::processEvents();
        QCOMPARE(due.count(), shown ? 1 : 0);
    }

    // The context is the file name of an opened title, and empty for the news after a login.
    // "atlas.vq" has to find an item marked "Atlas.vq", so the names are compared without regard
    // to case.
    void loginFetchesNewsAndShowsThem_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("shown");
        QTest::newRow("general news after the login") << "" << "Nové cvičení";
        QTest::newRow("news of the opened title") << "atlas.vq" << "Oprava mapy";
        QTest::newRow("title without news") << "mapy.vq" << "";
    }

    void loginFetchesNewsAndShowsThem()
    {
        QFETCH(QString, context);
        QFETCH(QString, shown);
        vq::prefs.setFlag(vq::PrefFlag::update, false);
        window->newsReason = 0;
        // Nothing known yet: the login asks for the news, and with nothing
        // seen before the answer makes the cache complete.
        vq::newsStateFromBytes(QByteArray::number(INT_MAX));
        vq::settingsStore()->setValue(QStringLiteral("lastNewsId"), 0);
        vq::GenericResult time;
        time.str = QStringLiteral("2026-01-01 10:00:00");
        vq::GenericResult news;
        // The text alternates between a number and an item, newest first. Item 7 is marked with a
        // title, items 6 and 5 are general. The general window therefore starts with 6 and can
        // page to 5, while the window of the title has item 7 and nothing older.
        news.str = QStringLiteral("7#<a data-title=\"Atlas.vq\">Oprava mapy</a> v titulu#6#<b>Nové cvičení</b>#"
                                  "5#<b>Starší zpráva</b>#");
        service.answerRecords({time, news});
        QCOMPARE(window->completeLogin(nullptr, QStringLiteral("ucitel"), QStringLiteral("heslo"), false), 0);
        QList<vqtest::FakeWsService::Request> sent;
        // Filtered by message name, since other generic requests may be in the log as well. The
        // time and the news have to travel in one request, which the comparison of the two names
        // confirms.
        for (const vqtest::FakeWsService::Request &request : service.requests(QStringLiteral("genericRequest")))
            if (request.values(QStringLiteral("messageNames")).contains(QStringLiteral("getTime")))
                sent << request;
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().values(QStringLiteral("messageNames")),
                 (QStringList{QStringLiteral("getTime"), QStringLiteral("getNews")}));
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        QVERIFY(vq::isNewsLoaded());
        // The general news fall due after the login; an opened title's news
        // are due at once here.
        QCOMPARE(window->newsReason, 5);
        QCOMPARE(window->newsFileName, QString());
        // completeLogin() has scheduled the general news. For a row with a title the schedule is
        // overwritten with the one of an opened title, with no passes left and the time just gone
        // by, so the next call shows them at once.
        if (!context.isEmpty()) {
            window->newsFileName = context;
            window->newsReason = 15;
            window->newsPasses = 0;
            window->newsDueTime = QDateTime::currentMSecsSinceEpoch() - 1;
        }

        vqtest::ModalAnswerer answerer;
        QString text;
        bool older = false;
        // Runs while the dialog is open and copies what is needed from it, as the dialog may be
        // gone once slot_showNews() has returned. A dialog of another type leaves the text empty,
        // which fails the check below.
        answerer.pushDialog([&text, &older](QWidget *w) {
            auto *dialog = qobject_cast<vq::NewsDialog *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            text = dialog->label->text();
            older = dialog->butOlder->isEnabled();
            return int(QDialog::Accepted);
        });
        QSignalSpy due(window, &vq::MainWindow::newsDue);
        window->slot_showNews();
        // The signal comes even for a title without news; what differs there is that no dialog
        // follows. Waiting for the signal first makes the empty list of boxes meaningful.
        VQ_WAIT_COMPARE(due.count(), 1);
        if (shown.isEmpty()) {
            QCOMPARE(answerer.shown().size(), 0);
            return;
        }
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Důležité sdělení"));
        QVERIFY2(text.contains(shown), qPrintable(text));
        // The general window pages to the older general item; the title's
        // has none older.
        QCOMPARE(older, context.isEmpty());

        // Known news are not asked for again at the next login, and the
        // general news come once per run.
        service.clearLog();
        // The service now has the time alone to give. The login is expected to ask for nothing
        // else, because the news state was filled by the first login.
        service.answerRecords({time});
        QCOMPARE(window->completeLogin(nullptr, QStringLiteral("ucitel"), QStringLiteral("heslo"), false), 0);
        QStringList asked;
        for (const vqtest::FakeWsService::Request &request : service.requests(QStringLiteral("genericRequest")))
            if (request.values(QStringLiteral("messageNames")).contains(QStringLiteral("getTime")))
                asked << request.values(QStringLiteral("messageNames"));
        QCOMPARE(asked, QStringList{QStringLiteral("getTime")});
        // The general news are announced a second time but no second window comes up, so the count
        // of signals goes to two while the count of boxes stays at one.
        if (context.isEmpty()) {
            window->slot_showNews();
            VQ_WAIT_COMPARE(due.count(), 2);
            QCOMPARE(answerer.shown().size(), 1);
        }
        window->newsReason = 0;
    }

    // Three results are told apart. A refused token (-101) gives 1. Another error code gives 0
    // when the last argument of completeLogin() is false and 2 when it is true. No connection
    // gives 0 with the argument true. News are scheduled together with result 0 and not with the
    // other two.
    void completeLoginResults_data()
    {
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<int>("firstCode");
        QTest::addColumn<bool>("mayBeOffline");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("newsDue");
        QTest::newRow("answered") << true << 0 << false << 0 << true;
        QTest::newRow("token refused") << true << -101 << false << 1 << false;
        QTest::newRow("error code, online only") << true << -5 << false << 0 << true;
        QTest::newRow("error code, offline not allowed") << true << -5 << true << 2 << false;
        QTest::newRow("no service") << false << 0 << true << 0 << true;
    }

    void completeLoginResults()
    {
        QFETCH(bool, serviceUp);
        QFETCH(int, firstCode);
        QFETCH(bool, mayBeOffline);
        QFETCH(int, result);
        QFETCH(bool, newsDue);
        // The reason is cleared because the check at the end reads it: 5 means that the login has
        // scheduled the general news, 0 that it has left them alone.
        window->newsReason = 0;
        window->loginDone = false;
        vq::GenericResult answer;
        answer.code = firstCode;
        answer.str = QStringLiteral("2026-01-01 10:00:00");
        // News known: the request is the server time alone.
        vq::newsStateFromBytes("0");
        service.answerRecords({answer});
        // The client is sent to a host on which nothing listens, and it has to be made again to
        // use that address. It is pointed back right after the call and before the comparisons, so
        // that a failure here does not cut off the tests that follow.
        if (!serviceUp) {
            vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
            window->recreateWsClient();
        }
        vqtest::ModalAnswerer answerer;
        const int got = window->completeLogin(nullptr, QStringLiteral("nikdo@skola.cz"), QStringLiteral("heslo"),
                                              mayBeOffline);
        if (!serviceUp) {
            vqtest::FakeWsService::pointClientAt(service.hostUrl());
            window->recreateWsClient();
        }
        QCOMPARE(got, result);
        QCOMPARE(window->newsReason, newsDue ? 5 : 0);
        // Nothing of a failed request is shown from here.
        QCOMPARE(answerer.shown().size(), 0);
        window->newsReason = 0;
    }

    // The rows show which part wins. A page counts only along with a title: page 3 without a title
    // gives an empty query. A sync id replaces the page id, so page 4 with a sync id sends just
    // that. Slashes, spaces and accents in a title path are percent-encoded.
    void groupPageAddress_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("login2");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("mainTitle");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QByteArray>("syncId");
        QTest::addColumn<QString>("query");
        QTest::newRow("anonymous, no title") << "Anonymous" << "" << "" << "" << 3 << QByteArray() << "";
        QTest::newRow("anonymous, page id") << "" << "" << "Dějepis/dejepis 6.vq" << "" << 3 << QByteArray()
                                            << "&opentitle=D%C4%9Bjepis%2Fdejepis%206.vq&pageid=3";
        QTest::newRow("no page") << "" << "" << "a/b.vq" << "" << 0 << QByteArray() << "&opentitle=a%2Fb.vq";
        QTest::newRow("sync id") << "" << "" << "a/b.vq" << "" << 4 << QByteArray("x y")
                                 << "&opentitle=a%2Fb.vq&pagesyncid=" + QString::fromLatin1(vq::encodeLinkText("x y"));
        // Of the main title's path the last folder and the file name are sent, whatever stands
        // before them. A path that consists of these two parts already is taken as it is.
        QTest::newRow("main title") << "" << "" << "a/b_PS.vq" << "C:/docs/Ucebnice/ucebnice.vq" << 0
                                    << QByteArray() << "&maintitle=Ucebnice%2Fucebnice.vq&opentitle=a%2Fb_PS.vq";
        QTest::newRow("main title one slash") << "" << "" << "a/b_PS.vq" << "Ucebnice/ucebnice.vq" << 0
                                              << QByteArray() << "&maintitle=Ucebnice%2Fucebnice.vq&opentitle=a%2Fb_PS.vq";
        // These rows end in an empty hash because the token depends on the day; the test adds the
        // expected one itself.
        QTest::newRow("login2") << "jana@skola.cz" << "Jana N" << "" << "" << 0 << QByteArray()
                                << "&login=Jana%20N&hash=";
        QTest::newRow("login") << "jana@skola.cz" << "" << "" << "" << 0 << QByteArray()
                               << "&login=jana%40skola.cz&hash=";
    }

    void groupPageAddress()
    {
        QFETCH(QString, login);
        QFETCH(QString, login2);
        QFETCH(QString, path);
        QFETCH(QString, mainTitle);
        QFETCH(int, pageId);
        QFETCH(QByteArray, syncId);
        QFETCH(QString, query);
        vq::FileUser user = webUser(login, login2, 3, false);
        const QString url = vq::MainWindow::groupPageUrl(path, mainTitle, pageId, syncId, user);
        const QString start = QStringLiteral("/vq/index.php?groupPanel");
        const int at = url.indexOf(start);
        // A position above zero means that something, the host, stands before the path. The host
        // is not compared, as it comes from the settings.
        QVERIFY2(at > 0, qPrintable(url));
        const QString rest = url.mid(at + start.size());
        // The address shows login2 where there is one, but the token is made with the login in
        // both rows. The token is percent-encoded in the address, so the expected one has to be
        // encoded in the same way.
        if (query.endsWith(QStringLiteral("&hash="))) {
            const QString token = QString::fromLatin1(
                QUrl::toPercentEncoding(vq::datedRequestToken(user.login, user.passwd)));
            QCOMPARE(rest, query + token);
            // What is logged carries no token.
            QVERIFY(!vq::withoutRequestToken(url).contains(token));
        } else {
            QCOMPARE(rest, query);
            QVERIFY(!url.contains(QStringLiteral("&login=")));
            QVERIFY(!url.contains(QStringLiteral("&hash=")));
        }
    }

    // "Skupiny" hands the browser a page of the user's own that sends it on
    // to the group page with the day's token, so that no command line of any
    // process the program starts holds the token; the page and its folder are
    // the user's alone, and the page goes afterwards. On a computer where no
    // browser starts, or where the page has no folder to go to, the user is
    // told why and no page is left. Neither Qt's nor the program's log gets
    // the token.
    void groupPageBrowser_data()
    {
        // The two columns switch off one thing each: the program that opens an address, or the
        // folders in which the local page could be written. The last row has both and follows the
        // page to the browser.
        QTest::addColumn<bool>("browser");
        QTest::addColumn<bool>("pageFolders");
        QTest::newRow("no browser") << false << true;
        QTest::newRow("no folder for the page") << false << false;
        QTest::newRow("xdg-open") << true << true;
    }

    void groupPageBrowser()
    {
        QFETCH(bool, browser);
        QFETCH(bool, pageFolders);
        if (browser && QGuiApplication::platformName() == QLatin1String("offscreen"))
            QSKIP("the offscreen platform hands no address to the desktop");
        // Static because the message handler is a plain function pointer, and a lambda can be
        // turned into one only if it captures nothing. It keeps its content between rows, so it is
        // cleared first.
        static QStringList logged;
        logged.clear();
        // The environment is noted before it is changed. BROWSER and DEFAULT_BROWSER are put back
        // only if they existed, as an unset variable must not come back as an empty one.
        const QByteArray oldPath = qgetenv("PATH");
        const QByteArray oldBrowser = qgetenv("BROWSER");
        const QByteArray oldDefaultBrowser = qgetenv("DEFAULT_BROWSER");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldTemp = qgetenv("TMPDIR");
        QTemporaryDir emptyTools;
        QVERIFY(emptyTools.isValid());
        // Nothing on the PATH opens an address: no xdg-open, no browser.
        qputenv("PATH", emptyTools.path().toUtf8());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        vqtest::FakeBrowser opener;
        QString error;
        if (browser)
            QVERIFY2(opener.install(&error), qPrintable(error));
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { logged.append(text); });
        vqtest::ScopeExit restore([&] {
            opener.release();
            qInstallMessageHandler(previous);
            qputenv("PATH", oldPath);
            if (!oldBrowser.isNull())
                qputenv("BROWSER", oldBrowser);
            if (!oldDefaultBrowser.isNull())
                qputenv("DEFAULT_BROWSER", oldDefaultBrowser);
            qputenv("XDG_RUNTIME_DIR", oldRuntime);
            qputenv("TMPDIR", oldTemp);
            vq::setTimeScale(1.0);
            vq::settingsStore()->remove(QStringLiteral("webSiteHost"));
        });
        // The page's two minutes pass in twelve seconds: time enough for the
        // stand-in to start and read it on a busy machine.
        vq::setTimeScale(0.1);
        vq::settingsStore()->setValue(QStringLiteral("webSiteHost"), QStringLiteral("https://skupiny.folvex.test"));
        const vq::FileUser user = webUser(QStringLiteral("jana@skola.cz"), QStringLiteral("Jana Nová"), 3, true);
        window->setCurrentUser(user, QStringLiteral("heslo"));
        const QString token = vq::datedRequestToken(user.login, user.passwd);
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
        // Written out by hand, so that the forwarding page is compared with an address that does
        // not come from the function under test. The name is login2 with its space and accents
        // encoded.
        const QUrl groupPage(QStringLiteral("https://skupiny.folvex.test/vq/index.php?groupPanel&login=Jana%20Nov%C3%A1"
                                            "&hash=") + encoded);
        // Read before the environment is changed further down. The lambda keeps its own copy of
        // the path, so it goes on looking at the real runtime folder in the row that redirects the
        // variables as well.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const auto pagesLeft = [runtime] {
            return QDir(runtime).entryList({QStringLiteral("folvex-page-*")}, QDir::AllEntries | QDir::System
                                                                                   | QDir::Hidden);
        };
        QVERIFY(!runtime.isEmpty());
        // A page left by an earlier run would make the later checks for leftovers fail for the
        // wrong reason, so the folder has to start without one.
        QVERIFY2(pagesLeft().isEmpty(), qPrintable(pagesLeft().join(QLatin1Char(' '))));
        // No folder can be made in a plain file, not even by root.
        const QString noFolder = emptyTools.filePath(QStringLiteral("file"));
        // Both places for temporary files are pointed at a plain file. Making a folder below it
        // fails with ENOTDIR, and the text of that system error is expected in the message box
        // along with the path.
        if (!pageFolders) {
            QFile plain(noFolder);
            QVERIFY(plain.open(QIODevice::WriteOnly));
            plain.close();
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(noFolder));
            qputenv("TMPDIR", QFile::encodeName(noFolder));
        }
        // Whatever the desktop starts, detached or not, stays below this
        // process and is looked at while it runs.
        vqtest::AdoptedDescendants adopted;
        QVERIFY(adopted.isReaper());
        QAction *groups = window->findChild<QAction *>(QStringLiteral("actionGroupVQWV"));
        QVERIFY(groups);
        QCOMPARE(groups->text(), QStringLiteral("Skupiny..."));
        vqtest::ModalAnswerer answerer;
        groups->setEnabled(true);
        groups->trigger();
        if (!pageFolders) {
            // The reason is part of the message, so the test expects the path in its canonical
            // form and the system's own wording for the error. No browser is involved in this row.
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, QStringLiteral("Skupiny"));
            QCOMPARE(answerer.last().text, QStringLiteral("Stránku skupin se nepodařilo otevřít: nelze zapsat "
                                                          "místní stránku pro prohlížeč (%1: %2).")
                                               .arg(QFileInfo(noFolder).canonicalFilePath(),
                                                    QString::fromLocal8Bit(std::strerror(ENOTDIR))));
            QVERIFY2(pagesLeft().isEmpty(), qPrintable(pagesLeft().join(QLatin1Char(' '))));
        } else if (!browser) {
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().title, QStringLiteral("Skupiny"));
            QCOMPARE(answerer.last().text, QStringLiteral("Stránku skupin se nepodařilo otevřít: na tomto "
                                                          "počítači nelze spustit webový prohlížeč."));
            QVERIFY2(pagesLeft().isEmpty(), qPrintable(pagesLeft().join(QLatin1Char(' '))));
        } else {
            // Maps a process id to the last command line that was read for it. Command lines exist
            // only as long as the processes run, so they have to be collected by repeated looks
            // and cannot be asked for at the end.
            QMap<qint64, QByteArray> seen;
            const auto look = [&seen] {
                const QMap<qint64, QByteArray> now = vqtest::AdoptedDescendants::commandLines();
                // An ended process reads empty: what it read while it ran stays.
                for (auto it = now.cbegin(); it != now.cend(); ++it) {
                    if (!it.value().isEmpty())
                        seen.insert(it.key(), it.value());
                }
            };
            // Text for failure messages: it lists what was collected so far, with the NULs between
            // arguments turned into spaces so that the whole line prints.
            const auto shownSeen = [&seen] {
                QStringList lines;
                for (auto it = seen.cbegin(); it != seen.cend(); ++it)
                    lines << QStringLiteral("%1: %2").arg(it.key()).arg(
                                 QString::fromUtf8(QByteArray(it.value()).replace('\0', ' ')));
                return lines.join(QLatin1Char('\n'));
            };
            // The stand-in runs until released: its command line and its
            // children's are read while they run.
            const QByteArray stand = QFile::encodeName(opener.program());
            VQ_WAIT_VERIFY((look(), opener.visits().size() == 1
                                        && seen.value(opener.visits().first().pid).contains(stand)),
                           shownSeen());
            const vqtest::FakeBrowser::Visit visit = opener.visits().first();
            look();
            opener.release();
            VQ_WAIT_VERIFY((look(), vqtest::AdoptedDescendants::reap(visit.pid, 0)), shownSeen());
            QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
            QList<QByteArray> lines = seen.values();
            lines << visit.commandLine;
            for (const QByteArray &line : qAsConst(lines)) {
                // The arguments end in NULs, where a conversion would stop.
                const QString text = QString::fromUtf8(QByteArray(line).replace('\0', ' '));
                QVERIFY2(!text.contains(token, Qt::CaseInsensitive), qPrintable(shownSeen()));
                QVERIFY2(!text.contains(encoded, Qt::CaseInsensitive), qPrintable(shownSeen()));
                QVERIFY2(!text.contains(QLatin1String("hash=")), qPrintable(shownSeen()));
            }
            // The browser was handed a local page of the user's alone...
            const QUrl handed(visit.address);
            QVERIFY2(handed.isLocalFile(), qPrintable(visit.address));
            const QString pagePath = handed.toLocalFile();
            QVERIFY2(visit.pageRead, qPrintable(pagePath));
            QCOMPARE(visit.pageMode, QStringLiteral("600"));
            QCOMPARE(visit.folderMode, QStringLiteral("700"));
            QVERIFY2(QFileInfo(pagePath).absolutePath().startsWith(runtime + QLatin1Char('/')), qPrintable(pagePath));
            // ...that sends it on to the group page, token and all, with
            // scripts and without.
            for (const bool scripts : {true, false}) {
                // The page has to work in a browser with scripts and in one without, so the
                // address it leads to is determined both ways. The encoded forms are compared,
                // because the token's escapes have to survive the trip unchanged.
                const QUrl reached = vqtest::forwardedAddress(visit.page, scripts, &error);
                QVERIFY2(reached.isValid(), qPrintable(error));
                QCOMPARE(reached.toEncoded(), groupPage.toEncoded());
            }
            // The page goes once its time is up, and its folder with it.
            VQ_WAIT_VERIFY(!QFileInfo::exists(pagePath) && pagesLeft().isEmpty(), pagesLeft().join(QLatin1Char(' ')));
        }
        // Checked in each row, so the failure messages of the two rows without a page are covered
        // as well as the successful one.
        for (const QString &line : qAsConst(logged)) {
            QVERIFY2(!line.contains(token, Qt::CaseInsensitive), qPrintable(line));
            QVERIFY2(!line.contains(encoded, Qt::CaseInsensitive), qPrintable(line));
        }
    }

    // The anonymous login is written in lower case here and still counts as anonymous, so it gives
    // the bare address, as an empty login does. A named user is passed on by login2, or by the
    // login if login2 is empty.
    void administrationAddress_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("login2");
        QTest::addColumn<QString>("tail");
        QTest::newRow("anonymous") << "anonymous" << "" << "/vq/";
        QTest::newRow("empty") << "" << "" << "/vq/";
        QTest::newRow("login") << "jana" << "" << "/vq/?login=jana";
        QTest::newRow("login2") << "jana" << "Jana" << "/vq/?login=Jana";
    }

    void administrationAddress()
    {
        QFETCH(QString, login);
        QFETCH(QString, login2);
        QFETCH(QString, tail);
        const QString url = vq::MainWindow::administrationUrl(webUser(login, login2, 1, false));
        // The scheme and the end of the address are compared and the host between them is left
        // open, since it depends on the settings.
        QVERIFY2(url.startsWith(QStringLiteral("https://")), qPrintable(url));
        QVERIFY2(url.endsWith(tail), qPrintable(url));
    }

    // The entries come in a fixed order: the named current user, the users of the title who share,
    // then the authors of notes sorted by name. In the last row the notes come from four authors
    // in mixed order; two of them are listed already, so just "a" and "b" are added. The publisher
    // is left out as a note author but is listed if he shares.
    void layersMenuRules_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("publisher");
        QTest::addColumn<QStringList>("sharing");
        QTest::addColumn<QStringList>("authors");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("anonymous user")
            << "Anonymous" << "" << QStringList{"zak1"} << QStringList{"host"} << QStringList{"zak1", "host"};
        QTest::newRow("named user first")
            << "ucitel" << "" << QStringList{"zak1"} << QStringList{"host"}
            << QStringList{"ucitel", "zak1", "host"};
        QTest::newRow("publisher is no note author")
            << "Anonymous" << "autor" << QStringList() << QStringList{"autor", "host"} << QStringList{"host"};
        QTest::newRow("sharing publisher listed")
            << "Anonymous" << "autor" << QStringList{"autor"} << QStringList{"autor"} << QStringList{"autor"};
        QTest::newRow("no repetition")
            << "ucitel" << "" << QStringList{"ucitel", "zak1"} << QStringList{"zak1", "ucitel", "b", "a"}
            << QStringList{"ucitel", "zak1", "a", "b"};
    }

    void layersMenuRules()
    {
        QFETCH(QString, current);
        QFETCH(QString, publisher);
        QFETCH(QStringList, sharing);
        QFETCH(QStringList, authors);
        QFETCH(QStringList, entries);
        openHomeTitle(QStringLiteral("Vrstvy/vrstvy.vq"), publisher);
        for (const QString &login : sharing) {
            vq::FileUser user = webUser(login, QString(), 0, false);
            user.share = true;
            QCOMPARE(title->insertUser(user), 0);
        }
        // A user who does not share is stored in each case and belongs to none of the expected
        // lists, so a menu that ignored the share flag would fail all rows.
        vq::FileUser quiet = webUser(QStringLiteral("nesdili"), QString(), 0, false);
        QCOMPARE(title->insertUser(quiet), 0);
        window->setCurrentUser(webUser(current, QString(), 7, false), QString());
        QList<vq::NoteRec> notes;
        // The notes lie on the active page and carry the path of the open title. Their ids start
        // at 100 and differ, so that no note replaces another when they are merged.
        for (int i = 0; i < authors.size(); ++i)
            notes << noteBy(100 + i, authors.at(i), title->activePageId(), vq::MainWindow::docRelativePath());
        title->mergeServerNotes(window->notesUserId(), vq::MainWindow::docRelativePath(), notes,
                                title->activePageId());
        // With false the entries are built afresh and start out checked. layersMenuKeepsHidden()
        // covers the other value.
        window->rebuildUserLayersMenu(false);
        QCOMPARE(layerLogins(window), entries);
        for (const QAction *action : window->contextActions()) {
            QVERIFY(action->isCheckable());
            QVERIFY(action->isChecked());
        }
    }

    void layersMenuOfUsersRows_data()
    {
        QTest::addColumn<bool>("olderTable");
        QTest::newRow("users table of today") << false;
        QTest::newRow("users table without id and login2") << true;
    }

    // The menu lists every user of the title's rows who shares, hidden ones
    // too, never a deactivated one, each under the name his row gives (a
    // hidden one's too).
    void layersMenuOfUsersRows()
    {
        QFETCH(bool, olderTable);
        openHomeTitle(QStringLiteral("Radky/radky.vq"));
        // Logins of each row's own: the registry keeps the names it learnt.
        const QString tag = olderTable ? QStringLiteral("_s") : QStringLiteral("_n");
        const QString sharing = QStringLiteral("sdili") + tag;
        const QString hidden = QStringLiteral("skryty") + tag;
        // The position in this list decides the flags below: the first two are expected in the
        // menu, the third shares but carries the prefix of a deactivated user, the fourth does not
        // share. Adding a login in the middle would shift the flags.
        const QStringList logins{sharing, hidden, QStringLiteral("DEACTIVATED_z") + tag, QStringLiteral("nesdili") + tag};
        for (int i = 0; i < logins.size(); ++i) {
            const QStringList names{QStringLiteral("Sdílející Žák"), QStringLiteral("Skrytý Žák")};
            vq::FileUser user = webUser(logins.at(i), i < names.size() ? names.at(i) + tag : QString(), 0, false);
            user.share = i < 3;
            user.hidden = i == 1;
            QCOMPARE(title->insertUser(user), 0);
        }
        if (olderTable) {
            // SQLite looks up a plain table name among the temporary tables first, so on this
            // connection "users" now means the reduced copy without id and login2. The title file
            // keeps its full table. The names then cannot be read from the rows, and the logins
            // are expected as the entry texts.
            QSqlQuery query(*title->database);
            QVERIFY(query.exec(QStringLiteral("create temp table users as select login, passwd, color, avatar, role, "
                                              "share, hidden from main.users;")));
        }
        window->setCurrentUser(webUser(QStringLiteral("Anonymous"), QString(), 0, false), QString());
        window->rebuildUserLayersMenu(false);
        QCOMPARE(layerLogins(window), (QStringList{sharing, hidden}));
        QCOMPARE(layerOf(window, sharing)->text(), olderTable ? sharing : QStringLiteral("Sdílející Žák") + tag);
        QCOMPARE(layerOf(window, hidden)->text(), olderTable ? hidden : QStringLiteral("Skrytý Žák") + tag);
    }

    void layersMenuKeepsHidden()
    {
        openHomeTitle(QStringLiteral("Skryte/skryte.vq"));
        window->setCurrentUser(webUser(QStringLiteral("ucitel"), QString(), 7, false), QString());
        const QString path = vq::MainWindow::docRelativePath();
        // The authors are merged in one order and listed in the other, as the menu sorts them; the
        // current user stays in front.
        title->mergeServerNotes(window->notesUserId(), path,
                                {noteBy(1, QStringLiteral("petr"), 1, path), noteBy(2, QStringLiteral("eva"), 1, path)},
                                title->activePageId());
        window->rebuildUserLayersMenu(false);
        QCOMPARE(layerLogins(window), (QStringList{"ucitel", "eva", "petr"}));
        layerOf(window, QStringLiteral("petr"))->setChecked(false);
        // True keeps the state of entries that were there before, so the unchecked author stays
        // unchecked while the other one stays checked. The call with false further down forgets
        // this and checks him again.
        window->rebuildUserLayersMenu(true);
        QCOMPARE(layerLogins(window), (QStringList{"ucitel", "eva", "petr"}));
        QVERIFY(!layerOf(window, QStringLiteral("petr"))->isChecked());
        QVERIFY(layerOf(window, QStringLiteral("eva"))->isChecked());
        window->rebuildUserLayersMenu(false);
        QVERIFY(layerOf(window, QStringLiteral("petr"))->isChecked());
    }

    void noteFetchAddsAuthors()
    {
        openHomeTitle(QStringLiteral("Poznamky/poznamky.vq"));
        const QString path = vq::MainWindow::docRelativePath();
        // The service answers one generic request with a list of results in the order of the
        // messages: first the notes, then the blocks. The expected message names below have the
        // same order.
        vq::GenericResult notes;
        notes.notes << noteBy(11, QStringLiteral("petr"), title->activePageId(), path)
                    << noteBy(12, QStringLiteral("eva"), title->activePageId(), path);
        vq::GenericResult blocks;
        vq::ObriBlockRec block;
        block.teacherLogin2 = QStringLiteral("Učitel");
        block.resource = QStringLiteral("Poznamky/poznamky.vq");
        blocks.blocks << block;
        service.answerRecords({notes, blocks});
        // The request runs in a thread of its own, so the menu changes some time after this call.
        // VQ_WAIT_COMPARE keeps checking until the two authors are listed.
        window->startNoteListThread(true);
        VQ_WAIT_COMPARE(layerLogins(window), (QStringList{"eva", "petr"}));
        QCOMPARE(window->blocks().size(), 1);
        // The block carries the display name of the teacher, and that is what the window keeps.
        QCOMPARE(window->blocks().first().teacher, QStringLiteral("Učitel"));
        const auto request = service.requests().last();
        QCOMPARE(request.values(QStringLiteral("messageNames")),
                 (QStringList{QLatin1String(vq::GetNoteListThread::noteListMessage),
                              QLatin1String(vq::GetNoteListThread::blockListMessage)}));
        QCOMPARE(request.value(QStringLiteral("titleResource")), path);
        // The notes are kept beside the documents for the next open.
        QVERIFY(QFileInfo::exists(homeTitle(QStringLiteral("Poznamky/poznamky.vq_cache"))));
        // The thread is waited for before the test ends, because cleanup() deletes the title that
        // its result belongs to.
        VQ_WAIT_VERIFY(!vq::MainWindow::noteListThread(), QStringLiteral("thread still held"));
    }

    // Two note authors who drew on the page: the fetched note list gives
    // each an entry of the layers menu, and unchecking one takes that user's
    // drawing off the shown page.
    void noteAuthorsLayersShowTheirDrawings()
    {
        openHomeTitle(QStringLiteral("Kresby/kresby.vq"), QStringLiteral("autor"));
        const QString folder = vq::titlecontext::docFolderPath(false);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("images/user_images")));
        // One plain colour per author makes a drawing recognisable by its pixels. A QHash has no
        // fixed order, so either drawing may be the left one, and the checks look for colours and
        // not for places.
        const QHash<QString, QColor> colours{{QStringLiteral("petr"), QColor(220, 0, 0)},
                                             {QStringLiteral("eva"), QColor(0, 0, 220)}};
        int left = 40;
        for (auto it = colours.constBegin(); it != colours.constEnd(); ++it) {
            QImage picture(120, 80, QImage::Format_ARGB32);
            picture.fill(it.value());
            // The source is stored relative to the title's folder, and the picture is saved at
            // that place beforehand so that the page can load it.
            const QString file = QStringLiteral("images/user_images/%1.png").arg(it.key());
            QVERIFY(picture.save(folder + file, "PNG"));
            vq::FileItem row;
            row.type = QStringLiteral("freehand");
            row.left = left;
            row.top = 40;
            row.width = 120;
            row.height = 80;
            row.src = file;
            row.visible = true;
            // Between the two calls the inserted item is laid down in the name of the given
            // author. The override is taken back at once, as later inserts would go on under that
            // name.
            title->setUserOverride(it.key());
            QVERIFY(title->insertItem(row, title->activePageId()) > 0);
            title->clearUserOverride();
            // The drawings are 120 wide and start at 40 and 240, so they do not overlap and each
            // stays visible on its own.
            left += 200;
        }
        auto *scene = new vq::VarnelScene;
        QGraphicsView view(scene);
        view.resize(800, 600);
        window->setPageScene(scene);
        const QString path = vq::MainWindow::docRelativePath();
        vq::GenericResult notes;
        notes.notes << noteBy(21, QStringLiteral("petr"), title->activePageId(), path)
                    << noteBy(22, QStringLiteral("eva"), title->activePageId(), path);
        // The second result is an empty one for the blocks, which are asked for in the same
        // request.
        service.answerRecords({notes, vq::GenericResult()});
        window->startNoteListThread(true);
        VQ_WAIT_COMPARE(layerLogins(window), (QStringList{"eva", "petr"}));
        VQ_WAIT_VERIFY(!vq::MainWindow::noteListThread(), QStringLiteral("thread still held"));

        // What the page shows: on a real display a picture of the screen
        // where the view stands, elsewhere one of the view.
        const bool onScreen = QGuiApplication::platformName() == QLatin1String("xcb");
        if (onScreen) {
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
        }
        auto viewPicture = [&view, onScreen]() {
            return onScreen ? view.screen()->grabWindow(view.winId()).toImage() : view.grab().toImage();
        };
        // Looks at every fourth pixel in both directions, which is enough for areas of 120 by 80.
        // The mask drops the alpha byte, as the pictures from the screen and from the view need
        // not agree in it.
        auto shownColours = [&viewPicture]() {
            const QImage shot = viewPicture();
            QSet<QRgb> seen;
            for (int y = 0; y < shot.height(); y += 4)
                for (int x = 0; x < shot.width(); x += 4)
                    seen.insert(shot.pixel(x, y) & 0xffffff);
            return seen;
        };
        auto colourText = [](const QSet<QRgb> &colours) {
            QStringList names;
            for (QRgb colour : colours)
                names << QColor(colour).name();
            names.sort();
            return names.join(QLatin1Char(' '));
        };
        const QRgb red = QColor(220, 0, 0).rgb() & 0xffffff;
        const QRgb blue = QColor(0, 0, 220).rgb() & 0xffffff;
        QSet<QRgb> seen;
        // The assignment on the left of && is made first, so the second colour is looked up in the
        // same picture and the failure text reports the last one taken. The page needs time to be
        // painted, hence the repeated pictures.
        VQ_WAIT_VERIFY((seen = shownColours()).contains(red) && seen.contains(blue),
                       QStringLiteral("both drawings at first; shown: ") + colourText(seen));
        QAction *petr = nullptr;
        for (QAction *action : window->contextActions())
            if (action->property("u").toString() == QLatin1String("petr"))
                petr = action;
        QVERIFY(petr);
        // Goes through the action, as a click in the menu would, so the check mark changes and the
        // window's own reaction runs with it.
        petr->trigger();
        QVERIFY(!petr->isChecked());
        VQ_WAIT_VERIFY(!(seen = shownColours()).contains(red) && seen.contains(blue),
                       QStringLiteral("only the checked user's drawing; shown: ") + colourText(seen));
        QVERIFY(viewPicture().save(QStringLiteral("layers-unchecked.png")));
        // The window is made to forget the scene before it is deleted. The view is a local object
        // and is still there at this point; Qt lets a scene go away while a view shows it.
        window->setPageScene(nullptr);
        delete scene;
    }

    // The job drops the notes of the web user himself if he is the window's user too, since those
    // are his own: of two authors the other one remains. If somebody else is logged in to the
    // service, user 7 is named in the job and all notes are kept. A failed exchange ends with -1
    // and no notes.
    void noteListJobs_data()
    {
        QTest::addColumn<QString>("webLogin");      // the user logged in to the web service
        QTest::addColumn<QStringList>("authors");   // of the answer's notes
        QTest::addColumn<bool>("fails");            // the service answers HTTP 500
        QTest::addColumn<int>("forUserId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("kept");      // authors of the job's notes
        QTest::newRow("web user, own notes only") << "ucitel" << QStringList{"ucitel", "ucitel"} << false << 0 << 1
                                                  << QStringList();
        QTest::newRow("web user, others kept") << "ucitel" << QStringList{"ucitel", "eva"} << false << 0 << 1
                                               << QStringList{"eva"};
        QTest::newRow("for user 7, every note") << "spravce" << QStringList{"ucitel", "eva"} << false << 7 << 1
                                                << QStringList{"ucitel", "eva"};
        QTest::newRow("failed exchange") << "ucitel" << QStringList{"eva"} << true << 0 << -1 << QStringList();
    }

    void noteListJobs()
    {
        QFETCH(QString, webLogin);
        QFETCH(QStringList, authors);
        QFETCH(bool, fails);
        QFETCH(int, forUserId);
        QFETCH(int, status);
        QFETCH(QStringList, kept);
        openHomeTitle(QStringLiteral("Ulohy/ulohy.vq"));
        const QString path = vq::MainWindow::docRelativePath();
        vq::UserCredentials web;
        web.name = webLogin;
        web.login = webLogin;
        web.password = QStringLiteral("heslo");
        vq::setCurrentUser(web);
        window->setCurrentUser(webUser(QStringLiteral("ucitel"), QString(), 7, true), QString());
        // Zero stands for the case where the web login and the window's user are the same;
        // otherwise it is the id of the window's user.
        QCOMPARE(window->notesUserId(), forUserId);
        if (fails) {
            vqtest::FakeWsService::Reply error;
            error.kind = vqtest::FakeWsService::Reply::HttpStatus;
            error.httpStatus = 500;
            service.answer(QStringLiteral("genericRequest"), error);
        } else {
            vq::GenericResult notes;
            for (int i = 0; i < authors.size(); ++i)
                notes.notes << noteBy(30 + i, authors.at(i), title->activePageId(), path);
            vq::GenericResult blocks;
            blocks.blocks << vq::ObriBlockRec();
            service.answerRecords({notes, blocks});
        }
        // The job's results as it ends, read in its own thread before the
        // window's slot waits for it and lets it go.
        std::atomic<int> seenStatus{0};
        QStringList seenAuthors;
        int seenBlocks = -1;
        // The answer waits until the test watches the job.
        QMutex gate;
        gate.lock();
        service.onRequest([&gate](const vqtest::FakeWsService::Request &) {
            gate.lock();
            gate.unlock();
        });
        // For a check that fails while the gate is closed: it opens the gate, waits for the job
        // and removes the handler. The handler refers to the local mutex, so it must not be called
        // after this function has ended.
        auto opened = qScopeGuard([&gate, this]() {
            gate.unlock();
            vq::MainWindow::waitForNoteListThread();
            service.onRequest(nullptr);
        });
        window->startNoteListThread(true);
        QPointer<vq::GetNoteListThread> job = vq::MainWindow::noteListThread();
        QVERIFY(job);
        // A direct connection runs the lambda in the thread that emits the signal, which is the
        // job's own. A queued one would come after or along with the window's slot, when the job
        // may have been deleted.
        connect(job.data(), &QThread::finished, job.data(), [&, raw = job.data()]() {
            for (const vq::NoteRec &note : qAsConst(raw->notes))
                seenAuthors << note.userName;
            seenBlocks = raw->blocks.size();
            seenStatus = raw->status;
        }, Qt::DirectConnection);
        // A job is the right one only if both the user id and the path agree; the next two lines
        // change one of them at a time.
        QVERIFY(job->isFor(forUserId, path));
        QVERIFY(!job->isFor(forUserId + 1, path));
        QVERIFY(!job->isFor(forUserId, path + QStringLiteral("x")));
        // From here on the guard must not run, as it would unlock the mutex a second time. The
        // handler is removed at the end of the test instead.
        opened.dismiss();
        gate.unlock();
        // Only the window's slot forgets the job, once it has ended.
        VQ_WAIT_VERIFY(!vq::MainWindow::noteListThread(), QStringLiteral("status %1").arg(int(seenStatus)));
        VQ_WAIT_VERIFY(!job, QStringLiteral("the ended job was not deleted"));
        QCOMPARE(int(seenStatus), status);
        QCOMPARE(seenAuthors, kept);
        // The successful rows carry one block; a failed exchange leaves the list empty.
        QCOMPARE(seenBlocks, status == 1 ? 1 : 0);
        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().values(QStringLiteral("messageNames")),
                 (QStringList{QStringLiteral("getNoteList"), QStringLiteral("getObriBlocks")}));
        QCOMPARE(sent.first().value(QStringLiteral("titleResource")), path);
        // No page is named, so the answer covers the notes of the whole title.
        QVERIFY(!sent.first().has(QStringLiteral("pageOrd")));
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        service.onRequest(nullptr);
    }

    // A title opened twice within two hours is checked for a new version
    // once; the second open fetches the note list, and a note that another
    // user placed on the page meanwhile shows on the page.
    void titleOpenedTwiceAsksOnceAndShowsNewNote()
    {
        // Answers are remembered across tests, and an old one would make the first open skip the
        // check that this test counts on.
        vq::forgetTitleAnswers();
        vqtest::ModalAnswerer answerer;
        vq::UserCredentials web;
        web.name = QStringLiteral("ucitel");
        web.login = QStringLiteral("ucitel");
        web.password = QStringLiteral("heslo");
        vq::setCurrentUser(web);
        openHomeTitle(QStringLiteral("Dvakrat/dvakrat.vq"));
        const QString path = vq::MainWindow::docRelativePath();
        auto *scene = new vq::VarnelScene;
        QGraphicsView view(scene);
        view.resize(800, 600);
        window->setPageScene(scene);
        auto sceneGuard = qScopeGuard([this, scene]() {
            window->setPageScene(nullptr);
            delete scene;
        });

        // The first reply answers a version check and a note list together. One empty text in the
        // result of the check means that there is nothing newer, so the title stays as it is and
        // no box comes up.
        vq::GenericResult upToDate;
        upToDate.strArr << QString();
        vq::GenericResult noNotes;
        vq::GenericResult fresh;
        vq::NoteRec note = noteBy(41, QStringLiteral("eva"), title->activePageId(), path);
        note.type = QStringLiteral("text");
        note.posX = 300;
        note.posY = 200;
        fresh.notes << note;
        vqtest::FakeWsService::Reply first;
        first.records = {upToDate, noNotes};
        vqtest::FakeWsService::Reply second;
        second.records = {fresh, vq::GenericResult()};
        // The replies are used up in order, one per request. A third request would show in the
        // count at the end of the test.
        service.script(QStringLiteral("genericRequest"), {first, second});

        window->lastOpenedTitlePath = title->fileName();
        window->afterTitleOpened(false);
        // The first open has asked for the notes in the same request as the version check, so no
        // separate thread is expected here.
        QVERIFY(!vq::MainWindow::noteListThread());
        // A picture of the 32 by 32 area at the note's position, 300 and 200. It is taken before
        // and after the second open, and a difference means that something was drawn there.
        auto noteArea = [&view]() { return view.grab(view.mapFromScene(QRectF(300, 200, 32, 32)).boundingRect()).toImage(); };
        const QImage before = noteArea();

        // The same title again: the answer of the first check stands.
        openHomeTitle(QStringLiteral("Dvakrat/dvakrat.vq"));
        window->lastOpenedTitlePath = title->fileName();
        window->afterTitleOpened(false);
        // A note taken from the service appears on the page under its negated id, so note 41 is
        // found as item -41.
        VQ_WAIT_VERIFY(window->itemById(-41), QStringLiteral("%1 requests").arg(service.requests().size()));
        VQ_WAIT_VERIFY(!vq::MainWindow::noteListThread(), QStringLiteral("thread still held"));
        QImage after;
        VQ_WAIT_VERIFY((after = noteArea()) != before, QStringLiteral("the note's place looks as before"));
        QVERIFY(view.grab().save(QStringLiteral("note-after-second-open.png")));

        const auto sent = service.requests(QStringLiteral("genericRequest"));
        QCOMPARE(sent.size(), 2);
        // The first request contains the version check, the second does not. This is what shows
        // that the answer of the first open was used again.
        QCOMPARE(sent.at(0).values(QStringLiteral("messageNames")),
                 (QStringList{QStringLiteral("chkTitleListUpdate"), QStringLiteral("getNoteList")}));
        QCOMPARE(sent.at(1).values(QStringLiteral("messageNames")),
                 (QStringList{QStringLiteral("getNoteList"), QStringLiteral("getObriBlocks")}));
        QVERIFY(answerer.shown().isEmpty());
    }

    void teacherChoice_data()
    {
        // Blocks as teacher "@" the folder of the title they are for (the
        // title file is "ucebnice.vq" in every case).
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QString>("answer");     // "<cancel>": the choice is cancelled
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("message");   // empty: none
        QTest::addColumn<QString>("teacher");   // selected afterwards
        const QString none = QStringLiteral("Učitelé zatím nemají v titulu přizpůsoben obsah.");
        const QString notChosen = QStringLiteral("Učitel nebyl vybrán.");
        QTest::newRow("no blocks") << QStringList() << "" << QStringList() << none << "dřívější";
        QTest::newRow("blocks of a title of the same name elsewhere")
            << QStringList{"jana@Jina"} << "" << QStringList() << none << "dřívější";
        // Teachers are listed in the order of the blocks. Blocks for another folder are skipped,
        // and a teacher is left out if the one listed just before is the same. Written as A, A, B
        // for another title, B, A this gives A, B, A, so a teacher may come up twice.
        QTest::newRow("teachers in block order")
            << QStringList{"jana@Ucebnice", "jana@Ucebnice", "petr@Jina", "petr@Ucebnice", "jana@Ucebnice"}
            << "petr" << QStringList{"jana", "petr", "jana"} << "" << "petr";
        QTest::newRow("one teacher") << QStringList{"jana@Ucebnice"} << "jana" << QStringList{"jana"} << ""
                                     << "jana";
        // Cancelling and choosing an empty name give the same message but differ afterwards:
        // cancelling keeps the teacher selected before, the empty choice clears him.
        QTest::newRow("cancelled") << QStringList{"jana@Ucebnice", "petr@Ucebnice"} << "<cancel>"
                                   << QStringList{"jana", "petr"} << notChosen << "dřívější";
        QTest::newRow("empty choice") << QStringList{"jana@Ucebnice", "petr@Ucebnice"} << ""
                                      << QStringList{"jana", "petr"} << notChosen << "";
    }

    // The teachers who laid blocks over the open title are offered; the one
    // chosen is selected and the page shows again with that teacher's blocks.
    void teacherChoice()
    {
        QFETCH(QStringList, blocks);
        QFETCH(QString, answer);
        QFETCH(QStringList, offered);
        QFETCH(QString, message);
        QFETCH(QString, teacher);
        openHomeTitle(QStringLiteral("Ucebnice/ucebnice.vq"));
        // The blocks refer to a page by its sync id, which a new title does not have. It is
        // written to the open title's database, and the page cache is then read again so that the
        // title knows it.
        QVERIFY(vqtest::execSql(QStringLiteral("update pages set sync_id = 'Strana1';")) >= 0);
        title->reloadPageCache();
        auto *scene = new vq::VarnelScene;
        QGraphicsView view(scene);
        window->setPageScene(scene);
        // Takes back what the window would keep beyond this test: the scene, which is deleted
        // here, the blocks and the selected teacher.
        const auto sceneGuard = qScopeGuard([this, scene]() {
            window->setPageScene(nullptr);
            delete scene;
            window->setBlocks({});
            window->setSelectedTeacher(QString());
        });
        // Each block a rectangle of its own, 30 pixels lower than the one before.
        QList<vq::MainWindow::Block> list;
        // The part before "@" is the teacher and the part after it the folder. The top edge
        // follows from the number of blocks so far: the third one reaches from 70 to 90, and from
        // 10 to 100 across.
        for (const QString &entry : qAsConst(blocks)) {
            const int top = 10 + 30 * list.size();
            list.append({entry.section(QLatin1Char('@'), 0, 0),
                         entry.section(QLatin1Char('@'), 1) + QStringLiteral("/ucebnice.vq"),
                         vq::encodeLinkText(QByteArrayLiteral("Strana1")),
                         QStringLiteral("10,%1;100,%1;100,%2;10,%2").arg(top).arg(top + 20)});
        }
        window->setBlocks(list);
        window->setSelectedTeacher(QStringLiteral("dřívější"));

        vqtest::ModalAnswerer answerer;
        // A value is queued only if a choice is expected and is not to be cancelled. With nothing
        // queued the choice ends as cancelled.
        if (!offered.isEmpty() && answer != QLatin1String("<cancel>"))
            answerer.pushValue(answer);
        // Taken before the action so that the test can tell whether the page was loaded again. A
        // choice that ends in a message must not reload it.
        const int loads = vq::VarnelFile::pageLoadCount();
        // Nastavení > "Přizpůsobení obsahu..."
        QAction *entry = window->formAction("actionObriBlocksVQWV");
        QVERIFY(entry);
        entry->setEnabled(true);
        entry->trigger();

        QStringList kinds;
        for (const auto &shown : answerer.shown())
            kinds << shown.kind;
        if (!offered.isEmpty()) {
            QVERIFY2(!answerer.shown().isEmpty() && answerer.shown().first().kind == QLatin1String("getItem"),
                     qPrintable(kinds.join(QLatin1Char(' '))));
            const auto choice = answerer.shown().first();
            QCOMPARE(choice.title, QStringLiteral("Vyberte učitele"));
            QCOMPARE(choice.text, QStringLiteral("Vyberte učitele: "));
            QCOMPARE(choice.items, offered);
            // The second teacher comes preselected.
            QCOMPARE(choice.value.toString(), offered.value(1));
        }
        // At most two boxes, the choice and one message. The sum excludes any further box, for
        // instance a message after a successful choice.
        QCOMPARE(kinds.size(), (offered.isEmpty() ? 0 : 1) + (message.isEmpty() ? 0 : 1));
        if (!message.isEmpty()) {
            QCOMPARE(answerer.last().kind, QStringLiteral("information"));
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
            QCOMPARE(answerer.last().text, message);
        }
        QCOMPARE(window->selectedTeacher(), teacher);
        QCOMPARE(vq::VarnelFile::pageLoadCount() > loads, message.isEmpty());
        if (!message.isEmpty())
            return;
        // The page shows the chosen teacher's blocks of this title, and only those.
        QList<QRectF> shownBlocks;
        // Blocks are told from the other items of the page by their type and their z value
        // together. Both conditions are needed, as pictures of the page are pixmap items too.
        for (QGraphicsItem *item : scene->items())
            if (dynamic_cast<QGraphicsPixmapItem *>(item) && item->zValue() == 111.0)
                shownBlocks << item->sceneBoundingRect();
        QList<QRectF> expected;
        // The place of a block follows from its position in the full list, counting the blocks of
        // other teachers and titles. The block at index 3 is expected at top 100, with a width of
        // 90 and a height of 20.
        for (int i = 0; i < blocks.size(); ++i)
            if (blocks.at(i) == QString(teacher + QStringLiteral("@Ucebnice")))
                expected << QRectF(10, 10 + 30 * i, 90, 20);
        // The scene gives its items in stacking order, so they are sorted from top to bottom, the
        // order in which the expected rectangles are made.
        std::sort(shownBlocks.begin(), shownBlocks.end(),
                  [](const QRectF &a, const QRectF &b) { return a.top() < b.top(); });
        QCOMPARE(shownBlocks, expected);
    }

    void noteFetchForAnotherTitleChangesNothing()
    {
        openHomeTitle(QStringLiteral("Stary/stary.vq"));
        const QString oldPath = vq::MainWindow::docRelativePath();
        vq::GenericResult notes;
        notes.notes << noteBy(21, QStringLiteral("petr"), 1, oldPath);
        service.answerRecords({notes, vq::GenericResult()});
        // The answer waits until the other title is open.
        QMutex gate;
        gate.lock();
        service.onRequest([&gate](const vqtest::FakeWsService::Request &) {
            gate.lock();
            gate.unlock();
        });
        window->startNoteListThread(true);
        openHomeTitle(QStringLiteral("Novy/novy.vq"));
        gate.unlock();
        VQ_WAIT_VERIFY(!vq::MainWindow::noteListThread(), QStringLiteral("thread still held"));
        service.onRequest(nullptr);
        // The answer for the first title arrives with the second one open. Neither the menu nor
        // the notes of the new title may take anything from it, although the thread ends normally.
        QVERIFY(layerLogins(window).isEmpty());
        QVERIFY(title->noteAuthors(0).isEmpty());
    }

    void startNoteListOncePerTitleAndUser()
    {
        openHomeTitle(QStringLiteral("Jednou/jednou.vq"));
        // The closed gate keeps the first job running, so that the second call finds it still at
        // work.
        QMutex gate;
        gate.lock();
        service.onRequest([&gate](const vqtest::FakeWsService::Request &) {
            gate.lock();
            gate.unlock();
        });
        service.answerRecords({vq::GenericResult(), vq::GenericResult()});
        window->startNoteListThread(false);
        vq::GetNoteListThread *first = vq::MainWindow::noteListThread();
        QVERIFY(first);
        // With false a running job for the same title and user is kept, which the equal pointers
        // show. With true, further down, a new request is made in any case, so the service counts
        // two altogether.
        window->startNoteListThread(false);
        QCOMPARE(vq::MainWindow::noteListThread(), first);
        // Opened before the forced start, so that the first job can end if the new one has to wait
        // for it.
        gate.unlock();
        window->startNoteListThread(true);
        QVERIFY(vq::MainWindow::noteListThread() != nullptr);
        VQ_WAIT_VERIFY(!vq::MainWindow::noteListThread(), QStringLiteral("thread still held"));
        service.onRequest(nullptr);
        QCOMPARE(service.requests().size(), 2);
    }

    // The role is compared exactly: "admin" is refused, "Admin" is not. The anonymous login is
    // refused in either spelling. A hidden row that shares starts with the box unchecked. A box
    // left as it was, or switched off without a row, does not change the title.
    void sharing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("row");        // -1 no row, else its share flag
        QTest::addColumn<bool>("hidden");    // the row is hidden
        QTest::addColumn<bool>("boxAtStart");
        QTest::addColumn<bool>("check");     // what the user checks
        QTest::addColumn<int>("shareAfter"); // -1: refused, no row
        QTest::addColumn<bool>("changed");   // the title counts as changed
        QTest::newRow("administrator") << "spravce" << "admin" << -1 << false << false << true << -1 << false;
        QTest::newRow("Admin is a plain role") << "spravce" << "Admin" << -1 << false << false << true << 1 << true;
        QTest::newRow("empty login") << "" << "teacher" << -1 << false << false << true << -1 << false;
        QTest::newRow("anonymous") << "ANONYMOUS" << "teacher" << -1 << false << false << true << -1 << false;
        QTest::newRow("Anonymous") << "Anonymous" << "student" << -1 << false << false << true << -1 << false;
        QTest::newRow("no row, on") << "ucitel" << "teacher" << -1 << false << false << true << 1 << true;
        QTest::newRow("no row, off") << "ucitel" << "teacher" << -1 << false << false << false << -1 << false;
        QTest::newRow("row, on") << "ucitel" << "teacher" << 0 << false << false << true << 1 << true;
        QTest::newRow("row, off") << "ucitel" << "teacher" << 1 << false << true << false << 0 << true;
        QTest::newRow("row, unchanged") << "ucitel" << "teacher" << 1 << false << true << true << 1 << false;
        QTest::newRow("hidden shared row, on") << "ucitel" << "teacher" << 1 << true << false << true << 1 << true;
        QTest::newRow("hidden row, on") << "ucitel" << "teacher" << 0 << true << false << true << 1 << true;
    }

    void sharing()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(int, row);
        QFETCH(bool, hidden);
        QFETCH(bool, boxAtStart);
        QFETCH(bool, check);
        QFETCH(int, shareAfter);
        QFETCH(bool, changed);
        openHomeTitle(QStringLiteral("Sdileni/sdileni.vq"));
        vq::FileUser user = webUser(login, QString(), 3, false);
        user.role = role;
        if (row >= 0) {
            vq::FileUser stored = user;
            stored.share = row == 1;
            stored.hidden = hidden;
            QCOMPARE(title->insertUser(stored), 0);
        }
        // Saved first, so that the mark for changes starts at zero and whatever it shows later
        // comes from the action under test.
        QVERIFY(title->commitChanges());
        QCOMPARE(title->isModified(), 0);
        window->setCurrentUser(user, QString());
        // A missing row afterwards has two causes: the user was refused, or he left the box
        // unchecked. In the second case the form does open, so the expected refusal also depends
        // on what is checked.
        const bool refused = shareAfter < 0 && row < 0 && check;
        vqtest::ModalAnswerer answerer;
        // Stays at -1 if the form does not come up, which differs from both states of the box and
        // fails the comparison below.
        int seenAtStart = -1;
        QString formTitle;
        if (refused)
            answerer.push(QMessageBox::Ok);
        else
            answerer.pushDialog([check, &seenAtStart, &formTitle](QWidget *w) {
            auto *dialog = qobject_cast<vq::ShareSettings *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            seenAtStart = dialog->isShared();
            formTitle = dialog->windowTitle();
            dialog->setShared(check);
            return int(QDialog::Accepted);
        });
        window->on_actionUserShare_triggered();
        QCOMPARE(answerer.sawText(QStringLiteral("\nPro anonymního uživatele a administrátora nelze sdílení nastavit.\n")),
                 refused);
        if (!refused) {
            QCOMPARE(seenAtStart, int(boxAtStart));
            QCOMPARE(formTitle, QStringLiteral("Nastavení sdílení"));
        }
        // Read before the commit that follows, as saving sets the mark back to zero.
        QCOMPARE(title->isModified() != 0, changed);
        // What the title file holds, read by the sqlite3 program.
        QVERIFY(title->commitChanges());
        // The tool gives one line per row with the columns joined by "|", so sharing and not
        // hidden reads "1|0". The second column has to keep the value it had before the action.
        const QStringList rows = vqtest::sqliteLines(
            homeTitle(QStringLiteral("Sdileni/sdileni.vq")),
            QStringLiteral("select share, hidden from users where login = '%1';").arg(login));
        if (shareAfter < 0)
            QCOMPARE(rows, QStringList());
        else
            QCOMPARE(rows, QStringList(QStringLiteral("%1|%2").arg(shareAfter).arg(int(hidden))));
    }

    // The file is kept only with status 200 and a matching sum. A missing sum is treated like a
    // failure and not as permission. Status 404 has its own wording, while another status such as
    // 503 is named by its number.
    void programUpdateDownload_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sumSetting");   // "right", "wrong" or ""
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("textPart");
        QTest::newRow("right sum") << 200 << "right" << true << "Aktualizace programu stažena"
                                   << "Aktualizace Folvex byla úspěšně stažena";
        QTest::newRow("wrong sum") << 200 << "wrong" << false << "Stahování aktualizace VQ"
                                   << "kontrolní součet nesouhlasí";
        QTest::newRow("no sum") << 200 << "" << false << "Stahování aktualizace VQ" << "chybí její kontrolní součet";
        QTest::newRow("not found") << 404 << "right" << false << "Stahování aktualizace VQ"
                                   << "skončilo nenalezením";
        QTest::newRow("server error") << 503 << "right" << false << "Stahování aktualizace VQ" << "skončilo HTTP-statusem 503.";
    }

    void programUpdateDownload()
    {
        QFETCH(int, status);
        QFETCH(QString, sumSetting);
        QFETCH(bool, kept);
        QFETCH(QString, boxTitle);
        QFETCH(QString, textPart);
        QByteArray installer(300000, 'x');
        // The bytes run through a pattern that repeats after 251 steps, starting 3, 10, 17. A
        // piece that is lost, doubled or moved in the 300000 bytes would change the content, which
        // a constant filling would hide.
        for (int i = 0; i < installer.size(); ++i)
            installer[i] = char((i * 7 + 3) % 251);
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        vqtest::LoopbackHttpServer::Reply reply;
        reply.status = status;
        reply.body = status == 200 ? installer : QByteArray("nenalezeno");
        server.setReply("/setups/folvex-setup.exe", reply);
        const QString sum = QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex());
        // The wrong sum has the full length of a SHA-256 in hex, so the row tests the comparison
        // of the sums and not their format. Without a sum the key is removed, as a value from the
        // row before may still be stored.
        if (sumSetting == QLatin1String("right"))
            vq::settingsStore()->setValue(QLatin1String(vq::MainWindow::installerSumKey), sum);
        else if (sumSetting == QLatin1String("wrong"))
            vq::settingsStore()->setValue(QLatin1String(vq::MainWindow::installerSumKey), QString(64, QLatin1Char('0')));
        else
            vq::settingsStore()->remove(QLatin1String(vq::MainWindow::installerSumKey));

        const QString target = vq::MainWindow::updateFolder() + QStringLiteral("/folvex-setup.exe");
        // The download folder must not lie below the current directory, unless the program's own
        // folder is the current one.
        QVERIFY(!QFileInfo(target).absolutePath().startsWith(QDir::currentPath() + QLatin1Char('/'))
                || QDir::currentPath() == vq::titlecontext::appFolder);
        vqtest::ModalAnswerer answerer;
        QString text;
        // The two outcomes have boxes with different buttons, so the one to press depends on the
        // expected result. Either way the choice is to do nothing now.
        answerer.pushDialog(pressButton(kept ? QStringLiteral("Instalovat později") : QStringLiteral("Později"), &text));
        QString error;
        QVERIFY2(window->startProgramUpdateDownload(server.url(QStringLiteral("/setups/folvex-setup.exe")), &error),
                 qPrintable(error));
        QCOMPARE(window->updateInstallerPath, target);
        QVERIFY(window->isUpdateDownloadRunning());
        // The pointer to the request goes back to null once the download is finished and its box
        // has been answered, so the checks after this line see the final state.
        VQ_WAIT_VERIFY(!window->programUpdateRequest,
                       QStringLiteral("download still running, %1 bytes written").arg(QFileInfo(target).size()));
        QVERIFY(!window->isUpdateDownloadRunning());
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, boxTitle);
        QVERIFY2(text.contains(textPart), qPrintable(text));
        QCOMPARE(QFileInfo::exists(target), kept);
        QCOMPARE(window->updateInstallerPath.isEmpty(), !kept);
        // Only a kept installer, whose sum matched, may run when the program ends.
        QCOMPARE(window->updateInstallerVerified, kept);
        if (kept) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), installer);
        } else {
            QVERIFY(text.contains(QStringLiteral("Stažení aktualizace prosím proveďte přes následující odkaz.")));
        }
        // The file, the path and the sum are removed again. A path left in the window could lead
        // to an installer being considered when the program ends.
        QFile::remove(target);
        window->updateInstallerPath.clear();
        vq::settingsStore()->remove(QLatin1String(vq::MainWindow::installerSumKey));
    }

    void abortedUpdateLeavesNoFile()
    {
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = QByteArray(200000, 'y');
        // The server sends 70000 of the 200000 bytes and then waits, so the download cannot finish
        // before the abort. Some of it has to be on disk first, otherwise there would be no file
        // to remove.
        reply.holdAfter = 70000;
        server.setReply("/setups/folvex-held.exe", reply);
        QVERIFY(window->startProgramUpdateDownload(server.url(QStringLiteral("/setups/folvex-held.exe"))));
        const QString target = window->updateInstallerPath;
        VQ_WAIT_VERIFY(QFileInfo(target).size() > 0, QStringLiteral("nothing written to %1").arg(target));
        vqtest::ModalAnswerer answerer;
        window->slot_abortUpdVQ();
        QVERIFY(!window->programUpdateRequest);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(window->updateInstallerPath.isEmpty());
        // The held connection is dropped after the abort and the event loop runs once more. A late
        // network error must not bring up a box for a download that was given up.
        server.dropHeld();
        QCoreApplication::processEvents();
        QVERIFY(answerer.shown().isEmpty());
    }

    void titleUpdateDownload_data()
    {
        QTest::addColumn<QString>("manifest");   // %1: size, %2: MD5 of the served database
        QTest::addColumn<int>("manifestStatus");
        QTest::addColumn<QString>("lastTitle");
        QTest::addColumn<QString>("lastText");
        // The manifest starts with the path of the title and its version. Then comes a line for
        // the file with name, size and MD5. The rows spoil one of these parts at a time; "no
        // checksum" leaves the sum out and is treated like a wrong one.
        const QString head = QStringLiteral("Aktual/aktual.vq 1/1k\n");
        // The served database is no title: the upgrade refuses it.
        const QString notApplied = QStringLiteral("Nepodařilo se otevřít databázi s aktualizací titulu.");
        const QString mismatch = QStringLiteral("Stažená databáze neodpovídá kontrolnímu součtu z informací o titulu.");
        QTest::newRow("manifest vouches") << head + QStringLiteral("aktual.vq %1 %2\n") << 200
                                          << "Chybná databáze" << notApplied;
        QTest::newRow("wrong checksum") << head + QStringLiteral("aktual.vq %1 00000000000000000000000000000000\n")
                                        << 200 << "Chyba aktualizace" << mismatch;
        QTest::newRow("no checksum") << head + QStringLiteral("aktual.vq %1\n") << 200 << "Chyba aktualizace"
                                     << mismatch;
        QTest::newRow("wrong size") << head + QStringLiteral("aktual.vq 12 %2\n") << 200 << "Chyba aktualizace"
                                    << mismatch;
        QTest::newRow("other title") << QStringLiteral("Jiny/jiny.vq 1/1k\njiny.vq %1 %2\n") << 200
                                     << "Chyba aktualizace" << "Stažené informace patří jinému titulu.";
        QTest::newRow("manifest missing") << QString() << 404 << "Chyba aktualizace"
                                          << "Stahování souboru s aktualizací skončilo";
        QTest::newRow("broken manifest") << QStringLiteral("<html>nic</html>") << 200 << "Chyba aktualizace"
                                         << "Stažené informace o titulu mají neznámý formát.";
        // Larger than any title text may be: refused while it arrives.
        QTest::newRow("oversized manifest") << head + QString(int(vq::maxTitleTextBytes) + 1024, QLatin1Char('#'))
                                            << 200 << "Chyba aktualizace"
                                            << "Stažené informace o titulu jsou příliš velké.";
    }

    // An update is handed on only when its manifest vouches for the
    // downloaded database; the open title stays as it was in every case.
    void titleUpdateDownload()
    {
        QFETCH(QString, manifest);
        QFETCH(int, manifestStatus);
        QFETCH(QString, lastTitle);
        QFETCH(QString, lastText);
        openHomeTitle(QStringLiteral("Aktual/aktual.vq"));
        const QString path = homeTitle(QStringLiteral("Aktual/aktual.vq"));
        // Gives an empty result if the file cannot be read. The first sum is therefore tested for
        // being non-empty; two failed readings would compare as equal otherwise.
        auto fileSum = [](const QString &name) {
            QFile file(name);
            return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5)
                                                  : QByteArray();
        };
        const QByteArray before = fileSum(path);
        QVERIFY(!before.isEmpty());

        QByteArray database(150000, 'd');
        for (int i = 0; i < database.size(); ++i)
            database[i] = char((i * 13 + 5) % 253);
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setReply("/documents/Aktual/aktual.vq", database);
        const QByteArray md5 = QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex();
        // Size and sum are filled in here because they belong to the bytes served. The copy is
        // needed as replace() changes the text in place and the fetched row value is constant.
        server.setReply("/documents/Aktual/aktual.files",
                        QString(manifest)
                            .replace(QStringLiteral("%1"), QString::number(database.size()))
                            .replace(QStringLiteral("%2"), QString::fromLatin1(md5))
                            .toUtf8(),
                        manifestStatus);
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());

        vqtest::ModalAnswerer answerer;
        window->startTitleUpdate(QStringLiteral("Aktual/aktual.vq"));
        QCOMPARE(answerer.shown().value(0).title, QStringLiteral("Nová verze titulu"));
        QVERIFY(window->titleUpdateProgress);
        QVERIFY(window->isUpdateDownloadRunning());
        // The download object goes away only after the result has been reported, so the last box
        // is in the answerer by then. On a timeout the paths asked for tell how far the update
        // got.
        VQ_WAIT_VERIFY(!window->titleUpdateDownload,
                       QStringLiteral("download still running, paths asked: %1")
                           .arg(QString::fromUtf8(server.requestedPaths().join(' '))));
        QVERIFY(!window->titleUpdateProgress);
        QVERIFY(!window->isUpdateDownloadRunning());
        QVERIFY(server.requestedPaths().contains("/documents/Aktual/aktual.files"));
        QCOMPARE(answerer.last().title, lastTitle);
        QVERIFY2(answerer.last().text.startsWith(lastText), qPrintable(answerer.last().text));
        // This message comes before the upgrade starts, so it is expected in the one row whose
        // manifest fits. In the other rows the update has to stop earlier.
        QCOMPARE(answerer.sawText(QStringLiteral("Aktualizace titulu byla stažena")),
                 lastTitle == QStringLiteral("Chybná databáze"));
        // The title file has to be the same byte for byte, also in the row where the upgrade was
        // started and refused the database.
        QCOMPARE(fileSum(path), before);
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
    }

    // A real update of the open title, downloaded by the main window's update
    // check: applied, saved, and reported as done.
    void titleUpdateIsApplied()
    {
        openHomeTitle(QStringLiteral("Aktual/aktual.vq"), QStringLiteral("vydavatel"));
        const QString path = homeTitle(QStringLiteral("Aktual/aktual.vq"));
        QTemporaryDir box;
        const QString made = box.filePath(QStringLiteral("update.vq"));
        QVERIFY(QFile::copy(path, made));
        // The update is a copy of the title with a second page added. Page one gets the same sync
        // id in both files, by which the upgrade can tell that it is the same page and that "p2"
        // is the new one.
        QVERIFY(vqtest::sqliteCli(made, QStringLiteral("update pages set created_by = 'vydavatel', sync_id = 'p1';"
                                                       "insert into pages(ord, doc_id, name, created_by, created_on,"
                                                       " sync_id) values (2, 1, 'Nová', 'vydavatel',"
                                                       " '2024-02-01 10:00:00', 'p2');")).ok);
        QVERIFY(vqtest::sqliteCli(path, QStringLiteral("update pages set created_by = 'vydavatel', sync_id = 'p1';"))
                    .ok);
        QFile file(made);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray database = file.readAll();
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setReply("/documents/Aktual/aktual.vq", database);
        server.setReply("/documents/Aktual/aktual.files",
                        "Aktual/aktual.vq 1/1k\naktual.vq " + QByteArray::number(database.size()) + ' '
                            + QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex() + '\n');
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());

        vqtest::ModalAnswerer answerer;
        window->startTitleUpdate(QStringLiteral("Aktual/aktual.vq"));
        VQ_WAIT_VERIFY(!window->titleUpdateDownload,
                       QStringLiteral("download still running, paths asked: %1")
                           .arg(QString::fromUtf8(server.requestedPaths().join(' '))));
        QVERIFY(answerer.sawText(QStringLiteral("Aktualizace titulu byla stažena")));
        QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
        QCOMPARE(answerer.last().text, QStringLiteral("Upgrade proběhl úspěšně."));
        // The pages are read in their order as "id:name". The first one has no name, so the
        // expected text is "p1:" followed by the new page with its name; a page taken over twice
        // would show as a third entry.
        QCOMPARE(vqtest::sqliteCli(path, QStringLiteral("select group_concat(sync_id || ':' || ifnull(name, ''), ',') "
                                                        "from (select * from pages order by ord);")).out.trimmed(),
                 QStringLiteral("p1:,p2:Nová"));
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
    }

    // An update whose upgrade fails in its last steps (the save here) stays
    // for another try: the next update of the title applies it without
    // fetching it again.
    void failedTitleUpdateIsTriedAgain()
    {
        openHomeTitle(QStringLiteral("Aktual/aktual.vq"), QStringLiteral("vydavatel"));
        const QString path = homeTitle(QStringLiteral("Aktual/aktual.vq"));
        QTemporaryDir box;
        const QString made = box.filePath(QStringLiteral("update.vq"));
        QVERIFY(QFile::copy(path, made));
        QVERIFY(vqtest::sqliteCli(made, QStringLiteral("update pages set created_by = 'vydavatel', sync_id = 'p1';"
                                                       "insert into pages(ord, doc_id, name, created_by, created_on,"
                                                       " sync_id) values (2, 1, 'Nová', 'vydavatel',"
                                                       " '2024-02-01 10:00:00', 'p2');")).ok);
        QVERIFY(vqtest::sqliteCli(path, QStringLiteral("update pages set created_by = 'vydavatel', sync_id = 'p1';"))
                    .ok);
        QFile file(made);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray database = file.readAll();
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        server.setReply("/documents/Aktual/aktual.vq", database);
        server.setReply("/documents/Aktual/aktual.files",
                        "Aktual/aktual.vq 1/1k\naktual.vq " + QByteArray::number(database.size()) + ' '
                            + QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex() + '\n');
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());

        // A reader holds the title file from the last steps of the upgrade
        // on: the save fails.
        QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("updatereader"));
        reader.setDatabaseName(path);
        QVERIFY(reader.open());
        std::unique_ptr<QSqlQuery> hold;
        QTimer watch;
        // An interval of zero fires whenever the event loop has nothing else to do, also inside
        // the loop of the modal upgrade dialog. That is how the test gets to act in the middle of
        // the upgrade.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&]() {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = dynamic_cast<vq::ProgressDialogUpgrade *>(widget);
                // Waits until the upgrade has started and has no preferences left to handle. The
                // test on hold makes sure that the lock is taken once, even if several windows are
                // looked at in the same turn.
                if (!dialog || !dialog->engine || dialog->engine->preferencesPending != 0 || hold)
                    continue;
                // An open transaction with an unfinished select keeps a read lock on the file, and
                // SQLite does not let another connection complete its write meanwhile. The query
                // has to stay alive for as long as the save is to fail.
                hold.reset(new QSqlQuery(reader));
                hold->exec(QStringLiteral("BEGIN;"));
                hold->exec(QStringLiteral("select * from pages;"));
                hold->next();
                watch.stop();
            }
        });
        watch.start();
        {
            // The block gives the failed try an answerer of its own, so the boxes of the second
            // try below are counted and read separately.
            vqtest::ModalAnswerer answerer;
            window->startTitleUpdate(QStringLiteral("Aktual/aktual.vq"));
            VQ_WAIT_VERIFY(!window->titleUpdateDownload,
                           QStringLiteral("download still running, paths asked: %1")
                               .arg(QString::fromUtf8(server.requestedPaths().join(' '))));
            watch.stop();
            // Shows that the timer did catch the right moment. Without it the test could pass for
            // another failure, or with no lock taken at all.
            QVERIFY(hold);
            QVERIFY(answerer.sawText(QStringLiteral("Aktualizace titulu byla stažena")));
            QVERIFY(!answerer.sawText(QStringLiteral("Upgrade proběhl úspěšně.")));
        }
        // Order matters when letting go: finish the select, end the transaction, delete the query,
        // close, drop the last handle, and only then remove the connection by name. Qt warns about
        // a connection that is still in use when it is removed.
        hold->finish();
        hold->exec(QStringLiteral("ROLLBACK;"));
        hold.reset();
        reader.close();
        reader = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("updatereader"));
        QCOMPARE(server.requestedPaths().count("/documents/Aktual/aktual.vq"), 1);

        vqtest::ModalAnswerer answerer;
        window->startTitleUpdateDownload(QStringLiteral("Aktual/aktual.vq"));
        // Nothing is fetched, so there is no download object when the call returns and no wait is
        // needed. The count of requests for the database stays at one, which shows that the stored
        // file was used.
        QVERIFY(!window->titleUpdateDownload);
        QCOMPARE(answerer.last().title, QStringLiteral("Hotovo"));
        QCOMPARE(answerer.last().text, QStringLiteral("Upgrade proběhl úspěšně."));
        QCOMPARE(server.requestedPaths().count("/documents/Aktual/aktual.vq"), 1);
        QCOMPARE(vqtest::sqliteCli(path, QStringLiteral("select group_concat(sync_id || ':' || ifnull(name, ''), ',') "
                                                        "from (select * from pages order by ord);")).out.trimmed(),
                 QStringLiteral("p1:,p2:Nová"));
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
    }

    void titleUpdateCancelled()
    {
        openHomeTitle(QStringLiteral("Aktual/aktual.vq"));
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = QByteArray(200000, 'z');
        // The server stops after 70000 of 200000 bytes, so the download is certain to be running
        // when the button is pressed.
        reply.holdAfter = 70000;
        server.setReply("/documents/Aktual/aktual.vq", reply);
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vqtest::ModalAnswerer answerer;
        window->startTitleUpdateDownload(QStringLiteral("Aktual/aktual.vq"));
        QVERIFY(window->titleUpdateProgress);
        auto *cancel = window->titleUpdateProgress->findChild<QPushButton *>(QStringLiteral("butCancel"));
        QVERIFY(cancel);
        // Bytes must have arrived before the click, so that a running transfer is cancelled and
        // not one that has yet to start.
        VQ_WAIT_VERIFY(window->titleUpdateDownload && window->titleUpdateDownload->receivedBytes() > 0,
                       QStringLiteral("nothing received"));
        cancel->click();
        // Both objects are gone as soon as the click returns, without a turn of the event loop in
        // between.
        QVERIFY(!window->titleUpdateDownload);
        QVERIFY(!window->titleUpdateProgress);
        // A cancelled download is dropped silently.
        QCOMPARE(answerer.shown().size(), 1);
        server.dropHeld();
        vq::settingsStore()->remove(QStringLiteral("documentsServer"));
    }

    void aboutUpdateTab()
    {
        vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
        // With no announced version the page says that the version was not determined. The
        // argument decides whether the row with the link to the change list is included.
        window->setNewestVersion(QString());
        QVERIFY(vq::AboutDialog::updateInfoHtml(true).contains(QStringLiteral("Nezjištěno")));
        QVERIFY(vq::AboutDialog::updateInfoHtml(true).contains(QStringLiteral("Seznam změn")));
        QVERIFY(!vq::AboutDialog::updateInfoHtml(false).contains(QStringLiteral("Seznam změn")));
        const QString html = vq::AboutDialog::updateInfoHtml(false);
        // The link leads to the address with the parameters, while the text shows the one without
        // them.
        QVERIFY(html.contains(QStringLiteral("<a href=\"%1\">%2</a>")
                                  .arg(vq::AboutDialog::downloadUrl(true), vq::AboutDialog::downloadUrl(false))));
        QVERIFY(vq::AboutDialog::downloadUrl(true).endsWith(QStringLiteral("/download?cert=1&user=student&update=1")));
        QCOMPARE(vq::AboutDialog::changeListAddress().scheme(), QStringLiteral("https"));
        {
            // The second argument chooses the tab that is in front: true the update tab, false the
            // first one.
            vq::AboutDialog dialog(nullptr, true);
            QCOMPARE(dialog.tabWidget->currentWidget(), dialog.tab2);
            QVERIFY(dialog.updateLabel->text().contains(QStringLiteral("Nezjištěno")));
            for (QWebView *view : dialog.findChildren<QWebView *>()) {
                QVERIFY(!view->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
                QVERIFY(!view->page()->settings()->testAttribute(QWebSettings::PluginsEnabled));
            }
            // A change list that arrives is shown in its own view, and the
            // link row goes.
            if (dialog.changeListRequest) {
                const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}Verze 6701\\par Oprava <b>chyb</b>}";
                dialog.changeListData = rtf;
                dialog.slot_netObj(0);
                QVERIFY(dialog.changeListView);
                QVERIFY(!dialog.updateLabel->text().contains(QStringLiteral("Seznam změn")));
            }
        }
        {
            vq::AboutDialog dialog(nullptr, false);
            QCOMPARE(dialog.tabWidget->currentWidget(), dialog.tab1);
        }
        window->setNewestVersion(QStringLiteral("6701 GA 2023-03-01"));
        QVERIFY(vq::AboutDialog::updateInfoHtml(true).contains(QStringLiteral("6701 GA 2023-03-01")));
        QVERIFY(!vq::AboutDialog::updateInfoHtml(true).contains(QStringLiteral("Nezjištěno")));
    }

    // The change list may bring raw tags: its links open only web
    // addresses, and only through the program's link checks.
    void changeListLinks_data()
    {
        QTest::addColumn<QByteArray>("link");
        QTest::addColumn<QString>("opened");
        QTest::newRow("a local file") << QByteArray("file:///etc/passwd") << QString();
        QTest::newRow("another scheme") << QByteArray("ftp://example.org/x") << QString();
        QTest::newRow("a web address") << QByteArray("https://example.org/zmeny") << "https://example.org/zmeny";
    }

    void changeListLinks()
    {
        QFETCH(QByteArray, link);
        QFETCH(QString, opened);
        LinkOpenRecorder recorder;
        // Qt is given the recorder for the schemes of the rows and for http. An address of the
        // refused kinds would then be recorded here and not reach the desktop.
        for (const char *scheme : {"file", "ftp", "http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        // Declared after the recorder, so it runs before the recorder is destroyed and Qt is not
        // left with a handler that no longer exists.
        auto unset = qScopeGuard([]() {
            for (const char *scheme : {"file", "ftp", "http", "https"})
                QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        });
        vq::AboutDialog dialog(nullptr, true);
        QVERIFY(dialog.changeListRequest);
        // The angle brackets are written as hexadecimal RTF escapes, so the link comes out of the
        // conversion as a real tag. The comparison of its href further down confirms that it
        // reached the view unchanged.
        dialog.changeListData = "{\\rtf1\\ansi Verze 6701 \\'3ca href=\"" + link
                                + "\"\\'3ex\\'3c/a\\'3e\\par}";
        dialog.slot_netObj(0);
        QVERIFY(dialog.changeListView);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWebFrame *frame = dialog.changeListView->page()->mainFrame();
        QWebElement anchor;
        // The link has to be laid out as well as found: before that its rectangle is empty and
        // there would be no point to click on.
        VQ_WAIT_VERIFY(!(anchor = frame->findFirstElement(QStringLiteral("a"))).isNull()
                           && !anchor.geometry().isEmpty(),
                       frame->toHtml());
        QCOMPARE(anchor.attribute(QStringLiteral("href")), QString::fromLatin1(link));
        // The view shows no pictures and runs no scripts.
        QVERIFY(!dialog.changeListView->settings()->testAttribute(QWebSettings::AutoLoadImages));
        QVERIFY(!dialog.changeListView->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        vqtest::ModalAnswerer answerer;
        // The rectangle is given in coordinates of the document, so the scroll position is taken
        // off to get the point in the view.
        QTest::mouseClick(dialog.changeListView, Qt::LeftButton, Qt::NoModifier,
                          anchor.geometry().center() - frame->scrollPosition());
        if (opened.isEmpty()) {
            // There is no signal for a link that was refused. The short wait gives an address that
            // is opened late the time to be recorded.
            QTest::qWait(200);
            QCOMPARE(recorder.opened, QList<QUrl>());
        } else {
            VQ_WAIT_COMPARE(recorder.opened, QList<QUrl>{QUrl(opened)});
        }
    }

    // The limit itself is still allowed: 4194304 bytes are shown and 4194305 are not, so the
    // comparison in the program has to include the limit.
    void changeListCap_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("shown");
        QTest::newRow("4 MiB") << 4 * 1024 * 1024 << true;
        QTest::newRow("one byte more") << 4 * 1024 * 1024 + 1 << false;
    }

    void changeListCap()
    {
        QFETCH(int, size);
        QFETCH(bool, shown);
        vq::AboutDialog dialog(nullptr, true);
        QVERIFY(dialog.changeListRequest);
        QByteArray rtf = "{\\rtf1\\ansi }";
        // The filling goes in front of the closing brace, so the text stays a complete RTF
        // document at either size and its length alone makes the difference. The frame takes 13
        // bytes, the rest are filled up.
        rtf.insert(rtf.size() - 1, QByteArray(size - rtf.size(), 'x'));
        QCOMPARE(rtf.size(), size);
        dialog.changeListData = rtf;
        dialog.slot_netObj(0);
        QCOMPARE(dialog.changeListView != nullptr, shown);
    }

    void rtfText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QByteArray>("html");
        // Builds the whole expected page around the parts that differ: character set, style rules
        // and body. The stated return type turns the joined pieces into a QByteArray at once, also
        // where + would give a temporary builder that refers to them.
        const auto document = [](const QByteArray &charset, const QByteArray &rules, const QByteArray &body) -> QByteArray {
            return "<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n<html>\r\n<head>\r\n"
                   "<meta http-equiv='Content-Type' content='text/html; charset="
                   + charset
                   + "'>\r\n<meta http-equiv='Content-Style-Type' content='text/css'>\r\n<title></title>\r\n"
                     "<style type='text/css'>\r\n"
                   + rules + "</style>\r\n</head>\r\n<body>" + body + "</body>\r\n</html>";
        };
        // An empty result means that the text was not converted. This applies to text that is no
        // RTF, and also to RTF without \ansi or with escaped braces, as the rows further down
        // show.
        QTest::newRow("plain") << QByteArray("Seznam <změn>") << QByteArray();
        QTest::newRow("empty") << QByteArray("  ") << QByteArray();
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}A\\par B}")
                                    << document("utf-8", ".f0 { font-family: \"Arial\" }\r\n",
                                                "<div>A</div><div>B</div>");
        // With a code page given, the escaped bytes are passed on as they are and the page names
        // that character set. Without one the page is declared as utf-8.
        QTest::newRow("code page") << QByteArray("{\\rtf1\\ansi\\ansicpg1250 \\'e8\\'ed\\'9a}")
                                   << document("windows-1250", "", "<div>\xe8\xed\x9a</div>");
        QTest::newRow("unicode") << QByteArray("{\\rtf1\\ansi\\uc1 \\u269?x}")
                                 << document("utf-8", "", "<div>&#269;x</div>");
        QTest::newRow("hidden destination") << QByteArray("{\\rtf1\\ansi{\\*\\generator Writer;}T}")
                                            << document("utf-8", "", "<div>T</div>");
        QTest::newRow("escaped braces") << QByteArray("{\\rtf1\\ansi \\{a\\}}") << QByteArray();
        QTest::newRow("without \\ansi") << QByteArray("{\\rtf1 T}") << QByteArray();
        QTest::newRow("only tables") << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}}")
                                     << document("utf-8", ".f0 { font-family: \"Arial\" }\r\n", "");
    }

    void rtfText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QByteArray, html);
        // Compared byte for byte, line ends included, so a change in the head of the page fails
        // every row that expects a page.
        QCOMPARE(vq::rtfToHtml(rtf), html);
    }
};

// The classes with Q_OBJECT are declared in this source file itself, so the generated moc file has
// to be included after them.
QTEST_MAIN(TestWebService)
#include "tst_webservice.moc"
