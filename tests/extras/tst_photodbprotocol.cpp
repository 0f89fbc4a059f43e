/*
 * Drives a real PhotodbSearchDialog through its exchange with the image bank: folder list, search
 * results, then thumbnails. The network tests register canned HTML tables at a loopback server,
 * start it, give its port to the dialog and check both the addresses requested and the records
 * that result. The parsing tests need no server; they hand bytes or addresses straight to the
 * reading functions. The thumbnail cache and the settings store are shared across the process, so
 * a test that changes them depends on them being cleared again. Message boxes are collected by a
 * ModalAnswerer, which lets a test check their texts or that none came up.
 */
#include "extras/imagebank/PhotodbSearchDialog.h"
#include "ui_PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbSearchDialogPreviewSID.h"
#include "extras/imagebank/PhotodbSearchDialogTVH.h"
#include "extras/imagebank/PhotodbSearchDialogPHP.h"
#include "extras/imagebank/PhotodbThumbnail.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include "app/VarnelSettings.h"

#include "CraftedPictures.h"
#include "LoopbackHttpServer.h"
#include "PhotodbTable.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using vq::PhotodbSearchDialog;
using vq::PhotodbSearchDialogData;
using vqtest::LoopbackHttpServer;

// QtTest runs every private slot as a test, except cleanup() and the slots ending in _data. A
// _data slot fills a table, and the slot of the same name without the ending runs once for each
// row of it.
class TestPhotodbProtocol : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void searchAndThumbnails();
    void showDuringFolderLoad();
    void failedReplies_data();
    void failedReplies();
    void staleThumbnailReply();
    void thumbnailReplies_data();
    void thumbnailReplies();
    void thumbnailBytesKept_data();
    void thumbnailBytesKept();
    void rowCells_data();
    void rowCells();
    void searchRowFields_data();
    void searchRowFields();
    void thumbnailAddressIds_data();
    void thumbnailAddressIds();
};

namespace {

// Two image folders and one video folder, so a complete load gives three folder boxes.
const QByteArray protocolTopDirs = "<html><body><table id=\"images\" class=\"dirs\">\n<tr><td>A</td></tr>\n"
                                   "<tr><td>B</td></tr></table>\n<table id=\"video\"><tr><td>Filmy</td></tr>"
                                   "</table></body></html>";

// A cell may hold any bytes with "&" and "<" written as entities.
QByteArray protocolCell(QByteArray bytes)
{
    // The ampersand must be replaced first. The other way round, "<" would become "&lt;" and then
    // "&amp;lt;", which reads back as the text "&lt;".
    bytes.replace("&", "&amp;");
    bytes.replace("<", "&lt;");
    return "<td>" + bytes + "</td>";
}

// A thumbnail row has two cells, the id and the raw bytes of the picture. The bytes are not
// base64; only the two characters that cell text cannot hold are escaped.
QByteArray protocolThumbRow(int id, const QByteArray &png)
{
    return "<tr>" + protocolCell(QByteArray::number(id)) + protocolCell(png) + "</tr>\n";
}

// Counts requests for a path with or without a query: "/photodb/thumbs.php" matches
// "/photodb/thumbs.php?i=7" too, but not a longer file name that merely begins the same.
int protocolCount(const LoopbackHttpServer &server, const QByteArray &path)
{
    int count = 0;
    for (const QByteArray &seen : server.requestedPaths())
        if (seen == path || seen.startsWith(path + '?'))
            ++count;
    return count;
}

// Joins all requested addresses into one line, used as the message of a failed check.
QString protocolSeen(const LoopbackHttpServer &server)
{
    QStringList paths;
    for (const QByteArray &seen : server.requestedPaths())
        paths.append(QString::fromUtf8(seen));
    return paths.join(QLatin1Char(' '));
}

// Shows the dialog and waits for the folder list. A dialog that closes itself after a failed
// download also ends the wait, so returning from here does not prove success: callers check
// topDirsLoaded themselves.
void protocolLoadFolders(PhotodbSearchDialog &dialog)
{
    dialog.show();
    VQ_WAIT_VERIFY(dialog.topDirsLoaded || !dialog.isVisible(), QString::number(dialog.folderBoxes().size()));
}

} // namespace

// QtTest calls this after each test function and each data row, even when a check failed and the
// test returned early. The limit set by one row of failedReplies() therefore cannot leak into the
// next.
void TestPhotodbProtocol::cleanup()
{
    vq::settingsStore()->remove(QStringLiteral("photodbMaxReplyBytes"));
}

