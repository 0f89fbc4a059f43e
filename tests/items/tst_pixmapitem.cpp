// The pixmap item base: its picture found by the loading rules (resources,
// edited pictures, the title's folders and nothing outside them, the
// author's download) and drawn at the view's scale through the scaling pool,
// the click that runs the script, the link or the item's action, the fill
// tool with its one undo step and the saved file, the web-link editor (read
// back with the sqlite3 tool) and the image-map editor's warnings.

#include "../titledb/SqliteCli.h"
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFilePixmapItem.h"
#include "items/GraphicsPixmapItemScale.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The base class itself, with a class icon of its own and an action that
// only counts.
class PlainPixmapItem : public vq::GraphicsFilePixmapItem
{
public:
    PlainPixmapItem(QGraphicsView *view, const vq::FileItem &row)
        : vq::GraphicsFilePixmapItem(view, row, nullptr)
    {
    }
    // The count lets clickDispatch tell a click that reached the item's action from one that a
    // script, a link or a region took.
    void doAction(bool) override { ++actions; }
    QPixmap ownerPixmap() const override
    {
        // Size and colour set the icon apart from the test pictures: 6 x 6 against their 8 x 8 in
        // loadingRules, and (0, 200, 0) against the pure green (0, 255, 0) of the mirror's
        // picture.
        QPixmap icon(6, 6);
        icon.fill(QColor(0, 200, 0));
        return icon;
    }
    bool hasMenu() const { return menu != nullptr; }
    // clickDispatch expects 1 after a left press, 2 once a double click has followed, and 0 for
    // the right button or after a release that ran the script or the action.
    int pressed() const { return pressKind; }
    int actions = 0;
};

// Brings every picture to one format, so that whole images can be compared and pixel values
// checked against qRgb whatever format the pixmap uses internally.
QImage argbOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage solid(const QSize &size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// White, with a black column in the middle: two areas for the fill tool.
QImage twoAreas()
{
    QImage image = solid(QSize(20, 10), Qt::white);
    // The column runs from the top edge to the bottom one. A gap of one pixel would let a fill
    // leak from the left area (x 0 to 9) into the right one (x 11 to 19).
    for (int y = 0; y < 10; ++y)
        image.setPixel(10, y, qRgb(0, 0, 0));
    return image;
}

} // namespace

// The fixture base supplies the open title, its folder, the scene and the view. Qt Test runs
// init() and cleanup() around every data row, so each row has a title and a documents server of
// its own, while the main window, the settings and the globals live on and must be put back by
// hand.
class TstPixmapItem : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rendersThroughPool_data();
    void rendersThroughPool();
    void secondZoomReplacesFirstJob();
    void loadingRules_data();
    void loadingRules();
    void clickDispatch_data();
    void clickDispatch();
    void unsavedRowHasNoMenu();
    void fillAndUndo_data();
    void fillAndUndo();
    void editHref_data();
    void editHref();
    void imageMapsWaitForDownload_data();
    void imageMapsWaitForDownload();
    void webPictureOfNewItem_data();
    void webPictureOfNewItem();
    void webPictureTooLarge();

private:
    int addRow(int w, int h, const QString &prevImg, const QString &createdBy = QString(),
               const QString &highres = QString());
    PlainPixmapItem *makeItem(int id);
    void writePicture(const QString &relative, const QImage &image);

    // The documents server the missing title files are asked from.
    QString missingKey() const;
    int requestsOf(const QString &key) const;

    // The shared instance, not owned here; it outlives the single tests.
    vq::MainWindow *window = nullptr;
    std::unique_ptr<vqtest::LoopbackHttpServer> documents;
    // The id the next addRow() gives out.
    int nextId = 1;
};

void TstPixmapItem::init()
{
    window = vq::MainWindow::instance();
    // Writable state and user are global, so each test sets them again before it opens a title.
    // The title's author is "autor", the name the download rules are tested with.
    vq::titlecontext::setTitleWritable(true);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    QVERIFY(openNewTitle(QStringLiteral("Obrazky"), 1000, 800, QStringLiteral("autor")));
    showPage(QSize(800, 600));
    // The ids start over because each test inserts into a newly opened title.
    nextId = 1;
    // The server has to listen before its address goes into the settings. With the mirror setting
    // and preference both empty, a missing file can only come from this server, unless a test
    // names a mirror itself.
    documents.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(documents->listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), documents->url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    vq::prefs.localDocRootMirror.clear();
}

void TstPixmapItem::cleanup()
{
    // secondZoomReplacesFirstJob changes this global. It is restored here and not in the test,
    // because a failed check leaves the test function early.
    vq::pixmapScaleMode = 1;
    closeTitle();
    vq::prefs.localDocRootMirror.clear();
    documents.reset();
}

