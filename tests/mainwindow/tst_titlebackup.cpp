// The daily backup of the open title into its "bak" folder: old day folders
// go, every other folder stays, and nothing outside the title folder is
// deleted or written, whatever links the title folder holds. The copy holds
// the saved state, the title keeps its write lock, and a copy that fails is
// reported and leaves the day's earlier copy as it was. What an open leaves
// until the new page is painted, the copy and the look for what a cut run
// left in the title folder, is done before anything needs it.
#include "../titledb/SqliteCli.h"
#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "NewTitle.h"
#include "SmallDisk.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/InstallOptions.h"
#include "app/PrefStore.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/MainWindow.h"
#include "scene/VarnelView.h"
#include "titledb/TitleBackupDays.h"
#include "titledb/TitleBackupPart.h"
#include "titledb/TitleContext.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/UserStateFolder.h"

#include <QDate>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

using vq::MainWindow;

namespace {

// "@N" stands for the day N days before today, written as "yyyyMMdd".
QString dayName(QString name)
{
    if (name.startsWith(QLatin1Char('@')))
        return QDate::currentDate().addDays(-name.mid(1).toInt()).toString(QStringLiteral("yyyyMMdd"));
    return name;
}

QString dayPath(const QString &path)
{
    QStringList parts = path.split(QLatin1Char('/'));
    for (QString &part : parts)
        part = dayName(part);
    return parts.join(QLatin1Char('/'));
}

// Every entry below the folder with its size, links marked, sorted.
// The touch interface, whose backups are off unless the INI file turns
// them on; false when it does.
bool touchInterfaceWithoutBackups()
{
    if (!vq::prefs.flag(vq::PrefFlag::tabletOpt))
        vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
    return !vq::backupEnabled();
}

// The interface as it was before the case.
std::unique_ptr<vqtest::ScopeExit> interfaceBack()
{
    const bool touch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    return std::make_unique<vqtest::ScopeExit>([touch] {
        if (vq::prefs.flag(vq::PrefFlag::tabletOpt) != touch)
            vq::prefs.flags.toggle(vq::PrefFlag::tabletOpt);
    });
}

QStringList listTree(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QString entry = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink())
            entry += QStringLiteral(" -> ") + info.symLinkTarget();
        else if (info.isDir())
            entry += QLatin1Char('/');
        else
            entry += QStringLiteral(" ") + QString::number(info.size());
        out.append(entry);
    }
    out.sort();
    return out;
}

// Whether the file named existed at each paint of the widget.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *widget, const QString &file)
        : file(file)
    {
        widget->installEventFilter(this);
    }
    QList<bool> fileAtPaints;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            fileAtPaints.append(QFileInfo::exists(file));
        return false;
    }

private:
    QString file;
};

const char *const partChildSwitch = "--backup-part-child";

// A run of the program in the middle of today's backup of the title folder
// given: the partial copy made and noted as the copy makes it, part of the
// title's bytes written; it says "ready" and waits to be killed. With a
// number of steps after the folder, the partial copy is made in steps as
// the window's copy makes it, and the run stops after that many, nothing
// written into it.
int runBackupPartChild(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    vq::TitleBackupDays days(QString::fromLocal8Bit(argv[2]), QDate::currentDate());
    if (days.state() != vq::TitleBackupDays::State::Open)
        return 2;
    const int steps = argc >= 4 ? QByteArray(argv[3]).toInt() : 0;
    std::unique_ptr<vq::TitleBackupPart> part;
    if (steps > 0) {
        part = std::make_unique<vq::TitleBackupPart>(days.dayFolder(), days.dayPath(),
                                                     QByteArrayLiteral("kniha.vq.part"),
                                                     vq::TitleBackupPart::Making::InSteps);
        for (int step = 0; step < steps; ++step)
            part->makeStep();
    } else {
        part = std::make_unique<vq::TitleBackupPart>(days.dayFolder(), days.dayPath(),
                                                     QByteArrayLiteral("kniha.vq.part"));
    }
    if (part->descriptor() < 0)
        return 3;
    const QByteArray half(2 * 1024 * 1024, 'k');
    if (steps == 0 && ::write(part->descriptor(), half.constData(), size_t(half.size())) != half.size())
        return 4;
    std::puts("ready");
    std::fflush(stdout);
    for (;;)
        QThread::msleep(100);
}

// The notes of partial backup copies in the user's state folder.
QStringList partNotes()
{
    return QDir(vq::userStateFolder(QStringLiteral("backup-parts")))
        .entryList({QStringLiteral("*.part-note")}, QDir::Files);
}

// A run of the program copying the title folder's backup, in a process of
// its own; killed when it goes, unless it ended before.
struct BackupRun {
    QProcess process;

    bool start(const QString &titleFolder, int steps = 0)
    {
        QStringList arguments{QLatin1String(partChildSwitch), titleFolder};
        if (steps > 0)
            arguments << QString::number(steps);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), arguments);
        if (!process.waitForStarted(vqtest::waitMs))
            return false;
        QByteArray said;
        vqtest::waitUntil([&] {
            process.waitForReadyRead(100);
            said += process.readAll();
            return said.contains("ready\n") || process.state() == QProcess::NotRunning;
        });
        return said.contains("ready\n");
    }
    void kill()
    {
        ::kill(pid_t(process.processId()), SIGKILL);
        process.waitForFinished(vqtest::waitMs);
    }
    ~BackupRun()
    {
        if (process.state() != QProcess::NotRunning)
            kill();
    }
};

// How many descriptors of this process are open on the file.
int descriptorsOn(const QString &file)
{
    const QByteArray target = QFile::encodeName(QFileInfo(file).canonicalFilePath());
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t size = ::readlink(QFile::encodeName(fds.filePath(fd)).constData(), link, sizeof link);
        if (size > 0 && QByteArray(link, int(size)) == target)
            ++count;
    }
    return count;
}

// Another program that writes into the file: so many rows in one
// transaction that SQLite writes some of them into the file itself before
// any commit (its journal keeps what they replaced). It commits them, or
// holds them unfinished until this process opens one more descriptor of
// the file than it had when the writer began (a read connection of its
// own) or the writer goes, and rolls them back then. A writer that finds
// the file locked ends at once. Its process lives in a thread of its own,
// so that it lets go while this process's window waits in SQLite.
class OtherWriter
{
public:
    enum class State { Starting, Refused, Committed, Holding, RolledBack };

