// The rotator: its brackets and round grips at every zoom, the turn by a
// grip with Shift steps and the status text, and what the release writes to
// a real title file, read back with sqlite3.

#include "../titledb/SqliteCli.h"
#include "TempTitleDir.h"

#include "items/ArcItem.h"
#include "items/EllipseItem.h"
#include "items/ItemGroup.h"
#include "items/LineItem.h"
#include "items/PolyItem.h"
#include "items/RectItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/Rotator.h"
#include "scene/RotatorRack.h"
#include "scene/RotatorRoundRack.h"
#include "scene/TransformHandles.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QSqlQuery>
#include <QStatusBar>
#include <QtMath>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

// What a hover rotator tells its item.
class HoverTarget : public QObject
{
    Q_OBJECT
public:
    int left = 0;
public slots:
    void hoverLeavedSlot() { ++left; }
};

class TstRotator : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;
    std::unique_ptr<vq::TransformHandles> handles;

    int addRow(const QString &type, double left, double top, int width, int height,
               const QString &region = QString())
    {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                     "region, src, zoom, created_by) values(?, ?, ?, ?, ?, ?, 1, ?, '', '1:1', '')"));
        query.addBindValue(title->activePageId());
        query.addBindValue(type);
        query.addBindValue(left);
        query.addBindValue(top);
        query.addBindValue(width);
        query.addBindValue(height);
        query.addBindValue(region.isNull() ? QStringLiteral("") : region);
        if (!query.exec())
            return -1;
        return query.lastInsertId().toInt();
    }

    template <class T>
    T *add(T *item)
    {
        scene->addItem(item);
        return item;
    }

    vq::RectItem *addRect(double left, double top, int width, int height)
    {
        auto *rect = add(new vq::RectItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("rect"), 0, 0, width, height))));
        rect->setPos(left, top);
        return rect;
    }

    vq::LineItem *addLine(double left, double top, int dx, int dy)
    {
        auto *line = add(new vq::LineItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("line"), left, top, dx, dy))));
        line->setLine(0, 0, dx, dy);
        line->setPos(left, top);
        return line;
    }

    // A group of two rectangles 100 by 50 side by side from (0, 0).
    vq::ItemGroup *addSideBySide(vq::RectItem *&a, vq::RectItem *&b)
    {
        auto *group = add(new vq::ItemGroup(view, 0));
        a = addRect(0, 0, 100, 50);
        b = addRect(100, 0, 100, 50);
        group->addToGroup(a);
        group->addToGroup(b);
        return group;
    }

    vq::Rotator *rotatorFor(QGraphicsItem *item, QObject *hoverTarget = nullptr)
    {
        handles.reset(new vq::TransformHandles(item, false, false, true, QColor(), false,
                                               QColor(0, 0, 0, 255), hoverTarget));
        return handles->rotator();
    }

    static void setGeomMode(bool on)
    {
        if (QAction *action = vq::MainWindow::instance()->findChild<QAction *>(QStringLiteral("actionGeomMode")))
            action->setChecked(on);
    }

    // Keyboard modifiers as the application sees them during a drag.
    void holdKeys(Qt::KeyboardModifiers modifiers)
    {
        for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control})
            QTest::keyRelease(view, key, Qt::NoModifier);
        if (modifiers & Qt::ShiftModifier)
            QTest::keyPress(view, Qt::Key_Shift, modifiers);
        if (modifiers & Qt::ControlModifier)
            QTest::keyPress(view, Qt::Key_Control, modifiers);
    }

    static QString statusText()
    {
        return vq::MainWindow::instance()->statusBar()->currentMessage();
    }

    // One pointer move on a held grip, between two scene points.
    static void dragGrip(vq::Rotator *rotator, QGraphicsItem *grip, const QPointF &from, const QPointF &to)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setButtons(Qt::LeftButton);
        event.setScenePos(to);
        event.setLastScenePos(from);
        event.setPos(grip->mapFromScene(to));
        event.setLastPos(grip->mapFromScene(from));
        rotator->drag(grip, &event);
    }

    // Presses the grip and moves the pointer around the centre from the
    // grip by the angle (degrees, clockwise on screen) in small steps.
    static void turn(vq::Rotator *rotator, int grip, const QPointF &centre, double degrees)
    {
        QGraphicsItem *g = rotator->grips().at(grip);
        const QPointF from = g->pos();
        if (auto *round = dynamic_cast<vq::RotatorRoundRack *>(g))
            rotator->press(round->gripIndex());
        else
            rotator->press(0);
        const int steps = 6;
        QPointF last = from;
        for (int i = 1; i <= steps; ++i) {
            const QPointF to = centre + QTransform().rotate(degrees * i / steps).map(from - centre);
            dragGrip(rotator, rotator->grips().at(grip), last, to);
            last = to;
        }
    }

    QString saved(const QString &sql)
    {
        if (!title->commitChanges())
            return QStringLiteral("<save failed>");
        return vqtest::sqliteCli(dir->titlePath(), sql).out.trimmed();
    }

    QString row(int id, const QString &columns)
    {
        return saved(QStringLiteral("select %1 from items where id = %2;").arg(columns).arg(id));
    }

