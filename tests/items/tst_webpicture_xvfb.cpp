// A picture item of a new row (id below 0) whose picture is a web address,
// on the page of the program's own window on a real X display: while the
// answer is held back the item shows the checkerboard placeholder, and once
// the answer comes the picture's red is on the screen where the item is.
// An answer past the download limit is given up: the item keeps its
// placeholder and the address is not asked again.
#include "LoopbackHttpServer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "items/GraphicsFilePixmapItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// What the item's box on the screen holds: pure red pixels of the picture,
// dark pixels of the placeholder's lines, and all of them.
struct WebPictureLook {
    int red = 0;
    int dark = 0;
    int all = 0;
    QString text() const
    {
        return QStringLiteral("red %1, dark %2 of %3").arg(red).arg(dark).arg(all);
    }
};

WebPictureLook webPictureLookOf(const QImage &shot)
{
    WebPictureLook look;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            ++look.all;
            if (c.red() > 230 && c.green() < 25 && c.blue() < 25)
                ++look.red;
            else if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                ++look.dark;
        }
    return look;
}

// Where the screen shot differs from the expected picture; empty when it
// is the same pixel for pixel.
QString webPictureDiff(const QImage &seen, const QImage &expected)
{
    if (seen.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(seen.width())
            .arg(seen.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel %1,%2 is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(seen.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
    return QString();
}

bool showsPlaceholder(const WebPictureLook &look)
{
    return look.dark > 20 && look.red == 0;
}

bool showsRedPicture(const WebPictureLook &look)
{
    return look.all > 0 && look.red > look.all * 9 / 10 && look.dark == 0;
}

} // namespace

class TstWebPictureXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void placeholderThenPicture();
    void tooLargeKeepsPlaceholder();

private:
    // A new, unsaved picture item of that id on the shown page with the
    // address as its picture.
    vq::GraphicsFilePixmapItem *placeNewItem(int newId, const QString &address);
    // The item's box as the display shows it now.
    WebPictureLook onScreen(vq::GraphicsFilePixmapItem *item) const;
    // The item's whole box on the screen, and the placeholder as it shows
    // there over the page's ground.
    QImage itemShot(vq::GraphicsFilePixmapItem *item) const;
    QImage placeholderOverPage(vq::GraphicsFilePixmapItem *item) const;
    // Waits until the item's box on the screen looks so; what it held last
    // is left in look.
    bool waitForLook(vq::GraphicsFilePixmapItem *item, bool (*looks)(const WebPictureLook &),
                     WebPictureLook &look) const;

    std::unique_ptr<vqtest::LoopbackHttpServer> web;
    vq::GraphicsFilePixmapItem *placed = nullptr;
};

void TstWebPictureXvfb::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("webobrazky"), QStringLiteral("Webové obrázky")));
    trigger("actionZoom100");
    QVERIFY(vqtest::waitUntil([&]() { return window->view()->transform().m11() == 1.0; }));
}

void TstWebPictureXvfb::init()
{
    web.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(web->listen());
}

void TstWebPictureXvfb::cleanup()
{
    delete placed;
    placed = nullptr;
    if (web)
        web->dropHeld();
    web.reset();
}

vq::GraphicsFilePixmapItem *TstWebPictureXvfb::placeNewItem(int newId, const QString &address)
{
    // The row is read back as the program reads rows; the item then takes
    // the id of a row not saved yet.
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, prev_img, "
                                 "created_by, angle) values(?, 'audio', 200, 150, 96, 96, 112, ?, 'ucitel', 0)"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(address);
    if (!query.exec())
        return nullptr;
    vq::FileItem row = vq::VarnelFile::getItem(query.lastInsertId().toInt());
    row.id = newId;
    auto *item = dynamic_cast<vq::GraphicsFilePixmapItem *>(vq::openTitle->createItem(window->varnelScene(), row));
    if (item)
        window->view()->centerOn(item);
    return item;
}

WebPictureLook TstWebPictureXvfb::onScreen(vq::GraphicsFilePixmapItem *item) const
{
    vq::VarnelView *view = window->view();
    const QRect box = view->mapFromScene(item->sceneBoundingRect()).boundingRect().adjusted(3, 3, -3, -3);
    const QImage image = view->viewport()->grab(box).toImage().convertToFormat(QImage::Format_ARGB32);
    return webPictureLookOf(image);
}

