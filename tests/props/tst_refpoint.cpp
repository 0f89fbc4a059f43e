// The reference-point chooser: which point or edge a press picks in each
// mode, the picture it shows, and what it emits.

#include "props/RefPoint.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

// Sends left presses to a vq::RefPoint button and checks the number it holds, the numbers it emits
// and the icon it then shows. press() runs once for each row of press_data(), while the two other
// tests look at a new button and at a cleared one. Icons are compared as pixels with the PNG
// resource named in the row. No release is ever sent, so what is asserted follows from the press
// alone.
class TestRefPoint : public QObject
{
    Q_OBJECT

private slots:
    void press_data();
    void press();
    void newButtonReportsTopLeft();
    void clearDisablesAndForgets();

private:
    static QImage shown(const vq::RefPoint &button)
    {
        // Both pictures go through the same format because QImage equality also depends on the
        // format.
        return button.icon().pixmap(50, 50).toImage().convertToFormat(QImage::Format_RGB32);
    }
    static QImage picture(const QString &name)
    {
        return QImage(QStringLiteral(":/panel/refpoint/resources/images/refpoint/") + name + QStringLiteral(".png"))
            .convertToFormat(QImage::Format_RGB32);
    }
    static void pressAt(vq::RefPoint &button, const QPointF &at)
    {
        // The local position keeps its fraction; the global one is rounded, since mapToGlobal() is
        // given a QPoint.
        QMouseEvent press(QEvent::MouseButtonPress, at, button.mapToGlobal(at.toPoint()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&button, &press);
    }
};

void TestRefPoint::press_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("before");      // a point chosen first in mode 1, -1 none
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("chosen");      // refPoint() afterwards
    QTest::addColumn<QList<int>>("emitted");
    QTest::addColumn<QString>("picture"); // shown afterwards

    // Points are numbered row by row from 0 at the top left to 8 at the bottom right: middle row
    // 1, middle column 1 gives 1 * 3 + 1 = 4.
    QTest::newRow("centre") << 1 << -1 << QPointF(25, 25) << 4 << QList<int>{4} << "center";
    // x 19 is still the left column and y 30 already the bottom row, so 2 * 3 + 0 = 6.
    QTest::newRow("bottom left at the zone edges") << 1 << -1 << QPointF(19, 30) << 6 << QList<int>{6} << "leftBot";
    QTest::newRow("top right") << 1 << -1 << QPointF(30, 0) << 2 << QList<int>{2} << "rightTop";
    QTest::newRow("half pixel rounds up") << 1 << -1 << QPointF(19.5, 5) << 1 << QList<int>{1} << "top";
    // Positions beyond the button count for the nearest zone: -7 as left, 80 as bottom.
    QTest::newRow("outside the button") << 1 << -1 << QPointF(-7, 80) << 6 << QList<int>{6} << "leftBot";
    QTest::newRow("bottom right") << 1 << -1 << QPointF(49, 49) << 8 << QList<int>{8} << "rightBot";
    QTest::newRow("middle left") << 1 << -1 << QPointF(0, 20) << 3 << QList<int>{3} << "left";
    QTest::newRow("edge: top") << 2 << -1 << QPointF(25, 5) << 1 << QList<int>{1} << "alignTop";
    QTest::newRow("edge: left") << 2 << -1 << QPointF(5, 25) << 3 << QList<int>{3} << "alignLeft";
    QTest::newRow("edge: right") << 2 << -1 << QPointF(45, 25) << 5 << QList<int>{5} << "alignRight";
    QTest::newRow("edge: bottom") << 2 << -1 << QPointF(25, 45) << 7 << QList<int>{7} << "alignBot";
    // A corner names no edge, so the 8 chosen earlier stays and is emitted again.
    QTest::newRow("edge mode corner re-emits") << 2 << 8 << QPointF(5, 5) << 8 << QList<int>{8} << "alignNone";
    QTest::newRow("edge mode centre re-emits") << 2 << 0 << QPointF(25, 25) << 0 << QList<int>{0} << "alignNone";
    QTest::newRow("off: nothing") << 0 << 2 << QPointF(25, 25) << 2 << QList<int>{} << "rightTop";
}

void TestRefPoint::press()
{
    QFETCH(int, mode);
    QFETCH(int, before);
    QFETCH(QPointF, at);
    QFETCH(int, chosen);
    QFETCH(QList<int>, emitted);
    QFETCH(QString, picture);

    vq::RefPoint button;
    if (before >= 0) {
        button.setMode(1);
        const QPoint centres[3] = {QPoint(5, 5), QPoint(25, 25), QPoint(45, 45)};
        // Column is before % 3 and row before / 3: 8 gives (45, 45), 2 gives (45, 5).
        pressAt(button, QPointF(centres[before % 3].x(), centres[before / 3].y()));
        QCOMPARE(button.refPoint(), before);
    }
    button.setMode(mode);
    // Created after the preparing press, so its signal is not counted.
    QSignalSpy changes(&button, &vq::RefPoint::refPointChanged);
    QSignalSpy clicks(&button, &QPushButton::clicked);
    pressAt(button, at);
    QCOMPARE(button.refPoint(), chosen);
    QList<int> got;
    for (const QList<QVariant> &signal : changes)
        got << signal.at(0).toInt();
    QCOMPARE(got, emitted);
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!button.isDown());
    // The class name is needed because the local string hides the function.
    QCOMPARE(shown(button), TestRefPoint::picture(picture));
}

void TestRefPoint::newButtonReportsTopLeft()
{
    vq::RefPoint button;
    QCOMPARE(button.size(), QSize(50, 50));
    QVERIFY(button.isFlat());
    QCOMPARE(shown(button), picture(QStringLiteral("unselected")));
    button.setMode(1);
    QVERIFY(button.isEnabled());
    // It reports 0, the top left, though the picture still shows nothing selected.
    QCOMPARE(button.refPoint(), 0);
    QCOMPARE(shown(button), picture(QStringLiteral("unselected")));
}

void TestRefPoint::clearDisablesAndForgets()
{
    vq::RefPoint button;
    button.setMode(1);
    button.clear();
    QVERIFY(!button.isEnabled());
    // 9 lies just past the last point, 8.
    QCOMPARE(button.refPoint(), 9);
    button.setMode(0);
    QVERIFY(!button.isEnabled());
}

QTEST_MAIN(TestRefPoint)
#include "tst_refpoint.moc"
