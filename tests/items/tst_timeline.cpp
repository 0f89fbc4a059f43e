// Time-line items: zoom texts and steps, strip layout and clamped offsets,
// the wheel, strokes on the drawing layer, bounded frames and strips, and
// scaling jobs that never overwrite newer pictures.
#include "EditImageCropping.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "editors/EditImage.h"
#include "imagemap/ImageMapRegion.h"
#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"

#include "items/TimeLineItem.h"
#include "items/TimeLineItemASA.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "scene/WheelConsumed.h"
#include "titledb/FileItem.h"
#include "users/SessionUser.h"
#include "util/ScaleCase.h"
#include "util/ScaleThread.h"
#include "util/TitleLimits.h"

#include <QDir>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSceneWheelEvent>
#include <QGraphicsView>
#include <QMutex>
#include <QScrollBar>
#include <QSemaphore>
#include <QSlider>
#include <QtEndian>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace {

// Builds the row in memory only and stores nothing. The default empty zoom means factor 1, and the
// default src names a picture that exists on disk only in tests that write it. Tests that need a
// database row pass id 0 and put in the real id after storedTimeLine().
vq::FileItem timeLineRow(int id, int width, int height, const QString &zoom = QString(),
                         const QString &src = QStringLiteral("images/strip.png"))
{
    vq::FileItem row;
    row.id = id;
    row.pgId = 1;
    row.type = QStringLiteral("timeline");
    row.left = 0;
    row.top = 0;
    row.width = width;
    row.height = height;
    row.layer = 112;
    row.visible = true;
    row.zoom = zoom;
    row.src = src;
    row.prevImg = QStringLiteral("N");
    return row;
}

// Pixels are opaque and differ from their neighbours, so content can be told apart. Pixel (40, 10)
// gets red 280 & 255 = 24, green 50 and blue 90.
QImage stripPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, 90));
    return picture;
}

// The CRC-32 of PNG chunks.
quint32 pngCrc(const char *data, int length)
{
    quint32 crc = 0xFFFFFFFFu;
    for (int i = 0; i < length; ++i) {
        // The cast matters where char is signed: a byte from 0x80 up would be sign-extended and
        // would flip the upper 24 bits of the register too.
        crc ^= quint8(data[i]);
        // Bit by bit, lowest bit first, with the reflected polynomial that PNG prescribes. No
        // lookup table is needed for the 17 bytes summed here.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG file that is a 1 x 1 picture but whose header tells another size.
QByteArray pngClaiming(quint32 w, quint32 h)
{
    // A real save supplies valid pixel data and chunks, so that only the two size fields differ
    // from a proper file.
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    one.save(&buffer, "PNG");
    // Signature (8), IHDR length (4), "IHDR" (4), width, height, ...
    qToBigEndian<quint32>(w, bytes.data() + 16);
    // The height follows the width at 8 + 4 + 4 + 4 = 20. PNG stores its numbers big-endian
    // whatever the machine's byte order.
    qToBigEndian<quint32>(h, bytes.data() + 20);
    // The sum covers the chunk type (4 bytes) and the header data (13 bytes), but not the length
    // field, so it starts at 12 and runs for 17 bytes. It must be taken after both sizes are
    // written.
    const quint32 crc = pngCrc(bytes.constData() + 12, 17);
    // The checksum stands right after the summed bytes, at 12 + 17 = 29. With the old sum a reader
    // could refuse the file as damaged before it ever judged the size.
    qToBigEndian<quint32>(crc, bytes.data() + 29);
    return bytes;
}

// Keeps the one worker of the scaling pool busy until released, so that
// jobs made meanwhile wait in the queue.
class BlockingJob : public vq::ScaleCase
{
public:
    // Constructing the job is enough to queue it. Both semaphores belong to the caller and are
    // captured as plain pointers, so they must live until the scaling function has returned.
    BlockingJob(QSemaphore *started, QSemaphore *release)
        : vq::ScaleCase(QImage(4, 4, QImage::Format_RGB32), QSize(2, 2), 0,
                        [started, release](const QImage &source, const QSize &target, Qt::TransformationMode) {
                            // Reports the start before blocking. In the other order the test would
                            // wait for started while the worker waits for release, until the
                            // test's wait ran out.
                            started->release();
                            release->acquire();
                            return source.scaled(target);
                        })
    {
    }

protected:
    // The result is dropped, since the job exists only to occupy the worker.
    void scaleDone(const QImage &) override {}
};

} // namespace

// QtTest runs init() and cleanup() around each test, and around each data row of it, so every row
// gets a new title. The fixture supplies title, view, scene and dir. QObject has to stay the first
// base class, as moc requires.
class TestTimeLine : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void zoomTexts_data();
    void zoomTexts();
    void zoomSteps_data();
    void zoomSteps();
    void offsetsClamped_data();
    void offsetsClamped();
    void wheel_data();
    void wheel();
    void noPaintLine_data();
    void noPaintLine();
    void penWidthAtZoom();
    void noPaintRunsNoStroke();
    void strokesOutliveTheItem();
    void hostileFrames_data();
    void hostileFrames();
    void stripMeasuredFromHeader_data();
    void stripMeasuredFromHeader();
    void lateScaleNeverOverwritesFill();
    void lateLayerScaleNeverOverwritesStroke();
    void editPicture_data();
    void editPicture();
    void propertiesApplyZoom_data();
    void propertiesApplyZoom();
    void wheelTurnsPage_data();
    void wheelTurnsPage();

private:
    // These helpers stay out of the private slots section, because QtTest would try to run a slot
    // there as a test.
    int storedTimeLine(const vq::FileItem &row);
    vq::TimeLineItem *addTimeLine(const vq::FileItem &row, const QImage &strip);
    void sendMouse(vq::TimeLineItem *item, QEvent::Type type, const QPointF &pos);
    void setPalette(int tool, int width);
};

