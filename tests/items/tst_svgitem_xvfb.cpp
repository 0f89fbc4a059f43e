// SVG items in the program's main window: the drawing drawn by the web
// engine at its natural size and scaled to the row, pulled to the page's
// corner once, clicks that run the row's script, the selection frame, a
// hostile drawing that reaches nothing, and the property dialog's import.
#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "items/ItemGroup.h"
#include "items/SVGItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ImageFunctions.h"

#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

#include <memory>

namespace {

// Makes the folder chain first, since QFile::open creates no directories. A failed mkpath, a
// failed open or a short write gives false, which the callers turn into a test failure with
// QVERIFY. An existing file of that name is overwritten.
bool writeSvg(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Its natural size is what the scaling checks count on: a row of 400 x 100 showing it needs the
// factors 2 and 1.
const QByteArray drawing200x100(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
    "<rect width=\"200\" height=\"100\" fill=\"#c00\"/></svg>");

} // namespace

// The tests share one title window, opened once. A typical test writes a drawing into the title's
// folder, inserts a row for it into the items table, builds an SVGItem from the row read back, and
// then drives the item with synthetic mouse events, direct paint calls or an answered dialog.
// Database rows last for one test or data row only; the window, the page and the id counter last
// for the whole run.
class TestSvgItemXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void scaledToRow();
    void pulledToCornerOnce();
    void clickRunsScript_data();
    void clickRunsScript();
    void doubleClickRunsScriptWithoutHandles();
    void clickThatTurnsThePage_data();
    void clickThatTurnsThePage();
    void dashedFrameOutsideGroupsOnly();
    void hostileDrawingLoadsNothing();
    void dialogImportsChosenFile();
    void fetchedFileShowsChecker();
    void dialogReplacesFileBeingFetched();
    void dialogWithoutItem();
    void drawingOfHomeCopyTitle_data();
    void drawingOfHomeCopyTitle();

private:
    std::unique_ptr<vq::SVGItem> makeItem(const QString &src, const QRect &geometry,
                                          const QString &script = QString());
    void mouse(QGraphicsItem *item, QEvent::Type type, const QPoint &press, const QPoint &at);

    // Only ever counted up, also across cleanup(), so no two rows of a run share an id.
    int nextId = 300;
    // The page that was active when the title was opened; the rows the tests insert belong to it.
    int page = 0;
};

void TestSvgItemXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("svg"), QStringLiteral("Svg"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
}

// Runs after each test and each data row. Items held by a test's local pointers are already
// destroyed by then, so no live item loses its row here.
void TestSvgItemXvfb::cleanup()
{
    vqtest::execSql(QStringLiteral("delete from items"));
}

// The row goes through the database so that the item is built from what getItem() reads back. The
// returned pointer owns the item although the scene holds it too: a QGraphicsItem takes itself out
// of its scene when destroyed. The pointer must therefore go before the window's scene does, as it
// does when it is local to a test.
std::unique_ptr<vq::SVGItem> TestSvgItemXvfb::makeItem(const QString &src, const QRect &geometry,
                                                       const QString &script)
{
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, script, "
                                   "created_by) values(?, ?, 'svg', ?, ?, ?, ?, 10, ?, ?, 'ucitel')"),
                    {id, page, geometry.x(), geometry.y(), geometry.width(), geometry.height(), src, script});
    std::unique_ptr<vq::SVGItem> item(new vq::SVGItem(window->view(), vq::VarnelFile::getItem(id), false, 0));
    window->view()->scene()->addItem(item.get());
    return item;
}

// Sends one left-button event straight to the item, without the scene's own search for the item
// under the mouse. The same numbers serve as screen and scene coordinates, so a distance on the
// screen equals one in the scene. The press point goes into every event, because a release is
// judged by how far it lies from the press.
void TestSvgItemXvfb::mouse(QGraphicsItem *item, QEvent::Type type, const QPoint &press, const QPoint &at)
{
    QGraphicsSceneMouseEvent event(type);
    event.setButton(Qt::LeftButton);
    // buttons() tells what is still held after the event, so a release has none, while button()
    // still names the one that caused it.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event.setButtonDownScreenPos(Qt::LeftButton, press);
    event.setButtonDownScenePos(Qt::LeftButton, QPointF(press));
    // Item coordinates differ from scene ones by the item's position and scale, so they are mapped
    // and not copied.
    event.setButtonDownPos(Qt::LeftButton, item->mapFromScene(QPointF(press)));
    event.setScreenPos(at);
    event.setScenePos(QPointF(at));
    event.setPos(item->mapFromScene(QPointF(at)));
    item->scene()->sendEvent(item, &event);
}