// Follows one successful session from the folders through a search and its thumbnails to a second
// search served from the cache.
void TestPhotodbProtocol::searchAndThumbnails()
{
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", protocolTopDirs);
    // The first row has one blank in its created date and two in its changed date, which makes the
    // replacement of blanks visible in the records.
    server.setReply("/photodb/filter.php",
                    "<table id=\"images\"><tr><td>7</td><td>B/auta</td><td>modra auta.png</td>"
                    "<td>2020-01-01 10:00</td><td>2020-02-02  11:00</td></tr>\n"
                    "<tr><td>8</td><td>B/auta</td><td>velka modra.png</td><td>x</td><td>y</td></tr></table>\n"
                    "<table id=\"video\"><tr><td>9</td><td>Filmy</td><td>jizda modra auta.mp4</td><td>a</td><td>b</td></tr>"
                    "</table>");
    // Picture 8 is a single-colour 3000 x 3000 image: few bytes to download, but huge once
    // decoded. It stands for the thumbnails that must be refused by their dimensions.
    server.setReply("/photodb/thumbs.php",
                    "<table id=\"images\">" + protocolThumbRow(7, vqtest::colourPng(400, 300))
                        + protocolThumbRow(8, vqtest::monoPng(3000, 3000)) + "</table>"
                        + "<table id=\"video\">" + protocolThumbRow(9, vqtest::colourPng(90, 60)) + "</table>");
    // The server must be listening before port() is put into the dialog's address below.
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    {
        // The dialog lives in a block of its own so that the state left after its destruction can
        // be checked behind the block.
        PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:%1").arg(server.port()), nullptr);
        dialog.ui->cbShowModeRows->setChecked(true);
        protocolLoadFolders(dialog);
        QVERIFY(dialog.topDirsLoaded);
        QCOMPARE(dialog.imageTopDirs, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(dialog.videoTopDirs, QStringList({QStringLiteral("Filmy")}));
        // A second show asks for nothing.
        dialog.hide();
        // topDirsLoaded is already true, so the wait ends at once, and the count of one request
        // below shows that the second show sent nothing.
        protocolLoadFolders(dialog);
        QCOMPARE(protocolCount(server, "/photodb/top_dirs.php"), 1);

        dialog.folderBoxes().at(0)->setChecked(true);
        dialog.folderBoxes().at(1)->setChecked(true);
        dialog.ui->cbImage->setChecked(true);
        dialog.ui->cbIlust->setChecked(true);
        dialog.ui->cbVideo->setChecked(true);
        dialog.ui->textFilter->setText(QStringLiteral("Modrá auta"));
        dialog.search();
        QVERIFY2(server.requestedPaths().contains("/photodb/filter.php?d=Filmy%2FB%2FA&t=IV&p=modra+auta"),
                 qPrintable(protocolSeen(server)));
        // search() returns only after its reply has been read, so the records can be checked
        // without waiting. Images come first, then videos. The thumbnails arrive later and do need
        // a wait.
        QCOMPARE(dialog.records.size(), 3);
        const PhotodbSearchDialogData *first = dialog.records.at(0);
        QCOMPARE(first->id, 7);
        QCOMPARE(first->path, QStringLiteral("B/auta"));
        QCOMPARE(first->name, QStringLiteral("modra auta.png"));
        // Each blank in a date is stored as two line feeds, so one blank gives two and two blanks
        // give four.
        QCOMPARE(first->created, QByteArray("2020-01-01\n\n10:00"));
        QCOMPARE(first->changed, QByteArray("2020-02-02\n\n\n\n11:00"));
        QCOMPARE(dialog.records.at(2)->type, 'V');

        // Both conditions are needed. An empty list of pending requests is also what the dialog
        // has before it asks; the count proves that the request was really sent.
        VQ_WAIT_VERIFY(dialog.pendingThumbRequests.isEmpty() && protocolCount(server, "/photodb/thumbs.php") == 1,
                       protocolSeen(server));
        // One request carries the ids of both types, images under i and videos under v, separated
        // by plain commas.
        QVERIFY2(server.requestedPaths().contains("/photodb/thumbs.php?i=7,8&v=9"), qPrintable(protocolSeen(server)));
        // 400 x 300 is kept 120 pixels high; 90 x 60 as it is.
        QVERIFY(first->thumbnail);
        QCOMPARE(QSize(first->thumbWidth, first->thumbHeight), QSize(160, 120));
        // The link goes both ways: the record points to its cache entry and the entry names the
        // record as its owner.
        QCOMPARE(first->thumbnail->owner, first);
        // The states seen in these tests are 0 when nothing is on its way, 1 while a request is
        // running and 2 when the picture sent was refused.
        QCOMPARE(first->thumbState, quint8(0));
        const PhotodbSearchDialogData *video = dialog.records.at(2);
        QVERIFY(video->thumbnail);
        QCOMPARE(QSize(video->thumbWidth, video->thumbHeight), QSize(90, 60));
        // A small file of a huge picture is never decoded.
        const PhotodbSearchDialogData *claiming = dialog.records.at(1);
        QVERIFY(!claiming->thumbnail);
        QCOMPARE(claiming->thumbState, quint8(2));
        // A refused record still gets a size, although it has no picture.
        QCOMPARE(QSize(claiming->thumbWidth, claiming->thumbHeight), QSize(120, 120));
        // The refused record is marked by red text in column 2, while an ordinary row returns no
        // colour of its own.
        QCOMPARE(vqtest::photodbCell(dialog, 1, 2, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(!vqtest::photodbCell(dialog, 0, 2, Qt::ForegroundRole).isValid());
        QVERIFY(dialog.previewDelegate->pixmaps[0]);
        QVERIFY(!dialog.previewDelegate->pixmaps[1]);

        // Showing the same records again asks for no thumbnail.
        dialog.showRecords();
        // This covers record 8 as well. It has no thumbnail, but having been refused it is not
        // requested again.
        QVERIFY(dialog.pendingThumbRequests.isEmpty());
        // A new, wider search finds the thumbnails in the cache.
        dialog.ui->textFilter->clear();
        dialog.search();
        // The second request proves that the list came from the server again and was not just
        // filtered locally. The records are new objects, so the pointers taken above must not be
        // used from here on.
        QCOMPARE(protocolCount(server, "/photodb/filter.php"), 2);
        // The pointers are compared, not the pictures: the new record shares the entry already in
        // the cache.
        QCOMPARE(dialog.records.at(0)->thumbnail, vq::PhotodbThumbnailCache::find('I', 7));
        QCOMPARE(dialog.records.at(2)->thumbnail, vq::PhotodbThumbnailCache::find('V', 9));
        QCOMPARE(answers.shown().size(), 0);
    }
    // The cache goes with the dialog.
    QCOMPARE(vq::PhotodbThumbnailCache::count(), 0);
}

// Hiding and showing the dialog while the folders arrive asks no second time.
void TestPhotodbProtocol::showDuringFolderLoad()
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Reply folders;
    folders.body = protocolTopDirs;
    // The server sends five bytes of the reply and holds back the rest until releaseHeld(), which
    // keeps the folder load unfinished for as long as the test needs.
    folders.holdAfter = 5;
    server.setReply("/photodb/top_dirs.php", folders);
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:%1").arg(server.port()), nullptr);
    dialog.ui->cbShowModeRows->setChecked(true);
    // Phase 0 waits for the held reply, phase 1 starts once the dialog was hidden and shown again,
    // and phase 2 means the reply was released.
    int phase = 0;
    int ticks = 0;
    QTimer driver;
    // The work is done from a timer because protocolLoadFolders() below is busy waiting. After the
    // second show, ten ticks of 10 ms leave about 100 ms for an unwanted second request to reach
    // the server before the first is answered.
    connect(&driver, &QTimer::timeout, [&] {
        if (phase == 0 && server.heldCount() == 1) {
            // Hiding and showing happen within the same tick, since the wait in
            // protocolLoadFolders() would also end on a hidden dialog.
            dialog.hide();
            dialog.show();
            phase = 1;
        } else if (phase == 1 && ++ticks >= 10) {
            server.releaseHeld();
            phase = 2;
        }
    });
    driver.start(10);
    protocolLoadFolders(dialog);
    driver.stop();
    // Without this check the test could pass although the dialog was never hidden during the load.
    QCOMPARE(phase, 2);
    QVERIFY(dialog.topDirsLoaded);
    QVERIFY(dialog.isVisible());
    QCOMPARE(protocolCount(server, "/photodb/top_dirs.php"), 1);
    // A, B and Filmy, each once: the second show did not add the boxes again.
    QCOMPARE(dialog.folderBoxes().size(), 3);
    QCOMPARE(answers.shown().size(), 0);
}

void TestPhotodbProtocol::failedReplies_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("mode");   // 0 plain, 1 held until cancelled, 2 a limit of 1,000 bytes
    // An empty title and text mean that no message box is expected.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QByteArray goodFilter = "<table id=\"images\"><tr><td>7</td><td>A</td><td>a.png</td><td>x</td><td>y</td>"
                                  "</tr></table><table id=\"video\"></table>";
    const QString statusText = QStringLiteral("Stahování dat skončilo HTTP-statusem %1.\nPokud je Vaše připojení "
                                              "k internetu v pořádku,\nzkuste ještě prověřit nastavení firewallu\n"
                                              "a antivirového programu.");
    // The cell holding A is not closed, which makes the whole folder list unreadable even though
    // the download itself succeeded.
    QTest::newRow("folders malformed") << QByteArray("/photodb/top_dirs.php")
                                       << QByteArray("<table id=\"images\"><tr><td>A</tr></table>") << 200 << 0
                                       << QStringLiteral("Chyba dat")
                                       << QStringLiteral("Složky nejvyšší úrovně vrácené serverem mají neznámý formát.");
    // The row has four cells where a search row needs five.
    QTest::newRow("search row malformed")
        << QByteArray("/photodb/filter.php")
        << QByteArray("<table id=\"images\"><tr><td>7</td><td>A</td><td>a.png</td><td>x</td></tr></table>"
                      "<table id=\"video\"></table>")
        << 200 << 0 << QStringLiteral("Chyba dat") << QStringLiteral("Data vrácená serverem mají neznámý formát.");
    // Blanks are accepted between tags but not around the number inside the id cell.
    QTest::newRow("id with blanks")
        << QByteArray("/photodb/filter.php")
        << QByteArray("<table id=\"images\"><tr><td> 7 </td><td>A</td><td>a.png</td><td>x</td><td>y</td></tr>"
                      "</table><table id=\"video\"></table>")
        << 200 << 0 << QStringLiteral("Chyba dat") << QStringLiteral("Data vrácená serverem mají neznámý formát.");
    // The body is a readable result, so only the HTTP status can be the cause of the failure.
    QTest::newRow("search status 500") << QByteArray("/photodb/filter.php") << goodFilter << 500 << 0
                                       << QStringLiteral("Chyba stahování dat") << statusText.arg(500);
    QTest::newRow("folders status 503") << QByteArray("/photodb/top_dirs.php") << protocolTopDirs << 503 << 0
                                        << QStringLiteral("Chyba stahování dat") << statusText.arg(503);
    QTest::newRow("cancelled while arriving") << QByteArray("/photodb/filter.php") << goodFilter << 200 << 1
                                              << QString() << QString();
    // The 2,000 trailing blanks push a readable reply over the limit of 1,000 bytes. The message
    // names the limit, not the size received.
    QTest::newRow("search over the limit")
        << QByteArray("/photodb/filter.php") << goodFilter + QByteArray(2000, ' ') << 200 << 2
        << QStringLiteral("Chyba stahování dat")
        << QStringLiteral("Stahování dat skončilo překročením povolené velikosti dat (1000 bajtů).");
}

// A folder row breaks the very first load. A search row first gets one good result, so that the
// broken second search shows whether the old list is kept or emptied.
void TestPhotodbProtocol::failedReplies()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, mode);
    QFETCH(QString, title);
    QFETCH(QString, text);
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", protocolTopDirs);
    server.setReply("/photodb/filter.php", "<table id=\"images\"><tr><td>3</td><td>A</td><td>old.png</td><td>x</td>"
                                           "<td>y</td></tr></table><table id=\"video\"></table>");
    LoopbackHttpServer::Reply reply;
    reply.status = status;
    reply.body = body;
    if (mode == 1)
        reply.holdAfter = 10;
    // Set before the dialog is created. The good folder and search replies used first are well
    // under 1,000 bytes and still get through.
    if (mode == 2)
        vq::settingsStore()->setValue(QStringLiteral("photodbMaxReplyBytes"), 1000);
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:%1").arg(server.port()), nullptr);
    dialog.ui->cbShowModeRows->setChecked(true);
    const bool folders = path.endsWith("top_dirs.php");
    if (folders) {
        // Replaces the good folder list registered above, before the dialog is shown and asks for
        // it.
        server.setReply(path, reply);
        dialog.show();
        VQ_WAIT_VERIFY(answers.shown().size() == 1, protocolSeen(server));
        QVERIFY(!dialog.topDirsLoaded);
        // A failed download closes the search; an unreadable reply leaves it open.
        VQ_WAIT_COMPARE(dialog.isVisible(), title == QLatin1String("Chyba dat"));
        QVERIFY(dialog.imageTopDirs.isEmpty() && dialog.videoTopDirs.isEmpty());
        QCOMPARE(answers.last().title, title);
        QCOMPARE(answers.last().text, text);
        return;
    }
    protocolLoadFolders(dialog);
    QVERIFY(dialog.topDirsLoaded);
    // A word now, none later: the second search is wider and asks the server.
    dialog.ui->textFilter->setText(QStringLiteral("old"));
    dialog.search();
    QCOMPARE(dialog.records.size(), 1);
    dialog.ui->textFilter->clear();
    // Swapped in only now, because the first search needed the good reply from the same address.
    server.setReply(path, reply);
    bool cancelled = false;
    QTimer canceller;
    // search() does not return until the download ends, so the click on the cancel button has to
    // come from a timer running meanwhile.
    if (mode == 1) {
        // Cancels once the reply has begun to arrive.
        connect(&canceller, &QTimer::timeout, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *progress = qobject_cast<vq::PhotodbSearchDialogPHP *>(widget);
                // The held reply together with data already in the progress window proves that the
                // download is cut in the middle, not before its first byte.
                if (progress && progress->isVisible() && server.heldCount() == 1 && !progress->data.isEmpty()) {
                    progress->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
                    cancelled = true;
                }
            }
        });
        canceller.start(10);
    }
    dialog.search();
    canceller.stop();
    if (mode == 1) {
        // Guards against the search ending by itself, which would leave the cancelling untested.
        QVERIFY(cancelled);
        QCOMPARE(answers.shown().size(), 0);
        // Nothing changed.
        QCOMPARE(dialog.records.size(), 1);
        QCOMPARE(dialog.records.at(0)->name, QStringLiteral("old.png"));
        return;
    }
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, title);
    QCOMPARE(answers.last().text, text);
    const bool readFailed = title == QLatin1String("Chyba dat");
    // A reply that came but cannot be read empties the list; a failed
    // download leaves the previous results.
    QCOMPARE(dialog.records.size(), readFailed ? 0 : 1);
    // The visible rows must agree with the records, whether these were emptied or kept.
    QCOMPARE(vqtest::photodbVisibleRows(dialog), readFailed ? 0 : 1);
}