void TestTimeLine::init()
{
    QVERIFY(openNewTitle(QStringLiteral("Osa"), 1024, 768));
    showPage(QSize(1024, 768));
    // The flag is global and keeps its value between tests, so a wheel taken in one test would
    // otherwise still count in the next.
    vq::wheelTakenByItem = false;
}

void TestTimeLine::cleanup()
{
    // Two tests lower the count to one worker. Restoring it here also covers a test that stopped
    // early at a failed check.
    vq::ScaleThread::setWorkerCount(2);
    // Drawings are kept by item id, and nearly every test uses id 1. A drawing left behind could
    // turn up on a later test's item, so the store is emptied between tests.
    if (vq::MainWindow::exists())
        vq::MainWindow::instance()->timeLineDrawings.clear();
    closeTitle();
}

// The item is built on the fixture's own view, not on the main window's, which decides whether its
// strokes are kept (see strokesOutliveTheItem). The strip comes from the given picture, so no file
// is needed. The scene owns the item after addItem().
vq::TimeLineItem *TestTimeLine::addTimeLine(const vq::FileItem &row, const QImage &strip)
{
    auto *item = new vq::TimeLineItem(view, row, strip);
    scene->addItem(item);
    return item;
}

// The position is given in item coordinates and the scene position is worked out from it. The
// button-down positions equal the current position in every event, moves included.
void TestTimeLine::sendMouse(vq::TimeLineItem *item, QEvent::Type type, const QPointF &pos)
{
    QGraphicsSceneMouseEvent event(type);
    event.setPos(pos);
    event.setScenePos(item->mapToScene(pos));
    // As with a real mouse, a move has no causing button but still holds the left one down, while
    // a release is caused by the left button and holds none.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownPos(Qt::LeftButton, pos);
    event.setButtonDownScenePos(Qt::LeftButton, item->mapToScene(pos));
    QCoreApplication::sendEvent(scene, &event);
    // Names the receiver directly, so that the item gets the event even if another item lies above
    // it at that position.
    scene->sendEvent(item, &event);
}

// A failed check in here leaves only this helper, and the calling test goes on. The main window's
// tool bars must exist already.
void TestTimeLine::setPalette(int tool, int width)
{
    vq::MainWindow *window = vq::MainWindow::instance();
    QVERIFY(window->graphicsToolBarObj && window->colPalToolBarObj);
    window->graphicsToolBarObj->selectTool(tool);
    QCOMPARE(window->graphicsToolBarObj->tool(), tool);
    window->colPalToolBarObj->penWidthSlider()->setValue(width);
    // A slider clamps its value to its range, so reading the width back catches a width that the
    // palette cannot hold.
    QCOMPARE(window->colPalToolBarObj->penWidth(), width);
}

