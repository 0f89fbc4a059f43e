// A title with absurd sizes and pictures whose headers claim giant sizes
// opens and shows without huge allocations: rows and pages are read within
// the program's limits, the paper grid of a huge page stays bounded, and page
// icons, previews, avatars, the title's icon and album slides are decoded
// only within their limits.
#include "CraftedPictures.h"
#include "OpenTitleFixture.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/SlideShowInstance.h"
#include "player/previews/SlideShowPixmap.h"
#include "player/previews/SlideShowScene.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/FileUser.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QAction>
#include <QDir>
#include <QGraphicsLineItem>
#include <QGraphicsView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using vqtest::colourPng;
using vqtest::monoPng;
using vqtest::pngHeaderClaiming;
using vqtest::sqliteCli;

// Qt Test pairs each test slot with the _data slot of the same name and runs init() and cleanup()
// around every data row, so each row gets a freshly made title. The rows change the stored data
// behind the program's back and then check what the program's own readers make of it.
class TestHostileTitle : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void itemSizes_data();
    void itemSizes();
    void pageSizes_data();
    void pageSizes();
    void gridOfHugePage();
    void storedPictures_data();
    void storedPictures();
    void titleIcon_data();
    void titleIcon();
    void albumSlides_data();
    void albumSlides();

private:
    // Returns a bool instead of using QVERIFY, because QVERIFY in a helper would only leave the
    // helper and let the test run on.
    bool openWith(const QString &sql);
};

void TestHostileTitle::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir.reset(new vqtest::TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Zlý titul");
    // pageSizes() relies on this size: 800 is the width expected where the page's own width can't
    // be used.
    doc.width = 800;
    doc.height = 600;
    {
        // The inner block destroys this VarnelFile before sqliteCli changes the same file.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // The tests address the page as 1. The update has no where clause, so it relies on the new
    // title having a single page.
    QVERIFY(sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    // Rows without an owner are shown.
    window->pageViewAction("actionPageScreens")->setChecked(false);
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    window->clearUserLayerActions();
    showPage();
}

// Also runs after a check has failed early, and after the avatar rows, which never open a title.
void TestHostileTitle::cleanup()
{
    closeTitle();
}

bool TestHostileTitle::openWith(const QString &sql)
{
    // The SQL runs before the VarnelFile is constructed, so opening already meets the altered
    // rows. An empty string opens the title as init() left it.
    if (!sql.isEmpty() && !sqliteCli(dir->titlePath(), sql).ok)
        return false;
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    // Requiring page 1 in the cache lets storedPictures() use the pointer from
    // pagesCache().value(1) without a check of its own.
    return title->hasConnection() && title->pagesCache().contains(1);
}

void TestHostileTitle::itemSizes_data()
{
    // The text is pasted unquoted into the insert, so a row can store integers, reals or texts in
    // the same columns.
    QTest::addColumn<QString>("sizes");   // width, height as SQL values
    QTest::addColumn<QSize>("expected");
    const int limit = vq::maxItemExtent;
    QTest::newRow("sane") << "30, 40" << QSize(30, 40);
    // The sign has to survive: the range is symmetric, so -30 stays -30 and -2000000000 further
    // down becomes -limit.
    QTest::newRow("negative line extents") << "-30, -40" << QSize(-30, -40);
    QTest::newRow("2000000000 square") << "2000000000, 2000000000" << QSize(limit, limit);
    // 9000000000000000000 fits 64 bits but not an int, so it has to be bounded before it is
    // narrowed.
    QTest::newRow("beyond int") << "9000000000000000000, -2000000000" << QSize(limit, -limit);
    // Reals are rounded, not cut off: 12.6 gives 13. 1e300 fits no integer type, so the bound must
    // be applied while the value is still a double.
    QTest::newRow("real numbers") << "1e300, 12.6" << QSize(limit, 13);
    // NaN compares false with both bounds, so clamping alone would not settle it; the expected
    // result is 0.
    QTest::newRow("NaN texts") << "'NaN', 'nan'" << QSize(0, 0);
}

void TestHostileTitle::itemSizes()
{
    QFETCH(QString, sizes);
    QFETCH(QSize, expected);
    QVERIFY(openWith(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                    "values(5, 1, 'rect', 10, 20, %1, 0, '');").arg(sizes)));
    const vq::FileItem row = vq::VarnelFile::getItem(5);
    QCOMPARE(QSize(row.width, row.height), expected);
    // The page loader reads the row the same way, and the page shows.
    title->loadPage(scene, 1, 0);
    const vq::FileItem *shown = nullptr;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        // The cast skips whatever else the scene holds. The pointer found belongs to a scene item
        // and is valid only while the scene keeps that item.
        if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item))
            shown = fileItem;
    }
    QVERIFY(shown);
    QCOMPARE(QSize(shown->width, shown->height), expected);
}