// Two searches overlap: the answer for image 7 arrives when the list already shows image 30.
void TestPhotodbProtocol::staleThumbnailReply()
{
    LoopbackHttpServer server;
    server.setReply("/photodb/top_dirs.php", protocolTopDirs);
    server.setReply("/photodb/filter.php", "<table id=\"images\"><tr><td>7</td><td>A</td><td>a.png</td><td>x</td>"
                                           "<td>y</td></tr></table><table id=\"video\"></table>");
    LoopbackHttpServer::Reply thumbs;
    thumbs.body = "<table id=\"images\">" + protocolThumbRow(7, vqtest::colourPng(40, 30)) + "</table>";
    // Nothing of a thumbnail reply is sent until it is released. The same reply, holding only a
    // row for id 7, answers both requests.
    thumbs.holdAfter = 0;
    server.setReply("/photodb/thumbs.php", thumbs);
    QVERIFY(server.listen());
    vqtest::ModalAnswerer answers;
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:%1").arg(server.port()), nullptr);
    dialog.ui->cbShowModeRows->setChecked(true);
    protocolLoadFolders(dialog);
    dialog.ui->textFilter->setText(QStringLiteral("a.png"));
    dialog.search();
    VQ_WAIT_VERIFY(server.heldCount() == 1, protocolSeen(server));
    QCOMPARE(dialog.records.at(0)->thumbState, quint8(1));
    // A newer search replaces the records while the thumbnails are on their way.
    server.setReply("/photodb/filter.php", "<table id=\"images\"><tr><td>30</td><td>A</td><td>b.png</td><td>x</td>"
                                           "<td>y</td></tr></table><table id=\"video\"></table>");
    // Without the text the search is wider than the previous one, so it goes to the server and
    // gets the new reply.
    dialog.ui->textFilter->clear();
    dialog.search();
    VQ_WAIT_VERIFY(server.heldCount() == 2, protocolSeen(server));
    // Read only after the second search, which replaced the records of the first.
    PhotodbSearchDialogData *current = dialog.records.at(0);
    QCOMPARE(current->id, 30);
    QCOMPARE(current->thumbState, quint8(1));
    // Releases the first request alone; the one for image 30 stays held.
    server.releaseHeld("/photodb/thumbs.php?i=7");
    VQ_WAIT_VERIFY(dialog.pendingThumbRequests.size() == 1, protocolSeen(server));
    // The old answer touches nothing of the new records.
    QCOMPARE(dialog.records.size(), 1);
    QCOMPARE(current->thumbState, quint8(1));
    QVERIFY(!current->thumbnail);
    // The width stays 0 as long as no thumbnail has been received for the record.
    QCOMPARE(current->thumbWidth, 0);
    server.releaseHeld();
    VQ_WAIT_VERIFY(dialog.pendingThumbRequests.isEmpty(), protocolSeen(server));
    // Its own answer holds no row of it: asked again later.
    QCOMPARE(current->thumbState, quint8(0));
    QVERIFY(!current->thumbnail);
    QCOMPARE(answers.shown().size(), 0);
}

