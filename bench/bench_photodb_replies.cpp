// Reading image bank replies. The search reply is read into the dialog's
// records at three sizes (5,000, 20,000 and 80,000 rows) beside the least
// that the same work needs in the same process: one pass over the bytes that
// finds each row and its five cells, unescapes the cells holding an entity,
// reads the id's digits, decodes path and name from UTF-8 (up to a NUL),
// writes the dates with their spaces turned into blank lines and makes the
// same record, linked with a cached thumbnail looked up by an integer key.
// Both must give the same records, field by field. The thumbnail reply is
// read into the thumbnail cache at three sizes (20, 80 and 320 PNGs of
// 160 x 120, noisy like photographs) beside the least that the same work
// needs in the same process: each row's cells found, the picture's bytes
// unescaped, decoded once (they must be checked and measured) and kept as
// received in a hash. Times are medians of a few rounds, per row or per
// thumbnail, with their ratio and the spread of the program's time per unit
// over the sizes.

#include "BenchMedian.h"

#include "extras/imagebank/PhotodbSearchDialog.h"
#include "extras/imagebank/PhotodbSearchDialogData.h"
#include "extras/imagebank/PhotodbThumbnailCache.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const int benchSearchSizes[] = {5000, 20000, 80000};
const int benchThumbSizes[] = {20, 80, 320};
const int benchReplyRounds = 5;
// A search round is short: more of them steady its median.
const int benchSearchRounds = 11;

