// Table web_files on real title folders: the row one item gets (files named
// by game and exercise configuration files, by file comments of pages and by
// the built-in exercise player), the first missing or invalid file reported
// in the program's words, and a rebuild that saves the title with the new
// table, or after an error keeps the old table as it was.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "OpenTitleFixture.h"
#include "SqliteCli.h"

#include "titledb/FileDocument.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>

namespace {

using FileMap = QMap<QString, QByteArray>;

} // namespace

// The alias FileMap lets the map type pass as one macro argument; written out, the comma of
// QMap<QString, QByteArray> would split it in two. The macro specializes a Qt template and has to
// stand at global scope, so the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(FileMap)

namespace {

// Names two pictures, but the tests that use it write just pic.png to the folder. They expect a
// row with pic.png and no message, so a picture that a configuration names and the folder lacks is
// left out silently.
const QByteArray pagePicturesXml = "<game><img src=\"pic.png\"/><img src=\"chybi.png\"/></game>";

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Each test starts from a new title, puts files into its folder and items into its database, then
// calls collectItemWebFiles or rebuildWebFilesTable. Qt Test pairs a slot with the slot of the
// same name ending in _data and runs it once per row. Members title and dir come from the fixture.
class TstWebFiles : public QObject, public vqtest::OpenTitleFixture
{
    Q_OBJECT

private:
    // Puts the item on the active page and returns the result of execSql, which the tests use as
    // the id of the new item.
    int addItem(const QString &type, const QString &src, bool home = false)
    {
        return vqtest::execSql(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                              "home) values(?, ?, 0, 0, 40, 30, 1, ?, ?);"),
                               {title->activePageId(), type, src, home ? 1 : 0});
    }

    // Keys are paths relative to the title folder. A QVERIFY in a helper returns from the helper
    // alone: the test is marked as failed but its body runs on.
    void writeFiles(const FileMap &files)
    {
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            QVERIFY(!dir->writeFile(it.key(), it.value()).isEmpty());
    }

    // Reads the title file through sqliteCli and not through title->database, so a comparison sees
    // what was saved, not what is pending in the open connection. After an error it warns and
    // still returns the output, leaving the caller's QCOMPARE to fail.
    QString readBack(const QString &sql)
    {
        const vqtest::CliResult result = vqtest::sqliteCli(dir->titlePath(), sql);
        if (!result.ok)
            qWarning("sqlite3: %s", qPrintable(result.err));
        return result.out;
    }

    QString tablePath(const QString &relative) const
    {
        return native(dir->path() + QLatin1Char('/') + relative);
    }

private slots:
    // Runs before every data row, so files and items of one row don't reach the next.
    void init()
    {
        QVERIFY(openNewTitle(QStringLiteral("Web"), 800, 600));
    }

    void cleanup()
    {
        closeTitle();
    }

    // An empty message means that no dialog may appear. A message starting with "Položka typu" is
    // a warning after which collecting still succeeds; other texts are errors. Column rowFiles
    // holds the names joined by colons in sorted order.
    void itemRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("home");
        QTest::addColumn<FileMap>("files");
        QTest::addColumn<QString>("rowFiles");
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QString>("xml");
        // The one message expected; %ID stands for the item id, %DIR for the
        // title folder.
        QTest::addColumn<QString>("message");

