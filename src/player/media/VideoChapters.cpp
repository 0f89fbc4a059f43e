/*
 * Turns a chapter file into a list of start times and titles, line by line. Local files are read
 * in one go and web files arrive in pieces through slot_netObj(), but both fill the same buffer,
 * from which processBuffer() cuts complete lines for parseLine(). A timing line adds a chapter and
 * sets expectTitle, and the line after it becomes the title, so lines have to be parsed in file
 * order.
 */
#include "player/media/VideoChapters.h"

#include "mainwindow/MainWindow.h"
#include "net/http/NetObjAlter.h"
#include "titledb/TitleContext.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkRequest>

#include <climits>
#include <cmath>

namespace vq {

VideoChapters::VideoChapters()
    : QObject(nullptr)
{
}

VideoChapters::~VideoChapters()
{
    // The request may be inside one of its own signals.
    if (request)
        request->deleteLater();
}

void VideoChapters::load(QList<QUrl> candidates)
{
    // Half a line, or a timing line still waiting for its title, must not run on into the next
    // file.
    expectTitle = false;
    buffer.clear();
    // i moves on only past web addresses, which stay in the list; removing an entry brings the
    // next one to i. The web is asked after the loop, so a local file wins from any place: with a
    // web address first and a readable local file second, the local one is read and no download is
    // started.
    for (int i = 0; i < candidates.size();) {
        const QUrl &url = candidates.at(i);
        if (!url.isLocalFile()) {
            // Chapter files come from web servers only.
            const QString scheme = url.scheme().toLower();
            if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                ++i;
            else
                candidates.removeAt(i);
            continue;
        }
        const QString path = url.toLocalFile();
        if (QFileInfo(path).isFile() && loadLocalFile(path))
            return;
        candidates.removeAt(i);
    }
    if (candidates.isEmpty())
        return;
    QList<QNetworkRequest> requests;
    for (const QUrl &url : qAsConst(candidates))
        requests << QNetworkRequest(url);
    dropRequest();
    QString error;
    request = NetObjAlter::create(error, requests);
    if (!request)
        return;
    // A longer file is refused while it arrives; of one of untold length the
    // complete lines within the limit stay.
    request->setSizeCap(maxFileBytes);
    connect(request, &NetObjAlter::notif, this, &VideoChapters::slot_netObj);
}

bool VideoChapters::isReadablePlace(const QString &path)
{
    QStringList folders;
    if (!titlecontext::docFolder().isEmpty())
        folders << titlecontext::docFolderPath(false) << titlecontext::docFolderPath(true);
    // An empty name is left out because QDir would take it for the current directory.
    if (!MainWindow::cacheFolder().isEmpty())
        folders << MainWindow::cacheFolder();
    for (const QString &folder : qAsConst(folders))
        if (isInsideDir(path, QDir(folder)) && !isSameFolder(path, folder))
            return true;
    return false;
}

bool VideoChapters::loadLocalFile(const QString &path)
{
    if (!QFileInfo(path).isFile() || !isReadablePlace(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The extra byte tells a file of exactly 1048576 bytes, which is parsed to its end, from a
    // longer one.
    buffer = file.read(maxFileBytes + 1);
    file.close();
    if (buffer.size() > maxFileBytes) {
        // Only the complete lines within the limit count.
        buffer.truncate(maxFileBytes);
        // Not final: the last line may have been cut in the middle, so it is thrown away.
        processBuffer(false);
        buffer.clear();
        return true;
    }
    processBuffer(true);
    return true;
}

void VideoChapters::dropRequest()
{
    if (!request)
        return;
    // Disconnected first so that no late signal arrives, and deleted later because slot_netObj()
    // calls this from inside the request's own signal.
    request->disconnect(this);
    request->deleteLater();
    request = nullptr;
}

void VideoChapters::slot_netObj(int bytesCnt)
{
    // Signals of a request that has since been replaced are ignored.
    if (!request || sender() != request)
        return;
    if (bytesCnt > 0) {
        // The request's cap keeps the file within maxFileBytes.
        buffer.append(request->data(), bytesCnt);
        request->start();
    }
    // A last line without a line break counts at the regular end (0) but not after a failure
    // (below 0).
    processBuffer(bytesCnt == 0);
    // The end of the data or of every alternative: the request is done with.
    if (bytesCnt <= 0)
        dropRequest();
}

void VideoChapters::processBuffer(bool final)
{
    int end;
    // What follows the last line break stays in the buffer and is joined with the next piece, so a
    // piece may end anywhere, even inside a UTF-8 character.
    while ((end = buffer.indexOf('\n')) >= 0) {
        parseLine(buffer.left(end));
        buffer.remove(0, end + 1);
    }
    if (final && !buffer.isEmpty()) {
        parseLine(buffer);
        buffer.clear();
    }
}

void VideoChapters::parseLine(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    // simplified() also drops the carriage return of files with CRLF line ends.
    const QString line = QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes).simplified();
    const int arrow = line.indexOf(QLatin1String("-->"));
    if (arrow < 0) {
        // An empty line right after the timing line ends the wait too and leaves the title empty.
        // Other lines, such as a header or further text lines, are passed over.
        if (expectTitle && !chapters.isEmpty()) {
            chapters.last().title = line;
            expectTitle = false;
        }
        return;
    }
    const int start = cueStartMs(line.left(arrow).simplified());
    if (start < 0)
        return;
    chapters.append(VideoChapter{start, QString()});
    expectTitle = true;
}

int VideoChapters::cueStartMs(const QString &timing)
{
    const QStringList fields = timing.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    double seconds = 0.0;
    // "01:02.500" gives 1 * 60 + 2.5 = 62.5 s, so 62500 ms, and "1:00:05.250" gives 3605250. Any
    // other number of fields gives 0, and a field that is no number counts as 0.
    if (fields.size() == 2)
        seconds = fields.at(0).toInt(nullptr, 10) * 60.0 + fields.at(1).toDouble();
    else if (fields.size() == 3)
        seconds = fields.at(0).toInt(nullptr, 10) * 3600.0 + fields.at(1).toInt(nullptr, 10) * 60.0
                  + fields.at(2).toDouble();
    const double ms = seconds * 1000.0;
    if (!std::isfinite(ms))
        return 0;
    // Out of the int range: kept at its end, with its sign.
    if (ms >= double(INT_MAX))
        return INT_MAX;
    if (ms <= double(INT_MIN))
        return INT_MIN;
    return int(ms);
}

} // namespace vq

#include "moc_VideoChapters.cpp"
