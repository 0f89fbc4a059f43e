// The real program on a real X display, driven the way a user drives it: the
// folvex binary is started with a title, its windows are found and its keys
// and pointer moves come from xdotool as X events, the screen is read back
// with ImageMagick's import and the title file with the sqlite3 tool. The
// titles are the demo title that make-demo-title writes, whose pages differ
// in colour, so the page on the screen is known by its colour.
#include "XdoDriver.h"
#include "ColourRegion.h"
#include "DemoTitle.h"
#include "RunWithTimeout.h"
#include "WaitUntil.h"
#include "XdoSearch.h"
#include "../titledb/SqliteCli.h"

#include <QClipboard>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

bool titleWindowNear(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
           && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A regular expression for xdotool that matches exactly the text.
QString titleWindowExactName(const QString &text)
{
    return QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$');
}

} // namespace

class TestTitleWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void opensTitleAndQuitsWithoutQuestion_data();
    void opensTitleAndQuitsWithoutQuestion();
    void refusesFileWithoutVqExtension();
    void pageKeysTurnPages();
    void quitAsksToSaveChanges_data();
    void quitAsksToSaveChanges();
    void saveAsWritesTitleThatOpensAlone();
    void deleteTwoItemsAndUndo();
    void lockAndUnlockAfterSave();
    void copyAndPasteAfterSave();

private:
    // Selects the red and (with both) the blue rectangle of the first page.
    bool selectFirstPageRects(bool both);
    // Ctrl+S, then waits until sqlite3 reads the lines from the title file.
    QStringList savedLines(const QString &window, const QString &path, const QString &sql,
                           const QStringList &expected);
    // A new demo title at the path (its folder is made), through the tool.
    void makeTitle(const QString &path);
    // Starts the program with the arguments in the sandbox's work folder.
    void startProgram(const QStringList &args);
    // Waits for the program to end by itself; false after the time.
    bool programEnds(int ms = vqtest::waitMs);
    // Runs a tool to its end (or kills it after the time); its exit code,
    // -1 when it did not start, ended abnormally or ran too long.
    int runTool(const QString &program, const QStringList &args, int ms, QString *out = nullptr,
                QString *err = nullptr);
    bool xdo(const QStringList &args);
    // The first visible window whose whole name is the text; empty when
    // none appeared in time (lastError then names the windows that were
    // there).
    QString findWindow(const QString &name, int ms = vqtest::waitMs);
    // The names of the visible windows, for a failure's message.
    QString visibleWindowNames();
    // True when no visible window of that name is (still) there after the time.
    bool windowGoes(const QString &name, int ms = vqtest::waitMs);
    // Gives the window the keyboard focus and sends it the keys.
    bool keys(const QString &window, const QStringList &keyNames);
    QRect windowRect(const QString &window);
    // The text of a message box, selected with the mouse and copied.
    QString messageBoxText(const QString &window);
    // Presses the first mnemonic that closes the box: true when it closed.
    bool answer(const QString &window, const QString &name, const QStringList &mnemonics);
    QImage screenShot();
    // The demo page shown on the screen (0-based), -1 when none is.
    int shownPage(const QImage &shot) const;
    // Screenshots until the page shows or the time has passed: the page
    // shown last.
    int settledPage(int expected, int ms = vqtest::waitMs);
    // The bounding box of the pixels of the colour.
    QRect colourBox(const QImage &shot, QRgb colour) const;
    int colourCount(const QImage &shot, QRgb colour, int tolerance) const;
    // The items rows as sqlite3 prints them, without the rows of that name.
    QString itemsDump(const QString &title, const QString &exceptName = QString()) const;
    // Drags the red rectangle of the shown first page down and to the right.
    void dragFirstRect();
    // Clicks the point of the first page (page coordinates), with Ctrl held
    // when adding to the selection.
    bool clickFirstPageAt(const QPointF &pagePoint, bool addToSelection);

    QTemporaryDir box;
    std::unique_ptr<QProcess> program;
    QString lastError;
};

void TestTitleWindow::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY(box.isValid());
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_DEMO_TOOL)).isExecutable(), FOLVEX_DEMO_TOOL);
    // xdotool reaches the X server.
    QVERIFY2(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("3"), QStringLiteral("3")}),
             qPrintable(lastError));
}

