// A title made by the program, read back with the sqlite3 tool: its tables,
// columns, defaults, indexes and triggers against the format's own statements
// written out below, and its first rows.

#include "SqliteCli.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// The title format, written out as its definition states it.
const char *const formatStatements[] = {
    "CREATE TABLE documents (id INTEGER PRIMARY KEY, name TEXT NOT NULL, desc TEXT, "
    "dbl_pg INTEGER NOT NULL default 0, width INTEGER NOT NULL, height INTEGER NOT NULL, "
    "txt2img INTEGER NOT NULL default 0, start_page INTEGER NOT NULL default 1, created_by TEXT, "
    "styles TEXT, assoc_vq_file TEXT, created_on TEXT, updated_on TEXT, bgcol1 TEXT, sync_id TEXT)",
    "CREATE TABLE pages (id INTEGER PRIMARY KEY, ord INTEGER NOT NULL, name TEXT, "
    "doc_id INTEGER NOT NULL, master_id INTEGER, grid_type INTEGER, exc INTEGER NOT NULL default 0, "
    "hidden INTEGER NOT NULL default 0, sub TEXT, created_by TEXT, cat_id INTEGER, created_on TEXT, "
    "updated_on TEXT, icon TEXT, scale TEXT, unit TEXT, width INTEGER, height INTEGER, "
    "fit_height INTEGER, sync_id TEXT)",
    "CREATE TABLE items (id INTEGER PRIMARY KEY, pg_id INTEGER NOT NULL, group_id INTEGER, "
    "album_id INTEGER, type TEXT NOT NULL, left INTEGER NOT NULL, top INTEGER NOT NULL, "
    "width INTEGER NOT NULL, height INTEGER NOT NULL, region TEXT, src TEXT, src2 TEXT, "
    "prev_img TEXT, highres_img TEXT, layer INTEGER NOT NULL, expose_layer INTEGER, name TEXT, "
    "brush_color TEXT, pen_color TEXT, pen_width INTEGER, pen_style INTEGER NOT NULL default 1, "
    "locked_by TEXT, script TEXT, deactivated INTEGER NOT NULL default 0, "
    "ignore_move INTEGER NOT NULL default 0, hidden INTEGER NOT NULL default 0, "
    "angle INTEGER NOT NULL default 0, href TEXT, zoom TEXT, home INTEGER NOT NULL default 0, "
    "measure INTEGER NOT NULL default 0, keep_aspect_ratio INTEGER NOT NULL default 0, "
    "snap_mark INTEGER NOT NULL default 0, snap_accept INTEGER NOT NULL default 2, "
    "snap_revoke INTEGER NOT NULL default 1, snap_target INTEGER NOT NULL default 0, "
    "ortog_move INTEGER NOT NULL default 0, left_limit INTEGER, right_limit INTEGER, "
    "top_limit INTEGER, bottom_limit INTEGER, prop TEXT, created_by TEXT, created_on TEXT, "
    "updated_on TEXT, im_id TEXT, sync_id TEXT)",
    "CREATE TABLE chapters (id INTEGER PRIMARY KEY, parent_id INTEGER, desc TEXT, "
    "show_in_panel INTEGER NOT NULL default 1, right_part INTEGER NOT NULL default 0, page_id INTEGER)",
    "CREATE TABLE page_previews (id INTEGER PRIMARY KEY, page_id INTEGER NOT NULL, pixmap TEXT NOT NULL)",
    "CREATE TABLE image_maps (id INTEGER PRIMARY KEY, image_id INTEGER, region TEXT, ord INTEGER, "
    "action_id INTEGER, action_type INTEGER NOT NULL default 0, action_group INTEGER NOT NULL default 0, "
    "created_by TEXT, created_on TEXT, updated_on TEXT, sync_id TEXT)",
    "CREATE TABLE item_groups (id INTEGER PRIMARY KEY, name TEXT, layer INTEGER NOT NULL, "
    "hidden INTEGER NOT NULL default 0, created_by TEXT, created_on TEXT, updated_on TEXT, "
    "locked INTEGER NOT NULL default 0, deactivated INTEGER NOT NULL default 0, "
    "ignore_move INTEGER NOT NULL default 0, script TEXT, sync_id TEXT)",
    "CREATE TABLE categories (id INTEGER PRIMARY KEY, name TEXT)",
    "CREATE TABLE users (login TEXT PRIMARY KEY, passwd TEXT NOT NULL, color TEXT NOT NULL, "
    "avatar TEXT, role TEXT NOT NULL DEFAULT 'student', share INTEGER NOT NULL default 1, "
    "hidden INTEGER NOT NULL default 0, id INTEGER, login2 TEXT)",
    "CREATE TABLE photo_albums (id INTEGER PRIMARY KEY, name TEXT, created_by TEXT, created_on TEXT, "
    "updated_on TEXT, sync_id TEXT)",
    "CREATE TABLE preferences (key TEXT PRIMARY KEY, val TEXT NOT NULL, created_by TEXT)",
    "CREATE TABLE letter_coords (id INTEGER PRIMARY KEY, pg_id INTEGER NOT NULL, letters TEXT, coords TEXT)",
    "CREATE TABLE questions (id INTEGER PRIMARY KEY, text TEXT, item_id INTEGER, chapter TEXT, "
    "created_by TEXT, created_on TEXT, updated_on TEXT, sync_id TEXT)",
    "CREATE TABLE answers (id INTEGER PRIMARY KEY, quest_id INTEGER, ord INTEGER NOT NULL, text TEXT, "
    "item_id INTEGER, right INTEGER NOT NULL default 1, created_by TEXT, created_on TEXT, "
    "updated_on TEXT, sync_id TEXT)",
    "CREATE INDEX items_pg_id_idx ON items(pg_id)",
    "CREATE INDEX items_group_id_idx ON items(group_id)",
    "CREATE INDEX image_maps_image_id_idx ON image_maps(image_id)",
    "CREATE INDEX image_maps_action_id_idx ON image_maps(action_id)",
};

