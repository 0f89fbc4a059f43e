// The image-map editor's model on the demo title: exercise maps with the
// page layout remembered in "ImageMapPages", image maps with their rows,
// the change test and saving, read back with the sqlite3 tool.
#include "ModalAnswerer.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/UserCredentials.h"
#include "imagemap/ImageMapEditRegion.h"
#include "imagemap/ImageMapModel.h"
#include "mainwindow/MainWindow.h"
#include "titledb/VarnelFile.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Walks the chain from regionList() along next until null, so a model without regions counts 0. It
// sees the nodes as the editor holds them, saved or not.
int nodesOfKind(const vq::ImageMapModel &model, int kind)
{
    int count = 0;
    for (const vq::ImageMapEditRegion *node = model.regionList(); node; node = node->next)
        count += node->kind == kind ? 1 : 0;
    return count;
}

// The corners run clockwise from the top left: left 50, top 50 and side 20 give
// "50,50;70,50;70,70;50,70", the text later looked up in image_maps. The tests pass id -1 for a
// region that has no row yet; saving gives it one above 0.
vq::ImageMapRegion squareRegion(int id, int left, int top, int side, int ord)
{
    vq::ImageMapRegion region;
    region.setId(id);
    region.setOrd(ord);
    region.setActions({{1, 0}});
    region.cycles << vq::ImageMapCycle(id, 0, QList<QPoint>{{left, top}, {left + side, top},
                                                             {left + side, top + side}, {left, top + side}});
    return region;
}

// Runs the statement on Qt's default connection inside this process, not through the sqlite3 tool.
// A failure is logged with its SQL, because the caller's QVERIFY would show just a false.
bool runOnTitle(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database());
    if (query.exec(sql))
        return true;
    qWarning("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return false;
}

} // namespace

// The tests share one title file, opened once in initTestCase(), and QtTest runs them in the order
// declared here. What one test writes stays for the next, so each sets the region column, the
// preference or the region list it depends on before it builds a model.
class TstImageMapModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void pagesFromPreference_data();
    void pagesFromPreference();
    void exerciseSaveWritesPages();
    void imageModeChangesAndSave();
    void refusedSaveKeepsEverything();
    void refusedRegionColumnIsReported();
    void refusedPageLayoutIsReported();
    void picturesStayInsideTheTitle();

private:
    QString preferenceRow();
    QTemporaryDir folder;
    QString path;
    // The image item with the lowest id and the page it stands on, read from the title before the
    // window opens it.
    int imageId = 0;
    int pageId = 0;
    // Lives for the whole run, since the save tests ask it which message was shown.
    std::unique_ptr<vqtest::ModalAnswerer> answers;
};

