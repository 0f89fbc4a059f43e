// Context help: F1 and What's-This queries of a dialog open its page in the
// help viewer, here a stand-in "assistant" placed first on the search path
// that records how it was started and the commands it receives.

#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "mainwindow/MainWindow.h"
#include "titledb/FileProp.h"
#include "util/HelpAssistant.h"
#include "util/HelpContext.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char *const fakeAssistant =
    "#!/bin/bash\n"
    "d=$(dirname \"$0\")\n"
    "echo start >> \"$d/starts\"\n"
    "printf '%s\\n' \"$@\" > \"$d/args\"\n"
    "while IFS= read -r -d '' command; do\n"
    "  printf '%s\\0' \"$command\" >> \"$d/input\"\n"
    "  [ -f \"$d/quit\" ] && exit 0\n"
    "done\n";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray command(const QString &page)
{
    QByteArray bytes = "SetSource qthelp://" + vq::HelpAssistant::helpNamespace().toLatin1() + "/help/"
                       + page.toLocal8Bit();
    bytes.append('\0');
    return bytes;
}

} // namespace

class TestContextHelp : public QObject
{
    Q_OBJECT

    QTemporaryDir viewerDir;
    QTemporaryDir emptyDir;
    QByteArray originalPath;

    QString recorded(const char *name) const { return viewerDir.filePath(QLatin1String(name)); }
    int starts() const { return readAll(recorded("starts")).count("start"); }
    void useViewer(bool present)
    {
        // Without the stand-in, nothing else on the system may answer either.
        qputenv("PATH", present ? viewerDir.path().toLocal8Bit() + ':' + originalPath : emptyDir.path().toLocal8Bit());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(viewerDir.isValid() && emptyDir.isValid());
        originalPath = qgetenv("PATH");
        QFile script(viewerDir.filePath(QStringLiteral("assistant")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(fakeAssistant);
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        vq::MainWindow::instance();
    }

    void init()
    {
        for (const char *name : {"starts", "args", "input", "quit"})
            QFile::remove(recorded(name));
        useViewer(true);
    }

    void f1InADialogShowsItsPage()
    {
        vq::HelpContext context(QStringLiteral("pages/prop.html#pageprop"));
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QVERIFY(!context.helpEvent(&f1));
        VQ_WAIT_COMPARE(readAll(recorded("input")), command(QStringLiteral("pages/prop.html#pageprop")));
        QCOMPARE(QString::fromLocal8Bit(readAll(recorded("args"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 QStringList({QStringLiteral("-collectionFile"), vq::HelpAssistant::collectionPath(),
                              QStringLiteral("-enableRemoteControl")}));
        QVERIFY(vq::HelpAssistant::collectionPath().endsWith(QStringLiteral("/../help/vq.qhc")));

        // A second request goes to the running viewer.
        QEvent query(QEvent::QueryWhatsThis);
        QVERIFY(!context.helpEvent(&query));
        VQ_WAIT_COMPARE(readAll(recorded("input")),
                        command(QStringLiteral("pages/prop.html#pageprop")) + command(QStringLiteral("pages/prop.html#pageprop")));
        QCOMPARE(starts(), 1);
    }

    void f1InTitlePropertiesShowsItsPage()
    {
        vq::FileProp dialog;
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &f1);
        VQ_WAIT_VERIFY(readAll(recorded("input")).contains(command(QStringLiteral("pages/filemenu.html#prop"))),
                       QString::fromLocal8Bit(readAll(recorded("input"))));
    }

    void otherEventsOpenNothing_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("result");
        QTest::newRow("another key") << QStringLiteral("pages/a.html") << int(Qt::Key_F2) << false;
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
        QEvent enter(QEvent::EnterWhatsThisMode);
        QVERIFY(!context.helpEvent(&enter));
        QEvent other(QEvent::Show);
        QVERIFY(!context.helpEvent(&other));
        QCOMPARE(readAll(recorded("input")), QByteArray());
        QVERIFY(!QFile::exists(recorded("starts")) || starts() <= 1);
    }

    void closedViewerStartsAgain()
    {
        vq::HelpAssistant assistant;
        assistant.showHelpPage(QStringLiteral("index.html"));
        VQ_WAIT_COMPARE(readAll(recorded("input")), command(QStringLiteral("index.html")));
        QFile quit(recorded("quit"));
        QVERIFY(quit.open(QIODevice::WriteOnly));
        quit.close();
        assistant.showHelpPage(QStringLiteral("pages/a.html"));
        VQ_WAIT_VERIFY(!assistant.isRunning(), QString::fromLatin1(readAll(recorded("input"))));
        QFile::remove(recorded("quit"));
        assistant.showHelpPage(QStringLiteral("pages/b.html#x"));
        VQ_WAIT_COMPARE(starts(), 2);
        VQ_WAIT_VERIFY(readAll(recorded("input")).endsWith(command(QStringLiteral("pages/b.html#x"))),
                       QString::fromLatin1(readAll(recorded("input"))));
    }

    void missingViewerIsReportedAndTriedAgain()
    {
        useViewer(false);
        vqtest::ModalAnswerer answers;
        vq::HelpAssistant assistant;
        assistant.showHelpPage(QStringLiteral("index.html"));
        assistant.showHelpPage(QStringLiteral("index.html"));
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.last().title, QStringLiteral("Assistant"));
        QCOMPARE(answers.last().text, QStringLiteral("Unable to launch Qt Assistant (assistant)"));
        QVERIFY(!assistant.isRunning());
    }
};

QTEST_MAIN(TestContextHelp)
#include "tst_contexthelp.moc"
