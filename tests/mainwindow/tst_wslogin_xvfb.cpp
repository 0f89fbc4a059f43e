// A log-in against the stand-in web service on a real display: the login
// dialog shown, the password typed and the button clicked; the request the
// service received; then, with the service stopped, the connection-failure
// dialog and its first line, the login dialog still open.

#include "FakeWsService.h"
#include "ModalAnswerer.h"

#include "mainwindow/MainWindow.h"
#include "users/BasicLoginDialog.h"
#include "util/RequestToken.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class TstWsLoginXvfb : public QObject
{
    Q_OBJECT

private:
    vqtest::FakeWsService service;

private slots:
    void initTestCase()
    {
        vq::MainWindow::instance();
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
        answerer.pushDialog([&firstLine](QWidget *shown) {
            if (auto *label = shown->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLine = label->text();
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(dialog.loginButton, Qt::LeftButton);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
        QCOMPARE(firstLine, QStringLiteral("Spojení nefunguje - chyba soap_code=28"));
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.result() != QDialog::Accepted);
    }
};

QTEST_MAIN(TstWsLoginXvfb)
#include "tst_wslogin_xvfb.moc"