// The bounding box stays at the drawing's natural 200 x 100 and the transform alone does the
// stretching: 400 / 200 = 2 across and 100 / 100 = 1 down. Mapped to the scene, the box is the
// row's rectangle again.
void TestSvgItemXvfb::scaledToRow()
{
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/obdelnik.svg"), drawing200x100));
    auto item = makeItem(QStringLiteral("images/obdelnik.svg"), QRect(10, 10, 400, 100));
    QCOMPARE(item->boundingRect().size(), QSizeF(200, 100));
    QCOMPARE(item->transform().m11(), 2.0);
    QCOMPARE(item->transform().m22(), 1.0);
    QCOMPARE(item->mapToScene(item->boundingRect()).boundingRect(), QRectF(10, 10, 400, 100));
}

void TestSvgItemXvfb::pulledToCornerOnce()
{
    // The body's margin puts the drawing 8 pixels into the page.
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/roh.svg"), drawing200x100));
    auto item = makeItem(QStringLiteral("images/roh.svg"), QRect(0, 0, 200, 100));
    QWebFrame *frame = item->page()->mainFrame();
    // Gives the drawing's left and top edge in the page as one string, so that a single comparison
    // covers both.
    const QString where = QStringLiteral("var r=document.body.firstChild.getBoundingClientRect();r.left+','+r.top");
    QCOMPARE(frame->evaluateJavaScript(where).toString(), QString("0,0"));
    // Measured again, the margins already set keep it there.
    item->fitToDocument();
    // Taking the 8 pixels off a second time would put the corner at -8,-8.
    QCOMPARE(frame->evaluateJavaScript(where).toString(), QString("0,0"));
    QCOMPARE(item->boundingRect().size(), QSizeF(200, 100));
}

// The press is at (100, 100), so the rows test the limit from both sides: 9 pixels on both axes at
// once is still a click, while 10 on either axis alone is not.
void TestSvgItemXvfb::clickRunsScript_data()
{
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<bool>("click");
    QTest::newRow("9 right, 9 down") << QPoint(109, 109) << true;
    QTest::newRow("10 right") << QPoint(110, 100) << false;
    QTest::newRow("10 down") << QPoint(100, 110) << false;
}

// A new item has no script host, so finding one after the release shows that the script was
// started. The press state goes from 1 back to 0 whether or not the release counted as a click.
void TestSvgItemXvfb::clickRunsScript()
{
    QFETCH(QPoint, release);
    QFETCH(bool, click);
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/klik.svg"), drawing200x100));
    auto item = makeItem(QStringLiteral("images/klik.svg"), QRect(50, 50, 200, 100), QStringLiteral("var x = 1;"));
    const QPoint press(100, 100);
    mouse(item.get(), QEvent::GraphicsSceneMousePress, press, press);
    QCOMPARE(item->pressStateValue(), 1);
    mouse(item.get(), QEvent::GraphicsSceneMouseRelease, press, release);
    QCOMPARE(item->lastScriptHost() != nullptr, click);
    QCOMPARE(item->pressStateValue(), 0);
}

// Qt sends a double click in place of the second press, and a release follows it. The item notes
// the double click as state 2 and starts the script only at that release, when the racks go as
// well.
void TestSvgItemXvfb::doubleClickRunsScriptWithoutHandles()
{
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/dvoj.svg"), drawing200x100));
    auto item = makeItem(QStringLiteral("images/dvoj.svg"), QRect(50, 50, 200, 100), QStringLiteral("var x = 1;"));
    const QPoint press(100, 100);
    item->setSelected(true);
    // Racks must be there beforehand, or their absence at the end would prove nothing. They are
    // attached by hand only if selecting the item has not brought them.
    if (!item->racks())
        item->attachRacks();
    QVERIFY(item->racks());
    mouse(item.get(), QEvent::GraphicsSceneMouseDoubleClick, press, press);
    QCOMPARE(item->pressStateValue(), 2);
    QVERIFY(!item->lastScriptHost());
    mouse(item.get(), QEvent::GraphicsSceneMouseRelease, press, press);
    QVERIFY(item->lastScriptHost());
    QVERIFY(!item->racks());
}