void TestTitleWindow::cleanup()
{
    // A program left running by a failed check must not hold the next title.
    if (program && program->state() != QProcess::NotRunning) {
        program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
    program.reset();
}

void TestTitleWindow::makeTitle(const QString &path)
{
    QString err;
    const int code = runTool(QStringLiteral(FOLVEX_DEMO_TOOL), {path}, vqtest::waitMs, nullptr, &err);
    QVERIFY2(code == 0, qPrintable(QStringLiteral("make-demo-title %1: exit %2 %3").arg(path).arg(code).arg(err)));
    QVERIFY(QFileInfo::exists(path));
}

void TestTitleWindow::startProgram(const QStringList &args)
{
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), args);
    QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));
}

bool TestTitleWindow::programEnds(int ms)
{
    if (program && (program->state() == QProcess::NotRunning || program->waitForFinished(ms)))
        return true;
    lastError = QStringLiteral("still shown after %1 s: %2").arg(ms / 1000).arg(visibleWindowNames());
    return false;
}

int TestTitleWindow::runTool(const QString &name, const QStringList &args, int ms, QString *out, QString *err)
{
    return vqtest::runWithTimeout(name, args, ms, out, err, &lastError);
}

bool TestTitleWindow::xdo(const QStringList &args)
{
    lastError.clear();
    return runTool(QStringLiteral("xdotool"), vqtest::xdoArguments(args), vqtest::waitMs) == 0;
}

QString TestTitleWindow::findWindow(const QString &name, int ms)
{
    QStringList ids;
    QString problem;
    const auto shown = [&]() {
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titleWindowExactName(name)},
                                 &ids, &problem)
               && !ids.isEmpty();
    };
    if (!vqtest::waitUntil(shown, ms)) {
        lastError = QStringLiteral("no window \"%1\" within %2 s; shown: %3")
                        .arg(name).arg(ms / 1000).arg(visibleWindowNames());
        if (!problem.isEmpty())
            lastError += QStringLiteral("; xdotool: ") + problem;
        return QString();
    }
    return ids.first();
}

QString TestTitleWindow::visibleWindowNames()
{
    QStringList ids;
    vqtest::waitUntil([&ids]() {
        return vqtest::xdoSearch({QStringLiteral("--onlyvisible"), QStringLiteral("--name"), QStringLiteral(".")}, &ids);
    });
    QStringList names;
    for (const QString &id : ids) {
        QString name;
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), id}, vqtest::waitMs, &name);
        names << QLatin1Char('"') + name.trimmed() + QLatin1Char('"');
    }
    if (program)
        names << QStringLiteral("(the program %1)")
                     .arg(program->state() == QProcess::NotRunning
                              ? QStringLiteral("ended with %1").arg(program->exitCode())
                              : QStringLiteral("runs"));
    return names.join(QStringLiteral(", "));
}

bool TestTitleWindow::windowGoes(const QString &name, int ms)
{
    return vqtest::waitUntil(
        [&]() {
            QStringList ids;
            return vqtest::xdoSearch(
                       {QStringLiteral("--onlyvisible"), QStringLiteral("--name"), titleWindowExactName(name)}, &ids)
                   && ids.isEmpty();
        },
        ms);
}

bool TestTitleWindow::keys(const QString &window, const QStringList &keyNames)
{
    if (!xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}))
        return false;
    // Real key events (XTEST) to the window that has the focus.
    QStringList args{QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("--delay"),
                     QStringLiteral("120")};
    args << keyNames;
    return xdo(args);
}

QRect TestTitleWindow::windowRect(const QString &window)
{
    QString out;
    if (runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window},
                vqtest::waitMs, &out) != 0)
        return QRect();
    QHash<QString, int> values;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq > 0)
            values.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

