// Planning the upgrade of a published title to a new version of it: a title
// of the publisher with rows of two other users, an update made from it by
// the test, the engine constructed over both; what the constructor leaves in
// the open transaction is saved and read back with sqlite3. Also the style
// sheet selector operations the upgrade's style step uses.

#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "SmallDisk.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "interchange/StyleSheetSelectors.h"
#include "interchange/TitleUpgrade.h"
#include "mainwindow/MainWindow.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleMediaList.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "titles/TitleFileList.h"

#include <QDir>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

#include <sqlite3.h>
#include <sys/stat.h>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// Must equal the connection name under which the engine registers the update's database. The tests
// look it up to learn whether the engine holds the update open; with a differing name the checks
// that it is closed would pass for nothing, and the positive check in goodUpdate is what catches
// that.
const char upgradeConnection[] = "qt_sql_upgrade_src";

// The publisher's title: pages Úvod, Staré, Sdílená and Cvičení; items,
// image maps, a group, questions and answers of the publisher "vydavatel",
// with items of eva and petr and an answer of eva among them.
const char titleRows[] =
    "update documents set created_by = 'vydavatel', created_on = '2025-09-01 08:00:00', updated_on = null;"
    "update pages set name = 'Úvod', created_by = 'vydavatel', created_on = '2025-09-01 08:00:00',"
    " sync_id = 'p1' where id = 1;"
    "insert into users(login, passwd, color, role) values ('vydavatel', 'x', '#ff000000', 'teacher'),"
    " ('eva', 'x', '#ff00ff00', 'teacher'), ('petr', 'x', '#ff0000ff', 'student');"
    "insert into pages(id, ord, doc_id, name, created_by, created_on, sync_id) values"
    " (2, 2, 1, 'Staré', 'vydavatel', '2025-09-01 08:00:00', 'p2'),"
    " (3, 3, 1, 'Sdílená', 'vydavatel', '2025-09-01 08:00:00', 'p3'),"
    " (4, 4, 1, 'Cvičení', 'vydavatel', '2025-09-01 08:00:00', 'p4');"
    "insert into items(id, pg_id, type, left, top, width, height, src, layer, name, created_by, created_on,"
    " sync_id) values"
    " (1, 1, 'image', 1, 1, 10, 10, 'images/a.png', 1, 'i1', 'vydavatel', '2025-09-01 08:00:00', 'i1'),"
    " (2, 1, 'image', 1, 1, 10, 10, 'images/old.png', 1, 'i2', 'vydavatel', '2025-09-01 08:00:00', 'i2'),"
    " (3, 1, 'rect', 1, 1, 10, 10, '', 1, 'i3', 'vydavatel', '2025-09-01 08:00:00', 'i3'),"
    " (4, 2, 'rect', 1, 1, 10, 10, '', 1, 'i4', 'vydavatel', '2025-09-01 08:00:00', 'i4'),"
    " (5, 3, 'image', 1, 1, 10, 10, 'images/eva.png', 1, 'i5', 'eva', '2025-09-10 08:00:00', 'i5'),"
    " (6, 1, 'image', 1, 1, 10, 10, 'images/eva.png', 1, 'i6', 'vydavatel', '2025-09-01 08:00:00', 'i6'),"
    " (7, 4, 'web', 1, 1, 10, 10, 'swf/cv1/sub/index.html', 1, 'i7', 'vydavatel', '2025-09-01 08:00:00', 'i7'),"
    " (8, 4, 'web', 1, 1, 10, 10, 'swf/cv2/sub/index.html', 1, 'i8', 'vydavatel', '2025-09-01 08:00:00', 'i8'),"
    " (9, 1, 'rect', 1, 1, 10, 10, '', 1, 'i9', 'petr', '2025-09-10 08:00:00', 'i9'),"
    " (10, 1, 'rect', 1, 1, 10, 10, '', 1, 'i10', 'vydavatel', '2025-09-01 08:00:00', 'i10');"
    "insert into item_groups(id, name, layer, created_by, created_on, sync_id) values"
    " (1, 'Skupina', 1, 'vydavatel', '2025-09-01 08:00:00', 'g1');"
    "update items set group_id = 1 where id = 10;"
    "insert into image_maps(id, image_id, region, ord, created_by, created_on, sync_id) values"
    " (1, 2, '', 1, 'vydavatel', '2025-09-01 08:00:00', 'm1'),"
    " (2, 1, '', 1, 'vydavatel', '2025-09-01 08:00:00', 'm2'),"
    " (3, 1, '', 2, 'eva', '2025-09-10 08:00:00', 'm3');"
    "insert into page_previews(page_id, pixmap) values (1, 'first'), (3, 'third');"
    "insert into questions(id, text, created_by, created_on, sync_id) values"
    " (1, 'Q1', 'vydavatel', '2025-09-01 08:00:00', 'q1'), (2, 'Q2', 'vydavatel', '2025-09-01 08:00:00', 'q2'),"
    " (3, 'Q3', 'vydavatel', '2025-09-01 08:00:00', 'q3'), (4, 'Q4', 'vydavatel', '2025-09-01 08:00:00', 'q4');"
    "insert into answers(id, quest_id, ord, text, created_by, created_on, sync_id) values"
    " (1, 1, 1, 'A1', 'vydavatel', '2025-09-01 08:00:00', 'a1'),"
    " (2, 3, 1, 'A2', 'eva', '2025-09-10 08:00:00', 'a2'),"
    " (3, 2, 1, 'A3', 'vydavatel', '2025-09-01 08:00:00', 'a3');"
    "delete from chapters;"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values"
    " (1, null, 'root', 0, 0, 0), (2, 1, 'Stará kapitola', 1, 0, 2), (3, 1, 'Kapitola evy', 1, 0, 3);";

// The update the publisher made of it: Staré and Sdílená dropped, a new page
// Nová, the item i3 moved to Cvičení, the pictures i2 and i6 and the exercise
// i8 dropped with the image map of i2, the group gone, the answer a1 moved
// to the question q2, q3 and q4 dropped, and a new chapter tree.
const char updateRows[] =
    "delete from items where created_by <> 'vydavatel';"
    "delete from image_maps where created_by <> 'vydavatel';"
    "delete from answers where created_by <> 'vydavatel';"
    "delete from users where login in ('eva', 'petr');"
    "delete from items where pg_id in (2, 3);"
    "delete from pages where id in (2, 3);"
    "delete from items where id in (2, 6, 8);"
    "delete from image_maps where id = 1;"
    "delete from page_previews;"
    "update items set pg_id = 4 where id = 3;"
    "update items set group_id = null where id = 10;"
    "delete from item_groups;"
    "update answers set quest_id = 2 where id = 1;"
    "delete from questions where id in (3, 4);"
    "update pages set ord = 2 where id = 4;"
    "insert into pages(id, ord, doc_id, name, created_by, created_on, sync_id) values"
    " (5, 3, 1, 'Nová', 'vydavatel', '2025-10-01 09:00:00', 'p5');"
    "delete from chapters;"
    "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values"
    " (1, null, 'root', 0, 0, 0), (2, 1, 'Začátek', 1, 0, 1), (3, 2, 'Nové', 1, 1, 5), (4, 1, 'Jinde', 0, 0, 99);";

// Fills the small disk when a statement whose text begins with start (in
// small letters) starts on the connection: what ran before had room, that
// statement and every write after it meet a full disk.
class FillAtStatement
{
public:
    // Installs a progress handler that SQLite calls after each virtual machine instruction
    // (interval 1), so the target statement is noticed soon after it starts and before it has got
    // far. SQLite keeps one such handler per connection, so two of these objects on one connection
    // would displace each other. start has to be in small letters, since check compares it with
    // lowered text. Without a handle nothing is installed and filled stays false.
    FillAtStatement(const QSqlDatabase &db, vqtest::SmallDisk &disk, const QByteArray &start)
        : handle(sqliteHandle(db))
        , disk(disk)
        , start(start)
    {
        if (handle)
            sqlite3_progress_handler(handle, 1, &FillAtStatement::check, this);
    }
    // SQLite holds the bare this pointer given to it, so the handler has to be taken off before
    // the object goes, and the object must go while the connection is still open.
    // fullDiskUpgradeNamesTheFullDisk keeps it in an inner block that ends with the title still
    // open.
    ~FillAtStatement()
    {
        if (handle)
            sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    }
    FillAtStatement(const FillAtStatement &) = delete;
    FillAtStatement &operator=(const FillAtStatement &) = delete;

    // True once the statement was seen and disk.fill() reported success. The test checks it after
    // the run, so a statement whose text no longer begins with start fails the row with a message
    // of its own.
    bool filled = false;

private:
    // Qt hands out the driver's native handle in a QVariant; the type name is compared before the
    // cast, because another driver would hold a pointer of a different type there. An invalid or
    // foreign handle gives a null pointer, which the constructor and the destructor take as
    // nothing to do.
    static sqlite3 *sqliteHandle(const QSqlDatabase &db)
    {
        const QVariant value = db.driver() ? db.driver()->handle() : QVariant();
        if (!value.isValid() || qstrcmp(value.typeName(), "sqlite3*") != 0)
            return nullptr;
        return *static_cast<sqlite3 *const *>(value.constData());
    }

    // Called between the machine steps of every statement: the one that
    // runs is busy.
    static int check(void *self)
    {
        auto *filler = static_cast<FillAtStatement *>(self);
        if (filler->tried)
            return 0;
        // Walks the prepared statements of the connection and picks one that has been stepped and
        // not yet reset. The text is trimmed and lowered but its inner white space is kept, so
        // start must carry the same line breaks as the statement, like the one before "set
        // group_id = null" in the last data row.
        for (sqlite3_stmt *stmt = sqlite3_next_stmt(filler->handle, nullptr); stmt;
             stmt = sqlite3_next_stmt(filler->handle, stmt)) {
            const char *sql = sqlite3_sql(stmt);
            if (sqlite3_stmt_busy(stmt) && sql && QByteArray(sql).trimmed().toLower().startsWith(filler->start)) {
                // Set before fill runs and whatever it returns: the disk is filled at most once,
                // and later calls leave at the top at once.
                filler->tried = true;
                filler->filled = filler->disk.fill();
                break;
            }
        }
        // Zero lets the statement go on and run into the full disk by itself; a non-zero value
        // would make SQLite interrupt it, which is a different error from the one under test.
        return 0;
    }

