// Titles of older schemas, built here with the sqlite3 tool, brought to the
// current schema when they are opened; read-only titles left untouched.

#include "ModalAnswerer.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileDocument.h"
#include "titledb/SchemaSnapshot.h"
#include "titledb/SchemaUpgrade.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

const QString upgradeWarning = QStringLiteral(
    "Nepodařilo se upravit datový model titulu.\nDalší práce s titulem nemusí být korektní!\n"
    "Požádejte prosím správce, ať otevře titul\npod uživatelem s právem .vq soubor modifikovat.");

// A title as an early version wrote it: few columns, no side tables, and the
// time-stamp triggers on documents and items that later versions dropped.
const char oldestTitle[] =
    "CREATE TABLE documents (id INTEGER PRIMARY KEY, name TEXT NOT NULL, dbl_pg INTEGER NOT NULL default 0,"
    " width INTEGER NOT NULL, height INTEGER NOT NULL, updated_on TEXT);"
    "CREATE TABLE pages (id INTEGER PRIMARY KEY, ord INTEGER NOT NULL, doc_id INTEGER NOT NULL);"
    "CREATE TABLE items (id INTEGER PRIMARY KEY, pg_id INTEGER NOT NULL, type TEXT NOT NULL,"
    " left INTEGER NOT NULL, top INTEGER NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL,"
    " src TEXT, prev_img TEXT, layer INTEGER NOT NULL, name TEXT, updated_on TEXT);"
    "CREATE TABLE chapters (id INTEGER PRIMARY KEY, parent_id INTEGER, desc TEXT);"
    "CREATE TRIGGER documents_upd_trig AFTER UPDATE ON documents BEGIN"
    " update documents SET updated_on = datetime('now') WHERE id = NEW.id; END;"
    "CREATE TRIGGER documents_ins_trig AFTER INSERT ON documents BEGIN"
    " update documents SET updated_on = datetime('now') WHERE id = NEW.id; END;"
    "CREATE TRIGGER items_upd_trig AFTER UPDATE ON items BEGIN"
    " update items SET updated_on = datetime('now') WHERE id = NEW.id; END;"
    "INSERT INTO documents(id, name, width, height) VALUES(1, 'Stará učebnice', 640, 480);"
    "INSERT INTO pages(id, ord, doc_id) VALUES(10, 1, 1);"
    "INSERT INTO pages(id, ord, doc_id) VALUES(11, 2, 1);"
    "INSERT INTO items(id, pg_id, type, left, top, width, height, src, layer)"
    " VALUES(5, 10, 'image', 1, 2, 30, 40, 'images/a.png', 1);"
    "INSERT INTO chapters(id, parent_id, desc) VALUES(1, 0, 'Úvod');";

// A title of a middle version: every table there, but some late columns and
// the image-map ord missing.
const char middleTitle[] =
    "CREATE TABLE documents (id INTEGER PRIMARY KEY, name TEXT NOT NULL, desc TEXT,"
    " dbl_pg INTEGER NOT NULL default 0, width INTEGER NOT NULL, height INTEGER NOT NULL,"
    " txt2img INTEGER NOT NULL default 0, start_page INTEGER NOT NULL default 1, created_by TEXT,"
    " styles TEXT, assoc_vq_file TEXT, created_on TEXT, updated_on TEXT);"
    "CREATE TABLE pages (id INTEGER PRIMARY KEY, ord INTEGER NOT NULL, doc_id INTEGER NOT NULL,"
    " grid_type INTEGER, exc INTEGER NOT NULL default 0, name TEXT);"
    "CREATE TABLE items (id INTEGER PRIMARY KEY, pg_id INTEGER NOT NULL, type TEXT NOT NULL,"
    " left INTEGER NOT NULL, top INTEGER NOT NULL, width INTEGER NOT NULL, height INTEGER NOT NULL,"
    " src TEXT, prev_img TEXT, layer INTEGER NOT NULL, name TEXT, brush_color TEXT, pen_color TEXT);"
    "CREATE TABLE chapters (id INTEGER PRIMARY KEY, parent_id INTEGER, desc TEXT,"
    " show_in_panel INTEGER NOT NULL default 1);"
    "CREATE TABLE image_maps (id INTEGER PRIMARY KEY, image_id INTEGER, region TEXT, action_id INTEGER,"
    " action_type INTEGER NOT NULL default 0, action_group INTEGER NOT NULL default 0);"
    "CREATE TABLE questions (id INTEGER PRIMARY KEY, text TEXT, item_id INTEGER, created_by TEXT,"
    " created_on TEXT, updated_on TEXT);"
    "INSERT INTO documents(id, name, width, height) VALUES(1, 'Střední', 800, 600);"
    "INSERT INTO pages(id, ord, doc_id) VALUES(1, 1, 1);";

