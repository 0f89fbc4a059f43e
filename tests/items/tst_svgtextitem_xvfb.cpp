// SVG text items in the program's main window on an X display: glyphs of a
// converted glyph page scaled to the item, the error box of a definition of
// unknown form, the image-map editor over the pictures below the item, and a
// drop on a drop region in presentation.
#include "NewTitle.h"
#include "SvgTextBytes.h"
#include "ModalAnswerer.h"
#include "TessdataStage.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "XdoDriver.h"

#include "app/PrefStore.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapRegion.h"
#include "items/ItemGroup.h"
#include "items/SVGItem.h"
#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/VarnelFile.h"
#include "mainwindow/OcrText.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QtTest>

#include <memory>

namespace {

// Ids of the groups whose action ran, in call order. RecordingGroup appends to it and cleanup()
// empties it, so one test never sees the calls of another.
QStringList triggeredGroups;

class RecordingGroup : public vq::ItemGroup
{
public:
    RecordingGroup(QGraphicsView *view, int groupId) : vq::ItemGroup(view, groupId) {}
    // The bool is ignored, so a call is recorded whatever value it carries; nothing of the base
    // class action runs.
    void doAction(bool) override { triggeredGroups << QString::number(groupId()); }
};

// QFile does not create folders, so the parent path is made first. An existing file is replaced,
// and a short write counts as failure just like a failed open.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The outline starts at the origin, so the glyph's box is exactly w by h: rectPath(10, 12) gives
// "M0 0L10 0L10 12L0 12Z". The fill makes the whole box black, which lets a single pixel inside it
// stand for the glyph.
QByteArray rectPath(double w, double h)
{
    return "<path style=\"fill:#000\" d=\"M0 0L" + QByteArray::number(w) + " 0L" + QByteArray::number(w) + " "
           + QByteArray::number(h) + "L0 " + QByteArray::number(h) + "Z\"></path>";
}

// A glyph page of the two words "AB CD": boxes of 10, 8, 9 and 7 x 12 at
// x 10, 22, 40 and 52, y 20.
QByteArray twoWordPage()
{
    const auto symbol = [](const QByteArray &id, const QByteArray &unicode, const QByteArray &content) -> QByteArray {
        return "<symbol id=\"" + id + "\" data-unicode=\"" + unicode + "\">" + content + "</symbol>\n";
    };
    // The y is fixed at 20, which puts the four glyphs on one line; only x varies.
    const auto use = [](const QByteArray &id, int x) -> QByteArray {
        return "<use xlink:href=\"#" + id + "\" x=\"" + QByteArray::number(x) + "\" y=\"20\"></use>\n";
    };
    const QByteArray defs = symbol("a", "0041", rectPath(10, 12)) + symbol("b", "0042", rectPath(8, 12))
                            + symbol("c", "0043", rectPath(9, 12)) + symbol("d", "0044", rectPath(7, 12));
    // The space comment stands between "b", which ends at 22 + 8 = 30, and "c", which starts at
    // 40. The test expects the space of "AB CD" at this place.
    return "<html><head></head><body><svg width=\"200px\" height=\"100px\" viewBox=\"0 0 200 100\"><defs>\n" + defs
           + "</defs>\n<g style=\"fill:black\">" + use("a", 10) + use("b", 22) + "<!--space-->\n" + use("c", 40)
           + use("d", 52) + "</g>\n</svg>\n</body></html>";
}

// Builds a region of one cycle from the four corners, clockwise from the top left. QRect::right()
// and bottom() are inclusive, so QRect(20, 20, 40, 40) gives corners at 20 and 59, not 60. The
// area is in the coordinates of the item, not of the page.
vq::ImageMapRegion square(int type, const QRect &area, int groupId)
{
    vq::ImageMapRegion region;
    region.setActionType(type);
    region.setOrd(0);
    region.setActions({vq::ImageMapAction{groupId, 1}});
    region.cycles.append(vq::ImageMapCycle(-1, 0, {area.topLeft(), QPoint(area.right(), area.top()),
                                                   area.bottomRight(), QPoint(area.left(), area.bottom())}));
    return region;
}

} // namespace

