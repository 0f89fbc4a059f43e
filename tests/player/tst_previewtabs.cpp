// The page tab and the album list of the preview dock, on titles made here:
// page captions and frames, thumbnails read back or rendered (at once for
// one, one per tick behind "Vytváření náhledů" for more) and stored in the
// title, clicks and the page menu; albums sorted by first page and name,
// their pages, drag data, creation, deletion and insertion into the page.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "OpenTitleFixture.h"
#include "ScopeExit.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "player/PreviewDock.h"
#include "player/previews/AlbumList.h"
#include "player/previews/AlbumListData.h"
#include "player/previews/AlbumListModel.h"
#include "player/previews/AlbumListTV.h"
#include "player/previews/AlbumListTVH.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "player/previews/MediaPreviewTV.h"
#include "player/previews/PagePreview.h"
#include "player/previews/PagePreviewModel.h"
#include "player/previews/PagePreviewPD.h"
#include "player/previews/PagePreviewSID.h"
#include "player/previews/PagePreviewTV.h"
#include "player/previews/SizeHintPushButton.h"
#include "player/previews/SlideShowInstance.h"
#include "scene/FreeHandView.h"
#include "scene/PageDrop.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QAction>
#include <QBrush>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMimeData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QWebPage>
#include <QtTest>

#include <memory>

using vq::MainWindow;
using vq::PreviewDock;

// The page tests mostly look at a PagePreview of their own from showPages(), the others at the one
// PreviewDock with its tabs. Title, scene and folder come from the fixture. The dock, the slide
// show, the login and the write permission outlive a single test, so init() and cleanup() put them
// back.
class TestPreviewTabs : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pageCaptions_data();
    void pageCaptions();
    void hiddenAndSubPagesAreNotListed();
    void frameFollowsTheActivePage_data();
    void frameFollowsTheActivePage();
    void storedThumbnailsAreNotRenderedAgain();
    void oneMissingIsMadeAtOnce();
    void severalMissingArriveOnePerTick();
    void readOnlyTitleMakesNone();
    void columnLayout_data();
    void columnLayout();
    void clickShowsThePage();
    void pageMenu_data();
    void pageMenu();
    void duplicateSubPageTakesTheItems();
    void setPagePicture();
    void outdatedPagesAreMadeAnew();
    void pageGoneMeanwhileGetsNoThumbnail();
    void anotherTitleRebuildsThePageTab();
    void thumbnailWebViewsStayOffTheNetwork_data();
    void thumbnailWebViewsStayOffTheNetwork();
    void quarterTurnedItemsForThumbnail_data();
    void quarterTurnedItemsForThumbnail();
    void thumbnailMatchesTheScaledPage_data();
    void thumbnailMatchesTheScaledPage();
    void thumbnailTextsMatchTheShownPage();
    void thumbnailTextsShareOneWebPage_data();
    void thumbnailTextsShareOneWebPage();

    void dockTabsAreBuiltOnFirstShow();
    void albumsOnANewDockMakeOneList();
    void albumOpenedFromTheMediaTab_data();
    void albumOpenedFromTheMediaTab();
    void dockVisibilityWithoutDock();
    void touchModeMinimumWidth_data();
    void touchModeMinimumWidth();
    void closingDuringSlideShowAsks_data();
    void closingDuringSlideShowAsks();
    void refreshMediaOfATypeNotListed();
    void mediaDroppedOnThePageAreCopied();

    void albumOrder_data();
    void albumOrder();
    void albumPagesColumn();
    void albumHeaderDrag_data();
    void albumHeaderDrag();
    void albumFitKeepsDraggedPageColumn();
    void albumDragData();
    void albumClickOpensIt();
    void newAlbum_data();
    void newAlbum();
    void deleteOwnAlbumKeepsForeignSelected();
    void insertAlbumsIntoThePage();
    void albumNotifications();

private:
    static bool runSql(const QString &sql, const QVariantList &values = {});
    int addItem(const QString &type, int pageId, const QString &createdBy, int albumId = -1);
    vq::PagePreview *showPages();
    vq::AlbumList *showAlbumList();
    bool storePreview(int pageId, const QColor &colour);
    QString sqliteRead(const QString &sql) const;
    // The one main window of the program, fetched in init() and not owned here.
    MainWindow *window = nullptr;
    // The page list outside the dock. cleanup() drops it while the title is still open, since the
    // list shows that title's pages.
    std::unique_ptr<vq::PagePreview> pages;
};

void TestPreviewTabs::init()
{
    // readOnlyTitleMakesNone() takes the permission away, so it is given back before a title is
    // made and once more in cleanup().
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Náhledy"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // Rows that the tests store with created_by 'ucitel' are the user's own under this login;
    // those of 'jiny' belong to somebody else, whose albums cannot be deleted here.
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
}

void TestPreviewTabs::cleanup()
{
    // Everything that shows the title goes before the title is closed. The slide show goes ahead
    // of the dock, whose close() asks a question while a slide show is open.
    pages.reset();
    vq::SlideShowInstance::closeSlideShow();
    PreviewDock::deleteDock();
    window->setCurrentUserLogin(QString());
    vq::titlecontext::setTitleWritable(true);
    closeTitle();
}

// The values replace the question marks in their order. False stands for a statement that could
// not be prepared as well as for one that failed to run. The title hears nothing of such a change,
// so tests reload its cached document or pages where they need them.
bool TestPreviewTabs::runSql(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    if (!query.prepare(sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

// Puts a 32 x 32 item straight into the table and returns its id, or -1 on failure. For the type
// "album" the albumId names the album whose icon this is; for other types it makes the item a
// member. An id of 0 or less is stored as null. The title is not told, so a list already open
// learns of the row through a notification alone.
int TestPreviewTabs::addItem(const QString &type, int pageId, const QString &createdBy, int albumId)
{
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, "
                                 "layer, album_id) values(?, ?, 'images/a.png', 'x', ?, 10, 10, 32, 32, 112, ?)"));
    query.addBindValue(pageId);
    query.addBindValue(type);
    query.addBindValue(createdBy.isEmpty() ? QVariant(QVariant::String) : QVariant(createdBy));
    query.addBindValue(albumId > 0 ? QVariant(albumId) : QVariant(QVariant::Int));
    return query.exec() ? query.lastInsertId().toInt() : -1;
}

// Makes a fresh list without a parent and drops the one before it. It stands outside the dock, so
// a test that changes the active page has to call followActivePage() itself; in the dock the list
// is told.
vq::PagePreview *TestPreviewTabs::showPages()
{
    pages.reset(new vq::PagePreview(nullptr));
    pages->resize(300, 600);
    pages->show();
    return pages.get();
}

// Opens the album tab and returns its list, or null without a dock. The main window is not shown
// by this, so tests that click or measure show the window of the list first.
vq::AlbumList *TestPreviewTabs::showAlbumList()
{
    PreviewDock *dock = PreviewDock::showAlbums(window);
    return dock ? dock->albumList() : nullptr;
}

// A thumbnail of one plain colour, so that a single pixel tells which picture is on show. The size
// is the one a page of 800 x 600 gets at a width of 212: 212 * 600 / 800 = 159.
bool TestPreviewTabs::storePreview(int pageId, const QColor &colour)
{
    QImage image(212, 159, QImage::Format_RGB32);
    image.fill(colour);
    return title->setPagePreview(pageId, QPixmap::fromImage(image));
}

// A second process sees committed data alone, so title->commitChanges() has to come before this
// call. When sqlite3 cannot be started or takes too long, the marker text makes the comparison
// fail with a readable reason.
QString TestPreviewTabs::sqliteRead(const QString &sql) const
{
    // What a user's own sqlite3 finds in the saved file.
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {dir->titlePath(), sql});
    if (!process.waitForFinished(vqtest::waitMs))
        return QStringLiteral("<sqlite3 did not finish>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// ---- page previews

void TestPreviewTabs::pageCaptions_data()
{
    QTest::addColumn<bool>("doublePages");
    QTest::addColumn<int>("startPage");
    // Sub-pages get letters in the order of insertion, and the caption of their master lists them:
    // with two of them page 3 reads "Strana 3 - a, b".
    QTest::addColumn<int>("subPages");  // of the third page
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("single pages from 1")
        << false << 1 << 0 << QStringList{"Strana 1", "Strana 2", "Strana 3"};
    QTest::newRow("two sub-pages") << false << 1 << 2
                                   << QStringList{"Strana 1", "Strana 2", "Strana 3 - a, b", "Strana 3a", "Strana 3b"};
    QTest::newRow("single pages from 5") << false << 5 << 0 << QStringList{"Strana 5", "Strana 6", "Strana 7"};
    // A double page takes two numbers, so page k starts at 2k - 1: the third is "5, 6". The letter
    // of a sub-page follows both numbers, as in "5,6a".
    QTest::newRow("double pages from 1")
        << true << 1 << 0 << QStringList{"Strany 1, 2", "Strany 3, 4", "Strany 5, 6"};
    QTest::newRow("double pages, a sub-page")
        << true << 1 << 1 << QStringList{"Strany 1, 2", "Strany 3, 4", "Strany 5, 6 - a", "Strana 5,6a"};
}

void TestPreviewTabs::pageCaptions()
{
    QFETCH(bool, doublePages);
    QFETCH(int, startPage);
    QFETCH(int, subPages);
    QFETCH(QStringList, captions);
    QVERIFY(runSql(QStringLiteral("update documents set dbl_pg = ?, start_page = ?"), {doublePages ? 1 : 0, startPage}));
    // The update went past the title into the table; without the reload the captions would still
    // be made from the document read earlier.
    title->reloadDocument();
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    const int third = title->insertPage(2);
    QVERIFY(second > 0 && third > 0);
    QList<int> ids{first, second, third};
    // Sub-pages are added after the three main pages, so their captions come last in the
    // comparison.
    for (int k = 0; k < subPages; ++k)
        ids << title->insertSubPage(third);
    QStringList seen;
    for (int id : qAsConst(ids))
        seen << vq::PagePreviewModel::caption(id);
    QCOMPARE(seen, captions);
    // An id that no page has gives an empty caption.
    QCOMPARE(vq::PagePreviewModel::caption(9999), QString());
}

void TestPreviewTabs::hiddenAndSubPagesAreNotListed()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    const int third = title->insertPage(2);
    const int sub = title->insertSubPage(first);
    QVERIFY(sub > 0);
    QVERIFY(title->setPageHidden(second, true));
    vq::PagePreview *list = showPages();
    // The list fills itself some time after it is shown, so the tests wait for the expected number
    // of pages before they read it. Of the four pages here the hidden second one and the sub-page
    // of the first are left out.
    VQ_WAIT_VERIFY(list->listedPages().size() == 2, QString::number(list->listedPages().size()));
    QCOMPARE(list->listedPages().at(0)->pageId, first);
    QCOMPARE(list->listedPages().at(1)->pageId, third);
    // Five rows a page below the 27 pixel top row, one hidden row last.
    QCOMPARE(list->tableModel()->rowCount(), 5 * 2 + 2);
    // Page k, counted from 0, takes the rows 5k + 1 to 5k + 5: upper frame, picture, lower frame,
    // caption and gap. The picture of the second page is therefore in row 7, its caption in row 9
    // and the gap below it in row 10; other tests rely on these numbers.
    QCOMPARE(list->tableView()->rowHeight(0), 27);
    QCOMPARE(list->tableView()->rowHeight(1), 3);
    QCOMPARE(list->tableView()->rowHeight(4), 24);
    QCOMPARE(list->tableView()->rowHeight(5), 30);
    QVERIFY(list->tableView()->isRowHidden(11));
    // A page of 800 x 600 at 214 - 2 pixels: 159 high plus the frame.
    QCOMPARE(list->tableView()->rowHeight(2), vq::PagePreview::pictureHeight(list->tableView()->columnWidth(2) - 2, first) + 2);
}

void TestPreviewTabs::frameFollowsTheActivePage_data()
{
    QTest::addColumn<bool>("subPageActive");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("main page: yellow") << false << QColor(255, 255, 119);
    // A sub-page has no picture in the list, so the frame goes to its master, in the same colour
    // as for a main page.
    QTest::newRow("sub-page active: its master framed") << true << QColor(255, 255, 119);
}

void TestPreviewTabs::frameFollowsTheActivePage()
{
    QFETCH(bool, subPageActive);
    QFETCH(QColor, frame);
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    const int sub = title->insertSubPage(second);
    QVERIFY(sub > 0);
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 2, QString::number(list->listedPages().size()));
    QCOMPARE(list->framedPageId(), first);
    QVERIFY(title->setActivePage(subPageActive ? sub : second) >= 0);
    // This list is not in the dock, so it is told by hand that the page has changed; until then
    // the frame stays on the first page.
    list->followActivePage();
    QCOMPARE(list->framedPageId(), second);
    vq::PagePreviewModel *model = list->tableModel();
    // The frame cells of the second page (rows 6 to 8) carry the colour,
    // those of the first none; the picture cell itself is not coloured.
    QCOMPARE(model->data(model->index(6, 1), Qt::BackgroundRole).value<QBrush>().color(), frame);
    QCOMPARE(model->data(model->index(8, 2), Qt::BackgroundRole).value<QBrush>().color(), frame);
    QVERIFY(!model->data(model->index(7, 2), Qt::BackgroundRole).isValid());
    QVERIFY(!model->data(model->index(1, 1), Qt::BackgroundRole).isValid());
    QCOMPARE(model->data(model->index(9, 2)).toString(), QStringLiteral("Strana 2 - a"));
    QCOMPARE(model->data(model->index(9, 2), Qt::TextAlignmentRole).toInt(), 164);
}

