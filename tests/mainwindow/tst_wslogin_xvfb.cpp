// A log-in against the stand-in web service on a real display: the login
// dialog shown, the password typed and the button clicked; the request the
// service received; then, with the service stopped, the connection-failure
// dialog and its first line, a click on its support link, the login dialog
// still open.

#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "XdoDriver.h"

#include "mainwindow/MainWindow.h"
#include "users/BasicLoginDialog.h"
#include "util/RequestToken.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

// Stands in for the desktop's browser: logs what it is asked to open.
class SupportPageCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls << url; }
};

class TstWsLoginXvfb : public QObject
{
    Q_OBJECT

private:
    vqtest::FakeWsService service;
    vqtest::FakeWsService adminService;
    SupportPageCatcher catcher;

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
        for (const char *scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
    }

    void loginThenConnectionFailure()
    {
        const QString password = QStringLiteral("Ucitel-heslo 5");
        const QString digest = QString::fromLatin1(vq::md5Hex(password));
        service.answerText(QStringLiteral("login2"), QStringLiteral("31#admin#x#y#ucitel.novak"));
        vqtest::ModalAnswerer answerer;
        vq::BasicLoginDialog dialog(QStringLiteral("ucitel@skola.cz"), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        QTest::mouseClick(dialog.passwd, Qt::LeftButton);
        QTest::keyClicks(dialog.passwd, password);
        QTest::mouseClick(dialog.loginButton, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.serverUserId, 31);
        QCOMPARE(dialog.accountLogin, QStringLiteral("ucitel.novak"));
        const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("login2"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("userName")), QStringLiteral("ucitel@skola.cz"));
        QCOMPARE(sent.first().value(QStringLiteral("hash")),
                 vq::datedRequestToken(QStringLiteral("ucitel@skola.cz"), digest));
        QVERIFY(!sent.first().raw.contains(password.toUtf8()));
        QVERIFY(!sent.first().raw.contains(digest.toLatin1()));
        QVERIFY(answerer.shown().isEmpty());

        // The service stops: the failure dialog names the engine's code.
        service.stop();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        QString firstLine;
        bool stayedAfterLink = false;
        answerer.pushDialog([&firstLine, &stayedAfterLink](QWidget *shown) {
            if (auto *label = shown->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLine = label->text();
            // The support link opens the support page; the dialog stays.
            shown->show();
            if (QTest::qWaitForWindowExposed(shown, 60000)) {
                if (auto *link = shown->findChild<QLabel *>(QStringLiteral("labelFAQ2"))) {
                    QTest::mouseClick(link, Qt::LeftButton);
                    stayedAfterLink = shown->isVisible()
                                      && static_cast<QDialog *>(shown)->result() == 0;
                }
            }
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(dialog.loginButton, Qt::LeftButton);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
        QCOMPARE(firstLine, QStringLiteral("Spojení nefunguje - chyba soap_code=28"));
        QCOMPARE(catcher.urls, QList<QUrl>({QUrl(QStringLiteral("https://www.quorvel.cz/podpora/"))}));
        QVERIFY(stayedAfterLink);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    void administratorLoginTypedOnTheScreen_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");   // empty: logged in
        QTest::newRow("administrator") << "31#admin#x#y#spravce.skoly" << "";
        QTest::newRow("teacher") << "31#teacher#x#y#ucitel.novak" << "Nejste administrátor.";
        QTest::newRow("wrong password") << "-4" << "Uživatel spravce@skola.cz je neznámý nebo má jiné heslo.";
    }

    // The administrator's login with its fixed login: typed and clicked with
    // xdotool on the shown dialog.
    void administratorLoginTypedOnTheScreen()
    {
        QFETCH(QString, answer);
        QFETCH(QString, message);
        if (adminService.port() == 0) {
            QVERIFY(adminService.start());
            vqtest::FakeWsService::pointClientAt(adminService.hostUrl());
            vq::MainWindow::instance()->recreateWsClient();
        }
        adminService.answerText(QStringLiteral("login2"), answer);
        vqtest::ModalAnswerer answerer;
        vq::BasicLoginDialog dialog(QStringLiteral("spravce@skola.cz"), nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Přihlášení admina"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        QVERIFY(!dialog.login->isEnabled());
        QCOMPARE(dialog.login->text(), QStringLiteral("spravce@skola.cz"));
        QVERIFY(!dialog.regButton->isVisible());
        QVERIFY(!dialog.remember->isVisible());
        const auto clickOn = [](QWidget *widget) {
            const QPoint at = widget->mapToGlobal(widget->rect().center());
            return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                               QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")};
        };
        QString problem;
        QVERIFY2(vqtest::runXdo(clickOn(dialog.passwd), &problem), qPrintable(problem));
        QVERIFY2(vqtest::runXdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                 QStringLiteral("spravce9")},
                                &problem),
                 qPrintable(problem));
        QCOMPARE(dialog.passwd->text(), QStringLiteral("spravce9"));
        QVERIFY2(vqtest::runXdo(clickOn(dialog.loginButton), &problem), qPrintable(problem));
        const QList<vqtest::FakeWsService::Request> sent = adminService.requests(QStringLiteral("login2"));
        QVERIFY(!sent.isEmpty());
        QCOMPARE(sent.last().value(QStringLiteral("userName")), QStringLiteral("spravce@skola.cz"));
        QVERIFY(!sent.last().raw.contains("spravce9"));
        if (message.isEmpty()) {
            QVERIFY2(answerer.shown().isEmpty(), qPrintable(answerer.last().text));
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.serverUserId, 31);
            return;
        }
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba přihlášení"));
        QCOMPARE(answerer.last().text, message);
        // The dialog stays open for another try.
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
    }
};

QTEST_MAIN(TstWsLoginXvfb)
#include "tst_wslogin_xvfb.moc"
