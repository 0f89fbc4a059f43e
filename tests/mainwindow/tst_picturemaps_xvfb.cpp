// Picture items in the program's main window on a real X display: a click
// on a picture runs the actions of its image-map click regions (the detail
// window of items, another item's action, an item group), an item dropped
// onto it runs its drop regions, "Vlastnosti..." changes the picture (a
// page-sized copy, the high-resolution column, scaled regions) and the
// no-fill flag, read back with the sqlite3 tool, and the fill tool and the
// image-map editor work on the picture file.
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "imagemap/ImageMapDialog.h"
#include "imagemap/ImageMapEntry.h"
#include "items/AnimGifItem.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "items/ItemGroup.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "player/detail/ShowItemDetail.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/ItemProp.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QTimer>
#include <QPointer>
#include <QtTest>

using vq::ImageMapAction;
using vq::ImageMapRegion;

namespace {

// Pictures under test are put on the shown page by showPicture. The fixed items below stay on this
// second page, so a test can tell an action that reaches across pages from one that only finds
// items already on the scene.
const int otherPage = 2;
const int noteId = 20;     // a note on the other page: it has a detail window
const int imageId = 21;    // a picture on the other page
const int scriptId = 22;   // a script button on the other page: no detail window
// The click, drop and group tests all use this one id. That works because showPicture deletes the
// old row and its regions before it inserts the new one.
const int clickPictureId = 1;

// A region of one square cycle (map coordinates) with its actions.
ImageMapRegion mapsSquare(int type, int ord, const QRect &square, const QList<ImageMapAction> &actions)
{
    // The tests use type 0 for a region that a click runs and type 1 for one that a dropped item
    // runs.
    ImageMapRegion region;
    region.setActionType(type);
    region.setOrd(ord);
    region.setActions(actions);
    // QRect::right() and bottom() give the last pixel inside, not the edge after it, so a square
    // at 100 with width 100 has corners 100 and 199. The expected region texts further down, such
    // as "100,100;199,100;199,199;100,199", depend on this and on the corner order used here.
    region.cycles.append(vq::ImageMapCycle(-1, 0, {square.topLeft(), QPoint(square.right(), square.top()),
                                                   square.bottomRight(), QPoint(square.left(), square.bottom())}));
    return region;
}

// An action is a pair of an id and a group flag. With flag 0 the id names an item, with 1 it names
// an item group, so mapActions({5, 6}, 1) means groups 5 and 6 and not items.
QList<ImageMapAction> mapActions(std::initializer_list<int> ids, int group = 0)
{
    QList<ImageMapAction> list;
    for (int id : ids)
        list.append({id, group});
    return list;
}

// The square the clicks of the table hit: map (20..40, 20..40).
const QRect hitSquare(20, 20, 20, 20);
// Covers map x 60..79 and y 20..39, so it shares no point with hitSquare. A region on it can take
// part in a sequence without ever being the one hit at map point (30, 30).
const QRect otherSquare(60, 20, 20, 20);

// The colours come from qRgb, which sets full alpha. Saved as PNG, which loses nothing, the pixels
// can be compared exactly after loading.
QImage mapsPicture(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The entries of a detail window as text: "[20,21][22] from 1".
QString detailText(const vq::ShowItemDetail *detail)
{
    QString text;
    // Each inner list is one entry of the window, holding the actions of one region. The number
    // after "from" is the zero-based index of the entry shown first, so "[21][20] from 1" is a
    // window of two entries opened on the note.
    const QList<QList<ImageMapAction>> targets = detail->entryTargets();
    // A window opened for one page item has no image-map targets.
    if (targets.size() == 1 && targets.first().isEmpty())
        return QStringLiteral("picture detail");
    for (const QList<ImageMapAction> &entry : targets) {
        QStringList ids;
        for (const ImageMapAction &action : entry)
            ids << QString::number(action.id);
        text += QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return text + QStringLiteral(" from %1").arg(detail->currentIndex());
}

// Item groups of the test: they record being triggered; one of them turns
// the page away, as a group whose action jumps does.
QStringList triggeredGroups;

// Stands in for a real group on the scene: the inherited id lets it be found, and the overridden
// action only writes that id to triggeredGroups. The scene takes ownership with addItem, so the
// tests never delete one.
class RecordingGroup : public vq::ItemGroup
{
public:
    RecordingGroup(QGraphicsView *view, int groupId, bool leavesPage)
        : vq::ItemGroup(view, groupId), leaves(leavesPage)
    {
    }
    void doAction(bool) override
    {
        // The id is noted before the page is turned, so the record is there even for the group
        // that leaves the page.
        triggeredGroups << QString::number(groupId());
        if (leaves)
            vq::openTitle->setActivePage(otherPage);
    }

private:
    bool leaves;
};

} // namespace

// The data tables keep their cells in QVariant, so addColumn and QFETCH need a metatype for this
// list. The macro specialises a Qt template and therefore has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(QList<vq::ImageMapRegion>)

class TestPictureMapsXvfb : public QObject, private vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void clickRunsRegions_data();
    void clickRunsRegions();
    void groupOffThePageIsBuilt();
    void dropRunsDropRegions_data();
    void dropRunsDropRegions();
    void propertiesChangePicture_data();
    void propertiesChangePicture();
    void textPageOverPicture();
    void fillOnPicture_data();
    void fillOnPicture();
    void imageMapEditor_data();
    void imageMapEditor();
    void textCutOuts_data();
    void textCutOuts();
    void stripZoom_data();
    void stripZoom();
    void animatedPictureProperties();

private:
    // Inserts a picture row on the shown page and shows the page again: its item.
    vq::GraphicsFileProxyImageItem *showPicture(int id, const QString &src, const QRect &geometry,
                                                const QString &prop = QString(),
                                                const QList<ImageMapRegion> &regions = {},
                                                bool pictureLoads = true);
    QString writePicture(const QString &name, const QImage &picture);
    // The detail windows open now, as text; every one is closed.
    QStringList takeDetailWindows();
    QPoint viewPointOf(vq::GraphicsFileProxyImageItem *item, const QPointF &widgetPoint);

    // Id of the page shown at start, set in initTestCase. showPicture inserts each picture on it,
    // so it has to be known before the first test runs.
    int page = -1;
    // Starts well above the fixed ids 1 and 20 to 22. The rows that take a new id from it never
    // meet an item left over from an earlier row.
    int nextId = 100;
};

void TestPictureMapsXvfb::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(openTitleWindow(QStringLiteral("mapy"), QStringLiteral("Mapy"), QStringLiteral("ucitel")));
    page = vq::openTitle->activePageId();
    // Page pixels are screen pixels.
    trigger("actionZoom100");
    // The wait matters because later tests count in screen pixels: a release 9 px away must be 9
    // page pixels away too, or the limit between a click and a drag would move with the zoom.
    VQ_WAIT_VERIFY(qAbs(window->view()->transform().m11() - 1.0) < 1e-9,
                   QStringLiteral("scale %1").arg(window->view()->transform().m11()));
    QVERIFY(vqtest::addPage(otherPage, 2, 0, false, QString()));
    // The title reads its page list again after a page was added. The shown page must still be the
    // one whose id was taken above, since that id is used for the pictures from here on.
    vq::openTitle->reloadPages(QSqlDatabase::database());
    QVERIFY(vq::openTitle->activePageId() == page);
    // Shared by three items that live for the whole run: cleanup deletes only web items and rows
    // with im_id set, and these are neither.
    const QString insert = QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                          "src, prev_img, name, created_by) values(?, ?, ?, 10, 10, 50, 50, 1, ?, 'N', ?, 'ucitel')");
    QVERIFY(vqtest::execSql(insert, {noteId, otherPage, QStringLiteral("note"), QStringLiteral("Poznámka"),
                                     QStringLiteral("poznamka")}) >= 0);
    QVERIFY(vqtest::execSql(insert, {imageId, otherPage, QStringLiteral("image"), QStringLiteral("images/jiny.png"),
                                     QStringLiteral("jiny")}) >= 0);
    QVERIFY(vqtest::execSql(insert, {scriptId, otherPage, QStringLiteral("script"), QStringLiteral("var a = 1;"),
                                     QStringLiteral("tlacitko")}) >= 0);
    // QImage::save does not create folders, so this one has to exist before the first
    // writePicture.
    QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("/images")));
    writePicture(QStringLiteral("mapa.png"), mapsPicture(100, 80, qRgb(0, 160, 0)));
    // The picture on the other page: a detail window shows only what it can load.
    writePicture(QStringLiteral("jiny.png"), mapsPicture(50, 50, qRgb(0, 0, 160)));
}