QImage TstWebPictureXvfb::itemShot(vq::GraphicsFilePixmapItem *item) const
{
    const QRect onView = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    // The mapped polygon's bounding box reaches one pixel past the box.
    const QRect box(onView.topLeft(), onView.size() - QSize(1, 1));
    return window->view()->viewport()->grab(box).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage TstWebPictureXvfb::placeholderOverPage(vq::GraphicsFilePixmapItem *item) const
{
    const QPoint corner = window->view()->mapFromScene(item->sceneBoundingRect().topLeft());
    const QImage page = window->view()->viewport()->grab(QRect(corner - QPoint(3, 3), QSize(1, 1))).toImage();
    const QSize size = item->sceneBoundingRect().size().toSize();
    QImage board(size, QImage::Format_ARGB32);
    board.fill(page.pixel(0, 0));
    QPainter painter(&board);
    painter.drawPixmap(0, 0, vq::checkerboardPixmap(size.width(), size.height()));
    painter.end();
    return board;
}

bool TstWebPictureXvfb::waitForLook(vq::GraphicsFilePixmapItem *item, bool (*looks)(const WebPictureLook &),
                                    WebPictureLook &look) const
{
    return vqtest::waitUntil([&]() {
        look = onScreen(item);
        return looks(look);
    });
}

void TstWebPictureXvfb::placeholderThenPicture()
{
    QByteArray png;
    QBuffer buffer(&png);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QImage red(96, 96, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(&buffer, "PNG"));
    vqtest::LoopbackHttpServer::Reply held;
    held.body = png;
    held.holdAfter = 0;
    web->setReply("/web/red.png", held);
    const QString address = web->url(QStringLiteral("/web/red.png")).toString();

    placed = placeNewItem(-7001, address);
    QVERIFY(placed);
    // The request is out and its answer held: the placeholder's lines are
    // on the screen, no red.
    VQ_WAIT_VERIFY(web->heldCount() == 1, QString::number(web->heldCount()));
    WebPictureLook look;
    if (!waitForLook(placed, showsPlaceholder, look))
        QFAIL(qPrintable(vqtest::waitFailure("the placeholder on the screen", look.text())));
    const QImage waiting = placed->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(waiting, vq::checkerboardPixmap(waiting.width(), waiting.height()).toImage().convertToFormat(
                          QImage::Format_ARGB32));
    VQ_WAIT_VERIFY(webPictureDiff(itemShot(placed), placeholderOverPage(placed)).isEmpty(),
                   webPictureDiff(itemShot(placed), placeholderOverPage(placed)));

    web->releaseHeld("/web/red.png");
    // The item is refreshed when the picture has come: its red fills the
    // item's box on the screen.
    if (!waitForLook(placed, showsRedPicture, look))
        QFAIL(qPrintable(vqtest::waitFailure("the red picture on the screen", look.text())));
    VQ_WAIT_VERIFY(webPictureDiff(itemShot(placed), red).isEmpty(), webPictureDiff(itemShot(placed), red));
    QCOMPARE(web->requestedPaths().count("/web/red.png"), 1);

    // Shown again, it takes the download without asking.
    placed->refresh();
    if (!waitForLook(placed, showsRedPicture, look))
        QFAIL(qPrintable(vqtest::waitFailure("the red picture shown again", look.text())));
    QCOMPARE(web->requestedPaths().count("/web/red.png"), 1);
}

void TstWebPictureXvfb::tooLargeKeepsPlaceholder()
{
    vqtest::LoopbackHttpServer::Reply big;
    big.streamBytes = qint64(70) * 1000 * 1000;
    web->setReply("/web/big.png", big);
    const QString address = web->url(QStringLiteral("/web/big.png")).toString();

    placed = placeNewItem(-7002, address);
    QVERIFY(placed);
    WebPictureLook look;
    if (!waitForLook(placed, showsPlaceholder, look))
        QFAIL(qPrintable(vqtest::waitFailure("the placeholder on the screen", look.text())));
    // The program cuts the connection when the body goes past its limit,
    // before the whole of it has been sent.
    VQ_WAIT_VERIFY(!web->streams().isEmpty() && web->streams().first().ended,
                   QString::number(web->streams().size()));
    const vqtest::LoopbackHttpServer::Stream stream = web->streams().first();
    QVERIFY2(stream.cutByPeer && !stream.complete,
             qPrintable(QStringLiteral("sent %1, complete %2").arg(stream.sent).arg(stream.complete)));

    // Shown again, the item keeps its placeholder and the address is not
    // asked again.
    // A request it sent again would reach the server while the event loop
    // runs: wait until the screen and the server's log have settled.
    placed->refresh();
    QString settled;
    QVERIFY2(vqtest::waitSteady(
                 [&]() -> QString {
                     look = onScreen(placed);
                     return look.text() + QStringLiteral("; requests %1").arg(web->requests().size());
                 },
                 &settled),
             qPrintable(settled));
    QVERIFY2(showsPlaceholder(look), qPrintable(settled));
    QCOMPARE(webPictureDiff(itemShot(placed), placeholderOverPage(placed)), QString());
    const QImage shown = placed->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown, vq::checkerboardPixmap(shown.width(), shown.height()).toImage().convertToFormat(
                        QImage::Format_ARGB32));
    QCOMPARE(web->requestedPaths().count("/web/big.png"), 1);
    QCOMPARE(web->requests().size(), 1);
}

QTEST_MAIN(TstWebPictureXvfb)
#include "tst_webpicture_xvfb.moc"