void TestSvgItemXvfb::clickThatTurnsThePage_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("loadWhileOpen");
    // Whether a page load is expected between the start of the press and the end of the release.
    QTest::addColumn<bool>("turned");
    // The script's page change is queued: the page is loaded after the
    // release was handled, and the item takes the release as every click.
    QTest::newRow("page change queued by the script") << QStringLiteral("q.gotoPage(2);") << false << false;
    // A page loaded while the script's message box runs the event loop (as
    // the page tab does when it makes a thumbnail) is a page load during the
    // release: the item leaves everything as it was.
    QTest::newRow("page loaded while the script runs") << QStringLiteral("q.alert('dalsi');") << true << true;
}

// The item lies in a scene of its own, so that it outlives a page change
// and can be looked at afterwards.
void TestSvgItemXvfb::clickThatTurnsThePage()
{
    QFETCH(QString, script);
    QFETCH(bool, loadWhileOpen);
    QFETCH(bool, turned);
    // Kept so that the window can be put back; the next data row takes the page active at its
    // start as its own first page.
    const int firstPage = vq::openTitle->activePageId();
    // A negative id means that there is no second page. The first data row adds one, and a later
    // row finds it in place.
    if (vq::openTitle->pageIdByOrd(2) < 0)
        QVERIFY(vq::openTitle->insertPage(1) > 0);
    const int secondPage = vq::openTitle->pageIdByOrd(2);
    QVERIFY(secondPage > 0);
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/obrat.svg"), drawing200x100));
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, script, "
                                   "created_by) values(?, ?, 'svg', 50, 50, 200, 100, 10, ?, ?, 'ucitel')"),
                    {id, page, QStringLiteral("images/obrat.svg"), script});
    // Declared before the item, so it is destroyed after it. The other way round the scene would
    // delete the item, and the unique_ptr would then delete it a second time.
    QGraphicsScene ownScene;
    std::unique_ptr<vq::SVGItem> item(new vq::SVGItem(window->view(), vq::VarnelFile::getItem(id), false, 0));
    ownScene.addItem(item.get());

    // A load into this separate scene raises the page load count just as one into the window
    // would, yet leaves the window's own scene alone.
    vq::FreeHandView scratchView;
    vq::VarnelScene scratch(&scratchView, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    scratchView.setScene(&scratch);
    // The counter also holds the loads of earlier tests, so only the difference across the release
    // says anything.
    const int loadsBefore = vq::VarnelFile::pageLoadCount();
    vqtest::ModalAnswerer answers;
    // The callback runs while the script's message box is open, which is inside the handling of
    // the release. Without it the box would open and close with no page load.
    if (loadWhileOpen)
        answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &) { vq::openTitle->loadPageToScene(&scratch, secondPage); });
    const QPoint press(100, 100);
    mouse(item.get(), QEvent::GraphicsSceneMousePress, press, press);
    // The results are copied into locals and compared only after the first page is shown again,
    // since a failing QCOMPARE returns at once and would skip that step.
    const int pressState = item->pressStateValue();
    const bool selectedAtPress = item->isSelected();
    mouse(item.get(), QEvent::GraphicsSceneMouseRelease, press, press);
    const bool ran = item->lastScriptHost() != nullptr;
    const int loadsDuringRelease = vq::VarnelFile::pageLoadCount() - loadsBefore;
    const int pressStateAfter = item->pressStateValue();
    const bool selectedAfter = item->isSelected();

    // A queued page change comes after the release; the first page is
    // shown again for the next test either way.
    if (!loadWhileOpen)
        VQ_WAIT_VERIFY(window->varnelScene()->pageId() == secondPage,
                       QStringLiteral("scene page %1").arg(window->varnelScene()->pageId()));
    vq::openTitle->setActivePage(firstPage);
    vq::openTitle->showActPage();
    // Waits until the scene really shows the first page, so that no page change is left pending
    // for what runs next.
    VQ_WAIT_VERIFY(window->varnelScene()->pageId() == firstPage,
                   QStringLiteral("scene page %1").arg(window->varnelScene()->pageId()));

    QCOMPARE(pressState, 1);
    QVERIFY(ran);
    // A queued change gives 0 loads here even though the page does turn later; a load made from
    // the message box gives at least 1.
    QCOMPARE(loadsDuringRelease != 0, turned);
    if (turned) {
        // Neither the press state nor the selection of the common release
        // handling changed.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(pressStateAfter, 1);
        QCOMPARE(selectedAfter, selectedAtPress);
    } else {
        QCOMPARE(pressStateAfter, 0);
        QVERIFY(selectedAfter);
    }
}

