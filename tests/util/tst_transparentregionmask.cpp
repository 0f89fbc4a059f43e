// The enclosed transparent region around a pixel as a column-major bit mask.
#include "util/TransparentRegionMask.h"

#include <QPainter>
#include <QtTest>

namespace {

// A transparent picture with the opaque outline of a rectangle.
QImage framed(const QSize &size, const QRect &frame, bool gap = false)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Every pixel starts fully transparent, so only the outline drawn next can enclose anything.
    image.fill(0);
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        // With a pen one pixel wide, drawRect covers one pixel more than the rectangle each way:
        // QRect(2, 2, 4, 3) marks x 2 to 6 and y 2 to 5, leaving x 3 to 5 and y 3 to 4 inside.
        painter.drawRect(frame);
    }
    // Opens the left side beside an inner pixel, (2, 4) for the small frame, so the inside joins
    // the outside. The painter has ended by then.
    if (gap)
        image.setPixel(frame.left(), frame.top() + 2, 0);
    return image;
}

// The pixels the mask marks, as "x,y" in picture coordinates.
QStringList marked(const QVector<quint32> &mask, const QRect &rect)
{
    QStringList points;
    for (int x = rect.left(); x <= rect.right(); ++x) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            // Bits run down each column, then on to the next. In a region 3 wide and 2 high
            // starting at (3, 3), pixel (4, 4) is bit 1 * 2 + 1 = 3, counted from the lowest bit
            // of the first word.
            const qint64 bit = qint64(x - rect.left()) * rect.height() + (y - rect.top());
            if (mask.at(int(bit / 32)) & (1u << (bit % 32)))
                points << QStringLiteral("%1,%2").arg(x).arg(y);
        }
    }
    return points;
}

} // namespace

// Compares the mask with a list of expected points for small pictures, and checks one large region
// by its bounds and first bits. Regions that reach the picture's edge, and starts on ink or
// outside the picture, must give an empty mask.
class TestTransparentRegionMask : public QObject
{
    Q_OBJECT

private slots:
    void region_data();
    void region();
    void bigRegion();
};

void TestTransparentRegionMask::region_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QStringList>("points");
    const QImage box = framed(QSize(10, 10), QRect(2, 2, 4, 3));
    QTest::newRow("inside a frame") << box << QPoint(3, 3) << QRect(QPoint(3, 3), QPoint(5, 4))
                                    << QStringList({"3,3", "3,4", "4,3", "4,4", "5,3", "5,4"});
    QTest::newRow("on the frame") << box << QPoint(2, 2) << QRect() << QStringList();
    QTest::newRow("outside the frame reaches the edge") << box << QPoint(8, 8) << QRect() << QStringList();
    QTest::newRow("open frame") << framed(QSize(10, 10), QRect(2, 2, 4, 3), true) << QPoint(4, 3) << QRect()
                                << QStringList();
    QTest::newRow("start on the border") << box << QPoint(0, 5) << QRect() << QStringList();
    QTest::newRow("start outside") << box << QPoint(-3, 20) << QRect() << QStringList();
    // Diagonal neighbours do not join: the corner pixel stays out.
    QImage corner(QSize(7, 7), QImage::Format_ARGB32);
    corner.fill(Qt::black);
    corner.setPixel(2, 2, 0);
    corner.setPixel(3, 3, 0);
    QTest::newRow("diagonal neighbour") << corner << QPoint(2, 2) << QRect(2, 2, 1, 1) << QStringList({"2,2"});
    // Half-transparent ink is a wall.
    QImage faint = box;
    // An alpha of 1 out of 255 already counts as ink. The temporary painter ends with the
    // statement, before the picture is copied into the row.
    QPainter(&faint).fillRect(QRect(2, 2, 5, 4), QColor(0, 0, 0, 1));
    QTest::newRow("start on faint ink") << faint << QPoint(3, 3) << QRect() << QStringList();
}

void TestTransparentRegionMask::region()
{
    QFETCH(QImage, picture);
    QFETCH(QPoint, start);
    QFETCH(QRect, rect);
    QFETCH(QStringList, points);
    // An unlikely value, so the comparison below passes only if the function has set the
    // rectangle. Without a region it is not looked at.
    QRect found(-7, -7, 1, 1);
    const QVector<quint32> mask = vq::transparentRegionMask(found, picture, start);
    QCOMPARE(mask.isEmpty(), points.isEmpty());
    if (points.isEmpty())
        return;
    QCOMPARE(found, rect);
    // One bit per pixel, rounded up to whole 32-bit words: 6 pixels need (6 + 31) / 32 = 1 word.
    QCOMPARE(mask.size(), int((qint64(rect.width()) * rect.height() + 31) / 32));
    QCOMPARE(marked(mask, found), points);
}

// A region of a million pixels grows without running out of stack.
void TestTransparentRegionMask::bigRegion()
{
    const QImage picture = framed(QSize(1100, 1100), QRect(10, 10, 1050, 1050));
    QRect found;
    const QVector<quint32> mask = vq::transparentRegionMask(found, picture, QPoint(500, 500));
    // The outline lies on 10 and 1060, so the inside runs from 11 to 1059, 1049 pixels each way.
    QCOMPARE(found, QRect(11, 11, 1049, 1049));
    // The first eight bits are the top eight pixels of the leftmost column, all inside the region.
    QCOMPARE(mask.first() & 0xffu, 0xffu);
}

QTEST_MAIN(TestTransparentRegionMask)
#include "tst_transparentregionmask.moc"
