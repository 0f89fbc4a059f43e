// What the program made in a title's folder and decides later: noted in the
// user's own state folder, never beside the title, each note with what the
// program made (its identity), and nothing removed that a database of the
// folder names. The folder is shared: beside the title lie its workbooks,
// other titles, the teacher's own files and a pupil's work, and it travels
// (copied, unpacked, put back from a backup). A list of pending files
// ("t.vq-files") found beside a title, which older runs of the program kept
// there and anyone who can write into the folder may have planted, is set
// aside unread and removes nothing.

#include "ArrivedTitleFolder.h"
#include "ModalAnswerer.h"
#include "NewTitle.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"

#include "titledb/FileDocument.h"
#include "titledb/InsertCopies.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleFileWriter.h"
#include "titledb/TitleFolderNames.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/TitlePendingRecord.h"
#include "titledb/VarnelFile.h"
#include "util/NewFileNotes.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <time.h>
#include <sys/types.h>
#include <unistd.h>

using vqtest::ArrivedTitleFolder;
using vqtest::readFileAt;
using vqtest::sqliteCli;
using vqtest::writeFileAt;

namespace {

QStringList setAsideLists(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("t.vq-files.odlozeno-*")},
                                  QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

QString recordOf(const QString &title)
{
    return vq::TitlePendingFiles::recordPath(title);
}

bool recordExists(const QString &title)
{
    const QString record = recordOf(title);
    return !record.isEmpty() && QFileInfo::exists(record);
}

// Waits until what the title's open began to settle is settled.
bool settled(vq::VarnelFile &title)
{
    vq::TitlePendingFiles *pending = title.pendingFiles();
    return pending && vqtest::waitUntil([pending]() { return !pending->isSettling(); });
}

// Opens the title for writing once, as the window does, lets what its
// open settles be settled, and closes it.
bool openForWriting(const QString &path)
{
    vq::VarnelFile title(path);
    return title.isOpen() && !title.isReadOnly() && settled(title);
}

// The time the open of the title takes, in milliseconds, and whether it
// opened for writing.
// The processor time this thread has used, in ms: the work it did, which
// other programs on a loaded machine do not lengthen.
qint64 threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Opens the title for writing: the processor time the open itself took
// (ms); whether what it left to the event loop was then settled, and
// whether it had left anything.
qint64 timedOpen(const QString &path, bool *settledAfter, bool *leftToSlices = nullptr)
{
    const qint64 before = threadCpuMs();
    vq::VarnelFile title(path);
    const qint64 took = threadCpuMs() - before;
    vq::TitlePendingFiles *pending = title.isOpen() ? title.pendingFiles() : nullptr;
    if (leftToSlices)
        *leftToSlices = pending && pending->isSettling();
    *settledAfter = title.isOpen() && !title.isReadOnly() && settled(title);
    return took;
}

// Puts another file in place of the path in one rename, as a download or a
// restore does: the new file is another file, whatever the system reuses.
bool replaceByAnother(const QString &path, const QByteArray &bytes)
{
    const QString fresh = path + QStringLiteral(".new");
    return !writeFileAt(fresh, bytes).isEmpty() && ::rename(QFile::encodeName(fresh).constData(),
                                                            QFile::encodeName(path).constData()) == 0;
}

bool copyTree(const QString &from, const QString &to)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-a"), from, to});
    return cp.waitForFinished(vqtest::waitMs) && cp.exitCode() == 0;
}

// Notes a file as an insert does: by its name before it is made, held to
// the file its writer has written before it takes its name.
bool makeNotedFile(vq::TitlePendingFiles &pending, const QString &path, bool madeWhole = true)
{
    if (!pending.addNewFile(path))
        return false;
    vq::SafeFileWriter writer(QFileInfo(path).absolutePath(), path);
    if (!writer.open())
        return false;
    if (writer.file().write("kopie") != 5 || !writer.file().flush())
        return false;
    pending.writingFile(writer.finalPath(), vq::FileIdentity::ofOpen(writer.file().handle()));
    if (!writer.commit())
        return false;
    if (madeWhole)
        pending.madeNewFiles({path});
    return true;
}

// The same for a folder an import makes and fills (its "index.html" and
// the files named below it), then notes with what it holds; madeByProgram
// false: the folder only noted, then made there another way.
bool makeNotedFolder(vq::TitlePendingFiles &pending, const QString &path, bool madeByProgram = true,
                     const QStringList &alsoWritten = {})
{
    if (!pending.addNewFolder(path) || !(madeByProgram ? pending.makeNewFolder(path) : QDir().mkpath(path)))
        return false;
    for (const QString &name : QStringList{QStringLiteral("index.html")} + alsoWritten) {
        if (writeFileAt(path + QLatin1Char('/') + name, "made by the import").isEmpty())
            return false;
    }
    pending.madeFolderContents();
    return true;
}

// Copies the file over the other one with cp, as a user does: the same
// file system object at that name, other contents.
bool copyOver(const QString &from, const QString &to)
{
    QProcess cp;
    cp.start(QStringLiteral("cp"), {from, to});
    return cp.waitForFinished(vqtest::waitMs) && cp.exitCode() == 0;
}

// The identity of the file or folder at the path, as the record writes it.
QByteArray identityText(const QString &path)
{
    return vq::FileIdentity::of(path).text();
}

// The name a noted import folder is made under first, as its record gives it.
QString asideNameIn(const QByteArray &record, const QByteArray &folder)
{
    for (const QByteArray &line : record.split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 6 && fields.at(0) == "new-folder" && fields.at(1) == folder)
            return QString::fromUtf8(fields.at(5));
    }
    return QString();
}

// Moves the time of every note that holds by its time an hour later, as if
// what lies at its name now had been there before the note.
bool noteLater(const QString &record)
{
    QList<QByteArray> lines = readFileAt(record).split('\n');
    for (QByteArray &line : lines) {
        QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 5 && (fields.at(0).startsWith("new-") || fields.at(0).endsWith("saving"))) {
            fields[4] = QByteArray::number(fields.at(4).toLongLong() + qint64(3600) * 1000 * 1000 * 1000);
            line = fields.join('\t');
        }
    }
    return !writeFileAt(record, lines.join('\n')).isEmpty();
}

// The program's state folders, from the outermost: Quorvel, Folvex and
// the folder of the records.
QStringList stateFolders()
{
    const QString state = qEnvironmentVariable("XDG_STATE_HOME");
    return {state + QStringLiteral("/Quorvel"), state + QStringLiteral("/Quorvel/Folvex"),
            state + QStringLiteral("/Quorvel/Folvex/pending")};
}

mode_t modeOf(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : mode_t(0);
}