void TestHostileTitle::pageSizes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QSize>("expected");
    const int side = vq::maxPageSide;
    // A usable size on the page wins over the title's 800 x 600.
    QTest::newRow("own size") << "update pages set width = 1024, height = 768;" << QSize(1024, 768);
    QTest::newRow("huge page") << "update pages set width = 2000000000, height = 2000000000;" << QSize(side, side);
    // Each side is settled on its own: the negative width falls back to the title's 800, while the
    // oversized height is clamped to the limit.
    QTest::newRow("negative and real")
        << "update pages set width = -2000000000, height = 1e300;" << QSize(800, side);
    // Here the page takes its size from the title, and those values are bounded too: the width is
    // clamped and NaN becomes 0.
    QTest::newRow("huge title") << "update documents set width = 2000000000, height = 'NaN';" << QSize(side, 0);
}

void TestHostileTitle::pageSizes()
{
    QFETCH(QString, sql);
    QFETCH(QSize, expected);
    QVERIFY(openWith(sql));
    QCOMPARE(title->pageSize(1), expected);
}

// The paper is stored as one number, with the kind in the low byte and the step above it: 2 + 1 *
// 256 = 258 is squared paper with step 1.
void TestHostileTitle::gridOfHugePage()
{
    // Squared paper with a step of 1 on a page of 2000000000 x 2000000000:
    // one line item per step would never end.
    QVERIFY(openWith(QStringLiteral("update pages set width = 2000000000, height = 2000000000, "
                                    "grid_type = %1;").arg(2 + 1 * 256)));
    title->loadPageToScene(scene, 1);
    const int side = vq::maxPageSide;
    QCOMPARE(scene->sceneRect(), QRectF(0, 0, side, side));
    int lines = 0;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (dynamic_cast<QGraphicsLineItem *>(item))
            ++lines;
    }
    // A side of n steps needs n + 1 lines, counting both edges, in each of two directions: a side
    // of 4 would give 2 * 5 = 10. The exact count also shows that the grid is drawn in full and
    // not dropped.
    QCOMPARE(lines, 2 * (side + 1));
}

void TestHostileTitle::storedPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("expected");   // invalid: no picture
    for (const char *kind : {"icon", "preview", "avatar"}) {
        QTest::addRow("%s claims 60000 x 60000", kind) << kind << pngHeaderClaiming(60000, 60000) << QSize();
        // At 4 bytes a pixel, 23000 x 23000 takes 2,116,000,000 bytes, still just below 2^31. A
        // guard that only notices int overflow would let it pass, whereas 60000 x 60000 overflows
        // in its pixel count alone.
        QTest::addRow("%s claims 23000 x 23000", kind) << kind << pngHeaderClaiming(23000, 23000) << QSize();
        QTest::addRow("%s small", kind) << kind << colourPng(64, 48) << QSize(64, 48);
        QTest::addRow("%s no picture", kind) << kind << QByteArray("no picture") << QSize();
    }
    // Real pictures beyond their limits: a page icon and a user's picture
    // are small, a preview has at most the largest page's size.
    QTest::newRow("icon of 2000 x 2000") << "icon" << monoPng(2000, 2000) << QSize();
    // Unlike the crafted headers, this is a complete picture, so only the size limit can make the
    // result null.
    QTest::newRow("avatar of 2000 x 2000") << "avatar" << monoPng(2000, 2000) << QSize();
    // Only the width is over the limit; the height is exactly at it. One side too large is enough
    // for refusal.
    QTest::newRow("preview larger than any page") << "preview" << monoPng(vq::maxPageSide + 2, vq::maxPageSide) << QSize();
    QTest::newRow("preview of a page") << "preview" << monoPng(1024, 768) << QSize(1024, 768);
}

void TestHostileTitle::storedPictures()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, expected);
    QPixmap picture;
    if (kind == QLatin1String("icon")) {
        // Icons are stored as base64, previews and avatars as hex. Base64 contains no quote
        // character, so the text can be placed directly in the SQL literal.
        QVERIFY(openWith(QStringLiteral("update pages set icon = '%1';").arg(QString::fromLatin1(bytes.toBase64()))));
        picture = title->pageIcon(1);
        // The cached page's width must agree with the decoded picture: 64 for the small icon, 0
        // for a refused one.
        QCOMPARE(title->pagesCache().value(1)->iconWidth(), expected.isValid() ? expected.width() : 0);
    } else if (kind == QLatin1String("preview")) {
        QVERIFY(openWith(QString()));
        // The default connection exists only once the title is open, so the row is added after
        // openWith() and read back by getPagePreview().
        QSqlQuery query(QSqlDatabase::database());
        QVERIFY(query.prepare(QStringLiteral("insert into page_previews(page_id, pixmap) values(1, ?);")));
        query.addBindValue(QString::fromLatin1(bytes.toHex()));
        QVERIFY(query.exec());
        picture = title->getPagePreview(1);
    } else {
        // An avatar is decoded from the user object alone, without an open title.
        vq::FileUser user;
        user.avatar = QString::fromLatin1(bytes.toHex());
        picture = user.avatarPixmap();
    }
    // A null pixmap reports 0 x 0, while a default QSize is -1 x -1, so the null case is mapped to
    // QSize() to match the expected column.
    QCOMPARE(picture.isNull() ? QSize() : picture.size(), expected);
}

