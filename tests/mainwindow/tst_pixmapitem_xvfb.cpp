// Icon items with pictures of their own in the program's main window on a
// real X display: the picture is on the screen pixel for pixel at 100 % and
// through the scaling pool at 200 %, and a picture that is still being
// downloaded shows the checkerboard until its file arrives.
#include "LoopbackHttpServer.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsPixmapItemScale.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// 16 x 16 in blocks of 4 x 4 pixels, each block its own colour.
QImage pixmapXvfbBlocks()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(40 + (x / 4) * 60, 40 + (y / 4) * 60, 200 - (x / 4 + y / 4) * 20));
    return image;
}

QString pixmapXvfbDiff(const QImage &seen, const QImage &expected)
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

} // namespace

class TestPixmapItemXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void missingPictureArrives();
    void pixelExactAtTwoZooms();

private:
    int addIcon(int left, int top, int side, const QString &picture);
    // Shows the page again at 100 % and waits for the item's first picture,
    // centred in the view; null when it does not come.
    vq::GraphicsFilePixmapItem *shownItem(int id);
    // The item's box on the screen as a screen shot of the page view.
    QImage grabItem(vq::GraphicsFilePixmapItem *item);
    void zoomTo(const char *action, double scale);

    // The documents server the missing pictures come from.
    vqtest::LoopbackHttpServer documents;
};

void TestPixmapItemXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(documents.listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents.url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    vq::prefs.localDocRootMirror.clear();
    QVERIFY(openTitleWindow(QStringLiteral("obrazky"), QStringLiteral("Obrázky"), QStringLiteral("autor")));
}

void TestPixmapItemXvfb::cleanupTestCase()
{
    documents.dropHeld();
}

int TestPixmapItemXvfb::addIcon(int left, int top, int side, const QString &picture)
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, prev_img, "
                                 "created_by, angle) values(?, 'audio', ?, ?, ?, ?, 65, ?, 'autor', 0)"));
    query.addBindValue(vq::openTitle->activePageId());
    query.addBindValue(left);
    query.addBindValue(top);
    query.addBindValue(side);
    query.addBindValue(side);
    query.addBindValue(picture);
    if (!query.exec())
        return -1;
    const int id = query.lastInsertId().toInt();
    // The page is shown again from the saved title.
    return vq::openTitle->commitChanges() ? id : -1;
}

vq::GraphicsFilePixmapItem *TestPixmapItemXvfb::shownItem(int id)
{
    window->resetActivePage(false);
    zoomTo("actionZoom100", 1.0);
    vq::GraphicsFilePixmapItem *item = nullptr;
    vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::GraphicsFilePixmapItem *>(window->pageScene()->getFileItemById(id));
        return item && !item->pixmap().isNull();
    });
    if (item)
        window->view()->centerOn(item);
    return item;
}

QImage TestPixmapItemXvfb::grabItem(vq::GraphicsFilePixmapItem *item)
{
    QWidget *viewport = window->view()->viewport();
    const QRect onView = window->view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    // The mapped polygon's bounding box reaches one pixel past the box.
    const QRect box(onView.topLeft(), onView.size() - QSize(1, 1));
    return viewport->grab(box).toImage().convertToFormat(QImage::Format_ARGB32);
}

void TestPixmapItemXvfb::zoomTo(const char *action, double scale)
{
    trigger(action);
    VQ_WAIT_COMPARE(window->view()->transform().m11(), scale);
}