        // The name game3_config.xml gives tmpl "game3" and goes whole into the xml column, not
        // into the file list.
        QTest::newRow("game configuration")
            << "game" << "swf/exc1/game3_config.xml" << false
            << FileMap{{"swf/exc1/game3_config.xml", pagePicturesXml}, {"swf/exc1/pic.png", "p"}}
            << "pic.png" << "game3" << "game3_config.xml" << QString();
        // No file is written here, yet no message is expected: the home flag alone separates this
        // from the missing configuration below, which is an error.
        QTest::newRow("game in the home folder")
            << "game" << "swf/exc1/game3_config.xml" << true << FileMap() << QString() << QString() << QString()
            << QString();
        // The src has backslashes and must still find the files written with slashes. Just three
        // files are written; obr.png comes from tmpl2_sample.xml and is sorted in between next.png
        // and ok.mp3, while names such as bg1.png are listed without being in the folder.
        QTest::newRow("exercise with the player's files")
            << "web" << "swf\\exc2\\tmpl2.html" << false
            << FileMap{{"swf/exc2/tmpl2.html", "<html></html>"},
                       {"swf/exc2/tmpl2_sample.xml", "<c><q img=\"obr.png\"/></c>"},
                       {"swf/exc2/obr.png", "o"}}
            << "bg1.png:bg3.png:btn_blb.png:cfg_btn.png:close.png:err.mp3:exc_layout.js:exc_markup.js:"
               "exc_player.css:exc_player.js:exc_stage.js:hlp_bg.png:hlp_btn.png:next.png:obr.png:ok.mp3:prev.png:"
               "rst_btn.png:snd_btn.png:tmpl2.css:tmpl2.html:tmpl2.js"
            << "tmpl2" << "tmpl2_sample.xml"
            << QString();
        // b.png is named by the page and again by c.xml but is listed once. The name with a space
        // stays whole, and c.xml goes to its own column. Unlike tmpl2.html above, index.html
        // itself is not listed.
        QTest::newRow("page with file comments")
            << "web" << "swf/stranka/index.html" << false
            << FileMap{{"swf/stranka/index.html",
                        "<html><!-- Folvex: file=\"b.png\" xml_ref_file=\"c.xml\" --><!-- Folvex: file=\"a b.png\" "
                        "--></html>"},
                       {"swf/stranka/c.xml", "<r><i src=\"žába.png\"/><i src=\"b.png\"/></r>"},
                       {"swf/stranka/a b.png", "a"}, {"swf/stranka/b.png", "b"}, {"swf/stranka/žába.png", "z"}}
            << "a b.png:b.png:žába.png" << QString() << "c.xml" << QString();
        // The text looks like a path, but the type decides: no row and no message.
        QTest::newRow("text item")
            << "text" << "<p>swf/a/b</p>" << false << FileMap() << QString() << QString() << QString() << QString();