// QtTest calls this after each row of each data table, also after a row that failed. Whatever a
// row changes in the shared window or database and the next row would notice has to be undone
// here.
void TestPictureMapsXvfb::cleanup()
{
    // A failing QVERIFY or QCOMPARE returns from the test at once and can leave a detail window
    // open. Closed here, it is not counted among the windows of the next row.
    takeDetailWindows();
    // Texts laid over pictures and cut-outs.
    vqtest::execSql(QStringLiteral("delete from image_maps where image_id in "
                                   "(select id from items where type = 'web' or im_id is not null)"));
    // The items go last because the statement above finds their image maps through these very
    // rows. In the other order the subquery would be empty and the maps would stay. Cut-outs also
    // have to go because their ids may be the ones nextId hands out next.
    vqtest::execSql(QStringLiteral("delete from items where type = 'web' or im_id is not null"));
    triggeredGroups.clear();
    // Rows that switch the actions off leave the tool bar that way. Without the reset the
    // following rows would see no region run.
    if (window->graphicsToolBarObj)
        window->graphicsToolBarObj->setActionOnClickOff(false);
}

QString TestPictureMapsXvfb::writePicture(const QString &name, const QImage &picture)
{
    // The file format follows from the suffix of the name. A failed save only prints a warning,
    // and the test then fails later where the picture is needed.
    const QString path = titleFolder + QStringLiteral("/images/") + name;
    if (!picture.save(path))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

vq::GraphicsFileProxyImageItem *TestPictureMapsXvfb::showPicture(int id, const QString &src, const QRect &geometry,
                                                                 const QString &prop,
                                                                 const QList<ImageMapRegion> &regions,
                                                                 bool pictureLoads)
{
    // Makes the id free again. Without this the insert below would meet the old row when an id is
    // used twice, and regions saved for the earlier picture would mix with the new ones.
    vqtest::execSql(QStringLiteral("delete from items where id = ?"), {id});
    vqtest::execSql(QStringLiteral("delete from image_maps where image_id = ?"), {id});
    // The layer is fixed at 10, and textPageOverPicture counts on it when it expects the text item
    // on layer 11. The empty highres_img lets a test see whether a property change filled it in.
    vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                   "highres_img, prev_img, prop, created_by) "
                                   "values(?, ?, 'image', ?, ?, ?, ?, 10, ?, '', 'N', ?, '')"),
                    {id, page, geometry.x(), geometry.y(), geometry.width(), geometry.height(), src, prop});
    if (!regions.isEmpty()) {
        // The regions are stored before the page is shown again, so that the item built for the
        // page gets them. A copy is passed because the parameter is a const reference.
        QList<ImageMapRegion> saved = regions;
        vq::openTitle->saveImageMap(id, saved);
    }
    vq::openTitle->showActPage();
    vq::GraphicsFileProxyImageItem *item = nullptr;
    // The item is looked up anew on each poll, as showing the page may replace it. With
    // pictureLoads the wait lasts until display state 0, and in both cases until no scaling is
    // running. Tests whose file is missing or lies outside the title pass false, or they would
    // wait until the time ran out.
    vqtest::waitUntil([&]() {
        item = dynamic_cast<vq::GraphicsFileProxyImageItem *>(window->itemById(id));
        return item && (!pictureLoads || item->currentDisplayState() == 0) && !item->isScaling();
    });
    // A picture that never appeared comes back as null, with a note on how many items the scene
    // holds. The callers check the result with QVERIFY, which ends the test in the right place.
    if (!item)
        qWarning("%s", qPrintable(vqtest::waitFailure("the picture item",
                                                     QStringLiteral("%1 items on the scene")
                                                         .arg(window->varnelScene()->items().size()))));
    return item;
}

QStringList TestPictureMapsXvfb::takeDetailWindows()
{
    QStringList shown;
    // A detail window takes widgets of its scenes with it when it goes.
    QList<QPointer<QWidget>> tops;
    // The list is copied into guarded pointers first. Deleting one window can destroy others in
    // the list, and a QPointer to such a window turns null, which the loop below skips, where a
    // plain pointer would dangle.
    for (QWidget *top : QApplication::topLevelWidgets())
        tops << top;
    for (const QPointer<QWidget> &top : qAsConst(tops)) {
        if (!top)
            continue;
        // Two kinds of window count. The one opened by regions is known by its class. The one for
        // a single picture is known by a scroll area inside, the title "Detail" and being visible.
        // Other top-level widgets, the main window among them, are left alone.
        if (auto *detail = qobject_cast<vq::ShowItemDetail *>(top)) {
            shown << detailText(detail);
        } else if (top->findChild<QScrollArea *>() && top->windowTitle() == QLatin1String("Detail")
                   && top->isVisible()) {
            shown << QStringLiteral("picture detail");
        } else {
            continue;
        }
        // If closing already destroyed the window, the guarded pointer is null and the delete does
        // nothing. Otherwise the delete removes it at once, so a later call cannot find it again.
        top->close();
        delete top.data();
    }
    return shown;
}

QPoint TestPictureMapsXvfb::viewPointOf(vq::GraphicsFileProxyImageItem *item, const QPointF &widgetPoint)
{
    // Goes from the item's own coordinates through the scene to the viewport, because mouse and
    // menu events are sent to the viewport. Being computed from the item, the point stays right
    // wherever the page lies in the view.
    return window->view()->mapFromScene(item->mapToScene(widgetPoint));
}