void TestPreviewTabs::storedThumbnailsAreNotRenderedAgain()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    // Two different colours also show whether a thumbnail ended up at the wrong page.
    QVERIFY(storePreview(first, Qt::red) && storePreview(second, Qt::blue));
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 2, QString::number(list->listedPages().size()));
    // The counter covers what this list has rendered itself; pictures read back from the title
    // leave it at 0.
    QCOMPARE(list->renderedCount(), 0);
    QVERIFY(!list->isGenerating());
    QCOMPARE(list->listedPages().at(1)->pixmap.toImage().pixelColor(5, 5), QColor(Qt::blue));
    // The picture cell is painted from the stored thumbnail.
    const QImage shot = list->tableView()->viewport()->grab().toImage();
    const QRect cell = list->tableView()->visualRect(list->tableModel()->index(2, 2));
    QCOMPARE(shot.pixelColor(cell.center()), QColor(Qt::red));
}

// A single missing thumbnail is rendered without a progress dialog and stored. The other page has
// one already, so the count of 1 also shows that the stored picture was left alone.
void TestPreviewTabs::oneMissingIsMadeAtOnce()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    QVERIFY(storePreview(first, Qt::red));
    QVERIFY(vq::VarnelFile::getPagePreview(second).isNull());
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->renderedCount() == 1, QString::number(list->renderedCount()));
    QVERIFY(!list->progressDialog());
    QVERIFY(!list->isGenerating());
    const QPixmap stored = vq::VarnelFile::getPagePreview(second);
    // The active page is 800 x 600 and 212 pixels are left for the picture: 212 * 600 / 800 = 159.
    QCOMPARE(stored.size(), QSize(212, 159));
    QVERIFY(!list->listedPages().at(1)->isPending());
    // Saved, the thumbnail is a row of the title file.
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteRead(QStringLiteral("select count(*) from page_previews where page_id = %1;").arg(second)),
             QStringLiteral("1"));
}

// None of the four pages has a thumbnail, so they are made behind the progress dialog. The test
// follows the number of stored thumbnails and wants it to rise by one at a time until all four are
// there.
void TestPreviewTabs::severalMissingArriveOnePerTick()
{
    QList<int> ids{title->activePageId()};
    for (int k = 1; k < 4; ++k)
        ids << title->insertPage(k);
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->progressDialog(), QStringLiteral("no progress dialog"));
    vq::PagePreviewPD *progress = list->progressDialog();
    QCOMPARE(progress->windowTitle(), QStringLiteral("Vytváření náhledů"));
    QCOMPARE(progress->maximum(), 4);
    QVERIFY(progress->labelText().startsWith(QStringLiteral("Aktualizuje se strana ")));
    // One page per tick: the count of stored thumbnails never jumps by two.
    // It is read right after each tick, as the list's tick timer fires: a
    // look of the test's own between two ticks could miss one on a busy
    // machine.
    QList<int> counts;
    const auto storedCount = [&]() {
        // Counts in the title and not in the list, so a thumbnail counts once it has been stored.
        int n = 0;
        for (int id : qAsConst(ids))
            n += vq::VarnelFile::getPagePreview(id).isNull() ? 0 : 1;
        return n;
    };
    const auto noteCount = [&]() {
        // Notes a number just when it differs from the last one, so looking more often than the
        // list works adds nothing. A proper run gives 1, 2, 3, 4, with a 0 in front if the first
        // look comes early enough.
        const int n = storedCount();
        if (counts.isEmpty() || counts.last() != n)
            counts << n;
    };
    // The timer is found as the one direct child of its type. Should the list get a second timer,
    // the size check fails here, before the test could listen to the wrong one.
    const QList<QTimer *> timers = list->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(timers.size(), 1);
    // Slots run in the order in which they were connected, so this one comes after the list's own
    // and sees the thumbnail of that very tick.
    const QMetaObject::Connection noting = connect(timers.first(), &QTimer::timeout, this, noteCount);
    // The slot uses local variables by reference. The guard is declared after them and so goes
    // first, also when a failed check leaves the function early.
    const vqtest::ScopeExit stopNoting([noting]() { QObject::disconnect(noting); });
    // The comma expression takes a note at each look of the wait as well, which catches the last
    // count even if no further tick follows.
    VQ_WAIT_VERIFY((noteCount(), storedCount() == 4), QString::number(storedCount()));
    for (int k = 1; k < counts.size(); ++k)
        QVERIFY2(counts.at(k) - counts.at(k - 1) == 1, qPrintable(QString::number(counts.at(k))));
    VQ_WAIT_VERIFY(!list->progressDialog() && !list->isGenerating(), QStringLiteral("still generating"));
    QCOMPARE(list->renderedCount(), 4);
}

void TestPreviewTabs::readOnlyTitleMakesNone()
{
    title->insertPage(1);
    title->insertPage(2);
    // The permission goes after the pages are in. All three lack a thumbnail, which in a writable
    // title would start the progress dialog.
    vq::titlecontext::setTitleWritable(false);
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 3, QString::number(list->listedPages().size()));
    // Nothing marks the end of work that is not to begin, so the list gets some time in which a
    // dialog or a rendered page would appear.
    QTest::qWait(200);
    QVERIFY(!list->progressDialog());
    QCOMPARE(list->renderedCount(), 0);
}

void TestPreviewTabs::columnLayout_data()
{
    QTest::addColumn<int>("contentsWidth");
    // The reserve is width kept free for a scroll bar. In the first three rows two margins, the
    // picture and 6 more pixels fill the rest: 80 + 214 + 6 = 300, then 64 + 214 + 6 = 300 - 16,
    // then 16 + 178 + 6 = 200.
    QTest::addColumn<int>("reserve");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("picture");
    QTest::newRow("300 pixels") << 300 << 0 << 40 << 214;
    QTest::newRow("300 with a scroll bar of 16") << 300 << 16 << 32 << 214;
    QTest::newRow("200 pixels") << 200 << 0 << 8 << 178;
    // Too narrow for everything: margin and picture both stop at 8 pixels, although the columns
    // then need more than the 25 there are.
    QTest::newRow("25 pixels") << 25 << 0 << 8 << 8;
}

void TestPreviewTabs::columnLayout()
{
    QFETCH(int, contentsWidth);
    QFETCH(int, reserve);
    QFETCH(int, margin);
    QFETCH(int, picture);
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 1, QString::number(list->listedPages().size()));
    vq::PagePreviewTV *table = list->tableView();
    // The difference is the border that the style draws around the table. Added to the fixed
    // width, it leaves exactly the wanted width inside, whatever the style.
    const int frame = table->width() - table->contentsRect().width();
    table->setFixedWidth(contentsWidth + frame);
    QCOMPARE(table->contentsRect().width(), contentsWidth);
    table->layoutColumns(reserve);
    QCOMPARE(table->columnWidth(0), margin);
    QCOMPARE(table->columnWidth(2), picture);
    // The picture is 2 pixels smaller than its column and its row 2 pixels higher than the
    // picture: a column of 214 gives a picture of 212 x 159 and a row of 161.
    QCOMPARE(table->rowHeight(2), vq::PagePreview::pictureHeight(picture - 2, title->activePageId()) + 2);
}

