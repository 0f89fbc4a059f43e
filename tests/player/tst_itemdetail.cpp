// The item detail window over a title of the test's own: what each item type
// shows, the entries of image-map targets and their keys, paging past deleted
// items, zoom steps from the buttons and Ctrl+wheel, strokes as wide on the
// screen at every zoom, the edit pencil for the user's own pictures, the
// remembered window geometry, captions, and the text view's confinement.
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "player/detail/GVOverrideCursor.h"
#include "player/detail/ShowItemDetail.h"
#include "player/detail/ShowItemDetailData.h"
#include "player/detail/ShowItemDetailEntry.h"
#include "player/detail/ShowItemDetailItems.h"
#include "titledb/TitleContext.h"
#include "SvgTextBytes.h"
#include "items/SvgTextItem.h"
#include "scene/FreeHandScene.h"
#include "player/detail/ShowItemDetailScene.h"
#include "player/detail/ShowItemDetailWVI.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "util/TitleLimits.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QScrollBar>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneWheelEvent>
#include <QPointer>
#include <QPushButton>
#include <QWebFrame>
#include <QWebPage>

#include <QtTest>

using vq::MainWindow;
using TargetLists = QList<QList<vq::ImageMapAction>>;
// entryKeys_data has a column of this type, and addColumn and QFETCH need it known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(TargetLists)

using vq::ShowItemDetail;

namespace {

// Builds one target of an image map. The kind goes into the field group; in entryKeys_data kind 0
// is an item to show, 1 is left out and 2 is a sound.
vq::ImageMapAction ref(int id, int kind)
{
    vq::ImageMapAction action;
    action.id = id;
    action.group = kind;
    return action;
}

} // namespace

// The tests work on a fresh 800 x 600 title and mostly build the detail window directly from
// target lists: each inner list is one entry to page to, and its members are the items shown
// together. Windows are held in a QPointer because they can delete themselves, and are otherwise
// deleted by the test or closed in cleanup. The tool, the login, the preferences and the
// remembered geometries outlive a window, so init, cleanup or the test itself puts them back.
class TestItemDetail : public QObject, private vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hasDetail_data();
    void hasDetail();
    void dataLoad_data();
    void dataLoad();
    void noteIsHalfThePageWide();
    void textTooLongToReadShowsTheNote_data();
    void textTooLongToReadShowsTheNote();
    void entryKeys_data();
    void entryKeys();
    void pictureWindowTitleAndZoom();
    void ctrlWheelZoomsOneStep_data();
    void ctrlWheelZoomsOneStep();
    void strokeWidthOnScreen();
    void pencilOnlyForOwnPictures_data();
    void pencilOnlyForOwnPictures();
    void pagingSkipsDeletedEntries();
    void deletionCounts_data();
    void deletionCounts();
    void singleEntryHidesPaging();
    void geometryRestoredOnReopen();
    void firstFittingEnlargesByHalf();
    void toolReachesOpenWindows();
    void captionDroppedWhenTooLow_data();
    void captionDroppedWhenTooLow();
    void captionIsPlainText_data();
    void captionIsPlainText();
    void mathJaxLoaderIsOneString_data();
    void mathJaxLoaderIsOneString();
    void textViewIsConfined_data();
    void textViewIsConfined();
    void touchModeTakesHandTool_data();
    void touchModeTakesHandTool();
    void copyWithoutSvgTextKeepsClipboard();
    void svgTextCopyActsLikeThePage();
    void selectToolPansOnlyWhenScrollable_data();
    void selectToolPansOnlyWhenScrollable();
    void colourChangeLeavesPicture_data();
    void colourChangeLeavesPicture();

private:
    // Writes a real picture file and adds a visible item for it to the active page; gives the
    // item's id.
    int addPicture(const QString &file, int w, int h, const QString &name = QString(),
                   const QString &createdBy = QString());
    // Adds an item of any type by plain SQL. For a text or note src is the text itself, for the
    // others a path.
    int addRow(const QString &type, const QString &src, const QString &prevImg = QString());
    // Only constructs the window; a test that needs it on the screen calls show() itself. The
    // caller deletes it.
    ShowItemDetail *openTargets(const QList<QList<vq::ImageMapAction>> &targets, int current = 0);
    MainWindow *window = nullptr;
};

void TestItemDetail::init()
{
    // The preferences are one global object, so the scale is set for each test and not taken from
    // whatever was there before.
    vq::prefs.defaultScale = QStringLiteral("1:100");
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Detail"), 800, 600));
    vq::setCurrentUser(vq::UserCredentials());
    window = MainWindow::instance();
    // Nobody is logged in by default; the pencil tests set a login of their own.
    window->setCurrentUserLogin(QString());
    showPage(QSize(400, 300));
    title->showActPage();
    // The tool belongs to the main window and is shared by the page and the detail windows, so
    // each test begins with tool 0.
    window->graphicsToolBarObj->selectTool(0);
}