    sqlite3 *handle;
    vqtest::SmallDisk &disk;
    QByteArray start;
    bool tried = false;
};

vq::TitleFileEntry upgradeEntry(const char *path)
{
    vq::TitleFileEntry entry;
    entry.path = path;
    entry.size = 10;
    return entry;
}

} // namespace

// Works with one title and one update at a time: makeTitles fills the fields below, a test
// constructs the engine over them, and cleanup takes them down. Tests let the engine go before
// cleanup deletes the title and the update file. The engine's constructor writes the number of
// steps to the int it is given, or -1 when it refuses or fails; step() then returns what is left,
// 0 at the end and -1 on failure.
class TstTitleUpgrade : public QObject
{
    Q_OBJECT

private:
    QString titleFolder;   // with "/"
    QString relativeName;  // the title file below the location folder
    QString titlePath;
    std::unique_ptr<QTemporaryDir> updateDir;
    QString updatePath;
    // The update file of the engine: the caller's, as the drivers keep it.
    std::unique_ptr<QFile> updateFileObject;
    // Owned here and deleted in cleanup. vq::openTitle points at the same object, so the two are
    // set and cleared together, also where a test closes the title and opens it again.
    vq::VarnelFile *title = nullptr;
    // A fresh one for each test, so the counts of shown dialogs that tests compare with 0 or 1
    // start from nothing.
    std::unique_ptr<vqtest::ModalAnswerer> answerer;
    // The title folder's name for the next makeTitles, a new one when empty.
    QString nextFolderName;

    // A title folder under the documents folder (home mode 0) or the home
    // documents folder, the title in it with the rows above, and the update
    // made of a copy. extraTitle and extraUpdate run after the common rows.
    // afterCopy changes the title alone.
    void makeTitles(int homeMode, const QString &extraTitle = QString(), const QString &extraUpdate = QString(),
                    const QString &afterCopy = QString())
    {
        // Twelve hexadecimal digits of a new UUID keep the folder of one run apart from leftovers
        // of another. A test that needs the name before the folder is made, to mount a small disk
        // there, sets nextFolderName first.
        const QString name = nextFolderName.isEmpty()
                                 ? QStringLiteral("upg-") + QUuid::createUuid().toString(QUuid::Id128).left(12)
                                 : nextFolderName;
        // documentsDir() is given a slash here and homeDocumentsDir() is not; cleanPath then folds
        // doubled slashes and strips the end, so titleFolder ends in exactly one.
        const QString base = homeMode == 0 ? vq::titlecontext::documentsDir() + QLatin1Char('/')
                                           : vq::titlecontext::homeDocumentsDir();
        titleFolder = QDir::cleanPath(base + name) + QLatin1Char('/');
        QVERIFY(QDir().mkpath(titleFolder));
        relativeName = name + QStringLiteral("/kniha.vq");
        titlePath = titleFolder + QStringLiteral("kniha.vq");
        QVERIFY(vqtest::makeTitleFile(titlePath, QStringLiteral("Kniha"), 800, 600));
        dropTriggers(titlePath);
        // extraTitle runs before the copy, so its rows and triggers are in the update as well,
        // while updateRows removes there the items, image maps and answers that are not the
        // publisher's. A trigger that would stop updateRows itself belongs in afterCopy:
        // no_new_page in both files, for example, would refuse the new page Nová in the update.
        const vqtest::CliResult made = sqliteCli(titlePath, QString::fromUtf8(titleRows) + extraTitle);
        QVERIFY2(made.ok, qPrintable(made.err));
        updateDir.reset(new QTemporaryDir);
        updatePath = updateDir->filePath(QStringLiteral("update.vq"));
        QVERIFY(QFile::copy(titlePath, updatePath));
        updateFileObject.reset(new QFile(updatePath));
        const vqtest::CliResult changed = sqliteCli(updatePath, QString::fromUtf8(updateRows) + extraUpdate);
        QVERIFY2(changed.ok, qPrintable(changed.err));
        if (!afterCopy.isEmpty())
            QVERIFY(sqliteCli(titlePath, afterCopy).ok);
        vq::titlecontext::setDocFolder(QDir::cleanPath(titleFolder), homeMode);
        title = new vq::VarnelFile(titlePath);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
    }

    // The program's triggers would stamp the test's rows with the time of
    // the run; the rows keep the times the test gives them.
    static void dropTriggers(const QString &path)
    {
        // Goes over the names in sqlite_master, quoting each as an identifier. It runs right after
        // the file is made and before any SQL of a test, so triggers that a test adds through
        // extraTitle or afterCopy survive.
        for (const QString &trigger : sqliteLines(path, QStringLiteral("select name from sqlite_master "
                                                                        "where type = 'trigger';")))
            QVERIFY(sqliteCli(path, QStringLiteral("drop trigger \"%1\";").arg(trigger)).ok);
    }

    vq::TitleFileList fileList() const
    {
        // Two of the five entries, images/old.png and swf/cv2/sub/x.html, belong to content the
        // update drops, so the engine is expected to cut the list to three. The size of 1000 and
        // the one empty workbook make it visible that the engine resets both.
        vq::TitleFileList list;
        list.name = relativeName.toUtf8();
        list.size = 1000;
        list.files = {upgradeEntry("images/a.png"), upgradeEntry("images/old.png"), upgradeEntry("index.png"),
                      upgradeEntry("swf/cv1/sub/index.html"), upgradeEntry("swf/cv2/sub/x.html")};
        list.workbooks.append(vq::TitleFileList());
        return list;
    }

    // Reads through sqlite3 on a connection of its own and so sees committed data alone: a test
    // has to call commitChanges before it can see here what the engine changed, and dump() between
    // two steps still gives the title as last saved.
    QStringList rows(const QString &statement) const { return sqliteLines(titlePath, statement); }
    QString dump() const { return sqliteCli(titlePath, QStringLiteral(".dump")).out; }

    // What the title's last save, rollback or open began to settle is
    // settled (the files of a large upgrade go in slices of the event loop).
    bool settled() const
    {
        vq::TitlePendingFiles *pending = title ? title->pendingFiles() : nullptr;
        return !pending || vqtest::waitUntil([pending]() { return !pending->isSettling(); });
    }
    // The title's record of what waits, in the user's own state folder;
    // nothing of it lies beside the title.
    bool recorded() const
    {
        const QString record = vq::TitlePendingFiles::recordPath(titlePath);
        return !record.isEmpty() && !record.startsWith(titleFolder) && QFileInfo::exists(record);
    }
    bool listBesideTitle() const { return QFileInfo::exists(titlePath + QStringLiteral("-files")); }

private slots:
    void initTestCase()
    {
        vq::loadPreferences();
        QVERIFY(vq::MainWindow::instance());
    }

    void init() { answerer.reset(new vqtest::ModalAnswerer); }

    // The global is cleared before the title is deleted, so it does not point at a dead object,
    // and the folder goes after the title has let its database go. A second call finds null
    // pointers and empty names and does nothing, which fullDiskUpgradeNamesTheFullDisk relies on:
    // it calls this itself and the test framework calls it again afterwards. With an empty
    // titleFolder the removal must be skipped, because QDir of an empty path is the current
    // directory.
    void cleanup()
    {
        answerer.reset();
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        if (!titleFolder.isEmpty())
            QDir(titleFolder).removeRecursively();
        titleFolder.clear();
        nextFolderName.clear();
        updateFileObject.reset();
        updateDir.reset();
    }

    void goodUpdate_data()
    {
        QTest::addColumn<int>("homeMode");
        QTest::addColumn<int>("finalPasses");
        QTest::newRow("documents folder") << 0 << 1;
        // The sign of the home mode matters: a negative one gets the same single final pass as the
        // documents folder, a positive one gets two, because there both the shared copy and the
        // home copy are looked at.
        QTest::newRow("home copy, negative") << -1 << 1;
        QTest::newRow("home copy, positive") << 1 << 2;
    }

    void goodUpdate()
    {
        QFETCH(int, homeMode);
        QFETCH(int, finalPasses);
        makeTitles(homeMode);
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         fileList());
        QVERIFY2(answerer->shown().isEmpty(), qPrintable(answerer->last().text));
        QVERIFY(!title->deletePublishedPages);
        QVERIFY(!title->userOverrideActive);

        // The plan: files only the publisher's old content used, the
        // manifest cut to what the update references.
        QCOMPARE(engine->filesToRemove, QStringList{QStringLiteral("images/old.png")});
        // images/eva.png is not among the files to remove: the publisher's i6 that showed it is
        // dropped, but eva's i5 still does. No single exercise file is listed either, since
        // swf/cv2 goes as a whole folder.
        QCOMPARE(engine->exerciseFilesToRemove, QStringList());
        QCOMPARE(engine->exerciseFoldersToRemove, QStringList{QStringLiteral("swf/cv2")});
        QStringList entries;
        for (const vq::TitleFileEntry &entry : qAsConst(engine->fileList.files))
            entries << QString::fromUtf8(entry.path);
        QCOMPARE(entries, QStringList({QStringLiteral("images/a.png"), QStringLiteral("index.png"),
                                       QStringLiteral("swf/cv1/sub/index.html")}));
        QVERIFY(engine->fileList.workbooks.isEmpty());
        QCOMPARE(engine->fileList.size, qint64(0));
        QCOMPARE(engine->fileList.location, quint8(homeMode == 0 ? vq::TitleFileList::Documents
                                                                 : vq::TitleFileList::Home));
        QCOMPARE(engine->manifestEntries.size(), finalPasses == 2 ? 3 : 0);
        QCOMPARE(engine->updateExerciseFolders.value(QStringLiteral("cv1")), vq::TitleMediaList::WholeFolder);
        // The update has no updated_on: the date of the catalogue stands in.
        QCOMPARE(engine->versionText, QStringLiteral("2025-10-01"));
        // Three main pages and two question steps, the preferences, two
        // removals, three entries and the final passes.
        QCOMPARE(engine->mergeStepsLeft, 5);
        // That is 12 steps in the first two rows and 13 in the third. The main pages are p1, p4
        // and p5, the questions q1 and q2, the removals images/old.png and swf/cv2.
        QCOMPARE(steps, 5 + 1 + 2 + 3 + finalPasses);
        QCOMPARE(engine->stepsLeft(), steps);
        QVERIFY(QSqlDatabase::contains(QLatin1String(upgradeConnection)));
        {
            // The update is a title from elsewhere: its schema is not trusted.
            QSqlQuery trusted(QSqlDatabase::database(QLatin1String(upgradeConnection)));
            QVERIFY(trusted.exec(QStringLiteral("PRAGMA trusted_schema;")) && trusted.next());
            QCOMPARE(trusted.value(0).toInt(), 0);
        }

