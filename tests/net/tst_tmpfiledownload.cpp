// Downloads into temporary files against a loopback server: alternative
// addresses, where the finished file goes, pause and resume with a Range
// request whose answer is checked before anything is appended, and the
// temporary files themselves (new, owner-only, never through a link).

#include "EndedProcess.h"
#include "LoopbackHttpServer.h"
#include "NoiseBytes.h"
#include "WaitUntil.h"

#include "net/http/EndedRunTempFiles.h"
#include "net/http/ResumedAnswer.h"
#include "net/http/TmpFileDownload.h"
#include "net/http/TmpFileInfo.h"
#include "net/http/UniqueTempFile.h"
#include "TempTitleDir.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// QFETCH and addColumn carry the values of a row in QVariants, so the enum has to be a known
// metatype. The macro specialises a template of Qt and therefore has to stand outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(vq::ResumedAnswer)

namespace {

// Contents are compared by hex digest, so a mismatch prints two lines of 64 characters instead of
// two binary blobs of up to 300,000 bytes.
QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

bool ownerOnly(const QString &path)
{
    // Equality, not a mask test: one extra bit for group, others or execution makes the check
    // fail. Qt reports the rights of the file's owner and those of the current user separately, so
    // a file that is ours has both pairs set.
    const QFile::Permissions mode = QFileInfo(path).permissions();
    return mode == (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// Text for the message of a wait that ran out, where the state and the byte count tell how far the
// transfer came.
QString describe(const vq::TmpFileDownload &download)
{
    return QStringLiteral("state %1, size %2").arg(download.state).arg(download.size());
}

// The temporary files of this process.
QStringList ourTempFiles()
{
    // The underscore after the id matters: for process 471 the filter is "VQ471_*", which does not
    // match the files of process 4711. QDir::System also lists links whose target is gone. The
    // default order is by name, so two snapshots of the folder can be compared as lists.
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("VQ%1_*").arg(QCoreApplication::applicationPid())}, QDir::Files | QDir::System);
}

} // namespace

// Qt Test runs init() and cleanup() around each data row, so a row starts with a new server, a new
// folder and no temporary files of this process from the row before. The states the tests expect
// are 0 running, 1 paused, 2 finished, -1 failed, -2 not started or reset, -3 name not available
// and -4 wrong size or checksum.
class TestTmpFileDownload : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    // Holds the destinations and the decoy files of a test. The temporary files of the downloads
    // lie outside it, in the shared temporary folder, and are cleared separately in cleanup().
    std::unique_ptr<QTemporaryDir> box;
    // Long enough that the offsets used below (70,000 dropped, 100,000 held, 200,000 altered) all
    // fall inside the body.
    const QByteArray source = vqtest::noiseBytes(300000);

    // Needs the server that init() made and set listening.
    QString url(const char *path) const { return server->url(QString::fromLatin1(path)).toString(); }

    // Any state but 0 ends the wait. A wait that runs out only warns here; the caller's comparison
    // of the state then fails the test, with the warning above it as the explanation.
    static void waitForEnd(vq::TmpFileDownload &download)
    {
        if (!vqtest::waitUntil([&download] { return download.state != 0; }))
            qWarning("%s", qPrintable(vqtest::waitFailure("the end of the download", describe(download))));
    }

    // Starts the download of "/f", whose answer the server holds after
    // 100,000 of its 300,000 bytes, and waits until those are written.
    void startHeldAtThird(vq::TmpFileDownload &download, const QString &target)
    {
        // The reply has to be in place before start(), because the request may go out from there
        // on. The test later lets the rest through with releaseHeld(), cuts the connection with
        // dropHeld(), or pauses the download.
        vqtest::LoopbackHttpServer::Reply held;
        held.body = source;
        held.holdAfter = 100000;
        server->setReply("/f", held);
        // A failed QVERIFY returns from this helper alone, not from the test that called it.
        // Callers that go on to use the partial file therefore look at QTest::currentTestFailed()
        // first.
        QVERIFY(download.start({url("/f")}, target));
        VQ_WAIT_VERIFY(download.size() == 100000, describe(download));
    }