    OtherWriter(const QString &file, bool commit)
        : file(file)
        , commit(commit)
        , descriptors(descriptorsOn(file))
    {
        thread.reset(QThread::create([this] { run(); }));
        thread->start();
    }
    ~OtherWriter()
    {
        stop = true;
        if (stopped >= 0) {
            const quint64 one = 1;
            ssize_t told = ::write(stopped, &one, sizeof one);
            Q_UNUSED(told)
        }
        thread->wait();
        if (stopped >= 0)
            ::close(stopped);
    }
    // Waits, running none of the window's events, until the writer has
    // taken the file (and committed, when it commits) or was refused.
    State waitTaken()
    {
        QDeadlineTimer deadline(vqtest::waitMs);
        QMutexLocker locker(&stateLock);
        while (state == State::Starting && !deadline.hasExpired())
            stateChanged.wait(&stateLock, deadline);
        return state;
    }
    State current() const
    {
        QMutexLocker locker(&stateLock);
        return state;
    }

private:
    void setState(State now)
    {
        QMutexLocker locker(&stateLock);
        state = now;
        stateChanged.wakeAll();
    }

    // Until this process holds one more descriptor of the file than when
    // the writer began, or the writer is stopped: woken by each opening of
    // the file (watched before the first count, so that none is missed).
    void waitForAnotherDescriptor()
    {
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        if (watch >= 0)
            ::inotify_add_watch(watch, QFile::encodeName(file).constData(), IN_OPEN);
        // Without a watch the count is looked at again now and then.
        const int timeoutMs = watch >= 0 ? -1 : 50;
        while (!stop && descriptorsOn(file) <= descriptors) {
            pollfd fds[2] = {{watch, POLLIN, 0}, {stopped, POLLIN, 0}};
            if (::poll(fds, 2, timeoutMs) > 0 && (fds[0].revents & POLLIN)) {
                char events[4096];
                while (::read(watch, events, sizeof events) > 0) {
                }
            }
        }
        if (watch >= 0)
            ::close(watch);
    }

    void run()
    {
        QProcess sqlite;
        sqlite.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), QStringLiteral("-bail"), file});
        if (!sqlite.waitForStarted(vqtest::waitMs)) {
            setState(State::Refused);
            return;
        }
        sqlite.write(QByteArrayLiteral(".timeout 0\n"
                                       "PRAGMA cache_size=5;\n"
                                       "BEGIN IMMEDIATE;\n"
                                       "CREATE TABLE other_program(x);\n"
                                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                       "INSERT INTO other_program SELECT randomblob(4000) FROM n;\n")
                     + (commit ? QByteArrayLiteral("COMMIT;\n") : QByteArray()) + "SELECT 'taken';\n");
        QByteArray said;
        QDeadlineTimer deadline(vqtest::waitMs);
        while (!said.contains("taken\n") && sqlite.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            sqlite.waitForReadyRead(50);
            said += sqlite.readAllStandardOutput();
        }
        if (!said.contains("taken\n")) {
            sqlite.kill();
            sqlite.waitForFinished(vqtest::waitMs);
            setState(State::Refused);
            return;
        }
        if (!commit) {
            setState(State::Holding);
            waitForAnotherDescriptor();
            sqlite.write("ROLLBACK;\n");
        }
        sqlite.closeWriteChannel();
        sqlite.waitForFinished(vqtest::waitMs);
        setState(commit ? State::Committed : State::RolledBack);
    }

    QString file;
    bool commit;
    int descriptors;
    mutable QMutex stateLock;
    QWaitCondition stateChanged;
    State state = State::Starting;
    std::atomic<bool> stop{false};
    // Written to when the writer is stopped: its wait for a descriptor ends.
    int stopped = ::eventfd(0, EFD_CLOEXEC);
    std::unique_ptr<QThread> thread;
};

} // namespace

class TestTitleBackup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oldDayFoldersGo_data();
    void oldDayFoldersGo();
    void linksAreNotFollowed_data();
    void linksAreNotFollowed();
    void copyHoldsTheSavedStateOnly();
    void openingAnotherTitleCopiesTheFile_data();
    void openingAnotherTitleCopiesTheFile();
    void titleKeepsItsWriteLock_data();
    void titleKeepsItsWriteLock();
    void writeAheadLogTitleCopiesItsSavedState();
    void failedCopyIsReported_data();
    void failedCopyIsReported();
    void fullDiskKeepsTheDaysEarlierCopy();
    void openingAnotherTitleCopiesAfterThePaint_data();
    void openingAnotherTitleCopiesAfterThePaint();
    void anotherProgramBeforeTheCopy_data();
    void anotherProgramBeforeTheCopy();
    void nextOpenBeforeThePaintMakesTheCopy();
    void leftoversGoAfterThePaint_data();
    void leftoversGoAfterThePaint();
    // Last: the quit tears the window down.
    void userActsWhileTheCopyIsInParts_data();
    void userActsWhileTheCopyIsInParts();
    void quitRightAfterAnOpenLeavesTheBackup();
    void partOfARunCutShortGoesAtTheNextStart_data();
    void partOfARunCutShortGoesAtTheNextStart();
    void runCutShortWhileThePartIsMade_data();
    void runCutShortWhileThePartIsMade();
    void noteOfNoKnownFormRemovesNothing_data();
    void noteOfNoKnownFormRemovesNothing();
    void nextStartRemovesThePartOfAKilledRun();

private:
    MainWindow *window = nullptr;
    std::unique_ptr<vqtest::TempTitleDir> dir;
    QString todayCopy() const;
    bool reopenWithWriteAheadLog();
    bool openThroughTheWindow(const QString &path);
};

void TestTitleBackup::initTestCase()
{
    vq::loadPreferences();
    window = MainWindow::instance();
    QVERIFY(window);
}

void TestTitleBackup::init()
{
    dir.reset(new vqtest::TempTitleDir(QStringLiteral("kniha")));
    QVERIFY(vqtest::makeTitleFile(dir->titlePath(), QStringLiteral("Kniha"), 800, 600));
    vq::openTitle = new vq::VarnelFile(dir->titlePath());
    QVERIFY(vq::openTitle->isOpen());
    vq::titlecontext::setDocFolder(dir->path(), 0);
    QVERIFY(!MainWindow::isInWorkFolder());
}

void TestTitleBackup::cleanup()
{
    // The backup's last steps (the note of its part goes after the copy is
    // in place) end within the case that made it: the next case counts the
    // notes there are.
    VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("%1 of the open's work still waiting").arg(vq::AfterFirstPaint::waiting()));
    delete vq::openTitle;
    vq::openTitle = nullptr;
    vq::titlecontext::setDocFolder(QString(), 0);
    dir.reset();
}

QString TestTitleBackup::todayCopy() const
{
    return dir->filePath(dayPath(QStringLiteral("bak/@0/kniha.vq")));
}

// The title opened as File > Open opens it, with no title open before.
bool TestTitleBackup::openThroughTheWindow(const QString &path)
{
    delete vq::openTitle;
    vq::openTitle = nullptr;
    QString opened = path;
    return window->openTitleFile(opened, nullptr, 0, 0, false, QByteArray()) && vq::openTitle
        && vq::openTitle->fileName() == path;
}