        QVERIFY(title->commitChanges());
        // Pages: the publisher's dropped page went although it is published;
        // the one with eva's item stays; the new one exists.
        QCOMPARE(rows(QStringLiteral("select sync_id || ':' || name from pages order by sync_id;")),
                 QStringList({QStringLiteral("p1:Úvod"), QStringLiteral("p3:Sdílená"), QStringLiteral("p4:Cvičení"),
                              QStringLiteral("p5:Nová")}));
        // Items: dropped and moved ones of the publisher went, the others'
        // stay where they were.
        QCOMPARE(rows(QStringLiteral("select i.sync_id || ':' || p.sync_id || ':' || ifnull(i.group_id, '-') "
                                     "from items i join pages p on p.id = i.pg_id order by i.id;")),
                 QStringList({QStringLiteral("i1:p1:-"), QStringLiteral("i5:p3:-"), QStringLiteral("i7:p4:-"),
                              QStringLiteral("i9:p1:-"), QStringLiteral("i10:p1:-")}));
        QCOMPARE(rows(QStringLiteral("select count(*) from item_groups;")), QStringList{QStringLiteral("0")});
        // m1 went with its picture i2; m2 and eva's m3 hang on i1, which both versions have.
        QCOMPARE(rows(QStringLiteral("select sync_id || ':' || image_id from image_maps order by id;")),
                 QStringList({QStringLiteral("m2:1"), QStringLiteral("m3:1")}));
        // The pages that lost items lost their previews.
        QCOMPARE(rows(QStringLiteral("select page_id || ':' || pixmap from page_previews;")),
                 QStringList{QStringLiteral("3:third")});
        // Answers: the one kept under another question went; the dropped
        // question with eva's answer stays, the one without answers went.
        QCOMPARE(rows(QStringLiteral("select sync_id from questions order by id;")),
                 QStringList({QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")}));
        QCOMPARE(rows(QStringLiteral("select a.sync_id || ':' || q.sync_id from answers a join questions q "
                                     "on q.id = a.quest_id order by a.id;")),
                 QStringList({QStringLiteral("a2:q3"), QStringLiteral("a3:q2")}));
        // The chapter tree is the update's, inserted by parent and id, its pages
        // those of this title (0 for one that has none here).
        const QString newPage = rows(QStringLiteral("select id from pages where sync_id = 'p5';")).value(0);
        // An empty result gives value(0) as an empty string and toInt() as 0, so this also catches
        // a missing page. The id is read back instead of assumed, since it is the title that
        // numbers the new row.
        QVERIFY(newPage.toInt() > 0);
        // The ids are handed out anew in the order of insertion: the root, then its children
        // Začátek (2) and Jinde (4 in the update, now 3), then Nové, which was 3 under Začátek and
        // becomes 4. Jinde pointed at page 99, which neither database has, and ends up with 0.
        QCOMPARE(rows(QStringLiteral("select id || ':' || ifnull(parent_id, 0) || ':' || desc || ':' || "
                                     "show_in_panel || ':' || right_part || ':' || page_id from chapters order by id;")),
                 QStringList({QStringLiteral("1:0:root:0:0:0"), QStringLiteral("2:1:Začátek:1:0:1"),
                              QStringLiteral("3:1:Jinde:0:0:0"), QStringLiteral("4:2:Nové:1:1:%1").arg(newPage)}));

        engine.reset();
        // The update is the driver's to remove once the title is saved.
        QVERIFY(QFile::exists(updatePath));
        QVERIFY(!QSqlDatabase::contains(QLatin1String(upgradeConnection)));
    }

    // Writes a file of the title folder with the content, creating folders.
    void putFile(const QString &relative, const QByteArray &content)
    {
        const QString path = titleFolder + relative;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
    }

    static vq::TitleFileEntry checkedEntry(const char *path, const QByteArray &content, bool withSum,
                                           vq::TitleFileKind kind = vq::TitleFileKind::Full)
    {
        // Without a checksum the check of the entries cannot tell whether the local copy is
        // current, and the entry stays to be fetched; with one, a file of the same content drops
        // out of the list. The size is filled in both cases.
        vq::TitleFileEntry entry;
        entry.path = path;
        entry.size = content.size();
        entry.kind = kind;
        if (withSum)
            entry.md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
        return entry;
    }

    static QStringList entryPaths(const vq::TitleFileList &list)
    {
        // Gives path:kind in list order. In the expected values 1 is Full and 0 is Video; 2 marks
        // an entry that the last pass has set to come at once.
        QStringList paths;
        for (const vq::TitleFileEntry &entry : list.files)
            paths << QString::fromUtf8(entry.path) + QLatin1Char(':') + QString::number(int(entry.kind));
        return paths;
    }

    static QString sha256(const QString &path)
    {
        // Asks the sha256sum program instead of reading the file in this process. A file that is
        // not there gives no output and thus an empty string, which the caller rules out before
        // comparing. A program that does not start or does not end within 30 seconds gives the
        // word timeout.
        QProcess process;
        process.start(QStringLiteral("sha256sum"), {path});
        if (!process.waitForFinished(30000))
            return QStringLiteral("timeout");
        return QString::fromUtf8(process.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
    }

    void stepsCarryOutTheUpgrade()
    {
        // Four preferences for four cases: gone is missing from the update, same is alike in both,
        // changed has a new value there, and shared belongs to eva. The sheet has a rule for p,
        // which the update also has, and one for em, which it has not.
        const QString prefs = QStringLiteral(
            "insert into preferences(key, val, created_by) values ('gone', '1', 'vydavatel'),"
            " ('same', 'x', 'vydavatel'), ('changed', 'old', 'vydavatel'), ('shared', 'eva', 'eva');"
            "update documents set styles = 'p{color:blue}\nem{font-style:italic}', name = 'Kniha', desc = 'Starý',"
            " start_page = 1, assoc_vq_file = '';");
        const QString update = QStringLiteral(
            "delete from preferences where key in ('gone', 'shared');"
            "update preferences set val = 'new' where key = 'changed';"
            "insert into preferences(key, val, created_by) values ('added', 'n', 'vydavatel'),"
            " ('shared', 'pub', 'vydavatel');"
            "update documents set name = 'Kniha 2', desc = 'Nový popis', start_page = 5,"
            " assoc_vq_file = 'jina/jina.vq', styles = 'p{color:red}';");
        makeTitles(0, prefs, update);
        const QByteArray ten("0123456789");
        for (const char *file : {"images/a.png", "images/old.png", "index.png", "swf/cv1/sub/index.html",
                                 "swf/cv2/sub/x.html", "swf/cv1/own.txt"})
            putFile(QString::fromUtf8(file), ten);
        vq::TitleFileList list = fileList();
        // One entry for each outcome of the check: a.png matches, index.png has no checksum, the
        // page of cv1 matches, more.js and the video film.flv are not on disk. They are checked
        // from the back, so film.flv comes first.
        list.files = {checkedEntry("images/a.png", ten, true), checkedEntry("index.png", ten, false),
                      checkedEntry("swf/cv1/sub/index.html", ten, true), checkedEntry("swf/cv1/more.js", ten, true),
                      checkedEntry("swf/cv1/film.flv", ten, true, vq::TitleFileKind::Video)};
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         list);
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        QCOMPARE(engine->entriesToCheck, 5);
        // Replaces the one planned removal by two. images/a.png is still shown by i1, so it tries
        // a removal that the save must not carry out, and the longer list is the one step that
        // stepsLeft() now counts above steps.
        engine->filesToRemove = QStringList({QStringLiteral("images/old.png"), QStringLiteral("images/a.png")});

        // The merge, the publisher's switch on around each step only.
        int left = engine->stepsLeft();
        QCOMPARE(left, steps + 1);
        // A step has to lower the count strictly, otherwise the check inside ends the test, so
        // this loop cannot run on forever. The count a step returns must also be the one
        // stepsLeft() gives.
        while (engine->mergeStepsLeft > 0) {
            const int next = engine->step();
            QVERIFY2(next > 0 && next < left, qPrintable(answerer->last().text));
            QCOMPARE(next, engine->stepsLeft());
            QVERIFY(!title->deletePublishedPages);
            QVERIFY(QFile::exists(updatePath));
            left = next;
        }
        // The preferences: the update database is let go right after it,
        // its file stays.
        QCOMPARE(engine->preferencesPending, 1);
        QCOMPARE(engine->step(), left - 1);
        QCOMPARE(engine->preferencesPending, 0);
        QVERIFY(!title->userOverrideActive);
        QVERIFY(QFile::exists(updatePath));
        QVERIFY(!QSqlDatabase::contains(QLatin1String(upgradeConnection)));
        // Removals from the front of their lists, and nothing removed
        // before the title is saved: the old version keeps its files.
        engine->step();
        QCOMPARE(engine->filesToRemove, QStringList{QStringLiteral("images/a.png")});
        QCOMPARE(engine->droppedFiles, QStringList{QStringLiteral("images/old.png")});
        // The first of these takes images/a.png from the list, the second the folder swf/cv2,
        // which moves on to droppedExerciseFolders. The files themselves are still on disk below.
        engine->step();
        engine->step();
        QCOMPARE(engine->exerciseFoldersToRemove, QStringList());
        QCOMPARE(engine->droppedExerciseFolders, QStringList{QStringLiteral("swf/cv2")});
        for (const char *kept : {"images/old.png", "images/a.png", "swf/cv2/sub/x.html"})
            QVERIFY2(QFile::exists(titleFolder + QString::fromUtf8(kept)), kept);
        // The file list from its back: the video is not there, so it stays.
        engine->step();
        QCOMPARE(engine->entriesToCheck, 4);
        QCOMPARE(engine->fileList.files.size(), 5);
        engine->step();
        engine->step();
        // The player page matches and drops out.
        QCOMPARE(entryPaths(engine->fileList),
                 QStringList({QStringLiteral("images/a.png:1"), QStringLiteral("index.png:1"),
                              QStringLiteral("swf/cv1/more.js:1"), QStringLiteral("swf/cv1/film.flv:0")}));
        // No checksum: the entry stays, its local copy is outdated and goes
        // with the save.
        engine->step();
        QVERIFY(QFile::exists(titleFolder + QStringLiteral("index.png")));
        QCOMPARE(engine->outdatedFiles, QStringList{QStringLiteral("index.png")});
        // The picture the new version still shows was not removed: it
        // matches and drops out.
        QCOMPARE(engine->step(), 1);
        QCOMPARE(engine->entriesToCheck, 0);
        // The last pass: what is there drops out (not the outdated copy);
        // the folder cv1 holds a file of its own, so what it still lacks
        // comes at once, videos aside.
        QCOMPARE(engine->step(), 0);
        QCOMPARE(entryPaths(engine->fileList),
                 QStringList({QStringLiteral("index.png:1"), QStringLiteral("swf/cv1/more.js:2"),
                              QStringLiteral("swf/cv1/film.flv:0")}));
        for (const char *kept : {"images/old.png", "images/a.png", "swf/cv2/sub/x.html", "index.png"})
            QVERIFY2(QFile::exists(titleFolder + QString::fromUtf8(kept)), kept);
        // The waiting deletions are recorded outside the title folder before the title is saved.
        // cutShortUpgradeKeepsTheOldFiles depends on this: a title closed at this point and opened
        // again still gets them settled.
        QVERIFY(recorded());
        QVERIFY(!listBesideTitle());
        QCOMPARE(engine->step(), 0);
        QCOMPARE(answerer->shown().size(), 0);
        engine.reset();

        // Saved: what only the old version used goes, and so do the
        // outdated copies; what the new version's rows name stays.
        QVERIFY(title->commitChanges());
        QVERIFY(settled());
        QVERIFY(!QFile::exists(titleFolder + QStringLiteral("images/old.png")));
        QVERIFY(!QFileInfo::exists(titleFolder + QStringLiteral("swf/cv2")));
        QVERIFY(!QFile::exists(titleFolder + QStringLiteral("index.png")));
        QVERIFY(QFile::exists(titleFolder + QStringLiteral("images/a.png")));
        QVERIFY(QFile::exists(titleFolder + QStringLiteral("swf/cv1/own.txt")));
        QVERIFY(!recorded());
        QVERIFY(!listBesideTitle());
        // gone is deleted and changed takes the new value. shared keeps eva's row in spite of the
        // publisher's one in the update, and the key added, which the update alone has, is not in
        // the list.
        QCOMPARE(rows(QStringLiteral("select key || '=' || val || ':' || ifnull(created_by, '') from preferences "
                                     "order by key;")),
                 QStringList({QStringLiteral("changed=new:vydavatel"), QStringLiteral("same=x:vydavatel"),
                              QStringLiteral("shared=eva:eva")}));
        QCOMPARE(rows(QStringLiteral("select name || '|' || desc || '|' || start_page || '|' || assoc_vq_file || '|' "
                                     "|| updated_on || '|' || created_by from documents;")),
                 QStringList{QStringLiteral("Kniha 2|Nový popis|5|jina/jina.vq|2025-10-01|vydavatel")});
        // The update's sheet, one line feed, the old rule for em alone.
        QCOMPARE(rows(QStringLiteral("select styles = 'p{color:red}' || char(10) || 'em{font-style:italic}' "
                                     "from documents;")),
                 QStringList{QStringLiteral("1")});
        // The merged pages and rows.
        QCOMPARE(rows(QStringLiteral("select sync_id || ':' || name from pages order by sync_id;")),
                 QStringList({QStringLiteral("p1:Úvod"), QStringLiteral("p3:Sdílená"), QStringLiteral("p4:Cvičení"),
                              QStringLiteral("p5:Nová")}));
        // i3 is back, now on p4: the constructor deleted it from p1, as goodUpdate sees, and a
        // merge step inserted it where the update has it.
        QCOMPARE(rows(QStringLiteral("select i.sync_id || ':' || p.sync_id from items i join pages p "
                                     "on p.id = i.pg_id order by i.sync_id;")),
                 QStringList({QStringLiteral("i1:p1"), QStringLiteral("i10:p1"), QStringLiteral("i3:p4"),
                              QStringLiteral("i5:p3"), QStringLiteral("i7:p4"), QStringLiteral("i9:p1")}));
    }

    // An upgrade whose steps all ran but whose title was not saved upgraded:
    // rolled back, or closed unsaved (a run killed) and opened again. The old
    // version is whole with every file its rows name; an upgrade saved and
    // killed before its files went loses them when the title opens again.
    void cutShortUpgradeKeepsTheOldFiles_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("rolled back") << QStringLiteral("rollback");
        QTest::newRow("closed unsaved, opened again") << QStringLiteral("reopen");
        QTest::newRow("saved, files left, opened again") << QStringLiteral("saved");
    }

    void cutShortUpgradeKeepsTheOldFiles()
    {
        QFETCH(QString, end);
        makeTitles(0);
        const QByteArray ten("0123456789");
        // Three files that wait for the save for different reasons: old.png as a dropped file,
        // x.html through its dropped folder swf/cv2, and index.png because its checksum differs
        // from the list's.
        const QStringList oldFiles{QStringLiteral("images/old.png"), QStringLiteral("swf/cv2/sub/x.html"),
                                   QStringLiteral("index.png")};
        for (const QString &file : oldFiles + QStringList{QStringLiteral("images/a.png")})
            putFile(file, ten);
        vq::TitleFileList list = fileList();
        // The icon differs from the update's: its local copy is outdated.
        list.files = {checkedEntry("images/a.png", ten, true), checkedEntry("index.png", "jiný obsah", true)};
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         list);
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        int left = steps;
        while (left > 0)
            QVERIFY2((left = engine->step()) >= 0, qPrintable(answerer->last().text));
        QCOMPARE(engine->droppedFiles, QStringList{QStringLiteral("images/old.png")});
        QCOMPARE(engine->outdatedFiles, QStringList{QStringLiteral("index.png")});
        engine.reset();
        // Every step done, nothing saved: the old version's files are all there.
        for (const QString &file : oldFiles)
            QVERIFY2(QFile::exists(titleFolder + file), qPrintable(file));
        QVERIFY(recorded());
        QVERIFY(!listBesideTitle());

        if (end == QLatin1String("rollback")) {
            // Rolling back brings the old rows back, and the files still named by them must stop
            // waiting; the record has to be gone afterwards as well.
            QVERIFY(title->discardChanges());
        } else if (end == QLatin1String("reopen")) {
            // Deleting the title without commitChanges leaves the open transaction unsaved, as the
            // end of the process would. Opening it again reads the old rows, and the record left
            // behind is settled against them.
            vq::openTitle = nullptr;
            delete title;
            title = new vq::VarnelFile(titlePath);
            vq::openTitle = title;
            QVERIFY(title->isOpen() && !title->isReadOnly());
        } else {
            // Saved while a database of the folder cannot be read (a fifo
            // at a title's name): nothing goes, as after a run killed right
            // after the commit, and the record in the user's folder waits.
            const QString fifo = titleFolder + QStringLiteral("zablokovany.vq");
            QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
            QVERIFY(title->commitChanges());
            QVERIFY(settled());
            for (const QString &file : oldFiles)
                QVERIFY2(QFileInfo::exists(titleFolder + file), qPrintable(file));
            QVERIFY(recorded());
            // With the fifo gone the databases of the folder can be read again, so the next
            // opening can decide what is unused and remove it.
            QVERIFY(QFile::remove(fifo));
            vq::openTitle = nullptr;
            delete title;
            title = new vq::VarnelFile(titlePath);
            vq::openTitle = title;
            QVERIFY(title->isOpen() && !title->isReadOnly());
        }
        QVERIFY(settled());
        QVERIFY(!recorded());
        QVERIFY(!listBesideTitle());
        QVERIFY(QFile::exists(updatePath));
        const bool upgraded = end == QLatin1String("saved");
        QCOMPARE(rows(QStringLiteral("select ifnull(updated_on, '-') from documents;")),
                 QStringList{upgraded ? QStringLiteral("2025-10-01") : QStringLiteral("-")});
        for (const QString &file : oldFiles)
            QVERIFY2(QFile::exists(titleFolder + file) != upgraded, qPrintable(file));
        // What the new version's rows name stays in any case.
        QVERIFY(QFile::exists(titleFolder + QStringLiteral("images/a.png")));
        if (!upgraded) {
            QCOMPARE(rows(QStringLiteral("select count(*) from items where src = 'images/old.png';")),
                     QStringList{QStringLiteral("1")});
        }
    }

