// What a web item needs before it shows: its file set of table web_files or
// its whole exercise folder, taken from the title folder, the built-in
// template archive, the local mirror or the documents server (a loopback one
// here, which also answers the web service's folder listing), and what a
// hostile listing or file name can never reach.

#include "AnnouncedIds.h"
#include "LockedFolder.h"
#include "LoopbackHttpServer.h"
#include "NewTitle.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/DownloadGroup.h"
#include "net/NetUtils.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/ResourceZip.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using vq::MainWindow;

namespace {

// sha256sum prints the digest, blanks and then the path, so the first blank-separated field is the
// digest alone. hostileListing() takes it before and after the download to compare the victim's
// content.
QString sha256Of(const QString &path)
{
    QProcess tool;
    tool.start(QStringLiteral("sha256sum"), {path});
    if (!tool.waitForFinished(30000))
        return QStringLiteral("<sha256sum did not end>");
    return QString::fromLatin1(tool.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
}

// With -A, names that begin with a dot are listed too, but not "." and "..". The empty piece after
// the last newline is skipped, so an empty folder gives an empty list.
QStringList listed(const QString &folder)
{
    QProcess tool;
    tool.start(QStringLiteral("ls"), {QStringLiteral("-A"), folder});
    tool.waitForFinished(30000);
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls init() and cleanup()
// around each test function and each of its data rows. A test thus starts with a new title,
// mirror, server and NetUtils, while outer and the main window serve the whole run.
class TestWebItemFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir outer;   // the title folder lies in it, beside the victims
    std::unique_ptr<vqtest::TempTitleDir> title;
    std::unique_ptr<QTemporaryDir> mirror;
    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    std::unique_ptr<vq::NetUtils> net;
    // Records what the main window announces from the end of init() on; refreshed() picks the item
    // ids out of it.
    std::unique_ptr<QSignalSpy> announced;
    // Owned here and deleted in cleanup(). vq::openTitle holds the same pointer in the meantime,
    // so the two have to change together.
    vq::VarnelFile *open = nullptr;
    const QString author = QStringLiteral("autor");
    const QString page = QStringLiteral("swf/ex12/index.html");
    // Serves as the id of the item and also as the id of its row in web_files, which is why
    // ask(webItemId) finds the row that addWebFilesRow() wrote.
    const int webItemId = 12;

    QString folderName() const { return QFileInfo(title->path()).fileName(); }
    QString homeCopy() const { return vq::titlecontext::homeFolderFor(title->path()); }
    // The file is given relative to the title folder, not to the page: with a title folder T,
    // "swf/ex12/a.js" becomes "/documents/T/swf/ex12/a.js".
    QByteArray documents(const QString &file) const
    {
        return "/documents/" + folderName().toUtf8() + '/' + file.toUtf8();
    }
    // The server records the query as part of the path, so a test can look for this whole text in
    // asked(). The slashes of the folder stay unescaped in it.
    QByteArray listingPath() const
    {
        return "/vqws-0.1/folderContRecur?path=" + folderName().toUtf8() + "/swf/ex12";
    }
    QList<QByteArray> asked() const { return server->requestedPaths(); }
    // Text for failure messages, with each path cut to 200 bytes. It is empty when the server was
    // asked for nothing, and several tests compare it for just that.
    QString seen() const
    {
        QStringList paths;
        for (const QByteArray &path : asked())
            paths << QString::fromUtf8(path.left(200));
        return paths.join(QLatin1Char(' '));
    }
    QList<int> refreshed() const { return vqtest::announcedIds(*announced, QStringLiteral("itemFilesChanged")); }

    // With holdAfter 0 the reply waits for server->releaseHeld(). The request is recorded all the
    // same, so a test can examine the running download before it lets the data through.
    void serveHeld(const QString &file, const QByteArray &body = "data")
    {
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = body;
        reply.holdAfter = 0;
        server->setReply(documents(file), reply);
    }
    // The id is fixed and a primary key, so a title can take one such row. A check that fails in
    // here returns from this helper, not from the test that called it.
    void addWebFilesRow(const QString &files, const QString &tmpl, const QString &xml)
    {
        QVERIFY(vqtest::execSql(QStringLiteral("CREATE TABLE IF NOT EXISTS web_files (id INTEGER PRIMARY KEY, "
                                               "files TEXT, tmpl TEXT, xml TEXT)"))
                >= 0);
        QVERIFY(vqtest::execSql(QStringLiteral("INSERT INTO web_files (id, files, tmpl, xml) VALUES (?, ?, ?, ?)"),
                                {webItemId, files, tmpl, xml})
                >= 0);
    }
    // page is const, so the call works on a copy. A result of 0 means that the files are in place,
    // -1 that a download is under way; an itemId of 0 stands for webItemId.
    int ask(int webFilesId, bool skipVideo = false, bool recheck = false, int itemId = 0)
    {
        QString path = page;
        return net->downloadWebFiles(path, author, webFilesId, 0, itemId ? itemId : webItemId, skipVideo, recheck);
    }

private slots:
    void initTestCase()
    {
        // outer was created together with the test object, before the variable changes. Temporary
        // folders made later, the mirror included, lie inside it.
        QVERIFY(outer.isValid());
        // New temporary folders (the title's among them) go into outer.
        qputenv("TMPDIR", outer.path().toLocal8Bit());
        vq::loadPreferences();
        MainWindow::instance();
    }

    void init()
    {
        title.reset(new vqtest::TempTitleDir(QStringLiteral("web")));
        QVERIFY(title->isValid());
        QVERIFY(vqtest::makeTitleFile(title->titlePath(), QStringLiteral("Web"), 800, 600, author));
        // The title file has to be on disk before it is opened here.
        open = new vq::VarnelFile(title->titlePath());
        vq::openTitle = open;
        vq::titlecontext::setDocFolder(title->path(), 0);
        // The item's page is in the title by default. The tests of the folder listing remove it
        // first, and copyFolderFromMirror() relies on its content.
        title->writeFile(page, "<html></html>");
        mirror.reset(new QTemporaryDir);
        server.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(server->listen());
        // Each test has a server of its own, so the address is stored anew before NetUtils is
        // made. Files and folder listings both come from this one server.
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
        vq::settingsStore()->setValue(QStringLiteral("wsHost"), server->url(QString()).toString());
        // This and the list of skipped videos belong to the whole process and would otherwise
        // carry values of one test into the next.
        vq::prefs.localDocRootMirror.clear();
        vq::NetUtils::skippedWebmFiles.clear();
        net.reset(new vq::NetUtils);
        // Connected last, so that nothing announced during the set-up is counted.
        announced.reset(new QSignalSpy(MainWindow::instance(), &MainWindow::itemAnnounced));
    }

    void cleanup()
    {
        // The spy and NetUtils go before the server, so no transfer is left that still uses it.
        announced.reset();
        net.reset();
        server.reset();
        // Cleared before the delete, so that no one reaches the deleted title through the global
        // pointer.
        vq::openTitle = nullptr;
        delete open;
        open = nullptr;
        // The path is derived from title->path(), so this has to come before title.reset(). A home
        // copy that was not made is no error.
        QDir(homeCopy()).removeRecursively();
        vq::titlecontext::setDocFolder(QString(), 0);
        vq::prefs.localDocRootMirror.clear();
        title.reset();
    }

    void fileSetPresent()
    {
        // Names are separated by colons and relative to the page's folder swf/ex12:
        // "../../images/p.png" goes up two levels to images/p.png, "../common/c.css" one level to
        // swf/common/c.css. The xml column adds ex.xml to the same set.
        addWebFilesRow(QStringLiteral("a.js:../../images/p.png:../common/c.css"), QString(),
                       QStringLiteral("ex.xml"));
        for (const char *file : {"swf/ex12/a.js", "images/p.png", "swf/common/c.css", "swf/ex12/ex.xml"})
            title->writeFile(QLatin1String(file), "here");
        QCOMPARE(ask(webItemId), 0);
        // State 0 stands here for no download at all. fileSetMissing() shows the other two: 1
        // while a group runs and -1 once it has ended.
        QCOMPARE(vq::DownloadGroup::stateFor(page, webItemId), 0);
        QCOMPARE(net->pendingDownloadCount(title->path(), true), 0);
        // Leaves the event loop time to send a request that was queued, before the empty record is
        // taken as the result.
        QTest::qWait(50);
        QCOMPARE(seen(), QString());
    }

    void fileSetMissing()
    {
        // "A.JS" is "a.js" again; the fourth name leaves the title folder.
        addWebFilesRow(QStringLiteral("a.js:../../images/p.png:../common/c.css:../../../victim.txt"), QString(),
                       QStringLiteral("ex.xml:A.JS"));
        // Three steps up from swf/ex12 end in outer, beside the title folder. The six names of the
        // row thus come down to these four files.
        const QStringList files{"swf/ex12/a.js", "images/p.png", "swf/common/c.css", "swf/ex12/ex.xml"};
        // Each body is the path of its own file, so data stored under the wrong name shows in the
        // comparison below.
        for (const QString &file : files)
            serveHeld(file, file.toUtf8());
        QCOMPARE(ask(webItemId), -1);
        QCOMPARE(vq::DownloadGroup::stateFor(page, webItemId), 1);
        QList<QByteArray> expected;
        for (const QString &file : files)
            expected << documents(file);
        // The transfers run side by side and their order is not fixed, so both sides are sorted
        // before they are compared.
        auto sortedAsked = [this] {
            QList<QByteArray> paths = asked();
            std::sort(paths.begin(), paths.end());
            return paths;
        };
        std::sort(expected.begin(), expected.end());
        VQ_WAIT_COMPARE(sortedAsked(), expected);
        // Asked again while it runs: nothing new.
        QCOMPARE(ask(webItemId), -1);
        QTest::qWait(50);
        QCOMPARE(sortedAsked(), expected);
        // The bodies are still held, and the item may be refreshed only after its files have
        // arrived.
        QVERIFY(!refreshed().contains(webItemId));
        server->releaseHeld();
        VQ_WAIT_VERIFY(refreshed().contains(webItemId), seen());
        for (const QString &file : files) {
            QFile arrived(title->filePath(file));
            QVERIFY2(arrived.open(QIODevice::ReadOnly), qPrintable(file));
            QCOMPARE(arrived.readAll(), file.toUtf8());
        }
        QVERIFY(!QFileInfo::exists(outer.filePath(QStringLiteral("victim.txt"))));
        // The ended group keeps the state -1, and the next call finds the files in place and
        // answers 0.
        QCOMPARE(vq::DownloadGroup::stateFor(page, webItemId), -1);
        QCOMPARE(ask(webItemId), 0);
    }

    void templateArchive()
    {
        QStringList names;
        // A name that ends in a slash is a folder of the archive; the row can list only files.
        for (const vq::ZipEntryInfo &entry : vq::html5ExcFiles(QStringLiteral("tmpl2")))
            if (!entry.name.endsWith(QLatin1Char('/')))
                names << entry.name;
        // Two names go into the files column and the third into xml, so names.at(2) needs at least
        // three.
        QVERIFY(names.size() >= 3);
        addWebFilesRow(names.mid(0, 2).join(QLatin1Char(':')), QStringLiteral("tmpl2"), names.at(2));
        // The files are unpacked within the call: 0 comes back at once, with no group and no
        // request.
        QCOMPARE(ask(webItemId), 0);
        for (const QString &name : names.mid(0, 3))
            QVERIFY2(QFileInfo(title->filePath(QStringLiteral("swf/ex12/") + name)).isFile(), qPrintable(name));
        QTest::qWait(50);
        QCOMPARE(seen(), QString());
        QCOMPARE(vq::DownloadGroup::stateFor(page, webItemId), 0);
    }

    void localMirror()
    {
        addWebFilesRow(QStringLiteral("a.js:../../images/p.png"), QString(), QString());
        // The mirror holds one folder for each title, named like the title folder. For a title T,
        // images/p.png lies at T/images/p.png under the mirror's root.
        const QString mirrored = mirror->filePath(folderName());
        QVERIFY(!vqtest::writeFileAt(mirrored + QStringLiteral("/swf/ex12/a.js"), "mirror a").isEmpty());
        QVERIFY(!vqtest::writeFileAt(mirrored + QStringLiteral("/images/p.png"), "mirror p").isEmpty());
        vq::prefs.localDocRootMirror = mirror->path();
        QCOMPARE(ask(webItemId), 0);
        QFile copied(title->filePath(QStringLiteral("images/p.png")));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("mirror p"));
        QTest::qWait(50);
        QCOMPARE(seen(), QString());
    }

    void copyFolderFromMirror()
    {
        // Three results are fixed here: 0 while no mirror is set, 1 when the mirror's only file is
        // already in the title, and 7 once there is a new file to copy.
        QCOMPARE(vq::NetUtils::copyFolderFromMirror(title->path(), QStringLiteral("swf/ex12")), 0);
        const QString mirrored = mirror->filePath(folderName() + QStringLiteral("/swf/ex12"));
        QVERIFY(!vqtest::writeFileAt(mirrored + QStringLiteral("/index.html"), "mirror page").isEmpty());
        vq::prefs.localDocRootMirror = mirror->path();
        QCOMPARE(vq::NetUtils::copyFolderFromMirror(title->path(), QStringLiteral("swf/ex12")), 1);
        QVERIFY(!vqtest::writeFileAt(mirrored + QStringLiteral("/img/b.png"), "b").isEmpty());
        // A link in the mirror is not followed.
        QVERIFY(!vqtest::writeFileAt(outer.filePath(QStringLiteral("secret.txt")), "secret").isEmpty());
        QVERIFY(QFile::link(outer.filePath(QStringLiteral("secret.txt")), mirrored + QStringLiteral("/link.txt")));
        // outer also contains the mirror, so a copy that followed this link would come back to its
        // own source.
        QVERIFY(QFile::link(outer.path(), mirrored + QStringLiteral("/linked")));
        QCOMPARE(vq::NetUtils::copyFolderFromMirror(title->path(), QStringLiteral("swf/ex12")), 7);
        QVERIFY(QFileInfo(title->filePath(QStringLiteral("swf/ex12/img/b.png"))).isFile());
        QVERIFY(!QFileInfo::exists(title->filePath(QStringLiteral("swf/ex12/link.txt"))));
        QVERIFY(!QFileInfo::exists(title->filePath(QStringLiteral("swf/ex12/linked"))));
        QFile page(title->filePath(QStringLiteral("swf/ex12/index.html")));
        QVERIFY(page.open(QIODevice::ReadOnly));
        // The title's page keeps its content; a file that is already there is not replaced by
        // "mirror page".
        QCOMPARE(page.readAll(), QByteArray("<html></html>"));
    }

    void parseListing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("lists");
        QTest::addColumn<QStringList>("entries");
        // The first field and the last are not entries. "x;a.js;img/b.png;" splits into "x",
        // "a.js", "img/b.png" and an empty end, which leaves the two in the middle.
        QTest::newRow("two files") << QByteArray("x;a.js;img/b.png;") << true << QStringList{"a.js", "img/b.png"};
        QTest::newRow("last field dropped") << QByteArray("x;a.js;tail") << true << QStringList{"a.js"};
        QTest::newRow("no separator") << QByteArray("x") << false << QStringList();
        // Splits into "x" and an empty end. Nothing lies between them, so this counts as no
        // listing and not as an empty one.
        QTest::newRow("one field") << QByteArray("x;") << false << QStringList();
        // The length is given because the text contains a zero byte: 7 bytes before it, the byte
        // itself and 5 after it make 13. What follows the zero byte is ignored.
        QTest::newRow("up to a zero byte") << QByteArray("x;a.js;\0b.js;", 13) << true << QStringList{"a.js"};
        // Names with a step up, a leading slash, a backslash, an empty part or a "." part are
        // dropped one by one; the listing stays valid for the rest.
        QTest::newRow("hostile") << QByteArray("x;../../../victim.txt;/etc/x;a\\..\\..\\v;a//b;./c;ok.js;\n")
                                 << true << QStringList{"ok.js"};
        // 7 bytes, 4194304 and one more make 4194312, just past 4 MiB. The whole listing is
        // refused then, a.js included.
        QTest::newRow("too large") << QByteArray("x;a.js;") + QByteArray(4 * 1024 * 1024, 'a') + ';' << false
                                   << QStringList();
    }

