// Time lines in the program's own window on a real X display: a long strip
// shown in its frame at full size, the sideways wheel moving it 10 screen
// pixels a notch, and four presses of the zoom-in button doubling it.
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/TimeLineItem.h"
#include "items/TimeLineItemBut.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"

#include <QDir>

#include <cmath>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Columns of distinct colours, so that a sideways shift can be measured.
QImage bandedStrip(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    for (int x = 0; x < w; ++x) {
        const QRgb c = qRgb((x * 37) & 255, (x * 11 + x / 256 * 50) & 255, (x / 7 * 13) & 255);
        for (int y = 0; y < h; ++y)
            picture.setPixel(x, y, c);
    }
    return picture;
}

// The shift (0..40) that lays row y of after over row y of before, or -1.
int sidewaysShift(const QImage &before, const QImage &after, int y)
{
    for (int shift = 0; shift <= 40; ++shift) {
        bool same = true;
        for (int x = 100; x < 600 && same; ++x)
            same = before.pixel(x + shift, y) == after.pixel(x, y);
        if (same)
            return shift;
    }
    return -1;
}

} // namespace

class TestTimeLineXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stripOnScreen();

private:
    QImage grabFrame(vq::TimeLineItem *item) const;
};

void TestTimeLineXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("osa"), QStringLiteral("Osa")));
    QVERIFY(vq::openTitle->setPageSize(vq::openTitle->activePageId(), 1024, 768, 0));
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("images")));
    QVERIFY(bandedStrip(3000, 200).save(titleFolder + QStringLiteral("/images/pas.png")));
}

QImage TestTimeLineXvfb::grabFrame(vq::TimeLineItem *item) const
{
    const QRect box = window->view()->viewportTransform().mapRect(item->sceneBoundingRect()).toAlignedRect();
    return window->view()->viewport()->grab(box).toImage().convertToFormat(QImage::Format_RGB32);
}

void TestTimeLineXvfb::stripOnScreen()
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                 "zoom, angle, created_by) values(?, 'timeline', 0, 100, 1024, 200, 65, "
                                 "'images/pas.png', 'N', '1:1', 0, 'ucitel')"));
    query.addBindValue(vq::openTitle->activePageId());
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    const int id = query.lastInsertId().toInt();
    QVERIFY(vq::openTitle->commitChanges());
    window->resetActivePage(false);
    trigger("actionZoom100");
    vq::TimeLineItem *item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::TimeLineItem *>(window->pageScene()->getFileItemById(id));
        return item && window->view()->transform().m11() == 1.0 && !item->scaledStripPicture().isNull();
    });
    QVERIFY2(shown, qPrintable(vqtest::waitFailure("the time line", item ? QStringLiteral("not scaled") : QStringLiteral("missing"))));
    window->view()->centerOn(item);
    QCOMPARE(item->frameSize(), QSize(1024, 200));
    QCOMPARE(item->scaledStripSize(), QSize(3000, 200));

    // Shown 1024 x 200 on the screen, the strip's own pixels filling it.
    QImage before;
    VQ_WAIT_VERIFY((before = grabFrame(item)).size() == QSize(1024, 200)
                       && sidewaysShift(bandedStrip(3000, 200).copy(int(item->offset().x()), 0, 1024, 200), before, 50) == 0,
                   QStringLiteral("frame %1 x %2").arg(before.width()).arg(before.height()));

    // Three notches of the sideways wheel over the strip: 30 screen pixels.
    const QPoint centre = window->view()->viewport()->mapToGlobal(
        window->view()->mapFromScene(item->sceneBoundingRect().center()));
    QString problem;
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())}, &problem),
             qPrintable(problem));
    const int page = vq::openTitle->activePageId();
    QVERIFY2(vqtest::runXdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("3"),
                             QStringLiteral("--delay"), QStringLiteral("50"), QStringLiteral("7")}, &problem),
             qPrintable(problem));
    QImage after;
    int shift = -1;
    const bool moved = vqtest::waitUntil([&]() {
        after = grabFrame(item);
        shift = sidewaysShift(before, after, 50);
        return shift == 30;
    });
    QVERIFY2(moved, qPrintable(vqtest::waitFailure("the strip moved by the wheel", QStringLiteral("shift %1").arg(shift))));
    QCOMPARE(vq::openTitle->activePageId(), page);

    // The zoom-in button four times doubles the strip.
    for (int press = 0; press < 4; ++press) {
        vq::TimeLineItemBut *button = item->zoomButton(0);
        QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y() + 10)}, &problem),
                 qPrintable(problem));
        VQ_WAIT_VERIFY(button->isVisible(), QStringLiteral("zoom button hidden"));
        // The button sits at the frame's right end, which the window may
        // show only after scrolling.
        window->view()->ensureVisible(button->sceneBoundingRect(), 20, 20);
        const QPoint at = window->view()->viewport()->mapToGlobal(
            window->view()->mapFromScene(button->sceneBoundingRect().center()));
        QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}, &problem),
                 qPrintable(problem));
        QVERIFY2(vqtest::runXdo({QStringLiteral("click"), QStringLiteral("1")}, &problem), qPrintable(problem));
        const double expected = std::pow(2.0, (press + 1) / 4.0);
        VQ_WAIT_VERIFY(qAbs(item->zoomFactor() - expected) < 1e-6,
                       QStringLiteral("zoom %1 after press %2 at %3,%4 on button %5")
                           .arg(item->zoomFactor())
                           .arg(press + 1)
                           .arg(at.x())
                           .arg(at.y())
                           .arg(QString::number(button->sceneBoundingRect().x()) + QLatin1Char(' ')
                                + QString::number(button->sceneBoundingRect().width())));
    }
    VQ_WAIT_COMPARE(item->scaledStripSize(), QSize(6000, 400));
}

QTEST_MAIN(TestTimeLineXvfb)
#include "tst_timeline_xvfb.moc"
