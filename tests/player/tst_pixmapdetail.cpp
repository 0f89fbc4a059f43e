// The picture window "Detail oblasti": the picture fills its view until the
// user zooms, the zoom steps and the hand, and text regions laid over the
// picture by the given transform.

#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "player/ShowPixmapDetail.h"
#include "scene/FreeHandScene.h"

#include <QGraphicsView>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include <cmath>

namespace {

const int generousMs = 60000;

QPixmap filled(int width, int height)
{
    QPixmap picture(width, height);
    picture.fill(QColor(30, 120, 200));
    return picture;
}

} // namespace

class TestPixmapDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { vq::MainWindow::instance(); }

    void pictureFillsTheView_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("window");
        QTest::newRow("wide picture, the width decides") << QSize(1000, 500) << QSize(400, 340);
        QTest::newRow("tall picture, the height decides") << QSize(300, 900) << QSize(600, 340);
    }

    void pictureFillsTheView()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, window);
        vq::ShowPixmapDetail detail(filled(picture.width(), picture.height()), QList<vq::SvgTextRegion>(),
                                    QTransform());
        QCOMPARE(detail.windowTitle(), QStringLiteral("Detail oblasti"));
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        detail.resize(window);
        QTRY_COMPARE_WITH_TIMEOUT(detail.size(), window, generousMs);
        QCoreApplication::processEvents();
        const QRect contents = detail.view()->contentsRect();
        const double expected =
            qMin(double(contents.width()) / picture.width(), double(contents.height()) / picture.height());
        QVERIFY2(std::fabs(detail.view()->transform().m11() - expected) < 1e-9,
                 qPrintable(QStringLiteral("%1 for %2").arg(detail.view()->transform().m11()).arg(expected)));
        QCOMPARE(detail.fittedScale(), detail.view()->transform().m11());
        // No margin: the picture touches the view on its deciding sides.
        const QRect shown = detail.view()->mapFromScene(QRectF(QPointF(0, 0), QSizeF(picture))).boundingRect();
        QVERIFY2(std::abs(shown.width() - contents.width()) <= 1 || std::abs(shown.height() - contents.height()) <= 1,
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(shown.width()).arg(shown.height()).arg(contents.width()).arg(contents.height())));
        QVERIFY(!detail.butHand->isEnabled());
    }

    void zoomKeepsItsScale_data()
    {
        QTest::addColumn<int>("stepsIn");
        QTest::addColumn<int>("stepsOut");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("scrolls");   // in a window of 500 x 400
        QTest::newRow("four steps in double") << 4 << 0 << 2.0 << true;
        QTest::newRow("four steps out halve") << 0 << 4 << 0.5 << false;
        QTest::newRow("one step in") << 1 << 0 << std::pow(2.0, 0.25) << false;
    }

    void zoomKeepsItsScale()
    {
        QFETCH(int, stepsIn);
        QFETCH(int, stepsOut);
        QFETCH(double, zoom);
        QFETCH(bool, scrolls);
        vq::ShowPixmapDetail detail(filled(1000, 500), QList<vq::SvgTextRegion>(), QTransform());
        detail.show();
        QVERIFY(QTest::qWaitForWindowExposed(&detail, generousMs));
        detail.resize(400, 340);
        QCoreApplication::processEvents();
        const double base = detail.fittedScale();
        for (int i = 0; i < stepsIn; ++i)
            QMetaObject::invokeMethod(detail.butZoomIn, "click");
        for (int i = 0; i < stepsOut; ++i)
            QMetaObject::invokeMethod(detail.butZoomOut, "click");
        QVERIFY2(std::fabs(detail.zoomFactor() - zoom) < 1e-9, qPrintable(QString::number(detail.zoomFactor())));
        QVERIFY(std::fabs(detail.view()->transform().m11() - base * zoom) < 1e-9);
        // A resize keeps the zoomed scale.
        detail.resize(500, 400);
        QTRY_COMPARE_WITH_TIMEOUT(detail.size(), QSize(500, 400), generousMs);
        QCoreApplication::processEvents();
        QVERIFY(std::fabs(detail.view()->transform().m11() - base * zoom) < 1e-9);
        QCOMPARE(detail.view()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        const bool scrollable =
            detail.view()->horizontalScrollBar()->maximum() > 0 || detail.view()->verticalScrollBar()->maximum() > 0;
        QCOMPARE(detail.butHand->isEnabled(), scrollable);
        QCOMPARE(scrollable, scrolls);
    }

    void textRegionsOverThePicture()
    {
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                               "<text x='0' y='15'>A</text></svg>";
        const QTransform scaled = QTransform::fromScale(2, 3);
        vq::ShowPixmapDetail detail(filled(200, 200),
                                    {vq::SvgTextRegion{QRect(10, 20, 40, 20), svg},
                                     vq::SvgTextRegion{QRect(60, 70, 30, 10), svg}},
                                    scaled);
        QList<vq::SvgTextItem *> texts;
        for (QGraphicsItem *item : detail.pictureScene()->items(Qt::AscendingOrder))
            if (auto *text = dynamic_cast<vq::SvgTextItem *>(item))
                texts << text;
        QCOMPARE(texts.size(), 2);
        QCOMPARE(texts.at(0)->transform(), scaled);
        QCOMPARE(texts.at(0)->left, 10);
        QCOMPARE(texts.at(0)->top, 20);
        QCOMPARE(QSize(texts.at(1)->width, texts.at(1)->height), QSize(30, 10));
        QCOMPARE(texts.at(1)->id, -1);
    }
};

QTEST_MAIN(TestPixmapDetail)
#include "tst_pixmapdetail.moc"
