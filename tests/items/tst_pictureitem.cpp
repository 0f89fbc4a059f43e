// Picture items: choosing and loading the file (size-checked, confined to
// the title's folders), the page-sized copy of large pictures, the display
// at the view's zoom, the hit shape of transparent pictures, the menu and the
// scaling pool.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/UserCredentials.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ImageItem.h"
#include "items/TurnPageItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "util/ScaleCase.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <memory>

using vqtest::sqliteCli;

namespace {

// The colour is written as a raw pixel value, which equals a QRgb (0xAARRGGBB) in the default
// 32-bit ARGB format. A format of another depth or channel order would need its own pixel value
// here.
QImage filled(int w, int h, QRgb colour, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(w, h, format);
    image.fill(colour);
    return image;
}

// Bitwise CRC-32 as PNG uses it: the register starts as all ones, bytes go in lowest bit first,
// and the result is inverted at the end. Both inversions are needed for the sum to match what a
// PNG reader computes.
quint32 pngCrc(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (unsigned char byte : data) {
        crc ^= byte;
        // The expression 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise,
        // so the polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// A small real PNG whose header claims the given size.
QByteArray pngClaiming(quint32 w, quint32 h)
{
    QByteArray png;
    {
        // The buffer writes straight into png. The block closes it before the bytes are changed
        // below.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        filled(4, 4, 0xff00ff00u).save(&buffer, "PNG");
    }
    // IHDR data starts at 16: width, height (big-endian), CRC over type + data at 29.
    for (int i = 0; i < 4; ++i) {
        // The most significant byte comes first: 100000 is 0x000186a0, so bytes 16 to 19 become 00
        // 01 86 a0. The height follows in bytes 20 to 23.
        png[16 + i] = char((w >> (24 - 8 * i)) & 0xff);
        png[20 + i] = char((h >> (24 - 8 * i)) & 0xff);
    }
    // Seventeen bytes from offset 12 are the 4 bytes of the chunk type and the 13 bytes of IHDR
    // data. The sum is made after the size is changed, so that a reader meets a valid header and
    // has to judge the claimed size, not a broken checksum.
    const quint32 crc = pngCrc(png.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        png[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    return png;
}

// A scaling job that only counts the results handed to it. Creating one with new is all
// scalingJobs does to start it. The test never deletes it.
class CountingJob : public vq::ScaleCase
{
public:
    CountingJob(const QImage &source, const QSize &size, std::atomic<int> *delivered)
        : vq::ScaleCase(source, size, 1), count(delivered) {}

protected:
    void scaleDone(const QImage &result) override
    {
        // Only a result of exactly the requested 50 x 20 counts, so a wrongly sized one leaves the
        // total short and the wait in scalingJobs fails. The increment is on the atomic behind the
        // pointer, so it holds whichever thread delivers.
        if (result.size() == QSize(50, 20))
            ++*count;
    }

private:
    // Not owned. The counter has to outlive each job that may still deliver.
    std::atomic<int> *count;
};

// A widget item with a label, as the text and game items build theirs.
class LabelItem : public vq::GraphicsProxyWidgetFileItem
{
public:
    LabelItem(QGraphicsView *view, const vq::FileItem &row, bool withHide, bool fixed)
        : vq::GraphicsProxyWidgetFileItem(view, row, true, true, withHide, false, fixed)
    {
        // A proxy takes its geometry from the widget it embeds, so the row's position and size are
        // applied after this call.
        setWidget(new QLabel(QStringLiteral("text")));
        setPos(row.left, row.top);
        resize(row.width, row.height);
    }
    void setSize(int w, int h) override { resize(w, h); }
    // The entry lands after the standard ones, which is why widgetItemModes expects it last in the
    // menu, behind a separator.
    void addMenuEntries() override { ensureContextMenu()->addAction(QStringLiteral("Vlastní")); }
};

} // namespace

// Qt Test runs init and cleanup around each test function and again for each data row, so the rows
// share no title, scene or items. The title, folder, scene and view used below come from the
// privately inherited fixture.
class TstPictureItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void fitSize_data();
    void fitSize();
    void loadImage_data();
    void loadImage();
    void lowResCopy_data();
    void lowResCopy();
    void displaySize_data();
    void displaySize();
    void startsEmptyOutsideGroups();
    void hitShape_data();
    void hitShape();
    void menuAndRotation_data();
    void menuAndRotation();
    void setSizeAndHref();
    void scalingJobs();
    void preferLowResThenDisplay();
    void widgetItemModes_data();
    void widgetItemModes();
    void turnPageItemMoves();

private:
    // The extra text is one SQL statement in which %1 stands for the new item's id. It may be left
    // empty.
    vq::ImageItem *makeItem(const QString &src, int w, int h, const QString &extra = QString());

    // The id for the next row made by makeItem. Tests that choose their own id use 50 and 70, well
    // above what this counter reaches.
    int nextId = 1;
};

void TstPictureItem::init()
{
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow::instance()->setCurrentUserLogin(QString());
    // The author name matters: loadImage passes the same name to get a download offered and
    // another name to get none.
    QVERIFY(openNewTitle(QStringLiteral("Obrázky"), 1000, 1000, QStringLiteral("autor")));
    showPage();
    // With this flag set, pictures are scaled at once, so a test can check sizes straight after
    // postprocess. scalingJobs turns it off to reach the background path.
    vq::MainWindow::renderingOffscreen = true;
    nextId = 1;
}

void TstPictureItem::cleanup()
{
    // The flag is static and would otherwise carry over into whatever runs next.
    vq::MainWindow::renderingOffscreen = false;
    closeTitle();
}

// Stores a picture row on page 1 at (10, 20) and builds the item from that stored row, so the item
// sees values as the database returns them. Gives nullptr when a statement fails; otherwise the
// scene owns the item.
vq::ImageItem *TstPictureItem::makeItem(const QString &src, int w, int h, const QString &extra)
{
    const int id = nextId++;
    // A query without a named database uses the default connection, so a title has to be open
    // before this is called.
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src) "
                                 "values(?, 1, 'image', 10, 20, ?, ?, 1, ?)"));
    query.addBindValue(id);
    query.addBindValue(w);
    query.addBindValue(h);
    query.addBindValue(src);
    if (!query.exec())
        return nullptr;
    // This runs before getItem reads the row, so columns changed here (group, aspect ratio, link)
    // already hold when the item is constructed.
    if (!extra.isEmpty() && !QSqlQuery().exec(extra.arg(id)))
        return nullptr;
    auto *item = new vq::ImageItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    return item;
}

