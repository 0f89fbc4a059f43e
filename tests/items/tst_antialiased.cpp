#include "items/Antialiased.h"

#include <QImage>
#include <QStyleOptionGraphicsItem>
#include <QtTest>

#include <memory>

class TestAntialiased : public QObject
{
    Q_OBJECT

private slots:
    void paintRestoresHints_data();
    void paintRestoresHints();
};

void TestAntialiased::paintRestoresHints_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("before");
    for (int kind = 0; kind < 5; ++kind) {
        QTest::newRow(qPrintable(QStringLiteral("kind %1 off").arg(kind))) << kind << false;
        QTest::newRow(qPrintable(QStringLiteral("kind %1 on").arg(kind))) << kind << true;
    }
}

void TestAntialiased::paintRestoresHints()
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
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    QCOMPARE(painter.testRenderHint(QPainter::Antialiasing), before);
    QVERIFY(painter.testRenderHint(QPainter::TextAntialiasing));
}

QTEST_MAIN(TestAntialiased)
#include "tst_antialiased.moc"