QString TestTitleWindow::messageBoxText(const QString &window)
{
    // The box's text is a label the mouse can select (the Fusion style of a
    // desktop without theme): three clicks on it select it, Ctrl+C copies.
    const QRect boxRect = windowRect(window);
    if (boxRect.width() < 100 || boxRect.height() < 60) {
        lastError = QStringLiteral("no geometry of the box");
        return QString();
    }
    // The dark pixels right of the icon and above the buttons are the text,
    // once the box is painted.
    QRect text;
    vqtest::waitUntil([&]() {
        const QImage shot = screenShot();
        for (int y = boxRect.top() + 4; y < boxRect.bottom() - 44; ++y) {
            for (int x = boxRect.left() + 52; x < boxRect.right() - 4; ++x) {
                if (!shot.valid(x, y))
                    continue;
                const QRgb p = shot.pixel(x, y);
                if (qMax(qRed(p), qMax(qGreen(p), qBlue(p))) < 90)
                    text |= QRect(x, y, 1, 1);
            }
        }
        return !text.isEmpty();
    });
    if (text.isEmpty()) {
        lastError = QStringLiteral("no text in the box");
        return QString();
    }
    const QString marker = QStringLiteral("-- nothing copied --");
    QGuiApplication::clipboard()->setText(marker);
    if (!vqtest::waitUntil([&]() { return QGuiApplication::clipboard()->text() == marker; })) {
        lastError = QStringLiteral("the clipboard did not take the marker");
        return QString();
    }
    const QPoint at(text.left() + qMin(40, text.width() / 2), text.top() + qMin(8, text.height() / 2));
    if (!xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
              QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("--delay"),
              QStringLiteral("80"), QStringLiteral("1")})
        || !keys(window, {QStringLiteral("ctrl+c")}))
        return QString();
    QString copied;
    vqtest::waitUntil([&]() {
        copied = QGuiApplication::clipboard()->text();
        return !copied.isEmpty() && copied != marker;
    });
    if (copied == marker)
        lastError = QStringLiteral("nothing was copied from the box");
    return copied == marker ? QString() : copied;
}

bool TestTitleWindow::answer(const QString &window, const QString &name, const QStringList &mnemonics)
{
    // The button's mnemonic: English or Czech button texts, whichever the
    // program has loaded (&Yes / &Ano, &No / &Ne). A letter without a button
    // does nothing, so the next one is tried when the box stays a moment;
    // after the last one the box has the whole time to close.
    for (const QString &key : mnemonics) {
        // A box that closed meanwhile takes no focus: it was answered.
        if (!keys(window, {key}))
            return windowGoes(name);
        if (windowGoes(name, key == mnemonics.last() ? vqtest::waitMs : 2000))
            return true;
    }
    return false;
}

QImage TestTitleWindow::screenShot()
{
    const QString path = box.filePath(QStringLiteral("screen.png"));
    QFile::remove(path);
    if (runTool(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path}, vqtest::waitMs) != 0)
        return QImage();
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

int TestTitleWindow::colourCount(const QImage &shot, QRgb colour, int tolerance) const
{
    int count = 0;
    for (int y = 0; y < shot.height(); y += 3) {
        const QRgb *line = reinterpret_cast<const QRgb *>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); x += 3)
            count += titleWindowNear(line[x], colour, tolerance) ? 1 : 0;
    }
    return count;
}

int TestTitleWindow::shownPage(const QImage &shot) const
{
    if (shot.isNull())
        return -1;
    int best = -1;
    int bestCount = 0;
    for (int i = 0; i < demotitle::pageCount; ++i) {
        const int count = colourCount(shot, demotitle::pages[i].panel, 3);
        if (count > bestCount) {
            best = i;
            bestCount = count;
        }
    }
    // At least some 20000 screen pixels of the page's own colour.
    return bestCount > 2000 ? best : -1;
}

int TestTitleWindow::settledPage(int expected, int ms)
{
    int page = -1;
    vqtest::waitUntil(
        [&]() {
            page = shownPage(screenShot());
            return page == expected;
        },
        ms);
    return page;
}

QRect TestTitleWindow::colourBox(const QImage &shot, QRgb colour) const
{
    // The largest patch: the page's thumbnail in the page list shows the
    // same colours, smaller.
    return vqtest::largestRegionBox(shot.size(), [&](int x, int y) {
        return titleWindowNear(reinterpret_cast<const QRgb *>(shot.constScanLine(y))[x], colour, 3);
    });
}

QString TestTitleWindow::itemsDump(const QString &title, const QString &exceptName) const
{
    QString name = exceptName;
    name.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString where = exceptName.isEmpty() ? QString()
                                               : QStringLiteral("where coalesce(name, '') <> '%1' ").arg(name);
    const vqtest::CliResult r = vqtest::sqliteCli(
        title, QStringLiteral("select id, pg_id, type, left, top, width, height, region, src, name from items ")
                   + where + QStringLiteral("order by id;"));
    return r.ok ? r.out : QStringLiteral("sqlite3 failed: ") + r.err;
}