void TestPhotodbProtocol::thumbnailReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("received");
    QTest::addColumn<QList<QSize>>("sizes");   // of the entries, in the order received
    const QByteArray images = "<table id=\"images\">";
    const QByteArray videos = "<table id=\"video\">";
    // The height is limited and the width follows: 400 x 300 becomes 160 x 120. For 1 x 500 the
    // width would be 0.24, but at least one pixel is kept. A low picture such as 90 x 60 is not
    // enlarged.
    QTest::newRow("heights kept at most 120")
        << images + protocolThumbRow(1, vqtest::colourPng(400, 300)) + protocolThumbRow(2, vqtest::colourPng(90, 60))
               + protocolThumbRow(3, vqtest::colourPng(1, 500)) + "</table>" + videos + "</table>"
        << QStringList({"I1", "I2", "I3"}) << QList<QSize>({QSize(160, 120), QSize(90, 60), QSize(1, 120)});
    QTest::newRow("no video table still gives the images")
        << images + protocolThumbRow(4, vqtest::colourPng(20, 10)) + "</table>" << QStringList({"I4"})
        << QList<QSize>({QSize(20, 10)});
    // The tables are read in order, images first. Without the images table the reading stops, so
    // the video row is lost although it is well formed.
    QTest::newRow("no images table gives nothing")
        << videos + protocolThumbRow(5, vqtest::colourPng(20, 10)) + "</table>" << QStringList() << QList<QSize>();
    // Image 6 stands before the bad row and is kept, image 7 behind it is lost, and reading goes
    // on with the video table.
    QTest::newRow("a bad row ends its table only")
        << images + protocolThumbRow(6, vqtest::colourPng(20, 10)) + "<tr><td>x</td><td>y</td></tr>"
               + protocolThumbRow(7, vqtest::colourPng(20, 10)) + "</table>" + videos
               + protocolThumbRow(8, vqtest::colourPng(30, 10)) + "</table>"
        << QStringList({"I6", "V8"}) << QList<QSize>({QSize(20, 10), QSize(30, 10)});
    // The id is reported as received although the bytes are no PNG. The invalid size tells the
    // test to expect no cache entry.
    QTest::newRow("not a picture is received, not stored")
        << images + protocolThumbRow(9, "GIF89a") + "</table>" + videos + "</table>" << QStringList({"I9"})
        << QList<QSize>({QSize()});
}

