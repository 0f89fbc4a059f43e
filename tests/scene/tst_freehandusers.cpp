// Free-hand layers in the page editor scene of the main window: whose
// drawings the users menu shows, stored drawings of the current and of other
// users, unsaved drawing told to the window, and the highlighter's overlay.
#include "OpenTitleFixture.h"

#include "items/FreeHandPassiveItem.h"
#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "props/toolbars/WindowToolBars.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "app/UserCredentials.h"

#include <QAction>
#include <QDir>
#include <QGraphicsView>
#include <QPainter>
#include <QToolBar>
#include <QtTest>

using vq::MainWindow;

class TestFreeHandUsers : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private slots:
    void usersRules_data();
    void usersRules();
    void storedDrawings();
    void highlighter();
    void strokeOverStoredDrawingAfterClear_data();
    void strokeOverStoredDrawingAfterClear();
    void pageShownAgainKeepsInk_data();
    void pageShownAgainKeepsInk();
    void cleanup();

private:
    void openTitleBy(const QString &author);
    // A drawing of the page in the user's layer: one tile at (0, 0).
    vq::FreeHandTile *drawFor(const QString &user);
    // A stored "freehand" row of the owner: a picture of one colour at the
    // place (layer pixels). Its id, or -1.
    int storeDrawing(const QString &owner, const QRect &place, const QColor &color);
    // The scene painted 1:1 in layer pixels over the rectangle of them.
    QImage renderLayerPixels(const QRect &area) const;
    int pageId = -1;
};

void TestFreeHandUsers::openTitleBy(const QString &author)
{
    vq::titlecontext::setTitleWritable(true);
    QVERIFY(openNewTitle(QStringLiteral("Kresby"), 800, 600, author));
    vq::setCurrentUser(vq::UserCredentials());
    MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ucitel"));
    showPage(QSize(400, 300));
    title->showActPage();
    pageId = title->activePageId();
    QVERIFY(pageId > 0);
}

vq::FreeHandTile *TestFreeHandUsers::drawFor(const QString &user)
{
    vq::FreeHandTile *tile = scene->layerFor(user)->tileAt(pageId, 0, 0, 1);
    tile->image.fill(QColor(0, 0, 200));
    return tile;
}

int TestFreeHandUsers::storeDrawing(const QString &owner, const QRect &place, const QColor &color)
{
    const QString folder = vq::titlecontext::docFolderPath(false);
    const QString src = QStringLiteral("images/user_images/fh-%1.png").arg(owner);
    QImage picture(place.size(), QImage::Format_ARGB32);
    picture.fill(color);
    if (!QDir().mkpath(folder + QStringLiteral("images/user_images")) || !picture.save(folder + src, "PNG"))
        return -1;
    vq::FileItem row;
    row.type = QStringLiteral("freehand");
    row.left = place.x();
    row.top = place.y();
    row.width = place.width();
    row.height = place.height();
    row.src = src;
    row.visible = true;
    row.setRowLayer(907);
    title->setUserOverride(owner);
    const int id = title->insertItem(row, pageId);
    title->clearUserOverride();
    return id;
}