void TestSvgItemXvfb::dashedFrameOutsideGroupsOnly()
{
    // A white drawing: only the frame paints black.
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/bila.svg"),
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">"
                     "<rect width=\"100\" height=\"50\" fill=\"#fff\"/></svg>"));
    auto item = makeItem(QStringLiteral("images/bila.svg"), QRect(0, 0, 100, 50));
    item->setSelected(true);
    // Paints the item alone onto a white image and counts the dark pixels, those with a grey value
    // under 64. Calling paint() directly leaves out the rest of the scene, and the painter is
    // ended before the pixels are read.
    auto blackPixels = [&]() {
        QImage image(100, 50, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionGraphicsItem option;
        option.rect = QRect(0, 0, 100, 50);
        option.exposedRect = QRectF(0, 0, 100, 50);
        item->paint(&painter, &option, nullptr);
        painter.end();
        int black = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                black += qGray(image.pixel(x, y)) < 64;
        return black;
    };
    QVERIFY(item->isSelected());
    const int alone = blackPixels();
    // The outline of a 100 x 50 box is about 300 pixels long and the dashes cover only a part of
    // it, so the bound is well below the full length.
    QVERIFY2(alone > 50, qPrintable(QString::number(alone)));
    QGraphicsItemGroup group;
    window->view()->scene()->addItem(&group);
    group.addToGroup(item.get());
    item->setSelected(true);
    QCOMPARE(blackPixels(), 0);
    // A group deletes its children when it is destroyed, and this one goes before the item's
    // unique_ptr does. The item has to leave it first, or it would be deleted twice.
    group.removeFromGroup(item.get());
}

// The server would answer /x and records each path asked for, so an empty list shows that no
// request came from the drawing. The picture outside the title's folder is a real, readable PNG.
void TestSvgItemXvfb::hostileDrawingLoadsNothing()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    server.setReply("/x", QByteArray("<svg/>"));
    const QString outside = sandbox.path() + QStringLiteral("/venku.png");
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(outside));
    const QByteArray hostile =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
        "height=\"50\"><image width=\"10\" height=\"10\" xlink:href=\"" + QUrl::fromLocalFile(outside).toEncoded()
        + "\"/><image x=\"20\" width=\"10\" height=\"10\" xlink:href=\"" + server.url(QStringLiteral("/x")).toEncoded()
        + "\"/><script>var i=new Image();i.src='" + server.url(QStringLiteral("/x")).toEncoded()
        + "';</script></svg>";
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/zle.svg"), hostile));
    auto item = makeItem(QStringLiteral("images/zle.svg"), QRect(0, 0, 100, 50));
    // Once the drawing is complete, every picture it names has been asked
    // for or refused.
    auto state = [&]() {
        return item->page()->mainFrame()->evaluateJavaScript(QStringLiteral(
                   "document.getElementsByTagName('image').length + ' ' + document.readyState")).toString();
    };
    // Two image elements are in the markup; the Image made by the script is not added to the
    // document and would not be counted.
    VQ_WAIT_VERIFY(state() == QLatin1String("2 complete"), state());
    QCOMPARE(server.requestedPaths(), QList<QByteArray>());
    QCOMPARE(item->boundingRect().size(), QSizeF(100, 50));
}

