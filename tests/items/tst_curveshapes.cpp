// The arc, curve, polygon and polyline items on a real title file and a
// shown view: a page made from rows, what its screen shows, the property
// dialogs and what they save (read back with sqlite3), dragging a curve's
// handles and moving a polygon with the mouse, edge labels, rows with broken
// geometry, shapes of another user, and the group property dialog.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "items/ArcItem.h"
#include "items/ItemGroup.h"
#include "items/PathItem.h"
#include "items/PolyItem.h"
#include "items/PolyLineItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using vqtest::sqliteCli;

using DialogFiller = std::function<int(QWidget *)>;
// Lets a QVariant hold the std::function, which QTest::addColumn and QFETCH need for the filler
// column. The macro specialises a Qt template, so it has to stay outside the anonymous namespace
// below and ahead of the first use.
Q_DECLARE_METATYPE(DialogFiller)

namespace {

// Each channel may differ by up to 40, inclusive, so blended edge pixels still count: (215, 40,
// 40) passes for pure red, (214, 0, 0) does not. Alpha is ignored.
bool closeTo(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) <= 40 && qAbs(qGreen(a) - qGreen(b)) <= 40
        && qAbs(qBlue(a) - qBlue(b)) <= 40;
}

QString rgbText(QRgb c)
{
    return QStringLiteral("(%1, %2, %3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c));
}

// Box has to be the widget's real class, since findChild matches type and name together; with
// QSpinBox the double is narrowed to int by setValue. A missing widget marks the test failed, but
// QVERIFY2 returns only from this helper, so the calling filler still runs on.
template <class Box>
void setField(QWidget *dialog, const char *name, double value)
{
    Box *box = dialog->findChild<Box *>(QLatin1String(name));
    QVERIFY2(box, name);
    box->setValue(value);
}

} // namespace

// QObject has to stay the first base class for moc. The title, scene, view and dir used throughout
// are not declared here; they come with the fixture, which init() fills and cleanup() closes again
// for each test and each data row, so no row sees another's changes.
class TstCurveShapes : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void screenShowsShapes();
    void propertyDialogSaves_data();
    void propertyDialogSaves();
    void dragCurveHandles();
    void movePolygonWithMouse();
    void polygonEdgeLabels();
    void malformedGeometry_data();
    void malformedGeometry();
    void othersShapeChangesScreenOnly_data();
    void othersShapeChangesScreenOnly();

private:
    // Inserts the shape rows (created by owner) and loads the page.
    void makePage(const QString &owner = QString());
    // Returns null when the page shows no item with this id, so callers verify the result or its
    // cast before using it.
    QGraphicsItem *shown(int id) const;
    // Not a mere read: it commits the title's pending changes first, so calling it also moves the
    // saved state forward.
    QString column(int id, const QString &expression) const;
    void sendMouse(QEvent::Type type, const QPointF &scenePoint, Qt::MouseButtons held);

    // Replaced in init() by the id that the new title's first page really has; the raw inserts
    // need it as pg_id.
    int pageId = 1;
};

