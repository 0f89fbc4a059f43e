// The complete copy with safe media names of a title with 2,000 pictures,
// 500 of them with names holding diacritics and blanks, through
// vq::createSafeNamesCopy, beside "cp -r" of the same title folder in the
// same run. Prints both times and their ratio.

#include "BenchTitle.h"

#include "interchange/SafeNamesCopy.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ModalSeam.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

const int benchSafeFiles = 2000;
const int benchSafeUnsafe = 500;
const int benchSafeRounds = 3;

bool benchSafeWrite(const QString &path, int seed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes(16 * 1024, Qt::Uninitialized);
    QRandomGenerator noise(quint32(seed + 1));
    for (char &c : bytes)
        c = char(noise.bounded(256));
    return file.write(bytes) == bytes.size();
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
    if (!QDir().mkpath(folder + QStringLiteral("/images"))
        || !benchOpenTitleWithPages(path, QStringLiteral("bench_safe"), 20)) {
        out << "no title\n";
        return 1;
    }
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench_safe"));
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                    "created_by) values(?, 'image', ?, 10, 10, 160, 120, 1, 'autor');"));
        for (int i = 0; i < benchSafeFiles; ++i) {
            const QString src = i < benchSafeUnsafe ? QStringLiteral("images/obrázek č %1.png").arg(i)
                                                    : QStringLiteral("images/obr%1.png").arg(i);
            if (!benchSafeWrite(folder + QLatin1Char('/') + src, i)) {
                out << "could not write " << src << "\n";
                return 1;
            }
            item.addBindValue(i % 20 + 1);
            item.addBindValue(src);
            if (!item.exec()) {
                out << "no item row\n";
                return 1;
            }
        }
        QSqlQuery(db).exec(QStringLiteral("COMMIT;"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_safe"));

    vq::MainWindow::setDocFolder(folder, 0);
    vq::openTitle = new vq::VarnelFile(path);
    if (!vq::openTitle->hasConnection()) {
        out << "the title did not open\n";
        return 1;
    }
    QString chosen;
    bool failed = false;
    vq::ModalSeam::setHandler([&chosen, &failed](vq::ModalSeam::Request &request) {
        if (request.kind == QLatin1String("getExistingDirectory")) {
            request.ok = true;
            request.value = chosen;
            return 1;
        }
        if (request.title == QStringLiteral("Datum aktuální verze")
            || request.title == QStringLiteral("Kopie vytvořena. Studentskou kopii?"))
            return int(QMessageBox::No);
        failed = true;
        QTextStream(stderr) << request.title << ": " << request.text << "\n";
        return int(QMessageBox::Ok);
    });

    QList<double> program;
    QList<double> copy;
    for (int round = 0; round < benchSafeRounds; ++round) {
        chosen = dir.filePath(QStringLiteral("program%1").arg(round));
        QDir().mkpath(chosen);
        QElapsedTimer timer;
        timer.start();
        vq::createSafeNamesCopy(nullptr);
        program.append(timer.nsecsElapsed() / 1e9);
        if (failed || !QFileInfo::exists(chosen + QStringLiteral("/kniha/images/obrazek_c_0.png"))) {
            out << "the copy failed\n";
            return 1;
        }
        const QString plain = dir.filePath(QStringLiteral("cp%1").arg(round));
        QProcess tool;
        timer.start();
        tool.start(QStringLiteral("cp"), {QStringLiteral("-r"), folder, plain});
        if (!tool.waitForFinished(600000) || tool.exitCode() != 0) {
            out << "cp failed\n";
            return 1;
        }
        copy.append(timer.nsecsElapsed() / 1e9);
        QDir(chosen).removeRecursively();
        QDir(plain).removeRecursively();
    }
    vq::ModalSeam::clearHandler();
    delete vq::openTitle;
    vq::openTitle = nullptr;

    const BenchTimes p = benchOf(program);
    const BenchTimes c = benchOf(copy);
    out << "copy with safe names of " << benchSafeFiles << " media files (" << benchSafeUnsafe
        << " renamed): program " << QString::number(p.median, 'f', 2) << " s (best "
        << QString::number(p.best, 'f', 2) << "), cp -r " << QString::number(c.median, 'f', 2) << " s (best "
        << QString::number(c.best, 'f', 2) << "), time ratio " << QString::number(p.median / c.median, 'f', 2)
        << "\n";
    return 0;
}