// The folders beside the records' folder that what it held was set aside in.
QStringList setAsideStateFolders()
{
    return QDir(stateFolders().at(1)).entryList({QStringLiteral("pending.odlozeno-*")},
                                                QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

long maxResidentKb()
{
    struct rusage usage;
    return ::getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : -1;
}

} // namespace

class TstPendingFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        vq::titlecontext::setDocFolder(QString(), 0);
        vq::openTitle = nullptr;
    }

    // The records live in the user's state folder, made owner-only.
    void recordsLiveInTheUsersStateFolder()
    {
        const QString state = qEnvironmentVariable("XDG_STATE_HOME");
        QVERIFY2(!state.isEmpty(), "the test runs without its own state folder");
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.folder() + QStringLiteral("/images/user_images/kopie.png");
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFile(pending, copy));
        }
        const QString record = recordOf(dir.title());
        QVERIFY2(record.startsWith(state + QStringLiteral("/Quorvel/Folvex/pending/")), qPrintable(record));
        QVERIFY(QFileInfo(record).isFile());
        const QStringList own{state + QStringLiteral("/Quorvel"), state + QStringLiteral("/Quorvel/Folvex"),
                              state + QStringLiteral("/Quorvel/Folvex/pending")};
        for (const QString &folder : own) {
            struct stat status;
            QVERIFY(::lstat(QFile::encodeName(folder).constData(), &status) == 0);
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
        // Nothing of it lies beside the title.
        for (const QString &name : QDir(dir.folder()).entryList(QDir::Files | QDir::Hidden | QDir::System))
            QVERIFY2(!name.startsWith(QLatin1String("t.vq-")), qPrintable(name));

        // Opened up meanwhile, the folder is made owner-only again by the next record.
        const QByteArray pendingFolder = QFile::encodeName(own.last());
        QCOMPARE(::chmod(pendingFolder.constData(), 0777), 0);
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFile(pending, dir.folder() + QStringLiteral("/images/user_images/druha.png")));
        }
        struct stat status;
        QVERIFY(::lstat(pendingFolder.constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
    }

    // A title folder as it arrives, with a list beside the title holding
    // what that list's writer could write: opened for writing, nothing of
    // the folder or beside it changes; the list is set aside whole.
    void oldListIsNeverRead_data()
    {
        QTest::addColumn<QByteArray>("entries");
        QByteArray all;
        for (const auto &entry : ArrivedTitleFolder::oldListEntries()) {
            QTest::newRow(qPrintable(entry.first)) << entry.second;
            all += entry.second;
        }
        QTest::newRow("every entry at once") << all;
        QTest::newRow("entry of no known kind") << QByteArray("neznámé\timages/unnamed.png\n");
    }

    void oldListIsNeverRead()
    {
        QFETCH(QByteArray, entries);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        // A write of that list cut short left its writer's temporary file.
        const QString listPath = vq::TitlePendingFiles::oldListPath(dir.title());
        const QString oldLeftover = listPath + QStringLiteral(".folvex-save-00c0ffee");
        QVERIFY(!writeFileAt(oldLeftover, ArrivedTitleFolder::oldListHead() + "file\timages/b.png\n").isEmpty());
        const QStringList before = dir.snapshot();
        QVERIFY(dir.plantOldList(entries));
        const QByteArray list = readFileAt(listPath);

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(dir.snapshot(), before);
        QVERIFY(!QFileInfo::exists(listPath));
        const QStringList aside = setAsideLists(dir.folder());
        QCOMPARE(aside.size(), 1);
        QCOMPARE(readFileAt(dir.folder() + QLatin1Char('/') + aside.first()), list);
        QVERIFY(QFileInfo::exists(oldLeftover));
        QVERIFY(!recordExists(dir.title()));
    }

    // The list's name taken by a link (to a stand-in for the user's
    // ~/.bashrc) or a folder: nothing is read or written through it, and
    // the title's notes go to its record all the same.
    void plantedListName_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("beforeOpen");
        QTest::newRow("link before the title opens") << true << true;
        QTest::newRow("link while the title is open") << true << false;
        QTest::newRow("folder before the title opens") << false << true;
    }

    void plantedListName()
    {
        QFETCH(bool, link);
        QFETCH(bool, beforeOpen);

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString bashrc = dir.outside() + QStringLiteral("/bashrc");
        const QByteArray shell = ArrivedTitleFolder::oldListHead() + "file\timages/unnamed.png\n";
        QVERIFY(!writeFileAt(bashrc, shell).isEmpty());
        const QString listPath = vq::TitlePendingFiles::oldListPath(dir.title());
        const auto plant = [&]() { return link ? QFile::link(bashrc, listPath) : QDir().mkpath(listPath); };
        if (beforeOpen)
            QVERIFY(plant());

        vqtest::ModalAnswerer answerer;
        {
            vq::VarnelFile title(dir.title());
            QVERIFY(title.isOpen() && !title.isReadOnly());
            QVERIFY(settled(title));
            if (!beforeOpen)
                QVERIFY(plant());
            vq::TitlePendingFiles *pending = title.pendingFiles();
            QVERIFY(pending);
            QVERIFY(makeNotedFolder(*pending, dir.folder() + QStringLiteral("/swf/user_swf/exc0009")));
            QVERIFY(readFileAt(recordOf(dir.title())).contains("new-folder\tswf/user_swf/exc0009\t"));
        }
        QCOMPARE(readFileAt(bashrc), shell);
        QVERIFY(QFileInfo::exists(dir.folder() + QStringLiteral("/images/unnamed.png")));
        // Set aside at the open, or left where it was planted later.
        QCOMPARE(setAsideLists(dir.folder()).size() + (QFileInfo(listPath).isSymLink() ? 1 : 0), 1);
        QCOMPARE(QFileInfo(listPath).isSymLink(), !beforeOpen);
    }

    // What the program notes as it makes it goes at the next open unless a
    // database of the folder names it; what it never makes is not noted.
    void ownNotesGoAtTheNextOpen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("database");   // a database of the folder that gets a row for path
        QTest::addColumn<QString>("rowSrc");     // the row's src (empty: path)
        QTest::addColumn<QString>("after");      // the update's version for an outdated copy
        QTest::addColumn<bool>("noted");
        QTest::addColumn<bool>("gone");

        const QString none;
        QTest::newRow("insert's copy no database names")
            << "new-file" << "images/user_images/kopie.png" << none << none << none << true << true;
        QTest::newRow("insert's copy the workbook names")
            << "new-file" << "images/user_images/pupil.png" << none << none << none << true << false;
        QTest::newRow("insert's copy the title names")
            << "new-file" << "images/user_images/named.png" << none << none << none << true << false;
        QTest::newRow("insert's copy another title names")
            << "new-file" << "audio/user_audio/hlas.wav" << "t2.vq" << none << none << true << false;
        QTest::newRow("insert's copy a row names in capitals")
            << "new-file" << "images/user_images/velka.png" << "t_PS.vq" << "IMAGES/User_Images/Velka.png"
            << none << true << false;
        QTest::newRow("insert's copy in a folder spelt otherwise")
            << "new-file" << "Images/user_images/jina.png" << none << none << none << false << false;
        QTest::newRow("import folder no database uses")
            << "new-folder" << "swf/user_swf/exc0009" << none << none << none << true << true;
        QTest::newRow("import folder the second title uses")
            << "new-folder" << "swf/user_swf/exc0009" << "t2.vq" << "swf/user_swf/exc0009/index.html" << none
            << true << false;
        QTest::newRow("page folder no database uses")
            << "new-folder" << "images/pg0004" << none << none << none << true << true;
        QTest::newRow("page folder the workbook uses")
            << "new-folder" << "images/pg0004" << "t_PS.vq" << "images/pg0004/x.png" << none << true << false;
        QTest::newRow("upgrade's dropped file") << "file" << "images/stary.png" << none << none << none << true
                                                << true;
        QTest::newRow("upgrade's dropped file the second title names")
            << "file" << "images/t2.png" << none << none << none << true << false;
        QTest::newRow("upgrade's dropped file the workbook names")
            << "file" << "images/stary.png" << "t_PS.vq" << none << none << true << false;
        QTest::newRow("upgrade's exercise folder no database uses")
            << "exercise-folder" << "swf/teacher" << none << none << none << true << true;
        QTest::newRow("upgrade's exercise folder the workbook uses")
            << "exercise-folder" << "swf/teacher" << "t_PS.vq" << "swf/teacher/notes.html" << none << true << false;
        QTest::newRow("upgrade's exercise folder a row's file list uses")
            << "exercise-folder" << "swf/ex1" << none << none << none << true << false;
        QTest::newRow("upgrade's outdated icon, upgrade saved")
            << "outdated" << "index.png" << none << none << "2026-01-01" << true << true;
        QTest::newRow("upgrade's outdated icon, upgrade not saved")
            << "outdated" << "index.png" << none << none << "2026-02-02" << true << false;
        QTest::newRow("upgrade's outdated picture a row still shows")
            << "outdated" << "images/a.png" << none << none << "2026-01-01" << true << false;
        QTest::newRow("icon as a dropped file") << "file" << "index.png" << none << none << none << false << false;
        QTest::newRow("file in an exercise folder") << "file" << "swf/teacher/notes.html" << none << none << none
                                                    << false << false;
        QTest::newRow("outdated file in an exercise folder")
            << "outdated" << "swf/teacher/notes.html" << none << none << "2026-01-01" << false << false;
        QTest::newRow("folder spelt IMAGES") << "file" << "IMAGES/big.png" << none << none << none << false
                                             << false;
        QTest::newRow("folder spelt Swf") << "exercise-folder" << "Swf/ex2" << none << none << none << false
                                          << false;
        QTest::newRow("icon spelt INDEX.PNG") << "outdated" << "INDEX.PNG" << none << none << "2026-01-01" << false
                                              << false;
        QTest::newRow("the user's exercises whole") << "exercise-folder" << "swf/user_swf" << none << none << none
                                                    << false << false;
        QTest::newRow("the user's notes") << "file" << "notes.pdf" << none << none << none << false << false;
        QTest::newRow("a workbook") << "file" << "t_PS.vq" << none << none << none << false << false;
        QTest::newRow("a link to the user's file")
            << "file" << "images/link.png" << none << none << none << false << false;
        QTest::newRow("a link to the user's folder")
            << "exercise-folder" << "swf/linked" << none << none << none << false << false;
    }

    void ownNotesGoAtTheNextOpen()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, database);
        QFETCH(QString, rowSrc);
        QFETCH(QString, after);
        QFETCH(bool, noted);
        QFETCH(bool, gone);

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        if (!database.isEmpty()) {
            const vqtest::CliResult row = sqliteCli(
                base + database, QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer)"
                                                " values (1, 'image', '%1', 0, 0, 10, 10, 0);")
                                     .arg(rowSrc.isEmpty() ? path : rowSrc));
            QVERIFY2(row.ok, qPrintable(row.err));
        }
        const QString full = base + path;
        // What an insert or import makes is made by the program now.
        if (kind == QLatin1String("new-file") || kind == QLatin1String("new-folder")
            || path == QLatin1String("images/stary.png")) {
            QFile::remove(full);
            QDir(full).removeRecursively();
        }
        if (path == QLatin1String("images/stary.png"))
            QVERIFY(!writeFileAt(full, "made").isEmpty());
        bool noting = false;
        {
            vq::TitlePendingFiles pending(dir.title());
            if (kind == QLatin1String("new-file"))
                noting = makeNotedFile(pending, full);
            else if (kind == QLatin1String("new-folder"))
                noting = makeNotedFolder(pending, full);
            else if (kind == QLatin1String("file"))
                noting = pending.addUpgrade(base, {path}, {}, {}, QString(), QString()) && !pending.isEmpty();
            else if (kind == QLatin1String("exercise-folder"))
                noting = pending.addUpgrade(base, {}, {path}, {}, QString(), QString()) && !pending.isEmpty();
            else
                noting = pending.addUpgrade(base, {}, {}, {path}, QStringLiteral("2025-01-01"), after)
                         && !pending.isEmpty();
        }
        QCOMPARE(noting, noted);
        QCOMPARE(recordExists(dir.title()), noted);
        if (!noting && kind.startsWith(QLatin1String("new-")) && !QFileInfo::exists(full))
            QVERIFY(!writeFileAt(kind == QLatin1String("new-file") ? full : full + QStringLiteral("/index.html"),
                                 "made").isEmpty());
        QStringList expected = dir.snapshot();
        if (gone) {
            const QString listed = QStringLiteral("kniha/") + path;
            for (int i = expected.size() - 1; i >= 0; --i) {
                if (expected.at(i).startsWith(listed + QLatin1Char(' ')) || expected.at(i).startsWith(listed + QLatin1Char('/')))
                    expected.removeAt(i);
            }
        }

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QCOMPARE(dir.snapshot(), expected);
        QCOMPARE(QFileInfo::exists(full) || QFileInfo(full).isSymLink(), !gone);
        QVERIFY(!recordExists(dir.title()));
        QVERIFY(setAsideLists(dir.folder()).isEmpty());
    }

    // A note holds only while what the program made is there as it made
    // it: a file or folder changed, replaced or put behind a link since
    // stays, and so does a writer's temporary file older than its note.
    void changedSinceTheNoteStays_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("gone");
        QTest::newRow("insert's copy as made") << "new-file" << "none" << true;
        QTest::newRow("insert's copy named, the run ended as it was made") << "new-file" << "unheld" << true;
        QTest::newRow("insert's copy written over") << "new-file" << "rewrite" << false;
        QTest::newRow("insert's copy replaced by another file") << "new-file" << "replace" << false;
        QTest::newRow("insert's copy replaced by a link") << "new-file" << "link" << false;
        QTest::newRow("import folder as made") << "new-folder" << "none" << true;
        QTest::newRow("import folder only named, a folder of this user made there after the note")
            << "new-folder" << "unheld" << false;
        QTest::newRow("import folder only named, a folder older than the note there")
            << "new-folder" << "unheld older" << false;
        QTest::newRow("import folder filled later by the import") << "new-folder" << "fill" << true;
        QTest::newRow("import folder replaced by another folder") << "new-folder" << "replace" << false;
        QTest::newRow("import folder replaced by a link") << "new-folder" << "link" << false;
        QTest::newRow("upgrade's file as noted") << "file" << "none" << true;
        QTest::newRow("upgrade's file written over") << "file" << "rewrite" << false;
        QTest::newRow("upgrade's file replaced by another file") << "file" << "replace" << false;
        QTest::newRow("writer's temporary file made after the note") << "saving" << "none" << true;
        QTest::newRow("writer's temporary file older than the note") << "saving" << "older" << false;
        QTest::newRow("writer's temporary file a link") << "saving" << "link" << false;
        QTest::newRow("writer's temporary file a folder") << "saving" << "folder" << false;
    }

    void changedSinceTheNoteStays()
    {
        QFETCH(QString, kind);
        QFETCH(QString, change);
        QFETCH(bool, gone);

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        const QString elsewhere = dir.outside() + QStringLiteral("/fotky");
        QString full;
        QByteArray record;
        const bool held = !change.startsWith(QLatin1String("unheld"));
        {
            vq::TitlePendingFiles pending(dir.title());
            if (kind == QLatin1String("new-file")) {
                full = base + QStringLiteral("images/user_images/kopie.png");
                QVERIFY(makeNotedFile(pending, full, held));
            } else if (kind == QLatin1String("new-folder")) {
                full = base + QStringLiteral("swf/user_swf/exc0009");
                // The import puts more into the folder before it is done.
                const QStringList more = change == QLatin1String("fill")
                                             ? QStringList{QStringLiteral("extra.js"), QStringLiteral("obrazky/a.png")}
                                             : QStringList();
                QVERIFY(makeNotedFolder(pending, full, held, more));
            } else if (kind == QLatin1String("file")) {
                full = base + QStringLiteral("images/b.png");
                QVERIFY(pending.addUpgrade(base, {QStringLiteral("images/b.png")}, {}, {}, QString(), QString()));
            } else {
                // A run that ended inside the write: the record as it left it.
                vq::openTitle = nullptr;
                const QString config = base + QStringLiteral("swf/ex1/game7_config.xml");
                vq::SafeFileWriter writer(dir.folder(), config);
                QVERIFY(pending.addSaving(writer.finalPath(), writer.temporaryPath()));
                full = writer.temporaryPath();
                if (change != QLatin1String("folder"))
                    QVERIFY(!writeFileAt(full, "<nedops").isEmpty());
            }
            record = readFileAt(recordOf(dir.title()));
            QVERIFY(!record.isEmpty());
        }
        QVERIFY(QFile::exists(recordOf(dir.title())));
        if (change == QLatin1String("rewrite")) {
            QFile file(full);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(file.write("the teacher's own picture now") > 0);
        } else if (change == QLatin1String("replace")) {
            if (kind == QLatin1String("new-folder")) {
                QVERIFY(QDir().rename(full, full + QStringLiteral(".old")));
                QVERIFY(!writeFileAt(full + QStringLiteral("/index.html"), "the teacher's").isEmpty());
                QVERIFY(QDir(full + QStringLiteral(".old")).removeRecursively());
            } else {
                QVERIFY(replaceByAnother(full, "a file of the same name"));
            }
        } else if (change == QLatin1String("link")) {
            QVERIFY(QFile::remove(full) || QDir(full).removeRecursively());
            QVERIFY(QFile::link(kind == QLatin1String("new-folder") ? elsewhere : dir.outside() + QStringLiteral("/bashrc"),
                                full));
        } else if (change == QLatin1String("older") || change == QLatin1String("unheld older")) {
            QVERIFY(noteLater(recordOf(dir.title())));
        } else if (change == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(full));
        }
        const QStringList outside = QDir(dir.outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray bashrc = readFileAt(dir.outside() + QStringLiteral("/bashrc"));

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QCOMPARE(!(QFileInfo::exists(full) || QFileInfo(full).isSymLink()), gone);
        QCOMPARE(QDir(dir.outside()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
        QCOMPARE(readFileAt(dir.outside() + QStringLiteral("/bashrc")), bashrc);
        QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("/rodina.jpg")));
        QVERIFY(!recordExists(dir.title()));
    }

    // A title whose file is no longer the one the record was made for
    // (copied elsewhere with its folder, copied beside itself, put back
    // from a copy, replaced by another file of its name), or a record
    // copied for another title, removes nothing.
    void copiedOrReplacedTitleRemovesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("gone");
        QTest::newRow("opened where it was made") << "same" << true;
        QTest::newRow("folder copied, the copy opened") << "copy" << false;
        QTest::newRow("folder copied with the record, the copy opened") << "copy with record" << false;
        QTest::newRow("title copied beside itself, the copy opened") << "copy beside" << false;
        QTest::newRow("folder put back from a copy") << "put back" << false;
        QTest::newRow("title replaced by another file") << "replace" << false;
    }

    void copiedOrReplacedTitleRemovesNothing()
    {
        QFETCH(QString, how);
        QFETCH(bool, gone);

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        const QString copy = base + QStringLiteral("images/user_images/kopie.png");
        const QString folder = base + QStringLiteral("swf/user_swf/exc0009");
        const QString stale = base + QStringLiteral("images/stary.png");
        QString temporary;
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFile(pending, copy));
            QVERIFY(makeNotedFolder(pending, folder));
            QVERIFY(!writeFileAt(stale, "old").isEmpty());
            QVERIFY(pending.addUpgrade(base, {QStringLiteral("images/stary.png")}, {}, {}, QString(), QString()));
            vq::SafeFileWriter writer(dir.folder(), base + QStringLiteral("swf/ex1/game7_config.xml"));
            QVERIFY(pending.addSaving(writer.finalPath(), writer.temporaryPath()));
            temporary = writer.temporaryPath();
            QVERIFY(!writeFileAt(temporary, "<nedops").isEmpty());
        }
        const QString record = recordOf(dir.title());
        QVERIFY(QFileInfo::exists(record));
        const QStringList made{copy, folder, stale, temporary};

        QString opened = dir.title();
        QString openedFolder = dir.folder();
        if (how == QLatin1String("copy") || how == QLatin1String("copy with record")) {
            openedFolder = dir.root() + QStringLiteral("/kniha2");
            QVERIFY(copyTree(dir.folder(), openedFolder));
            opened = openedFolder + QStringLiteral("/t.vq");
            if (how == QLatin1String("copy with record"))
                QVERIFY(QFile::copy(record, recordOf(opened)));
        } else if (how == QLatin1String("copy beside")) {
            opened = base + QStringLiteral("t-kopie.vq");
            QVERIFY(QFile::copy(dir.title(), opened));
        } else if (how == QLatin1String("put back")) {
            const QString kept = dir.root() + QStringLiteral("/zaloha");
            QVERIFY(copyTree(dir.folder(), kept));
            QVERIFY(QDir(dir.folder()).removeRecursively());
            QVERIFY(QDir().rename(kept, dir.folder()));
        } else if (how == QLatin1String("replace")) {
            QVERIFY(vqtest::makeTitleFile(base + QStringLiteral("jiny.vq"), QStringLiteral("Jiný"), 800, 600));
            QVERIFY(::rename(QFile::encodeName(base + QStringLiteral("jiny.vq")).constData(),
                             QFile::encodeName(dir.title()).constData()) == 0);
        }
        const QStringList before = dir.snapshot();

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(opened));
        for (const QString &path : made) {
            const QString there = QString(path).replace(dir.folder(), openedFolder);
            QVERIFY2(QFileInfo::exists(there) != gone, qPrintable(there));
        }
        if (!gone) {
            QCOMPARE(dir.snapshot(), before);
            QVERIFY(!recordExists(opened));
        }
        // The record of the title where it was made is its own still; once
        // its file is no longer there as it was, the records looked at with
        // the opens drop it unread.
        const bool originalKept = how == QLatin1String("copy") || how == QLatin1String("copy with record")
                                  || how == QLatin1String("copy beside");
        vq::TitlePendingRecord::sweep(1000);
        QCOMPARE(QFileInfo::exists(record), originalKept);
    }

    // While some database of the folder cannot be read, nothing that it
    // might name goes, and the open does not wait for it; once it can be
    // read again, the next open removes what the program made.
    void unreadableDatabaseHoldsEverything_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("fifo as the workbook's journal") << "fifo journal";
        QTest::newRow("fifo as the workbook's write-ahead log") << "fifo wal";
        QTest::newRow("fifo named as a title") << "fifo title";
        QTest::newRow("link to a fifo named as a title") << "fifo link";
        QTest::newRow("workbook held by a writer") << "locked";
        QTest::newRow("more databases than a title's folder holds") << "many";
    }

    void unreadableDatabaseHoldsEverything()
    {
        QFETCH(QString, how);

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        const QString copy = base + QStringLiteral("images/user_images/kopie.png");
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFile(pending, copy));
        }
        QStringList planted;
        const auto fifo = [&planted](const QString &path) {
            planted << path;
            return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        };
        const QString lockName = QStringLiteral("tst_pendingfiles_lock");
        const auto unlock = qScopeGuard([&lockName]() {
            { QSqlDatabase::database(lockName, false).close(); }
            QSqlDatabase::removeDatabase(lockName);
        });
        if (how == QLatin1String("fifo journal")) {
            QVERIFY(fifo(base + QStringLiteral("t_PS.vq-journal")));
        } else if (how == QLatin1String("fifo wal")) {
            QVERIFY(fifo(base + QStringLiteral("t_PS.vq-wal")));
        } else if (how == QLatin1String("fifo title")) {
            QVERIFY(fifo(base + QStringLiteral("t3.vq")));
        } else if (how == QLatin1String("fifo link")) {
            QVERIFY(fifo(dir.outside() + QStringLiteral("/roura")));
            QVERIFY(QFile::link(dir.outside() + QStringLiteral("/roura"), base + QStringLiteral("t4_PL.vq")));
            planted << base + QStringLiteral("t4_PL.vq");
        } else if (how == QLatin1String("locked")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockName);
            db.setDatabaseName(base + QStringLiteral("t_PS.vq"));
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE;")));
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("update items set left = 1;")));
        } else {
            for (int i = 0; i <= vq::TitleFolderNames::maxDatabases; ++i) {
                const QString path = base + QStringLiteral("zak%1.vq").arg(i);
                QVERIFY(!writeFileAt(path, QByteArray()).isEmpty());
                planted << path;
            }
        }

        vqtest::ModalAnswerer answerer;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(openForWriting(dir.title()));
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("the open took %1 ms").arg(clock.elapsed())));
        QVERIFY(QFileInfo::exists(copy));
        QVERIFY(recordExists(dir.title()));

        for (const QString &path : planted)
            QVERIFY(QFile::remove(path));
        if (how == QLatin1String("locked"))
            QVERIFY(QSqlQuery(QSqlDatabase::database(lockName)).exec(QStringLiteral("ROLLBACK;")));
        QVERIFY(openForWriting(dir.title()));
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!recordExists(dir.title()));
    }

    // An insert whose row was not written takes back its own copies at once,
    // and only those.
    void discardedInsertCopies()
    {
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.folder() + QStringLiteral("/images/user_images/");
        const QString copied = folder + QStringLiteral("kopie.png");
        const QString other = folder + QStringLiteral("jina.png");
        const QString users = folder + QStringLiteral("mine.png");
        vq::TitlePendingFiles pending(dir.title());
        QVERIFY(makeNotedFile(pending, copied));
        QVERIFY(makeNotedFile(pending, other));
        // The user's picture was never the insert's.
        pending.discardNewFiles({copied, users});
        QVERIFY(!QFileInfo::exists(copied));
        QVERIFY(QFileInfo::exists(users));
        QVERIFY(QFileInfo::exists(other));
        // The other copy is still noted.
        QVERIFY(readFileAt(recordOf(dir.title())).contains("new-file\timages/user_images/jina.png\t"));
        // Through a link the path names a file the program never made there.
        const QString outside = dir.outside() + QStringLiteral("/jina.png");
        QVERIFY(!writeFileAt(outside, "keep").isEmpty());
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(dir.outside(), dir.folder() + QStringLiteral("/images/user_images")));
        pending.discardNewFiles({other});
        QCOMPARE(readFileAt(outside), QByteArray("keep"));
    }

    // Only the user's own record directs a removal: a plain file of this
    // user with one name at the record's name, in a state folder nobody
    // else could write. A record in the program's own form, naming the
    // user's pictures with their identities as they are, removes nothing
    // when it lies there any other way, at this open or the next; the
    // user's own record removes them, and once the planted one is out of
    // the way the program's next record of the title does too.
    void foreignRecordRemovesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("opened");   // the state folders left open to others (0777)
        QTest::addColumn<bool>("gone");
        const QStringList none;
        const QStringList all{QStringLiteral("Quorvel"), QStringLiteral("Folvex"), QStringLiteral("pending")};
        QTest::newRow("the user's own record") << "own" << none << true;
        QTest::newRow("a link to a record elsewhere") << "link" << none << false;
        QTest::newRow("a record with a second name") << "hard link" << none << false;
        QTest::newRow("another user's record") << "other owner" << none << false;
        QTest::newRow("a record in the opened-up state folder") << "own" << all << false;
        QTest::newRow("a record in the opened-up records' folder") << "own" << QStringList{all.last()} << false;
        QTest::newRow("a record below an opened-up folder") << "own" << QStringList{all.first()} << false;
    }

    void foreignRecordRemovesNothing()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, opened);
        QFETCH(bool, gone);
        if (how == QLatin1String("other owner") && ::geteuid() != 0)
            QSKIP("only root can give a file another owner");

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        const QStringList named{QStringLiteral("images/user_images/mine.png"), QStringLiteral("images/unnamed.png"),
                                QStringLiteral("images/user_images/pupil.png")};
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(pending.addUpgrade(base, named, {}, {}, QString(), QString()));
        }
        const QString record = recordOf(dir.title());
        const QByteArray text = readFileAt(record);
        QVERIFY2(text.contains("file\timages/user_images/mine.png\t"), text.constData());
        QVERIFY(QFile::remove(record));

        const QString elsewhere = dir.outside() + QStringLiteral("/zaznam");
        const QString secondName = record + QStringLiteral(".druhy");
        if (how == QLatin1String("link")) {
            QVERIFY(!writeFileAt(elsewhere, text).isEmpty());
            QVERIFY(QFile::link(elsewhere, record));
        } else {
            QVERIFY(!writeFileAt(record, text).isEmpty());
        }
        if (how == QLatin1String("hard link"))
            QCOMPARE(::link(QFile::encodeName(record).constData(), QFile::encodeName(secondName).constData()), 0);
        if (how == QLatin1String("other owner"))
            QCOMPARE(::chown(QFile::encodeName(record).constData(), 65534, 65534), 0);
        const QStringList folders = stateFolders();
        for (const QString &folder : folders) {
            if (opened.contains(QFileInfo(folder).fileName()))
                QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
        }
        const QStringList asideBefore = setAsideStateFolders();

        QStringList expected = dir.snapshot();
        if (gone) {
            // The workbook's row shows pupil.png: it stays.
            for (const QString &path : named.mid(0, 2)) {
                const int at = expected.indexOf(QRegularExpression(
                    QRegularExpression::escape(QStringLiteral("kniha/") + path + QLatin1Char(' ')) + ".*"));
                QVERIFY2(at >= 0, qPrintable(path));
                expected.removeAt(at);
            }
        }
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QCOMPARE(dir.snapshot(), expected);
        // Another user's file stays at the record's name; a name of the
        // user's own goes as a name, and so does the record once read.
        QCOMPARE(QFileInfo::exists(record) || QFileInfo(record).isSymLink(), how == QLatin1String("other owner"));
        // Nor at the next open.
        QVERIFY(openForWriting(dir.title()));
        QCOMPARE(dir.snapshot(), expected);
        for (const QString &folder : folders)
            QCOMPARE(modeOf(folder), mode_t(0700));

        // What lay where others could write is set aside whole, unread; the
        // user's own files elsewhere stay as they were.
        const QStringList aside = setAsideStateFolders();
        QCOMPARE(aside.size(), asideBefore.size() + (opened.isEmpty() ? 0 : 1));
        if (!opened.isEmpty()) {
            QString setAside;
            for (const QString &name : aside) {
                if (!asideBefore.contains(name))
                    setAside = folders.at(1) + QLatin1Char('/') + name;
            }
            QCOMPARE(modeOf(setAside), mode_t(0700));
            QCOMPARE(readFileAt(setAside + QLatin1Char('/') + QFileInfo(record).fileName()), text);
        }
        if (how == QLatin1String("link"))
            QCOMPARE(readFileAt(elsewhere), text);
        if (how == QLatin1String("hard link"))
            QCOMPARE(readFileAt(secondName), text);
        if (how == QLatin1String("other owner")) {
            QCOMPARE(readFileAt(record), text);
            struct stat status;
            QVERIFY(::lstat(QFile::encodeName(record).constData(), &status) == 0);
            QCOMPARE(status.st_uid, uid_t(65534));
        }

        // The program's own notes go on removing what it made.
        const QString copy = base + QStringLiteral("images/user_images/kopie.png");
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFile(pending, copy));
        }
        QVERIFY(openForWriting(dir.title()));
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!recordExists(dir.title()));
        QFile::remove(secondName);
    }

    // An insert's copy noted by its name holds its note only from the
    // moment its writer has written the file, just before it takes its
    // name, and to those very contents: a run killed before that, or inside
    // the write, leaves the name to a file copied there by hand afterwards,
    // and that file stays; the writer's own file, put in place before the
    // kill, still goes, unless a picture was copied over it since (the same
    // file at that name, of the same size even). A note an older run took
    // as the write began holds to no contents: what lies there stays. Each
    // kill is the record and the files as that moment of the insert left
    // them.
    void handCopyAtNotedNameStays_data()
    {
        QTest::addColumn<QString>("killed");
        QTest::addColumn<bool>("copiedOver");
        QTest::newRow("killed after the note, before the copy began") << "noted" << false;
        QTest::newRow("killed inside the copy's write") << "writing" << false;
        QTest::newRow("killed as the copy took its name") << "renamed" << false;
        QTest::newRow("killed as the copy took its name, a picture copied over it since") << "renamed" << true;
        QTest::newRow("an older run's note as the write began, a picture copied over it since") << "begun" << true;
    }

    void handCopyAtNotedNameStays()
    {
        QFETCH(QString, killed);
        QFETCH(bool, copiedOver);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString &path = dir.title();
        const QString copy = dir.folder() + QStringLiteral("/images/user_images/vlozeny.png");
        const QString record = recordOf(path);
        QByteArray left;
        QString temporary;
        const QString kept = copy + QStringLiteral(".ponechany");
        {
            vqtest::ModalAnswerer answerer;
            vq::VarnelFile title(path);
            QVERIFY(settled(title));
            vq::openTitle = &title;
            const auto noTitle = qScopeGuard([]() { vq::openTitle = nullptr; });
            vq::InsertCopies copies;
            vq::NewFileNotes::aboutToMake(copy);
            left = readFileAt(record);
            QVERIFY2(left.contains("new-file\timages/user_images/vlozeny.png\t-\t"), left.constData());
            if (killed != QLatin1String("noted")) {
                vq::TitleFileWriter writer(copy);
                QVERIFY(writer.open());
                temporary = writer.temporaryPath();
                QVERIFY(writer.file().write("the program's copy") > 0);
                QVERIFY(writer.file().flush());
                left = readFileAt(record);
                // Only the writer's temporary file is held to while it is
                // written, and by its own note.
                QVERIFY2(left.contains("new-file\timages/user_images/vlozeny.png\t-\t")
                             && left.contains("saving\timages/user_images/vlozeny.png\t"),
                         left.constData());
                // The file the kill would have left: held by a second name
                // while the run goes on.
                if (killed == QLatin1String("writing"))
                    QCOMPARE(::link(QFile::encodeName(temporary).constData(), QFile::encodeName(kept).constData()), 0);
                QVERIFY(writer.commit());
                if (killed != QLatin1String("writing")) {
                    left = readFileAt(record);
                    QVERIFY2(left.contains("new-file\timages/user_images/vlozeny.png\t" + identityText(copy) + '\t'),
                             left.constData());
                }
            }
        }
        if (killed == QLatin1String("begun")) {
            // As an older run noted the copy: held to the file as its write
            // began, the same file system object as the copy now.
            const QByteArray made = "\t" + identityText(copy) + '\t';
            const int at = left.indexOf(made);
            QVERIFY(at > 0);
            const int end = left.indexOf('\n', at);
            left.insert(end, "\tbegun");
        }
        QVERIFY(QFileInfo::exists(copy) != (killed == QLatin1String("noted")));
        if (killed == QLatin1String("writing")) {
            QVERIFY(QFile::remove(copy));
            QCOMPARE(::rename(QFile::encodeName(kept).constData(), QFile::encodeName(temporary).constData()), 0);
        }
        QVERIFY(!writeFileAt(record, left).isEmpty());
        const bool handCopy = killed == QLatin1String("noted") || killed == QLatin1String("writing") || copiedOver;
        // The teacher copies a picture of that name there by hand; over the
        // program's copy, one just as long.
        const QByteArray picture =
            copiedOver ? QByteArray("the teacher's pic") + 'T' : QByteArray("the teacher's own picture");
        if (copiedOver) {
            const QString own = dir.outside() + QStringLiteral("/obrazek.png");
            QVERIFY(!writeFileAt(own, picture).isEmpty());
            QCOMPARE(picture.size(), QByteArray("the program's copy").size());
            const vq::FileIdentity before = vq::FileIdentity::of(copy);
            QVERIFY(copyOver(own, copy));
            QVERIFY(vq::FileIdentity::of(copy).sameObject(before));
        } else if (handCopy) {
            QVERIFY(!writeFileAt(copy, picture).isEmpty());
        }

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        if (handCopy)
            QCOMPARE(readFileAt(copy), picture);
        else
            QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(temporary.isEmpty() || !QFileInfo::exists(temporary));
        QVERIFY(!recordExists(path));
    }

    // An import's folder noted by its name holds its note only from the
    // moment the program made it, under a name beside its own that was
    // noted with it: a run killed before that leaves the name to a folder
    // copied there by hand afterwards, and that folder stays with all in
    // it; the program's own folder, half made at the kill, still goes, at
    // the name beside or at its own with what was written into it. Each
    // kill is the record and the folders as that moment of the import left
    // them.
    void handCopiedFolderAtNotedNameStays_data()
    {
        QTest::addColumn<QString>("killed");
        QTest::newRow("killed after the note, before the folder was made") << "noted";
        QTest::newRow("killed as the folder was made beside its name") << "made aside";
        QTest::newRow("killed once the folder beside its name was noted") << "identified";
        QTest::newRow("killed as the folder was being filled") << "filling";
        QTest::newRow("a note by the name alone of an older run") << "older form";
    }

    void handCopiedFolderAtNotedNameStays()
    {
        QFETCH(QString, killed);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString &path = dir.title();
        const QString folder = dir.folder() + QStringLiteral("/swf/user_swf/exc0009");
        const QString record = recordOf(path);
        QByteArray left;
        QString aside;
        {
            vqtest::ModalAnswerer answerer;
            vq::VarnelFile title(path);
            QVERIFY(settled(title));
            vq::TitlePendingFiles *pending = title.pendingFiles();
            QVERIFY(pending);
            // As the import notes its folders: all at once, before any is made.
            pending->holdWrites();
            QVERIFY(pending->addNewFolders({folder}));
            QVERIFY(pending->writeHeld());
            left = readFileAt(record);
            aside = asideNameIn(left, "swf/user_swf/exc0009");
            QVERIFY2(aside.startsWith(QLatin1String("exc0009.folvex-new-")), left.constData());
            QVERIFY(!QFileInfo::exists(folder));
            if (killed == QLatin1String("identified") || killed == QLatin1String("filling")) {
                QVERIFY(pending->makeNewFolder(folder));
                left = readFileAt(record);
                QVERIFY2(left.contains("new-folder\tswf/user_swf/exc0009\td:"), left.constData());
                QVERIFY(!writeFileAt(folder + QStringLiteral("/SVGTEXT"), "the import's glyphs").isEmpty());
            }
        }
        const QString besidePath = QFileInfo(folder).path() + QLatin1Char('/') + aside;
        // The folder as the kill would have left it.
        if (killed == QLatin1String("made aside"))
            QVERIFY(QDir().mkpath(besidePath));
        if (killed == QLatin1String("identified")) {
            QVERIFY(QFile::remove(folder + QStringLiteral("/SVGTEXT")));
            QCOMPARE(::rename(QFile::encodeName(folder).constData(), QFile::encodeName(besidePath).constData()), 0);
        }
        if (killed == QLatin1String("older form"))
            left.replace('\t' + QFile::encodeName(aside), QByteArray());
        QVERIFY(!writeFileAt(record, left).isEmpty());
        const bool handCopy = killed != QLatin1String("filling");
        // The teacher copies a folder of that name there by hand.
        if (handCopy) {
            QVERIFY(!writeFileAt(folder + QStringLiteral("/index.html"), "the teacher's own exercise").isEmpty());
            QVERIFY(!writeFileAt(folder + QStringLiteral("/obrazky/a.png"), "the teacher's picture").isEmpty());
        }

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        if (handCopy) {
            QCOMPARE(readFileAt(folder + QStringLiteral("/index.html")), QByteArray("the teacher's own exercise"));
            QCOMPARE(readFileAt(folder + QStringLiteral("/obrazky/a.png")), QByteArray("the teacher's picture"));
        } else {
            QVERIFY(!QFileInfo::exists(folder));
        }
        QVERIFY(!QFileInfo::exists(besidePath));
        QVERIFY(!recordExists(path));
    }

    // An import's folder goes with what the import put into it, each file
    // only while it is as the import made it, and the folder only when
    // nothing else is left in it: a file the teacher put into it after the
    // run (or into a folder of the import's within it), or a picture copied
    // over one of the import's, stays, and the folder with it. A record of
    // an older run, which never noted what its folders held, takes along
    // only what was made there before it was last written.
    void usersFileInImportFolderStays_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("olderRecord");
        QTest::addColumn<QStringList>("kept");   // below the folder, after the open
        const QStringList none;
        const QStringList notes{QStringLiteral("poznamky.txt")};
        QTest::newRow("nothing put there since") << "none" << false << none;
        QTest::newRow("the program wrote a file into it later in the run") << "written later" << false << none;
        QTest::newRow("the teacher's file put into it") << "add" << false << notes;
        QTest::newRow("the teacher's file put into the import's folder in it")
            << "add below" << false << QStringList{QStringLiteral("obrazky"), QStringLiteral("obrazky/moje.png")};
        QTest::newRow("a picture copied over the import's own")
            << "copy over" << false << QStringList{QStringLiteral("obrazky"), QStringLiteral("obrazky/a.png")};
        QTest::newRow("an older run's record, nothing put there since") << "none" << true << none;
        QTest::newRow("an older run's record, the teacher's file put into it") << "add" << true << notes;
    }

    void usersFileInImportFolderStays()
    {
        QFETCH(QString, change);
        QFETCH(bool, olderRecord);
        QFETCH(QStringList, kept);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.folder() + QStringLiteral("/swf/user_swf/exc0009");
        const QString record = recordOf(dir.title());
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFolder(pending, folder, true, {QStringLiteral("obrazky/a.png")}));
            if (change == QLatin1String("written later")) {
                // An exercise's configuration, written whole as every file of a title.
                const QString config = folder + QStringLiteral("/obrazky/tmpl21_config.xml");
                vq::SafeFileWriter writer(dir.folder(), config);
                QVERIFY(writer.open() && writer.file().write("<config/>") == 9 && writer.file().flush());
                pending.writingFile(writer.finalPath(), vq::FileIdentity::ofOpen(writer.file().handle()));
                QVERIFY(writer.commit());
            }
        }
        const QByteArray noted = readFileAt(record);
        QVERIFY2(noted.contains("new-folder-item\tobrazky/a.png\tf:")
                     && noted.contains("new-folder-item\tobrazky\td:")
                     && noted.contains("new-folder-item\tindex.html\tf:"),
                 noted.constData());
        if (olderRecord) {
            // As the previous version wrote it: the folder alone.
            QByteArray older;
            for (const QByteArray &line : noted.split('\n')) {
                if (!line.startsWith("new-folder-item\t"))
                    older += QByteArray(line).replace("\tlisted", "") + '\n';
            }
            QVERIFY(!writeFileAt(record, older.left(older.size() - 1)).isEmpty());
        }
        // The teacher comes after the run, once the clock has moved on
        // from the record's last write.
        const QString probe = dir.outside() + QStringLiteral("/hodiny");
        QVERIFY(vqtest::waitUntil([&]() {
            return !writeFileAt(probe, "tick").isEmpty()
                   && vq::FileIdentity::of(probe).modifiedNs() > vq::FileIdentity::of(record).modifiedNs();
        }));
        QByteArray teachers = "the teacher's own";
        if (change == QLatin1String("add")) {
            QVERIFY(!writeFileAt(folder + QStringLiteral("/poznamky.txt"), teachers).isEmpty());
        } else if (change == QLatin1String("add below")) {
            QVERIFY(!writeFileAt(folder + QStringLiteral("/obrazky/moje.png"), teachers).isEmpty());
        } else if (change == QLatin1String("copy over")) {
            // Just as long as the import's file.
            teachers = QByteArray("made by the impor") + 'T';
            const QString own = dir.outside() + QStringLiteral("/obrazek.png");
            QVERIFY(!writeFileAt(own, teachers).isEmpty());
            QVERIFY(copyOver(own, folder + QStringLiteral("/obrazky/a.png")));
        }

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QStringList below;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            below << QDir(folder).relativeFilePath(it.next());
        below.sort();
        QCOMPARE(below, kept);
        QCOMPARE(QFileInfo::exists(folder), !kept.isEmpty());
        if (!kept.isEmpty())
            QCOMPARE(readFileAt(folder + QLatin1Char('/') + kept.last()), teachers);
        QVERIFY(!recordExists(dir.title()));
    }

    // A record is read only as the file its name held throughout: a name
    // put in its place, or a second name given to it, between the open and
    // the look after the read (as a process of the user's could do at any
    // moment), drops what was read, and nothing it names is removed.
    void recordNameChangedWhileReadRemovesNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read as it lay") << "none";
        QTest::newRow("another file put at its name") << "replaced";
        QTest::newRow("a second name given to it") << "linked";
    }

    void recordNameChangedWhileReadRemovesNothing()
    {
        QFETCH(QString, how);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.folder() + QStringLiteral("/images/user_images/kopie.png");
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(makeNotedFile(pending, copy));
        }
        const QString record = recordOf(dir.title());
        const QByteArray text = readFileAt(record);
        QVERIFY(!text.isEmpty());
        const QString secondName = dir.outside() + QStringLiteral("/zaznam");
        const QString other = record + QStringLiteral(".jiny");
        QVERIFY(!writeFileAt(other, text).isEmpty());
        int calls = 0;
        vq::TitlePendingRecord::setAfterReadHook([&](const QString &recordFile) {
            ++calls;
            if (recordFile != record)
                return;
            if (how == QLatin1String("replaced"))
                QCOMPARE(::rename(QFile::encodeName(other).constData(), QFile::encodeName(record).constData()), 0);
            else if (how == QLatin1String("linked"))
                QCOMPARE(::link(QFile::encodeName(record).constData(), QFile::encodeName(secondName).constData()), 0);
        });
        const auto noHook = qScopeGuard([]() { vq::TitlePendingRecord::setAfterReadHook(nullptr); });

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QVERIFY(calls > 0);
        QCOMPARE(QFileInfo::exists(copy), how != QLatin1String("none"));
        if (how == QLatin1String("linked"))
            QCOMPARE(readFileAt(secondName), text);
        vq::TitlePendingRecord::setAfterReadHook(nullptr);
        // Nor at the next open: nothing of it is read again.
        QVERIFY(openForWriting(dir.title()));
        QCOMPARE(QFileInfo::exists(copy), how != QLatin1String("none"));
    }

    // The program's own folder is made beside its name and takes it only
    // while nothing lies there: a folder or a link that came to the name
    // after the note stays as it is, nothing is written through the link,
    // and nothing of the program's is left beside it.
    void folderMadeNeverTakesAnArrivedName_data()
    {
        QTest::addColumn<bool>("link");
        QTest::addColumn<bool>("madeBeside");
        QTest::newRow("a folder came to the name") << false << false;
        QTest::newRow("a link to the user's folder came to the name") << true << false;
        QTest::newRow("a folder came to the name of one made beside it") << false << true;
        QTest::newRow("a link came to the name of one made beside it") << true << true;
    }

    void folderMadeNeverTakesAnArrivedName()
    {
        QFETCH(bool, link);
        QFETCH(bool, madeBeside);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.folder() + QStringLiteral("/swf/user_swf/exc0009");
        const QString elsewhere = dir.outside() + QStringLiteral("/fotky");
        const QStringList outside = QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        vq::TitlePendingFiles pending(dir.title());
        QVERIFY(pending.addNewFolder(folder));
        if (madeBeside)
            QVERIFY(pending.makeNewFoldersAside({folder}));
        if (link) {
            QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
            QVERIFY(QFile::link(elsewhere, folder));
        } else {
            QVERIFY(!writeFileAt(folder + QStringLiteral("/index.html"), "the teacher's").isEmpty());
        }
        QVERIFY(!pending.makeNewFolder(folder));
        QCOMPARE(QFileInfo(folder).isSymLink(), link);
        if (!link)
            QCOMPARE(readFileAt(folder + QStringLiteral("/index.html")), QByteArray("the teacher's"));
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
        QCOMPARE(QDir(QFileInfo(folder).path())
                     .entryList({QStringLiteral("exc0009*")}, QDir::AllEntries | QDir::System | QDir::Hidden),
                 QStringList{QStringLiteral("exc0009")});
        QVERIFY(!readFileAt(recordOf(dir.title())).contains("new-folder"));
    }

    // The folders of an import made beside their names all at once and
    // noted as made in one write of the record: each then takes its name
    // without another write, and one that never takes it (the import
    // stopped before its page) goes with its note.
    void foldersMadeBesideTogether()
    {
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString exercises = dir.folder() + QStringLiteral("/swf/user_swf");
        QStringList folders;
        for (int n = 1; n <= 3; ++n)
            folders << exercises + QStringLiteral("/exc001%1").arg(n);
        const QString record = recordOf(dir.title());
        vq::TitlePendingFiles pending(dir.title());
        QVERIFY(pending.addNewFolders(folders));
        QVERIFY(pending.makeNewFoldersAside(folders));
        const QByteArray noted = readFileAt(record);
        QStringList asides;
        for (int n = 1; n <= 3; ++n) {
            const QByteArray name = "swf/user_swf/exc001" + QByteArray::number(n);
            QVERIFY2(noted.contains("new-folder\t" + name + "\td:"), noted.constData());
            asides << exercises + QLatin1Char('/') + asideNameIn(noted, name);
            QVERIFY2(QFileInfo(asides.last()).isDir(), qPrintable(asides.last()));
            QVERIFY(!QFileInfo::exists(folders.at(n - 1)));
        }
        struct stat written;
        QCOMPARE(::stat(QFile::encodeName(record).constData(), &written), 0);
        QVERIFY(pending.makeNewFolder(folders.at(0)));
        QVERIFY(pending.makeNewFolder(folders.at(1)));
        struct stat after;
        QCOMPARE(::stat(QFile::encodeName(record).constData(), &after), 0);
        QCOMPARE(after.st_ino, written.st_ino);
        QCOMPARE(readFileAt(record), noted);
        pending.forgetUnmadeFolders(folders);
        const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(exercises).entryList({QStringLiteral("exc001*")}, all, QDir::Name),
                 (QStringList{QStringLiteral("exc0011"), QStringLiteral("exc0012")}));
        const QByteArray left = readFileAt(record);
        QVERIFY2(left.contains("new-folder\tswf/user_swf/exc0011\td:")
                     && left.contains("new-folder\tswf/user_swf/exc0012\td:") && !left.contains("exc0013"),
                 left.constData());
    }

    // A record far longer than the largest upgrade needs is dropped unread
    // without the open waiting for it; one at the bound keeps the open
    // waiting no longer either, and its files go in slices afterwards.
    void longRecordsNeverHoldTheOpen_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("read");
        QTest::newRow("199,999 entries") << 199999 << false;
        QTest::newRow("one entry over the bound") << int(vq::TitlePendingFiles::maxEntries) + 1 << false;
        QTest::newRow("at the bound") << int(vq::TitlePendingFiles::maxEntries) << true;
    }

    void longRecordsNeverHoldTheOpen()
    {
        QFETCH(int, entries);
        QFETCH(bool, read);

        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        vqtest::ModalAnswerer answerer;
        bool done = false;
        // The open of the same title without any record, for comparison.
        const qint64 plain = timedOpen(dir.title(), &done);
        QVERIFY(done);

        QStringList paths;
        const int made = read ? entries : 1;
        for (int i = 0; i < made; ++i)
            paths << QStringLiteral("images/f/%1.png").arg(i, 6, 10, QLatin1Char('0'));
        QVERIFY(QDir().mkpath(base + QStringLiteral("images/f")));
        for (const QString &path : qAsConst(paths)) {
            QFile file(base + path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(pending.addUpgrade(base, paths, {}, {}, QString(), QString()));
            // Beyond the bound nothing more is noted.
            QVERIFY(pending.addUpgrade(base, {QStringLiteral("images/b.png")}, {}, {}, QString(), QString()));
        }
        const QString record = recordOf(dir.title());
        QByteArray text = readFileAt(record);
        QCOMPARE(text.count('\n'), 2 + made + (read ? 0 : 1));
        if (!read) {
            // Grown by hand to many more lines of the same form.
            const int body = text.indexOf('\n', text.indexOf('\n') + 1) + 1;
            const QByteArray line = text.mid(body, text.indexOf('\n', body) - body + 1);
            text = text.left(body);
            for (int i = 0; i < entries; ++i)
                text += QByteArray(line).replace("images/f/000000.png",
                                                 "images/f/" + QByteArray::number(i).rightJustified(6, '0') + ".png");
            QVERIFY(!writeFileAt(record, text).isEmpty());
        }

        const long residentBefore = maxResidentKb();
        QElapsedTimer clock;
        clock.start();
        bool leftToSlices = false;
        const qint64 took = timedOpen(dir.title(), &done, &leftToSlices);
        const qint64 settledAfter = clock.elapsed();
        QVERIFY(done);
        qInfo("%d entries: the open worked %lld ms (%lld ms without any record), everything was settled after "
              "%lld ms; the most memory held grew by %ld KiB",
              entries, took, plain, settledAfter, maxResidentKb() - residentBefore);
        // The open reads the record and settles what its short wait allows;
        // a record of that many entries it read is never settled whole
        // within it, whatever the machine's speed: the rest goes in slices
        // of the event loop. Its work is counted in processor time, which a
        // loaded machine does not stretch: the wait is its own bound.
        if (read)
            QVERIFY2(leftToSlices, "the open settled every entry before it returned");
        // Nor did its own work for the record come near settling all of it,
        // which took longer than that at any speed.
        QVERIFY2(took - plain < settledAfter,
                 qPrintable(QStringLiteral("the open worked %1 ms for the record, all was settled after %2 ms")
                                .arg(took - plain)
                                .arg(settledAfter)));
        QCOMPARE(QFileInfo::exists(base + paths.first()), !read);
        QCOMPARE(QDir(base + QStringLiteral("images/f")).entryList(QDir::Files).size(), read ? 0 : 1);
        QVERIFY(QFileInfo::exists(base + QStringLiteral("images/b.png")));
        QVERIFY(!recordExists(dir.title()));
    }

    // A record over its byte bound is dropped unread, and one of another
    // form too.
    void recordsOfNoKnownFormAreDropped_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("over the byte bound") << QByteArray(int(vq::TitlePendingRecord::maxBytes), 'x');
        QTest::newRow("entry of no known kind") << QByteArray("neznámé\timages/unnamed.png\tf:1:2:3:4:5:6\n");
        QTest::newRow("entry of a path the program never writes")
            << QByteArray("file\t../venku/bashrc\tf:1:2:3:4:5:6\n");
        QTest::newRow("identity missing") << QByteArray("file\timages/unnamed.png\n");
    }

    void recordsOfNoKnownFormAreDropped()
    {
        QFETCH(QByteArray, body);
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString base = dir.folder() + QLatin1Char('/');
        {
            vq::TitlePendingFiles pending(dir.title());
            QVERIFY(pending.addUpgrade(base, {QStringLiteral("images/unnamed.png")}, {}, {}, QString(), QString()));
        }
        QByteArray text = readFileAt(recordOf(dir.title()));
        QVERIFY(!text.isEmpty());
        const QStringList before = dir.snapshot();
        QVERIFY(!writeFileAt(recordOf(dir.title()), text + body).isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(dir.title()));
        QCOMPARE(dir.snapshot(), before);
        QVERIFY(!recordExists(dir.title()));
    }

    // A file written whole whose write a run did not finish leaves the
    // writer's temporary file, noted before it was made; the next open
    // removes exactly that name, and nothing else of a like name.
    void writeLeftovers()
    {
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString &path = dir.title();
        const QString exc = dir.folder() + QStringLiteral("/swf/user_swf/exc0001/");
        const QString config = exc + QStringLiteral("tmpl21_config.xml");
        QString temporary;
        QByteArray record;
        {
            // The writer notes its temporary file before making it, and
            // takes the note off once the file is written.
            vqtest::ModalAnswerer answerer;
            vq::VarnelFile title(path);
            QVERIFY(settled(title));
            vq::openTitle = &title;
            const auto noTitle = qScopeGuard([]() { vq::openTitle = nullptr; });
            {
                vq::TitleFileWriter writer(config);
                QVERIFY(writer.open());
                temporary = QFileInfo(writer.temporaryPath()).fileName();
                QVERIFY(QFileInfo::exists(exc + temporary));
                record = readFileAt(recordOf(path));
                QVERIFY2(record.contains("saving\tswf/user_swf/exc0001/tmpl21_config.xml\t" + temporary.toUtf8() + "\t"),
                         record.constData());
                QVERIFY(writer.file().write("<new/>") == 6);
                QVERIFY(writer.commit());
            }
            QVERIFY(!recordExists(path));
            QCOMPARE(readFileAt(config), QByteArray("<new/>"));
            // The same write, given up: its file and its note go.
            {
                vq::TitleFileWriter writer(config);
                QVERIFY(writer.open());
                QVERIFY(writer.file().write("<nedops") > 0);
            }
            QVERIFY(!recordExists(path));
        }

        // What a run that ended inside the first write left: the note as it
        // stood and the temporary file, beside files of like names that no
        // note names (the teacher's copies, another writer's temporary file).
        QVERIFY(!writeFileAt(exc + temporary, "<nedops").isEmpty());
        QVERIFY(!writeFileAt(recordOf(path), record).isEmpty());
        const QStringList kept{QStringLiteral("tmpl21_config.xml"), QStringLiteral("tmpl21_config.xml.zaloha"),
                               QStringLiteral("tmpl21_config.xml.AbCdEf"),
                               QStringLiteral("tmpl21_config.xml.folvex-save-99999999")};
        for (const QString &file : kept.mid(1))
            QVERIFY(!writeFileAt(exc + file, "<x/>").isEmpty());
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QVERIFY2(!QFileInfo::exists(exc + temporary), qPrintable(temporary));
        for (const QString &file : kept)
            QVERIFY2(QFileInfo::exists(exc + file), qPrintable(file));
        QCOMPARE(readFileAt(config), QByteArray("<new/>"));
        QVERIFY(!recordExists(path));
        QVERIFY(setAsideLists(dir.folder()).isEmpty());
    }

    // A home copy's notes name the saves in the original title's folder
    // too; only an open that gives that folder again removes the writer's
    // temporary file there, and only as the plain file it made.
    void originalFolderSaves_data()
    {
        QTest::addColumn<bool>("asHomeCopy");     // opened as the home copy of the original folder again
        QTest::addColumn<bool>("linkedFolder");   // the exercise folder became a link meanwhile
        QTest::addColumn<bool>("gone");
        QTest::addColumn<bool>("recordKept");
        QTest::newRow("opened as the home copy again") << true << false << true << false;
        QTest::newRow("opened without its original folder") << false << false << false << true;
        QTest::newRow("exercise folder a link now") << true << true << false << false;
    }

    void originalFolderSaves()
    {
        QFETCH(bool, asHomeCopy);
        QFETCH(bool, linkedFolder);
        QFETCH(bool, gone);
        QFETCH(bool, recordKept);

        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString original = dir.path() + QStringLiteral("/documents/kniha");
        const QString homeDocuments = dir.path() + QStringLiteral("/domov/");
        const QString home = homeDocuments + QStringLiteral("kniha");
        QVERIFY(QDir().mkpath(original) && QDir().mkpath(home));
        const QString path = home + QStringLiteral("/t.vq");
        QVERIFY(vqtest::makeTitleFile(path, QStringLiteral("Kniha"), 800, 600));
        QVERIFY(vqtest::makeTitleFile(original + QStringLiteral("/t.vq"), QStringLiteral("Kniha"), 800, 600));
        const QString exercise = original + QStringLiteral("/swf/ex1/");
        const QString config = exercise + QStringLiteral("game7_config.xml");
        QVERIFY(!writeFileAt(config, "<old/>").isEmpty());
        const auto restore = qScopeGuard([]() {
            vq::titlecontext::setDocFolder(QString(), 0);
            vq::titlecontext::setHomeDocumentsDir(QString());
        });
        // As the window opens a title of the documents folder.
        vq::titlecontext::setHomeDocumentsDir(homeDocuments);
        vq::titlecontext::setDocFolder(original, 1);

        QString temporary;
        QByteArray record;
        {
            vqtest::ModalAnswerer answerer;
            vq::VarnelFile title(path);
            QVERIFY(title.isOpen() && !title.isReadOnly());
            vq::openTitle = &title;
            const auto noTitle = qScopeGuard([]() { vq::openTitle = nullptr; });
            vq::TitleFileWriter writer(config);
            QVERIFY(writer.open());
            temporary = QFileInfo(writer.temporaryPath()).fileName();
            QCOMPARE(QFileInfo(writer.temporaryPath()).absolutePath() + QLatin1Char('/'), exercise);
            record = readFileAt(recordOf(path));
            QVERIFY2(record.contains("original-saving\tswf/ex1/game7_config.xml\t" + temporary.toUtf8() + '\t'),
                     record.constData());
            QVERIFY(record.contains('\t' + QUrl::toPercentEncoding(QFileInfo(original).canonicalFilePath(), "/") + '\n'));
            // The writer gives up: its file and its note go.
        }
        QVERIFY(!recordExists(path));
        QVERIFY(!QFileInfo::exists(exercise + temporary));

        // What a run that ended inside the write leaves, beside files of
        // like names that no note names.
        QVERIFY(!writeFileAt(exercise + temporary, "<nedops").isEmpty());
        QVERIFY(!writeFileAt(recordOf(path), record).isEmpty());
        const QString unnoted = QStringLiteral("game7_config.xml.folvex-save-99999999");
        QVERIFY(!writeFileAt(exercise + unnoted, "<x/>").isEmpty());
        const QString homeTwin = home + QStringLiteral("/swf/ex1/") + temporary;
        QVERIFY(!writeFileAt(homeTwin, "<home/>").isEmpty());
        QString leftover = exercise + temporary;
        if (linkedFolder) {
            const QString elsewhere = dir.path() + QStringLiteral("/jinde");
            QVERIFY(QDir().rename(original + QStringLiteral("/swf/ex1"), elsewhere));
            QVERIFY(QFile::link(elsewhere, original + QStringLiteral("/swf/ex1")));
            leftover = elsewhere + QLatin1Char('/') + temporary;
        }
        if (!asHomeCopy)
            vq::titlecontext::setDocFolder(home, 0);

        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QCOMPARE(!QFileInfo::exists(leftover), gone);
        QCOMPARE(readFileAt(exercise + unnoted), QByteArray("<x/>"));
        QCOMPARE(readFileAt(homeTwin), QByteArray("<home/>"));
        QCOMPARE(readFileAt(config), QByteArray("<old/>"));
        QCOMPARE(readFileAt(recordOf(path)), recordKept ? record : QByteArray());
    }

    // A temporary file of the record's own writer lies in the user's state
    // folder and goes with the next open; one beside the title, of the list
    // that older runs kept there, is no longer the program's and stays.
    void ownWriterLeftovers()
    {
        ArrivedTitleFolder dir;
        QVERIFY(dir.isValid());
        const QString &path = dir.title();
        const QString listPath = vq::TitlePendingFiles::oldListPath(path);
        const QString beside = listPath + QStringLiteral(".folvex-save-0000abcd");
        QVERIFY(!writeFileAt(beside, ArrivedTitleFolder::oldListHead() + "file\timages/unnamed.png\n").isEmpty());
        const QString record = recordOf(path);
        QVERIFY(!record.isEmpty());
        const QString ours = record + QStringLiteral(".folvex-save-0000abcd");
        QVERIFY(!writeFileAt(ours, "folvex title record 1\n").isEmpty());
        const QStringList before = dir.snapshot();
        vqtest::ModalAnswerer answerer;
        QVERIFY(openForWriting(path));
        QVERIFY(!QFileInfo::exists(ours));
        QVERIFY(QFileInfo::exists(beside));
        QCOMPARE(dir.snapshot(), before);
    }
};

QTEST_MAIN(TstPendingFiles)
#include "tst_pendingfiles.moc"