// The title, closed, made one that keeps its commits in a write-ahead log,
// and opened again.
bool TestTitleBackup::reopenWithWriteAheadLog()
{
    delete vq::openTitle;
    vq::openTitle = nullptr;
    const vqtest::CliResult wal = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("PRAGMA journal_mode=WAL;"));
    if (!wal.ok || wal.out != QLatin1String("wal")) {
        qWarning() << "journal mode:" << wal.out << wal.err;
        return false;
    }
    vq::openTitle = new vq::VarnelFile(dir->titlePath());
    return vq::openTitle->isOpen();
}

void TestTitleBackup::oldDayFoldersGo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("goes");
    QTest::newRow("fifteen days old") << "@15" << true;
    QTest::newRow("old date") << "20000101" << true;
    QTest::newRow("fourteen days old") << "@14" << false;
    QTest::newRow("recent") << "@3" << false;
    QTest::newRow("year only") << "2019" << false;
    QTest::newRow("digit and letters") << "1_skola" << false;
    QTest::newRow("no such day") << "20190230" << false;
    QTest::newRow("nine digits") << "200001011" << false;
    QTest::newRow("date and more") << "20000101_stare" << false;
}

void TestTitleBackup::oldDayFoldersGo()
{
    QFETCH(QString, name);
    QFETCH(bool, goes);
    const QString folder = dir->filePath(QStringLiteral("bak/") + dayName(name));
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/kniha.vq"), "stara zaloha").isEmpty());
    QVERIFY(!vqtest::writeFileAt(folder + QStringLiteral("/pod/poznamka.txt"), "x").isEmpty());

    vqtest::ModalAnswerer answers;
    window->backupTitle();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));

    QCOMPARE(QFileInfo::exists(folder), !goes);
    if (!goes)
        QCOMPARE(listTree(folder), (QStringList{QStringLiteral("kniha.vq 12"), QStringLiteral("pod/"),
                                                QStringLiteral("pod/poznamka.txt 1")}));
    // Today's copy is made all the same.
    QCOMPARE(QFileInfo(todayCopy()).size(), QFileInfo(dir->titlePath()).size());
}

void TestTitleBackup::linksAreNotFollowed_data()
{
    QTest::addColumn<QString>("link");        // where in the title folder the link to outside lies
    QTest::addColumn<bool>("linkStays");
    QTest::addColumn<bool>("backupMade");
    QTest::newRow("bak itself") << "bak" << true << false;
    QTest::newRow("today's folder") << "bak/@0" << true << false;
    QTest::newRow("today's copy") << "bak/@0/kniha.vq" << true << false;
    QTest::newRow("old day folder") << "bak/20000101" << true << true;
    QTest::newRow("inside an old day folder") << "bak/@20/odkaz" << false << true;
}

void TestTitleBackup::linksAreNotFollowed()
{
    QFETCH(QString, link);
    QFETCH(bool, linkStays);
    QFETCH(bool, backupMade);
    // Outside: old day folders and a file, as a hostile title would point at.
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    for (const QString &file : {QStringLiteral("20000101/stara.vq"), dayPath(QStringLiteral("@15/stara.vq")),
                                QStringLiteral("kniha.vq")})
        QVERIFY(!vqtest::writeFileAt(outside.filePath(file), "cizi").isEmpty());
    const QStringList outsideBefore = listTree(outside.path());

    const QString linkPath = dir->filePath(dayPath(link));
    QVERIFY(QDir().mkpath(QFileInfo(linkPath).absolutePath()));
    const QString target = link.endsWith(QLatin1String(".vq")) ? outside.filePath(QStringLiteral("kniha.vq"))
                                                                : outside.path();
    QVERIFY(QFile::link(target, linkPath));

    vqtest::ModalAnswerer answers;
    window->backupTitle();

    QCOMPARE(listTree(outside.path()), outsideBefore);
    QCOMPARE(QFileInfo(linkPath).isSymLink(), linkStays);
    const QFileInfo copy(todayCopy());
    QCOMPARE(copy.isFile() && !copy.isSymLink() && copy.size() == QFileInfo(dir->titlePath()).size(),
             backupMade);
}

// sqlite3's answer to the SQL on the file.
static QString sqliteAnswer(const QString &file, const QString &sql)
{
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), {file, sql});
    if (!tool.waitForFinished(60000))
        return QStringLiteral("sqlite3 did not finish");
    return QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError()).trimmed();
}

void TestTitleBackup::copyHoldsTheSavedStateOnly()
{
    // Changes not yet saved, large enough that SQLite writes some of them
    // into the file before the commit: a copy of the file's bytes would
    // hold pages of them.
    QVERIFY(vqtest::execSql(QStringLiteral("PRAGMA cache_size=5")) >= 0);
    QVERIFY(vqtest::execSql(QStringLiteral("CREATE TABLE unsaved(x)")) >= 0);
    for (int i = 0; i < 300; ++i)
        QVERIFY(vqtest::execSql(QStringLiteral("INSERT INTO unsaved VALUES(?)"),
                                {QByteArray(4000, char('a' + i % 26))}) >= 0);

    // The title is closed without saving.
    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::No);
    QVERIFY(window->closeOpenTitle(nullptr));
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));

    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='unsaved'")),
             QStringLiteral("0"));
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM pages")), QStringLiteral("1"));
}

void TestTitleBackup::openingAnotherTitleCopiesTheFile_data()
{
    QTest::addColumn<int>("unsavedRows");
    QTest::addColumn<bool>("backupsOn");
    QTest::newRow("saved") << 0 << true;
    QTest::newRow("a few changes given up") << 3 << true;
    // So many that SQLite writes some of them into the file before a commit.
    QTest::newRow("changes in the file given up") << 300 << true;
    QTest::newRow("backups off") << 3 << false;
}

void TestTitleBackup::openingAnotherTitleCopiesTheFile()
{
    QFETCH(int, unsavedRows);
    QFETCH(bool, backupsOn);
    const auto back = interfaceBack();
    if (!backupsOn && !touchInterfaceWithoutBackups())
        QSKIP("the INI file turns backups on");
    // The title opened next: a copy of this one's saved file elsewhere.
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    QVERIFY(QFile::copy(dir->titlePath(), next.titlePath()));
    QVERIFY(vqtest::execSql(QStringLiteral("PRAGMA cache_size=5")) >= 0);
    for (int i = 0; i < unsavedRows; ++i)
        QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values(?, ?)"),
                                {QStringLiteral("k%1").arg(i), QString(4000, QChar('a' + i % 26))}) >= 0);

    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::No);
    // As File > Open opens it.
    QString path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    if (!backupsOn) {
        // Nothing is made beside the title, and the file is let go.
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("bak"))));
        const vqtest::CliResult free = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"));
        QVERIFY2(free.ok, qPrintable(free.out + free.err));
        return;
    }

    // The day's backup is the closed title's file as it was saved, byte for
    // byte.
    const QByteArray saved = vqtest::readFileAt(dir->titlePath());
    QVERIFY(!saved.isEmpty());
    QCOMPARE(vqtest::readFileAt(todayCopy()).size(), saved.size());
    QVERIFY(vqtest::readFileAt(todayCopy()) == saved);
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM preferences WHERE key LIKE 'k%'")),
             QStringLiteral("0"));
}