void TestTitleWindow::dragFirstRect()
{
    // The red rectangle of the first page, dragged by the pointer as a hand
    // drags it: pressed, moved in steps with the button held, released.
    const QRect red = colourBox(screenShot(), demotitle::firstPageRectColour);
    QVERIFY2(red.width() > 20 && red.height() > 20, "the red rectangle is not on the screen");
    const QPoint from = red.center();
    const QPoint to = from + QPoint(120, 90);
    QStringList drag{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(from.x() - 3),
                     QString::number(from.y() - 3), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(from.x()), QString::number(from.y()), QStringLiteral("mousedown"),
                     QStringLiteral("1")};
    for (int i = 1; i <= 10; ++i) {
        const QPoint p = from + (to - from) * i / 10;
        drag << QStringLiteral("mousemove") << QStringLiteral("--sync") << QString::number(p.x())
             << QString::number(p.y()) << QStringLiteral("sleep") << QStringLiteral("0.03");
    }
    drag << QStringLiteral("mouseup") << QStringLiteral("1");
    QVERIFY2(xdo(drag), qPrintable(lastError));
    QRect moved;
    vqtest::waitUntil([&]() {
        moved = colourBox(screenShot(), demotitle::firstPageRectColour);
        return moved.center().x() > from.x() + 60 && moved.center().y() > from.y() + 45;
    });
    QVERIFY2(moved.center().x() > from.x() + 60 && moved.center().y() > from.y() + 45,
             qPrintable(QStringLiteral("the rectangle did not follow the pointer from %1,%2: its centre is at %3,%4")
                            .arg(from.x()).arg(from.y()).arg(moved.center().x()).arg(moved.center().y())));
}

bool TestTitleWindow::clickFirstPageAt(const QPointF &pagePoint, bool addToSelection)
{
    // The red rectangle tells where the page is and its zoom.
    const QRect red = colourBox(screenShot(), demotitle::firstPageRectColour);
    const QRect page = demotitle::firstPageRect();
    if (red.width() < 20) {
        lastError = QStringLiteral("the red rectangle is not on the screen");
        return false;
    }
    const double scale = double(red.width()) / page.width();
    const QPointF at = QPointF(red.topLeft()) + (pagePoint - QPointF(page.topLeft())) * scale;
    QStringList args{QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(qRound(at.x())),
                     QString::number(qRound(at.y()))};
    if (addToSelection)
        args << QStringLiteral("keydown") << QStringLiteral("ctrl");
    args << QStringLiteral("click") << QStringLiteral("1");
    if (addToSelection)
        args << QStringLiteral("keyup") << QStringLiteral("ctrl");
    return xdo(args);
}

// --- the checks

void TestTitleWindow::opensTitleAndQuitsWithoutQuestion_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::newRow("demo.vq") << QStringLiteral("demo.vq");
    QTest::newRow("DEMO.VQ") << QStringLiteral("DEMO.VQ");
    QTest::newRow("Demo.Vq") << QStringLiteral("Demo.Vq");
}

void TestTitleWindow::opensTitleAndQuitsWithoutQuestion()
{
    QFETCH(QString, fileName);
    const QString path = box.filePath(QStringLiteral("open-%1/%1").arg(fileName));
    makeTitle(path);
    const QString before = itemsDump(path);

    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - ") + fileName);
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    QCOMPARE(settledPage(0), 0);
    QVERIFY2(!findWindow(QStringLiteral("Chyba"), 500).size(), "an error box was shown");

    // Nothing was changed: Ctrl+Q ends the program without a question.
    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + lastError));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    QCOMPARE(itemsDump(path), before);
}