QString TstPixmapItem::missingKey() const
{
    // With a title folder /tmp/abc the key is "abc/images/none.png". The same key is used below
    // /documents/ on the server and below the root of the local mirror. No test writes this file
    // into the title itself.
    return QFileInfo(dir->path()).fileName() + QStringLiteral("/images/none.png");
}

// How often the documents server was asked for that title file.
int TstPixmapItem::requestsOf(const QString &key) const
{
    int count = 0;
    for (const QByteArray &path : documents->requestedPaths()) {
        // The slash in front makes the folder name match as a whole: for the key
        // "abc/images/none.png" the path "/documents/abc/images/none.png" counts,
        // "/documents/xabc/images/none.png" does not. Repeated requests count each time.
        if (QString::fromUtf8(path).endsWith(QLatin1Char('/') + key))
            ++count;
    }
    return count;
}

// Inserts a row straight into the open title's database and gives its id, or -1 if the insert
// failed. Left and top are both 10, so scene point (20, 20) is item point (10, 10), the pair
// clickDispatch sends.
int TstPixmapItem::addRow(int w, int h, const QString &prevImg, const QString &createdBy,
                          const QString &highres)
{
    const int id = nextId++;
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, prev_img, "
                                 "highres_img, created_by, angle) values(?, 1, 'audio', 10, 10, ?, ?, 65, ?, ?, "
                                 "?, 0)"));
    query.addBindValue(id);
    query.addBindValue(w);
    query.addBindValue(h);
    query.addBindValue(prevImg);
    query.addBindValue(highres);
    query.addBindValue(createdBy);
    return query.exec() ? id : -1;
}

// The row is read once, when the item is made, so a test that changes further columns by SQL must
// do it before this call. The scene owns the item from addItem() on. The picture is not drawn
// until the test calls postprocess().
PlainPixmapItem *TstPixmapItem::makeItem(int id)
{
    auto *item = new PlainPixmapItem(view, vq::VarnelFile::getItem(id));
    scene->addItem(item);
    return item;
}

// A QVERIFY that fails here marks the test as failed but returns only from this helper; the caller
// runs on.
void TstPixmapItem::writePicture(const QString &relative, const QImage &image)
{
    const QString file = dir->filePath(relative);
    // QImage::save() does not create folders, so the images folder has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(image.save(file));
}

// ---- drawing at the view's scale

void TstPixmapItem::rendersThroughPool_data()
{
    QTest::addColumn<double>("zoom");
    // The row's size is in item units; shown and shownAtThree are in device pixels, at the row's
    // own zoom and at zoom 3.
    QTest::addColumn<QSize>("row");
    QTest::addColumn<bool>("keepAspect");
    // The size of the file. Its width also gives the expected image-map scale: a row 100 wide over
    // a picture 50 wide makes 2 item units per pixel, whatever the zoom.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("shownAtThree");
    QTest::newRow("zoom 1") << 1.0 << QSize(40, 20) << false << QSize(40, 20) << QSize(40, 20) << QSize(120, 60);
    // The size on show comes from row and zoom, not from the file: 100 x 50 times 2 is 200 x 100,
    // and times 3 is 300 x 150, though the file has only 50 x 25 pixels.
    QTest::newRow("zoom 2: 100 x 50 from 200 x 100")
        << 2.0 << QSize(100, 50) << false << QSize(50, 25) << QSize(200, 100) << QSize(300, 150);
    QTest::newRow("picture stretched to the row")
        << 1.0 << QSize(40, 10) << false << QSize(20, 20) << QSize(40, 10) << QSize(120, 30);
    // The width leads and the height follows the picture: 40 wide from a 20 x 10 file gives 40 *
    // 10 / 20 = 20, higher than the row's 10.
    QTest::newRow("aspect of the picture kept")
        << 1.0 << QSize(40, 10) << true << QSize(20, 10) << QSize(40, 20) << QSize(120, 60);
    // One device pixel is the least width and does not grow with the zoom: at 3 it is still 1,
    // while the height goes from 20 to 60.
    QTest::newRow("width 0 is one pixel") << 1.0 << QSize(0, 20) << false << QSize(10, 20) << QSize(1, 20)
                                          << QSize(1, 60);
    // The height is worked out from the clamped width: 1 * 20 / 10 = 2. The row's height of 30
    // plays no part, and since the width stays 1 at zoom 3, so does the height 2.
    QTest::newRow("width 0, height by the aspect")
        << 1.0 << QSize(0, 30) << true << QSize(10, 20) << QSize(1, 2) << QSize(1, 2);
}