void TestPreviewTabs::clickShowsThePage()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    // With both thumbnails stored nothing has to be rendered, so no progress dialog gets in the
    // way of the clicks.
    QVERIFY(storePreview(first, Qt::red) && storePreview(second, Qt::blue));
    // In the dock, which tells the list of the page shown.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PreviewDock *dock = PreviewDock::showPagePreview(window);
    QVERIFY(dock && dock->pagePreview());
    vq::PagePreview *list = dock->pagePreview();
    VQ_WAIT_VERIFY(list->listedPages().size() == 2, QString::number(list->listedPages().size()));
    vq::PagePreviewTV *table = list->tableView();
    // A press on the gap row does nothing; on the picture it shows the page.
    table->scrollTo(list->tableModel()->index(10, 2));
    // The list scrolls by flicking: a press that does not drag comes back
    // to the list as a posted click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(list->tableModel()->index(10, 2)).center());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(title->activePageId(), first);
    // Row 7 is the picture of the second page. The click has to change the active page of the
    // title and, through the dock, the frame in the list.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(list->tableModel()->index(7, 2)).center());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(title->activePageId(), second);
    QCOMPARE(list->framedPageId(), second);
}

void TestPreviewTabs::pageMenu_data()
{
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<bool>("withSubPage");
    QTest::addColumn<bool>("deletable");
    // A title keeps at least one page, so its only page cannot be deleted; nor can a page that
    // still has sub-pages, even when another main page exists.
    QTest::newRow("the only page") << 1 << false << false;
    QTest::newRow("one of two") << 2 << false << true;
    QTest::newRow("a page with a sub-page") << 2 << true << false;
}

void TestPreviewTabs::pageMenu()
{
    QFETCH(int, pageCount);
    QFETCH(bool, withSubPage);
    QFETCH(bool, deletable);
    const int first = title->activePageId();
    if (pageCount > 1)
        title->insertPage(1);
    if (withSubPage)
        QVERIFY(title->insertSubPage(first) > 0);
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == pageCount, QString::number(list->listedPages().size()));
    vq::PagePreviewTV *table = list->tableView();
    QStringList entries;
    // The wait calls this again and again until a menu is open. The texts are copied before the
    // menu is closed, and a call that finds no menu returns false and leaves the list of entries
    // empty.
    const auto closeMenu = [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *action : menu->actions())
            entries << action->text();
        menu->close();
        return true;
    };
    QTest::mouseClick(table->viewport(), Qt::RightButton, {},
                      table->visualRect(list->tableModel()->index(2, 2)).center());
    VQ_WAIT_VERIFY(closeMenu(), QStringLiteral("no menu"));
    QCOMPARE(entries, (QStringList{QStringLiteral("Přidat doplňkovou stránku"), QStringLiteral("Odstranit")}));
    QCOMPARE(list->deletePageAction()->isEnabled(), deletable);
}

void TestPreviewTabs::duplicateSubPageTakesTheItems()
{
    // A listed page with a master: it gets the sub-page menu.
    const int master = title->activePageId();
    const int page = title->insertPage(1);
    // insertSubPage() makes pages that the list leaves out, so the master is written into the row
    // of an ordinary page. The size differs from the 800 x 600 of the title to show that the copy
    // takes it from this page.
    QVERIFY(runSql(QStringLiteral("update pages set master_id = ?, width = 640, height = 480 where id = ?"),
                   {master, page}));
    // The list and its menu work from the cached pages, which know nothing of the update until
    // they are read again.
    title->reloadPages(vq::VarnelFile::connectionFor(nullptr));
    const int item = addItem(QStringLiteral("rect"), page, QStringLiteral("ucitel"));
    QVERIFY(item > 0);
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 2, QString::number(list->listedPages().size()));
    const int pagesBefore = title->pageCount();
    QStringList entries;
    const auto chooseDuplicate = [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return false;
        for (QAction *action : menu->actions())
            entries << action->text();
        // The first entry is the duplicate one; the comparison of the texts below would reveal
        // another order.
        menu->actions().first()->trigger();
        menu->close();
        return true;
    };
    vq::PagePreviewTV *table = list->tableView();
    // The second page may lie below the visible part, and a click needs a cell that is on the
    // screen, so its picture row 7 is scrolled into view.
    table->scrollTo(list->tableModel()->index(7, 2));
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, table->visualRect(list->tableModel()->index(7, 2)).center());
    VQ_WAIT_VERIFY(chooseDuplicate(), QStringLiteral("no menu"));
    QCOMPARE(entries, (QStringList{QStringLiteral("Zduplikovat"), QStringLiteral("Odstranit")}));
    VQ_WAIT_VERIFY(title->pageCount() == pagesBefore + 1, QString::number(title->pageCount()));
    int copy = -1;
    // The title has three pages now, so the copy is the one that is neither the master nor the
    // page it was made from.
    for (auto it = title->pagesCache().constBegin(); it != title->pagesCache().constEnd(); ++it) {
        if (it.key() != master && it.key() != page)
            copy = it.key();
    }
    QVERIFY(copy > 0);
    QCOMPARE(title->cachedPage(copy)->masterId, master);
    QCOMPARE(title->cachedPage(copy)->width, 640);
    QCOMPARE(title->activePageId(), copy);
    // The rectangle is on both pages: it was copied and not moved.
    QCOMPARE(vq::VarnelFile::readItems(-1, copy, QStringLiteral("rect")).size(), 1);
    QCOMPARE(vq::VarnelFile::readItems(-1, page, QStringLiteral("rect")).size(), 1);
}

void TestPreviewTabs::setPagePicture()
{
    const int first = title->activePageId();
    QVERIFY(storePreview(first, Qt::red));
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 1, QString::number(list->listedPages().size()));
    QVERIFY(storePreview(first, Qt::green));
    QString source;
    // An empty source makes the list read the stored thumbnail again. The colour changes before
    // each call, so a picture that was not read anew keeps the old colour and is found out.
    list->setPagePicture(first, source);
    QCOMPARE(list->listedPages().first()->pixmap.toImage().pixelColor(3, 3), QColor(Qt::green));
    // A fixed picture that cannot be read: the stored thumbnail, and the
    // caller's text is emptied.
    QVERIFY(storePreview(first, Qt::blue));
    source = dir->path() + QStringLiteral("/missing.png");
    list->setPagePicture(first, source);
    QVERIFY(source.isEmpty());
    QCOMPARE(list->listedPages().first()->pixmap.toImage().pixelColor(3, 3), QColor(Qt::blue));
    QVERIFY(list->listedPages().first()->source.isEmpty());
    // A page not listed changes nothing.
    source.clear();
    // No page here has the id 9999; the call must neither fail nor touch the entry that is listed.
    list->setPagePicture(9999, source);
    QCOMPARE(list->listedPages().first()->pixmap.toImage().pixelColor(3, 3), QColor(Qt::blue));
}

void TestPreviewTabs::outdatedPagesAreMadeAnew()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    QVERIFY(storePreview(first, Qt::red) && storePreview(second, Qt::red));
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->listedPages().size() == 2, QString::number(list->listedPages().size()));
    QCOMPARE(list->renderedCount(), 0);
    // 4711 is not in the list and is passed over, while the second page is made anew although it
    // has a thumbnail already.
    list->markOutdated({second, 4711});
    // Even one page goes behind the progress dialog here.
    QVERIFY(list->progressDialog());
    QVERIFY(list->listedPages().at(1)->isPending());
    QVERIFY(!list->listedPages().at(0)->isPending());
    VQ_WAIT_VERIFY(!list->isGenerating(), QStringLiteral("still generating"));
    // The first page was not marked, so a single page is rendered.
    QCOMPARE(list->renderedCount(), 1);
    // The rendered empty page is white, not the red stored before.
    QCOMPARE(vq::VarnelFile::getPagePreview(second).toImage().pixelColor(100, 80), QColor(Qt::white));
    // With no listed page among the ids there is nothing to make, so no dialog opens.
    list->markOutdated({4711});
    QVERIFY(!list->progressDialog());
}

void TestPreviewTabs::pageGoneMeanwhileGetsNoThumbnail()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    const int third = title->insertPage(2);
    QVERIFY(storePreview(first, Qt::red));
    // Two to make: the progress dialog and the timer take them one by one.
    vq::PagePreview *list = showPages();
    VQ_WAIT_VERIFY(list->isGenerating(), QStringLiteral("nothing generated"));
    // The second page leaves the title's cache before its turn comes.
    delete title->pagesCache().take(second);
    VQ_WAIT_VERIFY(!list->isGenerating(), QStringLiteral("still generating"));
    QVERIFY(vq::VarnelFile::getPagePreview(second).isNull());
    QVERIFY(!list->progressDialog());
    QVERIFY(third > 0);
}

void TestPreviewTabs::anotherTitleRebuildsThePageTab()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PreviewDock *dock = PreviewDock::showPagePreview(window);
    QVERIFY(dock && dock->pagePreview());
    VQ_WAIT_VERIFY(dock->pagePreview()->listedPages().size() == 1,
                   QString::number(dock->pagePreview()->listedPages().size()));
    const int added = title->insertPage(1);
    QVERIFY(added > 0);
    // Stands for the change to another title. The tab in view is rebuilt within the call, so the
    // new number of pages is checked without waiting.
    PreviewDock::documentChanged();
    QVERIFY(dock->pagePreview());
    QCOMPARE(dock->pagePreview()->listedPages().size(), 2);
    QCOMPARE(dock->pagePreview()->listedPages().last()->pageId, added);
}

// ---- the dock

void TestPreviewTabs::dockTabsAreBuiltOnFirstShow()
{
    // A tab gets its contents when it is first shown: the page tab at once, the media and album
    // tabs when the test turns to them. Going back and forth afterwards has to keep the same
    // widgets, since a rebuilt tab would lose its state.
    PreviewDock *dock = PreviewDock::showPagePreview(window);
    QVERIFY(dock);
    QTabWidget *tabs = dock->tabWidget();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2)}),
             (QStringList{QStringLiteral("Stránky"), QStringLiteral("Média"), QStringLiteral("Alba")}));
    QVERIFY(dock->pagePreview());
    QVERIFY(!dock->mediaPreview());
    QVERIFY(!dock->albumList());
    tabs->setCurrentIndex(PreviewDock::mediaTab);
    vq::MediaPreview *media = dock->mediaPreview();
    QVERIFY(media);
    QVERIFY(!dock->albumList());
    tabs->setCurrentIndex(PreviewDock::albumsTab);
    vq::AlbumList *albums = dock->albumList();
    QVERIFY(albums);
    tabs->setCurrentIndex(PreviewDock::mediaTab);
    tabs->setCurrentIndex(PreviewDock::albumsTab);
    // Shown again, each keeps what it built.
    QCOMPARE(dock->mediaPreview(), media);
    QCOMPARE(dock->albumList(), albums);
    // The newest tab in the lowest four bits.
    QCOMPARE(dock->tabHistoryValue(), 0x1212);
}