void TestPhotodbProtocol::thumbnailReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, received);
    QFETCH(QList<QSize>, sizes);
    // The dialog is not shown and only its reading function is called, so the address needs no
    // server behind it. Its destruction empties the cache, which keeps the rows independent of
    // each other.
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    dialog.ui->cbShowModeRows->setChecked(true);
    QStringList read;
    dialog.readThumbnailReply(reply, read);
    QCOMPARE(read, received);
    for (int i = 0; i < received.size(); ++i) {
        const char type = received.at(i).at(0).toLatin1();
        vq::PhotodbThumbnail *entry = vq::PhotodbThumbnailCache::find(type, received.at(i).mid(1).toInt());
        QCOMPARE(entry ? QSize(entry->width, entry->height) : QSize(), sizes.at(i));
        if (entry) {
            // pixmap() hands over a new object, which the caller must delete.
            std::unique_ptr<QPixmap> pixmap(entry->pixmap());
            QCOMPARE(pixmap->size(), sizes.at(i));
        }
    }
}

namespace {

// A picture with detail in every pixel, so that any change of its pixels shows.
QImage protocolNoisyImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run.
    quint32 seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps at 32 bits, which is well defined and intended here. The
            // green value uses the top eight bits because the low bits of such a generator repeat
            // after few steps.
            seed = seed * 1103515245u + 12345u;
            image.setPixel(x, y, qRgb(x * 255 / width, int(seed >> 24), y * 255 / height));
        }
    return image;
}

