// Downloading and unpacking a data archive from a loopback HTTP server, and
// the main window's fetching of the formula renderer and the OCR data; the
// archives are made by python3's zipfile module.

#include "LoopbackHttpServer.h"
#include "ModalAnswerer.h"
#include "WaitUntil.h"

#include "app/VarnelSettings.h"
#include "mainwindow/MainWindow.h"
#include "net/ZipDownload.h"
#include "titledb/TitleContext.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A ZIP archive with the entries (name, content) as python3 writes it.
QByteArray makeZip(const QList<QPair<QString, QByteArray>> &entries)
{
    // The folder holds the archive and one file per entry's content. It is removed when the
    // function returns, so the archive is read into memory before that.
    QTemporaryDir work;
    // Python sees "-c" as argv[0] and the archive's path as argv[1], so the pairs of entry name
    // and content file start at argv[2] and are taken two at a time. writestr gets the entry name
    // as a plain string, which lets a test store names such as mathjax/../../escaped.txt that
    // could not be made from real files.
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                    "for i in range(2, len(sys.argv), 2):\n"
                                    "    z.writestr(sys.argv[i], open(sys.argv[i + 1], 'rb').read())\n"
                                    "z.close()\n"),
                     work.filePath(QStringLiteral("a.zip"))};
    int n = 0;
    for (const auto &entry : entries) {
        // The contents go through files c0, c1 and so on, so they may hold any bytes. Entry names
        // are not used as file names here because they contain slashes and "..".
        const QString content = work.filePath(QStringLiteral("c%1").arg(n++));
        QFile file(content);
        if (!file.open(QIODevice::WriteOnly))
            return QByteArray();
        file.write(entry.second);
        file.close();
        args << entry.first << content;
    }
    QProcess python;
    python.start(QStringLiteral("python3"), args);
    // A python3 that cannot be started, runs out of time or ends with an exception gives an empty
    // array, so callers check the result with isEmpty().
    if (!python.waitForFinished(vqtest::waitMs) || python.exitCode() != 0)
        return QByteArray();
    QFile zip(work.filePath(QStringLiteral("a.zip")));
    return zip.open(QIODevice::ReadOnly) ? zip.readAll() : QByteArray();
}

// Gives 64 lower-case hexadecimal digits.
QString sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The C locale keeps the day and month names English whatever the system's language, and toUTC()
// makes the literal GMT true. For example, 2026-03-01T10:00:00Z becomes "Sun, 01 Mar 2026 10:00:00
// GMT".
QByteArray httpDate(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

// Lists files recursively with paths relative to the folder. A missing folder gives the same empty
// list as an empty one, and empty subfolders leave no trace, so tests that care about the folder
// itself ask QFileInfo::exists.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDir dir(folder);
    if (!dir.exists())
        return files;
    // Without NoDotAndDotDot the recursion would follow "." without end. Hidden files are included
    // so that an unexpected one shows up. QDir::Name alone compares case-sensitively, which puts
    // MathJax.js before config/VQ.js, the order the tests expect.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                    QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            for (const QString &inner : filesBelow(entry.filePath()))
                files << entry.fileName() + QLatin1Char('/') + inner;
        } else {
            files << entry.fileName();
        }
    }
    return files;
}

// The temporary files of this process.
QStringList leftoverTempFiles()
{
    // The process number in the pattern keeps out the files of other programs running at the same
    // time. Tests compare this list before and after a download instead of expecting it to be
    // empty.
    return QDir(QDir::tempPath())
        .entryList({QStringLiteral("VQ%1_*").arg(QCoreApplication::applicationPid())}, QDir::Files);
}

} // namespace

// Each test works with its own server and temporary folder, made in init() and removed in
// cleanup(). The settings store and the main window are shared between tests, so what they hold is
// set again before it matters. A download's state is -2 when not started or cancelled, 0 while
// running, 1 when finished and -1 when failed.
class TestZipDownload : public QObject
{
    Q_OBJECT