void TestTitleBackup::titleKeepsItsWriteLock_data()
{
    QTest::addColumn<bool>("writeAheadLog");
    QTest::addColumn<int>("unsavedRows");
    QTest::newRow("saved") << false << 0;
    // So many that SQLite writes some of them into the file before they are
    // given up.
    QTest::newRow("changes in the file given up") << false << 300;
    QTest::newRow("write-ahead log") << true << 0;
}

// The backup is made while the title stays open (a save under a new name,
// the quit): the title's write lock must survive it, or another program
// could write into the file under the open title.
void TestTitleBackup::titleKeepsItsWriteLock()
{
    QFETCH(bool, writeAheadLog);
    QFETCH(int, unsavedRows);
    if (writeAheadLog)
        QVERIFY(reopenWithWriteAheadLog());
    QVERIFY(vqtest::execSql(QStringLiteral("PRAGMA cache_size=5")) >= 0);
    for (int i = 0; i < unsavedRows; ++i)
        QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values(?, ?)"),
                                {QStringLiteral("u%1").arg(i), QString(4000, QChar('a' + i % 26))}) >= 0);
    if (unsavedRows > 0)
        QVERIFY(vq::openTitle->discardChangesBeforeClosing());

    vqtest::ModalAnswerer answers;
    window->backupTitle();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QVERIFY(QFileInfo(todayCopy()).isFile());

    const vqtest::CliResult other = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE;"));
    QVERIFY2(!other.ok && other.err.contains(QLatin1String("locked")), qPrintable(other.out + other.err));
    // And the title still saves through its own connection.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values('after', 'x')")) >= 0);
    vq::openTitle->save();
    QCOMPARE(vqtest::sqliteLines(dir->titlePath(), QStringLiteral("SELECT val FROM preferences WHERE key='after'")),
             QStringList{QStringLiteral("x")});
}

void TestTitleBackup::writeAheadLogTitleCopiesItsSavedState()
{
    QVERIFY(reopenWithWriteAheadLog());
    for (int i = 0; i < 20; ++i)
        QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values(?, ?)"),
                                {QStringLiteral("s%1").arg(i), QString(4000, QChar('a' + i % 26))}) >= 0);
    vq::openTitle->save();
    QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values('unsaved', 'x')")) >= 0);
    // The saved rows lie in the log only: the file's own bytes, copied by
    // another program, lack them.
    QTemporaryDir elsewhere;
    const QString fileAlone = elsewhere.filePath(QStringLiteral("alone.vq"));
    QCOMPARE(QProcess::execute(QStringLiteral("cp"), {dir->titlePath(), fileAlone}), 0);
    QCOMPARE(sqliteAnswer(fileAlone, QStringLiteral("SELECT count(*) FROM preferences WHERE key LIKE 's%'")),
             QStringLiteral("0"));

    vqtest::ModalAnswerer answers;
    window->backupTitle();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));

    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM preferences WHERE key LIKE 's%'")),
             QStringLiteral("20"));
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM preferences WHERE key='unsaved'")),
             QStringLiteral("0"));
    QVERIFY(!QFileInfo::exists(todayCopy() + QStringLiteral(".part")));
}

void TestTitleBackup::failedCopyIsReported_data()
{
    // What stands where the backup needs a folder or file of its own: a
    // file, or a folder (holding a file) where the name ends in "/".
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<bool>("earlierCopy");   // today's folder holds a copy already
    QTest::newRow("bak is a file") << "bak" << false;
    QTest::newRow("today's folder is a file") << "bak/@0" << false;
    QTest::newRow("the partial copy's name is a folder") << "bak/@0/kniha.vq.part/" << true;
}

void TestTitleBackup::failedCopyIsReported()
{
    QFETCH(QString, blocker);
    QFETCH(bool, earlierCopy);
    const QString path = dir->filePath(dayPath(blocker));
    if (blocker.endsWith(QLatin1Char('/')))
        QVERIFY(!vqtest::writeFileAt(path + QStringLiteral("poznamka.txt"), "x").isEmpty());
    else
        QVERIFY(!vqtest::writeFileAt(path, "cizi").isEmpty());
    if (earlierCopy)
        QVERIFY(!vqtest::writeFileAt(todayCopy(), "dnesni starsi kopie").isEmpty());
    const QStringList before = listTree(dir->path());

    vqtest::ModalAnswerer answers;
    window->backupTitle();

    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Záloha titulu"));
    QCOMPARE(answers.last().text, QStringLiteral("Zálohu souboru %1 se nepodařilo vytvořit.")
                                      .arg(QDir::toNativeSeparators(todayCopy())));
    // Nothing was changed or left behind: what stood there stays, and so
    // does the day's earlier copy.
    QCOMPARE(listTree(dir->path()), before);
}

void TestTitleBackup::fullDiskKeepsTheDaysEarlierCopy()
{
    vqtest::SmallDisk disk(dir->filePath(QStringLiteral("bak")), 1024 * 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.refusal()));
    QVERIFY(!vqtest::writeFileAt(todayCopy(), "dnesni starsi kopie").isEmpty());
    QVERIFY(disk.fill());

    vqtest::ModalAnswerer answers;
    window->backupTitle();
    QVERIFY2(answers.sawText(QStringLiteral("Zálohu souboru")), qPrintable(answers.last().text));
    QCOMPARE(vqtest::readFileAt(todayCopy()), QByteArray("dnesni starsi kopie"));
    QVERIFY(!QFileInfo::exists(todayCopy() + QStringLiteral(".part")));

    // With room again, the next backup replaces it.
    QVERIFY(disk.freeSpace());
    answers.clear();
    window->backupTitle();
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM pages")), QStringLiteral("1"));
}

void TestTitleBackup::openingAnotherTitleCopiesAfterThePaint_data()
{
    QTest::addColumn<int>("unsavedRows");
    // What stands in the backup's way: a folder where the partial copy goes
    // or a file where "bak" is (the copy fails and is told once the page is
    // painted), a link where "bak" is (nothing is made, nor told).
    QTest::addColumn<QString>("blocker");
    QTest::newRow("saved") << 0 << QString();
    // So many that SQLite writes some of them into the file before a commit.
    QTest::newRow("changes in the file given up") << 300 << QString();
    QTest::newRow("the copy fails") << 0 << "part folder";
    QTest::newRow("today's folder cannot be made") << 0 << "bak file";
    QTest::newRow("a link where the backups go") << 0 << "bak link";
    // Nothing to copy: nothing is made, nor told, and the connection goes.
    QTest::newRow("backups off") << 300 << "backups off";
}

