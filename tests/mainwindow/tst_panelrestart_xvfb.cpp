// The panels across real restarts of the program on an X display: the
// folvex binary runs as a child process with the sandbox's settings, is
// driven through xdotool, quits with Ctrl+Q and starts again; the settings
// file is read as it lies on disk. The touch-interface switch of the
// quick-launch bar ends the program in the same way.
#include "RunWithTimeout.h"
#include "../titledb/SqliteCli.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "XdoSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Writes panel settings with QSettings, starts the Folvex binary on a demo title, drives its
// windows with xdotool and then checks the window places, the settings file and the title's rows.
// Settings have to be written before startProgram(), because the child reads them in its own
// process, and they are read back after the child has ended. The helpers share two members:
// program, the running child, and lastError, the text of the latest failure, which the cases
// print. The demo title and the settings file are common to the cases, so a case sets the keys it
// depends on itself.
class TestPanelRestartXvfb : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the cases; a skip or a failed check here keeps all of them
    // from running.
    void initTestCase();
    void cleanup();
    void floatingBarPlaceComesBack();
    void touchSwitchEndsProgram_data();
    void touchSwitchEndsProgram();

private:
    // Starts the program on the demo title; the id of its main window, or
    // empty (lastError says what was shown instead).
    QString startProgram();
    // Ctrl+Q to the window, then waits for the program to end.
    bool quitProgram(const QString &window);
    // Runs one xdotool command; on false, lastError holds the reason, so callers print it at once.
    bool xdo(const QStringList &args);
    // An empty rectangle means that the geometry could not be read.
    QRect windowRect(const QString &window);
    // The visible windows of the running program with their places.
    QHash<QString, QRect> programWindows();
    QByteArray settingsFile() const;
    // The names and places of the running program's visible windows.
    QStringList windowNames();
    // Waits for the visible window of that whole name, gives it the focus
    // and presses Return; false (lastError says why) when it did not come.
    bool confirmWindow(const QString &name);
    // Has to be called before startProgram() to have an effect on that run.
    void writeSetting(const QString &key, const QVariant &value);

    // Holds the demo title; the folder is removed together with the test object.
    QTemporaryDir box;
    QString titlePath;
    // Null between cases. The window helpers dereference it without a check, so they may be called
    // only after startProgram().
    std::unique_ptr<QProcess> program;
    // Overwritten by the next failing helper, so it has to be read right after the call that
    // returned false or empty.
    QString lastError;
};

void TestPanelRestartXvfb::initTestCase()
{
    // xdotool talks to an X server, so under another platform plugin, such as offscreen, it would
    // find no windows.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(box.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    // Made once for the whole run: locks saved by one row of touchSwitchEndsProgram are still
    // there for what runs later.
    titlePath = box.filePath(QStringLiteral("demo/demo.vq"));
    QString err;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {titlePath}, vqtest::waitMs, nullptr,
                                            &err, &lastError);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("make-demo-title: exit %1 %2 %3").arg(code).arg(err, lastError)));
    // Parks the pointer near the screen corner and at the same time proves that xdotool works
    // before a case depends on it.
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}));
}

// Runs after each case and data row, also when a check failed in the middle, so a child left open
// does not stay on the display for the next one.
void TestPanelRestartXvfb::cleanup()
{
    // The pointer is still null if the case ended before it started the program.
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

// Passes lastError on to runXdo, so a failed command leaves its reason where the checks look for
// it.
bool TestPanelRestartXvfb::xdo(const QStringList &args)
{
    return vqtest::runXdo(args, &lastError);
}

QString TestPanelRestartXvfb::startProgram()
{
    // A second call replaces the process object of the first run, which quitProgram() has ended by
    // then; QProcess kills a child that still runs when it is destroyed.
    program.reset(new QProcess);
    // The child's own output appears in the test log, which helps when a start fails.
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder, as the other real-program tests.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    if (!program->waitForStarted(vqtest::waitMs)) {
        lastError = program->errorString();
        return QString();
    }
    QStringList ids;
    QString problem;
    // Anchored at both ends and with the dot escaped, so only the exact title matches. The search
    // goes by name over the whole display, not by process, so an earlier run must have ended
    // first.
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("^Folvex - demo\\.vq$")};
    // A started process has no window yet; the search is repeated until one turns up or the wait
    // runs out.
    if (!vqtest::waitUntil([&]() { return vqtest::xdoSearch(criteria, &ids, &problem) && !ids.isEmpty(); })) {
        lastError = QStringLiteral("no main window; xdotool: ") + problem;
        return QString();
    }
    return ids.first();
}

