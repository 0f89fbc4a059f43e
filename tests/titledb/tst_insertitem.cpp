// Rows written by the insert actions: page items through their row builder,
// photo albums, sub-pages, exercise folders and the page and item columns set
// afterwards; read back with the sqlite3 tool.

#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "StripMark.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PageScroll.h"
#include "player/PreviewDock.h"
#include "player/previews/SlideShowInstance.h"
#include "player/previews/AlbumPreview.h"
#include "player/previews/AlbumPreviewData.h"
#include "player/previews/EditableWidget.h"
#include "player/previews/MediaPreview.h"
#include "player/previews/MediaPreviewData.h"
#include "player/previews/MediaPreviewModel.h"
#include "titledb/FileDocument.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleSchema.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QSqlDatabase>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QComboBox>
#include <QtTest>

namespace {

// Reads the file from outside the program, so it sees committed rows alone: tests call
// commitChanges() before it. A failure of the tool comes back as text and so fails the comparison
// with the message in view.
QString cell(const QString &file, const QString &sql)
{
    const vqtest::CliResult r = vqtest::sqliteCli(file, sql);
    return r.ok ? r.out : QStringLiteral("<sqlite3 failed: %1>").arg(r.err);
}

// Tests depend on these numbers: the width 30 is passed to getSrc2() again to work out the
// expected src2, and textRowStoresItsColumns() reads back 30x40 and layer 112. Change them
// together.
vq::FileItem itemRecord(const QString &type, const QString &src = QString())
{
    vq::FileItem r;
    r.type = type;
    r.src = src;
    r.left = 10;
    r.top = 20;
    r.width = 30;
    r.height = 40;
    r.layer = 112;
    r.visible = true;
    return r;
}

} // namespace

// init() builds a four-page title in a temporary folder and publishes it as vq::openTitle. Many
// tests share one pattern: commit so that isModified() is 0, call the action, check the mark and
// the cached pages, then commit again and read the file with cell(). Functions that accept a
// QSqlDatabase are also run on a second title from otherTitle(); there the rows must land in that
// file while the open title stays unmarked.
class TestInsertItem : public QObject
{
    Q_OBJECT

    vqtest::TempTitleDir *dir = nullptr;
    // Owned here and also published as vq::openTitle, so whoever deletes it must clear that
    // pointer first.
    vq::VarnelFile *title = nullptr;
    int firstPage = 0;      // ord 1, active, owner none
    int secondPage = 0;     // ord 2
    int foreignPage = 0;    // ord 3, owned by "cizi"
    int subPage = 0;        // ord 4, sub-page "a" of firstPage

    // A title with four pages, opened as the open title.
    void openFixture()
    {
        dir = new vqtest::TempTitleDir;
        vq::FileDocument doc;
        doc.name = QStringLiteral("Vkládání");
        doc.width = 800;
        doc.height = 600;
        {
            // This first object creates the file and its page with ord 1. The inner scope closes
            // it before the tool adds pages 2 to 4, so the object opened afterwards reads all four
            // pages from the file.
            vq::VarnelFile made(dir->titlePath(), doc);
            QVERIFY(made.commitChanges());
        }
        QVERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral(
            "insert into pages(doc_id, ord, sync_id) values(1, 2, 'p2');"
            "insert into pages(doc_id, ord, created_by, sync_id) values(1, 3, 'cizi', 'p3');"
            "insert into pages(doc_id, master_id, ord, sub, sync_id) "
            "values(1, (select id from pages where ord = 1), 4, 'a', 'p4');")).ok);
        title = new vq::VarnelFile(dir->titlePath());
        vq::openTitle = title;
        QVERIFY(title->hasConnection());
        // The ids are looked up by ord instead of being assumed, so the tests don't depend on how
        // ids are handed out.
        firstPage = cell(dir->titlePath(), QStringLiteral("select id from pages where ord = 1;")).toInt();
        secondPage = cell(dir->titlePath(), QStringLiteral("select id from pages where ord = 2;")).toInt();
        foreignPage = cell(dir->titlePath(), QStringLiteral("select id from pages where ord = 3;")).toInt();
        subPage = cell(dir->titlePath(), QStringLiteral("select id from pages where ord = 4;")).toInt();
        QVERIFY(firstPage > 0 && secondPage > 0 && foreignPage > 0 && subPage > 0);
        title->setActivePage(firstPage);
        QCOMPARE(title->activePageId(), firstPage);
        QCOMPARE(title->pageCount(), 4);
    }

    // Another title file on a connection of its own, with one page (id 1).
    QSqlDatabase otherTitle(const QString &name)
    {
        // The name must begin with "other", or cleanup() will not remove the connection. If
        // opening fails the closed connection is returned, so callers check isOpen() first. The
        // page made here has the empty text as created_by, which the setters treat as no owner.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(dir->filePath(name + QStringLiteral(".vq")));
        if (!other.open())
            return other;
        QSqlQuery make(other);
        for (const QString &statement : vq::titleTableStatements())
            make.exec(statement);
        make.exec(QStringLiteral("insert into pages(id, doc_id, ord, created_by) values(1, 1, 1, '');"));
        return other;
    }

    QString file() const { return dir->titlePath(); }

