// A pupil's and a school's day on the network, in the real window against
// loopback stand-ins of the web service and the documents server: a slow
// service, a service that is down, downloads cut short, and the files the
// class shares.

#include <QtTest>

// --- The window while the service is slow: includes ---------------------
#include "FakeWsService.h"
#include "ModalAnswerer.h"

#include "mainwindow/MainWindow.h"
#include "net/WsClient.h"
#include "titles/StudentTabIndex.h"
#include "users/BasicLoginDialog.h"
#include "users/ChangePasswd.h"
#include "util/RequestToken.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <memory>

namespace {

// --- The window while the service is slow: helpers ---------------------

// A window that asks for a repaint every 40 ms and counts the paints it
// gets: a GUI thread that waits on the network paints none.
class RepaintProbe : public QWidget
{
public:
    int paints = 0;
    RepaintProbe()
    {
        setWindowTitle(QStringLiteral("sonda"));
        resize(80, 40);
        connect(&ticker, &QTimer::timeout, this, [this] { update(); });
        ticker.start(40);
    }

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }

private:
    QTimer ticker;
};

// What the program's window did while one service call was awaited: the
// probe's paints, the wait window shown, the Soubor menu opened and shut.
class SlowServiceWatch : public QObject
{
public:
    explicit SlowServiceWatch(RepaintProbe *probe) : probe(probe), paintsAtStart(probe->paints)
    {
        connect(&timer, &QTimer::timeout, this, [this] { look(); });
        timer.start(50);
    }
    int paintsWhileWaiting = 0;
    bool waitWindowSeen = false;
    bool menuOpened = false;
    QString staleBoxSeen;   // a message box still shown during the wait

private:
    void look()
    {
        paintsWhileWaiting = probe->paints - paintsAtStart;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (widget->objectName() == QLatin1String("serviceWait"))
                waitWindowSeen = true;
            if (qobject_cast<QMessageBox *>(widget))
                staleBoxSeen = widget->windowTitle();
        }
        if (!menuOpened)
            openFileMenu();
    }
    void openFileMenu()
    {
        QMenu *file = nullptr;
        for (QAction *action : vq::MainWindow::instance()->menuBar()->actions())
            if (action->menu() && action->text().remove(QLatin1Char('&')) == QLatin1String("Soubor"))
                file = action->menu();
        if (!file)
            return;
        file->popup(vq::MainWindow::instance()->mapToGlobal(QPoint(10, 10)));
        if (QTest::qWaitForWindowExposed(file, 5000) && file->isVisible())
            menuOpened = true;
        file->close();
    }

    RepaintProbe *probe;
    int paintsAtStart;
    QTimer timer;
};

// The stand-in service of this section, started at its first use.
vqtest::FakeWsService &slowStandIn()
{
    static vqtest::FakeWsService service;
    return service;
}

// The answer of every operation comes after both attempts of the client
// have run into their time-out.
vqtest::FakeWsService::Reply tooLate()
{
    vqtest::FakeWsService::Reply reply;
    reply.text = QStringLiteral("pozde");
    reply.delayMs = 11000;   // past the client's 10-second time-outs
    return reply;
}

