// The title download engine against loopback documents servers (the server
// and its mirror): a generated title with its files and a workbook, pausing
// and resuming the database, a server that breaks off, databases and media
// files that do not match their manifest, and the modal download.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "NoiseBytes.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "../titledb/SqliteCli.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/Browser.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "titledb/TitleContext.h"
#include "titles/DownloadTitle2.h"
#include "titles/ModalTitleDownload.h"
#include "titles/CommonDocIndex.h"
#include "titles/TitleCatalogTitleDownload.h"
#include "util/Folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QRadioButton>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using vq::TitleCatalogTitleDownload;
using vq::TitleFileEntry;
using vq::TitleFileList;

namespace {

// Gives the 32 lower-case hex digits that a manifest line carries, not the 16 raw bytes of the
// digest.
QByteArray md5Hex(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// Returns the raw digest of a file on the disk, to be compared with another raw digest and not
// with hex text. Comparing digests keeps a mismatch between files of over 10 MB down to 32 bytes.
QByteArray sha256(const QString &path)
{
    return QCryptographicHash::hash(vqtest::readFileAt(path), QCryptographicHash::Sha256);
}

// The list without its media files: only databases are fetched.
TitleFileList bare(TitleFileList list)
{
    // The list came in by value, so the caller's copy keeps its files. Database size, checksum and
    // workbooks stay in the result; a workbook is therefore still fetched.
    list.files.clear();
    return list;
}

// One file of a generated title: its path in the title folder and bytes.
struct ServedFile {
    // Relative to alg/, with forward slashes. The same text serves as the end of the URL, as the
    // name in the manifest and as the local path.
    QByteArray path;
    QByteArray bytes;
};

} // namespace

// The databases and files are generated once in initTestCase() and shared by the tests, so a test
// that needs damaged bytes changes a copy. The servers and the title folders, on the other hand,
// are renewed by init() before each test and each data row, and cleanup() destroys the downloads
// that a test leaves behind.
class TestTitleDownload : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    // Keeps its own request log, so a test can tell which of the two servers was asked for a file.
    std::unique_ptr<vqtest::LoopbackHttpServer> mirror;
    // Generated databases and dumps lie here, outside the documents folders, so they cannot
    // disturb the checks of what a download left behind.
    QTemporaryDir box;
    QByteArray titleBytes;      // alg/alg.vq
    QByteArray workbookBytes;   // algps/algps.vq
    // Tests pick entries by index: 0 index.png, 1 images/a.png, 2 images/b.png, 3 the exercise's
    // page, 4 its script, 5 the video. A new file belongs at the end.
    QList<ServedFile> files;    // of alg/
    // Numbers the file names in box, so that a database or dump is never built on top of one from
    // an earlier call.
    int serial = 0;

    // Callers append "alg/..." directly, so the path has to end in a slash. The documents folder
    // used further down gets its slash from the caller.
    static QString home() { return vq::titlecontext::homeDocumentsDir(); }

    // The database's content as sqlite3 dumps it, without the download type
    // that the download adds.
    QString contentOf(const QByteArray &bytes)
    {
        // The download writes a preference into the title database, so its bytes no longer equal
        // the served ones. Two databases are compared by their SQL dumps instead, which needs the
        // bytes in a file of their own.
        const QString path = box.filePath(QStringLiteral("dump-%1.vq").arg(++serial));
        vqtest::writeFileAt(path, bytes);
        QStringList lines = vqtest::sqliteCli(path, QStringLiteral(".dump")).out.split(QLatin1Char('\n'));
        for (int i = lines.size() - 1; i >= 0; --i)
            if (lines.at(i).contains(QLatin1String("downloadType")))
                lines.removeAt(i);
        return lines.join(QLatin1Char('\n'));
    }

    // A title database whose items use the files: pictures, an exercise
    // folder and a video.
    QByteArray makeDatabase(const QString &name, bool withItems)
    {
        const QString path = box.filePath(QStringLiteral("%1-%2.vq").arg(name).arg(++serial));
        // An empty result reports the failure; initTestCase() refuses to go on with it.
        if (!vqtest::makeTitleFile(path, name, 800, 600))
            return QByteArray();
        if (withItems) {
            // The items name four of the six generated files. The script swf/ex1/a.js is not named
            // by an item, only the page in its folder is, and index.png belongs to the title
            // folder itself. The "if not exists" leaves a web_files table alone that makeTitleFile
            // may have made already.
            const vqtest::CliResult made = vqtest::sqliteCli(
                path, QStringLiteral(
                          "create table if not exists web_files (id INTEGER PRIMARY KEY, files TEXT, tmpl TEXT, "
                          "xml TEXT);"
                          "insert into items(id, pg_id, type, left, top, width, height, layer, src) values"
                          " (1, 1, 'image', 0, 0, 10, 10, 1, 'images/a.png'),"
                          " (2, 1, 'image', 0, 0, 10, 10, 1, 'images/b.png'),"
                          " (3, 1, 'web', 0, 0, 10, 10, 1, 'swf/ex1/swfplay.html'),"
                          " (4, 1, 'video', 0, 0, 10, 10, 1, 'video/v.webm');"));
            if (!made.ok)
                qWarning("sqlite3: %s", qPrintable(made.err));
        }
        return vqtest::readFileAt(path);
    }

    // The manifest of alg with a workbook block for algps.
    QByteArray manifest(bool withWorkbook, const QByteArray &databaseMd5 = QByteArray()) const
    {
        // The head names the database with its folder and size; below it follow lines of path,
        // size and checksum, with paths relative to that folder. The first file thus becomes
        // "index.png 10000001 " and its 32 hex digits. Fields are separated by a single space.
        QByteArray text = "alg/alg.vq 1/" + QByteArray::number(titleBytes.size()) + '\n';
        text += "alg.vq " + QByteArray::number(titleBytes.size()) + ' '
                + (databaseMd5.isEmpty() ? md5Hex(titleBytes) : databaseMd5) + '\n';
        for (const ServedFile &file : files)
            text += file.path + ' ' + QByteArray::number(file.bytes.size()) + ' ' + md5Hex(file.bytes) + '\n';
        if (withWorkbook) {
            // A workbook block repeats the head and the database line, with "PS:" in front of the
            // head. It stands behind the title's own files, so that it does not cut their list in
            // two.
            text += "PS:algps/algps.vq 1/" + QByteArray::number(workbookBytes.size()) + '\n';
            text += "algps.vq " + QByteArray::number(workbookBytes.size()) + ' ' + md5Hex(workbookBytes) + '\n';
        }
        return text;
    }

    // Sends the text through the program's own manifest reader and then puts the title and its
    // workbooks into the home folder, where the tests look for the results. The text itself says
    // nothing about the target folder.
    TitleFileList listOf(const QByteArray &text) const
    {
        // One argument means that the text is parsed. The constructor with a name and a size, used
        // elsewhere here, builds a list by hand.
        TitleFileList list(text);
        list.location = TitleFileList::Home;
        for (TitleFileList &workbook : list.workbooks)
            workbook.location = TitleFileList::Home;
        return list;
    }

    // Sets the reply on the main server only. A test that wants the mirror to answer sets that
    // reply itself.
    void serve(const QByteArray &path, const QByteArray &body)
    {
        server->setReply("/documents/" + path, body);
    }

    // Serves the databases and files but not the manifest alg.files, which the tests of the modal
    // download and of the choice dialog add on their own.
    void serveTitle()
    {
        serve("alg/alg.vq", titleBytes);
        serve("algps/algps.vq", workbookBytes);
        for (const ServedFile &file : files)
            serve("alg/" + file.path, file.bytes);
    }

    // Starts the engine on the list with a fresh ".tmp" beside the title.
    TitleCatalogTitleDownload *start(const TitleFileList &list, const QString &key = QStringLiteral("alg"))
    {
        // The temporary file has a fixed name in alg/, so the lists passed here are for that
        // title. The caller must not delete the returned download: cleanup() does it through
        // destroyAll(), and a later download under the same key does it too.
        QString message;
        QFile *temp = vq::openTitleTempFile(message, home() + QStringLiteral("alg/alg.vq.tmp"), false, nullptr);
        if (!temp)
            qWarning("no temporary file: %s", qPrintable(message));
        return new TitleCatalogTitleDownload(key, temp, list, false, false, false, true);
    }

    // Builds the message for a wait that ran out. The state is a set of flags, hence the hex form:
    // a failed database reads "state 0x1004" followed by the error text.
    static QString seen(const TitleCatalogTitleDownload *download)
    {
        QString error;
        const int state = download->downloadState(&error);
        return QStringLiteral("state 0x%1 %2").arg(state, 0, 16).arg(error);
    }

    // Keeps the order of the requests and any repeats, since one test checks the order and others
    // that a path is missing from the list.
    QStringList asked(const vqtest::LoopbackHttpServer &s) const
    {
        QStringList out;
        for (const QByteArray &p : s.requestedPaths())
            out << QString::fromUtf8(p);
        return out;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void titleComesWholeInPriorityOrder();
    void pausedDatabaseResumesWithRange();
    void mirrorCompletesWhatTheServerBrokeOff();
    void badDatabasesLeaveNothing_data();
    void badDatabasesLeaveNothing();
    void mediaFileWithWrongChecksumNeverLands();
    void cutFileStaysMissingUntilTriedAgain();
    void existingWorkbookIsKept();
    void databasesAndSideFilesNeverComeAsFiles_data();
    void databasesAndSideFilesNeverComeAsFiles();
    void outdatedCopyIsReplacedOnArrival();
    void localFileStaysUntilTheServersCopyIsWhole_data();
    void localFileStaysUntilTheServersCopyIsWhole();
    void itemCounter_data();
    void itemCounter();
    void emptyListEndsAtOnce();
    void quitPauseResumesOnlyItsOwn();
    void clearFolderExceptKeepsOutsideFiles();
    void byteCountTexts_data();
    void byteCountTexts();
    void sizeCaptions_data();
    void sizeCaptions();
    void modalDownloadFetchesTheTitle();
    void modalDownloadNeverWritesThroughALink();
    void modalDownloadRefusesNames_data();
    void modalDownloadRefusesNames();
    void manifestOfAnotherTitleIsRefused();
    void serverPageIsShownWithoutRunningIt();
    void choiceShowsSizes_data();
    void choiceShowsSizes();
    void choiceRefusesAnotherTitle();
    void choiceFindsInstalledWorkbooks_data();
    void choiceFindsInstalledWorkbooks();
    void putOffChoiceFetchesTheChosenPart_data();
    void putOffChoiceFetchesTheChosenPart();
    void fittingKinds_data();
    void fittingKinds();
    void secondDownloadUnderOneKeyReplacesTheFirst();
    void replaceTitleManifest_data();
    void replaceTitleManifest();
    void addWorkbook_data();
    void addWorkbook();
    void folderPending_data();
    void folderPending();
    void stopFilesOfFolderEndsTheFilePhase();
    void closeGuardNamesTheFilePhase();
    void progressTextAlternatesWhileRunning();
    void lowSpaceQuestions_data();
    void lowSpaceQuestions();

private:
    // A list of the home documents folder: the database and its size, and
    // workbooks given as "folder/name.vq" with their sizes.
    static TitleFileList homeList(const QByteArray &name, qint64 size,
                                  const QList<QPair<QByteArray, qint64>> &workbooks = {});
    // Answers the path with its bytes' head and then nothing more.
    void hold(const QByteArray &path, const QByteArray &body);
};

void TestTitleDownload::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(vq::MainWindow::instance());
    QVERIFY(box.isValid());
    // The settings point at loopback servers from the start. init() replaces this first pair
    // before the first test runs.
    server.reset(new vqtest::LoopbackHttpServer);
    mirror.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(server->listen());
    QVERIFY(mirror->listen());
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror->url(QString()).toString());
    titleBytes = makeDatabase(QStringLiteral("Algebra"), true);
    workbookBytes = makeDatabase(QStringLiteral("Algebra PS"), false);
    QVERIFY(!titleBytes.isEmpty());
    QVERIFY(!workbookBytes.isEmpty());
    // Checks the sqlite3 tool itself: if it gave no output, two dumps would both be empty and
    // would compare as equal.
    QVERIFY(contentOf(titleBytes).contains(QLatin1String("CREATE TABLE")));
    // Each file is large enough for the file service to run it alone, so
    // that the server sees them in the order they were queued.
    const int large = 10000001;
    // The sizes run from 10000001 to 10000006 and the second argument differs too, so a mix-up of
    // two files shows in the size as well as in the checksum.
    files = {{"index.png", vqtest::noiseBytes(large, 1)},
             {"images/a.png", vqtest::noiseBytes(large + 1, 2)},
             {"images/b.png", vqtest::noiseBytes(large + 2, 3)},
             {"swf/ex1/swfplay.html", vqtest::noiseBytes(large + 3, 4)},
             {"swf/ex1/a.js", vqtest::noiseBytes(large + 4, 5)},
             {"video/v.webm", vqtest::noiseBytes(large + 5, 6)}};
}