private slots:
    void initTestCase()
    {
        // One window serves the whole run: insertEdgeCases() listens to its signal, and the dock
        // and strip tests work on it. Whatever a test changes in it must therefore be undone by
        // that test or by cleanup().
        vq::MainWindow::instance();
    }

    void init()
    {
        // insertSubPage() writes this scale into new pages, where
        // insertSubPageTakesTheNextLetterAndOrd() reads it back.
        vq::prefs.defaultScale = QStringLiteral("1:50");
        openFixture();
    }

    void cleanup()
    {
        // The order matters: the dock goes while the title it shows still exists, the global
        // pointer is cleared before the title is deleted, and the folder goes after the title that
        // has its file open. A null pointer is fine for delete, so tests without a dock, or that
        // closed the title themselves, need no special case.
        delete vq::PreviewDock::existingDock();
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        delete dir;
        dir = nullptr;
        // removeDatabase() requires that nothing uses the connection any more. The QSqlDatabase
        // and QSqlQuery objects are locals of the tests and are gone by the time this runs.
        for (const QString &name : QSqlDatabase::connectionNames()) {
            if (name.startsWith(QLatin1String("other")))
                QSqlDatabase::removeDatabase(name);
        }
    }

    // ---- insertItem

    void insertItemPicksTheBuilderOfTheType_data()
    {
        // The stored values are compared as SQL literals from quote(), which keeps NULL apart from
        // ''. File types get slashes for backslashes, while text keeps them, being content and not
        // a path. The match on ".gif" and on type names is case-sensitive: "a.GIF" is stored
        // without zoom and "Text" is refused.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("inserted");
        QTest::addColumn<QString>("storedType");
        QTest::addColumn<QString>("storedZoom");   // the gif builder alone writes zoom
        QTest::addColumn<QString>("storedSrc");

        QTest::newRow("image") << "image" << "images\\a.png" << true << "image" << "NULL" << "'images/a.png'";
        QTest::newRow("gif") << "image" << "images/a.gif" << true << "image" << "'3:4'" << "'images/a.gif'";
        QTest::newRow("GIF in capitals") << "image" << "images/a.GIF" << true << "image" << "NULL"
                                         << "'images/a.GIF'";
        QTest::newRow("video2") << "video2" << "video/v.mp4" << true << "video2" << "NULL" << "'video/v.mp4'";
        QTest::newRow("videoX") << "videoX" << "video/v.mp4" << true << "videoX" << "NULL" << "'video/v.mp4'";
        QTest::newRow("polyline") << "polyline" << "" << true << "polyline" << "NULL" << "NULL";
        QTest::newRow("game") << "game" << "swf/user_swf/exc0001/g.html" << true << "game" << "NULL"
                              << "'swf/user_swf/exc0001/g.html'";
        QTest::newRow("text keeps backslashes") << "text" << "<p>a\\b</p>" << true << "text" << "NULL"
                                                << "'<p>a\\b</p>'";
        QTest::newRow("Text in capitals") << "Text" << "x" << false << "" << "" << "";
        QTest::newRow("unknown type") << "sound" << "x" << false << "" << "" << "";
        QTest::newRow("empty type") << "" << "x" << false << "" << "" << "";
    }

    void insertItemPicksTheBuilderOfTheType()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(bool, inserted);
        QFETCH(QString, storedType);
        QFETCH(QString, storedZoom);
        QFETCH(QString, storedSrc);
        QVERIFY(title->commitChanges());
        QCOMPARE(title->isModified(), 0);
        const QString before = cell(file(), QStringLiteral("select count(*) from items;"));

        vq::FileItem row = itemRecord(type, src);
        // The zoom is set for each type, so whether it arrives in the row tells which builder ran.
        row.zoom = QStringLiteral("3:4");
        const int id = title->insertItem(row);
        if (!inserted) {
            QCOMPARE(id, -1);
            // Nothing written and nothing marked.
            QCOMPARE(title->isModified(), 0);
            QVERIFY(title->commitChanges());
            QCOMPARE(cell(file(), QStringLiteral("select count(*) from items;")), before);
            return;
        }
        QVERIFY(id > 0);
        QCOMPARE(title->isModified(), 1);
        QVERIFY(title->commitChanges());
        // No page was passed, so pg_id has to be that of the active page, firstPage.
        QCOMPARE(cell(file(), QStringLiteral("select type || '|' || pg_id || '|' || quote(zoom) || '|' || "
                                             "quote(src) from items where id = %1;").arg(id)),
                 QStringLiteral("%1|%2|%3|%4").arg(storedType).arg(firstPage).arg(storedZoom, storedSrc));
    }

    void insertItemSettlesThePage_data()
    {
        QTest::addColumn<int>("pageKind");   // 0 -1, 1 zero, 2 unknown id, 3 the second page, 4 the sub-page
        QTest::addColumn<bool>("onActive");
        QTest::newRow("-1") << 0 << true;
        QTest::newRow("0") << 1 << true;
        QTest::newRow("unknown id") << 2 << true;
        QTest::newRow("another cached page") << 3 << false;
        QTest::newRow("a cached sub-page") << 4 << false;
    }

    void insertItemSettlesThePage()
    {
        QFETCH(int, pageKind);
        QFETCH(bool, onActive);
        // Indexed by pageKind, so the order must match the list beside that column. The first
        // three values name no cached page and fall back to the active page; the last two are kept
        // as asked.
        const int pages[] = {-1, 0, 987654, secondPage, subPage};
        vq::FileItem row = itemRecord(QStringLiteral("rect"));
        const int id = title->insertItem(row, pages[pageKind]);
        QVERIFY(id > 0);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select pg_id from items where id = %1;").arg(id)).toInt(),
                 onActive ? firstPage : pages[pageKind]);
    }

    void insertItemOnAnotherTitle_data()
    {
        // A title given by its connection has no active page to fall back on. Page ids 0, -1 and
        // 2, which the open title would replace with its active page, are refused here with -1,
        // and the file stays empty.
        QTest::addColumn<int>("pageId");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("its page") << 1 << true;
        QTest::newRow("page 0") << 0 << false;
        QTest::newRow("page -1") << -1 << false;
        QTest::newRow("page it lacks") << 2 << false;
    }

    void insertItemOnAnotherTitle()
    {
        QFETCH(int, pageId);
        QFETCH(bool, inserted);
        QSqlDatabase other = otherTitle(QStringLiteral("other-insert"));
        QVERIFY(other.isOpen());
        QVERIFY(title->commitChanges());
        vq::FileItem row = itemRecord(QStringLiteral("audio"), QStringLiteral("audio\\x.mp3"));
        // A sync id that is not empty is stored as given, and its quote character checks that the
        // value is not broken by SQL quoting. An empty one is filled in instead, as
        // insertItemHandsBackANewSyncId() shows.
        QByteArray sync("source-sync'1");
        const int id = title->insertItem(row, pageId, &other, &sync);
        // The open title is neither written nor marked.
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(cell(file(), QStringLiteral("select count(*) from items;")), QStringLiteral("0"));
        QSqlQuery read(other);
        QVERIFY(read.exec(QStringLiteral("select count(*) from items;")) && read.next());
        if (!inserted) {
            QCOMPARE(id, -1);
            QCOMPARE(read.value(0).toInt(), 0);
            return;
        }
        QVERIFY(id > 0);
        QVERIFY(read.exec(QStringLiteral("select pg_id, src, sync_id from items where id = %1;").arg(id)));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toInt(), 1);
        QCOMPARE(read.value(1).toString(), QStringLiteral("audio/x.mp3"));
        QCOMPARE(read.value(2).toString(), QStringLiteral("source-sync'1"));
        other.close();
    }

    void insertItemHandsBackANewSyncId()
    {
        vq::FileItem a = itemRecord(QStringLiteral("note"));
        vq::FileItem b = itemRecord(QStringLiteral("note"));
        QByteArray first;
        QByteArray second;
        const int idA = title->insertItem(a, -1, nullptr, &first);
        const int idB = title->insertItem(b, -1, nullptr, &second);
        QVERIFY(idA > 0 && idB > idA);
        QVERIFY(!first.isEmpty());
        QVERIFY(first != second);
        QVERIFY(title->commitChanges());
        // Sync ids are random characters, blanks and control characters too:
        // compared as the hex of their stored text, which nothing trims.
        const auto storedHex = [this](int id) {
            return cell(file(), QStringLiteral("select hex(sync_id) from items where id = %1;").arg(id));
        };
        // Each byte becomes one Latin-1 character and is stored as UTF-8, so a byte above 7F takes
        // two: E9 is stored as C3A9. Upper case matches the output of SQLite's hex().
        const auto hexOf = [](const QByteArray &syncId) {
            return QString::fromLatin1(QString::fromLatin1(syncId).toUtf8().toHex().toUpper());
        };
        QCOMPARE(storedHex(idA), hexOf(first));
        QCOMPARE(storedHex(idB), hexOf(second));
    }

    void textRowStoresItsColumns_data()
    {
        QTest::addColumn<QString>("src2");
        QTest::newRow("src2 given") << QStringLiteral("0,0,10,12 slovo");
        QTest::newRow("src2 laid out") << QString();
    }

    void textRowStoresItsColumns()
    {
        QFETCH(QString, src2);
        vq::FileItem row = itemRecord(QStringLiteral("text"), QStringLiteral("<p>Tom's \"text\"</p>"));
        // An empty src2 makes the insert lay the text out itself. The quotes in name, src, href
        // and the user name check that values reach the row unchanged. The four snap values are
        // read back joined, so 5, 6, 7 and 8 give 5678, and visible = false is stored as hidden 1.
        row.src2 = src2;
        row.name = QStringLiteral("it's");
        row.locked = true;
        row.visible = false;
        row.home = true;
        row.snapMark = 5;
        row.snapTarget = 6;
        row.snapAccept = QStringLiteral("7");
        row.snapRevoke = QStringLiteral("8");
        row.angle = 33;
        row.href = QStringLiteral("h'ref");
        row.prop = QStringLiteral("p=1");
        row.script = QStringLiteral("q.go();");
        title->setUserOverride(QStringLiteral("o'neil"));
        const int id = title->insertItem(row);
        title->clearUserOverride();
        QVERIFY(id > 0);
        QVERIFY(title->commitChanges());
        // The test calls the same getSrc2() with the item's width, so it checks that the insert
        // uses it with the right arguments, not the layout itself. Quotes are doubled in the
        // expectation below because quote() doubles them.
        const QString expectedSrc2 = src2.isEmpty() ? vq::VarnelFile::getSrc2(30, row.src) : src2;
        QCOMPARE(cell(file(), QStringLiteral(
                     "select quote(src) || '|' || quote(src2) || '|' || name || '|' || locked_by || '|' || "
                     "hidden || '|' || home || '|' || snap_mark || snap_target || snap_accept || snap_revoke "
                     "|| '|' || angle || '|' || href || '|' || prop || '|' || script || '|' || created_by || "
                     "'|' || width || 'x' || height || '|' || layer || '|' || (created_on is not null) "
                     "from items where id = %1;").arg(id)),
                 QStringLiteral("'<p>Tom''s \"text\"</p>'|'%1'|it's|anonymous|1|1|5678|33|h'ref|p=1|q.go();|"
                                "o'neil|30x40|112|1").arg(QString(expectedSrc2).replace(QLatin1Char('\''),
                                                                                  QLatin1String("''"))));
    }

    // What an insert on the open title returns, writes, marks and tells.
    void insertEdgeCases_data()
    {
        // The three results differ in what they leave behind. A refusal, -1, touches nothing. A
        // failed statement, 0, writes no row and tells nobody, but the title and the page are
        // marked by then. A success returns the new id, which is not known beforehand, so 1 merely
        // stands for it.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pageKind");      // 0 -1, 1 zero, 2 unknown id, 3 the second page
        QTest::addColumn<int>("result");        // -1 refused, 0 statement failed, 1 a new id
        QTest::addColumn<QString>("stored");    // type|page of the row read back, "" for none
        QTest::addColumn<QString>("told");      // the window's notice, "" for none

        QTest::newRow("empty type") << "" << "a" << 0 << -1 << "" << "";
        QTest::newRow("Text in capitals") << "Text" << "a" << 0 << -1 << "" << "";
        QTest::newRow("type of no row") << "sound" << "a" << 3 << -1 << "" << "";
        QTest::newRow("text on page -1") << "text" << "a" << 0 << 1 << "text|active" << "";
        QTest::newRow("rect on page 0") << "rect" << "a" << 1 << 1 << "rect|active" << "";
        QTest::newRow("note on a page not in the title") << "note" << "a" << 2 << 1 << "note|active" << "";
        QTest::newRow("video2 on the second page") << "video2" << "a" << 3 << 1 << "video2|second" << "";
        QTest::newRow("jump joins the category lists") << "jump" << "a" << 3 << 1 << "jump|second" << "catLists";
        QTest::newRow("album icon joins its album") << "album" << "a" << 0 << 1 << "album|active"
                                                    << "itemStateChanged";
        QTest::newRow("failing statement, marked all the same") << "rect" << "fail" << 3 << 0 << "" << "";
        QTest::newRow("failing jump tells nobody") << "jump" << "fail" << 3 << 0 << "" << "";
        QTest::newRow("failing text row") << "text" << "fail" << 0 << 0 << "" << "";
    }

    void insertEdgeCases()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(int, pageKind);
        QFETCH(int, result);
        QFETCH(QString, stored);
        QFETCH(QString, told);
        // The default connection is the one the open title writes through. A temp trigger lives in
        // that connection alone, so it makes inserts named 'fail' abort without becoming part of
        // the title file. The abort undoes just that statement and leaves the transaction open.
        QSqlQuery trigger(QSqlDatabase::database());
        QVERIFY(trigger.exec(QStringLiteral("create temp trigger refuse_fail before insert on items "
                                            "when new.name = 'fail' begin select raise(abort, 'no'); end;")));
        QVERIFY(title->commitChanges());
        QCOMPARE(title->isModified(), 0);
        const int pages[] = {-1, 0, 987654, secondPage};
        const int target = pageKind == 3 ? secondPage : firstPage;
        // Both pages start from 0, so afterwards a 1 on the target page can come from the insert
        // alone.
        title->pagesCache().value(firstPage)->previewState = 0;
        title->pagesCache().value(secondPage)->previewState = 0;
        // The counter is static and runs on through the whole program, so the difference is
        // compared and not its value.
        const int catLists = vq::PreviewDock::catListsRefreshCount;
        QSignalSpy announced(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced);

        vq::FileItem row = itemRecord(type, QStringLiteral("5"));
        row.name = name;
        row.albumId = 42;
        const int id = title->insertItem(row, pages[pageKind]);

        if (result == -1) {
            QCOMPARE(id, -1);
            QCOMPARE(title->isModified(), 0);
            QCOMPARE(title->pagesCache().value(firstPage)->previewState, 0);
            QCOMPARE(title->pagesCache().value(secondPage)->previewState, 0);
        } else {
            QCOMPARE(id > 0, result == 1);
            if (result == 0)
                QCOMPARE(id, 0);
            // Marked before the statement, whatever it did.
            QCOMPARE(title->isModified(), 1);
            QCOMPARE(title->pagesCache().value(target)->previewState, 1);
        }
        QCOMPARE(vq::PreviewDock::catListsRefreshCount - catLists, told == QLatin1String("catLists") ? 1 : 0);
        QStringList notices;
        // Each announcement is flattened to its name, the item id and the first value of its list.
        // For the album icon that value is the albumId 42 set on the row.
        for (const QList<QVariant> &signal : qAsConst(announced))
            notices << QStringLiteral("%1 %2 %3").arg(signal.at(0).toString()).arg(signal.at(1).toInt())
                           .arg(signal.at(2).toList().value(0).toString());
        QCOMPARE(notices, told == QLatin1String("itemStateChanged")
                              ? QStringList{QStringLiteral("itemStateChanged %1 42").arg(id)}
                              : QStringList());

        QVERIFY(title->commitChanges());
        QVERIFY(trigger.exec(QStringLiteral("drop trigger temp.refuse_fail;")));
        QString expected;
        if (!stored.isEmpty()) {
            const QStringList parts = stored.split(QLatin1Char('|'));
            expected = parts.at(0) + QLatin1Char('|')
                       + QString::number(parts.at(1) == QLatin1String("second") ? secondPage : firstPage);
        }
        // After a refusal or failure id is -1 or 0, which no row has, so the query gives empty
        // text like the empty expectation. The count then rules out a row under another id.
        QCOMPARE(cell(file(), QStringLiteral("select type || '|' || pg_id from items where id = %1;").arg(id)),
                 expected);
        QCOMPARE(cell(file(), QStringLiteral("select count(*) from items;")), stored.isEmpty() ? "0" : "1");
    }

    // A title another copy holds is open only for reading: an insert is
    // refused with the read-only notice, nothing is marked or written.
    void readOnlyTitleRefusesInserts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("text") << "text";
        QTest::newRow("jump") << "jump";
    }

    void readOnlyTitleRefusesInserts()
    {
        QFETCH(QString, type);
        // Only one title has the default connection at a time.
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        const QString path = dir->filePath(QStringLiteral("held.vq"));
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Držený"), 800, 600));
        // The hash covers the whole file, so equality at the end means that neither opening the
        // title nor the refused insert changed a single byte.
        const QByteArray before = vqtest::fileSha256(path);
        vqtest::SqliteLockHolder other;
        QString seen;
        // BEGIN IMMEDIATE takes SQLite's write lock but still lets others read. The title can
        // therefore be opened and its pages loaded, while writing is out of reach until release().
        QVERIFY2(other.hold(path, QStringLiteral("BEGIN IMMEDIATE;"), 60000, &seen), qPrintable(seen));
        vqtest::ModalAnswerer answerer;
        title = new vq::VarnelFile(path);
        vq::openTitle = title;
        QVERIFY(title->isReadOnly());
        // Opening a held title may bring up a message of its own. The list is emptied here so that
        // the single entry expected below belongs to the insert.
        answerer.clear();
        const int catLists = vq::PreviewDock::catListsRefreshCount;

        vq::FileItem row = itemRecord(type, QStringLiteral("5"));
        // The type is a known one, so the result is 0 and not the -1 of an unknown type. Unlike a
        // failing statement, it leaves the title unmarked.
        QCOMPARE(title->insertItem(row), 0);
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(vq::PreviewDock::catListsRefreshCount, catLists);
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QVERIFY2(answerer.last().text.contains(QStringLiteral("jen pro čtení")), qPrintable(answerer.last().text));

        other.release();
        QCOMPARE(cell(path, QStringLiteral("select count(*) from items;")), QStringLiteral("0"));
        vq::openTitle = nullptr;
        delete title;
        title = nullptr;
        QCOMPARE(vqtest::fileSha256(path), before);
    }

    // ---- newExerciseFolder

    void newExerciseFolderTakesTheNextFreeNumber_data()
    {
        // The next number is one above the highest found in items of type web, game, flash or
        // link. It counts when the path has swf/user_swf/exc in lower case followed by at least
        // four digits and then a separator, so exc12, exc0012a and EXC0070 are ignored. Numbers
        // are padded to four digits but may grow longer: 9999 gives exc10000.
        QTest::addColumn<QStringList>("rows");       // "type|src"
        QTest::addColumn<QStringList>("onDisk");     // folders below swf/ made beforehand
        QTest::addColumn<QString>("expected");

        QTest::newRow("no exercises") << QStringList() << QStringList() << "user_swf/exc0001";
        QTest::newRow("web and game, backslashes")
            << QStringList{"web|swf/user_swf/exc0009/index.html", "game|swf\\user_swf\\exc0012\\a.html"}
            << QStringList() << "user_swf/exc0013";
        QTest::newRow("flash and link count")
            << QStringList{"flash|swf/user_swf/exc0003/f.swf", "link|swf/user_swf/exc0021/x.html"}
            << QStringList() << "user_swf/exc0022";
        QTest::newRow("other types do not count")
            << QStringList{"image|swf/user_swf/exc0050/p.png", "web|swf/user_swf/exc0002/i.html"}
            << QStringList() << "user_swf/exc0003";
        QTest::newRow("names that are no number")
            << QStringList{"web|swf/user_swf/exc12/x", "web|swf/user_swf/excABCD/x", "web|swf/exc0040/x",
                           "web|SWF/USER_SWF/EXC0070/x"}
            << QStringList() << "user_swf/exc0001";
        QTest::newRow("five digits") << QStringList{"web|swf/user_swf/exc9999/x"} << QStringList()
                                     << "user_swf/exc10000";
        QTest::newRow("signs and blanks are no digits")
            << QStringList{"web|swf/user_swf/exc+0012/x", "web|swf/user_swf/exc 0012/x",
                           "web|swf/user_swf/exc0012a/x"}
            << QStringList() << "user_swf/exc0001";
        QTest::newRow("the largest int does not overflow")
            << QStringList{"web|swf/user_swf/exc2147483647/x"} << QStringList() << "user_swf/exc2147483648";
        QTest::newRow("folder without item is passed over")
            << QStringList() << QStringList{"user_swf/exc0001"} << "user_swf/exc0002";
        // Folders on disk do not raise the highest number, they are merely stepped over. From 12
        // in the rows the search tries 13 and 14, which exist, and stops at 15, although 16 exists
        // as well.
        QTest::newRow("several leftovers")
            << QStringList{"web|swf/user_swf/exc0012/a.html"}
            << QStringList{"user_swf/exc0013", "user_swf/exc0014", "user_swf/exc0016"} << "user_swf/exc0015";
    }

    void newExerciseFolderTakesTheNextFreeNumber()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, onDisk);
        QFETCH(QString, expected);
        QSqlDatabase other = otherTitle(QStringLiteral("other-exc"));
        QVERIFY(other.isOpen());
        QSqlQuery insert(other);
        for (const QString &row : rows) {
            const QStringList parts = row.split(QLatin1Char('|'));
            QVERIFY(insert.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                           "values(1, ?, ?, 0, 0, 10, 10, 112);")));
            insert.addBindValue(parts.at(0));
            insert.addBindValue(parts.at(1));
            QVERIFY(insert.exec());
        }
        // Leftover folders hold a file each: nothing of them may go.
        const QString folder = dir->path() + QLatin1Char('/');
        for (const QString &name : onDisk)
            dir->writeFile(QStringLiteral("swf/") + name + QStringLiteral("/keep.txt"), "keep");

        // The rows come from the other title, while the folder searched on disk is that of the
        // open one: the two arguments are independent. The name is returned relative to swf/, and
        // the folder itself is not created.
        QCOMPARE(vq::VarnelFile::newExerciseFolder(folder, &other), expected);
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("swf/") + expected));
        for (const QString &name : onDisk)
            QVERIFY2(QFile::exists(folder + QStringLiteral("swf/") + name + QStringLiteral("/keep.txt")),
                     qPrintable(name));
        other.close();
    }

    // Names for several folders at once are those that one name after
    // another gives when each folder is made before the next is asked for.
    void newExerciseFoldersAreTheNamesOneByOne()
    {
        vq::FileItem row = itemRecord(QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0012/i.html"));
        QVERIFY(title->insertItem(row) > 0);
        const QString folder = dir->path() + QLatin1Char('/');
        for (const char *name : {"exc0014", "exc0016"})
            dir->writeFile(QStringLiteral("swf/user_swf/") + QLatin1String(name) + QStringLiteral("/keep.txt"), "keep");
        // Asked for before the loop creates any folder, as the batch would otherwise step over the
        // very names it is compared with. From 12 in the row, 13 is free, 14 exists, 15 is free,
        // 16 exists, and 17 and 18 follow. Inside the loop mkpath plays the part of the caller who
        // uses each name before asking for the next.
        const QStringList batch = vq::VarnelFile::newExerciseFolders(folder, 4);
        QStringList oneByOne;
        for (int n = 0; n < 4; ++n) {
            oneByOne << vq::VarnelFile::newExerciseFolder(folder);
            QVERIFY(QDir().mkpath(folder + QStringLiteral("swf/") + oneByOne.last()));
        }
        QCOMPARE(batch, (QStringList{QStringLiteral("user_swf/exc0013"), QStringLiteral("user_swf/exc0015"),
                                     QStringLiteral("user_swf/exc0017"), QStringLiteral("user_swf/exc0018")}));
        QCOMPARE(oneByOne, batch);
    }

    void newExerciseFolderReadsTheOpenTitle()
    {
        vq::FileItem row = itemRecord(QStringLiteral("web"), QStringLiteral("swf/user_swf/exc0041/i.html"));
        // Without a connection argument the rows are read through the open title's own connection,
        // which sees changes not yet committed.
        QVERIFY(title->insertItem(row) > 0);
        // Uncommitted rows of the open title count too.
        QCOMPARE(vq::VarnelFile::newExerciseFolder(dir->path() + QLatin1Char('/')),
                 QStringLiteral("user_swf/exc0042"));
        // A file (not a folder) of that name is passed over as well.
        dir->writeFile(QStringLiteral("swf/user_swf/exc0042"), "file");
        // Here the folder is passed without a closing slash, and the result is the same kind of
        // name: both forms are accepted.
        QCOMPARE(vq::VarnelFile::newExerciseFolder(dir->path()), QStringLiteral("user_swf/exc0043"));
        QVERIFY(QFile::exists(dir->filePath(QStringLiteral("swf/user_swf/exc0042"))));
    }

    // ---- createAlbum

    void createAlbumTiesTheItems()
    {
        vq::FileItem a = itemRecord(QStringLiteral("image"), QStringLiteral("images/a.png"));
        vq::FileItem b = itemRecord(QStringLiteral("image"), QStringLiteral("images/b.png"));
        vq::FileItem c = itemRecord(QStringLiteral("image"), QStringLiteral("images/c.png"));
        const int idA = title->insertItem(a);
        const int idB = title->insertItem(b);
        const int idC = title->insertItem(c);
        QVERIFY(title->commitChanges());
        title->setUserOverride(QStringLiteral("d'Artagnan"));
        // Items a and c are listed and b is not, so b's empty album_id shows that the album is
        // tied by id and not to the whole page. The user and album names both contain quotes and
        // have to arrive unchanged.
        const int album = title->createAlbum({idA, idC}, QStringLiteral("Výlet 'A'"), nullptr,
                                             QByteArray("album-sync"));
        title->clearUserOverride();
        QVERIFY(album > 0);
        QCOMPARE(title->isModified(), 1);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select name || '|' || created_by || '|' || sync_id "
                                             "from photo_albums where id = %1;").arg(album)),
                 QStringLiteral("Výlet 'A'|d'Artagnan|album-sync"));
        QCOMPARE(cell(file(), QStringLiteral("select group_concat(id || ':' || ifnull(album_id, '-'), ' ') "
                                             "from (select id, album_id from items order by id);")),
                 QStringLiteral("%1:%4 %2:- %3:%4").arg(idA).arg(idB).arg(idC).arg(album));

        // An empty list still makes the album.
        const int empty = title->createAlbum({}, QString());
        QVERIFY(empty > album);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select quote(name) from photo_albums where id = %1;").arg(empty)),
                 QStringLiteral("''"));
    }

    void createAlbumThatFailsTiesNothing()
    {
        vq::FileItem a = itemRecord(QStringLiteral("image"), QStringLiteral("images/a.png"));
        const int idA = title->insertItem(a);
        QSqlQuery refuse(QSqlDatabase::database());
        // Refusing the album row tests the order of the steps: the items may be tied only once the
        // album has an id. The failure returns 0, and the item stays with a NULL album_id even
        // after the commit.
        QVERIFY(refuse.exec(QStringLiteral("create trigger refuse_album before insert on photo_albums "
                                           "begin select raise(abort, 'refused'); end;")));
        QCOMPARE(title->createAlbum({idA}, QStringLiteral("x")), 0);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select quote(album_id) from items where id = %1;").arg(idA)),
                 QStringLiteral("NULL"));
        QCOMPARE(cell(file(), QStringLiteral("select count(*) from photo_albums;")), QStringLiteral("0"));
    }

    void createAlbumOnAnotherTitle()
    {
        QSqlDatabase other = otherTitle(QStringLiteral("other-album"));
        QVERIFY(other.isOpen());
        QSqlQuery make(other);
        QVERIFY(make.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer) "
                                          "values(7, 1, 'image', 0, 0, 10, 10, 112);")));
        QVERIFY(title->commitChanges());
        // Item 7 exists in the other file alone. Both the album row and the item's album_id must
        // be written there, and the open title gets neither a row nor a mark.
        const int album = title->createAlbum({7}, QStringLiteral("Cizí"), &other);
        QVERIFY(album > 0);
        QCOMPARE(title->isModified(), 0);
        QVERIFY(make.exec(QStringLiteral("select album_id from items where id = 7;")) && make.next());
        QCOMPARE(make.value(0).toInt(), album);
        QCOMPARE(cell(file(), QStringLiteral("select count(*) from photo_albums;")), QStringLiteral("0"));
        other.close();
    }

    // ---- insertSubPage

    void insertSubPageTakesTheNextLetterAndOrd()
    {
        title->setUserOverride(QStringLiteral("autor"));
        // firstPage already has sub-page "a", so the next are "b" and "c", while secondPage starts
        // at "a". The ord goes on from the highest in the title, 4, whatever the master: 5, 6 and
        // 7. A sub-page never becomes a master here, so asking for one leads to its master_id.
        const int b = title->insertSubPage(firstPage);
        // Asked for a sub-page, the new one goes to its master.
        const int c = title->insertSubPage(subPage, nullptr, QByteArray("sub-sync"));
        const int secondA = title->insertSubPage(secondPage);
        title->clearUserOverride();
        QVERIFY(b > 0 && c > b && secondA > c);
        // Cached at once, not made active.
        QCOMPARE(title->pageSub(b), QStringLiteral("b"));
        QCOMPARE(title->pageSub(c), QStringLiteral("c"));
        QCOMPARE(title->pageSub(secondA), QStringLiteral("a"));
        QCOMPARE(title->activePageId(), firstPage);
        QCOMPARE(title->pageOrd(c), 6);
        QCOMPARE(title->pageCount(), 7);
        QVERIFY(title->commitChanges());
        QCOMPARE(vqtest::sqliteLines(file(), QStringLiteral(
                     "select master_id || '|' || ord || '|' || sub || '|' || created_by || '|' || scale "
                     "from pages where id in (%1, %2, %3) order by id;").arg(b).arg(c).arg(secondA)),
                 (QStringList{QStringLiteral("%1|5|b|autor|1:50").arg(firstPage),
                              QStringLiteral("%1|6|c|autor|1:50").arg(firstPage),
                              QStringLiteral("%1|7|a|autor|1:50").arg(secondPage)}));
        QCOMPARE(cell(file(), QStringLiteral("select sync_id from pages where id = %1;").arg(c)),
                 QStringLiteral("sub-sync"));
    }

    void insertSubPageAfterZ()
    {
        QVERIFY(vqtest::sqliteCli(file(), QStringLiteral("select 1;")).ok);
        QSqlQuery query(QSqlDatabase::database());
        // The letter is changed by plain SQL on the open connection, and the next one still
        // follows from it. It is simply the next character code, so after "z" comes "{" and not a
        // second letter.
        QVERIFY(query.exec(QStringLiteral("update pages set sub = 'z' where id = %1;").arg(subPage)));
        const int next = title->insertSubPage(firstPage);
        QVERIFY(next > 0);
        QCOMPARE(title->pageSub(next), QStringLiteral("{"));
    }

    void insertSubPageForAnUncachedPage()
    {
        QVERIFY(title->commitChanges());
        // Unlike insertItem(), which falls back to the active page, an unknown page is refused
        // here with -1, before anything is marked or written.
        QCOMPARE(title->insertSubPage(987654), -1);
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(cell(file(), QStringLiteral("select count(*) from pages;")), QStringLiteral("4"));
    }

    void insertSubPageOnAnotherTitle()
    {
        QSqlDatabase other = otherTitle(QStringLiteral("other-sub"));
        QVERIFY(other.isOpen());
        QVERIFY(title->commitChanges());
        // The other file has one page, with ord 1. The first call gives it sub-page "a" with ord
        // 2; the second passes that sub-page and gets "b" with ord 3 under the same master, page
        // 1. The open title's page count stays at 4, so these pages do not enter its cache.
        const int first = title->insertSubPage(1, &other);
        const int second = title->insertSubPage(first, &other);
        QVERIFY(first > 0 && second > first);
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(title->pageCount(), 4);
        QSqlQuery read(other);
        QVERIFY(read.exec(QStringLiteral("select master_id, ord, sub from pages where id = %1;").arg(second)));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toInt(), 1);
        QCOMPARE(read.value(1).toInt(), 3);
        QCOMPARE(read.value(2).toString(), QStringLiteral("b"));
        other.close();
    }

    // ---- page flags

    void pageSettersWriteAndMirror()
    {
        QVERIFY(title->commitChanges());
        QVERIFY(title->setPageExc(secondPage, true));
        QVERIFY(title->setPageName(secondPage, QStringLiteral("Cvičení 'první'")));
        QVERIFY(title->setPageHidden(secondPage, true));
        // Read before the commit: the setters update the cached page together with the row, so the
        // program shows the change at once.
        QCOMPARE(title->pageExc(secondPage), 1);
        QCOMPARE(title->pageName(secondPage), QStringLiteral("Cvičení 'první'"));
        QVERIFY(title->pagesCache().value(secondPage)->hidden);
        QCOMPARE(title->isModified(), 1);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select exc || '|' || name || '|' || hidden from pages "
                                             "where id = %1;").arg(secondPage)),
                 QStringLiteral("1|Cvičení 'první'|1"));

        QVERIFY(title->setPageExc(secondPage, false));
        QVERIFY(title->setPageHidden(secondPage, false));
        // A null QString is stored as empty text and not as NULL. A page that was never named has
        // NULL, as the foreign page in the next test shows.
        QVERIFY(title->setPageName(secondPage, QString()));
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select exc || '|' || quote(name) || '|' || hidden from pages "
                                             "where id = %1;").arg(secondPage)),
                 QStringLiteral("0|''|0"));
    }

    void pageSettersRefuseAnotherOwnersPage_data()
    {
        QTest::addColumn<int>("setter");
        QTest::newRow("exc") << 0;
        QTest::newRow("name") << 1;
        QTest::newRow("hidden") << 2;
    }

    void pageSettersRefuseAnotherOwnersPage()
    {
        QFETCH(int, setter);
        title->quiet = true;
        QVERIFY(title->commitChanges());
        bool done = true;
        switch (setter) {
        case 0: done = title->setPageExc(foreignPage, true); break;
        case 1: done = title->setPageName(foreignPage, QStringLiteral("x")); break;
        default: done = title->setPageHidden(foreignPage, true); break;
        }
        QVERIFY(!done);
        // The owner check has to come before both the mark and the cache: a refused setter that
        // had already changed the cached page would show a state that the file does not have.
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(title->pageExc(foreignPage), 0);
        QVERIFY(!title->pagesCache().value(foreignPage)->hidden);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select exc || '|' || quote(name) || '|' || hidden from pages "
                                             "where id = %1;").arg(foreignPage)),
                 QStringLiteral("0|NULL|0"));
        // Its owner may.
        title->setUserOverride(QStringLiteral("cizi"));
        QVERIFY(title->setPageExc(foreignPage, true));
        title->clearUserOverride();
    }

    void setPageHiddenNeedsACachedPage()
    {
        QVERIFY(title->commitChanges());
        QVERIFY(!title->setPageHidden(987654, true));
        QCOMPARE(title->isModified(), 0);
    }

    void pageSettersOnAnotherTitle()
    {
        QSqlDatabase other = otherTitle(QStringLiteral("other-pages"));
        QVERIFY(other.isOpen());
        QVERIFY(title->commitChanges());
        // Page 1 of the other file has the id of the open title's first page
        // or not: the open title's cache must stay as it is either way.
        const int cachedExc = title->pageExc(1);
        // These calls are allowed because page 1 of the other file has an empty created_by. Once
        // the owner is 'cizi', the same call is refused, so the owner is read from the given
        // connection.
        QVERIFY(title->setPageExc(1, true, &other));
        QVERIFY(title->setPageName(1, QStringLiteral("Jinde"), &other));
        QVERIFY(title->setPageHidden(1, true, &other));
        QCOMPARE(title->isModified(), 0);
        QCOMPARE(title->pageExc(1), cachedExc);
        QSqlQuery read(other);
        QVERIFY(read.exec(QStringLiteral("select exc, name, hidden from pages where id = 1;")) && read.next());
        QCOMPARE(read.value(0).toInt(), 1);
        QCOMPARE(read.value(1).toString(), QStringLiteral("Jinde"));
        QCOMPARE(read.value(2).toInt(), 1);
        // A page of another owner there is refused.
        QVERIFY(read.exec(QStringLiteral("update pages set created_by = 'cizi' where id = 1;")));
        title->quiet = true;
        QVERIFY(!title->setPageName(1, QStringLiteral("Ne"), &other));
        QVERIFY(read.exec(QStringLiteral("select name from pages where id = 1;")) && read.next());
        QCOMPARE(read.value(0).toString(), QStringLiteral("Jinde"));
        other.close();
    }

    // ---- setItemSrc

    void setItemSrcWritesSrcAndHome_data()
    {
        // storedSrc shows which types are treated as paths: image and audio get slashes, while
        // script and text are content in which a backslash has a meaning. src2 belongs to text
        // alone, so for the other types it has to stay untouched.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("home");
        QTest::addColumn<QString>("storedSrc");
        QTest::addColumn<bool>("writesSrc2");

        QTest::newRow("image with backslashes") << "image" << "images\\user_images\\a.png" << 1
                                                << "images/user_images/a.png" << false;
        QTest::newRow("audio") << "audio" << "audio\\x.mp3" << 0 << "audio/x.mp3" << false;
        QTest::newRow("script keeps backslashes") << "script" << "var a = '\\n';" << 0 << "var a = '\\n';"
                                                  << false;
        QTest::newRow("text") << "text" << "<p>a\\b 'c'</p>" << 1 << "<p>a\\b 'c'</p>" << true;
    }

    void setItemSrcWritesSrcAndHome()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(int, home);
        QFETCH(QString, storedSrc);
        QFETCH(bool, writesSrc2);
        vq::FileItem row = itemRecord(type, QStringLiteral("old"));
        const int id = title->insertItem(row);
        QVERIFY(id > 0);
        QSqlQuery query(QSqlDatabase::database());
        // Set by SQL after the insert, since inserting a text row fills src2 itself. If 'kept' is
        // still there afterwards, setItemSrc() left the column alone; for text it must be replaced
        // by the layout for the stored width, 30.
        QVERIFY(query.exec(QStringLiteral("update items set src2 = 'kept' where id = %1;").arg(id)));
        QVERIFY(title->commitChanges());

        QVERIFY(title->setItemSrc(id, home, src));
        QCOMPARE(title->isModified(), 1);
        QVERIFY(title->commitChanges());
        const QString expectedSrc2 = writesSrc2 ? vq::VarnelFile::getSrc2(30, src) : QStringLiteral("kept");
        QCOMPARE(cell(file(), QStringLiteral("select src || '|' || home || '|' || src2 from items "
                                             "where id = %1;").arg(id)),
                 QStringLiteral("%1|%2|%3").arg(storedSrc).arg(home).arg(expectedSrc2));
    }

    void setItemSrcRefusals()
    {
        vq::FileItem row = itemRecord(QStringLiteral("image"), QStringLiteral("images/a.png"));
        // The item is inserted under another user's name, which is then cleared, so the later
        // calls come from somebody who does not own the row. An id without a row is refused in the
        // same way: false, with no mark.
        title->setUserOverride(QStringLiteral("cizi"));
        const int id = title->insertItem(row);
        title->clearUserOverride();
        QVERIFY(id > 0);
        QVERIFY(title->commitChanges());
        title->quiet = true;
        // Another user's item.
        QString other = QStringLiteral("images/b.png");
        QVERIFY(!title->setItemSrc(id, true, other));
        // No such row.
        QVERIFY(!title->setItemSrc(987654, true, other));
        QCOMPARE(title->isModified(), 0);
        QVERIFY(title->commitChanges());
        QCOMPARE(cell(file(), QStringLiteral("select src || '|' || home from items where id = %1;").arg(id)),
                 QStringLiteral("images/a.png|0"));
    }

    void setItemSrcOnAnotherTitle()
    {
        QSqlDatabase other = otherTitle(QStringLiteral("other-src"));
        QVERIFY(other.isOpen());
        QSqlQuery make(other);
        QVERIFY(make.exec(QStringLiteral("insert into items(id, pg_id, type, src, left, top, width, height, layer) "
                                          "values(5, 1, 'video', 'v', 0, 0, 10, 10, 112);")));
        QVERIFY(title->commitChanges());
        QString src = QStringLiteral("video\\v2.mp4");
        // The type is not passed, so it has to be read from the given connection; being a video,
        // the item gets its backslash turned into a slash.
        QVERIFY(title->setItemSrc(5, true, src, &other));
        QCOMPARE(title->isModified(), 0);
        QVERIFY(make.exec(QStringLiteral("select src, home from items where id = 5;")) && make.next());
        QCOMPARE(make.value(0).toString(), QStringLiteral("video/v2.mp4"));
        QCOMPARE(make.value(1).toInt(), 1);
        other.close();
    }

    // ---- what the window shows of new rows

    void previewDockFollowsNewMediaRows()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        // Without a dock nothing is made.
        QVERIFY(!vq::PreviewDock::mediaTypeShown(QStringLiteral("image")));
        vq::PreviewDock::refreshMedia(QStringLiteral("image"));
        QVERIFY(!vq::PreviewDock::existingDock());

        vq::PreviewDock *dock = vq::PreviewDock::showMediaPreview(window);
        QVERIFY(dock && dock->mediaPreview());
        QCOMPARE(dock->tabWidget()->currentIndex(), 1);
        vq::MediaPreview *media = dock->mediaPreview();
        media->refresh(false);
        // Taken after a refresh, so that the first reading of the empty title is not counted. The
        // insert and refreshMedia() together must then cost exactly one rebuild.
        const int rebuilds = media->rebuildCount();
        vq::FileItem picture = itemRecord(QStringLiteral("image"), QStringLiteral("images/a.png"));
        picture.name = QStringLiteral("Obrázek A");
        // Shown on its page as a symbol: the strip lists it with "Jen ikony".
        picture.prevImg = QStringLiteral("Y");
        const int pictureId = title->insertItem(picture);
        QVERIFY(pictureId > 0);
        vq::PreviewDock::refreshMedia(QStringLiteral("image"));
        // The media tab is current: read again at once.
        QCOMPARE(media->rebuildCount(), rebuilds + 1);
        QCOMPARE(media->entries().size(), 1);
        QCOMPARE(media->entries().first()->id, pictureId);
        QCOMPARE(media->model()->nameWidget(0)->text(), QStringLiteral("Obrázek A"));

        // A type the tab does not show changes nothing.
        QVERIFY(!vq::PreviewDock::mediaTypeShown(QStringLiteral("text")));
        vq::PreviewDock::refreshMedia(QStringLiteral("text"));
        QVERIFY(!vq::PreviewDock::mediaTypeShown(QStringLiteral("audio")));
        vq::PreviewDock::refreshMedia(QStringLiteral("audio"));
        QCOMPARE(media->rebuildCount(), rebuilds + 1);

        // Every type listed; another tab current: the media tab is dropped
        // and built again when shown.
        media->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(3);
        QVERIFY(vq::PreviewDock::mediaTypeShown(QStringLiteral("audio")));
        // From here on media must not be used: refreshMedia() drops the media tab while another
        // tab is current, and the old pointer goes with it. The new preview is fetched from the
        // dock again.
        dock->tabWidget()->setCurrentIndex(2);
        vq::FileItem sound = itemRecord(QStringLiteral("audio"), QStringLiteral("audio/b.mp3"));
        QVERIFY(title->insertItem(sound) > 0);
        vq::PreviewDock::refreshMedia(QStringLiteral("audio"));
        QVERIFY(!dock->mediaPreview());
        dock->tabWidget()->setCurrentIndex(1);
        QVERIFY(dock->mediaPreview());
        // The rebuilt tab is a new widget, so the type list is set once more before counting. The
        // two entries are the picture and the sound.
        dock->mediaPreview()->findChild<QComboBox *>(QStringLiteral("cbType"))->setCurrentIndex(3);
        dock->mediaPreview()->refresh(false);
        QCOMPARE(dock->mediaPreview()->entries().size(), 2);
    }

    void showAlbumShowsItsPicturesFromTheTitleFolderOnly()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::titlecontext::setDocFolder(dir->path(), 0);
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("images"))));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir->filePath(QStringLiteral("images/a.png"))));
        QVERIFY(image.save(dir->filePath(QStringLiteral("outside.png"))));
        vq::FileItem a = itemRecord(QStringLiteral("image"), QStringLiteral("images\\a.png"));
        vq::FileItem out = itemRecord(QStringLiteral("image"), QStringLiteral("images/../../outside.png"));
        vq::FileItem video = itemRecord(QStringLiteral("video"), QStringLiteral("video/v.mp4"));
        const int idA = title->insertItem(a);
        const int idOut = title->insertItem(out);
        const int idVideo = title->insertItem(video);
        QVERIFY(idA > 0 && idOut > 0 && idVideo > 0);
        const int album = title->createAlbum({idA, idOut, idVideo}, QStringLiteral("Výlet"));
        QVERIFY(album > 0);

        vq::PreviewDock *dock = vq::PreviewDock::showAlbum(window, album);
        QVERIFY(dock && dock->albumPreview());
        QCOMPARE(dock->tabWidget()->currentIndex(), 2);
        QCOMPARE(dock->shownAlbumId, album);
        QCOMPARE(dock->shownAlbumTitle, QStringLiteral("Výlet"));
        QCOMPARE(dock->albumPreview()->albumTitle(), QStringLiteral("Výlet"));
        // The members in row order; a picture outside the title folder is
        // not read (its cell stays empty, with no download placeholder), a
        // video shows the video icon.
        const QList<vq::AlbumPreviewData *> &entries = dock->albumPreview()->entries();
        // Each member keeps its entry even when its picture cannot be shown, so the positions
        // match the order of the items and the checks below may use fixed indexes.
        QCOMPARE(entries.size(), 3);
        // Two pictures: their thumbnails come one per tick.
        QVERIFY(vqtest::waitUntil([&]() { return !dock->albumPreview()->isLoadingThumbnails(); }, 60000));
        QCOMPARE(entries.at(0)->id, idA);
        QVERIFY(!entries.at(0)->isMissing());
        QCOMPARE(entries.at(0)->thumbnail()->size(), QSize(40, 30));
        QCOMPARE(entries.at(1)->id, idOut);
        QVERIFY(!entries.at(1)->isMissing());
        // The pointer is set but the image behind it is null, which is how an entry that was
        // handled without a picture differs from one whose thumbnail has not come yet.
        QVERIFY(entries.at(1)->thumbnail() && entries.at(1)->thumbnail()->isNull());
        QCOMPARE(entries.at(2)->id, idVideo);
        QVERIFY(!entries.at(2)->isMissing());
        // The slide show steps through them and wraps around.
        QCOMPARE(vq::PreviewDock::nextAlbumData(idVideo), entries.at(0));
        // With the order a, out, video, the entry after the last is the first, and the one before
        // the first is the last.
        QCOMPARE(vq::PreviewDock::prevAlbumData(idA), entries.at(2));
        // Asked again, the same dock is used.
        QCOMPARE(vq::PreviewDock::showAlbum(window, album), dock);
        // Opening the album started its slide show.
        QVERIFY(vq::SlideShowInstance::isOpen());
        // The window outlives this test, so the slide show has to be closed here, or it would
        // still be open for the next one.
        window->navigPanelObj->leaveSlideShowMode();
        QVERIFY(!vq::SlideShowInstance::isOpen());
    }

    // The page the panel's strip marks is the active page of the open title
    // (its master page for a sub-page); without a title it marks none.
    void stripMarksAPageOfTheOpenTitle()
    {
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::NavigPanel *panel = window->navigPanelObj;
        QVERIFY(panel);
        auto *strip = window->findChild<vq::PageScroll *>(QStringLiteral("pageScroll"));
        QVERIFY(strip);
        QString seen;
        QVERIFY2(vqtest::markStripPage(window, secondPage, &seen), qPrintable(seen));
        QCOMPARE(panel->currentStripPageId(), secondPage);
        // Sub-page "a" has no place of its own in the strip, so its master, firstPage, is marked.
        // followActivePage() is called to bring the panel in line with the new active page.
        QVERIFY(title->setActivePage(subPage) >= 0);
        panel->followActivePage();
        QCOMPARE(panel->currentStripPageId(), firstPage);
        // Only the global pointer is taken away; the title object stays open. It is put back
        // before the test ends, and reload() must then find the page again from the active page
        // alone, without a new mark.
        vq::openTitle = nullptr;
        strip->reload();
        QCOMPARE(panel->currentStripPageId(), -1);
        vq::openTitle = title;
        strip->reload();
        QCOMPARE(panel->currentStripPageId(), firstPage);
        window->hide();
    }
};

// The class has Q_OBJECT and is defined in this .cpp, so the file generated by moc must be
// included here, after the class.
QTEST_MAIN(TestInsertItem)
#include "tst_insertitem.moc"