void TestTitleBackup::openingAnotherTitleCopiesAfterThePaint()
{
    QFETCH(int, unsavedRows);
    QFETCH(QString, blocker);
    const bool copyFails = blocker == QLatin1String("part folder") || blocker == QLatin1String("bak file");
    const bool backupsOff = blocker == QLatin1String("backups off");
    const auto back = interfaceBack();
    if (backupsOff && !touchInterfaceWithoutBackups())
        QSKIP("the INI file turns backups on");
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    QVERIFY(QFile::copy(dir->titlePath(), next.titlePath()));
    QVERIFY(openThroughTheWindow(dir->titlePath()));
    const QByteArray saved = vqtest::readFileAt(dir->titlePath());
    QVERIFY(!saved.isEmpty());
    QVERIFY(vqtest::execSql(QStringLiteral("PRAGMA cache_size=5")) >= 0);
    for (int i = 0; i < unsavedRows; ++i)
        QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values(?, ?)"),
                                {QStringLiteral("k%1").arg(i), QString(4000, QChar('a' + i % 26))}) >= 0);
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    if (blocker == QLatin1String("part folder"))
        QVERIFY(!vqtest::writeFileAt(todayCopy() + QStringLiteral(".part/poznamka.txt"), "x").isEmpty());
    else if (blocker == QLatin1String("bak file"))
        QVERIFY(!vqtest::writeFileAt(dir->filePath(QStringLiteral("bak")), "cizi").isEmpty());
    else if (blocker == QLatin1String("bak link"))
        QVERIFY(QFile::link(outside.path(), dir->filePath(QStringLiteral("bak"))));
    const QStringList outsideBefore = listTree(outside.path());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PaintWatch paints(window->view()->viewport(), todayCopy());

    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::No);
    QString path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    // The copy waits for the new page, and meanwhile nobody can write into
    // the closed title's file.
    QVERIFY(!QFileInfo::exists(todayCopy()));
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
    if (!backupsOff) {
        const vqtest::CliResult meanwhile = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE;"));
        QVERIFY2(!meanwhile.ok && meanwhile.err.contains(QLatin1String("locked")),
                 qPrintable(meanwhile.out + meanwhile.err));
    }

    if (backupsOff) {
        VQ_WAIT_VERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")).ok,
                       QStringLiteral("%1 paints").arg(paints.fileAtPaints.size()));
        VQ_WAIT_VERIFY(!paints.fileAtPaints.isEmpty(), QStringLiteral("no paint"));
        VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                       QStringLiteral("%1 of the open's work still waiting").arg(vq::AfterFirstPaint::waiting()));
        QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
        QVERIFY(!QFileInfo::exists(dir->filePath(QStringLiteral("bak"))));
    } else if (copyFails) {
        VQ_WAIT_VERIFY(answers.sawText(QStringLiteral("Zálohu")), QStringLiteral("%1 paints, last box: %2")
                                                                      .arg(paints.fileAtPaints.size())
                                                                      .arg(answers.last().text));
        QCOMPARE(answers.last().title, QStringLiteral("Záloha titulu"));
        QCOMPARE(answers.last().text, QStringLiteral("Zálohu souboru %1 se nepodařilo vytvořit.")
                                          .arg(QDir::toNativeSeparators(todayCopy())));
        QVERIFY(!paints.fileAtPaints.isEmpty());
        QVERIFY(!QFileInfo::exists(todayCopy()));
    } else if (blocker == QLatin1String("bak link")) {
        // The connection goes once the page is painted, with nothing made
        // through the link.
        VQ_WAIT_VERIFY(vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;")).ok,
                       QStringLiteral("%1 paints").arg(paints.fileAtPaints.size()));
        QVERIFY(!paints.fileAtPaints.isEmpty());
        QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
        QCOMPARE(listTree(outside.path()), outsideBefore);
        QVERIFY(QFileInfo(dir->filePath(QStringLiteral("bak"))).isSymLink());
    } else {
        VQ_WAIT_VERIFY(QFileInfo::exists(todayCopy()), QStringLiteral("%1 paints").arg(paints.fileAtPaints.size()));
        // The new page was painted before the copy was there.
        QVERIFY(!paints.fileAtPaints.isEmpty());
        QVERIFY(!paints.fileAtPaints.first());
        QVERIFY(vqtest::readFileAt(todayCopy()) == saved);
        QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM preferences WHERE key LIKE 'k%'")),
                 QStringLiteral("0"));
    }
    // The closed title's connection goes in the window's next turns after
    // its copy is placed.
    vqtest::CliResult after;
    VQ_WAIT_VERIFY((after = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"))).ok,
                   after.out + after.err);
    window->hide();
}

void TestTitleBackup::anotherProgramBeforeTheCopy_data()
{
    // A descriptor of the closed title's file closed in this process after
    // the close (here: its bytes read): the process lost the file's write
    // lock then, SQLite unaware.
    QTest::addColumn<bool>("lockLost");
    // What the other program does with the rows it writes: commits them
    // before the new page is painted, or still holds them, unfinished,
    // when the copy begins.
    QTest::addColumn<bool>("commits");
    QTest::newRow("the lock kept") << false << false;
    QTest::newRow("the lock lost, rows committed") << true << true;
    QTest::newRow("the lock lost, rows unfinished") << true << false;
}