void TestPictureMapsXvfb::clickRunsRegions_data()
{
    QTest::addColumn<QList<ImageMapRegion>>("regions");
    QTest::addColumn<QPointF>("at");          // widget point pressed: the map point is half of it
    QTest::addColumn<int>("releaseShift");    // screen pixels the release lies to the right
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("actionsOff");
    QTest::addColumn<QStringList>("details"); // detail windows opened
    QTest::addColumn<int>("scriptActions");   // actions of the script button
    QTest::addColumn<QString>("groups");      // groups triggered

    // On the picture drawn at twice its size this is map point (30, 30), inside hitSquare, which
    // covers 20..39 both ways.
    const QPointF hit(60, 60);
    // Written out of order on purpose. By ord the list is script 1, image 2, note 3 and drop
    // region 4. The script has no detail, the drop region is no click region and the second ord 3
    // comes too late, which leaves [21][20]. The region hit is the note's, at index 1.
    const QList<ImageMapRegion> sequence = {
        mapsSquare(0, 2, otherSquare, mapActions({imageId})),
        mapsSquare(0, 3, hitSquare, mapActions({noteId})),
        // No detail window: left out of the sequence.
        mapsSquare(0, 1, otherSquare, mapActions({scriptId})),
        // A drop region and a later region of an ord already taken.
        mapsSquare(1, 4, hitSquare, mapActions({imageId})),
        mapsSquare(0, 3, otherSquare, mapActions({imageId})),
    };
    const int left = int(Qt::LeftButton);
    QTest::newRow("note with ord 3 opens the sequence") << sequence << hit << 0 << left << false
                                                        << QStringList{"[21][20] from 1"} << 0 << "";
    // A region with ord 0 stands outside any sequence: the window has only its own entry, although
    // the picture also has a region with ord 5.
    QTest::newRow("ord 0 opens the item alone")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({noteId})), mapsSquare(0, 5, otherSquare, mapActions({imageId}))}
        << hit << 0 << left << false << QStringList{"[20] from 0"} << 0 << "";
    // The script item opens no window by itself, but in a region together with the note it is part
    // of that entry, so both ids are listed.
    QTest::newRow("two items open their entry")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({noteId, scriptId}))}
        << hit << 0 << left << false << QStringList{"[20,22] from 0"} << 0 << "";
    // With no detail window to open, the item's own action runs instead. The script button is not
    // on the shown page, so it has to be brought in to act.
    QTest::newRow("item off the page acts unseen")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({scriptId}))}
        << hit << 0 << left << false << QStringList{} << 1 << "";
    QTest::newRow("missing item does nothing")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({999}))}
        << hit << 0 << left << false << QStringList{} << 0 << "";
    // Only group 5 is triggered although group 6 is on the scene too, so the second pair of the
    // same region is not carried out.
    QTest::newRow("group pairs trigger the first group")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({5, 6}, 1))}
        << hit << 0 << left << false << QStringList{} << 0 << "5";
    // Two regions lie on the same square. The group's action does not stop the search: the script
    // in the second region has to run as well.
    QTest::newRow("every matching region runs")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({6}, 1)), mapsSquare(0, 0, hitSquare, mapActions({scriptId}))}
        << hit << 0 << left << false << QStringList{} << 1 << "6";
    // Widget (150, 150) is map (75, 75). The x value would fall into otherSquare, but that square
    // ends at y 39, so no region is hit.
    QTest::newRow("point outside every region") << sequence << QPointF(150, 150) << 0 << left << false
                                                << QStringList{} << 0 << "";
    // This row and the next mark the limit from both sides: at 9 px the click still counts, at 10
    // px it does not.
    QTest::newRow("release 9 px away is a click") << sequence << hit << 9 << left << false
                                                  << QStringList{"[21][20] from 1"} << 0 << "";
    QTest::newRow("release 10 px away is none") << sequence << hit << 10 << left << false
                                                << QStringList{} << 0 << "";
    QTest::newRow("right button") << sequence << hit << 0 << int(Qt::RightButton) << false
                                  << QStringList{} << 0 << "";
    QTest::newRow("actions on click switched off") << sequence << hit << 0 << left << true
                                                   << QStringList{} << 0 << "";
    // The picture has a region, so its own detail window does not open either. Compare the last
    // row, where the same click on a picture with an empty list opens "picture detail".
    QTest::newRow("first region a drop region: no link, no detail")
        << QList<ImageMapRegion>{mapsSquare(1, 0, hitSquare, mapActions({noteId}))}
        << hit << 0 << left << false << QStringList{} << 0 << "";
    QTest::newRow("no regions: the picture's own detail") << QList<ImageMapRegion>{} << hit << 0 << left
                                                          << false << QStringList{"picture detail"} << 0 << "";
}

void TestPictureMapsXvfb::clickRunsRegions()
{
    QFETCH(QList<ImageMapRegion>, regions);
    QFETCH(QPointF, at);
    QFETCH(int, releaseShift);
    QFETCH(int, button);
    QFETCH(bool, actionsOff);
    QFETCH(QStringList, details);
    QFETCH(int, scriptActions);
    QFETCH(QString, groups);

    // 100 x 80 picture pixels on 200 x 160 page pixels: map = widget / 2.
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(clickPictureId, QStringLiteral("images/mapa.png"), QRect(100, 100, 200, 160), QString(), regions);
    QVERIFY(picture);
    // All regions must have been loaded, also the one that shares its ord with another. Dropping
    // it from the sequence is the business of the click, not of the loading.
    QCOMPARE(picture->imageMaps.size(), regions.size());
    QCOMPARE(picture->mapPointAt(QPointF(100, 100)), QPointF(50, 50));
    QGraphicsScene *scene = window->varnelScene();
    // The recorders are added after showPicture, which shows the page again. Their ids match those
    // in the table, and a region's group action is expected to find them on the scene instead of
    // building groups.
    for (int groupId : {5, 6})
        scene->addItem(new RecordingGroup(window->view(), groupId, false));
    if (actionsOff)
        window->graphicsToolBarObj->setActionOnClickOff(true);

    QWidget *viewport = window->view()->viewport();
    const QPoint press = viewPointOf(picture, at);
    // Press and release are sent apart, since a plain mouse click would use one point for both.
    // The shift goes to the release only, and the last argument waits 20 ms before it.
    QTest::mousePress(viewport, Qt::MouseButton(button), Qt::NoModifier, press);
    QTest::mouseRelease(viewport, Qt::MouseButton(button), Qt::NoModifier, press + QPoint(releaseShift, 0), 20);

    QCOMPARE(takeDetailWindows(), details);
    // The script item exists in the window only if an action brought it in, so a missing item
    // counts as no action. The row after "item off the page acts unseen" expects 0 again, so the
    // item must not outlive the next showPicture.
    auto *script = dynamic_cast<vq::ScriptItem *>(window->itemById(scriptId));
    QCOMPARE(script ? script->actionCount() : 0, scriptActions);
    // An item of another page acts without being shown.
    if (script)
        QVERIFY(!script->isVisible());
    QCOMPARE(triggeredGroups.join(QLatin1Char(',')), groups);
}

void TestPictureMapsXvfb::groupOffThePageIsBuilt()
{
    // A group of the other page: the region's action brings it onto this
    // page, as the page script's group action does.
    const int groupId = 9;
    // No RecordingGroup is added for this id. Only the database row tells of the group, so the
    // click can reach it in no other way than by building it.
    QVERIFY(vqtest::execSql(QStringLiteral("insert or replace into item_groups(id, name, layer) values(?, 'jina', 3)"),
                            {groupId}) >= 0);
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(clickPictureId, QStringLiteral("images/mapa.png"), QRect(100, 100, 200, 160), QString(),
                    {mapsSquare(0, 0, hitSquare, mapActions({groupId}, 1))});
    QVERIFY(picture);
    // Checked before the click, or the same check afterwards would prove nothing: a group already
    // on the scene would satisfy it.
    QVERIFY(!window->varnelScene()->getGroupById(groupId));
    QWidget *viewport = window->view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, viewPointOf(picture, QPointF(60, 60)));
    QVERIFY(window->varnelScene()->getGroupById(groupId));
    takeDetailWindows();
}

