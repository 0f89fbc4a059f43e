// Reading an image bank search reply of 20,000 rows into result records and
// a thumbnail reply of 100 PNGs into the thumbnail cache, each against a scan
// of the same bytes for "<" with QByteArray::indexOf alone, in the same run;
// prints the times and the ratios.

#include "BenchMedian.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTextStream>

namespace {

const int benchSearchRows = 20000;
const int benchThumbs = 100;
const int benchReplyRounds = 7;

QByteArray benchSearchReply()
{
    QByteArray reply = "<html><body><table id=\"images\">\n";
    for (int i = 0; i < benchSearchRows; ++i) {
        if (i == benchSearchRows / 2)
            reply += "</table>\n<table id=\"video\">\n";
        reply += "<tr><td>" + QByteArray::number(i + 1) + "</td><td>Zv\xc3\xad\xc5\x99" "ata/psi/" +
                 QByteArray::number(i % 97) + "</td><td>obr&amp;zek " + QByteArray::number(i) +
                 ".png</td><td>2020-01-" + QByteArray::number(1 + i % 28) + " 10:00</td><td>2021-02-03 11:" +
                 QByteArray::number(10 + i % 50) + "</td></tr>\n";
    }
    return reply + "</table></body></html>";
}

QByteArray benchThumbReply()
{
    QByteArray reply = "<table id=\"images\">";
    quint32 seed = 99;
    for (int i = 0; i < benchThumbs; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                seed = seed * 1103515245u + 12345u;
                image.setPixel(x, y, qRgb(x, y, int(seed >> 24) & 0x3f));
            }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        png.replace("&", "&amp;");
        png.replace("<", "&lt;");
        reply += "<tr><td>" + QByteArray::number(i + 1) + "</td><td>" + png + "</td></tr>\n";
    }
    return reply + "</table><table id=\"video\"></table>";
}

// The floor: every "<" of the reply found, nothing else done.
int benchScan(const QByteArray &reply)
{
    int count = 0;
    for (int at = reply.indexOf('<'); at >= 0; at = reply.indexOf('<', at + 1))
        ++count;
    return count;
}

void benchPrint(QTextStream &out, const char *what, double read, double scan)
{
    out << what << ": read " << QString::number(read * 1000, 'f', 2) << " ms, indexOf scan "
        << QString::number(scan * 1000, 'f', 2) << " ms, ratio " << QString::number(read / scan, 'f', 1) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QByteArray search = benchSearchReply();
    const QByteArray thumbs = benchThumbReply();
    vq::PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    QList<double> searchTimes, searchScans, thumbTimes, thumbScans;
    int tags = 0;
    for (int round = 0; round < benchReplyRounds; ++round) {
        dialog.clearRecords();
        QElapsedTimer timer;
        timer.start();
        if (!dialog.parseFilterReply(search) || dialog.records.size() != benchSearchRows) {
            QTextStream(stderr) << "the search reply was not read\n";
            return 1;
        }
        searchTimes << timer.nsecsElapsed() / 1e9;
        timer.restart();
        tags += benchScan(search);
        searchScans << timer.nsecsElapsed() / 1e9;

        vq::PhotodbThumbnailCache::clear();
        QStringList received;
        timer.restart();
        dialog.readThumbnailReply(thumbs, received);
        thumbTimes << timer.nsecsElapsed() / 1e9;
        if (received.size() != benchThumbs || vq::PhotodbThumbnailCache::count() != benchThumbs) {
            QTextStream(stderr) << "the thumbnail reply was not read\n";
            return 1;
        }
        timer.restart();
        tags += benchScan(thumbs);
        thumbScans << timer.nsecsElapsed() / 1e9;
    }
    out << "search reply " << search.size() << " bytes, " << benchSearchRows << " rows; thumbnail reply "
        << thumbs.size() << " bytes, " << benchThumbs << " PNGs (" << tags << " tags scanned)\n";
    benchPrint(out, "search reply", benchMedian(searchTimes), benchMedian(searchScans));
    benchPrint(out, "thumbnail reply", benchMedian(thumbTimes), benchMedian(thumbScans));
    return 0;
}
