// The picture of a jump's target page beside the pointer: which picture a
// target page gives, where the popup goes near the screen edges, and how
// hovering, leaving and clearing the page start and end it.
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/UserCredentials.h"
#include "items/JumpItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "../titledb/SqliteCli.h"

#include <QApplication>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// Sheet ords of the pages the test title holds.
enum Ord {
    // init() inserts the pages with id equal to ord, so these numbers also serve where a page id
    // is wanted, as in the setPagePreview() calls there.
    startOrd = 1,
    videoOrd = 2,      // category 3 with a stored preview as well
    exerciseOrd = 3,   // an exercise: two web items, only the second template has a picture
    storedOrd = 4,     // a stored preview of 400 x 200
    plainOrd = 5,      // no picture at all
    escapingOrd = 6,   // an exercise whose web item points out of the title
    animOrd = 7,       // category 4
    // init() stops at ord 7, so a lookup of 9 finds no row.
    missingOrd = 9     // no page
};

// Images of different formats compare as unequal, so both sides of a comparison are brought to one
// format first.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The expected picture is scaled by the same rule and the same smooth mode as the popup's, so that
// the pixels can be compared exactly. Fitting into 120 x 120 turns 400 x 200 into 120 x 60.
QPixmap shownAs(const QString &resource)
{
    return QPixmap(resource).scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

// Each test function and each data row runs between its own init() and cleanup(), so all get a
// fresh title file, view and scene. The tests then add jumps, send them hover and help events, and
// read the popup and the preview target back from the scene.
class TestJumpPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void picture_data();
    void picture();
    void popupPosition_data();
    void popupPosition();
    void helpShowsPopupOnce();
    void noPictureFallsBackToToolTip_data();
    void noPictureFallsBackToToolTip();
    void hoverSetsAndLeaveClears();
    void otherJumpLeavingKeepsPopup();
    void targetThatIsNoNumber();
    void jumpLeavingTheScene_data();
    void jumpLeavingTheScene();

private:
    vq::JumpItem *addJump(int id, const QString &target, const QPoint &at);
    void hover(QGraphicsItem *item, QEvent::Type type);
    void help(const QPointF &scenePos);

    // Owns the temporary folder. The title file lies in it, so it is released after the title
    // object is deleted.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    QGraphicsView *view = nullptr;
    vq::VarnelScene *scene = nullptr;
};

// The order matters: the title file is made and closed, filled with rows by the command line tool,
// and only then opened as the title the scene works with.
void TestJumpPreview::init()
{
    dir.reset(new vqtest::TempTitleDir);
    vq::MainWindow *window = vq::MainWindow::instance();
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::setCurrentUser(vq::UserCredentials());
    window->setCurrentUserLogin(QString());
    vq::FileDocument doc;
    doc.name = QStringLiteral("Skoky");
    doc.width = 400;
    doc.height = 300;
    {
        // The block ends this object before the tool writes to the same file.
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // The web items name these files relative to the title's folder. The names matter here:
    // picture_data() expects prev_tmpl99.png for the page that uses tmpl99.html.
    dir->writeFile(QStringLiteral("swf/a/tmpl98.html"), "<html></html>");
    dir->writeFile(QStringLiteral("swf/b/tmpl99.html"), "<html></html>");
    // The same page once more outside the title's folder.
    QVERIFY(!vqtest::writeFileAt(dir->path() + QStringLiteral("/../outside/tmpl99.html"), "<html></html>")
                 .isEmpty());
    // The page made along with the file is deleted first, so that ids 1 to 7 are free. Page 6 uses
    // the same template name as item 32 of page 3, so only its place outside the folder can make
    // the two results differ.
    const vqtest::CliResult filled = vqtest::sqliteCli(
        dir->titlePath(),
        QStringLiteral(
            "delete from pages;"
            "insert into pages(id, doc_id, ord, cat_id, exc) values(1, 1, 1, 0, 0), (2, 1, 2, 3, 0), "
            "(3, 1, 3, 0, 1), (4, 1, 4, 0, 0), (5, 1, 5, 0, 0), (6, 1, 6, 0, 1), (7, 1, 7, 4, 0);"
            "insert into items(id, pg_id, type, left, top, width, height, src, layer) values"
            "(31, 3, 'web', 0, 0, 100, 100, 'swf/a/tmpl98.html', 3),"
            "(32, 3, 'web', 0, 0, 100, 100, 'swf/b/tmpl99.html', 3),"
            "(61, 6, 'web', 0, 0, 100, 100, '../outside/tmpl99.html', 3);"));
    QVERIFY2(filled.ok, qPrintable(filled.err));
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    // Twice as wide as high, so the 120 pixel limit works on the width: 400 becomes 120 and 200
    // becomes 60.
    QImage wide(400, 200, QImage::Format_ARGB32);
    wide.fill(Qt::darkCyan);
    QVERIFY(title->setPagePreview(4, QPixmap::fromImage(wide)));
    // A square picture on the page of category 3. The category picture is expected at 120 x 90, so
    // showing this one instead would fail on the size already.
    QImage small(50, 50, QImage::Format_ARGB32);
    small.fill(Qt::green);
    QVERIFY(title->setPagePreview(2, QPixmap::fromImage(small)));
    view = new QGraphicsView;
    // The view is larger than the 400 x 300 page, which would otherwise be centred in it.
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->resize(520, 420);
    scene = new vq::VarnelScene(view, 400, 300, nullptr, nullptr, 0, QString(), 50);
    view->setScene(scene);
    view->show();
    // The tests map scene points to screen points through the viewport, so the window has to be up
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(view, vqtest::waitMs));
}