void TestPreviewTabs::albumsOnANewDockMakeOneList()
{
    QVERIFY(!PreviewDock::exists());
    // On a new dock the album list is needed by the call itself and also by the change of the tab.
    // The count of children shows that just one is made, and that a second call adds none.
    PreviewDock *dock = PreviewDock::showAlbums(window);
    QVERIFY(dock && dock->albumList());
    QCOMPARE(dock->tabWidget()->currentIndex(), int(PreviewDock::albumsTab));
    QCOMPARE(dock->findChildren<vq::AlbumList *>().size(), 1);
    PreviewDock::showAlbums(window);
    QCOMPARE(dock->findChildren<vq::AlbumList *>().size(), 1);
}

void TestPreviewTabs::albumOpenedFromTheMediaTab_data()
{
    QTest::addColumn<bool>("deleteAlbum");
    QTest::addColumn<int>("tab");
    // Back leads to the album list, while deleting the album returns to the tab from which it was
    // opened. Either way the album tab holds its list again and its state is 0.
    QTest::newRow("Back stays in the album tab") << false << int(PreviewDock::albumsTab);
    QTest::newRow("the album deleted: back to the media tab") << true << int(PreviewDock::mediaTab);
}

void TestPreviewTabs::albumOpenedFromTheMediaTab()
{
    QFETCH(bool, deleteAlbum);
    QFETCH(int, tab);
    const int album = title->createAlbum({}, QStringLiteral("Výlet"));
    PreviewDock *dock = PreviewDock::showAlbums(window);
    QVERIFY(dock);
    // The media tab has to be in front when the album is opened, as that sets the state to 2; an
    // album opened from the list gives 1.
    PreviewDock::showMediaPreview(window);
    PreviewDock::showAlbum(window, album);
    QCOMPARE(dock->albumTabState(), 2);
    QCOMPARE(dock->tabWidget()->currentIndex(), int(PreviewDock::albumsTab));
    if (deleteAlbum) {
        QVERIFY(title->deleteAlbum(album));
    } else {
        // The album still exists in this case, so the button is pressed as a user would.
        QTest::mouseClick(dock->albumPreview()->backButton(), Qt::LeftButton);
    }
    QCOMPARE(dock->tabWidget()->currentIndex(), tab);
    QCOMPARE(dock->albumTabState(), 0);
    // The album tab holds the list again.
    QVERIFY(dock->albumList());
    QVERIFY(!dock->albumList()->isHidden());
    QVERIFY(dock->albumPreview()->isHidden());
}

void TestPreviewTabs::dockVisibilityWithoutDock()
{
    // Hiding a dock that does not exist must not make one, and the questions about its size answer
    // with -1 or a null rectangle. Showing it makes the dock with the page tab built.
    PreviewDock::setDockVisible(false);
    QVERIFY(!PreviewDock::exists());
    QCOMPARE(PreviewDock::dockWidth(), -1);
    QCOMPARE(PreviewDock::dockMinimumSize().width(), -1);
    QVERIFY(PreviewDock::dockGeometry().isNull());
    PreviewDock::setDockVisible(true);
    QVERIFY(PreviewDock::exists());
    QVERIFY(PreviewDock::existingDock()->pagePreview());
}

void TestPreviewTabs::touchModeMinimumWidth_data()
{
    QTest::addColumn<int>("toolsSize");
    QTest::addColumn<int>("width");
    // The width is five times the tool size here and for 127 (127 * 5 = 635), but three and a half
    // times for 128 (128 * 3.5 = 448). The rows 127 and 128 stand on both sides of that change.
    QTest::newRow("64") << 64 << 320;
    QTest::newRow("127") << 127 << 635;
    QTest::newRow("128") << 128 << 448;
}

void TestPreviewTabs::touchModeMinimumWidth()
{
    QFETCH(int, toolsSize);
    QFETCH(int, width);
    const bool touchBefore = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    const int sizeBefore = vq::prefs.tabletToolsSize;
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, true);
    vq::prefs.tabletToolsSize = toolsSize;
    PreviewDock *dock = PreviewDock::showPagePreview(window);
    // The results are kept in variables, and the dock and the settings are put back before the
    // first check: a failed comparison returns at once and would leave touch mode on for the tests
    // that follow. Without a dock the values are ones that fail both comparisons.
    const int minimum = dock ? dock->minimumWidth() : -1;
    const QDockWidget::DockWidgetFeatures features =
        dock ? dock->features()
             : QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable;
    PreviewDock::deleteDock();
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touchBefore);
    vq::prefs.tabletToolsSize = sizeBefore;
    QCOMPARE(minimum, width);
    QCOMPARE(features, QDockWidget::NoDockWidgetFeatures);
}

void TestPreviewTabs::closingDuringSlideShowAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Cancel keeps dock and slide show") << int(QMessageBox::Cancel) << false;
    QTest::newRow("Yes closes both") << int(QMessageBox::Yes) << true;
}

void TestPreviewTabs::closingDuringSlideShowAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    // The slide show opens together with the album, which here has a member whose picture really
    // exists in the title's folder.
    const QString file = dir->path() + QStringLiteral("/images/les.png");
    QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
    QVERIFY(!vqtest::writePictureAt(file, 60, 40).isEmpty());
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, "
                                         "height, layer) values(?, 'image', 'images/les.png', '1#Les', 'ucitel', 0, 0, "
                                         "60, 40, 112)")));
    query.addBindValue(title->activePageId());
    QVERIFY(query.exec());
    const int album = title->createAlbum({query.lastInsertId().toInt()}, QStringLiteral("Výlet"));
    PreviewDock *dock = PreviewDock::showAlbum(window, album);
    QVERIFY(dock);
    QVERIFY(vq::SlideShowInstance::isOpen());
    // Becomes null when the dock is deleted, which shows the end of the dock without touching a
    // pointer that no longer holds.
    QPointer<PreviewDock> watched(dock);
    vqtest::ModalAnswerer answerer;
    // The answer is laid ready before close(), which does not return until the question has been
    // answered.
    answerer.push(QMessageBox::StandardButton(answer));
    dock->close();
    QCOMPARE(answerer.last().title, QStringLiteral("Zavření prohlížení"));
    QCOMPARE(answerer.last().text, QStringLiteral("Zavřeno bude i prohlížení alba.\nPokračovat?"));
    QCOMPARE(vq::SlideShowInstance::isOpen(), !closed);
    if (closed) {
        // The dock may go some time after close() has returned, so its end is waited for. After
        // Cancel the same dock must still show the same album.
        VQ_WAIT_VERIFY(!watched, QStringLiteral("the dock is still there"));
        QVERIFY(!PreviewDock::exists());
    } else {
        QVERIFY(watched);
        QVERIFY(PreviewDock::exists());
        QCOMPARE(dock->albumPreview()->albumId(), album);
    }
}

void TestPreviewTabs::refreshMediaOfATypeNotListed()
{
    PreviewDock *dock = PreviewDock::showMediaPreview(window);
    QVERIFY(dock && dock->mediaPreview());
    // With the page tab in front the media tab is built but out of sight, which is where a refresh
    // drops it instead of filling it again at once.
    dock->tabWidget()->setCurrentIndex(PreviewDock::pagesTab);
    QVERIFY(!PreviewDock::mediaTypeShown(QStringLiteral("nothing-of-that-kind")));
    // The media tab does not show this type, so the refresh leaves it alone; for "image", which it
    // does show, the tab is dropped.
    PreviewDock::refreshMedia(QStringLiteral("nothing-of-that-kind"));
    QVERIFY(dock->mediaPreview());
    QVERIFY(PreviewDock::mediaTypeShown(QStringLiteral("image")));
    PreviewDock::refreshMedia(QStringLiteral("image"));
    // Out of sight the media tab goes, and comes back when shown.
    QVERIFY(!dock->mediaPreview());
    dock->tabWidget()->setCurrentIndex(PreviewDock::mediaTab);
    QVERIFY(dock->mediaPreview());
}

// Two entries of the media list dragged onto the page: the drop inserts
// copies of both rows, the originals stay.
void TestPreviewTabs::mediaDroppedOnThePageAreCopied()
{
    QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
    QStringList sources{QStringLiteral("images/a.png"), QStringLiteral("images/b.png")};
    QList<int> ids;
    for (const QString &src : qAsConst(sources)) {
        QVERIFY(!vqtest::writePictureAt(dir->path() + QLatin1Char('/') + src, 40, 30).isEmpty());
        QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
        QVERIFY(query.prepare(QStringLiteral("insert into items(pg_id, type, src, name, created_by, prev_img, "
                                             "left, top, width, height, layer) values(?, 'image', ?, 'x', 'ucitel', "
                                             "'Y', 0, 0, 40, 30, 112)")));
        query.addBindValue(title->activePageId());
        query.addBindValue(src);
        QVERIFY(query.exec());
        ids << query.lastInsertId().toInt();
    }
    PreviewDock *dock = PreviewDock::showMediaPreview(window);
    QVERIFY(dock && dock->mediaPreview());
    vq::MediaPreview *media = dock->mediaPreview();
    VQ_WAIT_VERIFY(media->entries().size() == 2, QString::number(media->entries().size()));
    vq::MediaPreviewModel *model = media->model();
    // Three rows an entry: row 1 is the picture of the first and row 4 that of the second. The
    // model decides the order of the tokens, so both sides are sorted before they are compared.
    std::unique_ptr<QMimeData> mime(model->mimeData({model->index(1, 1), model->index(4, 1)}));
    QStringList tokens = QString::fromLatin1(mime->data(QLatin1String(vq::pageObjectsMimeType))).split(QLatin1Char(';'));
    tokens.sort();
    QStringList expected{QStringLiteral("i%1").arg(ids.at(0)), QStringLiteral("i%1").arg(ids.at(1))};
    expected.sort();
    QCOMPARE(tokens, expected);
    // The drop is sent to the scene directly, without a drag and its event loop. The event does
    // not take over the mime data, which stays with the unique_ptr until the end of the test.
    QGraphicsSceneDragDropEvent drop(QEvent::GraphicsSceneDrop);
    drop.setMimeData(mime.get());
    drop.setSource(media->tableView());
    drop.setScenePos(QPointF(200, 150));
    drop.setProposedAction(Qt::CopyAction);
    drop.setPossibleActions(Qt::CopyAction);
    QApplication::sendEvent(scene, &drop);
    QVERIFY(drop.isAccepted());
    QSqlQuery rows(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(rows.exec(QStringLiteral("select id, src from items where type = 'image' order by id")));
    QStringList seen;
    while (rows.next())
        seen << rows.value(1).toString();
    // Two originals and two copies. Together with the next check this shows that the drop brought
    // in no picture of another source.
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen.count(sources.at(0)) + seen.count(sources.at(1)), 4);
    // The originals were stored at 0; one that had been moved to the place of the drop would have
    // another position.
    QCOMPARE(vq::VarnelFile::getItem(ids.at(0)).left, 0);
}

