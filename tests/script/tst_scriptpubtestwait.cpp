// q.pubTest against a slow stand-in web service: the window runs while the
// script waits, and a service that answers too late or a wait given up at
// "Zrušit" ends the call with the failure value of its step, at once and
// without a message of its own.

#include "FakeWsService.h"
#include "GuiTicks.h"
#include "ModalAnswerer.h"
#include "ShortWsTimeout.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "net/ServiceWait.h"
#include "net/WsClient.h"
#include "script/ScriptFunc.h"
#include "titledb/FileUser.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

using Reply = vqtest::FakeWsService::Reply;

const int groupsFailed = -1000000;
const int publishFailed = -2000000;

QProgressDialog *shownWaitWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("serviceWait") && widget->isVisible())
            return qobject_cast<QProgressDialog *>(widget);
    return nullptr;
}

} // namespace

class TstScriptPubTestWait : public QObject
{
    Q_OBJECT

private:
    vq::MainWindow *window = nullptr;
    vqtest::FakeWsService service;

    // The client serves one call at a time: a quick one returns only after
    // a late call given up before has ended in its thread.
    bool drainClient()
    {
        service.answerText(QStringLiteral("echo"), QStringLiteral("ok"));
        const QSharedPointer<vq::WsClient> client = window->wsClientHandle();
        QString echoed;
        return vq::ServiceWait::call<QString>(
                   nullptr,
                   [client] {
                       QString text;
                       client->echo(text, QStringLiteral("x"));
                       return text;
                   },
                   echoed)
            == vq::ServiceWait::Answered
            && echoed == QLatin1String("ok");
    }

private slots:
    void initTestCase()
    {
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
        vq::FileUser user;
        user.login = QStringLiteral("jana@skola.cz");
        user.id = 3;
        user.remote = true;
        user.role = QStringLiteral("teacher");
        user.passwd = QStringLiteral("0123456789abcdef0123456789abcdef");
        window->setCurrentUser(user, QString());
        vq::UserCredentials credentials;
        credentials.login = user.login;
        credentials.password = user.passwd;
        vq::setCurrentUser(credentials);
    }

    void slowService_data()
    {
        QTest::addColumn<int>("groupsDelayMs");
        QTest::addColumn<int>("publishDelayMs");
        QTest::addColumn<bool>("giveUp");
        QTest::addColumn<int>("value");
        // The late answer is waited out under a short time-out; the slow
        // ones given up or answered are under the program's own.
        QTest::addColumn<bool>("shortTimeout");
        const int tooLate = (vqtest::ShortWsTimeout::seconds + 1) * 1000;
        QTest::newRow("groups too late") << tooLate << 0 << false << groupsFailed << true;
        QTest::newRow("groups given up") << 5000 << 0 << true << groupsFailed << false;
        QTest::newRow("publishing given up") << 0 << 5000 << true << publishFailed << false;
        QTest::newRow("publishing answered slowly") << 0 << 1500 << false << 4711 << false;
    }

    void slowService()
    {
        QFETCH(int, groupsDelayMs);
        QFETCH(int, publishDelayMs);
        QFETCH(bool, giveUp);
        QFETCH(int, value);
        QFETCH(bool, shortTimeout);
        std::unique_ptr<vqtest::ShortWsTimeout> shortened(shortTimeout ? new vqtest::ShortWsTimeout : nullptr);
        window->recreateWsClient();
        vq::GenericResult groups;
        groups.str = QStringLiteral("12:Třída A");
        Reply groupsReply;
        groupsReply.records = {groups};
        groupsReply.delayMs = groupsDelayMs;
        service.answer(QStringLiteral("genericRequest"), groupsReply);
        Reply published;
        published.integer = 4711;
        published.delayMs = publishDelayMs;
        service.answer(QStringLiteral("pubTest"), published);

        vqtest::ModalAnswerer answerer;
        answerer.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
        bool waitShown = false;
        bool clicking = giveUp;
        vqtest::GuiTicks ticks([&] {
            QProgressDialog *wait = shownWaitWindow();
            if (!wait)
                return;
            waitShown = true;
            if (clicking)
                if (auto *button = wait->findChild<QPushButton *>())
                    button->click();
        });
        QElapsedTimer clock;
        clock.start();
        const int got = vq::ScriptFunc(0).pubTest(QStringLiteral("cz/titul.vq"), 1, QStringLiteral("1;2"),
                                                  QStringLiteral("Test 1"));
        const qint64 took = clock.elapsed();
        clicking = false;
        QCOMPARE(got, value);
        QVERIFY(waitShown);
        // 50 ms ticks all through the wait: a held GUI thread gives none.
        QVERIFY2(ticks.count() >= int(took / 50 / 2), qPrintable(QStringLiteral("%1 ticks in %2 ms")
                                                                     .arg(ticks.count())
                                                                     .arg(took)));
        if (giveUp)
            QVERIFY2(took < 4000, qPrintable(QString::number(took)));
        // The script says it; nothing but the groups' dialog is shown.
        for (const vqtest::ModalAnswerer::Shown &box : answerer.shown())
            QVERIFY2(box.kind == QLatin1String("dialog") && box.title != QLatin1String("Chyba spojení"),
                     qPrintable(box.kind + QLatin1Char(' ') + box.title));
        QVERIFY(drainClient());
    }
};

QTEST_MAIN(TstScriptPubTestWait)
#include "tst_scriptpubtestwait.moc"
