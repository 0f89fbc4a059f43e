// Context help of the real program on an X display: the folvex binary runs
// on a demo title with the help collection the build lays out beside it;
// F1 in its main window starts the real help viewer ("assistant") and
// shows the window's page, read off the screen by Czech OCR. Quitting the
// program ends the viewer.
#include "RunWithTimeout.h"
#include "TessdataStage.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"
#include "WmClose.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

#include <signal.h>

namespace {

// Small letters and digits only, without accents: OCR reads accents and
// punctuation less surely than letters.
QString plainText(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D).toLower();
    QString plain;
    for (const QChar c : decomposed)
        if (c.isLetterOrNumber())
            plain += c;
    return plain;
}

bool processGone(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return true;
    // A finished child that nobody has waited for yet is a zombie ("Z").
    const QByteArray line = status.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

} // namespace

class TestContextHelpXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void f1ShowsTheWindowsPage_data();
    void f1ShowsTheWindowsPage();
    void quittingEndsTheHelpViewer();

private:
    bool xdo(const QStringList &args);
    // Gives the window the focus and presses the key until done() holds. A
    // key pressed just after a focus change may still reach the window that
    // had the focus before, so a press that has shown no effect for a while
    // is made again, within the one deadline.
    bool pressUntil(const QString &window, const QString &key, const std::function<bool()> &done);
    // The visible window of the program with that whole name; empty when
    // there is none now.
    QString programWindow(const QString &name);
    // Every visible window of the program with that whole name.
    QStringList programWindows(const QString &name);
    // The first visible window of the criteria; empty when none came in
    // time (lastError then says what the program showed).
    QString findWindow(const QStringList &criteria, const QString &what);
    // The names of the program's visible windows; with hidden ones too,
    // those marked as such (a modal window that is not shown still blocks
    // the others).
    QString programWindowNames(bool withHidden = false);
    // What OCR reads in the part of the screen; empty when it failed.
    QString screenText(const QRect &area);
    // Whether the text read in the window holds every one of wanted; what
    // was read is left in lastRead.
    bool windowShows(const QString &window, const QStringList &wanted);

    QTemporaryDir box;
    QString tessdata;
    std::unique_ptr<QProcess> program;
    QString mainWindow;
    QString viewerWindow;
    qint64 viewerPid = 0;
    QString lastError;
    QString lastRead;
};

void TestContextHelpXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(box.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("assistant")).isEmpty(),
             "the help viewer \"assistant\" is not on the search path");
    // Where the program looks for its collection: "help" beside its folder.
    const QString collection =
        QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).absolutePath() + QStringLiteral("/../help/vq.qhc");
    QVERIFY2(QFileInfo(collection).isFile(), qPrintable(collection));
    tessdata = box.filePath(QStringLiteral("tessdata"));
    QString problem;
    QVERIFY2(vqtest::stageTessdata(tessdata, {QStringLiteral("ces")}, &problem), qPrintable(problem));

    const QString titlePath = box.filePath(QStringLiteral("demo/demo.vq"));
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {titlePath}, vqtest::waitMs, nullptr,
                                            &err, &lastError);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("make-demo-title: exit %1 %2 %3").arg(code).arg(err, lastError)));
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}));

    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));
    mainWindow = findWindow({QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                             QStringLiteral("^Folvex - demo\\.vq$")},
                            QStringLiteral("the main window"));
    QVERIFY2(!mainWindow.isEmpty(), qPrintable(lastError));
}

void TestContextHelpXvfb::cleanupTestCase()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    // A viewer that outlived a failed run of the program.
    if (viewerPid > 0 && !processGone(viewerPid))
        ::kill(pid_t(viewerPid), SIGKILL);
}

bool TestContextHelpXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastError);
}

QString TestContextHelpXvfb::programWindowNames(bool withHidden)
{
    QStringList visible;
    if (!program || !vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                        QString::number(program->processId())},
                                       &visible))
        return QString();
    QStringList ids = visible;
    if (withHidden && !vqtest::xdoSearch({QStringLiteral("--pid"), QString::number(program->processId())}, &ids))
        ids = visible;
    QStringList names;
    for (const QString &id : qAsConst(ids)) {
        QString name;
        vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, vqtest::waitMs,
                               &name, nullptr, nullptr);
        if (!visible.contains(id)) {
            // Qt's own helper windows have no name.
            if (name.trimmed().isEmpty())
                continue;
            name = name.trimmed() + QStringLiteral(" (hidden)");
        }
        names << QLatin1Char('"') + name.trimmed() + QLatin1Char('"');
    }
    return names.join(QStringLiteral(", "));
}

