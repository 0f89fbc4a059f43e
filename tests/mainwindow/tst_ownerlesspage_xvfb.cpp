// A title whose rows have no owner (NULL, as older versions and other tools
// leave it) in the program's main window on a real X display: its page shows
// every item, and the screen looks exactly as with the same title whose
// owners are ''.

#include "NewTitle.h"
#include "TempTitleDir.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QGraphicsView>
#include <QScrollBar>
#include <QtTest>

namespace {

struct PageRow {
    int id;
    const char *type;
    int left;
    int top;
    // Holds red, green and blue only, with no alpha, so a pixel read from the screen must be
    // masked before it is compared.
    QRgb colour;   // what the screen shows at the item's centre
    // 0 stands for no group and is written to the title as NULL; 1 is the group that makeTitle()
    // inserts.
    int group;
};

// A rectangle, an ellipse, a picture and a group of two rectangles.
const PageRow pageRows[] = {
    {1, "rect", 40, 40, 0xff0000, 0},
    {2, "ellipse", 220, 40, 0x00aa00, 0},
    {3, "image", 400, 40, 0x3366ff, 0},
    {4, "rect", 40, 220, 0xaa00aa, 1},
    {5, "rect", 220, 220, 0xff8800, 1},
};
// One size serves every item and the picture file too. The columns start 180 apart and so do the
// rows, so items of 120 by 80 never overlap and each centre shows its own item's colour.
constexpr int rowWidth = 120;
constexpr int rowHeight = 80;

// Pads to six digits, so 0x00aa00 gives "00aa00" and not "aa00". makeTitle() relies on that when
// it puts "#ff" in front to form an opaque colour.
QString colourText(QRgb rgb)
{
    return QStringLiteral("%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestOwnerlessPageXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyItemShownAsWithEmptyOwners();

private:
    // A title in the sandbox whose every owner column holds the SQL value
    // (NULL or ''); its path, empty when it could not be made.
    QString makeTitle(const QString &folder, const QString &ownerSql);
    // Opens the title in the window and waits until its page shows every
    // item on the screen; the view's part of the screen.
    QImage showAndGrab(const QString &path);
    QString shots;
    QString withEmpty;
    QString withNull;
};

void TestOwnerlessPageXvfb::initTestCase()
{
    vq::loadPreferences();
    // Making a title file takes the default connection: both are made before
    // the window opens one.
    withEmpty = makeTitle(QStringLiteral("prazdni"), QStringLiteral("''"));
    // The two titles differ in their names and in the owner value alone, so a difference on the
    // screen can be put down to the owners.
    withNull = makeTitle(QStringLiteral("nikdo"), QStringLiteral("NULL"));
    QVERIFY(!withEmpty.isEmpty() && !withNull.isEmpty());
    // Proves that the rows really hold NULL, one for each entry of pageRows. Were they '' instead,
    // the test would compare two equal titles and pass without testing anything.
    QCOMPARE(vqtest::sqliteCli(withNull, QStringLiteral("select count(*) from items where created_by is null;")).out,
             QStringLiteral("5"));
    QVERIFY(openTitleWindow(QStringLiteral("okno"), QStringLiteral("Okno")));
    shots = sandbox.filePath(QStringLiteral("shots"));
    QVERIFY(QDir().mkpath(shots));
}

QString TestOwnerlessPageXvfb::makeTitle(const QString &folder, const QString &ownerSql)
{
    const QString folderPath = sandbox.filePath(folder);
    const QString path = folderPath + QLatin1Char('/') + folder + QStringLiteral(".vq");
    if (!QDir().mkpath(folderPath) || !vqtest::makeTitleFile(path, QStringLiteral("Bez vlastníka"), 800, 600))
        return QString();
    if (vqtest::writePictureAt(folderPath + QStringLiteral("/images/obr.png"), rowWidth, rowHeight, 0x3366ff)
            .isEmpty())
        return QString();
    // The owner arrives as SQL text with its own quotes, so NULL goes in as the SQL value and not
    // as a word. One arg() call fills every %1 in the string.
    QString sql = QStringLiteral("insert into item_groups(id, name, layer, created_by) values(1, 'Skupina', 1, %1);\n"
                                 "update pages set created_by = %1;\nupdate documents set created_by = %1;\n")
                      .arg(ownerSql);
    for (const PageRow &row : pageRows) {
        const bool picture = QLatin1String(row.type) == QLatin1String("image");
        // Row 4 becomes type 'rect', src NULL, group_id 1 and brush '#ffaa00aa'. The arg() calls
        // below must keep the order of the place markers, since each one fills the lowest number
        // left; %10 is filled last and gives both created_by and locked_by.
        sql += QStringLiteral("insert into items(id, pg_id, type, name, src, prev_img, left, top, width, height, "
                              "layer, group_id, hidden, brush_color, pen_color, pen_width, created_by, locked_by) "
                              "values(%1, 1, '%2', 'polozka%1', %3, 'N', %4, %5, %6, %7, 1, %8, 0, '#ff%9', "
                              "'#ff000000', 1, %10, %10);\n")
                   .arg(row.id)
                   .arg(QLatin1String(row.type))
                   .arg(picture ? QStringLiteral("'images/obr.png'") : QStringLiteral("NULL"))
                   .arg(row.left)
                   .arg(row.top)
                   .arg(rowWidth)
                   .arg(rowHeight)
                   .arg(row.group > 0 ? QString::number(row.group) : QStringLiteral("NULL"))
                   .arg(colourText(row.colour))
                   .arg(ownerSql);
    }
    const vqtest::CliResult result = vqtest::sqliteCli(path, sql);
    if (!result.ok) {
        qWarning("sqlite3 on %s: %s", qPrintable(path), qPrintable(result.err));
        return QString();
    }
    return path;
}

QImage TestOwnerlessPageXvfb::showAndGrab(const QString &path)
{
    // The window gets a copy, so the messages below still name the path that was asked for.
    QString opened = path;
    if (!window->openTitleFile(opened, nullptr, 0, 0, true) || !vq::openTitle) {
        qWarning("the title %s did not open", qPrintable(path));
        return QImage();
    }
    QGraphicsView *view = window->view();
    if (!view) {
        qWarning("no page view");
        return QImage();
    }
    // The window lays the view out in steps after a title opens.
    QString layout;
    // The text gathers position, size, zoom and scroll, which together decide where an item lands
    // on the screen. A grab taken while one of them still changes could differ between the two
    // titles for reasons that have nothing to do with owners.
    const bool settled = vqtest::waitSteady(
        [view]() {
            const QPoint at = view->viewport()->mapToGlobal(QPoint(0, 0));
            const QTransform zoom = view->transform();
            return QStringLiteral("%1,%2 %3x%4 zoom %5 scroll %6,%7")
                .arg(at.x())
                .arg(at.y())
                .arg(view->viewport()->width())
                .arg(view->viewport()->height())
                .arg(zoom.m11())
                .arg(view->horizontalScrollBar()->value())
                .arg(view->verticalScrollBar()->value());
        },
        &layout);
    if (!settled) {
        qWarning("%s", qPrintable(vqtest::waitFailure("the page view laid out", layout)));
        return QImage();
    }
    QImage part;
    QString seen;
    // Tried again until it holds or time runs out. It goes from the page to the items to their
    // pixels, and "seen" keeps the reason of the latest failed try for the warning below.
    const bool shown = vqtest::waitUntil([&]() {
        if (!window->varnelScene() || window->varnelScene()->pageId() != vq::openTitle->activePageId()) {
            seen = QStringLiteral("the title's page is not on the scene");
            return false;
        }
        QStringList missing;
        for (const PageRow &row : pageRows) {
            if (!window->itemById(row.id))
                missing << QString::number(row.id);
        }
        if (!missing.isEmpty()) {
            seen = QStringLiteral("items %1 not on the page").arg(missing.join(QStringLiteral(", ")));
            return false;
        }
        // The area starts at the viewport's own corner, so the viewport coordinates from
        // mapFromScene() can be used directly as pixel positions in the cut-out part.
        const QRect area(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        // Taken from the screen itself and not rendered from the scene, so an item that exists but
        // is not painted is noticed.
        part = vqtest::rootScreenShot(shots + QStringLiteral("/screen.png")).copy(area);
        seen.clear();
        for (const PageRow &row : pageRows) {
            // For row 1 this is the scene point (100, 80): 40 + 120 / 2 and 40 + 80 / 2.
            const QPoint centre =
                view->mapFromScene(QPointF(row.left + rowWidth / 2.0, row.top + rowHeight / 2.0));
            const QRgb shownColour = part.pixel(centre) & 0xffffff;
            if (shownColour != row.colour)
                seen += QStringLiteral("item %1 shows %2 for %3; ")
                            .arg(row.id)
                            .arg(colourText(shownColour), colourText(row.colour));
        }
        return seen.isEmpty();
    });
    if (!shown) {
        qWarning("%s", qPrintable(vqtest::waitFailure("every item of the page on the screen", seen)));
        return QImage();
    }
    // Both grabs get the same pixel format, so comparing them is a matter of colours alone.
    return part.convertToFormat(QImage::Format_RGB32);
}

void TestOwnerlessPageXvfb::everyItemShownAsWithEmptyOwners()
{
    const QImage emptyShot = showAndGrab(withEmpty);
    QVERIFY2(!emptyShot.isNull(), "the title with '' owners is not shown whole");
    const QImage nullShot = showAndGrab(withNull);
    // The pictures are saved before the checks below, because a failing check leaves the function
    // at once.
    if (nullShot.isNull() || nullShot != emptyShot) {
        emptyShot.save(shots + QStringLiteral("/empty-owners.png"));
        if (!nullShot.isNull())
            nullShot.save(shots + QStringLiteral("/null-owners.png"));
    }
    QVERIFY2(!nullShot.isNull(), "the title with NULL owners is not shown whole");
    // The sizes must agree before the loop, which uses one pair of coordinates for both images.
    QCOMPARE(nullShot.size(), emptyShot.size());
    // Counting the pixels, where one comparison would do, lets a failure tell how much of the
    // picture differs. Not a single pixel may.
    int differing = 0;
    for (int y = 0; y < nullShot.height(); ++y) {
        for (int x = 0; x < nullShot.width(); ++x)
            differing += nullShot.pixel(x, y) != emptyShot.pixel(x, y) ? 1 : 0;
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(TestOwnerlessPageXvfb)
#include "tst_ownerlesspage_xvfb.moc"