bool TestPanelRestartXvfb::quitProgram(const QString &window)
{
    // xdotool sends keys to the window that has the focus, so the focus must have arrived (--sync)
    // before Ctrl+Q is typed.
    if (!xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window})
        || !xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+q")}))
        return false;
    // waitForFinished() also returns false for a process that has already ended, so the state is
    // asked first; otherwise a quick exit would count as a timeout.
    if (program->state() != QProcess::NotRunning && !program->waitForFinished(vqtest::waitMs)) {
        lastError = QStringLiteral("the program did not end on Ctrl+Q");
        return false;
    }
    // Tells a crash from an ordinary end; the exit code is not looked at here, unlike in
    // touchSwitchEndsProgram.
    return program->exitStatus() == QProcess::NormalExit;
}

// Reads the KEY=value lines that xdotool prints with --shell. "X=300" has its sign at index 1 and
// is stored as 300 under "X".
QRect TestPanelRestartXvfb::windowRect(const QString &window)
{
    QString out;
    if (vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window},
                               vqtest::waitMs, &out, nullptr, &lastError)
        != 0)
        return QRect();
    QHash<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines without a sign or without a name before it.
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    // A missing key reads as 0, so output without WIDTH or HEIGHT gives an empty rectangle, which
    // callers can test with isEmpty().
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// Looks windows up by the child's process id, keyed by window id. A failed search gives an empty
// table, which the polling callers take as "not yet".
QHash<QString, QRect> TestPanelRestartXvfb::programWindows()
{
    QStringList ids;
    QHash<QString, QRect> places;
    if (!vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                            QString::number(program->processId())},
                           &ids, &lastError))
        return places;
    for (const QString &id : qAsConst(ids))
        places.insert(id, windowRect(id));
    return places;
}

// Meant for failure messages: one text for each window, such as "Folvex - demo.vq" at 0,0
// 1024x768.
QStringList TestPanelRestartXvfb::windowNames()
{
    QStringList names;
    const QHash<QString, QRect> shown = programWindows();
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        QString name;
        // The result is ignored on purpose of the message: a window whose name cannot be read is
        // still listed, with an empty name and its place.
        vqtest::runWithTimeout(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), it.key()}, vqtest::waitMs,
                               &name, nullptr, nullptr);
        names << QStringLiteral("\"%1\" at %2,%3 %4x%5")
                     .arg(name.trimmed())
                     .arg(it.value().x())
                     .arg(it.value().y())
                     .arg(it.value().width())
                     .arg(it.value().height());
    }
    return names;
}