QByteArray benchSearchReply(int rows)
{
    QByteArray reply = "<html><body><table id=\"images\">\n";
    for (int i = 0; i < rows; ++i) {
        if (i == rows / 2)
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

// A cell of the reply, not copied.
struct BenchCell {
    const char *begin = nullptr;
    const char *end = nullptr;
};

bool benchTagAt(const char *at, const char *end, const char *tag, int length)
{
    return end - at >= length && memcmp(at, tag, size_t(length)) == 0;
}

// The cell's bytes with "&lt;" and "&amp;" read, in one pass into the
// reused scratch bytes; the cell itself when it holds no "&".
BenchCell benchUnescaped(const BenchCell &cell, QByteArray &scratch)
{
    const int size = int(cell.end - cell.begin);
    if (!memchr(cell.begin, '&', size_t(size)))
        return cell;
    scratch.resize(size);
    char *to = scratch.data();
    const char *from = cell.begin;
    while (from < cell.end) {
        if (*from == '&' && benchTagAt(from, cell.end, "&lt;", 4)) {
            *to++ = '<';
            from += 4;
        } else if (*from == '&' && benchTagAt(from, cell.end, "&amp;", 5)) {
            *to++ = '&';
            from += 5;
        } else {
            *to++ = *from++;
        }
    }
    return BenchCell{scratch.constData(), to};
}

QString benchText(const BenchCell &cell, QByteArray &scratch)
{
    const BenchCell bytes = benchUnescaped(cell, scratch);
    const char *zero = static_cast<const char *>(memchr(bytes.begin, '\0', size_t(bytes.end - bytes.begin)));
    return QString::fromUtf8(bytes.begin, int((zero ? zero : bytes.end) - bytes.begin));
}

// A date cell with each space written as two line breaks.
QByteArray benchDate(const BenchCell &cell, QByteArray &scratch)
{
    const BenchCell bytes = benchUnescaped(cell, scratch);
    const int spaces = int(std::count(bytes.begin, bytes.end, ' '));
    QByteArray out(int(bytes.end - bytes.begin) + spaces, Qt::Uninitialized);
    char *to = out.data();
    for (const char *from = bytes.begin; from < bytes.end; ++from) {
        if (*from == ' ') {
            *to++ = '\n';
            *to++ = '\n';
        } else {
            *to++ = *from;
        }
    }
    return out;
}

bool benchId(const BenchCell &cell, int &id)
{
    const char *at = cell.begin;
    const bool negative = at < cell.end && *at == '-';
    at += negative ? 1 : 0;
    if (at == cell.end)
        return false;
    qint64 value = 0;
    for (; at < cell.end; ++at) {
        if (*at < '0' || *at > '9')
            return false;
        value = value * 10 + (*at - '0');
        if (value > qint64(INT_MAX) + 1)
            return false;
    }
    value = negative ? -value : value;
    if (value > INT_MAX)
        return false;
    id = int(value);
    return true;
}

// The floor of a search reply: both tables walked once, each row's five
// cells found between their tags and turned into the record the dialog
// keeps. The cache is looked up by an integer key.
bool benchSearchFloor(const QByteArray &reply, const QHash<quint64, vq::PhotodbThumbnail *> &cache,
                      std::vector<std::unique_ptr<vq::PhotodbSearchDialogData>> &records)
{
    const char *const end = reply.constData() + reply.size();
    const char *at = reply.constData();
    QByteArray scratch;
    for (int table = 0; table < 2; ++table) {
        const QByteArray marker = table == 0 ? "<table id=\"images\"" : "<table id=\"video\"";
        const int found = reply.indexOf(marker, int(at - reply.constData()));
        if (found < 0)
            return false;
        at = reply.constData() + found + 1;
        const char type = table == 0 ? 'I' : 'V';
        for (;;) {
            at = static_cast<const char *>(memchr(at, '<', size_t(end - at)));
            if (!at)
                return false;
            if (benchTagAt(at, end, "</table>", 8)) {
                at += 8;
                break;
            }
            if (!benchTagAt(at, end, "<tr>", 4))
                return false;
            at += 4;
            BenchCell cells[5];
            for (BenchCell &cell : cells) {
                at = static_cast<const char *>(memchr(at, '<', size_t(end - at)));
                if (!at || !benchTagAt(at, end, "<td>", 4))
                    return false;
                cell.begin = at + 4;
                cell.end = static_cast<const char *>(memchr(cell.begin, '<', size_t(end - cell.begin)));
                if (!cell.end || !benchTagAt(cell.end, end, "</td>", 5))
                    return false;
                at = cell.end + 5;
            }
            at = static_cast<const char *>(memchr(at, '<', size_t(end - at)));
            if (!at || !benchTagAt(at, end, "</tr>", 5))
                return false;
            at += 5;
            // An entity is never a digit: the id is read from the cell as sent.
            int id = 0;
            if (!benchId(cells[0], id))
                return false;
            auto record = std::make_unique<vq::PhotodbSearchDialogData>(
                id, benchText(cells[1], scratch), benchText(cells[2], scratch), benchDate(cells[3], scratch),
                benchDate(cells[4], scratch), type);
            record->thumbnail = cache.value(quint64(quint8(type)) << 32 | quint32(id));
            records.push_back(std::move(record));
        }
    }
    return true;
}

// Where the program's records and the floor's first differ; empty when
// they are the same.
QString benchRecordsDiffer(const QList<vq::PhotodbSearchDialogData *> &program,
                           const std::vector<std::unique_ptr<vq::PhotodbSearchDialogData>> &floor)
{
    if (size_t(program.size()) != floor.size())
        return QStringLiteral("%1 records against %2").arg(program.size()).arg(floor.size());
    for (int i = 0; i < program.size(); ++i) {
        const vq::PhotodbSearchDialogData &a = *program.at(i);
        const vq::PhotodbSearchDialogData &b = *floor[size_t(i)];
        if (a.id != b.id || a.type != b.type || a.path != b.path || a.name != b.name || a.created != b.created
            || a.changed != b.changed || a.thumbnail != b.thumbnail)
            return QStringLiteral("record %1: %2%3 \"%4/%5\" against %6%7 \"%8/%9\"")
                .arg(i)
                .arg(QLatin1Char(a.type))
                .arg(a.id)
                .arg(a.path, a.name)
                .arg(QLatin1Char(b.type))
                .arg(b.id)
                .arg(b.path, b.name);
    }
    return QString();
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

QString benchUs(double seconds)
{
    return QString::number(seconds * 1e6, 'f', 3);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    vq::PhotodbSearchDialog dialog(QStringLiteral("http://127.0.0.1:1"), nullptr);
    const QHash<quint64, vq::PhotodbThumbnail *> noThumbnails;
    QList<double> perRow;
    for (int rows : benchSearchSizes) {
        const QByteArray search = benchSearchReply(rows);
        QList<double> searchTimes, floorTimes;
        // Either side's records of a round are dropped only before its next
        // round, so that both meet the heap alike.
        std::vector<std::unique_ptr<vq::PhotodbSearchDialogData>> floorRecords;
        for (int round = 0; round < benchSearchRounds; ++round) {
            dialog.clearRecords();
            QElapsedTimer timer;
            timer.start();
            if (!dialog.parseFilterReply(search) || dialog.records.size() != rows) {
                QTextStream(stderr) << "the search reply was not read\n";
                return 1;
            }
            searchTimes << timer.nsecsElapsed() / 1e9;
            floorRecords.clear();
            timer.restart();
            const bool read = benchSearchFloor(search, noThumbnails, floorRecords);
            floorTimes << timer.nsecsElapsed() / 1e9;
            const QString differ = read ? benchRecordsDiffer(dialog.records, floorRecords)
                                        : QStringLiteral("the floor did not read the reply");
            if (!differ.isEmpty()) {
                QTextStream(stderr) << "the floor's search records differ from the program's: " << differ << "\n";
                return 1;
            }
        }
        const double program = benchMedian(searchTimes) / rows;
        const double floor = benchMedian(floorTimes) / rows;
        perRow << program;
        out << "search reply of " << rows << " rows (" << search.size() << " bytes): program " << benchUs(program)
            << " us a row, one pass finding rows and cells + unescape + UTF-8 + same records "
            << benchUs(floor) << " us a row, ratio " << QString::number(program / floor, 'f', 2) << "\n";
    }
    const BenchSpread rowSpread = benchSpread(perRow);
    out << "program time a search row over the sizes: " << benchUs(rowSpread.low) << " to "
        << benchUs(rowSpread.high) << " us, spread +/-" << QString::number(rowSpread.percent, 'f', 1) << " %\n";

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
