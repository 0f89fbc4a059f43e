// Context help: F1 and What's-This queries of a dialog open its page in the
// help viewer, here a stand-in "assistant" placed first on the search path
// that records how it was started and the commands it receives.

#include "FakeAssistant.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileProp.h"
#include "util/HelpAssistant.h"
#include "mainwindow/HelpContext.h"

#include <QFile>
#include <QKeyEvent>
#include <QtTest>

using vqtest::FakeAssistant;

class TestContextHelp : public QObject
{
    Q_OBJECT

    FakeAssistant viewer;

private slots:
    void initTestCase()
    {
        QVERIFY(viewer.isValid());
        vq::MainWindow::instance();
    }

    void init()
    {
        viewer.clear();
        viewer.usePath(true);
    }

    void f1InADialogShowsItsPage()
    {
        vq::HelpContext context(QStringLiteral("pages/prop.html#pageprop"));
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // The result is false although the page opens; among the events tested here, only F1
        // without a page gives true.
        QVERIFY(!context.helpEvent(&f1));
        VQ_WAIT_COMPARE(viewer.input(), FakeAssistant::command(QStringLiteral("pages/prop.html#pageprop")));
        // The arguments are recorded one to a line. Remote control has to be enabled for the
        // viewer to take page commands on its standard input.
        QCOMPARE(QString::fromLocal8Bit(viewer.args()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("-collectionFile"), vq::HelpAssistant::collectionPath(),
                              QStringLiteral("-enableRemoteControl")}));
        QVERIFY(vq::HelpAssistant::collectionPath().endsWith(QStringLiteral("/../help/vq.qhc")));

        // A second request goes to the running viewer.
        QEvent query(QEvent::QueryWhatsThis);
        QVERIFY(!context.helpEvent(&query));
        // The record keeps growing, so the same page asked for twice appears as two commands,
        // while the viewer has started only once.
        VQ_WAIT_COMPARE(viewer.input(), FakeAssistant::command(QStringLiteral("pages/prop.html#pageprop"))
                                            + FakeAssistant::command(QStringLiteral("pages/prop.html#pageprop")));
        QCOMPARE(viewer.starts(), 1);
    }

    void f1InTitlePropertiesShowsItsPage()
    {
        vq::FileProp dialog;
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // Sent straight to the dialog, so the test needs neither a visible window nor the keyboard
        // focus.
        QCoreApplication::sendEvent(&dialog, &f1);
        VQ_WAIT_VERIFY(viewer.input().contains(FakeAssistant::command(QStringLiteral("pages/filemenu.html#prop"))),
                       QString::fromLocal8Bit(viewer.input()));
    }

    void otherEventsOpenNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("result");
        QTest::newRow("another key") << QStringLiteral("pages/a.html") << int(Qt::Key_F2) << false;
        // F1 with nothing to show returns true, unlike the handled F1 above, and must not send a
        // command.
        QTest::newRow("F1 without a page") << QString() << int(Qt::Key_F1) << true;
    }

    void otherEventsOpenNothing()
    {
        QFETCH(QString, page);
        QFETCH(int, key);
        QFETCH(bool, result);
        vq::HelpAssistant assistant;
        vq::HelpContext context(page);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCOMPARE(context.helpEvent(&press), result);
        // Entering What's This mode is not yet a question about anything; only the query event
        // that follows opens a page.
        QEvent enter(QEvent::EnterWhatsThisMode);
        QVERIFY(!context.helpEvent(&enter));
        QEvent other(QEvent::Show);
        QVERIFY(!context.helpEvent(&other));
        QCOMPARE(viewer.input(), QByteArray());
        QVERIFY(viewer.starts() <= 1);
    }

    void closedViewerStartsAgain()
    {
        vq::HelpAssistant assistant;
        assistant.showHelpPage(QStringLiteral("index.html"));
        VQ_WAIT_COMPARE(viewer.input(), FakeAssistant::command(QStringLiteral("index.html")));
        // Set before the request, since the viewer quits on the command that comes next.
        viewer.quitAfterNextCommand(true);
        assistant.showHelpPage(QStringLiteral("pages/a.html"));
        // The end of the process has to be noticed first, or the next page would go to a viewer
        // that is closing.
        VQ_WAIT_VERIFY(!assistant.isRunning(), QString::fromLatin1(viewer.input()));
        viewer.quitAfterNextCommand(false);
        assistant.showHelpPage(QStringLiteral("pages/b.html#x"));
        VQ_WAIT_COMPARE(viewer.starts(), 2);
        // The record still holds the commands of the first viewer, so only its end is compared.
        VQ_WAIT_VERIFY(viewer.input().endsWith(FakeAssistant::command(QStringLiteral("pages/b.html#x"))),
                       QString::fromLatin1(viewer.input()));
    }

    void missingViewerIsReportedAndTriedAgain()
    {
        viewer.usePath(false);
        // Answers the error messages, which would otherwise wait for a user and stop the test.
        vqtest::ModalAnswerer answers;
        vq::HelpAssistant assistant;
        assistant.showHelpPage(QStringLiteral("index.html"));
        assistant.showHelpPage(QStringLiteral("index.html"));
        // Two requests give two messages: a failed start is not remembered, so the viewer is tried
        // again each time.
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.last().title, QStringLiteral("Assistant"));
        QCOMPARE(answers.last().text, QStringLiteral("Unable to launch Qt Assistant (assistant)"));
        QVERIFY(!assistant.isRunning());
    }
};

QTEST_MAIN(TestContextHelp)
#include "tst_contexthelp.moc"