// Asks QSettings only for the path and reads the raw bytes, so the checks see the stored text
// itself. A file that cannot be opened gives an empty array.
QByteArray TestPanelRestartXvfb::settingsFile() const
{
    QFile file(QSettings(QStringLiteral("Quorvel"), QStringLiteral("Folvex")).fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestPanelRestartXvfb::writeSetting(const QString &key, const QVariant &value)
{
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    store.setValue(key, value);
    // Puts the value on disk now, since the reader is another process.
    store.sync();
}

void TestPanelRestartXvfb::floatingBarPlaceComesBack()
{
    // The navigation bar alone in the bottom area and no status bar below
    // it, so its handle lies at the window's bottom left corner.
    writeSetting(QStringLiteral("userpref"), QStringLiteral("acShowStatusBar=0"));
    // Entries are parted by "#", each a bar name, a colon and its state: "docked&" with an area,
    // or "float&x,y&" with an orientation.
    writeSetting(QStringLiteral("panelPos"),
                 QStringLiteral("QuickLaunchPanel:docked&top#GraphicsToolBar:docked&top#ColPalToolBar:docked&top#"
                                "TrashPanel:docked&top#NavigPanel:docked&bottom"));
    QString window = startProgram();
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    const QRect rect = windowRect(window);
    QVERIFY2(!rect.isEmpty(), qPrintable(lastError));
    // Taken before the drag, so that a window id absent from it must belong to the bar that came
    // loose.
    const QHash<QString, QRect> before = programWindows();

    // Dragged by its handle into the middle of the window, away from every
    // tool bar area: it floats there.
    const QPoint handle(rect.left() + 4, rect.bottom() - 25);
    // For a window of 1024x768 at 0,0 the drag goes from 4,742 to 511,383, because QRect::bottom()
    // is 767 there.
    const QPoint drop = rect.center();
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(handle.x()),
                  QString::number(handle.y())}),
             qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("mousedown"), QStringLiteral("1")}), qPrintable(lastError));
    // Moves in twenty steps with the button held, as a single jump may not be taken for a drag. At
    // i = 20 the factor is 1, so the last step lands exactly on the drop point.
    for (int i = 1; i <= 20; ++i) {
        const QPoint at = handle + (drop - handle) * (i / 20.0);
        QVERIFY2(xdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}),
                 qPrintable(lastError));
    }
    QVERIFY2(xdo({QStringLiteral("mouseup"), QStringLiteral("1")}), qPrintable(lastError));
    QRect floating;
    // Looks for a window that was not there before and covers the point two pixels below the drop,
    // edges included; its rectangle is kept in floating for the later checks.
    const auto newWindow = [&]() {
        const QHash<QString, QRect> now = programWindows();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!before.contains(it.key()) && it.value().contains(drop + QPoint(0, 2), false)) {
                floating = it.value();
                return true;
            }
        return false;
    };
    QVERIFY2(vqtest::waitUntil(newWindow), "no floating window of the program under the pointer");

    // Quitting writes where it floats.
    QVERIFY2(quitProgram(window), qPrintable(lastError));
    // Read after quitProgram() has seen the process end, since the place is written on quitting.
    const QByteArray file = settingsFile();
    // Built from the measured place: a bar found at 511,383 must be stored as
    // "NavigPanel:float&511,383&horizontal".
    const QByteArray entry = QStringLiteral("NavigPanel:float&%1,%2&horizontal")
                                 .arg(floating.x())
                                 .arg(floating.y())
                                 .toLatin1();
    QVERIFY2(file.contains(entry), qPrintable(QString::fromLatin1(entry + "\n" + file)));

    // The next start shows it there again.
    window = startProgram();
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    QStringList seen;
    // Window ids of the first run mean nothing in the second, so the bar is known by its corner.
    // The size test keeps a main window at that same corner from passing for it.
    const auto atPlace = [&]() {
        // Emptied at each poll, so the failure message lists the places of the last look alone.
        seen.clear();
        const QHash<QString, QRect> now = programWindows();
        for (const QRect &place : now)
            if (place.topLeft() == floating.topLeft() && place.size() != rect.size())
                return true;
            else
                seen << QStringLiteral("%1,%2").arg(place.x()).arg(place.y());
        return false;
    };
    QVERIFY2(vqtest::waitUntil(atPlace), qPrintable(QStringLiteral("no window at %1,%2; windows at %3")
                                                        .arg(floating.x())
                                                        .arg(floating.y())
                                                        .arg(seen.join(QStringLiteral(" ")))));
    QVERIFY2(quitProgram(window), qPrintable(lastError));
}

bool TestPanelRestartXvfb::confirmWindow(const QString &name)
{
    QStringList found;
    QString problem;
    // The name is escaped, so characters with a meaning in patterns stand for themselves, and
    // anchored, so a longer title does not match.
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QLatin1Char('^') + QRegularExpression::escape(name) + QLatin1Char('$')};
    if (!vqtest::waitUntil([&]() { return vqtest::xdoSearch(criteria, &found, &problem) && !found.isEmpty(); })) {
        // Lists the windows that are open instead, which shows at what step the program stopped.
        lastError = QStringLiteral("no window \"%1\"; windows: %2; %3")
                        .arg(name, windowNames().join(QStringLiteral(", ")), problem);
        return false;
    }
    // Return is typed only after the focus command succeeded; otherwise the key could reach
    // another window.
    return xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), found.first()})
           && xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")});
}

void TestPanelRestartXvfb::touchSwitchEndsProgram_data()
{
    // False: the click alone. True: items are locked first, which brings the question about saving
    // and must raise the count of locked rows.
    QTest::addColumn<bool>("change");
    QTest::newRow("nothing changed") << false;
    QTest::newRow("a change, saved") << true;
}

