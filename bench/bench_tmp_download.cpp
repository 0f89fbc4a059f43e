// Downloads a file of 50 MB from a loopback HTTP server through
// vq::TmpFileDownload (acknowledged chunks of 64 kB written to an owner-only
// temporary file, then moved into place) and through a plain
// QNetworkAccessManager whose reply is written to a file as it arrives;
// prints both times (median of five rounds) and their ratio.

#include "LoopbackHttpServer.h"
#include "NoiseBytes.h"

#include "BenchMedian.h"

#include "net/http/TmpFileDownload.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Times two ways of fetching the same body and trusts a time only once the file on disk has been
// hashed and matched against the source. Each round runs both helpers in turn on one URL but
// separate targets. Both return seconds or -1 and wait in a local event loop, so main sees them as
// blocking calls. One failed or differing download ends the run with exit code 1, before any
// median is printed.
const int tmpBenchSize = 50 * 1024 * 1024;
const int tmpBenchRounds = 5;

// Reads through the open file rather than loading it whole. A failed open or read gives an empty
// array, which cannot equal a 32-byte SHA-256 digest, so the caller sees a mismatch.
QByteArray tmpBenchSum(const QString &path)
{
    QFile file(path);
    QCryptographicHash sum(QCryptographicHash::Sha256);
    return file.open(QIODevice::ReadOnly) && sum.addData(&file) ? sum.result() : QByteArray();
}

// Seconds, or -1 when the download did not end well.
double tmpBenchOurs(const QString &url, const QString &target)
{
    // The previous round left a file with the right content here; if it stayed, it could pass the
    // hash check for a download that wrote nothing.
    QFile::remove(target);
    vq::TmpFileDownload download;
    QEventLoop loop;
    QObject::connect(&download, &vq::TmpFileDownload::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    if (!download.start({url}, target))
        return -1;
    loop.exec();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // The signal only ends the wait; success is read from the state, and any value but 2 gives -1.
    return download.state == 2 ? seconds : -1;
}

double tmpBenchPlain(const QString &url, const QString &target)
{
    QFile::remove(target);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    QNetworkAccessManager manager;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(url)));
    // The lambda holds file and reply by reference; both outlive the loop that delivers the
    // signal.
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // Picks up bytes still buffered when the loop quit; if none are left, this writes nothing.
    file.write(reply->readAll());
    // Closing flushes QFile's buffer, so that write counts in the measured time.
    file.close();
    const double seconds = timer.nsecsElapsed() / 1e9;
    const bool ok = reply->error() == QNetworkReply::NoError;
    delete reply;
    return ok ? seconds : -1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir box;
    // The folder is deleted with this object, so the early returns clean up too.
    vqtest::LoopbackHttpServer server;
    if (!box.isValid() || !server.listen()) {
        out << "no folder or no server\n";
        return 1;
    }
    const QByteArray body = vqtest::noiseBytes(tmpBenchSize);
    const QByteArray expected = QCryptographicHash::hash(body, QCryptographicHash::Sha256);
    server.setReply("/big.bin", body);
    const QString url = server.url(QStringLiteral("/big.bin")).toString();
    const QString ours = box.filePath(QStringLiteral("ours.bin"));
    const QString plain = box.filePath(QStringLiteral("plain.bin"));

    QList<double> oursTimes;
    QList<double> plainTimes;
    for (int round = 0; round < tmpBenchRounds; ++round) {
        const double o = tmpBenchOurs(url, ours);
        const double p = tmpBenchPlain(url, plain);
        // The time checks come first, so a failed download skips the hashing, which is outside
        // both timed spans.
        if (o < 0 || p < 0 || tmpBenchSum(ours) != expected || tmpBenchSum(plain) != expected) {
            out << "round " << round << ": a download failed or differs from the source\n";
            return 1;
        }
        oursTimes << o;
        plainTimes << p;
        out << "round " << round << ": TmpFileDownload " << QString::number(o * 1000, 'f', 0)
            << " ms, QNetworkAccessManager " << QString::number(p * 1000, 'f', 0) << " ms\n";
        out.flush();
    }
    // Each median is taken on its own, so the two may come from different rounds. Medians of 0.3 s
    // and 0.2 s print a ratio of 1.50; above 1 means TmpFileDownload was slower.
    const double oursMedian = benchMedian(oursTimes);
    const double plainMedian = benchMedian(plainTimes);
    out << "50 MB from a loopback server, median of " << tmpBenchRounds << " rounds\n";
    out << "TmpFileDownload: " << QString::number(oursMedian * 1000, 'f', 0) << " ms\n";
    out << "QNetworkAccessManager to a file: " << QString::number(plainMedian * 1000, 'f', 0) << " ms\n";
    out << "ratio TmpFileDownload/plain: " << QString::number(oursMedian / plainMedian, 'f', 2) << "\n";
    return 0;
}
