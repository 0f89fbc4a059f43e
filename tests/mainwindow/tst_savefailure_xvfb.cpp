// The real program on a real X display with a title whose file cannot take
// the user's work: the folvex binary is started on a demo title, the red
// rectangle of its first page is dragged with the pointer through xdotool,
// the boxes are read from the screen and the title file with the sqlite3
// tool. A file made immutable before quitting keeps the program running
// with the change, and the save after the file is writable again writes
// the rectangle's new place; a move on a full disk of the test's own is
// told at once and saved once the disk has room again.
#include "../titledb/SqliteCli.h"
#include "DemoTitle.h"
#include "ProgramWindows.h"
#include "RunWithTimeout.h"
#include "SmallDisk.h"
#include "WaitUntil.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const char *const saveFailureRectName = "Červený obdélník";

} // namespace

class TestSaveFailureXvfb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void immutableFileAtQuitKeepsTheMove();
    void moveOnFullDiskIsSavedLater();

private:
    void makeTitle(const QString &path);
    // left|top of the red rectangle in the file, as sqlite3 reads it.
    QString storedPlace(const QString &path);
    // Opens the title in the program and drags the red rectangle.
    void openAndMove(vqtest::ProgramWindows &program, const QString &path, QString &window);
    // Ctrl+S, then waits until the file has the rectangle moved right and down.
    void saveShowsMove(vqtest::ProgramWindows &program, const QString &window, const QString &path,
                       const QString &before);

    QTemporaryDir box;
};

void TestSaveFailureXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(box.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_DEMO_TOOL)).isExecutable(), FOLVEX_DEMO_TOOL);
}

void TestSaveFailureXvfb::makeTitle(const QString &path)
{
    QString err;
    QString problem;
    const int code = vqtest::runWithTimeout(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, &err,
                                            &problem);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("make-demo-title %1: exit %2 %3 %4").arg(path).arg(code).arg(err, problem)));
    QVERIFY(QFileInfo::exists(path));
}

QString TestSaveFailureXvfb::storedPlace(const QString &path)
{
    const QStringList rows = vqtest::sqliteLines(
        path, QStringLiteral("select left, top from items where name = '%1';").arg(QString::fromUtf8(saveFailureRectName)));
    return rows.size() == 1 ? rows.first() : rows.join(QLatin1Char(';'));
}

void TestSaveFailureXvfb::openAndMove(vqtest::ProgramWindows &program, const QString &path, QString &window)
{
    QVERIFY2(program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), path}), qPrintable(program.problem()));
    window = program.findWindow(QStringLiteral("Folvex - ") + QFileInfo(path).fileName());
    QVERIFY2(!window.isEmpty(), qPrintable(program.problem()));
    QRect red;
    const bool shown = vqtest::waitUntil([&]() {
        red = program.colourBox(program.screenShot(), demotitle::firstPageRectColour);
        return red.width() > 20 && red.height() > 20;
    });
    QVERIFY2(shown, qPrintable(QStringLiteral("the red rectangle is not on the screen; windows: ")
                                   + program.visibleWindowNames()));
    const QPoint from = red.center();
    QVERIFY2(program.drag(from, from + QPoint(120, 90)), qPrintable(program.problem()));
    QRect moved;
    const bool followed = vqtest::waitUntil([&]() {
        moved = program.colourBox(program.screenShot(), demotitle::firstPageRectColour);
        return moved.center().x() > from.x() + 60 && moved.center().y() > from.y() + 45;
    });
    QVERIFY2(followed, qPrintable(QStringLiteral("the rectangle did not follow the pointer from %1,%2: its centre is "
                                                 "at %3,%4")
                                      .arg(from.x()).arg(from.y()).arg(moved.center().x()).arg(moved.center().y())));
}

void TestSaveFailureXvfb::saveShowsMove(vqtest::ProgramWindows &program, const QString &window, const QString &path,
                                        const QString &before)
{
    const QStringList was = before.split(QLatin1Char('|'));
    QCOMPARE(was.size(), 2);
    QVERIFY2(program.keys(window, {QStringLiteral("ctrl+s")}), qPrintable(program.problem()));
    QString now;
    const bool saved = vqtest::waitUntil([&]() {
        now = storedPlace(path);
        const QStringList place = now.split(QLatin1Char('|'));
        return place.size() == 2 && place.at(0).toInt() > was.at(0).toInt() + 20
               && place.at(1).toInt() > was.at(1).toInt() + 15;
    });
    QVERIFY2(saved, qPrintable(QStringLiteral("the file has the rectangle at %1, it was at %2; windows: %3")
                                   .arg(now, before, program.visibleWindowNames())));
}