// These six tables each get one update trigger and one insert trigger, twelve in all. The
// documents and items tables have created_on and updated_on columns as well, but no trigger stamps
// them.
const char *const stampedTables[] = {"pages", "item_groups", "photo_albums", "image_maps", "questions",
                                     "answers"};

// The names stand in SQLite's byte order, because they are compared as a list with the output of
// an "order by name" query. The underscore sorts before small letters, so item_groups comes before
// items and page_previews before pages. A new table must be put in at its sorted place.
QStringList formatTables()
{
    return {"answers", "categories", "chapters", "documents", "image_maps", "item_groups", "items",
            "letter_coords", "page_previews", "pages", "photo_albums", "preferences", "questions",
            "users"};
}

// Joins the statements and the generated triggers into one script for the sqlite3 tool, each
// statement ended with a semicolon. The tables come first, since a trigger can only be created on
// a table that exists.
QString formatScript()
{
    QString script;
    for (const char *sql : formatStatements)
        script += QString::fromUtf8(sql) + QStringLiteral(";\n");
    for (const char *table : stampedTables) {
        const QString t = QString::fromUtf8(table);
        // Every %1 takes the table name, so "pages" gives pages_upd_trig, which updates pages. The
        // trigger updates its own table; SQLite leaves recursive triggers off by default, so it
        // does not fire itself again.
        script += QStringLiteral("CREATE TRIGGER %1_upd_trig AFTER UPDATE ON %1\nBEGIN\n"
                                 "update %1 SET updated_on = datetime('now') WHERE id = NEW.id;\nEND;\n").arg(t);
        // The update in this body does fire the update trigger of the same table, so an insert
        // fills updated_on as well as created_on.
        script += QStringLiteral("CREATE TRIGGER %1_ins_trig AFTER INSERT ON %1\nBEGIN\n"
                                 "update %1 SET created_on = datetime('now') WHERE id = NEW.id;\nEND;\n").arg(t);
    }
    return script;
}

// Brings two spellings of one statement to the same text, so that only line breaks, spacing and
// letter case may differ between them.
QString normalisedSql(QString sql)
{
    // Runs of white space must shrink to one space before the brackets are tidied: "(\n  id"
    // becomes "( id" here and "(id" in the next step.
    sql.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    sql.replace(QStringLiteral("( "), QStringLiteral("("));
    sql.replace(QStringLiteral(" )"), QStringLiteral(")"));
    return sql.trimmed().toLower();
}

// The values are picked so that a lost or misplaced one shows. The double page flag and start page
// 5 differ from the column defaults 0 and 1, the name holds an apostrophe and a letter outside
// ASCII, and the description would end a string literal if it were pasted into a statement. The
// txt2img flag is left unset and is expected back as 0.
vq::FileDocument sampleDocument()
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Učebnice O'Brien");
    doc.desc = QStringLiteral("'); DROP TABLE pages; --");
    doc.width = 1024;
    doc.height = 768;
    doc.dblPg = true;
    doc.startPage = 5;
    doc.assocVqFile = QStringLiteral("sešit_PS.vq");
    doc.bgcol1 = QStringLiteral("#ffeeddcc");
    return doc;
}

} // namespace