// The quick-launch bar floats upright with its fixed buttons, the touch
// switch last. Its click tells that a restart is needed and ends the program
// with exit code 0; only with a change it asks about saving first, and the
// change answered Yes is in the title.
void TestPanelRestartXvfb::touchSwitchEndsProgram()
{
    QFETCH(bool, change);
    const QString lockedRows = QStringLiteral("select count(*) from items where locked_by = 'anonymous';");
    // Read before the program starts. A count gives one line even when it is zero, so any other
    // number of lines means that the query failed.
    const QStringList lockedBefore = vqtest::sqliteLines(titlePath, lockedRows);
    QCOMPARE(lockedBefore.size(), 1);
    const QPoint barPlace(300, 300);
    // Set again here because floatingBarPlaceComesBack stores the opposite value in the same
    // settings file.
    writeSetting(QStringLiteral("userpref"), QStringLiteral("acShowStatusBar=1"));
    // Starts from 0 in each row, so the 1 expected at the end can only come from this run; the row
    // before has left a 1.
    writeSetting(QStringLiteral("tabletOpt"), 0);
    writeSetting(QStringLiteral("suppressTabletOptDialog"), 1);
    writeSetting(QStringLiteral("panelPos"),
                 QStringLiteral("QuickLaunchPanel:float&%1,%2&vertical#GraphicsToolBar:docked&top#"
                                "ColPalToolBar:docked&top#TrashPanel:docked&top#NavigPanel:docked&bottom")
                     .arg(barPlace.x())
                     .arg(barPlace.y()));
    const QString window = startProgram();
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    QRect bar;
    const QRect mainRect = windowRect(window);
    // The main window is ruled out by id, and other windows of its size by the size test; what
    // remains at 300,300 is the bar.
    const auto barShown = [&]() {
        const QHash<QString, QRect> now = programWindows();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (it.key() != window && it.value().topLeft() == barPlace && it.value().size() != mainRect.size()) {
                bar = it.value();
                return true;
            }
        return false;
    };
    QVERIFY2(vqtest::waitUntil(barShown), "the quick-launch bar does not float at its place");
    if (change) {
        // Everything on the page selected and locked: a change to save.
        QVERIFY2(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}), qPrintable(lastError));
        // Both shortcuts go in one command and in this order: the lock applies to what Ctrl+A has
        // selected.
        QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a"),
                      QStringLiteral("ctrl+l")}),
                 qPrintable(lastError));
    }

    // The last button of the upright bar, away from its edge.
    const QPoint button(bar.center().x(), bar.bottom() - 14);
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(button.x()),
                  QString::number(button.y())}),
             qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("click"), QStringLiteral("1")}), qPrintable(lastError));
    QStringList notice;
    QString problem;
    // Not anchored, unlike the other name patterns: a window whose name merely contains these
    // words is accepted.
    const QStringList criteria{QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("Optimalizace pro tablet")};
    QVERIFY2(vqtest::waitUntil([&]() { return vqtest::xdoSearch(criteria, &notice, &problem) && !notice.isEmpty(); }),
             qPrintable(QStringLiteral("no notice after a click at %1,%2 on the bar at %3,%4 %5x%6; windows: %7; %8")
                            .arg(button.x())
                            .arg(button.y())
                            .arg(bar.x())
                            .arg(bar.y())
                            .arg(bar.width())
                            .arg(bar.height())
                            .arg(windowNames().join(QStringLiteral(", ")), problem)));
    // The notice needs the focus before Return can close it.
    QVERIFY2(xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), notice.first()}), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Return")}),
             qPrintable(lastError));
    // Return takes the question's default answer, Yes.
    if (change)
        QVERIFY2(confirmWindow(QStringLiteral("Uložení změn")), qPrintable(lastError));

    // No Ctrl+Q is sent here: the program has to end by itself after the answers. An exit that is
    // already over must not be waited for.
    if (program->state() != QProcess::NotRunning && !program->waitForFinished(vqtest::waitMs))
        QFAIL(qPrintable(QStringLiteral("the program still runs; its windows: ")
                         + windowNames().join(QStringLiteral(", "))));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    // A new object made after the child's end, so it reads the value the child left behind.
    QSettings store(QStringLiteral("Quorvel"), QStringLiteral("Folvex"));
    QCOMPARE(store.value(QStringLiteral("tabletOpt")).toInt(), 1);
    // The same count on the saved title: higher than before with a change, equal without one.
    const QStringList locked = vqtest::sqliteLines(titlePath, lockedRows);
    QCOMPARE(locked.size(), 1);
    if (change)
        QVERIFY2(locked.first().toInt() > lockedBefore.first().toInt(),
                 qPrintable(QStringLiteral("locked rows %1, before %2").arg(locked.first(), lockedBefore.first())));
    else
        QCOMPARE(locked, lockedBefore);
}

QTEST_MAIN(TestPanelRestartXvfb)
#include "tst_panelrestart_xvfb.moc"