void TstPictureItem::fitSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QSize>("expected");
    // The width is the limit: 2000 * 1000 / 3000 = 666.7, rounded to 667.
    QTest::newRow("wide into square") << QSize(3000, 2000) << QSize(1000, 1000) << QSize(1000, 667);
    QTest::newRow("square into flat") << QSize(100, 100) << QSize(1000, 50) << QSize(50, 50);
    // 1 * 10 / 1000 = 0.01 would round to an empty width; a side never drops below 1 here.
    QTest::newRow("width rounds to 0") << QSize(1, 1000) << QSize(10, 10) << QSize(1, 10);
    // The height is the limit: 1999 * 500 / 1000 = 999.5, and the full box width of 1000 is
    // expected, not a picture one pixel short of it.
    QTest::newRow("one short is stretched") << QSize(1999, 1000) << QSize(1000, 500) << QSize(1000, 500);
}

void TstPictureItem::fitSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QSize, expected);
    QCOMPARE(vq::GraphicsFileProxyImageItem::fitSize(picture.width(), picture.height(), box.width(),
                                                     box.height()),
             expected);
}

// An expected size of (0, 0) is that of a null image, which is how loadImage reports a path or
// file it refuses.
void TstPictureItem::loadImage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("title picture") << "images/a.png" << QSize(30, 20);
    QTest::newRow("backslashes") << "images\\a.png" << QSize(30, 20);
    QTest::newRow("empty path") << "" << QSize(0, 0);
    QTest::newRow("out of the folder") << "../escape.png" << QSize(0, 0);
    QTest::newRow("absolute path") << "/etc/passwd" << QSize(0, 0);
    QTest::newRow("header claims a giant picture") << "images/giant.png" << QSize(0, 0);
    QTest::newRow("no picture at all") << "images/text.png" << QSize(0, 0);
}