void TestSvgItemXvfb::dialogImportsChosenFile()
{
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/puvodni.svg"), drawing200x100));
    const QString outside = sandbox.path() + QStringLiteral("/jinde/nova.svg");
    QVERIFY(writeSvg(outside, drawing200x100));
    auto item = makeItem(QStringLiteral("images/puvodni.svg"), QRect(10, 10, 200, 100));
    vqtest::ModalAnswerer answers;
    // The answer is queued before editProp() is called, because that call does not return until
    // its dialog is closed. Returning 1 accepts the dialog; 0 rejects it when the expected field
    // is not found.
    answers.pushDialog([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
        if (!edit)
            return 0;
        edit->setText(outside);
        return 1;
    });
    item->editProp();
    // The chosen file lies outside the title's folder, so it is copied into images/user_images
    // under its own name, and the item keeps the path relative to the title.
    QCOMPARE(item->src, QString("images/user_images/nova.svg"));
    QVERIFY(QFileInfo::exists(titleFolder + QStringLiteral("/images/user_images/nova.svg")));
    // Read from the database and not from the item, to show that the change was saved. Both
    // columns are joined into one string: the new path and a home value of 0.
    QCOMPARE(readBack(QStringLiteral("select src || '|' || home from items where id = %1").arg(item->id)).trimmed(),
             QString("images/user_images/nova.svg|0"));
}

void TestSvgItemXvfb::fetchedFileShowsChecker()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
    vq::prefs.localDocRootMirror.clear();
    const QByteArray path = "/documents/" + QFileInfo(titleFolder).fileName().toUtf8() + "/images/chybi.svg";
    vqtest::LoopbackHttpServer::Reply held;
    held.body = drawing200x100;
    // The reply is held back, so the file stays missing for as long as the test needs to look at
    // the placeholder.
    held.holdAfter = 0;
    server.setReply(path, held);
    auto item = makeItem(QStringLiteral("images/chybi.svg"), QRect(0, 0, 40, 24));
    QVERIFY(item->isMissing());
    QString seen;
    VQ_WAIT_VERIFY(server.heldCount() == 1, QStringLiteral("no download asked for"));
    QImage shown(40, 24, QImage::Format_ARGB32);
    shown.fill(Qt::white);
    // Copied after the white fill, so both images start out equal and any difference comes from
    // the painting.
    QImage checker = shown;
    {
        // The inner scope ends the painter before the image is compared.
        QPainter painter(&shown);
        QStyleOptionGraphicsItem option;
        option.rect = QRect(0, 0, 40, 24);
        option.exposedRect = QRectF(0, 0, 40, 24);
        item->paint(&painter, &option, nullptr);
    }
    {
        QPainter painter(&checker);
        vq::drawCheckerboard(&painter, 0, 0, 40, 24);
    }
    QCOMPARE(shown, checker);
    server.dropHeld();
    // The server lives only as long as this test, so its address must not stay in the settings for
    // the tests that follow.
    vq::settingsStore()->remove(QStringLiteral("documentsServer"));
}

// A drawing still being fetched is given another file in its dialog: the
// new drawing shows at once, not the placeholder of the old one.
void TestSvgItemXvfb::dialogReplacesFileBeingFetched()
{
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
    vq::prefs.localDocRootMirror.clear();
    const QByteArray path = "/documents/" + QFileInfo(titleFolder).fileName().toUtf8() + "/images/pomala.svg";
    vqtest::LoopbackHttpServer::Reply held;
    held.body = drawing200x100;
    held.holdAfter = 0;
    server.setReply(path, held);
    // The row is twice as wide as the drawing, so the transform checked at the end shows that the
    // new drawing was measured and fitted.
    auto item = makeItem(QStringLiteral("images/pomala.svg"), QRect(0, 0, 400, 100));
    QVERIFY(item->isMissing());
    VQ_WAIT_VERIFY(server.heldCount() == 1, QStringLiteral("no download asked for"));
    const QString outside = sandbox.path() + QStringLiteral("/jinde/hned.svg");
    QVERIFY(writeSvg(outside, drawing200x100));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("src"));
        if (!edit)
            return 0;
        edit->setText(outside);
        return 1;
    });
    item->editProp();
    QCOMPARE(item->src, QString("images/user_images/hned.svg"));
    QVERIFY(!item->isMissing());
    QCOMPARE(item->boundingRect().size(), QSizeF(200, 100));
    // The row keeps its 400 x 100 and the new drawing is 200 x 100 by nature, which gives the
    // factors 2 and 1.
    QCOMPARE(item->transform(), QTransform::fromScale(2, 1));
    server.dropHeld();
    vq::settingsStore()->remove(QStringLiteral("documentsServer"));
}