void TestPreviewTabs::thumbnailWebViewsStayOffTheNetwork_data()
{
    QTest::addColumn<bool>("forThumbnail");
    QTest::addColumn<bool>("reached");
    QTest::newRow("page shown") << false << true;
    QTest::newRow("page drawn for its thumbnail") << true << false;
}

// A web item of a page loaded for its thumbnail asks no server; the same
// item on the page shown does.
void TestPreviewTabs::thumbnailWebViewsStayOffTheNetwork()
{
    QFETCH(bool, forThumbnail);
    QFETCH(bool, reached);
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The server runs on this machine, so the test needs no outside network and can count the
    // requests that arrive.
    server.setReply("/probe", "yes");
    QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/swf/w")));
    QFile html(dir->path() + QStringLiteral("/swf/w/index.html"));
    QVERIFY(html.open(QIODevice::WriteOnly));
    html.write("<html><body>web</body></html>");
    html.close();
    QVERIFY(runSql(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, "
                                  "layer) values(?, 'web', 'swf/w/index.html', 'w', 'ucitel', 10, 10, 200, 100, 112)"),
                   {title->activePageId()}));
    vq::FreeHandView renderView;
    vq::VarnelScene renderScene(&renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    renderView.setScene(&renderScene);
    // The same page is loaded in two ways: for its thumbnail and as for showing it. How it was
    // loaded is the sole difference between the two rows.
    if (forThumbnail)
        vq::loadPageForPreview(&renderScene, title->activePageId());
    else
        title->loadPageToScene(&renderScene, title->activePageId());
    vq::WebItem *web = nullptr;
    for (QGraphicsItem *item : renderScene.items()) {
        if (auto *found = dynamic_cast<vq::WebItem *>(item))
            web = found;
    }
    QVERIFY(web);
    const QUrl probe(QStringLiteral("http://127.0.0.1:%1/probe").arg(server.port()));
    // The request goes through the network manager of the item's own page, so it meets whatever
    // limits that page has. It has to finish in both rows: with the answer for the page shown,
    // with an error for the thumbnail.
    std::unique_ptr<QNetworkReply> reply(web->page()->networkAccessManager()->get(QNetworkRequest(probe)));
    VQ_WAIT_VERIFY(reply->isFinished(), QStringLiteral("no answer"));
    QCOMPARE(reply->error() == QNetworkReply::NoError, reached);
    QCOMPARE(server.requests().size(), reached ? 1 : 0);
    // The flag is static and would keep web items loaded later off the network too, so it has to
    // be off again once the page is loaded.
    QVERIFY(!vq::WebItem::offlineRendering);
}

void TestPreviewTabs::quarterTurnedItemsForThumbnail_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("picture") << QStringLiteral("image");
    QTest::newRow("jump icon") << QStringLiteral("jump");
}

namespace {

// The item's picture as the page draws it.
QImage turnedItemPicture(QGraphicsItem *item)
{
    // The two types of the test are drawn by different classes, which give their picture in
    // different ways. Another item gives a null image, which the test reports instead of comparing
    // two empty pictures.
    if (auto *picture = dynamic_cast<vq::GraphicsFileProxyImageItem *>(item))
        return picture->cachedImage();
    if (auto *pixmapItem = dynamic_cast<QGraphicsPixmapItem *>(item))
        return pixmapItem->pixmap().toImage();
    return QImage();
}

QGraphicsItem *turnedItemOn(QGraphicsScene &scene, int id)
{
    for (QGraphicsItem *item : scene.items()) {
        // The id is a member of GraphicsFileItem, so scene items that are not of that class are
        // passed over by the cast.
        auto *fileItem = dynamic_cast<vq::GraphicsFileItem *>(item);
        if (fileItem && fileItem->id == id)
            return item;
    }
    return nullptr;
}

} // namespace

// An item turned by a quarter to the left is drawn for the thumbnail turned
// by three quarters the other way with its picture upside down: the same
// pixels at the same place.
void TestPreviewTabs::quarterTurnedItemsForThumbnail()
{
    QFETCH(QString, type);
    // Green lies at the upper right, blue at the lower left and red in the other two quarters.
    // Half a turn changes green and blue over, so a picture that is not turned cannot be taken for
    // one that is.
    QImage quarters(40, 20, QImage::Format_ARGB32);
    quarters.fill(Qt::red);
    QPainter painter(&quarters);
    painter.fillRect(20, 0, 20, 10, Qt::green);
    painter.fillRect(0, 10, 20, 10, Qt::blue);
    painter.end();
    QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
    QVERIFY(quarters.save(dir->path() + QStringLiteral("/images/ctvrt.png")));
    // The source of a jump is a page number and not a file; its icon does not come from the
    // picture written above.
    const QString src = type == QLatin1String("jump") ? QStringLiteral("1") : QStringLiteral("images/ctvrt.png");
    QVERIFY(runSql(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, "
                                  "layer, angle) values(?, ?, ?, 'otocena', 'ucitel', 100, 100, 40, 20, 112, 90)"),
                   {title->activePageId(), type, src}));
    QSqlQuery last(vq::VarnelFile::connectionFor(nullptr));
    // The ids rise, so the highest one belongs to the row just inserted.
    QVERIFY(last.exec(QStringLiteral("select max(id) from items")) && last.next());
    const int id = last.value(0).toInt();
    QVERIFY(id > 0);

    vq::FreeHandView shownView;
    vq::VarnelScene shown(&shownView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    shownView.setScene(&shown);
    // Prepared while it loads, as for the thumbnail, but not turned.
    MainWindow::renderingOffscreen = true;
    window->immediatePostprocessing = true;
    title->loadPageToScene(&shown, title->activePageId());
    window->immediatePostprocessing = false;
    MainWindow::renderingOffscreen = false;
    QGraphicsItem *asShown = turnedItemOn(shown, id);
    QVERIFY(asShown);
    // A stored angle of 90 is a turn to the left, which is a rotation of -90 in the scene.
    QCOMPARE(asShown->rotation(), -90.0);

    vq::FreeHandView renderView;
    vq::VarnelScene renderScene(&renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    renderView.setScene(&renderScene);
    vq::loadPageForPreview(&renderScene, title->activePageId());
    QGraphicsItem *drawn = turnedItemOn(renderScene, id);
    QVERIFY(drawn);
    // -270 is -90 less half a turn. The picture itself is turned by the other half, so both items
    // look the same.
    QCOMPARE(drawn->rotation(), -270.0);
    QCOMPARE(drawn->sceneBoundingRect(), asShown->sceneBoundingRect());
    const QImage before = turnedItemPicture(asShown);
    const QImage after = turnedItemPicture(drawn);
    QVERIFY(!before.isNull());
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.format(), before.format());
    // Mirrored both ways is a turn by 180 degrees, and the pixels have to match exactly, without
    // smoothing in between.
    QCOMPARE(after, before.mirrored(true, true));
}

void TestPreviewTabs::thumbnailMatchesTheScaledPage_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QRect>("box");
    QTest::newRow("picture") << QStringLiteral("image") << QStringLiteral("images/prechod.png")
                             << QRect(100, 80, 240, 180);
    QTest::newRow("rectangle") << QStringLiteral("rect") << QString() << QRect(420, 300, 200, 120);
    QTest::newRow("ellipse") << QStringLiteral("ellipse") << QString() << QRect(120, 300, 240, 160);
    QTest::newRow("text") << QStringLiteral("text")
                          << QStringLiteral("<html><body><p style=\"font-size: 60px; color: #000080\">"
                                            "Tučný modrý text</p></body></html>")
                          << QRect(40, 440, 700, 140);
}

namespace {

// The mean difference of the colour channels of two pictures of one size
// within the rectangle, 0 to 255, over blocks of 4 x 4 pixels: small text is
// placed on other pixels when drawn small than when scaled down, but its ink
// lands in the same blocks.
double thumbnailDifference(const QImage &a, const QImage &b, const QRect &area)
{
    const int block = 4;
    double sum = 0;
    int count = 0;
    // Takes whole blocks only: of an area 10 pixels wide the blocks start at 0 and 4, and the last
    // two columns are left out.
    for (int top = area.top(); top + block - 1 <= area.bottom(); top += block)
        for (int left = area.left(); left + block - 1 <= area.right(); left += block) {
            // The differences are added with their signs, so ink that moves within a block cancels
            // out: +100 on one pixel and -100 on its neighbour make 0. The absolute value is taken
            // per block afterwards, hence ink that leaves the block does count.
            int channels[3] = {0, 0, 0};
            for (int y = top; y < top + block; ++y)
                for (int x = left; x < left + block; ++x) {
                    const QRgb p = a.pixel(x, y);
                    const QRgb q = b.pixel(x, y);
                    channels[0] += qRed(p) - qRed(q);
                    channels[1] += qGreen(p) - qGreen(q);
                    channels[2] += qBlue(p) - qBlue(q);
                }
            for (int channel : channels)
                sum += std::abs(channel) / double(block * block);
            count += 3;
        }
    // An area smaller than one block has nothing to compare and gives 0, the same as two equal
    // pictures. The tests also compare with plain white and want a large difference there, which
    // such an area could not pass.
    return count ? sum / count : 0;
}

} // namespace