void TstPictureItem::loadImage()
{
    QFETCH(QString, path);
    QFETCH(QSize, expected);
    QVERIFY(filled(30, 20, 0xff0000ffu).save(dir->filePath(QStringLiteral("images/a.png"))));
    // The file really exists beside the title folder, so an empty result shows that the path was
    // refused and not that the file was missing.
    QVERIFY(filled(5, 5, 0xff0000ffu).save(QDir(dir->path()).filePath(QStringLiteral("../escape.png"))));
    dir->writeFile(QStringLiteral("images/giant.png"), pngClaiming(100000, 100000));
    dir->writeFile(QStringLiteral("images/text.png"), "not a picture");
    // Starts as true so that the check below proves loadImage clears it.
    bool pending = true;
    bool wouldDownload = false;
    // The row's author is not the title's: nothing may be fetched.
    const QImage picture = vq::GraphicsFileProxyImageItem::loadImage(
        path, 1, false, QStringLiteral("jiny"), vq::MainWindow::instance(), pending, &wouldDownload);
    QCOMPARE(picture.size(), expected);
    QVERIFY(!pending);
    QVERIFY(!wouldDownload);
    // This picture lies outside the title's folder, so it is removed by hand.
    QFile::remove(QDir(dir->path()).filePath(QStringLiteral("../escape.png")));
    // A missing file of the title's own author would be fetched.
    vq::GraphicsFileProxyImageItem::loadImage(QStringLiteral("images/gone.png"), 1, false,
                                              QStringLiteral("autor"), vq::MainWindow::instance(),
                                              pending, &wouldDownload);
    QVERIFY(wouldDownload);
}

void TstPictureItem::lowResCopy_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("highres");
    // The copy's name carries its own size, here 1000 x 667, and the path of the large original
    // moves to the high-resolution field.
    QTest::newRow("larger than the box") << QSize(3000, 2000) << "images/p_1000x667.png" << "images/p.jpg";
    // A picture that just fills the box needs no copy: the source path stays and the
    // high-resolution path is empty.
    QTest::newRow("exactly the box") << QSize(1000, 1000) << "images/p.jpg" << "";
}

void TstPictureItem::lowResCopy()
{
    QFETCH(QSize, picture);
    QFETCH(QString, src);
    QFETCH(QString, highres);
    QString outSrc;
    QString outHigh;
    QImage scaled;
    vq::GraphicsFileProxyImageItem::makeLowResImage(
        QStringLiteral("images/p.jpg"), filled(picture.width(), picture.height(), 0xff336699u),
        QSize(1000, 1000), false, outSrc, outHigh, &scaled);
    QCOMPARE(outSrc, src);
    QCOMPARE(outHigh, highres);
    if (!highres.isEmpty()) {
        QCOMPARE(scaled.size(), QSize(1000, 667));
        // Reading the file back shows that the copy was written to the title's folder and not only
        // returned in memory.
        QCOMPARE(QImage(dir->filePath(src)).size(), QSize(1000, 667));
    } else {
        QVERIFY(scaled.isNull());
    }
}

