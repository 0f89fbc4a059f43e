// What a teacher does first in the program on an X display: a click into
// game 4 (its "1" button) or game 5 (its loudspeaker) and Page Down turns
// the page; a click into the crossword and Ctrl+S saves the title. The
// folvex binary runs as a child process on a title this test builds, the
// pointer and the keys come from xdotool, the screen is read back. Each
// page carries two squares of its own colour that give the page's place
// and scale on the screen.
#include "FirstDayItems.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "ScreenPatch.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One square per page in the page's colour, one in a colour all pages share.
const QRect pageMark(650, 20, 40, 40);
const QRect sharedMark(750, 540, 40, 40);
const QColor sharedColour(250, 120, 20);
const QColor pageColours[] = {QColor(16, 192, 192), QColor(192, 16, 192), QColor(40, 40, 200), QColor(20, 150, 60)};
const QRect itemBox(0, 0, 600, 600);
// A point of every page that no item covers.
const QPointF besideItems(720, 300);
// How far the crossword page's own square is moved with the arrow keys.
const int markSteps = 10;

} // namespace

class TestFirstDay : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pageDownAfterAClickIntoGame4();
    void pageDownAfterAClickIntoGame5();
    void ctrlSAfterAClickIntoTheCrossword();

private:
    void makeTitle();
    int addMark(int pageId, const QRect &box, const QColor &colour, bool locked);
    // Waits until the page with the colour shows whole, alike on two
    // screenshots in a row; then knows where its page points are. The
    // failure text, or empty.
    QString locatePage(int index);
    QPoint onScreen(const QPointF &page) const
    {
        return QPoint(qRound(origin.x() + page.x() * scale), qRound(origin.y() + page.y() * scale));
    }
    bool xdo(const QStringList &args) { return vqtest::runXdo(args, &lastError); }
    bool click(const QPointF &page);
    // Turns to the page of the index from wherever the program is, by
    // Page Down and Page Up after a click beside the items (so that a
    // failed scenario before does not decide this one). The failure text,
    // or empty.
    QString reachPage(int index);
    QString markLeftInFile();

    std::unique_ptr<vqtest::TempTitleDir> kept;
    QString titlePath;
    QTemporaryDir shots;
    std::unique_ptr<QProcess> program;
    QPointF clickPoints[3];
    int crosswordMarkId = 0;
    QPointF origin;
    double scale = 1.0;
    // Where the page's own square was found last.
    QRect ownBox;
    QString lastError;
};

void TestFirstDay::initTestCase()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    qputenv("QT_GSTREAMER_PLAYBIN_AUDIOSINK", "fakesink");
    makeTitle();
    QVERIFY(!titlePath.isEmpty());
    QVERIFY(xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QStringLiteral("1"), QStringLiteral("1")}));
    program.reset(new QProcess);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: "../vq.ini" is the sandbox's own.
    program->setWorkingDirectory(QDir::currentPath());
    program->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), titlePath});
    QVERIFY2(program->waitForStarted(vqtest::waitMs), qPrintable(program->errorString()));
}

void TestFirstDay::cleanupTestCase()
{
    if (program && program->state() != QProcess::NotRunning) {
        program->terminate();
        if (!program->waitForFinished(vqtest::waitMs))
            program->kill();
        program->waitForFinished(vqtest::waitMs);
    }
}

int TestFirstDay::addMark(int pageId, const QRect &box, const QColor &colour, bool locked)
{
    vq::FileItem mark;
    mark.type = QStringLiteral("rect");
    mark.left = box.left();
    mark.top = box.top();
    mark.width = box.width();
    mark.height = box.height();
    mark.layer = 111;
    mark.visible = true;
    mark.locked = locked;
    mark.brushColor = colour.name(QColor::HexArgb);
    mark.penColor = mark.brushColor;
    mark.penWidth = 1;
    return title->insertItem(mark, pageId);
}

void TestFirstDay::makeTitle()
{
    QVERIFY(openNewTitle(QStringLiteral("První den"), 800, 600));
    showPage(QSize(800, 600));
    for (int page = 2; page <= 4; ++page)
        QVERIFY(vqtest::addPage(page, page, 0, false, QString()));
    QVERIFY(title->commitChanges());
    title->reloadPageCache();
    const vq::FileItem rows[] = {vqtest::writeGame4(dir->path(), itemBox), vqtest::writeGame5(dir->path(), itemBox),
                                 vqtest::writeCrossword(dir->path(), itemBox)};
    for (int page = 1; page <= 4; ++page) {
        const int markId = addMark(page, pageMark, pageColours[page - 1], page != 3);
        QVERIFY(markId > 0);
        if (page == 3)
            crosswordMarkId = markId;
        QVERIFY(addMark(page, sharedMark, sharedColour, true) > 0);
        if (page == 4)
            continue;
        vq::FileItem row = rows[page - 1];
        QVERIFY2(!row.type.isEmpty(), "the files of an item were not written");
        const int id = title->insertItem(row, page);
        QVERIFY(id > 0);
        // Laid out here as the program lays it out: where the teacher's
        // click goes on the page.
        QGraphicsItem *item = title->createSceneItem(scene, vq::VarnelFile::getItem(id));
        VQ_WAIT_VERIFY(vqtest::firstDayItemReady(item) && !vqtest::firstDayClickPoint(item).isNull(),
                       QStringLiteral("the item of page %1 is not ready").arg(page));
        clickPoints[page - 1] = vqtest::firstDayClickPoint(item);
        QVERIFY2(itemBox.contains(clickPoints[page - 1].toPoint()), qPrintable(QString::number(page)));
    }
    title->save();
    titlePath = dir->titlePath();
    kept = std::move(dir);
    closeTitle();
}