// Another program writes into the closed title's file after the close,
// before its copy is made once the next page is painted: it is refused
// while the closed title holds the write lock; otherwise the copy is still
// one saved state of the file, never rows being written, and the user is
// told nothing, the next title staying writable.
void TestTitleBackup::anotherProgramBeforeTheCopy()
{
    QFETCH(bool, lockLost);
    QFETCH(bool, commits);
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    QVERIFY(QFile::copy(dir->titlePath(), next.titlePath()));
    delete vq::openTitle;
    vq::openTitle = nullptr;
    const QByteArray saved = vqtest::readFileAt(dir->titlePath());
    QVERIFY(!saved.isEmpty());
    QVERIFY(openThroughTheWindow(dir->titlePath()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    vqtest::ModalAnswerer answers;
    QString path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    // No event has run since the close: the copy has not begun.
    QVERIFY(!QFileInfo::exists(todayCopy()));
    if (lockLost)
        QCOMPARE(vqtest::readFileAt(dir->titlePath()), saved);
    OtherWriter writer(dir->titlePath(), commits);
    const OtherWriter::State taken = writer.waitTaken();
    if (lockLost)
        QCOMPARE(taken, commits ? OtherWriter::State::Committed : OtherWriter::State::Holding);
    else
        QCOMPARE(taken, OtherWriter::State::Refused);

    VQ_WAIT_VERIFY(QFileInfo::exists(todayCopy()) && vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("copy there: %1, writer %2")
                       .arg(QFileInfo::exists(todayCopy()))
                       .arg(int(writer.current())));
    const QByteArray copy = vqtest::readFileAt(todayCopy());
    QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    if (commits) {
        QVERIFY(copy == vqtest::readFileAt(dir->titlePath()));
        QCOMPARE(sqliteAnswer(todayCopy(), QStringLiteral("SELECT count(*) FROM other_program")),
                 QStringLiteral("300"));
    } else {
        QVERIFY(copy == saved);
    }
    // The other program and the closed title's connection let go.
    vqtest::CliResult after;
    VQ_WAIT_VERIFY((after = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"))).ok,
                   after.out + after.err);
    QVERIFY(commits || vqtest::readFileAt(dir->titlePath()) == saved);
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    QVERIFY(!vq::openTitle->isReadOnly());
    QVERIFY(vq::titlecontext::titleWritable());
    window->hide();
}

void TestTitleBackup::nextOpenBeforeThePaintMakesTheCopy()
{
    vqtest::TempTitleDir second(QStringLiteral("druhy"));
    vqtest::TempTitleDir third(QStringLiteral("treti"));
    QVERIFY(QFile::copy(dir->titlePath(), second.titlePath()));
    QVERIFY(QFile::copy(dir->titlePath(), third.titlePath()));
    QVERIFY(openThroughTheWindow(dir->titlePath()));
    const QByteArray saved = vqtest::readFileAt(dir->titlePath());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    vqtest::ModalAnswerer answers;
    QString path = second.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY(!QFileInfo::exists(todayCopy()));
    // The next open comes before any event ran: the first title's copy is
    // made by it, the second title's waits for the third one's page.
    path = third.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
    QVERIFY(vqtest::readFileAt(todayCopy()) == saved);
    const QString secondCopy = second.filePath(dayPath(QStringLiteral("bak/@0/druhy.vq")));
    QVERIFY(!QFileInfo::exists(secondCopy));
    VQ_WAIT_VERIFY(QFileInfo::exists(secondCopy), QStringLiteral("no copy of the second title"));
    QCOMPARE(sqliteAnswer(secondCopy, QStringLiteral("SELECT count(*) FROM pages")), QStringLiteral("1"));
    window->hide();
}

void TestTitleBackup::leftoversGoAfterThePaint_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("the page painted") << QString();
    QTest::newRow("pending files asked for first") << QStringLiteral("asked");
    QTest::newRow("another title opened first") << QStringLiteral("closed");
}

// A file that an upgrade of the title dropped, noted by a run that ended
// before its save was settled, goes at the next open through the window:
// once the new page is painted, or before whatever asks for the title's
// pending files or closes it.
void TestTitleBackup::leftoversGoAfterThePaint()
{
    QFETCH(QString, before);
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    vqtest::TempTitleDir third(QStringLiteral("treti"));
    QVERIFY(QFile::copy(dir->titlePath(), next.titlePath()));
    QVERIFY(QFile::copy(dir->titlePath(), third.titlePath()));
    const QString folder = QFileInfo(next.titlePath()).absolutePath() + QLatin1Char('/');
    const QString dropped = vqtest::writeFileAt(folder + QStringLiteral("images/stary.png"), "stary");
    QVERIFY(!dropped.isEmpty());
    {
        vq::TitlePendingFiles noted(next.titlePath());
        QVERIFY(noted.addUpgrade(folder, {QStringLiteral("images/stary.png")}, {}, {}, QString(), QString()));
        QVERIFY(!noted.isEmpty());
    }
    const QString record = vq::TitlePendingFiles::recordPath(next.titlePath());
    QVERIFY(QFileInfo::exists(record));
    QVERIFY(openThroughTheWindow(dir->titlePath()));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    PaintWatch paints(window->view()->viewport(), dropped);

    vqtest::ModalAnswerer answers;
    QString path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    QVERIFY(paints.fileAtPaints.isEmpty());
    if (before == QLatin1String("asked")) {
        // The list handed out holds what the cut run noted, taken up.
        vq::TitlePendingFiles *pending = vq::openTitle->pendingFiles();
        QVERIFY(pending);
        QVERIFY(pending->isSettling() || !QFileInfo::exists(dropped));
        QVERIFY(paints.fileAtPaints.isEmpty());
    } else if (before == QLatin1String("closed")) {
        path = third.titlePath();
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY(paints.fileAtPaints.isEmpty());
        QVERIFY(!QFileInfo::exists(dropped));
        QVERIFY(!QFileInfo::exists(record));
    } else {
        // Nothing of it is looked at before the page is painted.
        QVERIFY(QFileInfo::exists(dropped));
        VQ_WAIT_VERIFY(!paints.fileAtPaints.isEmpty(), QStringLiteral("no paint"));
        QVERIFY(paints.fileAtPaints.first());
    }
    VQ_WAIT_VERIFY(!QFileInfo::exists(dropped) && !QFileInfo::exists(record),
                   QStringLiteral("%1 paints; the file there: %2, its note there: %3")
                       .arg(paints.fileAtPaints.size())
                       .arg(QFileInfo::exists(dropped))
                       .arg(QFileInfo::exists(record)));
    // The closed titles' copies, made after the paint, are not left waiting.
    const QString nextCopy = next.filePath(dayPath(QStringLiteral("bak/@0/dalsi.vq")));
    VQ_WAIT_VERIFY(QFileInfo::exists(todayCopy()) && (before != QLatin1String("closed") || QFileInfo::exists(nextCopy)),
                   QStringLiteral("no copy of a closed title"));
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    window->hide();
}

void TestTitleBackup::quitRightAfterAnOpenLeavesTheBackup()
{
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    QVERIFY(QFile::copy(dir->titlePath(), next.titlePath()));
    QVERIFY(openThroughTheWindow(dir->titlePath()));
    const QByteArray saved = vqtest::readFileAt(dir->titlePath());
    const QStringList notesBefore = partNotes();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    vqtest::ModalAnswerer answers;
    QString path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY(!QFileInfo::exists(todayCopy()));
    // No event runs between the open and the quit: the page is not painted.
    QVERIFY(window->quitApplication(1));
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
    QVERIFY(vqtest::readFileAt(todayCopy()) == saved);
    QVERIFY(!QFileInfo::exists(todayCopy() + QStringLiteral(".part")));
    QCOMPARE(partNotes(), notesBefore);
    const vqtest::CliResult after = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"));
    QVERIFY2(after.ok, qPrintable(after.out + after.err));
}

void TestTitleBackup::userActsWhileTheCopyIsInParts_data()
{
    QTest::addColumn<QString>("act");
    // How far the copy has come: its partial file made (its note being
    // written meanwhile), some chunks of it written, all of them written
    // and the file not yet in its place.
    QTest::addColumn<QString>("stage");
    for (const char *stage : {"part made", "in chunks", "written"}) {
        QTest::addRow("another title opened, %s", stage) << QStringLiteral("open") << QString::fromLatin1(stage);
        QTest::addRow("the title shown saved, %s", stage) << QStringLiteral("save") << QString::fromLatin1(stage);
    }
}

// The closed title's copy goes a chunk at a time between the window's
// input, after its partial file was made and noted; whatever the user does
// meanwhile, the copy that comes to its place is the saved title whole, no
// partial file nor note of one stays, and the closed title is let go.
void TestTitleBackup::userActsWhileTheCopyIsInParts()
{
    QFETCH(QString, act);
    QFETCH(QString, stage);
    const QStringList notesBefore = partNotes();
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    vqtest::TempTitleDir third(QStringLiteral("treti"));
    QVERIFY(QFile::copy(dir->titlePath(), next.titlePath()));
    QVERIFY(QFile::copy(dir->titlePath(), third.titlePath()));
    QVERIFY(openThroughTheWindow(dir->titlePath()));
    // Bytes for several chunks of the copy, saved.
    QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values(?, ?)"),
                            {QStringLiteral("velky"), QString(3 << 20, QLatin1Char('v'))})
            >= 0);
    vq::openTitle->save();
    const QByteArray saved = vqtest::readFileAt(dir->titlePath());
    QVERIFY(saved.size() > 3 << 20);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    vqtest::ModalAnswerer answers;
    QString path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    // Pass by pass until the copy has come so far and is not over.
    const QString part = todayCopy() + QStringLiteral(".part");
    const auto written = [&] { return QFileInfo::exists(part) ? QFileInfo(part).size() : qint64(-1); };
    QVERIFY2(vqtest::waitPassByPass([&] {
                 if (QFileInfo::exists(todayCopy()))
                     return true;
                 if (stage == QLatin1String("part made"))
                     return written() >= 0;
                 if (stage == QLatin1String("in chunks"))
                     return written() > 0;
                 return written() == saved.size();
             }),
             "the copy did not come so far");
    QVERIFY2(!QFileInfo::exists(todayCopy()), qPrintable(stage));
    if (stage == QLatin1String("part made"))
        QCOMPARE(written(), qint64(0));
    else if (stage == QLatin1String("in chunks"))
        QVERIFY(written() < saved.size());
    else
        QCOMPARE(written(), qint64(saved.size()));
    if (act == QLatin1String("save")) {
        QVERIFY(vqtest::execSql(QStringLiteral("insert into preferences(key, val) values('po', 'x')")) >= 0);
        window->on_actionSave_triggered();
        QCOMPARE(sqliteAnswer(next.titlePath(), QStringLiteral("SELECT count(*) FROM preferences WHERE key = 'po'")),
                 QStringLiteral("1"));
    } else {
        path = third.titlePath();
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QCOMPARE(vq::openTitle->fileName(), third.titlePath());
        // The next open ends the copy at once, as the quit does.
        QVERIFY(QFileInfo::exists(todayCopy()));
    }
    VQ_WAIT_VERIFY(QFileInfo::exists(todayCopy()) && vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("copy there: %1, %2 waiting")
                       .arg(QFileInfo::exists(todayCopy()))
                       .arg(vq::AfterFirstPaint::waiting()));
    QVERIFY(vqtest::readFileAt(todayCopy()) == saved);
    QVERIFY(!QFileInfo::exists(part));
    QCOMPARE(partNotes(), notesBefore);
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
    const vqtest::CliResult after = vqtest::sqliteCli(dir->titlePath(), QStringLiteral("BEGIN IMMEDIATE; ROLLBACK;"));
    QVERIFY2(after.ok, qPrintable(after.out + after.err));
    window->hide();
}