void TstPictureItem::displaySize_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("row");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<bool>("keepAspect");
    QTest::addColumn<QSize>("widget");
    // The widget is measured in device pixels: 100 x 50 at zoom 2 gives 200 x 100.
    QTest::newRow("zoom 2") << 2.0 << QSize(100, 50) << QSize(40, 40) << false << QSize(200, 100);
    QTest::newRow("zero width") << 1.0 << QSize(0, 50) << QSize(40, 40) << false << QSize(1, 50);
    // A 4:1 picture in a 200 x 170 row is limited by the width: 100 * 200 / 400 = 50 high.
    QTest::newRow("kept aspect ratio") << 1.0 << QSize(200, 170) << QSize(400, 100) << true << QSize(200, 50);
    // The row is read back within the largest item extent.
    QTest::newRow("huge row") << 1.0 << QSize(INT_MAX, INT_MAX) << QSize(4, 4) << false
                              << QSize(vq::maxItemExtent, vq::maxItemExtent);
}

void TstPictureItem::displaySize()
{
    QFETCH(double, zoom);
    QFETCH(QSize, row);
    QFETCH(QSize, picture);
    QFETCH(bool, keepAspect);
    QFETCH(QSize, widget);
    QVERIFY(filled(picture.width(), picture.height(), 0xff00ff00u).save(dir->filePath(QStringLiteral("images/b.png"))));
    // The zoom is set before the item is made and processed, because the scaled size depends on
    // it.
    view->setTransform(QTransform::fromScale(zoom, zoom));
    vq::ImageItem *item = makeItem(QStringLiteral("images/b.png"), row.width(), row.height(),
                                   keepAspect ? QStringLiteral("update items set keep_aspect_ratio = 1 where id = %1")
                                              : QString());
    QVERIFY(item);
    // Called directly, so the test need not wait for the post-processing that the item queues for
    // itself.
    item->postprocess();
    QCOMPARE(item->currentDisplayState(), 0);
    QCOMPARE(item->pictureSize(), widget);
    // The inverse zoom brings the device-pixel widget back to scene units: 200 pixels shown at 0.5
    // cover 100 units, the width in the row.
    QCOMPARE(item->transform(), QTransform::fromScale(1.0 / zoom, 1.0 / zoom));
    // The whole picture is known even when it is not pre-scaled.
    QVERIFY(!item->shownImage().isNull());
}

void TstPictureItem::startsEmptyOutsideGroups()
{
    QVERIFY(filled(40, 40, 0xff00ff00u).save(dir->filePath(QStringLiteral("images/b.png"))));
    vq::ImageItem *single = makeItem(QStringLiteral("images/b.png"), 80, 60);
    vq::ImageItem *grouped = makeItem(QStringLiteral("images/b.png"), 80, 60,
                                      QStringLiteral("update items set group_id = 4 where id = %1"));
    vq::ImageItem *missing = makeItem(QStringLiteral("images/none.png"), 80, 60);
    // These checks must come before the event loop runs. The queued post-processing would give the
    // single item its size, while the grouped one has the row's size from the start.
    QCOMPARE(single->pictureSize(), QSize(0, 0));
    QCOMPARE(grouped->pictureSize(), QSize(80, 60));
    QCOMPARE(single->pos(), QPointF(10, 20));
    // The post-processing queued by the item shows the picture.
    VQ_WAIT_COMPARE(single->pictureSize(), QSize(80, 60));
    // State -1 marks an item with no picture to show; a displayed picture reports 0.
    QCOMPARE(missing->currentDisplayState(), -1);
    QCOMPARE(missing->pictureSize(), QSize(0, 0));
}

void TstPictureItem::hitShape_data()
{
    QTest::addColumn<int>("kind");   // 0 opaque, 1 transparent, 2 transparent border
    QTest::addColumn<bool>("centreHit");
    QTest::addColumn<bool>("cornerHit");
    QTest::newRow("opaque") << 0 << true << true;
    QTest::newRow("fully transparent") << 1 << false << false;
    QTest::newRow("transparent border") << 2 << true << false;
}

