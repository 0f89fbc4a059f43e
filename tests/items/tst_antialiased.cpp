#include "items/Antialiased.h"

#include <QImage>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>

namespace {

// A rectangle whose own painting notes whether it ran antialiased and then
// switches every hint off, as a careless base paint might.
class HintClearingRect : public QGraphicsRectItem
{
public:
    using QGraphicsRectItem::QGraphicsRectItem;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override
    {
        paintedAntialiased = painter->testRenderHint(QPainter::Antialiasing);
        QGraphicsRectItem::paint(painter, option, widget);
        painter->setRenderHints(painter->renderHints(), false);
    }
    bool paintedAntialiased = false;
};

} // namespace

class TestAntialiased : public QObject
{
    Q_OBJECT

private slots:
    void paintLeavesHintsOn_data();
    void paintLeavesHintsOn();
    void notedHintsSetOnAgain_data();
    void notedHintsSetOnAgain();
};

void TestAntialiased::paintLeavesHintsOn_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("before");
    for (int kind = 0; kind < 5; ++kind) {
        QTest::newRow(qPrintable(QStringLiteral("kind %1 off").arg(kind))) << kind << false;
        QTest::newRow(qPrintable(QStringLiteral("kind %1 on").arg(kind))) << kind << true;
    }
}

// The shape is drawn smooth, and antialiasing stays on afterwards whatever
// the painter had before; the painter's other hints stay as they were.
void TestAntialiased::paintLeavesHintsOn()
{
    QFETCH(int, kind);
    QFETCH(bool, before);
    std::unique_ptr<QGraphicsItem> item;
    switch (kind) {
    case 0: item.reset(new vq::AntialiasRect(0, 0, 10, 10)); break;
    case 1: item.reset(new vq::AntialiasEllipse(0, 0, 10, 10)); break;
    case 2: item.reset(new vq::AntialiasLine(0, 0, 10, 10)); break;
    case 3: {
        QPainterPath path;
        path.addEllipse(0, 0, 10, 10);
        item.reset(new vq::AntialiasPath(path));
        break;
    }
    default: item.reset(new vq::AntialiasPolygon(QPolygonF({{0, 0}, {10, 0}, {5, 10}}))); break;
    }
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, before);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
    QVERIFY(painter.testRenderHint(QPainter::TextAntialiasing));
    QVERIFY(!painter.testRenderHint(QPainter::SmoothPixmapTransform));
}

void TestAntialiased::notedHintsSetOnAgain_data()
{
    QTest::addColumn<bool>("before");
    QTest::newRow("antialiasing off before") << false;
    QTest::newRow("antialiasing on before") << true;
}

// Hints the base paint switched off come back on: those the painter had
// before, and antialiasing, which is not switched off again.
void TestAntialiased::notedHintsSetOnAgain()
{
    QFETCH(bool, before);
    vq::Antialiased<HintClearingRect> item(0, 0, 10, 10);
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, before);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    QVERIFY(item.paintedAntialiased);
    QVERIFY(painter.testRenderHint(QPainter::TextAntialiasing));
    QVERIFY(!painter.testRenderHint(QPainter::SmoothPixmapTransform));
    // Off before: the base switched it off, and only noted hints come back.
    QCOMPARE(painter.testRenderHint(QPainter::Antialiasing), before);
}

QTEST_MAIN(TestAntialiased)
#include "tst_antialiased.moc"