// Every test makes its title in a temporary directory of its own, so no test depends on rows
// another one left. The slots ending in _data supply the rows for the test of the same name, which
// Qt Test runs once for each row.
class TestTitleSchema : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void newTitleMatchesFormat();
    void newTitleFirstRows();
    void stampTriggers_data();
    void stampTriggers();
    void defaultCategories_data();
    void defaultCategories();
    void createTablesReplacesTitle();
    void scaleTextIsBound();

private:
    QString makeTitle(const vqtest::TempTitleDir &dir);
};

// Qt Test calls this before each test and each data row. The preferences are shared by the whole
// program and scaleTextIsBound changes the scale, so it is set again here; newTitleFirstRows
// expects 1:50 on the first page.
void TestTitleSchema::init()
{
    vq::prefs.defaultScale = QStringLiteral("1:50");
}

// Makes a title from the sample document and returns its path. The title object lives only inside
// this function, so it is already destroyed when the caller starts the sqlite3 tool on the file.
QString TestTitleSchema::makeTitle(const vqtest::TempTitleDir &dir)
{
    const QString path = dir.titlePath();
    vq::VarnelFile title(path, sampleDocument());
    return path;
}

// Builds a second database from the format's statements with the sqlite3 tool and puts the same
// questions to both files. Comparing SQLite's own answers keeps the layout of the program's create
// statements out of the result.
void TestTitleSchema::newTitleMatchesFormat()
{
    vqtest::TempTitleDir dir;
    const QString path = makeTitle(dir);
    const QString reference = dir.filePath(QStringLiteral("reference.db"));
    const vqtest::CliResult made = sqliteCli(reference, formatScript());
    // Without a complete reference the later comparisons would mean nothing, so the test stops
    // here and shows the tool's message.
    QVERIFY2(made.ok, qPrintable(made.err));

    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));

    const QString tablesSql = QStringLiteral(
        "select name from sqlite_master where type = 'table' order by name;");
    // A table too many fails here just as a missing one does.
    QCOMPARE(sqliteLines(path, tablesSql), formatTables());

    for (const QString &table : formatTables()) {
        const QString info = QStringLiteral("pragma table_info('%1');").arg(table);
        const QStringList actual = sqliteLines(path, info);
        QVERIFY2(!actual.isEmpty(), qPrintable(table));
        QCOMPARE(actual, sqliteLines(reference, info));
        // The format declares no foreign keys, so the expected list is empty for each table.
        QCOMPARE(sqliteLines(path, QStringLiteral("pragma foreign_key_list('%1');").arg(table)),
                 QStringList());
    }

    // The primary keys of users and preferences are texts, for which SQLite makes indexes by
    // itself. Those have a null sql column, and the condition leaves them out.
    const QString indexSql = QStringLiteral(
        "select name, tbl_name from sqlite_master where type = 'index' and sql is not null order by name;");
    const QStringList indexes = sqliteLines(path, indexSql);
    // The fixed count keeps two empty lists from passing as equal.
    QCOMPARE(indexes.size(), 4);
    QCOMPARE(indexes, sqliteLines(reference, indexSql));
    for (const QString &line : indexes) {
        const QString name = line.section(QLatin1Char('|'), 0, 0);
        const QString info = QStringLiteral("pragma index_info('%1');").arg(name);
        QCOMPARE(sqliteLines(path, info), sqliteLines(reference, info));
    }

    const QString triggerSql = QStringLiteral(
        "select name || '|' || tbl_name from sqlite_master where type = 'trigger' order by name;");
    const QStringList triggers = sqliteLines(path, triggerSql);
    // Six stamped tables with two triggers each make twelve.
    QCOMPARE(triggers.size(), 12);
    QCOMPARE(triggers, sqliteLines(reference, triggerSql));
    for (const QString &line : triggers) {
        const QString name = line.section(QLatin1Char('|'), 0, 0);
        const QString bodySql = QStringLiteral(
            "select sql from sqlite_master where type = 'trigger' and name = '%1';").arg(name);
        // SQLite keeps a trigger's text much as it was written, line breaks included, so the whole
        // output is taken and both sides are normalised before they are compared.
        QCOMPARE(normalisedSql(sqliteCli(path, bodySql).out),
                 normalisedSql(sqliteCli(reference, bodySql).out));
    }
}