        QTest::newRow("game configuration missing")
            << "game" << "swf/exc1/game4_config.xml" << false << FileMap() << QString() << QString() << QString()
            << "Neexistuje konfigurační soubor \"%DIR/swf/exc1/game4_config.xml\" pro hru mající id %ID a "
               "nacházející se na straně 1.";
        QTest::newRow("game configuration no XML")
            << "game" << "swf/exc1/game4_config.xml" << false << FileMap{{"swf/exc1/game4_config.xml", "<a><b></a>"}}
            << QString() << QString() << QString()
            << "Konfigurační soubor \"%DIR/swf/exc1/game4_config.xml\" pro hru mající id %ID a nacházející se na "
               "straně 1 není platný.";
        // The configuration and its picture both exist, so the folder hry is what gets refused:
        // the same file name under swf/exc1 gets as far as the file checks in the rows above. The
        // item is skipped with a warning and the call still returns true.
        QTest::newRow("game with another src")
            << "game" << "swf/hry/game4_config.xml" << false
            << FileMap{{"swf/hry/game4_config.xml", "<g><i src=\"x.png\"/></g>"}, {"swf/hry/x.png", "x"}}
            << QString() << QString() << QString()
            << "Položka typu \"game\" mající id %ID a nacházející se na straně 1 má nestandartní src "
               "\"swf/hry/game4_config.xml\" a nebyla proto zapsána do tabulky web_files.";
        // The page exists; the configuration name is made from it, tmpl7.html giving
        // tmpl7_sample.xml.
        QTest::newRow("exercise configuration missing")
            << "web" << "swf/exc3/tmpl7.html" << false << FileMap{{"swf/exc3/tmpl7.html", "<html></html>"}}
            << QString() << QString() << QString()
            << "Neexistuje konfigurační soubor \"%DIR/swf/exc3/tmpl7_sample.xml\" pro cvičení typu \"Pexeso\" "
               "mající id %ID a nacházející se na straně 1.";
        QTest::newRow("source missing")
            << "web" << "swf/stranka/index.html" << false << FileMap() << QString() << QString() << QString()
            << "Neexistuje zdrojový soubor \"%DIR/swf/stranka/index.html\" položky mající id %ID a nacházející se "
               "na straně 1.";
        // The name is resolved against the folder of the page. A file named in a page comment has
        // to exist, unlike a picture named in a configuration.
        QTest::newRow("file named in the page missing")
            << "web" << "swf/stranka/index.html" << false
            << FileMap{{"swf/stranka/index.html", "<!-- Folvex: file=\"chybi.png\" -->"}}
            << QString() << QString() << QString()
            << "Neexistuje soubor \"%DIR/swf/stranka/chybi.png\", který je uveden ve zdrojovém souboru "
               "\"%DIR/swf/stranka/index.html\" položky mající id %ID a nacházející se na straně 1.";
        // A file outside the title is no file of the title, even when it exists.
        QTest::newRow("file named outside the title")
            << "web" << "swf/stranka/index.html" << false
            << FileMap{{"swf/stranka/index.html", "<!-- Folvex: file=\"../../../venku.png\" -->"},
                       {"../venku.png", "v"}}
            << QString() << QString() << QString()
            << "Neexistuje soubor \"../../../venku.png\", který je uveden ve zdrojovém souboru "
               "\"%DIR/swf/stranka/index.html\" položky mající id %ID a nacházející se na straně 1.";
        QTest::newRow("configuration named in the page not XML")
            << "web" << "swf/stranka/index.html" << false
            << FileMap{{"swf/stranka/index.html", "<!-- Folvex: xml_ref_file=\"c.xml\" -->"},
                       {"swf/stranka/c.xml", "<r>"}}
            << QString() << QString() << QString()
            << "Konfigurační soubor \"%DIR/swf/stranka/c.xml\", který je uveden ve zdrojovém souboru "
               "\"%DIR/swf/stranka/index.html\" položky mající id %ID a nacházející se na straně 1, není platný.";
    }

    void itemRow()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(bool, home);
        QFETCH(FileMap, files);
        QFETCH(QString, rowFiles);
        QFETCH(QString, tmpl);
        QFETCH(QString, xml);
        QFETCH(QString, message);
        writeFiles(files);
        const int id = addItem(type, src, home);
        QVERIFY(id > 0);
        // The item is read back from the database, so collecting works on the stored values and
        // not on the ones of the data row.
        const vq::FileItem item = vq::VarnelFile::getItem(id);
        QCOMPARE(item.id, id);

        // Has to exist before the call, as it records the dialogs the call shows.
        vqtest::ModalAnswerer answers;
        vq::WebFilesRow row;
        // Leftover values show that the call resets the row: for an item without files it must
        // come back with id 0 and an empty list.
        row.id = 77;
        row.files = QStringLiteral("stale");
        const bool ok = title->collectItemWebFiles(row, item);
        const bool isError = !message.isEmpty() && !message.startsWith(QStringLiteral("Položka typu"));
        QCOMPARE(ok, !isError);
        if (message.isEmpty()) {
            QVERIFY(answers.shown().isEmpty());
        } else {
            QCOMPARE(answers.shown().size(), 1);
            QCOMPARE(answers.last().kind, isError ? QStringLiteral("critical") : QStringLiteral("warning"));
            QCOMPARE(answers.last().title, isError ? QStringLiteral("Chyba") : QStringLiteral("Varování"));
            QString expected = message;
            expected.replace(QLatin1String("%ID"), QString::number(id));
            expected.replace(QLatin1String("%DIR"), native(dir->path()));
            QCOMPARE(answers.last().text, expected);
        }
        // After an error the content of the row is not checked.
        if (!ok)
            return;
        // An id of 0 marks an item that gets no row in the table. One with a file list or a
        // configuration carries its own id.
        QCOMPARE(row.id, rowFiles.isEmpty() && xml.isEmpty() ? 0 : id);
        QCOMPARE(row.files, rowFiles);
        QCOMPARE(row.tmpl, tmpl);
        QCOMPARE(row.xml, xml);
    }

    void rebuildSavesTheTable()
    {
        // The apostrophe in it's.png would end an SQL string early if the name were put into a
        // statement unquoted.
        writeFiles({{"swf/exc1/game3_config.xml", pagePicturesXml},
                    {"swf/exc1/pic.png", "p"},
                    {"swf/stranka/index.html", "<!-- Folvex: xml_ref_file=\"c.xml\" -->"},
                    {"swf/stranka/c.xml", "<r><i src=\"it's.png\"/></r>"},
                    {"swf/stranka/it's.png", "q"}});
        const int game = addItem(QStringLiteral("game"), QStringLiteral("swf/exc1/game3_config.xml"));
        // Stands between the two web items and must leave no row, so the table below has two
        // lines.
        addItem(QStringLiteral("text"), QStringLiteral("ahoj"));
        const int page = addItem(QStringLiteral("web"), QStringLiteral("swf/stranka/index.html"));
        // A pending change of the title is saved with the table.
        vq::FileDocument document = title->document();
        document.name = QStringLiteral("Přejmenovaný");
        title->updateDocument(document);
        QVERIFY(title->isModified() > 0);

        vqtest::ModalAnswerer answers;
        QVERIFY(title->rebuildWebFilesTable());
        QVERIFY(answers.shown().isEmpty());
        // No commitChanges is called here: the rebuild itself has to save.
        QCOMPARE(title->isModified(), 0);
        // In SQLite, joining with NULL gives NULL, so the page's line comes out only if its empty
        // tmpl is stored as '' and not as NULL.
        QCOMPARE(readBack(QStringLiteral("select id || '|' || files || '|' || tmpl || '|' || xml from web_files "
                                         "order by id;")),
                 QStringLiteral("%1|pic.png|game3|game3_config.xml\n%2|it's.png||c.xml").arg(game).arg(page));
        QCOMPARE(readBack(QStringLiteral("select name from documents;")), QStringLiteral("Přejmenovaný"));
        // SQLite keeps the text of the column list as it was written, so the spacing is compared
        // too.
        QCOMPARE(readBack(QStringLiteral("select sql from sqlite_master where name = 'web_files';")),
                 QStringLiteral("CREATE TABLE web_files (    id INTEGER PRIMARY KEY,    files TEXT,    tmpl  TEXT,"
                                "    xml   TEXT)"));
    }

    // Column change is empty, the word "page", or SQL statements to run on the table; files is the
    // list expected after the second rebuild.
    void rebuildFollowsTheTitle_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("files");
        QTest::newRow("nothing changed") << "" << "stary.png";
        QTest::newRow("the page names another file") << "page" << "novy.png";
        QTest::newRow("a row of no item") << "insert into web_files values(9999, 'x.png', '', '');" << "stary.png";
        QTest::newRow("a row lost") << "delete from web_files;" << "stary.png";
        QTest::newRow("a NULL for an empty text") << "update web_files set tmpl = NULL;" << "stary.png";
        QTest::newRow("another file list") << "update web_files set files = 'jiny.png';" << "stary.png";
        // Same columns and types, differing just in letter case and spacing, and still the table
        // must end up in the program's own form.
        QTest::newRow("a table of another form")
            << "drop table web_files; create table web_files(id integer primary key, files text, tmpl text, "
               "xml text);"
            << "stary.png";
    }

    void rebuildFollowsTheTitle()
    {
        QFETCH(QString, change);
        QFETCH(QString, files);
        writeFiles({{"swf/stranka/index.html", "<!-- Folvex: file=\"stary.png\" -->"},
                    {"swf/stranka/stary.png", "s"},
                    {"swf/stranka/novy.png", "n"}});
        const int page = addItem(QStringLiteral("web"), QStringLiteral("swf/stranka/index.html"));
        vqtest::ModalAnswerer answers;
        // Makes the correct table that the change then spoils.
        QVERIFY(title->rebuildWebFilesTable());

        if (change == QLatin1String("page")) {
            writeFiles({{"swf/stranka/index.html", "<!-- Folvex: file=\"novy.png\" -->"}});
        } else {
            // QSqlQuery runs one statement per call with SQLite, so the text is cut at semicolons;
            // a statement here can't hold one inside a string. An empty change gives no parts and
            // the loop does nothing.
            for (const QString &statement : change.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                QSqlQuery query(*title->database);
                QVERIFY2(query.exec(statement), qPrintable(statement));
            }
            // Saves the spoiled table, so the second rebuild starts from a title without pending
            // changes.
            QVERIFY(title->commitChanges());
        }
        QVERIFY(title->rebuildWebFilesTable());
        QVERIFY(answers.shown().isEmpty());
        // The saved table is the one made from the title, whatever stood there.
        QCOMPARE(readBack(QStringLiteral("select id || '|' || files || '|' || quote(tmpl) || '|' || quote(xml) "
                                         "from web_files order by id;")),
                 QStringLiteral("%1|%2|''|''").arg(page).arg(files));
        QCOMPARE(readBack(QStringLiteral("select sql from sqlite_master where name = 'web_files';")),
                 QStringLiteral("CREATE TABLE web_files (    id INTEGER PRIMARY KEY,    files TEXT,    tmpl  TEXT,"
                                "    xml   TEXT)"));
    }

    void failedRebuildKeepsTheOldTable_data()
    {
        QTest::addColumn<QString>("breakage");
        QTest::newRow("missing page") << "page";
        QTest::newRow("game configuration no XML") << "game";
    }

    // The first rebuild saves a table with stary.png. The page is then changed to name novy.png,
    // so any part of the failed second rebuild that got through would show as novy.png or as a
    // missing row.
    void failedRebuildKeepsTheOldTable()
    {
        QFETCH(QString, breakage);
        writeFiles({{"swf/stranka/index.html", "<!-- Folvex: file=\"stary.png\" -->"},
                    {"swf/stranka/stary.png", "s"},
                    {"swf/stranka/novy.png", "n"}});
        const int page = addItem(QStringLiteral("web"), QStringLiteral("swf/stranka/index.html"));
        vqtest::ModalAnswerer answers;
        QVERIFY(title->rebuildWebFilesTable());
        const QString oldTable = QStringLiteral("%1|stary.png").arg(page);
        QCOMPARE(readBack(QStringLiteral("select id || '|' || files from web_files;")), oldTable);

        // The page now names another file; a later item breaks the rebuild.
        writeFiles({{"swf/stranka/index.html", "<!-- Folvex: file=\"novy.png\" -->"}});
        int broken = 0;
        if (breakage == QLatin1String("page")) {
            broken = addItem(QStringLiteral("web"), QStringLiteral("swf/jina/index.html"));
        } else {
            // The XML breaks off inside an attribute, so the file exists but can't be parsed.
            writeFiles({{"swf/exc1/game5_config.xml", "<game><img src="}});
            broken = addItem(QStringLiteral("game"), QStringLiteral("swf/exc1/game5_config.xml"));
        }
        QVERIFY(broken > page);
        QVERIFY(title->commitChanges());
        // Drops earlier records, so the count of one below covers the failing rebuild alone.
        answers.clear();
        QVERIFY(!title->rebuildWebFilesTable());
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        // The space after the number keeps id 3 from matching a message about id 31.
        QVERIFY2(answers.last().text.contains(QStringLiteral("id %1 ").arg(broken)), qPrintable(answers.last().text));

        // The connection still sees the old table, and so does the file after
        // the next save.
        QSqlQuery query(*title->database);
        QVERIFY(query.exec(QStringLiteral("select id || '|' || files from web_files;")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), oldTable);
        // Exactly one row: nothing was added for the broken item.
        QVERIFY(!query.next());
        // Ends the open SELECT before the commit that follows on the same connection.
        query.finish();
        // Had the failed rebuild left changes of the table pending, this commit would write them
        // to the file and the last comparison would show them.
        QVERIFY(title->commitChanges());
        QCOMPARE(readBack(QStringLiteral("select id || '|' || files from web_files;")), oldTable);
    }
};

// Creates the application object and runs the slots. The .moc include is needed since the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(TstWebFiles)

#include "tst_webfiles.moc"