// Only the name is set; every other field keeps what the FileDocument constructor gives it. The
// titles made from this record serve as the reference schema, so their content hardly matters.
vq::FileDocument newDocument()
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Nový");
    return doc;
}

// The flags are changed by toggling, so the current state is tested first. Without the test, a
// second call with the same value would turn the preference back.
void setPref(int n, bool on)
{
    if (vq::prefs.flags.test(n) != on)
        vq::prefs.flags.toggle(n);
}

// Every column of every table as "table|column|type|notnull|default|pk",
// sorted, so that titles whose columns stand in other orders compare.
QStringList columnSet(const QString &path)
{
    QStringList set;
    for (const QString &table :
         sqliteLines(path, QStringLiteral("select name from sqlite_master where type = 'table' order by name;"))) {
        for (const QString &line : sqliteLines(path, QStringLiteral("pragma table_info('%1');").arg(table)))
            set << table + QLatin1Char('|') + line.section(QLatin1Char('|'), 1);
    }
    // The query orders the tables, but the columns of a table still come in file order. An
    // upgraded title has its late columns at the end, so without this sort it would differ from a
    // new one.
    set.sort();
    return set;
}

// Lists "name|table" for each index or trigger. SQLite stores NULL as the sql of the indexes it
// makes itself for UNIQUE and PRIMARY KEY, so these are left out. The bodies are not compared: a
// trigger of the right name on the right table counts as equal whatever it does.
QStringList schemaObjects(const QString &path, const QString &type)
{
    return sqliteLines(path, QStringLiteral(
        "select name || '|' || tbl_name from sqlite_master where type = '%1' and sql is not null order by name;")
                                 .arg(type));
}

} // namespace

// QtTest runs the private slots as tests, calls a slot's _data function first to get its rows, and
// calls init() before each row. Helpers such as newTitle() must stay outside the slots section, or
// they would be taken for tests.
class TestSchemaUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void oldTitleReadsLikeNew_data();
    void oldTitleReadsLikeNew();
    void upToDateTitleIsLeftAlone();
    void currentTitleMissingOneChange_data();
    void currentTitleMissingOneChange();
    void results_data();
    void results();
    void dropsOnlyMainTriggers();
    void temporaryTriggersSurvive();
    void readOnlyOldTitle_data();
    void readOnlyOldTitle();
    void readOnlyUpToDateTitle();
    void schemaText_data();
    void schemaText();
    void schemaTextOfTemporaryNames_data();
    void schemaTextOfTemporaryNames();
    void schemaTextTellsOneChange_data();
    void schemaTextTellsOneChange();

private:
    QString newTitle(const vqtest::TempTitleDir &dir, const QString &name);
};

// The preferences are shared by the whole process, so each row starts from known values.
// readOnlyOldTitle() leaves flag 5 as its row set it and relies on this reset for the tests that
// follow.
void TestSchemaUpgrade::init()
{
    setPref(5, false);
    vq::prefs.defaultScale.clear();
}

// Constructing a VarnelFile with a document creates the title file. The object is destroyed on
// return, so the caller gets a file this object no longer holds, ready for the sqlite3 tool, a
// hash or another connection.
QString TestSchemaUpgrade::newTitle(const vqtest::TempTitleDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    vq::VarnelFile title(path, newDocument());
    return path;
}

// The two rows take different paths through the upgrade: in the oldest title whole tables are
// missing, in the middle one mostly columns.
void TestSchemaUpgrade::oldTitleReadsLikeNew_data()
{
    QTest::addColumn<QString>("script");
    QTest::newRow("oldest") << QString::fromUtf8(oldestTitle);
    QTest::newRow("middle") << QString::fromUtf8(middleTitle);
}