void TstCurveShapes::init()
{
    // The tests run as a user with an empty login. Rows made with an empty created_by save their
    // edits, while rows of another owner serve the test of changes that stay on the screen.
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    if (QAction *anonymous = window->pageViewAction("actionAnonymLayer"))
        anonymous->setChecked(true);
    QVERIFY(openNewTitle(QStringLiteral("Tvary"), 400, 300));
    showPage(QSize(400, 300));
    // One scene unit is one pixel of the viewport, from its top-left corner.
    view->setFrameShape(QFrame::NoFrame);
    // A scroll bar would take pixels from the 400 x 300 viewport and could shift its contents.
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // By default Qt centres a scene smaller than its view, which would move the origin that both
    // the pixel probes and the mouse positions count on.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A fixed rectangle keeps the origin at (0, 0); without one the scene rectangle grows with its
    // items, and a shape reaching past the edge would shift the mapping.
    scene->setSceneRect(0, 0, 400, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QSqlQuery query(QStringLiteral("select id from pages order by id limit 1"));
    QVERIFY(query.next());
    pageId = query.value(0).toInt();
}

void TstCurveShapes::cleanup()
{
    closeTitle();
}

// 1 a red upper half circle around (100, 100) of radius 60; 2 a blue curve
// from (200, 60) to (290, 60) bent downwards; 3 a green square polygon with a
// black outline; 4 a magenta polyline; all made through row inserts.
void TstCurveShapes::makePage(const QString &owner)
{
    // Width and height are inserted as 0 in every row, so the extent of a shape can come only from
    // its region or script text.
    QSqlQuery query;
    query.prepare(QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, layer, region, script, "
        "brush_color, pen_color, pen_width, pen_style, created_by) values(?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, 1, ?)"));
    struct Row { int id; const char *type; int left, top, layer; const char *region, *script, *brush, *pen; int penWidth; };
    // Region corners of the polygon and the polyline are page coordinates, while the curve's
    // script counts from left and top: its first control point 30,40 lies at (200 + 30, 60 + 40) =
    // (230, 100). Rows 2 and 4 have the same type, and the ##PATH## script is what makes row 2 a
    // PathItem.
    const Row rows[] = {
        {1, "arc", 100, 100, 1, "60;0;180", "", "", "#ffff0000", 6},
        {2, "polyline", 200, 60, 2, "", "##PATH##30,40#60,40#90,0#", "", "#ff0000ff", 6},
        {3, "poly", 0, 0, 3, "220,150;320,150;320,250;220,250", "", "#ff00ff00", "#ff000000", 2},
        {4, "polyline", 0, 0, 4, "20,200;120,200;120,280", "", "", "#ffff00ff", 6},
    };
    // The prepared statement is executed once per row, and its values are bound by position, so
    // the order of these calls has to follow the column list above.
    for (const Row &row : rows) {
        query.addBindValue(row.id);
        query.addBindValue(pageId);
        query.addBindValue(QString::fromLatin1(row.type));
        query.addBindValue(row.left);
        query.addBindValue(row.top);
        query.addBindValue(row.layer);
        query.addBindValue(QString::fromLatin1(row.region));
        query.addBindValue(QString::fromLatin1(row.script));
        query.addBindValue(QString::fromLatin1(row.brush));
        query.addBindValue(QString::fromLatin1(row.pen));
        query.addBindValue(row.penWidth);
        // A null QString would be bound as SQL NULL, so a missing owner is turned into an empty
        // text first.
        query.addBindValue(owner.isNull() ? QStringLiteral("") : owner);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    // The rows were inserted with plain SQL, past the title object, so its cache is reloaded
    // before the page is loaded from it.
    title->reloadPageCache();
    title->loadPage(scene, pageId, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The scene yields plain QGraphicsItem pointers and the id sits in FileItem, hence the cross cast;
// items that are no FileItem, such as label pixmaps, are skipped.
QGraphicsItem *TstCurveShapes::shown(int id) const
{
    for (QGraphicsItem *item : scene->items()) {
        if (auto *file = dynamic_cast<vq::FileItem *>(item)) {
            if (file->id == id)
                return item;
        }
    }
    return nullptr;
}

// The expression is pasted into the SQL as it stands, so it may join several columns with ||. A
// failed commit returns a marker text that matches no expected value, which makes the caller's
// comparison fail and show the reason. Trimming removes the newline that sqlite3 prints.
QString TstCurveShapes::column(int id, const QString &expression) const
{
    // The saved file, as sqlite3 sees it after a save.
    if (!title->commitChanges())
        return QStringLiteral("<commit failed>");
    return sqliteCli(dir->titlePath(),
                     QStringLiteral("select %1 from items where id = %2;").arg(expression).arg(id)).out.trimmed();
}

// Follows Qt's rules for mouse events: a move names no button of its own, and held is the state
// after the event, so a press passes LeftButton and a release NoButton. sendEvent delivers at
// once, so callers can check the item on the next line. The scene point is rounded to a whole
// viewport pixel.
void TstCurveShapes::sendMouse(QEvent::Type type, const QPointF &scenePoint, Qt::MouseButtons held)
{
    QWidget *viewport = view->viewport();
    const QPoint at = view->mapFromScene(scenePoint);
    QMouseEvent event(type, at, viewport->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void TstCurveShapes::screenShowsShapes()
{
    makePage();
    QVERIFY(dynamic_cast<vq::ArcItem *>(shown(1)));
    QVERIFY(dynamic_cast<vq::PathItem *>(shown(2)));
    QVERIFY(dynamic_cast<vq::PolyItem *>(shown(3)));
    QVERIFY(dynamic_cast<vq::PolyLineItem *>(shown(4)));
    QImage screen;
    // With drawn false the probe asks only that the colour is absent; whatever else is seen there
    // passes.
    struct Probe { int x, y; QRgb colour; bool drawn; const char *what; };
    // The arc of radius 60 around (100, 100) has its top at (100, 40), and the 6 wide pen covers a
    // few pixels about it. The curve's middle follows from the cubic at t = 0.5: x = (0 + 3*30 +
    // 3*60 + 90) / 8 = 45 and y = (0 + 3*40 + 3*40 + 0) / 8 = 30, which added to (200, 60) gives
    // (245, 90).
    const Probe probes[] = {
        {100, 40, 0xffff0000u, true, "top of the arc"},
        {40, 101, 0xffff0000u, true, "left end of the arc"},
        {100, 160, 0xffff0000u, false, "lower half of the circle: not drawn"},
        {100, 100, 0xffff0000u, false, "centre of the arc"},
        {245, 90, 0xff0000ffu, true, "middle of the curve, bent down"},
        {245, 60, 0xff0000ffu, false, "the straight way: not the curve"},
        {270, 200, 0xff00ff00u, true, "inside the polygon"},
        {320, 200, 0xff000000u, true, "the polygon's outline"},
        {70, 200, 0xffff00ffu, true, "first segment of the polyline"},
        {120, 240, 0xffff00ffu, true, "second segment of the polyline"},
        {70, 240, 0xffff00ffu, false, "inside the polyline's corner: never filled"},
    };
    QString last;
    // Every attempt grabs the viewport anew, since items may paint later than the page load
    // returns. The first wrong probe ends the attempt and is kept in last, so a timeout can say
    // which point was wrong and what colour it had.
    const bool allRight = vqtest::waitUntil([&] {
        screen = view->viewport()->grab().toImage();
        for (const Probe &p : probes) {
            const QRgb seen = screen.pixel(p.x, p.y);
            if (closeTo(seen, p.colour) != p.drawn) {
                last = QStringLiteral("%1 at (%2, %3): %4").arg(QLatin1String(p.what)).arg(p.x).arg(p.y)
                           .arg(rgbText(seen));
                return false;
            }
        }
        return true;
    });
    // FOLVEX_SHAPES_PNG=file keeps the screen for a look at it.
    if (qEnvironmentVariableIsSet("FOLVEX_SHAPES_PNG"))
        screen.save(qEnvironmentVariable("FOLVEX_SHAPES_PNG"));
    QVERIFY2(allRight, qPrintable(vqtest::waitFailure("every probe right", last)));
}

// Each row gives a filler that edits the open dialog and returns its result code, the columns to
// read back, their expected values joined with |, and the position and layer the item on screen
// should then have.
void TstCurveShapes::propertyDialogSaves_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<DialogFiller>("filler");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QPointF>("shownAt");
    QTest::addColumn<int>("layer");

    // The two angles are not touched, so the region changes only in its first value, from 60;0;180
    // to 80;0;180.
    QTest::newRow("arc: centre, radius, colour, layer, measure")
        << 1
        << DialogFiller([](QWidget *d) {
               setField<QSpinBox>(d, "centerX", 120);
               setField<QSpinBox>(d, "centerY", 110);
               setField<QDoubleSpinBox>(d, "radius", 80);
               setField<QSpinBox>(d, "layer", 7);
               d->findChild<QCheckBox *>(QStringLiteral("cbMeasure"))->setChecked(true);
               // Called by name through the meta-object, so the test needs no header of the dialog
               // class; the method has to be a slot or invokable.
               QMetaObject::invokeMethod(d, "setColor", Q_ARG(QColor, QColor(0, 128, 0)));
               return int(QDialog::Accepted);
           })
        << "left, top, region, pen_color, layer, measure" << "120|110|80;0;180|#ff008000|7|1"
        << QPointF(120, 110) << 7;
    // The second control point is left alone and has to come back as 60,40. The values 10.13 and
    // 20.5 check that fractions survive the save.
    QTest::newRow("curve: position, points, layer")
        << 2
        << DialogFiller([](QWidget *d) {
               setField<QSpinBox>(d, "spinBoxPosX", 210);
               setField<QDoubleSpinBox>(d, "doubleSpinBoxC1X", 10.13);
               setField<QDoubleSpinBox>(d, "doubleSpinBoxC1Y", 5);
               setField<QDoubleSpinBox>(d, "doubleSpinBoxEndX", 100);
               setField<QDoubleSpinBox>(d, "doubleSpinBoxEndY", 20.5);
               setField<QSpinBox>(d, "spinBoxLayer", 6);
               return int(QDialog::Accepted);
           })
        << "left, top, script, layer" << "210|60|##PATH##10.13,5#60,40#100,20.5#|6" << QPointF(210, 60) << 6;
    // Left and width rewrite all the corners: x from 220..320 becomes 230..430, y stays 150..250.
    // The item's position is the centre of its corners, here ((230 + 430) / 2, (150 + 250) / 2) =
    // (330, 200).
    QTest::newRow("polygon: wider and moved, fill colour, layer, measure")
        << 3
        << DialogFiller([](QWidget *d) {
               setField<QSpinBox>(d, "left", 230);
               setField<QSpinBox>(d, "width", 200);
               setField<QSpinBox>(d, "layer", 8);
               d->findChild<QCheckBox *>(QStringLiteral("cbMeasure"))->setChecked(true);
               QMetaObject::invokeMethod(d, "setBrushColor", Q_ARG(QColor, QColor(255, 255, 0)));
               return int(QDialog::Accepted);
           })
        << "region, brush_color, layer, measure"
        << "230,150;430,150;430,250;230,250|#ffffff00|8|1" << QPointF(330, 200) << 8;
    // Height 80 becomes 160 with the top kept at 200, so the lowest point goes from 280 to 360.
    // The position is again the centre of the bounds: ((20 + 120) / 2, (200 + 360) / 2) = (70,
    // 280).
    QTest::newRow("polyline: taller, layer, measure")
        << 4
        << DialogFiller([](QWidget *d) {
               setField<QSpinBox>(d, "height", 160);
               setField<QSpinBox>(d, "layer", 9);
               d->findChild<QCheckBox *>(QStringLiteral("cbMeasure"))->setChecked(true);
               // Polylines have no fill colour and no window onto a layer.
               if (d->findChild<QWidget *>(QStringLiteral("selBrushColor"))
                   || d->findChild<QWidget *>(QStringLiteral("exposeLayer")))
                   return int(QDialog::Rejected);
               // Reached only if neither control exists. A Rejected result should leave the row as
               // it was, and the comparison in the test then fails.
               return int(QDialog::Accepted);
           })
        << "region, layer, measure" << "20,200;120,200;120,360|9|1" << QPointF(70, 280) << 9;
}

void TstCurveShapes::propertyDialogSaves()
{
    QFETCH(int, id);
    QFETCH(DialogFiller, filler);
    QFETCH(QString, columns);
    QFETCH(QString, expected);
    QFETCH(QPointF, shownAt);
    QFETCH(int, layer);
    makePage();
    QGraphicsItem *item = shown(id);
    QVERIFY(item);
    vqtest::ModalAnswerer answers;
    // Queued before editProp, because the modal dialog blocks the call below until something
    // answers it.
    answers.pushDialog(filler);
    // QGraphicsItem is no QObject, hence the cross cast to reach the meta-object. In the same
    // thread the call is direct, so the dialog is already closed when it returns.
    QVERIFY(QMetaObject::invokeMethod(dynamic_cast<QObject *>(item), "editProp"));
    QString expression = columns;
    // Turns "left, top" into "left || '|' || top", so the columns of a row need exactly a comma
    // and one space between them. A NULL in any column would make the whole joined text NULL.
    expression.replace(QStringLiteral(", "), QStringLiteral(" || '|' || "));
    QCOMPARE(column(id, expression), expected);
    QCOMPARE(item->pos(), shownAt);
    QCOMPARE(item->zValue(), double(layer));
}

void TstCurveShapes::dragCurveHandles()
{
    makePage();
    auto *curve = dynamic_cast<vq::PathItem *>(shown(2));
    QVERIFY(curve);
    curve->setSelected(true);
    // The first control point (230, 100 on the page) is dragged by (10, -20).
    sendMouse(QEvent::MouseButtonPress, QPointF(230, 100), Qt::LeftButton);
    // The mode shows that the press hit the intended handle: 3 comes from the first control point,
    // 2 from the end point further down.
    QCOMPARE(curve->currentDragMode(), 3);
    sendMouse(QEvent::MouseMove, QPointF(235, 90), Qt::LeftButton);
    sendMouse(QEvent::MouseMove, QPointF(240, 80), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, QPointF(240, 80), Qt::NoButton);
    // Control points are relative to the item's position: (240, 80) - (200, 60) = (40, 20). Two
    // moves lead there, so adding the whole offset again at each step would end elsewhere.
    QCOMPARE(curve->controlPoint1(), QPointF(40, 20));
    QCOMPARE(column(2, QStringLiteral("script || '|' || left || '|' || top")),
             QStringLiteral("##PATH##40,20#60,40#90,0#|200|60"));
    // Then the end point (290, 60) goes to (300, 75).
    curve->setSelected(true);
    sendMouse(QEvent::MouseButtonPress, QPointF(290, 60), Qt::LeftButton);
    QCOMPARE(curve->currentDragMode(), 2);
    sendMouse(QEvent::MouseMove, QPointF(300, 75), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, QPointF(300, 75), Qt::NoButton);
    // The end point is stored relative as well, (300, 75) - (200, 60) = (100, 15), and the control
    // point dragged before keeps its new value.
    QCOMPARE(column(2, QStringLiteral("script || '|' || left || '|' || top")),
             QStringLiteral("##PATH##40,20#60,40#100,15#|200|60"));
    // Dragging a handle reshapes the curve without moving its origin.
    QCOMPARE(curve->pos(), QPointF(200, 60));
    // A press and release without a move writes nothing.
    title->setItemScript(2, QStringLiteral("##PATH##1,1#2,2#3,3#"));
    sendMouse(QEvent::MouseButtonPress, QPointF(300, 75), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, QPointF(300, 75), Qt::NoButton);
    QCOMPARE(column(2, QStringLiteral("script")), QStringLiteral("##PATH##1,1#2,2#3,3#"));
}

void TstCurveShapes::movePolygonWithMouse()
{
    makePage();
    auto *polygon = dynamic_cast<vq::PolyItem *>(shown(3));
    QVERIFY(polygon);
    sendMouse(QEvent::MouseButtonPress, QPointF(270, 200), Qt::LeftButton);
    // Four moves of (10, -5) add up to (40, -20), ending where the button is released.
    for (int step = 1; step <= 4; ++step)
        sendMouse(QEvent::MouseMove, QPointF(270 + 10 * step, 200 - 5 * step), Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, QPointF(310, 180), Qt::NoButton);
    // The press was on the polygon's centre, which is its position, so the position ends right
    // under the mouse. The saved corners shift by the same (40, -20): 220,150 becomes 260,130.
    QCOMPARE(polygon->pos(), QPointF(310, 180));
    QCOMPARE(column(3, QStringLiteral("region")), QStringLiteral("260,130;360,130;360,230;260,230"));
}

void TstCurveShapes::polygonEdgeLabels()
{
    QSqlQuery query;
    // A right triangle with whole lengths: 300 along the top, sqrt(300*300 + 400*400) = 500
    // across, and 400 back to the start. The closing edge counts, so three corners give three
    // labels.
    QVERIFY(query.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, region, measure, pen_width, created_by) "
                                      "values(9, %1, 'poly', 0, 0, 0, 0, 1, '0,0;300,0;0,400', 1, 2, '')").arg(pageId)));
    title->reloadPageCache();
    // Taken after the reload, so that it is the page the polygon is loaded from; its formatLength
    // supplies the texts the labels are compared with.
    const vq::FilePage *page = title->pagesCache().value(pageId, nullptr);
    QVERIFY(page);
    title->loadPage(scene, pageId, 0);
    auto *polygon = dynamic_cast<vq::PolyItem *>(shown(9));
    QVERIFY(polygon);
    // A reference to the polygon's own list, not a copy: the size check after setPoints sees the
    // shortened list through it.
    const QList<QGraphicsPixmapItem *> &labels = polygon->edgeLabels();
    QCOMPARE(labels.size(), 3);
    const double lengths[3] = {300, 500, 400};
    QList<QPointF> before;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(labels.at(i)->toolTip(), page->formatLength(lengths[i]));
        QVERIFY(!labels.at(i)->pixmap().isNull());
        before << labels.at(i)->scenePos();
    }
    QCOMPARE(polygon->perimeter(), 1200.0);
    // Labels follow the polygon when it moves.
    polygon->setPos(polygon->pos() + QPointF(40, 25));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(labels.at(i)->scenePos(), before.at(i) + QPointF(40, 25));
    // Fewer corners drop the surplus labels from the end.
    polygon->setPoints(QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(50, 0)}));
    // Two corners still make a closed shape with an edge there and one back, each 50 long, so two
    // labels remain.
    QCOMPARE(labels.size(), 2);
    QCOMPARE(labels.at(0)->toolTip(), page->formatLength(50));
}