// The view goes while the title still exists, and openTitle is set to null before the title is
// deleted, so that nothing can reach a deleted title through it. The outside folder is not within
// the temporary one and is removed by hand, while dir can still give the path.
void TestJumpPreview::cleanup()
{
    delete view;
    view = nullptr;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    QDir(dir->path() + QStringLiteral("/../outside")).removeRecursively();
    dir.reset();
    // Popups scheduled for deletion go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The jump is 32 x 32, so one placed at (20, 20) has its centre at (36, 36), the point many tests
// pass to help(). The scene owns the item once it is added.
vq::JumpItem *TestJumpPreview::addJump(int id, const QString &target, const QPoint &at)
{
    vq::FileItem row;
    row.id = id;
    row.pgId = 1;
    row.type = QStringLiteral("jump");
    row.src = target;
    row.left = at.x();
    row.top = at.y();
    row.width = 32;
    row.height = 32;
    row.layer = 112;
    auto *jump = new vq::JumpItem(view, row);
    scene->addItem(jump);
    return jump;
}

// The event goes straight to the given item, whatever lies under the real mouse pointer. That also
// lets a test send a leave to a jump that was never entered.
void TestJumpPreview::hover(QGraphicsItem *item, QEvent::Type type)
{
    QGraphicsSceneHoverEvent event(type);
    event.setScenePos(item->sceneBoundingRect().center());
    event.setPos(item->boundingRect().center());
    event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(event.scenePos())));
    scene->sendEvent(item, &event);
}

// Sent to the scene rather than to an item, because the scene chooses between the popup and a tool
// tip. The screen position counts too: the popup is placed from it.
void TestJumpPreview::help(const QPointF &scenePos)
{
    QGraphicsSceneHelpEvent event(QEvent::GraphicsSceneHelp);
    event.setScenePos(scenePos);
    event.setScreenPos(view->viewport()->mapToGlobal(view->mapFromScene(scenePos)));
    QApplication::sendEvent(scene, &event);
}

// --- which picture a target page gives

void TestJumpPreview::picture_data()
{
    QTest::addColumn<int>("ord");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::newRow("video category before the stored preview")
        << int(videoOrd) << ":/prev/resources/images/prev_video.png" << QSize(120, 90);
    QTest::newRow("animation category") << int(animOrd) << ":/prev/resources/images/prev_anim.png" << QSize(120, 90);
    // Item 31 with tmpl98 comes first and has no picture, so the search must go on to item 32
    // instead of giving up.
    QTest::newRow("exercise: the first template with a picture")
        << int(exerciseOrd) << ":/prev/resources/images/prev_tmpl99.png" << QSize(120, 48);
    // No resource is named, so picture() checks only the size for this row.
    QTest::newRow("stored 400 x 200") << int(storedOrd) << QString() << QSize(120, 60);
}

