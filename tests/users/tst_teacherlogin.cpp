// The login of teacher and administrator accounts: the answers of the web
// service, the order of a teacher's administrators, the offline login from
// the local user registry, the remembered password, and the dialog with its
// account list, sub-account list and other-user form.

#include "FakeWsService.h"
#include "ModalAnswerer.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/NetErrMsg.h"
#include "titledb/FileUser.h"
#include "users/TeacherLogin.h"
#include "users/TeacherLoginLgnDlg.h"
#include "users/TeacherLoginListWidget.h"
#include "users/TeacherLoginOtherWidget.h"
#include "users/UserRegistry.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>
#include <QtTest>

#include <atomic>

namespace {

// The digest as a QString, the form in which FileUser::passwd, LinkedAccount::passwordHash and
// UserCredentials::password are compared here. UserRecord::passwordHash is compared with md5Hex()
// directly instead.
QString digestOf(const QString &password)
{
    return QString::fromLatin1(vq::md5Hex(password));
}

// One administrator of a teacher, as the third and fourth fields of a login answer describe him:
// name and password digest from one, id and login2 from the other. The password is given in plain
// text and hashed here, so a test can later compute the same digest to check a request's
// signature.
vq::LinkedAccount adminEntry(const QString &userName, const QString &password, int id, const QString &login2)
{
    vq::LinkedAccount account;
    account.userName = userName;
    account.passwordHash = digestOf(password);
    account.id = id;
    account.login2 = login2;
    return account;
}

// Stores an account in the local user registry as a login leaves it.
bool storeAccount(qint32 id, char kind, const QByteArray &userName, const QByteArray &login2, const QString &password,
                  const QList<vq::LinkedAccount> &accounts = {}, const QByteArray &savedPassword = {})
{
    // The key is prepared before the mutex is taken, in storedRecord() as well. Keep that order
    // when adding another helper that reads or writes records.
    vq::prepareUserRegistryKey();
    // Held until the function returns: the record is reached through a pointer into the registry,
    // so finding, changing and saving it must happen under one lock.
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    // Gives the record to fill. The administrators, the remembered password and the time are set
    // afterwards, and it reaches the settings store only with saveUserRecord().
    vq::UserRecord *record = vq::recordUserLogin(id, kind, userName, login2, vq::md5Hex(password));
    record->accounts = accounts;
    record->savedPassword = savedPassword;
    record->lastLogin = vq::registryTimeNow();
    return vq::saveUserRecord(*record);
}

// The record of that key as the settings store holds it now.
bool storedRecord(const QByteArray &key, vq::UserRecord &out)
{
    // Reloading the registry first makes the answer come from the store and not from what an
    // earlier call left in memory. The record is copied to the caller while the mutex is held, so
    // it can be examined after the lock is gone. When the key is unknown the result is false and
    // out stays as it was.
    vq::prepareUserRegistryKey();
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    const vq::UserRecord *record = vq::findUserRecordByKey(key);
    if (record)
        out = *record;
    return record;
}

// Works in two steps: the keys are copied under the mutex, then the accounts are forgotten with it
// released. That way the list of records is not walked while it shrinks, and forgetUser() is not
// called with the registry held.
void forgetEveryAccount()
{
    QList<QByteArray> keys;
    {
        // The enclosing block exists for this lock; its end releases the mutex before the loop
        // that forgets the accounts.
        QMutexLocker lock(&vq::userRegistryMutex);
        vq::loadUserRegistry();
        for (const vq::UserRecord *record : vq::allUserRecords())
            keys.append(record->key());
    }
    for (const QByteArray &key : qAsConst(keys))
        vq::forgetUser(key);
}

// Row texts from top to bottom, so a comparison with a list checks order and completeness at once.
QStringList entryTexts(const vq::TeacherLogin &dialog)
{
    QStringList texts;
    for (int i = 0; i < dialog.list->count(); ++i)
        texts.append(dialog.list->item(i)->text());
    return texts;
}

// Row codes from top to bottom, read from Qt::UserRole. In these tests "A" is Anonymous, "R" the
// registration, "B" the way back, "D" the other user in the account list and "O" the same in a
// sub-account list. "UL" plus a login marks a remembered account, "UA" the administrator's row
// among his sub-accounts, and "U" a listed sub-account.
QStringList entryCodes(const vq::TeacherLogin &dialog)
{
    QStringList codes;
    for (int i = 0; i < dialog.list->count(); ++i)
        codes.append(dialog.list->item(i)->data(Qt::UserRole).toString());
    return codes;
}

// Finds the first row with the code, or nullptr. "U" can stand on several rows, so for that code
// it is the topmost one. The list is refilled as the dialog moves between its views, so look the
// item up again for each click and do not keep the pointer.
QListWidgetItem *entryOfCode(const vq::TeacherLogin &dialog, const QString &code)
{
    for (int i = 0; i < dialog.list->count(); ++i)
        if (dialog.list->item(i)->data(Qt::UserRole).toString() == code)
            return dialog.list->item(i);
    return nullptr;
}

// A record whose str is the present UTC time in ISO form. Tests that script a sub-account list put
// it in front of that list, and one request then brings both.
vq::GenericResult timeRecord()
{
    vq::GenericResult time;
    time.str = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    return time;
}

// One entry of a sub-account list as the service would send it. The role is passed through
// unchanged, which lets a test try other spellings and other roles.
vq::UserRec subAccount(const QString &userName, const QString &role, const QString &login2)
{
    vq::UserRec user;
    user.userName = userName;
    user.userRole = role;
    user.login2 = login2;
    return user;
}

// Five fields separated by "#": the teacher's id 12, the role, the administrator's name and
// digest, the administrator's id and login2, and the teacher's user name. answers() checks that
// name, login and digest of skola.admin become the credentials in use, while id 12 and
// ucitel.novak go to the main window.
const char *const teacherAnswer = "12#teacher#skola.admin:0123456789abcdef0123456789abcdef#5:admin@skola.cz#ucitel.novak";

// Stands in for the browser: QDesktopServices hands an address to a slot it finds by name, so the
// class needs Q_OBJECT and a slot called open. The addresses are kept for the test to examine.
class TeacherUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

// The tests share one main window, one fake service and one temporary installation, and init()
// brings these back to a blank state before each test and each data row. A test therefore
// remembers its accounts, writes its vq.ini and scripts the service itself, and does so before it
// logs in or constructs the dialog.
class TestTeacherLogin : public QObject
{
    Q_OBJECT

private:
    // The application's single main window, fetched in initTestCase(). Its current user is one of
    // the two places where a login shows its result; vq::currentUser() is the other.
    vq::MainWindow *window = nullptr;
    // Answers from scripts and logs what it was asked. The login and the logout are scripted by
    // name with answerText() and answerInteger(), the other requests with answerRecords().
    vqtest::FakeWsService service;
    QTemporaryDir installation;   // holds vq.ini; the tests work in its "work"
    QString oldFolder;