void TestItemDetail::cleanup()
{
    window->closeDetailWindows();
    // Closed windows are deleted through the event loop. One pass lets that happen while the title
    // they show is still open.
    QTest::qWait(0);
    // Must follow the closing, because a window stores its geometry when it closes. Clearing first
    // would leave entries for the next test, whose items may get the same ids.
    window->detailGeometries.clear();
    closeTitle();
}

int TestItemDetail::addPicture(const QString &file, int w, int h, const QString &name, const QString &createdBy)
{
    dir->writePicture(file, w, h);
    vq::FileItem record;
    record.type = QStringLiteral("image");
    record.src = file;
    record.width = w;
    record.height = h;
    record.name = name;
    record.visible = true;
    const int id = title->insertImageRow(record, title->activePageId());
    // The author is written afterwards, because the record handed to insertImageRow has none set.
    // Without a name the row stays as that function wrote it.
    if (!createdBy.isEmpty())
        vqtest::execSql(QStringLiteral("update items set created_by = ? where id = ?"), {createdBy, id});
    return id;
}

int TestItemDetail::addRow(const QString &type, const QString &src, const QString &prevImg)
{
    // The item measures 120 x 80 on the page, unlike the 200 x 100 picture used in dataLoad, so a
    // size taken from the row and one taken from the file can be told apart.
    const int id = vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                                  "prev_img) values(?, ?, 10, 10, 120, 80, 1, ?, ?)"),
                                   {title->activePageId(), type, src, prevImg});
    return id;
}

ShowItemDetail *TestItemDetail::openTargets(const QList<QList<vq::ImageMapAction>> &targets, int current)
{
    auto *detail = new ShowItemDetail(targets, current);
    return detail;
}

void TestItemDetail::hasDetail_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("expected");
    for (const char *type : {"note", "text", "image", "timeline", "mathml", "web"})
        QTest::newRow(type) << QString::fromLatin1(type) << true;
    // The empty type is tested as well, under a readable row name of its own.
    for (const char *type : {"audio", "rect", "script", "video", ""})
        QTest::newRow(*type ? type : "empty") << QString::fromLatin1(type) << false;
}

void TestItemDetail::hasDetail()
{
    QFETCH(QString, type);
    QFETCH(bool, expected);
    QCOMPARE(ShowItemDetail::hasDetail(type), expected);
}

// Kind 'i' is shown as a picture, 't' as text, and 0 means that there is nothing to show; such
// rows are not valid and keep the size 1 x 1.
void TestItemDetail::dataLoad_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("prevImg");
    QTest::addColumn<bool>("writeFiles");
    QTest::addColumn<char>("kind");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<bool>("downloading");
    QTest::newRow("picture") << "image" << "images/a.png" << "" << true << 'i' << true << QSize(200, 100) << -1 << false;
    // Not in the folder: asked of the title's server, a placeholder meanwhile.
    QTest::newRow("picture to download") << "image" << "images/none.png" << "" << false << 'i' << true
                                         << QSize(240, 160) << 0 << true;
    // The preview picture wins over the text: the entry becomes a picture of the file's size and
    // the source text is not used.
    QTest::newRow("text with a preview picture") << "text" << "<p>x</p>" << "images/a.png" << true << 'i' << true
                                                 << QSize(200, 100) << -2 << false;
    QTest::newRow("text") << "text" << "<p>Ahoj</p>" << "" << false << 't' << true << QSize(1, 1) << 0 << false;
    QTest::newRow("audio") << "audio" << "zvuk.wav" << "" << false << char(0) << false << QSize(1, 1) << 0 << false;
    QTest::newRow("rectangle") << "rect" << "" << "" << false << char(0) << false << QSize(1, 1) << 0 << false;
}

void TestItemDetail::dataLoad()
{
    QFETCH(QString, type);
    QFETCH(QString, src);
    QFETCH(QString, prevImg);
    QFETCH(bool, writeFiles);
    QFETCH(char, kind);
    QFETCH(bool, valid);
    QFETCH(QSize, size);
    QFETCH(int, resolution);
    QFETCH(bool, downloading);
    // The file has to be there before the data object is made, since the constructor already loads
    // it and the checks follow directly.
    if (writeFiles)
        dir->writePicture(QStringLiteral("images/a.png"), 200, 100);
    const int id = addRow(type, src, prevImg);
    QVERIFY(id > 0);
    vq::ShowItemDetailData data(vq::VarnelFile::getItem(id));
    QCOMPARE(data.kind, kind);
    QCOMPARE(data.valid, valid);
    QCOMPARE(data.downloading, downloading);
    QCOMPARE(QSize(data.pixmapWidth, data.pixmapHeight), size);
    QCOMPARE(int(data.resolution), resolution);
    // The text is compared for text entries only; there it must be the source unchanged.
    if (kind == 't')
        QCOMPARE(data.html, src);
}

void TestItemDetail::textTooLongToReadShowsTheNote_data()
{
    QTest::addColumn<QString>("type");
    QTest::newRow("text") << QStringLiteral("text");
    QTest::newRow("note") << QStringLiteral("note");
}

