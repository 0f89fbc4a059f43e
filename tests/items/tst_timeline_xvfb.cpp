// Time lines in the program's own window on a real X display: a long strip
// shown in its frame at full size, the sideways wheel moving it 10 screen
// pixels a notch, four presses of the zoom-in button doubling it; a pen
// stroke on the strip kept across a page turn and never written into the
// title, a fill of the strip picture written by the save, and the wheel
// over a strip that fits its frame turning the page.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "items/TimeLineItem.h"
#include "items/TimeLineItemBut.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QDir>
#include <QDirIterator>
#include <QSlider>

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

bool nearColour(QRgb pixel, const QColor &expected)
{
    return qAbs(qRed(pixel) - expected.red()) <= 12 && qAbs(qGreen(pixel) - expected.green()) <= 12
           && qAbs(qBlue(pixel) - expected.blue()) <= 12;
}

// Every file under the folder with its checksum, but for the title
// database and its journals, which every save writes.
QMap<QString, QByteArray> folderFiles(const QString &folder, const QString &titlePath)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.startsWith(titlePath))
            files.insert(QDir(folder).relativeFilePath(path), vqtest::fileSha256(path));
    }
    return files;
}

} // namespace

class TestTimeLineXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void stripOnScreen();
    void strokeKeptAcrossPageTurn();
    void fillWrittenBySave();
    void wheelOverFittingStripTurnsPage();

private:
    QImage grabFrame(vq::TimeLineItem *item) const;
    // The time line of the shown page, once its strip is scaled; null when
    // that did not come.
    vq::TimeLineItem *shownStrip() const;
    QPoint globalOf(const QPointF &scenePos) const;
    // Presses at from, moves to to in 20 steps with the button held, releases.
    bool drag(const QPointF &from, const QPointF &to, QString *problem) const;
    // A key pressed in the main window.
    bool key(const QString &name, QString *problem) const;
    int stripId = -1;
    int secondPage = 2000;
    const QColor red = QColor(255, 0, 0);
};

void TestTimeLineXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("osa"), QStringLiteral("Osa")));
    QVERIFY(vq::openTitle->setPageSize(vq::openTitle->activePageId(), 1024, 768, 0));
    QVERIFY(QDir(titleFolder).mkpath(QStringLiteral("images")));
    QVERIFY(bandedStrip(3000, 200).save(titleFolder + QStringLiteral("/images/pas.png")));
    // A second page to turn to.
    QVERIFY(vqtest::addPage(secondPage, 2, 0, false, QString()));
    vq::openTitle->reloadPageCache();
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
    stripId = id;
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

vq::TimeLineItem *TestTimeLineXvfb::shownStrip() const
{
    vq::TimeLineItem *item = nullptr;
    const bool shown = vqtest::waitUntil([&]() {
        item = window->pageScene() ? dynamic_cast<vq::TimeLineItem *>(window->pageScene()->getFileItemById(stripId))
                                   : nullptr;
        return item && !item->scaledStripPicture().isNull();
    });
    return shown ? item : nullptr;
}

QPoint TestTimeLineXvfb::globalOf(const QPointF &scenePos) const
{
    return window->view()->viewport()->mapToGlobal(window->view()->mapFromScene(scenePos));
}

bool TestTimeLineXvfb::drag(const QPointF &from, const QPointF &to, QString *problem) const
{
    const QPoint start = globalOf(from);
    if (!vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(start.x()),
                         QString::number(start.y())},
                        problem)
        || !vqtest::runXdo({QStringLiteral("mousedown"), QStringLiteral("1")}, problem))
        return false;
    for (int i = 1; i <= 20; ++i) {
        const QPoint at = globalOf(from + (to - from) * (i / 20.0));
        if (!vqtest::runXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}, problem))
            return false;
    }
    return vqtest::runXdo({QStringLiteral("mouseup"), QStringLiteral("1")}, problem);
}

bool TestTimeLineXvfb::key(const QString &name, QString *problem) const
{
    window->activateWindow();
    vqtest::waitUntil([this]() { return window->isActiveWindow(); });
    return vqtest::runXdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), name}, problem);
}