// The text is a ratio, with &h and &v switching on the scroll bars. For 3:2&h the factor is 1.5,
// the 900 x 400 strip is laid out at 1350 x 600, and only the horizontal bar may appear.
void TestTimeLine::zoomTexts_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("horizontalBar");
    QTest::addColumn<bool>("verticalBar");
    QTest::newRow("1:2") << "1:2" << 0.5 << false << false;
    QTest::newRow("empty") << "" << 1.0 << false << false;
    // A text without a colon is not read as a plain factor: "2" gives 1.0, not 2.0.
    QTest::newRow("no colon") << "2" << 1.0 << false << false;
    // A zero divisor falls back to 1.0 and is not treated as a very large zoom, which would have
    // given 4.0.
    QTest::newRow("1:0") << "1:0" << 1.0 << false << false;
    QTest::newRow("3:2&h") << "3:2&h" << 1.5 << true << false;
    QTest::newRow("1:1&v&h") << "1:1&v&h" << 1.0 << true << true;
    QTest::newRow("10:1 is the largest zoom") << "10:1" << 4.0 << false << false;
    // The ratio 0.001 is raised to 0.01, so the strip shrinks to 9 x 4 pixels.
    QTest::newRow("1:1000 is the smallest zoom") << "1:1000" << 0.01 << false << false;
}

void TestTimeLine::zoomTexts()
{
    QFETCH(QString, zoom);
    QFETCH(double, expected);
    QFETCH(bool, horizontalBar);
    QFETCH(bool, verticalBar);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 300, 100, zoom), stripPicture(900, 400));
    QCOMPARE(item->zoomFactor(), expected);
    QCOMPARE(item->scrollArea()->horizontalScrollBarPolicy(),
             horizontalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    QCOMPARE(item->scrollArea()->verticalScrollBarPolicy(),
             verticalBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // The strip is laid out at the zoom: its scaled size follows it.
    QCOMPARE(item->scaledStripSize(), QSize(qRound(900 * expected), qRound(400 * expected)));
}

// Index 0 zooms in and 1 zooms out. A step multiplies or divides by the fourth root of 2, about
// 1.1892, so four steps double or halve the zoom.
void TestTimeLine::zoomSteps_data()
{
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("expected");
    QTest::newRow("four in double") << "1:1" << 0 << 4 << 2.0;
    QTest::newRow("four out halve") << "1:1" << 1 << 4 << 0.5;
    QTest::newRow("in at the top limit") << "4:1" << 0 << 1 << 4.0;
    QTest::newRow("out at the bottom limit") << "1:100" << 1 << 1 << 0.01;
    // 3.9 times 1.1892 is about 4.64, which is cut to 4.0. The step is taken as far as the limit
    // and not refused.
    QTest::newRow("in near the top is capped") << "39:10" << 0 << 1 << 4.0;
    // The row's zoom is clamped before the step: 10 becomes 4, and one step out gives about 3.364.
    // Stepping from the raw 10 would give 8.41, cut to 4.0, and the button would seem dead.
    QTest::newRow("out from a row above the top") << "10:1" << 1 << 1 << 4.0 / 1.189207115002721;
    // The same at the lower end: the step starts from 0.01 and gives about 0.01189. From the raw
    // 0.001 it would end at 0.01 again.
    QTest::newRow("in from a row below the bottom") << "1:1000" << 0 << 1 << 0.01 * 1.189207115002721;
}

void TestTimeLine::zoomSteps()
{
    QFETCH(QString, zoom);
    QFETCH(int, index);
    QFETCH(int, steps);
    QFETCH(double, expected);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 300, 100, zoom), stripPicture(600, 100));
    for (int i = 0; i < steps; ++i)
        item->zoomStep(index);
    // Repeated multiplication by a rounded factor is not exact, hence the tolerance. Seventeen
    // digits show the double in full when the check fails.
    QVERIFY2(qAbs(item->zoomFactor() - expected) < 1e-9, qPrintable(QString::number(item->zoomFactor(), 'g', 17)));
}

void TestTimeLine::offsetsClamped_data()
{
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<double>("firstOffset");   // after the first layout
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("expected");
    // Wider strip: centred at first, then between 0 and -dx.
    QTest::newRow("wide, centred") << 1000 << 400 << 300.0 << 300.0 << 300.0;
    // The offset is the strip pixel at the frame's left edge. With 1000 in 400 it starts at (1000
    // - 400) / 2 = 300 and may reach 1000 - 400 = 600, so 900 is cut to 600.
    QTest::newRow("wide, past the end") << 1000 << 400 << 300.0 << 900.0 << 600.0;
    QTest::newRow("wide, before the start") << 1000 << 400 << 300.0 << -50.0 << 0.0;
    // Narrower strip: centred, then only inside the frame.
    QTest::newRow("narrow, centred") << 200 << 400 << -100.0 << -100.0 << -100.0;
    // For a strip narrower than its frame the offset is zero or negative: (200 - 400) / 2 = -100
    // at first, and -200 when the strip touches the frame's right edge.
    QTest::newRow("narrow, past the left") << 200 << 400 << -100.0 << -500.0 << -200.0;
    QTest::newRow("narrow, past the right") << 200 << 400 << -100.0 << 30.0 << 0.0;
}