// The steps depend on each other: the tool must have written the title before sqlite3 can read the
// ids, and the answerer is in place before the window opens the file, so that a dialog raised then
// would already meet it.
void TstImageMapModel::initTestCase()
{
    QVERIFY(folder.isValid());
    path = folder.filePath(QStringLiteral("demo/DEMO.vq"));
    QProcess tool;
    tool.start(QStringLiteral(FOLVEX_DEMO_TOOL), {path});
    QVERIFY2(tool.waitForFinished(vqtest::waitMs), "make-demo-title did not end in time");
    QVERIFY2(tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0,
             qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
    const vqtest::CliResult item =
        vqtest::sqliteCli(path, QStringLiteral("select id, pg_id from items where type = 'image' order by id limit 1;"));
    QVERIFY2(item.ok, qPrintable(item.err));
    // The tool puts '|' between columns, so "12|3" gives item 12 on page 3. With no image item the
    // output is empty and splits into one part, which the size check catches.
    const QStringList ids = item.out.trimmed().split(QLatin1Char('|'));
    QCOMPARE(ids.size(), 2);
    imageId = ids.at(0).toInt();
    pageId = ids.at(1).toInt();
    QVERIFY(imageId > 0);
    answers.reset(new vqtest::ModalAnswerer);
    vq::setCurrentUser(vq::UserCredentials());
    vq::MainWindow *window = vq::MainWindow::instance();
    window->setCurrentUserLogin(QStringLiteral("ucitel"));
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QVERIFY(vq::openTitle);
}

void TstImageMapModel::init()
{
    // QtTest calls this before each data row as well, so messages of one row are not counted in
    // the next.
    answers->clear();
}

// Gives "rows:value", such as "1:10,20,60,80", or "0:" when the row is gone, which tells a deleted
// preference from an empty one. A failure comes back as text in angle brackets, so the caller's
// comparison fails and shows the reason.
QString TstImageMapModel::preferenceRow()
{
    // The sqlite3 tool is another process and sees committed data only.
    if (!vq::openTitle->commitChanges())
        return QStringLiteral("<not committed>");
    const vqtest::CliResult row =
        vqtest::sqliteCli(path, QStringLiteral("select count(*) || ':' || ifnull(max(val), '') from preferences "
                                               "where key = 'ImageMapPages';"));
    return row.ok ? row.out.trimmed() : QStringLiteral("<sqlite3: %1>").arg(row.err);
}

void TstImageMapModel::pagesFromPreference_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<int>("count");
    // The four numbers are left, top, right and bottom. The right page ends at 200,200, exactly
    // the map's size, so the far edges themselves are allowed.
    QTest::newRow("two pages") << "0,0,100,200|100,0,200,200" << 2;
    QTest::newRow("empty parts dropped") << "|0,0,100,200||" << 1;
    QTest::newRow("no width") << "0,0,0,10" << 0;
    QTest::newRow("negative") << "5,-1,6,7" << 0;
    QTest::newRow("three pieces") << "1,2,3" << 0;
    QTest::newRow("no numbers") << "a,b,c,d" << 0;
    // 201 is one past the map's width of 200.
    QTest::newRow("past the right edge") << "100,0,201,200" << 0;
    // A sign is refused here, though the region parser takes "+5" as 5.
    QTest::newRow("signed") << "+1,0,10,10" << 0;
    QTest::newRow("empty piece") << "1,,10,10" << 0;
    // A bad part is dropped alone and the good one beside it stays, unlike in region text, where
    // one bad cycle empties the whole result.
    QTest::newRow("good beside bad") << "a,b,c,d|0,0,50,50|0,0,0,10" << 1;
}

void TstImageMapModel::pagesFromPreference()
{
    QFETCH(QString, pages);
    QFETCH(int, count);
    // The region column is emptied because pages found there are taken before those of the
    // preference. Both writes come before the constructor, which does the reading.
    vq::openTitle->setItemRegion(imageId, QString());
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("ImageMapPages"), pages));
    vq::ImageMapModel model(nullptr, imageId, pageId, nullptr, QSize(200, 200));
    QCOMPARE(nodesOfKind(model, vq::ImageMapKindPage), count);
    QCOMPARE(model.pagesFromPreference, count > 0);
    // Pages taken from the preference count as a change at once: the item's own column does not
    // hold them until the next save.
    QCOMPARE(model.isModified(), count > 0 ? 1 : 0);
    if (count == 2) {
        QList<vq::ImageMapEntry> entries;
        model.kindRegions(entries);
        // The second part "100,0,200,200" becomes four corners running left top, left bottom,
        // right bottom, right top.
        QCOMPARE(vq::regionToText(entries.at(1).cycles.first()), QStringLiteral("100,0;100,200;200,200;200,0"));
    }
}