// The window is opened once and shared by the tests. Each test adds its own rows and files to the
// page, and cleanup() takes the rows away again, so the tests do not depend on their order.
class TestSvgTextItemXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void glyphsScaledToTheItem();
    void unknownDefinitionShowsTheErrorBox();
    void imageMapEditorOverThePictureBelow();
    void dropOnADropRegion();
    void propertyDialogPlacesTheText();

private:
    // A web row of the active page whose folder holds the definition, shown
    // as its SVG text item.
    vq::SvgTextItem *showText(const QString &folder, const QByteArray *definition, const QRect &geometry,
                              const QString &zoom, int layer = 10);
    // The screen's colour at a scene point.
    QColor screenAt(const QPointF &scenePoint);
    QRect onScreen(const QRectF &sceneRect) const;

    // Holds the screen shot; each new shot goes to the same file name in it.
    QTemporaryDir shots;
    // Counts up over the whole run and is not reset by cleanup(), so no two rows of the tests
    // share an id.
    int nextId = 100;
    // The page that is active after opening; showText() inserts into it and cleanup() returns to
    // it.
    int page = 0;
};

void TestSvgTextItemXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("svgtext"), QStringLiteral("Text"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
    window->showNormal();
    window->resize(1100, 850);
    window->activateWindow();
    trigger("actionZoom100");
}

void TestSvgTextItemXvfb::cleanup()
{
    // QtTest also calls this after a failed test, so a test that stopped in presentation mode is
    // brought back here before the page is reset.
    if (QAction *player = window->formAction("actionModePlayer"); player && player->isChecked())
        player->trigger();
    vq::openTitle->setActivePage(page);
    vqtest::execSql(QStringLiteral("delete from image_maps"));
    vqtest::execSql(QStringLiteral("delete from items"));
    vq::openTitle->showActPage();
    triggeredGroups.clear();
}

// Writes the files first, then the row, then shows the page, because the item is built from what
// is on disk at that time. Returns null when a file can't be written or the item doesn't appear in
// time, so callers check the result. Showing the page again may replace the item; look it up by id
// afterwards.
vq::SvgTextItem *TestSvgTextItemXvfb::showText(const QString &folder, const QByteArray *definition,
                                               const QRect &geometry, const QString &zoom, int layer)
{
    const QString src = QStringLiteral("swf/") + folder + QStringLiteral("/index.html");
    if (!writeFile(titleFolder + QLatin1Char('/') + src, "<html><body></body></html>"))
        return nullptr;
    // A null definition writes nothing and leaves in place a SVGTEXT file that the test has
    // already put into the folder.
    if (definition && !writeFile(titleFolder + QStringLiteral("/swf/") + folder + QStringLiteral("/SVGTEXT"), *definition))
        return nullptr;
    const int id = nextId++;
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, zoom, "
                                   "created_by) values(?, ?, 'web', ?, ?, ?, ?, ?, ?, ?, 'ucitel')"),
                    {id, page, geometry.x(), geometry.y(), geometry.width(), geometry.height(), layer, src, zoom});
    vq::openTitle->showActPage();
    vq::SvgTextItem *item = nullptr;
    // Each poll assigns the item anew, and a failed cast leaves it null. The result of the wait
    // can therefore be dropped: after a timeout the function returns null by itself.
    vqtest::waitUntil([&]() { return (item = dynamic_cast<vq::SvgTextItem *>(window->itemById(id))) != nullptr; });
    return item;
}

