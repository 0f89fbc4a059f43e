#include "tools/FloatColorPalette.h"

#include <QtTest>

class TestFloatColorPalette : public QObject
{
    Q_OBJECT

private slots:
    void showsTwelveColoursInOrder();
    void lastSlotTakesAColour();
};

void TestFloatColorPalette::showsTwelveColoursInOrder()
{
    vq::FloatColorPalette palette;
    const QList<QColor> expected = {QColor(128, 0, 0),   QColor(128, 0, 128), QColor(255, 128, 0),
                                    QColor(255, 192, 192), QColor(255, 0, 255), QColor(0, 255, 255),
                                    QColor(0, 0, 255),   QColor(255, 255, 0), QColor(255, 0, 0),
                                    QColor(0, 255, 0),   QColor(0, 0, 0),     QColor(255, 255, 255)};
    QCOMPARE(palette.colors(), expected);
    for (const QColor &c : palette.colors())
        QCOMPARE(c.alpha(), 255);
}

void TestFloatColorPalette::lastSlotTakesAColour()
{
    vq::FloatColorPalette palette;
    palette.setColorIndex(11);
    QVERIFY(palette.waitsForColor());
    QVERIFY(palette.takeRequestedColor(QColor(10, 20, 30)));
    QCOMPARE(palette.colors().at(11), QColor(10, 20, 30));
    QCOMPARE(palette.colors().at(10), QColor(0, 0, 0));
    palette.setColorIndex(12);
    QVERIFY(!palette.waitsForColor());
}

QTEST_MAIN(TestFloatColorPalette)
#include "tst_floatcolorpalette.moc"