// The points column means something different for each class: both control points and the end of a
// curve, the start and end of an arc, or the corners of a polygon or polyline, all relative to the
// item's position.
void TstCurveShapes::malformedGeometry_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<QPolygonF>("points");

    const QPolygonF none;
    // The pair "30" has no y, so the second control point becomes (0, 0), and so does the end,
    // which has no text at all.
    QTest::newRow("curve text cut short") << "polyline" << "" << "##PATH##10,20#30" << QPointF(5, 6)
                                          << QPolygonF(QVector<QPointF>{QPointF(10, 20), QPointF(0, 0), QPointF(0, 0)});
    // Reading stops at the bad pair: the valid 5,6 after it is not used, and the end point stays
    // (0, 0).
    QTest::newRow("curve with a bad number") << "polyline" << "" << "##PATH##1,2#x,4#5,6#" << QPointF(5, 6)
                                             << QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(0, 0), QPointF(0, 0)});
    QTest::newRow("curve marker alone") << "polyline" << "" << "##PATH##" << QPointF(5, 6)
                                        << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0, 0), QPointF(0, 0)});
    // With four pairs the end is taken from the fourth, 7,8, and the third is dropped.
    QTest::newRow("curve, last pair wins") << "polyline" << "" << "##PATH##1,2#3,4#5,6#7,8#" << QPointF(5, 6)
                                           << QPolygonF(QVector<QPointF>{QPointF(1, 2), QPointF(3, 4), QPointF(7, 8)});
    // Only the bad pair is left out. The corners 0,0 and 100,100 remain, their centre is (50, 50),
    // and relative to it they are (-50, -50) and (50, 50).
    QTest::newRow("polygon with a bad pair") << "poly" << "0,0;x,5;100,100" << "" << QPointF(50, 50)
                                             << QPolygonF(QVector<QPointF>{QPointF(-50, -50), QPointF(50, 50)});
    // Without corners the position is (0, 0) and not the row's left and top of 5, 6, which curves
    // and arcs do keep.
    QTest::newRow("polygon, empty region") << "poly" << "" << "" << QPointF(0, 0) << none;
    QTest::newRow("polyline, empty region") << "polyline" << "" << "" << QPointF(0, 0) << none;
    QTest::newRow("polyline of one point") << "polyline" << "7,9" << "" << QPointF(7, 9)
                                           << QPolygonF(QVector<QPointF>{QPointF(0, 0)});
    // One bad value voids the whole arc: the valid radius 100 is not kept either, so both ends
    // fall on the centre.
    QTest::newRow("arc with a word for the start") << "arc" << "100;x;90" << "" << QPointF(5, 6)
                                                   << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0, 0)});
    QTest::newRow("arc with two values") << "arc" << "100;0" << "" << QPointF(5, 6)
                                         << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0, 0)});
    // The empty part is not skipped; if it were, the text would read as the valid 100;0;90 and the
    // ends would differ.
    QTest::newRow("arc with an empty part") << "arc" << "100;;0;90" << "" << QPointF(5, 6)
                                            << QPolygonF(QVector<QPointF>{QPointF(0, 0), QPointF(0, 0)});
    // A valid row for contrast. The angles run counterclockwise from the right while y grows
    // downwards, so 90 degrees at radius 100 lies at (0, -100).
    QTest::newRow("arc quarter") << "arc" << "100;0;90" << "" << QPointF(5, 6)
                                 << QPolygonF(QVector<QPointF>{QPointF(100, 0), QPointF(0, -100)});
}