void TestTitleSchema::newTitleFirstRows()
{
    vqtest::TempTitleDir dir;
    const QString path = dir.titlePath();
    {
        // The object is checked while the title is open; the end of the block destroys it before
        // the tool reads the file.
        vq::VarnelFile title(path, sampleDocument());
        QCOMPARE(title.documentId, 1);
        QCOMPARE(title.unsavedState, 0);
        QCOMPARE(title.pagesCache().size(), 1);
        QVERIFY(title.activePageId() > 0);
        QCOMPARE(title.activePageOrd(), 1);
        QCOMPARE(title.document().name, sampleDocument().name);
    }
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));

    // The texts arrive as they were given, quotes and all.
    QCOMPARE(sqliteLines(path, QStringLiteral(
                 "select id, name, desc, dbl_pg, txt2img, width, height, start_page, assoc_vq_file, "
                 "bgcol1, created_by is null, created_on is null, updated_on is null from documents;")),
             QStringList{QStringLiteral("1|Učebnice O'Brien|'); DROP TABLE pages; --|1|0|1024|768|5|"
                                        "sešit_PS.vq|#ffeeddcc|1|1|1")});
    // The styles hold line breaks, so they are read by themselves and not as one field of the row
    // above.
    const QString styles = sqliteCli(path, QStringLiteral("select styles from documents;")).out;
    QCOMPARE(styles, QStringLiteral("body {\ncursor:default;\n-webkit-user-select:none;\ntab-size:1;\n}"));
    QCOMPARE(sqliteCli(path, QStringLiteral("select length(sync_id) >= 11 from documents;")).out,
             QStringLiteral("1"));

    // Unlike the document row, the page row has created_on set, because pages has an insert
    // trigger. The scale is the preference set in init.
    QCOMPARE(sqliteLines(path, QStringLiteral(
                 "select ord, doc_id, scale, created_by is null, created_on is not null, "
                 "length(sync_id) >= 11 from pages;")),
             QStringList{QStringLiteral("1|1|1:50|1|1|1")});
    // There is one page and one document, so 2 means that each has its own sync id; a shared one
    // would give 1.
    QCOMPARE(sqliteCli(path, QStringLiteral(
                 "select count(distinct sync_id) from (select sync_id from pages union all "
                 "select sync_id from documents);")).out, QStringLiteral("2"));

    // The extra brackets keep the preprocessor from splitting the list at its commas into further
    // macro arguments.
    QCOMPARE(sqliteLines(path, QStringLiteral("select id, name from categories order by id;")),
             (QStringList{"1|Zajímavosti", "2|MPV", "3|Video", "4|Flash", "5|Tool", "6|Test"}));
    QCOMPARE(sqliteCli(path, QStringLiteral("select count(*) from items;")).out, QStringLiteral("0"));
}

// Each insert supplies at least the columns that are NOT NULL without a default, such as ord and
// doc_id for pages; otherwise SQLite would refuse the row before a trigger could run.
void TestTitleSchema::stampTriggers_data()
{
    QTest::addColumn<QString>("insertSql");
    QTest::addColumn<QString>("table");
    QTest::newRow("pages") << "insert into pages(doc_id, ord) values(1, 2);" << "pages";
    QTest::newRow("item_groups") << "insert into item_groups(name, layer) values('g', 3);" << "item_groups";
    QTest::newRow("photo_albums") << "insert into photo_albums(name) values('a');" << "photo_albums";
    QTest::newRow("image_maps") << "insert into image_maps(image_id) values(7);" << "image_maps";
    QTest::newRow("questions") << "insert into questions(text) values('q');" << "questions";
    QTest::newRow("answers") << "insert into answers(quest_id, ord) values(1, 1);" << "answers";
}

void TestTitleSchema::stampTriggers()
{
    QFETCH(QString, insertSql);
    QFETCH(QString, table);
    vqtest::TempTitleDir dir;
    const QString path = makeTitle(dir);
    // The two times are equal because the insert trigger's update sets off the update trigger
    // within the same statement, and SQLite keeps 'now' fixed during a statement's step. The
    // newest id is read because pages already holds the title's first page.
    const QString check = QStringLiteral(
        "select created_on is not null, updated_on is not null, created_on = updated_on, "
        "created_on glob '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]' "
        "from %1 order by id desc limit 1;").arg(table);
    QCOMPARE(sqliteCli(path, insertSql + check).out, QStringLiteral("1|1|1|1"));
    // An update stamps updated_on only.
    const QString later = QStringLiteral(
        "update %1 set created_on = '2000-01-01 00:00:00', updated_on = '2000-01-01 00:00:00';"
        "update %1 set sync_id = 'x';"
        "select created_on, updated_on <> '2000-01-01 00:00:00' from %1 order by id desc limit 1;")
                              .arg(table);
    // The trigger replaces updated_on even when the update sets it, so the old time never stays
    // there. That created_on still reads 2000 shows that the update trigger leaves it alone.
    QCOMPARE(sqliteCli(path, later).out, QStringLiteral("2000-01-01 00:00:00|1"));
}