void TstImageMapModel::exerciseSaveWritesPages()
{
    QVERIFY(vq::openTitle->deletePreference(QStringLiteral("ImageMapPages")));
    // "Snap:1" stands for column text that is no region: it must not count as a change and must
    // still be there after saving.
    vq::openTitle->setItemRegion(imageId, QStringLiteral("Snap:1"));
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, nullptr, QSize(200, 200));
        QCOMPARE(model.isModified(), 0);
        vq::ImageMapRegion page;
        page.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{10, 20}, {10, 80}, {60, 80}, {60, 20}});
        QVERIFY(model.addRegion(vq::ImageMapKindPage, page));
        QCOMPARE(model.isModified(), 1);
        QVERIFY(model.save(false, Qt::white, nullptr));
        QCOMPARE(model.isModified(), 0);
    }
    // One save writes two places. The page with corners 10,20 and 60,80 goes into the preference
    // as left, top, right, bottom, and into the column as a "Page" entry beside "Snap:1".
    QCOMPARE(preferenceRow(), QStringLiteral("1:10,20,60,80"));
    const vqtest::CliResult region =
        vqtest::sqliteCli(path, QStringLiteral("select region from items where id = %1;").arg(imageId));
    QVERIFY2(region.out.contains(QStringLiteral("Snap:1")), qPrintable(region.out));
    QVERIFY2(region.out.contains(QStringLiteral("ImageMap:\"Page\"")), qPrintable(region.out));
    {
        // The page entry is read back from the column; with it gone, so is the preference.
        vq::ImageMapModel model(nullptr, imageId, pageId, nullptr, QSize(200, 200));
        QCOMPARE(nodesOfKind(model, vq::ImageMapKindPage), 1);
        // The preference row exists by now, yet the page came from the column, so the flag stays
        // false.
        QVERIFY(!model.pagesFromPreference);
        model.clear();
        QCOMPARE(model.isModified(), 1);
        QVERIFY(model.save(false, Qt::white, nullptr));
    }
    // Saving without pages removes the row instead of leaving an empty value.
    QCOMPARE(preferenceRow(), QStringLiteral("0:"));
    QVERIFY(answers->shown().isEmpty());
}

void TstImageMapModel::imageModeChangesAndSave()
{
    // A list pointer as fourth argument selects image-map mode, where regions become rows of
    // image_maps; the exercise tests pass null there and work on the item's region column.
    QList<vq::ImageMapRegion> stored{squareRegion(-1, 10, 10, 20, 1), squareRegion(-1, 50, 50, 20, 2)};
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, &stored, QSize(200, 200));
        QVERIFY(model.save(false, Qt::white, nullptr));
        QCOMPARE(model.isModified(), 0);
    }
    QCOMPARE(stored.size(), 2);
    QVERIFY(stored.at(0).id() > 0 && stored.at(1).id() > 0);
    // The save also updates the caller's list. It has to equal the rows read back, including the
    // new ids, since region equality compares them.
    QCOMPARE(vq::VarnelFile::readImageMap(imageId), stored);
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, &stored, QSize(200, 200));
        QCOMPARE(model.isModified(), 0);
        // isModified() tells two kinds of change apart here: 1 for the action type alone, -1 once
        // the regions themselves differ.
        model.actionType = 1;
        QCOMPARE(model.isModified(), 1);
        // Set back, so that the order of the regions is the one difference left.
        model.actionType = 0;
        // The two regions in the other order.
        vq::ImageMapEditRegion *first = model.firstRegion;
        vq::ImageMapEditRegion *second = first->next;
        // The old link is cut before second points back to first; otherwise the two nodes would
        // form a ring and a walk along next would not end.
        first->next = nullptr;
        second->next = first;
        model.firstRegion = second;
        QCOMPARE(model.isModified(), -1);
        QVERIFY(model.save(false, Qt::white, nullptr));
        QCOMPARE(model.isModified(), 0);
    }
    // Nodes are saved in chain order but keep their own ord: the square at 50,50 is now first in
    // the list and still has ord 2.
    QCOMPARE(stored.at(0).ord(), 2);
    // The item's list holds no handles of the editor that is gone.
    for (const vq::ImageMapRegion &region : stored)
        for (const vq::ImageMapCycle &cycle : region.cycles)
            QVERIFY(!cycle.firstHandle);
    QVERIFY(vq::openTitle->commitChanges());
    const vqtest::CliResult rows = vqtest::sqliteCli(
        path, QStringLiteral("select id || ':' || ord || ':' || region from image_maps where image_id = %1 order by id;")
                  .arg(imageId));
    QVERIFY2(rows.ok, qPrintable(rows.err));
    const QStringList lines = rows.out.trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    // Ties the first list entry to its row: the id, ord 2 and the geometry of the 50,50 square
    // must belong together.
    QVERIFY2(rows.out.contains(QStringLiteral("%1:2:50,50;70,50;70,70;50,70").arg(stored.at(0).id())),
             qPrintable(rows.out));
    QVERIFY(answers->shown().isEmpty());
}