// A text longer than the program reads: the detail window's view says so
// instead of staying empty.
void TestItemDetail::textTooLongToReadShowsTheNote()
{
    QFETCH(QString, type);
    // The SQL printf repeats the letter x as often as the bound number says, so the long text is
    // made inside the database. At one byte per letter it is exactly one byte over
    // maxItemTextBytes, the shortest text that has to be refused.
    const int id = vqtest::execSql(
        QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src)"
                       " values(?, ?, 10, 10, 120, 80, 1, printf('%.*c', ?, 'x'));"),
        {title->activePageId(), type, vq::maxItemTextBytes + 1});
    QVERIFY(id > 0);
    vq::ShowItemDetailData data(vq::VarnelFile::getItem(id));
    QCOMPARE(data.kind, 't');
    // The note replaces the text within an ordinary text entry, so kind stays 't'. On failure only
    // the first 200 characters are printed, as the whole text could be huge.
    QVERIFY2(data.html.contains(QStringLiteral("Text nelze zobrazit: je příliš dlouhý.")), qPrintable(data.html.left(200)));
}

void TestItemDetail::noteIsHalfThePageWide()
{
    const int id = addRow(QStringLiteral("note"), QStringLiteral("<p>Poznámka</p>"));
    vq::ShowItemDetailData data(vq::VarnelFile::getItem(id));
    QCOMPARE(data.kind, 't');
    // Half of the 800 wide page. The item's own width of 120 plays no part.
    QCOMPARE(data.textWidth, 400);
    QCOMPARE(data.html, QStringLiteral("<p>Poznámka</p>"));
}

// A key lists the entry's targets as id:kind in ascending order, joined by commas.
void TestItemDetail::entryKeys_data()
{
    QTest::addColumn<TargetLists>("targets");
    QTest::addColumn<QStringList>("keys");
    // Item 13 is named twice but appears once, and 12 moves in front of it.
    QTest::newRow("13, 12, 13 with sound 40")
        << QList<QList<vq::ImageMapAction>>{{ref(13, 0), ref(12, 0), ref(13, 0), ref(40, 2)}}
        << QStringList{"12:0,13:0,40:2"};
    // A sound alone makes no entry, so the window has nothing to show.
    QTest::newRow("only a sound") << QList<QList<vq::ImageMapAction>>{{ref(40, 2)}} << QStringList{};
    QTest::newRow("groups are ignored") << QList<QList<vq::ImageMapAction>>{{ref(12, 1), ref(13, 0), ref(14, 0)}}
                                        << QStringList{"13:0,14:0"};
    // Item 14 is in both lists and stays in both keys, so duplicates are dropped only within one
    // entry. Of the sounds 41 and 42 in the second list just the first is kept.
    QTest::newRow("two lists") << QList<QList<vq::ImageMapAction>>{{ref(15, 0), ref(14, 0)}, {ref(16, 0), ref(14, 0), ref(41, 2), ref(42, 2)}}
                               << QStringList{"14:0,15:0", "14:0,16:0,41:2"};
}

// The test adds no items with these ids, so the keys must come from the target lists alone.
void TestItemDetail::entryKeys()
{
    QFETCH(TargetLists, targets);
    QFETCH(QStringList, keys);
    QPointer<ShowItemDetail> detail = openTargets(targets);
    QStringList made;
    for (const vq::ShowItemDetailEntry *entry : detail->entries())
        made << entry->key();
    QCOMPARE(made, keys);
    // The window's own key joins the entry keys with '#', for example 14:0,15:0#14:0,16:0,41:2.
    // With no entries it is empty.
    QCOMPARE(detail->contentKey(), keys.join(QLatin1Char('#')));
    if (keys.isEmpty()) {
        // Nothing to show: the window goes by itself.
        QVERIFY(vqtest::waitUntil([&] { return detail.isNull(); }));
    } else {
        delete detail.data();
    }
}

void TestItemDetail::pictureWindowTitleAndZoom()
{
    const int id = addPicture(QStringLiteral("images/most.png"), 200, 100, QStringLiteral("Most"));
    // The new row was written behind the page's back; showing the page again puts its item into
    // the scene, where itemById() finds it.
    title->showActPage();
    // Goes through the main window instead of openTargets, because only this way reaches the list
    // of open windows and the reuse checked at the end.
    window->showItemDetail(window->itemById(id));
    auto *detail = qobject_cast<ShowItemDetail *>(window->openDetailWindows.last().data());
    QVERIFY(detail);
    QCOMPARE(detail->windowTitle(), QStringLiteral("Detail položky Most"));
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    // One step multiplies the zoom by the fourth root of two, about 1.1892, so four steps give 2.
    for (int i = 0; i < 4; ++i)
        detail->button("butZoomIn")->click();
    QCOMPARE(detail->zoom(), 2.0);
    QVERIFY(detail->currentEntry()->zoomed);
    // The view's scale is the product of the scale that fits the picture at zoom 1 and the zoom
    // itself.
    QCOMPARE(detail->currentEntry()->view->transform().m11(), detail->currentEntry()->baseScale * 2.0);
    // The picture is rendered again at its doubled size, not stretched.
    const auto *shown = static_cast<QGraphicsPixmapItem *>(detail->currentEntry()->data->sceneItem);
    QCOMPARE(shown->pixmap().width(), int(std::lround(2.0 * detail->currentEntry()->data->savedShownWidth)));
    for (int i = 0; i < 4; ++i)
        detail->button("butZoomOut")->click();
    QCOMPARE(detail->zoom(), 1.0);
    // The same item again: the open window comes forward.
    window->showItemDetail(window->itemById(id));
    int open = 0;
    // Windows that are gone leave null pointers in the list, so only the live ones are counted.
    for (const QPointer<QWidget> &w : window->openDetailWindows)
        open += w ? 1 : 0;
    QCOMPARE(open, 1);
}