// Only the corner is mapped to the screen; the size is taken from the view, since the step from
// viewport to screen is a pure shift.
QRect TestSvgTextItemXvfb::onScreen(const QRectF &sceneRect) const
{
    vq::VarnelView *view = window->view();
    const QRect inView = view->mapFromScene(sceneRect).boundingRect();
    return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

QColor TestSvgTextItemXvfb::screenAt(const QPointF &scenePoint)
{
    // Lets pending paint events run before the shot is taken.
    QCoreApplication::processEvents();
    const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
    const QPoint at = onScreen(QRectF(scenePoint, QSizeF(1, 1))).topLeft();
    // A missing shot or a point off the screen gives an invalid colour, which equals none of the
    // expected colours, instead of a read outside the image.
    return screen.isNull() || !screen.rect().contains(at) ? QColor() : QColor(screen.pixel(at));
}

void TestSvgTextItemXvfb::glyphsScaledToTheItem()
{
    QByteArray glyphPage = twoWordPage();
    QByteArray definition;
    QString error;
    // The converter writes the definition into the page's folder itself.
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/swf/dve")));
    // The target path is the file that showText() would otherwise write, which is why the
    // definition is passed as null below. The folder has to exist before this call.
    QCOMPARE(vq::SVGItem::convertHtmlToSvg(error, definition, glyphPage, false, nullptr,
                                           titleFolder + QStringLiteral("/swf/dve/SVGTEXT"), nullptr, nullptr, false),
             0);
    // Zoom 2:1: every definition unit is two pixels of the item.
    vq::SvgTextItem *item = showText(QStringLiteral("dve"), nullptr, QRect(100, 100, 400, 200), QStringLiteral("2:1"));
    QVERIFY(item);
    QVERIFY(item->hasRenderer());
    QCOMPARE(item->drawScale, 2.0);
    // "A" covers definition (10..20, 20..32): page (120..140, 140..164);
    // "D" (52..59): page (204..218); the word gap (30..40): page (160..180).
    QColor seen;
    // Only the first check waits, for the item to be painted; the later ones can then look at the
    // same picture once.
    VQ_WAIT_VERIFY((seen = screenAt(QPointF(130, 152))) == QColor(Qt::black), seen.name());
    QCOMPARE(screenAt(QPointF(211, 160)), QColor(Qt::black));
    QVERIFY2(screenAt(QPointF(170, 152)) != QColor(Qt::black), "the word gap stays free");
    QVERIFY2(screenAt(QPointF(130, 170)) != QColor(Qt::black), "below the glyphs stays free");
    // The text of the runs is the page's text.
    item->definition().buildRuns();
    // runs() is empty until buildRuns() has run, and first() must not be called on an empty list.
    // The limit of 250 is far above the five characters, so nothing is cut.
    QCOMPARE(item->definition().runsText(0, item->definition().runs().first().first, 250), QStringLiteral("AB CD"));
}

void TestSvgTextItemXvfb::unknownDefinitionShowsTheErrorBox()
{
    QString problem;
    // readBox() below recognises Czech text, so the language data must be in place before the
    // first reading.
    QVERIFY2(vqtest::stageTessdata(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")),
                                   {QStringLiteral("ces")}, &problem),
             qPrintable(problem));
    // The first line reads "SVG TXT" where a definition has "SVG TEXT"; this one missing letter
    // makes the form unknown.
    const QByteArray notADefinition("SVG TXT\n0 0 1 1\n\n0 0 0\n<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>");
    const QRect box(40, 300, 700, 120);
    vq::SvgTextItem *item = showText(QStringLiteral("chyba"), &notADefinition, box, QStringLiteral("1:1"));
    QVERIFY(item);
    QVERIFY(!item->hasRenderer());
    QColor corner;
    // Three pixels inside the corner there is only background, so the grey shows that the box has
    // been painted.
    VQ_WAIT_VERIFY((corner = screenAt(QPointF(box.left() + 3, box.top() + 3))) == QColor(200, 200, 200), corner.name());
    const auto readBox = [&]() {
        QCoreApplication::processEvents();
        const QImage screen = vqtest::rootScreenShot(shots.filePath(QStringLiteral("screen.png")));
        QImage shot = screen.copy(onScreen(box)).convertToFormat(QImage::Format_RGB32);
        // Red letters on grey: black on white for the recogniser.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c(shot.pixel(x, y));
                // Grey has equal red and green, a difference of 0, and turns white. Pure red gives
                // 255 and turns black, and so does a half-blended letter edge of about (227, 100,
                // 100) with 127.
                shot.setPixel(x, y, c.red() - c.green() > 60 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            }
        shot = shot.scaled(shot.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QString read;
        // A failed shot or recognition gives an empty text, so the wait below simply tries again.
        // simplified() turns line breaks into spaces, so a phrase wrapped in the box is still
        // found.
        return shot.isNull() || !vq::ocrText(&read, shot, "ces", nullptr, false) ? QString() : read.simplified();
    };
    QString read;
    // Every poll takes and reads a new shot; the last reading is kept for the failure message.
    VQ_WAIT_VERIFY((read = readBox()).contains(QStringLiteral("CHYBA")) && read.contains(QStringLiteral("Definice textu"))
                       && read.contains(QStringLiteral("formát")),
                   QStringLiteral("read: ") + read);
}

void TestSvgTextItemXvfb::imageMapEditorOverThePictureBelow()
{
    // The picture is 120 wide and lies on layer 1 at the same corner as the text item, which is
    // 240 wide on layer 10. Only the left half of the item has the picture below it.
    QImage red(120, 80, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    QVERIFY(red.save(titleFolder + QStringLiteral("/images/cervena.png")));
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, created_by) "
                                   "values(?, ?, 'image', 100, 100, 120, 80, 1, 'images/cervena.png', 'ucitel')"),
                    {nextId++, page});
    QByteArray definition = vqtest::svgTextOfLines({QStringLiteral("ab cd")});
    vq::SvgTextItem *item = showText(QStringLiteral("mapa"), &definition, QRect(100, 100, 240, 80), QStringLiteral("1:1"));
    QVERIFY(item);
    QAction *entry = nullptr;
    for (QAction *action : item->ensureContextMenu()->actions())
        if (action->text() == QStringLiteral("Obrázková mapa..."))
            entry = action;
    QVERIFY(entry);
    vqtest::ModalAnswerer answers;
    QColor left;
    QColor right;
    QSize shownSize;
    // The answer must be queued before the entry is triggered, because the modal dialog blocks
    // until it is closed. With another kind of dialog the size stays empty and the check below
    // fails.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ImageMapDialog *>(widget);
        if (!dialog)
            return 0;
        const QImage picture = dialog->shownPicture();
        shownSize = picture.size();
        left = picture.isNull() ? QColor() : QColor(picture.pixel(picture.width() / 4, picture.height() / 2));
        // In a picture 240 wide the samples lie at x 60, over the red picture, and at x 210,
        // beyond its edge at 120. fromRgba keeps the alpha, so a transparent pixel shows as such
        // in the message.
        right = picture.isNull() ? QColor() : QColor::fromRgba(picture.pixel(picture.width() * 7 / 8, picture.height() / 2));
        return 0;
    });
    entry->trigger();
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY2(!shownSize.isEmpty(), "the editor shows no picture");
    QCOMPARE(left, QColor(Qt::red));
    QVERIFY2(right != QColor(Qt::red), qPrintable(right.name(QColor::HexArgb)));
}