    void parseListing()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, lists);
        QFETCH(QStringList, entries);
        QStringList got;
        QCOMPARE(vq::NetUtils::parseFolderListing(body, got), lists);
        QCOMPARE(got, entries);
    }

    void folderListing_data()
    {
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QString>("item");            // the item's own file in swf/ex12
        QTest::addColumn<QStringList>("present");     // files of swf/ex12 before
        QTest::addColumn<bool>("skipVideo");
        QTest::addColumn<QStringList>("requested");   // in this order, "" = any order
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QString>("renamedTo");       // where the own file lies while it runs

        QTest::newRow("two files") << QByteArray("x;a.js;img/b.png;") << "index.html" << QStringList() << false
                                   << QStringList{"a.js", "img/b.png"} << false << "";
        QTest::newRow("no separator") << QByteArray("nothing") << "index.html" << QStringList() << false
                                      << QStringList() << false << "";
        // The page is already in the folder, so it is not requested. It lies under the name "0"
        // while the other files arrive.
        QTest::newRow("player page renamed") << QByteArray("x;swfplay.html;a.js;b.js;") << "swfplay.html"
                                             << QStringList{"swfplay.html"} << false << QStringList{"a.js", "b.js"}
                                             << false << "0";
        // The listing has a file "0" of its own, so the page moves to the next free number, "1".
        QTest::newRow("player page renamed past 0")
            << QByteArray("x;swfplay.html;0;b.js;") << "swfplay.html" << QStringList{"swfplay.html"} << false
            << QStringList{"0", "b.js"} << false << "1";
        // Six files against five transfers at a time: the page has to be the one left waiting,
        // which is why this row checks the order.
        QTest::newRow("player page last") << QByteArray("x;swfplay.html;a.js;b.js;c.js;d.js;e.js;") << "swfplay.html"
                                          << QStringList() << false
                                          << QStringList{"a.js", "b.js", "c.js", "d.js", "e.js", "swfplay.html"}
                                          << true << "";
        // The extension counts in either case, as b.F4V shows.
        QTest::newRow("videos skipped") << QByteArray("x;a.flv;b.F4V;c.webm;d.js;") << "index.html"
                                        << QStringList() << true << QStringList{"d.js"} << false << "";
        QTest::newRow("videos only") << QByteArray("x;a.flv;c.webm;") << "index.html" << QStringList() << true
                                     << QStringList() << false << "";
    }

    void folderListing()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QString, item);
        QFETCH(QStringList, present);
        QFETCH(bool, skipVideo);
        QFETCH(QStringList, requested);
        QFETCH(bool, ordered);
        QFETCH(QString, renamedTo);
        // init() put index.html there; the folder is to hold only the files of the present column.
        QFile::remove(title->filePath(page));
        for (const QString &file : present)
            title->writeFile(QStringLiteral("swf/ex12/") + file, "present");
        server->setReply(listingPath(), listing);
        QStringList all = listing.split(';').size() > 1 ? QString::fromLatin1(listing).split(QLatin1Char(';'))
                                                        : QStringList();
        // Names that must not be requested get a reply too, so a wrong request would be served and
        // then show in the record.
        for (const QString &file : all)
            if (!file.isEmpty())
                serveHeld(QStringLiteral("swf/ex12/") + file, file.toUtf8());
        QString path = QStringLiteral("swf/ex12/") + item;
        // A web_files id of 0 leads to the folder listing. The call returns -1 even when the
        // listing turns out empty, because that is known only after the service has answered.
        QCOMPARE(net->downloadWebFiles(path, author, 0, 0, 77, skipVideo, false), -1);
        // A second call while the group runs sends nothing new.
        QString again = path;
        QCOMPARE(net->downloadWebFiles(again, author, 0, 0, 78, skipVideo, false), -1);
        QList<QByteArray> wanted;
        for (const QString &file : requested)
            wanted << documents(QStringLiteral("swf/ex12/") + file);
        // Leaves out the request for the listing itself, which asked() records as well.
        auto files = [this] {
            QList<QByteArray> paths;
            for (const QByteArray &p : asked())
                if (p.startsWith("/documents/"))
                    paths << p;
            return paths;
        };
        // The group is looked up by page and web_files id, here 0. The item ids 77 and 78 play no
        // part in it, so both calls share one group.
        auto done = [&path] { return vq::DownloadGroup::stateFor(path, 0) == -1; };
        if (requested.isEmpty()) {
            VQ_WAIT_VERIFY(done(), seen());
            QCOMPARE(files(), QList<QByteArray>());
        } else {
            if (ordered) {
                // Five transfers run at once; the item's own file has the
                // lower priority and waits for the others.
                VQ_WAIT_VERIFY(files().size() == wanted.size() - 1, seen());
                QVERIFY(!files().contains(wanted.last()));
                // Frees the five that run. The page is requested after that and held in its turn,
                // so the group is still unfinished at the checks below.
                server->releaseHeld();
            }
            VQ_WAIT_VERIFY(files().size() == wanted.size(), seen());
            // A copy, because the last request has to be compared before sorting loses the order.
            QList<QByteArray> got = files();
            if (ordered)
                QCOMPARE(got.last(), wanted.last());
            std::sort(got.begin(), got.end());
            std::sort(wanted.begin(), wanted.end());
            QCOMPARE(got, wanted);
            if (!renamedTo.isEmpty()) {
                QVERIFY(!QFileInfo::exists(title->filePath(QStringLiteral("swf/ex12/") + item)));
                QFile aside(title->filePath(QStringLiteral("swf/ex12/") + renamedTo));
                QVERIFY(aside.open(QIODevice::ReadOnly));
                QCOMPARE(aside.readAll(), QByteArray("present"));
            }
            QVERIFY(!refreshed().contains(77));
            QVERIFY(!done());
            server->releaseHeld();
            VQ_WAIT_VERIFY(done(), seen());
        }
        // Both items wait for the one group, so both are refreshed when the page is there at the
        // end. In the rows with index.html the page does not arrive, and this is passed over.
        if (QFileInfo(title->filePath(path)).isFile())
            VQ_WAIT_VERIFY(refreshed().contains(77) && refreshed().contains(78), seen());
        // The second call joined the running group instead of asking for the listing again.
        QCOMPARE(asked().count(listingPath()), 1);
        if (skipVideo) {
            for (const QByteArray &p : asked())
                QVERIFY2(!p.contains(".flv") && !p.contains(".F4V") && !p.contains(".webm"), p.constData());
            // Cut after its last slash, this gives the prefix of the recorded path; without a
            // slash the prefix is empty. Of the skipped videos only the .webm file is recorded,
            // not the .flv and .F4V ones.
            const QString relative = MainWindow::docRelativePath();
            QCOMPARE(vq::NetUtils::skippedWebmFiles,
                     QStringList{relative.left(relative.lastIndexOf(QLatin1Char('/')) + 1)
                                 + QStringLiteral("swf/ex12/c.webm")});
        }
        if (!renamedTo.isEmpty()) {
            // Back in place; a listed "0" is the downloaded file.
            QFile own(title->filePath(path));
            QVERIFY(own.open(QIODevice::ReadOnly));
            QCOMPARE(own.readAll(), QByteArray("present"));
            QVERIFY(!QFileInfo::exists(title->filePath(QStringLiteral("swf/ex12/") + renamedTo)));
        }
    }

    void hostileListing()
    {
        QFile::remove(title->filePath(page));
        const QStringList victims{outer.filePath(QStringLiteral("victim.txt")), QStringLiteral("/etc/x"),
                                  title->filePath(QStringLiteral("v"))};
        QVERIFY(!vqtest::writeFileAt(victims.at(0), "victim").isEmpty());
        const QString before = sha256Of(victims.at(0));
        server->setReply(listingPath(), QByteArray("x;../../../victim.txt;/etc/x;a\\..\\..\\v;ok.js;"));
        serveHeld(QStringLiteral("swf/ex12/ok.js"));
        // Taken after the victim was written, so any further name beside the title folder makes a
        // difference.
        const QStringList outerBefore = listed(outer.path());
        QString path = QStringLiteral("swf/ex12/index.html");
        QCOMPARE(net->downloadWebFiles(path, author, 0, 0, 77, false, false), -1);
        // Once ok.js is requested, the listing has been read. Without this step the checks below
        // could pass before the other names were even looked at.
        VQ_WAIT_VERIFY(asked().contains(documents(QStringLiteral("swf/ex12/ok.js"))), seen());
        server->releaseHeld();
        VQ_WAIT_VERIFY(vq::DownloadGroup::stateFor(path, 0) == -1, seen());
        QCOMPARE(sha256Of(victims.at(0)), before);
        QVERIFY(!QFileInfo::exists(victims.at(1)));
        QVERIFY(!QFileInfo::exists(victims.at(2)));
        QCOMPARE(listed(outer.path()), outerBefore);
        for (const QByteArray &p : asked())
            QVERIFY2(!p.contains("victim") && !p.contains("etc") && !p.contains('\\'), p.constData());
    }

    // A listing past 4 MiB lists nothing: the group ends without a download.
    void oversizedListing()
    {
        QFile::remove(title->filePath(page));
        server->setReply(listingPath(), QByteArray("x;a.js;") + QByteArray(5 * 1024 * 1024, 'a') + ';');
        // a.js could be served, so its absence from the record shows that it was not requested.
        serveHeld(QStringLiteral("swf/ex12/a.js"));
        QString path = page;
        QCOMPARE(net->downloadWebFiles(path, author, 0, 0, 77, false, false), -1);
        VQ_WAIT_VERIFY(vq::DownloadGroup::stateFor(path, 0) == -1, seen());
        QCOMPARE(asked(), QList<QByteArray>{listingPath()});
    }

    // A folder name with "#", "&" or "%" reaches the service as it is.
    void listingAddressEncoded()
    {
        QFile::remove(title->filePath(page));
        // Unescaped, "#" would end the query, "&" would begin another parameter and "%" an escape.
        // "a#b&c%d" therefore has to arrive as "a%23b%26c%25d", with the slashes left alone.
        QString path = QStringLiteral("swf/a#b&c%d/index.html");
        QCOMPARE(net->downloadWebFiles(path, author, 0, 0, 77, false, false), -1);
        const QByteArray wanted = "/vqws-0.1/folderContRecur?path=" + folderName().toUtf8() + "/swf/a%23b%26c%25d";
        VQ_WAIT_VERIFY(asked().contains(wanted), seen());
    }

    void homeCopyWhenLocked()
    {
        addWebFilesRow(QStringLiteral("a.js"), QString(), QString());
        // The stored mode 1: the home copy backs the title folder.
        vq::titlecontext::setDocFolder(title->path(), 1);
        QCOMPARE(MainWindow::homeModeFor(author), -1);
        serveHeld(QStringLiteral("swf/ex12/a.js"), "to home");
        // Locked after the set-up has written the page into this folder. Where the lock does not
        // take, the test is skipped, since the file would then go to the title.
        vqtest::LockedFolder lock(title->filePath(QStringLiteral("swf/ex12")));
        if (!lock.isLocked())
            QSKIP("the folder cannot be locked here");
        QCOMPARE(ask(webItemId), -1);
        VQ_WAIT_VERIFY(asked().contains(documents(QStringLiteral("swf/ex12/a.js"))), seen());
        // The running download is found again although its target is the home copy.
        QCOMPARE(ask(webItemId), -1);
        server->releaseHeld();
        VQ_WAIT_VERIFY(vq::DownloadGroup::stateFor(page, webItemId) == -1, seen());
        // The home copy has the same layout as the title folder, so the relative path stays
        // swf/ex12/a.js.
        QFile arrived(homeCopy() + QStringLiteral("/swf/ex12/a.js"));
        QVERIFY(arrived.open(QIODevice::ReadOnly));
        QCOMPARE(arrived.readAll(), QByteArray("to home"));
        QVERIFY(!QFileInfo::exists(title->filePath(QStringLiteral("swf/ex12/a.js"))));
    }

    void folderWritableLeavesNothing()
    {
        const QString missing = title->filePath(QStringLiteral("new/deeper"));
        QVERIFY(vq::NetUtils::isFolderWritable(QDir(missing), 5, QStringList()));
        QVERIFY(!QFileInfo::exists(missing));
        // Two levels were missing. Removing the deepest one alone would leave "new" behind, so
        // both are checked.
        QVERIFY(!QFileInfo::exists(title->filePath(QStringLiteral("new"))));
    }
};

// Creates the application object before the test object, so it exists when initTestCase() makes
// the main window.
QTEST_MAIN(TestWebItemFiles)
#include "tst_webitemfiles.moc"