void TstPictureItem::hitShape()
{
    QFETCH(int, kind);
    QFETCH(bool, centreHit);
    QFETCH(bool, cornerHit);
    QImage picture = filled(40, 40, kind == 1 ? 0x00000000u : 0xffff0000u);
    if (kind == 2) {
        // Clears a border 8 pixels wide. The 40-pixel picture is shown at 80, so the border covers
        // 16 units of the item: point (3, 3) falls in it, and (40, 40) in the opaque middle.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (x < 8 || y < 8 || x >= 32 || y >= 32)
                    picture.setPixel(x, y, 0);
    }
    QVERIFY(picture.save(dir->filePath(QStringLiteral("images/h.png"))));
    vq::ImageItem *item = makeItem(QStringLiteral("images/h.png"), 80, 80);
    item->postprocess();
    QCOMPARE(item->shape().contains(QPointF(40, 40)), centreHit);
    QCOMPARE(item->shape().contains(QPointF(3, 3)), cornerHit);
    // The scene finds the item only where it can be hit.
    QCOMPARE(scene->items(QPointF(50, 60)).contains(item), centreHit);
    // The item sits at (10, 20), so its point (3, 3) is (13, 23) in the scene, and its centre (40,
    // 40) is (50, 60) in the check above.
    QCOMPARE(scene->items(QPointF(13, 23)).contains(item), cornerHit);
}

void TstPictureItem::menuAndRotation_data()
{
    QTest::addColumn<bool>("noRotation");
    QTest::newRow("with rotation entry") << false;
    QTest::newRow("without rotation entry") << true;
}

void TstPictureItem::menuAndRotation()
{
    QFETCH(bool, noRotation);
    // The row is written by hand because the test needs a starting ortog_move of 3, with bits 1
    // and 2 set, to show that they survive the change.
    QSqlQuery().exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, ortog_move) "
                                    "values(50, 1, 'image', 0, 0, 10, 10, 1, 'images/x.png', 3)"));
    vq::GraphicsFileProxyImageItem item(view, vq::VarnelFile::getItem(50), noRotation);
    item.buildContextMenu(nullptr);
    QStringList texts;
    QAction *rotation = nullptr;
    for (QAction *action : item.contextMenu()->actions()) {
        // Separators become "-", so one list comparison checks the texts, their order and the
        // grouping.
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        if (action->text() == QString::fromUtf8("Umožnit rotaci"))
            rotation = action;
    }
    QStringList expected{"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy", "Do spodní vrstvy",
                         "Posunout dolů", "-", "Uzamknout", "Odemknout", "Deaktivovat",
                         "Neukládat změnu pozice", "Skrýt", "Odkrýt trvale"};
    if (!noRotation)
        expected << "Umožnit rotaci";
    expected << "Omezení přesunu..." << "-";
    QCOMPARE(texts, expected);
    QCOMPARE(rotation == nullptr, noRotation);
    if (noRotation)
        return;
    QVERIFY(!rotation->isChecked());
    rotation->setChecked(true);
    // setChecked does not emit triggered, so the slot is called by name after the state is set.
    // invokeMethod returns false if no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(&item, "allowRotationSlot"));
    // sqliteCli opens the title by its path and sees only what has been committed. The expected
    // value is 3 | 4 = 7.
    QVERIFY(title->commitChanges());
    // Only bit 4 changed.
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select ortog_move from items where id = 50;")).out,
             QStringLiteral("7"));
    // The lookup includes inherited slots and matches the exact signature, so renaming one or
    // adding a parameter fails here.
    for (const char *slot : {"editImageMaps", "hoverLeavedSlot", "editHref", "editItemRestrSlot",
                             "allowRotationSlot", "shiftFront", "setIsDeact", "editScript"})
        QVERIFY2(item.metaObject()->indexOfSlot(QByteArray(slot).append("()").constData()) >= 0, slot);
}