// The stored thumbnail of a page shows what the whole page rendered and
// scaled down to its size shows, item by item.
void TestPreviewTabs::thumbnailMatchesTheScaledPage()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QRect, box);
    if (type == QLatin1String("image")) {
        // A gradient in red and green and a chequered blue of 40 pixels: a picture that is
        // shifted, mirrored or scaled wrongly differs in many blocks.
        QImage picture(320, 240, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 255 / 319, y * 255 / 239, (x / 40 + y / 40) % 2 ? 220 : 30));
        QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
        QVERIFY(picture.save(dir->path() + QLatin1Char('/') + src));
    }
    QVERIFY(runSql(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, height, "
                                  "layer, brush_color, pen_color, pen_width) values(?, ?, ?, 'x', 'ucitel', ?, ?, ?, ?, "
                                  "112, '#ffcc3300', '#ff000000', 3)"),
                   {title->activePageId(), type, src, box.x(), box.y(), box.width(), box.height()}));
    vq::FreeHandView renderView;
    vq::VarnelScene renderScene(&renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    renderView.setScene(&renderScene);
    vq::loadPageForPreview(&renderScene, title->activePageId());
    // What to compare with: the whole page rendered at full size and scaled down afterwards, while
    // the thumbnail below is drawn by renderPagePreview().
    const QImage whole = renderScene.renderToPixmap()
                             .scaled(212, 159, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    bool stored = false;
    // Draws the thumbnail and stores it as well; whether storing worked comes back in the flag.
    // The next check reads it from the title and wants the same pixels, so it has to be stored
    // without loss.
    const QImage thumbnail =
        vq::renderPagePreview(&renderScene, title->activePageId(), &stored).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(stored);
    QCOMPARE(thumbnail.size(), QSize(212, 159));
    const QImage back = vq::VarnelFile::getPagePreview(title->activePageId()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(back, thumbnail);
    // The item's place on the thumbnail, a pixel in from its edges.
    const double scale = 212.0 / 800.0;
    // For the picture at 100, 80 with 240 x 180 and a scale of 0.265 this gives 26.5, 21.2, 63.6
    // and 47.7, rounded outwards to 26, 21, 65 and 48, and without the edge 27, 22, 63 and 46. The
    // edges are left out because smoothing mixes them with the background.
    const QRect area = QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale)
                           .toAlignedRect()
                           .adjusted(1, 1, -1, -1);
    QImage white(thumbnail.size(), QImage::Format_RGB32);
    // Without this check two empty pictures would agree perfectly and the comparison below would
    // pass.
    white.fill(Qt::white);
    // The scaled page shows the item at all; the thumbnail shows it alike.
    QVERIFY2(thumbnailDifference(whole, white, area) > 8, qPrintable(type));
    const double difference = thumbnailDifference(thumbnail, whole, area);
    QVERIFY2(difference < 5, qPrintable(QStringLiteral("%1 differs by %2").arg(type).arg(difference)));
    // Nothing is drawn where the page has nothing.
    QCOMPARE(thumbnailDifference(thumbnail, white, QRect(0, 0, 212, 10)), 0.0);
}

// A page of several texts, one of them written by its own script, looks on
// its thumbnail as the page shown, rendered whole and scaled down, looks.
void TestPreviewTabs::thumbnailTextsMatchTheShownPage()
{
    const QList<QPair<QString, QRect>> texts{
        {QStringLiteral("<html><body><p style=\"font-size: 48px; color: #000080\">Modrý nadpis</p></body></html>"),
         QRect(40, 40, 600, 120)},
        {QStringLiteral("<html><body><p style=\"font-size: 40px\"><b>Tučně</b> a <i>kurzívou</i></p></body></html>"),
         QRect(80, 260, 640, 110)},
        {QStringLiteral("<html><body><p id=\"t\" style=\"font-size: 44px; color: #800000\"></p><script>"
                        "document.getElementById('t').textContent = 'Psáno skriptem ' + typeof WebSocket;"
                        "</script></body></html>"),
         QRect(60, 480, 760, 120)},
    };
    // All three texts go onto one page, and each is compared in its own area, so an error names
    // the text it belongs to.
    for (const auto &text : texts) {
        const QRect &box = text.second;
        QVERIFY(runSql(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, "
                                      "height, layer) values(?, 'text', ?, 't', 'ucitel', ?, ?, ?, ?, 112)"),
                       {title->activePageId(), text.first, box.x(), box.y(), box.width(), box.height()}));
    }
    vq::FreeHandView shownView;
    vq::VarnelScene shown(&shownView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    shownView.setScene(&shown);
    title->loadPageToScene(&shown, title->activePageId());
    // Texts are laid out and their scripts run after the loading call has returned. A picture
    // taken before the page has settled could lack them.
    VQ_WAIT_VERIFY(shown.isPageSettled(), QStringLiteral("the shown page is still loading"));
    const QImage whole = shown.renderToPixmap()
                             .scaled(212, 159, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);

    vq::FreeHandView renderView;
    vq::VarnelScene renderScene(&renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    renderView.setScene(&renderScene);
    // A second scene, so nothing of the page shown can be used again for the thumbnail.
    vq::loadPageForPreview(&renderScene, title->activePageId());
    VQ_WAIT_VERIFY(renderScene.isPageSettled(), QStringLiteral("the page drawn for its thumbnail is still loading"));
    bool stored = false;
    const QImage thumbnail = vq::renderPagePreview(&renderScene, title->activePageId(), &stored)
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
    QVERIFY(stored);
    QCOMPARE(thumbnail.size(), whole.size());
    QImage white(thumbnail.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    const double scale = 212.0 / 800.0;
    for (const auto &text : texts) {
        const QRect &box = text.second;
        const QRect area = QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale)
                               .toAlignedRect()
                               .adjusted(1, 1, -1, -1);
        // The limit is lower than for the single items, since lines of text leave more white in
        // their boxes.
        QVERIFY2(thumbnailDifference(whole, white, area) > 4, qPrintable(text.first));
        const double difference = thumbnailDifference(thumbnail, whole, area);
        QVERIFY2(difference < 5, qPrintable(QStringLiteral("%1 differs by %2").arg(text.first).arg(difference)));
    }
    // These 8 rows stand for some 30 pixels of the page, and the highest text starts at 40.
    QCOMPARE(thumbnailDifference(thumbnail, white, QRect(0, 0, 212, 8)), 0.0);
}

void TestPreviewTabs::thumbnailTextsShareOneWebPage_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("script");
    // Whether the text is drawn by the shared web page. Of these rows the formula alone needs a
    // page of its own; scripts and pictures do not.
    QTest::addColumn<bool>("shared");
    QTest::newRow("plain") << QStringLiteral("<html><body><p style=\"font-size: 48px; color: #000080\">Modrý nadpis"
                                             "</p></body></html>")
                           << QString() << true;
    QTest::newRow("bold and italic") << QStringLiteral("<html><body><p style=\"font-size: 40px\"><b>Tučně</b> a "
                                                       "<i>kurzívou</i> na dva řádky textu</p></body></html>")
                                     << QString() << true;
    QTest::newRow("written by its own page script")
        << QStringLiteral("<html><body><p id=\"t\" style=\"font-size: 44px; color: #800000\"></p><script>"
                          "document.getElementById('t').textContent = 'Psáno skriptem ' + typeof WebSocket;"
                          "</script></body></html>")
        << QString() << true;
    QTest::newRow("item with a script") << QStringLiteral("<html><body><p style=\"font-size: 44px\">Klikni</p>"
                                                          "</body></html>")
                                        << QStringLiteral("var a = 1;") << true;
    QTest::newRow("formula") << QStringLiteral("<html><body><p style=\"font-size: 44px\">Zlomek <math><mfrac>"
                                               "<mi>a</mi><mi>b</mi></mfrac></math></p></body></html>")
                             << QString() << false;
    QTest::newRow("picture of the title") << QStringLiteral("<html><body><p style=\"font-size: 40px\">Obrázek "
                                                            "<img src=\"%1/images/znak.png\"></p></body></html>")
                                          << QString() << true;
}

// The texts of pages drawn for their thumbnails are laid out and drawn by the
// one shared web page, not by a page made and dropped for each text, and they
// look exactly as the page's own text items draw them at that size. Texts
// that need a page of their own still get one.
void TestPreviewTabs::thumbnailTextsShareOneWebPage()
{
    QFETCH(QString, html);
    QFETCH(QString, script);
    QFETCH(bool, shared);
    const int pageId = title->activePageId();
    // The one text with a picture has a place for the title's folder, which is not known when the
    // rows are written. The picture is made here and the address filled in as a file URL.
    if (html.contains(QLatin1String("%1"))) {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(QDir().mkpath(dir->path() + QStringLiteral("/images")));
        QVERIFY(picture.save(dir->path() + QStringLiteral("/images/znak.png")));
        html = html.arg(QUrl::fromLocalFile(dir->path()).toString());
    }
    // Two items with the same text, so a text that needs its own page accounts for two pages
    // below, and the shared page has to serve two boxes of different size.
    for (const QRect &box : {QRect(40, 40, 600, 120), QRect(120, 300, 500, 160)}) {
        QVERIFY(runSql(QStringLiteral("insert into items(pg_id, type, src, name, created_by, left, top, width, "
                                      "height, layer, script) values(?, 'text', ?, 't', 'ucitel', ?, ?, ?, ?, 112, ?)"),
                       {pageId, html, box.x(), box.y(), box.width(), box.height(), script}));
    }
    // Formulas are shown without a MathJax copy, and none is asked for.
    const int mathJaxState = window->mathJaxState;
    window->mathJaxState = 2;
    // Runs at the end of the function and also when a check fails, so later tests find the old
    // state.
    const auto restoreMathJax = qScopeGuard([&] { window->mathJaxState = mathJaxState; });
    const int height = vq::PagePreview::pictureHeight(212, pageId);
    // The page as shown, its text items drawn as on the screen, at the
    // thumbnail's size.
    vq::FreeHandView shownView;
    vq::VarnelScene shown(&shownView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    shownView.setScene(&shown);
    title->loadPageToScene(&shown, pageId);
    VQ_WAIT_VERIFY(shown.isPageSettled(), QStringLiteral("the shown page is still loading"));
    // Drawn at the small size by the page's own text items, not scaled down, which is why the
    // pixels can be compared exactly further down.
    const QImage expected = shown.renderPageScaled(212, height).toImage().convertToFormat(QImage::Format_RGB32);

    // The web views of the scene that have a page of their own.
    auto ownPagesOn = [](const QGraphicsScene &scene) {
        int count = 0;
        for (QGraphicsItem *item : scene.items()) {
            QGraphicsObject *object = item->toGraphicsObject();
            auto *web = object ? qobject_cast<vq::GraphicsWebViewOpt *>(object) : nullptr;
            // An optimized view counts when it has a page of its own, which hasPage() tells; web
            // views of other classes are counted in any case.
            if (web && web->hasPage())
                ++count;
            else if (object && !web && qobject_cast<QGraphicsWebView *>(object))
                ++count;
        }
        return count;
    };
    vq::FreeHandView renderView;
    vq::VarnelScene renderScene(&renderView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    renderView.setScene(&renderScene);
    QList<QWebPage *> pagesBefore;
    // Twice, as the page tab renders page after page on its scene.
    for (int pass = 0; pass < 2; ++pass) {
        vq::loadPageForPreview(&renderScene, pageId);
        QCOMPARE(ownPagesOn(renderScene), shared ? 0 : 2);
        // The shared page is a child of the application and so outlives the scene. There is one,
        // and in the second pass it has to be the same object, not a new one made for the page.
        const QList<QWebPage *> kept = qApp->findChildren<QWebPage *>();
        QCOMPARE(kept.size(), 1);
        if (pass == 1)
            QCOMPARE(kept, pagesBefore);
        pagesBefore = kept;
        VQ_WAIT_VERIFY(renderScene.isPageSettled(), QStringLiteral("the page drawn for its thumbnail is still loading"));
        bool stored = false;
        const QImage thumbnail =
            vq::renderPagePreview(&renderScene, pageId, &stored).toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(stored);
        // Exact equality, unlike the tolerance of the tests above: both sides are drawn at the
        // same size, so there is no excuse for a different pixel.
        QCOMPARE(thumbnail, expected);
    }
    // Drawn at another size, a shared text is laid out again for it.
    const QImage whole = renderScene.renderToPixmap().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole, shown.renderToPixmap().toImage().convertToFormat(QImage::Format_RGB32));
}

// ---- album list

void TestPreviewTabs::albumOrder_data()
{
    QTest::addColumn<int>("sortKeys");
    QTest::addColumn<QStringList>("order");
    // Hory lies on page 2, Les on page 1, both "alpha" and "Beta" on none.
    QTest::newRow("first page, then name") << 1 << QStringList{"alpha", "Beta", "Les", "Hory"};
    // The chosen key goes into the lowest four bits and the former one moves up: 1, the page,
    // becomes 0x10, which is the name first and then the page.
    QTest::newRow("name, then first page") << 0x10 << QStringList{"alpha", "Beta", "Hory", "Les"};
}

void TestPreviewTabs::albumOrder()
{
    QFETCH(int, sortKeys);
    QFETCH(QStringList, order);
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    // The albums are made in an order that fits neither sort, so a list left unsorted fails in
    // both rows.
    const int hory = title->createAlbum({}, QStringLiteral("Hory"));
    const int les = title->createAlbum({}, QStringLiteral("Les"));
    title->createAlbum({}, QStringLiteral("Beta"));
    title->createAlbum({}, QStringLiteral("alpha"));
    QVERIFY(addItem(QStringLiteral("album"), second, QStringLiteral("ucitel"), hory) > 0);
    QVERIFY(addItem(QStringLiteral("album"), first, QStringLiteral("ucitel"), les) > 0);
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    // Cells have a place and take clicks once the view has been laid out, so the window is shown
    // before positions are asked for.
    list->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    vq::AlbumListTVH *header = list->headerView();
    QCOMPARE(header->sortKeys, 1);
    // The current sort's title cannot be clicked; a click on the middle of
    // the other title sorts by it first.
    const QPoint pagesTitle = header->visualRect(header->model()->index(0, 3)).center();
    const QPoint nameTitle = header->visualRect(header->model()->index(0, 1)).center();
    // The header answers with 0 for the name and 1 for the pages when a click would sort, -2 for
    // the title already sorted by and -1 for the line between them. After the click on the name
    // the two titles change roles.
    QCOMPARE(header->hitTest(pagesTitle), -2);
    QCOMPARE(header->hitTest(nameTitle), 0);
    if (sortKeys != 1) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, nameTitle);
        QCOMPARE(header->sortKeys, sortKeys);
        QCOMPARE(header->hitTest(nameTitle), -2);
        QCOMPARE(header->hitTest(pagesTitle), 1);
    }
    QStringList seen;
    for (int id : list->shownAlbumIds())
        seen << list->album(id)->name;
    QCOMPARE(seen, order);
    for (int k = 0; k < order.size(); ++k)
        QCOMPARE(list->nameLabelText(k), order.at(k));
    // Two rows an album: 32 pixels, then a separator line of 1.
    QCOMPARE(list->model()->rowCount(), 8);
    QCOMPARE(list->tableView()->rowHeight(0), 32);
    QCOMPARE(list->tableView()->rowHeight(1), 1);
    // Nothing is selected yet, so there is nothing to delete.
    QVERIFY(!list->deleteButton()->isEnabled());
}