// Runs before each data row as well. New servers start with empty request logs, so a check such as
// "exactly two requests" counts one row only.
void TestTitleDownload::init()
{
    server.reset(new vqtest::LoopbackHttpServer);
    mirror.reset(new vqtest::LoopbackHttpServer);
    QVERIFY(server->listen());
    QVERIFY(mirror->listen());
    // The new servers may listen at other addresses than the ones before, so the settings have to
    // be written again.
    vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
    vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror->url(QString()).toString());
    // A title or workbook left by the previous test would count as installed and change what the
    // next download fetches.
    QVERIFY(vq::removeDirRecursive(home() + QStringLiteral("alg")));
    QVERIFY(vq::removeDirRecursive(home() + QStringLiteral("algps")));
}

// Runs after a failed test too. Downloads left behind must end here, before init() takes away the
// servers they talk to.
void TestTitleDownload::cleanup()
{
    TitleCatalogTitleDownload::destroyAll();
}

void TestTitleDownload::titleComesWholeInPriorityOrder()
{
    serveTitle();
    TitleCatalogTitleDownload *download = start(listOf(manifest(true)));
    // State 0 stands for a finished download with no phase left and no failure flag.
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    QCOMPARE(download->errors(), QStringList());

    QCOMPARE(contentOf(vqtest::readFileAt(home() + QStringLiteral("alg/alg.vq"))), contentOf(titleBytes));
    // The database went in as downloaded, with the download type added.
    const vqtest::CliResult type = vqtest::sqliteCli(home() + QStringLiteral("alg/alg.vq"),
                                                     QStringLiteral("select val from preferences where "
                                                                    "key = 'downloadType';"));
    QCOMPARE(type.out.trimmed(), QStringLiteral("full"));
    for (const ServedFile &file : qAsConst(files)) {
        const QString local = home() + QStringLiteral("alg/") + QString::fromUtf8(file.path);
        QCOMPARE(sha256(local), QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256));
    }
    // The workbook is compared by digest and not by dump: it must arrive unchanged, without the
    // download type that the title database receives.
    QCOMPARE(sha256(home() + QStringLiteral("algps/algps.vq")),
             QCryptographicHash::hash(workbookBytes, QCryptographicHash::Sha256));
    QVERIFY(!QFileInfo::exists(home() + QStringLiteral("alg/alg.vq.tmp")));

    // Database first, the files by their priorities (the exercise's files
    // before its page, the title folder's own, the other folders, videos
    // last), the workbook last.
    const QHash<QString, int> rank{{QStringLiteral("/documents/alg/alg.vq"), 0},
                                   {QStringLiteral("/documents/alg/swf/ex1/a.js"), 1},
                                   {QStringLiteral("/documents/alg/swf/ex1/swfplay.html"), 2},
                                   {QStringLiteral("/documents/alg/index.png"), 3},
                                   {QStringLiteral("/documents/alg/images/a.png"), 5},
                                   {QStringLiteral("/documents/alg/images/b.png"), 5},
                                   {QStringLiteral("/documents/alg/video/v.webm"), 6},
                                   {QStringLiteral("/documents/algps/algps.vq"), 7}};
    const QStringList log = asked(*server);
    QCOMPARE(log.size(), rank.size());
    // Neighbours are compared with <=, so the two pictures of rank 5 may come in either order. The
    // page before its script would give 2 <= 1 and fail.
    for (int i = 1; i < log.size(); ++i)
        QVERIFY2(rank.value(log.at(i - 1), -1) <= rank.value(log.at(i), -1), qPrintable(log.join(QLatin1Char(' '))));
}

void TestTitleDownload::pausedDatabaseResumesWithRange()
{
    vqtest::LoopbackHttpServer::Reply held;
    held.body = titleBytes;
    // The server sends the first 4096 bytes and then goes silent, which gives the pause a partial
    // file that no longer grows.
    held.holdAfter = 4096;
    server->setReply("/documents/alg/alg.vq", held);
    TitleCatalogTitleDownload *download = start(bare(listOf(manifest(false))));
    const QString temp = home() + QStringLiteral("alg/alg.vq.tmp");
    VQ_WAIT_VERIFY(QFileInfo(temp).size() >= 4096, seen(download));
    QVERIFY(download->togglePause());
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Database | TitleCatalogTitleDownload::Paused));
    // The order matters: pause, then drop the silent connection, then offer the whole file.
    // Dropped while the download still ran, the connection would count as broken and the download
    // could turn to the mirror, as the next test shows.
    server->dropHeld();
    serve("alg/alg.vq", titleBytes);
    // Measured while paused, when no more bytes are written. With 4096 bytes on the disk the
    // second request has to carry "bytes=4096-".
    const qint64 partial = QFileInfo(temp).size();
    QVERIFY(download->togglePause());
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    const QList<vqtest::LoopbackHttpServer::Request> &requests = server->requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).headers.value("range"), "bytes=" + QByteArray::number(partial) + '-');
    QCOMPARE(contentOf(vqtest::readFileAt(home() + QStringLiteral("alg/alg.vq"))), contentOf(titleBytes));
}

void TestTitleDownload::mirrorCompletesWhatTheServerBrokeOff()
{
    vqtest::LoopbackHttpServer::Reply cut;
    cut.body = titleBytes;
    // The connection ends after 5000 bytes, while the manifest still announces the full size.
    cut.dropAfter = 5000;
    server->setReply("/documents/alg/alg.vq", cut);
    mirror->setReply("/documents/alg/alg.vq", titleBytes);
    TitleCatalogTitleDownload *download = start(bare(listOf(manifest(false))));
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    QCOMPARE(mirror->requests().size(), 1);
    const QByteArray range = mirror->requests().at(0).headers.value("range");
    // How many of the 5000 bytes had reached the file when the connection broke is not fixed, so
    // no exact offset is demanded. "bytes=0-" would mean that the part already fetched was thrown
    // away.
    QVERIFY2(range.startsWith("bytes=") && range != "bytes=0-", range.constData());
    QCOMPARE(contentOf(vqtest::readFileAt(home() + QStringLiteral("alg/alg.vq"))), contentOf(titleBytes));
}

void TestTitleDownload::badDatabasesLeaveNothing_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("checked");   // the manifest gives size and checksum
    QTest::addColumn<QString>("error");
    const QByteArray page = "<html><head><title>Login</title></head><body>\n<p>Přihlaste se</p></body></html>";
    QByteArray otherBytes = titleBytes;
    // XOR with a value other than zero is sure to change the byte while the length stays the same,
    // so nothing but the checksum can catch this row. The change goes into a copy; titleBytes
    // stays as it is for the other tests.
    otherBytes[otherBytes.size() / 2] = char(otherBytes.at(otherBytes.size() / 2) ^ 0x55);
    QTest::newRow("wrong checksum") << otherBytes << true
                                    << QStringLiteral("Stažená databáze neodpovídá kontrolnímu součtu.");
    QTest::newRow("truncated, checked") << titleBytes.left(titleBytes.size() / 2) << true
                                        << QStringLiteral("Stažená databáze nemá očekávanou velikost.");
    // The same half database as in the row before, but without a checksum: now the attempt to open
    // it is what has to fail, hence the other message.
    QTest::newRow("truncated") << titleBytes.left(titleBytes.size() / 2) << false
                               << QStringLiteral("Staženou databázi se nepodařilo otevřít.");
    // The page differs from the manifest in size and checksum as well. The expected text shows
    // that an HTML page has to be recognised before those are compared, because it gives the user
    // the more useful hint.
    QTest::newRow("html page") << page << true
                               << QStringLiteral("Místo databáze titulu se načetla html stránka. Prosím prověřte "
                                                 "konfiguraci firewallu/proxy.");
}

void TestTitleDownload::badDatabasesLeaveNothing()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, checked);
    QFETCH(QString, error);
    serve("alg/alg.vq", body);
    TitleFileList list = listOf(manifest(false));
    list.files.clear();
    // Clearing the checksum alone is enough: the "truncated" row keeps its size in the list and
    // still expects the message about opening, not the one about the size.
    if (!checked)
        list.md5.clear();
    TitleCatalogTitleDownload *download = start(list);
    VQ_WAIT_VERIFY(download->downloadState() & TitleCatalogTitleDownload::Failed, seen(download));
    QString text;
    QCOMPARE(download->downloadState(&text), 0x1004);
    QCOMPARE(text, error);
    QCOMPARE(download->errorTitle(), QStringLiteral("Chyba stahování databáze titulu"));
    // Neither the database nor the partial ".tmp" file may stay in the folder.
    QCOMPARE(vqtest::filesBelow(home() + QStringLiteral("alg")), QStringList());
}

