// Downloading and unpacking a data archive from a loopback HTTP server; the
// archives are made by python3's zipfile module.

#include "LoopbackHttpServer.h"

#include "app/VarnelSettings.h"
#include "net/ZipDownload.h"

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
    QTemporaryDir work;
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import sys, zipfile\n"
                                    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                    "for i in range(2, len(sys.argv), 2):\n"
                                    "    z.writestr(sys.argv[i], open(sys.argv[i + 1], 'rb').read())\n"
                                    "z.close()\n"),
                     work.filePath(QStringLiteral("a.zip"))};
    int n = 0;
    for (const auto &entry : entries) {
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
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QByteArray();
    QFile zip(work.filePath(QStringLiteral("a.zip")));
    return zip.open(QIODevice::ReadOnly) ? zip.readAll() : QByteArray();
}

QString sha256(const QByteArray &data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

QByteArray httpDate(const QDateTime &time)
{
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDir dir(folder);
    if (!dir.exists())
        return files;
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

QStringList leftoverTempFiles()
{
    return QDir(QDir::tempPath()).entryList({QStringLiteral("VQzip_*")}, QDir::Files);
}

} // namespace

class TestZipDownload : public QObject
{
    Q_OBJECT

    vqtest::LoopbackHttpServer *server = nullptr;
    QTemporaryDir *box = nullptr;
    QByteArray goodZip;

    QString target() const { return box->filePath(QStringLiteral("target/mathjax")); }

    void setSum(const QString &archive, const QString &sum)
    {
        if (sum.isNull())
            vq::settingsStore()->remove(vq::ZipDownload::sha256SettingKey(archive));
        else
            vq::settingsStore()->setValue(vq::ZipDownload::sha256SettingKey(archive), sum);
    }

    // Runs the download to its end; the final state.
    int runToEnd(vq::ZipDownload &download)
    {
        if (!download.start())
            return download.state;
        if (download.state != 0)
            return download.state;
        QTest::qWaitFor([&download]() { return download.state != 0; }, 15000);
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
        file.close();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-l"), file.fileName()});
        QVERIFY(unzip.waitForFinished(10000));
        QVERIFY(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QLatin1String("mathjax/config/VQ.js")));
    }

    void init()
    {
        server = new vqtest::LoopbackHttpServer;
        QVERIFY(server->listen());
        box = new QTemporaryDir;
        QVERIFY(box->isValid());
        server->setReply("/resources/mathjax.zip", goodZip);
        setSum(QStringLiteral("mathjax.zip"), sha256(goodZip));
    }

    void cleanup()
    {
        delete server;
        server = nullptr;
        delete box;
        box = nullptr;
    }

    void constructedNotStarted()
    {
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        QCOMPARE(download.state, -2);
        QCOMPARE(download.message, QStringLiteral("Stahování dat pro MathJax ještě nezačalo."));
    }

    void unpacksThePrefixIntoTheTarget()
    {
        const QStringList tempsBefore = leftoverTempFiles();
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        QCOMPARE(runToEnd(download), 1);
        QCOMPARE(filesBelow(target()), (QStringList{QStringLiteral("MathJax.js"), QStringLiteral("config/VQ.js")}));
        QFile js(target() + QStringLiteral("/MathJax.js"));
        QVERIFY(js.open(QIODevice::ReadOnly));
        QCOMPARE(js.readAll(), QByteArray("window.MathJax = {};"));
        // Nothing outside the prefix, and the temporary archive is gone.
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("target/other"))));
        QCOMPARE(leftoverTempFiles(), tempsBefore);
        QCOMPARE(server->requests().size(), 1);
    }

    void refusedArchives_data()
    {
        QTest::addColumn<QString>("storedSum");     // "good", "wrong", "", "short", null: none
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");        // empty: the good archive
        QTest::addColumn<bool>("requested");
        QTest::addColumn<QString>("message");

        QTest::newRow("no sum in the settings") << QString() << 200 << QByteArray() << false
                                                << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("empty sum") << "" << 200 << QByteArray() << false
                                   << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("sum that is no SHA-256") << "short" << 200 << QByteArray() << false
                                                << "v nastavení chybí platný kontrolní součet SHA-256";
        QTest::newRow("archive of another sum") << "wrong" << 200 << QByteArray() << true
                                                << "Stažený archiv s daty pro MathJax nemá očekávaný kontrolní "
                                                   "součet SHA-256, proto nebyl vybalen.";
        QTest::newRow("HTML page with status 200") << "good" << 200 << QByteArray("<html>Chyba</html>") << true
                                                   << "Stažený soubor s daty pro MathJax se nepodařilo otevřít "
                                                      "jako archiv ZIP.";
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
        QCOMPARE(runToEnd(download), -1);
        QVERIFY2(download.message.contains(message), qPrintable(download.message));
        QCOMPARE(server->requests().isEmpty(), !requested);
        QCOMPARE(filesBelow(box->filePath(QStringLiteral("target"))), QStringList());
        QCOMPARE(leftoverTempFiles(), tempsBefore);
    }

    void sumIsReadPerArchive()
    {
        // The sum of one archive does not vouch for another.
        server->setReply("/resources/tessdata.zip", goodZip);
        setSum(QStringLiteral("tessdata.zip"), QString());
        vq::ZipDownload download(QStringLiteral("OCR"), server->url(QStringLiteral("/resources/tessdata.zip")),
                                 QStringLiteral("tessdata/"), box->filePath(QStringLiteral("tessdata")));
        QVERIFY(!download.start());
        QVERIFY(download.message.contains(vq::ZipDownload::sha256SettingKey(QStringLiteral("tessdata.zip"))));
        // Upper-case hexadecimal is the same sum.
        setSum(QStringLiteral("tessdata.zip"), sha256(goodZip).toUpper());
        QCOMPARE(runToEnd(download), 1);
        QCOMPARE(filesBelow(box->filePath(QStringLiteral("tessdata"))), QStringList());
    }

    void entriesStayInsideTheTarget()
    {
        const QByteArray evil = makeZip({{QStringLiteral("mathjax/ok.js"), "ok"},
                                         {QStringLiteral("mathjax/../../escaped.txt"), "bad"},
                                         {QStringLiteral("mathjax/sub/../../../escaped2.txt"), "bad"},
                                         {QStringLiteral("mathjax//etc/abs.txt"), "bad"}});
        QVERIFY(!evil.isEmpty());
        server->setReply("/resources/mathjax.zip", evil);
        setSum(QStringLiteral("mathjax.zip"), sha256(evil));
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        runToEnd(download);
        QVERIFY(QFile::exists(target() + QStringLiteral("/ok.js")));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("escaped.txt"))));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("target/escaped.txt"))));
        QVERIFY(!QFileInfo::exists(box->filePath(QStringLiteral("escaped2.txt"))));
        QVERIFY(!QFileInfo::exists(QStringLiteral("/etc/abs.txt")));
        for (const QString &file : filesBelow(box->path()))
            QVERIFY2(file.startsWith(QLatin1String("target/mathjax/")), qPrintable(file));
    }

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
        reply.delayMs = 1500;
        server->setReply("/resources/mathjax.zip", reply);
        vq::ZipDownload download(QStringLiteral("MathJax"), server->url(QStringLiteral("/resources/mathjax.zip")),
                                 QStringLiteral("mathjax/"), target());
        QVERIFY(download.start());
        QCOMPARE(download.state, 0);
        QTest::qWait(200);
        download.cancel();
        QCOMPARE(download.state, -2);
        QCOMPARE(download.message, QStringLiteral("Stahování dat pro MathJax bylo zrušeno."));
        QTest::qWait(2000);
        QCOMPARE(download.state, -2);
        QVERIFY(!QFileInfo::exists(target()));
        // A retry runs to its end.
        QCOMPARE(runToEnd(download), 1);
        QVERIFY(QFile::exists(target() + QStringLiteral("/MathJax.js")));
    }
};

QTEST_MAIN(TestZipDownload)
#include "tst_zipdownload.moc"