QImage TestFreeHandUsers::renderLayerPixels(const QRect &area) const
{
    QImage shot(area.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    QPainter painter(&shot);
    const double s = scene->freeHandScale();
    scene->render(&painter, QRectF(QPointF(0, 0), area.size()),
                  QRectF(QPointF(area.topLeft()) / s, QSizeF(area.size()) / s));
    return shot;
}

void TestFreeHandUsers::cleanup()
{
    MainWindow::instance()->clearUserLayerActions();
    closeTitle();
}

void TestFreeHandUsers::usersRules_data()
{
    QTest::addColumn<QString>("author");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QStringList>("shown");
    const QStringList owners = {"A", "B", "C", ""};
    QTest::newRow("no author: every user, anonymous as its action says")
        << QString() << false << QStringList() << QStringList({"B", "C"})
        << QStringList({"A", "B", "C"});
    QTest::newRow("no author, anonymous shown")
        << QString() << true << QStringList() << QStringList({"B"}) << owners;
    QTest::newRow("author, B checked, C not")
        << "A" << true << QStringList({"B"}) << QStringList({"C"}) << QStringList({"A", "B", ""});
    QTest::newRow("author, anonymous hidden")
        << "A" << false << QStringList({"B", "C"}) << QStringList() << QStringList({"A", "B", "C"});
}

void TestFreeHandUsers::usersRules()
{
    QFETCH(QString, author);
    QFETCH(bool, anonymous);
    QFETCH(QStringList, checked);
    QFETCH(QStringList, unchecked);
    QFETCH(QStringList, shown);
    openTitleBy(author);
    MainWindow *window = MainWindow::instance();
    window->pageViewAction("actionAnonymLayer")->setChecked(anonymous);
    for (const QString &user : checked)
        window->addUserLayerAction(user, true);
    for (const QString &user : unchecked)
        window->addUserLayerAction(user, false);
    QHash<QString, vq::FreeHandTile *> tiles;
    for (const QString &user : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QString()})
        tiles.insert(user, drawFor(user));

    scene->applyFreeHandVisibility(pageId);
    QStringList seen;
    for (const vq::FreeHandLayer *layer : scene->freeHandLayers()) {
        QCOMPARE(scene->layerShownByUsersRules(layer), tiles.value(layer->owner())->shown);
        if (tiles.value(layer->owner())->shown)
            seen << layer->owner();
    }
    std::sort(seen.begin(), seen.end(), [](const QString &a, const QString &b) {
        return a.isEmpty() == b.isEmpty() ? a < b : b.isEmpty();
    });
    QCOMPARE(seen, shown);

    // Hidden by script and shown again: the rules pick the same layers.
    scene->hideFreeHand(pageId);
    for (vq::FreeHandTile *tile : qAsConst(tiles))
        QVERIFY(!tile->shown);
    scene->showFreeHand(pageId);
    for (const vq::FreeHandLayer *layer : scene->freeHandLayers())
        QCOMPARE(tiles.value(layer->owner())->shown, shown.contains(layer->owner()));
}

void TestFreeHandUsers::storedDrawings()
{
    openTitleBy(QString());
    QHash<QString, int> ids;
    for (const QString &owner : {QStringLiteral("ucitel"), QStringLiteral("jana")}) {
        ids.insert(owner, storeDrawing(owner, QRect(300, 10, 30, 20), QColor(0, 120, 0)));
        QVERIFY(ids.value(owner) > 0);
    }

    scene->showFreeHand(pageId);
    // The own drawing lives in the layer, the other user's is a picture.
    QCOMPARE(scene->freeHandLayerUsers(), QStringList({"ucitel"}));
    int id = -1;
    bool visible = false;
    bool dirty = true;
    QVERIFY(scene->pageDrawingInfo(QStringLiteral("ucitel"), pageId, id, visible, dirty));
    QCOMPARE(id, ids.value(QStringLiteral("ucitel")));
    QVERIFY(visible);
    QVERIFY(!dirty);
    vq::FreeHandTile *tile = scene->findLayer(QStringLiteral("ucitel"))->drawing(pageId)->tileOf(1, 0);
    QVERIFY(tile);
    QVERIFY(tile->shown);
    QCOMPARE(tile->image.pixel(300 - 256, 10), QColor(0, 120, 0).rgba());
    int passive = 0;
    for (QGraphicsItem *item : scene->items())
        passive += dynamic_cast<vq::FreeHandPassiveItem *>(item) ? 1 : 0;
    QCOMPARE(passive, 1);

    // A second showing loads nothing again: a stroke on the drawing stays.
    tile->image.fill(QColor(200, 0, 0));
    scene->showFreeHand(pageId);
    QCOMPARE(scene->findLayer(QStringLiteral("ucitel"))->drawing(pageId)->tileOf(1, 0), tile);
    QCOMPARE(tile->image.pixel(0, 0), QColor(200, 0, 0).rgba());

    // Unsaved drawing is told to the window once, and cleared with the layer.
    QVERIFY(!scene->isFreeHandUnsaved());
    vq::FreeHandLayer *own = scene->findLayer(QStringLiteral("ucitel"));
    own->tileAt(pageId, 3, 3, 1);
    own->updateModifiedFor(own->drawing(pageId));
    QVERIFY(scene->isFreeHandUnsaved());
    own->undoStep(1);
    QVERIFY(!scene->isFreeHandUnsaved());
}