QString TestContextHelpXvfb::findWindow(const QStringList &criteria, const QString &what)
{
    QStringList ids;
    QString problem;
    if (vqtest::waitUntil([&]() { return vqtest::xdoSearch(criteria, &ids, &problem) && !ids.isEmpty(); }))
        return ids.first();
    lastError = QStringLiteral("no %1; the program showed: %2").arg(what, programWindowNames());
    if (!problem.isEmpty())
        lastError += QStringLiteral("; xdotool: ") + problem;
    return QString();
}

QString TestContextHelpXvfb::screenText(const QRect &area)
{
    static QTemporaryDir shots;
    const QString part = shots.filePath(QStringLiteral("part.png"));
    const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    // Enlarged: OCR reads the page's text far better so. Each reading takes
    // another size, as OCR misses a line at one size now and then.
    static int reading = 0;
    static const int scales[] = {2, 3};
    const int scale = scales[reading++ % 2];
    const QImage shot = screen.copy(area);
    if (shot.isNull() || !shot.scaled(shot.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(part)) {
        lastError = QStringLiteral("no screen shot");
        return QString();
    }
    QString out;
    if (vqtest::runWithTimeout(QStringLiteral("tesseract"),
                               {QStringLiteral("--tessdata-dir"), tessdata, part, QStringLiteral("stdout"),
                                QStringLiteral("-l"), QStringLiteral("ces")},
                               vqtest::waitMs, &out, nullptr, &lastError)
        != 0)
        return QString();
    return out;
}

bool TestContextHelpXvfb::windowShows(const QString &window, const QStringList &wanted)
{
    QString problem;
    // Above the program's windows, which may have come up after it.
    vqtest::runXdo({QStringLiteral("windowraise"), window}, &problem);
    const QRect area = vqtest::xdoWindowRect(window, &problem);
    lastRead = area.isEmpty() ? QString() : screenText(area);
    if (lastRead.isEmpty()) {
        lastRead = QStringLiteral("(nothing: %1 %2)").arg(problem, lastError);
        return false;
    }
    const QString plain = plainText(lastRead);
    for (const QString &text : wanted)
        if (!plain.contains(plainText(text)))
            return false;
    return true;
}

bool TestContextHelpXvfb::pressUntil(const QString &window, const QString &key, const std::function<bool()> &done)
{
    QElapsedTimer total;
    total.start();
    while (total.elapsed() < vqtest::waitMs) {
        QString problem;
        // A click on the window's margin makes the program take the focus
        // there itself, as when a user clicks into a dialog.
        vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("--sync"),
                        QStringLiteral("4"), QStringLiteral("4")},
                       &problem);
        vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &problem);
        vqtest::runXdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, &problem);
        vqtest::runXdo(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers")} + key.split(QLatin1Char(' ')),
                       &problem);
        if (vqtest::waitUntil(done, 15000))
            return true;
    }
    return done();
}

QString TestContextHelpXvfb::programWindow(const QString &name)
{
    const QStringList ids = programWindows(name);
    return ids.isEmpty() ? QString() : ids.first();
}

QStringList TestContextHelpXvfb::programWindows(const QString &name)
{
    QStringList ids;
    if (!vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                            QString::number(program->processId()), QStringLiteral("--name"),
                            QLatin1Char('^') + name + QLatin1Char('$')},
                           &ids))
        return QStringList();
    return ids;
}

void TestContextHelpXvfb::f1ShowsTheWindowsPage_data()
{
    QTest::addColumn<QString>("openKeys");     // the keys that open the window; none for the main window
    QTest::addColumn<QString>("choiceWindow"); // a window on the way, answered with Return
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QStringList>("pageTexts");   // the page's heading and a line of its own
    QTest::newRow("main window") << QString() << QString() << QString()
                                 << QStringList{QStringLiteral("Nápověda programu Folvex"),
                                                QStringLiteral("otevře stránku nápovědy k tomuto oknu")};
    QTest::newRow("go-to-page dialog") << QStringLiteral("ctrl+j") << QString() << QStringLiteral("Folvex - Skok")
                                       << QStringList{QStringLiteral("Skok na stranu"),
                                                      QStringLiteral("Potvrzením se skok uloží do položky")};
    // The search asks first what to search: all objects lists them in the
    // object manager's search window (the printed text's search has no page).
    QTest::newRow("object search") << QStringLiteral("ctrl+f") << QStringLiteral("Prohledat") << QStringLiteral("Vyhledávání")
                                   << QStringList{QStringLiteral("Hledání objektů"),
                                                  QStringLiteral("Okno hledání vypisuje nalezené položky")};
}

