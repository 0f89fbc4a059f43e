// The send button of a test page clicked with the real mouse in player mode:
// a student logged in at the (stand-in) web service has no test assigned,
// a user who is not logged in there is told to log in.

#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "users/BasicLoginDialog.h"
#include "users/SubmitTest.h"
#include "util/RequestToken.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>

// One title window and one generated send button serve both tests, set up once in initTestCase. Qt
// Test runs the slots in the order they are declared, and studentWithoutTest leaves the window
// logged in, so notLoggedInAtService has to stay before it. Each test prepares a login state and
// then compares what clickForAlert returns.
class TstSendButtonXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void notLoggedInAtService();
    void studentWithoutTest();

private:
    // Clicks the button and answers the alert box its script opens; the
    // alert's text, empty when none showed.
    QString clickForAlert();

    vqtest::FakeWsService service;
    int buttonId = 0;
    // Filled by runXdo; clickForAlert returns it as its text, so a failed click shows its reason
    // in the caller's QCOMPARE.
    QString lastXdoError;
};

void TstSendButtonXvfb::initTestCase()
{
    // A skip in initTestCase skips the test functions after it as well.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(service.start());
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    vq::MainWindow::instance();
    QVERIFY(openTitleWindow(QStringLiteral("odeslani"), QStringLiteral("Test"), QStringLiteral("ucitel")));

    // The dialog is never shown: its slot is called directly, and the result tells whether the
    // button was inserted.
    vq::SubmitTest generator(true);
    generator.on_butGen_clicked();
    QCOMPARE(generator.result(), int(QDialog::Accepted));
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(query.exec(QStringLiteral("select id from items where type = 'script'")) && query.next());
    buttonId = query.value(0).toInt();
    // The row in the database is not enough: the item must also be present in the open window.
    QVERIFY(dynamic_cast<vq::ScriptItem *>(window->itemById(buttonId)));
    trigger("actionModePlayer");
    QVERIFY(window->isPlayerMode());
}

QString TstSendButtonXvfb::clickForAlert()
{
    // A login shows the page afresh: the button is looked up each time.
    auto *button = dynamic_cast<vq::ScriptItem *>(window->itemById(buttonId));
    // QVERIFY returns without a value and cannot be used in a function returning QString, so
    // failures travel back as text.
    if (!button)
        return QStringLiteral("no send button on the page");
    window->view()->ensureVisible(button);
    QString alert;
    // An alert box runs its own event loop, in which this timer keeps ticking and can close the
    // box.
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&alert]() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (box && box->isVisible() && alert.isEmpty()) {
                alert = box->text();
                box->done(QMessageBox::Ok);
            }
        }
    });
    poll.start();
    vq::VarnelView *view = window->view();
    // Mapped only after ensureVisible, as scrolling changes where a scene point lies on the
    // screen.
    const QPoint at = view->viewport()->mapToGlobal(view->mapFromScene(button->sceneBoundingRect().center()));
    // With --sync xdotool waits for the pointer to arrive before it clicks.
    if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                        &lastXdoError))
        return QStringLiteral("xdotool: ") + lastXdoError;
    // A timeout needs no check here: alert stays empty and the caller's comparison fails.
    vqtest::waitUntil([&alert]() { return !alert.isEmpty(); });
    return alert;
}

void TstSendButtonXvfb::notLoggedInAtService()
{
    QVERIFY(!window->isWebLoggedIn());
    QCOMPARE(clickForAlert(), QStringLiteral("Pro zadání testu je třeba být přihlášen na síť."));
}

void TstSendButtonXvfb::studentWithoutTest()
{
    const QString password = QStringLiteral("Petrovo heslo 9");
    const QString adminDigest = QString::fromLatin1(vq::md5Hex(QStringLiteral("spravce 1")));
    service.answerText(QStringLiteral("loginStudent"),
                       QStringLiteral("812#spravce.skoly:%1#3:spravce@skola.cz#petr.novak").arg(adminDigest));
    // The handler is queued before studentLogin, which opens the dialog and returns only after it.
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&password](QWidget *shown) {
        auto *dialog = qobject_cast<vq::BasicLoginDialog *>(shown);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->login->setText(QStringLiteral("petr"));
        dialog->passwd->setText(password);
        dialog->loginButton->click();
        return dialog->result();
    });
    QVERIFY(window->studentLogin());
    QCOMPARE(service.requests(QStringLiteral("loginStudent")).size(), 1);
    QVERIFY(window->isWebLoggedIn());
    QCOMPARE(window->userRole(), QStringLiteral("student"));
    // The role is student and no test id is set, so the script ends in its getTestId() <= 0
    // branch.
    QCOMPARE(clickForAlert(), QStringLiteral("Nemáte zadaný žádný test."));
}

QTEST_MAIN(TstSendButtonXvfb)
#include "tst_sendbutton_xvfb.moc"
