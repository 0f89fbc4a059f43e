// The export of a title with 2,000 media files (1,000 pictures and 1,000
// WAV sounds, about 100 MB) to a ZIP archive through vq::exportVq, beside
// "zip -9 -r" of the same files and the title database in the same run.
// Prints both times, their ratio and the ratio of the archive sizes.

#include "BenchTitle.h"

#include "interchange/ExportWriter.h"
#include "app/ModalSeam.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QMessageBox>
#include <QApplication>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtMath>

namespace {

// The pictures take the numbers 0 to 999 and the sounds 1000 to 1999 from one loop, and the number
// is also the seed of the file's content.
const int benchPictures = 1000;
const int benchSounds = 1000;
const int benchRounds = 3;

// A picture of noise over a gradient: photographs compress about as badly.
bool benchWritePicture(const QString &path, int seed)
{
    // The noise is seeded by number, so the same files come out in every run. Each channel is at
    // most 191 from the gradient plus 63 from the noise, 254 in all, and never wraps past 255.
    QImage image(160, 120, QImage::Format_RGB32);
    QRandomGenerator noise(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = int(noise.bounded(64));
            line[x] = qRgb((x + seed) % 192 + n, (y * 2) % 192 + n, (x + y) % 192 + n);
        }
    }
    return image.save(path, "PNG");
}

// A second and a half of a tone with a little noise, 16-bit mono at 22,050 Hz.
bool benchWriteSound(const QString &path, int seed)
{
    // 22050 * 3 / 2 is 33,075 samples, or 66,150 bytes of data at two bytes each.
    const int rate = 22050;
    const int samples = rate * 3 / 2;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    // WAV fields are little-endian while QDataStream writes big-endian by default. The tags go
    // through writeRawData because the stream operator for strings would put a length before them.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36, so the field holds 66,186 here.
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    QRandomGenerator noise(quint32(seed + 7));
    // The tone depends on the seed, from 220 to 619 Hz, so neighbouring files differ: sound 1000
    // has 420 Hz. With the noise of -300 to 299 a sample stays within -8,300 to 8,299, well inside
    // 16 bits.
    const double frequency = 220.0 + seed % 400;
    for (int i = 0; i < samples; ++i)
        out << qint16(8000 * qSin(2 * M_PI * frequency * i / rate) + int(noise.bounded(600)) - 300);
    return out.status() == QDataStream::Ok;
}