void TestTimeLine::offsetsClamped()
{
    QFETCH(int, stripWidth);
    QFETCH(int, frameWidth);
    QFETCH(double, firstOffset);
    QFETCH(double, asked);
    QFETCH(double, expected);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, frameWidth, 100), stripPicture(stripWidth, 100));
    QCOMPARE(item->offset().x(), firstOffset);
    item->setOffset(asked, 0);
    QCOMPARE(item->offset().x(), expected);
}

void TestTimeLine::wheel_data()
{
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<double>("moved");   // strip pixels
    QTest::newRow("scrollable, notch down") << 3000 << "1:1" << -120 << true << 10.0;
    QTest::newRow("scrollable, notch up") << 3000 << "1:1" << 120 << true << -10.0;
    // Only the sign of the delta counts here: -15 moves the strip as far as a full notch of -120.
    QTest::newRow("scrollable, small delta") << 3000 << "1:1" << -15 << true << 10.0;
    // A notch is 10 screen pixels, and the offset is counted in strip pixels, so at zoom 2 it
    // changes by 10 / 2 = 5.
    QTest::newRow("scrollable at zoom 2") << 3000 << "2:1" << -120 << true << 5.0;
    QTest::newRow("no delta") << 3000 << "1:1" << 0 << false << 0.0;
    // With nothing to scroll, the item must leave the wheel to others. wheelTurnsPage relies on
    // this to turn the page.
    QTest::newRow("strip fits the frame") << 500 << "1:1" << -120 << false << 0.0;
}

void TestTimeLine::wheel()
{
    QFETCH(int, stripWidth);
    QFETCH(QString, zoom);
    QFETCH(int, delta);
    QFETCH(bool, consumed);
    QFETCH(double, moved);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 1024, 200, zoom), stripPicture(stripWidth, 200));
    // The strip starts centred, at (3000 - 1024) / 2 = 988 for zoom 1, so there is room to move
    // both ways without meeting a limit.
    const double before = item->offset().x();
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setPos(QPointF(100, 100));
    event.setDelta(delta);
    event.setOrientation(Qt::Vertical);
    vq::wheelTakenByItem = false;
    // A vertical wheel scrolls the strip sideways only when it is taller;
    // the horizontal wheel is the sideways one.
    event.setOrientation(Qt::Horizontal);
    // The event starts accepted and the global flag starts false, so neither outcome can pass by
    // default: taking the wheel must set the flag, and leaving it must ignore the event.
    event.setAccepted(true);
    scene->sendEvent(item, &event);
    QCOMPARE(vq::wheelTakenByItem, consumed);
    QCOMPARE(event.isAccepted(), consumed);
    QVERIFY2(qAbs(item->offset().x() - before - moved) < 1e-9,
             qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(item->offset().x())));
}

// The marker counts only when it is a whole line, in this exact case. Both a line feed and a lone
// carriage return end a line.
void TestTimeLine::noPaintLine_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("forbids");
    QTest::newRow("alone") << "//NOPAINT" << true;
    QTest::newRow("own line after code") << "a=1;\n//NOPAINT\nb=2;" << true;
    QTest::newRow("last line, CR") << "a=1;\r//NOPAINT" << true;
    QTest::newRow("inside a line") << "a=1; //NOPAINT" << false;
    QTest::newRow("followed by text") << "//NOPAINT now" << false;
    QTest::newRow("lower case") << "//nopaint" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTimeLine::noPaintLine()
{
    QFETCH(QString, script);
    QFETCH(bool, forbids);
    QCOMPARE(vq::TimeLineItem::scriptForbidsPainting(script), forbids);
}

void TestTimeLine::penWidthAtZoom()
{
    setPalette(3, 8);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 400, 200, QStringLiteral("2:1")), stripPicture(400, 200));
    const QPointF at(200.0, 100.0);
    // The layer is drawn in picture coordinates, so the clicked point is converted before its
    // pixels are looked up.
    const QPoint picturePoint = item->toImagePoint(at);
    sendMouse(item, QEvent::GraphicsSceneMousePress, at);
    sendMouse(item, QEvent::GraphicsSceneMouseRelease, at);
    const QImage layer = item->layerPicture();
    // The layer has the size of the unzoomed strip, not the 800 x 400 it takes up at zoom 2.
    QCOMPARE(layer.size(), QSize(400, 200));
    // The dot's width along its row: palette width 8 at zoom 2 is 4 pixels.
    int inked = 0;
    // The scan covers 17 pixels, wider than the dot would be if the zoom were ignored. Such a dot
    // would ink about 8 and fail. The range 3 to 5 leaves room for softened edges.
    for (int x = picturePoint.x() - 8; x <= picturePoint.x() + 8; ++x)
        if (qAlpha(layer.pixel(x, picturePoint.y())) > 127)
            ++inked;
    QVERIFY2(inked >= 3 && inked <= 5, qPrintable(QString::number(inked)));
}

