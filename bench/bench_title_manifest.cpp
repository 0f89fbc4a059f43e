// Parses a title manifest of 100,000 file lines into a title file list and
// removes from the list the files that a local copy of 100,000 files already
// holds; beside each, the same split and lookup in Python, run on the same
// files. Prints both times and their ratios.

#include "titles/TitleFileList.h"

#include "BenchTiming.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int benchLines = 100000;
const int benchRounds = 5;

// The manifest's file lines, then the local copy (one path a line), as the
// program reads them; prints the seconds of both steps and the counts.
const char *const benchManifestPython = R"PY(
import os, sys, time
manifest_path, local_path = sys.argv[1], sys.argv[2]
local = {}
with open(local_path, 'rb') as f:
    for value in f.read().decode('utf-8').split('\n'):
        if value:
            local.setdefault(value.replace('\\', '/').lower(), []).append(value)

def is_size(field):
    return len(field) > 0 and field.isdigit()

start = time.perf_counter()
with open(manifest_path, 'rb') as f:
    lines = f.read().split(b'\n')
entries = []
for line in lines[1:]:
    fields = line.split(b' ')
    if len(fields) < 2:
        continue
    path = fields[0]
    i = 1
    while i < len(fields) and not is_size(fields[i]):
        path += b' ' + fields[i]
        i += 1
    if i == len(fields) or not path.strip() or b'..' in path.split(b'/'):
        continue
    if path.lower() == b'algebra.vq':
        continue
    entries.append((path, int(fields[i]), fields[i + 1] if i + 1 < len(fields) else b''))
parsed = time.perf_counter() - start

def present(path):
    text = path.decode('utf-8')
    values = local.get(text.lower())
    if not values:
        return False
    clean = os.path.normpath(text)
    return any(v == text or os.path.normpath(v) == clean for v in values)

start = time.perf_counter()
missing = [e for e in entries if not present(e[0])]
removed = time.perf_counter() - start
print('%.6f %.6f %d %d' % (parsed, removed, len(entries), len(missing)))
)PY";

// Line i: a picture, an exercise file or a video; every tenth is missing in
// the local copy, every seventh has a blank in its name.
QByteArray benchPath(int i)
{
    const QByteArray n = QByteArray::number(i);
    // The order of the tests decides the kind: 21 divides by 7 and by 3 and becomes a picture. The
    // blanks make a parser join fields until one is all digits: "images/page 21/Picture 21.png
    // 1021" splits into three pieces of path and then the size.
    if (i % 7 == 0)
        return "images/page " + n + "/Picture " + n + ".png";
    // The whole-number division puts neighbouring files into one folder: 153 gives
    // swf/ex3/data153.xml.
    if (i % 3 == 0)
        return "swf/ex" + QByteArray::number(i / 50) + "/data" + n + ".xml";
    // Reached only by numbers that divide by neither 7 nor 3, so 101 is a video while 303 is an
    // exercise file.
    if (i % 101 == 0)
        return "video/clip" + n + ".webm";
    return "images/user_images/p" + n + ".jpg";
}

bool benchWrite(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The values of one run of the script. The -1 defaults stand for a run that failed: they can equal
// neither count that main expects, so main stops at such a round and its times never reach the
// medians.
struct BenchPythonRound
{
    double parse = -1;
    double remove = -1;
    int entries = -1;
    int missing = -1;
};

BenchPythonRound benchPythonRound(const QString &manifest, const QString &local)
{
    BenchPythonRound round;
    QProcess python;
    // With -c the script itself is no argument, so the two paths arrive as sys.argv[1] and
    // sys.argv[2].
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromUtf8(benchManifestPython), manifest, local});
    // Waits up to five minutes. A python3 that cannot be started also makes waitForFinished return
    // false and ends up here.
    if (!python.waitForFinished(300000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        QTextStream(stderr) << "python3 failed: " << QString::fromUtf8(python.readAllStandardError()) << "\n";
        return round;
    }
    // The script prints four fields: parse seconds, removal seconds, entries, missing. value()
    // gives an empty string for a field that is not there, which converts to 0, so a short answer
    // is caught by main's check of the counts.
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    round.parse = answer.value(0).toDouble();
    round.remove = answer.value(1).toDouble();
    round.entries = answer.value(2).toInt();
    round.missing = answer.value(3).toInt();
    return round;
}