private slots:
    void init()
    {
        dir.reset(new vqtest::TempTitleDir);
        QVERIFY(dir->isValid());
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::titlecontext::setDocFolder(dir->path(), 0);
        window->setCurrentUserLogin(QString());
        setGeomMode(false);
        vq::FileDocument document;
        document.width = 1000;
        document.height = 800;
        title = new vq::VarnelFile(dir->titlePath(), document);
        QVERIFY(title->isOpen());
        vq::openTitle = title;
        scene = new vq::VarnelScene;
        view = new QGraphicsView(scene);
        window->setPageScene(scene);
    }

    void cleanup()
    {
        holdKeys(Qt::NoModifier);
        handles.reset();
        setGeomMode(false);
        vq::MainWindow::instance()->setPageScene(nullptr);
        delete view;
        delete scene;
        view = nullptr;
        scene = nullptr;
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        dir.reset();
    }

    // The brackets of a rectangle 80 by 40 at (100, 50): bars of 28 by 14
    // device pixels reaching 14 pixels out from each corner, at any zoom.
    void brackets_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("zoom 1") << 1.0;
        QTest::newRow("zoom 2") << 2.0;
        QTest::newRow("zoom 0.5") << 0.5;
    }

    void brackets()
    {
        QFETCH(double, zoom);
        view->scale(zoom, zoom);
        vq::RectItem *rect = addRect(100, 50, 80, 40);
        vq::Rotator *rotator = rotatorFor(rect);
        QVERIFY(rotator);
        QVERIFY(!rotator->isGeometryMode());
        const QList<QGraphicsItem *> grips = rotator->grips();
        QCOMPARE(grips.size(), 8);
        const double u = 14 / zoom;
        const QRectF expected[8] = {
            QRectF(100 - u, 50 - u, 2 * u, u), QRectF(180 - u, 50 - u, 2 * u, u),
            QRectF(100 - u, 90, 2 * u, u),     QRectF(180 - u, 90, 2 * u, u),
            QRectF(100 - u, 50 - u, u, 2 * u), QRectF(100 - u, 90 - u, u, 2 * u),
            QRectF(180, 50 - u, u, 2 * u),     QRectF(180, 90 - u, u, 2 * u),
        };
        for (int i = 0; i < 8; ++i) {
            auto *bar = dynamic_cast<vq::RotatorRack *>(grips.at(i));
            QVERIFY(bar);
            QCOMPARE(bar->scene(), scene);
            QCOMPARE(bar->zValue(), 908.0);
            QCOMPARE(bar->fileItem(), static_cast<vq::GraphicsFileItem *>(rect));
            const QRectF r = bar->mapRectToScene(bar->rect());
            QVERIFY2(std::fabs(r.x() - expected[i].x()) < 1e-9 && std::fabs(r.y() - expected[i].y()) < 1e-9
                         && std::fabs(r.width() - expected[i].width()) < 1e-9
                         && std::fabs(r.height() - expected[i].height()) < 1e-9,
                     qPrintable(QStringLiteral("bar %1: %2,%3 %4x%5").arg(i).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
            // Every grip carries the reset cursor.
            QVERIFY(bar->hasCursor());
            QCOMPARE(bar->cursor().pixmap().size(), QSize(22, 22));
            QVERIFY(vq::VarnelScene::isTransformHandle(bar));
        }
        // Turned by 30 degrees about its centre, the brackets turn with it:
        // the top-left bracket still meets the turned top-left corner.
        rect->setRotation(30);
        handles->update(false);
        for (QGraphicsItem *bar : rotator->grips())
            QCOMPARE(bar->rotation(), 30.0);
        const QPointF corner = rect->mapToScene(QPointF(0, 0));
        const QPointF barCorner = grips.at(0)->mapToScene(QPointF(0, 0));
        QVERIFY2(QLineF(corner, barCorner).length() < 1e-9,
                 qPrintable(QStringLiteral("%1,%2 vs %3,%4").arg(barCorner.x()).arg(barCorner.y()).arg(corner.x()).arg(corner.y())));
    }

    // Geometry mode puts round grips on lines, ellipses, arcs and vertices;
    // other items and groups keep their brackets.
    void geometryGrips_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("roundGrips");
        QTest::addColumn<QList<QPointF>>("places");
        QTest::newRow("line") << "line" << 2 << QList<QPointF>{QPointF(100, 100), QPointF(150, 130)};
        QTest::newRow("ellipse") << "ellipse" << 4
                                 << QList<QPointF>{QPointF(140, 50), QPointF(140, 90), QPointF(100, 70), QPointF(180, 70)};
        QTest::newRow("arc") << "arc" << 2 << QList<QPointF>{QPointF(230, 200), QPointF(200, 170)};
        QTest::newRow("polygon") << "polygon" << 4
                                 << QList<QPointF>{QPointF(0, 0), QPointF(100, 0), QPointF(100, 50), QPointF(0, 50)};
        QTest::newRow("rectangle") << "rectangle" << 0 << QList<QPointF>();
        QTest::newRow("group") << "group" << 0 << QList<QPointF>();
    }

    void geometryGrips()
    {
        QFETCH(QString, kind);
        QFETCH(int, roundGrips);
        QFETCH(QList<QPointF>, places);
        QGraphicsItem *item = nullptr;
        if (kind == QLatin1String("line")) {
            item = addLine(100, 100, 50, 30);
        } else if (kind == QLatin1String("ellipse")) {
            item = add(new vq::EllipseItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("ellipse"), 100, 50, 80, 40))));
        } else if (kind == QLatin1String("arc")) {
            item = add(new vq::ArcItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("arc"), 200, 200, 0, 0, QStringLiteral("30;0;90")))));
        } else if (kind == QLatin1String("polygon")) {
            item = add(new vq::PolyItem(view, vq::VarnelFile::getItem(
                addRow(QStringLiteral("poly"), 0, 0, 0, 0, QStringLiteral("0,0;100,0;100,50;0,50")))));
        } else if (kind == QLatin1String("rectangle")) {
            item = addRect(10, 10, 40, 20);
        } else {
            auto *group = add(new vq::ItemGroup(view, 0));
            group->addToGroup(addRect(10, 10, 40, 20));
            item = group;
        }
        vq::Rotator *rotator = rotatorFor(item);
        QCOMPARE(rotator->grips().size(), 8);
        setGeomMode(true);
        QVERIFY(vq::MainWindow::isGeomMode());
        handles->update(false);
        if (roundGrips == 0) {
            QVERIFY(!rotator->isGeometryMode());
            QCOMPARE(rotator->grips().size(), 8);
            return;
        }
        QVERIFY(rotator->isGeometryMode());
        const QList<QGraphicsItem *> grips = rotator->grips();
        QCOMPARE(grips.size(), roundGrips);
        for (int i = 0; i < grips.size(); ++i) {
            auto *round = dynamic_cast<vq::RotatorRoundRack *>(grips.at(i));
            QVERIFY(round);
            QCOMPARE(round->gripIndex(), kind == QLatin1String("line") ? i : 0);
            QCOMPARE(round->brush().color().alpha(), 0);
            QCOMPARE(round->rect(), QRectF(-14, -14, 28, 28));
            QVERIFY(round->hasCursor());
            QVERIFY2(QLineF(round->pos(), places.at(i)).length() < 1e-6,
                     qPrintable(QStringLiteral("grip %1 at %2,%3").arg(i).arg(round->pos().x()).arg(round->pos().y())));
        }
        // No bracket is left on the scene.
        for (QGraphicsItem *sceneItem : scene->items())
            QVERIFY(!dynamic_cast<vq::RotatorRack *>(sceneItem));
        if (auto *polygon = dynamic_cast<vq::PolyItem *>(item)) {
            // A vertex more: a grip more at the next update.
            QPolygonF points = polygon->polygon();
            points.insert(1, QPointF(50, -20));
            polygon->setPoints(points);
            handles->update(false);
            QCOMPARE(rotator->grips().size(), 5);
            QCOMPARE(rotator->grips().at(1)->pos(), polygon->mapToScene(QPointF(50, -20)));
        }
        // Back to frame mode on the next update.
        setGeomMode(false);
        handles->update(false);
        QCOMPARE(rotator->grips().size(), 8);
        QVERIFY(!rotator->isGeometryMode());
    }

    // A grip deleted by the scene leaves the rotator; the next update makes
    // the brackets again.
    void gripDeletedByScene()
    {
        vq::RectItem *rect = addRect(10, 10, 40, 20);
        vq::Rotator *rotator = rotatorFor(rect);
        delete rotator->grips().at(3);
        QCOMPARE(rotator->grips().size(), 7);
        handles->update(false);
        QCOMPARE(rotator->grips().size(), 8);
    }

    // A turn by a bracket of a rectangle 80 by 40 at (100, 50): the status
    // text during the drag, the whole angle taken at the release and the row
    // written (items.angle holds minus the rotation).
    void turnRectangle_data()
    {
        QTest::addColumn<double>("degrees");   // clockwise on screen
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("rotation");
        QTest::addColumn<int>("stored");
        QTest::newRow("30 clockwise") << 30.0 << false << "330º" << -330.0 << 330;
        QTest::newRow("30 counter-clockwise") << -30.0 << false << "30º" << -30.0 << 30;
        QTest::newRow("about 40 with Shift") << 40.0 << true << "315º" << -315.0 << 315;
        QTest::newRow("23 with Shift: -337 to -315") << 23.0 << true << "315º" << -315.0 << 315;
        QTest::newRow("22.4 back with Shift: 0") << -22.4 << true << "0º" << 0.0 << 0;
        QTest::newRow("a whole turn and more") << 390.0 << false << "330º" << -330.0 << 330;
        QTest::newRow("29.6 rounds to 30") << 29.6 << false << "330º" << -330.0 << 330;
    }

    void turnRectangle()
    {
        QFETCH(double, degrees);
        QFETCH(bool, shift);
        QFETCH(QString, status);
        QFETCH(double, rotation);
        QFETCH(int, stored);
        vq::RectItem *rect = addRect(100, 50, 80, 40);
        vq::Rotator *rotator = rotatorFor(rect);
        holdKeys(shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QGuiApplication::keyboardModifiers(), shift ? Qt::ShiftModifier : Qt::NoModifier);
        turn(rotator, 1, QPointF(140, 70), degrees);
        QVERIFY(rotator->isDragging());
        QVERIFY(handles->isDragging());
        QCOMPARE(statusText(), status);
        rotator->release();
        QVERIFY(!rotator->isDragging());
        QVERIFY(!handles->isDragging());
        QCOMPARE(rect->rotation(), rotation);
        QCOMPARE(rect->pos(), QPointF(100, 50));
        QCOMPARE(row(rect->id, QStringLiteral("angle || ',' || left || ',' || top")),
                 QStringLiteral("%1,0,0").arg(stored));
        QCOMPARE(rect->angle, stored);
        QCOMPARE(statusText(), status);
    }

    // A rectangle standing at a whole position is written with its angle
    // only; one between pixels is put on the nearest pixel and its left and
    // top written too.
    void turnSettlesPosition_data()
    {
        QTest::addColumn<QPointF>("pos");
        QTest::addColumn<QString>("written");
        QTest::newRow("whole") << QPointF(100, 51) << "30,7,7";
        QTest::newRow("between pixels") << QPointF(100.4, 50.6) << "30,100,51";
    }

    void turnSettlesPosition()
    {
        QFETCH(QPointF, pos);
        QFETCH(QString, written);
        vq::RectItem *rect = addRect(pos.x(), pos.y(), 80, 40);
        QVERIFY(QSqlQuery().exec(QStringLiteral("update items set left = 7, top = 7 where id = %1").arg(rect->id)));
        vq::Rotator *rotator = rotatorFor(rect);
        turn(rotator, 0, rect->mapToScene(rect->rect().center()), -30);
        rotator->release();
        QCOMPARE(row(rect->id, QStringLiteral("angle || ',' || left || ',' || top")), written);
        QCOMPARE(rect->pos(), QPointF(qRound(pos.x()), qRound(pos.y())));
    }

    // A line turned by one end grip in geometry mode keeps its other end;
    // its row holds angle 0 and the signed vector to its second point.
    void turnLineByEnd_data()
    {
        QTest::addColumn<int>("grip");
        QTest::addColumn<double>("degrees");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("written");
        // (50, 0) turned by 143.13 degrees clockwise is (-40, 30).
        const double toMinus40 = qRadiansToDegrees(std::atan2(30.0, -40.0));
        QTest::newRow("second end") << 1 << toMinus40 << "-143º" << "0,100,100,-40,30";
        // The first end turned about the second to (110, 70).
        QTest::newRow("first end") << 0 << qRadiansToDegrees(std::atan2(30.0, 40.0)) << "-37º" << "0,110,70,40,30";
        QTest::newRow("pointing up") << 1 << -90.0 << "90º" << "0,100,100,0,-50";
        QTest::newRow("pointing left") << 1 << 180.0 << "180º" << "0,100,100,-50,0";
        QTest::newRow("pointing down") << 1 << 90.0 << "-90º" << "0,100,100,0,50";
    }

    void turnLineByEnd()
    {
        QFETCH(int, grip);
        QFETCH(double, degrees);
        QFETCH(QString, status);
        QFETCH(QString, written);
        vq::LineItem *line = addLine(100, 100, 50, 0);
        QVERIFY(QSqlQuery().exec(QStringLiteral("update items set angle = 20 where id = %1").arg(line->id)));
        setGeomMode(true);
        vq::Rotator *rotator = rotatorFor(line);
        QVERIFY(rotator->isGeometryMode());
        const QPointF other = rotator->grips().at(1 - grip)->pos();
        turn(rotator, grip, other, degrees);
        QCOMPARE(statusText(), status);
        QVERIFY2(QLineF(line->mapToScene(grip == 0 ? line->line().p2() : line->line().p1()), other).length() < 1e-6,
                 "the other end moved during the drag");
        rotator->release();
        QCOMPARE(line->rotation(), 0.0);
        QCOMPARE(line->line().p1(), QPointF(0, 0));
        QCOMPARE(row(line->id, QStringLiteral("angle || ',' || left || ',' || top || ',' || width || ',' || height")),
                 written);
        // The grips follow the turned line.
        QVERIFY(QLineF(rotator->grips().at(1 - grip)->pos(), other).length() < 1);
    }

    // A pointer on the grip's pivot, now or before, has no direction, and
    // one that is no number none either: the item stays as it is.
    void pointerWithoutDirection_data()
    {
        QTest::addColumn<int>("which");   // 0 now on the pivot, 1 before, 2 NaN, 3 infinity
        QTest::newRow("on the pivot") << 0;
        QTest::newRow("last position on the pivot") << 1;
        QTest::newRow("NaN") << 2;
        QTest::newRow("infinity") << 3;
    }

    void pointerWithoutDirection()
    {
        QFETCH(int, which);
        vq::RectItem *rect = addRect(100, 50, 80, 40);
        vq::Rotator *rotator = rotatorFor(rect);
        QGraphicsItem *grip = rotator->grips().at(1);
        rotator->press(0);
        const QPointF origin = grip->transformOriginPoint();
        const double bad = which == 2 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseMove);
        event.setPos(which == 0 ? origin : which == 1 ? QPointF(30, 5) : QPointF(bad, 5));
        event.setLastPos(which == 1 ? origin : QPointF(10, -20));
        rotator->drag(grip, &event);
        QCOMPARE(rect->rotation(), 0.0);
        rotator->release();
        QCOMPARE(rect->rotation(), 0.0);
        QCOMPARE(row(rect->id, QStringLiteral("angle")), QStringLiteral("0"));
    }

    // A line of no length shows no angle.
    void zeroLengthLine()
    {
        vq::LineItem *line = addLine(100, 100, 0, 0);
        vq::Rotator *rotator = rotatorFor(line);
        vq::MainWindow::instance()->statusBar()->showMessage(QStringLiteral("před"));
        rotator->press(0);
        rotator->rotateTo(false, -30);
        QCOMPARE(statusText(), QString());
        rotator->release();
        QCOMPARE(line->rotation(), 0.0);
        QCOMPARE(row(line->id, QStringLiteral("angle || ',' || width || ',' || height")), QStringLiteral("0,0,0"));
    }

    // A hover rotator tells its item when the pointer leaves a bracket and
    // writes nothing.
    void hoverRotator()
    {
        HoverTarget target;
        vq::RectItem *rect = addRect(100, 50, 80, 40);
        vq::Rotator *rotator = rotatorFor(rect, &target);
        rotator->hoverLeft();
        QVERIFY(handles->pointerLeft());
        QTRY_COMPARE(target.left, 1);
        rotator->hoverEntered();
        QVERIFY(!handles->pointerLeft());
        turn(rotator, 1, QPointF(140, 70), 30);
        rotator->release();
        QCOMPARE(rect->rotation(), -330.0);
        QCOMPARE(row(rect->id, QStringLiteral("angle")), QStringLiteral("0"));
    }

    // A group's angle set from code: the members turn about the group's
    // centre and their angles and positions are stored; an ellipse's
    // rotator ignores it.
    void rotateGroup()
    {
        vq::RectItem *a = nullptr;
        vq::RectItem *b = nullptr;
        vq::ItemGroup *group = addSideBySide(a, b);
        vq::Rotator *rotator = rotatorFor(group);
        const QPointF centre = group->mapToScene(group->transformOriginPoint());
        QCOMPARE(centre, QPointF(100, 25));
        const QPointF bCentre = b->mapToScene(b->rect().center());
        rotator->rotate(false, 45);
        QCOMPARE(group->angle(), 45.0);
        QCOMPARE(a->rotation(), -45.0);
        QCOMPARE(b->rotation(), -45.0);
        const QPointF turned = centre + QTransform().rotate(-45).map(bCentre - centre);
        QVERIFY(QLineF(b->mapToScene(b->rect().center()), turned).length() < 1);
        // Its left and top are those of its unturned box around the new
        // centre.
        const QPointF topLeft = turned - QPointF(50, 25);
        QCOMPARE(row(b->id, QStringLiteral("angle || ',' || left || ',' || top")),
                 QStringLiteral("45,%1,%2").arg(qRound(topLeft.x())).arg(qRound(topLeft.y())));
        // Without saving: turned on screen, not written.
        rotator->rotate(true, 90);
        QCOMPARE(group->angle(), 90.0);
        QCOMPARE(a->rotation(), -90.0);
        QCOMPARE(row(a->id, QStringLiteral("angle")), QStringLiteral("45"));

        handles.reset();
        auto *ellipse = add(new vq::EllipseItem(view, vq::VarnelFile::getItem(addRow(QStringLiteral("ellipse"), 10, 10, 80, 40))));
        vq::Rotator *other = rotatorFor(ellipse);
        other->rotate(false, 45);
        QCOMPARE(ellipse->rotation(), 0.0);
    }

    // Ctrl pressed in the middle of a group turn: from then on each member
    // turns about its own centre from where it is.
    void groupTurnCtrlMidway()
    {
        vq::RectItem *a = nullptr;
        vq::RectItem *b = nullptr;
        vq::ItemGroup *group = addSideBySide(a, b);
        vq::Rotator *rotator = rotatorFor(group);
        const QPointF centre(100, 25);
        turn(rotator, 1, centre, 30);
        const QPointF bCentreAfterFirst = b->mapToScene(b->rect().center());
        holdKeys(Qt::ControlModifier);
        // Go on from where the pointer is.
        QGraphicsItem *grip = rotator->grips().at(1);
        const QPointF from = grip->mapToScene(QPointF(0, 0));
        const QPointF pivot = grip->mapToScene(grip->transformOriginPoint());
        const QPointF to = pivot + QTransform().rotate(20).map(from - pivot);
        dragGrip(rotator, grip, from, to);
        // Turned on by 20 from -330.
        QVERIFY2(std::fabs(b->rotation() + 310) < 1e-6, qPrintable(QString::number(b->rotation())));
        // Its centre stayed where the first part of the turn left it.
        QVERIFY2(QLineF(b->mapToScene(b->rect().center()), bCentreAfterFirst).length() < 1e-6,
                 qPrintable(QStringLiteral("%1,%2").arg(b->mapToScene(b->rect().center()).x()).arg(b->mapToScene(b->rect().center()).y())));
        rotator->release();
        QCOMPARE(row(b->id, QStringLiteral("angle")), QStringLiteral("310"));
    }
};

QTEST_MAIN(TstRotator)
#include "tst_rotator.moc"