void TestTitleWindow::refusesFileWithoutVqExtension()
{
    // A real title under a name without the extension.
    const QString made = box.filePath(QStringLiteral("txt/made.vq"));
    makeTitle(made);
    const QString path = box.filePath(QStringLiteral("txt/demo.txt"));
    QVERIFY(QFile::rename(made, path));
    const QByteArray hash = vqtest::fileSha256(path);
    QVERIFY(!hash.isEmpty());

    startProgram({QStringLiteral("-d"), path});
    const QString error = findWindow(QStringLiteral("Chyba"));
    QVERIFY2(!error.isEmpty(), qPrintable(QStringLiteral("no box \"Chyba\": ") + lastError));
    const QString text = messageBoxText(error);
    QVERIFY2(text.contains(QStringLiteral("Soubor demo.txt nemá příponu VQ.")), qPrintable(text + lastError));
    QVERIFY2(keys(error, {QStringLiteral("Return")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(QStringLiteral("the program did not end after the error: ") + lastError));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);
    // Nothing upgraded or wrote the file.
    QCOMPARE(vqtest::fileSha256(path), hash);
}

void TestTitleWindow::pageKeysTurnPages()
{
    const QString path = box.filePath(QStringLiteral("pages/demo.vq"));
    makeTitle(path);
    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("no window \"Folvex - demo.vq\": ") + lastError));
    QCOMPARE(settledPage(0), 0);

    // Key, the page shown after it (0-based).
    static_assert(demotitle::pageCount == 9, "the steps walk the nine pages of the demo title");
    const QList<QPair<QString, int>> steps = {
        {QStringLiteral("Next"), 1},  {QStringLiteral("Next"), 2},  {QStringLiteral("Prior"), 1},
        {QStringLiteral("Next"), 2},  {QStringLiteral("Next"), 3},  {QStringLiteral("Next"), 4},
        {QStringLiteral("Next"), 5},  {QStringLiteral("Next"), 6},  {QStringLiteral("Next"), 7},
        {QStringLiteral("Next"), 8},
        // The last page stays on Page Down, the first on Page Up.
        {QStringLiteral("Next"), 8},  {QStringLiteral("Prior"), 7}, {QStringLiteral("Prior"), 6},
        {QStringLiteral("Prior"), 5}, {QStringLiteral("Prior"), 4}, {QStringLiteral("Prior"), 3},
        {QStringLiteral("Prior"), 2}, {QStringLiteral("Prior"), 1}, {QStringLiteral("Prior"), 0},
        {QStringLiteral("Prior"), 0},
    };
    int step = 0;
    for (const auto &s : steps) {
        ++step;
        QVERIFY2(keys(window, {s.first}), qPrintable(lastError));
        const int page = settledPage(s.second);
        QVERIFY2(page == s.second, qPrintable(QStringLiteral("step %1 (%2): page %3 shown, not %4")
                                                  .arg(step).arg(s.first).arg(page + 1).arg(s.second + 1)));
    }
    // Turning pages changes nothing to save.
    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + lastError));
    QCOMPARE(program->exitCode(), 0);
}

void TestTitleWindow::quitAsksToSaveChanges_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("No leaves the file as it was") << false;
    QTest::newRow("Yes saves the change") << true;
}

void TestTitleWindow::quitAsksToSaveChanges()
{
    QFETCH(bool, save);
    const QString path = box.filePath(save ? QStringLiteral("yes/demo.vq") : QStringLiteral("no/demo.vq"));
    makeTitle(path);
    const QString before = itemsDump(path);
    const QString beforeOthers = itemsDump(path, QStringLiteral("Červený obdélník"));
    const QStringList rectBefore = vqtest::sqliteLines(
        path, QStringLiteral("select id, left, top from items where name = 'Červený obdélník';"));
    QCOMPARE(rectBefore.size(), 1);
    const QStringList fields = rectBefore.first().split(QLatin1Char('|'));
    QCOMPARE(fields.size(), 3);
    const int left0 = fields.at(1).toInt();
    const int top0 = fields.at(2).toInt();

    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("no window \"Folvex - demo.vq\": ") + lastError));
    QCOMPARE(settledPage(0), 0);

    dragFirstRect();
    if (QTest::currentTestFailed())
        return;

    // Ctrl+Q asks; Escape keeps the program with its change.
    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QString question = findWindow(QStringLiteral("Uložení změn"));
    QVERIFY2(!question.isEmpty(), qPrintable(QStringLiteral("no question \"Uložení změn\" on Ctrl+Q: ") + lastError));
    QString text = messageBoxText(question);
    QVERIFY2(text.contains(QStringLiteral("Uložit změny v souboru demo.vq?")), qPrintable(text + lastError));
    QVERIFY2(keys(question, {QStringLiteral("Escape")}), qPrintable(lastError));
    QVERIFY2(windowGoes(QStringLiteral("Uložení změn")), "Escape did not close the question");
    // A program that took Escape for leave would be gone before it asked
    // again: the second question below shows it kept running.
    QCOMPARE(program->state(), QProcess::Running);
    QVERIFY2(!findWindow(QStringLiteral("Folvex - demo.vq")).isEmpty(), qPrintable(lastError));
    QCOMPARE(itemsDump(path), before);

    // Again, and this time the answer.
    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    question = findWindow(QStringLiteral("Uložení změn"));
    QVERIFY2(!question.isEmpty(), qPrintable(QStringLiteral("no question \"Uložení změn\" on the second Ctrl+Q: ") + lastError));
    QVERIFY2(answer(question, QStringLiteral("Uložení změn"), save ? QStringList{QStringLiteral("y"), QStringLiteral("a")} : QStringList{QStringLiteral("n")}),
             save ? "Yes did not answer the question" : "No did not answer the question");
    QVERIFY2(programEnds(), qPrintable(QStringLiteral("the program did not end after the answer: ") + lastError));
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), 0);

    const QStringList rectAfter = vqtest::sqliteLines(
        path, QStringLiteral("select left, top from items where name = 'Červený obdélník';"));
    QCOMPARE(rectAfter.size(), 1);
    const QStringList after = rectAfter.first().split(QLatin1Char('|'));
    QCOMPARE(after.size(), 2);
    if (save) {
        QVERIFY2(after.at(0).toInt() > left0 + 20 && after.at(1).toInt() > top0 + 15,
                 qPrintable(QStringLiteral("saved at %1,%2, was %3,%4").arg(after.at(0), after.at(1)).arg(left0).arg(top0)));
        // Only the rectangle moved.
        QCOMPARE(itemsDump(path, QStringLiteral("Červený obdélník")), beforeOthers);
    } else {
        QCOMPARE(itemsDump(path), before);
    }
}