// A file that differs from its manifest line never lands: the download
// names it and ends not complete, the other files come.
void TestTitleDownload::mediaFileWithWrongChecksumNeverLands()
{
    serveTitle();
    QByteArray bad = files.at(1).bytes;
    // One flipped bit keeps the size equal to the manifest's, so the checksum alone decides.
    bad[10] = char(bad.at(10) ^ 0x01);
    serve("alg/images/a.png", bad);
    TitleCatalogTitleDownload *download = start(listOf(manifest(false)));
    VQ_WAIT_VERIFY(download->downloadState() & TitleCatalogTitleDownload::Failed, seen(download));
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Failed | TitleCatalogTitleDownload::Files));
    const QString local = home() + QStringLiteral("alg/images/a.png");
    QVERIFY(!QFileInfo::exists(local));
    // The order is part of the check: first the message about the single file, then the summary
    // that names what is missing.
    QCOMPARE(download->errors(),
             (QStringList{QStringLiteral("Stažený soubor %1 neodpovídá kontrolnímu součtu a nebyl uložen.")
                              .arg(QDir::toNativeSeparators(QDir::cleanPath(local))),
                          QStringLiteral("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: "
                                         "images/a.png. Stahování zkuste znovu.")}));
    // Read directly after the failure was seen. The download may therefore report Failed only when
    // the remaining files have been dealt with, not at the first bad one.
    QCOMPARE(sha256(home() + QStringLiteral("alg/images/b.png")),
             QCryptographicHash::hash(files.at(2).bytes, QCryptographicHash::Sha256));
}

// A file that the server cuts short is not reported as downloaded: it
// stays in the missing list, the download ends failed with a text that
// says so, and a second download of what is missing completes the title.
void TestTitleDownload::cutFileStaysMissingUntilTriedAgain()
{
    serveTitle();
    const ServedFile &picture = files.at(1);
    // Guards the index used above: if the generated files were reordered, the test would stop here
    // and not cut some other file.
    QCOMPARE(picture.path, QByteArray("images/a.png"));
    vqtest::LoopbackHttpServer::Reply cut;
    cut.body = picture.bytes;
    cut.dropAfter = 70000;
    // Only the main server gets a reply for this path. The mirror is given no copy that could
    // complete the file.
    server->setReply("/documents/alg/images/a.png", cut);
    TitleCatalogTitleDownload *download = start(listOf(manifest(false)));
    // Compares with the plain phase values, so the wait ends as soon as a flag such as Failed is
    // added, or when the state becomes 0. The exact state is checked afterwards, which gives a
    // clearer message than a wait that runs out.
    VQ_WAIT_VERIFY(download->downloadState() != TitleCatalogTitleDownload::Files
                       && download->downloadState() != TitleCatalogTitleDownload::Database,
                   seen(download));
    QString error;
    QCOMPARE(download->downloadState(&error), int(TitleCatalogTitleDownload::Failed | TitleCatalogTitleDownload::Files));
    const QString expected = QStringLiteral("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: images/a.png. "
                                            "Stahování zkuste znovu.");
    QCOMPARE(error, expected);
    QCOMPARE(download->statusTitle(), expected);
    QCOMPARE(download->errorTitle(), QStringLiteral("Stahování nebylo dokončeno"));
    QCOMPARE(download->errors(), QStringList{expected});
    const QString local = home() + QStringLiteral("alg/images/a.png");
    QVERIFY(!QFileInfo::exists(local));
    QVERIFY(QFileInfo::exists(home() + QStringLiteral("alg/images/b.png")));
    QVERIFY(QFileInfo::exists(home() + QStringLiteral("alg/alg.vq")));
    // What remains is itself a list that can be downloaded: size 0 says that the database is done,
    // and the one file left is the one that was cut.
    const TitleFileList rest = download->currentManifest();
    QCOMPARE(rest.size, qint64(0));
    QCOMPARE(rest.files.size(), 1);
    QCOMPARE(rest.files.first().path, picture.path);

    // Tried again (the failure is no reason to refuse the file now).
    serve("alg/images/a.png", picture.bytes);
    // No temporary file is needed, as the database is already installed. The new download takes
    // over the key "alg", which deletes the old one, so download must not be used from here on.
    auto *again = new TitleCatalogTitleDownload(QStringLiteral("alg"), nullptr, rest, false, false, false, true);
    VQ_WAIT_VERIFY(again->downloadState() == 0, seen(again));
    QCOMPARE(again->errors(), QStringList());
    QCOMPARE(sha256(local), QCryptographicHash::hash(picture.bytes, QCryptographicHash::Sha256));
}

void TestTitleDownload::existingWorkbookIsKept()
{
    serveTitle();
    const QString workbook = home() + QStringLiteral("algps/algps.vq");
    // The content is not even a database, so any overwriting by the served workbook would be
    // noticed.
    QVERIFY(!vqtest::writeFileAt(workbook, "mine").isEmpty());
    TitleCatalogTitleDownload *download = start(bare(listOf(manifest(true))));
    // The download ends with state 0 although a message follows: a workbook that already exists is
    // reported but does not make the download fail.
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    QCOMPARE(vqtest::readFileAt(workbook), QByteArray("mine"));
    QCOMPARE(download->errors(),
             QStringList{QStringLiteral("Pracovní sešit %1 už existuje.")
                             .arg(QDir::toNativeSeparators(QDir::cleanPath(workbook)))});
    QVERIFY(!asked(*server).contains(QStringLiteral("/documents/algps/algps.vq")));
}

// The rows vary the ending, the letter case and the depth: "ALG.VQ-WAL" must be refused like a
// lower-case name, and "images/old.vq" like one directly in the title folder.
void TestTitleDownload::databasesAndSideFilesNeverComeAsFiles_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("journal of another title") << QByteArray("kniha9.vq-journal");
    QTest::newRow("journal of the title") << QByteArray("alg.vq-journal");
    QTest::newRow("list older runs kept beside the title") << QByteArray("alg.vq-files");
    QTest::newRow("write-ahead log in capitals") << QByteArray("ALG.VQ-WAL");
    QTest::newRow("shared memory in a folder") << QByteArray("sub/t.vq-shm");
    QTest::newRow("workbook") << QByteArray("alg_PS.vq");
    QTest::newRow("title in a folder") << QByteArray("images/old.vq");
}

// The installed title's file phase, with a list that holds what no manifest
// may deliver (a list made elsewhere than the manifest reader): the name is
// refused, never asked for and never written, the other file comes.
void TestTitleDownload::databasesAndSideFilesNeverComeAsFiles()
{
    QFETCH(QByteArray, path);
    const QString title = home() + QStringLiteral("alg/alg.vq");
    QVERIFY(!vqtest::writeFileAt(title, titleBytes).isEmpty());
    const QByteArray small = "small picture";
    serve("alg/images/small.png", small);
    serve("alg/" + path, "crafted");
    TitleFileList list = bare(listOf(manifest(false)));
    // Size 0 marks the database as present, so the download goes straight to the files.
    list.size = 0;
    TitleFileEntry picture;
    picture.path = "images/small.png";
    picture.size = small.size();
    picture.md5 = md5Hex(small);
    TitleFileEntry crafted;
    crafted.path = path;
    // Size and checksum match the served text of 7 bytes, which leaves the name as the only reason
    // to refuse the file.
    crafted.size = 7;
    crafted.md5 = md5Hex("crafted");
    list.files = {picture, crafted};

    TitleCatalogTitleDownload *download = start(list);
    // A refused name leaves a message but no failure. The state still has to reach 0, as the other
    // file arrives.
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    QCOMPARE(vqtest::readFileAt(home() + QStringLiteral("alg/images/small.png")), small);
    const QString local = home() + QStringLiteral("alg/") + QString::fromUtf8(path);
    QVERIFY2(!QFileInfo::exists(local), qPrintable(local));
    QVERIFY(!asked(*server).contains(QStringLiteral("/documents/alg/") + QString::fromUtf8(path)));
    QCOMPARE(download->errors(),
             QStringList{QStringLiteral("Soubor %1 titulu má neplatný název.").arg(QString::fromUtf8(path))});
    // The installed database must have the same content as before, whatever side file the list
    // tried to place next to it.
    QCOMPARE(contentOf(vqtest::readFileAt(title)), contentOf(titleBytes));
}

// An upgrade leaves the outdated copy that a row shows in place until the
// new one has arrived whole: the download then replaces it.
void TestTitleDownload::outdatedCopyIsReplacedOnArrival()
{
    const QString title = home() + QStringLiteral("alg/alg.vq");
    QVERIFY(!vqtest::writeFileAt(title, titleBytes).isEmpty());
    const QString local = home() + QStringLiteral("alg/images/a.png");
    const QByteArray old = "the old copy";
    QVERIFY(!vqtest::writeFileAt(local, old).isEmpty());
    const QByteArray fresh = "the update's copy";
    serve("alg/images/a.png", fresh);
    TitleFileList list = bare(listOf(manifest(false)));
    list.size = 0;
    TitleFileEntry picture;
    picture.path = "images/a.png";
    picture.size = fresh.size();
    picture.md5 = md5Hex(fresh);
    // Marks the entry as one whose local copy is known to be outdated and is to be replaced.
    picture.replacesLocal = true;
    list.files = {picture};

    TitleCatalogTitleDownload *download = start(list);
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    QCOMPARE(vqtest::readFileAt(local), fresh);
    QVERIFY2(download->errors().isEmpty(), qPrintable(download->errors().join(QLatin1Char('\n'))));
    // Hidden files are counted too, so a temporary or backup copy left in the folder would make
    // the number larger than 1.
    QVERIFY(QDir(home() + QStringLiteral("alg/images")).entryList(QDir::Files | QDir::Hidden).size() == 1);
}

// One row replaces the local file; the other four stand for different ways in which the server's
// copy can fail to arrive whole.
void TestTitleDownload::localFileStaysUntilTheServersCopyIsWhole_data()
{
    QTest::addColumn<QString>("server");    // "whole", "wrong checksum", "cut", "reset", "missing"
    QTest::addColumn<bool>("replaced");     // the server's copy is what lies there afterwards
    QTest::newRow("whole and right") << QStringLiteral("whole") << true;
    QTest::newRow("wrong checksum") << QStringLiteral("wrong checksum") << false;
    QTest::newRow("cut short") << QStringLiteral("cut") << false;
    QTest::newRow("reset before the body") << QStringLiteral("reset") << false;
    QTest::newRow("missing on the server") << QStringLiteral("missing") << false;
}

