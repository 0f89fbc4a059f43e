// The complete copy with safe media names of a title through
// vq::createSafeNamesCopy, beside the floor of the same work in the same run:
// "cp -r" of the title folder, the unsafe files renamed in the copy and one
// transaction of UPDATEs of their items' src, each by the item's id (known
// from when the title was made), so that no update looks for its row. That
// is the least: every file is copied once by a tool that copies in the
// kernel, every new name is given once and every changed row is found by its
// key. Three sizes (500, 2,000 and 8,000 pictures of 16 KB, a quarter of
// them with diacritics and blanks in their names); prints the time per file
// of both and their ratio (medians of nine rounds, the two taking turns to
// go first), the machine's load first and last. Both end with one durable
// commit of the copy's database (some 20 ms here), which weighs most on the
// smallest size. After each round, outside the times, the two copies are
// compared whole: the same files under the same names with the same bytes,
// and the same items rows in their databases; a difference ends the run.

#include "BenchTitle.h"

#include "interchange/SafeNamesCopy.h"
#include "app/ModalSeam.h"
#include "titledb/VarnelFile.h"
#include "titledb/TitleContext.h"

#include <QMessageBox>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

const int benchSafeSizes[] = {500, 2000, 8000};
const int benchSafeRounds = 9;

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

QString benchSafeSource(int i, int unsafe)
{
    return i < unsafe ? QStringLiteral("images/obrázek č %1.png").arg(i) : QStringLiteral("images/obr%1.png").arg(i);
}

QString benchSafeRenamed(int i)
{
    return QStringLiteral("images/obrazek_c_%1.png").arg(i);
}

// Makes the title with its pictures in folder, the ids of the items of the
// files to rename in renamedIds; false when it failed.
bool benchSafeMakeTitle(const QString &folder, int files, QList<qint64> &renamedIds)
{
    const QString path = folder + QStringLiteral("/kniha.vq");
    if (!QDir().mkpath(folder + QStringLiteral("/images"))
        || !benchOpenTitleWithPages(path, QStringLiteral("bench_safe"), 20))
        return false;
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench_safe"));
        QSqlQuery item(db);
        item.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                    "created_by) values(?, 'image', ?, 10, 10, 160, 120, 1, 'autor');"));
        for (int i = 0; i < files && ok; ++i) {
            const QString src = benchSafeSource(i, files / 4);
            item.addBindValue(i % 20 + 1);
            item.addBindValue(src);
            ok = benchSafeWrite(folder + QLatin1Char('/') + src, i) && item.exec();
            if (ok && i < files / 4)
                renamedIds << item.lastInsertId().toLongLong();
        }
        ok = QSqlQuery(db).exec(QStringLiteral("COMMIT;")) && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_safe"));
    return ok;
}

// The floor: cp -r, the unsafe files renamed, their src updated by id in
// one transaction. Seconds, or -1 when it failed.
double benchSafeBaseline(const QString &folder, const QString &copy, int files, const QList<qint64> &renamedIds)
{
    QElapsedTimer timer;
    timer.start();
    QProcess tool;
    tool.start(QStringLiteral("cp"), {QStringLiteral("-r"), folder, copy});
    if (!tool.waitForFinished(600000) || tool.exitCode() != 0)
        return -1;
    const int unsafe = files / 4;
    for (int i = 0; i < unsafe; ++i) {
        if (!QFile::rename(copy + QLatin1Char('/') + benchSafeSource(i, unsafe),
                           copy + QLatin1Char('/') + benchSafeRenamed(i)))
            return -1;
    }
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_safe_cp"));
        db.setDatabaseName(copy + QStringLiteral("/kniha.vq"));
        ok = db.open() && db.transaction();
        QSqlQuery update(db);
        update.prepare(QStringLiteral("update items set src = ? where id = ?;"));
        for (int i = 0; i < unsafe && ok; ++i) {
            update.addBindValue(benchSafeRenamed(i));
            update.addBindValue(renamedIds.at(i));
            ok = update.exec() && update.numRowsAffected() == 1;
        }
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_safe_cp"));
    return ok ? timer.nsecsElapsed() / 1e9 : -1;
}

// Every file below folder by its path there, the title database aside.
QStringList benchSafeFiles(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(folder).relativeFilePath(it.next());
        if (relative != QLatin1String("kniha.vq"))
            files << relative;
    }
    files.sort();
    return files;
}

QByteArray benchSafeBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// The items rows of a copy's database, one text.
QString benchSafeRows(const QString &database)
{
    QString rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench_safe_rows"));
        db.setDatabaseName(database);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open())
            return QStringLiteral("(no database)");
        QSqlQuery query(db);
        query.exec(QStringLiteral("select * from items order by id;"));
        while (query.next()) {
            for (int column = 0; column < query.record().count(); ++column)
                rows += query.value(column).toString() + QLatin1Char('|');
            rows += QLatin1Char('\n');
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench_safe_rows"));
    return rows;
}