// The buffer writes straight into bytes. For PNG the quality sets only the compression, from 0 for
// the smallest file to 100 for none, with -1 for the default; the pixels stay the same. For JPEG
// it changes the pixels.
QByteArray protocolEncoded(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

} // namespace

void TestPhotodbProtocol::thumbnailBytesKept_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QSize>("stored");   // invalid: nothing stored
    QTest::addColumn<bool>("asSent");
    const QImage small = protocolNoisyImage(90, 60);
    // Exactly twice the permitted height, so the stored size is half: 100 x 120.
    const QImage tall = protocolNoisyImage(200, 240);
    QTest::newRow("PNG, most compressed") << small << protocolEncoded(small, "PNG", 0) << QSize(90, 60) << true;
    QTest::newRow("PNG, not compressed") << small << protocolEncoded(small, "PNG", 100) << QSize(90, 60) << true;
    // Reducing to a palette changes colours, so the converted picture, not the original, is what
    // must be read back.
    const QImage palette = small.convertToFormat(QImage::Format_Indexed8);
    QTest::newRow("PNG with a palette") << palette << protocolEncoded(palette, "PNG", -1) << QSize(90, 60) << true;
    // The limit itself still fits: a picture of exactly 120 rows is kept as sent.
    QTest::newRow("PNG 120 high") << tall.copy(0, 0, 200, 120) << protocolEncoded(tall.copy(0, 0, 200, 120), "PNG", -1)
                                  << QSize(200, 120) << true;
    QTest::newRow("PNG taller than 120") << tall << protocolEncoded(tall, "PNG", -1) << QSize(100, 120) << false;
    // A valid picture of a fitting size, refused for its format alone.
    QTest::newRow("JPEG is not taken") << small << protocolEncoded(small, "JPEG", 90) << QSize() << false;
}