void TestPictureMapsXvfb::dropRunsDropRegions_data()
{
    QTest::addColumn<QList<ImageMapRegion>>("regions");
    QTest::addColumn<bool>("actionsOff");
    QTest::addColumn<bool>("leftPage");
    QTest::addColumn<int>("scriptActions");
    QTest::addColumn<QString>("groups");
    // A click region with group 5 lies on the same square. A drop must pass over it, so only the
    // script acts and no group is recorded.
    QTest::newRow("drop region runs")
        << QList<ImageMapRegion>{mapsSquare(0, 0, hitSquare, mapActions({5}, 1)), mapsSquare(1, 0, hitSquare, mapActions({scriptId}))}
        << false << false << 1 << "";
    QTest::newRow("drop region elsewhere")
        << QList<ImageMapRegion>{mapsSquare(1, 0, otherSquare, mapActions({scriptId}))} << false << false << 0 << "";
    QTest::newRow("switched off")
        << QList<ImageMapRegion>{mapsSquare(1, 0, hitSquare, mapActions({scriptId}))} << true << false << 0 << "";
    // Group 7 turns the page, after which the script region at the same place must not run: the
    // picture that owns the regions is no longer on the shown page.
    QTest::newRow("page left: later regions wait")
        << QList<ImageMapRegion>{mapsSquare(1, 0, hitSquare, mapActions({7}, 1)), mapsSquare(1, 0, hitSquare, mapActions({scriptId}))}
        << false << true << 0 << "7";
}

void TestPictureMapsXvfb::dropRunsDropRegions()
{
    QFETCH(QList<ImageMapRegion>, regions);
    QFETCH(bool, actionsOff);
    QFETCH(bool, leftPage);
    QFETCH(int, scriptActions);
    QFETCH(QString, groups);
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(clickPictureId, QStringLiteral("images/mapa.png"), QRect(100, 100, 200, 160), QString(), regions);
    QVERIFY(picture);
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 5, false));
    // Group 5 only records, while group 7 also moves the title to the other page. Both are added
    // in each row, so a row differs from the others by its regions and the switch alone.
    window->varnelScene()->addItem(new RecordingGroup(window->view(), 7, true));
    if (actionsOff)
        window->graphicsToolBarObj->setActionOnClickOff(true);
    // Dropped at page (160, 160): widget (60, 60), map (30, 30).
    const bool result = picture->imageMapDropAt(QPointF(160, 160));
    // The call reports true when a region's action left the page, and false when the page stayed,
    // whether or not a region was hit.
    QCOMPARE(result, leftPage);
    // The shown page has to be put back for the next row. The picture pointer is not used any more
    // after the drop, as its page may have been turned away.
    if (leftPage)
        vq::openTitle->setActivePage(page);
    auto *script = dynamic_cast<vq::ScriptItem *>(window->itemById(scriptId));
    QCOMPARE(script ? script->actionCount() : 0, scriptActions);
    QCOMPARE(triggeredGroups.join(QLatin1Char(',')), groups);
    QVERIFY(takeDetailWindows().isEmpty());
}

void TestPictureMapsXvfb::propertiesChangePicture_data()
{
    QTest::addColumn<QString>("typedSrc");    // null: the picture is left
    QTest::addColumn<int>("noFill");          // -1 left, 0 unchecked, 1 checked
    QTest::addColumn<QString>("prop");
    QTest::addColumn<QString>("expected");    // src|highres_img|region of the map row|prop
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("newFiles");

    // The text form of the one region saved with each picture: a 100 pixel square at (100, 100),
    // corners joined by semicolons. The rows below show it unchanged or scaled.
    const QString region = QStringLiteral("100,100;199,100;199,199;100,199");
    // The typed picture is 1600 x 1200, too large for the page, so an 800 x 600 copy becomes the
    // source and the original goes into highres_img. Regions follow the copy: from 400 to 800 wide
    // is a factor of 2, so 100 becomes 200 and 199 becomes 398.
    QTest::newRow("larger picture: page-sized copy")
        << "velky.png" << -1 << "a:1"
        << "images/velky_800x600.png|images/velky.png|200,200;398,200;398,398;200,398|a:1"
        << "" << QStringList{"velky_800x600.png"};
    QTest::newRow("same size: regions kept")
        << "stejny.png" << -1 << "a:1" << "images/stejny.png||" + region + "|a:1" << "" << QStringList{};
    // From 400 to 200 wide is a factor of one half. 100 becomes 50, and 199 becomes 99.5, which is
    // rounded up to 100.
    QTest::newRow("smaller picture: regions shrink")
        << "maly.png" << -1 << "" << "images/maly.png||50,50;100,50;100,100;50,100|" << "" << QStringList{};
    QTest::newRow("picture left alone") << QString() << -1 << "a:1" << "images/puvodni.png||" + region + "|a:1"
                                        << "" << QStringList{};
    // The flag is taken out and the rest keeps its order, even with Zeta before Alpha. The bar
    // inside the quotes belongs to the value and must not be taken for a separator.
    QTest::newRow("unchecking Nezabarvovat") << QString() << 0 << "Zeta:2|NoFill|Alpha:\"x|y\""
                                             << "images/puvodni.png||" + region + "|Zeta:2|Alpha:\"x|y\""
                                             << "" << QStringList{};
    // The flag is not put at the end but between its neighbours, at its alphabetical place.
    QTest::newRow("checking Nezabarvovat") << QString() << 1 << "Alpha:1|Zeta:2"
                                           << "images/puvodni.png||" + region + "|Alpha:1|NoFill|Zeta:2"
                                           << "" << QStringList{};
    // The typed name is taken relative to the images folder, and the path leads out of the title.
    // The change is refused with a message, and source, regions and prop stay as they were.
    QTest::newRow("picture outside the title")
        << "../../venku.png" << -1 << "a:1" << "images/puvodni.png||" + region + "|a:1"
        << "Obrázek images/../../venku.png nenalezen." << QStringList{};
}