// An installed title whose own picture differs from the server's: the
// local file stays as it is until the server's copy has arrived whole and
// passed its checksum, and then the name is taken over in one rename (the
// old file, still reachable through a second link, is never written into).
// A copy that does not come, or comes wrong, leaves the local file byte
// for byte, nothing beside it, and the download not complete.
void TestTitleDownload::localFileStaysUntilTheServersCopyIsWhole()
{
    // This local variable hides the member of the same name, which is why the code below writes
    // this->server for the loopback server.
    QFETCH(QString, server);
    QFETCH(bool, replaced);
    const QString folder = home() + QStringLiteral("alg");
    const QString title = folder + QStringLiteral("/alg.vq");
    QVERIFY(!vqtest::writeFileAt(title, titleBytes).isEmpty());
    const QString local = folder + QStringLiteral("/images/own.png");
    const QByteArray own = vqtest::noiseBytes(150000, 21);
    QVERIFY(!vqtest::writeFileAt(local, own).isEmpty());
    // The second name lies outside the title folder, so the later list of that folder does not
    // include it. It is still below home(), as a hard link cannot cross file systems.
    const QString before = home() + QStringLiteral("own-before.png");
    QFile::remove(before);
    // Both names now lead to the same file. Bytes written into it would show under either name,
    // while a rename over local leaves the old content reachable through before. link() fails if
    // the name exists, hence the removal above.
    QCOMPARE(::link(QFile::encodeName(local).constData(), QFile::encodeName(before).constData()), 0);
    struct stat ownStatus;
    QCOMPARE(::stat(QFile::encodeName(local).constData(), &ownStatus), 0);

    const QByteArray fresh = vqtest::noiseBytes(200000, 22);
    vqtest::LoopbackHttpServer::Reply reply;
    reply.body = fresh;
    // The length stays the same, so this row gets past a size check and is stopped by the
    // checksum.
    if (server == QLatin1String("wrong checksum"))
        reply.body[100000] = char(fresh.at(100000) ^ 0x20);
    if (server == QLatin1String("cut"))
        reply.dropAfter = 70000;
    // Zero is a real setting here: the connection ends before the first byte of the body. Left
    // unset, as in the row "whole", the reply comes complete.
    if (server == QLatin1String("reset"))
        reply.dropAfter = 0;
    if (server == QLatin1String("missing")) {
        reply.status = 404;
        reply.body = "not here";
    }
    this->server->setReply("/documents/alg/images/own.png", reply);
    // In the rows that cut, reset or miss the file, the mirror answers in the same way, so it
    // cannot rescue the download. The other two rows get their complete reply from the main
    // server.
    if (server != QLatin1String("whole") && server != QLatin1String("wrong checksum"))
        mirror->setReply("/documents/alg/images/own.png", reply);

    TitleFileList list = bare(listOf(manifest(false)));
    list.size = 0;
    TitleFileEntry entry;
    entry.path = "images/own.png";
    entry.size = fresh.size();
    entry.md5 = md5Hex(fresh);
    list.files = {entry};
    auto *download = new TitleCatalogTitleDownload(QStringLiteral("alg"), nullptr, list, false, false, false, true);
    // Either end is accepted, since the row decides which one is right. Waiting for just one would
    // let the other show up as nothing but a timeout.
    VQ_WAIT_VERIFY(download->downloadState() == 0 || (download->downloadState() & TitleCatalogTitleDownload::Failed),
                   seen(download));
    QVERIFY2(asked(*this->server).contains(QStringLiteral("/documents/alg/images/own.png")),
             qPrintable(asked(*this->server).join(QLatin1Char(' '))));

    // Nothing but the title and its picture lies in the folder.
    QCOMPARE(vqtest::filesBelow(folder), (QStringList{QStringLiteral("alg.vq"), QStringLiteral("images/own.png")}));
    QCOMPARE(vqtest::readFileAt(title), titleBytes);
    // Holds in all the rows: the old file was never written into, even where its name now belongs
    // to the new copy.
    QCOMPARE(vqtest::readFileAt(before), own);
    QFile::remove(before);
    if (replaced) {
        QCOMPARE(download->downloadState(), 0);
        QCOMPARE(download->errors(), QStringList());
        QCOMPARE(vqtest::readFileAt(local), fresh);
        struct stat status;
        QCOMPARE(::stat(QFile::encodeName(local).constData(), &status), 0);
        // A different inode proves that the name was taken over by a new file. The second link
        // kept the old inode in use during the download, so its number could not be given to the
        // new file.
        QVERIFY(status.st_ino != ownStatus.st_ino);
        return;
    }
    QCOMPARE(vqtest::readFileAt(local), own);
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(local).constData(), &status), 0);
    // The same inode shows that the local file was neither moved aside and copied back nor written
    // anew with equal bytes.
    QCOMPARE(status.st_ino, ownStatus.st_ino);
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Failed | TitleCatalogTitleDownload::Files));
    QCOMPARE(download->errorTitle(), QStringLiteral("Stahování nebylo dokončeno"));
    QStringList errors;
    // Only a copy that arrived and was rejected has a message of its own. The other failing rows
    // have just the summary.
    if (server == QLatin1String("wrong checksum"))
        errors << QStringLiteral("Stažený soubor %1 neodpovídá kontrolnímu součtu a nebyl uložen.")
                      .arg(QDir::toNativeSeparators(QDir::cleanPath(local)));
    errors << QStringLiteral("Stahování titulu nebylo dokončeno, nepodařilo se stáhnout: images/own.png. "
                             "Stahování zkuste znovu.");
    QCOMPARE(download->errors(), errors);
    // The file is still listed as missing, so a later download can ask for it again.
    const TitleFileList rest = download->currentManifest();
    QCOMPARE(rest.files.size(), 1);
    QCOMPARE(rest.files.first().path, entry.path);
}

// The text is the number of finished items plus one, over the number of items with something to do
// or done: a title with one finished workbook gives 1 + 1 = 2 of 2. With one item in all the text
// is empty, and a title that has nothing to fetch is not counted.
void TestTitleDownload::itemCounter_data()
{
    QTest::addColumn<bool>("titleHasNothing");
    QTest::addColumn<int>("workbooks");
    QTest::addColumn<int>("finished");
    QTest::addColumn<QString>("text");
    QTest::newRow("title alone") << false << 0 << 0 << QString();
    QTest::newRow("title and a workbook") << false << 1 << 0 << QStringLiteral("1/2");
    QTest::newRow("workbook finished") << false << 1 << 1 << QStringLiteral("2/2");
    QTest::newRow("two workbooks, no title") << true << 2 << 0 << QStringLiteral("1/2");
    QTest::newRow("second of two") << true << 2 << 1 << QStringLiteral("2/2");
    QTest::newRow("one workbook, no title") << true << 1 << 0 << QString();
}

void TestTitleDownload::itemCounter()
{
    QFETCH(bool, titleHasNothing);
    QFETCH(int, workbooks);
    QFETCH(int, finished);
    QFETCH(QString, text);
    // A download paused at once in its first database keeps its counts.
    TitleFileList list(QByteArray("alg/alg.vq"), titleHasNothing ? 0 : 1000);
    for (int i = 0; i < workbooks; ++i) {
        // Size 0 makes a workbook finished. With two workbooks and one finished, wb0 gets 0 and
        // wb1 gets 1000.
        TitleFileList workbook(QByteArray("wb") + QByteArray::number(i) + "/w.vq", i < finished ? 0 : 1000);
        list.workbooks.append(workbook);
    }
    vqtest::LoopbackHttpServer::Reply held;
    held.body = vqtest::noiseBytes(5000);
    // Not a single byte of the body is sent, so no item can finish and shift the count.
    held.holdAfter = 0;
    server->setReply("/documents/alg/alg.vq", held);
    for (int i = 0; i < workbooks; ++i)
        server->setReply("/documents/wb" + QByteArray::number(i) + "/w.vq", held);
    TitleCatalogTitleDownload *download = start(list);
    // Read straight after the start, without a wait: the counts come from the list and not from
    // progress.
    QCOMPARE(download->itemCounterText(), text);
    server->dropHeld();
}

void TestTitleDownload::emptyListEndsAtOnce()
{
    TitleFileList list(QByteArray("alg/alg.vq"), 0);
    // Neither a database nor files nor workbooks are left to fetch, so there is no temporary file
    // to pass.
    auto *download = new TitleCatalogTitleDownload(QStringLiteral("alg"), nullptr, list, false, false, false, false);
    QCOMPARE(download->downloadState(), 0);
    QCOMPARE(download->statusTitle(), QString());
    // The queued end shows nothing: no title was announced, no errors.
    QSignalSpy changed(download, &TitleCatalogTitleDownload::changed);
    // The spy is connected only after the constructor has returned and still has to see the
    // signal. The end must therefore be announced later, from the event loop, so that whoever
    // creates a download has time to connect.
    VQ_WAIT_VERIFY(changed.count() > 0, QString::number(changed.count()));
    QCOMPARE(vq::prompts::dialogStack.size(), 0);
}

void TestTitleDownload::quitPauseResumesOnlyItsOwn()
{
    vqtest::LoopbackHttpServer::Reply held;
    held.body = titleBytes;
    // Both downloads stay in their database phase, as no content arrives while the states are
    // compared.
    held.holdAfter = 0;
    server->setReply("/documents/alg/alg.vq", held);
    server->setReply("/documents/geo/geo.vq", held);
    TitleCatalogTitleDownload *running = start(bare(listOf(manifest(false))));
    QString message;
    TitleFileList geo(QByteArray("geo/geo.vq"), 1000);
    auto *paused = new TitleCatalogTitleDownload(
        QStringLiteral("geo"), vq::openTitleTempFile(message, home() + QStringLiteral("geo/geo.vq.tmp"), false, nullptr),
        geo, false, false, false, true);
    // This pause is made by hand before the program wants to quit. The resume at the end must
    // leave it in place.
    QVERIFY(paused->togglePause());
    QCOMPARE(TitleCatalogTitleDownload::activityFlags(), 0x300);
    // Pauses what is still running. When the quit is called off, resumeAfterQuit() has to start
    // exactly those downloads again, which means that the engine must remember whose pause was its
    // own.
    TitleCatalogTitleDownload::pauseAllForQuit();
    QCOMPARE(running->downloadState(), int(TitleCatalogTitleDownload::Database | TitleCatalogTitleDownload::Paused));
    TitleCatalogTitleDownload::resumeAfterQuit();
    QCOMPARE(running->downloadState(), int(TitleCatalogTitleDownload::Database));
    QCOMPARE(paused->downloadState(), int(TitleCatalogTitleDownload::Database | TitleCatalogTitleDownload::Paused));
    server->dropHeld();
    QVERIFY(vq::removeDirRecursive(home() + QStringLiteral("geo")) || true);
}

void TestTitleDownload::clearFolderExceptKeepsOutsideFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("title"));
    const QString outside = dir.filePath(QStringLiteral("outside"));
    // A plain file, a file in a subfolder and two symbolic links lie beside the title. The links
    // lead outside the folder.
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/title.vq"), "db").isEmpty());
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/old.txt"), "x").isEmpty());
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/images/a.png"), "x").isEmpty());
    QVERIFY(!vqtest::writeFileAt(outside + QStringLiteral("/keep.txt"), "keep").isEmpty());
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/linked")));
    QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), folder + QStringLiteral("/file-link")));
    // The links themselves have to go, but they must not be followed: clearing through "linked"
    // would delete keep.txt outside.
    vq::clearFolderExcept(folder, QStringLiteral("title.vq"));
    QCOMPARE(vqtest::filesBelow(folder), QStringList{QStringLiteral("title.vq")});
    QCOMPARE(vqtest::readFileAt(outside + QStringLiteral("/keep.txt")), QByteArray("keep"));
}