private slots:
    void init()
    {
        // A new server also means an empty list of requests, which lets tests compare absolute
        // request counts.
        server.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(server->listen());
        box.reset(new QTemporaryDir);
        QVERIFY(box->isValid());
    }

    // Runs after a failed test too, when the checks returned early and left a partial file behind.
    // The next row would otherwise start with that file in the temporary folder.
    void cleanup()
    {
        server.reset();
        box.reset();
        for (const QString &name : ourTempFiles())
            QFile::remove(QDir(QDir::tempPath()).filePath(name));
    }

    void resumedAnswers_data()
    {
        // The rows are answers to one question: may the body be appended to a partial file that
        // already holds bytes 0 to 99? Only a 206 that starts at exactly byte 100 continues it.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<vq::ResumedAnswer>("kind");
        using K = vq::ResumedAnswer;
        QTest::newRow("the asked range") << 206 << QByteArray("bytes 100-199/200") << K::Continues;
        // HTTP allows "*" when the server does not know the total length, so this is no reason to
        // refuse.
        QTest::newRow("unknown total") << 206 << QByteArray("bytes 100-199/*") << K::Continues;
        QTest::newRow("whole file") << 200 << QByteArray() << K::WholeFile;
        // The status decides: a 200 carries the file from byte 0 on, whatever range the header
        // names. Appending it would put the start of the file behind byte 99.
        QTest::newRow("200 claiming a range") << 200 << QByteArray("bytes 100-199/200") << K::WholeFile;
        // Appending from byte 50 would repeat bytes 50 to 99 in the file, while the next row,
        // starting at 101, would leave byte 100 out. Both would give a damaged file without any
        // transfer error.
        QTest::newRow("another start") << 206 << QByteArray("bytes 50-199/200") << K::Unusable;
        QTest::newRow("start beyond") << 206 << QByteArray("bytes 101-199/200") << K::Unusable;
        QTest::newRow("no Content-Range") << 206 << QByteArray() << K::Unusable;
        QTest::newRow("other unit") << 206 << QByteArray("items 100-199/200") << K::Unusable;
        QTest::newRow("end before start") << 206 << QByteArray("bytes 100-99/200") << K::Unusable;
        // Positions count from 0, so a range whose last byte is 199 needs a total of at least 200;
        // 199 contradicts it.
        QTest::newRow("total not beyond the end") << 206 << QByteArray("bytes 100-199/199") << K::Unusable;
        QTest::newRow("garbage") << 206 << QByteArray("bytes x-y/z") << K::Unusable;
        // The range itself is the right one here, so the row shows that a fitting header does not
        // make up for another status.
        QTest::newRow("other status") << 204 << QByteArray("bytes 100-199/200") << K::Unusable;
    }

    void resumedAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentRange);
        QFETCH(vq::ResumedAnswer, kind);
        // The 100 is the number of bytes already held, and so the first position the continuation
        // has to have.
        QCOMPARE(vq::resumedAnswer(status, contentRange, 100), kind);
    }

    // A name prepared in the shared folder (here a link to a file of ours)
    // is never opened: the next candidate is made new, owner-only.
    void uniqueTempFileSkipsPreparedNames()
    {
        const QString bait = box->filePath(QStringLiteral("bait"));
        // Creates the file empty; the temporary QFile closes it at the end of the statement. Any
        // byte found in it later must have come through one of the links.
        QVERIFY(QFile(bait).open(QIODevice::WriteOnly));
        const QString prefix = QStringLiteral("VQ%1_").arg(QCoreApplication::applicationPid());
        // Rebuilds the number in the names that createUniqueTempFile() tries first, the clock in
        // milliseconds cut to its last eight digits: 1700000012345 gives 12345.
        const qint64 now = QDateTime::currentMSecsSinceEpoch() % 100000000;
        QStringList links;
        // Takes the names of the next 20 seconds, one for each millisecond. The call below happens
        // at some later moment, and its first candidate must already exist whichever millisecond
        // it falls in.
        for (qint64 ms = now; ms < now + 20000; ++ms) {
            const QString link = QDir(QDir::tempPath()).filePath(prefix + QString::number(ms) + QStringLiteral(".t"));
            QVERIFY(QFile::link(bait, link));
            links << link;
        }
        std::unique_ptr<QFile> made(vq::createUniqueTempFile(QStringLiteral(".t")));
        // Removing a link leaves its target alone, so the bait can still be examined. Done ahead
        // of the checks, since the first one that fails leaves the function.
        for (const QString &link : links)
            QFile::remove(link);
        QVERIFY(made);
        const QFileInfo info(made->fileName());
        // The "_1" proves that the first candidate was met and passed over. Without this check the
        // test would also pass if the prepared names had missed the moment of the call.
        QVERIFY2(info.fileName().endsWith(QLatin1String("_1.t")), qPrintable(info.fileName()));
        QCOMPARE(info.path(), QDir::tempPath());
        QVERIFY(!info.isSymLink());
        QVERIFY(ownerOnly(made->fileName()));
        QVERIFY(made->isOpen() && made->isWritable() && made->size() == 0);
        // Written and closed, so the bytes have left the buffer before the bait is read. If the
        // file had been opened through a link, "ours" would now stand in the bait.
        made->write("ours");
        made->close();
        QVERIFY(QFileInfo::exists(bait));
        QCOMPARE(vqtest::readFileAt(bait), QByteArray());
        made->remove();
    }

    void ends_data()
    {
        QTest::addColumn<QStringList>("paths");        // asked in this order
        QTest::addColumn<QString>("destination");      // below box; empty: kept in the temporary folder
        QTest::addColumn<QString>("occupied");         // below box, written before
        QTest::addColumn<QString>("fallback");         // below box
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("landed");           // below box; "kept": the kept file

        const QStringList good{QStringLiteral("/good")};
        // An address that fails before it delivered any data is passed over for the next one.
        // Compare the last row, where the first address breaks off after its data began.
        QTest::newRow("first fails, second serves")
            << QStringList{QStringLiteral("/missing"), QStringLiteral("/good")} << "a/f.bin" << "" << "" << false
            << 2 << "a/f.bin";
        // An empty body is a success and has to leave a file of 0 bytes, not a missing one.
        QTest::newRow("empty answer") << QStringList{QStringLiteral("/empty")} << "a/e.bin" << "" << "" << false << 2
                                      << "a/e.bin";
        QTest::newRow("missing folders made") << good << "x/y/z/f.bin" << "" << "" << false << 2 << "x/y/z/f.bin";
        QTest::newRow("kept without destination") << good << "" << "" << "" << false << 2 << "kept";
        // Without leave to overwrite, a taken name ends in -3 although the transfer itself
        // succeeded. The next row has the same conflict but a second place to go to, and ends in
        // 2.
        QTest::newRow("destination taken") << good << "f.bin" << "f.bin" << "" << false << -3 << "";
        QTest::newRow("destination taken, fallback") << good << "f.bin" << "f.bin" << "home/f.bin" << false << 2
                                                     << "home/f.bin";
        QTest::newRow("destination replaced") << good << "f.bin" << "f.bin" << "" << true << 2 << "f.bin";
        QTest::newRow("all fail") << QStringList{QStringLiteral("/missing"), QStringLiteral("/missing2")} << "f.bin"
                                  << "" << "" << false << -1 << "";
        // "/drop" sends 70,000 bytes and breaks off. The download then ends in -1 even though
        // "/good" stands second in the list.
        QTest::newRow("dropped after data") << QStringList{QStringLiteral("/drop"), QStringLiteral("/good")}
                                            << "f.bin" << "" << "" << false << -1 << "";
    }

    void ends()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, destination);
        QFETCH(QString, occupied);
        QFETCH(QString, fallback);
        QFETCH(bool, overwrite);
        QFETCH(int, state);
        QFETCH(QString, landed);
        // "/missing" and "/missing2" get no reply of their own, which is what makes them the
        // failing addresses.
        server->setReply("/good", source);
        server->setReply("/empty", QByteArray());
        vqtest::LoopbackHttpServer::Reply drop;
        drop.body = source;
        drop.dropAfter = 70000;
        server->setReply("/drop", drop);
        if (!occupied.isEmpty()) {
            // The block closes the file, so "taken" is on disk before the download looks at the
            // name.
            QFile taken(box->filePath(occupied));
            QVERIFY(taken.open(QIODevice::WriteOnly));
            taken.write("taken");
        }
        QStringList urls;
        for (const QString &path : paths)
            urls << server->url(path).toString();
        // Compared with the folder after the end. A snapshot is used rather than an empty list, so
        // that the check asks only what this download added.
        const QStringList tempsBefore = ourTempFiles();

        vq::TmpFileDownload download;
        QSignalSpy finished(&download, &vq::TmpFileDownload::finished);
        download.overwrite = overwrite;
        QVERIFY(download.start(urls, destination.isEmpty() ? QString() : box->filePath(destination)));
        // Set while the download is already running, before the wait for its end; it matters when
        // the finished file finds its destination taken.
        if (!fallback.isEmpty())
            download.fallbackDestination = box->filePath(fallback);
        waitForEnd(download);
        QCOMPARE(download.state, state);
        // One signal for one end, in the failing rows as in the successful ones.
        QCOMPARE(finished.size(), 1);
        const QByteArray expected = paths.contains(QStringLiteral("/empty")) ? QByteArray() : source;
        if (landed == QLatin1String("kept")) {
            // With no destination the result stays under its temporary name, still owner-only, and
            // the caller learns path and size from the kept record.
            QVERIFY(download.kept);
            QVERIFY(download.kept->isUnchanged());
            QCOMPARE(download.kept->size, qint64(expected.size()));
            QCOMPARE(QFileInfo(download.kept->path).path(), QDir::tempPath());
            QVERIFY(ownerOnly(download.kept->path));
            QCOMPARE(sha256(vqtest::readFileAt(download.kept->path)), sha256(expected));
            QFile::remove(download.kept->path);
        } else {
            QVERIFY(!download.kept);
            if (!landed.isEmpty())
                QCOMPARE(sha256(vqtest::readFileAt(box->filePath(landed))), sha256(expected));
            // Holds for the rows that end in -3 or go to the fallback: the file that was in the
            // way keeps its content. In the row that replaces it, landed equals occupied and the
            // check above has covered it.
            if (!occupied.isEmpty() && landed != occupied)
                QCOMPARE(vqtest::readFileAt(box->filePath(occupied)), QByteArray("taken"));
            // A download that did not end in its place leaves nothing behind.
            QCOMPARE(ourTempFiles(), tempsBefore);
        }
        QCOMPARE(download.totalSize(), state == 2 ? qint64(expected.size()) : download.totalSize());
    }

    void noAddresses()
    {
        vq::TmpFileDownload download;
        QSignalSpy finished(&download, &vq::TmpFileDownload::finished);
        // An empty list is refused through the return value and state -1, without the signal. A
        // caller that waited for finished() after a false result would wait for nothing.
        QVERIFY(!download.start(QStringList(), box->filePath(QStringLiteral("f.bin"))));
        QCOMPARE(download.state, -1);
        QCOMPARE(finished.size(), 0);
    }

    // Paused after a third of the file, resumed: the partial file goes on
    // only when the server answers with the very range asked for; a server
    // that answers otherwise still gives the source file, and a partial file
    // changed in between is not asked to continue.
    void pauseAndResume_data()
    {
        QTest::addColumn<QString>("server");     // "", "ignoreRange", "wrongRange"
        QTest::addColumn<bool>("modified");      // the partial file changed while paused
        QTest::addColumn<QList<QByteArray>>("ranges");   // Range headers of the requests after the pause

        // Bytes 0 to 99,999 are held, so the first one missing has position 100,000. The open end
        // asks for all the rest.
        const QByteArray asked = "bytes=100000-";
        QTest::newRow("range honoured") << "" << false << QList<QByteArray>{asked};
        // One request is enough: the answer to the ranged request is the whole file, which
        // replaces the partial one.
        QTest::newRow("range ignored") << "ignoreRange" << false << QList<QByteArray>{asked};
        // An answer for another range cannot be used at all, so a second request follows. The
        // empty entry stands for a request without a Range header.
        QTest::newRow("wrong range") << "wrongRange" << false << QList<QByteArray>{asked, QByteArray()};
        QTest::newRow("partial file changed") << "" << true << QList<QByteArray>{QByteArray()};
    }

    void pauseAndResume()
    {
        // Hides the member of the same name, hence this->server further down.
        QFETCH(QString, server);
        QFETCH(bool, modified);
        QFETCH(QList<QByteArray>, ranges);
        vq::TmpFileDownload download;
        QSignalSpy finished(&download, &vq::TmpFileDownload::finished);
        const QString target = box->filePath(QStringLiteral("f.bin"));
        startHeldAtThird(download, target);
        if (QTest::currentTestFailed())
            return;
        const QString partial = download.temporaryPath();
        QVERIFY(ownerOnly(partial));
        // The total is known from the answer's header while only a third of the bytes has arrived.
        QCOMPARE(download.totalSize(), qint64(source.size()));
        download.pause();
        QCOMPARE(download.state, 1);
        QCOMPARE(download.size(), qint64(100000));
        // After pause() the received bytes must be in the file, not in a buffer, because the
        // resumed transfer builds on what the file holds.
        QCOMPARE(vqtest::readFileAt(partial), source.left(100000));
        // The first 100,000 bytes stay correct and only the length grows, to 100,001. That alone
        // must be enough to give the partial file up.
        if (modified) {
            QFile change(partial);
            QVERIFY(change.open(QIODevice::Append));
            change.write("x");
        }

        vqtest::LoopbackHttpServer::Reply rest;
        rest.body = source;
        rest.ignoreRange = server == QLatin1String("ignoreRange");
        rest.wrongRange = server == QLatin1String("wrongRange");
        this->server->setReply("/f", rest);
        // Requests up to here belong to the time before the pause; only later ones are compared
        // with the expected headers.
        const int before = this->server->requests().size();
        QVERIFY(download.resume());
        QCOMPARE(download.state, 0);
        waitForEnd(download);
        QCOMPARE(download.state, 2);
        // Also shows that the pause gave no signal, as the spy has been listening since before the
        // start.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(sha256(vqtest::readFileAt(target)), sha256(source));
        QList<QByteArray> seen;
        // The header names are looked up in lower case. For a request without the header, value()
        // gives an empty array, which matches the QByteArray() in the rows.
        for (int i = before; i < this->server->requests().size(); ++i)
            seen << this->server->requests().at(i).headers.value("range");
        QCOMPARE(seen, ranges);
        // A changed partial file is not ours any more: it stays untouched.
        QCOMPARE(QFileInfo::exists(partial), modified);
        QFile::remove(partial);
    }

    // A file that lands in a title folder gets what the umask gives a new
    // file, as the title database beside it does; while it is written it
    // stays owner-only.
    void finishedFileGetsTheUmaskMode_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("mode");
        // A new file starts from 0666 and loses the bits of the mask: 0666 without 022 is 0644,
        // without 027 it is 0640. All numbers here are octal.
        QTest::newRow("022") << 022 << 0644;
        QTest::newRow("027") << 027 << 0640;
        QTest::newRow("002") << 002 << 0664;
        QTest::newRow("077") << 077 << 0600;
    }

    void finishedFileGetsTheUmaskMode()
    {
        QFETCH(int, mask);
        QFETCH(int, mode);
        // The umask belongs to the whole process, and umask() returns the previous one. The guard
        // puts it back on every way out, including a failed check that returns early; otherwise
        // later tests would create their files under this mask.
        const mode_t before = ::umask(mode_t(mask));
        struct Restore {
            mode_t mask;
            ~Restore() { ::umask(mask); }
        } restore{before};
        vq::TmpFileDownload download;
        const QString target = box->filePath(QStringLiteral("images/p.png"));
        startHeldAtThird(download, target);
        // Checked in mid-transfer, under masks as wide as 002: the temporary file must not follow
        // the umask until it is finished.
        QVERIFY(ownerOnly(download.temporaryPath()));
        server->releaseHeld();
        waitForEnd(download);
        QCOMPARE(download.state, 2);
        struct stat landed;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &landed), 0);
        // The mask drops the file type bits of st_mode. Both sides are printed in octal, so a
        // failure reads 600 against 644.
        QCOMPARE(QString::number(landed.st_mode & 0777, 8), QString::number(mode, 8));
        QCOMPARE(sha256(vqtest::readFileAt(target)), sha256(source));
    }

    void pauseBeforeDataKeepsNothing()
    {
        vqtest::LoopbackHttpServer::Reply slow;
        slow.body = source;
        // The answer stays away for a minute, which leaves time to pause a request that has been
        // sent but has brought no data.
        slow.delayMs = 60000;
        server->setReply("/f", slow);
        vq::TmpFileDownload download;
        QVERIFY(download.start({url("/f")}, box->filePath(QStringLiteral("f.bin"))));
        // Without this wait the pause could come before the request reached the server, and the
        // count of 2 below would not hold.
        VQ_WAIT_COMPARE(server->requests().size(), 1);
        download.pause();
        QCOMPARE(download.size(), qint64(0));
        server->setReply("/f", source);
        QVERIFY(download.resume());
        waitForEnd(download);
        QCOMPARE(download.state, 2);
        QCOMPARE(server->requests().size(), 2);
        // With 0 bytes held there is nothing to continue, so the second request has to ask for the
        // file plainly.
        QVERIFY(!server->requests().last().headers.contains("range"));
        QCOMPARE(sha256(vqtest::readFileAt(box->filePath(QStringLiteral("f.bin")))), sha256(source));
    }

    void resumeOfOtherStatesChangesNothing()
    {
        server->setReply("/f", source);
        vq::TmpFileDownload download;
        // Three calls of resume() outside a pause: before the start, while running and after the
        // end. Each returns true and leaves the state as it was.
        QVERIFY(download.resume());
        QCOMPARE(download.state, -2);
        QVERIFY(download.start({url("/f")}, box->filePath(QStringLiteral("f.bin"))));
        QVERIFY(download.resume());
        QCOMPARE(download.state, 0);
        waitForEnd(download);
        QVERIFY(download.resume());
        QCOMPARE(download.state, 2);
        // The state alone would not show a second transfer started by one of the calls; the
        // request count does.
        QCOMPARE(server->requests().size(), 1);
    }

    // The finished file takes its name in one rename, and only once it is
    // the one expected: a plain file there is replaced (a second link to it
    // keeps the old bytes, so it was never written into), a link or a folder
    // there stays as it was, and a copy of the wrong size or checksum leaves
    // the name alone. From another file system the bytes go into a new file
    // beside the name first. Nothing made on the way is left.
    void finishedFileTakesItsNameInOneRename_data()
    {
        QTest::addColumn<QString>("at");         // what lies at the name: "", "file", "link", "folder"
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QString>("answer");     // "right", "wrong checksum", "short"
        QTest::addColumn<bool>("otherDisk");     // the destination lies on another file system
        QTest::addColumn<int>("state");

        // Each case runs twice, since a rename works only within one file system. On another one
        // the bytes have to be copied first, and the outcome must be the same.
        for (const bool other : {false, true}) {
            const QString on = other ? QStringLiteral(", other file system") : QString();
            // Returns the row by reference, so that the values streamed in after the call go into
            // the row itself.
            const auto row = [&](const char *name) -> QTestData & {
                return QTest::newRow(qPrintable(QLatin1String(name) + on));
            };
            row("new name") << "" << false << "right" << other << 2;
            row("plain file replaced") << "file" << true << "right" << other << 2;
            row("plain file kept") << "file" << false << "right" << other << -3;
            // The existing file may be replaced here, yet it must survive: the content is checked
            // before the name is touched.
            row("wrong checksum") << "file" << true << "wrong checksum" << other << -4;
            row("cut short") << "file" << true << "short" << other << -4;
            row("wrong checksum, new name") << "" << true << "wrong checksum" << other << -4;
            // Leave to overwrite covers a plain file. A link or a folder at the name ends in -3 in
            // spite of it.
            row("link at the name") << "link" << true << "right" << other << -3;
            row("folder at the name") << "folder" << true << "right" << other << -3;
        }
    }

    void finishedFileTakesItsNameInOneRename()
    {
        QFETCH(QString, at);
        QFETCH(bool, replace);
        QFETCH(QString, answer);
        QFETCH(bool, otherDisk);
        QFETCH(int, state);
        // Lives until the function returns, so the folder in shared memory is removed on each way
        // out. It stays null when the destination is on the usual disk.
        std::unique_ptr<QTemporaryDir> shm;
        QString folder = box->filePath(QStringLiteral("title"));
        if (otherDisk) {
            // Equal device numbers mean that both folders lie on one file system. The rows for the
            // copy would then test the plain rename again, so they are skipped.
            struct stat temp, memory;
            if (::stat(QFile::encodeName(QDir::tempPath()).constData(), &temp) != 0
                || ::stat("/dev/shm", &memory) != 0 || temp.st_dev == memory.st_dev)
                QSKIP("no second file system at /dev/shm");
            shm.reset(new QTemporaryDir(QStringLiteral("/dev/shm/folvex-test-XXXXXX")));
            QVERIFY(shm->isValid());
            folder = shm->filePath(QStringLiteral("title"));
        }
        const QString target = folder + QStringLiteral("/images/p.png");
        const QString outside = box->filePath(QStringLiteral("outside.png"));
        const QString second = folder + QStringLiteral("/second-link.png");
        const QByteArray old = "the local copy";
        QVERIFY(!vqtest::writeFileAt(outside, "outside").isEmpty());
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        if (at == QLatin1String("file")) {
            QVERIFY(!vqtest::writeFileAt(target, old).isEmpty());
            // Both names now lead to the same file on disk. A rename over the target leaves that
            // file to the second name with its old bytes, while writing into the target would
            // change what the second name shows.
            QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(second).constData()), 0);
        } else if (at == QLatin1String("link")) {
            QVERIFY(QFile::link(outside, target));
        } else if (at == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(target));
        }
        QByteArray body = source;
        // Flips one bit at position 200,000. The length stays 300,000, so the checksum is what has
        // to catch it.
        if (answer == QLatin1String("wrong checksum"))
            body[200000] = char(body.at(200000) ^ 0x01);
        // The server sends a complete answer of 299,000 bytes, so the transfer itself reports no
        // error. It is refused because it does not match what was announced in checkedSize and
        // checksum.
        if (answer == QLatin1String("short"))
            body.chop(1000);
        server->setReply("/f", body);
        const QStringList tempsBefore = ourTempFiles();

        vq::TmpFileDownload download;
        download.overwrite = replace;
        // Taken from the intended content, not from the body the server was given, so an altered
        // answer cannot match. It is set, like the size, before the download starts.
        download.checksum = QCryptographicHash::hash(source, QCryptographicHash::Md5).toHex();
        download.checkedSize = source.size();
        QVERIFY(download.start({url("/f")}, target));
        download.destinationFolder = folder;
        waitForEnd(download);
        QCOMPARE(download.state, state);
        QCOMPARE(ourTempFiles(), tempsBefore);
        QCOMPARE(vqtest::readFileAt(outside), QByteArray("outside"));
        // The complete list of files allowed below the folder, so a helper file left beside the
        // target would show up as an extra entry. For a folder at the name, and for a refused
        // download to a free name, the list stays empty.
        QStringList expected;
        if (at == QLatin1String("file"))
            expected << QStringLiteral("images/p.png") << QStringLiteral("second-link.png");
        if (at == QLatin1String("link") || (at.isEmpty() && state == 2))
            expected << QStringLiteral("images/p.png");
        QCOMPARE(vqtest::filesBelow(folder), expected);
        if (at == QLatin1String("link"))
            QCOMPARE(QFileInfo(target).symLinkTarget(), outside);
        if (at == QLatin1String("folder"))
            QVERIFY(QFileInfo(target).isDir());
        if (at == QLatin1String("file"))
            QCOMPARE(vqtest::readFileAt(second), old);
        // Read where a plain file should lie at the target: new bytes after state 2, the old ones
        // after a refusal. For a link the read would follow it to the outside file, which has its
        // own check above.
        if (at != QLatin1String("link") && at != QLatin1String("folder") && (state == 2 || at == QLatin1String("file")))
            QCOMPARE(sha256(vqtest::readFileAt(target)), state == 2 ? sha256(source) : sha256(old));
    }

    // The folder of the destination turned into a link out of the folder
    // while the file came: the move is refused and nothing lands outside.
    void folderTurnedIntoALinkIsRefused()
    {
        const QString folder = box->filePath(QStringLiteral("title"));
        const QString outside = box->filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QVERIFY(QDir().mkpath(outside));
        vq::TmpFileDownload download;
        download.destinationFolder = folder;
        // The transfer is held with its target already accepted, so the exchange of the folder
        // falls between the start and the final move.
        startHeldAtThird(download, folder + QStringLiteral("/images/p.png"));
        if (QTest::currentTestFailed())
            return;
        // The path of the target stays the same text but now leads outside. The real folder goes
        // on under another name and is checked too, so the file may not land there either.
        QVERIFY(QDir(folder).rename(QStringLiteral("images"), QStringLiteral("images-before")));
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/images")));
        server->releaseHeld();
        waitForEnd(download);
        QCOMPARE(download.state, -1);
        QCOMPARE(vqtest::filesBelow(outside), QStringList());
        QCOMPARE(vqtest::filesBelow(folder + QStringLiteral("/images-before")), QStringList());
    }

    // At start the program removes the partial files that its runs which
    // ended left in the temporary folder: exactly its own names, plain
    // files of this user, made under an id that no run of the program has
    // now, held open by nobody.
    void endedRunTempFilesGo_data()
    {
        QTest::addColumn<QString>("name");    // %1: the process id
        QTest::addColumn<QString>("maker");   // "ended", "this run", "other program", "namesake"
        QTest::addColumn<QString>("kind");    // "file", "open", "link", "folder", "second name", "other user"
        QTest::addColumn<bool>("removed");
        const QString download = QStringLiteral("VQ%1_48213377");
        QTest::newRow("killed download") << download << "ended" << "file" << true;
        // The suffix "_2" is of the kind given to a further candidate when the first name was
        // taken, as the "_1" in uniqueTempFileSkipsPreparedNames().
        QTest::newRow("killed second try") << "VQ%1_4711_2" << "ended" << "file" << true;
        QTest::newRow("killed title update") << "VQ%1_4711.vq" << "ended" << "file" << true;
        QTest::newRow("killed umask probe") << "VQ%1_0.mode" << "ended" << "file" << true;
        QTest::newRow("killed archive copy") << "VQ%1_a8Zq3T.zip" << "ended" << "file" << true;
        QTest::newRow("this run") << download << "this run" << "file" << false;
        // Ids are used again, so a living process under the id does not by itself protect the
        // file; it must also be a run of this program. The next row is that case, and there the
        // file stays.
        QTest::newRow("id now of another program") << download << "other program" << "file" << true;
        QTest::newRow("id of another run") << download << "namesake" << "file" << false;
        QTest::newRow("held open") << download << "ended" << "open" << false;
        QTest::newRow("link") << download << "ended" << "link" << false;
        QTest::newRow("folder") << download << "ended" << "folder" << false;
        // A second hard link means the same bytes are reachable under another name, possibly one
        // somebody still uses, so the file is left alone.
        QTest::newRow("second name") << download << "ended" << "second name" << false;
        QTest::newRow("another user's") << download << "ended" << "other user" << false;
        // Near misses of the accepted names, each off in a detail: nine digits instead of at most
        // eight, a leading zero, a try numbered 0, two endings, a blank at the end, or five
        // characters before ".zip" instead of six.
        for (const char *other : {"VQ%1_4711.txt", "VQ%1_4711.vq.part", "vq%1_4711", "VQ%1-4711", "VQ%1_",
                                  "VQ_4711", "VQ%1_123456789", "VQ%1_04711", "VQ%1_4711_0", "VQ%1_4711.mode.vq",
                                  "XVQ%1_4711", "VQ%1_4711 ", "VQ%1_a8Zq3.zip", "VQ%1_4711.zip"})
            QTest::newRow(qPrintable(QStringLiteral("other name %1").arg(QLatin1String(other))))
                << QString::fromLatin1(other) << "ended" << "file" << false;
    }

    void endedRunTempFilesGo()
    {
        QFETCH(QString, name);
        QFETCH(QString, maker);
        QFETCH(QString, kind);
        QFETCH(bool, removed);
        if (kind == QLatin1String("other user") && ::getuid() != 0)
            QSKIP("only root can give a file to another user");
        // The maker: an id nothing runs under, this process, a process of
        // another program, or one under this program's name.
        QProcess running;
        qint64 pid = 0;
        if (maker == QLatin1String("ended")) {
            pid = vqtest::endedProcessId();
        } else if (maker == QLatin1String("this run")) {
            pid = QCoreApplication::applicationPid();
        } else {
            const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
            QVERIFY(!sleep.isEmpty());
            QString program = sleep;
            if (maker == QLatin1String("namesake")) {
                // A link to sleep that bears the file name of this test program. Started through
                // it, the process looks like another run of the program although it is only
                // sleeping.
                program = box->filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
                QVERIFY(QFile::link(sleep, program));
            }
            // Sleeps far longer than the test takes, so the id is still in use during the sweep.
            // The process is killed at the end.
            running.start(program, {QStringLiteral("600")});
            QVERIFY(running.waitForStarted(vqtest::waitMs));
            pid = running.processId();
        }
        QVERIFY(pid > 0);
        // The name "VQ_4711" has no place for an id, and QString::arg() would print a warning for
        // it.
        const QString path =
            QDir(QDir::tempPath()).filePath(name.contains(QLatin1String("%1")) ? name.arg(pid) : name);
        const QString elsewhere = box->filePath(QStringLiteral("elsewhere"));
        // Declared outside the branches so that in the "open" row the file is still held while the
        // sweep runs. In the other rows it is closed before that or was not opened.
        QFile held(path);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == QLatin1String("link") || kind == QLatin1String("second name")) {
            QFile target(elsewhere);
            QVERIFY(target.open(QIODevice::WriteOnly) && target.write("kept") == 4);
            target.close();
            if (kind == QLatin1String("link"))
                QVERIFY(QFile::link(elsewhere, path));
            else
                QVERIFY(::link(QFile::encodeName(elsewhere).constData(), QFile::encodeName(path).constData()) == 0);
        } else {
            QVERIFY(held.open(QIODevice::WriteOnly));
            QCOMPARE(held.write(source.left(100000)), qint64(100000));
            if (kind != QLatin1String("open"))
                held.close();
            if (kind == QLatin1String("other user"))
                QVERIFY(::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0);
        }

        const QStringList swept = vq::removeEndedRunTempFiles();
        // exists() follows a link and says false when the target is missing, so the link itself is
        // asked for as well.
        const bool there = QFileInfo::exists(path) || QFileInfo(path).isSymLink();
        // Tidied before the comparisons, which may return early. In most rows the names carry the
        // id of another process, so cleanup(), which looks for the id of this one, would not find
        // them.
        held.close();
        if (kind == QLatin1String("folder"))
            QDir().rmdir(path);
        else
            QFile::remove(path);
        // The exact list is compared, so the sweep must report the removed file by its full path
        // and nothing besides.
        QCOMPARE(swept, removed ? QStringList{path} : QStringList());
        QCOMPARE(there, !removed);
        // In the link and second name rows the bytes behind the name must still be there, whatever
        // became of the name.
        if (QFileInfo::exists(elsewhere))
            QCOMPARE(vqtest::readFileAt(elsewhere), QByteArray("kept"));
        if (running.state() != QProcess::NotRunning) {
            running.kill();
            running.waitForFinished(vqtest::waitMs);
        }
    }

    // A partial file this run keeps for a resume (a paused download, or
    // what a failed transfer received for the next try) is no leftover:
    // after the sweep the download still asks only for the rest.
    void sweepLeavesPartialFilesOfThisRun_data()
    {
        QTest::addColumn<bool>("failed");   // cut off (kept for the next try) rather than paused
        QTest::newRow("paused") << false;
        QTest::newRow("kept after a failure") << true;
    }

    void sweepLeavesPartialFilesOfThisRun()
    {
        QFETCH(bool, failed);
        vq::TmpFileDownload download;
        // Set before the start for the row that fails: it makes the download hold on to the
        // received bytes, which takePartial() hands over below.
        download.keepPartial = true;
        const QString target = box->filePath(QStringLiteral("f.bin"));
        startHeldAtThird(download, target);
        if (QTest::currentTestFailed())
            return;
        const QString partial = download.temporaryPath();
        std::unique_ptr<vq::TmpFileInfo> kept;
        if (failed) {
            server->dropHeld();
            waitForEnd(download);
            QCOMPARE(download.state, -1);
            // The caller owns the returned record. It describes the same file the download wrote
            // to, and startFrom() needs it later.
            kept.reset(download.takePartial());
            QVERIFY(kept);
            QCOMPARE(kept->path, partial);
        } else {
            download.pause();
            QCOMPARE(download.state, 1);
        }
        // The names carry the id of this living process, which is the "this run" case of the
        // sweep: nothing is removed and nothing reported.
        QCOMPARE(vq::removeEndedRunTempFiles(), QStringList());
        QCOMPARE(vqtest::readFileAt(partial), source.left(100000));

        vqtest::LoopbackHttpServer::Reply rest;
        rest.body = source;
        server->setReply("/f", rest);
        const int before = server->requests().size();
        if (failed)
            QVERIFY(download.startFrom({url("/f")}, target, *kept));
        else
            QVERIFY(download.resume());
        waitForEnd(download);
        QCOMPARE(download.state, 2);
        QCOMPARE(sha256(vqtest::readFileAt(target)), sha256(source));
        // A single request with the range shows that the partial file was accepted at once. Had it
        // been given up, the file would have come complete as well, but through a request without
        // the header.
        QCOMPARE(server->requests().size(), before + 1);
        QCOMPARE(server->requests().last().headers.value("range"), QByteArray("bytes=100000-"));
    }

    void resetOfPausedRemovesThePartialFile()
    {
        vq::TmpFileDownload download;
        QSignalSpy finished(&download, &vq::TmpFileDownload::finished);
        startHeldAtThird(download, box->filePath(QStringLiteral("f.bin")));
        if (QTest::currentTestFailed())
            return;
        const QString partial = download.temporaryPath();
        download.pause();
        QVERIFY(QFileInfo::exists(partial));
        // A pause is not an end and gives no signal; reset() ends the paused download and gives
        // one.
        QCOMPARE(finished.size(), 0);
        download.reset();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(download.state, -2);
        // Checked right after reset() without a wait, so the partial file has to be gone by the
        // time the call returns.
        QVERIFY(!QFileInfo::exists(partial));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("f.bin"))));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTmpFileDownload)
#include "tst_tmpfiledownload.moc"
