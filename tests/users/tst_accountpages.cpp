// The account pages of the logged-in user: the password change (service,
// open title, registry, credentials and the installation's vq.ini), the
// account details form and the user menu's buttons by role.

#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/ChangePasswd.h"
#include "users/UpdateAccount.h"
#include "users/UserMenuDialog.h"
#include "users/UserRegistry.h"
#include "util/PasswordDigest.h"
#include "util/RequestToken.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMutexLocker>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>
#include <sys/fsuid.h>

#include <memory>

namespace {

QString digestOf(const QString &password)
{
    return QString::fromLatin1(vq::md5Hex(password));
}

vq::FileUser accountUser(const QString &login, const QString &role, const QString &password,
                         const QString &login2 = QString())
{
    vq::FileUser user;
    user.login = login;
    user.login2 = login2;
    user.role = role;
    user.remote = true;
    user.passwd = digestOf(password);
    return user;
}

bool storeAccount(qint32 id, char kind, const QByteArray &userName, const QByteArray &login2, const QString &password,
                  const QList<vq::LinkedAccount> &accounts = {})
{
    vq::prepareUserRegistryKey();
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    vq::UserRecord *record = vq::recordUserLogin(id, kind, userName, login2, vq::md5Hex(password));
    record->accounts = accounts;
    return vq::saveUserRecord(*record);
}

bool storedRecord(const QByteArray &key, vq::UserRecord &out)
{
    vq::prepareUserRegistryKey();
    QMutexLocker lock(&vq::userRegistryMutex);
    vq::loadUserRegistry();
    const vq::UserRecord *record = vq::findUserRecordByKey(key);
    if (record)
        out = *record;
    return record;
}

mode_t fileMode(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

bool sawText(const vqtest::ModalAnswerer &answerer, const QString &title, const QString &text)
{
    for (const auto &s : answerer.shown())
        if (s.title == title && s.text == text)
            return true;
    return false;
}

// Takes the addresses the program hands to the desktop instead of opening
// them.
class AccountUrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

class TestAccountPages : public QObject
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    QTemporaryDir installation;   // holds vq.ini; the tests work in its "work"
    QString oldFolder;

    QString iniPath() const { return installation.path() + QStringLiteral("/vq.ini"); }

    void writeIni(const QByteArray &bytes, mode_t mode)
    {
        QFile file(iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        file.close();
        QCOMPARE(::chmod(QFile::encodeName(iniPath()).constData(), mode), 0);
    }

    // Runs the dialog's change with the three texts typed.
    void changePassword(const QString &oldText, const QString &newText, const QString &repeated)
    {
        vq::ChangePasswd dialog(nullptr);
        dialog.oldPasswd->setText(oldText);
        dialog.newPasswd->setText(newText);
        dialog.newPasswd2->setText(repeated);
        dialog.butOK->click();
    }

private slots:
    void initTestCase()
    {
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        QVERIFY(installation.isValid());
        QVERIFY(QDir(installation.path()).mkdir(QStringLiteral("work")));
        oldFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(installation.path() + QStringLiteral("/work")));
    }

    void cleanupTestCase() { QDir::setCurrent(oldFolder); }

    void init()
    {
        service.clearScripts();
        service.clearLog();
        QFile::remove(iniPath());
        window->setCurrentUser(accountUser(QStringLiteral("ucitel"), QStringLiteral("teacher"), QStringLiteral("stare")),
                               QStringLiteral("stare"));
        vq::setCurrentUser(vq::UserCredentials());
    }

    void passwordChangeAnswers_data()
    {
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("differ in case") << "Nove" << "nove" << 0 << "Kontrola zadání hesla"
                                        << "Hesla zadaná do políček \"Nové heslo:\" a \"Nové heslo pro kontrolu:\" se liší.";
        QTest::newRow("both empty") << "" << "" << 0 << "Úspěšně změněno" << "Heslo bylo úspěšně změněno.";
        QTest::newRow("-1") << "nove" << "nove" << -1 << "Chyba změny hesla"
                            << "Při měnění hesla se vyskytla neznámá chyba.";
        QTest::newRow("-2") << "nove" << "nove" << -2 << "Chyba změny hesla"
                            << "Měnění hesla skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("-3") << "nove" << "nove" << -3 << "Chyba změny hesla" << "Uživatel je neznámý nebo má jiné heslo.";
        QTest::newRow("-4") << "nove" << "nove" << -4 << "Chyba změny hesla" << "Účet se starým heslem nenalezen.";
        QTest::newRow("-9") << "nove" << "nove" << -9 << "Chyba změny hesla"
                            << "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.";
        QTest::newRow("-7") << "nove" << "nove" << -7 << "Chyba změny hesla" << "Měnění hesla skončilo neznámou chybou -7.";
    }

    void passwordChangeAnswers()
    {
        QFETCH(QString, newText);
        QFETCH(QString, repeated);
        QFETCH(int, code);
        QFETCH(QString, title);
        QFETCH(QString, text);
        service.answerInteger(QStringLiteral("changePasswd"), code);
        vqtest::ModalAnswerer answerer;
        changePassword(QStringLiteral("stare"), newText, repeated);
        QVERIFY2(sawText(answerer, title, text), qPrintable(answerer.last().title + ": " + answerer.last().text));
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("changePasswd"));
        if (newText != repeated) {
            QVERIFY(service.requests().isEmpty());
            return;
        }
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        QCOMPARE(sent.first().value(QStringLiteral("oldPasswd")), digestOf(QStringLiteral("stare")));
        QCOMPARE(sent.first().value(QStringLiteral("newPasswd")), digestOf(newText));
        for (const vqtest::FakeWsService::Request &request : service.requests())
            QVERIFY(!request.raw.contains("stare") && !request.raw.contains("nove"));
        QCOMPARE(window->currentUser().passwd, digestOf(code == 0 ? newText : QStringLiteral("stare")));
    }

