// Bulk creation of server accounts for directory users: the reports after
// each failure and at the end, the password of each account as the fake
// service receives it, the list of the drawn passwords and its saved file.

#include "FakeWsService.h"
#include "ModalAnswerer.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/dialogs/AdminToolLDAP.h"
#include "net/LDAPUser.h"
#include "net/WsClient.h"
#include "titledb/FileUser.h"
#include "users/CreatedPasswords.h"
#include "users/LDAPUserMan.h"
#include "util/RequestToken.h"

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Presses the real buttons of the directory tool while an answerer replies to the windows that
// open and a fake service records the requests. A typical test fills the tool with made-up users,
// queues the replies, clicks butLDAP and then compares the windows shown, the requests received
// and the passwords listed or saved. The main window, the service and the temporary folder are
// shared by the tests, so init() resets the service's scripts and log and logs this administrator
// in before each one.
const QString adminName = QStringLiteral("spravce");
const QString adminLogin = QStringLiteral("spravce@skola.cz");
// Serves both the login and the expected request token in reports(), so the two sides change
// together.
const QString adminDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

// Each name goes in as a one-element list, so an empty last name gives a list with one empty
// string, not an empty list. rowData() clears the list itself to get a user with no surname at
// all.
vq::LDAPUser directoryUser(const QString &first, const QString &last, const QStringList &emails)
{
    vq::LDAPUser user;
    user.firstNames = QStringList{first};
    user.surnames = QStringList{last};
    user.emails = emails;
    user.logins = QStringList{first.toLower()};
    return user;
}

// Numbers start at 1, so emails.at(i) is zak(i+1): pupilEmails(3) gives zak1, zak2 and zak3, and a
// failure of the second row names zak2.
QStringList pupilEmails(int count)
{
    QStringList emails;
    for (int i = 1; i <= count; ++i)
        emails << QStringLiteral("zak%1@skola.cz").arg(i);
    return emails;
}

// The file's mode bits as the system keeps them.
int fileMode(const QString &path)
{
    struct stat status;
    // A masked mode is never negative, so a missing file cannot pass for one with the expected
    // mode.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // The mask drops the file type and keeps the permission bits together with setuid, setgid and
    // sticky, so a comparison with 0600 is exact: a regular file with st_mode 0100600 gives 0600.
    return int(status.st_mode & 07777);
}