void TestTimeLineXvfb::strokeKeptAcrossPageTurn()
{
    vq::TimeLineItem *item = shownStrip();
    QVERIFY2(item, "the time line is not shown");
    const int firstPage = vq::openTitle->activePageId();

    // A red pen stroke across the strip, in the middle of its frame.
    trigger("actionToolFreeHand");
    window->colPalToolBarObj->setPenColor(red);
    window->colPalToolBarObj->penWidthSlider()->setValue(6);
    const QRectF frame = item->sceneBoundingRect();
    window->view()->centerOn(frame.center());
    const QPointF from(frame.left() + 200, frame.center().y());
    const QPointF to(frame.left() + 600, frame.center().y());
    const QMap<QString, QByteArray> filesBefore = folderFiles(titleFolder, titlePath);
    QString problem;
    QVERIFY2(drag(from, to, &problem), qPrintable(problem));
    // Points of the stroke in strip pixels: the layer scrolls and zooms
    // with the strip, and the item built again starts at its row's zoom.
    QList<QPoint> stripPoints;
    for (double t : {0.2, 0.4, 0.6, 0.8})
        stripPoints << item->toImagePoint(item->mapFromScene(from + (to - from) * t));
    const auto strokeShown = [&](vq::TimeLineItem *shown, QString *seen) {
        const QImage picture = grabFrame(shown);
        bool all = !shown->layerPicture().isNull();
        for (const QPoint &p : stripPoints) {
            const QPoint at = ((QPointF(p) + QPointF(0.5, 0.5) - shown->offset()) * shown->stripScale()).toPoint();
            const QRgb pixel = picture.valid(at) ? picture.pixel(at) : qRgb(1, 2, 3);
            const QRgb layer = shown->layerPicture().valid(p) ? shown->layerPicture().pixel(p) : 0;
            *seen += QStringLiteral("%1, %2: %3 layer %4; ").arg(at.x()).arg(at.y()).arg(QColor(pixel).name(),
                                                                                          QColor(layer).name());
            all = all && nearColour(pixel, red) && qAlpha(layer) > 0;
        }
        return all;
    };
    QString seen;
    VQ_WAIT_VERIFY((seen.clear(), strokeShown(item, &seen)), QStringLiteral("the stroke: ") + seen);

    // Page Down and Page Up: the time line is built again and keeps it.
    QVERIFY2(key(QStringLiteral("Next"), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == secondPage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
    QVERIFY2(key(QStringLiteral("Prior"), &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == firstPage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
    item = shownStrip();
    QVERIFY2(item, "the time line is not shown again");
    window->view()->centerOn(item->sceneBoundingRect().center());
    VQ_WAIT_VERIFY((seen.clear(), strokeShown(item, &seen)), QStringLiteral("after the page turn: ") + seen);

    // The save writes nothing for the stroke: no file, no drawing row.
    trigger("actionSave");
    QCOMPARE(folderFiles(titleFolder, titlePath), filesBefore);
    QCOMPARE(vqtest::sqliteLines(titlePath, QStringLiteral("select count(*) from items where type = 'freehand';")),
             QStringList({QStringLiteral("0")}));
    trigger("actionToolArrow");
}

void TestTimeLineXvfb::fillWrittenBySave()
{
    vq::TimeLineItem *item = shownStrip();
    QVERIFY2(item, "the time line is not shown");
    const QString picturePath = titleFolder + QStringLiteral("/images/pas.png");
    const QByteArray before = vqtest::fileSha256(picturePath);
    QVERIFY(!before.isEmpty());

    // The fill tool on the strip, away from the stroke.
    const QRectF frame = item->sceneBoundingRect();
    window->view()->centerOn(frame.center());
    const QPointF at(frame.left() + 300, frame.top() + 30);
    const QPoint stripPixel = item->toImagePoint(item->mapFromScene(at));
    QVERIFY2(item->image().rect().contains(stripPixel),
             qPrintable(QStringLiteral("strip pixel %1, %2").arg(stripPixel.x()).arg(stripPixel.y())));
    QCOMPARE(qAlpha(item->layerPicture().isNull() ? 0u : item->layerPicture().pixel(stripPixel)), 0);
    const QColor green(0, 160, 0);
    // The fill tool's warning about other users' items is answered.
    vqtest::ModalAnswerer answers;
    trigger("actionToolFill");
    window->colPalToolBarObj->setPenColor(green);
    QString problem;
    QVERIFY2(drag(at, at, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(item->image().pixel(stripPixel) == green.rgb(),
                   QStringLiteral("strip pixel %1").arg(QColor(item->image().pixel(stripPixel)).name()));

    // The save writes the filled picture: its checksum changes and the
    // filled pixel is in the file.
    trigger("actionSave");
    QByteArray after;
    VQ_WAIT_VERIFY((after = vqtest::fileSha256(picturePath)) != before,
                   QStringLiteral("checksum %1").arg(QString::fromLatin1(after)));
    const QImage saved(picturePath);
    QCOMPARE(saved.size(), QSize(3000, 200));
    QCOMPARE(QColor(saved.pixel(stripPixel)), green);
    trigger("actionToolArrow");
}

void TestTimeLineXvfb::wheelOverFittingStripTurnsPage()
{
    const int firstPage = vq::openTitle->activePageId();
    QVERIFY(bandedStrip(500, 100).save(titleFolder + QStringLiteral("/images/kratky.png")));
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                           "prev_img, zoom, angle, created_by) values(?, 'timeline', 100, 400, 600, "
                                           "120, 65, 'images/kratky.png', 'N', '1:1', 0, 'ucitel');"),
                            {firstPage})
            > 0);
    const int shortId = vqtest::lastItemId();
    QVERIFY(vq::openTitle->commitChanges());
    window->resetActivePage(false);
    vq::TimeLineItem *item = nullptr;
    VQ_WAIT_VERIFY((item = dynamic_cast<vq::TimeLineItem *>(window->pageScene()->getFileItemById(shortId)))
                       && !item->scaledStripPicture().isNull(),
                   QStringLiteral("the short time line is not shown"));
    QCOMPARE(item->scrollableBits(), 0);
    window->view()->centerOn(item);

    // One notch of the sideways wheel over it turns to the next page.
    const QPoint centre = globalOf(item->sceneBoundingRect().center());
    QString problem;
    QVERIFY2(vqtest::runXdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(centre.x()),
                             QString::number(centre.y())},
                            &problem),
             qPrintable(problem));
    QVERIFY2(vqtest::runXdo({QStringLiteral("click"), QStringLiteral("7")}, &problem), qPrintable(problem));
    VQ_WAIT_VERIFY(vq::openTitle->activePageId() == secondPage,
                   QStringLiteral("page %1 shown").arg(vq::openTitle->activePageId()));
}

QTEST_MAIN(TestTimeLineXvfb)
#include "tst_timeline_xvfb.moc"
