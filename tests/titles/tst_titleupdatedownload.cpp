// The download of a title's new version from loopback documents servers:
// the database and the title information, what ends it with which text,
// pausing and a server that answers a resumed request with the whole file,
// cancelling, the progress bar and the dialog that shows it.

#include "LoopbackHttpServer.h"
#include "NoiseBytes.h"
#include "SmallDisk.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "app/VarnelSettings.h"
#include "titles/TitleUpdateDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QtTest>

#include <memory>

using vq::TitleUpdateDownload;

namespace {

// Text for failed waits: the state number together with the error tells a stalled download from
// one that ended in another way.
QString seen(const TitleUpdateDownload &download)
{
    return QStringLiteral("state %1: %2").arg(download.state()).arg(download.errorText());
}

// The temporary databases of this process.
QStringList tempDatabases()
{
    // The process number in the pattern keeps files of other running processes out. The tests
    // compare this list before and after instead of expecting it to be empty.
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("VQ%1_*.vq").arg(QCoreApplication::applicationPid())}, QDir::Files);
}

} // namespace

// Each test constructs a download, which starts by itself, and waits for a state of 8 or more,
// which means it is over. The states met here are 2 for the database, 4 for the title information,
// 1 added while paused, 8 for success, 16 for failure and 32 for cancelled.
class TestTitleUpdateDownload : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    std::unique_ptr<vqtest::LoopbackHttpServer> mirror;
    // 300000 bytes, well above the 100000 after which resumedAnswer() stalls, so that a real
    // remainder is left to resume.
    const QByteArray database = vqtest::noiseBytes(300000, 7);

    // For "alg/alg.vq" this gives the lines "alg/alg.vq 1/300000" and "alg.vq 300000" followed by
    // the checksum. The size is that of the served database in every case, so a row can be wrong
    // in the name or the checksum alone.
    QByteArray info(const QByteArray &name, const QByteArray &md5) const
    {
        return name + " 1/" + QByteArray::number(database.size()) + '\n' + name.mid(name.indexOf('/') + 1) + ' '
               + QByteArray::number(database.size()) + ' ' + md5 + '\n';
    }
    QByteArray rightInfo() const
    {
        return info("alg/alg.vq", QCryptographicHash::hash(database, QCryptographicHash::Md5).toHex());
    }