    // A home copy with a positive home mode: the first final pass drops what
    // the shared copy in the documents folder holds, the last what the home
    // copy holds.
    void homeCopyPassesLookAtBothCopies()
    {
        makeTitles(1);
        // The same folder name under the documents folder: relativeName is name/kniha.vq, and its
        // first part is the name. makeTitles put the title itself below the home documents folder.
        const QString shared = QDir::cleanPath(vq::titlecontext::documentsDir() + QLatin1Char('/')
                                               + relativeName.section(QLatin1Char('/'), 0, 0))
                               + QLatin1Char('/');
        QVERIFY(shared != titleFolder);
        const QByteArray ten("0123456789");
        QVERIFY(QDir().mkpath(shared + QStringLiteral("images")));
        {
            QFile file(shared + QStringLiteral("images/a.png"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ten);
        }
        // Each file is put into one copy only, a.png into the shared and the exercise page into
        // the home copy, so the list shows which folder a pass looked at. index.png is in neither
        // and has to stay to the end.
        putFile(QStringLiteral("swf/cv1/sub/index.html"), ten);
        vq::TitleFileList list = fileList();
        list.files = {checkedEntry("images/a.png", ten, true), checkedEntry("index.png", ten, true),
                      checkedEntry("swf/cv1/sub/index.html", ten, false)};
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         list);
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        QCOMPARE(engine->finalPassesLeft, 2);
        // Emptied by hand to leave nothing between the merge and the final passes; with
        // entriesToCheck at 0 no entry is compared, so what drops out below does so in a final
        // pass. That takes the page of cv1 although its entry has no checksum.
        engine->filesToRemove.clear();
        engine->exerciseFilesToRemove.clear();
        engine->exerciseFoldersToRemove.clear();
        engine->entriesToCheck = 0;
        while (engine->mergeStepsLeft > 0 || engine->preferencesPending)
            QVERIFY(engine->step() > 0);
        // Only the final passes are left.
        QCOMPARE(engine->stepsLeft(), 2);
        QCOMPARE(engine->step(), 1);
        QCOMPARE(entryPaths(engine->fileList),
                 QStringList({QStringLiteral("index.png:1"), QStringLiteral("swf/cv1/sub/index.html:1")}));
        QCOMPARE(engine->step(), 0);
        QCOMPARE(entryPaths(engine->fileList), QStringList{QStringLiteral("index.png:1")});
        // cleanup removes titleFolder, which is the home copy, so the shared one goes here.
        QDir(shared).removeRecursively();
    }