// The target is set directly on the scene, without a hover, so a failure here concerns the choice
// of picture and not the hover handling. The id 100 is that of the jump just added.
void TestJumpPreview::picture()
{
    QFETCH(int, ord);
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    addJump(100, QString::number(ord), QPoint(20, 20));
    scene->setPreviewTarget(100, ord);
    help(QPointF(36, 36));
    QLabel *popup = scene->previewPopupLabel();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(popup->pixmap(Qt::ReturnByValue).size(), size);
    if (!resource.isEmpty())
        QCOMPARE(imageOf(popup->pixmap(Qt::ReturnByValue)), imageOf(shownAs(resource)));
}

// --- where the popup goes

void TestJumpPreview::popupPosition_data()
{
    // The popup is expected at the pointer's x and 16 pixels below its y. Flipped left, x is the
    // pointer minus width plus 1: 750 - 120 + 1 = 631. Flipped up, y is the pointer minus 15 minus
    // height: 525 - 15 - 60 = 450.
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("expected");
    const QRect screen(0, 0, 800, 600);
    QTest::newRow("right of and below") << QPoint(100, 100) << QSize(120, 60) << screen << QPoint(100, 116);
    // The popup covers the pixels 680 to 799, just inside a screen 800 wide.
    QTest::newRow("last pixel still fits") << QPoint(680, 100) << QSize(120, 60) << screen << QPoint(680, 116);
    // The popup's right edge lies under the pointer.
    QTest::newRow("right edge: flipped left") << QPoint(750, 100) << QSize(120, 60) << screen << QPoint(631, 116);
    QTest::newRow("bottom fits") << QPoint(100, 524) << QSize(120, 60) << screen << QPoint(100, 540);
    // The popup's bottom lies 15 pixels clear above the pointer.
    QTest::newRow("bottom edge: flipped up") << QPoint(100, 525) << QSize(120, 60) << screen << QPoint(100, 450);
    QTest::newRow("corner: both") << QPoint(790, 590) << QSize(120, 90) << screen << QPoint(671, 485);
    // Flipping would give x = -69 and y = -45, both off the screen, so the popup stays right of
    // and below the pointer although it overhangs there.
    QTest::newRow("no room either way")
        << QPoint(50, 30) << QSize(120, 60) << QRect(0, 0, 100, 80) << QPoint(50, 46);
    // The limit is the screen's own right edge, 1024 + 900 = 1924, and not its width. A popup from
    // 1900 would reach 2020, so it flips to 1781.
    QTest::newRow("second screen") << QPoint(1900, 100) << QSize(120, 60) << QRect(1024, 0, 900, 700)
                                   << QPoint(1781, 116);
}

// The available area is passed in, so the rows hold whatever screen the test runs on.
void TestJumpPreview::popupPosition()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QFETCH(QRect, available);
    QFETCH(QPoint, expected);
    QCOMPARE(vq::FreeHandScene::previewPopupPosition(pointer, size, available), expected);
}

// A second help event on the same jump, a few pixels further, must neither make a new popup nor
// move the first one.
void TestJumpPreview::helpShowsPopupOnce()
{
    addJump(100, QString::number(storedOrd), QPoint(20, 20));
    scene->setPreviewTarget(100, storedOrd);
    help(QPointF(36, 36));
    // A guarded pointer turns null if the label is deleted, so a replaced popup cannot pass as the
    // same one.
    QPointer<QLabel> first = scene->previewPopupLabel();
    QVERIFY(first);
    const QPoint screenPos = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(36, 36)));
    QCOMPARE(first->pos(), vq::FreeHandScene::previewPopupPosition(screenPos, QSize(120, 60)));
    help(QPointF(40, 40));
    QCOMPARE(scene->previewPopupLabel(), first.data());
    QCOMPARE(first->pos(), vq::FreeHandScene::previewPopupPosition(screenPos, QSize(120, 60)));
}

void TestJumpPreview::noPictureFallsBackToToolTip_data()
{
    QTest::addColumn<int>("ord");
    QTest::newRow("page without picture") << int(plainOrd);
    QTest::newRow("no page at that ord") << int(missingOrd);
    QTest::newRow("exercise item outside the title") << int(escapingOrd);
    // -1 is also what the scene reports when no target is set, so this target can give no picture
    // of its own.
    QTest::newRow("previous page") << -1;
}