// A unit is used from 2000 of the smaller one upwards, where 1 KB is 1000 B, and the number is
// rounded to the nearest whole.
void TestTitleDownload::byteCountTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("2000000") << qint64(2000000) << QStringLiteral("2 MB");
    // One byte below the limit the text stays in KB, and 1999.999 is rounded up, which gives "2000
    // KB" and not "2 MB".
    QTest::newRow("1999999") << qint64(1999999) << QStringLiteral("2000 KB");
    QTest::newRow("2000") << qint64(2000) << QStringLiteral("2 KB");
    QTest::newRow("1999") << qint64(1999) << QStringLiteral("1999 B");
    // 2.5 is rounded up to 3.
    QTest::newRow("2500000") << qint64(2500000) << QStringLiteral("3 MB");
}

void TestTitleDownload::byteCountTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(vq::DownloadTitle2::byteCountText(bytes), text);
}

// The remaining size has three cases: 0 means complete, a positive number is what is still to be
// fetched, and -1 means that nothing is there yet, so only the total is shown. The two leading
// spaces belong to the text, because it is appended to a label.
void TestTitleDownload::sizeCaptions_data()
{
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("remaining");
    QTest::addColumn<QString>("text");
    QTest::newRow("all present") << qint64(2000000) << qint64(0) << QStringLiteral("  2 MB  (staženo kompletně)");
    QTest::newRow("part missing") << qint64(2000000) << qint64(3000)
                                  << QStringLiteral("  2 MB  (zbývá stáhnout 3 KB)");
    QTest::newRow("nothing present") << qint64(1500) << qint64(-1) << QStringLiteral("  1500 B");
}

void TestTitleDownload::sizeCaptions()
{
    QFETCH(qint64, total);
    QFETCH(qint64, remaining);
    QFETCH(QString, text);
    QCOMPARE(vq::DownloadTitle2::sizeCaption(total, remaining), text);
}

void TestTitleDownload::modalDownloadFetchesTheTitle()
{
    serveTitle();
    // The modal download first asks for this manifest and takes from it what to fetch.
    server->setReply("/documents/alg/alg.files", manifest(false));
    const QString folder = home() + QStringLiteral("alg");
    // A file from an earlier state of the folder, which the download has to clear away.
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/old.txt"), "x").isEmpty());
    vq::NetErrorInfo error;
    // Returns only when the download has ended, so the results can be checked without a wait.
    QVERIFY(vq::downloadTitleModal(&error, QStringLiteral("alg/alg.vq"), true, QDir(folder),
                                   QStringLiteral("Stahování titulu"), nullptr, false));
    QCOMPARE(error.message, QString());
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/alg.vq")).size(), titleBytes.size());
    // Only the title file stays of what was there; the base files follow.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/old.txt")));
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/alg.vq.tmp")));
    // No download may stay registered under the key, or the title would still count as being
    // fetched.
    QCOMPARE(TitleCatalogTitleDownload::find(QStringLiteral("alg")), nullptr);
}

void TestTitleDownload::modalDownloadNeverWritesThroughALink()
{
    serveTitle();
    server->setReply("/documents/alg/alg.files", manifest(false));
    const QString folder = home() + QStringLiteral("alg");
    // The target lies in algps/, which init() removes before the next test.
    const QString outside = home() + QStringLiteral("algps/kept.txt");
    QVERIFY(!vqtest::writeFileAt(outside, "kept").isEmpty());
    QVERIFY(vq::makePath(folder));
    // The link has the very name that the download uses for its temporary file. Opening that name
    // for writing without a check would change kept.txt.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/alg.vq.tmp")));
    vq::NetErrorInfo error;
    QVERIFY(vq::downloadTitleModal(&error, QStringLiteral("alg/alg.vq"), true, QDir(folder),
                                   QStringLiteral("Stahování titulu"), nullptr, false));
    QCOMPARE(error.message, QString());
    QCOMPARE(vqtest::readFileAt(outside), QByteArray("kept"));
    QCOMPARE(vqtest::readFileAt(folder + QStringLiteral("/alg.vq")).size(), titleBytes.size());
    // Were the link itself renamed into place, reading the title would still give bytes, so the
    // file type is checked separately.
    QVERIFY(!QFileInfo(folder + QStringLiteral("/alg.vq")).isSymLink());
}

void TestTitleDownload::modalDownloadRefusesNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    // The path must consist of one folder and one file name. Two folders, or none, are turned down
    // with the text for invalid data.
    QTest::newRow("nested") << QStringLiteral("a/b/c.vq") << QStringLiteral("Interní chyba - neplatná data.");
    QTest::newRow("no folder") << QStringLiteral("c.vq") << QStringLiteral("Interní chyba - neplatná data.");
    // A well-formed path whose manifest is missing. The message names the title without its
    // ending, "nic/nic".
    QTest::newRow("not found") << QStringLiteral("nic/nic.vq")
                               << QStringLiteral("Titul \"nic/nic\" nebyl na serveru nalezen.\n\nPro odstranění "
                                                 "chyby můžete zkusit\ntitul smazat a poté stáhnout znovu.");
}

void TestTitleDownload::modalDownloadRefusesNames()
{
    QFETCH(QString, path);
    QFETCH(QString, message);
    // Both servers have to say 404, as a file missing on the first one may be looked for on the
    // second.
    server->setReply("/documents/nic/nic.files", QByteArray("missing"), 404);
    mirror->setReply("/documents/nic/nic.files", QByteArray("missing"), 404);
    vq::NetErrorInfo error;
    const QString folder = home() + QStringLiteral("refused");
    QVERIFY(!vq::downloadTitleModal(&error, path, true, QDir(folder), QStringLiteral("Stahování titulu"), nullptr,
                                    false));
    QCOMPARE(error.message, message);
    // A refusal must not leave files behind, not even an empty temporary one.
    QCOMPARE(vqtest::filesBelow(folder), QStringList());
}

void TestTitleDownload::manifestOfAnotherTitleIsRefused()
{
    // Changes only the head line, since the database line reads "alg.vq" without its folder. The
    // reply still comes under the address of alg, so the name inside the manifest is what gives it
    // away.
    server->setReply("/documents/alg/alg.files", manifest(false).replace("alg/alg.vq", "algx/algx.vq"));
    vq::NetErrorInfo error;
    QVERIFY(!vq::downloadTitleModal(&error, QStringLiteral("alg/alg.vq"), true, QDir(home() + QStringLiteral("alg")),
                                    QStringLiteral("Stahování titulu"), nullptr, false));
    QCOMPARE(error.message, QStringLiteral("Načtené informace patří jinému titulu."));
}

void TestTitleDownload::serverPageIsShownWithoutRunningIt()
{
    // A proxy's page in place of the manifest, with a script and a picture
    // that would call the loopback server.
    const QByteArray beacon = server->url(QStringLiteral("/beacon")).toString().toUtf8();
    // Two things would show that the page became active: the picture and the XMLHttpRequest would
    // reach the loopback server and be logged, and the script would change the visible "Proxy"
    // into "ran".
    const QByteArray page = "<html><body>\n<p id=\"p\">Proxy</p><img src=\"" + beacon + "?img\">"
                            "<script>document.getElementById('p').textContent = 'ran';"
                            "var r = new XMLHttpRequest(); r.open('GET', '" + beacon + "?xhr'); r.send();"
                            "</script></body></html>";
    server->setReply("/documents/alg/alg.files", page);
    vq::NetErrorInfo error;
    QVERIFY(!vq::downloadTitleModal(&error, QStringLiteral("alg/alg.vq"), true, QDir(home() + QStringLiteral("alg")),
                                    QStringLiteral("Stahování titulu"), nullptr, false));
    QCOMPARE(error.message, QStringLiteral("Místo informací o titulu se načetl neznámý html soubor. Prosím prověřte "
                                           "konfiguraci firewallu/proxy."));
    // The page is kept with the error, so that the message box can offer to show it.
    QCOMPARE(error.page, page);

    QString shownText;
    // Starts as true, so the test fails if the browser never appears and the second handler does
    // not set it.
    bool beaconAllowed = true;
    vqtest::ModalAnswerer answers;
    // The box: "Zobrazit".
    answers.pushDialog([](QWidget *dialog) {
        // Handlers are queued in the order in which the dialogs open: the message box first, then
        // the browser that its button opens. If another dialog came first, shownText would stay
        // empty and the check below would fail.
        auto *box = qobject_cast<QMessageBox *>(dialog);
        if (!box)
            return 0;
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QStringLiteral("Zobrazit"))
                button->click();
        return 0;
    });
    // The browser: the page is shown; its script never runs.
    answers.pushDialog([&](QWidget *dialog) {
        auto *browser = qobject_cast<vq::Browser *>(dialog);
        if (!browser)
            return 0;
        QWebFrame *frame = browser->view()->page()->mainFrame();
        // The page is loaded through the event loop, so its text may not be there yet when the
        // dialog opens.
        vqtest::waitUntil([&]() { return frame->toPlainText().contains(QStringLiteral("Proxy")); });
        shownText = frame->toPlainText();
        // Asked while the browser is still open, as the dialog and its network manager may be gone
        // once this handler has returned.
        beaconAllowed = browser->networkManager()->allows(QNetworkAccessManager::GetOperation, QUrl(beacon));
        return 0;
    });
    vq::showNetErrorMessage(error, nullptr, QStringLiteral("Chyba"));
    QVERIFY2(shownText.contains(QStringLiteral("Proxy")), qPrintable(shownText));
    QVERIFY(!shownText.contains(QStringLiteral("ran")));
    QVERIFY(!beaconAllowed);
    // The last proof is the server's own log: no request of any kind reached the address of the
    // picture and the script.
    for (const QByteArray &path : server->requestedPaths())
        QVERIFY2(!path.startsWith("/beacon"), path.constData());
}

void TestTitleDownload::choiceShowsSizes_data()
{
    QTest::addColumn<bool>("present");   // the database and index.png lie in the home copy
    QTest::newRow("not present") << false;
    QTest::newRow("present") << true;
}