void TestContextHelpXvfb::f1ShowsTheWindowsPage()
{
    QFETCH(QString, openKeys);
    QFETCH(QString, choiceWindow);
    QFETCH(QString, windowName);
    QFETCH(QStringList, pageTexts);
    QVERIFY(!mainWindow.isEmpty());

    QString window = mainWindow;
    if (!openKeys.isEmpty()) {
        const QString firstWindow = choiceWindow.isEmpty() ? windowName : choiceWindow;
        QString shown;
        QVERIFY2(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow}), qPrintable(lastError));
        QVERIFY2(xdo(QStringList{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                                 QStringLiteral("200")}
                     + openKeys.split(QLatin1Char(' '))),
                 qPrintable(lastError));
        VQ_WAIT_VERIFY(!(shown = programWindow(firstWindow)).isEmpty(), programWindowNames());
        if (!choiceWindow.isEmpty()) {
            // "Všechny objekty": the second choice, below the preset one.
            const bool answered = pressUntil(shown, QStringLiteral("Down Return"), [&]() {
                return !programWindow(windowName).isEmpty() && programWindow(choiceWindow).isEmpty();
            });
            QVERIFY2(answered, qPrintable(programWindowNames()));
        }
        window = programWindow(windowName);
        QVERIFY2(!window.isEmpty(), qPrintable(programWindowNames()));
    }

    // The viewer started by the first F1 shows the later pages too.
    QString viewer;
    const bool shown = pressUntil(window, QStringLiteral("F1"), [&]() {
        QStringList ids;
        if (!vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--classname"),
                                QStringLiteral("^assistant$")},
                               &ids)
            || ids.isEmpty())
            return false;
        viewer = ids.first();
        return windowShows(viewer, pageTexts);
    });
    QVERIFY2(!viewer.isEmpty(), qPrintable(QStringLiteral("no help viewer window; the program showed: ")
                                           + programWindowNames()));
    QVERIFY2(shown, qPrintable(QStringLiteral("wanted %1; read last: %2")
                                   .arg(pageTexts.join(QStringLiteral(", ")), lastRead.simplified())));
    if (viewerWindow.isEmpty()) {
        viewerWindow = viewer;
        QString pid;
        QCOMPARE(vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowpid"), viewer},
                                        vqtest::waitMs, &pid, nullptr, &lastError),
                 0);
        viewerPid = pid.trimmed().toLongLong();
        QVERIFY2(viewerPid > 0, qPrintable(pid));
    }
    QCOMPARE(viewer, viewerWindow);

    if (window != mainWindow) {
        // Every window of that name goes, as a user closes them one by one:
        // on a busy machine a key pressed again while the program was slow
        // to answer can have opened the window twice. Only the one on top
        // takes a close (the program drops a close for a window that a modal
        // one above it blocks), and the search does not say which that is:
        // each round asks every one of them.
        QElapsedTimer closing;
        closing.start();
        QStringList open;
        while (!(open = programWindows(windowName)).isEmpty() && closing.elapsed() < vqtest::waitMs) {
            // A window that went since the search refuses the message; the
            // next round sees what is left.
            for (const QString &id : qAsConst(open))
                vqtest::closeLikeWindowManager(id.toULong());
            vqtest::waitUntil([&]() { return programWindows(windowName) != open; }, 15000);
        }
        QVERIFY2(programWindow(windowName).isEmpty(), qPrintable(programWindowNames(true)));
    }
}

void TestContextHelpXvfb::quittingEndsTheHelpViewer()
{
    QVERIFY(!mainWindow.isEmpty());
    QVERIFY2(viewerPid > 0, "no help viewer was started");
    QVERIFY(!processGone(viewerPid));
    const bool ended = pressUntil(mainWindow, QStringLiteral("ctrl+q"),
                                  [&]() { return program->state() == QProcess::NotRunning; });
    QVERIFY2(ended, qPrintable(QStringLiteral("the program did not end on Ctrl+Q; it showed: ")
                               + programWindowNames()));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    VQ_WAIT_VERIFY(processGone(viewerPid), QStringLiteral("the help viewer %1 still runs").arg(viewerPid));
}

QTEST_MAIN(TestContextHelpXvfb)
#include "tst_contexthelp_xvfb.moc"
