// Single-column reads of item rows, audit fields, the item owner check, and
// the server links of videos and exercises, on a real title file.

#include "ModalAnswerer.h"
#include "TempTitleDir.h"

#include "app/PrefStore.h"
#include "items/LinkItem.h"
#include "mainwindow/MainWindow.h"
#include "titledb/AuditItems.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "net/NetUtils.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Checks VarnelFile's readers and owner check against one real title database, opened once in
// initTestCase and published as vq::openTitle until cleanupTestCase. The fixture rows are inserted
// straight through the default database connection, past the title object, and their ids are
// shared by the later tests. Before each test, init puts the login, the user override and the
// quiet flag back to neutral; preferences and NetUtils lists are process-wide and not reset there,
// so a test that changes them restores them itself. The link tests work with files in the title
// folder, while the exercise tests build a folder of their own for each case.
class TstItemReads : public QObject
{
    Q_OBJECT

private:
    vqtest::TempTitleDir dir;
    // Owned here as a raw pointer and deleted in cleanupTestCase, so the database object is gone
    // before dir is destroyed; vq::openTitle only borrows it.
    vq::VarnelFile *title = nullptr;
    // The ids start at -1, the value insert also returns on failure, so a check for > 0 catches
    // both a failed and a skipped insert.
    int pageId = -1;
    int subPageId = -1;
    int fullId = -1;    // a row with every read column set
    int nullId = -1;    // a row with those columns null

    // Binds the values in order to the ? placeholders and returns the new row's id, or -1 when the
    // statement cannot be prepared or executed. It works on the default connection, so it is of
    // use only once initTestCase has opened the title.
    static int insert(const QString &sql, const QVariantList &values)
    {
        QSqlQuery query(QSqlDatabase::database());
        if (!query.prepare(sql))
            return -1;
        for (const QVariant &v : values)
            query.addBindValue(v);
        return query.exec() ? query.lastInsertId().toInt() : -1;
    }