void TestJumpPreview::noPictureFallsBackToToolTip()
{
    QFETCH(int, ord);
    vq::JumpItem *jump = addJump(100, QString::number(ord), QPoint(20, 20));
    // The tool tip belongs to the item under the point once its icon is
    // drawn, also under the page's free-hand drawing.
    QVERIFY(scene->freeHandItem());
    // The icon is not there at once after the jump is added, and the tool tip depends on it.
    VQ_WAIT_VERIFY(!jump->pixmap().isNull(), QStringLiteral("no icon yet"));
    scene->setPreviewTarget(100, ord);
    help(QPointF(36, 36));
    QVERIFY(!scene->previewPopupLabel());
    QVERIFY(!jump->toolTip().isEmpty());
    QCOMPARE(QToolTip::text(), jump->toolTip());
    // A tool tip left on the screen could be taken for the next row's.
    QToolTip::hideText();
}

// --- hovering

void TestJumpPreview::hoverSetsAndLeaveClears()
{
    vq::JumpItem *jump = addJump(100, QString::number(storedOrd), QPoint(20, 20));
    hover(jump, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(scene->previewTargetItem(), 100);
    QCOMPARE(scene->previewTargetOrd(), int(storedOrd));
    help(jump->sceneBoundingRect().center());
    QPointer<QLabel> popup = scene->previewPopupLabel();
    QVERIFY(popup);
    hover(jump, QEvent::GraphicsSceneHoverLeave);
    QVERIFY(!scene->previewPopupLabel());
    QCOMPARE(scene->previewTargetItem(), -1);
    QCOMPARE(scene->previewTargetOrd(), -1);
    // The scene drops its pointer at once, but the label itself is deleted later. Without the
    // event loop running, that deletion has to be pushed through here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popup.isNull());
}

// A leave ends the preview only if it comes from the jump that set it. Here 101 leaves while 100
// is the target.
void TestJumpPreview::otherJumpLeavingKeepsPopup()
{
    vq::JumpItem *jump = addJump(100, QString::number(storedOrd), QPoint(20, 20));
    vq::JumpItem *other = addJump(101, QString::number(videoOrd), QPoint(200, 20));
    hover(jump, QEvent::GraphicsSceneHoverEnter);
    help(jump->sceneBoundingRect().center());
    QVERIFY(scene->previewPopupLabel());
    hover(other, QEvent::GraphicsSceneHoverLeave);
    QVERIFY(scene->previewPopupLabel());
    QCOMPARE(scene->previewTargetItem(), 100);
}

// A target text that cannot be read as a number sets no target at all, so the help event that
// follows finds nothing to show.
void TestJumpPreview::targetThatIsNoNumber()
{
    vq::JumpItem *jump = addJump(100, QStringLiteral("dál"), QPoint(20, 20));
    hover(jump, QEvent::GraphicsSceneHoverEnter);
    QCOMPARE(scene->previewTargetItem(), -1);
    help(jump->sceneBoundingRect().center());
    QVERIFY(!scene->previewPopupLabel());
}

void TestJumpPreview::jumpLeavingTheScene_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("page cleared") << "clear";
    QTest::newRow("item deleted") << "delete";
    QTest::newRow("item taken off the page") << "remove";
}

// No leave event is sent here: the jump's going must end the preview by itself in all three cases.
// Otherwise the popup would stay up for an item that is gone.
void TestJumpPreview::jumpLeavingTheScene()
{
    QFETCH(QString, how);
    vq::JumpItem *jump = addJump(100, QString::number(storedOrd), QPoint(20, 20));
    hover(jump, QEvent::GraphicsSceneHoverEnter);
    help(jump->sceneBoundingRect().center());
    QPointer<QLabel> popup = scene->previewPopupLabel();
    QVERIFY(popup);
    if (how == QLatin1String("clear")) {
        scene->clear();
    } else if (how == QLatin1String("delete")) {
        delete jump;
    } else {
        scene->removeItem(jump);
    }
    QVERIFY(!scene->previewPopupLabel());
    QCOMPARE(scene->previewTargetItem(), -1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(popup.isNull());
    // Taking an item off the scene hands it back to the caller. The other two ways have already
    // deleted it, so a delete here would be a second one.
    if (how == QLatin1String("remove"))
        delete jump;
}

// Makes the application object and runs the slots. The class is declared in a source file, so its
// generated meta-object code is included below.
QTEST_MAIN(TestJumpPreview)
#include "tst_jumppreview.moc"