void TestSvgTextItemXvfb::dropOnADropRegion()
{
    QByteArray definition = vqtest::svgTextOfLines({QStringLiteral("ab cd")});
    vq::SvgTextItem *item = showText(QStringLiteral("pad"), &definition, QRect(100, 100, 300, 200), QStringLiteral("1:1"));
    QVERIFY(item);
    const int textId = item->id;
    // With the item at (100, 100) the first region covers 120 to 159 of the page in both
    // directions; the second starts at x 300.
    QList<vq::ImageMapRegion> regions{square(1, QRect(20, 20, 40, 40), 5), square(1, QRect(200, 20, 40, 40), 6)};
    vq::openTitle->saveImageMap(textId, regions);
    vq::openTitle->showActPage();
    // The item is looked up again because the page was shown anew, and the wait goes on until its
    // regions are loaded.
    VQ_WAIT_VERIFY((item = dynamic_cast<vq::SvgTextItem *>(window->itemById(textId))) && !item->imageMaps.isEmpty(),
                   QString());
    QAction *player = window->formAction("actionModePlayer");
    QVERIFY(player);
    player->setEnabled(true);
    // Triggering toggles a checkable action, so doing it while checked would leave presentation
    // mode.
    if (!player->isChecked())
        player->trigger();
    QVERIFY(window->isPlayerMode());
    VQ_WAIT_VERIFY((item = dynamic_cast<vq::SvgTextItem *>(window->itemById(textId))) != nullptr, QString());
    // The scene takes ownership of both groups. The second one is there so that an action sent to
    // the wrong region would be recorded too.
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 5));
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 6));
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                                   "values(?, ?, 'rect', 110, 110, 30, 30, 50, 'ucitel')"),
                    {nextId, page});
    // The insert above used nextId without raising it; the id is read and raised here, so the two
    // must stay in this order.
    vq::FileItem rectRow = vq::VarnelFile::getItem(nextId++);
    std::unique_ptr<vq::GraphicsFileItem> rect(
        dynamic_cast<vq::GraphicsFileItem *>(vq::openTitle->createItem(window->varnelScene(), rectRow)));
    QVERIFY(rect);
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    // The point is (35, 35) within the text item, inside the first region and outside the second.
    release.setScenePos(QPointF(135, 135));
    release.setButton(Qt::LeftButton);
    // The drop is called directly, without moving the real mouse. The list must then hold "5"
    // exactly once.
    rect->dropOnItemsBelow(&release);
    QCOMPARE(triggeredGroups, QStringList{"5"});
}