void TestTitleDownload::choiceShowsSizes()
{
    QFETCH(bool, present);
    using vq::DownloadTitle2;
    server->setReply("/documents/alg/alg.files", manifest(false));
    const bool homeBefore = vq::prefs.flag(vq::PrefFlag::createItemInHome);
    // Makes the dialog compare the manifest with the copy in the home folder, where this test puts
    // its files. The former value is put back once the dialog has loaded, ahead of the
    // comparisons, since a failed one leaves the function.
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    if (present) {
        QVERIFY(!vqtest::writeFileAt(home() + QStringLiteral("alg/alg.vq"), titleBytes).isEmpty());
        QVERIFY(!vqtest::writeFileAt(home() + QStringLiteral("alg/index.png"), files.at(0).bytes).isEmpty());
    }
    DownloadTitle2 dialog(QStringLiteral("alg/alg.vq"), present);
    dialog.show();
    // The button becomes enabled once the manifest has been read and the sizes are known. Before
    // that the captions are not ready.
    VQ_WAIT_VERIFY(dialog.butDownload->isEnabled(), dialog.downloadBase->text());
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeBefore);

    const qint64 database = titleBytes.size();
    const qint64 index = files.at(0).bytes.size();
    const qint64 page = files.at(3).bytes.size();
    // The base is the database, index.png and the exercise's page. The full version adds both
    // pictures and the script but not the video, which has a check box of its own.
    const qint64 full = database + index + page + files.at(1).bytes.size() + files.at(2).bytes.size()
                        + files.at(4).bytes.size();
    QString base = QStringLiteral("Základ titulu  ") + DownloadTitle2::byteCountText(database + index + page);
    QString all = QStringLiteral("Plnou verzi titulu  ") + DownloadTitle2::byteCountText(full);
    if (present) {
        // Database and index.png are on the disk, so of the base only the page is missing:
        // 10000004 bytes, shown as "10 MB". The full version lacks everything but those two.
        base += QStringLiteral("  (zbývá stáhnout %1)").arg(DownloadTitle2::byteCountText(page));
        all += QStringLiteral("  (zbývá stáhnout %1)").arg(DownloadTitle2::byteCountText(full - database - index));
    }
    QCOMPARE(dialog.downloadBase->text(), base);
    QCOMPARE(dialog.downloadAll->text(), all);
    // isHidden() tells that the box was hidden on purpose: this manifest has no workbook.
    // isVisible() would also be false if just the parent window were not shown.
    QVERIFY(dialog.cbAssoc->isHidden());
    QCOMPARE(dialog.butDownload->text(), QStringLiteral("Stáhnout"));
    // The base leaves the videos out; the full version offers them.
    QVERIFY(!dialog.cbVideo->isEnabled());
    dialog.downloadAll->click();
    QVERIFY(dialog.cbVideo->isEnabled());
    QVERIFY(!dialog.isBaseOnly());
}

void TestTitleDownload::choiceRefusesAnotherTitle()
{
    server->setReply("/documents/alg/alg.files", manifest(false).replace("alg/alg.vq", "algx/algx.vq"));
    // Has to exist before the dialog is shown, because the error arrives as a modal message while
    // the dialog loads its manifest.
    vqtest::ModalAnswerer answers;
    vq::DownloadTitle2 dialog(QStringLiteral("alg/alg.vq"), false);
    dialog.show();
    VQ_WAIT_VERIFY(!answers.shown().isEmpty(), QString());
    QCOMPARE(answers.last().text, QStringLiteral("Načtené informace patří jinému titulu."));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    // The list of the other title must not stay in the dialog, where a download could start from
    // it.
    QVERIFY(!dialog.fileList.isValid());
}

void TestTitleDownload::choiceFindsInstalledWorkbooks_data()
{
    QTest::addColumn<QString>("installedIn");   // "", "home" or "documents"
    QTest::addColumn<int>("location");          // of the workbook still to fetch, 0 when none is left
    // The installation's settings make new titles go to the home folder.
    QTest::newRow("missing") << "" << int(TitleFileList::Home);
    QTest::newRow("in the home folder") << "home" << 0;
    QTest::newRow("in the documents folder") << "documents" << 0;
}

// The dialog looks for the title's workbooks where titles are installed:
// one already there needs nothing more and is marked as downloaded.
void TestTitleDownload::choiceFindsInstalledWorkbooks()
{
    QFETCH(QString, installedIn);
    QFETCH(int, location);
    const QString documentsCopy = vq::titlecontext::documentsDir() + QStringLiteral("/algps/algps.vq");
    // init() clears the home folders but not the documents folder, so this test removes its
    // workbook there itself, before and after.
    QVERIFY(vq::removeDirRecursive(vq::titlecontext::documentsDir() + QStringLiteral("/algps")));
    if (installedIn == QLatin1String("home"))
        QVERIFY(!vqtest::writeFileAt(home() + QStringLiteral("algps/algps.vq"), workbookBytes).isEmpty());
    else if (installedIn == QLatin1String("documents"))
        QVERIFY(!vqtest::writeFileAt(documentsCopy, workbookBytes).isEmpty());
    server->setReply("/documents/alg/alg.files", manifest(true));
    const bool homeBefore = vq::prefs.flag(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    vq::DownloadTitle2 dialog(QStringLiteral("alg/alg.vq"), false);
    dialog.show();
    VQ_WAIT_VERIFY(dialog.butDownload->isEnabled(), dialog.downloadBase->text());
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeBefore);
    vq::removeDirRecursive(vq::titlecontext::documentsDir() + QStringLiteral("/algps"));

    QVERIFY(!dialog.cbAssoc->isHidden());
    // Location 0 is this table's sign for "nothing left to fetch". An installed workbook drops out
    // of the list, whichever of the two folders holds it.
    if (location == 0) {
        QVERIFY(dialog.fileList.workbooks.isEmpty());
        QCOMPARE(dialog.labelAssoc->text(), QStringLiteral("Staženo kompletně"));
    } else {
        QCOMPARE(dialog.fileList.workbooks.size(), 1);
        QCOMPARE(int(dialog.fileList.workbooks.first().location), location);
        QCOMPARE(dialog.fileList.workbooks.first().size, qint64(workbookBytes.size()));
        QVERIFY(dialog.labelAssoc->text() != QStringLiteral("Staženo kompletně"));
        // For a missing workbook the label must claim neither a complete nor a partial download.
        QVERIFY(dialog.labelAssoc->text() != QStringLiteral("Staženo"));
    }
}

// The rows differ in what the user answers once the database has arrived. No row brings the video,
// as its check box is not touched.
void TestTitleDownload::putOffChoiceFetchesTheChosenPart_data()
{
    QTest::addColumn<int>("answer");          // 0 base, 1 full, 2 dialog closed
    QTest::addColumn<QStringList>("fetched");  // files of alg/ that must arrive
    QTest::addColumn<QStringList>("missing");  // files that must not
    QTest::addColumn<QString>("type");         // the stored download type, "" for none

    const QStringList base{QStringLiteral("index.png"), QStringLiteral("swf/ex1/swfplay.html")};
    const QStringList rest{QStringLiteral("images/a.png"), QStringLiteral("images/b.png"),
                           QStringLiteral("swf/ex1/a.js")};
    QTest::newRow("base") << 0 << base << (rest + QStringList{QStringLiteral("video/v.webm")})
                          << QStringLiteral("base");
    QTest::newRow("full") << 1 << (base + rest) << QStringList{QStringLiteral("video/v.webm")}
                          << QStringLiteral("full");
    // Closing the dialog still brings the base files, so that the title can be opened, but stores
    // no download type, as nothing was chosen.
    QTest::newRow("closed") << 2 << base << (rest + QStringList{QStringLiteral("video/v.webm")}) << QString();
}

void TestTitleDownload::putOffChoiceFetchesTheChosenPart()
{
    QFETCH(int, answer);
    QFETCH(QStringList, fetched);
    QFETCH(QStringList, missing);
    QFETCH(QString, type);
    serveTitle();
    server->setReply("/documents/alg/alg.files", manifest(false));
    const bool homeBefore = vq::prefs.flag(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    vqtest::ModalAnswerer answers;
    bool dialogSeen = false;
    // The download opens the dialog by itself from the event loop, so the answer has to be queued
    // before the download starts.
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<vq::DownloadTitle2 *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialogSeen = true;
        dialog->show();
        // Without the manifest there is nothing to choose from, and a click on a disabled button
        // has no effect.
        vqtest::waitUntil([dialog]() { return dialog->butDownload->isEnabled(); });
        if (answer == 2)
            return int(QDialog::Rejected);
        (answer == 0 ? dialog->downloadBase : dialog->downloadAll)->click();
        // Goes through the button's own code, which closes the dialog. Its result is then passed
        // on as the outcome of the modal call.
        dialog->butDownload->click();
        return dialog->result();
    });
    // Only the database is known when the download starts; what else comes
    // is asked once it has arrived.
    QString message;
    QFile *temp = vq::openTitleTempFile(message, home() + QStringLiteral("alg/alg.vq.tmp"), false, nullptr);
    QVERIFY2(temp, qPrintable(message));
    // Unlike in start(), the first flag is true and the list holds the database alone. That
    // combination puts the question about files off until the database is there.
    auto *download = new TitleCatalogTitleDownload(QStringLiteral("alg"), temp,
                                                   homeList("alg/alg.vq", titleBytes.size()), true, false, false,
                                                   true);
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download) + QLatin1Char(' ') + asked(*server).join(' '));
    // The setting has to last until the download has ended, because the dialog that reads it opens
    // in the middle of it.
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeBefore);
    QVERIFY(dialogSeen);
    QCOMPARE(download->errors(), QStringList());
    QCOMPARE(contentOf(vqtest::readFileAt(home() + QStringLiteral("alg/alg.vq"))), contentOf(titleBytes));
    for (const QString &path : fetched)
        QVERIFY2(QFileInfo::exists(home() + QStringLiteral("alg/") + path), qPrintable(path));
    for (const QString &path : missing)
        QVERIFY2(!QFileInfo::exists(home() + QStringLiteral("alg/") + path), qPrintable(path));
    const vqtest::CliResult stored = vqtest::sqliteCli(home() + QStringLiteral("alg/alg.vq"),
                                                       QStringLiteral("select val from preferences where "
                                                                      "key = 'downloadType';"));
    // sqlite3 prints nothing when the row does not exist, which matches the empty text of the row
    // "closed".
    QCOMPARE(stored.out.trimmed(), type);
    QVERIFY(!QFileInfo::exists(home() + QStringLiteral("alg/alg.vq.tmp")));
}