void TstPixmapItem::rendersThroughPool()
{
    QFETCH(double, zoom);
    QFETCH(QSize, row);
    QFETCH(bool, keepAspect);
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QFETCH(QSize, shownAtThree);
    writePicture(QStringLiteral("images/p.png"), solid(picture, Qt::red));
    const int id = addRow(row.width(), row.height(), QStringLiteral("images/p.png"));
    QVERIFY(QSqlQuery().exec(
        QStringLiteral("update items set keep_aspect_ratio = %1 where id = %2;").arg(keepAspect ? 1 : 0).arg(id)));
    // The view gets its zoom before the first postprocess(), which scales the picture for it.
    view->setTransform(QTransform::fromScale(zoom, zoom));
    PlainPixmapItem *item = makeItem(id);
    QCOMPARE(item->keepAspectRatio, keepAspect);

    // Nothing on show yet: the first picture is scaled at once, and a job
    // is queued for the smooth one.
    const int jobs = vq::GraphicsPixmapItemScale::startedJobs();
    item->postprocess();
    QCOMPARE(item->pixmap().size(), shown);
    // The pixel ratio equals the zoom, so a pixmap of 200 x 100 pixels at ratio 2 still covers 100
    // x 50 item units.
    QCOMPARE(item->pixmap().devicePixelRatio(), zoom);
    // The bounding rectangle is the row's size even where the picture is not: with the aspect kept
    // it stays 40 x 10 around a picture of 40 x 20.
    QCOMPARE(item->boundingRect(), QRectF(QPointF(0, 0), QSizeF(row)));
    QCOMPARE(vq::GraphicsPixmapItemScale::startedJobs(), jobs + 1);
    // The smooth result replaces the first picture without changing its size or colour.
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    QCOMPARE(item->pixmap().size(), shown);
    QCOMPARE(argbOf(item->pixmap()).pixel(0, 0), qRgb(255, 0, 0));

    // A new zoom: the picture on show stays until the pool brings the new one.
    view->setTransform(QTransform::fromScale(3.0, 3.0));
    item->postprocess();
    QCOMPARE(vq::GraphicsPixmapItemScale::startedJobs(), jobs + 2);
    // Still the old size right after the job was queued; the new one is due only when scaling has
    // ended.
    QCOMPARE(item->pixmap().size(), shown);
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    QCOMPARE(item->pixmap().size(), shownAtThree);
    QCOMPARE(item->pixmap().devicePixelRatio(), 3.0);
    QCOMPARE(item->boundingRect(), QRectF(QPointF(0, 0), QSizeF(row)));
    // The image-map scale: item units per pixel of the picture.
    if (row.width() > 0)
        QCOMPARE(item->mapScale.x(), double(row.width()) / picture.width());
}

void TstPixmapItem::secondZoomReplacesFirstJob()
{
    writePicture(QStringLiteral("images/p.png"), solid(QSize(300, 200), Qt::blue));
    // The first picture is left to settle, so that the jobs below are the only ones under way.
    PlainPixmapItem *item = makeItem(addRow(300, 200, QStringLiteral("images/p.png")));
    item->postprocess();
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    // Two zooms in a row: the first job is cancelled, only the second
    // result is shown.
    view->setTransform(QTransform::fromScale(2.0, 2.0));
    item->postprocess();
    view->setTransform(QTransform::fromScale(0.5, 0.5));
    item->postprocess();
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    // 300 x 200 at 0.5 is 150 x 100. A result of the cancelled job would show as 600 x 400 with a
    // ratio of 2.
    QCOMPARE(item->pixmap().size(), QSize(150, 100));
    QCOMPARE(item->pixmap().devicePixelRatio(), 0.5);
    // During a resize the jobs scale fast; the picture is not read again.
    vq::pixmapScaleMode = 0;
    // With the file gone, the resized picture can only be made from the one the item already
    // holds.
    QFile::remove(dir->filePath(QStringLiteral("images/p.png")));
    // The view is still at zoom 0.5, so 100 x 50 item units come to 50 x 25 pixels.
    item->setSize(100, 50);
    VQ_WAIT_COMPARE(item->pixmap().size(), QSize(50, 25));
    QCOMPARE(argbOf(item->pixmap()).pixel(10, 10), qRgb(0, 0, 255));
}

// ---- where the picture comes from