    // Makes a fresh row for each call, so no case sees another's owner. Only the page and
    // created_by vary; a null variant is stored as SQL NULL, which is not the same as an empty
    // owner.
    int itemOf(const QVariant &owner, int page)
    {
        return insert(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                     "created_by) values(?, 'rect', 0, 0, 1, 1, 0, ?)"),
                      {page, owner});
    }

    // QFileInfo::fileName takes what follows the last slash: /tmp/abc gives abc. The tests use
    // this name as the title's part of a server address.
    QString folderName() const { return QFileInfo(dir.path()).fileName(); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        vq::loadPreferences();
        // The flag can only be flipped here, hence the check first. Left on by the loaded
        // preferences, it would silence the message that checkItemOwner's "told" rows wait for.
        if (vq::prefs.flag(vq::PrefFlag::suppressAuthErrMsg))
            vq::prefs.flags.toggle(vq::PrefFlag::suppressAuthErrMsg);
        vq::MainWindow::instance();
        vq::titlecontext::setDocFolder(dir.path(), 0);
        vq::FileDocument document;
        document.name = QStringLiteral("Reads");
        title = new vq::VarnelFile(dir.titlePath(), document);
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        pageId = title->activePageId();
        subPageId = insert(QStringLiteral("insert into pages(ord, doc_id, master_id, sub) values(2, 1, ?, 'a')"),
                           {pageId});
        QVERIFY(subPageId > 0);
        // The sub-page was inserted behind the title's back, so the cached pages must be read
        // again before pageSub can know it.
        title->reloadPageCache();
        // Guards the "sub-page, silent" row of checkItemOwner: if the title did not see this page
        // as a sub-page, that row would be testing an ordinary one.
        QCOMPARE(title->pageSub(subPageId), QStringLiteral("a"));
        // The doubled quote is SQL escaping, so the stored name is it's. The lock holder is
        // written with a small a and the owner with a capital A, because the two spellings are
        // treated differently. The sync id is bound instead of spelled in the SQL, as it holds
        // unprintable bytes.
        fullId = insert(QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, layer, name, href, zoom, region, "
            "script, locked_by, created_by, created_on, updated_on, sync_id) "
            "values(?, 'text', 0, 0, 1, 1, 0, 'it''s', 'http://x/?a=1', '1.5', '1,2;3,4', 'go();', "
            "'anonymous', 'Anonymous', '2020-01-02 03:04:05', '2021-01-02 03:04:05', ?)"),
            {pageId, QByteArray("\x01\x02\x7f")});
        nullId = insert(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer) "
                                       "values(?, 'rect', 0, 0, 1, 1, 0)"), {pageId});
        QVERIFY(fullId > 0 && nullId > 0);
    }

    void cleanupTestCase()
    {
        // Cleared before the delete, so that nothing running during destruction finds a dangling
        // pointer through the global. If setup stopped before creating the title, the delete gets
        // null, which is harmless.
        vq::openTitle = nullptr;
        delete title;
    }

    // Qt Test calls this before every test function and again before every data row, so the rows
    // of checkItemOwner can change these three settings without undoing them.
    void init()
    {
        title->clearUserOverride();
        title->quiet = false;
        vq::MainWindow::instance()->setCurrentUserLogin(QString());
    }

    void singleColumns()
    {
        QCOMPARE(vq::VarnelFile::getItemType(fullId), QStringLiteral("text"));
        QCOMPARE(vq::VarnelFile::getItemName(fullId), QStringLiteral("it's"));
        QCOMPARE(vq::VarnelFile::getItemHref(fullId), QStringLiteral("http://x/?a=1"));
        QCOMPARE(vq::VarnelFile::getItemZoom(fullId), QStringLiteral("1.5"));
        QCOMPARE(vq::VarnelFile::getItemRegion(fullId), QStringLiteral("1,2;3,4"));
        QCOMPARE(title->getItemScript(fullId), QStringLiteral("go();"));
        // The lock holder comes back just as stored, unlike the owner below, which is translated
        // to an empty text.
        QCOMPARE(title->getItemLockedBy(fullId), QStringLiteral("anonymous"));
        // The owner "Anonymous" is nobody.
        QCOMPARE(vq::VarnelFile::getItemOwner(fullId), QString(QLatin1String("")));

        // Null columns read as null texts.
        QVERIFY(vq::VarnelFile::getItemName(nullId).isNull());
        QVERIFY(vq::VarnelFile::getItemZoom(nullId).isNull());
        QVERIFY(title->getItemScript(nullId).isNull());

        // No row: empty texts, but null for zoom and region.
        const int missing = 999999;
        for (const QString &text : {vq::VarnelFile::getItemType(missing), vq::VarnelFile::getItemName(missing),
                                    vq::VarnelFile::getItemHref(missing), vq::VarnelFile::getItemOwner(missing),
                                    title->getItemScript(missing), title->getItemLockedBy(missing)}) {
            QVERIFY(text.isEmpty());
            // isEmpty is also true for a null QString, so this second check is what tells "no row"
            // (empty) from "null column" (null).
            QVERIFY(!text.isNull());
        }
        QVERIFY(vq::VarnelFile::getItemZoom(missing).isNull());
        QVERIFY(vq::VarnelFile::getItemRegion(missing).isNull());
    }

    void ownerOnAnotherConnection()
    {
        vqtest::TempTitleDir otherDir(QStringLiteral("other"));
        {
            // The inner block matters: the connection object and the query on it must be destroyed
            // before removeDatabase, or Qt warns that the connection is still in use.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(otherDir.titlePath());
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY(q.exec(QStringLiteral("create table items(id integer primary key, created_by text, "
                                          "locked_by text, pg_id integer)")));
            QVERIFY(q.exec(QStringLiteral("insert into items values(1, 'eve', 'anonymous', 1)")));
            // The owner eve exists only in this second database, so getting her name shows that
            // the passed connection was read and not the default one.
            QCOMPARE(vq::VarnelFile::getItemOwner(1, &other), QStringLiteral("eve"));
            QCOMPARE(title->getItemLockedBy(1, &other), QStringLiteral("anonymous"));
            vq::AuditItems audit;
            // Row 1 exists and the table name is accepted, yet the read fails, because this small
            // table has no created_on, updated_on or sync_id column.
            QVERIFY(!vq::VarnelFile::readAudit(audit, 1, QStringLiteral("items"), &other));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    void readAudit_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("found");
        QTest::newRow("items") << "items" << true;
        // SQLite ignores case in table names, so Items would reach the same table. Expecting false
        // shows that the name itself is compared exactly.
        QTest::newRow("capital") << "Items" << false;
        QTest::newRow("users") << "users" << false;
        QTest::newRow("injection") << "items where 1=1; --" << false;
    }
    void readAudit()
    {
        QFETCH(QString, table);
        QFETCH(bool, found);
        vq::AuditItems audit;
        // A marker value: together with the id still at -1, it shows that a refused read has
        // written nothing into the record.
        audit.createdBy = QStringLiteral("untouched");
        QCOMPARE(vq::VarnelFile::readAudit(audit, fullId, table), found);
        if (!found) {
            QCOMPARE(audit.createdBy, QStringLiteral("untouched"));
            QCOMPARE(audit.id, -1);
            return;
        }
        QCOMPARE(audit.id, fullId);
        // The raw column value; only getItemOwner turns Anonymous into an empty text.
        QCOMPARE(audit.createdBy, QStringLiteral("Anonymous"));
        QCOMPARE(audit.createdOn, QStringLiteral("2020-01-02 03:04:05"));
        QCOMPARE(audit.updatedOn, QStringLiteral("2021-01-02 03:04:05"));
        QCOMPARE(audit.syncId, QByteArray("\x01\x02\x7f"));
        // A missing row leaves the record alone.
        vq::AuditItems none;
        QVERIFY(!vq::VarnelFile::readAudit(none, 999999, table));
        QCOMPARE(none.id, -1);
    }

    // "told" is separate from "allowed" because a refusal may be silent: on a sub-page or with a
    // quiet title the change is refused but no message appears.
    void checkItemOwner_data()
    {
        QTest::addColumn<QVariant>("owner");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("override");
        QTest::addColumn<bool>("onSubPage");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("told");
        // A typed but null variant, bound as SQL NULL; QVariant("") in the next row but one stores
        // a real empty string instead.
        const QVariant none(QVariant::String);
        QTest::newRow("null owner") << none << "ann" << "" << false << false << true << false;
        QTest::newRow("empty owner") << QVariant("") << "ann" << "" << false << false << true << false;
        QTest::newRow("Anonymous, anonymous user") << QVariant("Anonymous") << "" << "" << false << false << true << false;
        QTest::newRow("Anonymous, ann") << QVariant("Anonymous") << "ann" << "" << false << false << true << false;
        // Only the spelling with a capital A means nobody. In small letters it is an ordinary user
        // name, so ann is refused.
        QTest::newRow("anonymous in small letters") << QVariant("anonymous") << "ann" << "" << false << false << false << true;
        QTest::newRow("own item") << QVariant("ann") << "ann" << "" << false << false << true << false;
        QTest::newRow("other's item") << QVariant("bob") << "ann" << "" << false << false << false << true;
        // An empty login matches no named owner; it does not act as a wildcard.
        QTest::newRow("anonymous user, owned item") << QVariant("bob") << "" << "" << false << false << false << true;
        QTest::newRow("override's item") << QVariant("bob") << "ann" << "bob" << false << false << true << false;
        // The override replaces the login instead of adding to it: acting as bob, ann loses access
        // to her own item, while the row above gains bob's.
        QTest::newRow("login's item under override") << QVariant("ann") << "ann" << "bob" << false << false << false << true;
        QTest::newRow("sub-page, silent") << QVariant("bob") << "ann" << "" << true << false << false << false;
        QTest::newRow("quiet title") << QVariant("bob") << "ann" << "" << false << true << false << false;
    }
    void checkItemOwner()
    {
        QFETCH(QVariant, owner);
        QFETCH(QString, login);
        QFETCH(QString, override);
        QFETCH(bool, onSubPage);
        QFETCH(bool, quiet);
        QFETCH(bool, allowed);
        QFETCH(bool, told);
        const int id = itemOf(owner, onSubPage ? subPageId : pageId);
        QVERIFY(id > 0);
        vq::MainWindow::instance()->setCurrentUserLogin(login);
        if (!override.isEmpty())
            title->setUserOverride(override);
        title->quiet = quiet;
        // Has to exist before checkItemOwner runs, since a modal box with nobody to answer it
        // would stop the test.
        vqtest::ModalAnswerer answers;
        QCOMPARE(title->checkItemOwner(id), allowed);
        QCOMPARE(answers.shown().size(), told ? 1 : 0);
        if (told)
            QCOMPARE(answers.last().text, QString::fromUtf8("Položku vlastní jiný uživatel, změny nebudou uloženy."));
    }

    void checkItemOwnerEdges()
    {
        // An item that does not exist belongs to everybody.
        QVERIFY(title->checkItemOwner(999999));
        // Ticking the box silences later refusals; the refusal stands.
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("ann"));
        const int id = itemOf(QStringLiteral("bob"), pageId);
        {
            vqtest::ModalAnswerer answers;
            // Queues the answer for the next box: OK pressed, with its check box ticked.
            answers.push(QMessageBox::Ok, true);
            QVERIFY(!title->checkItemOwner(id));
            QCOMPARE(answers.shown().size(), 1);
        }
        {
            vqtest::ModalAnswerer answers;
            QVERIFY(!title->checkItemOwner(id));
            QVERIFY(answers.shown().isEmpty());
        }
        // The ticked box switched this preference on. It is flipped back here because init does
        // not touch it and later tests would inherit the silence.
        vq::prefs.flags.toggle(vq::PrefFlag::suppressAuthErrMsg);
    }

    // The result is the page's own folder plus the name found after "source=" up to the "&"; the
    // last argument puts the title's server address in front. The page argument is changed in
    // place, its backslashes becoming slashes. The player page written here is also used by
    // createVideoLinkItem, which runs later because Qt Test keeps the order of declaration.
    void playerPageVideoSource()
    {
        dir.writeFile(QStringLiteral("swf/v/jarisflvplayer.html"),
                      "<param name=\"flashvars\" value=\"source=film.flv&type=video\"/>");
        QString page = QStringLiteral("swf\\v\\jarisflvplayer.html");
        QCOMPARE(title->playerPageVideoSource(false, page, false), QStringLiteral("swf/v/film.flv"));
        QCOMPARE(page, QStringLiteral("swf/v/jarisflvplayer.html"));
        const QString server = vq::VarnelFile::titleServerDocumentsUrl() + folderName() + QLatin1Char('/');
        QVERIFY(server.startsWith(QLatin1String("http")));
        QCOMPARE(title->playerPageVideoSource(false, page, true), server + QStringLiteral("swf/v/film.flv"));
        // Entries are the title folder's name plus the path inside it, with the .webm ending. Such
        // an entry makes the server address name film.webm in place of film.flv.
        vq::NetUtils::skippedWebmFiles << folderName() + QStringLiteral("/swf/v/film.webm");
        QCOMPARE(title->playerPageVideoSource(false, page, true), server + QStringLiteral("swf/v/film.webm"));
        // The list is global, and createVideoLinkItem later expects film.flv for the same page, so
        // a leftover entry would break it.
        vq::NetUtils::skippedWebmFiles.clear();
        // An unreadable page names no video: the page's folder is left.
        QString missing = QStringLiteral("swf/none/jarisflvplayer.html");
        QCOMPARE(title->playerPageVideoSource(false, missing, false), QStringLiteral("swf/none/"));
        // A page outside the title folder is not read.
        QVERIFY(dir.writeFile(QStringLiteral("../outside-page.html"), "source=secret.flv&").size() > 0);
        QString outside = QStringLiteral("../outside-page.html");
        QCOMPARE(title->playerPageVideoSource(false, outside, false), QStringLiteral("../"));
    }

    void createVideoLinkItem()
    {
        vq::FileItem row;
        row.type = QStringLiteral("video2");
        row.src = QStringLiteral("video/clip.mp4");
        row.left = 100;
        row.width = 160;
        row.height = 90;
        // Created without a parent, so the test owns the item. The row is passed to be rewritten:
        // type, size, position, lock, image and source are all checked on it afterwards.
        std::unique_ptr<QGraphicsItem> item(title->createVideoLinkItem(nullptr, row, false));
        const vq::LinkItem *link = dynamic_cast<const vq::LinkItem *>(item.get());
        QVERIFY(link);
        QCOMPARE(row.type, QStringLiteral("link"));
        QCOMPARE(row.width, 90);
        QCOMPARE(row.height, 90);
        // The box shrinks to a square of its height and stays centred: 100 + (160 - 90) / 2 = 135.
        QCOMPARE(row.left, 135);
        QVERIFY(row.locked);
        QCOMPARE(row.prevImg, QStringLiteral(":/general/resources/images/play_big.png"));
        QCOMPARE(row.src, vq::VarnelFile::titleServerDocumentsUrl() + folderName()
                              + QStringLiteral("/video/clip.mp4"));
        QCOMPARE(link->src, row.src);
        QVERIFY(!link->askBeforeOpen && !link->editable);
        QCOMPARE(link->webFileMissing, -1);

        // Odd differences round toward zero; a narrow box grows to the left.
        vq::FileItem narrow;
        narrow.type = QStringLiteral("web");
        narrow.src = QStringLiteral("swf/v/jarisflvplayer.html");
        narrow.left = 100;
        narrow.width = 10;
        narrow.height = 15;
        // Deletes the first item, so link must not be used from here on.
        item.reset(title->createVideoLinkItem(nullptr, narrow, false));
        // (10 - 15) / 2 is -2 in integer division, giving 98; rounding down would give 97.
        QCOMPARE(narrow.left, 98);
        // A player page is replaced by the video it names, not linked as a page.
        QCOMPARE(narrow.src, vq::VarnelFile::titleServerDocumentsUrl() + folderName()
                                 + QStringLiteral("/swf/v/film.flv"));
    }

    // Two signs make an exercise server-only: a file with a known name, whatever its content, or a
    // mode attribute in the sample. The mode's value counts (5 and 9 do, 1 does not), its name may
    // be in capitals, and its value must be quoted.
    void isServerOnlyExercise_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QByteArray>("sample");     // tmpl11_sample.xml, none when null
        QTest::addColumn<bool>("serverOnly");
        QTest::newRow("clock") << QStringList{"clock_config.xml", "index.html"} << QByteArray() << true;
        QTest::newRow("anime") << QStringList{"anime.min.js"} << QByteArray() << true;
        QTest::newRow("telesa") << QStringList{"telesa_config.xml"} << QByteArray() << true;
        QTest::newRow("osa") << QStringList{"osa_config.xml"} << QByteArray() << true;
        QTest::newRow("mode 5") << QStringList{} << QByteArray("<q mode=\"5\"/>") << true;
        QTest::newRow("mode 1") << QStringList{} << QByteArray("<q mode=\"1\"/>") << false;
        QTest::newRow("mode in capitals") << QStringList{} << QByteArray("<q MODE=\"9\"/>") << true;
        QTest::newRow("mode without quote") << QStringList{} << QByteArray("<q mode=5/>") << false;
        QTest::newRow("plain exercise") << QStringList{"index.html"} << QByteArray() << false;
    }
    void isServerOnlyExercise()
    {
        QFETCH(QStringList, files);
        QFETCH(QByteArray, sample);
        QFETCH(bool, serverOnly);
        vqtest::TempTitleDir exercise(QStringLiteral("exercise"));
        for (const QString &file : files)
            exercise.writeFile(QStringLiteral("swf/e/") + file, "x");
        // Tests for null, not for empty, so a row could also ask for a sample file without
        // content.
        if (!sample.isNull())
            exercise.writeFile(QStringLiteral("swf/e/tmpl11_sample.xml"), sample);
        exercise.writeFile(QStringLiteral("swf/e/.keep"), "");
        QCOMPARE(vq::VarnelFile::isServerOnlyExercise(exercise.filePath(QStringLiteral("swf/e"))), serverOnly);
    }

    // What counts is where a link leads, not just its name: a marker or sample whose target lies
    // outside the exercise folder is ignored, while one pointing to a neighbouring file is
    // accepted.
    void serverOnlyReadsOnlyItsFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("linkOut");      // the link leads out of the folder, else to a file beside it
        QTest::addColumn<bool>("serverOnly");
        QTest::newRow("marker linked out") << "clock_config.xml" << QByteArray("<c/>") << true << false;
        QTest::newRow("sample linked out") << "tmpl11_sample.xml" << QByteArray("<q mode=\"5\"/>") << true
                                           << false;
        QTest::newRow("marker linked beside") << "clock_config.xml" << QByteArray("<c/>") << false << true;
        QTest::newRow("sample linked beside") << "tmpl11_sample.xml" << QByteArray("<q mode=\"5\"/>") << false
                                              << true;
    }
    void serverOnlyReadsOnlyItsFolder()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, linkOut);
        QFETCH(bool, serverOnly);
        vqtest::TempTitleDir exercise(QStringLiteral("exercise"));
        QTemporaryDir outside;
        // Neither target name is a marker, so only the link created below can make the exercise
        // server-only.
        const QString target = linkOut ? vqtest::writeFileAt(outside.filePath(QStringLiteral("cizi.xml")), content)
                                       : exercise.writeFile(QStringLiteral("swf/e/vlastni.xml"), content);
        QVERIFY(!target.isEmpty());
        // When the target lies outside, nothing has created the exercise folder yet, and the link
        // needs it to exist.
        QVERIFY(QDir().mkpath(exercise.filePath(QStringLiteral("swf/e"))));
        QVERIFY(QFile::link(target, exercise.filePath(QStringLiteral("swf/e/") + name)));
        QCOMPARE(vq::VarnelFile::isServerOnlyExercise(exercise.filePath(QStringLiteral("swf/e"))), serverOnly);
    }

    void serverOnlyNeedsFiles()
    {
        vqtest::TempTitleDir exercise(QStringLiteral("exercise"));
        // A folder named like a marker file is no marker.
        QVERIFY(QDir().mkpath(exercise.filePath(QStringLiteral("swf/e/clock_config.xml"))));
        QVERIFY(!vq::VarnelFile::isServerOnlyExercise(exercise.filePath(QStringLiteral("swf/e"))));
        // A folder that does not exist and an empty path both give false, the same answer as an
        // ordinary exercise.
        QVERIFY(!vq::VarnelFile::isServerOnlyExercise(exercise.filePath(QStringLiteral("swf/missing"))));
        QVERIFY(!vq::VarnelFile::isServerOnlyExercise(QString()));
    }
};

// With Qt Widgets in the build this creates a QApplication, which the main window and the message
// boxes need. The .moc file is included below because the Q_OBJECT class is defined in a source
// file, not a header.
QTEST_MAIN(TstItemReads)
#include "tst_itemreads.moc"
