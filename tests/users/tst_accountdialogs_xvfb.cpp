// The account dialogs on a real X display, driven with real pointer and key
// events: bulk account creation with its reports and the list of drawn
// passwords saved through the file dialog, the sharing settings written into
// the title, and the questionnaire with its questions and a refused send.

#include "FakeWsService.h"
#include "ModalDriver.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/dialogs/AdminToolLDAP.h"
#include "net/LDAPUser.h"
#include "titledb/FileDocument.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "users/CreatedPasswords.h"
#include "users/LDAPUserMan.h"
#include "users/Q1.h"
#include "users/Q1Block.h"
#include "users/Q1QuestionRB.h"
#include "users/ShareSettings.h"
#include "util/RequestToken.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QString adminName = QStringLiteral("spravce");
const QString adminLogin = QStringLiteral("spravce@skola.cz");
const QString adminDigest = QStringLiteral("0123456789abcdef0123456789abcdef");

int fileModeOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

// The seen window of that title, or an empty record.
vqtest::ModalDriver::Seen seenTitled(const vqtest::ModalDriver &driver, const QString &title, int nth = 0)
{
    for (const vqtest::ModalDriver::Seen &seen : driver.seen()) {
        if (seen.title == title && nth-- == 0)
            return seen;
    }
    return {};
}

// Scrolls the questionnaire so that the widget can be clicked.
void bringIntoView(QWidget *widget)
{
    if (auto *area = widget->window()->findChild<QScrollArea *>(QStringLiteral("scrollArea")))
        area->ensureWidgetVisible(widget);
    QCoreApplication::processEvents();
}

bool makeTitleFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    vq::FileDocument doc;
    doc.name = QFileInfo(path).completeBaseName();
    doc.width = 800;
    doc.height = 600;
    vq::VarnelFile made(path, doc);
    return made.isOpen() && made.commitChanges();
}

} // namespace

