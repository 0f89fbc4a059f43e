// Three commands of the window chosen from its menus on a real X display, on
// a title the test makes: the category of the page ("Kategorie..."), texts
// as pictures ("Text jako obrázky") and the restoration of the published
// state ("Obnovit publikaci..."); the title is saved and read back with the
// sqlite3 tool.

#include "MenuClicks.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "tools/QuickPanel.h"

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <QtTest>

class TestPageActionsXvfb : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void categoryFromTheEditMenu();
    void textAsImagesFromTheSettingsMenu();
    void publishedTitleRestored();

private:
    bool choose(const char *name);
    // The page the scene shows, for the reports of the waits.
    QString scenePage() const;
    QString lastError;
};

void TestPageActionsXvfb::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a real X display (run through CTest, which starts Xvfb)");
    vq::loadPreferences();
    // Published by the user who works on it: the title is his to change.
    QVERIFY(openTitleWindow(QStringLiteral("akce"), QStringLiteral("Akce stránky"), QStringLiteral("ucitel"),
                            QStringLiteral("ucitel")));
    QCOMPARE(vq::openTitle->document().createdBy, QStringLiteral("ucitel"));
}

bool TestPageActionsXvfb::choose(const char *name)
{
    QAction *action = window->formAction(name);
    if (!action) {
        lastError = QStringLiteral("no action %1").arg(QLatin1String(name));
        return false;
    }
    return vqtest::chooseFromMenuBar(window, action, &lastError);
}

QString TestPageActionsXvfb::scenePage() const
{
    return QStringLiteral("scene page %1, active page %2")
        .arg(window->varnelScene() ? window->varnelScene()->pageId() : -1)
        .arg(vq::openTitle ? vq::openTitle->activePageId() : -1);
}

// "Tool" for the first page: written, and the quick-launch panel built again.
void TestPageActionsXvfb::categoryFromTheEditMenu()
{
    const int page = vq::openTitle->pageIdByOrd(1);
    QVERIFY(window->quickPanel);
    const int rebuilds = window->quickPanel->rebuildCount();
    vqtest::ModalAnswerer answers;
    answers.pushValue(QStringLiteral("Tool"));
    QVERIFY2(choose("actionSetPageCat"), qPrintable(lastError));
    VQ_WAIT_VERIFY(!answers.shown().isEmpty() && vq::openTitle->pageCatId(page) == 5,
                   QStringLiteral("%1 boxes, category %2")
                       .arg(answers.shown().size())
                       .arg(vq::openTitle->pageCatId(page)));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("getItem"));
    QCOMPARE(answers.last().title, QStringLiteral("Kategorie strany"));
    QCOMPARE(answers.last().value.toString(), QStringLiteral("Bez kategorie"));
    QCOMPARE(window->quickPanel->rebuildCount(), rebuilds + 1);
    QCOMPARE(readBack(QStringLiteral("select cat_id from pages where id = %1;").arg(page)), QStringLiteral("5"));
}

// Switched on from the settings menu: the warning, the flag in the file and
// the page built again.
void TestPageActionsXvfb::textAsImagesFromTheSettingsMenu()
{
    QAction *action = window->formAction("actionShowTextAsImages");
    QVERIFY(action);
    QVERIFY(!action->isChecked());
    QCOMPARE(readBack(QStringLiteral("select txt2img from documents;")), QStringLiteral("0"));
    const int loads = vq::VarnelFile::pageLoadCount();
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Ok);
    QVERIFY2(choose("actionShowTextAsImages"), qPrintable(lastError));
    VQ_WAIT_VERIFY(!answers.shown().isEmpty() && vq::VarnelFile::pageLoadCount() > loads,
                   QStringLiteral("%1 boxes, %2 page loads").arg(answers.shown().size())
                       .arg(vq::VarnelFile::pageLoadCount() - loads));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Zobrazení textu"));
    QVERIFY(action->isChecked());
    QVERIFY(vq::openTitle->txt2img());
    QCOMPARE(readBack(QStringLiteral("select txt2img from documents;")), QStringLiteral("1"));
}

// A student's page, item and the publisher's own stroke go; the
// publisher's page and item stay, and his first page is shown.
void TestPageActionsXvfb::publishedTitleRestored()
{
    const int first = vq::openTitle->pageIdByOrd(1);
    QVERIFY(vqtest::addPage(50, 2, 0, false, QString()));
    const char *item = "insert into items(pg_id, left, top, width, height, layer, type, created_by) "
                       "values(?, 10, 10, 40, 40, 1, ?, ?);";
    // The publication made every page the publisher's.
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set created_by = 'ucitel' where id = ?;"), {first}) >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("update pages set created_by = 'jana' where id = 50;")) >= 0);
    QVERIFY(vqtest::execSql(QLatin1String(item), {first, QStringLiteral("rect"), QStringLiteral("ucitel")}) > 0);
    QVERIFY(vqtest::execSql(QLatin1String(item), {first, QStringLiteral("rect"), QStringLiteral("jana")}) > 0);
    QVERIFY(vqtest::execSql(QLatin1String(item), {first, QStringLiteral("freehand"), QStringLiteral("ucitel")}) > 0);
    QVERIFY(vqtest::execSql(QLatin1String(item), {50, QStringLiteral("ellipse"), QStringLiteral("jana")}) > 0);
    vq::openTitle->reloadPageCache();
    QVERIFY(vq::openTitle->setActivePage(50) >= 0);
    vq::openTitle->showActPage();
    VQ_WAIT_VERIFY(window->varnelScene() && window->varnelScene()->pageId() == 50, scenePage());
    const QString rows = QStringLiteral("select (select group_concat(id, ',') from pages) || '|' || "
                                        "(select group_concat(type || ':' || created_by, ',') from "
                                        "(select type, created_by from items order by id));");
    QCOMPARE(readBack(rows), QStringLiteral("%1,50|rect:ucitel,rect:jana,freehand:ucitel,ellipse:jana").arg(first));

    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::Yes);
    QVERIFY2(choose("actionRestorePub"), qPrintable(lastError));
    VQ_WAIT_VERIFY(!answers.shown().isEmpty() && vq::openTitle->activePageId() == first && window->varnelScene()
                       && window->varnelScene()->pageId() == first,
                   QStringLiteral("%1 boxes (last \"%2\": %3), %4")
                       .arg(answers.shown().size())
                       .arg(answers.last().title, answers.last().text, scenePage()));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Obnovení do stavu po vypublikování titulu"));
    QCOMPARE(vq::openTitle->pageCount(), 1);
    // Saved by the restoration itself: the file holds it before any save.
    const vqtest::CliResult stored = vqtest::sqliteCli(titlePath, rows);
    QVERIFY2(stored.ok, qPrintable(stored.err));
    QCOMPARE(stored.out, QStringLiteral("%1|rect:ucitel").arg(first));
}

QTEST_MAIN(TestPageActionsXvfb)
#include "tst_pageactions_xvfb.moc"