// The result is the richest version that fits: 0 with videos, 1 without them, 2 the base, 3 none.
// The level is the version to begin with, and the mask selects the folder whose disk is being
// looked at.
void TestTitleDownload::fittingKinds_data()
{
    QTest::addColumn<qint64>("database");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("mask");
    QTest::addColumn<qint64>("free");
    QTest::addColumn<int>("fitting");
    // Remaining: full 5001110, without videos 1110, base 110 (database 100).
    QTest::newRow("everything fits") << qint64(100) << 0 << 0x01 << qint64(6000000) << 0;
    // Without videos 1110 bytes remain, and the margin is 1000000, so 1001110 is just enough; one
    // byte less, in the next row, leaves only the base. The margin does not apply to the version
    // with videos: 6000000 is accepted there for 5001110 bytes.
    QTest::newRow("without videos, with a margin") << qint64(100) << 0 << 0x01 << qint64(1001110) << 1;
    QTest::newRow("margin missed: base") << qint64(100) << 0 << 0x01 << qint64(1001109) << 2;
    QTest::newRow("nothing fits") << qint64(100) << 0 << 0x01 << qint64(109) << 3;
    // Starting at level 2, the 110 bytes of the base may fill the free space completely. No margin
    // is added here either.
    QTest::newRow("base exactly") << qint64(100) << 2 << 0x01 << qint64(110) << 2;
    // The list goes to a folder that this mask does not select, so no free space at all is still
    // no obstacle.
    QTest::newRow("other folder") << qint64(100) << 0 << 0x02 << qint64(0) << 0;
    // Without base files and database no margin is asked.
    QTest::newRow("no base: no margin") << qint64(0) << 0 << 0x01 << qint64(1000) << 1;
}

void TestTitleDownload::fittingKinds()
{
    QFETCH(qint64, database);
    QFETCH(int, level);
    QFETCH(int, mask);
    QFETCH(qint64, free);
    QFETCH(int, fitting);
    server->setReply("/documents/alg/alg.files", manifest(false));
    vqtest::ModalAnswerer answers;
    vq::DownloadTitle2 dialog(QStringLiteral("alg/alg.vq"), false);
    TitleFileList list(QByteArray("alg/alg.vq"), database);
    list.location = TitleFileList::Documents;
    // The sizes build the sums in the table: 100 + 10 = 110 for the base, 1110 with the full files
    // and 5001110 with the video. Without a database the base entry becomes 0 too, which is the
    // case that asks for no margin.
    const QList<QPair<vq::TitleFileKind, qint64>> entries{
        {vq::TitleFileKind::Base, database ? 10 : 0}, {vq::TitleFileKind::Full, 1000}, {vq::TitleFileKind::Video, 5000000}};
    for (const auto &entry : entries) {
        vq::TitleFileEntry file;
        file.path = "f" + QByteArray::number(int(entry.first));
        file.kind = entry.first;
        file.size = entry.second;
        list.files.append(file);
    }
    // Put in by hand after the constructor. Nothing returns to the event loop before the call
    // below, so a manifest that arrives late cannot replace the list.
    dialog.fileList = list;
    QCOMPARE(dialog.fittingKind(level, quint8(mask), free), fitting);
}

// The remaining members are defined below this line. A new test has to be declared under the
// private slots of the class, as Qt finds the test functions there.
QTEST_MAIN(TestTitleDownload)
#include "tst_titledownload.moc"

TitleFileList TestTitleDownload::homeList(const QByteArray &name, qint64 size,
                                          const QList<QPair<QByteArray, qint64>> &workbooks)
{
    // Builds the list without manifest text. Size 0 means that there is nothing to fetch, for the
    // title as well as for a workbook, and tests use it to start a download in a later phase.
    TitleFileList list(name, size);
    list.location = TitleFileList::Home;
    for (const auto &workbook : workbooks) {
        TitleFileList part(workbook.first, workbook.second);
        part.location = TitleFileList::Home;
        list.workbooks.append(part);
    }
    return list;
}

// Keeps a download in the phase that asks for this path. The body has to be longer than 4096
// bytes, or the reply would be complete. Tests let go of the connection with dropHeld() at the
// end.
void TestTitleDownload::hold(const QByteArray &path, const QByteArray &body)
{
    vqtest::LoopbackHttpServer::Reply held;
    held.body = body;
    held.holdAfter = 4096;
    server->setReply("/documents/" + path, held);
}

void TestTitleDownload::secondDownloadUnderOneKeyReplacesTheFirst()
{
    hold("alg/alg.vq", titleBytes);
    // QPointer becomes null when the object is deleted, which makes it possible to ask about the
    // first download after the second has taken its place.
    QPointer<TitleCatalogTitleDownload> first = start(bare(listOf(manifest(false))));
    const QString temp = home() + QStringLiteral("alg/alg.vq.tmp");
    // The first download must have a partial file on the disk, otherwise the test would not show
    // that the second one copes with it.
    VQ_WAIT_VERIFY(QFileInfo(temp).size() >= 4096, seen(first));
    // The second one opens its own ".tmp" under the same name, as the
    // library does, and takes the key: the first goes with its partial file.
    server->dropHeld();
    serve("alg/alg.vq", titleBytes);
    // No event is processed between dropHeld() and this line, so the first download cannot react
    // to the lost connection before it is replaced.
    TitleCatalogTitleDownload *second = start(bare(listOf(manifest(false))));
    // Checked at once, without a wait: the first download has to be deleted while the second is
    // being created. Deleted later, it could still touch the ".tmp" file that now belongs to the
    // second.
    QVERIFY(first.isNull());
    QCOMPARE(TitleCatalogTitleDownload::find(QStringLiteral("alg")), second);
    VQ_WAIT_VERIFY(second->downloadState() == 0, seen(second));
    QCOMPARE(contentOf(vqtest::readFileAt(home() + QStringLiteral("alg/alg.vq"))), contentOf(titleBytes));
    QVERIFY(!QFileInfo::exists(temp));
}

// A newer list for the title is accepted only when the title's own part is done and the download
// is still busy with a workbook.
void TestTitleDownload::replaceTitleManifest_data()
{
    QTest::addColumn<QString>("phase");
    QTest::addColumn<bool>("taken");
    QTest::newRow("only a workbook left") << "workbook" << true;
    QTest::newRow("title database pending") << "database" << false;
    QTest::newRow("title files pending") << "files" << false;
    QTest::newRow("finished") << "finished" << false;
    QTest::newRow("failed") << "failed" << false;
}

void TestTitleDownload::replaceTitleManifest()
{
    QFETCH(QString, phase);
    QFETCH(bool, taken);
    // The replies are held back in all the rows, so that a download stays in its phase while it is
    // being asked.
    hold("algps/algps.vq", workbookBytes);
    hold("alg/alg.vq", titleBytes);
    for (const ServedFile &file : qAsConst(files))
        hold("alg/" + file.path, file.bytes);
    // The starting point is a finished title with one workbook left, the case that accepts a new
    // list. The other rows change it from there.
    TitleFileList list = homeList("alg/alg.vq", 0, {{"algps/algps.vq", workbookBytes.size()}});
    if (phase == QLatin1String("database"))
        list.size = titleBytes.size();
    if (phase == QLatin1String("files"))
        list.files = listOf(manifest(false)).files;
    if (phase == QLatin1String("finished"))
        list.workbooks.clear();
    if (phase == QLatin1String("failed")) {
        list.workbooks.clear();
        list.size = titleBytes.size();
        // Replaces the held reply from above. The mirror has to refuse as well, or the download
        // could get the database there.
        server->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
        mirror->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
    }
    // Only these two phases fetch the title database and need a temporary file for it. The others
    // start with the database done and pass none.
    TitleCatalogTitleDownload *download = phase == QLatin1String("database") || phase == QLatin1String("failed")
                                              ? start(list)
                                              : new TitleCatalogTitleDownload(QStringLiteral("alg"), nullptr, list,
                                                                              false, false, false, true);
    // Rows that have to reach a later state wait for it. The database and file rows are asked
    // directly after the start.
    if (phase == QLatin1String("finished"))
        VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    else if (phase == QLatin1String("failed"))
        VQ_WAIT_VERIFY(download->downloadState() & TitleCatalogTitleDownload::Failed, seen(download));
    else if (phase == QLatin1String("workbook"))
        VQ_WAIT_VERIFY(download->downloadState() & TitleCatalogTitleDownload::Workbook, seen(download));

    const TitleFileList newer = homeList("alg/alg2.vq", 1234);
    QCOMPARE(download->replaceTitleManifest(newer), taken);
    // The title part with size 0 counts as done, so in the accepted case the current list is the
    // one of the workbook that is being fetched.
    const TitleFileList now = download->currentManifest();
    if (taken) {
        // The workbook goes on; the title part now waits for the new
        // database, so a further list is refused.
        QCOMPARE(now.name, QByteArray("algps/algps.vq"));
        QVERIFY(!download->replaceTitleManifest(homeList("alg/alg3.vq", 0)));
    } else if (phase != QLatin1String("workbook")) {
        // A refusal must leave the download's own list untouched in name, size and number of
        // workbooks.
        QCOMPARE(now.name, list.name);
        QCOMPARE(now.size, list.size);
        QCOMPARE(now.workbooks.size(), list.workbooks.size());
    }
    server->dropHeld();
}

// The folder decides, not the file name, and its letter case does not count: "ALG" is the title's
// own folder and "AlgPS" is the folder of algps.
void TestTitleDownload::addWorkbook_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QStringList>("workbooks");
    const QStringList before{"algps/algps.vq", "geo/geo.vq"};
    QTest::newRow("no folder") << QByteArray("mat.vq") << false << before;
    QTest::newRow("slash first") << QByteArray("/mat.vq") << false << before;
    QTest::newRow("the title's own folder") << QByteArray("ALG/alg2.vq") << false << before;
    // A finished workbook gives up its place in the list to the new one with the same folder, so
    // the order of the others stays.
    QTest::newRow("finished one replaced") << QByteArray("AlgPS/novy.vq") << true
                                           << QStringList{"AlgPS/novy.vq", "geo/geo.vq"};
    // This workbook is still waiting to be fetched, so a second one for the same folder is
    // refused.
    QTest::newRow("pending one kept") << QByteArray("geo/geo2.vq") << false << before;
    QTest::newRow("new one appended") << QByteArray("mat/mat.vq") << true
                                      << QStringList{"algps/algps.vq", "geo/geo.vq", "mat/mat.vq"};
}

void TestTitleDownload::addWorkbook()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, taken);
    QFETCH(QStringList, workbooks);
    hold("alg/alg.vq", titleBytes);
    // algps is done already (nothing to fetch); geo still waits its turn.
    TitleCatalogTitleDownload *download =
        start(homeList("alg/alg.vq", titleBytes.size(), {{"algps/algps.vq", 0}, {"geo/geo.vq", 5000}}));
    // One held request means that the database is being fetched. Both workbooks are then still in
    // the list in their first state when the new one is offered.
    VQ_WAIT_VERIFY(server->heldCount() == 1, seen(download));
    QCOMPARE(download->addWorkbook(homeList(name, 777)), taken);
    QStringList names;
    for (const TitleFileList &workbook : download->currentManifest().workbooks)
        names << QString::fromUtf8(workbook.name);
    QCOMPARE(names, workbooks);
    server->dropHeld();
}

void TestTitleDownload::folderPending_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("pending");
    QTest::newRow("the download's key") << "alg" << true;
    QTest::newRow("a workbook to fetch") << "algps" << true;
    // A workbook with size 0 has nothing to fetch, so its folder is free although the download
    // itself still runs.
    QTest::newRow("a finished workbook") << "geo" << false;
    QTest::newRow("another folder") << "mat" << false;
}

