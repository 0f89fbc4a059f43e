// Parsing a web service folder listing of 20,000 entries and confining every
// listed path to the exercise folder, as a folder download does, against the
// same split and check in Python, and prints both times and their ratio.

#include "BenchMedian.h"

#include "net/NetUtils.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int benchEntries = 20000;
const int benchRounds = 7;

// Takes the listing file, the folder and the number of rounds, and prints the median seconds and
// the kept count on one line. The file is read before the clock starts, as the C++ side also
// starts with the body in memory.
const char *const benchListingPython = R"(
import os, sys, time
body = open(sys.argv[1], 'rb').read()
root = os.path.realpath(sys.argv[2])
best = []
for r in range(int(sys.argv[3])):
    t = time.perf_counter()
    zero = body.find(b'\0')
    text = (body if zero < 0 else body[:zero]).decode('latin-1')
    last = text.rfind(';')
    fields = text[:last].split(';') if last >= 0 else [text]
    kept = 0
    for entry in fields[1:]:
        if not entry or '\\' in entry or '\0' in entry or entry.startswith('/'):
            continue
        if any(p in ('', '.', '..') for p in entry.split('/')):
            continue
        path = os.path.realpath(os.path.join(root, entry))
        if path.startswith(root + '/'):
            kept += 1
    best.append(time.perf_counter() - t)
best.sort()
print(best[len(best) // 2], kept)
)";

// The leading "x" is a field of its own, which the Python loop skips with fields[1:]. One entry in
// a hundred climbs out of the folder, so 200 of the 20,000 are to be refused and the Python check
// keeps 19,800.
QByteArray benchListing()
{
    QByteArray body = "x;";
    for (int i = 0; i < benchEntries; ++i) {
        if (i % 100 == 99)
            body += "../../../victim" + QByteArray::number(i) + ".txt;";
        else
            body += "img/sub" + QByteArray::number(i % 50) + "/file" + QByteArray::number(i) + ".png;";
    }
    return body;
}

// The time goes out through seconds and the kept count is returned. The entry list starts empty in
// each call, so building it is part of the measured time, as the split is in the script.
int benchProgramRound(const QByteArray &body, const QString &root, double &seconds)
{
    QElapsedTimer timer;
    timer.start();
    QStringList entries;
    vq::NetUtils::parseFolderListing(body, entries);
    int kept = 0;
    for (const QString &entry : qAsConst(entries))
        if (!vq::resolveInside(root, entry).isEmpty())
            ++kept;
    seconds = timer.nsecsElapsed() / 1e9;
    return kept;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    // Three levels deep, so that "../../../victim99.txt" leads out of this folder but still lands
    // inside the temporary directory.
    const QString root = dir.filePath(QStringLiteral("title/swf/ex12"));
    QDir().mkpath(root);
    const QByteArray body = benchListing();
    const QString bodyPath = dir.filePath(QStringLiteral("listing.txt"));
    QFile file(bodyPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size())
        return 1;
    // The file object lives until main returns, so it has to be closed here to flush the body
    // before python3 opens it.
    file.close();

    QList<double> program;
    int kept = 0;
    for (int r = 0; r < benchRounds; ++r) {
        double seconds = 0;
        kept = benchProgramRound(body, root, seconds);
        program << seconds;
    }
    QProcess python;
    // After -c the script sees these as sys.argv[1] to sys.argv[3]: body file, folder, rounds.
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(benchListingPython), bodyPath,
                                             root, QString::number(benchRounds)});
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        QTextStream(stderr) << "python3 failed: " << QString::fromUtf8(python.readAllStandardError()) << "\n";
        return 1;
    }
    // Splits an answer such as "0.25 19800" into seconds and count. value() gives an empty string
    // for a field that is not there, which converts to 0 instead of failing.
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    const double pythonMedian = answer.value(0).toDouble();
    const double programMedian = benchMedian(program);
    out << benchEntries << " listed paths parsed and confined, median of " << benchRounds << " rounds\n";
    out << "program: " << QString::number(programMedian * 1000, 'f', 2) << " ms, " << kept << " kept\n";
    out << "python:  " << QString::number(pythonMedian * 1000, 'f', 2) << " ms, " << answer.value(1) << " kept\n";
    if (pythonMedian > 0)
        out << "ratio program/python: " << QString::number(programMedian / pythonMedian, 'f', 2) << "\n";
    // Both sides must keep the same number of paths, otherwise the times compare different work
    // and the exit code is 2.
    return answer.value(1).toInt() == kept ? 0 : 2;
}