void benchReport(QTextStream &out, const QString &what, const QList<double> &program, const QList<double> &python)
{
    // The Python times come from the script's own clock, so starting the interpreter is not in
    // them. A ratio below 1 means that the program was faster.
    const BenchTimes p = benchOf(program);
    const BenchTimes q = benchOf(python);
    out << what << ", median of " << benchRounds << " rounds\n";
    out << "  program: " << QString::number(p.median * 1000, 'f', 1) << " ms, python: "
        << QString::number(q.median * 1000, 'f', 1) << " ms\n";
    out << "  ratio program/python: " << QString::number(p.median / q.median, 'f', 2)
        << " (best rounds " << QString::number(p.best / q.best, 'f', 2) << ")\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // Neither of these two lines may count as a file: the script skips the first line and leaves
    // out algebra.vq, the title itself. That is why both sides are expected to give exactly
    // benchLines entries.
    QByteArray manifest = "algebra/algebra.vq 7/12m\nalgebra.vq 11999000 0123456789abcdef0123456789abcdef\n";
    QByteArray localText;
    vq::TitleLocalFileMap local;
    int expectedMissing = 0;
    for (int i = 0; i < benchLines; ++i) {
        const QByteArray path = benchPath(i);
        manifest += path + ' ' + QByteArray::number(1000 + i) + ' '
                    + QCryptographicHash::hash(path, QCryptographicHash::Md5).toHex() + '\n';
        // The local copy holds as many files: the listed ones but every
        // tenth, and files the manifest does not name.
        const QString value = i % 10 == 0 ? QStringLiteral("other/f%1.png").arg(i) : QString::fromUtf8(path);
        expectedMissing += i % 10 == 0 ? 1 : 0;
        // The key is the path in lower case and the value keeps its spelling, like the dictionary
        // the script builds from local.txt.
        local.insert(value.toLower(), value);
        localText += value.toUtf8() + '\n';
    }
    const QString manifestPath = dir.filePath(QStringLiteral("algebra.files"));
    const QString localPath = dir.filePath(QStringLiteral("local.txt"));
    if (!benchWrite(manifestPath, manifest) || !benchWrite(localPath, localText))
        return 1;

    QList<double> programParse, programRemove, pythonParse, pythonRemove;
    for (int round = 0; round < benchRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Opening and reading the file belong to the measured time, as the script too starts its
        // clock before it opens the manifest. The local copy is loaded outside the clock on both
        // sides.
        QFile file(manifestPath);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        // Made anew in each round, because removePresent below shrinks the list.
        vq::TitleFileList list(file.readAll());
        programParse << timer.nsecsElapsed() / 1e9;
        // Checked before the removal, while the list should still hold every line.
        if (!list.isValid() || list.files.size() != benchLines) {
            out << "program round " << round << " parsed " << list.files.size() << " files\n";
            return 1;
        }
        // Restarting here keeps the check above out of the removal's time.
        timer.restart();
        list.removePresent(local);
        programRemove << timer.nsecsElapsed() / 1e9;
        if (list.files.size() != expectedMissing) {
            out << "program round " << round << " kept " << list.files.size() << " files\n";
            return 1;
        }
    }
    for (int round = 0; round < benchRounds; ++round) {
        const BenchPythonRound r = benchPythonRound(manifestPath, localPath);
        // Both counts have to match those asked of the program, so the ratios compare runs that
        // came to the same numbers of files.
        if (r.entries != benchLines || r.missing != expectedMissing) {
            out << "python round " << round << " gave " << r.entries << " entries, " << r.missing << " missing\n";
            return 1;
        }
        pythonParse << r.parse;
        pythonRemove << r.remove;
    }
    benchReport(out, QStringLiteral("manifest of %1 file lines, read and parsed").arg(benchLines),
                programParse, pythonParse);
    benchReport(out, QStringLiteral("removePresent against a local copy of %1 files").arg(benchLines),
                programRemove, pythonRemove);
    return 0;
}
