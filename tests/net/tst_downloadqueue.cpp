// The queue of title file downloads against a loopback documents server
// whose answers are held until the test lets them go: how many run, the
// size budget, the open title's folder first and other folders in turn,
// pausing, resuming and cancelling a folder, and files that failed once.

#include "AnnouncedIds.h"
#include "LoopbackHttpServer.h"
#include "NoiseBytes.h"
#include "WaitUntil.h"

#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/DocumentServers.h"
#include "net/NetUtils.h"
#include "net/http/NetObj.h"
#include "titledb/TitleContext.h"
#include "TempTitleDir.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Qt's complaints that a reply reported its error twice (a reply aborted
// after it had failed, or given up with news from the network thread on
// the way), collected while the program runs.
QStringList &doubleReports()
{
    static QStringList lines;
    return lines;
}

QtMessageHandler previousHandler = nullptr;

void collectDoubleReports(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("must only be called once")))
        doubleReports().append(text);
    else if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

class TestDownloadQueue : public QObject
{
    Q_OBJECT

    std::unique_ptr<vqtest::LoopbackHttpServer> server;
    std::unique_ptr<QTemporaryDir> box;
    std::unique_ptr<vq::NetUtils> net;
    std::unique_ptr<QSignalSpy> announced;
    const QByteArray source = vqtest::noiseBytes(300000);

    QString folder(const QString &name) const { return box->filePath(QStringLiteral("docs/") + name); }
    static QByteArray path(const QString &folder, const QString &file)
    {
        return "/documents/" + folder.toUtf8() + '/' + file.toUtf8();
    }

    // Every file of the folder is served, held after its first byte.
    void serveHeld(const QString &folderName, const QStringList &files)
    {
        for (const QString &file : files) {
            vqtest::LoopbackHttpServer::Reply reply;
            reply.body = source;
            reply.holdAfter = 1;
            server->setReply(path(folderName, file), reply);
        }
    }

    bool ask(const QString &folderName, const QString &file, int id, qint64 size = 0, int priority = 0,
             bool homeCopy = false)
    {
        const QList<int> ids{id};
        return net->startFileDownload(folderName + QLatin1Char('/') + file, folder(folderName), homeCopy, file,
                                      false, priority, &ids, nullptr, 0, size);
    }

    QList<QByteArray> asked() const { return server->requestedPaths(); }

    // A web address on the server, as the picture of a new item names it.
    QString webUrl(const QString &name) const { return server->url(QStringLiteral("/web/") + name).toString(); }
    static QByteArray webPath(const QString &name) { return "/web/" + name.toUtf8(); }
    void serveHeldWeb(const QString &name)
    {
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = source;
        reply.holdAfter = 1;
        server->setReply(webPath(name), reply);
    }

    QList<int> refreshed() const { return vqtest::announcedIds(*announced, QStringLiteral("itemFilesChanged")); }