void TestTimeLine::noPaintRunsNoStroke()
{
    setPalette(3, 8);
    vq::FileItem row = timeLineRow(1, 400, 200);
    row.script = QStringLiteral("var x = 1;\n//NOPAINT");
    vq::TimeLineItem *item = addTimeLine(row, stripPicture(400, 200));
    sendMouse(item, QEvent::GraphicsSceneMousePress, QPointF(50, 50));
    sendMouse(item, QEvent::GraphicsSceneMouseRelease, QPointF(50, 50));
    QVERIFY(item->layerPicture().isNull());
    // The marker stops the stroke but not the script: a script host exists after the click.
    QVERIFY(item->lastScriptHost());
}

void TestTimeLine::strokesOutliveTheItem()
{
    setPalette(3, 6);
    vq::MainWindow *window = vq::MainWindow::instance();
    QVERIFY(window->view());
    // Built on the main window's view, unlike the items from addTimeLine(), because only such an
    // item leaves its drawing in the window's store.
    auto *item = new vq::TimeLineItem(window->view(), timeLineRow(7, 400, 200), stripPicture(400, 200));
    scene->addItem(item);
    sendMouse(item, QEvent::GraphicsSceneMousePress, QPointF(40, 40));
    sendMouse(item, QEvent::GraphicsSceneMouseMove, QPointF(120, 60));
    sendMouse(item, QEvent::GraphicsSceneMouseRelease, QPointF(120, 60));
    // QImage shares its data by reference count, so this copy stays valid after the item is
    // deleted.
    const QImage drawn = item->layerPicture();
    QVERIFY(!drawn.isNull());
    delete item;
    QVERIFY(window->timeLineDrawings.contains(7));
    // A new item with the same id must pick up the drawing by itself, as happens when a page is
    // built again.
    auto *again = new vq::TimeLineItem(window->view(), timeLineRow(7, 400, 200), stripPicture(400, 200));
    scene->addItem(again);
    QCOMPARE(again->layerPicture(), drawn);
    // Another view (a detail window) keeps nothing in the store.
    auto *other = new vq::TimeLineItem(view, timeLineRow(8, 400, 200),
                                       stripPicture(400, 200));
    scene->addItem(other);
    sendMouse(other, QEvent::GraphicsSceneMousePress, QPointF(40, 40));
    sendMouse(other, QEvent::GraphicsSceneMouseRelease, QPointF(40, 40));
    QVERIFY(!window->timeLineDrawings.contains(8));
}

void TestTimeLine::hostileFrames_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("1000000 square") << 1000000 << 1000000;
    // At the view scale of 4 used below, this width would be 8000000000, beyond a 32-bit int.
    QTest::newRow("2000000000 x 10") << 2000000000 << 10;
    QTest::newRow("negative") << -2000000000 << -5;
}

void TestTimeLine::hostileFrames()
{
    QFETCH(int, width);
    QFETCH(int, height);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, width, height), stripPicture(300, 100));
    view->setTransform(QTransform::fromScale(4, 4));
    item->postprocess();
    const QSize frame = item->frameSize();
    QVERIFY2(frame.width() >= 1 && frame.width() <= vq::TimeLineItem::maxFrameSide(), qPrintable(QString::number(frame.width())));
    QVERIFY2(frame.height() >= 1 && frame.height() <= vq::TimeLineItem::maxFrameSide(), qPrintable(QString::number(frame.height())));
    // The pixels are not compared. The drawing only has to finish, which would fail if a buffer
    // were made at the size the row asks for.
    QImage shot(200, 150, QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    scene->render(&painter, QRectF(0, 0, 200, 150), QRectF(0, 0, 50, 37));
    painter.end();
}

void TestTimeLine::stripMeasuredFromHeader_data()
{
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");
    QTest::addColumn<bool>("shown");
    // The header is rewritten with its true size here, which shows that the patched checksum is
    // right and that the other rows are refused for their size alone.
    QTest::newRow("1 x 1") << quint32(1) << quint32(1) << true;
    // One pixel over the 6400 x 4800 limit in width only, so that each side must be checked and
    // not just the product with some slack.
    QTest::newRow("6401 x 4800") << quint32(6401) << quint32(4800) << false;
    QTest::newRow("100000 x 100000") << quint32(100000) << quint32(100000) << false;
    QTest::newRow("2^31-1 x 1") << quint32(2147483647) << quint32(1) << false;
}