void TstImageMapModel::refusedSaveKeepsEverything()
{
    QList<vq::ImageMapRegion> stored{squareRegion(-1, 10, 10, 20, 1)};
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, &stored, QSize(200, 200));
        QVERIFY(model.save(false, Qt::white, nullptr));
    }
    // Both the caller's list and the rows are copied before the trigger exists, as the state a
    // refused save must leave behind.
    const QList<vq::ImageMapRegion> before = stored;
    const QList<vq::ImageMapRegion> rowsBefore = vq::VarnelFile::readImageMap(imageId);
    // The trigger refuses updates but not inserts. Changing ord on the stored region forces an
    // update, while the extra region needs an insert, so a save that kept its insert after the
    // refused update would show in the row comparison.
    QVERIFY(runOnTitle(QStringLiteral("create trigger refuse_maps before update on image_maps "
                                      "begin select raise(abort, 'refused'); end;")));
    bool saved = true;
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, &stored, QSize(200, 200));
        model.firstRegion->ord = 9;
        vq::ImageMapRegion extra = squareRegion(-1, 100, 100, 10, 3);
        model.addRegion(0, extra);
        QCOMPARE(model.isModified(), -1);
        saved = model.save(false, Qt::white, nullptr);
        // After the refusal the model still counts as changed, so the user's edits can be saved
        // again.
        QCOMPARE(model.isModified(), -1);
    }
    // The result is checked after the trigger is dropped: a failing QVERIFY returns at once and
    // would leave the trigger in the title for the tests that follow.
    QVERIFY(runOnTitle(QStringLiteral("drop trigger refuse_maps;")));
    QVERIFY(!saved);
    QVERIFY(answers->sawText(QStringLiteral("Uložení změn do databáze skončilo chybou.")));
    QCOMPARE(answers->last().title, QStringLiteral("Chyba"));
    QCOMPARE(stored, before);
    QCOMPARE(vq::VarnelFile::readImageMap(imageId), rowsBefore);
}

void TstImageMapModel::refusedRegionColumnIsReported()
{
    vq::openTitle->setItemRegion(imageId, QString());
    QVERIFY(vq::openTitle->deletePreference(QStringLiteral("ImageMapPages")));
    // Set up after the column was emptied, since the trigger would refuse that write too.
    QVERIFY(runOnTitle(QStringLiteral("create trigger refuse_region before update of region on items "
                                      "begin select raise(abort, 'refused'); end;")));
    bool saved = true;
    int after = 0;
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, nullptr, QSize(200, 200));
        vq::ImageMapRegion box;
        box.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{10, 20}, {10, 80}, {60, 80}, {60, 20}});
        model.addRegion(vq::ImageMapKindAnswer, box);
        saved = model.save(false, Qt::white, nullptr);
        // Read while the model still exists and checked after the block. In exercise mode an
        // unsaved region gives 1, not -1.
        after = model.isModified();
    }
    QVERIFY(runOnTitle(QStringLiteral("drop trigger refuse_region;")));
    QVERIFY(!saved);
    QCOMPARE(after, 1);
    QVERIFY(answers->sawText(QStringLiteral("Uložení změn do databáze skončilo chybou.")));
    QCOMPARE(vq::VarnelFile::getItemRegion(imageId), QString());
}