// Opens an old title through VarnelFile, as the program does, then compares the file with a
// freshly made one. Everything about the schema and the rows is read back with the sqlite3 tool,
// so the result doesn't depend on what VarnelFile keeps in memory.
void TestSchemaUpgrade::oldTitleReadsLikeNew()
{
    QFETCH(QString, script);
    vqtest::TempTitleDir dir;
    const QString reference = newTitle(dir, QStringLiteral("reference.vq"));
    const QString old = dir.filePath(QStringLiteral("old.vq"));
    QVERIFY(sqliteCli(old, script).ok);
    // Taken before the upgrade, since opening the title rewrites the file. For the oldest title it
    // holds "10|1" and "11|2", for the middle one "1|1".
    const QStringList pagesBefore = sqliteLines(old, QStringLiteral("select id, ord from pages order by id;"));

    // Must exist before the title is opened, so that a message shown during the upgrade is
    // recorded and the check for an empty list below means something.
    vqtest::ModalAnswerer answerer;
    {
        // The constructor does the upgrade. The inner block destroys the title before the sqlite3
        // tool looks at the file.
        vq::VarnelFile title(old);
        QVERIFY(!title.isReadOnly());
        QCOMPARE(title.documentId, 1);
        QCOMPARE(title.activePageOrd(), 1);
        QCOMPARE(title.pagesCache().size(), pagesBefore.size());
        QVERIFY(!title.document().name.isEmpty());
        QCOMPARE(title.pageWidth(title.activePageId()), title.document().width);
    }
    QVERIFY(answerer.shown().isEmpty());

    QCOMPARE(sqliteCli(old, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));
    // Same tables, columns, types, constraints and defaults as a new title;
    // the one known difference is the default that item_groups.layer gets
    // when it is added to an old table.
    QStringList upgraded = columnSet(old);
    // SQLite refuses to add a NOT NULL column to a table unless it has a default other than NULL.
    // An added layer therefore reads "1|0|0" (not null, default 0, no key), while a table created
    // whole has an empty default, "1||0".
    const QString layerAdded = QStringLiteral("item_groups|layer|INTEGER|1|0|0");
    const QString layerNew = QStringLiteral("item_groups|layer|INTEGER|1||0");
    if (upgraded.contains(layerAdded)) {
        upgraded.replace(upgraded.indexOf(layerAdded), layerNew);
        // The replaced entry may belong elsewhere in the order, because '0' sorts before '|'. The
        // list is compared element by element, so it has to be sorted again.
        upgraded.sort();
    }
    QCOMPARE(upgraded, columnSet(reference));
    // Names present in only one of the titles fail here in both directions. For the oldest title
    // this covers the new triggers that must appear as well as the old ones that must go.
    QCOMPARE(schemaObjects(old, QStringLiteral("index")), schemaObjects(reference, QStringLiteral("index")));
    QCOMPARE(schemaObjects(old, QStringLiteral("trigger")), schemaObjects(reference, QStringLiteral("trigger")));

    // The rows are still there and take the new defaults.
    QCOMPARE(sqliteLines(old, QStringLiteral("select id, ord from pages order by id;")), pagesBefore);
    // The script inserts document 1 without these two values, and in the oldest title the columns
    // don't even exist. The existing row must read as start page 1 and txt2img 0 after they are
    // added.
    QCOMPARE(sqliteCli(old, QStringLiteral("select start_page, txt2img from documents where id = 1;")).out,
             QStringLiteral("1|0"));
    // Neither script creates a categories table, so the upgrade has to create it and also fill it
    // with its six rows.
    QCOMPARE(sqliteLines(old, QStringLiteral("select id, name from categories order by id;")).size(), 6);
    // The new triggers stamp.
    QCOMPARE(sqliteCli(old, QStringLiteral("insert into pages(doc_id, ord) values(1, 9);"
                                           "select created_on is not null from pages where ord = 9;")).out,
             QStringLiteral("1"));
    // Opening it once more changes nothing.
    const QByteArray hash = vqtest::fileSha256(old);
    {
        vq::VarnelFile title(old);
    }
    QCOMPARE(vqtest::fileSha256(old), hash);
}