void TestTimeLine::stripMeasuredFromHeader()
{
    QFETCH(quint32, width);
    QFETCH(quint32, height);
    QFETCH(bool, shown);
    QDir folder(dir->path());
    QVERIFY(folder.mkpath(QStringLiteral("images")));
    QFile file(folder.filePath(QStringLiteral("images/strip.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pngClaiming(width, height));
    // The file is closed, and so flushed, before the item is built, since this item gets no
    // picture and depends on the file named in its row.
    file.close();
    auto *item = new vq::TimeLineItem(view, timeLineRow(1, 300, 100));
    scene->addItem(item);
    item->postprocess();
    QCOMPARE(item->displayedPicture() == vq::TimeLineItem::DisplayStrip, shown);
    // Holds for refused pictures too, as a null image measures 0 x 0.
    QVERIFY(item->image().width() <= 6400 && item->image().height() <= 4800);
}

void TestTimeLine::lateScaleNeverOverwritesFill()
{
    // A single worker is essential: a second one could run the strip job while the blocker holds
    // the first.
    vq::ScaleThread::setWorkerCount(1);
    QSemaphore started;
    QSemaphore release;
    auto *blocker = new BlockingJob(&started, &release);
    QVERIFY(started.tryAcquire(1, vqtest::waitMs));
    // The strip's scaling waits behind the blocker.
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 100, 50), stripPicture(200, 100));
    QVERIFY(item->runningStripJob());
    QVERIFY(item->scaledStripPicture().isNull());
    // The fill makes its scaled picture at once, without a worker. The queued job still carries
    // the strip as it was before the fill.
    item->fillAt(QColor(Qt::blue), 10, 10);
    QVERIFY(!item->scaledStripPicture().isNull());
    const QImage filled = item->scaledStripPicture();
    release.release();
    // The order matters: first the queue empties, then the threads stop, then the events they
    // posted are delivered. Comparing sooner could pass simply because the old picture had not
    // arrived yet.
    VQ_WAIT_COMPARE(vq::ScaleCase::pendingJobs(), 0);
    VQ_WAIT_VERIFY(!vq::ScaleThread::anyRunning(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(item->scaledStripPicture(), filled);
    vq::ScaleCase::cancel(blocker);
}

void TestTimeLine::lateLayerScaleNeverOverwritesStroke()
{
    setPalette(3, 4);
    vq::ScaleThread::setWorkerCount(1);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 200, 100), stripPicture(200, 100));
    // The first strip scaling has to finish before the worker is blocked, or it would wait in the
    // queue as well.
    VQ_WAIT_VERIFY(item->scaledStripPicture().size() == item->scaledStripSize(), QString());
    // A stroke at one zoom, then a zoom: the scaled layer is out of date and
    // a layer job is queued behind a blocked worker.
    sendMouse(item, QEvent::GraphicsSceneMousePress, QPointF(20, 20));
    sendMouse(item, QEvent::GraphicsSceneMouseRelease, QPointF(20, 20));
    QSemaphore started;
    QSemaphore release;
    auto *blocker = new BlockingJob(&started, &release);
    QVERIFY(started.tryAcquire(1, vqtest::waitMs));
    // One step in takes the strip from 200 x 100 to 238 x 119, so the layer scaled for the old
    // size no longer fits.
    item->zoomStep(0);
    QVERIFY(item->runningLayerJob());
    // The stroke takes the layer while the job still waits: the job is
    // cancelled and its picture, made without the stroke, never arrives.
    // (Away from the zoom buttons at the bottom right of the frame.)
    sendMouse(item, QEvent::GraphicsSceneMousePress, QPointF(100, 40));
    QVERIFY(!item->runningLayerJob());
    sendMouse(item, QEvent::GraphicsSceneMouseRelease, QPointF(100, 40));
    release.release();
    VQ_WAIT_COMPARE(vq::ScaleCase::pendingJobs(), 0);
    VQ_WAIT_VERIFY(!vq::ScaleThread::anyRunning(), QString());
    QCoreApplication::processEvents();
    VQ_WAIT_VERIFY(item->scaledLayerPicture().size() == item->scaledStripSize(), QString());
    // The frame point goes to picture pixels and from there to scaled strip pixels, because the
    // layer checked here is already zoomed and its coordinates are not those of the frame.
    const QPoint stroke = item->toStripPoint(QPointF(item->toImagePoint(QPointF(100, 40)))).toPoint();
    QVERIFY2(qAlpha(item->scaledLayerPicture().pixel(stroke)) > 0, "the second stroke is missing");
    vq::ScaleCase::cancel(blocker);
}

// Stores a copy owned by the logged-in user and returns its new id. The caller's row is not
// changed, so the caller must set the id itself.
int TestTimeLine::storedTimeLine(const vq::FileItem &row)
{
    vq::FileItem copy(row);
    copy.createdBy = vq::sessionuser::login();
    return title->insertItem(copy, title->activePageId());
}

void TestTimeLine::editPicture_data()
{
    QTest::addColumn<bool>("onPage");
    QTest::addColumn<bool>("byId");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("cropLeft");
    QTest::newRow("menu entry, cropped left") << true << false << true << 10;
    QTest::newRow("menu entry, cancelled") << true << false << false << 10;
    QTest::newRow("by id on the page") << true << true << true << 0;
    QTest::newRow("by id, not on the page, cropped") << false << true << true << 25;
    QTest::newRow("by id, not on the page, cancelled") << false << true << false << 0;
}

void TestTimeLine::editPicture()
{
    QFETCH(bool, onPage);
    QFETCH(bool, byId);
    QFETCH(bool, saved);
    QFETCH(int, cropLeft);
    vq::MainWindow *window = vq::MainWindow::instance();
    const QString src = QStringLiteral("images/strip.png");
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("images")));
    QVERIFY(stripPicture(600, 100).save(dir->filePath(src)));
    vq::FileItem row = timeLineRow(0, 300, 100, QStringLiteral("1:1"), src);
    row.id = storedTimeLine(row);
    QVERIFY(row.id > 0);
    vq::ImageMapRegion region;
    region.setActionType(0);
    region.setOrd(1);
    region.cycles.append(vq::ImageMapCycle(-1, 0, {QPoint(50, 40), QPoint(70, 40), QPoint(70, 60), QPoint(50, 60)}));
    QList<vq::ImageMapRegion> regions{region};
    // The map is stored before the item is built, because the item gets its maps from the database
    // below.
    title->saveImageMap(row.id, regions);
    vq::TimeLineItem *item = nullptr;
    if (onPage) {
        item = addTimeLine(row, stripPicture(600, 100));
        item->imageMaps = vq::VarnelFile::readImageMap(row.id);
    }

    // The answer is queued before the editor opens, since a modal dialog does not return until it
    // is closed.
    vqtest::ModalAnswerer answers;
    // Stays an invalid size if the editor never appears, and then the comparison after the call
    // fails.
    QSize given;
    answers.pushDialog([&](QWidget *dialog) {
        auto *editor = qobject_cast<vq::EditImage *>(dialog);
        if (!editor)
            return 0;
        const QImage picture = editor->savedImage();
        given = picture.size();
        if (!saved)
            return int(QDialog::Rejected);
        // Cuts cropLeft columns from the left. For 10, the 600 pixel strip keeps 590 columns and a
        // map corner at x = 50 moves to 40.
        vqtest::cropThroughDialog(editor, answers, QRect(cropLeft, 0, picture.width() - cropLeft, picture.height()));
        // The whole cropped picture in one colour.
        QImage cropped = editor->composeImage();
        // With one colour throughout, the later pixel checks show that this very picture was
        // saved, wherever the crop fell.
        cropped.fill(Qt::darkGreen);
        editor->replaceImage(cropped);
        editor->slot_butSave_clicked();
        return int(QDialog::Accepted);
    });
    if (byId)
        vq::TimeLineItem::editPictureById(row.id, row.createdBy, row.type, src, QString(), row.prevImg, false);
    else
        item->edit();
    // The editor opened on the strip picture.
    QCOMPARE(given, QSize(600, 100));

    const QImage stored = window->imageOfItem(row.id, false, src);
    const QList<vq::ImageMapRegion> maps = vq::VarnelFile::readImageMap(row.id);
    // Neither a save nor a cancel may lose the map or store it twice.
    QCOMPARE(maps.size(), 1);
    const QPoint corner = maps.first().cycles.first().points.first();
    // After a cancel there is no stored picture, and the map and the shown strip stay as they
    // were.
    if (!saved) {
        QVERIFY(stored.isNull());
        QCOMPARE(corner, QPoint(50, 40));
        if (item)
            QCOMPARE(item->image().size(), QSize(600, 100));
        return;
    }
    QCOMPARE(stored.size(), QSize(600 - cropLeft, 100));
    QCOMPARE(stored.pixelColor(5, 5), QColor(Qt::darkGreen));
    // The maps keep covering the same content.
    QCOMPARE(corner, QPoint(50 - cropLeft, 40));
    if (item) {
        QCOMPARE(item->image(), stored);
        // The new strip is scaled by a worker, so its scaled picture may come some time after the
        // edit has returned.
        VQ_WAIT_VERIFY(!item->scaledStripPicture().isNull(), QString());
        QCOMPARE(item->scaledStripPicture().pixelColor(5, 5), QColor(Qt::darkGreen));
    }
}