    // A manifest that lists a teacher's own files, or a workbook, with a
    // checksum of its own: a local file that differs is an outdated copy only
    // when it is the publisher's. Only those are fetched anew, and of those
    // only a copy no row shows goes with the save: the others are replaced
    // by the download once the new copy has arrived.
    void outdatedCopiesAreOnlyThePublishers_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("updateNamesIt");   // a publisher's item of the update shows it
        QTest::addColumn<bool>("evaNamesIt");      // an item of eva in the title shows it
        // Whether the engine puts the path on outdatedFiles, and so also whether its entry is left
        // to fetch.
        QTest::addColumn<bool>("outdated");
        QTest::addColumn<bool>("stays");           // still there after the save
        QTest::newRow("teacher's picture") << QStringLiteral("images/user_images/mine.png") << true << true << false
                                           << true;
        QTest::newRow("teacher's picture no row names")
            << QStringLiteral("images/user_images/mine.png") << true << false << false << true;
        QTest::newRow("teacher's sound") << QStringLiteral("audio/user_audio/zvuk.wav") << true << false << false
                                         << true;
        QTest::newRow("teacher's exercise file")
            << QStringLiteral("swf/user_swf/exc0001/tmpl21_config.xml") << true << false << false << true;
        QTest::newRow("workbook") << QStringLiteral("kniha_PS.vq") << false << false << false << true;
        QTest::newRow("pupil's workbook in capitals") << QStringLiteral("KNIHA_PL.VQ") << false << false << false
                                                      << true;
        QTest::newRow("another title in a folder") << QStringLiteral("images/stara.vq") << true << false << false
                                                   << true;
        QTest::newRow("teacher's notes at the top") << QStringLiteral("notes.pdf") << false << false << false << true;
        QTest::newRow("picture another user's row shows") << QStringLiteral("images/sdilena.png") << true << true
                                                          << false << true;
        // The old version's page shows it.
        QTest::newRow("publisher's picture") << QStringLiteral("images/a.png") << false << false << true << true;
        // The old version does not name it, but after the merge a row of the update does, so the
        // save leaves the copy where it is. The icon in the last row is named by no row of either
        // version and goes.
        QTest::newRow("publisher's new picture") << QStringLiteral("images/nova.png") << true << false << true
                                                 << true;
        QTest::newRow("publisher's icon") << QStringLiteral("index.png") << false << false << true << false;
    }

    void outdatedCopiesAreOnlyThePublishers()
    {
        QFETCH(QString, path);
        QFETCH(bool, updateNamesIt);
        QFETCH(bool, evaNamesIt);
        QFETCH(bool, outdated);
        QFETCH(bool, stays);
        // %1 stands in three places, the id, the name and the sync_id, and the first arg fills
        // them together; the second call fills the path, the user and the time. The numbers 20 and
        // 21 lie above the ten items of titleRows.
        const QString item = QStringLiteral(
            "insert into items(id, pg_id, type, left, top, width, height, src, layer, name, created_by, created_on,"
            " sync_id) values (%1, 1, 'image', 1, 1, 10, 10, '%2', 1, 'i%1', '%3', '%4', 'i%1');");
        // Given as extraTitle, the row lands in both files at first; updateRows deletes items of
        // other users, so in the update eva's item is gone and the title alone has it.
        const QString eva = evaNamesIt ? item.arg(20).arg(path, QStringLiteral("eva"),
                                                          QStringLiteral("2025-09-10 08:00:00"))
                                       : QString();
        const QString update = updateNamesIt ? item.arg(21).arg(path, QStringLiteral("vydavatel"),
                                                                QStringLiteral("2025-10-01 09:00:00"))
                                             : QString();
        makeTitles(0, eva, update);
        const QByteArray local("the copy of this computer");
        putFile(path, local);
        vq::TitleFileList list = fileList();
        // The checksum is that of other content than the local file's, so no row can match and the
        // outcome depends on whose file it is.
        list.files = {checkedEntry(path.toUtf8().constData(), "the server's other copy", true)};
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         list);
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        // The entry has to survive the cut of the list in each row. Files in subfolders survive
        // because an item of the update names them; names at the top of the title folder, such as
        // notes.pdf or kniha_PS.vq, pass without one.
        QCOMPARE(engine->entriesToCheck, 1);
        int left = steps;
        while (left > 0)
            QVERIFY2((left = engine->step()) >= 0, qPrintable(answerer->last().text));
        QCOMPARE(engine->outdatedFiles, outdated ? QStringList{path} : QStringList());
        // A copy that goes is fetched anew; one that stays is no download.
        QCOMPARE(entryPaths(engine->fileList), outdated ? QStringList{path + QStringLiteral(":1")} : QStringList());
        if (outdated)
            QVERIFY(engine->fileList.files.first().replacesLocal);
        engine.reset();

        QVERIFY(title->commitChanges());
        QVERIFY(settled());
        const QString file = titleFolder + path;
        QCOMPARE(QFileInfo::exists(file), stays);
        if (stays) {
            // A copy that stays keeps its old bytes, also where it is outdated, because nothing is
            // downloaded in this test.
            QFile kept(file);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), local);
        }
        QVERIFY(!recorded());
        QVERIFY(!listBesideTitle());
        QVERIFY(QFile::exists(titlePath));
    }

    void hostileRemovalsStayInsideTheTitle()
    {
        // Puts paths that lead out of the title folder, name the folder itself or run through a
        // link into the lists the engine works from, then lets the steps and the save run to the
        // end. Checksums taken before and after show that the files outside kept their content.
        makeTitles(0);
        // Beside the title folder, and behind a link inside it.
        const QString outside = QDir::cleanPath(titleFolder + QStringLiteral("..")) + QLatin1Char('/');
        const QString victim = outside + QStringLiteral("victim.txt");
        // chopped(1) takes the closing slash off, as fileName() of a path that ends in one is
        // empty. The name of the title folder makes this one unique to the run.
        const QString victimFolder = outside + QStringLiteral("victimdir-") + QFileInfo(titleFolder.chopped(1)).fileName();
        QVERIFY(QDir().mkpath(victimFolder));
        for (const QString &path : QStringList({victim, victimFolder + QStringLiteral("/victim.txt")})) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep me");
        }
        QVERIFY(QDir().mkpath(titleFolder + QStringLiteral("swf")));
        // The link is made inside the title and points at the folder outside, so
        // swf/link/victim.txt looks like a file of the title but is one of the outer folder.
        QVERIFY(QFile::link(victimFolder, titleFolder + QStringLiteral("swf/link")));
        putFile(QStringLiteral("images/old.png"), "x");
        // A picture that is a link to a file outside: not a file of the title.
        QVERIFY(QFile::link(victim, titleFolder + QStringLiteral("images/linked.png")));
        const QString sumFile = sha256(victim);
        const QString sumInner = sha256(victimFolder + QStringLiteral("/victim.txt"));
        // An empty sum would mean that the file could not be read, and two empty sums would
        // compare equal.
        QVERIFY(!sumFile.isEmpty() && !sumInner.isEmpty());

        vq::TitleFileList list = fileList();
        list.files = {checkedEntry("../victim.txt", "keep me", false), checkedEntry("swf/link/victim.txt", "x", false),
                      checkedEntry("images/linked.png", "keep me", true)};
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         list);
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        // Set after construction, because the constructor cuts the list by what the update
        // references; this way the entries reach the steps as they are. entriesToCheck has to
        // follow the new length by hand, since the steps count down from it.
        engine->fileList.files = list.files;
        engine->entriesToCheck = list.files.size();
        // The first path leads one level up to the victim itself; the empty one and the dot mean
        // the title folder; the fourth goes through the link. images/old.png is an ordinary file
        // and shows that removal still works.
        engine->filesToRemove = QStringList({QStringLiteral("../victim.txt"), QString(), QStringLiteral("."),
                                             QStringLiteral("swf/link/victim.txt"), QStringLiteral("images/old.png")});
        engine->exerciseFilesToRemove = QStringList({QStringLiteral("swf/../../victim.txt"),
                                                     QStringLiteral("swf/link/../../victim.txt")});
        engine->exerciseFoldersToRemove = QStringList({QStringLiteral(".."), QStringLiteral("swf/.."),
                                                       QStringLiteral("swf/link/."), QString(), QStringLiteral("swf/link")});
        // By the count of goodUpdate this starts at 22: 5 merge steps, the preferences, 12
        // removals, 3 entries and one final pass. The guard of 100 is a second stop beside the
        // demand that each step lowers the count.
        int guard = 0;
        int left = engine->stepsLeft();
        while (left > 0 && ++guard < 100) {
            const int next = engine->step();
            QVERIFY2(next >= 0 && next < left, qPrintable(answerer->last().text));
            left = next;
        }
        QCOMPARE(left, 0);
        // Nothing outside counts as present: every entry is still to fetch.
        QCOMPARE(entryPaths(engine->fileList),
                 QStringList({QStringLiteral("../victim.txt:1"), QStringLiteral("swf/link/victim.txt:1"),
                              QStringLiteral("images/linked.png:1")}));
        // Nothing goes before the save, nor after it through the link or
        // the link itself, which the program never made; the title folder
        // and its own file stay.
        QVERIFY(QFileInfo(titleFolder + QStringLiteral("swf/link")).isSymLink());
        QVERIFY(title->commitChanges());
        QVERIFY(settled());
        QCOMPARE(sha256(victim), sumFile);
        QCOMPARE(sha256(victimFolder + QStringLiteral("/victim.txt")), sumInner);
        QVERIFY(QFileInfo(titleFolder + QStringLiteral("swf/link")).isSymLink());
        QVERIFY(!QFile::exists(titleFolder + QStringLiteral("images/old.png")));
        QVERIFY(QFileInfo(titleFolder).isDir());
        QVERIFY(QFile::exists(titlePath));
        QFile::remove(victim);
        QDir(victimFolder).removeRecursively();
    }

    void failedPreferenceStepLeavesTheSavedTitle_data()
    {
        // trigger is the part of a create trigger statement between its name and begin; text is
        // the message expected when that trigger refuses.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("text");
        QTest::newRow("deletion") << QStringLiteral("before delete on preferences")
                                  << QStringLiteral("Nepodařilo se smazat preferenci \"gone\".");
        QTest::newRow("new value") << QStringLiteral("before update on preferences")
                                   << QStringLiteral("Nepodařilo se nastavit hodnotu preference \"changed\".");
    }

    void failedPreferenceStepLeavesTheSavedTitle()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, text);
        // The preference is in both files at first and then changed or deleted in the update,
        // which gives the preference step something to do. The trigger is added after the copy,
        // otherwise it would already refuse the update's own statement.
        makeTitles(0,
                   QStringLiteral("insert into preferences(key, val, created_by) values ('%1', '1', 'vydavatel');")
                       .arg(trigger.contains(QLatin1String("delete")) ? QStringLiteral("gone")
                                                                      : QStringLiteral("changed")),
                   QStringLiteral("update preferences set val = '2' where key = 'changed';"
                                  "delete from preferences where key = 'gone';"),
                   QStringLiteral("create trigger refuse %1 begin select raise(abort, 'no'); end;").arg(trigger));
        // Starts as true, so the check below fails also when no message appears at all.
        bool overrideAtMessage = true;
        // Reads the switch at the moment the dialog is up: it must be off by then, not just after
        // the step has returned, since other code of the program can run while a dialog waits.
        answerer->setOnShown([&](const vqtest::ModalAnswerer::Shown &) { overrideAtMessage = title->userOverrideActive; });
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         fileList());
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        // Taken after the constructor, whose deletions sit in the open transaction, so this is the
        // title as saved before them. The same text after the failure and a commit proves that the
        // steps were rolled back, since the commit would have written anything left over.
        const QString saved = dump();
        int result = 0;
        while ((result = engine->step()) > 0) {
        }
        QCOMPARE(result, -1);
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer->last().text, text);
        QVERIFY(!overrideAtMessage);
        QVERIFY(!title->userOverrideActive);
        // The update stays for another try, also when the engine goes.
        QVERIFY(QFile::exists(updatePath));
        engine.reset();
        QVERIFY(QFile::exists(updatePath));
        QVERIFY(title->commitChanges());
        QCOMPARE(dump(), saved);
    }

    void failedMergeStepLeavesTheSavedTitle()
    {
        // The item i20 is on the new page of the update, and the title's trigger refuses it by its
        // name boom. The constructor gets through because it does not insert this item, so the
        // failure comes in a merge step.
        makeTitles(0, QString(),
                   QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer, name,"
                                  " created_by, created_on, sync_id) values (20, 5, 'rect', 1, 1, 10, 10, '', 1,"
                                  " 'boom', 'vydavatel', '2025-10-01 09:00:00', 'i20');"),
                   QStringLiteral("create trigger boom before insert on items when new.name = 'boom' "
                                  "begin select raise(abort, 'boom'); end;"));
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         fileList());
        QVERIFY2(steps > 0, qPrintable(answerer->last().text));
        const QString saved = dump();
        int succeeded = 0;
        int result = 0;
        // Counts the merge steps that worked; at least one has to, so that the rollback covers
        // earlier steps as well as the failed one.
        while ((result = engine->step()) > 0 && engine->mergeStepsLeft > 0)
            ++succeeded;
        QCOMPARE(result, -1);
        QVERIFY2(succeeded >= 1, qPrintable(QString::number(succeeded)));
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, QStringLiteral("critical"));
        QVERIFY(!answerer->last().title.isEmpty());
        QVERIFY(!answerer->last().text.isEmpty());
        QVERIFY(!title->deletePublishedPages);
        engine.reset();
        QVERIFY(QFile::exists(updatePath));
        QVERIFY(title->commitChanges());
        QCOMPARE(dump(), saved);
    }

    void refusedUpdateLeavesTitleUntouched_data()
    {
        // updateChange is SQL for the update alone, relative a different path for the file list,
        // and openedUpdate tells whether the engine already had the update open when the message
        // came.
        QTest::addColumn<QString>("updateChange");
        QTest::addColumn<QByteArray>("relative");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("openedUpdate");
        // The path is compared before the update is opened. The text has two places that the test
        // fills with the title's path and the one put together from the list's name.
        QTest::newRow("another path") << QString() << QByteArray("jinde/kniha.vq") << QStringLiteral("critical")
                                      << QStringLiteral("Nesouhlasí cesty %1 a %2.") << false;
        QTest::newRow("another publisher")
            << QStringLiteral("update documents set created_by = 'cizinec';") << QByteArray()
            << QStringLiteral("warning")
            << QStringLiteral("Aktualizaci vypublikoval uživatel \"cizinec\", zatímco stávající dokument "
                              "vypublikoval uživatel \"vydavatel\".")
            << true;
        QTest::newRow("another publication")
            << QStringLiteral("update documents set created_on = '2025-09-02 08:00:00';") << QByteArray()
            << QStringLiteral("warning")
            << QStringLiteral("Aktualizace byla vypublikována v čase \"2025-09-02 08:00:00\", zatímco stávající "
                              "dokument byl vypublikován v čase \"2025-09-01 08:00:00\".")
            << true;
        // The other pages become sub pages of page 1 and page 1 is deleted, so pages are there but
        // none is a main page.
        QTest::newRow("no main page")
            << QStringLiteral("update pages set sub = 'a', master_id = 1 where id <> 1; delete from pages where id = 1;")
            << QByteArray() << QStringLiteral("critical")
            << QStringLiteral("Z databáze s aktualizací titulu se nepodařilo načíst žádnou stránku.") << true;
    }

    void refusedUpdateLeavesTitleUntouched()
    {
        QFETCH(QString, updateChange);
        QFETCH(QByteArray, relative);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, openedUpdate);
        makeTitles(0, QString(), updateChange);
        const QString before = dump();
        // Makes sure the dump has content; two empty dumps would compare equal at the end.
        QVERIFY(before.contains(QStringLiteral("Stará kapitola")));
        vq::TitleFileList list = fileList();
        if (!relative.isEmpty())
            list.name = relative;
        const QString expectedText = relative.isEmpty()
                                         ? text
                                         : text.arg(titlePath, vq::titlecontext::documentsDir() + QLatin1Char('/')
                                                                   + QString::fromUtf8(relative));
        bool connectionAtMessage = false;
        // The connection is looked up while the message is up, because it is gone in either case
        // once the engine is.
        answerer->setOnShown([&connectionAtMessage](const vqtest::ModalAnswerer::Shown &) {
            connectionAtMessage = QSqlDatabase::contains(QLatin1String(upgradeConnection));
        });
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         list);
        QCOMPARE(steps, -1);
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, kind);
        QCOMPARE(answerer->last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer->last().text, expectedText);
        QCOMPARE(connectionAtMessage, openedUpdate);
        engine.reset();
        QVERIFY(QFile::exists(updatePath));
        QVERIFY(!QSqlDatabase::contains(QLatin1String(upgradeConnection)));
        // Would write whatever the constructor had left in the open transaction, so the equal dump
        // below means that nothing was changed.
        QVERIFY(title->commitChanges());
        QCOMPARE(dump(), before);
    }

    void failureAfterTheSaveRollsBack_data()
    {
        QTest::addColumn<QString>("titleChange");
        QTest::addColumn<QString>("updateChange");
        QTest::addColumn<QString>("afterCopy");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("boxTitle");
        // Chapters are inserted by parent and id: the root, E with parent 1, then C with parent 4.
        // Its parent D has parent 5 and is not inserted yet, so no new id is known for it.
        QTest::newRow("chapter before its parent")
            << QString()
            << QStringLiteral("delete from chapters where id > 1; insert into chapters(id, parent_id, desc, page_id) "
                              "values (3, 4, 'C', 1), (4, 5, 'D', 1), (5, 1, 'E', 1);")
            << QString() << QStringLiteral("Nepodařilo se získat id kapitoly.") << QStringLiteral("Chyba");
        // The update has i3 on another page, so the engine deletes it from the title, where the
        // trigger stops that. The trigger is in the update too, but updateRows only moves i3
        // there.
        QTest::newRow("a deletion fails")
            << QStringLiteral("create trigger keep_i3 before delete on items when old.sync_id = 'i3' "
                              "begin select raise(abort, 'kept'); end;")
            << QString() << QString() << QStringLiteral("Chyba při mazání zaniklých dat z databáze.") << QStringLiteral("Chyba");
        // The new page Nová is created already in the constructor, as goodUpdate shows, so this
        // trigger makes the constructor fail and not a later step.
        QTest::newRow("the merge plan fails")
            << QString() << QString()
            << QStringLiteral("create trigger no_new_page before insert on pages begin select raise(abort, 'no'); end;")
            << QStringLiteral("V cílovém dokumentu nelze vytvořit stránku.")
            << QStringLiteral("Nelze vytvořit stránku");
    }

    void failureAfterTheSaveRollsBack()
    {
        QFETCH(QString, titleChange);
        QFETCH(QString, updateChange);
        QFETCH(QString, text);
        QFETCH(QString, afterCopy);
        QFETCH(QString, boxTitle);
        makeTitles(0, titleChange, updateChange, afterCopy);
        // An unsaved change of the user: the upgrade saves it first.
        QSqlQuery change(*title->database);
        QVERIFY(change.exec(QStringLiteral("update pages set name = 'Upraveno' where id = 4;")));
        // Resets the statement, so that it does not stay active on the connection while the engine
        // saves and rolls back.
        change.finish();
        QVERIFY(sqliteCli(titlePath, QStringLiteral("select count(*) from pages;")).ok);
        bool switchAtMessage = true;
        bool overrideAtMessage = true;
        answerer->setOnShown([&](const vqtest::ModalAnswerer::Shown &) {
            switchAtMessage = title->deletePublishedPages;
            overrideAtMessage = title->userOverrideActive;
        });
        int steps = 0;
        auto engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                         fileList());
        QCOMPARE(steps, -1);
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer->last().title, boxTitle);
        QCOMPARE(answerer->last().text, text);
        QVERIFY(!switchAtMessage);
        QVERIFY(!overrideAtMessage);
        QVERIFY(!title->deletePublishedPages);
        QVERIFY(!title->userOverrideActive);
        engine.reset();
        QVERIFY(QFile::exists(updatePath));

        QVERIFY(title->commitChanges());
        // As saved before the deletions: the user's change, every row and
        // the old chapters.
        QCOMPARE(rows(QStringLiteral("select name from pages where id = 4;")), QStringList{QStringLiteral("Upraveno")});
        // group_concat follows the order of the inner select, so the text is fixed. p2, which the
        // update drops, is still there, and the new page p5 is not.
        QCOMPARE(rows(QStringLiteral("select group_concat(sync_id) from (select sync_id from pages order by id);")),
                 QStringList{QStringLiteral("p1,p2,p3,p4")});
        // The counts from here on are those of titleRows: deletions that went through before the
        // failure are undone too.
        QCOMPARE(rows(QStringLiteral("select count(*) from items;")), QStringList{QStringLiteral("10")});
        QCOMPARE(rows(QStringLiteral("select count(*) || ':' || group_concat(sync_id) from image_maps;")),
                 QStringList{QStringLiteral("3:m1,m2,m3")});
        QCOMPARE(rows(QStringLiteral("select count(*) from questions;")), QStringList{QStringLiteral("4")});
        QCOMPARE(rows(QStringLiteral("select count(*) from answers;")), QStringList{QStringLiteral("3")});
        QCOMPARE(rows(QStringLiteral("select count(*) from item_groups;")), QStringList{QStringLiteral("1")});
        QCOMPARE(rows(QStringLiteral("select count(*) from page_previews;")), QStringList{QStringLiteral("2")});
        QCOMPARE(rows(QStringLiteral("select group_concat(desc) from (select desc from chapters order by id);")),
                 QStringList{QStringLiteral("root,Stará kapitola,Kapitola evy")});
    }

    void failedSaveStopsBeforeAnyDeletion()
    {
        makeTitles(0);
        QSqlQuery change(*title->database);
        QVERIFY(change.exec(QStringLiteral("update pages set name = 'Upraveno' where id = 4;")));
        change.finish();
        int steps = 0;
        std::unique_ptr<vq::TitleUpgrade> engine;
        {
            // A reader in the middle of a read holds the file: the save
            // cannot take it.
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            reader.setDatabaseName(titlePath);
            QVERIFY(reader.open());
            {
                QSqlQuery hold(reader);
                QVERIFY(hold.exec(QStringLiteral("BEGIN;")));
                QVERIFY(hold.exec(QStringLiteral("select * from pages;")));
                // Fetches the first of four pages and stops there, which leaves the select
                // unfinished and its shared lock in place. finish() and ROLLBACK release it after
                // the engine has tried to save.
                QVERIFY(hold.next());
                engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(),
                                                            QStringLiteral("20251001"), fileList());
                hold.finish();
                hold.exec(QStringLiteral("ROLLBACK;"));
            }
            reader.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery of a connection left when it is removed, hence the
        // two inner blocks around reader and hold.
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        QCOMPARE(steps, -1);
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer->last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer->last().text,
                 QStringLiteral("Titul se nepodařilo uložit, protože soubor titulu má právě zamčený jiný program; "
                                "změny zůstávají v programu neuložené a uložíte je, až bude zápis opět možný."));
        QVERIFY(engine->filesToRemove.isEmpty());
        engine.reset();
        QVERIFY(QFile::exists(updatePath));
        // Nothing was deleted; the user's change is still there to save.
        QVERIFY(title->commitChanges());
        QCOMPARE(rows(QStringLiteral("select name from pages where id = 4;")), QStringList{QStringLiteral("Upraveno")});
        QCOMPARE(rows(QStringLiteral("select count(*) from items;")), QStringList{QStringLiteral("10")});
        QCOMPARE(rows(QStringLiteral("select count(*) from pages;")), QStringList{QStringLiteral("4")});
    }

    void fullDiskUpgradeNamesTheFullDisk_data()
    {
        // Where the disk runs full: before the upgrade starts, or when the
        // first statement of a kind of deletion starts, once everything of
        // the update and of the title has been read and the deletions before
        // it had room. All but the answer run inside a savepoint of their
        // own, which rolls back before the reason is asked for.
        QTest::addColumn<QByteArray>("fillAt");
        QTest::newRow("before the upgrade") << QByteArray();
        QTest::newRow("deleting an answer") << QByteArray("delete from answers where id");
        // Deleting a question starts with its answers, and "where quest_id" tells this statement
        // from the deletion of a single answer by its id.
        QTest::newRow("deleting a question") << QByteArray("delete from answers where quest_id");
        QTest::newRow("deleting an image map") << QByteArray("delete from image_maps");
        QTest::newRow("deleting an item") << QByteArray("delete from items");
        QTest::newRow("deleting a group") << QByteArray("update items\nset group_id = null");
    }

    void fullDiskUpgradeNamesTheFullDisk()
    {
        QFETCH(QByteArray, fillAt);
        // The title on a small disk of its own.
        nextFolderName = QStringLiteral("upg-plny-") + QUuid::createUuid().toString(QUuid::Id128).left(8);
        // The disk is mounted where makeTitles will put the title folder, so nextFolderName is set
        // and the disk made before that call. The 4 MiB leave room for the title until fill()
        // takes it. The disk is a local object and goes at the end of this function, earlier than
        // the framework's cleanup, which is why cleanup is also called here as the last statement.
        vqtest::SmallDisk disk(vq::titlecontext::documentsDir() + QLatin1Char('/') + nextFolderName, 4 * 1024 * 1024);
        if (!disk.isMounted())
            QSKIP(qPrintable(QStringLiteral("no small disk of its own: ") + disk.refusal()));
        makeTitles(0);
        const QString before = dump();
        if (fillAt.isEmpty())
            QVERIFY(disk.fill());
        int steps = 0;
        std::unique_ptr<vq::TitleUpgrade> engine;
        {
            // Lives in this block so that the handler is on the connection while the constructor
            // runs and off again before the title is saved and closed below.
            std::unique_ptr<FillAtStatement> filler;
            if (!fillAt.isEmpty())
                filler.reset(new FillAtStatement(*title->database, disk, fillAt));
            engine = std::make_unique<vq::TitleUpgrade>(&steps, updateFileObject.get(), QStringLiteral("20251001"),
                                                        fileList());
            if (filler)
                QVERIFY2(filler->filled, "the disk was not filled at that statement");
        }
        QCOMPARE(steps, -1);
        QCOMPARE(answerer->shown().size(), 1);
        QCOMPARE(answerer->last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer->last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer->last().text,
                 QStringLiteral("Titul se nepodařilo aktualizovat, protože na disku není volné místo; zůstává, "
                                "jak byl."));
        engine.reset();
        QVERIFY(QFile::exists(updatePath));
        // Room again: the title is as it was, nothing of the update in it.
        QVERIFY(disk.freeSpace());
        QVERIFY(title->commitChanges());
        QCOMPARE(dump(), before);
        // The title goes before its disk.
        cleanup();
    }

    void keepFilesUsedBy_data()
    {
        // The first three columns are the engine's removal lists, and expected is what is left on
        // them, in that order, after the files that the inventory uses have been taken off.
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("exerciseFiles");
        QTest::addColumn<QStringList>("exerciseFolders");
        QTest::addColumn<QStringList>("expected");
        // images/P.png is taken for the images/p.png of the inventory: letter case does not count.
        QTest::newRow("files") << QStringList({QStringLiteral("images/P.png"), QStringLiteral("images/q.png")})
                               << QStringList() << QStringList() << QStringList{QStringLiteral("images/q.png")};
        // swf/ex1/a.png is listed in web_files and swf/ex2 is used as a whole, so both their files
        // come off the list. swf/EX1/b.png stays on it because b.png is not listed, and swf/ex3 is
        // not used. The last three are not of the form swf/folder/file and are dropped from the
        // list.
        QTest::newRow("exercise files")
            << QStringList()
            << QStringList({QStringLiteral("swf/ex1/a.png"), QStringLiteral("swf/EX1/b.png"),
                            QStringLiteral("swf/ex2/y.png"), QStringLiteral("swf/ex3/z.png"),
                            QStringLiteral("swf//z.png"), QStringLiteral("swf/ex3"), QStringLiteral("images/q.png")})
            << QStringList() << QStringList({QStringLiteral("swf/EX1/b.png"), QStringLiteral("swf/ex3/z.png")});
        // A folder used in any way is no longer removed whole, so ex1 with its listed files comes
        // off as well as ex2. other/ex3 does not lie under swf and is dropped too.
        QTest::newRow("exercise folders")
            << QStringList() << QStringList()
            << QStringList({QStringLiteral("swf/ex2"), QStringLiteral("swf/Ex1"), QStringLiteral("swf/ex3"),
                            QStringLiteral("other/ex3")})
            << QStringList{QStringLiteral("swf/ex3")};
    }

    void keepFilesUsedBy()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, exerciseFiles);
        QFETCH(QStringList, exerciseFolders);
        QFETCH(QStringList, expected);
        // The inventory: ex1 used through its listed files, ex2 as a whole.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("inventory.vq"));
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Soupis"), 800, 600));
        QVERIFY(sqliteCli(path, QStringLiteral(
                                    "insert into items(id, pg_id, type, src, left, top, width, height, layer) values"
                                    " (1, 1, 'web', 'swf/ex1/index.html', 0, 0, 10, 10, 0),"
                                    " (2, 1, 'web', 'swf/ex2/sub/x.html', 0, 0, 10, 10, 0),"
                                    " (3, 1, 'image', 'images/p.png', 0, 0, 10, 10, 0);"
                                    "create table if not exists web_files(id INTEGER PRIMARY KEY, files TEXT, tmpl TEXT,"
                                    " xml TEXT); insert into web_files(id, files, tmpl, xml) values (1, 'a.png', '', '');"))
                    .ok);
        makeTitles(0);
        int steps = 0;
        vq::TitleFileList other = fileList();
        // A name that does not fit the title makes the constructor stop early, which leaves an
        // engine with empty lists to fill by hand.
        other.name = "jinde/kniha.vq";
        vq::TitleUpgrade engine(&steps, updateFileObject.get(), QString(), other);
        QCOMPARE(steps, -1);
        engine.filesToRemove = files;
        engine.exerciseFilesToRemove = exerciseFiles;
        engine.exerciseFoldersToRemove = exerciseFolders;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inventory"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            bool ok = false;
            const vq::TitleMediaList inventory(&ok, &db, 0, QString());
            QVERIFY(ok);
            // Confirms the setup: b.png stays on the list of removals only because ex1 is used
            // through listed files and not as a whole, like ex2.
            QCOMPARE(inventory.swfFolders.value(QStringLiteral("ex1")), vq::TitleMediaList::ListedFolder);
            engine.keepFilesUsedBy(inventory);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("inventory"));
        QCOMPARE(engine.filesToRemove + engine.exerciseFilesToRemove + engine.exerciseFoldersToRemove, expected);
    }

    void versionText_data()
    {
        QTest::addColumn<QString>("updatedOn");
        QTest::addColumn<QString>("dateText");
        QTest::addColumn<QString>("expected");
        // Eight digits are cut into year, month and day: 20240131 gives 2024-01-31. Seven or nine
        // characters give an empty version rather than a guessed date.
        QTest::newRow("date text") << QString() << QStringLiteral("20240131") << QStringLiteral("2024-01-31");
        QTest::newRow("short date text") << QString() << QStringLiteral("2024013") << QString();
        QTest::newRow("long date text") << QString() << QStringLiteral("202401311") << QString();
        QTest::newRow("updated_on wins") << QStringLiteral("2025-10-01 09:00:00") << QStringLiteral("20240131")
                                         << QStringLiteral("2025-10-01 09:00:00");
    }

    void versionText()
    {
        QFETCH(QString, updatedOn);
        QFETCH(QString, dateText);
        QFETCH(QString, expected);
        makeTitles(0, QString(),
                   updatedOn.isEmpty() ? QStringLiteral("update documents set updated_on = null;")
                                       : QStringLiteral("update documents set updated_on = '%1';").arg(updatedOn));
        int steps = 0;
        vq::TitleUpgrade engine(&steps, updateFileObject.get(), dateText, fileList());
        QVERIFY2(steps > 1, qPrintable(answerer->last().text));
        QCOMPARE(engine.versionText, expected);
    }

    void styleSheetSelectors_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("selectors");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one rule") << QStringLiteral("p { color: red }") << QStringList{QStringLiteral("p")};
        // h1 comes up twice in the sheet and once in the result. The line feed and the run of
        // blanks inside H2 .note em become single blanks, while its capital stays.
        QTest::newRow("list, spacing and case kept")
            << QStringLiteral("h1,  H2\n.note   em {x}\nh1{y}")
            << QStringList({QStringLiteral("H2 .note em"), QStringLiteral("h1")});
        // A brace inside a comment does not open a block, and a comment leaves no trace in the
        // selector it stands next to.
        QTest::newRow("comments") << QStringLiteral("/* a { */ b /* c */ , d { e }")
                                  << QStringList({QStringLiteral("b"), QStringLiteral("d")});
        QTest::newRow("brace in a string") << QStringLiteral("a { content: \"}\" } b { }")
                                           << QStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTest::newRow("brace in a comment") << QStringLiteral("a { /* } */ x } b { }")
                                            << QStringList({QStringLiteral("a"), QStringLiteral("b")});
        QTest::newRow("unclosed comment") << QStringLiteral("a { } /* b { }") << QStringList{QStringLiteral("a")};
        // The string runs to the end of the sheet, so the block of b does not close and b is not
        // reported.
        QTest::newRow("unclosed string") << QStringLiteral("a { } b { content: 'x }") << QStringList{QStringLiteral("a")};
        // A block ends at its first closing brace. The scan goes on behind the one of p, which
        // therefore is not reported, and the outer closing brace comes after q.
        QTest::newRow("nested block") << QStringLiteral("@media print { p { x } q { y } }")
                                      << QStringList({QStringLiteral("@media print"), QStringLiteral("q")});
        // The blank between two commas counts as a selector of its own, an empty one.
        QTest::newRow("blank part") << QStringLiteral("a, ,b { }")
                                    << QStringList({QString(""), QStringLiteral("a"), QStringLiteral("b")});
    }

    void styleSheetSelectors()
    {
        QFETCH(QString, sheet);
        QFETCH(QStringList, selectors);
        QStringList got = vq::styleSheetSelectors(sheet);
        // Sorted on both sides, as the order of the result is not fixed by this test; a selector
        // reported twice would still fail it.
        got.sort();
        selectors.sort();
        QCOMPARE(got, selectors);
    }

    void removeStyleSelector_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("expected");
        // The first two rules name nothing else and go whole; the third keeps em after the part
        // before its comma is cut out.
        QTest::newRow("case and spacing") << QStringLiteral("P.Note { a }\np.note{b}\n  p.note  ,em{c}")
                                          << QStringLiteral(" p.note ") << QStringLiteral("em{c}");
        QTest::newRow("inner spacing") << QStringLiteral("div   p { a } em { b }") << QStringLiteral("div p")
                                       << QStringLiteral("em { b }");
        QTest::newRow("first of a list") << QStringLiteral("h1, h2 { a }") << QStringLiteral("h1")
                                         << QStringLiteral(" h2 { a }");
        QTest::newRow("rule goes with its trailing space")
            << QStringLiteral("p { a }\n\n  em { b }\n") << QStringLiteral("p") << QStringLiteral("em { b }\n");
        QTest::newRow("brace in a string")
            << QStringLiteral("p { content: \"}\" }\nem { b }") << QStringLiteral("p") << QStringLiteral("em { b }");
        QTest::newRow("brace in a comment")
            << QStringLiteral("p /* { */ { a /* } */ }\nem { b }") << QStringLiteral("p") << QStringLiteral("em { b }");
        QTest::newRow("comment in the list kept")
            << QStringLiteral("p /* x */, em { a }") << QStringLiteral("p") << QStringLiteral(" em { a }");
        QTest::newRow("unclosed comment stops the scan")
            << QStringLiteral("em { a } /* p { b }") << QStringLiteral("p") << QStringLiteral("em { a } /* p { b }");
        // The quote opened in the first block takes in the rest of the sheet, so neither rule for
        // p is seen as closed and the sheet comes back unchanged.
        QTest::newRow("unclosed string stops the scan")
            << QStringLiteral("p { a: 'x }\np { b }") << QStringLiteral("p") << QStringLiteral("p { a: 'x }\np { b }");
        // The cut runs from @media to the first closing brace, that of the inner p, with the blank
        // behind it. What remains starts with the brace that closed the media block.
        QTest::newRow("nested block cut at the first closing brace")
            << QStringLiteral("@media print { p { a } } p { b }") << QStringLiteral("@media print")
            << QStringLiteral("} p { b }");
        // With p gone the list would end in an empty part before the brace, and that part is
        // dropped with its comma. In the next row the empty part is not the last one and stays.
        QTest::newRow("trailing comma dropped") << QStringLiteral("p, em, { a }") << QStringLiteral("p")
                                                << QStringLiteral(" em { a }");
        QTest::newRow("middle empty part kept") << QStringLiteral("p,,em { a }") << QStringLiteral("p")
                                                << QStringLiteral(",em { a }");
        QTest::newRow("not present") << QStringLiteral("em { a }") << QStringLiteral("p")
                                     << QStringLiteral("em { a }");
    }

    void removeStyleSelector()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, selector);
        QFETCH(QString, expected);
        vq::removeStyleSelector(sheet, selector);
        QCOMPARE(sheet, expected);
    }
};

QTEST_MAIN(TstTitleUpgrade)
#include "tst_titleupgrade.moc"
