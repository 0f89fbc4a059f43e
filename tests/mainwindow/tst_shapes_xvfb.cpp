// Shape items in the program's own main window on a real X display: a page
// made through row inserts shows the line, the ellipse's brush and the point
// cross (the same size on the screen at 100 % and 300 %), and a rectangle
// that exposes a layer shows that layer's items inside itself only, on the
// screen itself too (where the view lies inside the window), and leaves
// nothing behind when it is deleted. A point
// dragged with the mouse near a rectangle corner, an arc end or the crossing
// of two lines lands exactly on it while "Přichytávat k bodům" is checked.
// The fill tool clicked on the ellipse colours its inside or its outline,
// and the undo action takes the new colour back.
#include "ModalAnswerer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "items/EllipseItem.h"
#include "items/PointItem.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QtTest>

using vq::MainWindow;

namespace {

// Row ids of the page.
enum ShapesXvfbId { lineA = 1, lineB, ellipseId, pointId, layerItem, cover, windowRect, cornerRect, arcId, deletedWindow };

QRgb shapesXvfbPixel(const QImage &shot, const QPoint &at)
{
    return shot.pixel(at) & 0xffffffu;
}

// The box of the red pixels in a square of 31 pixels around the centre.
QRect shapesXvfbRedBox(const QImage &shot, const QPoint &centre)
{
    QRect box;
    for (int y = centre.y() - 15; y <= centre.y() + 15; ++y)
        for (int x = centre.x() - 15; x <= centre.x() + 15; ++x) {
            if (!shot.rect().contains(x, y))
                continue;
            const QRgb p = shot.pixel(x, y);
            if (qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

class TestShapesXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void screenShows_data();
    void screenShows();
    void draggedPointSnaps_data();
    void draggedPointSnaps();
    void fillToolAndUndo_data();
    void fillToolAndUndo();
    void exposedWindowOnScreen();
    void deletedWindowLeavesNothing();

private:
    // What the screen shows at a scene point of the page view.
    QPoint globalOf(const QPointF &scene) const;
    QImage screenShot();
    QImage grabView();
    void zoomTo(const char *action, double scale);
    void drag(const QPoint &from, const QPoint &to);
    vq::PointItem *point();

    vq::VarnelView *pageView = nullptr;
};

void TestShapesXvfb::initTestCase()
{
    vq::loadPreferences();
    // The teacher's own title: the rows are the title owner's and the user's.
    QVERIFY(openTitleWindow(QStringLiteral("tvary"), QStringLiteral("Tvary"), QStringLiteral("ucitel")));
    QSqlQuery query;
    const char *rows[] = {
        // Two crossing lines, black, 4 wide: (500, 60)-(700, 260), (500, 260)-(700, 60).
        "(1, 'line', 500, 60, 200, 200, 20, NULL, '#ff000000', 4, 0, %1, 'ucitel')",
        "(2, 'line', 500, 260, 200, -200, 20, NULL, '#ff000000', 4, 0, %1, 'ucitel')",
        "(3, 'ellipse', 40, 40, 200, 120, 20, '#ff0000ff', '#ff000000', 6, 0, %1, 'ucitel')",
        "(4, 'point', 300, 120, 0, 0, 30, NULL, '#ffff0000', 1, 0, %1, 'ucitel')",
        // Layer 2: green, partly under the window below.
        "(5, 'rect', 60, 320, 200, 240, 2, '#ff00ff00', NULL, 0, 0, %1, 'ucitel')",
        // Layer 5 covers the lower page in grey.
        "(6, 'rect', 0, 300, 800, 300, 5, '#ff808080', NULL, 0, 0, %1, 'ucitel')",
        // Layer 10: a yellow window onto layer 2.
        "(7, 'rect', 160, 360, 300, 160, 10, '#ffffff00', NULL, 0, 2, %1, 'ucitel')",
        // A rectangle whose corner the point snaps to.
        "(8, 'rect', 320, 200, 80, 60, 20, '#ffffffff', '#ff000000', 1, 0, %1, 'ucitel')",
    };
    for (const char *row : rows)
        QVERIFY2(query.exec(QStringLiteral("insert into items(id, type, left, top, width, height, layer, "
                                           "brush_color, pen_color, pen_width, expose_layer, pg_id, created_by) values")
                            + QString::fromUtf8(row).arg(vq::openTitle->activePageId())),
                 row);
    // A quarter arc around (700, 400) of radius 50: its ends are (750, 400)
    // and (700, 350).
    query.prepare(QStringLiteral("insert into items(id, type, left, top, width, height, layer, region, pen_color, "
                                 "pen_width, pen_style, pg_id, created_by) values(9, 'arc', 700, 400, 0, 0, 20, "
                                 "'50;0;90', '#ff000000', 3, 1, ?, 'ucitel')"));
    query.addBindValue(vq::openTitle->activePageId());
    QVERIFY(query.exec());
    vq::openTitle->showActPage();
    pageView = window->view();
    QVERIFY(pageView);
    VQ_WAIT_VERIFY(window->itemById(pointId) && window->itemById(windowRect),
                   QStringLiteral("%1 items on the scene").arg(window->varnelScene() ? window->varnelScene()->items().size() : -1));
}

vq::PointItem *TestShapesXvfb::point()
{
    return dynamic_cast<vq::PointItem *>(window->itemById(pointId));
}

QImage TestShapesXvfb::grabView()
{
    return pageView->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void TestShapesXvfb::zoomTo(const char *action, double scale)
{
    trigger(action);
    VQ_WAIT_VERIFY(qAbs(pageView->transform().m11() - scale) < 1e-6,
                   QStringLiteral("scale %1").arg(pageView->transform().m11()));
    QApplication::processEvents();
}

void TestShapesXvfb::screenShows_data()
{
    QTest::addColumn<QByteArray>("zoomAction");
    QTest::addColumn<double>("scale");
    QTest::newRow("100 %") << QByteArray("actionZoom100") << 1.0;
    QTest::newRow("300 %") << QByteArray("actionZoom300") << 3.0;
}

void TestShapesXvfb::screenShows()
{
    QFETCH(QByteArray, zoomAction);
    QFETCH(double, scale);
    zoomTo(zoomAction.constData(), scale);
    struct Sample {
        QPointF scene;
        QRgb colour;
        const char *what;
    };
    const Sample samples[] = {
        {QPointF(600, 160), 0x000000, "crossing of the black lines"},
        {QPointF(520, 80), 0x000000, "on the first line"},
        {QPointF(140, 100), 0x0000ff, "inside the ellipse: its brush"},
        {QPointF(200, 400), 0x00ff00, "inside the window over layer 2: green"},
        {QPointF(400, 450), 0xffff00, "inside the window beyond layer 2: its brush"},
        {QPointF(100, 450), 0x808080, "layer 2 outside the window: covered"},
        {QPointF(650, 450), 0x808080, "the cover"},
    };
    for (const Sample &sample : samples) {
        pageView->centerOn(sample.scene);
        QApplication::processEvents();
        const QImage shot = grabView();
        const QPoint at = pageView->mapFromScene(sample.scene);
        QVERIFY2(shot.rect().contains(at), sample.what);
        QCOMPARE(QString::number(shapesXvfbPixel(shot, at), 16), QString::number(sample.colour, 16));
    }
    // The point's cross: 9 x 9 screen pixels centred on its place, at every zoom.
    pageView->centerOn(QPointF(300, 120));
    QApplication::processEvents();
    const QImage shot = grabView();
    const QPoint centre = pageView->mapFromScene(QPointF(300, 120));
    const QRect cross = shapesXvfbRedBox(shot, centre);
    QVERIFY2(cross.width() >= 8 && cross.width() <= 10 && cross.height() >= 8 && cross.height() <= 10,
             qPrintable(QStringLiteral("cross %1 x %2").arg(cross.width()).arg(cross.height())));
    QVERIFY(qAbs(cross.center().x() - centre.x()) <= 1 && qAbs(cross.center().y() - centre.y()) <= 1);
}

void TestShapesXvfb::drag(const QPoint &from, const QPoint &to)
{
    QWidget *viewport = pageView->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
}

void TestShapesXvfb::draggedPointSnaps_data()
{
    QTest::addColumn<bool>("snapOn");
    QTest::addColumn<QPointF>("dropAt");
    QTest::addColumn<QPointF>("lands");
    QTest::newRow("rectangle corner") << true << QPointF(330, 212) << QPointF(320, 200);
    QTest::newRow("crossing of two lines") << true << QPointF(588, 168) << QPointF(600, 160);
    QTest::newRow("arc end") << true << QPointF(740, 410) << QPointF(750, 400);
    QTest::newRow("snapping off") << false << QPointF(330, 212) << QPointF(330, 212);
    // Nothing within 20 pixels: only its own place, which never counts.
    QTest::newRow("nothing near") << true << QPointF(300, 300) << QPointF(300, 300);
}

void TestShapesXvfb::draggedPointSnaps()
{
    QFETCH(bool, snapOn);
    QFETCH(QPointF, dropAt);
    QFETCH(QPointF, lands);
    zoomTo("actionZoom100", 1.0);
    MainWindow::snapToPointsAction()->setChecked(snapOn);
    vq::PointItem *item = point();
    QVERIFY(item);
    // Unselected, so that no handle of an earlier drag lies over it.
    window->varnelScene()->clearSelection();
    item->setPos(300, 120);
    // Both ends of the drag on the screen, whatever the window's size.
    pageView->centerOn((item->pos() + dropAt) / 2);
    QApplication::processEvents();
    const QPoint from = pageView->mapFromScene(item->pos());
    const QPoint to = pageView->mapFromScene(dropAt);
    const QRect visible = pageView->viewport()->rect();
    QVERIFY2(visible.contains(from) && visible.contains(to),
             qPrintable(QStringLiteral("drag from %1,%2 to %3,%4 in a viewport of %5 x %6")
                            .arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y())
                            .arg(visible.width()).arg(visible.height())));
    // A drop that the program took for one on the quick panel's trash would
    // ask to delete: answered here, so that it fails instead of waiting.
    vqtest::ModalAnswerer answers;
    drag(from, to);
    VQ_WAIT_COMPARE(item->pos(), lands);
    QCoreApplication::processEvents();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().title + QStringLiteral(": ") + answers.last().text));
    QCOMPARE(readBack(QStringLiteral("select left || ',' || top from items where id = %1;").arg(pointId)),
             QStringLiteral("%1,%2").arg(lands.x()).arg(lands.y()));
}

void TestShapesXvfb::fillToolAndUndo_data()
{
    QTest::addColumn<QPointF>("clickAt");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("before");
    // The ellipse (40, 40) 200 x 120, blue inside, a black outline 6 wide.
    QTest::newRow("inside: brush") << QPointF(140, 100) << "brush_color" << "#ff0000ff";
    QTest::newRow("outline: pen") << QPointF(40, 100) << "pen_color" << "#ff000000";
}

void TestShapesXvfb::fillToolAndUndo()
{
    QFETCH(QPointF, clickAt);
    QFETCH(QString, column);
    QFETCH(QString, before);
    zoomTo("actionZoom100", 1.0);
    const QString sql = QStringLiteral("select %1 from items where id = %2;").arg(column).arg(ellipseId);
    QCOMPARE(readBack(sql), before);
    // The undo steps of the earlier rows are gone once the title is saved.
    QVERIFY(vq::openTitle->commitChanges());
    // Nothing selected takes the colour: it is meant for the fill.
    window->varnelScene()->clearSelection();
    window->colPalToolBarObj->setPenColor(QColor(0x20, 0xa0, 0x30));
    // The fill tool's warning about other users' items is answered.
    vqtest::ModalAnswerer answers;
    window->graphicsToolBarObj->selectTool(7);
    pageView->centerOn(clickAt);
    QApplication::processEvents();
    QTest::mouseClick(pageView->viewport(), Qt::LeftButton, Qt::NoModifier, pageView->mapFromScene(clickAt));
    // Read in the program, not saved: a save would settle the undo steps.
    const auto stored = [&] {
        const vq::FileItem row = vq::VarnelFile::getItem(ellipseId);
        return column == QLatin1String("brush_color") ? row.brushColor : row.penColor;
    };
    VQ_WAIT_COMPARE(stored(), QStringLiteral("#ff20a030"));
    window->graphicsToolBarObj->selectTool(0);
    trigger("actionUndo");
    VQ_WAIT_COMPARE(stored(), before);
    QCOMPARE(readBack(sql), before);
    // The page is shown again from the rows: the ellipse has its old colour.
    VQ_WAIT_VERIFY(window->itemById(ellipseId), QStringLiteral("no ellipse after the undo"));
    auto *ellipse = dynamic_cast<vq::EllipseItem *>(window->itemById(ellipseId));
    QVERIFY(ellipse);
    const QColor shown = column == QLatin1String("brush_color") ? ellipse->brush().color() : ellipse->pen().color();
    QCOMPARE(shown.name(QColor::HexArgb), before);
}

QPoint TestShapesXvfb::globalOf(const QPointF &scene) const
{
    return pageView->viewport()->mapToGlobal(pageView->mapFromScene(scene));
}

QImage TestShapesXvfb::screenShot()
{
    return vqtest::rootScreenShot(sandbox.filePath(QStringLiteral("screen.png"))).convertToFormat(QImage::Format_RGB32);
}

// The window onto layer 2 as the screen shows it, where the view lies off
// the window's corner: the layer and the brush inside the rectangle, the
// cover of layer 5 just outside it.
void TestShapesXvfb::exposedWindowOnScreen()
{
    zoomTo("actionZoom100", 1.0);
    window->varnelScene()->clearSelection();
    pageView->centerOn(QPointF(310, 440));
    QApplication::processEvents();
    struct Sample {
        QPointF scene;
        QRgb colour;
        const char *what;
    };
    // The window is (160, 360) 300 x 160; layer 2 is (60, 320) 200 x 240.
    const Sample samples[] = {
        {QPointF(163, 363), 0x00ff00, "inside the window's top left corner: layer 2"},
        {QPointF(457, 517), 0xffff00, "inside its bottom right corner: its brush"},
        {QPointF(300, 440), 0xffff00, "its middle: its brush"},
        {QPointF(157, 440), 0x808080, "left of it: layer 2 under the cover"},
        {QPointF(463, 440), 0x808080, "right of it: the cover"},
        {QPointF(300, 523), 0x808080, "below it: the cover"},
        {QPointF(470, 530), 0x808080, "beyond its bottom right corner: the cover"},
    };
    QStringList seen;
    const auto matches = [&]() {
        const QImage shot = screenShot();
        seen.clear();
        bool all = !shot.isNull();
        for (const Sample &sample : samples) {
            const QPoint at = globalOf(sample.scene);
            const QRgb colour = shot.rect().contains(at) ? shot.pixel(at) & 0xffffffu : 0x1000000u;
            if (colour != sample.colour) {
                all = false;
                seen << QStringLiteral("%1: %2").arg(QLatin1String(sample.what), QString::number(colour, 16));
            }
        }
        return all;
    };
    VQ_WAIT_VERIFY(matches(), seen.join(QLatin1String("; ")));
}

// Deleted, the window goes from the screen whole: none of its brush stays
// around where it was.
void TestShapesXvfb::deletedWindowLeavesNothing()
{
    zoomTo("actionZoom100", 1.0);
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, type, left, top, width, height, layer, brush_color, pen_color, "
                                 "pen_width, expose_layer, pg_id, created_by) values(?, 'rect', 600, 470, 100, 80, 10, "
                                 "'#ffff00ff', '#ffff0000', 3, 2, ?, 'ucitel')"));
    query.addBindValue(int(deletedWindow));
    query.addBindValue(vq::openTitle->activePageId());
    QVERIFY(query.exec());
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->itemById(deletedWindow), QStringLiteral("the rectangle is not on the page"));
    pageView->centerOn(QPointF(650, 510));
    QApplication::processEvents();
    // Its box on the screen, grown by more than the view lies off the
    // window's corner.
    const QRect around = QRect(globalOf(QPointF(600, 470)), globalOf(QPointF(700, 550))).adjusted(-90, -90, 90, 90);
    const auto magentaPixels = [&]() {
        const QImage shot = screenShot();
        int count = 0;
        for (int y = around.top(); y <= around.bottom(); ++y)
            for (int x = around.left(); x <= around.right(); ++x)
                if (shot.rect().contains(x, y) && (shot.pixel(x, y) & 0xffffffu) == 0xff00ffu)
                    ++count;
        return count;
    };
    int count = 0;
    VQ_WAIT_VERIFY((count = magentaPixels()) > 70 * 50, QStringLiteral("%1 pixels of its brush").arg(count));

    QGraphicsItem *shape = window->itemById(deletedWindow)->graphicsItem();
    window->varnelScene()->clearSelection();
    shape->setSelected(true);
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Yes);
    trigger("actionDelete");
    VQ_WAIT_VERIFY(!window->itemById(deletedWindow), QStringLiteral("the rectangle stays on the page"));
    VQ_WAIT_VERIFY((count = magentaPixels()) == 0, QStringLiteral("%1 pixels of its brush stay").arg(count));
}

QTEST_MAIN(TestShapesXvfb)
#include "tst_shapes_xvfb.moc"