void TstPixmapItem::loadingRules_data()
{
    QTest::addColumn<QString>("prevImg");
    // The title's author is "autor". An empty name or "jiny" is somebody else.
    QTest::addColumn<QString>("createdBy");
    // True puts a blue picture into the store of edited pictures under the same name before the
    // item is made.
    QTest::addColumn<bool>("stored");
    // The documents server: 9 never asked, -1 the answer is held back, -2 it
    // failed before (404), 0 the local mirror holds the file.
    QTest::addColumn<int>("fetch");
    // Names the expected picture; "icon" also means that the item has dropped its picture name.
    QTest::addColumn<QString>("shows");
    QTest::newRow("title file") << "images/p.png" << "" << false << 9 << "red";
    QTest::newRow("backslashes of another system") << "images\\p.png" << "" << false << 9 << "red";
    QTest::newRow("edited picture wins") << "images/p.png" << "" << true << 9 << "blue";
    // The store holds a blue picture for this row too, so blue on show would mean that the store
    // was asked about a resource.
    QTest::newRow("resource, never the store") << ":/general/resources/images/audio.png" << "" << true << 9
                                               << "resource";
    // This row and the next two name the author on purpose: the path alone must then be what keeps
    // the picture out and the server unasked.
    QTest::newRow("leads out of the title") << "../outside.png" << "autor" << false << 9 << "icon";
    // The real path is known only at run time; the test puts it in for this mark.
    QTest::newRow("absolute path") << "@outside" << "autor" << false << 9 << "icon";
    // The row is a saved one with an id above 0. Rows not saved yet are treated differently, see
    // webPictureOfNewItem.
    QTest::newRow("web address") << "http://example.com/p.png" << "autor" << false << 9 << "icon";
    // Differs from the three rows below in the creator, which alone has to prevent the download.
    QTest::newRow("missing, not the author's") << "images/none.png" << "jiny" << false << 9 << "icon";
    QTest::newRow("missing, failed before") << "images/none.png" << "autor" << false << -2 << "icon";
    QTest::newRow("missing, downloading") << "images/none.png" << "autor" << false << -1 << "checkerboard";
    QTest::newRow("missing, in the local mirror") << "images/none.png" << "autor" << false << 0 << "green";
}

void TstPixmapItem::loadingRules()
{
    QFETCH(QString, prevImg);
    QFETCH(QString, createdBy);
    QFETCH(bool, stored);
    QFETCH(int, fetch);
    QFETCH(QString, shows);
    writePicture(QStringLiteral("images/p.png"), solid(QSize(8, 8), Qt::red));
    // A red picture beside the title folder, which no row may reach.
    const QString outside = QFileInfo(dir->path()).absolutePath() + QStringLiteral("/outside.png");
    QVERIFY(solid(QSize(8, 8), Qt::red).save(outside));
    if (prevImg == QLatin1String("@outside"))
        prevImg = outside;
    else if (prevImg == QLatin1String("../outside.png"))
        prevImg = QStringLiteral("../") + QFileInfo(outside).fileName();
    // Made for every row but used only when fetch is 0. The folder is deleted when the test
    // function ends.
    QTemporaryDir mirror;
    QVERIFY(mirror.isValid());
    if (fetch == -1) {
        vqtest::LoopbackHttpServer::Reply held;
        // The body is no picture, and since the reply is held back, the download is still pending
        // when the checkerboard is checked.
        held.body = QByteArray(64, 'x');
        held.holdAfter = 0;
        documents->setReply(QByteArray("/documents/") + missingKey().toUtf8(), held);
    } else if (fetch == -2) {
        // Asked once and failed: the file is refused from then on.
        documents->setReply(QByteArray("/documents/") + missingKey().toUtf8(), QByteArray("no"), 404);
        QString relative = QStringLiteral("images/none.png");
        QCOMPARE(window->netUtils()->ensureFileAvailable(relative, createdBy, nullptr), -1);
        // The failure has to be on record before the item is made, or the item would meet a
        // download still under way and show the checkerboard.
        VQ_WAIT_COMPARE(window->netUtils()->pendingDownloadCount(dir->path(), true), 0);
        QCOMPARE(requestsOf(missingKey()), 1);
    } else if (fetch == 0) {
        // The mirror has the layout of the server: title folder, then the path inside the title.
        QVERIFY(QDir().mkpath(mirror.filePath(QFileInfo(missingKey()).path())));
        QVERIFY(solid(QSize(8, 8), Qt::green).save(mirror.filePath(missingKey())));
        vq::prefs.localDocRootMirror = mirror.path();
    }
    const int id = addRow(8, 8, prevImg, createdBy);
    // The fill undo is the way into the store of edited pictures. It must come before makeItem()
    // and postprocess(), so that the first load already finds the blue picture.
    if (stored)
        window->pushFillUndo(solid(QSize(8, 8), Qt::blue), QSize(8, 8), id, prevImg, createdBy,
                             QStringLiteral("audio"), QString(), QString(), prevImg, false);
    PlainPixmapItem *item = makeItem(id);
    item->postprocess();
    // Removed before the first check, as a failed one would return and leave the file beside the
    // title folder.
    QFile::remove(outside);

    // Stays null for the checkerboard, which is compared in a branch of its own.
    QImage expected;
    if (shows == QLatin1String("red"))
        expected = solid(QSize(8, 8), Qt::red);
    else if (shows == QLatin1String("blue"))
        expected = solid(QSize(8, 8), Qt::blue);
    else if (shows == QLatin1String("green"))
        expected = solid(QSize(8, 8), Qt::green);
    else if (shows == QLatin1String("resource"))
        expected = argbOf(QPixmap::fromImage(QImage(prevImg)));
    else if (shows == QLatin1String("icon"))
        expected = argbOf(item->ownerPixmap());
    if (shows == QLatin1String("checkerboard")) {
        // Still coming: the row keeps its picture and the checkerboard
        // stands in, of the item's size.
        QVERIFY(!item->isPrevImgEmpty());
        QCOMPARE(argbOf(item->pixmap()), argbOf(vq::checkerboardPixmap(8, 8)));
        QCOMPARE(item->mapScale, QPointF(1.0, 1.0));
    } else {
        // This is the picture before scaling to the row: the icon matches with its own 6 x 6
        // pixels although the row is 8 x 8.
        QCOMPARE(argbOf(item->shownPixmap()), expected);
    }
    // A picture that is nowhere to be had is forgotten for the class icon.
    QCOMPARE(item->isPrevImgEmpty(), shows == QLatin1String("icon"));
    // Only the title's author's files inside the title are ever fetched, a
    // file that failed before is not asked for again, and one from the
    // local mirror is not fetched at all.
    if (fetch == -1)
        VQ_WAIT_COMPARE(requestsOf(missingKey()), 1);
    // For -2 the one request is that of the preparation above, so a second try by the item would
    // make it 2. For -1 it is the item's own, which reaches the server only through the event loop
    // and is therefore waited for first.
    QCOMPARE(requestsOf(missingKey()), fetch == -1 || fetch == -2 ? 1 : 0);
    // The total is checked as well, so a request for some other address, such as the file outside
    // the title, would show.
    QCOMPARE(documents->requestedPaths().size(), fetch == -1 || fetch == -2 ? 1 : 0);
    documents->dropHeld();
}