void TestItemDetail::ctrlWheelZoomsOneStep_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("delta");
    QTest::addColumn<double>("expected");
    // The expected factor is the fourth root of two, the same step as the zoom buttons take. A
    // delta of 120 is one notch of a usual wheel, and a notch down divides by the same factor.
    QTest::newRow("ctrl up") << int(Qt::ControlModifier) << 120 << 1.189207115002721;
    QTest::newRow("ctrl down") << int(Qt::ControlModifier) << -120 << 1.0 / 1.189207115002721;
    QTest::newRow("wheel alone") << int(Qt::NoModifier) << 120 << 1.0;
}

void TestItemDetail::ctrlWheelZoomsOneStep()
{
    QFETCH(int, modifiers);
    QFETCH(int, delta);
    QFETCH(double, expected);
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    // The event is built by hand and sent to the scene, so the test reaches the scene's own wheel
    // handling without passing through the view.
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setDelta(delta);
    wheel.setModifiers(Qt::KeyboardModifiers(modifiers));
    QCoreApplication::sendEvent(detail->currentEntry()->scene, &wheel);
    QVERIFY(qAbs(detail->zoom() - expected) < 1e-12);
    delete detail.data();
}

// The stroke must look equally wide at zoom 1 and 2. The view's scale doubles between the two, so
// the pen width in scene units has to become half as large.
void TestItemDetail::strokeWidthOnScreen()
{
    const int id = addPicture(QStringLiteral("images/a.png"), 300, 200);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    // With tool 3 a press in the view draws, which the lambda below depends on.
    window->graphicsToolBarObj->selectTool(3);
    vq::ShowItemDetailScene *scene = detail->currentEntry()->scene;
    QGraphicsView *view = detail->currentEntry()->view;
    // Draws a short stroke from the middle of the view and gives its width in screen pixels: the
    // pen's width divided by the drawing scale is in scene units, and the view's scale m11() turns
    // it into pixels. It is called anew after zooming, because the pen is set for the stroke being
    // drawn.
    auto onScreenWidth = [&] {
        const QPoint at = view->viewport()->rect().center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseMove(view->viewport(), at + QPoint(10, 10));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at + QPoint(10, 10));
        return scene->currentDrawingPen().widthF() / scene->freeHandScale() * view->transform().m11();
    };
    const double atOne = onScreenWidth();
    for (int i = 0; i < 4; ++i)
        detail->zoomIn();
    QCOMPARE(detail->zoom(), 2.0);
    const double atTwo = onScreenWidth();
    // Two widths of zero would be equal too, so the first must be a real one.
    QVERIFY(atOne > 0);
    QVERIFY2(qAbs(atOne - atTwo) < 1e-9, qPrintable(QStringLiteral("%1 against %2").arg(atOne).arg(atTwo)));
    window->graphicsToolBarObj->selectTool(0);
    delete detail.data();
}

// A picture without an author may be edited by anyone, even with nobody logged in. Otherwise the
// author must equal the login.
void TestItemDetail::pencilOnlyForOwnPictures_data()
{
    QTest::addColumn<QString>("createdBy");
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("available");
    QTest::newRow("no author") << "" << "" << true;
    QTest::newRow("own picture") << "ucitel" << "ucitel" << true;
    QTest::newRow("someone else's picture") << "jiny" << "ucitel" << false;
    QTest::newRow("author, nobody logged in") << "jiny" << "" << false;
}

void TestItemDetail::pencilOnlyForOwnPictures()
{
    QFETCH(QString, createdBy);
    QFETCH(QString, login);
    QFETCH(bool, available);
    // Set before the window is made, so that the window is built with this user in place.
    window->setCurrentUserLogin(login);
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100, QString(), createdBy);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QCOMPARE(detail->pencilAvailable(), available);
    // isHidden() tells whether the button itself was hidden, whatever the state of the windows
    // around it.
    QCOMPARE(!detail->button("butEditPencil")->isHidden(), available);
    // The first rendering shows the overlay for five seconds when offered.
    QCOMPARE(detail->pencilOverlay() != nullptr, available);
    // Picking another tool must remove the overlay at once, without waiting for its five seconds
    // to pass. Where no pencil is offered there is no overlay to remove.
    if (available) {
        window->graphicsToolBarObj->selectTool(3);
        QVERIFY(!detail->pencilOverlay());
        window->graphicsToolBarObj->selectTool(0);
    }
    window->setCurrentUserLogin(QString());
    delete detail.data();
}