QString TestFirstDay::locatePage(int index)
{
    QString seen = QStringLiteral("no screenshot");
    QRect own;
    QRect shared;
    const bool shown = vqtest::waitUntil([&]() {
        if (program->state() == QProcess::NotRunning) {
            seen = QStringLiteral("the program ended with %1").arg(program->exitCode());
            return true;
        }
        const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        const QRect ownBefore = own;
        const QRect sharedBefore = shared;
        own = vqtest::largestColourPatch(shot, pageColours[index]);
        shared = vqtest::largestColourPatch(shot, sharedColour);
        seen = QStringLiteral("page %1 square at %2, %3 (%4 x %5), shared square at %6, %7 (%8 x %9)")
                   .arg(index + 1).arg(own.x()).arg(own.y()).arg(own.width()).arg(own.height())
                   .arg(shared.x()).arg(shared.y()).arg(shared.width()).arg(shared.height());
        if (own.width() < 8 || shared.width() < 8 || own != ownBefore || shared != sharedBefore)
            return false;
        const QPointF apart = QRectF(shared).center() - QRectF(own).center();
        const QPointF onPage = QRectF(sharedMark).center() - QRectF(pageMark).center();
        scale = apart.x() / onPage.x();
        return qAbs(apart.y() / onPage.y() - scale) < 0.02 && qAbs(own.width() - pageMark.width() * scale) <= 2;
    });
    if (!shown || program->state() == QProcess::NotRunning)
        return seen;
    origin = QRectF(own).center() - QRectF(pageMark).center() * scale;
    ownBox = own;
    return QString();
}

bool TestFirstDay::click(const QPointF &page)
{
    const QPoint at = onScreen(page);
    return xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())})
           && xdo({QStringLiteral("click"), QStringLiteral("1")});
}

QString TestFirstDay::reachPage(int index)
{
    QString seen;
    const bool reached = vqtest::waitUntil([&]() {
        const QImage shot = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        int shownIndex = -1;
        int largest = 0;
        for (int i = 0; i < 4; ++i) {
            const QRect patch = vqtest::largestColourPatch(shot, pageColours[i]);
            if (patch.width() * patch.height() > largest) {
                largest = patch.width() * patch.height();
                shownIndex = i;
            }
        }
        seen = QStringLiteral("page %1 shown").arg(shownIndex + 1);
        if (shownIndex == index)
            return true;
        if (shownIndex >= 0 && locatePage(shownIndex).isEmpty() && click(besideItems))
            xdo({QStringLiteral("key"), shownIndex < index ? QStringLiteral("Next") : QStringLiteral("Prior")});
        return false;
    });
    return reached ? locatePage(index) : seen;
}

QString TestFirstDay::markLeftInFile()
{
    const vqtest::CliResult result = vqtest::sqliteCli(
        titlePath, QStringLiteral("select left from items where id = %1;").arg(crosswordMarkId));
    return result.ok ? result.out.trimmed() : result.err;
}

void TestFirstDay::pageDownAfterAClickIntoGame4()
{
    const QString first = locatePage(0);
    QVERIFY2(first.isEmpty(), qPrintable(first));
    QVERIFY2(click(clickPoints[0]), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Next")}), qPrintable(lastError));
    const QString next = locatePage(1);
    QVERIFY2(next.isEmpty(), qPrintable(QStringLiteral("after Page Down over game 4: ") + next));
}

void TestFirstDay::pageDownAfterAClickIntoGame5()
{
    const QString here = reachPage(1);
    QVERIFY2(here.isEmpty(), qPrintable(here));
    QVERIFY2(click(clickPoints[1]), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("Next")}), qPrintable(lastError));
    const QString next = locatePage(2);
    QVERIFY2(next.isEmpty(), qPrintable(QStringLiteral("after Page Down over game 5: ") + next));
}

void TestFirstDay::ctrlSAfterAClickIntoTheCrossword()
{
    const QString here = reachPage(2);
    QVERIFY2(here.isEmpty(), qPrintable(here));
    // The teacher moves the page's square a little: a change to save.
    QVERIFY2(click(QRectF(pageMark).center()), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("--repeat"), QString::number(markSteps), QStringLiteral("Right")}),
             qPrintable(lastError));
    const QString moved = QString::number(pageMark.left() + markSteps);
    const int movedLeft = ownBox.left() + qRound(markSteps * scale) - 1;
    QRect square;
    VQ_WAIT_VERIFY((square = vqtest::largestColourPatch(
                        vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png"))), pageColours[2]))
                           .left()
                       >= movedLeft,
                   QStringLiteral("the square is at %1, not yet at %2").arg(square.left()).arg(movedLeft));
    QCOMPARE(markLeftInFile(), QString::number(pageMark.left()));
    // A click beside the items lets the square go; then into the crossword.
    QVERIFY2(click(besideItems), qPrintable(lastError));
    QVERIFY2(click(clickPoints[2]), qPrintable(lastError));
    QVERIFY2(xdo({QStringLiteral("key"), QStringLiteral("ctrl+s")}), qPrintable(lastError));
    QString left;
    VQ_WAIT_VERIFY((left = markLeftInFile()) == moved,
                   QStringLiteral("the file holds the square at %1, not %2").arg(left, moved));
}

QTEST_MAIN(TestFirstDay)
#include "tst_firstday_xvfb.moc"
