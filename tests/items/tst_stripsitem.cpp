// The placeholder of a row whose files are still being fetched: the checker
// pattern over the row's box, in squares of 8 pixels of the screen at every
// zoom of the view.

#include "items/StripsItem.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include <cmath>
#include <limits>

class TstStripsItem : public QObject
{
    Q_OBJECT

private slots:
    void paintsInDevicePixels_data();
    void paintsInDevicePixels();
    void scaleThatIsNoNumber_data();
    void scaleThatIsNoNumber();
};

void TstStripsItem::paintsInDevicePixels_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("device");
    QTest::newRow("zoom 2") << 2.0 << QSize(200, 100);
    QTest::newRow("zoom 1") << 1.0 << QSize(100, 50);
    QTest::newRow("zoom 0.5") << 0.5 << QSize(50, 25);
}

void TstStripsItem::paintsInDevicePixels()
{
    QFETCH(double, zoom);
    QFETCH(QSize, device);
    QGraphicsScene scene;
    scene.setSceneRect(0, 0, 400, 300);
    scene.setBackgroundBrush(Qt::white);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view.resize(900, 700);
    view.setTransform(QTransform::fromScale(zoom, zoom));

    vq::FileItem row;
    row.left = 24;
    row.top = 16;
    row.width = 100;
    row.height = 50;
    row.layer = 7;
    QGraphicsItem *item = vq::VarnelFile::createPlaceholderItem(&view, row);
    QVERIFY(dynamic_cast<vq::StripsItem *>(item));
    QCOMPARE(item->pos(), QPointF(24, 16));
    QCOMPARE(item->zValue(), 7.0);
    scene.addItem(item);

    const QImage shot = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origin = view.mapFromScene(QPointF(24, 16));
    const QImage &tile = vq::checkerboardTile();
    // Every device pixel of the box and a band of 16 around it: painted
    // exactly where the tile, laid from the box's corner, is.
    int painted = 0;
    for (int y = -16; y < device.height() + 16; ++y) {
        for (int x = -16; x < device.width() + 16; ++x) {
            const QPoint at = origin + QPoint(x, y);
            if (!shot.rect().contains(at))
                continue;
            const bool inside = x >= 0 && y >= 0 && x < device.width() && y < device.height();
            const bool wanted = inside && qAlpha(tile.pixel(x % 8, y % 8)) > 0;
            const bool seen = shot.pixel(at) != qRgb(255, 255, 255);
            if (seen != wanted)
                QFAIL(qPrintable(QStringLiteral("device pixel (%1, %2) of the box: painted %3, wanted %4")
                                     .arg(x).arg(y).arg(seen).arg(wanted)));
            painted += seen ? 1 : 0;
        }
    }
    QVERIFY(painted > device.width() * device.height() / 16);
}

// A view scale that is not a positive finite number counts as 1, as no view
// does.
void TstStripsItem::scaleThatIsNoNumber_data()
{
    QTest::addColumn<double>("m11");
    QTest::addColumn<double>("used");
    QTest::newRow("two") << 2.0 << 2.0;
    QTest::newRow("zero") << 0.0 << 1.0;
    QTest::newRow("negative") << -3.0 << 1.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 1.0;
}

void TstStripsItem::scaleThatIsNoNumber()
{
    QFETCH(double, m11);
    QFETCH(double, used);
    QGraphicsView view;
    view.setTransform(QTransform(m11, 0, 0, 1, 0, 0));
    const vq::StripsItem strips(&view, 100, 50);
    QCOMPARE(strips.viewScale(), used);
    QCOMPARE(strips.boundingRect(), QRectF(0, 0, 100, 50));
    const vq::StripsItem noView(nullptr, 100, 50);
    QCOMPARE(noView.viewScale(), 1.0);
}

QTEST_MAIN(TstStripsItem)
#include "tst_stripsitem.moc"