// One step of the slow-service day, the rows' columns fetched by the
// caller's table.
void runSlowServiceStep()
{
    QFETCH(QString, step);
    QFETCH(QStringList, messages);
    vq::MainWindow *window = vq::MainWindow::instance();
    vqtest::FakeWsService &service = slowStandIn();
    if (service.port() == 0) {
        QVERIFY(service.start());
        vqtest::FakeWsService::pointClientAt(service.hostUrl());
        window->recreateWsClient();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    }
    for (const char *operation : {"loginStudent", "getTitleList", "changePasswd", "logout", "genericRequest"})
        service.answer(QString::fromLatin1(operation), tooLate());
    vq::FileUser user;
    user.login = QStringLiteral("jana@skola.cz");
    user.login2 = user.login;
    user.id = 4711;
    user.remote = true;
    user.role = QStringLiteral("student");
    user.passwd = QString::fromLatin1(vq::md5Hex(QStringLiteral("tajne")));
    window->setCurrentUser(user, QStringLiteral("tajne"));

    RepaintProbe probe;
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe, 60000));
    vqtest::ModalAnswerer answerer;
    QStringList firstLines;
    for (int i = 0; i < 3; ++i)
        answerer.pushDialog([&firstLines](QWidget *dialog) {
            if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("labelErr")))
                firstLines << label->text();
            return int(QDialog::Accepted);
        });
    std::unique_ptr<SlowServiceWatch> watch;
    if (step == QLatin1String("login")) {
        vq::BasicLoginDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        dialog.login->setText(QStringLiteral("nova.zakyne@skola.cz"));
        dialog.passwd->setText(QStringLiteral("heslo 9"));
        watch.reset(new SlowServiceWatch(&probe));
        QTest::mouseClick(dialog.loginButton, Qt::LeftButton);
        QVERIFY(dialog.result() != QDialog::Accepted);
    } else if (step == QLatin1String("library")) {
        watch.reset(new SlowServiceWatch(&probe));
        std::unique_ptr<vq::StudentTabIndex> library(new vq::StudentTabIndex(0, QString()));
        library->show();
        QTRY_VERIFY_WITH_TIMEOUT(!firstLines.isEmpty(), 60000);
    } else if (step == QLatin1String("password")) {
        vq::ChangePasswd dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog, 60000));
        dialog.oldPasswd->setText(QStringLiteral("tajne"));
        dialog.newPasswd->setText(QStringLiteral("nove tajne"));
        dialog.newPasswd2->setText(QStringLiteral("nove tajne"));
        watch.reset(new SlowServiceWatch(&probe));
        QTest::mouseClick(dialog.butOK, Qt::LeftButton);
    } else {
        // The question answered just before the logout must not stay
        // painted while the logout waits.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Uložit změny?"), QStringLiteral("Uložit změny?"),
                        QMessageBox::Yes | QMessageBox::No, window);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, 60000));
        box.done(QMessageBox::Yes);
        watch.reset(new SlowServiceWatch(&probe));
        window->remoteLogout();
    }
    // Twenty seconds of waiting at 40 ms a paint: a few hundred; a
    // blocked window gets none.
    QVERIFY2(watch->paintsWhileWaiting >= 20, qPrintable(QString::number(watch->paintsWhileWaiting)));
    QVERIFY(watch->menuOpened);
    QVERIFY(watch->waitWindowSeen);
    QCOMPARE(watch->staleBoxSeen, QString());
    QCOMPARE(firstLines, messages);
}

// --- The pupil's library without the service: helpers -------------------

// --- Downloads that fail and files the class reads: helpers -------------

// --- Remembered passwords, the groups page, the questionnaire: helpers --

} // namespace

class TstNetworkDayXvfb : public QObject
{
    Q_OBJECT

private slots:
    // --- The window while the service is slow --------------------------

    // With a service that answers only after the client's time-outs, each
    // step keeps the window painting, shows that it waits, lets Soubor open,
    // and ends in one message that the server did not answer in time.
    void slowServiceDialogs_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("messages");   // first lines of the connection-failure dialogs
        QTest::newRow("pupil login") << "login" << QStringList{QStringLiteral("Server neodpověděl včas.")};
        QTest::newRow("password change") << "password" << QStringList{QStringLiteral("Server neodpověděl včas.")};
    }

    void slowServiceDialogs() { runSlowServiceStep(); }

    void slowServiceWindow_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("Moje tituly")
            << "library"
            << QStringList{QStringLiteral(
                   "Načtení titulů ze serveru neproběhlo, protože server neodpověděl včas (soap_code=-1).")};
        // A logout without an answer says nothing; the question answered
        // before it is gone while it waits.
        QTest::newRow("logout") << "logout" << QStringList();
    }

    void slowServiceWindow() { runSlowServiceStep(); }

    // --- The pupil's library without the service ------------------------

    // --- Downloads that fail and files the class reads ------------------

    // --- Remembered passwords, the groups page, the questionnaire -------

    // --- end of sections ---
};

QTEST_MAIN(TstNetworkDayXvfb)
#include "tst_networkday_xvfb.moc"