void TestPictureMapsXvfb::propertiesChangePicture()
{
    QFETCH(QString, typedSrc);
    QFETCH(int, noFill);
    QFETCH(QString, prop);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    QFETCH(QStringList, newFiles);
    // The pictures are written again for each row, before the file list is taken. The list then
    // holds all the test's own files, and what appears later was made by the property dialog.
    writePicture(QStringLiteral("puvodni.png"), mapsPicture(400, 300, qRgb(200, 0, 0)));
    writePicture(QStringLiteral("velky.png"), mapsPicture(1600, 1200, qRgb(0, 0, 200)));
    writePicture(QStringLiteral("stejny.png"), mapsPicture(400, 300, qRgb(0, 200, 0)));
    writePicture(QStringLiteral("maly.png"), mapsPicture(200, 150, qRgb(0, 200, 200)));
    QVERIFY(mapsPicture(1600, 1200, qRgb(9, 9, 9)).save(sandbox.filePath(QStringLiteral("venku.png"))));
    const QStringList filesBefore = QDir(titleFolder + QStringLiteral("/images")).entryList(QDir::Files);

    const int id = nextId++;
    vq::GraphicsFileProxyImageItem *picture = showPicture(
        id, QStringLiteral("images/puvodni.png"), QRect(20, 20, 400, 300), prop,
        {mapsSquare(0, 0, QRect(100, 100, 100, 100), mapActions({noteId}))});
    QVERIFY(picture);

    // "Vlastnosti..." from the picture's context menu.
    QWidget *viewport = window->view()->viewport();
    // Map point (10, 10) here, since picture and widget are both 400 x 300. It lies outside the
    // region at 100..199.
    const QPoint at = viewPointOf(picture, QPointF(10, 10));
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    vqtest::ModalAnswerer answers;
    bool filled = false;
    // The answer has to be queued before the menu entry is triggered, because the dialog is modal
    // and the trigger returns only when it is done. The function returns 1 after filling in the
    // fields and 0 if some other dialog came up.
    answers.pushDialog([&](QWidget *dialog) {
        auto *dialogProp = qobject_cast<vq::ItemProp *>(dialog);
        if (!dialogProp)
            return 0;
        // A null string means the field is not touched, so the dialog keeps the picture it was
        // opened with. An empty but non-null string would clear the field instead.
        if (!typedSrc.isNull())
            dialogProp->findChild<QLineEdit *>(QStringLiteral("src"))->setText(typedSrc);
        if (noFill >= 0)
            dialogProp->findChild<QCheckBox *>(QStringLiteral("cbNoFill"))->setChecked(noFill == 1);
        filled = true;
        return 1;
    });
    // The menu may run its own event loop: the entry is chosen from a timer.
    QStringList menuSeen;
    bool chosen = false;
    // The timer is local, as are the variables its function holds by reference. It is destroyed
    // when the test returns, so the function cannot run later on variables that are gone.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        // Stopped before anything else: the entry triggered below opens a dialog with an event
        // loop of its own, in which a running timer would fire again.
        poll.stop();
        QAction *properties = nullptr;
        for (QAction *action : menu->actions()) {
            menuSeen << action->text();
            if (action->text() == QLatin1String("Vlastnosti..."))
                properties = action;
        }
        // The popup is closed before the entry is triggered, so that the property dialog does not
        // open while a menu still grabs the input.
        menu->close();
        if (properties) {
            chosen = true;
            properties->trigger();
        }
    });
    poll.start();
    QApplication::sendEvent(viewport, &event);
    // Sending the event may return with the menu only just open, or after the whole exchange. The
    // wait covers both, and the texts collected from the menu explain a failure.
    VQ_WAIT_VERIFY(chosen, QStringLiteral("menu entries seen: %1").arg(menuSeen.join(QLatin1String(", "))));
    QVERIFY(filled);
    // One window shown means the property dialog alone, so no row without a message may raise one.
    // With a message expected, its text has to be among those seen.
    if (message.isEmpty())
        QCOMPARE(answers.shown().size(), 1);
    else
        QVERIFY2(answers.sawText(message), qPrintable(answers.last().text));

    // Joining with a NULL in SQL gives NULL for the whole text, hence the ifnull on the columns
    // that may be unset. The left join keeps the row of a picture that has no image map.
    const QString stored = readBack(QStringLiteral(
        "select i.src || '|' || ifnull(i.highres_img, '') || '|' || ifnull(m.region, '') || '|' || ifnull(i.prop, '') "
        "from items i left join image_maps m on m.image_id = i.id where i.id = %1;").arg(id)).trimmed();
    QCOMPARE(stored, expected);
    // What remains after taking away the earlier names is what the dialog wrote. This also catches
    // a copy made in a row that expects none.
    QStringList filesAfter = QDir(titleFolder + QStringLiteral("/images")).entryList(QDir::Files);
    for (const QString &file : filesBefore)
        filesAfter.removeAll(file);
    QCOMPARE(filesAfter, newFiles);
    // A copy left behind would be in the file list taken by a later row and so could no longer
    // show up there as new.
    for (const QString &file : newFiles)
        QFile::remove(titleFolder + QStringLiteral("/images/") + file);
}

// A text page chosen as the picture: the rendered page becomes the picture, a
// locked web item over it takes the image maps (rows and region entries);
// the snapping fields are saved too.
void TestPictureMapsXvfb::textPageOverPicture()
{
    writePicture(QStringLiteral("puvodni.png"), mapsPicture(400, 300, qRgb(200, 0, 0)));
    writePicture(QStringLiteral("text.png"), mapsPicture(400, 300, qRgb(250, 250, 250)));
    // The region column can hold image-map entries as text besides other parts. imageMapText
    // builds such an entry here, so the test does not repeat its format beyond the "ImageMap:"
    // start.
    vq::ImageMapEntry entry;
    entry.kind = 1;
    entry.cycles.append(vq::ImageMapCycle(-1, 0, {QPoint(1, 1), QPoint(9, 1), QPoint(9, 9)}));
    entry.texts << QStringLiteral("popis");
    const QString mapText = vq::imageMapText(entry);
    QVERIFY(mapText.startsWith(QLatin1String("ImageMap:")));
    const int id = nextId++;
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(id, QStringLiteral("images/puvodni.png"), QRect(20, 20, 400, 300), QString(),
                    {mapsSquare(0, 0, QRect(100, 100, 100, 100), mapActions({noteId}))});
    QVERIFY(picture);
    vqtest::execSql(QStringLiteral("update items set region = ? where id = ?"),
                    {QString(QStringLiteral("keep|") + mapText), id});
    // The item was built before the row was updated, so it is given the same value. Otherwise the
    // dialog would work from an item that knows nothing of the entry.
    picture->region = QStringLiteral("keep|") + mapText;

    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        // Two paths are chosen together: the rendered picture, which becomes the source of the
        // item, and the text page, which becomes the source of the web item laid over it.
        prop->setSvgTextChoice(QStringLiteral("images/text.png"), QStringLiteral("html/text.html"));
        prop->findChild<QSpinBox *>(QStringLiteral("snapMark"))->setValue(3);
        prop->findChild<QLineEdit *>(QStringLiteral("snapAcceptScriptId"))->setText(QStringLiteral("7"));
        return 1;
    });
    // The method is called by name and returns only when the dialog is closed, so the checks can
    // follow directly. A wrong name makes the call return false.
    QVERIFY(QMetaObject::invokeMethod(picture, "editProp"));
    QCOMPARE(answers.shown().size(), 1);
    QVERIFY(picture->imageMaps.isEmpty());

    const QString stored = readBack(QStringLiteral(
        "select src || '|' || ifnull(region, '') || '|' || snap_mark || '|' || snap_accept || '|' || snap_revoke "
        "from items where id = %1;").arg(id)).trimmed();
    // Of "keep|" and the map entry only "keep" stays with the picture. Snap mark 3 is stored as
    // typed, while the accepting script 7 is stored as "2:7".
    QCOMPARE(stored, QStringLiteral("images/text.png|keep|3|2:7|1"));
    // Picks the web item by type and page, not by id, so there must be no other one on the page.
    // The deletion in cleanup keeps this true.
    const QString web = readBack(QStringLiteral(
        "select i.src || '|' || i.layer || '|' || i.left || ',' || i.top || ',' || i.width || ',' || i.height "
        "|| '|' || i.locked_by || '|' || i.region || '|' || (select count(*) from image_maps m where m.image_id = i.id) "
        "from items i where i.type = 'web' and i.pg_id = %1;").arg(page)).trimmed();
    // The text takes over the picture's place and size and lies one layer higher, 11 above 10. Its
    // region starts with the two scroll-bar flags, followed by the map entry moved from the
    // picture, and the one image_maps row is now counted here.
    QCOMPARE(web, QStringLiteral("html/text.html|11|20,20,400,300|anonymous|hsbOff|vsbOff|") + mapText
                      + QStringLiteral("|1"));
    QCOMPARE(readBack(QStringLiteral("select count(*) from image_maps where image_id = %1;").arg(id)).trimmed(),
             QStringLiteral("0"));
    vqtest::execSql(QStringLiteral("delete from items where type = 'web'"));
}