void TestItemDetail::pagingSkipsDeletedEntries()
{
    const int a = addPicture(QStringLiteral("images/a.png"), 200, 100);
    const int b = addPicture(QStringLiteral("images/b.png"), 100, 200);
    const int c = addPicture(QStringLiteral("images/c.png"), 150, 150);
    QPointer<ShowItemDetail> detail = openTargets({{ref(a, 0)}, {ref(b, 0)}, {ref(c, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QCOMPARE(detail->currentIndex(), 0);
    // Deletion is reported by item id; the entry stays in the list and is only passed over, so the
    // other indices do not move.
    detail->itemDeleted(b);
    // One deleted item is enough to keep the window from being brought up again for the same
    // targets.
    QVERIFY(!detail->canBeReused());
    // From index 0 the step goes to 2, past the deleted entry at 1, and the way back skips it as
    // well.
    detail->button("butNext")->click();
    QCOMPARE(detail->currentIndex(), 2);
    detail->button("butPrev")->click();
    QCOMPARE(detail->currentIndex(), 0);
    QVERIFY(!detail->button("butPrev")->isEnabled());
    // Undoing the deletion makes the entry reachable again: the next step from 0 now ends at 1.
    detail->itemDeleteUndone(b);
    QVERIFY(detail->canBeReused());
    detail->button("butNext")->click();
    QCOMPARE(detail->currentIndex(), 1);
    delete detail.data();
}

// The count is zero while the item is present. Deletions raise it and their undoing lowers it, but
// not below zero. An undone insertion takes a present item to -1 and redoing it returns to 0; on
// an item already deleted it changes nothing, so the last row stays at 1.
void TestItemDetail::deletionCounts_data()
{
    QTest::addColumn<QStringList>("news");
    QTest::addColumn<int>("count");
    QTest::newRow("deleted") << QStringList{"deleted"} << 1;
    QTest::newRow("deleted, undone") << QStringList{"deleted", "deleteUndone"} << 0;
    QTest::newRow("insertion undone") << QStringList{"insertUndone"} << -1;
    QTest::newRow("insertion undone, redone") << QStringList{"insertUndone", "insertRedone"} << 0;
    QTest::newRow("deleted twice") << QStringList{"deleted", "deleted"} << 2;
    QTest::newRow("undo without deletion") << QStringList{"deleteUndone"} << 0;
    QTest::newRow("deleted, then insertion undone") << QStringList{"deleted", "insertUndone"} << 1;
}

void TestItemDetail::deletionCounts()
{
    QFETCH(QStringList, news);
    QFETCH(int, count);
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100, QStringLiteral("Před"));
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    // The last branch takes every word not named before it, so a new kind of news in the data
    // needs a branch of its own.
    for (const QString &n : news) {
        if (n == QLatin1String("deleted"))
            detail->itemDeleted(id);
        else if (n == QLatin1String("deleteUndone"))
            detail->itemDeleteUndone(id);
        else if (n == QLatin1String("insertUndone"))
            detail->itemInsertUndone(id);
        else
            detail->itemInsertRedone(id);
    }
    QCOMPARE(detail->currentEntry()->data->removedCount, count);
    // Any count other than zero blocks reuse, the negative one included.
    QCOMPARE(detail->canBeReused(), count == 0);
    // A present item hears of its new name; a removed one does not.
    detail->itemNameChanged(id, QStringLiteral("Po"));
    QCOMPARE(detail->currentEntry()->data->name, count == 0 ? QStringLiteral("Po") : QStringLiteral("Před"));
    delete detail.data();
}

void TestItemDetail::singleEntryHidesPaging()
{
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QVERIFY(!detail->button("butPrev")->isVisible());
    QVERIFY(!detail->button("butNext")->isVisible());
    // The key must do nothing as well: with a single entry there is nowhere to page to, not even
    // round to the same entry.
    QTest::keyClick(detail, Qt::Key_Right);
    QTest::qWait(0);
    QCOMPARE(detail->currentIndex(), 0);
    delete detail.data();
}

void TestItemDetail::geometryRestoredOnReopen()
{
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> first = openTargets({{ref(id, 0)}});
    first->show();
    QVERIFY(QTest::qWaitForWindowExposed(first));
    first->setGeometry(QRect(40, 50, 260, 180));
    // Read back instead of using the rectangle above, because the window may not take the wished
    // size exactly.
    const QRect left = first->geometry();
    // Closing stores the geometry and the window is then deleted through the event loop. The wait
    // makes sure that the second window is a new one and not the first shown again.
    first->close();
    QVERIFY(vqtest::waitUntil([&] { return first.isNull(); }));
    // The geometry is kept under the ids of the items shown, so another window for the same item
    // finds it.
    QVERIFY(!window->detailGeometry({id}).isEmpty());
    QPointer<ShowItemDetail> again = openTargets({{ref(id, 0)}});
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again));
    QCOMPARE(again->geometry(), left);
    QVERIFY(again->isSized());
    delete again.data();
}

void TestItemDetail::firstFittingEnlargesByHalf()
{
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    // The enlarged picture needs this much room. Checking it first makes a screen that is too
    // small fail with the allowed size in the message, not with a timeout below.
    QVERIFY2(detail->maxContentWidth() >= 312 && detail->maxContentHeight() >= 162,
             qPrintable(QStringLiteral("allowed %1 x %2").arg(detail->maxContentWidth()).arg(detail->maxContentHeight())));
    const vq::ShowItemDetailData *data = detail->currentEntry()->data;
    // The picture of 200 x 100 grows by half to 300 x 150. The fitting may come after the window
    // is exposed, hence the wait.
    QVERIFY(vqtest::waitUntil([&] { return data->shownWidth == 300 && data->shownHeight == 150; }));
    delete detail.data();
}

void TestItemDetail::toolReachesOpenWindows()
{
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    // The window joins the tool bar's clients when it is made; it has not been shown here.
    QVERIFY(window->graphicsToolBarObj->toolClients().contains(detail.data()));
    window->graphicsToolBarObj->selectTool(9);
    QCOMPARE(detail->currentEntry()->scene->drawingMode(), qint8(-1));
    window->graphicsToolBarObj->selectTool(0);
    delete detail.data();
    // The window must sign off when it is deleted, or the tool bar would tell a dead object about
    // the next tool.
    QVERIFY(window->graphicsToolBarObj->toolClients().isEmpty());
}

// An empty size means that no caption is shown. This is expected for an empty text, for a height
// of 4 and for a text that does not fit the given room.
void TestItemDetail::captionDroppedWhenTooLow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<int>("maxHeight");
    QTest::addColumn<bool>("empty");
    QTest::newRow("empty text") << "" << 300 << 100 << true;
    QTest::newRow("below 5 pixels") << "Most" << 300 << 4 << true;
    // Each of the 400 letters is replaced by a word, which gives 2400 characters for a space of 40
    // x 8 pixels.
    QTest::newRow("too long for six pixels") << QString(400, QLatin1Char('x')).replace(QLatin1Char('x'), "slovo ")
                                             << 40 << 8 << true;
    QTest::newRow("fits") << "Most přes řeku" << 400 << 100 << false;
}

