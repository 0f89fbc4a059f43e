// Page scripts on the X display: a teacher logged in at the (stand-in) web
// service publishes the shown page as a test (the real "Zadání testu"
// dialog, its button pressed with the real mouse, the value of the service
// shown in the script's alert), and a picture too large to be made is
// refused with a message read from the screen.

#include "FakeWsService.h"
#include "ScreenText.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/GenericRequest.h"
#include "script/ScriptHost.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "users/AssignTest.h"
#include "util/LinkText.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDateTimeEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

// Qt Test runs the slots in the order they are declared: initTestCase() starts the service and
// opens the title, and both tests then use that one window. teacherPublishes() logs its teacher
// out at its end, so oversizePicture() starts with no user set.
class TstScriptPubTestXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void teacherPublishes();
    void oversizePicture();

private:
    vqtest::FakeWsService service;
};

void TstScriptPubTestXvfb::initTestCase()
{
    // A skip in initTestCase() skips the tests after it as well. They move the real pointer and
    // read the real screen, which another platform plugin cannot give them.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(service.start());
    // The order matters: the address can be asked for once the service runs, and the client is
    // made anew at the end, when the address is already in place.
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    vq::MainWindow::instance();
    QVERIFY(openTitleWindow(QStringLiteral("testy"), QStringLiteral("Testy"), QStringLiteral("ucitel")));
    window->recreateWsClient();
}

void TstScriptPubTestXvfb::teacherPublishes()
{
    vq::FileUser user;
    user.login = QStringLiteral("jana@skola.cz");
    user.id = 3;
    user.remote = true;
    user.role = QStringLiteral("teacher");
    user.passwd = QStringLiteral("tajne");
    // The teacher is set twice, in the window and in the program's credentials. Both are put back
    // at the end of the test.
    window->setCurrentUser(user, user.passwd);
    vq::UserCredentials credentials;
    credentials.login = user.login;
    credentials.password = user.passwd;
    vq::setCurrentUser(credentials);
    vq::GenericResult groups;
    // Two groups as "id:name", parted by "#". The dialog has to show them as "12 - Třída A" and
    // "13 - Třída B" and keep the id as the data of the entry.
    groups.str = QStringLiteral("12:Třída A#13:Třída B");
    service.answerRecords({groups});
    service.answerInteger(QStringLiteral("pubTest"), 4711);

    const int ord = vq::openTitle->activePageOrd();
    const int pageId = vq::openTitle->activePageId();
    const vq::FilePage *page = vq::openTitle->cachedPage(pageId);
    QVERIFY(page);
    const QDateTime start(QDate(2027, 3, 4), QTime(8, 15, 0));

    QStringList entries;
    QString alert;
    QString problem;
    bool pressed = false;
    QTimer poll;
    poll.setInterval(50);
    // run() does not return while the dialog or the alert is open, so a timer served by their
    // event loops has to answer them. The lambda holds references to the locals above; poll is
    // declared after them and so is destroyed first, also on an early return.
    connect(&poll, &QTimer::timeout, this, [&]() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<vq::AssignTest *>(top);
            if (dialog && dialog->isVisible() && !pressed) {
                // Set before anything else, so that a later tick that still finds the dialog open
                // does not fill it in and click again.
                pressed = true;
                auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxGroup"));
                for (int i = 0; i < combo->count(); ++i)
                    entries << combo->itemText(i);
                // Chosen by its id and not by its place: 13 is the second entry, so a dialog that
                // sent its preselected first group would fail the check of groupId.
                combo->setCurrentIndex(combo->findData(13));
                dialog->findChild<QDateTimeEdit *>(QStringLiteral("validFrom"))->setDateTime(start);
                dialog->findChild<QSpinBox *>(QStringLiteral("durationHours"))->setValue(1);
                dialog->findChild<QSpinBox *>(QStringLiteral("durationMinutes"))->setValue(30);
                dialog->findChild<QSpinBox *>(QStringLiteral("durationSeconds"))->setValue(0);
                auto *button = dialog->findChild<QPushButton *>(QStringLiteral("butAssign"));
                // xdotool works in screen coordinates, so the button's centre is mapped out of the
                // widget. "--sync" makes it wait for the pointer to arrive before it clicks.
                const QPoint at = button->mapToGlobal(button->rect().center());
                // When xdotool fails nobody presses the button; rejecting the dialog lets run()
                // return, and the test then fails on the text in problem instead of hanging.
                if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                                     QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                                    &problem))
                    dialog->reject();
            }
            auto *box = qobject_cast<QMessageBox *>(top);
            // Takes the text of the first box and closes it, which lets q.alert return. A later
            // box would be left alone, because alert is no longer empty.
            if (box && box->isVisible() && alert.isEmpty()) {
                alert = box->text();
                box->done(QMessageBox::Ok);
            }
        }
    });
    poll.start();
    vq::ScriptHost host(1);
    // pubTest runs first, dialog included, and its return value becomes the text of the alert.
    // That is how 4711 gets from the service to the screen.
    host.run(QStringLiteral("q.alert(q.pubTest('cz/titul.vq', %1, '1;2', 'Test 1'))").arg(ord));
    VQ_WAIT_VERIFY(!alert.isEmpty(), QStringLiteral("dialog pressed: %1, xdotool: %2").arg(pressed).arg(problem));
    poll.stop();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(entries, (QStringList{QStringLiteral("12 - Třída A"), QStringLiteral("13 - Třída B")}));
    QCOMPARE(alert, QStringLiteral("4711"));
    const QList<vqtest::FakeWsService::Request> sent = service.requests(QStringLiteral("pubTest"));
    QCOMPARE(sent.size(), 1);
    const vqtest::FakeWsService::Request &request = sent.first();
    QCOMPARE(request.value(QStringLiteral("groupId")), QStringLiteral("13"));
    QCOMPARE(request.value(QStringLiteral("pageOrd")), QString::number(ord));
    QCOMPARE(request.value(QStringLiteral("validFrom")), QStringLiteral("2027-03-04 08:15:00"));
    // validTo carries the duration and not an end time: 1 hour, 30 minutes and 0 seconds go out as
    // "01:30:00", while validFrom is a full date and time.
    QCOMPARE(request.value(QStringLiteral("validTo")), QStringLiteral("01:30:00"));
    QCOMPARE(request.value(QStringLiteral("pageId")), QString::number(pageId));
    QCOMPARE(request.value(QStringLiteral("pageSyncId")).toLatin1(), vq::encodeLinkText(page->syncId));
    window->setCurrentUser(vq::FileUser(), QString());
    vq::setCurrentUser(vq::UserCredentials());
}