private slots:
    void init()
    {
        // New servers for each test and data row, so the request logs start empty and no reply is
        // left over. Their addresses are known only after listen(), hence the settings are written
        // last.
        server.reset(new vqtest::LoopbackHttpServer);
        mirror.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(server->listen());
        QVERIFY(mirror->listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror->url(QString()).toString());
    }

    void outcomes_data()
    {
        // An empty value stands for the right information, which outcomes() fills in.
        QTest::addColumn<QByteArray>("served");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("pageKept");
        const QByteArray page = "<!DOCTYPE html><html><head><title>Proxy</title></head><body>Blocked</body></html>";
        QTest::newRow("right") << QByteArray() << 8 << "" << false;
        // The checksum does not fit the database either, yet the message is about the title: the
        // name is checked before the checksum.
        QTest::newRow("another title") << info("geo/geo.vq", "0123456789abcdef0123456789abcdef") << 16
                                       << "Stažené informace patří jinému titulu." << false;
        QTest::newRow("a workbook's block only") << QByteArray("PS:alg/alg.vq 1/5\nalg.vq 5\n") << 16
                                                 << "Stažené informace o titulu mají neznámý formát." << false;
        // The one row in which the downloaded bytes are kept, so that the page sent in place of
        // the information can be looked at.
        QTest::newRow("html page") << page << 16
                                   << "Místo informací o titulu se stáhl neznámý html soubor. Prosím prověřte "
                                      "konfiguraci firewallu/proxy."
                                   << true;
        QTest::newRow("unknown form") << QByteArray("nothing of a manifest") << 16
                                      << "Stažené informace o titulu mají neznámý formát." << false;
        // Name and size are right here, so the comparison with the downloaded database is what
        // fails.
        QTest::newRow("wrong checksum") << info("alg/alg.vq", "0123456789abcdef0123456789abcdef") << 16
                                        << "Stažená databáze neodpovídá kontrolnímu součtu z informací o titulu."
                                        << false;
    }

    void outcomes()
    {
        QFETCH(QByteArray, served);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(bool, pageKept);
        server->setReply("/documents/alg/alg.vq", database);
        server->setReply("/documents/alg/alg.files", served.isEmpty() ? rightInfo() : served);
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        QSignalSpy changes(&download, &TitleUpdateDownload::chng);
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        QCOMPARE(download.state(), state);
        QCOMPARE(download.errorText(), message);
        QCOMPARE(download.errorInfo().page, pageKept ? served : QByteArray());
        QVERIFY(changes.count() > 0);
        // The information is asked for after the database and each of them once, in the failing
        // rows too.
        QCOMPARE(server->requestedPaths(), (QList<QByteArray>{"/documents/alg/alg.vq", "/documents/alg/alg.files"}));
        // Taking hands over the file, so the test owns the object and removes the file from the
        // disk itself. After a failure there is nothing to take and the pointer is null.
        std::unique_ptr<QFile> file(download.takeFile());
        QCOMPARE(bool(file), state == 8);
        if (file) {
            QCOMPARE(vqtest::readFileAt(file->fileName()), database);
            QCOMPARE(download.info().name, QByteArray("alg/alg.vq"));
            file->remove();
        }
    }

    void mirrorStandsInForTheServer()
    {
        // Both parts are refused by the server, so the mirror has to step in for each of them, not
        // just for the database.
        server->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
        server->setReply("/documents/alg/alg.files", QByteArray("gone"), 404);
        mirror->setReply("/documents/alg/alg.vq", database);
        mirror->setReply("/documents/alg/alg.files", rightInfo());
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        QCOMPARE(download.state(), 8);
        std::unique_ptr<QFile> file(download.takeFile());
        QCOMPARE(vqtest::readFileAt(file->fileName()), database);
        file->remove();
    }

    void noServerAnswers()
    {
        server->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
        mirror->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
        // Taken before the download exists, because its constructor already creates the temporary
        // file. The inner block destroys the download before the second look.
        const QStringList before = tempDatabases();
        {
            TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
            VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
            QCOMPARE(download.state(), 16);
            // Only the beginning is compared; what follows it is not fixed by this test.
            QVERIFY2(download.errorText().startsWith(QStringLiteral("Stahování souboru s aktualizací skončilo")),
                     qPrintable(download.errorText()));
            QVERIFY(!download.takeFile());
        }
        // The failed download's file goes with it.
        QCOMPARE(tempDatabases(), before);
    }

    void resumedAnswer_data()
    {
        QTest::addColumn<bool>("ignoreRange");
        QTest::newRow("the server continues") << false;
        // The whole file again: the database starts over from byte 0.
        QTest::newRow("the server sends the whole file") << true;
    }

    void resumedAnswer()
    {
        QFETCH(bool, ignoreRange);
        vqtest::LoopbackHttpServer::Reply held;
        held.body = database;
        // The server stalls after exactly 100000 bytes, which makes the point of the pause and the
        // value of the bar predictable.
        held.holdAfter = 100000;
        server->setReply("/documents/alg/alg.vq", held);
        server->setReply("/documents/alg/alg.files", rightInfo());
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        QProgressBar bar;
        bar.setMaximum(2147483647);
        VQ_WAIT_VERIFY(download.receivedBytes() >= 100000, seen(download));
        download.updateProgressBar(&bar);
        // The database takes 64 of 65 parts of the bar. 100000 of 300000 bytes are a third of
        // that, so the value is 2147483647 * 64 / 195, rounded to 704815146.
        QCOMPARE(bar.value(), int(std::round(100000.0 * 2147483647.0 * 64.0 / 65.0 / database.size())));
        QVERIFY(download.togglePause());
        // The database state 2 with the pause bit 1 added. Resuming takes the bit away again and
        // leaves 2.
        QCOMPARE(download.state(), 3);
        // Ends the stalled connection before the reply is exchanged, so that the resumed request
        // gets the new reply and nothing more comes from the old one.
        server->dropHeld();
        vqtest::LoopbackHttpServer::Reply rest;
        rest.body = database;
        rest.ignoreRange = ignoreRange;
        server->setReply("/documents/alg/alg.vq", rest);
        QVERIFY(download.togglePause());
        QCOMPARE(download.state(), 2);
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        QCOMPARE(download.state(), 8);
        QList<QByteArray> ranges;
        for (const vqtest::LoopbackHttpServer::Request &request : server->requests())
            if (request.path == "/documents/alg/alg.vq")
                ranges << request.headers.value("range");
        // Normally there are two requests, the first and the one that resumes with a range. If the
        // range is ignored, a third without a range fetches the whole file from the start.
        QCOMPARE(ranges.size(), ignoreRange ? 3 : 2);
        QCOMPARE(ranges.at(0), QByteArray());
        // "bytes=0-" would be a start from the beginning, so it does not count as resuming.
        QVERIFY2(ranges.at(1).startsWith("bytes=") && ranges.at(1) != "bytes=0-", ranges.at(1).constData());
        if (ignoreRange)
            QCOMPARE(ranges.at(2), QByteArray());
        std::unique_ptr<QFile> file(download.takeFile());
        // Also shows that the bytes received before the pause are neither doubled nor lost,
        // whichever way the server answered.
        QCOMPARE(vqtest::readFileAt(file->fileName()), database);
        file->remove();
    }

    void pauseRefusedOutsideAPart()
    {
        server->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
        mirror->setReply("/documents/alg/alg.vq", QByteArray("gone"), 404);
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        // The download has already failed, so there is no running part to pause: the call returns
        // false and leaves the state as it was.
        QVERIFY(!download.togglePause());
        QCOMPARE(download.state(), 16);
    }

    void informationPartStartsAtItsShare()
    {
        server->setReply("/documents/alg/alg.vq", database);
        vqtest::LoopbackHttpServer::Reply held;
        held.body = rightInfo();
        held.holdAfter = 0;
        server->setReply("/documents/alg/alg.files", held);
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        // The state alone is not enough: it may change before the request has reached the server,
        // and releaseHeld() would then find nothing to release.
        VQ_WAIT_VERIFY(download.state() == 4 && server->heldCount() == 1, seen(download));
        QProgressBar bar;
        bar.setMaximum(2147483647);
        download.updateProgressBar(&bar);
        // The whole database share without a byte of the information: 2147483647 * 64 / 65,
        // rounded, is 2114445437.
        QCOMPARE(bar.value(), 2114445437);
        QVERIFY2(bar.format().startsWith(QStringLiteral("Stahování ")), qPrintable(bar.format()));
        server->releaseHeld();
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        QCOMPARE(download.state(), 8);
        delete download.takeFile();
    }

    void endlessDatabaseIsCut_data()
    {
        // Without an announced length a body can end in two ways, by closing the connection or by
        // the last chunk. The cap has to hold for both.
        QTest::addColumn<bool>("chunked");
        QTest::newRow("ending with the connection") << false;
        QTest::newRow("in chunks") << true;
    }

    // A server that never stops sending the database cannot fill the
    // temporary folder: the download is cut at the cap and its file goes.
    void endlessDatabaseIsCut()
    {
        QFETCH(bool, chunked);
        const qint64 cap = 1024 * 1024;
        vqtest::LoopbackHttpServer::Reply endless;
        // 2 to the power of 36, or 64 GiB, which no run would get through. As no length is
        // announced, the cap can work only on the bytes that have arrived.
        endless.streamBytes = qint64(1) << 36;
        endless.announceLength = false;
        endless.chunked = chunked;
        server->setReply("/documents/alg/alg.vq", endless);
        const QStringList before = tempDatabases();
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        // Set before events are handled again, so no part of the body has been taken in under the
        // default cap.
        download.setDatabaseCap(cap);
        qint64 mostOnDisk = 0;
        // Keeps the highest count seen at any change, because the count at the end alone could
        // hide a moment above the cap.
        connect(&download, &TitleUpdateDownload::chng, this,
                [&] { mostOnDisk = qMax(mostOnDisk, download.receivedBytes()); });
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        QCOMPARE(download.state(), 16);
        QCOMPARE(download.errorText(), QStringLiteral("Stahovaná databáze aktualizace je větší než 1048576 bytů."));
        QVERIFY2(mostOnDisk <= cap, qPrintable(QString::number(mostOnDisk)));
        QVERIFY(!download.takeFile());
        // Gone at once, not only when the failed download is let go.
        QCOMPARE(tempDatabases(), before);
        // The server notices the cut connection later than the download reports its end, so this
        // needs a wait of its own.
        VQ_WAIT_VERIFY(!server->streams().isEmpty() && server->streams().constLast().ended,
                       QString::number(server->streams().size()));
        QVERIFY(server->streams().constLast().cutByPeer);
        // A database that is too large ends the download: it is not asked for again, and the
        // information is not asked for either.
        QCOMPARE(server->requestedPaths(), QList<QByteArray>{"/documents/alg/alg.vq"});
    }

    // An announced database larger than the cap, or than the free space of
    // the temporary folder, is refused before its body is read.
    void announcedDatabaseRefused_data()
    {
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<QString>("message");
        // The server announces 8 MiB, which is over this cap of 1 MiB. In the second row the cap
        // is the default, so the 2 MiB disk is what refuses it, and the message names 8388608
        // bytes plus the margin.
        QTest::newRow("over the cap") << qint64(1024 * 1024)
                                      << QStringLiteral("Stahovaná databáze aktualizace je větší než 1048576 bytů.");
        QTest::newRow("over the free space") << TitleUpdateDownload::maxDatabaseBytes
                                             << QStringLiteral("Na disku není dost místa pro stažení aktualizace "
                                                               "titulu (je potřeba %1 bytů")
                                                    .arg(8 * 1024 * 1024 + TitleUpdateDownload::freeSpaceMargin);
    }

    void announcedDatabaseRefused()
    {
        QFETCH(qint64, cap);
        QFETCH(QString, message);
        vqtest::SmallDisk disk(QDir::temp().filePath(QStringLiteral("small")), 2 * 1024 * 1024);
        // Where the small disk cannot be mounted the test is skipped, not failed.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.refusal()));
        const QByteArray oldTemp = qgetenv("TMPDIR");
        // QDir::tempPath() follows TMPDIR on Unix, and the constructor opens the temporary file.
        // The variable therefore matters just for that moment and is put back straight after,
        // before any check can leave the function.
        qputenv("TMPDIR", QFile::encodeName(disk.path()));
        vqtest::LoopbackHttpServer::Reply large;
        large.streamBytes = 8 * 1024 * 1024;
        server->setReply("/documents/alg/alg.vq", large);
        {
            TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
            qputenv("TMPDIR", oldTemp);
            download.setDatabaseCap(cap);
            VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
            QCOMPARE(download.state(), 16);
            QVERIFY2(download.errorText().startsWith(message), qPrintable(download.errorText()));
            QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList());
            // Less than 1 of the 8 MiB was read, so the refusal came from the announced length and
            // not from counting what arrived.
            QVERIFY2(download.receivedBytes() < 1024 * 1024, qPrintable(QString::number(download.receivedBytes())));
        }
    }

    void unannouncedDatabaseStopsBeforeTheDiskIsFull_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("ending with the connection") << false;
        QTest::newRow("in chunks") << true;
    }

    // A database of no announced length, under the cap, on a disk with room
    // for less: the download stops while the margin is still free, names the
    // full disk and leaves nothing in the temporary folder.
    void unannouncedDatabaseStopsBeforeTheDiskIsFull()
    {
        QFETCH(bool, chunked);
        // The disk has this much above the margin, so about 6 MiB can be written before the
        // download has to stop.
        const qint64 room = 6 * 1024 * 1024;
        vqtest::SmallDisk disk(QDir::temp().filePath(QStringLiteral("small")),
                               TitleUpdateDownload::freeSpaceMargin + room);
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.refusal()));
        vqtest::LoopbackHttpServer::Reply endless;
        endless.streamBytes = qint64(1) << 36;
        endless.announceLength = false;
        endless.chunked = chunked;
        server->setReply("/documents/alg/alg.vq", endless);
        const QByteArray oldTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(disk.path()));
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        qputenv("TMPDIR", oldTemp);
        qint64 mostOnDisk = 0;
        qint64 leastFree = QStorageInfo(disk.path()).bytesAvailable();
        // Free space is measured on the disk itself at every change, independently of what the
        // download counts. The lowest value shows how far into the margin it went.
        connect(&download, &TitleUpdateDownload::chng, this, [&] {
            mostOnDisk = qMax(mostOnDisk, download.receivedBytes());
            leastFree = qMin(leastFree, QStorageInfo(disk.path()).bytesAvailable());
        });
        VQ_WAIT_VERIFY(download.state() >= 8, seen(download));
        QCOMPARE(download.state(), 16);
        QCOMPARE(download.errorText(),
                 QStringLiteral("Aktualizaci titulu nelze stáhnout, protože na disku není volné místo."));
        // It wrote up to near the margin, and never far into it.
        QVERIFY2(mostOnDisk > room / 2, qPrintable(QString::number(mostOnDisk)));
        // Half of each amount is allowed as tolerance: at least 3 MiB must have been written,
        // which rules out an early refusal, and half the margin must have stayed free.
        QVERIFY2(leastFree > TitleUpdateDownload::freeSpaceMargin / 2, qPrintable(QString::number(leastFree)));
        QVERIFY(!download.takeFile());
        // Hidden files are listed too, so a leftover under a name with a leading dot would also be
        // found.
        QCOMPARE(QDir(disk.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        VQ_WAIT_VERIFY(!server->streams().isEmpty() && server->streams().constLast().ended,
                       QString::number(server->streams().size()));
        QVERIFY(server->streams().constLast().cutByPeer);
    }

    void dialog_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("window closed") << false;
        QTest::newRow("cancel pressed") << true;
    }

    void dialog()
    {
        QFETCH(bool, cancelled);
        vqtest::LoopbackHttpServer::Reply held;
        held.body = database;
        // Some bytes arrive, so the bar has something to show, and then the transfer stalls, so it
        // cannot finish while the dialog is being tested.
        held.holdAfter = 4096;
        server->setReply("/documents/alg/alg.vq", held);
        const QStringList before = tempDatabases();
        TitleUpdateDownload download(QStringLiteral("alg/alg.vq"));
        // The temporary file exists as soon as the constructor returns, before any event is
        // handled.
        QCOMPARE(tempDatabases().size(), before.size() + 1);
        vq::TitleUpdateDownloadPD dialog(&download, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stahování aktualizace titulu"));
        // The full range of int, the scale on which the bar values in the other tests are worked
        // out.
        QCOMPARE(dialog.progressBar->maximum(), 2147483647);
        dialog.show();
        VQ_WAIT_VERIFY(download.receivedBytes() >= 4096, seen(download));
        // The bar may follow the byte count with a delay, so it is waited for. 4096 of 300000
        // bytes come to about 28.9 million on this scale, clearly above 0.
        VQ_WAIT_VERIFY(dialog.progressBar->value() > 0, dialog.progressBar->format());
        if (cancelled) {
            // The button is found by its object name, which therefore has to stay as it is in the
            // dialog. The click is handled synchronously, so the state, the window and the file
            // can be checked without waiting.
            dialog.findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            QCOMPARE(download.state(), 32);
            QVERIFY(dialog.isHidden());
            // The temporary database is gone.
            QCOMPARE(tempDatabases(), before);
        } else {
            // Closing only hides the window; the download goes on.
            QVERIFY(dialog.close() == false || dialog.isHidden());
            // Required whatever close() returned, since the dialog may refuse the close event and
            // hide itself instead.
            QVERIFY(dialog.isHidden());
            QCOMPARE(download.state(), 2);
            QCOMPARE(tempDatabases().size(), before.size() + 1);
        }
        // In the closed row the download is still waiting for this connection, so it is ended
        // before the dialog and the download are destroyed.
        server->dropHeld();
    }
};

QTEST_MAIN(TestTitleUpdateDownload)
#include "tst_titleupdatedownload.moc"