void TestPictureMapsXvfb::fillOnPicture_data()
{
    QTest::addColumn<QPointF>("at");        // widget point of a 100 x 100 widget
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QRgb>("leftHalf");
    QTest::addColumn<QRgb>("rightHalf");
    const QRgb white = qRgb(255, 255, 255);
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb red = qRgb(255, 0, 0);
    // The picture has 1000 pixels on a widget of 100, so a widget point is multiplied by 10. (0,
    // 0) is in the white left half, which turns red, while blue stops the fill at x 500.
    QTest::newRow("corner fills from pixel (0, 0)") << QPointF(0, 0) << true << red << blue;
    QTest::newRow("right half") << QPointF(75, 50) << true << white << red;
    // 99.96 times 10 is 999.6, rounded to 1000, but the last pixel is 999. The point is inside the
    // widget and yet outside the picture, so nothing is filled.
    QTest::newRow("rounds to pixel 1000: outside") << QPointF(99.96, 50) << false << white << blue;
}

void TestPictureMapsXvfb::fillOnPicture()
{
    QFETCH(QPointF, at);
    QFETCH(bool, filled);
    QFETCH(QRgb, leftHalf);
    QFETCH(QRgb, rightHalf);
    QImage halves = mapsPicture(1000, 1000, qRgb(255, 255, 255));
    {
        QPainter painter(&halves);
        painter.fillRect(500, 0, 500, 1000, QColor(0, 0, 255));
    }
    // The name carries the same number as the id taken below. Each row gets its own file, so a
    // picture filled in one row cannot reach the next through the file or a cache.
    const QString name = QStringLiteral("plocha%1.png").arg(nextId);
    writePicture(name, halves);
    const int id = nextId++;
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(id, QStringLiteral("images/") + name, QRect(400, 300, 100, 100));
    QVERIFY(picture);
    // This is the size on the page, not that of the file. Fill points are given in this size,
    // although the fill works on all 1000 x 1000 pixels.
    QCOMPARE(picture->pictureSize(), QSize(100, 100));

    picture->fillAt(QColor(255, 0, 0), at.x(), at.y());
    // A null image means that no filled picture was stored for the item. In that case the checks
    // below look at the picture it still shows, which must be unchanged.
    const QImage stored = window->imageOfItem(id, false, QStringLiteral("images/") + name);
    QCOMPARE(!stored.isNull(), filled);
    const QImage shown = filled ? stored : picture->cachedImage();
    QCOMPARE(shown.size(), QSize(1000, 1000));
    // The two points sampled lie well inside either half, far from the border at x 500.
    QCOMPARE(shown.pixel(100, 500), leftHalf);
    QCOMPARE(shown.pixel(900, 500), rightHalf);
    // The item shows the filled picture from now on.
    QCOMPARE(picture->cachedImage().pixel(100, 500), leftHalf);
}

void TestPictureMapsXvfb::imageMapEditor_data()
{
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("highres");
    QTest::addColumn<QString>("message");   // empty: the editor opens
    QTest::newRow("editor on the display picture") << "images/mapa.png" << "" << "";
    // Only the file with the "_lowres_" prefix is written, never "nizky.png" itself. The item can
    // be shown from the small variant, but the editor refuses to open on it.
    QTest::newRow("only the lowres variant") << "images/nizky.png" << ""
                                             << "Nepodařilo se načíst obrázek s plným rozlišením.";
    // The same picture with a high-resolution file named in the row, which is not there either.
    // The message then speaks of that file and not of the full-resolution picture.
    QTest::newRow("lowres variant, high-resolution file named") << "images/nizky.png" << "images/chybi.png"
                                                                << "Nepodařilo se načíst obrázek s vysokým rozlišením.";
    QTest::newRow("picture outside the title") << "../venku.png" << "" << "Obrázek se nepodařilo načíst.";
}

void TestPictureMapsXvfb::imageMapEditor()
{
    QFETCH(QString, src);
    QFETCH(QString, highres);
    QFETCH(QString, message);
    writePicture(QStringLiteral("_lowres_nizky.png"), mapsPicture(50, 40, qRgb(1, 2, 3)));
    QVERIFY(mapsPicture(100, 80, qRgb(9, 9, 9)).save(QDir(titleFolder).absoluteFilePath(QStringLiteral("../venku.png"))));
    const int id = nextId++;
    const QList<ImageMapRegion> regions = {mapsSquare(0, 0, hitSquare, mapActions({noteId}))};
    // The source that starts with ".." is not loaded, so the wait must not ask for a loaded
    // picture there. The lowres rows do load, through the small variant.
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(id, src, QRect(50, 50, 200, 160), QString(), regions, !src.startsWith(QLatin1String("..")));
    QVERIFY(picture);
    // Changed in the row and in the item alike, as the item was built while the column was still
    // empty.
    vqtest::execSql(QStringLiteral("update items set highres_img = ? where id = ?"), {highres, id});
    picture->highresImg = highres;

    vqtest::ModalAnswerer answers;
    QSize editedSize;
    // Stays -1 unless the editor's own dialog was reached, which the rows with a message check at
    // the end.
    int editedRegions = -1;
    bool pageMap = false;
    bool outlineShown = false;
    if (message.isEmpty()) {
        answers.pushDialog([&](QWidget *dialog) {
            auto *editor = qobject_cast<vq::ImageMapDialog *>(dialog);
            if (!editor)
                return 0;
            editedSize = editor->pictureSize();
            editedRegions = editor->regions().size();
            // The picture with the region's outline drawn over it in the
            // outline colour of plain regions.
            const QImage shown = editor->shownPicture();
            const QColor outline = editor->outlineColor(0);
            // The left side of the region runs along x 20, and a thin line there may be painted on
            // pixel 20 or 19, so either will do. (30, 30) is inside and must not have the outline
            // colour, and (5, 5) must still be the plain green of the picture.
            outlineShown = shown.size() == QSize(100, 80)
                && (QColor(shown.pixel(20, 30)) == outline || QColor(shown.pixel(19, 30)) == outline)
                && QColor(shown.pixel(30, 30)) != outline && shown.pixel(5, 5) == qRgb(0, 160, 0);
            pageMap = !editor->isExerciseMap() && editor->itemId() == id && editor->pageId() == page;
            return 1;
        });
    }
    QVERIFY(QMetaObject::invokeMethod(picture, "editImageMaps"));
    if (message.isEmpty()) {
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(editedSize, QSize(100, 80));
        QCOMPARE(editedRegions, 1);
        QVERIFY(pageMap);
        QVERIFY(outlineShown);
    } else {
        // The message box is the one window shown. An editor opened after it would make the count
        // 2.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, message);
        QCOMPARE(editedRegions, -1);
    }
    QFile::remove(QDir(titleFolder).absoluteFilePath(QStringLiteral("../venku.png")));
}

