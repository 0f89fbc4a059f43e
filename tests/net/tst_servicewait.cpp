// A call of the web service waited for off the GUI thread, against a slow
// stand-in service on 127.0.0.1: the event loop keeps running and the wait
// window shows, giving up returns at once and drops the late answer, a
// window that goes while its call runs is not touched; and a time-out is
// reported as a server that did not answer in time.

#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "ShortWsTimeout.h"

#include "app/VarnelSettings.h"
#include "net/NetErrMsg.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

using Reply = vqtest::FakeWsService::Reply;

Reply slowText(const QString &text, int delayMs)
{
    Reply reply;
    reply.text = text;
    reply.delayMs = delayMs;
    return reply;
}

std::shared_ptr<vq::WsClient> clientFor(const QString &host)
{
    vq::settingsStore()->setValue(QString::fromLatin1(vq::WsClient::hostSettingKey), host);
    return std::make_shared<vq::WsClient>();
}

QProgressDialog *shownWaitWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
            return qobject_cast<QProgressDialog *>(widget);
    return nullptr;
}

} // namespace

class TstServiceWait : public QObject
{
    Q_OBJECT

private:
    vqtest::FakeWsService service;

private slots:
    void initTestCase() { QVERIFY(service.start()); }
    void init()
    {
        service.clearScripts();
        service.clearLog();
    }

    // While a slow answer is awaited the GUI thread's timers fire and the
    // wait window is shown; the call ran in another thread and its answer
    // comes back.
    void slowCallKeepsTheEventLoop()
    {
        service.answer(QStringLiteral("echo"), slowText(QStringLiteral("pomalu"), 1500));
        auto client = clientFor(service.hostUrl());
        int ticks = 0;
        bool waitWindowSeen = false;
        QTimer ticker;
        ticker.setInterval(50);
        connect(&ticker, &QTimer::timeout, [&] {
            ++ticks;
            waitWindowSeen = waitWindowSeen || shownWaitWindow();
        });
        ticker.start();
        QThread *const gui = QThread::currentThread();
        std::atomic<bool> offThread{false};
        QString answer;
        const vq::ServiceWait::Outcome outcome = vq::ServiceWait::call<QString>(
            nullptr,
            [client, gui, &offThread] {
                offThread = QThread::currentThread() != gui;
                QString text;
                client->echo(text, QStringLiteral("x"));
                return text;
            },
            answer);
        ticker.stop();
        QCOMPARE(outcome, vq::ServiceWait::Answered);
        QCOMPARE(answer, QStringLiteral("pomalu"));
        QVERIFY(offThread);
        // 1.5 s at 50 ms: a blocked loop would have seen none.
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
        QVERIFY(waitWindowSeen);
        QVERIFY(!shownWaitWindow());
    }

    // "Zrušit" ends the wait long before the answer; the answer that comes
    // later goes nowhere and the output stays as it was.
    void givingUpDropsTheLateAnswer()
    {
        service.answer(QStringLiteral("echo"), slowText(QStringLiteral("pozde"), 3000));
        auto client = clientFor(service.hostUrl());
        auto ended = std::make_shared<std::atomic<bool>>(false);
        QTimer::singleShot(vq::ServiceWait::showDelayMs + 200, [] {
            if (QProgressDialog *window = shownWaitWindow())
                if (auto *button = window->findChild<QPushButton *>())
                    button->click();
        });
        QElapsedTimer clock;
        clock.start();
        QString answer = QStringLiteral("dosavadni");
        const vq::ServiceWait::Outcome outcome = vq::ServiceWait::call<QString>(
            nullptr,
            [client, ended] {
                QString text;
                client->echo(text, QStringLiteral("x"));
                *ended = true;
                return text;
            },
            answer);
        QCOMPARE(outcome, vq::ServiceWait::Cancelled);
        QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(answer, QStringLiteral("dosavadni"));
        QVERIFY(!*ended);
        QVERIFY(!shownWaitWindow());
        // The call still ends in its thread, after its caller left.
        QTRY_VERIFY_WITH_TIMEOUT(*ended, 60000);
        QCOMPARE(answer, QStringLiteral("dosavadni"));
    }

    // The window that waits is closed and deleted meanwhile: the wait ends
    // as given up, and neither the wait window nor the call touch it.
    void parentGoneWhileWaiting()
    {
        service.answer(QStringLiteral("echo"), slowText(QStringLiteral("pozde"), 2000));
        auto client = clientFor(service.hostUrl());
        auto *parent = new QWidget;
        parent->show();
        QTimer::singleShot(vq::ServiceWait::showDelayMs + 200, parent, [parent] { delete parent; });
        QPointer<QWidget> watched(parent);
        auto ended = std::make_shared<std::atomic<bool>>(false);
        bool answered = false;
        const vq::ServiceWait::Outcome outcome = vq::ServiceWait::call<bool>(
            parent,
            [client, ended] {
                QString text;
                const bool ok = client->echo(text, QStringLiteral("x"));
                *ended = true;
                return ok;
            },
            answered);
        QCOMPARE(outcome, vq::ServiceWait::Cancelled);
        QVERIFY(watched.isNull());
        QVERIFY(!answered);
        QTRY_VERIFY_WITH_TIMEOUT(*ended, 60000);
    }

    // A slow service ends in the time-out code, a closed port in the code
    // of a missing connection, and the connection-failure dialog tells them
    // apart: only the missing connection gets the firewall advice.
    void timeoutToldApartFromNoConnection_data()
    {
        QTest::addColumn<bool>("slow");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<bool>("firewallAdvice");
        QTest::newRow("slow service") << true << "soap_code=-1" << "Server neodpověděl včas." << false;
        QTest::newRow("closed port") << false << "soap_code=28" << "Spojení nefunguje - chyba soap_code=28"
                                     << true;
    }

    void timeoutToldApartFromNoConnection()
    {
        QFETCH(bool, slow);
        QFETCH(QString, code);
        QFETCH(QString, firstLine);
        QFETCH(bool, firewallAdvice);
        const vqtest::ShortWsTimeout shortened;
        service.answer(QStringLiteral("echo"),
                       slowText(QStringLiteral("pozde"), (vq::WsClient::timeoutSeconds() + 1) * 1000));
        auto client = clientFor(slow ? service.hostUrl() : vqtest::FakeWsService::closedHostUrl());
        QString answer;
        QCOMPARE(vq::ServiceWait::call<QString>(
                     nullptr,
                     [client] {
                         QString text;
                         client->echo(text, QStringLiteral("x"));
                         return text;
                     },
                     answer),
                 vq::ServiceWait::Answered);
        QCOMPARE(answer, code);

        vqtest::ModalAnswerer answerer;
        QString shownFirst;
        QString shownAdvice;
        answerer.pushDialog([&](QWidget *dialog) {
            shownFirst = dialog->findChild<QLabel *>(QStringLiteral("labelErr"))->text();
            shownAdvice = dialog->findChild<QLabel *>(QStringLiteral("label"))->text();
            return int(QDialog::Accepted);
        });
        vq::NetErrMsg::showError(answer, nullptr, false);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba spojení"));
        QCOMPARE(shownFirst, firstLine);
        QCOMPARE(shownAdvice.contains(QStringLiteral("firewall")), firewallAdvice);
    }
};

QTEST_MAIN(TstServiceWait)
#include "tst_servicewait.moc"