// A thumbnail that fits is kept as the bytes the image bank sent and reads
// back as the picture sent; a taller one is made smaller and kept as PNG.
void TestPhotodbProtocol::thumbnailBytesKept()
{
    QFETCH(QImage, picture);
    QFETCH(QByteArray, sent);
    QFETCH(QSize, stored);
    QFETCH(bool, asSent);
    // totalBytes() is compared with the size of a single entry below, so nothing may be left in
    // the cache.
    vq::PhotodbThumbnailCache::clear();
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    QStringList read;
    dialog.readThumbnailReply("<table id=\"images\">" + protocolThumbRow(3, sent) + "</table>", read);
    // Holds for the JPEG row too: being received does not mean being stored.
    QCOMPARE(read, QStringList({"I3"}));
    vq::PhotodbThumbnail *entry = vq::PhotodbThumbnailCache::find('I', 3);
    QCOMPARE(entry ? QSize(entry->width, entry->height) : QSize(), stored);
    if (!entry)
        return;
    // Checks both directions: a fitting picture must keep its exact bytes, and a scaled one must
    // differ from what was sent.
    QCOMPARE(entry->png == sent, asSent);
    QVERIFY(entry->png.startsWith("\x89PNG\r\n\x1a\n"));
    // Each entry counts as a fixed amount plus the length of its PNG bytes.
    QCOMPARE(vq::PhotodbThumbnailCache::totalBytes(), vq::PhotodbThumbnailCache::entryBytes + entry->png.size());
    std::unique_ptr<QPixmap> back(entry->pixmap());
    // The expected picture is scaled from the original pixels with smooth filtering, so the
    // dialog's own scaling has to give the same result pixel for pixel.
    const QImage expected = asSent ? picture : picture.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both sides are brought to one format, as a palette picture and a pixmap may hold equal
    // colours in different layouts.
    QCOMPARE(back->toImage().convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

// The text starts behind the opening tr tag, which readRowCells() expects to be passed already.
void TestPhotodbProtocol::rowCells_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QList<QByteArray>>("cells");
    QTest::newRow("entities") << QByteArray("<td>a&lt;b&amp;c</td></tr>") << 1 << true
                              << QList<QByteArray>({"a<b&c"});
    // "&amp;lt;" must become "&lt;" and stop there. Decoding the ampersand first and "&lt;"
    // afterwards would wrongly give "<". "&gt;" is not decoded at all.
    QTest::newRow("amp before lt stays an entity") << QByteArray("<td>&amp;lt;&gt;</td></tr>") << 1 << true
                                                   << QList<QByteArray>({"&lt;&gt;"});
    // An empty cell counts as a cell, and blanks or line feeds may stand before any tag, the
    // closing one included.
    QTest::newRow("blanks between tags") << QByteArray(" <td>1</td>\n <td></td> </tr>") << 2 << true
                                         << QList<QByteArray>({"1", ""});
    // The number of cells must match exactly; one too few or one too many makes the row invalid.
    QTest::newRow("too few cells") << QByteArray("<td>1</td></tr>") << 2 << false << QList<QByteArray>();
    QTest::newRow("too many cells") << QByteArray("<td>1</td><td>2</td></tr>") << 1 << false << QList<QByteArray>();
    QTest::newRow("raw lt in a cell") << QByteArray("<td>a<b</td></tr>") << 1 << false << QList<QByteArray>();
    QTest::newRow("capital tag") << QByteArray("<TD>a</TD></tr>") << 1 << false << QList<QByteArray>();
    QTest::newRow("unended") << QByteArray("<td>a</td>") << 1 << false << QList<QByteArray>();
}

void TestPhotodbProtocol::rowCells()
{
    QFETCH(QByteArray, row);
    QFETCH(int, count);
    QFETCH(bool, ok);
    QFETCH(QList<QByteArray>, cells);
    QList<QByteArray> read;
    int pos = 0;
    // On success the position ends right behind the closing tr tag, ready for the next row. After
    // a failure neither the cells nor the position are checked.
    QCOMPARE(PhotodbSearchDialog::readRowCells(read, count, pos, row), ok);
    if (ok) {
        QCOMPARE(read, cells);
        QCOMPARE(pos, row.size());
    }
}

void TestPhotodbProtocol::searchRowFields_data()
{
    QTest::addColumn<QByteArray>("cells");   // the five cells of a row, as sent
    QTest::addColumn<bool>("video");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("created");
    QTest::addColumn<QByteArray>("changed");
    // Every text field is decoded, and in dates the blanks are replaced as well: "1&lt;2 3"
    // becomes "1<2" followed by two line feeds and "3".
    QTest::newRow("entities in every text")
        << QByteArray("<td>7</td><td>A&amp;B/&lt;c&gt;</td><td>&amp;lt;x.png</td><td>1&lt;2 3</td>"
                      "<td>a&amp;b</td>")
        << false << 7 << QStringLiteral("A&B/<c&gt;") << QStringLiteral("&lt;x.png") << QByteArray("1<2\n\n3")
        << QByteArray("a&b");
    // The NUL is added as a single character because a literal would end at it. The name stops
    // there and ".exe" is dropped. The literal is split before "ata" because "a" is a hexadecimal
    // digit and would extend the escape before it.
    QTest::newRow("UTF-8 cut at a NUL")
        << QByteArray("<td>12</td><td>Zv\xc3\xad\xc5\x99" "ata</td><td>ko\xc4\x8dka.png") + '\0'
               + QByteArray(".exe</td><td> </td><td></td>")
        << false << 12 << QStringLiteral("Zvířata") << QStringLiteral("kočka.png") << QByteArray("\n\n")
        << QByteArray("");
    // Negative ids are accepted. A blank at the end of a date is not trimmed but replaced like the
    // others.
    QTest::newRow("blanks between tags, spaces kept in dates")
        << QByteArray(" <td>-3</td>\n<td>Filmy</td> <td>a b.mp4</td><td>2020-01-01  10:00</td><td>x </td>") << true
        << -3 << QStringLiteral("Filmy") << QStringLiteral("a b.mp4") << QByteArray("2020-01-01\n\n\n\n10:00")
        << QByteArray("x\n\n");
    // 2147483647 is the largest value a 32-bit int can hold.
    QTest::newRow("largest id") << QByteArray("<td>2147483647</td><td>A</td><td>b</td><td>c</td><td>d</td>") << true
                                << 2147483647 << QStringLiteral("A") << QStringLiteral("b") << QByteArray("c")
                                << QByteArray("d");
}

// A search row becomes a record holding its own copy of every field, linked
// with the thumbnail cached for its type and id only.
void TestPhotodbProtocol::searchRowFields()
{
    QFETCH(QByteArray, cells);
    QFETCH(bool, video);
    QFETCH(int, id);
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QByteArray, created);
    QFETCH(QByteArray, changed);
    vq::PhotodbThumbnailCache::clear();
    const char type = video ? 'V' : 'I';
    const char otherType = video ? 'I' : 'V';
    // Three pictures of different widths are stored: 4 for the right key, 5 for the same id under
    // the other type and 6 for another id of the same type. The width found in the record then
    // tells which one was linked.
    vq::PhotodbThumbnail *cached = vq::PhotodbThumbnailCache::storePng(type, id, vqtest::colourPng(4, 3), 4, 3);
    vq::PhotodbThumbnailCache::storePng(otherType, id, vqtest::colourPng(5, 3), 5, 3);
    // Negating 0 would give the same key and overwrite the right entry, so 1 is used in that case.
    vq::PhotodbThumbnailCache::storePng(type, id == 0 ? 1 : -id, vqtest::colourPng(6, 3), 6, 3);
    PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    {
        const QByteArray row = "<tr>" + cells + "</tr>\n";
        const QByteArray images = video ? QByteArray() : row;
        const QByteArray videos = video ? row : QByteArray();
        QByteArray reply = "<table id=\"images\">" + images + "</table><table id=\"video\">" + videos + "</table>";
        QVERIFY(dialog.parseFilterReply(reply));
        // The reply's bytes are gone and overwritten before the record is read.
        reply.fill('#');
    }
    QCOMPARE(dialog.records.size(), 1);
    const PhotodbSearchDialogData *record = dialog.records.at(0);
    QCOMPARE(record->type, type);
    QCOMPARE(record->id, id);
    QCOMPARE(record->path, path);
    QCOMPARE(record->name, name);
    QCOMPARE(record->created, created);
    QCOMPARE(record->changed, changed);
    QCOMPARE(record->thumbnail, cached);
    QCOMPARE(cached->owner, record);
    // The record takes its size from the cached entry, without any request for the thumbnail.
    QCOMPARE(QSize(record->thumbWidth, record->thumbHeight), QSize(4, 3));
    // The records go first, while the cache entries they point to still exist.
    dialog.clearRecords();
    vq::PhotodbThumbnailCache::clear();
}