// Calls upgradeTables() directly to see its result, which opening a title doesn't show. The tests
// here rely on three values: 1 when there is nothing to do, 0 when the schema was upgraded, -1
// when an old title can't be written.
void TestSchemaUpgrade::upToDateTitleIsLeftAlone()
{
    vqtest::TempTitleDir dir;
    const QString path = newTitle(dir, QStringLiteral("t.vq"));
    const QByteArray hash = vqtest::fileSha256(path);
    vqtest::ModalAnswerer answerer;
    {
        // The connection has a name of its own, apart from those the program opens. The handle
        // lives in this block because Qt warns that a connection is still in use if
        // removeDatabase() is called while a handle to it exists.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upgrade_test"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QCOMPARE(vq::VarnelFile::upgradeTables(&db), 1);
        // The same connection is asked again, so an answer remembered from the first call has to
        // agree with the first one.
        QCOMPARE(vq::VarnelFile::upgradeTables(&db), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("upgrade_test"));
    QVERIFY(answerer.shown().isEmpty());
    // The bytes of the file are compared, not just the schema, so even a transaction that changed
    // nothing visible but touched the file header would be noticed.
    QCOMPARE(vqtest::fileSha256(path), hash);
}

// A title of the current schema with one change of the upgrade taken away
// (or an old main trigger put back) is brought back to the current schema.
void TestSchemaUpgrade::currentTitleMissingOneChange_data()
{
    // Each row is SQL that the sqlite3 tool runs on a complete title. The rows cover a column, a
    // table, an index and a trigger separately, so an upgrade check that overlooks one kind of
    // object fails on the row for it.
    QTest::addColumn<QString>("damage");
    QTest::newRow("items without prop") << QStringLiteral("ALTER TABLE items DROP COLUMN prop;");
    QTest::newRow("pages without sync_id") << QStringLiteral("ALTER TABLE pages DROP COLUMN sync_id;");
    QTest::newRow("documents without desc") << QStringLiteral("ALTER TABLE documents DROP COLUMN desc;");
    QTest::newRow("no table photo_albums") << QStringLiteral("DROP TABLE photo_albums;");
    QTest::newRow("no index items_group_id_idx") << QStringLiteral("DROP INDEX items_group_id_idx;");
    QTest::newRow("no trigger answers_ins_trig") << QStringLiteral("DROP TRIGGER answers_ins_trig;");
    // Here nothing is missing. The title has everything current and one trigger too many, so a
    // check that looks just for absent objects would wrongly call it up to date.
    QTest::newRow("old trigger items_upd_trig")
        << QStringLiteral("CREATE TRIGGER items_upd_trig AFTER UPDATE ON items BEGIN"
                          " update items SET updated_on = datetime('now') WHERE id = NEW.id; END;");
    // SQLite compares names without regard to case but stores them as written. A search for the
    // old trigger by its exact lower-case name would miss this one.
    QTest::newRow("old trigger in upper case")
        << QStringLiteral("CREATE TRIGGER DOCUMENTS_INS_TRIG AFTER INSERT ON documents BEGIN"
                          " update documents SET updated_on = datetime('now') WHERE id = NEW.id; END;");
}

// Damages a current title, opens it and expects the schema of an untouched reference title again.
void TestSchemaUpgrade::currentTitleMissingOneChange()
{
    QFETCH(QString, damage);
    vqtest::TempTitleDir dir;
    const QString reference = newTitle(dir, QStringLiteral("reference.vq"));
    const QString path = newTitle(dir, QStringLiteral("t.vq"));
    QVERIFY(sqliteCli(path, damage).ok);
    // Makes sure that the damage shows in at least one of the three lists. Otherwise the
    // comparisons after the upgrade would hold even if nothing had been repaired.
    QVERIFY(columnSet(path) != columnSet(reference)
            || schemaObjects(path, QStringLiteral("index")) != schemaObjects(reference, QStringLiteral("index"))
            || schemaObjects(path, QStringLiteral("trigger"))
                != schemaObjects(reference, QStringLiteral("trigger")));

    vqtest::ModalAnswerer answerer;
    // A current title opened first: what the program keeps of it says
    // nothing about the other.
    {
        vq::VarnelFile current(reference);
        QVERIFY(current.isOpen());
    }
    {
        vq::VarnelFile title(path);
        QVERIFY(!title.isReadOnly());
    }
    QVERIFY(answerer.shown().isEmpty());
    // The columns are compared as a sorted set, so a dropped column that comes back at the end of
    // its table is accepted.
    QCOMPARE(columnSet(path), columnSet(reference));
    QCOMPARE(schemaObjects(path, QStringLiteral("index")), schemaObjects(reference, QStringLiteral("index")));
    QCOMPARE(schemaObjects(path, QStringLiteral("trigger")), schemaObjects(reference, QStringLiteral("trigger")));
    // Once current, opening it writes nothing.
    const QByteArray hash = vqtest::fileSha256(path);
    {
        vq::VarnelFile title(path);
    }
    QCOMPARE(vqtest::fileSha256(path), hash);
}

// The third column lists the last columns of documents in order, which columnSet() can't tell
// because it sorts. Existing columns stay in place and added ones follow in the order of the
// upgrade statements. The middle title already ends in updated_on, so bgcol1 and sync_id come
// right after it.
void TestSchemaUpgrade::results_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("documentColumnsAtEnd");
    QTest::newRow("documents without bgcol1 and sync_id")
        << QString::fromUtf8(middleTitle) << 0 << QStringList{"updated_on", "bgcol1", "sync_id"};
    QTest::newRow("oldest") << QString::fromUtf8(oldestTitle) << 0
                            << QStringList{"assoc_vq_file", "created_on", "bgcol1", "sync_id"};
}