void TstPictureItem::setSizeAndHref()
{
    vq::ImageItem *item = makeItem(QStringLiteral("images/none.png"), 10, 10,
                                   QStringLiteral("update items set href = 'http://a' where id = %1"));
    // Negative sides are clamped to 0 and not rejected.
    item->setSize(-5, -1);
    QCOMPARE(item->width, 0);
    QCOMPARE(item->height, 0);
    {
        vqtest::ModalAnswerer answers;
        // Answers are queued before the dialog opens, since invokeMethod returns only after
        // editHref is done. The third call has no queued answer and so counts as cancelled,
        // leaving the second link in place.
        answers.pushValue(QStringLiteral("http://a"));   // unchanged: nothing saved
        QVERIFY(QMetaObject::invokeMethod(item, "editHref"));
        answers.pushValue(QStringLiteral("http://b"));
        QVERIFY(QMetaObject::invokeMethod(item, "editHref"));
        QVERIFY(answers.sawText(QStringLiteral("Webový odkaz:")));
        QVERIFY(QMetaObject::invokeMethod(item, "editHref"));   // cancelled
    }
    QCOMPARE(item->href, QStringLiteral("http://b"));
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select href from items where id = %1;").arg(item->id)).out,
             QStringLiteral("http://b"));
}

void TstPictureItem::scalingJobs()
{
    std::atomic<int> delivered{0};
    const QImage source = filled(500, 200, 0xff102030u);
    new CountingJob(source, QSize(50, 20), &delivered);
    // Three jobs are made and the middle one is cancelled, so exactly two may deliver. The pointer
    // is not used again after the cancel.
    auto *cancelled = new CountingJob(source, QSize(50, 20), &delivered);
    vq::ScaleCase::cancel(cancelled);
    new CountingJob(source, QSize(50, 20), &delivered);
    VQ_WAIT_COMPARE(vq::ScaleCase::pendingJobs(), 0);
    VQ_WAIT_COMPARE(delivered.load(), 2);
    // The count has already reached 2; the extra time lets a late delivery from the cancelled job
    // show up as 3.
    QTest::qWait(50);
    QCOMPARE(delivered.load(), 2);

    // An item's job: the background result replaces the unscaled picture.
    vq::MainWindow::renderingOffscreen = false;
    QVERIFY(filled(400, 400, 0xff00ff00u).save(dir->filePath(QStringLiteral("images/big.png"))));
    vq::ImageItem *item = makeItem(QStringLiteral("images/big.png"), 100, 100);
    item->postprocess();
    // With background scaling, the unscaled picture is shown first, and its size changes to 100 x
    // 100 only when the job's result arrives through the event loop.
    QCOMPARE(item->shownImage().size(), QSize(400, 400));
    VQ_WAIT_COMPARE(item->shownImage().size(), QSize(100, 100));
    QVERIFY(!item->isScaling());
    // A job still running when its item goes is dropped quietly.
    item->postprocess();
    // Deleting the item also takes it out of the scene. The wait and the event processing that
    // follow give a late result the chance to reach the deleted item, which would show up here.
    delete item;
    VQ_WAIT_COMPARE(vq::ScaleCase::pendingJobs(), 0);
    QCoreApplication::processEvents();
}

void TstPictureItem::preferLowResThenDisplay()
{
    // Only the low-resolution variant is there: it is taken (variant -1);
    // once the display picture exists, a larger request replaces it.
    QVERIFY(filled(20, 20, 0xff0000ffu).save(dir->filePath(QStringLiteral("images/_lowres_c.png"))));
    vq::ImageItem *item = makeItem(QStringLiteral("images/c.png"), 10, 10);
    bool pending = false;
    // The display picture images/c.png does not exist yet, so the _lowres_ file beside it is
    // returned, at its own 20 x 20 and not at the 10 x 10 asked for.
    QImage picture = item->itemImage(10, 10, 0, false, pending);
    QCOMPARE(picture.size(), QSize(20, 20));
    QCOMPARE(int(item->cachedImageVariant()), -1);
    QVERIFY(filled(200, 200, 0xff0000ffu).save(dir->filePath(QStringLiteral("images/c.png"))));
    // 100 x 100 is more than the cached 20 x 20 offers, so the file is looked up again and the
    // whole 200 x 200 picture replaces the cached one.
    picture = item->itemImage(100, 100, 0, false, pending);
    QCOMPARE(picture.size(), QSize(200, 200));
    QCOMPARE(int(item->cachedImageVariant()), 0);
    QCOMPARE(item->loadedImagePath(), QStringLiteral("images/c.png"));
    // A request of (0, 0) never asks for more.
    picture = item->itemImage(0, 0, 0, true, pending);
    // The cached picture comes back unchanged.
    QCOMPARE(picture.size(), QSize(200, 200));
}