// The rows state the rule for defaults: only those with an id above the highest one present are
// added. With 1 and 2 present, 3 to 6 follow; with 4 alone, only 5 and 6 do and the gap at 1 to 3
// stays; with 6 or 9 nothing is added. The empty table is covered by the new title in
// newTitleFirstRows.
void TestTitleSchema::defaultCategories_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ids 1 and 2")
        << "insert into categories(id, name) values(1, 'A'); insert into categories(id, name) values(2, 'B');"
        << QStringList{"1|A", "2|B", "3|Video", "4|Flash", "5|Tool", "6|Test"};
    QTest::newRow("only id 4") << "insert into categories(id, name) values(4, 'X');"
                               << QStringList{"4|X", "5|Tool", "6|Test"};
    QTest::newRow("up to 6") << "insert into categories(id, name) values(6, 'Y');"
                             << QStringList{"6|Y"};
    QTest::newRow("beyond 6") << "insert into categories(id, name) values(9, 'Z');"
                              << QStringList{"9|Z"};
}

void TestTitleSchema::defaultCategories()
{
    QFETCH(QString, existing);
    QFETCH(QStringList, expected);
    vqtest::TempTitleDir dir;
    const QString path = makeTitle(dir);
    // Clearing and filling go in one call, so the title is next opened with exactly the categories
    // of this data row.
    QVERIFY(sqliteCli(path, QStringLiteral("delete from categories;") + existing).ok);
    {
        // Opening a title adds the missing defaults.
        vq::VarnelFile title(path);
        // The defaults have to be written to the file, so the case only counts when the title
        // opened for writing.
        QVERIFY(!title.isReadOnly());
    }
    QCOMPARE(sqliteLines(path, QStringLiteral("select id, name from categories order by id;")), expected);
}

// Giving a document for a path that already holds a title starts that title afresh: the format's
// tables are made anew, while a table outside the format keeps its rows.
void TestTitleSchema::createTablesReplacesTitle()
{
    vqtest::TempTitleDir dir;
    const QString path = makeTitle(dir);
    QVERIFY(sqliteCli(path, QStringLiteral(
        "create table web_files (id INTEGER PRIMARY KEY, files TEXT, tmpl TEXT, xml TEXT);"
        "insert into web_files(files) values('a.js');"
        "insert into items(pg_id, type, left, top, width, height, layer) values(1, 'rect', 0, 0, 5, 5, 1);")).ok);
    {
        vq::VarnelFile title(path, sampleDocument());
        QCOMPARE(title.pagesCache().size(), 1);
    }
    QCOMPARE(sqliteCli(path, QStringLiteral("select count(*) from items;")).out, QStringLiteral("0"));
    // One page and not two: the old title's page went with its table, and only the new first page
    // is there.
    QCOMPARE(sqliteCli(path, QStringLiteral("select count(*) from pages;")).out, QStringLiteral("1"));
    QCOMPARE(sqliteCli(path, QStringLiteral("select files from web_files;")).out, QStringLiteral("a.js"));
    QCOMPARE(sqliteCli(path, QStringLiteral("PRAGMA integrity_check;")).out, QStringLiteral("ok"));
}

void TestTitleSchema::scaleTextIsBound()
{
    // A scale text that would break quoting or be taken for a place marker
    // arrives unchanged, and the sync id goes to its own column.
    vq::prefs.defaultScale = QStringLiteral("1'%3:%2");
    vqtest::TempTitleDir dir;
    const QString path = makeTitle(dir);
    // A null sync id would make the comparison null and leave the last field empty, so the 1 also
    // shows that the column was filled.
    QCOMPARE(sqliteLines(path, QStringLiteral("select scale, sync_id <> '' from pages;")),
             QStringList{QStringLiteral("1'%3:%2|1")});
}

// The test class is declared in this source file, so the moc output included below is needed for
// its slots to be found and linked.
QTEST_MAIN(TestTitleSchema)
#include "tst_titleschema.moc"