// ---- the click

void TstPixmapItem::clickDispatch_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("href");
    QTest::addColumn<int>("regionType");   // of the first region; -1: no regions
    // How far the release lies from the press, in screen pixels.
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<bool>("scriptRuns");
    QTest::addColumn<int>("actions");
    const QString script = QStringLiteral("var x = 1;");
    QTest::newRow("nothing else: the action") << "" << "" << -1 << QPoint() << false << false << false << 1;
    // Each axis is measured by itself: 9 across and 9 up still click, though the straight distance
    // is about 12.7.
    QTest::newRow("9 pixels away still clicks") << "" << "" << -1 << QPoint(9, -9) << false << false << false << 1;
    QTest::newRow("10 pixels across is no click") << "" << "" << -1 << QPoint(10, 0) << false << false << false << 0;
    QTest::newRow("10 pixels down is no click") << "" << "" << -1 << QPoint(0, -10) << false << false << false << 0;
    QTest::newRow("right button") << "" << "" << -1 << QPoint() << true << false << false << 0;
    // The order of precedence is script, link, action. Each of these rows sets the stronger one
    // and checks that the weaker one keeps still.
    QTest::newRow("script, not the link") << script << "https://example.com/" << -1 << QPoint() << false << false
                                          << true << 0;
    // An address of this kind is refused with a message box, so the test can see that the link was
    // followed without opening a browser.
    QTest::newRow("link, not the action") << "" << "javascript:void(0)" << -1 << QPoint() << false << false << false
                                          << 0;
    QTest::newRow("script on a double click") << script << "" << -1 << QPoint() << false << true << true << 0;
    // Type 0 regions react to clicks and type 1 regions to drops. Either kind keeps the item's own
    // action from running; only the drop kind lets the script run.
    QTest::newRow("click regions take the click") << script << "" << 0 << QPoint() << false << false << false << 0;
    QTest::newRow("drop regions leave it to the script")
        << script << "" << 1 << QPoint() << false << false << true << 0;
    QTest::newRow("drop regions, no script: nothing") << "" << "" << 1 << QPoint() << false << false << false << 0;
}