void TestItemDetail::captionDroppedWhenTooLow()
{
    QFETCH(QString, text);
    QFETCH(int, maxWidth);
    QFETCH(int, maxHeight);
    QFETCH(bool, empty);
    // Filled in by captionBlock() with the font size it chose; it means something only when the
    // returned size is not empty.
    int fontPixels = 0;
    const QSize size = ShowItemDetail::captionBlock(1.0, fontPixels, text, maxWidth, maxHeight);
    QCOMPARE(size.isEmpty(), empty);
    if (!empty) {
        QVERIFY(size.width() <= maxWidth && size.height() <= maxHeight);
        // Six pixels is the smallest font a caption may get; where that does not fit, the caption
        // is dropped.
        QVERIFY(fontPixels >= 6);
        // The narrowest width that keeps the height.
        QVERIFY(ShowItemDetail::captionHeight(text, fontPixels, size.width() - 1) > size.height()
                || size.width() == ShowItemDetail::captionSize(text, fontPixels).width());
    }
}

void TestItemDetail::captionIsPlainText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("bold markup") << "<b>Tučně</b>";
    // Rendered as markup this would claim about 500 x 400 pixels, far from the room of one line of
    // text.
    QTest::newRow("a picture tag") << "<img src=\"file:///tmp/none.png\" width=\"500\" height=\"400\">";
}

// A name is shown as written: markup in it is neither rendered nor loads
// anything, so the caption's lines hold the whole text.
void TestItemDetail::captionIsPlainText()
{
    QFETCH(QString, name);
    const int fontPixels = 20;
    // The same text with "=" (as wide as the angle brackets in the usual
    // fonts) in place of the angle brackets is plain in any case: the
    // caption takes about its room.
    QString bracketed = name;
    bracketed.replace(QLatin1Char('<'), QLatin1Char('=')).replace(QLatin1Char('>'), QLatin1Char('='));
    const QSize size = ShowItemDetail::captionSize(name, fontPixels);
    const QSize plain = ShowItemDetail::captionSize(bracketed, fontPixels);
    const QString seen = QStringLiteral("%1 x %2 for %3 x %4").arg(size.width()).arg(size.height())
                             .arg(plain.width()).arg(plain.height());
    // The two texts differ in some glyphs, so a quarter of the size is allowed as a difference.
    // Bold text without its tags would be much narrower than that.
    QVERIFY2(qAbs(size.width() - plain.width()) <= plain.width() / 4, qPrintable(seen));
    QVERIFY2(qAbs(size.height() - plain.height()) <= plain.height() / 4, qPrintable(seen));
    int shownPixels = 0;
    const QSize block = ShowItemDetail::captionBlock(1.0, shownPixels, name, 2000, 200);
    const QSize plainBlock = ShowItemDetail::captionBlock(1.0, shownPixels, bracketed, 2000, 200);
    // The block must also have a height, since a dropped caption would say nothing about how the
    // name is read.
    QVERIFY2(block.height() > 0 && qAbs(block.height() - plainBlock.height()) <= plainBlock.height() / 4,
             qPrintable(QStringLiteral("%1 for %2").arg(block.height()).arg(plainBlock.height())));
}