void TestTimeLine::propertiesApplyZoom_data()
{
    QTest::addColumn<QString>("zoomText");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("zoom");
    QTest::newRow("zoom 2") << "2:1" << true << 2.0;
    QTest::newRow("cancelled") << "2:1" << false << 1.0;
}

void TestTimeLine::propertiesApplyZoom()
{
    QFETCH(QString, zoomText);
    QFETCH(bool, accepted);
    QFETCH(double, zoom);
    const QString src = QStringLiteral("images/strip.png");
    QVERIFY(QDir(dir->path()).mkpath(QStringLiteral("images")));
    QVERIFY(stripPicture(3000, 200).save(dir->filePath(src)));
    vq::FileItem row = timeLineRow(0, 1024, 200, QStringLiteral("1:1"), src);
    row.id = storedTimeLine(row);
    vq::TimeLineItem *item = addTimeLine(row, stripPicture(3000, 200));
    QCOMPARE(item->zoomFactor(), 1.0);
    vqtest::ModalAnswerer answers;
    bool shown = false;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // Without this flag the cancelled row would pass even if no dialog had opened, as it
        // expects nothing to change.
        shown = true;
        prop->setZoom(zoomText, 0.01, 4);
        prop->setLeft(30);
        return accepted ? int(QDialog::Accepted) : int(QDialog::Rejected);
    });
    item->editProp();
    QVERIFY(shown);
    QCOMPARE(item->zoomFactor(), zoom);
    // The live item, the stored row and the position must agree: all three change on accept and
    // all three stay on cancel.
    QCOMPARE(vq::VarnelFile::getItem(row.id).zoom, accepted ? zoomText : QStringLiteral("1:1"));
    QCOMPARE(item->pos().x(), accepted ? 30.0 : 0.0);
}