void TestSchemaUpgrade::results()
{
    QFETCH(QString, script);
    QFETCH(int, expected);
    QFETCH(QStringList, documentColumnsAtEnd);
    vqtest::TempTitleDir dir;
    const QString path = dir.filePath(QStringLiteral("old.vq"));
    QVERIFY(sqliteCli(path, script).ok);
    vqtest::ModalAnswerer answerer;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upgrade_test"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The first call upgrades and gives 0. The second, on the same connection, must see the
        // new schema and give 1; a result kept from before the upgrade would show here.
        QCOMPARE(vq::VarnelFile::upgradeTables(&db), expected);
        QCOMPARE(vq::VarnelFile::upgradeTables(&db), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("upgrade_test"));
    QVERIFY(answerer.shown().isEmpty());
    QStringList columns;
    for (const QString &line : sqliteLines(path, QStringLiteral("pragma table_info('documents');")))
        columns << line.section(QLatin1Char('|'), 1, 1);
    // Compares the tail of the list. With 15 columns and three expected names, mid(12) gives the
    // last three.
    QCOMPARE(columns.mid(columns.size() - documentColumnsAtEnd.size()), documentColumnsAtEnd);
    // Added columns land at the end: image_maps.ord after action_group.
    QVERIFY(sqliteCli(path, QStringLiteral("pragma table_info('image_maps');")).out.contains(
        QStringLiteral("6|ord|INTEGER")));
}

// Checks the text of the upgrade statements without a database. A DROP TRIGGER without a schema
// name looks in the temporary schema before main, so it could remove a trigger the connection made
// for itself.
void TestSchemaUpgrade::dropsOnlyMainTriggers()
{
    int drops = 0;
    for (const QString &sql : vq::schemaUpgradeStatements()) {
        // Any spelling of the statement is caught here, but the check inside wants the exact
        // upper-case form with "main.", so a statement written in another case fails instead of
        // being passed over.
        if (sql.startsWith(QStringLiteral("DROP TRIGGER"), Qt::CaseInsensitive)) {
            ++drops;
            QVERIFY2(sql.startsWith(QStringLiteral("DROP TRIGGER main.")), qPrintable(sql));
        }
        // An upgrade may add tables but must not drop one, since its rows would go with it.
        QVERIFY2(!sql.contains(QStringLiteral("DROP TABLE"), Qt::CaseInsensitive), qPrintable(sql));
    }
    // The count keeps the loop from passing because it found no such statement. It has to be
    // changed together with the list when an old trigger is added or removed.
    QCOMPARE(drops, 4);
}

// Runs the real upgrade on a connection that has temporary triggers, one of them named like an old
// trigger in the file. The upgrade must drop the one in the file and leave the temporary one.
void TestSchemaUpgrade::temporaryTriggersSurvive()
{
    vqtest::TempTitleDir dir;
    const QString path = dir.filePath(QStringLiteral("old.vq"));
    QVERIFY(sqliteCli(path, QString::fromUtf8(oldestTitle)).ok);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upgrade_test"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("CREATE TEMP TABLE undolog_probe (sql TEXT);")));
        // Has the same name as the trigger oldestTitle creates in the main schema, which SQLite
        // allows because the two are in different schemas.
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TEMP TRIGGER items_upd_trig AFTER UPDATE ON items BEGIN "
            "INSERT INTO undolog_probe VALUES('u'); END;")));
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TEMP TRIGGER items_ins_trig AFTER INSERT ON items BEGIN "
            "INSERT INTO undolog_probe VALUES('i'); END;")));
        QCOMPARE(vq::VarnelFile::upgradeTables(&db), 0);
        // The temporary schema belongs to this connection alone and is gone once it closes, so it
        // has to be read here and not with the sqlite3 tool.
        QVERIFY(query.exec(QStringLiteral(
            "select name from sqlite_temp_master where type = 'trigger' order by name;")));
        QStringList temp;
        while (query.next())
            temp << query.value(0).toString();
        QCOMPARE(temp, (QStringList{"items_ins_trig", "items_upd_trig"}));
        // ... and they still record.
        QVERIFY(query.exec(QStringLiteral("update items set left = 3 where id = 5;")));
        QVERIFY(query.exec(QStringLiteral("select count(*) from undolog_probe;")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        // Ends the running select so that it no longer holds the database when the connection is
        // closed.
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("upgrade_test"));
    // The old main-schema triggers are gone from the file.
    QCOMPARE(sqliteLines(path, QStringLiteral(
                 "select name from sqlite_master where type = 'trigger' and tbl_name in ('items', 'documents');")),
             QStringList());
}