void TstCurveShapes::malformedGeometry()
{
    QFETCH(QString, type);
    QFETCH(QString, region);
    QFETCH(QString, script);
    QFETCH(QPointF, position);
    QFETCH(QPolygonF, points);
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, region, script, measure, pen_width, created_by) "
                                 "values(20, ?, ?, 5, 6, 0, 0, 1, ?, ?, 1, 2, '')"));
    query.addBindValue(pageId);
    query.addBindValue(type);
    query.addBindValue(region);
    query.addBindValue(script);
    QVERIFY(query.exec());
    title->reloadPageCache();
    title->loadPage(scene, pageId, 0);
    QGraphicsItem *item = shown(20);
    QVERIFY(item);
    QCOMPARE(item->pos(), position);
    QPolygonF seen;
    // The branch goes by the item's class and not by the type text, because "polyline" rows can
    // become either a PathItem or a PolyLineItem.
    if (auto *curve = dynamic_cast<vq::PathItem *>(item)) {
        seen << curve->controlPoint1() << curve->controlPoint2() << curve->endPoint();
    } else if (auto *polygon = dynamic_cast<vq::PolyItem *>(item)) {
        seen = polygon->polygon();
        // A closed polygon has as many edges as corners, which also holds for none.
        QCOMPARE(polygon->edgeLabels().size(), seen.size());
    } else if (auto *polyline = dynamic_cast<vq::PolyLineItem *>(item)) {
        seen = polyline->points();
        // An open line has one segment fewer than points; qMax covers the empty line, where the
        // difference would be -1.
        QCOMPARE(polyline->segmentLabels().size(), qMax(0, seen.size() - 1));
    } else if (auto *arc = dynamic_cast<vq::ArcItem *>(item)) {
        QPointF start;
        QPointF end;
        arc->endPoints(start, end);
        seen << start << end;
        // A drawable path even when the geometry fell back to nothing.
        QVERIFY(arc->path().elementCount() > 0);
    } else {
        QFAIL("no shape item for the row");
    }
    // Also keeps the loop below within the bounds of points.
    QCOMPARE(seen.size(), points.size());
    for (int i = 0; i < seen.size(); ++i) {
        // The tolerance is absolute, because a computed zero may be slightly off: 100 * cos(90
        // degrees) comes out near 6e-15 in doubles.
        QVERIFY2(qAbs(seen.at(i).x() - points.at(i).x()) < 1e-9 && qAbs(seen.at(i).y() - points.at(i).y()) < 1e-9,
                 qPrintable(QStringLiteral("point %1: (%2, %3)").arg(i).arg(seen.at(i).x()).arg(seen.at(i).y())));
    }
}