void TestTimeLine::wheelTurnsPage_data()
{
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("pageAfter");
    QTest::newRow("strip fits, notch down turns forward") << 500 << -120 << 2;
    QTest::newRow("scrollable strip keeps the page") << 3000 << -120 << 1;
    QTest::newRow("no delta keeps the page") << 500 << 0 << 1;
}

void TestTimeLine::wheelTurnsPage()
{
    QFETCH(int, stripWidth);
    QFETCH(int, delta);
    QFETCH(int, pageAfter);
    QVERIFY(vqtest::addPage(2, 2, 0, false, QString()));
    // The title looks pages up in a cache, which must be read again after a page is added directly
    // to the database.
    title->reloadPageCache();
    QCOMPARE(title->activePageId(), 1);
    vq::TimeLineItem *item = addTimeLine(timeLineRow(1, 1024, 200, QStringLiteral("1:1")), stripPicture(stripWidth, 200));
    const double before = item->offset().x();
    QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
    event.setScenePos(QPointF(100, 100));
    event.setScreenPos(QPoint(100, 100));
    event.setDelta(delta);
    event.setOrientation(Qt::Horizontal);
    // Sent to the scene and not to the item, so that the whole path runs: the item is offered the
    // wheel first, and the page turns only if the item leaves it.
    QCoreApplication::sendEvent(scene, &event);
    // A scrollable strip took the wheel (the page change may delete the item).
    QCOMPARE(item->offset().x() != before, stripWidth > 1024 && delta != 0);
    // The turn is queued; a later queued call marks when it would have run.
    bool drained = false;
    // Qt runs queued calls for one thread in the order they were posted, so once this one has run,
    // a turn queued earlier has run too. This also gives the rows that keep the page a definite
    // moment to check.
    QMetaObject::invokeMethod(vq::MainWindow::instance(), [&drained] { drained = true; }, Qt::QueuedConnection);
    VQ_WAIT_VERIFY(drained, QString());
    QCOMPARE(title->activePageId(), pageAfter);
}

// Supplies main() with an application object. The class is declared in a source file, so its
// generated moc code has to be included after it.
QTEST_MAIN(TestTimeLine)
#include "tst_timeline.moc"