// The notice on opening depends on both settings together. It is left out when titles are kept in
// home copies and this one lies elsewhere, but a read-only title inside the home copy is still
// announced.
void TestSchemaUpgrade::readOnlyOldTitle_data()
{
    QTest::addColumn<bool>("homeCopies");
    QTest::addColumn<bool>("insideHome");
    QTest::addColumn<bool>("warned");
    QTest::newRow("titles in place") << false << false << true;
    QTest::newRow("home copies, title elsewhere") << true << false << false;
    QTest::newRow("home copies, title in the home copy") << true << true << true;
}

// Opens an old title whose file can't be written. It must still be readable with its old schema,
// refuse each write with a message, and leave the file byte for byte as it was.
void TestSchemaUpgrade::readOnlyOldTitle()
{
    QFETCH(bool, homeCopies);
    QFETCH(bool, insideHome);
    QFETCH(bool, warned);
    setPref(5, homeCopies);

    vqtest::TempTitleDir dir;
    QString path = dir.filePath(QStringLiteral("old.vq"));
    if (insideHome) {
        vq::MainWindow::instance(); // knows the per-user home documents folder
        QVERIFY(!vq::titlecontext::homeDocumentsDir().isEmpty());
        const QString folder = vq::titlecontext::homeDocumentsDir() + QStringLiteral("/old");
        QVERIFY(QDir().mkpath(folder));
        path = folder + QStringLiteral("/old.vq");
        // This folder isn't part of the temporary directory, so a file from an interrupted run may
        // still be there. The script's CREATE TABLE statements would fail on it.
        QFile::remove(path);
    }
    QVERIFY(sqliteCli(path, QString::fromUtf8(oldestTitle)).ok);
    const QByteArray hash = vqtest::fileSha256(path);
    {
        // Made after the script has run and the hash is taken, because the script needs to write
        // the file. Where the file can't be made unwritable the row is skipped, since the title
        // would then be upgraded normally.
        vqtest::UnwritableFile guard(path);
        if (!guard.isMade())
            QSKIP("cannot make the title file unwritable here");

        vqtest::ModalAnswerer answerer;
        answerer.push(QMessageBox::Ok);
        {
            vq::VarnelFile title(path);
            QVERIFY(title.isReadOnly());
            QCOMPARE(title.activePageOrd(), 1);
            QCOMPARE(title.document().name, QStringLiteral("Stará učebnice"));
            // The writers refuse instead of marking a change that could
            // never be saved.
            vq::FileDocument record = title.document();
            // Changing the record doesn't touch the title until updateDocument() is called with
            // it. As that call is refused, the title must go on reporting the old name.
            record.name = QStringLiteral("Jiný");
            title.updateDocument(record);
            title.setDocumentStyles(QStringLiteral("p {}"));
            title.setTxt2img(true);
            title.setDocumentUpdatedOn(QStringLiteral("2024-01-01 00:00:00"));
            QCOMPARE(title.unsavedState, 0);
            QCOMPARE(title.document().name, QStringLiteral("Stará učebnice"));
            // With unsavedState at 0 there is nothing to save, and committing counts as success
            // even on a read-only title.
            QVERIFY(title.commitChanges());
        }
        // The user is told once that the title opens read-only (not where
        // titles are kept in home copies and the original is read-only by
        // design), and each refused write says why: four writes above.
        QCOMPARE(answerer.shown().size(), (warned ? 1 : 0) + 4);
        // The notice comes from the constructor, before any write is tried, so it is the first
        // message. The last one is the refusal of setDocumentUpdatedOn(), which is expected in
        // every row.
        if (warned) {
            QCOMPARE(answerer.shown().first().kind, QStringLiteral("warning"));
            QCOMPARE(answerer.shown().first().title, QStringLiteral("Titul jen pro čtení"));
            QVERIFY(answerer.shown().first().text.contains(QStringLiteral("nelze otevřít pro zápis")));
        }
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QVERIFY(answerer.last().text.startsWith(QStringLiteral("Titul je otevřen jen pro čtení.")));

        // The upgrade result itself, on a connection of the test.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upgrade_test"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The title is still unwritable at this point because guard lives until the end of the
        // block. An old schema that can't be brought up to date gives -1, which a caller can tell
        // from 0 and 1.
        QCOMPARE(vq::VarnelFile::upgradeTables(&db, true), -1);
        db.close();
        // The handle shares its block with removeDatabase(), so it is emptied by hand to let go of
        // the connection. The other tests leave this to the end of a block.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("upgrade_test"));
    }
    QCOMPARE(vqtest::fileSha256(path), hash);
    // SQLite keeps its rollback journal beside the database under this name, so one left behind
    // would be a trace of a write that was begun.
    QVERIFY(!QFile::exists(path + QStringLiteral("-journal")));
    if (insideHome)
        QFile::remove(path);
}