void TestPreviewTabs::albumPagesColumn()
{
    const int first = title->activePageId();
    const int second = title->insertPage(1);
    const int sub = title->insertSubPage(second);
    const int album = title->createAlbum({}, QStringLiteral("Výlet"));
    // The icons are stored in the order sub-page, first page, second page. The column has to sort
    // the numbers and name page 2 once, although two icons count for it.
    QVERIFY(addItem(QStringLiteral("album"), sub, QStringLiteral("ucitel"), album) > 0);
    QVERIFY(addItem(QStringLiteral("album"), first, QStringLiteral("ucitel"), album) > 0);
    QVERIFY(addItem(QStringLiteral("album"), second, QStringLiteral("ucitel"), album) > 0);
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    // The icon on the sub-page counts as its master's page.
    QCOMPARE(list->model()->data(list->model()->index(0, 2)).toString(), QStringLiteral("1, 2"));
    // The model has no text for the name column, because the name is shown by a label that lies
    // over the cell.
    QVERIFY(!list->model()->data(list->model()->index(0, 1)).isValid());
    // Row 1 is the separator line below the first album and is not an object to drag.
    QCOMPARE(list->model()->flags(list->model()->index(1, 0)) & Qt::ItemIsDragEnabled, Qt::ItemFlags());
}

void TestPreviewTabs::albumHeaderDrag_data()
{
    QTest::addColumn<int>("dx");
    // Far more than the list is wide, so the column has to stop at the edge: one of the two
    // shrinks to 0 and the other takes all the room.
    QTest::newRow("to the right, beyond the page column") << 5000;
    QTest::newRow("to the left, beyond the name column") << -5000;
    QTest::newRow("ten pixels left") << -10;
}

void TestPreviewTabs::albumHeaderDrag()
{
    QFETCH(int, dx);
    title->createAlbum({}, QStringLiteral("Výlet"));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    list->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    vq::AlbumListTV *table = list->tableView();
    vq::AlbumListTVH *header = list->headerView();
    // The columns get their widths after the window is shown; measured too early, the starting
    // values would be wrong.
    VQ_WAIT_VERIFY(table->columnWidth(1) > 20, QString::number(table->columnWidth(1)));
    const int name = table->columnWidth(1);
    const int pages = table->columnWidth(2);
    const int icon = table->columnWidth(0);
    // The separator line is the resize handle, one pixel either side too.
    const QRect line = header->visualRect(header->model()->index(0, 2));
    QCOMPARE(header->hitTest(line.center()), -1);
    QCOMPARE(header->hitTest(line.center() + QPoint(-1, 0)), -1);
    // Saves the width at the start of a drag. resizeNameColumn() counts from the saved width, so
    // dx is the whole way of the mouse and not the step since the last move.
    list->saveNameWidth();
    list->resizeNameColumn(dx);
    const int newName = table->columnWidth(1);
    const int newPages = table->columnWidth(2);
    QVERIFY(newName >= 0 && newPages >= 0);
    // The drag moves the border between the columns; their sum stays the same, and what one gains
    // the other loses.
    QCOMPARE(newName + newPages, name + pages);
    if (dx > 1000)
        QCOMPARE(newPages, 0);
    else if (dx < -1000)
        QCOMPARE(newName, 0);
    else
        QCOMPARE(newName, name + dx);
    // The header's titles stay over their columns.
    QCOMPARE(header->columnWidth(1), newName + icon - 1);
    QCOMPARE(header->columnWidth(3), newPages);
}

// The fitting that follows the list's scroll range leaves a page column
// made wider by a drag of the header as it is while the names still fit.
void TestPreviewTabs::albumFitKeepsDraggedPageColumn()
{
    title->createAlbum({}, QStringLiteral("Výlet"));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    list->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    vq::AlbumListTV *table = list->tableView();
    vq::AlbumListTVH *header = list->headerView();
    VQ_WAIT_VERIFY(table->columnWidth(1) > 20, QString::number(table->columnWidth(1)));
    const int name = table->columnWidth(1);
    const int pages = table->columnWidth(2);
    const int icon = table->columnWidth(0);
    list->saveNameWidth();
    // Ten pixels to the left make the name column narrower and the page column wider by ten.
    list->resizeNameColumn(-10);
    QCOMPARE(table->columnWidth(2), pages + 10);
    // Called directly with an empty range, as when the list needs no scroll bar. The fitting must
    // not set the page column back to the width it had before the drag.
    list->slot_vsbRangeChanged(0, 0);
    QCOMPARE(table->columnWidth(2), pages + 10);
    QCOMPARE(header->columnWidth(3), pages + 10);
    // The names take what the page column's own width leaves them.
    QCOMPARE(table->columnWidth(1), name);
    QCOMPARE(header->columnWidth(1), name + icon - 1);
}

void TestPreviewTabs::albumDragData()
{
    const int a = title->createAlbum({}, QStringLiteral("A"));
    const int b = title->createAlbum({}, QStringLiteral("B"));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    vq::AlbumListModel *model = list->model();
    // The first two cells belong to the same album, the third to a separator row and the last to
    // the second album. Each album is to appear once and the separator not at all, so four cells
    // make two tokens.
    std::unique_ptr<QMimeData> mime(
        model->mimeData({model->index(0, 0), model->index(0, 2), model->index(1, 1), model->index(2, 1)}));
    QCOMPARE(model->mimeTypes(), QStringList{QLatin1String(vq::pageObjectsMimeType)});
    QStringList tokens = QString::fromLatin1(mime->data(QLatin1String(vq::pageObjectsMimeType))).split(QLatin1Char(';'));
    tokens.sort();
    QCOMPARE(tokens, (QStringList{QStringLiteral("a%1").arg(a), QStringLiteral("a%1").arg(b)}));
}