class TestAccountDialogsXvfb : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;
    QTemporaryDir folder;

    void logIn(const QString &login, const QString &role)
    {
        vq::FileUser user;
        user.login = login;
        user.login2 = login;
        user.role = role;
        user.remote = true;
        user.id = 7;
        user.passwd = adminDigest;
        window->setCurrentUser(user, QString());
        vq::setCurrentUser({login, login, adminDigest});
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
        QVERIFY(folder.isValid());
        vq::prefs.load();
        window = vq::MainWindow::instance();
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
    }

    void init()
    {
        service.clearScripts();
        service.clearLog();
    }

    void cleanup()
    {
        if (title)
            closeTitle();
        window->loginDone = false;
    }

    void bulkCreation()
    {
        logIn(adminName, QStringLiteral("admin"));
        QList<vqtest::FakeWsService::Reply> replies;
        for (int code : {5, -4, 6}) {
            vqtest::FakeWsService::Reply reply;
            reply.integer = code;
            replies << reply;
        }
        service.script(QStringLiteral("createAccount"), replies);
        service.answerRecords({vq::GenericResult()});
        const QString csv = folder.filePath(QStringLiteral("hesla-zaku.csv"));
        QHash<QString, QString> shown;

        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("LDAP není podporován"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        QSet<QString> existing;
        vq::AdminToolLDAP tool(&existing);
        QVERIFY2(driver.finished(), qPrintable(driver.seenText()));
        QCOMPARE(seenTitled(driver, QStringLiteral("LDAP není podporován")).text,
                 QStringLiteral("Pro tento operační systém není LDAP podporován."));

        QList<vq::LDAPUser> users;
        for (int i = 1; i <= 3; ++i) {
            vq::LDAPUser user;
            user.firstNames = QStringList{QStringLiteral("Žák%1").arg(i)};
            user.surnames = QStringList{QStringLiteral("Školní")};
            user.emails = QStringList{QStringLiteral("zak%1@skola.cz").arg(i)};
            users << user;
        }
        tool.setDirectoryUsers(users);
        for (int row = 0; row < 3; ++row)
            QVERIFY(tool.setRowChecked(row, true));
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));

        driver.add(QStringLiteral("vq::LDAPUserMan"), [](QWidget *w, vqtest::ModalDriver &d) {
            auto *random = w->findChild<QRadioButton *>(QStringLiteral("rbRandom"));
            if (!random || !random->isChecked())
                d.problem += QStringLiteral(" random passwords not offered first");
            d.click(w->findChild<QPushButton *>(QStringLiteral("butOK")));
        });
        driver.add(QStringLiteral("Chyba"), vqtest::ModalDriver::pressBox(QMessageBox::Yes));
        driver.add(QStringLiteral("Účet založen"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        driver.add(QStringLiteral("vq::CreatedPasswords"), [&shown](QWidget *w, vqtest::ModalDriver &d) {
            auto *list = qobject_cast<vq::CreatedPasswords *>(w);
            if (!list) {
                d.problem += QStringLiteral(" no password list");
                return;
            }
            for (int row = 0; row < list->table->rowCount(); ++row)
                shown.insert(list->table->item(row, 0)->text(), list->table->item(row, 1)->text());
            d.click(list->butClose);   // not saved yet: asks
        });
        driver.add(QStringLiteral("QMessageBox"), vqtest::ModalDriver::pressBox(QMessageBox::No));
        driver.add(QStringLiteral("vq::CreatedPasswords"), [](QWidget *w, vqtest::ModalDriver &d) {
            d.click(w->findChild<QPushButton *>(QStringLiteral("butSave")));
        });
        driver.add(QStringLiteral("QFileDialog"), [csv](QWidget *w, vqtest::ModalDriver &d) {
            auto *name = w->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name) {
                d.problem += QStringLiteral(" no file name field");
                return;
            }
            // The path is set and Return pressed: typed into the field, the
            // completer would pick from the folder.
            name->setText(csv);
            d.key(name, QStringLiteral("Return"));
        });
        driver.add(QStringLiteral("vq::CreatedPasswords"), [](QWidget *w, vqtest::ModalDriver &d) {
            auto *list = qobject_cast<vq::CreatedPasswords *>(w);
            if (!list || !list->wasSaved())
                d.problem += QStringLiteral(" the list was not saved");
            d.click(w->findChild<QPushButton *>(QStringLiteral("butClose")));   // saved: closes
        });
        QVERIFY(driver.click(tool.butLDAP));
        VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
        QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));

        QCOMPARE(seenTitled(driver, QStringLiteral("Chyba")).text,
                 QStringLiteral("Úspěšně byl založen 1 účet.\nPři zakládání dalšího účtu došlo k chybě:\n"
                                "Uživatel zak2@skola.cz už existuje.\n\nZbývá 1 účet. Pokračovat?"));
        QCOMPARE(seenTitled(driver, QStringLiteral("Účet založen")).text, QStringLiteral("Byl úspěšně založen 1 účet."));
        QCOMPARE(seenTitled(driver, QStringLiteral("Hesla založených účtů"), 1).text,
                 QStringLiteral("Hesla se už nikde jinde nezobrazí. Zavřít?"));
        // The list, the question, the list again twice: no question after saving.
        int lists = 0;
        for (const vqtest::ModalDriver::Seen &seen : driver.seen())
            lists += seen.className == QLatin1String("vq::CreatedPasswords");
        QVERIFY2(lists == 3, qPrintable(driver.seenText()));

        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createAccount"));
        QCOMPARE(sent.size(), 3);
        QCOMPARE(shown.keys().size(), 2);
        QStringList lines{QStringLiteral("email;heslo")};
        for (int i : {0, 2}) {
            const QString email = sent.at(i).value(QStringLiteral("userName"));
            QVERIFY2(shown.contains(email), qPrintable(email));
            QCOMPARE(shown.value(email).size(), 12);
            QCOMPARE(sent.at(i).value(QStringLiteral("passwd")), QString::fromLatin1(vq::md5Hex(shown.value(email))));
            lines << email + QLatin1Char(';') + shown.value(email);
        }
        QVERIFY(sent.at(0).value(QStringLiteral("passwd")) != sent.at(2).value(QStringLiteral("passwd")));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(fileModeOf(csv), 0600);
    }

    void sharing_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("refused");
        QTest::newRow("teacher") << "ucitel" << "teacher" << false;
        QTest::newRow("Admin") << "ucitel2" << "Admin" << false;
        QTest::newRow("admin") << "spravce" << "admin" << true;
        QTest::newRow("anonymous") << "aNoNyMoUs" << "teacher" << true;
    }

    void sharing()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(bool, refused);
        QVERIFY(openNewTitle(QStringLiteral("sdileni"), 800, 600));
        logIn(login, role);
        vqtest::ModalDriver driver;
        if (refused) {
            driver.add(QStringLiteral("Chyba"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        } else {
            driver.add(QStringLiteral("vq::ShareSettings"), [](QWidget *w, vqtest::ModalDriver &d) {
                auto *box = w->findChild<QCheckBox *>(QStringLiteral("shareLayer"));
                auto *buttons = w->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
                if (!box || !buttons || box->isChecked()) {
                    d.problem += QStringLiteral(" not the sharing form as expected");
                    return;
                }
                if (d.click(box))
                    d.click(buttons->button(QDialogButtonBox::Ok));
            });
        }
        window->on_actionUserShare_triggered();
        VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
        QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));
        QCOMPARE(driver.seen().size(), 1);
        QVERIFY(title->commitChanges());
        const QStringList rows =
            vqtest::sqliteLines(dir->titlePath(), QStringLiteral("select share from users where login = '%1';").arg(login));
        if (refused) {
            QCOMPARE(driver.seen().first().title, QStringLiteral("Chyba"));
            QCOMPARE(driver.seen().first().text,
                     QStringLiteral("\nPro anonymního uživatele a administrátora nelze sdílení nastavit.\n"));
            QCOMPARE(rows, QStringList());
        } else {
            QCOMPARE(driver.seen().first().title, QStringLiteral("Nastavení sdílení"));
            QCOMPARE(rows, QStringList{QStringLiteral("1")});
        }
    }

    void questionnaire()
    {
        logIn(QStringLiteral("ucitelka@skola.cz"), QStringLiteral("teacher"));
        service.answerInteger(QStringLiteral("isQNCreated"), 0);
        service.answerInteger(QStringLiteral("createQN"), -3);
        const QString path =
            QDir::cleanPath(vq::titlecontext::homeDocumentsDir() + QStringLiteral("/English 2/anglictina.vq"));
        QVERIFY(makeTitleFile(path));
        auto *opened = new vq::VarnelFile(path);
        QVERIFY(opened->isOpen());
        vq::openTitle = opened;
        vq::titlecontext::setDocFolder(QFileInfo(path).absolutePath(), 1);
        window->lastOpenedTitlePath = opened->fileName();
        window->loginDone = true;

        auto clickIn = [](QWidget *w, const char *name, vqtest::ModalDriver &d) {
            auto *button = w->findChild<QPushButton *>(QLatin1String(name));
            if (!button) {
                d.problem += QStringLiteral(" no %1").arg(QLatin1String(name));
                return;
            }
            bringIntoView(button);
            d.click(button);
        };
        vqtest::ModalDriver driver;
        driver.add(QStringLiteral("vq::Q1"), [clickIn](QWidget *w, vqtest::ModalDriver &d) { clickIn(w, "butSend", d); });
        driver.add(QStringLiteral("Opravdu odeslat?"), vqtest::ModalDriver::pressBox(QMessageBox::No));
        driver.add(QStringLiteral("vq::Q1"), [clickIn](QWidget *w, vqtest::ModalDriver &d) {
            auto *form = qobject_cast<vq::Q1 *>(w);
            if (!form) {
                d.problem += QStringLiteral(" not the questionnaire");
                return;
            }
            bool first = true;
            for (const vq::Q1Block *block : form->blockList()) {
                for (vq::Q1Question *question : block->questionList()) {
                    auto *choice = qobject_cast<vq::Q1QuestionRB *>(question);
                    if (!choice)
                        continue;
                    QRadioButton *button = choice->buttonList().at(1);
                    if (first) {
                        // The first one with the pointer, the rest as set.
                        bringIntoView(button);
                        // Taken before the view scrolls on to the send button.
                        if (!d.click(button) || !vqtest::waitUntil([button] { return button->isChecked(); }))
                            d.problem += QStringLiteral(" the first choice did not take the click");
                        first = false;
                    } else {
                        button->setChecked(true);
                    }
                }
            }
            clickIn(w, "butSend", d);
        });
        driver.add(QStringLiteral("Odeslání se nezdařilo"), vqtest::ModalDriver::pressBox(QMessageBox::Ok));
        driver.add(QStringLiteral("vq::Q1"), [clickIn](QWidget *w, vqtest::ModalDriver &d) { clickIn(w, "butCancel", d); });
        driver.add(QStringLiteral("Opravdu zahodit?"), vqtest::ModalDriver::pressBox(QMessageBox::No));
        driver.add(QStringLiteral("vq::Q1"), [](QWidget *w, vqtest::ModalDriver &d) { d.key(w, QStringLiteral("Escape")); });
        window->afterTitleOpened(false);
        VQ_WAIT_VERIFY(driver.finished() && !QApplication::activeModalWidget(), driver.seenText());
        QVERIFY2(driver.problem.isEmpty(), qPrintable(driver.seenText()));

        QStringList titles;
        for (const vqtest::ModalDriver::Seen &seen : driver.seen())
            titles << seen.title;
        QCOMPARE(titles, (QStringList{"Hodnotící dotazník", "Opravdu odeslat?", "Hodnotící dotazník",
                                      "Odeslání se nezdařilo", "Hodnotící dotazník", "Opravdu zahodit?",
                                      "Hodnotící dotazník"}));
        QCOMPARE(driver.seen().at(1).text,
                 QStringLiteral("48 odpovědí zůstává nevybraných, přejete si přesto dotazník odeslat?"));
        QCOMPARE(driver.seen().at(3).text, QStringLiteral("Uživatel je neznámý nebo má jiné heslo."));
        QCOMPARE(driver.seen().at(5).text,
                 QStringLiteral("Zodpověděl/a jste už 48 otázek. Odpovědi se ztratí. Opravdu chcete formulář "
                                "zavřít?"));
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("createQN"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("encData")).split(QLatin1Char('#')).size(), 51);
        vq::openTitle = nullptr;
        delete opened;
        QFile::remove(path);
    }
};

QTEST_MAIN(TestAccountDialogsXvfb)
#include "tst_accountdialogs_xvfb.moc"