// The address ends up inside a script as a string literal. A quote in it must not end the literal,
// and a backslash before a quote must be escaped too, or it would use up the escape meant for the
// quote.
void TestItemDetail::mathJaxLoaderIsOneString_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "file:///opt/mathjax/MathJax.js?config=VQ";
    QTest::newRow("double quote") << "file:///opt/a\"b/MathJax.js";
    QTest::newRow("backslash") << "file:///opt/a\\\"b/MathJax.js";
}

void TestItemDetail::mathJaxLoaderIsOneString()
{
    QFETCH(QString, url);
    QWebPage page;
    page.mainFrame()->setHtml(QStringLiteral("<html><head></head><body></body></html>"));
    // Running the loader in a real page tests the script as JavaScript reads it, not just its
    // text.
    page.mainFrame()->evaluateJavaScript(vq::ShowItemDetailWVI::mathJaxLoader(url));
    // Exactly one script element shows that the loader ran to its end. getAttribute() gives the
    // address as it was set, not resolved, so it can be compared character by character.
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("document.head.getElementsByTagName('script').length")).toInt(), 1);
    QCOMPARE(page.mainFrame()->evaluateJavaScript(QStringLiteral("document.head.lastChild.getAttribute('src')")).toString(), url);
}

// TITLE stands for the folder of the open title, which is known only at run time; the test puts
// the real path in.
void TestItemDetail::textViewIsConfined_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("picture of the title") << "TITLE/images/a.png" << true;
    QTest::newRow("outside the title") << "/etc/passwd" << false;
    QTest::newRow("escape by dots") << "TITLE/../outside.png" << false;
    QTest::newRow("web") << "http://example.com/a.png" << false;
    QTest::newRow("secure web") << "https://example.com/a.png" << false;
}

void TestItemDetail::textViewIsConfined()
{
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    dir->writePicture(QStringLiteral("images/a.png"), 10, 10);
    const QString folder = QFileInfo(title->fileName()).absolutePath();
    // The five characters of TITLE are cut off and the folder is put in their place, so
    // TITLE/../outside.png keeps its dots and points beside the folder.
    if (url.startsWith(QLatin1String("TITLE")))
        url = QUrl::fromLocalFile(folder + url.mid(5)).toString();
    else if (url.startsWith(QLatin1Char('/')))
        url = QUrl::fromLocalFile(url).toString();
    vq::ShowItemDetailWVI view;
    // The cast gives null if the view's page uses a plain network manager, so this also checks
    // that the view installs the confined one.
    auto *manager = qobject_cast<vq::ConfinedNetworkAccessManager *>(view.page()->networkAccessManager());
    QVERIFY(manager);
    // Only the decision is asked for; no request is sent, so the web rows need no network.
    QCOMPARE(manager->allows(QNetworkAccessManager::GetOperation, QUrl(url)), allowed);
}

// In touch mode the window switches to tool 6 while it is open and its buttons grow from 30 to 48
// pixels. On the desktop the tool stays as it was.
void TestItemDetail::touchModeTakesHandTool_data()
{
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("toolBefore");
    QTest::addColumn<int>("toolWhileOpen");
    QTest::addColumn<int>("buttonSide");
    QTest::newRow("desktop") << false << 3 << 3 << 30;
    QTest::newRow("touch, pen before") << true << 3 << 6 << 48;
    QTest::newRow("touch, select before") << true << 0 << 6 << 48;
}

void TestItemDetail::touchModeTakesHandTool()
{
    QFETCH(bool, touch);
    QFETCH(int, toolBefore);
    QFETCH(int, toolWhileOpen);
    QFETCH(int, buttonSide);
    // The flag is a global preference, so its former value is kept and written back at the end.
    const bool before = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    // Set before the window is made, which picks its tool and button sizes by it.
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, touch);
    window->graphicsToolBarObj->selectTool(toolBefore);
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    // Two entries, so that the window has something to page to and its next button can be
    // measured.
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}, {ref(id, 0), ref(40, 2)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    QCOMPARE(window->graphicsToolBarObj->tool(), toolWhileOpen);
    QCOMPARE(detail->button("butNext")->size(), QSize(buttonSide, buttonSide));
    QCOMPARE(detail->isSizeGripEnabled(), !touch);
    delete detail.data();
    // Deleting the window gives the earlier tool back, be it 3 or 0. The check has to come before
    // the reset to tool 0 below, which would hide a tool left behind.
    QCOMPARE(window->graphicsToolBarObj->tool(), toolBefore);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, before);
    window->graphicsToolBarObj->selectTool(0);
}

void TestItemDetail::copyWithoutSvgTextKeepsClipboard()
{
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    // A known text marks the clipboard, so that both overwriting and clearing it would be noticed.
    QApplication::clipboard()->setText(QStringLiteral("předtím"));
    QTest::keyClick(detail, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("předtím"));
    delete detail.data();
}

