/*
 * Renders a three-page title off screen through the main window and checks what each run leaves in
 * the database and on disk: previews, full-size screenshots with their item rows, and positioned
 * words in text items. The first slot builds the title, and the later ones share that open title
 * and its default database connection. Qt Test runs the slots in the order they are declared, so
 * the word test meets whatever active page the rendering tests leave behind. The last test needs
 * none of the title's pages: it builds its own scene to check when web views are reported as
 * loaded.
 */
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "TitleWindowFixture.h"
#include "WaitUntil.h"

#include "app/Prompts.h"
#include "items/GraphicsWebViewOpt.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandView.h"
#include "scene/VarnelScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"
#include "player/ProgressDialogCreatePageScreens.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Gives the first column of each row, with values bound to the placeholders by position. A query
// that fails to run gives one entry holding the error text instead of an empty list, so a failure
// doesn't look like a result without rows.
QVariantList columnValues(const QString &sql, const QVariantList &values = QVariantList())
{
    QSqlQuery query(QSqlDatabase::database());
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    QVariantList out;
    if (!query.exec())
        return {QStringLiteral("<failed: %1>").arg(query.lastError().text())};
    while (query.next())
        out.append(query.value(0));
    return out;
}

// Filters the title's image items by createdBy, so that pictures put on a page by other means
// don't upset the count of one screenshot per page.
QList<vq::FileItem> screenItems()
{
    QList<vq::FileItem> found;
    for (const vq::FileItem &item : vq::VarnelFile::readItems(-1, -1, QStringLiteral("image"))) {
        if (item.createdBy == QLatin1String("page_screens"))
            found.append(item);
    }
    return found;
}

} // namespace

// The pages of a title of three rendered off screen by the program's
// dialogs, and the words of its text items positioned.
class TestPageScreens : public QObject, public vqtest::TitleWindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void previewsOfEveryPage();
    void screenshotsOfEveryPage();
    void wordsOfTheActivePage();
    void waitForWebViews();

private:
    // Ids of the title's pages: 1 exists once the title is opened, 2 and 3 are added in
    // initTestCase. The size of the list is also the expected number of screenshots.
    const QList<int> pages{1, 2, 3};
};

void TestPageScreens::initTestCase()
{
    QVERIFY(openTitleWindow(QStringLiteral("Stranky"), QStringLiteral("Stránky")));
    QVERIFY(vqtest::addPage(2, 2, 0, false, {}));
    QVERIFY(vqtest::addPage(3, 3, 0, false, {}));
    // Page 1 gets two texts, page 2 a shape without text, page 3 one text. src2 starts empty
    // throughout, which lets the word test tell a page that was processed from one left alone.
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral(
        "insert into items(pg_id, type, left, top, width, height, src, src2, layer, brush_color) values"
        "(1, 'text', 10, 10, 300, 80, '<p>první strana</p>', '', 112, ''),"
        "(1, 'text', 10, 200, 300, 80, '<p>ještě jednou</p>', '', 112, ''),"
        "(2, 'rect', 100, 100, 200, 100, '', '', 112, '#ff0000'),"
        "(3, 'text', 10, 10, 300, 80, '<p>třetí</p>', '', 112, '');")));
    QVERIFY(vq::openTitle->commitChanges());
    vq::openTitle->reloadPageCache();
    QCOMPARE(vq::openTitle->pageCount(), 3);
}

void TestPageScreens::previewsOfEveryPage()
{
    // No answer is queued, so the previews must come out without a single dialog being shown.
    vqtest::ModalAnswerer answers;
    window->recreatePagePreviews();
    QVERIFY(answers.shown().isEmpty());
    for (int page : pages) {
        const QVariantList texts =
            columnValues(QStringLiteral("select pixmap from page_previews where page_id = ?;"), {page});
        QCOMPARE(texts.size(), 1);
        // The column holds the picture as text; previewBytes turns it back into bytes, which must
        // begin with the PNG signature before they are decoded.
        const QByteArray bytes = vq::VarnelFile::previewBytes(texts.first().toString().toLatin1());
        QVERIFY2(bytes.startsWith("\x89PNG"), qPrintable(QString::number(page)));
        QImage picture;
        QVERIFY(picture.loadFromData(bytes, "PNG"));
        QCOMPARE(picture.width(), 212);
    }
}