void TstPixmapItem::clickDispatch()
{
    QFETCH(QString, script);
    QFETCH(QString, href);
    QFETCH(int, regionType);
    QFETCH(QPoint, moved);
    QFETCH(bool, rightButton);
    QFETCH(bool, doubleClick);
    QFETCH(bool, scriptRuns);
    QFETCH(int, actions);
    // A link the desktop is not given is refused in words.
    vqtest::ModalAnswerer answerer;
    writePicture(QStringLiteral("images/p.png"), solid(QSize(40, 40), Qt::red));
    const int id = addRow(40, 40, QStringLiteral("images/p.png"));
    PlainPixmapItem *item = makeItem(id);
    item->script = script;
    item->href = href;
    if (regionType >= 0) {
        vq::ImageMapRegion region;
        region.setActionType(regionType);
        // The polygon covers the whole 40 x 40 item, so the click at item point (10, 10) falls
        // inside it.
        region.cycles.append(vq::ImageMapCycle(1, 0, QStringLiteral("0,0;40,0;40,40;0,40")));
        region.setActions({vq::ImageMapAction{99, 0}});
        item->setImageMaps({region});
    }
    item->postprocess();

    const Qt::MouseButton button = rightButton ? Qt::RightButton : Qt::LeftButton;
    const QPoint screen(300, 300);
    // Scene and item positions are the same for press and release; only the screen position moves,
    // as the click distance is taken on the screen. With moved (9, -9) the press is at (300, 300)
    // and the release at (309, 291).
    auto send = [&](QEvent::Type type, const QPoint &at) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(button);
        // As in a real event, the button being released is no longer among those held down.
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setButtonDownScreenPos(button, screen);
        event.setButtonDownScenePos(button, QPointF(20, 20));
        event.setButtonDownPos(button, QPointF(10, 10));
        event.setScreenPos(at);
        event.setScenePos(QPointF(20, 20));
        event.setPos(QPointF(10, 10));
        scene->sendEvent(item, &event);
    };
    send(QEvent::GraphicsSceneMousePress, screen);
    if (doubleClick)
        send(QEvent::GraphicsSceneMouseDoubleClick, screen);
    // Checked between press and release, since a release that runs something sets the value back
    // to 0.
    QCOMPARE(item->pressed(), rightButton ? 0 : (doubleClick ? 2 : 1));
    send(QEvent::GraphicsSceneMouseRelease, screen + moved);

    // The item is new in each row, so a script host can only come from this click.
    QCOMPARE(item->lastScriptHost() != nullptr, scriptRuns);
    QCOMPARE(item->actions, actions);
    // No data column for this: a link is followed only without a script, on an unmoved release of
    // the left button. Only the row with the javascript address meets all of that.
    const bool linkFollowed = !href.isEmpty() && script.isEmpty() && moved.isNull() && !rightButton;
    QCOMPARE(answerer.shown().size(), linkFollowed ? 1 : 0);
    if (linkFollowed)
        QVERIFY2(answerer.last().text.contains(QStringLiteral("Odkaz nelze otevřít: ") + href),
                 qPrintable(answerer.last().text));
    if (scriptRuns || actions > 0)
        QCOMPARE(item->pressed(), 0);
    if (doubleClick)
        QVERIFY(!item->racks());
}

void TstPixmapItem::unsavedRowHasNoMenu()
{
    // The row is saved first to get a complete set of fields; only the copy in memory then gets id
    // 0, which marks it as not saved.
    vq::FileItem row = vq::VarnelFile::getItem(addRow(20, 20, QString()));
    row.id = 0;
    auto *unsaved = new PlainPixmapItem(view, row);
    scene->addItem(unsaved);
    unsaved->buildContextMenu(nullptr);
    QVERIFY(!unsaved->hasMenu());
    // The item is selected even though no menu was built.
    QVERIFY(unsaved->isSelected());
}

// ---- the fill tool

void TstPixmapItem::fillAndUndo_data()
{
    QTest::addColumn<bool>("ownPicture");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("prop");
    // False also means that the title must stay unmodified.
    QTest::addColumn<bool>("fills");
    QTest::newRow("own picture") << true << 1.0 << "" << true;
    QTest::newRow("own picture, zoomed view") << true << 2.0 << "" << true;
    QTest::newRow("not to be filled") << true << 1.0 << "NoFill" << false;
    // The icon has one colour only, so the fill covers it wherever it starts. There is no file
    // behind it, and the part about saving is left out.
    QTest::newRow("class icon") << false << 1.0 << "" << true;
}

void TstPixmapItem::fillAndUndo()
{
    QFETCH(bool, ownPicture);
    QFETCH(double, zoom);
    QFETCH(QString, prop);
    QFETCH(bool, fills);
    const QString path = QStringLiteral("images/areas.png");
    writePicture(path, twoAreas());
    // The row is twice the size of the 20 x 10 picture, which makes two item units per picture
    // pixel.
    const int id = addRow(40, 20, ownPicture ? path : QString());
    QVERIFY(QSqlQuery().exec(QStringLiteral("update items set prop = '%1' where id = %2;").arg(prop).arg(id)));
    // Commits the preparation, so that isModified() starts from 0 and a refused fill can be told
    // by it.
    QVERIFY(title->commitChanges());
    view->setTransform(QTransform::fromScale(zoom, zoom));
    PlainPixmapItem *item = makeItem(id);
    item->postprocess();
    // The unscaled picture as a whole, to be matched again after the undo.
    const QImage before = argbOf(item->shownPixmap());

    // Item point (4, 4) is picture pixel (2, 2): the left area only.
    item->fillAt(QColor(255, 0, 0), 4, 4);
    // The fill queues a new scaling job; until it is done the pixmap on the screen can still be
    // the old one.
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    const QImage filled = argbOf(item->shownPixmap());
    QCOMPARE(filled.pixel(2, 2), fills ? qRgb(255, 0, 0) : before.pixel(2, 2));
    if (ownPicture) {
        // The black column stops the fill, so the right area stays white.
        QCOMPARE(filled.pixel(10, 5), qRgb(0, 0, 0));
        QCOMPARE(filled.pixel(15, 5), qRgb(255, 255, 255));
        // What is on the screen follows.
        QCOMPARE(argbOf(item->pixmap()).pixel(int(2 * zoom), int(2 * zoom)),
                 fills ? qRgb(255, 0, 0) : qRgb(255, 255, 255));
    }
    if (!fills) {
        QCOMPARE(title->isModified(), 0);
        return;
    }

    // One undo step restores the picture.
    QCOMPARE(title->undo(false), 0);
    VQ_WAIT_VERIFY(!item->isScaling(), QString());
    QCOMPARE(argbOf(item->shownPixmap()), before);

    if (!ownPicture)
        return;
    // Filled again and saved: the file itself changed.
    item->fillAt(QColor(255, 0, 0), 4, 4);
    QVERIFY(title->commitChanges());
    const QImage onDisk = QImage(dir->filePath(path)).convertToFormat(QImage::Format_ARGB32);
    // The file keeps the picture's own 20 x 10, not the 40 x 20 it is shown with.
    QCOMPARE(onDisk.size(), QSize(20, 10));
    QCOMPARE(onDisk.pixel(2, 2), qRgb(255, 0, 0));
    // The far corner of the left area, right beside the column: the fill reached all of it and not
    // just the surroundings of the clicked point.
    QCOMPARE(onDisk.pixel(9, 9), qRgb(255, 0, 0));
    QCOMPARE(onDisk.pixel(10, 5), qRgb(0, 0, 0));
    QCOMPARE(onDisk.pixel(15, 5), qRgb(255, 255, 255));
}