    vqtest::LoopbackHttpServer *server = nullptr;
    // Targets, working folder and application folder all lie below this folder, so one look
    // through it finds files that went astray.
    QTemporaryDir *box = nullptr;
    // Has two entries below mathjax/ and one outside it, so that the effect of the prefix can be
    // seen.
    QByteArray goodZip;
    QByteArray tessZip;
    // The folder the program was started in; cleanup() returns to it because some tests move into
    // box.
    QString workingFolder;

    // Neither target nor target/mathjax exists beforehand, so a download has to create both
    // levels.
    QString target() const { return box->filePath(QStringLiteral("target/mathjax")); }

    // A null sum removes the setting, while an empty but non-null one is stored as a value; the
    // tests treat these as two cases. The key comes from ZipDownload itself, so the tests and the
    // program use the same name.
    void setSum(const QString &archive, const QString &sum)
    {
        if (sum.isNull())
            vq::settingsStore()->remove(vq::ZipDownload::sha256SettingKey(archive));
        else
            vq::settingsStore()->setValue(vq::ZipDownload::sha256SettingKey(archive), sum);
    }

    // The main window with no data download made yet; the application folder
    // is box/app (MathJax goes to box/mathjax), the working folder box/work
    // (the OCR data goes to box/tessdata) and the data server is the
    // loopback one.
    vq::MainWindow *freshWindow()
    {
        // The same window can serve several tests, so whatever an earlier one left in it is reset
        // here.
        vq::MainWindow *window = vq::MainWindow::instance();
        // With 0 ensureMathJax() has not decided yet. The tests below then see 1 when the script
        // is present or its download was started, and 2 when the user declined or the download
        // could not start.
        window->mathJaxState = 0;
        delete window->mathJaxDownload;
        window->mathJaxDownload = nullptr;
        delete window->tessdataDownload;
        window->tessdataDownload = nullptr;
        // Both folders must exist first, since QDir::setCurrent fails for a missing one.
        QDir().mkpath(box->filePath(QStringLiteral("app")));
        QDir().mkpath(box->filePath(QStringLiteral("work")));
        vq::titlecontext::appFolder = box->filePath(QStringLiteral("app"));
        QDir::setCurrent(box->filePath(QStringLiteral("work")));
        // init() makes a new server for each test, so the address is stored anew.
        vq::settingsStore()->setValue(QStringLiteral("dataDownloadServer"),
                                      server->url(QStringLiteral("/")).toString());
        return window;
    }

    QString mathJaxScript() const { return box->filePath(QStringLiteral("mathjax/MathJax.js")); }
    // The path is absolute, so the address begins with three slashes. The query config=VQ goes
    // with config/VQ.js in the archive.
    QString mathJaxAddress() const
    {
        return QStringLiteral("file://") + mathJaxScript() + QStringLiteral("?config=VQ");
    }

    // Any state but 0 ends the wait, failure as well as success, so callers compare the state
    // afterwards. A null download gives false and a warning instead of a crash.
    static bool waitForEnd(vq::ZipDownload *download)
    {
        if (download && vqtest::waitUntil([download]() { return download->state != 0; }))
            return true;
        qWarning("%s", qPrintable(vqtest::waitFailure("the end of the download",
                                                      download ? download->message : QStringLiteral("no download"))));
        return false;
    }

    // Whether the program has no download running that could still ask the
    // server, and anything it sent before has reached the server by now.
    bool noDownloadAsks(vq::MainWindow *window) const
    {
        // While a download runs, an empty request list proves nothing, because its request may
        // still be on the way; the answer is then false.
        if (window->mathJaxDownload && window->mathJaxDownload->state == 0) {
            qWarning("the download runs: %s", qPrintable(window->mathJaxDownload->message));
            return false;
        }
        return server->roundTrip();
    }