// The curve's dialog names its layer field differently from the other three, so the name travels
// with the row.
void TstCurveShapes::othersShapeChangesScreenOnly_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("layerField");
    QTest::newRow("arc") << 1 << "layer";
    QTest::newRow("curve") << 2 << "spinBoxLayer";
    QTest::newRow("polygon") << 3 << "layer";
    QTest::newRow("polyline") << 4 << "layer";
}

void TstCurveShapes::othersShapeChangesScreenOnly()
{
    QFETCH(int, id);
    QFETCH(QString, layerField);
    makePage(QStringLiteral("eva"));
    QGraphicsItem *item = shown(id);
    QVERIFY(item);
    // Commits the inserted rows and takes the state to compare with. coalesce keeps a NULL region
    // or script from turning the whole joined text into NULL.
    const QString before = column(id, QStringLiteral("layer || '|' || coalesce(region, '') || '|' || coalesce(script, '')"));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *d) {
        // 42 differs from the layers 1 to 4 of the rows, so the change shows on whichever shape is
        // edited.
        d->findChild<QSpinBox *>(layerField)->setValue(42);
        return int(QDialog::Accepted);
    });
    QVERIFY(QMetaObject::invokeMethod(dynamic_cast<QObject *>(item), "editProp"));
    QCOMPARE(item->zValue(), 42.0);
    // Reading commits once more, so a change merely waiting in the title would reach the file here
    // and fail the comparison.
    QCOMPARE(column(id, QStringLiteral("layer || '|' || coalesce(region, '') || '|' || coalesce(script, '')")), before);
}

QTEST_MAIN(TstCurveShapes)
#include "tst_curveshapes.moc"