void TestTitleWindow::saveAsWritesTitleThatOpensAlone()
{
    // This edition hides the "Save as" command; a user reaches it by saving
    // the default title of the work folder (under the program's folder),
    // which asks to save it as a new file instead.
    const QString appFolder = QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).absolutePath();
    QVERIFY(QDir().mkpath(appFolder + QStringLiteral("/work")));
    QTemporaryDir workTitle(appFolder + QStringLiteral("/work/titlewindow-XXXXXX"));
    QVERIFY(workTitle.isValid());
    const QString path = workTitle.filePath(QStringLiteral("demo.vq"));
    makeTitle(path);
    const QString copyFolder = box.filePath(QStringLiteral("copy"));
    QVERIFY(QDir().mkpath(copyFolder));
    const QString copy = copyFolder + QStringLiteral("/kopie.vq");

    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("no window \"Folvex - demo.vq\": ") + lastError));
    QCOMPARE(settledPage(0), 0);
    // A change, so that there is something to save.
    dragFirstRect();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(keys(window, {QStringLiteral("ctrl+s")}), qPrintable(lastError));
    const QString offer = findWindow(QStringLiteral("Uložení defaulního souboru"));
    QVERIFY2(!offer.isEmpty(), qPrintable(QStringLiteral("Ctrl+S on the default title did not offer to save it as a new file: ") + lastError));
    const QString offerText = messageBoxText(offer);
    QVERIFY2(offerText.contains(QStringLiteral("Ukládáte výchozí soubor Folvexu.")), qPrintable(offerText + lastError));
    QVERIFY2(answer(offer, QStringLiteral("Uložení defaulního souboru"), {QStringLiteral("y"), QStringLiteral("a")}),
             "Yes did not answer the question");

    const QString dialog = findWindow(QStringLiteral("Uložení souboru Folvexu"));
    QVERIFY2(!dialog.isEmpty(), qPrintable(QStringLiteral("no file dialog \"Uložení souboru Folvexu\": ") + lastError));
    // The file name field has the focus: replace what it holds by the path.
    QVERIFY2(keys(dialog, {QStringLiteral("ctrl+a")}), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), copy}),
             qPrintable(lastError));
    QVERIFY2(keys(dialog, {QStringLiteral("Return")}), qPrintable(lastError));
    const QString renamed = findWindow(QStringLiteral("Folvex - kopie.vq"));
    QVERIFY2(!renamed.isEmpty(), qPrintable(QStringLiteral("the window is not titled \"Folvex - kopie.vq\" after saving as: ") + lastError));
    QVERIFY2(!findWindow(QStringLiteral("Chyba"), 500).size(), "an error box was shown");
    // The copy is the open title now, with nothing to save.
    QVERIFY2(keys(renamed, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + lastError));
    QCOMPARE(program->exitCode(), 0);

    // The copy holds the title with the change: its pages and rows, and its
    // pictures beside it.
    QCOMPARE(vqtest::sqliteLines(copy, QStringLiteral("select count(*) from pages;")),
             QStringList{QString::number(demotitle::pageCount)});
    QCOMPARE(itemsDump(copy), itemsDump(path));
    const QStringList rect = vqtest::sqliteLines(
        copy, QStringLiteral("select left, top from items where name = 'Červený obdélník';"));
    QCOMPARE(rect.size(), 1);
    QVERIFY2(rect.first() != QStringLiteral("%1|%2").arg(demotitle::firstPageRect().x()).arg(demotitle::firstPageRect().y()),
             "the change is not in the copy");
    const QStringList pictures = vqtest::sqliteLines(
        copy, QStringLiteral("select distinct src from items where type = 'image' order by src;"));
    QCOMPARE(pictures.size(), 4);
    for (const QString &src : pictures)
        QVERIFY2(QFileInfo(copyFolder + QLatin1Char('/') + src).isFile(), qPrintable(src));

    // The original goes away: the copy opens alone and shows its pictures.
    QVERIFY(workTitle.remove());
    startProgram({QStringLiteral("-d"), copy});
    const QString again = findWindow(QStringLiteral("Folvex - kopie.vq"));
    QVERIFY2(!again.isEmpty(), qPrintable(QStringLiteral("the copy did not open: ") + lastError));
    QCOMPARE(settledPage(0), 0);
    QVERIFY2(keys(again, {QStringLiteral("Next"), QStringLiteral("Next")}), qPrintable(lastError));
    QCOMPARE(settledPage(2), 2);
    // The pictures of the third page: the sun's disc, the tree's crown, the fish.
    const QImage shot = screenShot();
    for (QRgb colour : {qRgb(0xff, 0xd5, 0x1f), qRgb(0x2e, 0x8b, 0x3a), qRgb(0xff, 0x8c, 0x1a)})
        QVERIFY2(colourCount(shot, colour, 4) > 50,
                 qPrintable(QStringLiteral("no picture pixels of %1").arg(QColor(colour).name())));
    QVERIFY2(!findWindow(QStringLiteral("Chyba"), 500).size(), "an error box was shown");
    QVERIFY2(keys(again, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(QStringLiteral("the program did not end on Ctrl+Q: ") + lastError));
}