// Shows that being read-only doesn't depend on an upgrade being due: a current title in an
// unwritable file refuses writes just the same. init() has cleared flag 5, so the notice on
// opening is expected too.
void TestSchemaUpgrade::readOnlyUpToDateTitle()
{
    vqtest::TempTitleDir dir;
    const QString path = newTitle(dir, QStringLiteral("t.vq"));
    const QByteArray hash = vqtest::fileSha256(path);
    {
        vqtest::UnwritableFile guard(path);
        if (!guard.isMade())
            QSKIP("cannot make the title file unwritable here");
        vqtest::ModalAnswerer answerer;
        {
            vq::VarnelFile title(path);
            // Nothing to upgrade, so no message, but still no writes.
            QVERIFY(title.isReadOnly());
            title.setTxt2img(true);
            QCOMPARE(title.unsavedState, 0);
        }
        // Nothing to upgrade, so no upgrade message; the read-only notice on
        // opening and the refusal of the write.
        QCOMPARE(answerer.shown().size(), 2);
        QCOMPARE(answerer.shown().first().title, QStringLiteral("Titul jen pro čtení"));
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
    }
    QCOMPARE(vqtest::fileSha256(path), hash);
}

// The text a schema found complete is remembered by: the whole schema, and
// none at all for one of a size no title of the program has.
void TestSchemaUpgrade::schemaText_data()
{
    // The limit lies somewhere between the two large rows, and the test doesn't fix it more
    // closely. 100 * 1024 is 102400 extra characters, 300 * 1024 is 307200.
    QTest::addColumn<int>("extraBytes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("the title's own") << 0 << true;
    QTest::newRow("a table of 100 KB") << 100 * 1024 << true;
    QTest::newRow("a table of 300 KB") << 300 * 1024 << false;
}

void TestSchemaUpgrade::schemaText()
{
    QFETCH(int, extraBytes);
    QFETCH(bool, kept);
    vqtest::TempTitleDir dir;
    const QString path = newTitle(dir, QStringLiteral("t.vq"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema_text"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        if (extraBytes > 0) {
            QSqlQuery query(db);
            // The long default value is part of the CREATE TABLE statement, which SQLite stores in
            // the schema. So the schema text grows by extraBytes characters without a single row
            // being inserted.
            QVERIFY(query.exec(QStringLiteral("create table big(a text default '%1');")
                                   .arg(QString(extraBytes, QLatin1Char('x')))));
        }
        const QByteArray text = vq::SchemaSnapshot::schemaText(db);
        // An empty text is the sign that the schema isn't to be remembered. Code that uses the
        // text has to test for it, or two oversized schemas would look equal.
        QCOMPARE(!text.isEmpty(), kept);
        if (kept) {
            QVERIFY(text.contains("CREATE TABLE pages"));
            QCOMPARE(text.contains("CREATE TABLE big"), extraBytes > 0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema_text"));
}

// The names the connection's temporary schema holds are part of the text,
// whether or not that schema was ever used; one that holds nothing (any more)
// gives the text of a connection that never used it.
void TestSchemaUpgrade::schemaTextOfTemporaryNames_data()
{
    // An empty name means that the text must equal that of an untouched connection. Otherwise the
    // text must differ from it and contain the name.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("name");
    QTest::newRow("nothing temporary") << QStringList() << QString();
    QTest::newRow("a temporary table") << QStringList{"create temp table scratch(a);"} << QStringLiteral("scratch");
    // The trigger watches a table of the title but is stored in the connection's temporary schema,
    // so the file itself doesn't show it.
    QTest::newRow("a temporary trigger on a title table")
        << QStringList{"create temp trigger pages_note after insert on main.pages begin select 1; end;"}
        << QStringLiteral("pages_note");
    QTest::newRow("a temporary view") << QStringList{"create temp view seen as select 1;"} << QStringLiteral("seen");
    QTest::newRow("a temporary table made and dropped")
        << QStringList{"create temp table scratch(a);", "drop table scratch;"} << QString();
}

// Opens one title on two connections and uses the temporary schema of the second alone. The file
// is the same for both, so a difference between the texts can only come from temporary objects.
void TestSchemaUpgrade::schemaTextOfTemporaryNames()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, name);
    vqtest::TempTitleDir dir;
    const QString path = newTitle(dir, QStringLiteral("t.vq"));
    QByteArray plain;
    QByteArray text;
    {
        QSqlDatabase first = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema_plain"));
        first.setDatabaseName(path);
        QVERIFY(first.open());
        plain = vq::SchemaSnapshot::schemaText(first);
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema_temp"));
        second.setDatabaseName(path);
        QVERIFY(second.open());
        // The SQLite driver of Qt runs one statement per exec(), so the row gives them as a list
        // and each gets its own query.
        for (const QString &statement : qAsConst(statements)) {
            QSqlQuery query(second);
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        }
        text = vq::SchemaSnapshot::schemaText(second);
        first.close();
        second.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema_plain"));
    QSqlDatabase::removeDatabase(QStringLiteral("schema_temp"));
    QVERIFY(!plain.isEmpty());
    QVERIFY(!text.isEmpty());
    // One comparison covers both directions: equal texts are required when nothing temporary is
    // left, and different ones when something is.
    QCOMPARE(text == plain, name.isEmpty());
    if (!name.isEmpty())
        QVERIFY(text.contains(name.toUtf8()));
}

// Two titles of one schema give one text; a schema that differs from it in
// one table, column, index, trigger or view gives another, so that a schema
// found complete before is never taken for it.
void TestSchemaUpgrade::schemaTextTellsOneChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("the same schema") << QString();
    QTest::newRow("an extra column") << QStringLiteral("ALTER TABLE items ADD extra TEXT;");
    QTest::newRow("a column renamed") << QStringLiteral("ALTER TABLE items RENAME COLUMN prop TO props;");
    QTest::newRow("a column dropped") << QStringLiteral("ALTER TABLE pages DROP COLUMN sync_id;");
    QTest::newRow("an index dropped") << QStringLiteral("DROP INDEX items_group_id_idx;");
    // The index keeps its name and its table, so a text made from names alone would not change.
    QTest::newRow("an index on another column")
        << QStringLiteral("DROP INDEX items_group_id_idx; CREATE INDEX items_group_id_idx ON items(album_id);");
    QTest::newRow("a trigger with another body")
        << QStringLiteral("DROP TRIGGER pages_ins_trig; CREATE TRIGGER pages_ins_trig AFTER INSERT ON pages"
                          " BEGIN update pages SET updated_on = datetime('now') WHERE id = NEW.id; END;");
    // Written in place, as another program may: only the statement differs.
    QTest::newRow("a trigger's body changed in place")
        << QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = replace(sql, 'created_on',"
                          " 'updated_on') WHERE name = 'pages_ins_trig';");
    QTest::newRow("an extra table") << QStringLiteral("CREATE TABLE notes_extra(a);");
    QTest::newRow("an extra view") << QStringLiteral("CREATE VIEW seen AS SELECT 1;");
}

// Compares the texts of two separate files, so nothing that belongs to one file, such as its path,
// may get into the text.
void TestSchemaUpgrade::schemaTextTellsOneChange()
{
    QFETCH(QString, change);
    vqtest::TempTitleDir dir;
    const QString reference = newTitle(dir, QStringLiteral("reference.vq"));
    const QString path = newTitle(dir, QStringLiteral("t.vq"));
    // In the row without a change the sqlite3 tool isn't run, and the two titles are just two
    // files made the same way.
    if (!change.isEmpty())
        QVERIFY(sqliteCli(path, change).ok);
    QByteArray referenceText;
    QByteArray text;
    {
        QSqlDatabase first = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema_reference"));
        first.setDatabaseName(reference);
        QVERIFY(first.open());
        referenceText = vq::SchemaSnapshot::schemaText(first);
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("schema_changed"));
        second.setDatabaseName(path);
        QVERIFY(second.open());
        text = vq::SchemaSnapshot::schemaText(second);
        first.close();
        second.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("schema_reference"));
    QSqlDatabase::removeDatabase(QStringLiteral("schema_changed"));
    QVERIFY(!referenceText.isEmpty());
    QVERIFY(!text.isEmpty());
    // Equal texts are required for the unchanged row and different texts for all the others, so
    // both a text that varies without cause and one that misses a change fail here.
    QCOMPARE(text == referenceText, change.isEmpty());
}

// Supplies main() with the application object that the message boxes and the main window need. The
// class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TestSchemaUpgrade)
#include "tst_schemaupgrade.moc"