void TestTitleBackup::partOfARunCutShortGoesAtTheNextStart_data()
{
    // What becomes of the run and of its part before the next start looks.
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("goes");
    QTest::newRow("the run is killed") << "killed" << true;
    QTest::newRow("the run still copies") << "running" << false;
    QTest::newRow("another file took the part's name") << "replaced" << false;
    QTest::newRow("a link took the day folder's name") << "day linked" << false;
}

void TestTitleBackup::partOfARunCutShortGoesAtTheNextStart()
{
    QFETCH(QString, after);
    QFETCH(bool, goes);
    const QString day = dir->filePath(dayPath(QStringLiteral("bak/@0")));
    const QString part = day + QStringLiteral("/kniha.vq.part");
    const QStringList notesBefore = partNotes();
    BackupRun run;
    QVERIFY(run.start(dir->path()));
    QCOMPARE(QFileInfo(part).size(), qint64(2 * 1024 * 1024));
    QCOMPARE(partNotes().size(), notesBefore.size() + 1);
    // A partial file of the same form that the program did not make.
    const QString foreign = day + QStringLiteral("/jiny.vq.part");
    {
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("cizi") == 4);
    }
    QString moved;
    if (after != QLatin1String("running"))
        run.kill();
    if (after == QLatin1String("replaced")) {
        QVERIFY(QFile::remove(part));
        QFile file(part);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("novy") == 4);
    } else if (after == QLatin1String("day linked")) {
        moved = dir->filePath(QStringLiteral("bak/presunuto"));
        QVERIFY(QDir().rename(day, moved));
        QVERIFY(QFile::link(moved, day));
    }

    const QStringList removed = vq::TitleBackupPart::removeEndedRunParts();
    QCOMPARE(removed, goes ? QStringList{QDir::cleanPath(part)} : QStringList());
    QCOMPARE(QFileInfo::exists(part), !goes);
    QVERIFY(QFileInfo::exists(foreign));
    if (!moved.isEmpty())
        QVERIFY(QFileInfo::exists(moved + QStringLiteral("/kniha.vq.part")));
    // The note goes with the part, or once it names nothing of the
    // program's; a run that still copies keeps it.
    QCOMPARE(partNotes().size(), notesBefore.size() + (after == QLatin1String("running") ? 1 : 0));
    if (after == QLatin1String("running")) {
        run.kill();
        QCOMPARE(vq::TitleBackupPart::removeEndedRunParts(), QStringList{QDir::cleanPath(part)});
        QVERIFY(!QFileInfo::exists(part));
        QCOMPARE(partNotes(), notesBefore);
    }
}

void TestTitleBackup::runCutShortWhileThePartIsMade_data()
{
    // How many steps of the making the run has come through: the part made
    // and locked; its note's text made; the note written; its bytes set out
    // to the disk; the note on the disk.
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("killed");
    QTest::addColumn<bool>("noted");
    QTest::newRow("killed with the part made") << 1 << true << false;
    QTest::newRow("killed with its note's text made") << 2 << true << false;
    QTest::newRow("killed with its note written") << 3 << true << true;
    QTest::newRow("killed with its note set out to the disk") << 4 << true << true;
    QTest::newRow("killed with its note on the disk") << 5 << true << true;
    QTest::newRow("still at its note") << 3 << false << true;
}