void TestFreeHandUsers::highlighter()
{
    openTitleBy(QString());
    vq::GraphicsToolBar *tools = vq::windowtoolbars::graphics();
    QVERIFY(tools);
    tools->selectTool(10);
    vq::FreeHandLayer *layer = scene->layerFor(QStringLiteral("ucitel"));
    QPen pen(QColor(255, 255, 0, 100));
    pen.setWidthF(12);
    const QPoint first(-100, -100);
    const QPoint last(100, 100);
    // One stroke crossing itself: where its segments overlap, it is no darker.
    QVERIFY(layer->penSegment(pageId, QPointF(10, 50), QPointF(200, 50), 1, pen, first, last));
    vq::FreeHandTile *tile = layer->drawing(pageId)->tileOf(0, 0);
    const QRgb once = tile->image.pixel(150, 50);
    QCOMPARE(qAlpha(once), 100);
    QVERIFY(layer->penSegment(pageId, QPointF(150, 10), QPointF(150, 200), 1, pen, first, last));
    QCOMPARE(tile->image.pixel(150, 50), once);
    QCOMPARE(tile->image.pixel(150, 150), once);
    QCOMPARE(tile->snapshots.size(), 0);

    // The stroke ended; a second one over it darkens the crossing.
    layer->dropHighlighterOverlays();
    QVERIFY(layer->penSegment(pageId, QPointF(10, 50), QPointF(200, 50), 2, pen, first, last));
    QVERIFY(qAlpha(tile->image.pixel(150, 50)) > 100);
    QCOMPARE(qAlpha(tile->image.pixel(150, 150)), 100);
    QCOMPARE(tile->snapshots.size(), 1);

    // The pen paints straight over: no overlay is kept.
    tools->selectTool(3);
    layer->dropHighlighterOverlays();
    QVERIFY(layer->penSegment(pageId, QPointF(10, 120), QPointF(200, 120), 3, pen, first, last));
    QVERIFY(layer->highlighterOverlays().isEmpty());
    QCOMPARE(qAlpha(tile->image.pixel(150, 120)), 100);
}

void TestFreeHandUsers::strokeOverStoredDrawingAfterClear_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("free-hand scale 1") << 1.0;
    QTest::newRow("free-hand scale 2") << 2.0;
}

void TestFreeHandUsers::strokeOverStoredDrawingAfterClear()
{
    QFETCH(double, scale);
    openTitleBy(QString());
    // The touch interface's finer layer: rows and tiles are in its pixels.
    scene->setFreeHandScale(scale);
    scene->setFreeHandPageRect(QRectF(-800, -600, 2400, 1800));
    QCOMPARE(scene->freeHandScale(), scale);
    const QColor green(0, 120, 0);
    const int id = storeDrawing(QStringLiteral("ucitel"), QRect(300, 10, 30, 20), green);
    QVERIFY(id > 0);
    scene->showFreeHand(pageId);
    // The drawings in memory go (as when the title is opened again); the
    // row stays.
    scene->clearFreeHandStrokes();
    vq::FreeHandLayer *own = scene->layerFor(QStringLiteral("ucitel"));
    QVERIFY(!own->drawing(pageId));

    // A pen stroke across the stored drawing, in layer pixels along y 15.
    const double s = scene->freeHandScale();
    QPen pen(QColor(220, 0, 0));
    pen.setWidthF(4);
    QVERIFY(own->penSegment(pageId, QPointF(280, 15) / s, QPointF(350, 15) / s, 1, pen,
                            scene->firstFreeHandTile(), scene->lastFreeHandTile()));
    QVERIFY(own->drawing(pageId));
    QCOMPARE(own->drawing(pageId)->rowId, id);

    // The stored drawing and the stroke are both on the page, where they were
    // drawn.
    const QRect area(250, 0, 120, 40);
    const QImage shot = renderLayerPixels(area);
    struct Spot
    {
        QPoint at;
        QColor color;
    };
    const QList<Spot> spots = {{{310, 25}, green}, {{325, 28}, green}, {{290, 15}, QColor(220, 0, 0)},
                               {{315, 15}, QColor(220, 0, 0)}, {{340, 15}, QColor(220, 0, 0)},
                               {{340, 25}, Qt::white}, {{290, 25}, Qt::white}};
    for (const Spot &spot : spots) {
        const QRgb seen = shot.pixel(spot.at - area.topLeft());
        QVERIFY2(qAbs(qRed(seen) - spot.color.red()) <= 8 && qAbs(qGreen(seen) - spot.color.green()) <= 8
                     && qAbs(qBlue(seen) - spot.color.blue()) <= 8,
                 qPrintable(QStringLiteral("at %1, %2: %3 instead of %4")
                                .arg(spot.at.x())
                                .arg(spot.at.y())
                                .arg(QColor(seen).name(), spot.color.name())));
    }
}