    QString seen() const
    {
        QStringList paths;
        for (const QByteArray &p : asked())
            paths << QString::fromUtf8(p);
        return QStringLiteral("running %1, asked %2").arg(net->runningDownloadCount()).arg(paths.join(QLatin1Char(' ')));
    }

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(collectDoubleReports); }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler); }

    void init()
    {
        server.reset(new vqtest::LoopbackHttpServer);
        QVERIFY(server->listen());
        box.reset(new QTemporaryDir);
        QVERIFY(box->isValid());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server->url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), QString());
        vq::titlecontext::setDocFolder(folder(QStringLiteral("open")), 0);
        net.reset(new vq::NetUtils);
        announced.reset(new QSignalSpy(vq::MainWindow::instance(), &vq::MainWindow::itemAnnounced));
    }

    void cleanup()
    {
        net.reset();
        server.reset();
        announced.reset();
        box.reset();
        const QStringList reports = doubleReports();
        doubleReports().clear();
        QCOMPARE(reports, QStringList());
    }

    // A file key goes into the address with its segments percent-encoded;
    // a key that is no plain path names nothing.
    void fileAddresses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<QStringList>("urls");
        const QString s = QStringLiteral("http://s.example");
        const QString m = QStringLiteral("http://m.example/");
        QTest::newRow("plain") << "T/images/a.png" << m
                               << QStringList{s + "/documents/T/images/a.png", "http://m.example/documents/T/images/a.png"};
        QTest::newRow("blank, hash, query, accents") << "T/obr ázek#1?.png" << ""
                                                     << QStringList{s + "/documents/T/obr%20%C3%A1zek%231%3F.png"};
        QTest::newRow("percent sign") << "T/100%.png" << "" << QStringList{s + "/documents/T/100%25.png"};
        QTest::newRow("parent segment") << "T/../x.png" << m << QStringList();
        QTest::newRow("empty segment") << "T//x.png" << m << QStringList();
        QTest::newRow("backslash") << "T/a\\..\\x.png" << m << QStringList();
    }

    void fileAddresses()
    {
        QFETCH(QString, key);
        QFETCH(QString, mirror);
        QFETCH(QStringList, urls);
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), QStringLiteral("http://s.example/"));
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), mirror);
        QCOMPARE(vq::DocumentServers::fileUrls(key), urls);
    }

    // A key that names nothing is refused and nothing is asked.
    void refusedKey()
    {
        const QList<int> ids{1};
        QVERIFY(!net->startFileDownload(QStringLiteral("other/../../x.png"), folder(QStringLiteral("other")), false,
                                        QStringLiteral("x.png"), false, 0, &ids));
        QVERIFY(!net->startFileDownload(QStringLiteral("other/x.png"), folder(QStringLiteral("other")), false,
                                        QStringLiteral("../x.png"), false, 0, &ids));
        QCOMPARE(net->pendingDownloadCount(folder(QStringLiteral("other")), true), 0);
        QTest::qWait(100);
        QVERIFY(asked().isEmpty());
    }

    // How many start at once by the sizes announced: the rest wait.
    void budget_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QList<qint64>>("sizes");     // asked in this order
        QTest::addColumn<QList<bool>>("started");
        QTest::addColumn<int>("released");   // files that end before the first waiting one starts

        // A running file counts with its announced size (300,000 bytes) when
        // that is above the size it was asked with.
        QTest::newRow("five of unknown size, the sixth waits")
            << "other" << QList<qint64>{0, 0, 0, 0, 0, 0} << QList<bool>{true, true, true, true, true, false} << 1;
        QTest::newRow("with four running only 100,000 bytes join")
            << "other" << QList<qint64>{0, 0, 0, 0, 150000, 100000}
            << QList<bool>{true, true, true, true, false, true} << 2;
        QTest::newRow("2,000,000 running in the open title")
            << "open" << QList<qint64>{1000000, 1000000, 5000000, 900000}
            << QList<bool>{true, true, false, true} << 2;
        QTest::newRow("large volume holds large files back")
            << "other" << QList<qint64>{20000000, 200000, 90000} << QList<bool>{true, false, true} << 1;
    }

    void budget()
    {
        QFETCH(QString, folder);
        QFETCH(QList<qint64>, sizes);
        QFETCH(QList<bool>, started);
        QFETCH(int, released);
        QStringList files;
        for (int i = 0; i < sizes.size(); ++i)
            files << QStringLiteral("f%1.png").arg(i);
        serveHeld(folder, files);
        int running = 0;
        for (int i = 0; i < sizes.size(); ++i) {
            QVERIFY(ask(folder, files.at(i), i + 1, sizes.at(i)));
            running += started.at(i) ? 1 : 0;
            QCOMPARE(net->runningDownloadCount(), running);
        }
        QCOMPARE(net->pendingDownloadCount(this->folder(folder), false), sizes.size());
        VQ_WAIT_COMPARE(asked().size(), running);
        // Files end: the first waiting file starts only once the budget has
        // room for it.
        const QByteArray firstWaiting = path(folder, files.at(started.indexOf(false)));
        QList<int> ended;
        for (int i = 0; i < released; ++i) {
            QVERIFY(!asked().contains(firstWaiting));
            server->releaseHeld(path(folder, files.at(i)));
            ended << i + 1;
            VQ_WAIT_COMPARE(refreshed(), ended);
            QCOMPARE(vqtest::readFileAt(this->folder(folder) + QLatin1Char('/') + files.at(i)), source);
        }
        VQ_WAIT_VERIFY(asked().contains(firstWaiting), seen());
        server->releaseHeld();
    }

    // The open title's folder goes first; other folders take turns.
    void openTitleFirstThenInTurn()
    {
        serveHeld(QStringLiteral("busy"), {"b0", "b1", "b2", "b3", "b4"});
        serveHeld(QStringLiteral("open"), {"o1"});
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
            serveHeld(name, {"1", "2"});
        for (int i = 0; i < 5; ++i)
            QVERIFY(ask(QStringLiteral("busy"), QStringLiteral("b%1").arg(i), 100 + i));
        for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}) {
            QVERIFY(ask(name, QStringLiteral("1"), 1));
            QVERIFY(ask(name, QStringLiteral("2"), 2));
        }
        QVERIFY(ask(QStringLiteral("open"), QStringLiteral("o1"), 3));
        QCOMPARE(net->runningDownloadCount(), 5);
        VQ_WAIT_COMPARE(asked().size(), 5);
        const QList<QByteArray> expected{path("open", "o1"), path("A", "2"), path("B", "2"), path("C", "2"),
                                         path("A", "1")};
        for (int i = 0; i < expected.size(); ++i) {
            server->releaseHeld(path(QStringLiteral("busy"), QStringLiteral("b%1").arg(i)));
            VQ_WAIT_COMPARE(asked().size(), 6 + i);
            QCOMPARE(asked().last(), expected.at(i));
        }
        server->releaseHeld();
    }

    void sameFileTwiceIsOneDownload()
    {
        serveHeld(QStringLiteral("other"), {"a.png"});
        QVERIFY(ask(QStringLiteral("other"), QStringLiteral("a.png"), 7, 0, 0));
        QVERIFY(ask(QStringLiteral("other"), QStringLiteral("a.png"), 8, 0, 3));
        QCOMPARE(net->pendingDownloadCount(folder(QStringLiteral("other")), true), 1);
        VQ_WAIT_COMPARE(asked().size(), 1);
        server->releaseHeld();
        VQ_WAIT_COMPARE(net->pendingDownloadCount(folder(QStringLiteral("other")), true), 0);
        QList<int> ids = refreshed();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{7, 8}));
        QCOMPARE(asked().size(), 1);
    }

    // Paused with one file half there and two waiting; resumed, the half
    // file goes on from its size and all three arrive whole.
    void pauseAndResumeFolder()
    {
        vqtest::LoopbackHttpServer::Reply half;
        half.body = source;
        half.holdAfter = 100000;
        server->setReply(path("p", "big.png"), half);
        serveHeld(QStringLiteral("p"), {"s1.png", "s2.png"});
        const QString p = folder(QStringLiteral("p"));
        QSignalSpy folderDone(net.get(), &vq::NetUtils::downloadsOfSomeDocMayBeFinished);
        QVERIFY(ask(QStringLiteral("p"), QStringLiteral("big.png"), 1, 20000000));
        QVERIFY(ask(QStringLiteral("p"), QStringLiteral("s1.png"), 2, 200000));
        QVERIFY(ask(QStringLiteral("p"), QStringLiteral("s2.png"), 3, 200000));
        QCOMPARE(net->runningDownloadCount(), 1);
        VQ_WAIT_VERIFY(net->remainingBytes(p) == 20000000 - 100000 + 400000, QString::number(net->remainingBytes(p)));
        net->pauseFolderDownloads(p);
        QCOMPARE(net->runningDownloadCount(), 0);
        QCOMPARE(net->pendingDownloadCount(p, false), 0);
        QCOMPARE(net->pendingDownloadCount(p, true), 3);
        QCOMPARE(asked().size(), 1);
        QCOMPARE(net->remainingBytes(p), qint64(20000000 - 100000 + 400000));

        for (const char *file : {"big.png", "s1.png", "s2.png"})
            server->setReply(path("p", file), source);
        net->resumeFolderDownloads(p);
        VQ_WAIT_VERIFY(net->pendingDownloadCount(p, true) == 0, seen());
        QCOMPARE(server->requests().at(1).path, path("p", "big.png"));
        QCOMPARE(server->requests().at(1).headers.value("range"), QByteArray("bytes=100000-"));
        for (const char *file : {"big.png", "s1.png", "s2.png"})
            QCOMPARE(vqtest::readFileAt(p + QLatin1Char('/') + QLatin1String(file)), source);
        QList<int> ids = refreshed();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{1, 2, 3}));
        QVERIFY(!folderDone.isEmpty());
    }

    void cancelFolder()
    {
        serveHeld(QStringLiteral("c"), {"1", "2", "3", "4", "5", "6"});
        const QString c = folder(QStringLiteral("c"));
        QSignalSpy fileDone(net.get(), &vq::NetUtils::downloadOfSomeFileMayBeFinished);
        QSignalSpy folderDone(net.get(), &vq::NetUtils::downloadsOfSomeDocMayBeFinished);
        for (int i = 1; i <= 6; ++i)
            QVERIFY(ask(QStringLiteral("c"), QString::number(i), i));
        QCOMPARE(net->pendingDownloadCount(c, false), 6);
        VQ_WAIT_COMPARE(asked().size(), 5);
        net->cancelFolderDownloads(c);
        QCOMPARE(net->pendingDownloadCount(c, true), 0);
        QCOMPARE(net->runningDownloadCount(), 0);
        QList<int> ids = refreshed();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(fileDone.size(), 1);
        QCOMPARE(folderDone.size(), 1);
        QCOMPARE(QDir(c).entryList(QDir::Files), QStringList());
    }

    // A file that failed is not asked for again for that destination; with
    // the home copy allowed only once that has failed too.
    void failedFileIsRefusedLater()
    {
        const QString f = folder(QStringLiteral("f"));
        QVERIFY(ask(QStringLiteral("f"), QStringLiteral("gone.png"), 5));
        VQ_WAIT_VERIFY(net->pendingDownloadCount(f, true) == 0, seen());
        QCOMPARE(refreshed(), QList<int>{5});
        QVERIFY(!ask(QStringLiteral("f"), QStringLiteral("gone.png"), 6));
        QCOMPARE(asked().size(), 1);
        QVERIFY(ask(QStringLiteral("f"), QStringLiteral("gone.png"), 7, 0, 0, true));
        VQ_WAIT_VERIFY(net->pendingDownloadCount(f, true) == 0 && asked().size() == 2, seen());
        QVERIFY(!ask(QStringLiteral("f"), QStringLiteral("gone.png"), 8, 0, 0, true));
        QCOMPARE(asked().size(), 2);
        QCOMPARE(refreshed(), (QList<int>{5, 7}));
    }
    // A file the server cut short fails; asked for again after its failure
    // is forgotten (a download the user starts anew), it asks only for the
    // missing bytes and ends whole, also from a server that sends it all.
    // A checked file whose body ends with the connection short of its size
    // was cut short too.
    void cutFileIsContinuedWhenAskedAgain_data()
    {
        QTest::addColumn<bool>("ignoreRange");
        QTest::addColumn<bool>("gently");
        QTest::addColumn<bool>("announceLength");
        QTest::addColumn<bool>("checked");
        QTest::newRow("the server sends the rest") << false << false << true << false;
        QTest::newRow("the server sends it all again") << true << false << true << false;
        QTest::newRow("closed in order") << false << true << true << true;
        QTest::newRow("the body ends with the connection") << false << true << false << true;
    }

    void cutFileIsContinuedWhenAskedAgain()
    {
        QFETCH(bool, ignoreRange);
        QFETCH(bool, gently);
        QFETCH(bool, announceLength);
        QFETCH(bool, checked);
        const QString f = folder(QStringLiteral("c"));
        const QByteArray md5 = checked ? QCryptographicHash::hash(source, QCryptographicHash::Md5).toHex() : QByteArray();
        const auto askChecked = [&](int id) {
            const QList<int> ids{id};
            return net->startFileDownload(QStringLiteral("c/p.png"), f, false, QStringLiteral("p.png"), false, 0, &ids,
                                          nullptr, 0, source.size(), nullptr, nullptr, md5);
        };
        vqtest::LoopbackHttpServer::Reply cut;
        cut.body = source;
        cut.dropAfter = 100000;
        cut.closeGently = gently;
        cut.announceLength = announceLength;
        server->setReply(path(QStringLiteral("c"), QStringLiteral("p.png")), cut);
        QVERIFY(askChecked(1));
        VQ_WAIT_VERIFY(net->pendingDownloadCount(f, true) == 0, seen());
        const QString local = f + QStringLiteral("/p.png");
        QVERIFY(!QFileInfo::exists(local));
        QVERIFY(!askChecked(2));
        QVERIFY(!net->failedItsCheck(local));

        vqtest::LoopbackHttpServer::Reply whole;
        whole.body = source;
        whole.ignoreRange = ignoreRange;
        server->setReply(path(QStringLiteral("c"), QStringLiteral("p.png")), whole);
        net->forgetFailedFiles(f);
        QVERIFY(askChecked(3));
        VQ_WAIT_VERIFY(net->pendingDownloadCount(f, true) == 0, seen());
        QCOMPARE(server->requests().size(), 2);
        QVERIFY(!server->requests().first().headers.contains("range"));
        // From what arrived before the cut: at least the chunk the request
        // held (bytes the network still held beyond it may go with the cut).
        const QByteArray range = server->requests().last().headers.value("range");
        QVERIFY2(range.startsWith("bytes=") && range.endsWith('-'), range.constData());
        const qint64 from = range.mid(6, range.size() - 7).toLongLong();
        QVERIFY2(from >= vq::NetObj::chunkSize && from <= 100000, range.constData());
        QCOMPARE(QCryptographicHash::hash(vqtest::readFileAt(local), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(source, QCryptographicHash::Sha256));
    }

    // Web addresses: six run at once; when one ends, the address asked for
    // last starts first, and the finished one is handed out without asking.
    void webAddressesSixAtATime_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("askedAgain");   // -1: none
        QTest::addColumn<int>("startsNext");
        QTest::newRow("seven: the seventh when one ends") << 7 << -1 << 6;
        QTest::newRow("eight: the eighth first") << 8 << -1 << 7;
        QTest::newRow("eight, the seventh asked again: it first") << 8 << 6 << 6;
    }

    void webAddressesSixAtATime()
    {
        QFETCH(int, count);
        QFETCH(int, askedAgain);
        QFETCH(int, startsNext);
        const auto name = [](int i) { return QStringLiteral("%1.png").arg(i); };
        for (int i = 0; i < count; ++i) {
            serveHeldWeb(name(i));
            QCOMPARE(net->tempFileForUrl(webUrl(name(i)), 100 + i), QString());
        }
        VQ_WAIT_VERIFY(server->heldCount() == 6, seen());
        // The first six, in whatever order their connections came.
        QList<QByteArray> first;
        for (int i = 0; i < 6; ++i)
            first << webPath(name(i));
        QList<QByteArray> running = asked();
        std::sort(running.begin(), running.end());
        QCOMPARE(running, first);
        if (askedAgain >= 0)
            QCOMPARE(net->tempFileForUrl(webUrl(name(askedAgain)), 200), QString());
        server->releaseHeld(webPath(name(0)));
        VQ_WAIT_VERIFY(asked().size() == 7, seen());
        QCOMPARE(asked().last(), webPath(name(startsNext)));
        const QString file = net->tempFileForUrl(webUrl(name(0)), 300);
        QVERIFY(!file.isEmpty());
        QCOMPARE(vqtest::readFileAt(file), source);
        QCOMPARE(asked().size(), 7);
        server->dropHeld();
    }

    // A failed address is not asked for again; a fetched one whose copy
    // went from the disk is fetched again, and the copies go with the object.
    void webAddressFailedOrRemoved()
    {
        server->setReply(webPath(QStringLiteral("gone.png")), "no", 404);
        server->setReply(webPath(QStringLiteral("p.png")), source);
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("gone.png")), 1), QString());
        for (int i = 0; i < 5; ++i) {
            serveHeldWeb(QStringLiteral("%1.png").arg(i));
            QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("%1.png").arg(i)), 10 + i), QString());
        }
        // Waits until the failed one has ended and made room.
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2), QString());
        VQ_WAIT_VERIFY(!net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2).isEmpty(), seen());
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("gone.png")), 1), QString());
        QCOMPARE(asked().count(webPath(QStringLiteral("gone.png"))), 1);

        const QString file = net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2);
        QCOMPARE(asked().count(webPath(QStringLiteral("p.png"))), 1);
        QVERIFY(QFile::remove(file));
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2), QString());
        VQ_WAIT_VERIFY(!net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2).isEmpty(), seen());
        QCOMPARE(asked().count(webPath(QStringLiteral("p.png"))), 2);
        const QString again = net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2);
        QCOMPARE(vqtest::readFileAt(again), source);
        server->dropHeld();
        net.reset();
        QVERIFY(!QFileInfo::exists(again));
    }

    // Only http and https addresses leave the program; a body past 64 MiB
    // is given up while it arrives, and the address counts as failed.
    void webAddressLimits_data()
    {
        QTest::addColumn<bool>("announced");
        QTest::newRow("announced length") << true;
        QTest::newRow("growing body") << false;
    }

    void webAddressLimits()
    {
        QFETCH(bool, announced);
        const QString other = QStringLiteral("ftp://127.0.0.1:%1/web/x.png").arg(server->port());
        QCOMPARE(net->tempFileForUrl(QStringLiteral("file:///etc/hostname"), 1), QString());
        QCOMPARE(net->tempFileForUrl(other, 1), QString());
        QCOMPARE(net->tempFileForUrl(QStringLiteral("file:///etc/hostname"), 1), QString());
        vqtest::LoopbackHttpServer::Reply big;
        big.streamBytes = qint64(70) * 1000 * 1000;
        big.announceLength = announced;
        server->setReply(webPath(QStringLiteral("big.png")), big);
        server->setReply(webPath(QStringLiteral("p.png")), source);
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("big.png")), 1), QString());
        VQ_WAIT_VERIFY(!server->streams().isEmpty() && server->streams().first().ended, seen());
        // Failed: asked again, it is not fetched again.
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("big.png")), 1), QString());
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2), QString());
        VQ_WAIT_VERIFY(!net->tempFileForUrl(webUrl(QStringLiteral("p.png")), 2).isEmpty(), seen());
        QCOMPARE(net->tempFileForUrl(webUrl(QStringLiteral("big.png")), 1), QString());
        QCOMPARE(asked(), (QList<QByteArray>{webPath(QStringLiteral("big.png")), webPath(QStringLiteral("p.png"))}));
    }
};

QTEST_MAIN(TestDownloadQueue)
#include "tst_downloadqueue.moc"