void TestPhotodbProtocol::thumbnailAddressIds_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<int>>("images");
    QTest::addColumn<QList<int>>("videos");
    // Thumbnail ids are read back from the address of a request, images from i and videos from v.
    QTest::newRow("both") << "http://h/photodb/thumbs.php?i=7,8&v=9" << QList<int>({7, 8}) << QList<int>({9});
    QTest::newRow("videos only") << "http://h/photodb/thumbs.php?v=1,22" << QList<int>() << QList<int>({1, 22});
    // The query starts behind the last question mark, so "i=1/thumbs.php" counts as part of the
    // path and only 5 is read.
    QTest::newRow("last question mark") << "http://h/a?i=1/thumbs.php?i=5" << QList<int>({5}) << QList<int>();
    // A bad id is left out without spoiling its neighbours: the letter, the empty part, "4a", the
    // plus sign and the leading blank are all refused, and 3 and 12 remain.
    QTest::newRow("bad ids left out") << "http://h/t?i=3,x,,4a,+5, 6,12" << QList<int>({3, 12}) << QList<int>();
    // Keys must match exactly, so "ii" is not taken for "i", and empty parts or an empty list of
    // ids add nothing.
    QTest::newRow("other keys and empty parts") << "http://h/t?&a=1&i=&ii=4&v=2" << QList<int>() << QList<int>({2});
    QTest::newRow("no query") << "http://h/t" << QList<int>() << QList<int>();
}

void TestPhotodbProtocol::thumbnailAddressIds()
{
    QFETCH(QString, address);
    QFETCH(QList<int>, images);
    QFETCH(QList<int>, videos);
    QList<int> readImages;
    QList<int> readVideos;
    PhotodbSearchDialog::requestedThumbIds(address, readImages, readVideos);
    QCOMPARE(readImages, images);
    QCOMPARE(readVideos, videos);
}

// Creates the application object that widgets need and runs the slots. The moc file is included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestPhotodbProtocol)
#include "tst_photodbprotocol.moc"
