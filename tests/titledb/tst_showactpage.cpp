// Showing the active page of a title of several pages on the main window's
// scene: page changes and reloads, event scripts, guide lines per page and
// the page controls, together with paging forward and back and hiding.

#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "items/ScriptItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "script/ScriptFunc.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/Shield.h"

#include <QAction>
#include <QGraphicsView>
#include <QtTest>

#include <memory>

using vqtest::sqliteCli;

namespace {

QString scriptRow(int id, int page, const QString &name, const QString &script, bool hidden)
{
    return QStringLiteral("insert into items(id, pg_id, type, name, src, hidden, left, top, width, height, layer, created_by) "
                          "values(%1, %2, 'script', '%3', '%4', %5, 0, 0, 20, 20, 0, 'x');")
        .arg(id)
        .arg(page)
        .arg(name, script)
        .arg(hidden ? 1 : 0);
}

} // namespace

class TestShowActPage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void changeAndReload();
    void pagingAndHiding();
    void guideLines();
    void nothingToShow();

private:
    void show();
    QStringList ran;
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::VarnelScene *scene = nullptr;
    QGraphicsView *view = nullptr;
};

void TestShowActPage::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:100");
    dir.reset(new vqtest::TempTitleDir);
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Ukázka");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.commitChanges());
    }
    // Pages 1 to 4 (3 hidden, 2 with squares), the sub-page a of page 1
    // after them; pages 1 and 2 have their event scripts (the load script
    // of page 1 hidden), page 4 has none.
    QVERIFY(sqliteCli(dir->titlePath(),
                      QStringLiteral("delete from pages;"
                                     "insert into pages(id, doc_id, ord, grid_type, hidden) values(1, 1, 1, 0, 0), "
                                     "(2, 1, 2, 2, 0), (3, 1, 3, 0, 1), (4, 1, 4, 0, 0);"
                                     "insert into pages(id, doc_id, ord, master_id, sub) values(10, 1, 5, 1, 'a');")
                          + scriptRow(1, 1, QStringLiteral("onPageLoad"), QStringLiteral("load1"), true)
                          + scriptRow(2, 1, QStringLiteral("onPageReload"), QStringLiteral("reload1"), false)
                          + scriptRow(3, 1, QStringLiteral("tlačítko"), QStringLiteral("button"), false)
                          + scriptRow(4, 2, QStringLiteral("onPageReload"), QStringLiteral("reload2"), false)
                          + scriptRow(5, 2, QStringLiteral("onPageLoad"), QStringLiteral("load2"), false))
                .ok);
    title = new vq::VarnelFile(dir->titlePath());
    vq::openTitle = title;
    QVERIFY(title->hasConnection());
    QCOMPARE(title->activePageId(), 1);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QString());
    window->pageViewAction("actionAnonymLayer")->setChecked(true);
    window->pageViewAction("actionShowGuideLines")->setChecked(true);
    scene = new vq::VarnelScene;
    view = new QGraphicsView(scene);
    view->resize(400, 300);
    window->setPageScene(scene);
    ran.clear();
}