void TestTitleWindow::deleteTwoItemsAndUndo()
{
    const QString path = box.filePath(QStringLiteral("del/demo.vq"));
    makeTitle(path);
    const QString rects = QStringLiteral("select id, left, top from items where name in "
                                         "('Červený obdélník', 'Modrý obdélník') order by id;");
    const QStringList before = vqtest::sqliteLines(path, rects);
    QCOMPARE(before.size(), 2);

    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    QCOMPARE(settledPage(0), 0);

    // On the page: wider than the page's thumbnail (212 pixels for the
    // whole page) could show it.
    const int thumbnailWidth = demotitle::firstPageRect().width() * 212 / demotitle::pageWidth;
    const auto redShown = [this, thumbnailWidth]() {
        return colourBox(screenShot(), demotitle::firstPageRectColour).width() > thumbnailWidth + 10;
    };
    QStringList rows;
    // The red and the blue rectangle selected, then Del answered Yes: first
    // taken back with Ctrl+Z before saving, then kept and saved.
    for (const bool undo : {true, false}) {
        QVERIFY2(clickFirstPageAt(QPointF(190, 160), false), qPrintable(lastError));
        QVERIFY2(clickFirstPageAt(QPointF(420, 160), true), qPrintable(lastError));
        QVERIFY2(keys(window, {QStringLiteral("Delete")}), qPrintable(lastError));
        const QString question = findWindow(QStringLiteral("Mazání"));
        QVERIFY2(!question.isEmpty(), qPrintable(QStringLiteral("no question \"Mazání\" on Del: ") + lastError));
        const QString text = messageBoxText(question);
        QVERIFY2(text.contains(QStringLiteral("Opravdu smazat 2 položky?")), qPrintable(text + lastError));
        QVERIFY2(answer(question, QStringLiteral("Mazání"), {QStringLiteral("y"), QStringLiteral("a")}),
                 "Yes did not answer the question");
        QVERIFY2(vqtest::waitUntil([&]() { return !redShown(); }), "the red rectangle stayed on the page");
        // Each deleted row is one step of the undo log.
        if (undo)
            QVERIFY2(keys(window, {QStringLiteral("ctrl+z"), QStringLiteral("ctrl+z")}), qPrintable(lastError));
        QVERIFY2(keys(window, {QStringLiteral("ctrl+s")}), qPrintable(lastError));
        const QStringList expected = undo ? before : QStringList();
        vqtest::waitUntil([&]() {
            rows = vqtest::sqliteLines(path, rects);
            return rows == expected;
        });
        QCOMPARE(rows, expected);
        if (undo)
            QVERIFY2(vqtest::waitUntil(redShown), "Ctrl+Z did not bring the red rectangle back");
    }

    // Nothing unsaved: Ctrl+Q ends the program without a question.
    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(lastError));
    QCOMPARE(program->exitCode(), 0);
}

bool TestTitleWindow::selectFirstPageRects(bool both)
{
    return clickFirstPageAt(QPointF(190, 160), false) && (!both || clickFirstPageAt(QPointF(420, 160), true));
}