// The passwords shown by the list dialog, by e-mail.
struct ShownPasswords {
    QString windowTitle;
    // The order of the table rows is lost here; reports() takes the order of the expected file
    // lines from the sent requests instead.
    QHash<QString, QString> byEmail;
};

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestBulkAccounts : public QObject
{
    Q_OBJECT

private:
    // Null until initTestCase() fetches the instance; the tests use it but do not delete it.
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    // Removed with its contents on destruction, so the saved password files do not outlive the
    // run.
    QTemporaryDir folder;

    // The user is set in two places, the window and the global vq::setCurrentUser(), and both must
    // name the same person. reports() expects adminName in the requests and their token, while
    // adminLogin appears in the message for answer -5.
    void logInAdministrator()
    {
        vq::FileUser admin;
        admin.login = adminName;
        admin.login2 = adminLogin;
        admin.role = QStringLiteral("admin");
        admin.remote = true;
        admin.id = 7;
        admin.passwd = adminDigest;
        window->setCurrentUser(admin, QString());
        vq::setCurrentUser({adminName, adminLogin, adminDigest});
    }

    // A directory tool over users with these e-mails, every row ticked.
    std::unique_ptr<vq::AdminToolLDAP> toolWith(const QStringList &emails, QSet<QString> *existing)
    {
        // Takes the message the tool's constructor shows and ends with this function, so that
        // message is not among the windows recorded by the caller's own answerer.
        vqtest::ModalAnswerer quiet;   // the directory reader's message
        // The tool keeps using the caller's set through this pointer, and an accepted run changes
        // it, so the set must outlive the tool. The tests therefore declare the set before the
        // tool.
        auto tool = std::make_unique<vq::AdminToolLDAP>(existing);
        QList<vq::LDAPUser> users;
        // The first names count from 1 like the e-mails, so row i becomes Jan(i+1); reports()
        // compares this with the request of the same index.
        for (int i = 0; i < emails.size(); ++i)
            users << directoryUser(QStringLiteral("Jan%1").arg(i + 1), QStringLiteral("Novák"), {emails.at(i)});
        tool->setDirectoryUsers(users);
        for (int row = 0; row < tool->rowCount(); ++row)
            tool->setRowChecked(row, true);
        return tool;
    }

    // Answers the creation dialog by pressing OK (after the setter) and the
    // password list by reading it and, with a path, saving it there.
    void queueCreation(vqtest::ModalAnswerer &answerer, const std::function<void(QDialog *)> &setter,
                       QString *summary = nullptr)
    {
        // The handler runs only when the dialog opens, after this method has returned, so it holds
        // copies of the setter and of the summary pointer. The string behind the pointer must live
        // until butLDAP has been clicked.
        answerer.pushDialog([setter, summary](QWidget *w) {
            // A window of another type is answered with Rejected, so windows coming in an
            // unexpected order do not lead to a null pointer below.
            auto *dialog = qobject_cast<vq::LDAPUserMan *>(w);
            if (!dialog)
                return int(QDialog::Rejected);
            if (summary)
                *summary = dialog->findChild<QLabel *>(QStringLiteral("msg"))->text();
            if (setter)
                setter(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            // The dialog's own result is passed on, so an OK that was refused, for example for a
            // short common password, is not reported as an acceptance.
            return dialog->result();
        });
    }

    void queuePasswordList(vqtest::ModalAnswerer &answerer, ShownPasswords *shown, const QString &savePath)
    {
        answerer.pushDialog([shown, savePath](QWidget *w) {
            auto *list = qobject_cast<vq::CreatedPasswords *>(w);
            if (!list)
                return int(QDialog::Rejected);
            shown->windowTitle = list->windowTitle();
            for (int row = 0; row < list->table->rowCount(); ++row)
                shown->byEmail.insert(list->table->item(row, 0)->text(), list->table->item(row, 1)->text());
            // Saving has to come before closing: an unsaved list asks a question when it is
            // closed, as closingAsksWhileUnsaved() shows, and no reply to it is queued here.
            if (!savePath.isEmpty())
                list->butSave->click();
            list->butClose->click();
            return list->result();
        });
        // The path is queued behind the dialog because it is asked for from inside the dialog's
        // handler, when butSave is clicked.
        if (!savePath.isEmpty())
            answerer.pushValue(savePath);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        // The client is recreated only after it has been pointed at the running fake, so that the
        // requests of the tests arrive there.
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
    }

    void init()
    {
        // Qt Test calls init() before each test function and also before each data row, so the
        // request counts checked later belong to a single row.
        service.clearScripts();
        service.clearLog();
        vq::UserRec known;
        // The mixed letter case matters at the end of reports(), where the same address is
        // expected in lower case.
        known.login2 = QStringLiteral("Stary@Skola.cz");
        vq::GenericResult subAccounts;
        subAccounts.users << known;
        service.answerRecords({subAccounts});
        logInAdministrator();
    }

    void directoryNotSupported()
    {
        QSet<QString> existing;
        // Must exist before the tool, because the box is shown by the tool's constructor.
        vqtest::ModalAnswerer answerer;
        vq::AdminToolLDAP tool(&existing);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("LDAP není podporován"));
        QCOMPARE(answerer.last().text, QStringLiteral("Pro tento operační systém není LDAP podporován."));
        QCOMPARE(tool.rowCount(), 0);
        QList<vq::LDAPUser *> users;
        // The reader tells of the failure by its return value and leaves the list empty. With no
        // rows to tick, the button below stops at a warning and sends nothing.
        QVERIFY(!vq::LDAPUserMan::readDirectoryUsers(users));
        QVERIFY(users.isEmpty());
        tool.butLDAP->click();
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().text, QStringLiteral("Nejsou vybrány žádné záznamy."));
        QVERIFY(service.requests().isEmpty());
    }

    // A positive answer counts as a created account, 0 and negative ones as failures. When there
    // are more requests than answers the last answer is repeated, so a single 1 serves all five
    // rows of "five succeed". A failure with rows still left asks whether to go on, hence Yes or
    // Cancel; a failure of the last row only informs, hence Ok.
    void reports_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("answers");   // createAccount answers in order
        QTest::addColumn<QList<int>>("buttons");   // answers to the error boxes
        QTest::addColumn<QStringList>("boxes");    // title, then text, of each box
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("created");
        const QString exists2 = QStringLiteral("Uživatel zak2@skola.cz už existuje.");
        // The second of three rows fails, so 3 - 2 = 1 account is left. Yes goes on to the third:
        // 3 requests, 2 accounts created.
        QTest::newRow("three, the second exists")
            << 3 << QList<int>{5, -4, 6} << QList<int>{QMessageBox::Yes}
            << QStringList{QStringLiteral("Chyba"),
                           QStringLiteral("Úspěšně byl založen 1 účet.\nPři zakládání dalšího účtu došlo k chybě:\n")
                               + exists2 + QStringLiteral("\n\nZbývá 1 účet. Pokračovat?"),
                           QStringLiteral("Účet založen"), QStringLiteral("Byl úspěšně založen 1 účet.")}
            << 3 << 2;
        // Cancel stops the run before the third request, so the answer 6 is not used. The one
        // created account is mentioned in the error box, and no closing message follows.
        QTest::newRow("three, the second exists, cancelled")
            << 3 << QList<int>{5, -4, 6} << QList<int>{QMessageBox::Cancel}
            << QStringList{QStringLiteral("Chyba"),
                           QStringLiteral("Úspěšně byl založen 1 účet.\nPři zakládání dalšího účtu došlo k chybě:\n")
                               + exists2 + QStringLiteral("\n\nZbývá 1 účet. Pokračovat?")}
            << 2 << 1;
        QTest::newRow("one, failing")
            << 1 << QList<int>{-1} << QList<int>{QMessageBox::Ok}
            << QStringList{QStringLiteral("Chyba"), QStringLiteral("Při zakládání účtu došlo k chybě:\n"
                                                                   "Při zakládání účtu se vyskytla neznámá chyba.")}
            << 1 << 0;
        // This code has no sentence of its own, so the message carries the number, whereas -1
        // above has a fixed text.
        QTest::newRow("answer 0 is a failure")
            << 1 << QList<int>{0} << QList<int>{QMessageBox::Ok}
            << QStringList{QStringLiteral("Chyba"),
                           QStringLiteral("Při zakládání účtu došlo k chybě:\nZaložení účtu skončilo chybou 0.")}
            << 1 << 0;
        QTest::newRow("five succeed")
            << 5 << QList<int>{1} << QList<int>{}
            << QStringList{QStringLiteral("Účty založeny"), QStringLiteral("Bylo úspěšně založeno 5 účtů.")} << 5 << 5;
        QTest::newRow("three succeed")
            << 3 << QList<int>{1} << QList<int>{}
            << QStringList{QStringLiteral("Účty založeny"), QStringLiteral("Byly úspěšně založeny 3 účty.")} << 3 << 3;
        // With nothing created yet the box speaks of the first account and gives no count of
        // successes; 3 - 1 = 2 are left.
        QTest::newRow("the first fails, cancelled")
            << 3 << QList<int>{-9} << QList<int>{QMessageBox::Cancel}
            << QStringList{QStringLiteral("Chyba"),
                           QStringLiteral("Při zakládání prvního účtu došlo k chybě:\nNa serveru se příkaz nepodařilo "
                                          "vykonat, prosím opakujte.\n\nZbývají 2 účty. Pokračovat?")}
            << 1 << 0;
        // The text speaks of the last account because another was created before it. A last
        // failure with nothing created has the plain wording, as in "one, failing".
        QTest::newRow("the last fails")
            << 2 << QList<int>{3, -5} << QList<int>{QMessageBox::Ok}
            << QStringList{QStringLiteral("Chyba"),
                           QStringLiteral("Úspěšně byl založen 1 účet.\nPři zakládání posledního účtu došlo k chybě:\n"
                                          "Uživatel spravce@skola.cz není administrátor.")}
            << 2 << 1;
        // The text keeps speaking of the first account until one succeeds. After the failures 6 -
        // 1 = 5 and 6 - 2 = 4 accounts are left, and the Czech forms differ: "Zbývá 5 účtů" but
        // "Zbývají 4 účty". The repeated last answer then creates the other four.
        QTest::newRow("two fail in a row, then three succeed")
            << 6 << QList<int>{-10, -7, 1} << QList<int>{QMessageBox::Yes, QMessageBox::Yes}
            << QStringList{QStringLiteral("Chyba"),
                           QStringLiteral("Při zakládání prvního účtu došlo k chybě:\nEmail neexistuje.\n\n"
                                          "Zbývá 5 účtů. Pokračovat?"),
                           QStringLiteral("Chyba"),
                           QStringLiteral("Při zakládání prvního účtu došlo k chybě:\nZaložení účtu skončilo chybou při "
                                          "vytváření administrátorského podúčtu.\n\nZbývají 4 účty. Pokračovat?"),
                           QStringLiteral("Účty založeny"), QStringLiteral("Byly úspěšně založeny 4 účty.")}
            << 6 << 4;
    }

    void reports()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, answers);
        QFETCH(QList<int>, buttons);
        QFETCH(QStringList, boxes);
        QFETCH(int, requests);
        QFETCH(int, created);
        QList<vqtest::FakeWsService::Reply> replies;
        for (int code : answers) {
            vqtest::FakeWsService::Reply reply;
            reply.integer = code;
            replies << reply;
        }
        service.script(QStringLiteral("createAccount"), replies);
        QSet<QString> existing;
        const QStringList emails = pupilEmails(rows);
        auto tool = toolWith(emails, &existing);
        // Named after the data row, so a file saved by an earlier row cannot disturb the check
        // that a run without accounts leaves none.
        const QString csv = folder.filePath(QStringLiteral("%1.csv").arg(QTest::currentDataTag()));

        vqtest::ModalAnswerer answerer;
        QString summary;
        // The replies are queued in the order the windows open: the creation dialog, the error
        // boxes, the closing message and at last the password list.
        queueCreation(answerer, nullptr, &summary);
        for (int button : buttons)
            answerer.push(QMessageBox::StandardButton(button));
        // The boxes column holds titles and texts in pairs, so size - 2 is the title of the last
        // box: index 2 of 4 entries. Each row therefore needs at least one pair. A last title
        // other than "Chyba" is the closing message, which takes one more OK.
        const bool success = boxes.at(boxes.size() - 2) != QStringLiteral("Chyba");
        if (success)
            answerer.push(QMessageBox::Ok);
        ShownPasswords shown;
        // Depends on the created accounts and not on success: after a cancel or a failed last row
        // the accounts already made still have passwords to be shown.
        if (created > 0)
            queuePasswordList(answerer, &shown, csv);
        tool->butLDAP->click();

        // Czech has three forms here: for 1, for 2 to 4, and for 5 and more.
        QCOMPARE(summary, rows == 1 ? QStringLiteral("Bude založen 1 účet.")
                          : rows <= 4 ? QStringLiteral("Budou založeny %1 účty.").arg(rows)
                                      : QStringLiteral("Bude založeno %1 účtů.").arg(rows));
        QStringList seen;
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown()) {
            // Leaves out the dialogs and the questions for a value, so only message boxes are
            // compared with the expected pairs.
            if (box.kind != QLatin1String("dialog") && !box.kind.startsWith(QLatin1String("get")))
                seen << box.title << box.text;
        }
        QCOMPARE(seen, boxes);

        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createAccount"));
        QCOMPARE(sent.size(), requests);
        QSet<QString> digests;
        QHash<QString, QString> digestByEmail;
        for (int i = 0; i < sent.size(); ++i) {
            const vqtest::FakeWsService::Request &request = sent.at(i);
            // Request i belongs to row i even after a failure, since a failed row is sent once and
            // the run moves on to the next.
            QCOMPARE(request.value(QStringLiteral("userName")), emails.at(i));
            QCOMPARE(request.value(QStringLiteral("adminUserName")), adminName);
            QCOMPARE(request.value(QStringLiteral("name")), QStringLiteral("Jan%1").arg(i + 1));
            QCOMPARE(request.value(QStringLiteral("role")), QStringLiteral("student"));
            QCOMPARE(request.value(QStringLiteral("hash")), vq::datedRequestToken(adminName, adminDigest));
            const QString digest = request.value(QStringLiteral("passwd"));
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(digest).hasMatch(),
                     qPrintable(digest));
            QVERIFY(digest != QString::fromLatin1(vq::md5Hex(emails.at(i).section(QLatin1Char('@'), 0, 0))));
            QVERIFY(digest != QString::fromLatin1(vq::md5Hex(QString())));
            digests.insert(digest);
            digestByEmail.insert(emails.at(i), digest);
        }
        // A set drops duplicates, so equal sizes mean that each request carried a different
        // password.
        QCOMPARE(digests.size(), sent.size());
        // The body never carries a password in the clear.
        for (const vqtest::FakeWsService::Request &request : sent) {
            for (const QString &password : shown.byEmail)
                QVERIFY(!request.raw.contains(password.toUtf8()));
        }

        if (created == 0) {
            QVERIFY(shown.byEmail.isEmpty());
            QVERIFY(!QFile::exists(csv));
            return;
        }
        QCOMPARE(shown.windowTitle, QStringLiteral("Hesla založených účtů"));
        QCOMPARE(shown.byEmail.size(), created);
        QStringList lines{QStringLiteral("email;heslo")};
        for (int i = 0; i < sent.size(); ++i) {
            const QString email = emails.at(i);
            // A row that failed has no shown password and must have no line in the file. The loop
            // follows the requests, so the lines are expected in row order.
            if (!shown.byEmail.contains(email))
                continue;
            const QString password = shown.byEmail.value(email);
            // The pattern has no 0, 1, I, O or l, the same characters that randomPasswords() rules
            // out.
            QVERIFY2(QRegularExpression(QStringLiteral("^[2-9A-HJ-NP-Za-km-z]{12}$")).match(password).hasMatch(),
                     qPrintable(password));
            // Ties the list to the service: the password shown for an address must be the one
            // whose digest was sent for it.
            QCOMPARE(QString::fromLatin1(vq::md5Hex(password)), digestByEmail.value(email));
            lines << email + QLatin1Char(';') + password;
        }
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The last line ends with a line feed too, so two accounts give three lines, heading
        // included, and three line feeds.
        QCOMPARE(QString::fromUtf8(file.readAll()), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(fileMode(csv), 0600);
        // The accepted run asked the service for the accounts again.
        QCOMPARE(service.requests(QStringLiteral("genericRequest")).size(), 1);
        // The set holds what the service answered, in lower case. The addresses just created are
        // not added by the tool itself, and the fake goes on listing only the one account from
        // init().
        QCOMPARE(existing, QSet<QString>{QStringLiteral("stary@skola.cz")});
    }

    void failedCallIsReported()
    {
        vqtest::FakeWsService::Reply fault;
        fault.kind = vqtest::FakeWsService::Reply::Fault;
        // The same fault answers both rows. Yes after the first goes on to the second, whose box
        // has nothing left to ask about and takes OK.
        service.answer(QStringLiteral("createAccount"), fault);
        QSet<QString> existing;
        auto tool = toolWith(pupilEmails(2), &existing);
        vqtest::ModalAnswerer answerer;
        queueCreation(answerer, nullptr);
        answerer.push(QMessageBox::Yes);
        answerer.push(QMessageBox::Ok);
        tool->butLDAP->click();
        QStringList texts;
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown()) {
            if (box.kind == QLatin1String("critical"))
                texts << box.text;
        }
        QCOMPARE(texts.size(), 2);
        // The error number is left open as digits with an optional minus, while the rest of the
        // text, from the first word to the question, must match exactly.
        const QRegularExpression first(QStringLiteral(
            "^Při zakládání prvního účtu došlo k chybě:\nSelhala komunikace se serverem - chyba -?\\d+\\.\n"
            "Nového uživatele se na serveru pravděpodobně nepodařilo založit\\.\n\nZbývá 1 účet\\. Pokračovat\\?$"));
        QVERIFY2(first.match(texts.at(0)).hasMatch(), qPrintable(texts.at(0)));
        // This failure is the last and nothing was created before it, so the text no longer says
        // which account it was.
        QVERIFY2(texts.at(1).startsWith(QStringLiteral("Při zakládání účtu došlo k chybě:\nSelhala komunikace")),
                 qPrintable(texts.at(1)));
        // Nothing was created: no password list, and the tool was not refreshed.
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            QVERIFY(box.title != QStringLiteral("Hesla založených účtů"));
        QVERIFY(!service.requests(QStringLiteral("createAccount")).isEmpty());
    }

    // The limit lies at 8 characters: "1234567" has 7 and is refused, "spolecne" has exactly 8 and
    // passes.
    void commonPassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("seven") << "1234567" << true;
        QTest::newRow("eight") << "spolecne" << false;
        QTest::newRow("long, not ASCII") << "žluťoučký kůň" << false;
    }

    void commonPassword()
    {
        QFETCH(QString, password);
        QFETCH(bool, refused);
        service.answerInteger(QStringLiteral("createAccount"), 1);
        QSet<QString> existing;
        auto tool = toolWith(pupilEmails(2), &existing);
        vqtest::ModalAnswerer answerer;
        queueCreation(answerer, [password](QDialog *dialog) {
            dialog->findChild<QRadioButton *>(QStringLiteral("rbAll"))->setChecked(true);
            dialog->findChild<QLineEdit *>(QStringLiteral("all"))->setText(password);
        });
        // One OK serves both outcomes: it answers the warning about a refused password or the
        // closing message of a run that went through.
        answerer.push(QMessageBox::Ok);
        tool->butLDAP->click();
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createAccount"));
        if (refused) {
            QVERIFY(sent.isEmpty());
            // Index 0 is the creation dialog itself; the warning comes second because it opens
            // from the dialog's OK button.
            QCOMPARE(answerer.shown().at(1).text, QStringLiteral("Heslo musí mít aspoň 8 znaků."));
            return;
        }
        QCOMPARE(sent.size(), 2);
        // Both accounts get the same digest here, unlike the random passwords in reports(), whose
        // digests must all differ.
        for (const vqtest::FakeWsService::Request &request : sent)
            QCOMPARE(request.value(QStringLiteral("passwd")), QString::fromLatin1(vq::md5Hex(password)));
        // A common password is known to the administrator: no list is shown.
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            QVERIFY(box.title != QStringLiteral("Hesla založených účtů"));
        QCOMPARE(answerer.last().text, QStringLiteral("Byly úspěšně založeny 2 účty."));
    }

    void randomStartsChecked()
    {
        QSet<QString> existing;
        auto tool = toolWith(pupilEmails(1), &existing);
        vq::LDAPUserMan dialog(QStringLiteral("Bude založen 1 účet."), tool.get(), {0});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Založit účty"));
        auto *random = dialog.findChild<QRadioButton *>(QStringLiteral("rbRandom"));
        QVERIFY(random);
        QCOMPARE(random->text(), QStringLiteral("Náhodné heslo pro každý účet"));
        QVERIFY(random->isChecked());
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("rbAll"))->text(), QStringLiteral("Stejné heslo všem:"));
        // findChild() gives null for a name that does not exist, so these two lines make sure the
        // dialog offers no such choices.
        QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbEmail")));
        QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbSuffix")));
    }

    void randomPasswords()
    {
        QSet<QString> drawn;
        QSet<QChar> used;
        for (int i = 0; i < 2000; ++i) {
            const QString password = vq::LDAPUserMan::randomAccountPassword();
            QCOMPARE(password.size(), 12);
            for (const QChar c : password) {
                // isLetterOrNumber() also accepts letters such as ř, so the second condition is
                // what keeps the passwords to ASCII.
                QVERIFY2(c.isLetterOrNumber() && c.unicode() < 128, qPrintable(password));
                // The 62 ASCII letters and digits less these five leave the 57 characters counted
                // at the end.
                QVERIFY2(!QStringLiteral("0O1lI").contains(c), qPrintable(password));
                used.insert(c);
            }
            drawn.insert(password);
        }
        // 57 characters in 12 places give about 10^21 passwords, so a repeat among 2000 means a
        // poor generator rather than bad luck.
        QCOMPARE(drawn.size(), 2000);
        // Every one of the 57 characters turns up in 24,000 draws.
        QCOMPARE(used.size(), 57);
    }

    void closingAsksWhileUnsaved_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::newRow("unsaved, No") << false << int(QMessageBox::No) << true << false;
        QTest::newRow("unsaved, Yes") << false << int(QMessageBox::Yes) << true << true;
        // The queued No is not meant to be used: if a saved list asked after all, it would stay
        // open and both expected values would fail.
        QTest::newRow("saved") << true << int(QMessageBox::No) << false << true;
    }

    void closingAsksWhileUnsaved()
    {
        QFETCH(bool, save);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        const QString csv = folder.filePath(QStringLiteral("close-%1.csv").arg(QTest::currentDataTag()));
        QFile::remove(csv);
        vq::CreatedPasswords list({{QStringLiteral("a@skola.cz"), QStringLiteral("Abcdefgh2345")}});
        // Shown without exec(), so the test goes on while the list is open and isVisible() tells
        // whether closing went through.
        list.show();
        vqtest::ModalAnswerer answerer;
        if (save) {
            answerer.pushValue(csv);
            list.butSave->click();
            QVERIFY(list.wasSaved());
        }
        answerer.push(QMessageBox::StandardButton(answer));
        list.butClose->click();
        bool sawQuestion = false;
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            sawQuestion = sawQuestion || box.text == QStringLiteral("Hesla se už nikde jinde nezobrazí. Zavřít?");
        QCOMPARE(sawQuestion, asked);
        QCOMPARE(!list.isVisible(), closed);
        // Esc takes the same way as the button.
        if (!closed) {
            answerer.push(QMessageBox::No);
            // QDialog turns Escape into reject(), which would hide the list at once if only the
            // button asked the question.
            QTest::keyClick(&list, Qt::Key_Escape);
            QVERIFY(list.isVisible());
        }
    }

    void privateFileReplacesOpenOne()
    {
        // A file that was readable by all before is not left so.
        const QString csv = folder.filePath(QStringLiteral("replaced.csv"));
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The Qt flags are hexadecimal digits for owner, user, group and others, with 4 for
        // reading and 2 for writing. 0x6644 thus lets the owner read and write and the rest read,
        // which the call below must narrow to 0600.
        QVERIFY(QFile::setPermissions(csv, QFileDevice::Permissions(0x6644)));
        QString problem;
        QVERIFY2(vq::CreatedPasswords::writePrivateFile(csv, "email;heslo\n", &problem), qPrintable(problem));
        QCOMPARE(fileMode(csv), 0600);
        // The folder "none" does not exist, so the file cannot be opened; the call must return
        // false and say why in problem.
        QVERIFY(!vq::CreatedPasswords::writePrivateFile(folder.filePath(QStringLiteral("none/x.csv")), "x", &problem));
        QVERIFY(!problem.isEmpty());
    }

    void summary_data()
    {
        QTest::addColumn<QStringList>("emails");   // one row each; "a|b" gives a choice
        QTest::addColumn<QList<int>>("chosen");    // the chosen e-mail index per row
        QTest::addColumn<QString>("kind");         // "warning" or "dialog"
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << QStringList{"a@skola.cz"} << QList<int>{0} << "dialog" << "Bude založen 1 účet.";
        // The empty list of choices is enough, because summary() reads it with value(), which
        // gives 0 for a missing index.
        QTest::newRow("seven") << pupilEmails(7) << QList<int>{} << "dialog" << "Bude založeno 7 účtů.";
        QTest::newRow("two invalid, three new")
            << QStringList{"a@skola.cz|spatny", "b@skola.cz|takyspatny", "c@skola.cz", "d@skola.cz", "e@skola.cz"}
            << QList<int>{1, 1, 0, 0, 0} << "dialog"
            << "2 vybrané záznamy nemají platný email.\n\nBudou založeny 3 účty.";
        QTest::newRow("one invalid, one existing, one new")
            << QStringList{"a@skola.cz|spatny", "a@skola.cz|stary@skola.cz", "c@skola.cz"} << QList<int>{1, 1, 0}
            << "dialog"
            << "1 vybraný záznam nemá platný email.\n1 vybraný záznam už existuje.\n\nBude založen 1 účet.";
        QTest::newRow("only an invalid one") << QStringList{"a@skola.cz|spatny"} << QList<int>{1} << "warning"
                                             << "Vybraný záznam nemá platný email.";
        // The known address is kept in lower case, so both spellings must be compared without
        // regard to case. Nothing is left to create, so a warning takes the place of the dialog.
        QTest::newRow("existing in other letter case")
            << QStringList{"a@skola.cz|STARY@skola.CZ", "b@skola.cz|Stary@skola.cz"} << QList<int>{1, 1} << "warning"
            << "Vybrané záznamy už existují.";
        // The two rows fall out for different reasons, so neither of the specific sentences fits
        // and the general one is expected.
        QTest::newRow("invalid and existing")
            << QStringList{"a@skola.cz|spatny", "b@skola.cz|stary@skola.cz"} << QList<int>{1, 1} << "warning"
            << "Nejsou vybrány žádné neexistující záznamy s platným emailem.";
    }

    void summary()
    {
        QFETCH(QStringList, emails);
        QFETCH(QList<int>, chosen);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QSet<QString> existing{QStringLiteral("stary@skola.cz")};
        QList<vq::LDAPUser> users;
        for (const QString &choice : emails)
            users << directoryUser(QStringLiteral("Eva"), QStringLiteral("Malá"), choice.split(QLatin1Char('|')));
        std::unique_ptr<vq::AdminToolLDAP> tool;
        {
            // Lives only in this block, so the constructor's message is not recorded by the
            // answerer below and shown().first() is the window opened by the click.
            vqtest::ModalAnswerer quiet;
            tool = std::make_unique<vq::AdminToolLDAP>(&existing);
        }
        tool->setDirectoryUsers(users);
        for (int row = 0; row < tool->rowCount(); ++row) {
            QVERIFY(tool->setRowChecked(row, true));
            // A row may have no combo box in the e-mail column, and is then left as it is. The row
            // is ticked first and its address changed afterwards, so the summary must go by the
            // address chosen at the time of the click.
            if (auto *combo = qobject_cast<QComboBox *>(tool->cellWidget(row, 4)))
                combo->setCurrentIndex(chosen.value(row));
        }
        vqtest::ModalAnswerer answerer;
        QString summary;
        if (kind == QLatin1String("warning"))
            answerer.push(QMessageBox::Ok);
        else
            answerer.pushDialog([&summary](QWidget *w) {
            if (auto *label = w->findChild<QLabel *>(QStringLiteral("msg")))
                summary = label->text();
            // Rejecting ends the run after the summary has been read, which is why no request may
            // reach the service in either kind of row.
            return int(QDialog::Rejected);
        });
        tool->butLDAP->click();
        QCOMPARE(answerer.shown().first().kind, kind);
        if (kind == QLatin1String("warning")) {
            QCOMPARE(answerer.shown().first().title, QStringLiteral("Založit účty"));
            QCOMPARE(answerer.shown().first().text, text);
        } else {
            QCOMPARE(summary, text);
        }
        QVERIFY(service.requests().isEmpty());
    }

    void rowData()
    {
        QSet<QString> existing;
        std::unique_ptr<vq::AdminToolLDAP> tool;
        {
            vqtest::ModalAnswerer quiet;
            tool = std::make_unique<vq::AdminToolLDAP>(&existing);
        }
        vq::LDAPUser twoNames = directoryUser(QStringLiteral("Eva"), QString(), {QStringLiteral("eva@skola.cz")});
        twoNames.firstNames << QStringLiteral("Evička");
        // Without this the list would still hold the one empty string put in by directoryUser().
        twoNames.surnames.clear();
        vq::LDAPUser noEmail = directoryUser(QStringLiteral("Bez"), QStringLiteral("Adresy"), {});
        tool->setDirectoryUsers({noEmail, twoNames});
        // A user without an e-mail gets no row, so row 0 is Eva although she was passed second.
        QCOMPARE(tool->rowCount(), 1);
        // Column 2 offers the first names and column 5 the role. Index 1 picks "Evička" and
        // teacher; reports() leaves the role alone and gets student.
        qobject_cast<QComboBox *>(tool->cellWidget(0, 2))->setCurrentIndex(1);
        qobject_cast<QComboBox *>(tool->cellWidget(0, 5))->setCurrentIndex(1);
        QString first, last, email, role;
        tool->rowData(0, first, last, email, role);
        QCOMPARE(QStringList({first, last, email, role}),
                 QStringList({QStringLiteral("Evička"), QString(), QStringLiteral("eva@skola.cz"),
                              QStringLiteral("teacher")}));
        QCOMPARE(tool->rowStatus(0), QStringLiteral("Nový"));
    }

    void statusFollowsTheChosenEmail()
    {
        QSet<QString> existing{QStringLiteral("stary@skola.cz")};
        std::unique_ptr<vq::AdminToolLDAP> tool;
        {
            vqtest::ModalAnswerer quiet;
            tool = std::make_unique<vq::AdminToolLDAP>(&existing);
        }
        tool->setDirectoryUsers({directoryUser(QStringLiteral("Eva"), QStringLiteral("Malá"),
                                               {QStringLiteral("eva@skola.cz"), QStringLiteral("Stary@Skola.cz"),
                                                QStringLiteral("bez zavinace")}),
                                 directoryUser(QStringLiteral("Jan"), QStringLiteral("Velký"),
                                               {QStringLiteral("jan@skola.cz")})});
        auto *emails = qobject_cast<QComboBox *>(tool->cellWidget(0, 4));
        QVERIFY(emails);
        // Read through the model, so the text in the table itself must follow the combo box
        // without a reload of the rows.
        QCOMPARE(tool->tvLDAP->model()->index(0, 6).data().toString(), QStringLiteral("Nový"));
        emails->setCurrentIndex(1);
        QCOMPARE(tool->tvLDAP->model()->index(0, 6).data().toString(), QStringLiteral("Už založen"));
        emails->setCurrentIndex(2);
        // An address without an @ is neither new nor existing, so the status becomes empty.
        QCOMPARE(tool->tvLDAP->model()->index(0, 6).data().toString(), QString());
        // The changes in row 0 must not touch its neighbour, which keeps its own status and its
        // single address as plain cell text.
        QCOMPARE(tool->tvLDAP->model()->index(1, 6).data().toString(), QStringLiteral("Nový"));
        QCOMPARE(tool->tvLDAP->model()->index(1, 4).data().toString(), QStringLiteral("jan@skola.cz"));
    }
};

QTEST_MAIN(TestBulkAccounts)
#include "tst_bulkaccounts.moc"