// A new picture for a picture with cut-outs: the cut-outs of its own regions
// and of the texts laid over it are found, the question about the missing
// high-resolution file is asked once, and a text whose page cannot be read
// is skipped (with a word only when it has an SVG text).
void TestPictureMapsXvfb::textCutOuts_data()
{
    QTest::addColumn<bool>("pictureCutOut");  // a cut-out of the picture's own region exists
    QTest::addColumn<int>("webTop");          // the text lies over the picture at top 20
    QTest::addColumn<int>("webCutOut");       // 0 none, 1 a cut-out of the text's region, 2 one with its own map
    QTest::addColumn<QString>("webSrc");      // the text's page
    QTest::addColumn<bool>("pageFile");       // the text's page file is there
    QTest::addColumn<bool>("svgText");        // the folder it is read from holds an SVG text
    QTest::addColumn<int>("answer");          // the first message box's button; 0 none expected
    QTest::addColumn<QStringList>("messages"); // "title: beginning of the text" after the dialog

    // Only the beginning of the message is given, up to its first line break. The check uses
    // startsWith, so the rest of the text can vary.
    const QString question = QStringLiteral("Aktualizace výseků: Obrázek s vysokým rozlišením není definován,\n");
    const int ok = QMessageBox::Ok;
    const QString inside = QStringLiteral("swf/tekst/index.html");
    // Cut-outs exist both for the picture's region and for the text's region, and either would
    // raise the question. One message in the list means it is asked a single time for the two.
    QTest::newRow("own and text cut-outs: asked once") << true << 20 << 1 << inside << true << true << ok << QStringList{question};
    QTest::newRow("cancelled: nothing more asked") << true << 20 << 1 << inside << true << true << int(QMessageBox::Cancel)
                                                   << QStringList{question};
    // The picture has no cut-outs of its own here, so the question can only come from those of the
    // text lying over it.
    QTest::newRow("text cut-outs only") << false << 20 << 1 << inside << true << false << ok << QStringList{question};
    QTest::newRow("text page missing, SVG text there")
        << false << 20 << 1 << inside << false << true << ok
        << QStringList{QStringLiteral("Aktualizace výseků: Nenalezen soubor \"")};
    QTest::newRow("text page missing, no SVG text") << false << 20 << 1 << inside << false << false << 0 << QStringList{};
    // The text is one pixel lower than the picture. It still covers almost all of it, but only a
    // text at exactly the picture's place counts as laid over it.
    QTest::newRow("text not over the picture") << false << 21 << 1 << inside << true << true << 0 << QStringList{};
    QTest::newRow("text without cut-outs") << false << 20 << 0 << inside << true << true << 0 << QStringList{};
    // A cut-out that has image maps itself is not one to be updated, so it raises no question.
    QTest::newRow("cut-out with a map of its own") << false << 20 << 2 << inside << true << true << 0 << QStringList{};
    QTest::newRow("text page outside the title") << false << 20 << 1 << QStringLiteral("../tekst/index.html")
                                                 << true << true << 0 << QStringList{};
}

void TestPictureMapsXvfb::textCutOuts()
{
    QFETCH(bool, pictureCutOut);
    QFETCH(int, webTop);
    QFETCH(int, webCutOut);
    QFETCH(QString, webSrc);
    QFETCH(bool, pageFile);
    QFETCH(bool, svgText);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    writePicture(QStringLiteral("puvodni.png"), mapsPicture(400, 300, qRgb(200, 0, 0)));
    writePicture(QStringLiteral("stejny.png"), mapsPicture(400, 300, qRgb(0, 200, 0)));
    const int id = nextId++;
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(id, QStringLiteral("images/puvodni.png"), QRect(20, 20, 400, 300), QString(),
                    {mapsSquare(0, 0, QRect(100, 100, 100, 100), mapActions({noteId}))});
    QVERIFY(picture);
    // Returns the id of the image_maps row, not of the item. A cut-out points to its region
    // through this id in im_id. It expects one region per item, as two would give two lines of
    // text.
    const auto regionOf = [this](int itemId) {
        return readBack(QStringLiteral("select id from image_maps where image_id = %1;").arg(itemId)).trimmed();
    };
    // The text laid over the picture, with a map of its own; not shown on
    // the page, the property change reads it from the title.
    const int webId = nextId++;
    // A text whose page is not in the title folder lies in the home copy.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, "
                                           "src, home, created_by) values(?, ?, 'web', 20, ?, 400, 300, 11, ?, ?, "
                                           "'')"),
                            {webId, page, webTop, webSrc, pageFile ? 0 : 1}) >= 0);
    // Cut-outs take the ids after the last one.
    const QString insertCutOut = QStringLiteral(
        "insert into items(pg_id, type, left, top, width, height, layer, src, im_id, created_by) "
        "values(?, 'image', 5, 5, 50, 50, 1, 'images/vysek.png', ?, '')");
    if (pictureCutOut)
        QVERIFY(vqtest::execSql(insertCutOut, {otherPage, regionOf(id)}) > 0);
    QList<ImageMapRegion> webMap = {mapsSquare(0, 0, QRect(10, 10, 50, 50), mapActions({noteId}))};
    vq::openTitle->saveImageMap(webId, webMap);
    if (webCutOut > 0) {
        // For an insert the return value is used as the id of the new row, which is needed to give
        // the cut-out a map of its own.
        const int cutOutId = vqtest::execSql(insertCutOut, {otherPage, regionOf(webId)});
        QVERIFY(cutOutId > 0);
        if (webCutOut == 2) {
            QList<ImageMapRegion> own = {mapsSquare(0, 0, QRect(1, 1, 5, 5), mapActions({noteId}))};
            vq::openTitle->saveImageMap(cutOutId, own);
        }
    }
    // Cuts the file name off the page's path: "swf/tekst/index.html" gives "swf/tekst" in the
    // title folder. With "../tekst/index.html" the cleaned path ends up beside the title folder.
    const QString textFolder = QDir::cleanPath(titleFolder + QLatin1Char('/') + webSrc.section(QLatin1Char('/'), 0, -2));
    QVERIFY(QDir().mkpath(textFolder));
    // The page draws one glyph, a box, as text layers do.
    const auto writeFile = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly)
            && file.write("<html><head></head><body><svg width=\"400px\" height=\"300px\" viewBox=\"0 0 400 300\">"
                          "<defs>\n<symbol id=\"a\" data-unicode=\"0041\"><path style=\"fill:#000\" "
                          "d=\"M0 0L10 0L10 12L0 12Z\"></path></symbol>\n</defs>\n<g style=\"fill:black\">"
                          "<use xlink:href=\"#a\" x=\"20\" y=\"20\"></use>\n</g>\n</svg>\n</body></html>") > 0;
    };
    // A page missing from the title is read from the home copy; a page
    // outside the title is put beside both.
    const QString homeFolder = QDir::cleanPath(vq::titlecontext::docFolderPath(true) + QLatin1Char('/')
                                               + webSrc.section(QLatin1Char('/'), 0, -2));
    // For a page outside the title the files are put in both places. The row then shows that the
    // path itself is refused, whichever folder it is resolved from.
    const bool outside = webSrc.startsWith(QLatin1String(".."));
    QStringList pageFolders;
    if (pageFile)
        pageFolders << textFolder;
    if (!pageFile || outside)
        pageFolders << homeFolder;
    // A row without a page file still gets its folder, and the SVGTEXT file if it asks for one.
    // That file beside a missing page is what separates the row with a message from the silent
    // one.
    for (const QString &folder : pageFolders) {
        QVERIFY(QDir().mkpath(folder));
        if (pageFile)
            QVERIFY(writeFile(folder + QStringLiteral("/index.html")));
        if (svgText)
            QVERIFY(writeFile(folder + QStringLiteral("/SVGTEXT")));
    }

    vqtest::ModalAnswerer answers;
    answers.pushDialog([](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        prop->findChild<QLineEdit *>(QStringLiteral("src"))->setText(QStringLiteral("stejny.png"));
        return 1;
    });
    // Queued after the answer for the property dialog, as the question comes up while the changed
    // picture is being saved. Rows with 0 expect no message box, so there is no answer to give.
    if (answer)
        answers.push(QMessageBox::StandardButton(answer));
    // A text of the home copy: the title is edited in it.
    const int modeBefore = vq::titlecontext::homeMode;
    if (!pageFile)
        vq::titlecontext::setDocFolder(vq::titlecontext::docFolder(), 1);
    // The result is kept and checked only after the folder mode is put back. A QVERIFY around the
    // call would return on failure and leave the later tests in home mode.
    const bool edited = QMetaObject::invokeMethod(picture, "editProp");
    vq::titlecontext::setDocFolder(vq::titlecontext::docFolder(), modeBefore);
    QVERIFY(edited);

    QStringList shown;
    // The property dialog itself is among the windows shown. Only message boxes are compared with
    // the table.
    for (const vqtest::ModalAnswerer::Shown &entry : answers.shown())
        if (entry.kind != QLatin1String("dialog"))
            shown << entry.title + QStringLiteral(": ") + entry.text;
    QCOMPARE(shown.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(shown.at(i).startsWith(messages.at(i)), qPrintable(shown.at(i)));
    // The picture itself changed in every case.
    QCOMPARE(readBack(QStringLiteral("select src from items where id = %1;").arg(id)).trimmed(),
             QStringLiteral("images/stejny.png"));

    // The rows share their folder names, so a page or SVGTEXT file left here would be found by a
    // later row that expects it to be missing.
    for (const QString &folder : pageFolders)
        QDir(folder).removeRecursively();
}