void TestFreeHandUsers::pageShownAgainKeepsInk_data()
{
    QTest::addColumn<bool>("stored");
    QTest::newRow("new drawing") << false;
    QTest::newRow("over a stored drawing") << true;
}

// The page is shown again from its rows (after an undo of an item change, a
// paste, a return to it): the ink drawn since the last save and its undo
// steps stay, and a settled drawing is read again from its row.
void TestFreeHandUsers::pageShownAgainKeepsInk()
{
    QFETCH(bool, stored);
    openTitleBy(QString());
    vq::UserCredentials teacher;
    teacher.login = QStringLiteral("ucitel");
    vq::setCurrentUser(teacher);
    const QColor green(0, 120, 0);
    if (stored) {
        QVERIFY(storeDrawing(QStringLiteral("ucitel"), QRect(300, 10, 30, 20), green) > 0);
        scene->showFreeHand(pageId);
        QVERIFY(scene->findLayer(QStringLiteral("ucitel")));
    }
    title->clearUndo();
    vq::FreeHandLayer *own = scene->layerFor(QStringLiteral("ucitel"));
    QPen pen(QColor(220, 0, 0));
    pen.setWidthF(4);
    const int step = scene->freeHandUndoCount + 1;
    QVERIFY(own->penSegment(pageId, QPointF(20, 15), QPointF(120, 15), step, pen, scene->firstFreeHandTile(),
                            scene->lastFreeHandTile()));
    scene->pushFreeHandUndo();

    title->showActPage();
    vq::FreeHandPageDrawing *drawing = own->drawing(pageId);
    QVERIFY2(drawing, "the page's ink went with the page shown again");
    vq::FreeHandTile *tile = drawing->tileOf(0, 0);
    QVERIFY(tile);
    QCOMPARE(QColor(tile->image.pixel(60, 15)), QColor(220, 0, 0));
    if (stored)
        QCOMPARE(QColor(drawing->tileOf(1, 0)->image.pixel(310 - 256, 15)), green);

    // The stroke is still one step that undo takes back.
    QCOMPARE(title->undo(false), 0);
    drawing = own->drawing(pageId);
    const vq::FreeHandTile *after = drawing ? drawing->tileOf(0, 0) : nullptr;
    QVERIFY(!after || qAlpha(after->image.pixel(60, 15)) == 0);

    // Nothing left to lose: the page shown again forgets the drawing (and
    // reads it again from its row, where it has one).
    title->clearUndo();
    title->showActPage();
    if (stored)
        scene->showFreeHand(pageId);
    drawing = own->drawing(pageId);
    if (stored) {
        QVERIFY(drawing);
        QCOMPARE(QColor(drawing->tileOf(1, 0)->image.pixel(310 - 256, 15)), green);
    } else {
        QVERIFY(!drawing);
    }
}

QTEST_MAIN(TestFreeHandUsers)

#include "tst_freehandusers.moc"