void TestTitleDownload::folderPending()
{
    QFETCH(QString, folder);
    QFETCH(bool, pending);
    hold("alg/alg.vq", titleBytes);
    TitleCatalogTitleDownload *download = start(
        homeList("alg/alg.vq", titleBytes.size(), {{"algps/algps.vq", workbookBytes.size()}, {"geo/geo.vq", 0}}));
    // Asked in the database phase, so a workbook whose turn has not come yet already counts as
    // pending.
    VQ_WAIT_VERIFY(server->heldCount() == 1, seen(download));
    QCOMPARE(TitleCatalogTitleDownload::isFolderPending(folder), pending);
    server->dropHeld();
    // Once the downloads are gone, no folder may stay pending, including those that were so a
    // moment ago.
    TitleCatalogTitleDownload::destroyAll();
    QVERIFY(!TitleCatalogTitleDownload::isFolderPending(folder));
}

void TestTitleDownload::stopFilesOfFolderEndsTheFilePhase()
{
    for (const ServedFile &file : qAsConst(files))
        hold("alg/" + file.path, file.bytes);
    // The database is on the disk; only its files are missing.
    QVERIFY(QDir().mkpath(home() + QStringLiteral("alg")));
    // With the database in place and size 0 in the list, the download begins in its file phase and
    // needs no temporary file.
    vqtest::writeFileAt(home() + QStringLiteral("alg/alg.vq"), titleBytes);
    TitleFileList list = homeList("alg/alg.vq", 0);
    list.files = listOf(manifest(false)).files;
    auto *download = new TitleCatalogTitleDownload(QStringLiteral("alg"), nullptr, list, false, false, false, true);
    // More than one file may be requested at a time, so the number is not fixed.
    VQ_WAIT_VERIFY(server->heldCount() > 0, seen(download));
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Files));
    // Another folder's stop leaves it as it is.
    TitleCatalogTitleDownload::stopFilesOfFolder(QStringLiteral("geo"));
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Files));
    QVERIFY(!download->currentManifest().files.isEmpty());
    TitleCatalogTitleDownload::stopFilesOfFolder(QStringLiteral("alg"));
    // Stopping counts as a regular end: the state becomes 0 and the list of files is emptied. A
    // file that was cut short ends in Failed instead and stays listed.
    VQ_WAIT_VERIFY(download->downloadState() == 0, seen(download));
    QVERIFY(download->currentManifest().files.isEmpty());
    QVERIFY(!TitleCatalogTitleDownload::isFolderPending(QStringLiteral("alg")));
    server->dropHeld();
}

void TestTitleDownload::closeGuardNamesTheFilePhase()
{
    for (const ServedFile &file : qAsConst(files))
        hold("alg/" + file.path, file.bytes);
    QVERIFY(QDir().mkpath(home() + QStringLiteral("alg")));
    vqtest::writeFileAt(home() + QStringLiteral("alg/alg.vq"), titleBytes);
    TitleFileList list = homeList("alg/alg.vq", 0);
    list.files = listOf(manifest(false)).files;
    auto *download = new TitleCatalogTitleDownload(QStringLiteral("alg"), nullptr, list, false, false, false, true);
    VQ_WAIT_VERIFY(server->heldCount() > 0, seen(download));
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Files));

    // The library window without an open title asks before the program
    // ends, naming the files that stop; "Ne" leaves them downloading.
    vq::titlecontext::setDocFolder(QString(), 0);
    // Precondition for the question below: with a title open, the window would not say that no
    // document was chosen.
    QVERIFY(vq::MainWindow::isInWorkFolder());
    vq::CommonDocIndex window(false, nullptr);
    vqtest::ModalAnswerer answers;
    // Queued before the call, because closeGuard() shows its question and waits for the answer
    // inside.
    answers.push(QMessageBox::No);
    // False means that the program must not end.
    QVERIFY(!window.closeGuard(nullptr));
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().kind, QStringLiteral("warning"));
    QCOMPARE(answers.last().title, QStringLiteral("Ukončit?"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Nebyl vybrán žádný dokument.\nChcete aplikaci ukončit?\n\n"
                            "Stahování souborů titulu bude ukončeno. Chybějící soubory budou dotahovány během práce s titulem."));
    // Asking alone must not stop anything. The files may be given up only after the user has
    // agreed.
    QCOMPARE(download->downloadState(), int(TitleCatalogTitleDownload::Files));
    server->dropHeld();
}

void TestTitleDownload::progressTextAlternatesWhileRunning()
{
    hold("alg/alg.vq", titleBytes);
    TitleCatalogTitleDownload *download = start(bare(listOf(manifest(false))));
    QProgressBar bar;
    // With so large a maximum even a small part of the database gives a value above 0, which is
    // checked below.
    bar.setMaximum(2147483647);
    VQ_WAIT_VERIFY(QFileInfo(home() + QStringLiteral("alg/alg.vq.tmp")).size() >= 4096, seen(download));
    // Running: the bytes done, and every other tick of the timer the time
    // that remains.
    QStringList texts;
    // The condition does the work itself: at each poll it updates the bar and notes the text if it
    // has changed. The server is silent after 4096 bytes, so a change from the bytes done to the
    // remaining time has to come from the timer. The wait ends when both kinds of text have been
    // seen.
    VQ_WAIT_VERIFY(([&] {
                       download->updateProgressBar(&bar);
                       if (texts.isEmpty() || texts.last() != bar.format())
                           texts << bar.format();
                       return texts.filter(QStringLiteral("Zbývá")).size() > 0
                              && texts.filter(QStringLiteral("Stahování")).size() > 0;
                   }()),
                   texts.join(QStringLiteral(" | ")));
    QVERIFY(bar.value() > 0 && bar.value() < bar.maximum());
    // Paused: the bytes done only, whatever the timer did.
    QVERIFY(download->togglePause());
    // The timer may have left the bar on the remaining time, so it is updated once more after the
    // pause.
    download->updateProgressBar(&bar);
    QVERIFY2(bar.format().startsWith(QStringLiteral("Stahování")), qPrintable(bar.format()));
    QVERIFY(bar.format().contains(QStringLiteral("KB")) || bar.format().contains(QStringLiteral("B")));
    server->dropHeld();
}

void TestTitleDownload::lowSpaceQuestions_data()
{
    // The sizes a manifest claims: one of them more than any disk holds.
    const qint64 huge = Q_INT64_C(4000000000000000);
    // The huge size is put on the video, on a picture or on the page in turn. This decides which
    // version is the largest that still fits, without depending on how full the disk of the test
    // machine is.
    QTest::addColumn<qint64>("pageSize");    // a base file
    QTest::addColumn<qint64>("imageSize");   // a file of the full version
    QTest::addColumn<qint64>("videoSize");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("kind");       // of the message shown
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fetched");   // empty: the dialog stays open
    // Only the video is too large. Yes leaves it out and keeps the picture and the base files.
    QTest::newRow("no room for videos, yes") << qint64(5000) << qint64(6000) << huge << int(QMessageBox::Yes)
                                             << "warning" << "Na disku je málo místa.\nStáhnout bez videí?"
                                             << QStringList{"images/a.png", "index.png", "swf/ex1/swfplay.html"};
    // The same sizes as above, but Cancel: the dialog stays open and the user can choose something
    // else.
    QTest::newRow("no room for videos, cancel") << qint64(5000) << qint64(6000) << huge
                                                << int(QMessageBox::Cancel) << "warning"
                                                << "Na disku je málo místa.\nStáhnout bez videí?" << QStringList();
    // The picture of the full version does not fit, so the offer goes down to the base, and the
    // small video is dropped with it.
    QTest::newRow("room for the base only, yes") << qint64(5000) << huge << qint64(7000) << int(QMessageBox::Yes)
                                                 << "warning" << "Na disku je málo místa.\nStáhnout jen základ?"
                                                 << QStringList{"index.png", "swf/ex1/swfplay.html"};
    // A base file is too large, so nothing can be offered. The message is an error and not a
    // question.
    QTest::newRow("no room at all") << huge << qint64(6000) << qint64(7000) << int(QMessageBox::Ok) << "critical"
                                    << "Na disku je málo místa." << QStringList();
}

void TestTitleDownload::lowSpaceQuestions()
{
    QFETCH(qint64, pageSize);
    QFETCH(qint64, imageSize);
    QFETCH(qint64, videoSize);
    QFETCH(int, answer);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QStringList, fetched);
    using vq::DownloadTitle2;
    // One checksum serves all four file lines, because the dialog only works with the sizes here
    // and no file is downloaded.
    const QByteArray sum = "0123456789abcdef0123456789abcdef";
    QByteArray text2 = "alg/alg.vq 1/" + QByteArray::number(titleBytes.size()) + '\n';
    text2 += "alg.vq " + QByteArray::number(titleBytes.size()) + ' ' + md5Hex(titleBytes) + '\n';
    text2 += "index.png 1000 " + sum + '\n';
    text2 += "swf/ex1/swfplay.html " + QByteArray::number(pageSize) + ' ' + sum + '\n';
    text2 += "images/a.png " + QByteArray::number(imageSize) + ' ' + sum + '\n';
    text2 += "video/v.webm " + QByteArray::number(videoSize) + ' ' + sum + '\n';
    server->setReply("/documents/alg/alg.files", text2);
    const bool homeBefore = vq::prefs.flag(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, true);
    DownloadTitle2 dialog(QStringLiteral("alg/alg.vq"), false);
    dialog.show();
    VQ_WAIT_VERIFY(dialog.butDownload->isEnabled(), dialog.downloadBase->text());
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, homeBefore);
    // The whole title with its videos is asked for.
    dialog.downloadAll->click();
    // A click toggles the box, so it may be clicked only when it is not checked yet.
    if (!dialog.cbVideo->isChecked())
        dialog.cbVideo->click();
    vqtest::ModalAnswerer answerer;
    // The click below opens the question and returns after it was answered, so the answer has to
    // be waiting by then.
    answerer.push(QMessageBox::StandardButton(answer));
    dialog.butDownload->click();
    QCOMPARE(answerer.shown().size(), 1);
    QCOMPARE(answerer.last().kind, kind);
    QCOMPARE(answerer.last().title, QStringLiteral("Málo místa"));
    QCOMPARE(answerer.last().text, text);
    // An empty expectation stands for "no download": the window is still open and no result has
    // been set.
    if (fetched.isEmpty()) {
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        return;
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QStringList paths;
    // After the dialog was accepted, its list holds just the files that are to be fetched, so what
    // was left out for lack of space must be gone from it.
    for (const vq::TitleFileEntry &entry : dialog.fileList.files)
        paths << QString::fromUtf8(entry.path);
    // The order in the list is not what is tested. The expected paths in the table have to be
    // written in sorted order.
    paths.sort();
    QCOMPARE(paths, fetched);
}
