// The repair pre-scan of an XML page description, against the floor: one
// plain QXmlStreamReader pass over the same file with the bare characters
// written correctly. Any pre-scan must read the whole file through the
// parser once to know that it parses, so that pass is the least it can cost.
// Two kinds of description: four bare "&" per MB on distinct lines of short
// elements, at 3, 12 and 48 MB; and 999 bare "&" in the one line of one long
// text element, at 982 KB, 3.9 MB and 15.7 MB. Prints both times, their
// ratio and the pre-scan's time per MB, which should stay flat.

#include "interchange/ImportXMLCorrectionItem.h"
#include "interchange/ImportXMLRepair.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QXmlStreamReader>

namespace {

bool benchWriteDescription(const QString &path, qint64 bytes, int bare, bool escaped)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray plain("<t>Plain text of a line of the description, nothing to repair here.</t>\n");
    const QByteArray broken(escaped ? "<t>Tom &amp;Jerry and a line with one character to repair.</t>\n"
                                    : "<t>Tom &Jerry and a line with one character to repair.</t>\n");
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document width=\"800\" height=\"600\">\n");
    const qint64 lines = bytes / plain.size();
    const qint64 every = qMax<qint64>(1, lines / qMax(1, bare));
    int written = 0;
    for (qint64 line = 0; line < lines; ++line) {
        if (written < bare && line % every == every / 2) {
            file.write(broken);
            ++written;
        } else {
            file.write(plain);
        }
    }
    file.write("</document>\n");
    return written == bare;
}

// One text element of the given size on one line, bare "&" spread over it.
bool benchWriteLongElement(const QString &path, qint64 bytes, int bare, bool escaped)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray words("Plain words of a long text, nothing to repair here. ");
    const QByteArray broken(escaped ? "Tom &amp; Jerry. " : "Tom & Jerry. ");
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document width=\"800\" height=\"600\">\n<page>\n"
               "<object type=\"text\" left=\"1\" top=\"2\" width=\"300\" height=\"50\">");
    const qint64 runs = bytes / words.size();
    const qint64 every = qMax<qint64>(1, runs / qMax(1, bare));
    int written = 0;
    for (qint64 run = 0; run < runs; ++run) {
        if (written < bare && run % every == every / 2) {
            file.write(broken);
            ++written;
        }
        file.write(words);
    }
    file.write("</object>\n</page>\n</document>\n");
    return written == bare;
}

} // namespace

namespace {

struct BenchRun {
    double plainMs = 0;
    double repairMs = 0;
};

using BenchWriter = bool (*)(const QString &, qint64, int, bool);

bool benchOneSize(BenchWriter write, qint64 bytes, int bare, BenchRun &run, QTextStream &out)
{
    QTemporaryDir dir;
    const QString brokenPath = dir.filePath(QStringLiteral("broken.xml"));
    const QString cleanPath = dir.filePath(QStringLiteral("clean.xml"));
    if (!write(brokenPath, bytes, bare, false) || !write(cleanPath, bytes, bare, true)) {
        out << "cannot write the descriptions\n";
        return false;
    }
    QFile clean(cleanPath);
    if (!clean.open(QIODevice::ReadOnly))
        return false;
    QElapsedTimer timer;
    timer.start();
    QXmlStreamReader reader(&clean);
    while (!reader.atEnd())
        reader.readNext();
    run.plainMs = timer.nsecsElapsed() / 1e6;
    if (reader.hasError()) {
        out << "plain pass failed: " << reader.errorString() << '\n';
        return false;
    }
    QFile broken(brokenPath);
    if (!broken.open(QIODevice::ReadOnly))
        return false;
    vq::ImportXMLCorrectionList list;
    bool replaceInvalid = false;
    timer.restart();
    const QString message = vq::prepareXmlCorrections(broken, brokenPath, list, replaceInvalid);
    run.repairMs = timer.nsecsElapsed() / 1e6;
    const int found = list.size();
    qDeleteAll(list);
    if (!message.isEmpty() || found != bare) {
        out << "pre-scan failed: " << message << " (" << found << " repairs)\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int barePerMegabyte = 4;
    out << "repair pre-scan of a description with " << barePerMegabyte << " bare '&' per MB\n";
    for (const qint64 megabytes : {3, 12, 48}) {
        BenchRun run;
        if (!benchOneSize(benchWriteDescription, megabytes << 20, int(megabytes) * barePerMegabyte, run, out))
            return 1;
        out << QStringLiteral("  %1 MB, %2 bare: pre-scan %3 ms, plain pass %4 ms, ratio %5, pre-scan per MB %6 ms\n")
                   .arg(megabytes, 2)
                   .arg(megabytes * barePerMegabyte, 3)
                   .arg(run.repairMs, 0, 'f', 1)
                   .arg(run.plainMs, 0, 'f', 1)
                   .arg(run.plainMs > 0 ? run.repairMs / run.plainMs : 0.0, 0, 'f', 2)
                   .arg(run.repairMs / megabytes, 0, 'f', 2);
        out.flush();
    }
    const int bareInElement = 999;
    out << "repair pre-scan of one long text element with " << bareInElement << " bare '&' on its one line\n";
    for (const qint64 kilobytes : {982, 4 * 982, 16 * 982}) {
        BenchRun run;
        if (!benchOneSize(benchWriteLongElement, kilobytes * 1000, bareInElement, run, out))
            return 1;
        const double megabytes = kilobytes / 1000.0;
        out << QStringLiteral("  %1 MB, %2 bare: pre-scan %3 ms, plain pass %4 ms, ratio %5, pre-scan per MB %6 ms\n")
                   .arg(megabytes, 5, 'f', 1)
                   .arg(bareInElement, 3)
                   .arg(run.repairMs, 0, 'f', 1)
                   .arg(run.plainMs, 0, 'f', 1)
                   .arg(run.plainMs > 0 ? run.repairMs / run.plainMs : 0.0, 0, 'f', 2)
                   .arg(run.repairMs / megabytes, 0, 'f', 2);
        out.flush();
    }
    return 0;
}
