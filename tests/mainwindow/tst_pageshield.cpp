// The page shield of the main window driven by the script object: shown over
// the page, slid away and faded, refused while hidden, and taken off by a
// page turn in the middle of a fade without being deleted.

#include "TempTitleDir.h"

#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "script/ScriptFunc.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/Shield.h"

#include <QGraphicsEffect>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// A minute at most per wait. pageTurnDuringFade also passes it as the fade's length, so that the
// fade is still running when the page turns.
const int generousMs = 60000;

// The page scene rendered at its own size.
QImage renderedPage(QGraphicsScene *scene)
{
    QImage image(800, 600, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without the fill, whatever the scene leaves unpainted
    // would make the comparisons with white random.
    image.fill(Qt::white);
    QPainter painter(&image);
    // Source and target rectangles are equal, so scene point (250, 180) is read back at pixel
    // (250, 180).
    scene->render(&painter, QRectF(0, 0, 800, 600), QRectF(0, 0, 800, 600));
    return image;
}

} // namespace

class TestPageShield : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showMoveFade();
    void pageTurnDuringFade();
    void pageTurnWhileStill();

private:
    void record();
    std::unique_ptr<vqtest::TempTitleDir> dir;
    vq::VarnelFile *title = nullptr;
    vq::MainWindow *window = nullptr;
    int secondPage = 0;
    // Signal names in the order of their arrival, appended by the lambdas of record().
    QStringList seen;
};

void TestPageShield::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("stit")));
    vq::titlecontext::setDocFolder(dir->path(), 0);
    vq::titlecontext::setTitleWritable(true);
    vq::FileDocument doc;
    doc.name = QStringLiteral("Štít");
    doc.width = 800;
    doc.height = 600;
    {
        vq::VarnelFile made(dir->titlePath(), doc);
        QVERIFY(made.isOpen());
        QVERIFY(made.commitChanges());
    }
    title = new vq::VarnelFile(dir->titlePath());
    QVERIFY(title->isOpen());
    vq::openTitle = title;
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.prepare(QStringLiteral("insert into pages(doc_id, ord, name) values(?, 2, 'Druhá');")));
    query.addBindValue(title->documentId);
    QVERIFY(query.exec());
    secondPage = query.lastInsertId().toInt();
    // The row was inserted past the title object, so the pages are read again before they are
    // looked up by sheet or id.
    title->reloadPageCache();
    QVERIFY(title->commitChanges());
    QVERIFY(title->setActivePage(title->pageIdByOrd(1)) > 0);
    window = vq::MainWindow::instance();
    title->showActPage();
    QVERIFY(vq::Shield::instance());
    // The test object lives through all test functions, and hideShield() in cleanup() can add a
    // name after a test has ended, so the list is emptied here.
    seen.clear();
    record();
}

void TestPageShield::cleanup()
{
    // The shield comes off first: QGraphicsScene::clear() deletes the items on the scene, and the
    // same shield object serves the next test too.
    vq::Shield::hideShield();
    if (vq::FreeHandScene *scene = window->pageScene())
        scene->clear();
    // The global pointer is cleared before the title it points to is deleted. The folder goes
    // last, after the title whose file lies in it.
    vq::openTitle = nullptr;
    delete title;
    title = nullptr;
    dir.reset();
}

void TestPageShield::record()
{
    vq::Shield *shield = vq::Shield::instance();
    // The shield outlives a test function. Without this, the second init() would add a second set
    // of lambdas and each signal would be recorded twice.
    shield->disconnect(this);
    connect(shield, &vq::Shield::movingStarted, this, [this] { seen << QStringLiteral("movingStarted"); });
    connect(shield, &vq::Shield::movingStopped, this, [this] { seen << QStringLiteral("movingStopped"); });
    connect(shield, &vq::Shield::hidingStarted, this, [this] { seen << QStringLiteral("hidingStarted"); });
    connect(shield, &vq::Shield::wasHidden, this, [this] { seen << QStringLiteral("wasHidden"); });
}

void TestPageShield::showMoveFade()
{
    vq::ScriptFunc q(0);
    QGraphicsScene *scene = window->pageScene();
    // Covers x 100 to 400 and y 80 to 280: pixel (250, 180) is the centre, and (50, 50) lies
    // outside.
    q.showShield(100, 80, 300, 200, QStringLiteral("#80FF0000"));
    QCOMPARE(vq::Shield::instance()->scene(), scene);
    // Half-transparent red over the white page.
    const QColor covered = renderedPage(scene).pixelColor(250, 180);
    // Alpha 0x80 is 128 of 255, so green keeps 255 - 128 = 127 of the white page while red stays
    // 255. The ranges leave room for rounding.
    QVERIFY2(covered.red() > 240 && covered.green() > 100 && covered.green() < 160, qPrintable(covered.name()));
    QCOMPARE(renderedPage(scene).pixelColor(50, 50), QColor(Qt::white));

    QVERIFY(q.moveShield(400, 0, 2, 600, 1, 300));
    QTRY_VERIFY2_WITH_TIMEOUT(seen.contains(QStringLiteral("wasHidden")), qPrintable(seen.join(' ')), generousMs);
    // movingStopped is expected twice: after the slide, and again when the fade ends, just before
    // wasHidden.
    QCOMPARE(seen, (QStringList{QStringLiteral("movingStarted"), QStringLiteral("movingStopped"),
                                QStringLiteral("hidingStarted"), QStringLiteral("movingStopped"),
                                QStringLiteral("wasHidden")}));
    QVERIFY(!vq::Shield::instance()->scene());
    QCOMPARE(renderedPage(scene).pixelColor(650, 180), QColor(Qt::white));
    QVERIFY(!q.moveShield(10, 10, 0, 100, 0, 0));
}

void TestPageShield::pageTurnDuringFade()
{
    vq::ScriptFunc q(0);
    q.showShield(100, 80, 300, 200, QStringLiteral("#80FF0000"));
    QVERIFY(q.moveShield(0, 0, 0, 0, 1, generousMs));
    QTRY_VERIFY2_WITH_TIMEOUT(seen.contains(QStringLiteral("hidingStarted")), qPrintable(seen.join(' ')),
                              generousMs);
    QVERIFY(window->gotoPage(secondPage));
    QCOMPARE(title->lastShownPageId, secondPage);
    vq::Shield *shield = vq::Shield::instance();
    QVERIFY(shield);
    QVERIFY(!shield->scene());
    QVERIFY(!vq::Shield::isShown());
    // The next showing is drawn fully opaque.
    q.showShield(0, 0, 100, 100, QStringLiteral("#FF0000FF"));
    QCOMPARE(shield->scene(), window->pageScene());
    // No effect or a disabled one will do; an enabled one could still carry the opacity of the
    // broken-off fade.
    QVERIFY(!shield->graphicsEffect() || !shield->graphicsEffect()->isEnabled());
    QCOMPARE(renderedPage(window->pageScene()).pixelColor(50, 50), QColor(Qt::blue));
}

void TestPageShield::pageTurnWhileStill()
{
    vq::ScriptFunc q(0);
    q.showShield(0, 0, 100, 100, QStringLiteral("#FF000000"));
    QVERIFY(vq::Shield::isShown());
    QVERIFY(window->gotoPage(secondPage));
    QVERIFY(!vq::Shield::isShown());
    QVERIFY(!vq::Shield::instance()->scene());
    // No animation was running, so the page turn reports just the hiding, without movingStopped or
    // hidingStarted.
    QCOMPARE(seen, QStringList{QStringLiteral("wasHidden")});
}

QTEST_MAIN(TestPageShield)
#include "tst_pageshield.moc"