// A part a run cut short left while it was being made goes at the next start
// once its note was written; a part not noted yet stays, as does the part
// of a run still going.
void TestTitleBackup::runCutShortWhileThePartIsMade()
{
    QFETCH(int, steps);
    QFETCH(bool, killed);
    QFETCH(bool, noted);
    const QString part = dir->filePath(dayPath(QStringLiteral("bak/@0/kniha.vq.part")));
    const QStringList notesBefore = partNotes();
    BackupRun run;
    QVERIFY(run.start(dir->path(), steps));
    QCOMPARE(QFileInfo(part).size(), qint64(0));
    QCOMPARE(partNotes().size(), notesBefore.size() + (noted ? 1 : 0));
    if (killed)
        run.kill();

    const bool goes = killed && noted;
    QCOMPARE(vq::TitleBackupPart::removeEndedRunParts(), goes ? QStringList{QDir::cleanPath(part)} : QStringList());
    QCOMPARE(QFileInfo::exists(part), !goes);
    QCOMPARE(partNotes().size(), notesBefore.size() + (noted && !killed ? 1 : 0));
    if (!killed) {
        run.kill();
        QCOMPARE(vq::TitleBackupPart::removeEndedRunParts(), QStringList{QDir::cleanPath(part)});
        QCOMPARE(partNotes(), notesBefore);
    }
}

void TestTitleBackup::noteOfNoKnownFormRemovesNothing_data()
{
    // Where the note of a killed run's part is cut off (its text up to the
    // first place the mark is found, the mark kept as far as the offset
    // after it; an empty mark: the whole text less the offset from its end)
    // and how long ago it was last written.
    QTest::addColumn<QByteArray>("mark");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("hoursAgo");
    QTest::addColumn<bool>("whole");
    for (int hours : {0, 2}) {
        const QByteArray age = hours ? ", two hours old" : ", new";
        QTest::addRow("emptied%s", age.constData()) << QByteArray("folvex") << 0 << hours << false;
        QTest::addRow("cut after its head%s", age.constData()) << QByteArray("\nfolder") << 1 << hours << false;
        QTest::addRow("cut in the folder's path%s", age.constData()) << QByteArray("folder\t") << 10 << hours << false;
        QTest::addRow("cut in the part's identity%s", age.constData()) << QByteArray("\tf:") << 4 << hours << false;
        QTest::addRow("cut in its process number%s", age.constData()) << QByteArray("pid\t") << 5 << hours << false;
        QTest::addRow("cut before its last line's end%s", age.constData()) << QByteArray() << 1 << hours << false;
    }
    QTest::newRow("whole, two hours old") << QByteArray() << 0 << 2 << true;
}

// A note a run cut short left whole names the part it made, which goes; a
// note cut off names nothing: the part stays, and the note goes once it is
// so old that no running copy of the program can be writing it still.
void TestTitleBackup::noteOfNoKnownFormRemovesNothing()
{
    QFETCH(QByteArray, mark);
    QFETCH(int, offset);
    QFETCH(int, hoursAgo);
    QFETCH(bool, whole);
    const QString part = dir->filePath(dayPath(QStringLiteral("bak/@0/kniha.vq.part")));
    const QStringList notesBefore = partNotes();
    {
        BackupRun run;
        QVERIFY(run.start(dir->path()));
        run.kill();
    }
    QStringList added = partNotes();
    for (const QString &note : notesBefore)
        added.removeOne(note);
    QCOMPARE(added.size(), 1);
    QFile note(vq::userStateFolder(QStringLiteral("backup-parts")) + QLatin1Char('/') + added.first());
    QVERIFY(note.open(QIODevice::ReadWrite));
    const QByteArray text = note.readAll();
    const int at = mark.isEmpty() ? text.size() - offset : text.indexOf(mark) + offset;
    QVERIFY2(at >= 0 && at <= text.size() && text.indexOf(mark) >= 0, text.constData());
    QVERIFY(note.resize(at));
    QVERIFY(note.setFileTime(QDateTime::currentDateTime().addSecs(-3600 * hoursAgo), QFileDevice::FileModificationTime));
    note.close();

    QCOMPARE(vq::TitleBackupPart::removeEndedRunParts(), whole ? QStringList{QDir::cleanPath(part)} : QStringList());
    QCOMPARE(QFileInfo::exists(part), !whole);
    QCOMPARE(note.exists(), !whole && hoursAgo == 0);
    note.remove();
    QCOMPARE(partNotes(), notesBefore);
}

void TestTitleBackup::nextStartRemovesThePartOfAKilledRun()
{
    const QString part = dir->filePath(dayPath(QStringLiteral("bak/@0/kniha.vq.part")));
    const QString foreign = dir->filePath(dayPath(QStringLiteral("bak/@0/jiny.vq.part")));
    {
        BackupRun run;
        QVERIFY(run.start(dir->path()));
        run.kill();
    }
    QVERIFY(QFileInfo::exists(part));
    {
        QFile file(foreign);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("cizi") == 4);
    }
    delete vq::openTitle;
    vq::openTitle = nullptr;
    // The program started again on the title.
    const QString program = qEnvironmentVariable("FOLVEX_BUILD_DIR") + QStringLiteral("/src/folvex");
    QVERIFY2(QFile::exists(program), qPrintable(program));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, {QStringLiteral("-d"), dir->titlePath()});
    QVERIFY(process.waitForStarted(vqtest::waitMs));
    // The sweep removes the part, then its note: the program is stopped
    // only once both have gone.
    VQ_WAIT_VERIFY((!QFileInfo::exists(part) && partNotes().isEmpty()) || process.state() != QProcess::Running,
                   QStringLiteral("%1 %2, notes %3")
                       .arg(part, QFileInfo::exists(part) ? QStringLiteral("still there") : QStringLiteral("gone"),
                            partNotes().join(QLatin1Char(' '))));
    const bool running = process.state() == QProcess::Running;
    process.kill();
    process.waitForFinished(vqtest::waitMs);
    QVERIFY2(running, "the program ended");
    QVERIFY(!QFileInfo::exists(part));
    QVERIFY(partNotes().isEmpty());
    QVERIFY(QFileInfo::exists(foreign));
    // The title's own backup leaves no part and no note.
    vq::openTitle = new vq::VarnelFile(dir->titlePath());
    QVERIFY(vq::openTitle->isOpen());
    window->backupTitle();
    QVERIFY(QFileInfo::exists(todayCopy()));
    QVERIFY(!QFileInfo::exists(part));
    QVERIFY(partNotes().isEmpty());
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], partChildSwitch) == 0)
        return runBackupPartChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestTitleBackup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_titlebackup.moc"