// ---- editors

void TstPixmapItem::editHref_data()
{
    QTest::addColumn<QString>("stored");
    // False gives the dialog no answer, which cancels it.
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("new link") << "" << true << "https://example.com/a" << "https://example.com/a";
    QTest::newRow("link changed") << "https://old.cz/" << true << "https://new.cz/" << "https://new.cz/";
    QTest::newRow("link removed") << "https://old.cz/" << true << "" << "";
    QTest::newRow("cancelled") << "https://old.cz/" << false << "https://new.cz/" << "https://old.cz/";
}

void TstPixmapItem::editHref()
{
    QFETCH(QString, stored);
    QFETCH(bool, confirm);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    const int id = addRow(20, 20, QString());
    // Set in the database before the item is made, so the item starts with the stored link.
    QVERIFY(QSqlQuery().exec(QStringLiteral("update items set href = '%1' where id = %2;").arg(stored).arg(id)));
    PlainPixmapItem *item = makeItem(id);
    {
        vqtest::ModalAnswerer answers;
        // The row with a removed link pushes an empty text. That is an answer too and must clear
        // the link, unlike a dialog that got none.
        if (confirm)
            answers.pushValue(typed);
        item->editHref();
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Webový Odkaz"));
        QCOMPARE(answers.last().text, QStringLiteral("Webový odkaz:"));
    }
    // The item in memory follows at once; the file is looked at only after the commit, because the
    // sqlite3 tool opens it on its own and sees committed data only.
    QCOMPARE(item->href, saved);
    QVERIFY(title->commitChanges());
    const vqtest::CliResult result =
        vqtest::sqliteCli(dir->titlePath(), QStringLiteral("select href from items where id = %1;").arg(id));
    QVERIFY2(result.ok, qPrintable(result.err));
    // The tool prints nothing for NULL as well as for an empty text, so a removed link may be
    // stored either way.
    QCOMPARE(result.out, saved);
}

void TstPixmapItem::imageMapsWaitForDownload_data()
{
    QTest::addColumn<QString>("highres");
    QTest::addColumn<QString>("warning");
    // Without a high-resolution picture the warning speaks of the shown one. With one, it speaks
    // of that, though both are missing.
    QTest::newRow("shown picture") << "" << "Obrázek ještě není stažen. Zkuste to později.";
    QTest::newRow("high-resolution picture")
        << "images/big.png" << "Obrázek s vysokým rozlišením ještě není stažen. Zkuste to později.";
}

void TstPixmapItem::imageMapsWaitForDownload()
{
    QFETCH(QString, highres);
    QFETCH(QString, warning);
    // The pictures are on their way: the server holds its answers.
    vqtest::LoopbackHttpServer::Reply held;
    held.body = QByteArray(64, 'x');
    held.holdAfter = 0;
    const QString folder = QFileInfo(dir->path()).fileName();
    // Both replies are held in either row, so neither picture can arrive before the editor is
    // asked for.
    for (const char *name : {"images/none.png", "images/big.png"})
        documents->setReply(QStringLiteral("/documents/%1/%2").arg(folder, QLatin1String(name)).toUtf8(), held);
    // Created by the title's author, as files of others are not downloaded. postprocess() is not
    // called: editImageMaps() has to notice the missing picture by itself.
    PlainPixmapItem *item = makeItem(addRow(20, 20, QStringLiteral("images/none.png"), QStringLiteral("autor"),
                                            highres));
    vqtest::ModalAnswerer answers;
    item->editImageMaps();
    // One warning and no more, even where two pictures are missing.
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Nyní ještě nelze"));
    QCOMPARE(answers.last().text, warning);
}

