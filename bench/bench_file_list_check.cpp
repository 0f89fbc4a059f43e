// Checking a title file list of 5,000 entries with checksums against the
// local files, one entry at a time from the back as the title upgrade does
// (path confined to the folder, size compared, MD5 read in blocks), against
// md5sum over the same files in the same run; prints both times and their
// ratio.

#include "titles/TitleFileEntry.h"
#include "titles/TitleFileList.h"
#include "util/PathConfinement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

const int benchFileCount = 5000;
const int benchFileRounds = 5;

// Returns an empty list as soon as one file cannot be opened or written in full, so main detects a
// failure by comparing the count with benchFileCount.
QList<vq::TitleFileEntry> benchMakeFiles(const QString &root)
{
    QList<vq::TitleFileEntry> entries;
    for (int i = 0; i < benchFileCount; ++i) {
        const QByteArray path = "images/sub" + QByteArray::number(i % 50) + "/file" + QByteArray::number(i) + ".png";
        // Sizes run from 4096 to 10240 bytes before the index is appended. Size and fill byte
        // together repeat every 7 * 251 = 1757 files, so files 0 and 1757 differ only in the
        // digits at the end, which keep their checksums apart.
        QByteArray content(4096 + (i % 7) * 1024, char(i % 251));
        content += QByteArray::number(i);
        QDir().mkpath(root + QStringLiteral("/images/sub") + QString::number(i % 50));
        QFile file(root + QLatin1Char('/') + QString::fromUtf8(path));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return {};
        vq::TitleFileEntry entry;
        entry.path = path;
        entry.size = content.size();
        entry.md5 = QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex();
        entries << entry;
    }
    return entries;
}

// The list comes by value because matched entries are taken out of it; the caller's list stays
// complete for the next round.
double benchProgramRound(const QString &root, QList<vq::TitleFileEntry> entries, int *dropped)
{
    QElapsedTimer timer;
    timer.start();
    *dropped = 0;
    // Going from the back, removeAt(i) shifts only entries already looked at, so the indexes still
    // to come stay right.
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QString path = vq::resolveInside(root, QString::fromUtf8(entries.at(i).path));
        if (!path.isEmpty() && vq::titleListFileMatches(path, entries.at(i))) {
            entries.removeAt(i);
            ++*dropped;
        }
    }
    return timer.nsecsElapsed() / 1e9;
}

// Gives the seconds taken, or -1 when the run failed. The listed names are relative and resolve
// against the working directory, so that has to be root. xargs splits at newlines alone and hands
// many names to one md5sum.
double benchMd5sumRound(const QString &root, const QString &listFile)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setWorkingDirectory(root);
    process.setStandardInputFile(listFile);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("xargs"), {QStringLiteral("-d"), QStringLiteral("\n"), QStringLiteral("md5sum")});
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// Sorts its own copy and takes the middle value, index 2 of 5 rounds. The list must not be empty,
// since at() needs a valid index.
double benchMedianOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString root = QDir(dir.path()).canonicalPath();
    const QList<vq::TitleFileEntry> entries = benchMakeFiles(root);
    if (entries.size() != benchFileCount) {
        out << "could not write the files\n";
        return 1;
    }
    // For a root of /tmp/abc this is /tmp/abc.list, beside the temporary folder and not in it.
    // QTemporaryDir does not delete it, so main removes it itself.
    const QString listFile = root + QStringLiteral("/../") + QFileInfo(root).fileName() + QStringLiteral(".list");
    {
        // Leaving the inner scope closes the file and flushes it, so xargs later reads the whole
        // list.
        QFile list(listFile);
        if (!list.open(QIODevice::WriteOnly))
            return 1;
        for (const vq::TitleFileEntry &entry : entries)
            list.write(entry.path + '\n');
    }
    QList<double> program;
    QList<double> baseline;
    int dropped = 0;
    for (int round = 0; round < benchFileRounds; ++round) {
        program << benchProgramRound(root, entries, &dropped);
        const double md5sum = benchMd5sumRound(root, listFile);
        if (md5sum < 0) {
            out << "md5sum failed\n";
            QFile::remove(listFile);
            return 1;
        }
        baseline << md5sum;
    }
    QFile::remove(listFile);
    const double mine = benchMedianOf(program);
    const double theirs = benchMedianOf(baseline);
    out << "file list check of " << benchFileCount << " files (" << dropped << " matched): " << mine * 1000
        << " ms\n";
    out << "md5sum of the same files: " << theirs * 1000 << " ms\n";
    out << "ratio: " << (theirs > 0 ? mine / theirs : 0) << "\n";
    // Only the last round's count is checked; a single entry that did not match gives exit code 2.
    return dropped == benchFileCount ? 0 : 2;
}