void TestPreviewTabs::albumClickOpensIt()
{
    const int album = title->createAlbum({}, QStringLiteral("Výlet"));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    PreviewDock *dock = PreviewDock::existingDock();
    // A separator row opens nothing.
    list->slot_tableView_clicked(list->model()->index(1, 1));
    QCOMPARE(dock->albumTabState(), 0);
    list->slot_tableView_clicked(list->model()->index(0, 1));
    // State 1 is an album opened from the list; opened from the media tab it would be 2.
    QCOMPARE(dock->albumTabState(), 1);
    QVERIFY(dock->albumPreview());
    QCOMPARE(dock->albumPreview()->albumId(), album);
    // Back shows the same list again.
    PreviewDock::albumBackPressed();
    PreviewDock::showAlbumList();
    QCOMPARE(dock->albumTabState(), 0);
    // The list was hidden behind the album and not deleted, so the pointer from the beginning is
    // still the right one.
    QCOMPARE(dock->albumList(), list);
}

void TestPreviewTabs::newAlbum_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("name");
    QTest::newRow("named") << true << "Hory";
    // Confirming an empty name is different from cancelling: it makes an album without a name.
    QTest::newRow("empty name is taken too") << true << "";
    QTest::newRow("cancelled") << false << "Hory";
}

void TestPreviewTabs::newAlbum()
{
    QFETCH(bool, confirmed);
    QFETCH(QString, name);
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    QCOMPARE(list->shownAlbumIds().size(), 0);
    vqtest::ModalAnswerer answerer;
    // Without an answer the input box is cancelled.
    if (confirmed)
        answerer.pushValue(name);
    // The button opens the input box and the click returns after it is closed, so the answer has
    // to be laid ready before.
    QTest::mouseClick(list->newButton(), Qt::LeftButton);
    QCOMPARE(answerer.last().title, QStringLiteral("Nové album"));
    QCOMPARE(list->shownAlbumIds().size(), confirmed ? 1 : 0);
    // The list and the title have to agree: one album after a name was confirmed, none after
    // cancelling.
    QCOMPARE(vq::VarnelFile::photoAlbumIds().size(), confirmed ? 1 : 0);
    if (confirmed) {
        const int id = list->shownAlbumIds().first();
        QCOMPARE(vq::VarnelFile::getAlbumName(id), name);
        QCOMPARE(list->nameLabelText(0), name);
        // The album belongs to the user logged in, which later allows deleting it.
        QVERIFY(list->album(id)->own);
    }
}

void TestPreviewTabs::deleteOwnAlbumKeepsForeignSelected()
{
    const int page = title->activePageId();
    const int picture = addItem(QStringLiteral("image"), page, QStringLiteral("ucitel"));
    const int video = addItem(QStringLiteral("video"), page, QStringLiteral("ucitel"));
    // One album with a picture and a video, since the two are treated differently when it is
    // deleted, and an icon on the page that shows the album.
    const int own = title->createAlbum({picture, video}, QStringLiteral("Moje"));
    const int icon = addItem(QStringLiteral("album"), page, QStringLiteral("ucitel"), own);
    const int foreign = title->createAlbum({}, QStringLiteral("Cizí"));
    // createAlbum() makes albums of the current user, so the owner is changed in the table, and
    // that before the list is opened and reads it.
    QVERIFY(runSql(QStringLiteral("update photo_albums set created_by = 'jiny' where id = ?"), {foreign}));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    QItemSelectionModel *selection = list->tableView()->selectionModel();
    const int foreignPosition = list->shownAlbumIds().indexOf(foreign);
    // An album stands in row 2k because of the separator lines. Its position is looked up, as the
    // order follows the names.
    selection->select(list->model()->index(2 * foreignPosition, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Another user's album alone enables nothing.
    QVERIFY(!list->deleteButton()->isEnabled());
    QVERIFY(!list->deleteSelected());
    const int ownPosition = list->shownAlbumIds().indexOf(own);
    // Adds to the selection, so both albums are selected now. The button goes by whether one of
    // them may be deleted, and the other is left out of the deletion.
    selection->select(list->model()->index(2 * ownPosition, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(list->deleteButton()->isEnabled());
    vqtest::ModalAnswerer answerer;
    answerer.push(QMessageBox::Ok);
    QTest::mouseClick(list->deleteButton(), Qt::LeftButton);
    QCOMPARE(answerer.last().title, QStringLiteral("Odstranění alba"));
    QCOMPARE(answerer.last().text, QStringLiteral("Označené album bude odstraněno.\nOdstraněny budou rovněž obsažené "
                                                  "obrázky.\nObsažená videa budou v dokumentu ponechána."));
    // The following reads come from another process, which sees nothing before the commit.
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteRead(QStringLiteral("select group_concat(id) from photo_albums;")), QString::number(foreign));
    // The picture went with the album, and so did the icon on the page, which would otherwise
    // point to an album that is gone.
    QCOMPARE(sqliteRead(QStringLiteral("select count(*) from items where id in (%1, %2);").arg(picture).arg(icon)),
             QStringLiteral("0"));
    // The video stays in the title but belongs to no album any more.
    QCOMPARE(sqliteRead(QStringLiteral("select ifnull(album_id, 'none') from items where id = %1;").arg(video)),
             QStringLiteral("none"));
    QCOMPARE(list->shownAlbumIds(), QList<int>{foreign});
    // The foreign album stays selected.
    QVERIFY(selection->isRowSelected(0, QModelIndex()));
}

void TestPreviewTabs::insertAlbumsIntoThePage()
{
    const int a = title->createAlbum({}, QStringLiteral("A"));
    const int b = title->createAlbum({}, QStringLiteral("B"));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    vq::AlbumListTV *table = list->tableView();
    // The albums are in rows 0 and 2; row 1 between them is a separator line.
    table->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    table->selectionModel()->select(list->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The page dialog is answered with its first choice, the page shown.
    vqtest::ModalAnswerer answerer;
    answerer.pushDialog([](QWidget *) { return int(QDialog::Accepted); });
    QStringList entries;
    bool seen = false;
    QTimer poll;
    // The menu and the page dialog run event loops of their own inside sendEvent() below, so the
    // test could not go on after it to operate them. The timer fires within those loops and does
    // the choosing there.
    connect(&poll, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (seen || !menu)
            return;
        // Set before the entry is triggered: the dialog opened by it lets the timer fire again,
        // and the menu must not be used a second time.
        seen = true;
        for (QAction *action : menu->actions())
            entries << action->text();
        menu->actions().first()->trigger();
        menu->close();
    });
    poll.start(10);
    list->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    const QPoint at = table->visualRect(list->model()->index(0, 1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
    QApplication::sendEvent(table->viewport(), &event);
    VQ_WAIT_VERIFY(seen, QStringLiteral("no menu"));
    poll.stop();
    QCOMPARE(entries, QStringList{QStringLiteral("Vložit do stránky")});
    // The menu works on the ids that the table noted when it was opened, here both selected albums
    // in the order of the list.
    QCOMPARE(table->albumIds, (QList<int>{a, b}));
    QCOMPARE(answerer.last().title, QStringLiteral("Folvex - Vložení na stránku"));
    QSqlQuery query(vq::VarnelFile::connectionFor(nullptr));
    QVERIFY(query.exec(QStringLiteral("select album_id, left, top from items where type = 'album' order by id")));
    const QPointF centre = window->viewCenterScenePos();
    QStringList rows;
    while (query.next())
        rows << QStringLiteral("%1:%2,%3").arg(query.value(0).toInt()).arg(query.value(1).toInt()).arg(query.value(2).toInt());
    // The first icon starts 16 pixels left of and above the centre of the view and the second 5
    // pixels further in both directions, so they do not cover each other: with the centre at 400
    // they start at 384 and 389.
    const int x = qRound(centre.x() - 16);
    const int y = qRound(centre.y() - 16);
    QCOMPARE(rows, (QStringList{QStringLiteral("%1:%2,%3").arg(a).arg(x).arg(y),
                                QStringLiteral("%1:%2,%3").arg(b).arg(x + 5).arg(y + 5)}));
    // The new icons reach the list through the title's notifications.
    QCOMPARE(list->model()->data(list->model()->index(0, 2)).toString(), QStringLiteral("1"));
}

void TestPreviewTabs::albumNotifications()
{
    const int page = title->activePageId();
    const int a = title->createAlbum({}, QStringLiteral("Zima"));
    vq::AlbumList *list = showAlbumList();
    QVERIFY(list);
    QCOMPARE(list->shownAlbumIds(), QList<int>{a});
    const int b = title->createAlbum({}, QStringLiteral("Jaro"));
    // "Jaro" comes before "Zima", so the new album is sorted in at its place and not added at the
    // end.
    QCOMPARE(list->shownAlbumIds(), (QList<int>{b, a}));
    // The main window passes the new name on; the list changes its label and sorts again, now with
    // "Astra" in front.
    window->albumNameChanged(a, QStringLiteral("Astra"));
    QCOMPARE(list->shownAlbumIds(), (QList<int>{a, b}));
    QCOMPARE(list->nameLabelText(0), QStringLiteral("Astra"));
    // An icon placed on the page moves its album after those on no page.
    const int icon = addItem(QStringLiteral("album"), page, QStringLiteral("ucitel"), a);
    // The row went past the title into the table, so the list is told of it here, as the title
    // would do after a change of its own.
    PreviewDock::itemAlbumChanged(icon, a);
    QCOMPARE(list->shownAlbumIds(), (QList<int>{b, a}));
    // The row is still in the table; the notification alone takes the icon from the album's pages,
    // and the order by name applies again.
    PreviewDock::itemRemoved(icon);
    QCOMPARE(list->shownAlbumIds(), (QList<int>{a, b}));
    // No notification is sent by the test here: deleting through the title reaches the list by
    // itself.
    QVERIFY(title->deleteAlbum(b));
    QCOMPARE(list->shownAlbumIds(), QList<int>{a});
}

QTEST_MAIN(TestPreviewTabs)
#include "tst_previewtabs.moc"