// ---- a web address as the picture of a new item

void TstPixmapItem::webPictureOfNewItem_data()
{
    QTest::addColumn<bool>("newRow");
    // What the items show and how often the address was asked for after
    // both were opened.
    QTest::addColumn<QString>("shows");
    QTest::addColumn<int>("requests");
    QTest::newRow("new row: fetched once, then from the download") << true << "red" << 1;
    QTest::newRow("saved row: never fetched") << false << "icon" << 0;
}

void TstPixmapItem::webPictureOfNewItem()
{
    QFETCH(bool, newRow);
    QFETCH(QString, shows);
    QFETCH(int, requests);
    QByteArray png;
    QBuffer buffer(&png);
    // An image can be saved to a device only if it is open for writing.
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(solid(QSize(8, 8), Qt::red).save(&buffer, "PNG"));
    documents->setReply("/web/p.png", png);
    const QString address = documents->url(QStringLiteral("/web/p.png")).toString();
    // Rows not saved yet carry ids below 0; each test row has its own, as
    // the network object outlives the tests' titles.
    static int newId = -1000;
    // The row goes through the database with its real id to get all its fields; a new row has the
    // id replaced afterwards, in openItem().
    vq::FileItem row = vq::VarnelFile::getItem(addRow(8, 8, address));
    auto openItem = [&]() {
        // Counts down at each open, so the two items have different ids, -1001 and -1002 for
        // example. The second one can therefore find the download only by its address.
        if (newRow)
            row.id = --newId;
        auto *item = new PlainPixmapItem(view, row);
        scene->addItem(item);
        item->postprocess();
        return item;
    };
    const auto askedFor = [&]() { return documents->requestedPaths().count("/web/p.png"); };
    const QImage expected = shows == QLatin1String("icon") ? argbOf(PlainPixmapItem(view, row).ownerPixmap())
                                                           : solid(QSize(8, 8), Qt::red);

    // The first open: the picture is on its way, the item is refreshed when
    // it has come.
    PlainPixmapItem *first = openItem();
    if (newRow) {
        // The picture cannot be there yet right after postprocess(), as the reply needs the event
        // loop.
        QCOMPARE(argbOf(first->pixmap()), argbOf(vq::checkerboardPixmap(8, 8)));
        VQ_WAIT_COMPARE(askedFor(), 1);
    }
    VQ_WAIT_COMPARE(argbOf(first->shownPixmap()), expected);
    // The first item is gone before the second opens, so the picture must have been kept outside
    // the item.
    delete first;

    // The second open takes what the first one brought, without asking.
    PlainPixmapItem *second = openItem();
    // No waiting here: the picture has to be there as soon as the item is opened.
    QCOMPARE(argbOf(second->shownPixmap()), expected);
    QCOMPARE(askedFor(), requests);
    QCOMPARE(documents->requestedPaths().size(), requests);
}

// A body past 64 MiB is given up while it arrives: the new item keeps its
// checkerboard, nothing of the body is decoded and it is not asked again.
void TstPixmapItem::webPictureTooLarge()
{
    vqtest::LoopbackHttpServer::Reply big;
    // 70,000,000 bytes, just above the limit of 64 MiB, which is 67,108,864.
    big.streamBytes = qint64(70) * 1000 * 1000;
    documents->setReply("/web/big.png", big);
    const QString address = documents->url(QStringLiteral("/web/big.png")).toString();
    vq::FileItem row = vq::VarnelFile::getItem(addRow(8, 8, address));
    // Below 0, so that the address is fetched at all, and away from the ids webPictureOfNewItem
    // counts down from -1000.
    row.id = -2000;
    auto *item = new PlainPixmapItem(view, row);
    scene->addItem(item);
    item->postprocess();
    QCOMPARE(argbOf(item->pixmap()), argbOf(vq::checkerboardPixmap(8, 8)));
    // The program cuts the connection when it gives the body up: by then
    // it has recorded the address as failed.
    VQ_WAIT_VERIFY(!documents->streams().isEmpty() && documents->streams().first().ended
                       && documents->streams().first().cutByPeer,
                   QString::number(documents->streams().size()));
    // Makes the item look for its picture once more; the recorded failure has to answer this
    // without a second request.
    item->resetPixmap();
    QCOMPARE(argbOf(item->pixmap()), argbOf(vq::checkerboardPixmap(8, 8)));
    QCOMPARE(documents->requestedPaths().count("/web/big.png"), 1);
    delete item;
}

QTEST_MAIN(TstPixmapItem)
#include "tst_pixmapitem.moc"