// The zoom of a time-line strip in its property dialog: shown as a fraction
// with its percent and the scroll-bar boxes, and stored as typed; a picture
// row shows no zoom and keeps its zoom column.
void TestPictureMapsXvfb::stripZoom_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QString>("shown");   // numerator|denominator|percent|v|h, empty: the zoom row is hidden
    QTest::addColumn<QString>("typed");   // null: nothing; "n:d" into the fraction, else the percent
    QTest::addColumn<bool>("tickVertical");
    QTest::addColumn<QString>("stored");

    // The stored form is "numerator:denominator" followed by flags: "3:2&h" is 150 percent with
    // the horizontal box ticked. Ticking the vertical one as well stores "&v" ahead of "&h".
    QTest::newRow("strip: fraction changed") << "timeline" << "3:2&h" << "3|2|150.00|0|1" << "1:4" << true
                                             << "1:4&v&h";
    // An empty column is shown as 1:1 without scroll bars. A typed 250 percent is 250/100, stored
    // in lowest terms as 5:2.
    QTest::newRow("strip: percent typed") << "timeline" << "" << "1|1|100.00|0|0" << "250" << false << "5:2";
    QTest::newRow("strip: left alone") << "timeline" << "2:1&v" << "2|1|200.00|1|0" << QString() << false
                                       << "2:1&v";
    QTest::newRow("picture: no zoom row") << "image" << "7:3" << "" << QString() << false << "7:3";
}

void TestPictureMapsXvfb::stripZoom()
{
    QFETCH(QString, type);
    QFETCH(QString, zoom);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(bool, tickVertical);
    QFETCH(QString, stored);
    // Kept off the shown page: the dialog works on the row alone.
    const int id = nextId++;
    QVERIFY(vqtest::execSql(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                           "zoom, created_by) values(?, ?, ?, 5, 5, 200, 100, 3, 'images/mapa.png', ?, '')"),
                            {id, otherPage, type, zoom}) >= 0);
    vqtest::ModalAnswerer answers;
    QString seen = QStringLiteral("no dialog");
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        auto *numerator = prop->findChild<QLineEdit *>(QStringLiteral("zoomNumerator"));
        auto *denominator = prop->findChild<QLineEdit *>(QStringLiteral("zoomDenominator"));
        auto *percent = prop->findChild<QLineEdit *>(QStringLiteral("zoomPercent"));
        auto *vertical = prop->findChild<QCheckBox *>(QStringLiteral("cbVertScrollbar"));
        auto *horizontal = prop->findChild<QCheckBox *>(QStringLiteral("cbHorizScrollbar"));
        // If a field is missing the dialog is left with 0 and the text "no dialog" stays in place,
        // so the comparison at the end fails instead of a null pointer being used.
        if (!numerator || !denominator || !percent || !vertical || !horizontal)
            return 0;
        // isVisibleTo asks whether the field would be visible once the dialog is, so the answer
        // does not depend on the dialog being on screen yet.
        seen = !percent->isVisibleTo(prop) ? QString()
                                           : QStringList{numerator->text(), denominator->text(), percent->text(),
                                                         QString::number(vertical->isChecked()),
                                                         QString::number(horizontal->isChecked())}
                                                 .join(QLatin1Char('|'));
        if (typed.contains(QLatin1Char(':'))) {
            numerator->setText(typed.section(QLatin1Char(':'), 0, 0));
            denominator->setText(typed.section(QLatin1Char(':'), 1));
            // Setting the text from code does not send the signal a typing user causes, so the
            // handler is called by hand. For the percent below, real key clicks are sent to the
            // field, which makes such a call unnecessary.
            QMetaObject::invokeMethod(prop, "zoomFractionEdited");
        } else if (!typed.isNull()) {
            percent->clear();
            QTest::keyClicks(percent, typed);
        }
        if (tickVertical)
            vertical->setChecked(true);
        return 1;
    });
    // Works from the id alone, as no item for this row was ever built on the shown page.
    vq::GraphicsFileProxyImageItem::editImagePropById(id);
    QCOMPARE(seen, shown);
    QCOMPARE(readBack(QStringLiteral("select ifnull(zoom, '') from items where id = %1;").arg(id)).trimmed(), stored);
    // cleanup leaves rows of type timeline, and pictures without im_id, alone, so the test removes
    // its own.
    vqtest::execSql(QStringLiteral("delete from items where id = ?"), {id});
}

// An animated picture is edited by its own dialog: name and place, no
// picture choice.
void TestPictureMapsXvfb::animatedPictureProperties()
{
    const int id = nextId++;
    // No file of this name is written, hence the last argument: the wait asks only for the item,
    // not for a loaded picture.
    vq::GraphicsFileProxyImageItem *picture =
        showPicture(id, QStringLiteral("images/pohyb.gif"), QRect(40, 40, 120, 90), QString(), {}, false);
    QVERIFY(picture);
    // The row has type 'image' like the others, yet the item built for it is of the derived class
    // for animated pictures.
    QVERIFY(dynamic_cast<vq::AnimGifItem *>(picture));
    vqtest::ModalAnswerer answers;
    QString seen = QStringLiteral("no dialog");
    answers.pushDialog([&](QWidget *dialog) {
        auto *prop = qobject_cast<vq::ItemProp *>(dialog);
        if (!prop)
            return 0;
        auto *src = prop->findChild<QLineEdit *>(QStringLiteral("src"));
        auto *name = prop->findChild<QLineEdit *>(QStringLiteral("name"));
        // Each flag is 1 only if the field exists and is not hidden in the dialog, so the two
        // cases of a missing and a hidden field both read 0.
        seen = QStringLiteral("src %1, name %2").arg(src && src->isVisibleTo(prop)).arg(name && name->isVisibleTo(prop));
        if (name)
            name->setText(QStringLiteral("Pohyb"));
        prop->setLeft(33);
        return 1;
    });
    vq::GraphicsFileProxyImageItem::editImagePropById(id);
    // The GIF dialog offers the source file too (only GIFs to choose).
    QCOMPARE(seen, QStringLiteral("src 1, name 1"));
    QCOMPARE(readBack(QStringLiteral("select name || '|' || left || '|' || src from items where id = %1;").arg(id)).trimmed(),
             QStringLiteral("Pohyb|33|images/pohyb.gif"));
    // Although the edit was started by id, the item on the page has to take over the new position
    // too, and not only its row in the database.
    QCOMPARE(picture->left, 33);
}

// Supplies main() with a QApplication, which the widgets need, and runs the private slots in the
// order declared, with initTestCase first and cleanup after each row. The moc file is included
// below because a class with Q_OBJECT in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestPictureMapsXvfb)
#include "tst_picturemaps_xvfb.moc"
