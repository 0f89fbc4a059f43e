// A title's pages loaded and saved while no main window exists (tools and
// tests that open a title on their own): the rows are those a newly made
// window lets through, nothing is fetched from the documents server, saving
// works, and none of it makes a window.

#include "LoopbackHttpServer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/AppWindow.h"
#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "items/GraphicsFileItem.h"
#include "scene/VarnelScene.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "titledb/WindowState.h"

#include <QGraphicsView>
#include <QtTest>

#include <algorithm>
#include <memory>

using vqtest::sqliteCli;

namespace {

// Collects the ids of the GraphicsFileItem objects in the scene and skips other graphics items
// through the failed cast. An empty scene gives an empty list.
QList<int> itemIds(const QGraphicsScene *scene)
{
    QList<int> ids;
    const QList<QGraphicsItem *> all = scene->items();
    for (QGraphicsItem *item : all) {
        if (const auto *fileItem = dynamic_cast<const vq::GraphicsFileItem *>(item))
            ids << fileItem->id;
    }
    // QGraphicsScene::items() returns items in stacking order, so the ids are sorted to compare
    // with a fixed list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TestPageNoWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rowsOfANewWindowsView_data();
    void rowsOfANewWindowsView();
    void hiddenRowsFetchNothing();
    void savesAnEditedRow();

private:
    bool openWith(const QString &sql);

    // Members are destroyed in reverse order, so the view goes before its scene, the scene before
    // the title and the folder last. cleanup() resets them in the same order.
    std::unique_ptr<vqtest::TempTitleDir> dir;
    std::unique_ptr<vq::VarnelFile> title;
    std::unique_ptr<vq::VarnelScene> scene;
    std::unique_ptr<QGraphicsView> view;
};

void TestPageNoWindow::initTestCase()
{
    vq::loadPreferences();
    vq::setCurrentUser(vq::UserCredentials());
}

void TestPageNoWindow::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir.reset(new vqtest::TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Bez okna");
    doc.width = 800;
    // The inner block destroys the creating VarnelFile before the sqlite3 tool edits the file and
    // openWith() opens it again.
    doc.height = 600;
    {
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // Gives the new title's page a fixed id, which the inserted rows' pg_id, the loadPage calls
    // and the check in openWith() all rely on.
    QVERIFY(sqliteCli(dir->titlePath(), QStringLiteral("update pages set id = 1;")).ok);
    scene.reset(new vq::VarnelScene);
    view.reset(new QGraphicsView(scene.get()));
}

void TestPageNoWindow::cleanup()
{
    // openTitle is a plain pointer to the object that title owns, so it is cleared before that
    // object is deleted.
    vq::openTitle = nullptr;
    view.reset();
    scene.reset();
    title.reset();
    dir.reset();
    // QtTest runs cleanup() after each test function and data row, so a window made by any of them
    // is noticed here.
    QVERIFY(!vq::appwindow::exists());
    QVERIFY(!vq::windowstate::exists());
}

// Runs the SQL on the file before the title is opened, so the title reads rows that are already
// there. Empty SQL leaves the file as init() made it. False means that the SQL, the connection or
// the lookup of page 1 failed.
bool TestPageNoWindow::openWith(const QString &sql)
{
    if (!sql.isEmpty() && !sqliteCli(dir->titlePath(), sql).ok)
        return false;
    title.reset(new vq::VarnelFile(dir->titlePath()));
    vq::openTitle = title.get();
    return title->hasConnection() && title->pagesCache().contains(1);
}

void TestPageNoWindow::rowsOfANewWindowsView_data()
{
    QTest::addColumn<QString>("titleOwner");
    QTest::addColumn<QList<int>>("shown");

    // Rows: 1 owner, 2 NULL, 3 '', 4 page_screens, 5 jana. A new window
    // shows the anonymous layer, no page screens and no user layers.
    QTest::newRow("title without an owner") << "" << QList<int>{1, 2, 3, 5};
    // With an owner set, rows of other named authors drop out: row 5 (jana) is missing here, and
    // row 1 (owner) in the next case. Rows 2 and 3, which have no author, show in all three cases,
    // row 4 in none.
    QTest::newRow("title of its owner") << "owner" << QList<int>{1, 2, 3};
    QTest::newRow("title of another author") << "jana" << QList<int>{2, 3, 5};
}

void TestPageNoWindow::rowsOfANewWindowsView()
{
    QFETCH(QString, titleOwner);
    QFETCH(QList<int>, shown);
    QString rows;
    const QStringList owners{QStringLiteral("'owner'"), QStringLiteral("NULL"), QStringLiteral("''"),
                             QStringLiteral("'page_screens'"), QStringLiteral("'jana'")};
    // The owners are ready SQL literals, so NULL goes in unquoted. Ids are index plus one: i = 3
    // gives row 4, 'page_screens'.
    for (int i = 0; i < owners.size(); ++i)
        rows += QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
                               "values(%1, 1, 'rect', 10, 20, 30, 40, 0, %2);")
                    .arg(i + 1)
                    .arg(owners.at(i));
    QVERIFY(openWith(rows));
    // Set in memory after opening and before loadPage, because the expected rows depend on it.
    title->document_.createdBy = titleOwner;

    title->loadPage(scene.get(), 1, 0);
    QCOMPARE(itemIds(scene.get()), shown);
    QVERIFY(!vq::appwindow::exists());
}

void TestPageNoWindow::hiddenRowsFetchNothing()
{
    // Title and rows share the author 'owner', whose rows the test above expects to be shown, so
    // it is the hidden flag that keeps these three out.
    QVERIFY(openWith(QStringLiteral(
        "update documents set created_by = 'owner';"
        "insert into items(id, pg_id, type, src, prev_img, hidden, home, created_by, left, top, width, height, layer) values"
        "(1, 1, 'image', 'images/missing.png', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(2, 1, 'web', 'swf/cvik/index.html', '', 1, 0, 'owner', 0, 0, 10, 10, 0),"
        "(3, 1, 'audio', 'audio/zvuk.mp3', 'images/zvuk.png', 1, 0, 'owner', 0, 0, 10, 10, 0);")));
    vqtest::LoopbackHttpServer server;
    QVERIFY(server.listen());
    // The addresses must point to the local server before loadPage, or a request would go
    // elsewhere and not be counted.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
    vq::settingsStore()->setValue(QStringLiteral("wsHost"), server.url(QString()).toString());

    title->loadPage(scene.get(), 1, 0);
    QCOMPARE(itemIds(scene.get()), QList<int>());
    // Anything the load had sent would have been read by now.
    QVERIFY(server.roundTrip());
    QCOMPARE(server.requestedPaths(), QList<QByteArray>());
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("images/missing.png"))));
    QVERIFY(!vq::appwindow::exists());
}

void TestPageNoWindow::savesAnEditedRow()
{
    QVERIFY(openWith(QStringLiteral(
        "insert into items(id, pg_id, type, left, top, width, height, layer, created_by) "
        "values(1, 1, 'rect', 10, 20, 30, 40, 0, '');")));
    title->loadPage(scene.get(), 1, 0);
    QCOMPARE(title->isModified(), 0);
    // Only the left value differs from the inserted row (10 becomes 55, top stays 20), so left is
    // the column read back below.
    title->setItemPos(1, 55, 20);
    QVERIFY(title->isModified() != 0);
    QVERIFY(title->commitChanges());
    QCOMPARE(title->isModified(), 0);
    // Read by the sqlite3 tool and not through the title, so it shows what the commit really wrote
    // to the file.
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select left from items where id = 1;")).out.trimmed(),
             QStringLiteral("55"));
    QVERIFY(!vq::appwindow::exists());
}

QTEST_MAIN(TestPageNoWindow)
#include "tst_pagenowindow.moc"