// What differs between the program's copy and the floor's, or nothing.
QString benchSafeDifference(const QString &program, const QString &floorCopy)
{
    const QStringList files = benchSafeFiles(program);
    if (files != benchSafeFiles(floorCopy))
        return QStringLiteral("the copies hold other files");
    for (const QString &file : files) {
        if (benchSafeBytes(program + QLatin1Char('/') + file) != benchSafeBytes(floorCopy + QLatin1Char('/') + file))
            return QStringLiteral("the copies of %1 differ").arg(file);
    }
    if (benchSafeRows(program + QStringLiteral("/kniha.vq")) != benchSafeRows(floorCopy + QStringLiteral("/kniha.vq")))
        return QStringLiteral("the copies' items rows differ");
    return QString();
}

struct BenchSafeResult
{
    double program = -1;
    double baseline = -1;
};

BenchSafeResult benchSafeSize(const QString &root, int files)
{
    BenchSafeResult result;
    const QString folder = root + QStringLiteral("/kniha");
    const QString path = folder + QStringLiteral("/kniha.vq");
    QList<qint64> renamedIds;
    if (!benchSafeMakeTitle(folder, files, renamedIds) || renamedIds.size() != files / 4) {
        QTextStream(stderr) << "could not make the title\n";
        return result;
    }
    vq::titlecontext::setDocFolder(folder, 0);
    vq::openTitle = new vq::VarnelFile(path);
    if (!vq::openTitle->hasConnection()) {
        QTextStream(stderr) << "the title did not open\n";
        return result;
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
    // The copies stay until the size's last round: files removed a moment
    // before make the file system look further for the inodes of new ones,
    // which would weigh on whichever copy comes next. Which of the two goes
    // first changes from round to round.
    QStringList made;
    const auto runProgram = [&](int round) {
        chosen = root + QStringLiteral("/program%1").arg(round);
        QDir().mkpath(chosen);
        made << chosen;
        QElapsedTimer timer;
        timer.start();
        vq::createSafeNamesCopy(nullptr);
        program.append(timer.nsecsElapsed() / 1e6 / files);
        if (failed || !QFileInfo::exists(chosen + QStringLiteral("/kniha/images/obrazek_c_0.png"))) {
            QTextStream(stderr) << "the copy failed\n";
            failed = true;
        }
    };
    const auto runFloor = [&](int round) {
        const QString plain = root + QStringLiteral("/cp%1").arg(round);
        made << plain;
        const double seconds = benchSafeBaseline(folder, plain, files, renamedIds);
        if (seconds < 0) {
            QTextStream(stderr) << "the baseline failed\n";
            failed = true;
            return;
        }
        copy.append(seconds * 1000 / files);
    };
    for (int round = 0; round < benchSafeRounds && !failed; ++round) {
        if (round % 2 == 0) {
            runProgram(round);
            if (!failed)
                runFloor(round);
        } else {
            runFloor(round);
            if (!failed)
                runProgram(round);
        }
        const QString difference = failed ? QString()
                                          : benchSafeDifference(root + QStringLiteral("/program%1/kniha").arg(round),
                                                                root + QStringLiteral("/cp%1").arg(round));
        if (!difference.isEmpty()) {
            QTextStream(stderr) << difference << "\n";
            failed = true;
        }
    }
    for (const QString &folderMade : qAsConst(made))
        QDir(folderMade).removeRecursively();
    vq::ModalSeam::clearHandler();
    delete vq::openTitle;
    vq::openTitle = nullptr;
    if (!failed) {
        result.program = benchOf(program).median;
        result.baseline = benchOf(copy).median;
    }
    return result;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    out << "load " << benchMachineLoad() << "\n";
    QList<double> perFile;
    for (int files : benchSafeSizes) {
        const BenchSafeResult r = benchSafeSize(dir.filePath(QStringLiteral("size%1").arg(files)), files);
        if (r.program < 0)
            return 1;
        perFile << r.program;
        out << "copy with safe names of " << files << " media files (" << files / 4 << " renamed): program "
            << QString::number(r.program, 'f', 3) << " ms per file, cp -r with the renames and UPDATEs by id "
            << QString::number(r.baseline, 'f', 3) << " ms per file, ratio "
            << QString::number(r.program / r.baseline, 'f', 2) << "\n";
        out.flush();
    }
    const BenchTimes spread = benchOf(perFile);
    const double most = *std::max_element(perFile.begin(), perFile.end());
    out << "program time per file over the sizes: from " << QString::number(spread.best, 'f', 3) << " to "
        << QString::number(most, 'f', 3) << " ms (" << QString::number((most / spread.best - 1) * 100, 'f', 0)
        << " % above the least)\n";
    out << "load at the end " << benchMachineLoad() << "\n";
    return 0;
}