void TstPictureItem::widgetItemModes_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("withHide");
    QTest::newRow("plain") << false << false << true;
    QTest::newRow("locked, no hide entries") << true << false << false;
    QTest::newRow("fixed") << false << true << true;
}

void TstPictureItem::widgetItemModes()
{
    QFETCH(bool, locked);
    QFETCH(bool, fixed);
    QFETCH(bool, withHide);
    // The row is built in memory and not stored, as this test needs only the item's flags and
    // menu.
    vq::FileItem row;
    row.id = 70;
    row.left = 5;
    row.top = 6;
    row.width = 50;
    row.height = 20;
    row.layer = 7;
    row.locked = locked;
    row.visible = true;
    auto *item = new LabelItem(view, row, withHide, fixed);
    scene->addItem(item);
    QCOMPARE(item->zValue(), 7.0);
    QCOMPARE(bool(item->flags() & QGraphicsItem::ItemIsMovable), !fixed);
    // Locking takes away selection but leaves the movable flag set; only a fixed item loses both.
    QCOMPARE(bool(item->flags() & QGraphicsItem::ItemIsSelectable), !fixed && !locked);
    item->buildContextMenu(nullptr);
    if (fixed) {
        // A fixed item is a plain widget: no menu at all.
        QVERIFY(!item->contextMenu());
        // The checks below go through the context menu, which is null for a fixed item.
        return;
    }
    QStringList texts;
    for (QAction *action : item->contextMenu()->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QStringList expected{"Posunout nahoru", "Do horní vrstvy", "Do střední vrstvy", "Do spodní vrstvy",
                         "Posunout dolů", "-", "Uzamknout", "Odemknout", "Deaktivovat",
                         "Neukládat změnu pozice"};
    if (withHide)
        expected << "Skrýt" << "Odkrýt trvale";
    expected << "-" << "Vlastní";
    QCOMPARE(texts, expected);
    // Exactly one of the two entries is enabled, following the row's locked state.
    QCOMPARE(item->lockAction->isEnabled(), !locked);
    QCOMPARE(item->unlockAction->isEnabled(), locked);
    for (const char *slot : {"slot_updateOverstrike", "shiftFront", "shiftBack", "toBack", "toMiddle",
                             "toFront", "lockAnonymous", "unlockAnonymous", "setIsDeact",
                             "setIgnoreMoveSlot", "hideSlot", "unhideSlot", "editScript"})
        QVERIFY2(item->metaObject()->indexOfSlot(QByteArray(slot).append("()").constData()) >= 0, slot);
}

void TstPictureItem::turnPageItemMoves()
{
    QObject owner;
    auto *turn = new vq::TurnPageItem(&owner);
    scene->addItem(turn);
    // The animation finds the position by its property name, so the item has to be a QObject that
    // exposes "pos".
    QPropertyAnimation animation(turn, "pos");
    animation.setDuration(1);
    animation.setStartValue(QPointF(0, 0));
    animation.setEndValue(QPointF(30, 40));
    animation.start();
    // The animation advances only while the event loop runs, which the wait provides.
    VQ_WAIT_COMPARE(turn->pos(), QPointF(30, 40));
    // removeItem takes the item back from the scene, which then no longer deletes it.
    scene->removeItem(turn);
}

QTEST_MAIN(TstPictureItem)
#include "tst_pictureitem.moc"