// "Vlastnosti..." runs the property routine of web rows: the new place,
// size and layer are saved and the text follows them with its zoom text.
void TestSvgTextItemXvfb::propertyDialogPlacesTheText()
{
    QByteArray definition = vqtest::svgTextOfLines({QStringLiteral("ab cd")});
    vq::SvgTextItem *item = showText(QStringLiteral("vlastnosti"), &definition, QRect(100, 100, 300, 200),
                                     QStringLiteral("3:2"));
    QVERIFY(item);
    const int id = item->id;
    QAction *entry = nullptr;
    for (QAction *action : item->ensureContextMenu()->actions())
        if (action->text() == QStringLiteral("Vlastnosti..."))
            entry = action;
    QVERIFY(entry);
    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *widget) {
        auto *dialog = qobject_cast<vq::ItemProp *>(widget);
        if (!dialog)
            return 0;
        dialog->setLeft(50);
        dialog->setTop(60);
        dialog->setWidth(150);
        dialog->setHeight(100);
        dialog->setLayer(12);
        // Accepts the dialog, so that the new values are saved; the 0 above would leave the item
        // unchanged.
        return 1;
    });
    entry->trigger();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(item->pos(), QPointF(50, 60));
    QCOMPARE(item->zValue(), 12.0);
    QCOMPARE(item->widget()->size(), QSize(150, 100));
    // The item shrinks from 300 x 200 to 150 x 100, half in both directions, so the scale goes
    // from 3:2 = 1.5 to 0.75.
    QCOMPARE(item->drawScale, 0.75);
    // Reads the row back from the database: the checks above cover the item on show, these cover
    // what was saved, with the zoom as the ratio text "3:4".
    const vq::FileItem row = vq::VarnelFile::getItem(id);
    QCOMPARE(QRect(row.left, row.top, row.width, row.height), QRect(50, 60, 150, 100));
    QCOMPARE(row.layer, 12);
    QCOMPARE(row.zoom, QStringLiteral("3:4"));
}

QTEST_MAIN(TestSvgTextItemXvfb)
#include "tst_svgtextitem_xvfb.moc"