void TestPixmapItemXvfb::missingPictureArrives()
{
    // The title's author's picture is not on this computer: its download
    // starts and the item waits under the checkerboard while the server
    // holds its answer back.
    QImage late(24, 24, QImage::Format_ARGB32);
    late.fill(qRgb(20, 120, 220));
    QByteArray png;
    {
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && late.save(&buffer, "PNG"));
    }
    const QByteArray path = QByteArray("/documents/") + QFileInfo(titleFolder).fileName().toUtf8()
                            + QByteArray("/images/late.png");
    vqtest::LoopbackHttpServer::Reply held;
    held.body = png;
    held.holdAfter = 0;
    documents.setReply(path, held);
    const int id = addIcon(300, 60, 24, QStringLiteral("images/late.png"));
    QVERIFY(id > 0);
    vq::GraphicsFilePixmapItem *item = shownItem(id);
    QVERIFY(item);
    VQ_WAIT_VERIFY(documents.heldCount() == 1 && documents.requestedPaths().contains(path),
                   QStringLiteral("asked: %1").arg(QString::fromUtf8(documents.requestedPaths().join(' '))));

    // The checkerboard over the page, as the screen shows it.
    const QPoint corner = window->view()->mapFromScene(item->sceneBoundingRect().topLeft());
    const QImage page = window->view()->viewport()->grab(QRect(corner - QPoint(3, 3), QSize(1, 1))).toImage();
    QImage board(24, 24, QImage::Format_ARGB32);
    board.fill(page.pixel(0, 0));
    {
        QPainter painter(&board);
        painter.drawPixmap(0, 0, vq::checkerboardPixmap(24, 24));
    }
    VQ_WAIT_VERIFY(pixmapXvfbDiff(grabItem(item), board).isEmpty(), pixmapXvfbDiff(grabItem(item), board));

    // The rest of the answer arrives: the item shows the picture.
    documents.releaseHeld(path);
    VQ_WAIT_VERIFY(pixmapXvfbDiff(grabItem(item), late).isEmpty(), pixmapXvfbDiff(grabItem(item), late));
    QVERIFY(!item->isPrevImgEmpty());
}

void TestPixmapItemXvfb::pixelExactAtTwoZooms()
{
    const QImage picture = pixmapXvfbBlocks();
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QVERIFY(picture.save(titleFolder + QStringLiteral("/images/blocks.png")));
    const int id = addIcon(60, 60, 16, QStringLiteral("images/blocks.png"));
    QVERIFY(id > 0);

    // 100 %: one picture pixel on one screen pixel.
    vq::GraphicsFilePixmapItem *item = shownItem(id);
    QVERIFY(item);
    VQ_WAIT_VERIFY(!item->isScaling() && pixmapXvfbDiff(grabItem(item), picture).isEmpty(),
                   pixmapXvfbDiff(grabItem(item), picture));

    // 200 %: the pool scales the picture to twice its size, and each pixel
    // of that is one screen pixel.
    const int jobs = vq::GraphicsPixmapItemScale::startedJobs();
    zoomTo("actionZoom200", 2.0);
    window->view()->centerOn(item);
    VQ_WAIT_VERIFY(vq::GraphicsPixmapItemScale::startedJobs() > jobs && !item->isScaling()
                       && item->pixmap().size() == QSize(32, 32),
                   QStringLiteral("jobs %1, pixmap %2x%3")
                       .arg(vq::GraphicsPixmapItemScale::startedJobs() - jobs)
                       .arg(item->pixmap().width())
                       .arg(item->pixmap().height()));
    const QImage shown = item->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    VQ_WAIT_VERIFY(pixmapXvfbDiff(grabItem(item), shown).isEmpty(), pixmapXvfbDiff(grabItem(item), shown));
    // Inside each block every picture pixel covers 2 x 2 screen pixels of
    // its colour.
    const QImage shot = grabItem(item);
    for (int by = 0; by < 4; ++by)
        for (int bx = 0; bx < 4; ++bx)
            for (int y = 2; y < 6; ++y)
                for (int x = 2; x < 6; ++x)
                    QCOMPARE(shot.pixel(bx * 8 + x, by * 8 + y), picture.pixel(bx * 4, by * 4));
}

QTEST_MAIN(TestPixmapItemXvfb)
#include "tst_pixmapitem_xvfb.moc"