    // A teacher's change reaches the open title (saved), the registry record
    // and every entry naming the login; vq.ini and the credentials stay.
    void teacherChangeReachesTitleAndRegistry()
    {
        const QByteArray ini("[vqcfg]\nadmin=spravce:0123456789abcdef0123456789abcdef\n");
        writeIni(ini, 0640);
        QVERIFY(storeAccount(12, 'T', "ucitel", "ucitel@s.cz", QStringLiteral("stare"),
                             {vq::LinkedAccount{QStringLiteral("spravce"), digestOf(QStringLiteral("a")), 1,
                                                QStringLiteral("spravce@s.cz")}}));
        QVERIFY(storeAccount(13, 'S', "zak", "zak@s.cz", QStringLiteral("z"),
                             {vq::LinkedAccount{QStringLiteral("ucitel"), digestOf(QStringLiteral("stare")), 12,
                                                QStringLiteral("ucitel@s.cz")}}));
        vqtest::TempTitleDir dir;
        {
            vq::FileDocument doc;
            doc.name = QStringLiteral("Heslo");
            vq::VarnelFile made(dir.titlePath(), doc);
            QVERIFY(made.commitChanges());
        }
        std::unique_ptr<vq::VarnelFile> title(new vq::VarnelFile(dir.titlePath()));
        QVERIFY(title->isOpen());
        {
            QSqlQuery q(*title->database);
            q.prepare(QStringLiteral("insert into users (login, passwd, color, role) values (?, ?, '', 'teacher');"));
            q.addBindValue(QStringLiteral("ucitel"));
            q.addBindValue(digestOf(QStringLiteral("stare")));
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(title->commitChanges());
        }
        vq::UserCredentials service0;
        service0.name = QStringLiteral("spravce");
        service0.login = QStringLiteral("spravce@s.cz");
        service0.password = digestOf(QStringLiteral("a"));
        vq::setCurrentUser(service0);
        service.answerInteger(QStringLiteral("changePasswd"), 0);
        vqtest::ModalAnswerer answerer;
        vq::openTitle = title.get();
        changePassword(QStringLiteral("stare"), QStringLiteral("Nové heslo"), QStringLiteral("Nové heslo"));
        vq::openTitle = nullptr;
        title.reset();
        const QString newHash = digestOf(QStringLiteral("Nové heslo"));
        QVERIFY(sawText(answerer, QStringLiteral("Úspěšně změněno"), QStringLiteral("Heslo bylo úspěšně změněno.")));

        QProcess sqlite;
        sqlite.start(QStringLiteral("sqlite3"),
                     {dir.titlePath(), QStringLiteral("select passwd from users where login = 'ucitel';")});
        QVERIFY(sqlite.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed(), newHash);

        vq::UserRecord record;
        QVERIFY(storedRecord("ucitel@s.cz", record));
        QCOMPARE(QString::fromLatin1(record.passwordHash), newHash);
        QVERIFY(storedRecord("zak@s.cz", record));
        QCOMPARE(record.accounts.value(0).passwordHash, newHash);
        QCOMPARE(record.accounts.value(0).login2, QStringLiteral("ucitel@s.cz"));
        QCOMPARE(vqtest::readFileAt(iniPath()), ini);
        QCOMPARE(vq::currentUser().password, service0.password);
        QCOMPARE(vq::currentUser().name, QStringLiteral("spravce"));
    }