void TestShowActPage::cleanup()
{
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

// Shows the active page and lets its queued event scripts run.
void TestShowActPage::show()
{
    ran.clear();
    title->showActPage();
    for (QGraphicsItem *item : scene->items()) {
        if (auto *script = dynamic_cast<vq::ScriptItem *>(item))
            connect(script, &vq::ScriptItem::actionRequested, this, [this](const QString &text) { ran << text; });
    }
    QCoreApplication::processEvents();
}

void TestShowActPage::changeAndReload()
{
    std::unique_ptr<vq::Shield> ownShield;
    if (!vq::Shield::instance())
        ownShield.reset(new vq::Shield(view));
    vq::Shield::showShield(0, 0, 50, 50, QStringLiteral("#FF000000"));
    QVERIFY(vq::Shield::isShown());
    vq::ScriptFunc::onceAnimationKeys << QStringLiteral("k");
    show();
    QVERIFY(!vq::Shield::isShown());
    QVERIFY(vq::ScriptFunc::onceAnimationKeys.isEmpty());
    QCOMPARE(ran, (QStringList{QStringLiteral("load1"), QStringLiteral("reload1")}));
    QCOMPARE(title->lastShownPageId, 1);
    QCOMPARE(scene->pageId(), 1);
    QVERIFY(title->pageLoadScriptItem);
    QVERIFY(!title->pageLoadScriptItem->graphicsItem()->isVisible());
    // The page was fitted into the view.
    QVERIFY(!view->transform().isIdentity());

    // The same page again: only its reload script; the view keeps its zoom.
    view->setTransform(QTransform::fromScale(3, 3));
    show();
    QCOMPARE(ran, QStringList{QStringLiteral("reload1")});
    QCOMPARE(view->transform(), QTransform::fromScale(3, 3));

    // Another page: both scripts of that page, in this order, and a new fit.
    QCOMPARE(title->goToNextPage(true), 2);
    show();
    QCOMPARE(ran, (QStringList{QStringLiteral("load2"), QStringLiteral("reload2")}));
    QVERIFY(view->transform() != QTransform::fromScale(3, 3));
    QVERIFY(vq::MainWindow::instance()->pageViewAction("actionGridSquares")->isChecked());

    // Page 4 has no event scripts: none run, none are left over.
    QCOMPARE(title->goToNextPage(true), 4);
    show();
    QVERIFY(ran.isEmpty());
    QVERIFY(!title->pageLoadScriptItem);
    QVERIFY(!title->pageReloadScriptItem);
    QVERIFY(vq::MainWindow::instance()->pageViewAction("actionGridNone")->isChecked());
}

void TestShowActPage::pagingAndHiding()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    show();
    QCOMPARE(title->goToNextPage(true), 2);
    show();
    QVERIFY(!window->pageViewAction("actionHidePage")->isChecked());
    // Hiding the shown page: it stays the active page; showing it again
    // checks the page's Hide action and runs only its reload script.
    QVERIFY(title->hidePage(2));
    show();
    QCOMPARE(title->activePageId(), 2);
    QVERIFY(window->pageViewAction("actionHidePage")->isChecked());
    QCOMPARE(ran, QStringList{QStringLiteral("reload2")});
    // Forward from the hidden page skips the hidden page 3; back from 4
    // now skips 2 and 3.
    QCOMPARE(title->goToNextPage(true), 4);
    show();
    QVERIFY(!window->pageViewAction("actionHidePage")->isChecked());
    QCOMPARE(title->prevPageId(true), 1);
    QVERIFY(title->unhidePage(3));
    QCOMPARE(title->prevPageId(true), 3);

    // Turning the page with the hand tool keeps the zoom.
    view->setTransform(QTransform::fromScale(2, 2));
    scene->handTurnInProgress = true;
    QCOMPARE(title->goToPrevPage(true), 3);
    show();
    QCOMPARE(view->transform(), QTransform::fromScale(2, 2));
    scene->handTurnInProgress = false;
    QCOMPARE(scene->pageId(), 3);

    // A sub-page, and any page of a title that cannot be written, refresh
    // no preview.
    QVERIFY(title->setActivePage(10) > 0);
    show();
    QCOMPARE(scene->pageId(), 0);
    QCOMPARE(title->goToPrevPage(true), 1);
    vq::titlecontext::setTitleWritable(false);
    show();
    QCOMPARE(scene->pageId(), 0);
    vq::titlecontext::setTitleWritable(true);
    show();
    QCOMPARE(scene->pageId(), 1);
    QVERIFY(title->commitChanges());
    QCOMPARE(sqliteCli(dir->titlePath(), QStringLiteral("select group_concat(hidden) from (select hidden from pages order by id);")).out,
             QStringLiteral("0,1,0,0,0"));
}

void TestShowActPage::guideLines()
{
    vq::MainWindow *window = vq::MainWindow::instance();
    const QList<double> across{100};
    const QList<double> down{50, 70};
    show();
    scene->setGuideLines(across, down);
    QCOMPARE(title->goToNextPage(true), 2);
    show();
    QList<double> h, v;
    scene->alignToGuideLines(h, v);
    QVERIFY(h.isEmpty() && v.isEmpty());
    QCOMPARE(title->goToPrevPage(true), 1);
    show();
    scene->alignToGuideLines(h, v);
    QCOMPARE(h, across);
    QCOMPARE(v, down);

    // Lines hidden while the page is left: it comes back without them.
    window->pageViewAction("actionShowGuideLines")->setChecked(false);
    window->applyGuideLinesAction();
    QCOMPARE(title->goToNextPage(true), 2);
    show();
    QCOMPARE(title->goToPrevPage(true), 1);
    window->pageViewAction("actionShowGuideLines")->setChecked(true);
    show();
    scene->alignToGuideLines(h, v);
    QVERIFY(h.isEmpty() && v.isEmpty());
}

void TestShowActPage::nothingToShow()
{
    show();
    const int objects = scene->items().size();
    QVERIFY(objects > 0);
    const int loads = vq::VarnelFile::pageLoadCount();
    // An active page that is not cached, then an empty cache: the scripts'
    // lists are emptied, the scene stays as it is.
    title->activePageId_ = 999;
    vq::ScriptFunc::onceAnimationKeys << QStringLiteral("a");
    show();
    QVERIFY(vq::ScriptFunc::onceAnimationKeys.isEmpty());
    title->clearPages();
    vq::ScriptFunc::onceAnimationKeys << QStringLiteral("b");
    show();
    QVERIFY(vq::ScriptFunc::onceAnimationKeys.isEmpty());
    QCOMPARE(scene->items().size(), objects);
    QCOMPARE(vq::VarnelFile::pageLoadCount(), loads);
    QVERIFY(ran.isEmpty());
}

QTEST_MAIN(TestShowActPage)
#include "tst_showactpage.moc"
