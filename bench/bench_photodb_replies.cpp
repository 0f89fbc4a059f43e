// Reading image bank replies. The search reply of 20,000 rows is read into
// result records beside a scan of the same bytes for "<" (the floor of any
// parse). The thumbnail reply is read into the thumbnail cache at three
// sizes (20, 80 and 320 PNGs of 160 x 120, noisy like photographs) beside
// the least that the same work needs in the same process: each row's cells
// found, the picture's bytes unescaped, decoded once (they must be checked
// and measured) and kept as received in a hash. Times are medians of a few
// rounds, per thumbnail, with their ratio and the spread of the program's
// time per thumbnail over the sizes.

#include "BenchMedian.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QTextStream>

#include <algorithm>

namespace {

const int benchSearchRows = 20000;
const int benchThumbSizes[] = {20, 80, 320};
const int benchReplyRounds = 5;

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

QByteArray benchThumbReply(int count)
{
    QByteArray reply = "<table id=\"images\">";
    quint32 seed = 99;
    for (int i = 0; i < count; ++i) {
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

// The floor of a parse: every "<" of the reply found, nothing else done.
int benchScan(const QByteArray &reply)
{
    int count = 0;
    for (int at = reply.indexOf('<'); at >= 0; at = reply.indexOf('<', at + 1))
        ++count;
    return count;
}

// The floor of a thumbnail reply: the two cells of each row of the images
// table, the picture unescaped, decoded once and kept as received.
int benchThumbFloor(const QByteArray &reply, QHash<int, QByteArray> &kept)
{
    int decoded = 0;
    const QByteArray cellStart = "<td>";
    const QByteArray cellEnd = "</td>";
    int pos = reply.indexOf("<table id=\"images\">");
    // An escaped picture holds no "<": the table ends at the first "</table>".
    const int tableEnd = reply.indexOf("</table>", pos);
    while (pos >= 0) {
        const int idAt = reply.indexOf(cellStart, pos);
        if (idAt < 0 || idAt > tableEnd)
            break;
        const int idEnd = reply.indexOf(cellEnd, idAt);
        const int dataAt = reply.indexOf(cellStart, idEnd) + cellStart.size();
        const int dataEnd = reply.indexOf(cellEnd, dataAt);
        const int id = reply.mid(idAt + cellStart.size(), idEnd - idAt - cellStart.size()).toInt();
        QByteArray bytes = reply.mid(dataAt, dataEnd - dataAt);
        bytes.replace("&lt;", "<");
        bytes.replace("&amp;", "&");
        QImage image;
        if (image.loadFromData(bytes, "PNG"))
            ++decoded;
        kept.insert(id, bytes);
        pos = dataEnd;
    }
    return decoded;
}

QString benchMs(double seconds)
{
    return QString::number(seconds * 1000, 'f', 3);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QByteArray search = benchSearchReply();
    vq::PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    QList<double> searchTimes, searchScans;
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
    }
    const double searchRead = benchMedian(searchTimes);
    const double searchScan = benchMedian(searchScans);
    out << "search reply " << search.size() << " bytes, " << benchSearchRows << " rows (" << tags
        << " tags scanned): read " << benchMs(searchRead) << " ms, indexOf scan " << benchMs(searchScan)
        << " ms, ratio " << QString::number(searchRead / searchScan, 'f', 1) << "\n";

    dialog.clearRecords();
    QList<double> perThumb;
    for (int count : benchThumbSizes) {
        const QByteArray thumbs = benchThumbReply(count);
        QList<double> thumbTimes, floorTimes;
        for (int round = 0; round < benchReplyRounds; ++round) {
            vq::PhotodbThumbnailCache::clear();
            QStringList received;
            QElapsedTimer timer;
            timer.start();
            dialog.readThumbnailReply(thumbs, received);
            thumbTimes << timer.nsecsElapsed() / 1e9;
            if (received.size() != count || vq::PhotodbThumbnailCache::count() != count) {
                QTextStream(stderr) << "the thumbnail reply was not read\n";
                return 1;
            }
            QHash<int, QByteArray> kept;
            timer.restart();
            const int decoded = benchThumbFloor(thumbs, kept);
            floorTimes << timer.nsecsElapsed() / 1e9;
            if (decoded != count || kept.size() != count) {
                QTextStream(stderr) << "the floor read " << decoded << " of " << count << " thumbnails\n";
                return 1;
            }
        }
        const double program = benchMedian(thumbTimes) / count;
        const double floor = benchMedian(floorTimes) / count;
        perThumb << program;
        out << "thumbnail reply of " << count << " PNGs (" << thumbs.size() << " bytes): program "
            << benchMs(program) << " ms a thumbnail, parse + unescape + decode once + keep "
            << benchMs(floor) << " ms a thumbnail, ratio " << QString::number(program / floor, 'f', 2) << "\n";
    }
    const double low = *std::min_element(perThumb.cbegin(), perThumb.cend());
    const double high = *std::max_element(perThumb.cbegin(), perThumb.cend());
    out << "program time a thumbnail over the sizes: " << benchMs(low) << " to " << benchMs(high)
        << " ms, spread +/-" << QString::number((high - low) / (high + low) * 100, 'f', 1) << " %\n";
    return 0;
}
