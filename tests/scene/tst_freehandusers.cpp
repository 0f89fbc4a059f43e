// Free-hand layers in the page editor scene of the main window: whose
// drawings the users menu shows, stored drawings of the current and of other
// users, unsaved drawing told to the window, and the highlighter's overlay.
#include "OpenTitleFixture.h"

#include "items/FreeHandPassiveItem.h"
#include "items/FreeHandTile.h"
#include "mainwindow/MainWindow.h"
#include "props/GraphicsToolBar.h"
#include "scene/FreeHandLayer.h"
#include "scene/FreeHandPageDrawing.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "app/UserCredentials.h"

#include <QAction>
#include <QDir>
#include <QGraphicsView>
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
    void cleanup();

private:
    void openTitleBy(const QString &author);
    // A drawing of the page in the user's layer: one tile at (0, 0).
    vq::FreeHandTile *drawFor(const QString &user);
    int pageId = -1;
};

void TestFreeHandUsers::openTitleBy(const QString &author)
{
    MainWindow::setTitleWritable(true);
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
    const QString folder = MainWindow::docFolderPath(false);
    QVERIFY(QDir().mkpath(folder + QStringLiteral("images/user_images")));
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(QColor(0, 120, 0));
    QVERIFY(picture.save(folder + QStringLiteral("images/user_images/fh.png"), "PNG"));
    QHash<QString, int> ids;
    for (const QString &owner : {QStringLiteral("ucitel"), QStringLiteral("jana")}) {
        vq::FileItem row;
        row.type = QStringLiteral("freehand");
        row.left = 300;
        row.top = 10;
        row.width = 30;
        row.height = 20;
        row.src = QStringLiteral("images/user_images/fh.png");
        row.visible = true;
        row.setRowLayer(907);
        title->setUserOverride(owner);
        ids.insert(owner, title->insertItem(row, pageId));
        title->clearUserOverride();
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
    vq::GraphicsToolBar *tools = MainWindow::instance()->graphicsToolBarObj;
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

QTEST_MAIN(TestFreeHandUsers)

#include "tst_freehandusers.moc"