void TestHostileTitle::titleIcon_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("own");
    QTest::newRow("claims 60000 x 60000") << pngHeaderClaiming(60000, 60000) << false;
    QTest::newRow("claims 23000 x 23000") << pngHeaderClaiming(23000, 23000) << false;
    QTest::newRow("larger than any inserted picture") << monoPng(6400, 4801) << false;
    QTest::newRow("small") << colourPng(64, 64) << true;
}

void TestHostileTitle::titleIcon()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, own);
    const QString path = dir->writeFile(QStringLiteral("index.png"), bytes);
    QVERIFY(!path.isEmpty());
    QVERIFY(openWith(QString()));
    vq::NavigPanel *panel = vq::MainWindow::instance()->navigPanelObj;
    QVERIFY(panel);
    panel->updateTitleListIcon();
    // Checked in both directions: the path is the title's index.png exactly when that picture is
    // acceptable. A refused one must still leave some path, as the next check requires.
    QCOMPARE(panel->titleIconPath() == path, own);
    QVERIFY(!panel->titleIconPath().isEmpty());

    // What the button shows: the title's own picture, or the program's;
    // the next title without a picture of its own shows the program's.
    auto *button = vq::MainWindow::instance()->findChild<QPushButton *>(QStringLiteral("titleList"));
    QVERIFY(button);
    // QIcon has no equality operator, so the icons are compared as images rendered at one size.
    // The lambda asks the button again on each call because the icon changes during the test.
    const auto shown = [button] { return button->icon().pixmap(QSize(32, 32)).toImage(); };
    const QImage standard =
        QIcon(QPixmap(QStringLiteral(":/panel/resources/images/vq_titles.png"))).pixmap(QSize(32, 32)).toImage();
    // If the resource were not found, this image would be null, and a button without an icon would
    // compare equal to it.
    QVERIFY(!standard.isNull());
    QCOMPARE(shown() == standard, !own);
    // With the file gone, a second update must return to the program's picture. For the small
    // picture this proves that the one shown before is not kept.
    QVERIFY(QFile::remove(path));
    panel->updateTitleListIcon();
    QCOMPARE(shown(), standard);
}

void TestHostileTitle::albumSlides_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("claims 60000 x 60000") << pngHeaderClaiming(60000, 60000) << false;
    QTest::newRow("claims 23000 x 23000") << pngHeaderClaiming(23000, 23000) << false;
    QTest::newRow("larger than any inserted picture") << monoPng(6400, 4801) << false;
    QTest::newRow("small") << colourPng(40, 30) << true;
}

void TestHostileTitle::albumSlides()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    // The item's src is relative to the title's folder, so the picture is written there before the
    // title opens.
    QVERIFY(!dir->writeFile(QStringLiteral("images/a.png"), bytes).isEmpty());
    QVERIFY(openWith(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                                    "values(7, 1, 'image', 'images/a.png', 0, 0, 40, 30, 112);")));
    const int album = title->createAlbum({7}, QStringLiteral("Výlet"));
    QVERIFY(album > 0);
    vq::PreviewDock *dock = vq::PreviewDock::showAlbum(vq::MainWindow::instance(), album);
    QVERIFY(dock && dock->albumPreview());
    const QList<vq::AlbumPreviewData *> &entries = dock->albumPreview()->entries();
    // The size is checked first because first() must not be called on an empty list.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.first()->id, 7);
    // A picture too large (or claiming to be) is never decoded: its cell
    // stays empty (no download placeholder), on the slide nothing but the
    // caption.
    QVERIFY(!entries.first()->isMissing());
    const QPixmap *thumbnail = entries.first()->thumbnail();
    // No pixmap at all and a null pixmap both count as an empty cell.
    QCOMPARE(thumbnail && !thumbnail->isNull(), shown);
    vq::SlideShowInstance::showAlbumEntry(entries.first());
    QVERIFY(vq::SlideShowInstance::isOpen());
    bool picture = false;
    for (QGraphicsItem *item : vq::SlideShowInstance::current()->slideScene()->items())
        picture = picture || dynamic_cast<vq::SlideShowPixmap *>(item);
    QCOMPARE(picture, shown);
    // The slide show is reached through static functions and would outlast this row, so it is
    // closed here, before the dock whose entry it shows is deleted.
    vq::SlideShowInstance::closeSlideShow();
    QVERIFY(!vq::SlideShowInstance::isOpen());
    delete dock;
}

// The tests use widgets and pixmaps, which need the application object this macro creates. The moc
// include below is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHostileTitle)
#include "tst_hostiletitle.moc"
