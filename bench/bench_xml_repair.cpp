// The repair pre-scan of an XML page description of 50 MB with 200 bare "&"
// on distinct lines, against one plain QXmlStreamReader pass over the same
// file with those characters written correctly; prints both times and their
// ratio. Arguments: size in MB and count of bare characters (50 and 200).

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 50;
    const int bare = argc > 2 ? QByteArray(argv[2]).toInt() : 200;
    QTemporaryDir dir;
    const QString brokenPath = dir.filePath(QStringLiteral("broken.xml"));
    const QString cleanPath = dir.filePath(QStringLiteral("clean.xml"));
    QTextStream out(stdout);
    if (!benchWriteDescription(brokenPath, megabytes << 20, bare, false)
        || !benchWriteDescription(cleanPath, megabytes << 20, bare, true)) {
        out << "cannot write the descriptions\n";
        return 1;
    }

    QFile clean(cleanPath);
    if (!clean.open(QIODevice::ReadOnly))
        return 1;
    QElapsedTimer timer;
    timer.start();
    QXmlStreamReader reader(&clean);
    while (!reader.atEnd())
        reader.readNext();
    const double plainMs = timer.nsecsElapsed() / 1e6;
    if (reader.hasError()) {
        out << "plain pass failed: " << reader.errorString() << '\n';
        return 1;
    }

    QFile broken(brokenPath);
    if (!broken.open(QIODevice::ReadOnly))
        return 1;
    vq::ImportXMLCorrectionList list;
    bool replaceInvalid = false;
    timer.restart();
    const QString message = vq::prepareXmlCorrections(broken, brokenPath, list, replaceInvalid);
    const double repairMs = timer.nsecsElapsed() / 1e6;
    const int found = list.size();
    qDeleteAll(list);
    if (!message.isEmpty() || found != bare) {
        out << "pre-scan failed: " << message << " (" << found << " repairs)\n";
        return 1;
    }
    out << "description: " << megabytes << " MB, " << bare << " bare '&'\n";
    out << "plain QXmlStreamReader pass: " << plainMs << " ms\n";
    out << "repair pre-scan: " << repairMs << " ms\n";
    out << "ratio: " << repairMs / plainMs << '\n';
    return 0;
}