    // The marker keeps a file that cannot be opened apart from an empty one.
    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Runs the download to its end; the final state.
    int runToEnd(vq::ZipDownload &download)
    {
        // A refused start has set its final state already, so there is nothing to wait for.
        if (!download.start())
            return download.state;
        if (download.state != 0)
            return download.state;
        // When the time runs out the state returned is still 0, so the caller's comparison fails,
        // and the warning adds the download's last message.
        if (!vqtest::waitUntil([&download]() { return download.state != 0; }))
            qWarning("%s", qPrintable(vqtest::waitFailure("the end of the download", download.message)));
        return download.state;
    }

private slots:
    void initTestCase()
    {
        goodZip = makeZip({{QStringLiteral("mathjax/MathJax.js"), "window.MathJax = {};"},
                           {QStringLiteral("mathjax/config/VQ.js"), "// VQ"},
                           {QStringLiteral("other/readme.txt"), "not ours"}});
        QVERIFY(!goodZip.isEmpty());
        // The archive is a real one: the unzip tool lists it.
        QTemporaryDir check;
        QFile file(check.filePath(QStringLiteral("g.zip")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(goodZip);
        // Closing writes out the buffered bytes; unzip could otherwise read an incomplete file.
        file.close();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), file.fileName()});
        QVERIFY(unzip.waitForFinished(vqtest::waitMs));
        // The entry's name must appear in the listing, as the exit code is not looked at.
        QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QLatin1String("mathjax/config/VQ.js")));
        tessZip = makeZip({{QStringLiteral("tessdata/ces.traineddata"), "ces"},
                           {QStringLiteral("tessdata/eng.traineddata"), "eng"}});
        QVERIFY(!tessZip.isEmpty());
        // Must be taken before the first test changes the current folder.
        workingFolder = QDir::currentPath();
    }

    void init()
    {
        // A new server starts with an empty request list, so tests can compare absolute numbers of
        // requests.
        server = new vqtest::LoopbackHttpServer;
        QVERIFY(server->listen());
        box = new QTemporaryDir;
        QVERIFY(box->isValid());
        // By default the server offers a good archive and the settings hold its sum; a test
        // changes only what it is about. The sum of tessdata.zip is not reset here, so each test
        // that uses that archive sets it.
        server->setReply("/resources/mathjax.zip", goodZip);
        setSum(QStringLiteral("mathjax.zip"), sha256(goodZip));
    }

    void cleanup()
    {
        // The current folder may be box/work, so it is left before box is deleted.
        QDir::setCurrent(workingFolder);
        // Tests of ZipDownload alone may run without any window having been made.
        if (vq::MainWindow::exists()) {
            vq::MainWindow *window = vq::MainWindow::instance();
            // The downloads go before the server they talk to and the folder they unpack into.
            delete window->mathJaxDownload;
            window->mathJaxDownload = nullptr;
            delete window->tessdataDownload;
            window->tessdataDownload = nullptr;
        }
        delete server;
        server = nullptr;
        delete box;
        box = nullptr;
    }

    // Construction leaves the state at -2, the same value as after cancel(); only the message
    // tells the two apart.
    void constructedNotStarted()
    {
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        QCOMPARE(download.state, -2);
        QCOMPARE(download.message, QStringLiteral("Stahování dat pro MathJax ještě nezačalo."));
    }

    void unpacksThePrefixIntoTheTarget()
    {
        // Taken before the download is made, so that only files it leaves behind count as a
        // difference.
        const QStringList tempsBefore = leftoverTempFiles();
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        QCOMPARE(runToEnd(download), 1);
        // The prefix is cut off: mathjax/config/VQ.js arrives as config/VQ.js below the target,
        // and other/readme.txt is passed over.
        QCOMPARE(filesBelow(target()), (QStringList{QStringLiteral("MathJax.js"), QStringLiteral("config/VQ.js")}));
        QFile js(target() + QStringLiteral("/MathJax.js"));
        QVERIFY(js.open(QIODevice::ReadOnly));
        QCOMPARE(js.readAll(), QByteArray("window.MathJax = {};"));
        // Nothing outside the prefix, and the temporary archive is gone.
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("target/other"))));
        QCOMPARE(leftoverTempFiles(), tempsBefore);
        QCOMPARE(server->requests().size(), 1);
    }

    // The rows follow the order of the checks. Without a usable sum no request is sent at all; a
    // wrong sum or a bad answer can only be noticed once the server has been asked.
    void refusedArchives_data()
    {
        QTest::addColumn<QString>("storedSum");     // "good", "wrong", "", "short", null: none
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");        // empty: the good archive
        QTest::addColumn<bool>("requested");
        QTest::addColumn<QString>("message");

        // QString() is null and removes the setting, whereas "" in the next row is stored as an
        // empty value. Both must be refused with the same message.
        QTest::newRow("no sum in the settings") << QString() << 200 << QByteArray() << false
                                                << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("empty sum") << "" << 200 << QByteArray() << false
                                   << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("sum that is no SHA-256") << "short" << 200 << QByteArray() << false
                                                << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("archive of another sum") << "wrong" << 200 << QByteArray() << true
                                                << "Stažený archiv s daty pro MathJax nemá očekávaný kontrolní "
                                                   "součet SHA-256, proto nebyl vybalen.";
        // The stored sum is that of the page itself, so the check of the sum passes and only
        // opening it as a ZIP archive can fail.
        QTest::newRow("HTML page with status 200") << "good" << 200 << QByteArray("<html>Chyba</html>") << true
                                                   << "Stažený soubor s daty pro MathJax se nepodařilo otevřít "
                                                      "jako archiv ZIP.";
        // The sum fits the body here too, which leaves the status 404 as the reason for the
        // refusal.
        QTest::newRow("not found") << "good" << 404 << QByteArray("missing") << true
                                   << "Stahování dat pro MathJax skončilo";
    }

    void refusedArchives()
    {
        QFETCH(QString, storedSum);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, requested);
        QFETCH(QString, message);
        const QByteArray served = body.isEmpty() ? goodZip : body;
        server->setReply("/resources/mathjax.zip", served, status);
        // Null has to be tested first, because Qt's == treats a null and an empty string as equal.
        // The last branch is reached by the empty sum.
        if (storedSum.isNull())
            setSum(QStringLiteral("mathjax.zip"), QString());
        else if (storedSum == QLatin1String("good"))
            setSum(QStringLiteral("mathjax.zip"), sha256(served));
        else if (storedSum == QLatin1String("wrong"))
            setSum(QStringLiteral("mathjax.zip"), sha256("another archive"));
        else if (storedSum == QLatin1String("short"))
            setSum(QStringLiteral("mathjax.zip"), QStringLiteral("abc123"));
        else
            setSum(QStringLiteral("mathjax.zip"), storedSum);

        const QStringList tempsBefore = leftoverTempFiles();
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        // The result is -1 both when start() refuses at once and when the download fails later.
        QCOMPARE(runToEnd(download), -1);
        QVERIFY2(download.message.contains(message), qPrintable(download.message));
        QCOMPARE(server->requests().isEmpty(), !requested);
        // Looks at box/target, one level above the real target, so that an entry unpacked beside
        // it would be found as well.
        QCOMPARE(filesBelow(box->filePath(QStringLiteral("target"))), QStringList());
        QCOMPARE(leftoverTempFiles(), tempsBefore);
    }

    // The server sends the same bytes under another name. init() has stored their sum for
    // mathjax.zip, so a look-up that ignored the archive's name would let this download start.
    void sumIsReadPerArchive()
    {
        // The sum of one archive does not vouch for another.
        server->setReply("/resources/tessdata.zip", goodZip);
        setSum(QStringLiteral("tessdata.zip"), QString());
        vq::ZipDownload download(QStringLiteral("OCR"), server->url(QStringLiteral("/resources/tessdata.zip")),
                                 QStringLiteral("tessdata/"), box->filePath(QStringLiteral("tessdata")));
        QVERIFY(!download.start());
        // The message names the missing setting, so the user can tell which one to fill in.
        QVERIFY(download.message.contains(vq::ZipDownload::sha256SettingKey(QStringLiteral("tessdata.zip"))));
        // Upper-case hexadecimal is the same sum.
        setSum(QStringLiteral("tessdata.zip"), sha256(goodZip).toUpper());
        // The archive is accepted, yet no entry begins with tessdata/. Nothing is unpacked, and
        // that still counts as success.
        QCOMPARE(runToEnd(download), 1);
        QCOMPARE(filesBelow(box->filePath(QStringLiteral("tessdata"))), QStringList());
    }

    void sumMayComeFromTheIniFile()
    {
        // With nothing in the user settings the INI file's value is taken.
        server->setReply("/resources/tessdata.zip", tessZip);
        setSum(QStringLiteral("tessdata.zip"), QString());
        QVERIFY(QDir().mkpath(box->filePath(QStringLiteral("work"))));
        // The INI file is written to box, one level above this working folder.
        QDir::setCurrent(box->filePath(QStringLiteral("work")));
        QFile ini(box->filePath(QStringLiteral("vq.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The value stands in the group vqcfg under the same key that the user settings use.
        ini.write("[vqcfg]\n" + vq::ZipDownload::sha256SettingKey(QStringLiteral("tessdata.zip")).toLatin1()
                  + "=" + sha256(tessZip).toLatin1() + "\n");
        ini.close();
        vq::ZipDownload download(QStringLiteral("OCR"), server->url(QStringLiteral("/resources/tessdata.zip")),
                                 QStringLiteral("tessdata/"), box->filePath(QStringLiteral("tessdata")));
        QCOMPARE(runToEnd(download), 1);
        QCOMPARE(filesBelow(box->filePath(QStringLiteral("tessdata"))),
                 (QStringList{QStringLiteral("ces.traineddata"), QStringLiteral("eng.traineddata")}));
        // A setting of the user's wins over the INI file.
        setSum(QStringLiteral("tessdata.zip"), sha256("another archive"));
        // The same object is started again and looks up the sum anew, so the changed setting takes
        // effect.
        QCOMPARE(runToEnd(download), -1);
        // Shows that the refusal came from comparing the sums and not from some other failure.
        QVERIFY(download.sumMismatch);
    }

    void entriesStayInsideTheTarget()
    {
        // The target is box/target/mathjax. With the prefix cut off, ../../escaped.txt and
        // sub/../../../escaped2.txt both resolve to files directly in box, and
        // mathjax//etc/abs.txt leaves the absolute path /etc/abs.txt. The entry ok.js shows that
        // unpacking took place at all.
        const QByteArray evil = makeZip({{QStringLiteral("mathjax/ok.js"), "ok"},
                                         {QStringLiteral("mathjax/../../escaped.txt"), "bad"},
                                         {QStringLiteral("mathjax/sub/../../../escaped2.txt"), "bad"},
                                         {QStringLiteral("mathjax//etc/abs.txt"), "bad"}});
        QVERIFY(!evil.isEmpty());
        server->setReply("/resources/mathjax.zip", evil);
        setSum(QStringLiteral("mathjax.zip"), sha256(evil));
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        // The final state is left open; what counts is where files ended up.
        runToEnd(download);
        QVERIFY(QFile::exists(target() + QStringLiteral("/ok.js")));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("escaped.txt"))));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("target/escaped.txt"))));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("escaped2.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/abs.txt")));
        // Goes through the whole of box, so a stray file is found even in a place not named above.
        // /etc lies outside box and needs its own check.
        for (const QString &file : filesBelow(box->path()))
            QVERIFY2(file.startsWith(QLatin1String("target/mathjax/")), qPrintable(file));
    }

    // HTTP dates count whole seconds, so 1 is the smallest difference that can be told. The age is
    // subtracted from 10:00:00: 1 gives 09:59:59, which is skipped, and -60 gives 10:01:00, which
    // is unpacked. Equal times are unpacked too.
    void newerThan_data()
    {
        QTest::addColumn<int>("serverAge");   // seconds the server's copy is older than the local one
        QTest::addColumn<bool>("unpacked");
        QTest::newRow("server copy older") << 1 << false;
        QTest::newRow("same time") << 0 << true;
        QTest::newRow("server copy newer") << -60 << true;
    }

    void newerThan()
    {
        QFETCH(int, serverAge);
        QFETCH(bool, unpacked);
        const QDateTime local = QDateTime::fromString(QStringLiteral("2026-03-01T10:00:00Z"), Qt::ISODate);
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = goodZip;
        reply.headers.insert("Last-Modified", httpDate(local.addSecs(-serverAge)));
        server->setReply("/resources/mathjax.zip", reply);
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        download.setNewerThan(local);
        // Skipping an older copy also ends with 1, so only the file on disk shows whether anything
        // was unpacked.
        QCOMPARE(runToEnd(download), 1);
        QCOMPARE(QFile::exists(target() + QStringLiteral("/MathJax.js")), unpacked);
    }

    void badAddresses_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("relative") << QUrl(QStringLiteral("/resources/mathjax.zip"));
        QTest::newRow("file scheme") << QUrl(QStringLiteral("file:///resources/mathjax.zip"));
        QTest::newRow("empty") << QUrl();
    }

    // The sum of mathjax.zip is in the settings, so for the two rows that name this archive the
    // refusal is due to the address. It comes from start() itself, before anything is sent.
    void badAddresses()
    {
        QFETCH(QUrl, url);
        vq::ZipDownload download(QStringLiteral("MathJax"), url, QStringLiteral("mathjax/"), target());
        QVERIFY(!download.start());
        QCOMPARE(download.state, -1);
        QVERIFY(!download.message.isEmpty());
        QVERIFY(server->requests().isEmpty());
    }

    void cancelWhileRunning()
    {
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = goodZip;
        // The delay leaves time to cancel between the request and its answer.
        reply.delayMs = 1500;
        server->setReply("/resources/mathjax.zip", reply);
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        QVERIFY(download.start());
        QCOMPARE(download.state, 0);
        // Cancelled while the server holds its answer back.
        VQ_WAIT_COMPARE(server->requests().size(), 1);
        download.cancel();
        // cancel() takes effect before it returns; no waiting is needed to see the new state and
        // message.
        QCOMPARE(download.state, -2);
        QCOMPARE(download.message, QStringLiteral("Stahování dat pro MathJax bylo zrušeno."));
        // The late answer, when it comes, changes nothing: the connection
        // ends, cut by the cancel or once the answer went out.
        VQ_WAIT_COMPARE(server->endedCount(), 1);
        QVERIFY(server->roundTrip());
        QCOMPARE(download.state, -2);
        // Not even an empty target folder may be left by a cancelled download.
        QVERIFY(!QFileInfo::exists(target()));
        // A retry runs to its end.
        QCOMPARE(runToEnd(download), 1);
        QVERIFY(QFile::exists(target() + QStringLiteral("/MathJax.js")));
    }

    // ---- the main window's data folders

    void mathJaxMissingIsAskedForOnce()
    {
        vq::MainWindow *window = freshWindow();
        vqtest::ModalAnswerer answers;
        // The answer is queued beforehand because ensureMathJax() does not return until its
        // message box is closed.
        answers.push(QMessageBox::Yes);
        // The address is returned as soon as the download has started, so the script may not be on
        // disk yet.
        QCOMPARE(window->ensureMathJax(), mathJaxAddress());
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        QCOMPARE(answers.last().title, QStringLiteral("Stažení složky mathjax"));
        QCOMPARE(answers.last().text,
                 QStringLiteral("Matematický výraz nelze zobrazit, protože na disku chybí %1.\n"
                                "Složka mathjax bude nyní stažena a vytvořena.")
                     .arg(QDir::toNativeSeparators(mathJaxScript())));
        QCOMPARE(window->mathJaxState, 1);
        QVERIFY(waitForEnd(window->mathJaxDownload));
        QCOMPARE(window->mathJaxDownload->state, 1);
        QCOMPARE(filesBelow(box->filePath(QStringLiteral("mathjax"))),
                 (QStringList{QStringLiteral("MathJax.js"), QStringLiteral("config/VQ.js")}));
        // Asked once per run: the second call only gives the address.
        QCOMPARE(window->ensureMathJax(), mathJaxAddress());
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(server->requests().size(), 1);
    }

    // Declining and a missing sum both give state 2 without a request, but only the missing sum
    // adds an error message. A wrong sum gives state 1, because the download did start and fails
    // only after the archive has arrived.
    void mathJaxMissingAndNotFetched_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("storedSum");   // "good", "wrong", null: none
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<QString>("error");       // text of the "Chyba" message, empty: none

        QTest::newRow("declined") << int(QMessageBox::Cancel) << "good" << 2 << false << QString();
        QTest::newRow("no sum in the settings") << int(QMessageBox::Yes) << QString() << 2 << false
                                                << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("archive of another sum")
            << int(QMessageBox::Yes) << "wrong" << 1 << true
            << "Stažený archiv s daty pro MathJax nemá očekávaný kontrolní součet SHA-256, proto nebyl vybalen.";
    }

    void mathJaxMissingAndNotFetched()
    {
        QFETCH(int, answer);
        QFETCH(QString, storedSum);
        QFETCH(int, state);
        QFETCH(bool, requested);
        QFETCH(QString, error);
        vq::MainWindow *window = freshWindow();
        // "good" needs no branch, since init() has stored the right sum.
        if (storedSum.isNull())
            setSum(QStringLiteral("mathjax.zip"), QString());
        else if (storedSum == QLatin1String("wrong"))
            setSum(QStringLiteral("mathjax.zip"), sha256("another archive"));
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::StandardButton(answer));
        // The same address is returned in every row, whether or not the script will ever be there.
        QCOMPARE(window->ensureMathJax(), mathJaxAddress());
        QCOMPARE(window->mathJaxState, state);
        if (requested)
            QVERIFY(waitForEnd(window->mathJaxDownload));
        else
            QVERIFY(noDownloadAsks(window));
        QCOMPARE(server->requests().isEmpty(), !requested);
        // Neither a refusal nor a failed download may leave an empty mathjax folder, which could
        // be taken for an installed one.
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("mathjax"))));
        if (error.isEmpty()) {
            QCOMPARE(answers.shown().size(), 1);
        } else {
            // The question comes first, then the error.
            QCOMPARE(answers.shown().size(), 2);
            QCOMPARE(answers.last().kind, QStringLiteral("critical"));
            QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
            QVERIFY2(answers.last().text.contains(error), qPrintable(answers.last().text));
        }
    }

    void mathJaxPresentIsUsedWithoutAskingTheServer_data()
    {
        QTest::addColumn<QString>("storedSum");   // "good", "wrong", null: none
        QTest::newRow("sound archive on the server") << "good";
        QTest::newRow("archive of another sum") << "wrong";
        QTest::newRow("no sum in the settings") << QString();
    }

    void mathJaxPresentIsUsedWithoutAskingTheServer()
    {
        QFETCH(QString, storedSum);
        vq::MainWindow *window = freshWindow();
        QVERIFY(QDir().mkpath(box->filePath(QStringLiteral("mathjax"))));
        {
            QFile old(mathJaxScript());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old copy");
            // The bytes must be on disk before the time is set; written later, on closing, they
            // would make the file new again.
            QVERIFY(old.flush());
            QVERIFY(old.setFileTime(QDateTime::currentDateTimeUtc().addDays(-400),
                                    QFileDevice::FileModificationTime));
        }
        // The server has a newer, sound archive: it must not be asked for it.
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = goodZip;
        // Far newer than the local copy, so a comparison of dates would favour the download.
        reply.headers.insert("Last-Modified", httpDate(QDateTime::currentDateTimeUtc()));
        server->setReply("/resources/mathjax.zip", reply);
        if (storedSum.isNull())
            setSum(QStringLiteral("mathjax.zip"), QString());
        else if (storedSum == QLatin1String("wrong"))
            setSum(QStringLiteral("mathjax.zip"), sha256("another archive"));

        vqtest::ModalAnswerer answers;
        QCOMPARE(window->ensureMathJax(), mathJaxAddress());
        QCOMPARE(window->mathJaxState, 1);
        // The second call must stay as quiet as the first.
        QCOMPARE(window->ensureMathJax(), mathJaxAddress());
        QVERIFY(noDownloadAsks(window));
        QVERIFY(server->requests().isEmpty());
        QVERIFY(!window->mathJaxDownload);
        QCOMPARE(readFile(mathJaxScript()), QByteArray("old copy"));
        QVERIFY(answers.shown().isEmpty());
    }

    void tessdataIsFetchedWhenTheUserAgrees()
    {
        vq::MainWindow *window = freshWindow();
        vqtest::LoopbackHttpServer::Reply reply;
        reply.body = tessZip;
        // Keeps the download running long enough for the next call to find it in state 0.
        reply.delayMs = 800;
        server->setReply("/resources/tessdata.zip", reply);
        setSum(QStringLiteral("tessdata.zip"), sha256(tessZip));
        const QString folder = box->filePath(QStringLiteral("tessdata"));
        vqtest::ModalAnswerer answers;

        // Declined: recognition waits, nothing is fetched.
        QVERIFY(window->ensureTessdata());
        // No answer was queued for this box, which counts as declining.
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().kind, QStringLiteral("warning"));
        QCOMPARE(answers.last().title, QStringLiteral("Stažení složky tessdata"));
        QCOMPARE(answers.last().text,
                 QStringLiteral("Rozpoznání textu nelze provést, protože na disku chybí složka tessdata. "
                                "Bude nyní stažena a vytvořena."));
        // Without a download the next call asks again, unlike ensureMathJax(), which asks once per
        // run.
        QVERIFY(!window->tessdataDownload);

        answers.push(QMessageBox::Yes);
        QVERIFY(window->ensureTessdata());
        QVERIFY(window->tessdataDownload);
        QCOMPARE(window->tessdataDownload->state, 0);
        // While it runs the user is told to wait.
        QVERIFY(window->ensureTessdata());
        // Two questions and the notice to wait.
        QCOMPARE(answers.shown().size(), 3);
        QCOMPARE(answers.last().title, QStringLiteral("Stahování složky tessdata"));
        QCOMPARE(answers.last().text,
                 QStringLiteral("Stahování dat pro OCR právě probíhá, zkuste to prosím za chvíli znovu."));
        QVERIFY(waitForEnd(window->tessdataDownload));
        QCOMPARE(window->tessdataDownload->state, 1);
        QCOMPARE(filesBelow(folder),
                 (QStringList{QStringLiteral("ces.traineddata"), QStringLiteral("eng.traineddata")}));
        // The call made during the download must not have started a second one.
        QCOMPARE(server->requests().size(), 1);
    }

    void tessdataFailures_data()
    {
        QTest::addColumn<bool>("withSum");
        QTest::addColumn<bool>("startResult");
        QTest::addColumn<QString>("error");
        QTest::newRow("no sum in the settings") << false << false << "tessdataSha256";
        QTest::newRow("archive of another sum")
            << true << true << "Stažený archiv s daty pro OCR nemá očekávaný kontrolní součet SHA-256";
    }

    // ensureTessdata() returns true while recognition has to wait and false when it reports an
    // error. Without a sum the start fails, so the first call already gives false; with a wrong
    // sum the first call gives true and the one after the failure gives false.
    void tessdataFailures()
    {
        QFETCH(bool, withSum);
        QFETCH(bool, startResult);
        QFETCH(QString, error);
        vq::MainWindow *window = freshWindow();
        server->setReply("/resources/tessdata.zip", tessZip);
        setSum(QStringLiteral("tessdata.zip"), withSum ? sha256("another archive") : QString());
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QCOMPARE(window->ensureTessdata(), startResult);
        if (startResult) {
            // The failure is told when recognition is tried again.
            QVERIFY(waitForEnd(window->tessdataDownload));
            // Only the question so far: the failure itself opens no message box, unlike with
            // MathJax.
            QCOMPARE(answers.shown().size(), 1);
            QVERIFY(!window->ensureTessdata());
        }
        // Both rows arrive at two boxes, the question and the error, though after a different
        // number of calls.
        QCOMPARE(answers.shown().size(), 2);
        QCOMPARE(answers.last().kind, QStringLiteral("critical"));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QVERIFY2(answers.last().text.contains(error), qPrintable(answers.last().text));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("tessdata"))));
        // A request is sent exactly when the download could start.
        QCOMPARE(server->requests().isEmpty(), !startResult);
    }
};

// Creates the application object that the window and message boxes need. The .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestZipDownload)
#include "tst_zipdownload.moc"