// The media list edits a row that no item shows: the drawing is measured
// by an item of its own and the new place saved.
void TestSvgItemXvfb::dialogWithoutItem()
{
    QVERIFY(writeSvg(titleFolder + QStringLiteral("/images/bez.svg"), drawing200x100));
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                   "created_by) values(?, ?, 'svg', 5, 5, 400, 300, 10, 'images/bez.svg', 'ucitel')"),
                    {id, page});
    vqtest::ModalAnswerer answers;
    QSize proportions;
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // Expected to be the drawing's natural 200 x 100 and not the row's 400 x 300, which shows
        // that the file itself was measured.
        proportions = prop->aspectRatioSize();
        // Only the left edge is changed, so the saved place must read 70,5 with the old top.
        prop->setLeft(70);
        return 1;
    });
    vq::FileItem row = vq::VarnelFile::getItem(id);
    vq::SVGItem::editRecord(row, nullptr);
    QCOMPARE(proportions, QSize(200, 100));
    QCOMPARE(readBack(QStringLiteral("select left || ',' || top from items where id = %1").arg(id)).trimmed(),
             QString("70,5"));
}

// A title kept in a home copy draws a colleague's drawing from the title's
// folder and one the user added from the copy, whatever the copies' dates.
void TestSvgItemXvfb::drawingOfHomeCopyTitle_data()
{
    QTest::addColumn<int>("mode");       // the stored home mode
    QTest::addColumn<QString>("lies");   // "title" or "home"
    QTest::newRow("title's folder") << 1 << "title";
    QTest::newRow("title's folder, copy of another date") << -1 << "title";
    QTest::newRow("home copy") << 1 << "home";
}

void TestSvgItemXvfb::drawingOfHomeCopyTitle()
{
    QFETCH(int, mode);
    QFETCH(QString, lies);
    QTemporaryDir homeDocuments;
    // Puts the home folder and the title's folder back even when a failing check returns early.
    // The old values are read before the calls below change them, and as it is declared after the
    // temporary folder, it runs before that folder is deleted.
    struct Restore
    {
        QString home, folder;
        ~Restore()
        {
            vq::titlecontext::setHomeDocumentsDir(home);
            vq::titlecontext::setDocFolder(folder, 0);
        }
    } restore{vq::titlecontext::homeDocumentsDir(), titleFolder};
    vq::titlecontext::setHomeDocumentsDir(homeDocuments.path());
    vq::titlecontext::setDocFolder(titleFolder, mode);
    // The drawing is written to one of the two folders only, so the item can show it only if it
    // looks there. The base has to end in a slash, as the relative path is simply appended.
    const QString base = lies == QLatin1String("home") ? vq::titlecontext::docFolderPath(true) : titleFolder + '/';
    QVERIFY(writeSvg(base + QStringLiteral("images/kolega.svg"), drawing200x100));
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                   "created_by) values(?, ?, 'svg', 10, 10, 400, 100, 10, 'images/kolega.svg', "
                                   "'jana')"),
                    {id, page});
    std::unique_ptr<vq::SVGItem> item(new vq::SVGItem(window->view(), vq::VarnelFile::getItem(id), false, -1));
    window->view()->scene()->addItem(item.get());
    // The row is 400 x 100, so a box of 200 x 100 can only come from the drawing having been found
    // and measured.
    QCOMPARE(item->boundingRect().size(), QSizeF(200, 100));
}

// The application object is made first and so destroyed last, which keeps it alive while the test
// object and the window behind it go.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestSvgItemXvfb test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_svgitem_xvfb.moc"