QStringList TestTitleWindow::savedLines(const QString &window, const QString &path, const QString &sql,
                                        const QStringList &expected)
{
    if (!keys(window, {QStringLiteral("ctrl+s")}))
        return {QStringLiteral("Ctrl+S not sent: ") + lastError};
    QStringList rows;
    vqtest::waitUntil([&]() {
        rows = vqtest::sqliteLines(path, sql);
        return rows == expected;
    });
    return rows;
}

void TestTitleWindow::lockAndUnlockAfterSave()
{
    const QString path = box.filePath(QStringLiteral("lock/demo.vq"));
    makeTitle(path);
    const QStringList firstPage = vqtest::sqliteLines(path, QStringLiteral("select id from pages order by ord limit 1;"));
    QCOMPARE(firstPage.size(), 1);
    const QString locks = QStringLiteral("select name, coalesce(locked_by, '') from items where name in "
                                         "('Červený obdélník', 'Modrý obdélník', 'Zelená elipsa') order by id;");
    const QString lockedOnPage = QStringLiteral("select count(*) from items where pg_id = %1 and "
                                                "coalesce(locked_by, '') <> '';").arg(firstPage.first());

    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    QCOMPARE(settledPage(0), 0);
    const QStringList before = vqtest::sqliteLines(path, locks);
    QVERIFY2(before.size() >= 2, qPrintable(before.join(QLatin1Char(';'))));

    // Ctrl+L locks the two selected rectangles for the anonymous user only.
    QVERIFY2(selectFirstPageRects(true), qPrintable(lastError));
    QVERIFY2(keys(window, {QStringLiteral("ctrl+l")}), qPrintable(lastError));
    QStringList expected = before;
    for (QString &line : expected)
        if (line.startsWith(QStringLiteral("Červený obdélník|")) || line.startsWith(QStringLiteral("Modrý obdélník|")))
            line = line.section(QLatin1Char('|'), 0, 0) + QStringLiteral("|anonymous");
    QCOMPARE(savedLines(window, path, locks, expected), expected);

    // Ctrl+Shift+L asks first; Yes unlocks every row of the page.
    QVERIFY2(keys(window, {QStringLiteral("ctrl+shift+l")}), qPrintable(lastError));
    const QString question = findWindow(QStringLiteral("Odemčení"));
    QVERIFY2(!question.isEmpty(), qPrintable(QStringLiteral("no question \"Odemčení\": ") + lastError));
    const QString text = messageBoxText(question);
    QVERIFY2(text.contains(QStringLiteral("Odemknout všechny položky stránky?")), qPrintable(text + lastError));
    QVERIFY2(answer(question, QStringLiteral("Odemčení"), {QStringLiteral("y"), QStringLiteral("a")}),
             "Yes did not answer the question");
    QCOMPARE(savedLines(window, path, lockedOnPage, {QStringLiteral("0")}), QStringList{QStringLiteral("0")});

    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(lastError));
    QCOMPARE(program->exitCode(), 0);
}

void TestTitleWindow::copyAndPasteAfterSave()
{
    const QString path = box.filePath(QStringLiteral("paste/demo.vq"));
    makeTitle(path);
    const QString reds = QStringLiteral("select left, top, width, height from items where name = 'Červený obdélník' "
                                        "order by id;");
    const QStringList before = vqtest::sqliteLines(path, reds);
    QCOMPARE(before.size(), 1);
    const QRect red = demotitle::firstPageRect();

    startProgram({QStringLiteral("-d"), path});
    const QString window = findWindow(QStringLiteral("Folvex - demo.vq"));
    QVERIFY2(!window.isEmpty(), qPrintable(lastError));
    QCOMPARE(settledPage(0), 0);
    QVERIFY2(selectFirstPageRects(false), qPrintable(lastError));
    QVERIFY2(keys(window, {QStringLiteral("ctrl+c"), QStringLiteral("ctrl+v")}), qPrintable(lastError));
    // The copy lies 5 units right of and below the original.
    const QStringList expected{before.first(), QStringLiteral("%1|%2|%3|%4")
                                                   .arg(red.x() + 5).arg(red.y() + 5).arg(red.width()).arg(red.height())};
    QCOMPARE(savedLines(window, path, reds, expected), expected);

    QVERIFY2(keys(window, {QStringLiteral("ctrl+q")}), qPrintable(lastError));
    QVERIFY2(programEnds(), qPrintable(lastError));
    QCOMPARE(program->exitCode(), 0);
}

QTEST_MAIN(TestTitleWindow)
#include "tst_titlewindow_xvfb.moc"