void TestPageScreens::screenshotsOfEveryPage()
{
    vqtest::ModalAnswerer answers;
    const QString images = titleFolder + QStringLiteral("/images");
    QStringList firstFiles;
    // The first run starts without screenshots; the second meets the rows and files of the first
    // and must end with the same number of both.
    for (int run = 0; run < 2; ++run) {
        vq::ProgressDialogCreatePageScreens dialog(window);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vytváření screenshotů"));
        vq::prompts::runProgressDialog(&dialog);
        QCOMPARE(dialog.state(), 0);
        QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));

        // One locked, deactivated item of the page's full size per page; a
        // second run replaces the rows of the first.
        const QList<vq::FileItem> items = screenItems();
        QCOMPARE(items.size(), pages.size());
        for (const vq::FileItem &item : items) {
            QVERIFY(item.isLocked());
            QVERIFY(item.isDeactivated());
            QVERIFY(item.isIgnoreMove());
            QCOMPARE(QRect(item.left, item.top, item.width, item.height), QRect(0, 0, 800, 600));
            // The file name joins the page's label, without its spaces, and the page id: label "1
            // a" with id 2 would give page_screen_1a_(id2).png.
            const QString label = vq::openTitle->pageLabelById(item.pgId).remove(QLatin1Char(' '));
            const QString name = QStringLiteral("page_screen_%1_(id%2).png").arg(label).arg(item.pgId);
            QCOMPARE(item.src, QStringLiteral("images/") + name);
            QImage picture(images + QLatin1Char('/') + name);
            QCOMPARE(picture.size(), QSize(800, 600));
        }
        const QStringList files =
            QDir(images).entryList({QStringLiteral("page_screen_*.png")}, QDir::Files, QDir::Name);
        QCOMPARE(files.size(), pages.size());
        if (run == 0) {
            // Marked, so that rows of this run left behind would show.
            QSqlQuery mark(QSqlDatabase::database());
            QVERIFY(mark.exec(QStringLiteral("update items set name = 'first run' where created_by = 'page_screens';")));
            firstFiles = files;
        } else {
            QCOMPARE(columnValues(QStringLiteral("select count(*) from items where name = 'first run';"))
                         .value(0).toInt(), 0);
            // Together with the equal file count above, this shows that the second run ended with
            // the same file names as the first.
            for (const QString &file : firstFiles)
                QVERIFY(QFileInfo::exists(images + QLatin1Char('/') + file));
        }
    }
    // Rows of the user page_screens, whom the page loader leaves out by default.
    QCOMPARE(columnValues(QStringLiteral("select count(*) from items where created_by = 'page_screens';"))
                 .value(0).toInt(), pages.size());
}

void TestPageScreens::wordsOfTheActivePage()
{
    // The slot called below takes no page id, so the checks hold only if page 1 is still active
    // after the earlier tests.
    QCOMPARE(vq::openTitle->activePageId(), 1);
    vqtest::ModalAnswerer answers;
    window->slot_posWordsActPg();
    const QVariantList first = columnValues(
        QStringLiteral("select src2 from items where pg_id = 1 and type = 'text' order by id;"));
    QCOMPARE(first.size(), 2);
    // The angle brackets on both sides show that the word now stands in an element of its own; in
    // the source text it shared a paragraph with its neighbour.
    QVERIFY2(first.at(0).toString().contains(QStringLiteral(">první<")), qPrintable(first.at(0).toString()));
    QVERIFY2(first.at(1).toString().contains(QStringLiteral(">jednou<")), qPrintable(first.at(1).toString()));
    // Another page's text stays as it was.
    QCOMPARE(columnValues(QStringLiteral("select src2 from items where pg_id = 3 and type = 'text';")).value(0)
                 .toString(), QString());
}

void TestPageScreens::waitForWebViews()
{
    vq::FreeHandView view;
    // Declared after the view, the scene is destroyed before it, and takes the web item added
    // below with it.
    vq::VarnelScene scene(&view, 1000, 800, nullptr, nullptr, 0, QString(), 50);
    // Without web views there is nothing to wait for, and the call says so by returning false;
    // with one added it returns true and webViewsDone follows later.
    QVERIFY(!scene.waitForWebViews());
    auto *web = new vq::GraphicsWebViewOpt;
    scene.addItem(web);
    // The spy is connected before loading starts, so no early signal can be missed.
    QSignalSpy done(&scene, &vq::VarnelScene::webViewsDone);
    web->setHtml(QStringLiteral("<p>načteno</p>"));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(scene.waitForWebViews());
    VQ_WAIT_VERIFY(done.count() == 1, QStringLiteral("loading %1").arg(web->isLoading));
    // Done only after a quiet second, and only once.
    QVERIFY(clock.elapsed() >= vq::VarnelScene::webViewQuietMs);
    QVERIFY(!web->isLoading);
    // Lets pending events run, so that a second signal already due would be counted.
    QTest::qWait(0);
    QCOMPARE(done.count(), 1);
}

QTEST_MAIN(TestPageScreens)
#include "tst_pagescreens.moc"