void TstScriptPubTestXvfb::oversizePicture()
{
    const QString folder = titleFolder + QStringLiteral("/images/user_images");
    // Counted before the script runs, so that the comparison at the end shows that no row was
    // added, whatever the title held already.
    const int items = readBack(QStringLiteral("select count(*) from items;")).trimmed().toInt();
    QString title;
    QString read;
    bool textRead = false;
    bool busy = false;
    QTimer poll;
    poll.setInterval(50);
    connect(&poll, &QTimer::timeout, this, [&]() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (!box || !box->isVisible() || busy || !title.isEmpty())
                continue;
            // title stays empty until the screen has been read, so it cannot keep out a tick that
            // comes during the reading. busy does that, and one box is read once.
            busy = true;
            // The text is looked for on the screen inside the frame of the box, so the box has to
            // stay open until this returns; done() comes after it.
            textRead = vqtest::waitForScreenText(box->frameGeometry(),
                                                 {QStringLiteral("Vytvářený obrázek je moc velký.")}, &read);
            title = box->windowTitle();
            box->done(QMessageBox::Ok);
            busy = false;
        }
    });
    poll.start();
    vq::ScriptHost host(1);
    // One pixel wider than 6400 with a height of just 10: the width alone has to be enough for the
    // refusal.
    host.run(QStringLiteral("q.newImg(0, 0, 6401, 10)"));
    VQ_WAIT_VERIFY(!title.isEmpty(), QStringLiteral("no message box"));
    poll.stop();
    QCOMPARE(title, QStringLiteral("Příliš velký obrázek"));
    QVERIFY2(textRead, qPrintable(read));
    // The refusal must come before anything is stored: neither a picture file in the folder nor a
    // row in items.
    QVERIFY(QDir(folder).entryList({QStringLiteral("newimage*")}, QDir::Files).isEmpty());
    QCOMPARE(readBack(QStringLiteral("select count(*) from items;")).trimmed().toInt(), items);
}

QTEST_MAIN(TstScriptPubTestXvfb)
#include "tst_scriptpubtest_xvfb.moc"