    void administratorChange_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("configured");
        QTest::newRow("the configured administrator") << "spravce" << true;
        QTest::newRow("another administrator") << "jiny.spravce" << false;
    }

    void administratorChange()
    {
        QFETCH(QString, login);
        QFETCH(bool, configured);
        const QByteArray before("; installation\r\n[vqcfg]\r\nadmin=spravce:0123456789abcdef0123456789abcdef\r\n"
                                "admin_login=spravce@s.cz\r\nanonymouslogin=1\n\xc5\xbe tail");
        writeIni(before, 0640);
        window->setCurrentUser(accountUser(login, QStringLiteral("admin"), QStringLiteral("stare"),
                                           login + QStringLiteral("@s.cz")),
                               QStringLiteral("stare"));
        service.answerInteger(QStringLiteral("changePasswd"), 0);
        vqtest::ModalAnswerer answerer;
        changePassword(QStringLiteral("stare"), QStringLiteral("nove"), QStringLiteral("nove"));
        const QString newHash = digestOf(QStringLiteral("nove"));
        QCOMPARE(service.requests(QStringLiteral("changePasswd")).size(), 1);
        QByteArray expected = before;
        if (configured)
            expected.replace("admin=spravce:0123456789abcdef0123456789abcdef",
                             "admin=spravce:" + newHash.toLatin1());
        QCOMPARE(vqtest::readFileAt(iniPath()), expected);
        QCOMPARE(fileMode(iniPath()), mode_t(0640));
        QCOMPARE(vq::currentUser().name, login);
        QCOMPARE(vq::currentUser().login, login + QStringLiteral("@s.cz"));
        QCOMPARE(vq::currentUser().password, newHash);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(QDir(installation.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vq.ini"});
    }

    // The configured administrator's record that cannot be opened for
    // writing stops the change before the service is asked.
    void administratorRecordNotWritable()
    {
        const QByteArray before("[vqcfg]\nadmin=spravce:0123456789abcdef0123456789abcdef\n");
        writeIni(before, 0644);
        window->setCurrentUser(accountUser(QStringLiteral("spravce"), QStringLiteral("admin"), QStringLiteral("stare")),
                               QStringLiteral("stare"));
        service.answerInteger(QStringLiteral("changePasswd"), 0);
        vqtest::ModalAnswerer answerer;
        // The other account may read the file but not write it.
        QVERIFY(QFile::setPermissions(installation.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                              | QFileDevice::ExeOther));
        const bool root = geteuid() == 0;
        if (root) {
            setfsgid(65534);
            setfsuid(65534);
        }
        changePassword(QStringLiteral("stare"), QStringLiteral("nove"), QStringLiteral("nove"));
        if (root) {
            setfsuid(0);
            setfsgid(0);
        }
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().at(0).title, QStringLiteral("Otevření souboru vq.ini"));
        QVERIFY(answerer.shown().at(0).text.startsWith(QStringLiteral("Soubor ../vq.ini se nepodařilo otevřít. Chyba:\n")));
        QCOMPARE(answerer.shown().at(1).title, QStringLiteral("Změna hesla administátora stornována"));
        QCOMPARE(answerer.shown().at(1).text,
                 QStringLiteral("Heslo nelze změnit, protože selhala změna záznamu \"admin\" v souboru vq.ini."));
        QVERIFY(service.requests().isEmpty());
        QCOMPARE(vqtest::readFileAt(iniPath()), before);
        QCOMPARE(window->currentUser().passwd, digestOf(QStringLiteral("stare")));
    }

    void accountText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");   // first name, surname, street, number, town, postcode, phone
        QTest::addColumn<bool>("okEnabled");
        QTest::newRow("eight pieces") << "Jan#Novák#777123456#Dlouhá#5#Brno#60200#x"
                                      << QStringList{"Jan", "Novák", "Dlouhá", "5", "Brno", "60200", "777123456"}
                                      << true;
        QTest::newRow("first name with #") << "Jan#Karel#Novák#777123456#Dlouhá#5#Brno#60200#x"
                                           << QStringList{"Jan#Karel", "Novák", "Dlouhá", "5", "Brno", "60200",
                                                          "777123456"}
                                           << true;
        QTest::newRow("no first name") << "#Škola#777123456#Dlouhá#5#Brno#60200#x"
                                       << QStringList{"", "Škola", "Dlouhá", "5", "Brno", "60200", "777123456"}
                                       << true;
        QTest::newRow("fewer pieces") << "Dlouhá#5#Brno#60200#x"
                                      << QStringList{"Dlouhá", "", "", "5", "Brno", "60200", ""}
                                      << false;
        QTest::newRow("no #") << "Jan Novák" << QStringList{"Jan Novák", "", "", "", "", "", ""} << false;
    }

    void accountText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QFETCH(bool, okEnabled);
        vq::GenericResult account;
        account.str = text;
        service.answerRecords({account});
        vqtest::ModalAnswerer answerer;
        vq::UpdateAccount form(nullptr);
        QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
        QCOMPARE(service.requests().size(), 1);
        const QList<QLineEdit *> edits{form.leFirstName,      form.leSurname,  form.leAddrStreetName,
                                       form.leAddrStreetNum,  form.leAddrCity, form.leAddrPostCode,
                                       form.lePhone};
        QStringList got;
        for (QLineEdit *edit : edits)
            got.append(edit->text());
        QCOMPARE(got, fields);
        QCOMPARE(form.butOK->isEnabled(), okEnabled);
        QCOMPARE(form.windowTitle(), QStringLiteral("Změna údajů"));
    }

    void accountFormRequiredFieldsAndSave()
    {
        vq::GenericResult account;
        account.str = QStringLiteral("Jan#Novák#777123456#Dlouhá#5#Brno#60200#x");
        service.answerRecords({account});
        service.answerInteger(QStringLiteral("updateAccount"), 0);
        vqtest::ModalAnswerer answerer;
        vq::UpdateAccount form(nullptr);
        QVERIFY(form.butOK->isEnabled());
        form.leSurname->clear();
        QVERIFY(!form.butOK->isEnabled());
        form.leSurname->setText(QStringLiteral("Nováková"));
        QVERIFY(form.butOK->isEnabled());
        form.leFirstName->clear();
        QVERIFY(form.butOK->isEnabled());
        form.leFirstName->setText(QStringLiteral("Jana"));
        form.butOK->click();
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("updateAccount"));
        QCOMPARE(sent.size(), 1);
        const vqtest::FakeWsService::Request &request = sent.first();
        QCOMPARE(request.value(QStringLiteral("userName")), QStringLiteral("ucitel"));
        QCOMPARE(request.value(QStringLiteral("name")), QStringLiteral("Jana"));
        QCOMPARE(request.value(QStringLiteral("surname")), QStringLiteral("Nováková"));
        QCOMPARE(request.value(QStringLiteral("phone")), QStringLiteral("777123456"));
        QCOMPARE(request.value(QStringLiteral("addrStreetName")), QStringLiteral("Dlouhá"));
        QCOMPARE(request.value(QStringLiteral("addrStreetNum")), QStringLiteral("5"));
        QCOMPARE(request.value(QStringLiteral("addrCity")), QStringLiteral("Brno"));
        QCOMPARE(request.value(QStringLiteral("addrPostCode")), QStringLiteral("60200"));
        QVERIFY(!request.has(QStringLiteral("ico")));
        QVERIFY(!request.has(QStringLiteral("dic")));
        QVERIFY(!request.raw.contains("ico>") && !request.raw.contains("dic>"));
        QCOMPARE(answerer.last().title, QStringLiteral("Úspěšně změněno"));
        QCOMPARE(answerer.last().text, QStringLiteral("Údaje byly úspěšně změněny."));
        QCOMPARE(form.result(), int(QDialog::Accepted));
    }

    void accountSaveRefused_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("-1") << -1 << "Při měnění údajů se vyskytla neznámá chyba.";
        QTest::newRow("-2") << -2 << "Měnění údajů skončilo chybou při zavírání databázového spojení.";
        QTest::newRow("-9") << -9 << "Na serveru se příkaz nepodařilo vykonat, prosím opakujte.";
        QTest::newRow("-6") << -6 << "Měnění údajů skončilo neznámou chybou -6.";
    }

    void accountSaveRefused()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        vq::GenericResult account;
        account.str = QStringLiteral("Jan#Novák#777123456#Dlouhá#5#Brno#60200#x");
        service.answerRecords({account});
        service.answerInteger(QStringLiteral("updateAccount"), code);
        vqtest::ModalAnswerer answerer;
        vq::UpdateAccount form(nullptr);
        form.butOK->click();
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba změny údajů"));
        QCOMPARE(answerer.last().text, text);
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }

    void accountEmptyAnswer()
    {
        vq::GenericResult account;
        service.answerRecords({account});
        window->setCurrentUser(accountUser(QStringLiteral("ucitel"), QStringLiteral("teacher"), QStringLiteral("stare"),
                                           QStringLiteral("ucitel@s.cz")),
                               QStringLiteral("stare"));
        vqtest::ModalAnswerer answerer;
        vq::UpdateAccount form(nullptr);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, QStringLiteral("Pro uživatele ucitel@s.cz se nepodařilo získat stávající údaje."));
        QVERIFY(!form.butOK->isEnabled());
    }

    void userMenuByRole_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("logoutText");
        QTest::addColumn<QString>("adminText");
        const QStringList all{"butLogout", "butProfile", "butSettings", "butPasswd", "butChngLogin2", "butAdmin"};
        QTest::newRow("nobody") << "" << "teacher" << QStringList{"butLogout", "butChngLogin2"} << "Přihlásit se"
                                << "";
        QTest::newRow("Anonymous") << "Anonymous" << "student" << QStringList{"butLogout", "butChngLogin2"}
                                   << "Přihlásit se" << "";
        QTest::newRow("no role") << "jana" << "" << QStringList{"butLogout", "butChngLogin2"} << "Přihlásit se" << "";
        QTest::newRow("student") << "zak" << "student"
                                 << QStringList{"butProfile", "butSettings", "butPasswd", "butChngLogin2", "butAdmin"}
                                 << "" << "Změna admina";
        QTest::newRow("teacher") << "ucitel" << "teacher" << all << "Odhlásit se" << "Změna admina";
        QTest::newRow("admin") << "spravce" << "admin" << (QStringList(all) << "butAdministration") << "Odhlásit se"
                               << "Podřadit pod administrátora";
        QTest::newRow("Admin") << "spravce" << "Admin" << all << "Odhlásit se" << "Změna admina";
    }

    void userMenuByRole()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(QStringList, visible);
        QFETCH(QString, logoutText);
        QFETCH(QString, adminText);
        window->setCurrentUser(accountUser(login, role, QStringLiteral("x")), QStringLiteral("x"));
        vq::UserMenuDialog menu(nullptr);
        QStringList shown;
        for (QPushButton *button : menu.findChildren<QPushButton *>())
            if (button->isVisibleTo(&menu))
                shown.append(button->objectName());
        shown.sort();
        visible.sort();
        QCOMPARE(shown, visible);
        if (!logoutText.isEmpty())
            QCOMPARE(menu.findChild<QPushButton *>(QStringLiteral("butLogout"))->text(), logoutText);
        if (!adminText.isEmpty())
            QCOMPARE(menu.findChild<QPushButton *>(QStringLiteral("butAdmin"))->text(), adminText);
    }

    // The pages for a new e-mail login and a new administrator go over
    // HTTPS whatever the configured site says, and the panel closes.
    void userMenuAccountPages_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::newRow("e-mail login") << "https://www.example.cz" << "teacher" << "butChngLogin2"
                                      << "https://www.example.cz/vq/index.php?account=changelogin2";
        QTest::newRow("administrator") << "https://www.example.cz/" << "teacher" << "butAdmin"
                                       << "https://www.example.cz/vq/index.php?account=changeadm";
        QTest::newRow("under an administrator") << "https://www.example.cz" << "admin" << "butAdmin"
                                                << "https://www.example.cz/vq/index.php?account=changeadm";
        QTest::newRow("site over http") << "http://www.example.cz" << "" << "butChngLogin2"
                                        << "https://www.example.cz/vq/index.php?account=changelogin2";
    }

    void userMenuAccountPages()
    {
        QFETCH(QString, site);
        QFETCH(QString, role);
        QFETCH(QString, button);
        QFETCH(QString, address);
        vq::settingsStore()->setValue(QStringLiteral("webSiteHost"), site);
        window->setCurrentUser(accountUser(QStringLiteral("ucitel"), role, QStringLiteral("x")), QStringLiteral("x"));
        AccountUrlCatcher catcher;
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
        vq::UserMenuDialog menu(nullptr);
        menu.show();
        menu.findChild<QPushButton *>(button)->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        vq::settingsStore()->remove(QStringLiteral("webSiteHost"));
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls.first().toString(QUrl::FullyEncoded), address);
        QVERIFY(!menu.isVisible());
    }
};

QTEST_MAIN(TestAccountPages)
#include "tst_accountpages.moc"