void TestSaveFailureXvfb::immutableFileAtQuitKeepsTheMove()
{
    const QString path = box.filePath(QStringLiteral("immutable/demo.vq"));
    makeTitle(path);
    const QString before = storedPlace(path);
    QVERIFY2(before.contains(QLatin1Char('|')), qPrintable(before));

    vqtest::ProgramWindows program(box.filePath(QStringLiteral("screen.png")));
    QString window;
    openAndMove(program, path, window);
    if (QTest::currentTestFailed())
        return;

    // The file can no longer be written; quitting asks to save, and the
    // save fails.
    std::unique_ptr<vqtest::UnwritableFile> locked(new vqtest::UnwritableFile(path));
    if (!locked->isMade())
        QSKIP("chattr +i was refused: the file cannot be made unwritable here");
    QVERIFY2(program.keys(window, {QStringLiteral("ctrl+q")}), qPrintable(program.problem()));
    const QString question = program.findWindow(QStringLiteral("Uložení změn"));
    QVERIFY2(!question.isEmpty(), qPrintable(program.problem()));
    QVERIFY2(program.answer(question, {QStringLiteral("y"), QStringLiteral("a")}), "Yes did not answer the question");

    // The program stays, says why in one sentence and offers a new title.
    const QString told = program.findWindow(QStringLiteral("Uložení změn"), question);
    QVERIFY2(!told.isEmpty(), qPrintable(program.problem()));
    const QString text = program.messageBoxText(told);
    QCOMPARE(text.trimmed(), QStringLiteral("Titul se nepodařilo uložit, protože do souboru titulu nelze zapisovat, "
                                            "a aplikace proto zůstává spuštěná se všemi změnami; chcete je uložit "
                                            "jako nový titul?"));
    QVERIFY2(program.answer(told, {QStringLiteral("n")}), "No did not answer the offer");
    QVERIFY2(!program.windowGoesWithin(window, 1000), "the main window went");
    QVERIFY(program.isRunning());

    // Writable again (a reader can open it only now: SQLite's journal beside
    // it waits to be taken back): nothing reached the file, and the save
    // writes the move.
    locked.reset();
    QCOMPARE(storedPlace(path), before);
    saveShowsMove(program, window, path, before);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(program.keys(window, {QStringLiteral("ctrl+q")}), qPrintable(program.problem()));
    QVERIFY2(program.ends(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + program.problem()));
    QCOMPARE(program.exitCode(), 0);
}

void TestSaveFailureXvfb::moveOnFullDiskIsSavedLater()
{
    // Declared before the program: the program ends before the disk goes.
    vqtest::SmallDisk disk(box.filePath(QStringLiteral("disk")), 16384 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(QStringLiteral("no small disk of its own: ") + disk.refusal()));
    const QString path = disk.path() + QStringLiteral("/demo/demo.vq");
    makeTitle(path);
    const QString before = storedPlace(path);
    QVERIFY2(before.contains(QLatin1Char('|')), qPrintable(before));

    vqtest::ProgramWindows program(box.filePath(QStringLiteral("screen.png")));
    QVERIFY2(program.start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), path}), qPrintable(program.problem()));
    const QString window = program.findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(program.problem()));
    QRect red;
    const bool shown = vqtest::waitUntil([&]() {
        red = program.colourBox(program.screenShot(), demotitle::firstPageRectColour);
        return red.width() > 20 && red.height() > 20;
    });
    QVERIFY2(shown, qPrintable(QStringLiteral("the red rectangle is not on the screen; windows: ")
                                   + program.visibleWindowNames()));

    // The disk fills up; the move is told at once and stays on the page.
    QVERIFY(disk.fill());
    const QPoint from = red.center();
    QVERIFY2(program.drag(from, from + QPoint(120, 90)), qPrintable(program.problem()));
    const QString error = program.findWindow(QStringLiteral("Chyba"));
    QVERIFY2(!error.isEmpty(), qPrintable(QStringLiteral("the failed write was not told: ") + program.problem()));
    const QString text = program.messageBoxText(error);
    QCOMPARE(text.trimmed(), QStringLiteral("Změnu se nepodařilo zapsat do titulu, protože na disku není volné "
                                            "místo; zůstává neuložená a zapíše se při příštím uložení."));
    QVERIFY2(program.keys(error, {QStringLiteral("Return")}), qPrintable(program.problem()));
    QVERIFY2(program.windowGoes(error), "the box stayed");
    QRect moved;
    const bool kept = vqtest::waitUntil([&]() {
        moved = program.colourBox(program.screenShot(), demotitle::firstPageRectColour);
        return moved.center().x() > from.x() + 60 && moved.center().y() > from.y() + 45;
    });
    QVERIFY2(kept, qPrintable(QStringLiteral("the rectangle is not where it was dragged: its centre is at %1,%2")
                                  .arg(moved.center().x()).arg(moved.center().y())));
    QCOMPARE(storedPlace(path), before);

    // Room again: the save writes the move.
    QVERIFY(disk.freeSpace());
    saveShowsMove(program, window, path, before);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(program.keys(window, {QStringLiteral("ctrl+q")}), qPrintable(program.problem()));
    QVERIFY2(program.ends(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + program.problem()));
    QCOMPARE(program.exitCode(), 0);
}

QTEST_MAIN(TestSaveFailureXvfb)
#include "tst_savefailure_xvfb.moc"