void TstImageMapModel::refusedPageLayoutIsReported()
{
    vq::openTitle->setItemRegion(imageId, QStringLiteral("Snap:2"));
    // The row is made before the trigger, which acts on updates of an existing row.
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("ImageMapPages"), QStringLiteral("0,0,50,50")));
    QVERIFY(runOnTitle(QStringLiteral("create trigger refuse_pages before update on preferences "
                                      "begin select raise(abort, 'refused'); end;")));
    bool saved = true;
    int after = 0;
    {
        vq::ImageMapModel model(nullptr, imageId, pageId, nullptr, QSize(200, 200));
        QCOMPARE(nodesOfKind(model, vq::ImageMapKindPage), 1);
        vq::ImageMapRegion page;
        page.cycles << vq::ImageMapCycle(0, 0, QList<QPoint>{{100, 0}, {100, 200}, {200, 200}, {200, 0}});
        model.addRegion(vq::ImageMapKindPage, page);
        saved = model.save(false, Qt::white, nullptr);
        after = model.isModified();
    }
    QVERIFY(runOnTitle(QStringLiteral("drop trigger refuse_pages;")));
    QVERIFY(!saved);
    QCOMPARE(after, 1);
    QVERIFY(answers->sawText(QStringLiteral("Uložení změn do databáze skončilo chybou.")));
    // The column keeps "Snap:2" although the trigger guards the preferences alone: the two writes
    // of a save stand or fall together.
    QCOMPARE(vq::VarnelFile::getItemRegion(imageId), QStringLiteral("Snap:2"));
    // preferenceRow() commits before it reads, so a half of the failed save still pending would
    // show up here.
    QCOMPARE(preferenceRow(), QStringLiteral("1:0,0,50,50"));
}

void TstImageMapModel::picturesStayInsideTheTitle()
{
    const vqtest::CliResult src =
        vqtest::sqliteCli(path, QStringLiteral("select src from items where id = %1;").arg(imageId));
    QVERIFY2(src.ok, qPrintable(src.err));
    const QString relative = src.out.trimmed();
    QVERIFY(!relative.isEmpty());
    QVERIFY(!vq::ImageMapModel::readTitlePicture(relative, false).isNull());
    // A picture beside the title's folder is not read through a title path.
    QImage beside(4, 4, QImage::Format_ARGB32);
    beside.fill(Qt::green);
    // The title lies in the subfolder demo, so this file is what "../beside.png" names from there.
    const QString besidePath = folder.filePath(QStringLiteral("beside.png"));
    QVERIFY(beside.save(besidePath));
    // The file reads well by its full path, so the null pictures below come from the path and not
    // from a bad image.
    QVERIFY(!QImage(besidePath).isNull());
    QVERIFY(vq::ImageMapModel::readTitlePicture(QStringLiteral("../beside.png"), false).isNull());
    QVERIFY(vq::ImageMapModel::readTitlePicture(besidePath, false).isNull());
    QList<vq::ImageMapRegion> none;
    vq::ImageMapModel model(nullptr, imageId, pageId, &none, QSize(200, 200));
    QVERIFY(model.loadImage(relative, false, QTransform(), QSize(200, 200)));
    QVERIFY(model.imageWidth > 1);
    // A refused load also drops the picture loaded before. The factors then are 1/200 = 0.005 both
    // ways, as for a picture of 1 by 1 on a map of 200 by 200.
    QVERIFY(!model.loadImage(QStringLiteral("../beside.png"), false, QTransform(), QSize(200, 200)));
    QVERIFY(model.image.isNull());
    QCOMPARE(model.scaleFactors(), qMakePair(1.0 / 200, 1.0 / 200));
}

// The main window needs a QApplication, which this macro creates. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstImageMapModel)
#include "tst_imagemapmodel.moc"