// The copy of an SVG text item in the item detail window takes clicks on
// its regions and shows its tool tip, as the page's item does.
void TestItemDetail::svgTextCopyActsLikeThePage()
{
    // The web item points to index.html, and with a SVGTEXT file in the same folder it is loaded
    // as an SVG text item. Both files must exist before the items are loaded.
    QVERIFY(!dir->writeFile(QStringLiteral("swf/t/index.html"), "<html></html>").isEmpty());
    QVERIFY(!dir->writeFile(QStringLiteral("swf/t/SVGTEXT"), vqtest::svgTextOfLines({QStringLiteral("ab")})).isEmpty());
    const int id = addRow(QStringLiteral("web"), QStringLiteral("swf/t/index.html"));
    vqtest::execSql(QStringLiteral("update items set name = 'Text' where id = ?"), {id});
    vq::FreeHandScene scene;
    // Loads the item into a bare scene, so the copy can be looked at without opening a window.
    vq::ShowItemDetailItems items({id});
    items.loadInto(&scene);
    vq::SvgTextItem *copy = nullptr;
    for (QGraphicsItem *item : scene.items())
        if (auto *text = dynamic_cast<vq::SvgTextItem *>(item))
            copy = text;
    // If the item was loaded as anything but SVG text, the search finds nothing and the test ends
    // here.
    QVERIFY(copy);
    QCOMPARE(copy->fixed, 0);
    // The tool tip is the item's name, which was written to the row before loading.
    QCOMPARE(copy->toolTip(), QStringLiteral("Text"));
    QCOMPARE(copy->acceptedMouseButtons(), Qt::MouseButtons(Qt::LeftButton));
}

void TestItemDetail::selectToolPansOnlyWhenScrollable_data()
{
    QTest::addColumn<int>("zoomSteps");
    QTest::addColumn<bool>("pans");
    QTest::newRow("fitted: no scroll bars") << 0 << false;
    // Eight steps of the fourth root of two make a zoom of 4, well beyond what the window can show
    // without scroll bars.
    QTest::newRow("zoomed in: scroll bars") << 8 << true;
}

void TestItemDetail::selectToolPansOnlyWhenScrollable()
{
    QFETCH(int, zoomSteps);
    QFETCH(bool, pans);
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    detail->show();
    QVERIFY(QTest::qWaitForWindowExposed(detail));
    for (int i = 0; i < zoomSteps; ++i)
        detail->zoomIn();
    QGraphicsView *view = detail->currentEntry()->view;
    // The scroll bars follow the new zoom only after the view is laid out again, so the test waits
    // for the state it needs before pressing.
    QVERIFY(vqtest::waitUntil([&] {
        return view->horizontalScrollBar()->isVisible() == pans;
    }));
    // With nothing to scroll the hand button is disabled too, so the button and the select tool
    // agree on when the view can be moved.
    QCOMPARE(detail->button("butHand")->isEnabled(), pans);
    const QPoint at = view->viewport()->rect().center();
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Pressing in a scrollable view turns hand dragging on in the view and in the scene alike;
    // otherwise the press leaves both alone.
    QCOMPARE(view->dragMode() == QGraphicsView::ScrollHandDrag, pans);
    QCOMPARE(detail->currentEntry()->scene->isHandDragging(), pans);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // Dragging lasts only while the button is held, so after the release both the view and the
    // scene are back to normal.
    QCOMPARE(view->dragMode(), QGraphicsView::NoDrag);
    QVERIFY(!detail->currentEntry()->scene->isHandDragging());
    delete detail.data();
}

void TestItemDetail::colourChangeLeavesPicture_data()
{
    QTest::addColumn<bool>("brush");
    QTest::newRow("brush colour") << true;
    QTest::newRow("pen colour") << false;
}

void TestItemDetail::colourChangeLeavesPicture()
{
    QFETCH(bool, brush);
    const int id = addPicture(QStringLiteral("images/a.png"), 200, 100);
    QPointer<ShowItemDetail> detail = openTargets({{ref(id, 0)}});
    // The key changes whenever a pixmap is replaced or painted on, so an equal key afterwards
    // proves that the picture was not loaded again.
    const qint64 picture = detail->currentEntry()->data->pixmap.cacheKey();
    if (brush)
        detail->itemBrushColorChanged(id, QStringLiteral("#ff00ff00"));
    else
        detail->itemPenColorChanged(id, QStringLiteral("#ff00ff00"));
    QCOMPARE(detail->currentEntry()->data->pixmap.cacheKey(), picture);
    // Only the colour that was reported is compared, and it must be stored as the same text it
    // came in.
    QCOMPARE(brush ? detail->currentEntry()->data->brushColor : detail->currentEntry()->data->penColor,
             QStringLiteral("#ff00ff00"));
    // A new source is loaded at once.
    dir->writePicture(QStringLiteral("images/b.png"), 120, 90);
    detail->itemSourceChanged(id, false, QStringLiteral("images/b.png"), QString());
    QCOMPARE(detail->currentEntry()->data->pixmap.size(), QSize(120, 90));
    delete detail.data();
}

QTEST_MAIN(TestItemDetail)
#include "tst_itemdetail.moc"