qint64 benchSize(const QString &path)
{
    return QFileInfo(path).size();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("kniha"));
    const QString path = folder + QStringLiteral("/kniha.vq");
    if (!QDir().mkpath(folder + QStringLiteral("/images")) || !QDir().mkpath(folder + QStringLiteral("/sounds"))
        || !benchOpenTitleWithPages(path, QStringLiteral("bench_export"), 20)) {
        out << "no title\n";
        return 1;
    }
    {
        // The block destroys the handle and the query before removeDatabase is called; Qt warns
        // that a connection is still in use otherwise.
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench_export"));
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                    "created_by, created_on) values(?, ?, ?, 10, 10, 160, 120, 1, 'autor', "
                                    "'2026-03-10 12:00:00');"));
        for (int i = 0; i < benchPictures + benchSounds; ++i) {
            const bool picture = i < benchPictures;
            const QString src = picture ? QStringLiteral("images/obr%1.png").arg(i)
                                        : QStringLiteral("sounds/zvuk%1.wav").arg(i);
            if (!(picture ? benchWritePicture(folder + QLatin1Char('/') + src, i)
                          : benchWriteSound(folder + QLatin1Char('/') + src, i))) {
                out << "could not write " << src << "\n";
                return 1;
            }
            // Items go round the 20 pages, so each page gets 50 pictures and 50 sounds.
            item.addBindValue(i % 20 + 1);
            item.addBindValue(picture ? QStringLiteral("image") : QStringLiteral("audio"));
            item.addBindValue(src);
            if (!item.exec()) {
                out << "no item row\n";
                return 1;
            }
        }
        QSqlQuery(db).exec(QStringLiteral("update documents set created_by = 'autor';"));
        // No transaction is begun in this block, so the COMMIT counts on one that is already open
        // on the connection. The rows have to be in the file before VarnelFile opens it.
        QSqlQuery(db).exec(QStringLiteral("COMMIT;"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_export"));
    // Counts the media files only; the title database, which also goes into both archives, is not
    // in the printed megabytes.
    qint64 mediaBytes = 0;
    for (const QString &sub : {QStringLiteral("images"), QStringLiteral("sounds")}) {
        for (const QFileInfo &info : QDir(folder + QLatin1Char('/') + sub).entryInfoList(QDir::Files))
            mediaBytes += info.size();
    }

    vq::titlecontext::setDocFolder(folder, 0);
    vq::openTitle = new vq::VarnelFile(path);
    if (!vq::openTitle->hasConnection()) {
        out << "the title did not open\n";
        return 1;
    }
    QString target;
    // Answers the dialogs that would otherwise wait for a user. The file name request gets target,
    // captured by reference, so each round's new name is seen without setting the handler again.
    // Requests other than information are echoed to stderr, which is where the reason for a failed
    // export would appear, and are answered with Ok.
    vq::ModalSeam::setHandler([&target](vq::ModalSeam::Request &request) {
        if (request.kind == QLatin1String("getSaveFileName")) {
            request.ok = true;
            request.value = target;
            return 1;
        }
        if (request.kind != QLatin1String("information"))
            QTextStream(stderr) << request.title << ": " << request.text << "\n";
        return int(QMessageBox::Ok);
    });

    QList<int> pages;
    for (int p = 1; p <= 20; ++p)
        pages.append(p);
    // The owner, the pages and the types are those of the rows inserted above; keep them in step
    // when the fill changes, or the export may no longer cover the same files as zip.
    const QMap<QString, QString> owners{{QStringLiteral("autor"), QStringLiteral("autor")}};
    const QSet<QString> types{QStringLiteral("image"), QStringLiteral("audio")};
    QList<double> program;
    QList<double> zip;
    qint64 programSize = 0;
    qint64 zipSize = 0;
    for (int round = 0; round < benchRounds; ++round) {
        // The name must be set before exportVq runs, since the handler reads it during the call.
        // Asking for the name is therefore part of the measured time.
        target = dir.filePath(QStringLiteral("export%1.zip").arg(round));
        QElapsedTimer timer;
        timer.start();
        const int result = vq::exportVq(owners, pages, types, false, QDateTime(QDate(2012, 6, 20), QTime(0, 0)),
                                        QDateTime::currentDateTime(), false, false, nullptr);
        program.append(timer.nsecsElapsed() / 1e9);
        if (result != 1) {
            out << "the export failed\n";
            return 1;
        }
        programSize = benchSize(target);

        const QString plain = dir.filePath(QStringLiteral("zip%1.zip").arg(round));
        QProcess tool;
        // Running inside the title's folder lets zip take relative paths, so the temporary
        // folder's own path does not get into the archive.
        tool.setWorkingDirectory(folder);
        // Starting the timer again resets it. The time of zip includes starting its process.
        timer.start();
        tool.start(QStringLiteral("zip"), {QStringLiteral("-9"), QStringLiteral("-q"), QStringLiteral("-r"), plain,
                                           QStringLiteral("images"), QStringLiteral("sounds"),
                                           QStringLiteral("kniha.vq")});
        // The wait is limited to ten minutes and also fails if zip cannot be started, so a missing
        // tool ends the run here.
        if (!tool.waitForFinished(600000) || tool.exitCode() != 0) {
            out << "zip failed (install the package zip)\n";
            return 1;
        }
        zip.append(timer.nsecsElapsed() / 1e9);
        zipSize = benchSize(plain);
        // Both archives go after each round, so the disk holds no more than one pair at a time.
        // Their sizes are kept from the last round only, while the times are kept from all three.
        QFile::remove(target);
        QFile::remove(plain);
    }
    vq::ModalSeam::clearHandler();
    // The title is closed before dir goes out of scope and removes the folder with its database.
    delete vq::openTitle;
    vq::openTitle = nullptr;

    const BenchTimes p = benchOf(program);
    const BenchTimes z = benchOf(zip);
    // Both ratios put the program over zip: a time ratio above 1 means a slower export and a size
    // ratio above 1 a larger archive. The time ratio uses the medians, not the best rounds.
    out << "export of " << (benchPictures + benchSounds) << " media files ("
        << QString::number(mediaBytes / 1e6, 'f', 1) << " MB) to ZIP: program "
        << QString::number(p.median, 'f', 2) << " s (best " << QString::number(p.best, 'f', 2) << "), zip -9 -r "
        << QString::number(z.median, 'f', 2) << " s (best " << QString::number(z.best, 'f', 2) << "), time ratio "
        << QString::number(p.median / z.median, 'f', 2) << "\n";
    out << "archive size: program " << QString::number(programSize / 1e6, 'f', 1) << " MB, zip "
        << QString::number(zipSize / 1e6, 'f', 1) << " MB, size ratio "
        << QString::number(double(programSize) / double(zipSize), 'f', 3) << "\n";
    return 0;
}