    // Puts vq.ini one level above the working folder. The dialog's constructor already acts on the
    // file, so write it first. A failed check in here leaves this helper and not the calling test,
    // though QtTest still records the failure.
    void writeIni(const QByteArray &bytes)
    {
        QFile file(installation.path() + QStringLiteral("/vq.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    // Runs the code with no service listening and then starts the service on its old port. The
    // port must be the same because the client is pointed at the service just once, in
    // initTestCase(). A check that fails inside run returns from run only, so the service still
    // comes back for the tests that follow.
    void withServiceStopped(const std::function<void()> &run)
    {
        const quint16 port = service.port();
        service.stop();
        run();
        QVERIFY(service.start(port));
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        // Comes after start(), since the address belongs to the running service. It is not
        // repeated later, so a restart has to keep the port.
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        QVERIFY(installation.isValid());
        QVERIFY(QDir(installation.path()).mkdir(QStringLiteral("work")));
        oldFolder = QDir::currentPath();
        // From here on vq.ini lies in the parent of the current folder, which is where writeIni()
        // puts it.
        QVERIFY(QDir::setCurrent(installation.path() + QStringLiteral("/work")));
    }

    // Leaves the temporary folder before the destructor of installation deletes it.
    void cleanupTestCase() { QDir::setCurrent(oldFolder); }

    // QtTest calls this before each test and before each data row, so rows cannot see each other's
    // accounts, scripts or requests.
    void init()
    {
        service.clearScripts();
        service.clearLog();
        forgetEveryAccount();
        // A left-over vq.ini could name an administrator or ask for the anonymous login, and so
        // change the dialog's first list in the next test.
        QFile::remove(installation.path() + QStringLiteral("/vq.ini"));
        window->setCurrentUser(vq::FileUser(), QString());
        // The credentials in use influence the order of a teacher's administrators, as
        // administratorOrder() shows, so they must not survive from one test to the next.
        vq::setCurrentUser(vq::UserCredentials());
    }

    // Each row is one answer to the login request. For refused logins title and text are those of
    // the one error box; for accepted ones both stay empty.
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // Shared by the three rows whose answer cannot be taken apart: too few fields, a code that
        // is no number, and an administrator without a colon.
        const QString unreadable = QStringLiteral("Data vrácená serverem mají neznámý formát.");
        // Splitting at "#" gives four parts, while a complete answer such as teacherAnswer has
        // five.
        QTest::newRow("four fields, code 5") << "5#teacher#a:h#3:a" << false << "Chyba přihlášení" << unreadable;
        QTest::newRow("code no number") << "x#teacher#a:h#3:a#u" << false << "Chyba přihlášení" << unreadable;
        QTest::newRow("item without colon") << "12#teacher#bad#3:x#ucitel" << false << "Chyba přihlášení"
                                            << unreadable;
        // The five fields are there but the administrator fields are empty. A teacher's requests
        // are signed with an administrator's credentials, so this is refused with a message of its
        // own and not as unreadable data.
        QTest::newRow("teacher without administrator")
            << "12#teacher###" << false << "Uživatel bez administrátora"
            << "Tato verze aplikace Folvex nepodporuje uživatele, kteří nemají žádného administrátora.";
        // The answers with a negative code have one field or, in the next row, six. None is
        // reported as unreadable, so the negative code has to be judged before the number of
        // fields.
        QTest::newRow("-3") << "-3" << false << "Chyba přihlášení"
                            << "Uživatel ucitel@skola.cz je neznámý nebo má jiné heslo.";
        QTest::newRow("-4 with fields") << "-4#####" << false << "Chyba přihlášení"
                                        << "Uživatel ucitel@skola.cz je neznámý nebo má jiné heslo.";
        QTest::newRow("-2") << "-2" << false << "Chyba přihlášení"
                            << "Přihlašování skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("-1") << "-1" << false << "Chyba přihlášení" << "Při přihlašování se vyskytla neznámá chyba.";
        // A code without a text of its own ends up in the general message, which quotes the
        // number.
        QTest::newRow("-7") << "-7" << false << "Chyba přihlášení" << "Přihlášení se nezdařilo - chyba -7.";
        // The answer is complete and readable, so it is the role alone that gets it refused.
        QTest::newRow("student role") << "12#student#a:h#3:a#u" << false << "Nepodporovaná uživatelská role"
                                      << "Do této verze aplikace Folvex se mohou přihlašovat jen učitelé a "
                                         "administrátoři.";
        // The role in a login answer is compared with regard to case. The role in a list of
        // sub-accounts is not: there "TEACHER" counts, see subAccountsFromService().
        QTest::newRow("Admin is no role") << "12#Admin###u" << false << "Nepodporovaná uživatelská role"
                                          << "Do této verze aplikace Folvex se mohou přihlašovat jen učitelé a "
                                             "administrátoři.";
        QTest::newRow("teacher") << teacherAnswer << true << "" << "";
        // The same empty administrator fields that stop a teacher are fine here, because an
        // administrator signs with his own name and digest.
        QTest::newRow("administrator") << "7#admin###spravce" << true << "" << "";
    }

    // Sends one login through serverLogin() and follows it to everything it may touch: the
    // request, the message box, the registry, the main window's user and the credentials in use.
    // The last two arguments mean online only and remember the password; both are off here.
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, loggedIn);
        QFETCH(QString, title);
        QFETCH(QString, text);
        service.answerText(QStringLiteral("login2"), answer);
        service.answerRecords({timeRecord()});
        vqtest::ModalAnswerer answerer;
        // Nothing waits for the user or the service with the registry held.
        std::atomic<int> heldWhileAnswered{0};
        // tryLock() does not wait, so a mutex that is held is counted and the test goes on. If the
        // lock is obtained it is given back at once.
        service.onRequest([&heldWhileAnswered](const vqtest::FakeWsService::Request &) {
            if (!vq::userRegistryMutex.tryLock())
                ++heldWhileAnswered;
            else
                vq::userRegistryMutex.unlock();
        });
        int heldAtBox = 0;
        // The same probe for the moment a message box is up, when the user could take as long as
        // he likes.
        answerer.setOnShown([&heldAtBox](const vqtest::ModalAnswerer::Shown &) {
            if (!vq::userRegistryMutex.tryLock())
                ++heldAtBox;
            else
                vq::userRegistryMutex.unlock();
        });
        const QString password = QStringLiteral("Tajné heslo 7");
        QCOMPARE(vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("ucitel@skola.cz"), password, false, false),
                 loggedIn);
        // The hook refers to a local counter of this test, so it is removed before the function
        // ends; the service lives on and answers later tests.
        service.onRequest({});
        QCOMPARE(heldWhileAnswered.load(), 0);
        QCOMPARE(heldAtBox, 0);
        const QList<vqtest::FakeWsService::Request> logins = service.requests(QStringLiteral("login2"));
        // Exactly one login request, for refused and accepted answers alike: a refusal is not
        // followed by another attempt.
        QCOMPARE(logins.size(), 1);
        // The request is signed with the digest of the password, never the
        // password itself.
        QCOMPARE(logins.first().value(QStringLiteral("hash")),
                 vq::datedRequestToken(QStringLiteral("ucitel@skola.cz"), digestOf(password)));
        QCOMPARE(logins.first().value(QStringLiteral("userName")), QStringLiteral("ucitel@skola.cz"));
        // Looks through the whole log and not just the login, since other requests may follow it.
        for (const vqtest::FakeWsService::Request &request : service.requests()) {
            QVERIFY(!request.raw.contains(password.toUtf8()));
            // The accented letter of "Tajné" has different bytes in other encodings and would
            // escape the UTF-8 search above. The plain letters before it look the same in Latin-1
            // or percent-encoded text.
            QVERIFY(!request.raw.contains("Tajn"));
        }
        if (!loggedIn) {
            // A refusal gives one error box and leaves no trace: no user in the main window and no
            // record in the registry.
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().title, title);
            QCOMPARE(answerer.last().text, text);
            QVERIFY(window->currentUser().login.isEmpty());
            vq::UserRecord record;
            QVERIFY(!storedRecord("ucitel@skola.cz", record));
            return;
        }
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        vq::UserRecord record;
        QVERIFY(storedRecord("ucitel@skola.cz", record));
        // The digest stays in the registry although remembering was off, because the offline login
        // compares against it. What remembering controls is savedPassword.
        QCOMPARE(record.passwordHash, vq::md5Hex(password));
        QVERIFY(record.savedPassword.isEmpty());
        const vq::FileUser user = window->currentUser();
        QCOMPARE(user.passwd, digestOf(password));
        // The user's login2 is the name that was typed; his login is the user name from the last
        // field of the answer.
        QCOMPARE(user.login2, QStringLiteral("ucitel@skola.cz"));
        if (answer.contains(QLatin1String("#admin#"))) {
            QCOMPARE(record.kind, 'A');
            QCOMPARE(user.login, QStringLiteral("spravce"));
            QCOMPARE(user.role, QStringLiteral("admin"));
            QCOMPARE(user.id, 7);
            // An administrator signs later requests as himself, with the digest of the password
            // just typed.
            QCOMPARE(vq::currentUser().name, QStringLiteral("spravce"));
            QCOMPARE(vq::currentUser().password, digestOf(password));
        } else {
            QCOMPARE(record.kind, 'T');
            QCOMPARE(user.login, QStringLiteral("ucitel.novak"));
            QCOMPARE(user.role, QStringLiteral("teacher"));
            QCOMPARE(user.id, 12);
            // A teacher's later requests are signed by his administrator: name and digest come
            // from the third field of the answer and the login from the fourth. The teacher's own
            // digest stays with the main window's user.
            QCOMPARE(vq::currentUser().name, QStringLiteral("skola.admin"));
            QCOMPARE(vq::currentUser().login, QStringLiteral("admin@skola.cz"));
            QCOMPARE(vq::currentUser().password, QStringLiteral("0123456789abcdef0123456789abcdef"));
        }
    }

    // After a teacher's login against the service and the logout, the
    // password is in no file of the user's folders and of the installation,
    // and in no setting: only its digest travels and stays.
    void passwordLeftNowhere()
    {
        service.answerText(QStringLiteral("login2"), QString::fromLatin1(teacherAnswer));
        service.answerRecords({timeRecord()});
        service.answerInteger(QStringLiteral("logout"), 0);
        // Distinctive on purpose of the search: whole folders are scanned below, and a common word
        // could turn up in an unrelated file.
        const QString password = QStringLiteral("Zcela-Tajne-Heslo-42");
        vqtest::ModalAnswerer answerer;
        QVERIFY(vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("ucitel@skola.cz"), password, false, false));
        window->remoteLogout();
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        QCOMPARE(service.requests(QStringLiteral("logout")).size(), 1);
        // Writes pending settings out, so that the files read below hold what this login and
        // logout changed.
        vq::settingsStore()->sync();
        for (const QString &key : vq::settingsStore()->allKeys())
            QVERIFY2(!vq::settingsStore()->value(key).toString().contains(password), qPrintable(key));
        // The password as UTF-8, as UTF-16 in the machine's byte order, as Base64 and
        // percent-encoded. UTF-16 takes two bytes for each code unit, so the 20 characters give 40
        // bytes.
        const QList<QByteArray> forms{password.toUtf8(), QByteArray(reinterpret_cast<const char *>(password.utf16()),
                                                                    password.size() * 2),
                                      password.toUtf8().toBase64(), password.toUtf8().toPercentEncoding()};
        // The XDG folders are added by name because the environment can place them outside the
        // home folder. A folder reached twice is read twice, which costs time but changes nothing.
        QStringList folders{QDir::homePath(), installation.path(), QDir::tempPath()};
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
            if (!qEnvironmentVariableIsEmpty(name))
                folders << qEnvironmentVariable(name);
        int read = 0;
        for (const QString &folder : qAsConst(folders)) {
            // Hidden files are included because settings often live in files and folders whose
            // names begin with a dot.
            for (QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
                 it.hasNext();) {
                QFile file(it.next());
                // Files above 64 MiB and files that cannot be opened are passed over, and they do
                // not count as read.
                if (file.size() > 64 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray bytes = file.readAll();
                ++read;
                for (const QByteArray &form : forms)
                    QVERIFY2(!bytes.contains(form), qPrintable(file.fileName()));
            }
        }
        // Without this the test would pass when no file could be read at all.
        QVERIFY(read > 0);
    }

    // A teacher's second login keeps the administrator that came first
    // before, unless another administrator's credentials are in use.
    void administratorOrder_data()
    {
        // The first login delivers adm.a before adm.b and the second delivers them the other way
        // round. An expected "adm.a" therefore proves that the earlier order won over the order of
        // the newer answer.
        QTest::addColumn<QString>("currentName");
        QTest::addColumn<QString>("first");
        QTest::newRow("no credentials") << "" << "adm.a";
        QTest::newRow("the first one's") << "adm.a" << "adm.a";
        // adm.b is among the teacher's administrators and his credentials are in use, so he moves
        // to the front.
        QTest::newRow("the other one's") << "adm.b" << "adm.b";
        // adm.c is not one of this teacher's administrators, so his credentials have no influence
        // and adm.a stays first.
        QTest::newRow("someone else's") << "adm.c" << "adm.a";
    }

    void administratorOrder()
    {
        QFETCH(QString, currentName);
        QFETCH(QString, first);
        const QString a = QStringLiteral("adm.a:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
        const QString b = QStringLiteral("adm.b:bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        vqtest::ModalAnswerer answerer;
        service.answerRecords({timeRecord()});
        // The two lists belong together by position: the first name and digest go with the first
        // id and login2. Swapping one list without the other would give an administrator another's
        // login.
        service.answerText(QStringLiteral("login2"), "12#teacher#" + a + "|" + b + "#1:a@s.cz|2:b@s.cz#ucitel");
        QVERIFY(vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("u@s.cz"), QStringLiteral("p"), false, false));
        window->setCurrentUser(vq::FileUser(), QString());
        // Set between the two logins, since the first one has put its own administrator in use.
        // Only the name is filled in, so the choice must depend on the name.
        vq::UserCredentials current;
        current.name = currentName;
        vq::setCurrentUser(current);
        service.answerText(QStringLiteral("login2"), "12#teacher#" + b + "|" + a + "#2:b@s.cz|1:a@s.cz#ucitel");
        QVERIFY(vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("u@s.cz"), QStringLiteral("p"), false, false));
        vq::UserRecord record;
        QVERIFY(storedRecord("u@s.cz", record));
        // The second answer replaces the stored list; appending to it would leave four entries.
        QCOMPARE(record.accounts.size(), 2);
        QCOMPARE(record.accounts.first().userName, first);
        QVERIFY(answerer.shown().isEmpty());
    }

    // The administrator most used by the other remembered accounts comes
    // first on a first login.
    void administratorOrderByUse()
    {
        QVERIFY(storeAccount(40, 'T', "jiny.ucitel", "jiny@s.cz", QStringLiteral("x"),
                             {adminEntry(QStringLiteral("adm.b"), QStringLiteral("b"), 2, QStringLiteral("b@s.cz"))}));
        vqtest::ModalAnswerer answerer;
        service.answerRecords({timeRecord()});
        service.answerText(QStringLiteral("login2"), QStringLiteral("12#teacher#adm.a:aaaa|adm.b:bbbb#1:a@s.cz|2:b@s.cz#u"));
        QVERIFY(vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("u@s.cz"), QStringLiteral("p"), false, false));
        vq::UserRecord record;
        QVERIFY(storedRecord("u@s.cz", record));
        // value(0) yields an empty entry when the list is empty, so a missing administrator fails
        // the comparison and does not stop the program.
        QCOMPARE(record.accounts.value(0).userName, QStringLiteral("adm.b"));
        // The order has an effect beyond the registry: the administrator who comes first is the
        // one whose credentials are used.
        QCOMPARE(vq::currentUser().name, QStringLiteral("adm.b"));
    }

    void offline_data()
    {
        // Each row is a remembered account with the password "heslo", an attempt to log in while
        // the service is down, and what the user gets to see. An empty last column means that the
        // login succeeds.
        QTest::addColumn<char>("kind");
        QTest::addColumn<bool>("withAdmins");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("onlineOnly");
        QTest::addColumn<QString>("shown");   // "dialog" for the connection failure, else the text
        // The password is right, but there is no administrator to sign for the teacher, so the
        // registry cannot replace the service and the connection failure is shown.
        QTest::newRow("teacher, no administrators") << 'T' << false << "heslo" << false << "dialog";
        QTest::newRow("teacher, wrong password") << 'T' << true << "jine" << false
                                                 << "Uživatel u@s.cz má jiné heslo.";
        QTest::newRow("student") << 'S' << true << "heslo" << false
                                 << "Do této verze aplikace Folvex se mohou přihlašovat jen učitelé a administrátoři.";
        // With online only set, the registry is not consulted: the wrong password here and the
        // right one in the next row give the same connection failure, and nothing tells whether
        // the password matched.
        QTest::newRow("online only, wrong password") << 'T' << true << "jine" << true << "dialog";
        QTest::newRow("online only, right password") << 'T' << true << "heslo" << true << "dialog";
        QTest::newRow("teacher") << 'T' << true << "heslo" << false << "";
        // No linked administrators are needed, since this account signs for itself.
        QTest::newRow("administrator") << 'A' << false << "heslo" << false << "";
    }

    void offline()
    {
        QFETCH(char, kind);
        QFETCH(bool, withAdmins);
        QFETCH(QString, typed);
        QFETCH(bool, onlineOnly);
        QFETCH(QString, shown);
        QList<vq::LinkedAccount> admins;
        if (withAdmins)
            admins = {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QStringLiteral("a@s.cz"))};
        // Remembers the account as an earlier login would have. The registry is what the login can
        // fall back on while the service is stopped.
        QVERIFY(storeAccount(31, kind, "ucet", "u@s.cz", QStringLiteral("heslo"), admins));
        vqtest::ModalAnswerer answerer;
        int heldAtBox = 0;
        answerer.setOnShown([&heldAtBox](const vqtest::ModalAnswerer::Shown &) {
            if (!vq::userRegistryMutex.tryLock())
                ++heldAtBox;
            else
                vq::userRegistryMutex.unlock();
        });
        QString dialogClass;
        // The answer is queued only for rows that expect the dialog. The class name is copied
        // while the dialog exists, because it is checked after the dialog has been closed.
        if (shown == QLatin1String("dialog"))
            answerer.pushDialog([&dialogClass](QWidget *dialog) {
                dialogClass = QString::fromLatin1(dialog->metaObject()->className());
                return int(QDialog::Rejected);
            });
        // Carried out of the lambda and checked after the service is running again. A check inside
        // the lambda would leave the lambda and not the test.
        bool result = false;
        withServiceStopped([&] {
            result = vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("u@s.cz"), typed, onlineOnly, false);
        });
        QCOMPARE(result, shown.isEmpty());
        QCOMPARE(heldAtBox, 0);
        if (shown.isEmpty()) {
            QVERIFY(answerer.shown().isEmpty());
            QCOMPARE(window->currentUser().login, QStringLiteral("ucet"));
            QCOMPARE(window->currentUser().role, kind == 'A' ? QStringLiteral("admin") : QStringLiteral("teacher"));
            // Offline the rule is the same as online: an administrator uses his own credentials
            // and a teacher those of his first administrator, here from the remembered record.
            QCOMPARE(vq::currentUser().name, kind == 'A' ? QStringLiteral("ucet") : QStringLiteral("adm.a"));
            return;
        }
        QCOMPARE(answerer.shown().size(), 1);
        if (shown == QLatin1String("dialog")) {
            QCOMPARE(answerer.last().kind, QStringLiteral("dialog"));
            QCOMPARE(dialogClass, QStringLiteral("vq::NetErrMsg"));
        } else {
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().text, shown);
        }
        // Whatever the reason for the refusal, no user may be set in the main window.
        QVERIFY(window->currentUser().login.isEmpty());
    }

    // The remember choice holds before the service answers: a refused login
    // with the box cleared forgets the remembered password too. A remembered
    // password never shows in the settings store.
    void rememberChoice_data()
    {
        // The account starts with "Stare heslo 8" remembered and "Nove heslo 9" is typed. A
        // cleared box must leave nothing, not even the old password; a ticked one must leave the
        // new password, even when the service answers -3.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<QByteArray>("saved");
        QTest::newRow("refused, cleared") << "-3" << false << QByteArray();
        QTest::newRow("accepted, cleared") << teacherAnswer << false << QByteArray();
        QTest::newRow("refused, ticked") << "-3" << true << QByteArray("Nove heslo 9");
        QTest::newRow("accepted, ticked") << teacherAnswer << true << QByteArray("Nove heslo 9");
    }

    void rememberChoice()
    {
        QFETCH(QString, answer);
        QFETCH(bool, remember);
        QFETCH(QByteArray, saved);
        // The remembered password differs from the typed one, so the test can tell a replaced
        // password from one that was merely left alone.
        QVERIFY(storeAccount(12, 'T', "ucitel.novak", "ucitel@skola.cz", QStringLiteral("Nove heslo 9"),
                             {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QString())},
                             "Stare heslo 8"));
        service.answerText(QStringLiteral("login2"), answer);
        service.answerRecords({timeRecord()});
        vqtest::ModalAnswerer answerer;
        // The result is not checked because it differs between the rows; what matters here is the
        // record left behind.
        vq::TeacherLogin::serverLogin(nullptr, QStringLiteral("ucitel@skola.cz"), QStringLiteral("Nove heslo 9"),
                                      false, remember);
        vq::UserRecord record;
        QVERIFY(storedRecord("ucitel@skola.cz", record));
        QCOMPARE(record.savedPassword, saved);
        // Both passwords contain "heslo", so one search covers the old and the new. Each value is
        // also searched after Base64 decoding, as an encoded password would not contain the word
        // in readable form. The decoder skips characters that are not Base64, so it can be applied
        // to any setting.
        for (const QString &key : vq::settingsStore()->allKeys()) {
            const QByteArray value = vq::settingsStore()->value(key).toString().toUtf8();
            QVERIFY2(!value.contains("heslo") && !QByteArray::fromBase64(value).contains("heslo"), qPrintable(key));
        }
    }

    void dialogTwoAdministratorsAnonymous()
    {
        // Two remembered administrators leave no single one whose credentials could sign for the
        // anonymous user. The entry is listed all the same, and the refusal comes with the click.
        QVERIFY(storeAccount(1, 'A', "adm.a", "a@s.cz", QStringLiteral("a")));
        QVERIFY(storeAccount(2, 'A', "adm.b", "b@s.cz", QStringLiteral("b")));
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        QCOMPARE(entryTexts(dialog), (QStringList{"Anonymous", "a@s.cz", "b@s.cz", "Jiný uživatel",
                                                  "Zaregistrovat nového uživatele"}));
        QCOMPARE(entryCodes(dialog).first(), QStringLiteral("A"));
        dialog.slot_listWidget_itemClicked(dialog.list->item(0));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, QStringLiteral("Nelze použít"));
        QCOMPARE(answerer.last().text, QStringLiteral("Pro přihlášení jako Anonymous je nutné z tohoto seznamu "
                                                      "odstranit uživatele, kteří znemožňují určit jednoho "
                                                      "administrátora."));
        QVERIFY(window->currentUser().login.isEmpty());
        // A QDialog that has not been closed has the result 0, which equals Rejected. The check
        // therefore says that the click did not accept the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // With no one administrator to ask, every remembered one is asked for
    // its teachers.
    void otherUserAsksEveryAdministrator()
    {
        QVERIFY(storeAccount(1, 'A', "adm.a", "a@s.cz", QStringLiteral("a")));
        // Without a login2 this administrator is known by his user name alone, and he must be
        // asked like the other.
        QVERIFY(storeAccount(2, 'A', "adm.b", "", QStringLiteral("b")));
        vq::GenericResult subs;
        subs.users = {subAccount(QStringLiteral("u.c"), QStringLiteral("teacher"), QStringLiteral("c@s.cz"))};
        service.answerRecords({timeRecord(), subs});
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("D")));
        QStringList signers;
        for (const vqtest::FakeWsService::Request &request : service.requests())
            signers << request.value(QStringLiteral("userName"));
        QCOMPARE(signers, (QStringList{"adm.a", "adm.b"}));
        // The second request carries the token of adm.b with his own digest, so the credentials
        // have to change between the two requests.
        QCOMPARE(service.requests().at(1).value(QStringLiteral("hash")),
                 vq::datedRequestToken(QStringLiteral("adm.b"), digestOf(QStringLiteral("b"))));
        // u.c has a single row although two administrators were asked. There is no "UA" row here,
        // in contrast to dialogBackToSubAccounts(), where one administrator is known.
        QCOMPARE(entryCodes(dialog), (QStringList{"B", "U", "O", "R"}));
        QCOMPARE(dialog.list->item(1)->text(), QStringLiteral("c@s.cz"));
        QVERIFY(answerer.shown().isEmpty());
    }

    // With nothing remembered and nothing configured, "Jiný uživatel" leads straight to the form,
    // since there is no administrator to ask for sub-accounts. otherForm is set while the form is
    // open and null again after "Zpět".
    void dialogWithoutAccountsOffersOtherUser()
    {
        vqtest::ModalAnswerer answerer;
        // Handed over by reference. It starts as true so that the next check shows the constructor
        // clearing it; without a vq.ini no automatic login is asked for.
        bool autoLogin = true;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        QVERIFY(!autoLogin);
        QCOMPARE(entryTexts(dialog), (QStringList{"Jiný uživatel", "Zaregistrovat nového uživatele"}));
        QCOMPARE(entryCodes(dialog), (QStringList{"D", "R"}));
        dialog.slot_listWidget_itemClicked(dialog.list->item(0));
        QVERIFY(dialog.otherForm);
        QCOMPARE(entryTexts(dialog), QStringList{"Zpět"});
        QVERIFY(service.requests().isEmpty());
        QVERIFY(dialog.butLogin->isEnabled());
        // An empty form is refused with its own message.
        dialog.butLogin->click();
        QCOMPARE(answerer.last().text, QStringLiteral("Zadejte, prosím, přihlašovací jméno."));
        // The name is checked before the password, so the second message can appear only once a
        // name has been entered.
        dialog.otherForm->setLogin(QStringLiteral("u@s.cz"));
        dialog.butLogin->click();
        QCOMPARE(answerer.last().text, QStringLiteral("Zadejte, prosím, heslo."));
        QVERIFY(service.requests().isEmpty());
        // The list now consists of "Zpět" alone, so row 0 is no longer the entry that was clicked
        // above.
        dialog.slot_listWidget_itemClicked(dialog.list->item(0));
        QVERIFY(!dialog.otherForm);
        QCOMPARE(entryCodes(dialog), (QStringList{"D", "R"}));
        // The list's height limit has to stand at this value again once the form is gone.
        QCOMPARE(dialog.list->maximumHeight(), 32000);
    }

    // "Zpět" from the other-user form goes back to the sub-account list it
    // was opened from.
    void dialogBackToSubAccounts()
    {
        // The teacher brings adm.a with him. That one administrator is enough for the "A" entry
        // and for asking for sub-accounts, though he has no account of his own in the registry.
        QVERIFY(storeAccount(40, 'T', "ucitel.a", "ua@s.cz", QStringLiteral("x"),
                             {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QStringLiteral("a@s.cz"))}));
        vq::GenericResult subs;
        subs.users = {subAccount(QStringLiteral("ucitel.b"), QStringLiteral("teacher"), QStringLiteral("ub@s.cz"))};
        service.answerRecords({timeRecord(), subs});
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("D")));
        QCOMPARE(entryCodes(dialog), (QStringList{"B", "UA", "U", "O", "R"}));
        // "O" opens the same form as "D" does in the dialog without accounts, but the way back
        // differs: it leads to this sub-account list.
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("O")));
        QVERIFY(dialog.otherForm);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("B")));
        QVERIFY(!dialog.otherForm);
        QCOMPARE(entryCodes(dialog), (QStringList{"B", "UA", "U", "O", "R"}));
        // A second step back, now from the sub-account list, reaches the remembered accounts.
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("B")));
        QCOMPARE(entryCodes(dialog), (QStringList{"A", "ULua@s.cz", "D", "R"}));
    }

    // The service's list of sub-accounts is outside input: only teachers
    // with a login2, and none switched off.
    void subAccountsFromService()
    {
        QVERIFY(storeAccount(40, 'T', "ucitel.a", "ua@s.cz", QStringLiteral("x"),
                             {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QStringLiteral("a@s.cz"))}));
        vq::GenericResult subs;
        // Of the seven entries u.z and u.c stay; "TEACHER" shows that case does not matter here.
        // Dropped are the one without login2, the two marked as deactivated in either case, and
        // the student. The entry for adm.a must not give the administrator a second row.
        subs.users = {subAccount(QStringLiteral("u.z"), QStringLiteral("teacher"), QStringLiteral("z@s.cz")),
                      subAccount(QStringLiteral("u.c"), QStringLiteral("TEACHER"), QStringLiteral("c@s.cz")),
                      subAccount(QStringLiteral("u.nologin"), QStringLiteral("teacher"), QString()),
                      subAccount(QStringLiteral("DEACTIVATED_u.d"), QStringLiteral("teacher"), QStringLiteral("d@s.cz")),
                      subAccount(QStringLiteral("deactivated.e"), QStringLiteral("teacher"), QStringLiteral("e@s.cz")),
                      subAccount(QStringLiteral("u.s"), QStringLiteral("student"), QStringLiteral("s@s.cz")),
                      subAccount(QStringLiteral("adm.a"), QStringLiteral("teacher"), QStringLiteral("a@s.cz"))};
        service.answerRecords({timeRecord(), subs});
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("D")));
        QCOMPARE(entryTexts(dialog), (QStringList{"Zpět", "a@s.cz", "c@s.cz", "z@s.cz", "Jiný uživatel",
                                                  "Zaregistrovat nového uživatele"}));
        const QList<vqtest::FakeWsService::Request> generic = service.requests();
        QCOMPARE(generic.size(), 1);
        QVERIFY(answerer.shown().isEmpty());
    }

    void removeEntries()
    {
        // Both teachers share adm.a, so removing one account leaves the administrator known, and
        // removing by administrator can still reach the other.
        QVERIFY(storeAccount(40, 'T', "ucitel.a", "ua@s.cz", QStringLiteral("x"),
                             {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QStringLiteral("a@s.cz"))}));
        QVERIFY(storeAccount(41, 'T', "ucitel.b", "ub@s.cz", QStringLiteral("y"),
                             {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QStringLiteral("a@s.cz"))}));
        vq::GenericResult subs;
        subs.users = {subAccount(QStringLiteral("ucitel.c"), QStringLiteral("teacher"), QStringLiteral("uc@s.cz"))};
        service.answerRecords({timeRecord(), subs});
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        QCOMPARE(entryCodes(dialog), (QStringList{"A", "ULua@s.cz", "ULub@s.cz", "D", "R"}));
        // The delete button works on the current row, so the row is selected first. Clicking
        // through slot_listWidget_itemClicked() would open the entry.
        dialog.list->setCurrentItem(entryOfCode(dialog, QStringLiteral("ULua@s.cz")));
        QVERIFY(dialog.butDel->isEnabled());
        dialog.butDel->click();
        // A single remembered account goes without a question. The question below is for the
        // administrator's row, where several accounts may go at once.
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(entryCodes(dialog), (QStringList{"A", "ULub@s.cz", "D", "R"}));
        vq::UserRecord record;
        QVERIFY(!storedRecord("ua@s.cz", record));

        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("D")));
        QCOMPARE(entryCodes(dialog), (QStringList{"B", "UA", "U", "O", "R"}));
        // Cancel keeps everything.
        dialog.removeEntry(QStringLiteral("UA"));
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("question"));
        QCOMPARE(answerer.last().title, QStringLiteral("Odstranit ze seznamu?"));
        QCOMPARE(answerer.last().text, QStringLiteral("Odstranit ze seznamu všechny uživatele, jejichž "
                                                      "administrátorem je a@s.cz?\nKdyž se uživatel znovu přihlásí, v "
                                                      "seznamu se zase objeví."));
        QVERIFY(storedRecord("ub@s.cz", record));
        // Queued before the call, because removeEntry() does not return until its question has
        // been answered.
        answerer.push(QMessageBox::Yes);
        dialog.removeEntry(QStringLiteral("UA"));
        // Removing the administrator's row forgets the accounts of the teachers linked to him. No
        // administrator remains after that, so the sub-accounts are dropped and the dialog returns
        // to the account list, now without "A".
        QVERIFY(!storedRecord("ub@s.cz", record));
        QVERIFY(dialog.subAccounts.isEmpty());
        QCOMPARE(entryCodes(dialog), (QStringList{"D", "R"}));
    }

    // The password dialog shows a remembered password ticked; clearing the
    // box and logging in forgets it, also when the service refuses.
    void passwordDialogRemembered()
    {
        QVERIFY(storeAccount(40, 'T', "ucitel.a", "ua@s.cz", QStringLiteral("Stare 1"),
                             {adminEntry(QStringLiteral("adm.a"), QStringLiteral("a"), 1, QStringLiteral("a@s.cz"))},
                             "Stare 1"));
        service.answerText(QStringLiteral("login2"), QStringLiteral("-3"));
        vqtest::ModalAnswerer answerer;
        // These start with the opposite of the expected values, so the checks at the end also
        // prove that the password dialog was really shown.
        bool ticked = false;
        QString shownPassword;
        QLineEdit::EchoMode echo = QLineEdit::Normal;
        // Runs while the password dialog is open. A dialog of another class is rejected, so the
        // call ends and the checks below fail with a clear difference.
        answerer.pushDialog([&](QWidget *w) {
            auto *password = qobject_cast<vq::TeacherLoginLgnDlg *>(w);
            if (!password)
                return int(QDialog::Rejected);
            ticked = password->cbRemember->isChecked();
            shownPassword = password->password();
            echo = password->form->lineEditPasswd->echoMode();
            // The box is cleared before the click, since the login reads the choice when it starts
            // and applies it whatever the service answers.
            password->cbRemember->setChecked(false);
            password->butLogin->click();
            return password->result();
        });
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("ULua@s.cz")));
        QVERIFY(ticked);
        QCOMPARE(shownPassword, QStringLiteral("Stare 1"));
        QCOMPARE(echo, QLineEdit::Password);
        QCOMPARE(answerer.last().text, QStringLiteral("Uživatel ua@s.cz je neznámý nebo má jiné heslo."));
        vq::UserRecord record;
        QVERIFY(storedRecord("ua@s.cz", record));
        QVERIFY(record.savedPassword.isEmpty());
        // A refused password must not close the account dialog as if someone had logged in.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void anonymousLogin()
    {
        QVERIFY(storeAccount(1, 'A', "adm.a", "a@s.cz", QStringLiteral("a")));
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        // A remembered administrator appears like a teacher, with "UL" and his login, and at the
        // same time makes the anonymous entry usable.
        QCOMPARE(entryCodes(dialog), (QStringList{"A", "ULa@s.cz", "D", "R"}));
        // The dialog opens with the anonymous entry selected: it can be used for a login but not
        // removed, so one button is enabled and the other is not.
        QVERIFY(dialog.butLogin->isEnabled());
        QVERIFY(!dialog.butDel->isEnabled());
        dialog.butLogin->click();
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(window->currentUser().login, QStringLiteral("Anonymous"));
        // The anonymous user has no credentials of his own. His requests are signed with those of
        // the one remembered administrator, taken from the registry without asking for a password.
        QCOMPARE(vq::currentUser().name, QStringLiteral("adm.a"));
        QCOMPARE(vq::currentUser().login, QStringLiteral("a@s.cz"));
        QCOMPARE(vq::currentUser().password, digestOf(QStringLiteral("a")));
    }

    void anonymousWithoutAdministrator()
    {
        // Nothing remembered and nothing configured: no administrator to
        // sign the anonymous user's requests.
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        // With no administrator at all the entry is left out. With two of them it is listed and
        // refused on the click, see dialogTwoAdministratorsAnonymous().
        QVERIFY(!entryCodes(dialog).contains(QStringLiteral("A")));
        QVERIFY(window->currentUser().login.isEmpty());
    }

    // Automatic login needs both a request for it in vq.ini and an administrator to sign with,
    // either remembered or configured. The rows remove one or the other, and an empty ini means
    // that no file is written.
    void automaticAnonymousLogin_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("withAdmin");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("asked, administrator known") << QByteArray("[vqcfg]\nanonymouslogin=1\n") << true << true;
        // Blanks around the equals sign and after the value must not hide the setting.
        QTest::newRow("asked with blanks") << QByteArray("[vqcfg]\nanonymouslogin = 1 \n") << true << true;
        QTest::newRow("not asked") << QByteArray("[vqcfg]\nanonymouslogin=0\n") << true << false;
        QTest::newRow("no file") << QByteArray() << true << false;
        QTest::newRow("asked, no administrator") << QByteArray("[vqcfg]\nanonymouslogin=1\n") << false << false;
        // The administrator is given as name and digest separated by a colon, so no remembered
        // account is needed.
        QTest::newRow("configured administrator")
            << QByteArray("[vqcfg]\nanonymouslogin=1\nadmin=spravce:0123456789abcdef0123456789abcdef\n")
            << false << true;
    }

    void automaticAnonymousLogin()
    {
        QFETCH(QByteArray, ini);
        QFETCH(bool, withAdmin);
        QFETCH(bool, automatic);
        if (!ini.isEmpty())
            writeIni(ini);
        if (withAdmin)
            QVERIFY(storeAccount(1, 'A', "adm.a", "a@s.cz", QStringLiteral("a")));
        vq::GenericResult subs;
        service.answerRecords({timeRecord(), subs});
        vqtest::ModalAnswerer answerer;
        // True in each row, so a false afterwards is the dialog's own decision. The whole login
        // happens in the constructor, which is why the file, the account and the scripts are
        // prepared above.
        bool autoLogin = true;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        QCOMPARE(autoLogin, automatic);
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(window->currentUser().login, automatic ? QStringLiteral("Anonymous") : QString());
        // Tells the two sources apart: adm.a comes from the registry and spravce from vq.ini.
        if (automatic)
            QCOMPARE(vq::currentUser().name, withAdmin ? QStringLiteral("adm.a") : QStringLiteral("spravce"));
    }

    // With no remembered teacher or administrator, the configured
    // administrator's teachers are listed at once.
    void topLevelSubAccounts()
    {
        writeIni("[vqcfg]\nadmin=spravce:0123456789abcdef0123456789abcdef\nadmin_login=spravce@s.cz\n");
        vq::GenericResult subs;
        // Sent with b before a, so the expected list also shows the sorting.
        subs.users = {subAccount(QStringLiteral("u.b"), QStringLiteral("teacher"), QStringLiteral("b@s.cz")),
                      subAccount(QStringLiteral("u.a"), QStringLiteral("teacher"), QStringLiteral("a@s.cz"))};
        service.answerRecords({timeRecord(), subs});
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        // Set when the sub-accounts themselves form the first list. That list has no "B" row, as
        // there is nothing to go back to, and the other user is "O" and not "D".
        QVERIFY(dialog.topLevel);
        QCOMPARE(entryCodes(dialog), (QStringList{"A", "U", "U", "U", "O", "R"}));
        QCOMPARE(entryTexts(dialog), (QStringList{"Anonymous", "spravce@s.cz", "a@s.cz", "b@s.cz", "Jiný uživatel",
                                                  "Zaregistrovat nového uživatele"}));
        QVERIFY(dialog.butLogin->isEnabled());
        const QList<vqtest::FakeWsService::Request> sent = service.requests();
        // Sent by the constructor, before any click, and signed by the configured administrator.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("spravce"));
        QVERIFY(sent.first().raw.contains("getSubAccList"));
    }

    void subAccountsRefusedQuietly()
    {
        // The configuration is that of topLevelSubAccounts(), but no answer is scripted, so the
        // list of teachers cannot be had. The dialog must open without an error box and fall back
        // to the plain list with "D".
        writeIni("[vqcfg]\nadmin=spravce:0123456789abcdef0123456789abcdef\nadmin_login=spravce@s.cz\n");
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        QVERIFY(!dialog.topLevel);
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(entryCodes(dialog), (QStringList{"A", "D", "R"}));
    }

    // An administrator logged in through the other-user form is warned, and
    // told of the requests waiting for him.
    void administratorThroughOtherUserForm()
    {
        service.answerText(QStringLiteral("login2"), QStringLiteral("7#admin###spravce"));
        vq::GenericResult pref;
        pref.str = QStringLiteral("Y");
        vq::GenericResult changes;
        changes.strArr = QStringList{QStringLiteral("1|a|b|c|d|e|1"), QStringLiteral("2|a|b|c|d|e|3"),
                                     QStringLiteral("3|a|b|c|d|e|0")};
        service.answerRecords({pref, changes});
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("D")));
        QVERIFY(dialog.otherForm);
        dialog.otherForm->setLogin(QStringLiteral("spravce@s.cz"));
        dialog.otherForm->setPassword(QStringLiteral("tajne"));
        // Answers are used in the order they are queued: Ok accepts the warning about working as
        // an administrator, and Cancel declines the notice about waiting requests.
        answerer.push(QMessageBox::Ok);
        answerer.push(QMessageBox::Cancel);
        dialog.butLogin->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(window->currentUser().role, QStringLiteral("admin"));
        // The number of boxes is left open at the front. The two that matter are checked from the
        // end: the warning and, after it, the notice.
        QVERIFY(answerer.shown().size() >= 2);
        const vqtest::ModalAnswerer::Shown warned = answerer.shown().at(answerer.shown().size() - 2);
        QCOMPARE(warned.title, QStringLiteral("Varování"));
        QVERIFY(warned.text.startsWith(QStringLiteral("Jste přihlášen jako administrátor.\n")));
        QCOMPARE(answerer.last().title, QStringLiteral("Žádosti"));
        QCOMPARE(answerer.last().text, QStringLiteral("Máte nové žádosti o zařazení pod Váš administrátorský účet."));
        vq::UserRecord record;
        QVERIFY(storedRecord("spravce@s.cz", record));
        // The test ticks no remember box, so the record is kept without the password.
        QVERIFY(record.savedPassword.isEmpty());
    }

    void registrationPage()
    {
        TeacherUrlCatcher catcher;
        // Catches the address inside the test, so no browser is started on the machine that runs
        // it.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        vqtest::ModalAnswerer answerer;
        bool autoLogin = false;
        vq::TeacherLogin dialog(autoLogin, nullptr);
        dialog.slot_listWidget_itemClicked(entryOfCode(dialog, QStringLiteral("R")));
        // Removed before the checks: a failing check returns from the test, and the catcher, a
        // local object, would then be gone while still registered.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().path(), QStringLiteral("/vq/krnl/register.php"));
        QCOMPARE(catcher.urls.first().query(), QStringLiteral("regonly&vq_player=student"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // The link carries the typed name when it looks like an e-mail address, and otherwise has no
    // query at all.
    void lostPasswordLink_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("query");
        QTest::newRow("e-mail") << "jan.novak@skola.cz" << "login=jan.novak%40skola.cz";
        // Plus, ampersand and equals sign have a meaning of their own in a query. Encoded as %2B,
        // %26 and %3D they stay part of the one login value.
        QTest::newRow("e-mail with signs") << "jan+x&y=1@skola.cz" << "login=jan%2Bx%26y%3D1%40skola.cz";
        QTest::newRow("user name") << "ucitel" << "";
        QTest::newRow("no dotted domain") << "jan@skola" << "";
        QTest::newRow("empty") << "" << "";
        // The text ends like an address with a dotted domain, yet it must not be taken over: the
        // link is built as HTML, where a quote would end the href.
        QTest::newRow("markup") << "\"><script>@x.cz" << "";
    }

    void lostPasswordLink()
    {
        QFETCH(QString, typed);
        QFETCH(QString, query);
        vq::TeacherLoginOtherWidget form;
        form.lineEditLogin->setText(typed);
        // The slot is called directly because setText() reports only a change. In the row with the
        // empty text nothing changes, and no signal would come.
        form.on_lineEditLogin_textChanged(typed);
        const QString label = form.labelLostPasswd->text();
        QVERIFY(label.startsWith(QLatin1String("<a href=\"")));
        // The opening text of the link is 9 characters long, so the address starts at index 9 and
        // runs to the next quote.
        const int end = label.indexOf(QLatin1Char('"'), 9);
        // Strict parsing does not repair bad characters, so an address that was encoded wrongly
        // fails the validity check.
        const QUrl url(label.mid(9, end - 9), QUrl::StrictMode);
        QVERIFY(url.isValid());
        QVERIFY(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
        QCOMPARE(url.path(), QStringLiteral("/vq/krnl/reset_passwd.php"));
        // Asks for the encoded form, in which "@" reads %40. The default form could decode some
        // characters and hide whether they had been encoded.
        QCOMPARE(url.query(QUrl::FullyEncoded), query);
        QVERIFY2(label.endsWith(QStringLiteral(">Zapomenuté heslo</a>")), qPrintable(label));
    }
};

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(TestTeacherLogin)
#include "tst_teacherlogin.moc"
