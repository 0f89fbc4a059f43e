// What a title reports reaches its caller without any window: why it is
// read-only, why it could not be opened, the signals of its writable and
// unsaved state, and the failed reads that the readers turn into "no row".
// The title shows nothing itself: with no watcher no box comes, with the
// program's watcher the same texts come as message boxes.

#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "SmallDisk.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "WritesRefused.h"

#include "app/PrefStore.h"
#include "mainwindow/TitleReports.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleOpenCheck.h"
#include "titledb/VarnelFile.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

#include <sys/statvfs.h>

using Cause = vq::VarnelFile::ReadOnlyCause;
using Notice = vq::VarnelFile::Notice;
// Declared at global scope because the macro specialises a Qt template, and needed so that
// QTest::addColumn and QFETCH can carry a Cause as a column of the data table.
Q_DECLARE_METATYPE(Cause)

namespace {

// The title lives only inside this function, so its file is closed again before the caller opens
// or locks it. An empty string means the title could not be made, so every caller checks for it
// first.
QString makeTitle(const QString &path)
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Hlášení");
    doc.width = 800;
    doc.height = 600;
    vq::VarnelFile title(path, doc);
    return title.isOpen() ? path : QString();
}

// What the watched titles emitted, in order, as short words.
QStringList heard;

// The messages of the title database's logging category.
QStringList titleDbLog;
// Holds what qInstallMessageHandler returned. The handler below calls it without a null check, so
// that handler may be installed only together with filling this pointer.
QtMessageHandler earlierHandler = nullptr;

void titleDbLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Messages of other categories are left out, so an unrelated warning from Qt cannot spoil a
    // comparison of the whole list.
    if (context.category && qstrcmp(context.category, "folvex.titledb") == 0)
        titleDbLog << message;
    // Passing every message on keeps QTest's own handler at work. Without this call an expected
    // message would never reach QTest::ignoreMessage and the test would fail.
    earlierHandler(type, context, message);
}

// The words are compared literally with the data tables, so rewording one here means changing the
// rows that expect it. A value outside the switch gives a null string.
QString noticeWord(Notice notice)
{
    switch (notice) {
    case Notice::OpenFailed:
        return QStringLiteral("open failed");
    case Notice::OpenedReadOnly:
        return QStringLiteral("opened read-only");
    case Notice::ChangeRefused:
        return QStringLiteral("change refused");
    case Notice::EditingStopped:
        return QStringLiteral("editing stopped");
    case Notice::ChangesLost:
        return QStringLiteral("changes lost");
    case Notice::TitleDamaged:
        return QStringLiteral("title damaged");
    case Notice::SaveFailed:
        return QStringLiteral("save failed");
    case Notice::WriteKept:
        return QStringLiteral("write kept");
    case Notice::OwnerRefused:
        return QStringLiteral("owner refused");
    case Notice::OwnerNotice:
        return QStringLiteral("owner notice");
    case Notice::UpgradeFailed:
        return QStringLiteral("upgrade failed");
    }
    return QString();
}

// The program's watcher, and a record of every signal besides.
void recordingWatcher(vq::VarnelFile &title)
{
    vq::TitleReports::watch(title);
    // The title is both sender and context, so the connection ends with it. The lambdas touch only
    // the file-wide list, never the title, which may be in the middle of its constructor or
    // destructor when they run.
    QObject::connect(&title, &vq::VarnelFile::noticeReady, &title,
                     [](Notice notice, const QString &) { heard << noticeWord(notice); });
    QObject::connect(&title, &vq::VarnelFile::writableChanged, &title,
                     [](bool writable) { heard << (writable ? QStringLiteral("writable") : QStringLiteral("read-only")); });
    // The word carries no state, so a title that gains unsaved changes and one that loses them
    // leave the same entry. The tests can tell them apart only by position in the list.
    QObject::connect(&title, &vq::VarnelFile::unsavedChangesChanged, &title,
                     [] { heard << QStringLiteral("unsaved changed"); });
    QObject::connect(&title, &vq::VarnelFile::fileClosing, &title, [] { heard << QStringLiteral("closing"); });
}

} // namespace

// The tests share process-wide state: the watcher, the preferences, the title's writable flag and
// the message handler. Each test that swaps the watcher or the handler puts it back through a
// ScopeExit, because a failed QVERIFY returns from the middle of the function.
class TestTitleReports : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before every test function and again before every data row, so words heard
    // in one row cannot leak into the next.
    void init()
    {
        vq::prefs.autoSavePeriod = 0;
        vq::titlecontext::homeMode = 0;
        heard.clear();
    }

    // The fault picks the set-up in the test; the number pins the value of readOnlyReason() for
    // each cause. Zero is missing here because it belongs to the writable title, tested in
    // writableTitleHasNoCause.
    void readOnlyCauseAndNotice_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Cause>("cause");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("noticePart");
        QTest::newRow("held by another program") << "held" << Cause::HeldElsewhere << 1
                                                 << "má právě otevřený jiná spuštěná kopie programu";
        QTest::newRow("file cannot be written") << "unwritable" << Cause::NotWritable << 2
                                                << "nelze otevřít pro zápis";
        QTest::newRow("full disk") << "full" << Cause::DiskFull << 3 << "je plný";
        QTest::newRow("write refused") << "refused" << Cause::WriteFailed << 4 << "se nepodařilo zapsat";
    }

    void readOnlyCauseAndNotice()
    {
        QFETCH(QString, fault);
        QFETCH(Cause, cause);
        QFETCH(int, number);
        QFETCH(QString, noticePart);

        // Declared before the disk, the lock holder and the unwritable file, so it is destroyed
        // after them and they still find their folder when they clean up.
        QTemporaryDir outside;
        QVERIFY(outside.isValid());
        const QString folder = outside.filePath(QStringLiteral("titul"));
        std::unique_ptr<vqtest::SmallDisk> disk;
        if (fault == QLatin1String("full")) {
            disk.reset(new vqtest::SmallDisk(folder, 2 * 1024 * 1024));
            if (!disk->isMounted())
                QSKIP(qPrintable(disk->refusal()));
        } else {
            QVERIFY(QDir().mkpath(folder));
        }
        // The title is made while the folder is still healthy and the fault is applied only
        // afterwards. The other way round, the making itself would fail and no existing title
        // would be left to open read-only.
        const QString path = makeTitle(folder + QStringLiteral("/t.vq"));
        QVERIFY(!path.isEmpty());

        // Both guards are declared outside the branches so that the fault lasts through both opens
        // below, not just to the end of the branch that makes it.
        vqtest::SqliteLockHolder holder;
        std::unique_ptr<vqtest::UnwritableFile> unwritable;
        if (fault == QLatin1String("held")) {
            QString seen;
            // BEGIN IMMEDIATE takes SQLite's write lock but still lets others read, so the title
            // can open, only not for writing.
            QVERIFY2(holder.hold(path, QStringLiteral("BEGIN IMMEDIATE;"), 60000, &seen), qPrintable(seen));
        } else if (fault == QLatin1String("unwritable")) {
            unwritable.reset(new vqtest::UnwritableFile(path));
            if (!unwritable->isMade())
                QSKIP("cannot make the title file unwritable here");
        } else if (fault == QLatin1String("full")) {
            QVERIFY(disk->fill());
        }
        // The refused writes last only for the open: the test's own output
        // must still be written.
        auto open = [&fault](const QString &file) {
            std::unique_ptr<vqtest::WritesRefused> refused;
            if (fault == QLatin1String("refused"))
                refused.reset(new vqtest::WritesRefused);
            // The return value is built before the local guard is destroyed, so the refusal covers
            // the whole constructor and ends as the lambda returns. The title has decided to be
            // read-only by then and stays so.
            return std::make_unique<vq::VarnelFile>(file);
        };

        vqtest::ModalAnswerer answerer;
        QString notice;
        {
            // Nobody watching: the title reports only to its caller.
            vq::VarnelFile::setWatcher(nullptr);
            // Declared before the title, so the title is destroyed first and even its closing runs
            // with no watcher set.
            const vqtest::ScopeExit rewatch([] { vq::VarnelFile::setWatcher(&vq::TitleReports::watch); });
            const std::unique_ptr<vq::VarnelFile> title = open(path);
            QVERIFY(title->isOpen());
            QVERIFY(title->isReadOnly());
            QCOMPARE(title->readOnlyCause(), cause);
            QCOMPARE(title->readOnlyReason(), number);
            // Kept beyond this block, because the second open must give the very same text, both
            // from readOnlyNotice() and in the box.
            notice = title->readOnlyNotice();
            QVERIFY2(notice.contains(noticePart), qPrintable(notice));
            QVERIFY2(notice.contains(QDir::toNativeSeparators(path)), qPrintable(notice));
            // A refused change returns false. It is tried here, while nobody watches, since in the
            // watched block below it would bring a second box and break the count of one.
            QVERIFY(!title->setPreference(QStringLiteral("k"), QStringLiteral("v")));
        }
        // Checked after the block has ended, so the open, the refused change and the closing are
        // all shown to bring no box.
        QCOMPARE(answerer.shown().size(), 0);

        // Watched as the program watches: the same text as a warning box.
        {
            const std::unique_ptr<vq::VarnelFile> title = open(path);
            QCOMPARE(title->readOnlyCause(), cause);
            QCOMPARE(title->readOnlyNotice(), notice);
        }
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("warning"));
        QCOMPARE(answerer.last().title, QStringLiteral("Titul jen pro čtení"));
        QCOMPARE(answerer.last().text, notice);
    }

    // Two conditions must hold together: a write test was noted, and the folder's disk has room.
    // The steps break them one at a time: no test noted, a folder that does not exist, a disk that
    // is too small, and last the case where both hold.
    void checkedWriteTestStandsOnlyWithRoom()
    {
        // The open takes over the check's passed write test only for a disk
        // that the close of the old title cannot have filled.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const vq::TitleOpenCheck untested;
        QVERIFY(!untested.writableStandsFor(dir.path()));
        vq::TitleOpenCheck passed;
        passed.noteWritable();
        QVERIFY(!passed.writableStandsFor(dir.filePath(QStringLiteral("missing"))));

        vqtest::SmallDisk disk(dir.filePath(QStringLiteral("small")), 2 * 1024 * 1024);
        if (disk.isMounted())
            QVERIFY(!passed.writableStandsFor(disk.path()));
        struct statvfs room;
        QCOMPARE(::statvfs(QFile::encodeName(dir.path()).constData(), &room), 0);
        // Free blocks times block size gives bytes; the cast comes first so that the product is
        // computed in 64 bits. With blocks of 4096 bytes, 65536 free ones make exactly 256 MiB and
        // the test goes on, while 65535 skip it.
        if (quint64(room.f_bavail) * room.f_frsize < 256ull * 1024 * 1024)
            QSKIP("the temporary folder's disk is nearly full");
        QVERIFY(passed.writableStandsFor(dir.path()));
        // The skip for a disk that could not be mounted comes last, so the checks that need no
        // small disk have already run and can still fail the test.
        if (!disk.isMounted())
            QSKIP(qPrintable(disk.refusal()));
    }

    void writableTitleHasNoCause()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir.titlePath());
        QVERIFY(!path.isEmpty());
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.isOpen());
        QVERIFY(!title.isReadOnly());
        // The counterpart of the read-only rows: a title without a fault has cause Writable,
        // number 0 and empty texts, so a caller can take an empty notice as nothing to tell.
        QCOMPARE(title.readOnlyCause(), Cause::Writable);
        QCOMPARE(title.readOnlyReason(), 0);
        QVERIFY(title.readOnlyNotice().isEmpty());
        QVERIFY(title.openError().isEmpty());
        QCOMPARE(answerer.shown().size(), 0);
    }

    void openErrorWithoutBox_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("textPart");
        QTest::newRow("missing file") << "missing" << "neexistuje.";
        QTest::newRow("text file") << "text" << "není titul";
        QTest::newRow("folder") << "folder" << "není soubor titulu";
    }

    // A failed open does not throw: the object exists, isOpen() is false and openError() holds the
    // text. The file is opened twice, unwatched and then watched, and both must give the same
    // error.
    void openErrorWithoutBox()
    {
        QFETCH(QString, kind);
        QFETCH(QString, textPart);
        vqtest::TempTitleDir dir;
        const QString path = dir.filePath(QStringLiteral("x.vq"));
        // The missing kind matches neither branch, so nothing is made at the path. The text is
        // repeated to about 3000 bytes, far longer than SQLite's 100-byte header, so this is not
        // the case of a file too short to be a database.
        if (kind == QLatin1String("text"))
            dir.writeFile(QStringLiteral("x.vq"), QByteArray("Jen text, žádná databáze.\n").repeated(100));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir().mkpath(path));

        vqtest::ModalAnswerer answerer;
        QString error;
        {
            vq::VarnelFile::setWatcher(nullptr);
            const vqtest::ScopeExit rewatch([] { vq::VarnelFile::setWatcher(&vq::TitleReports::watch); });
            vq::VarnelFile title(path);
            QVERIFY(!title.isOpen());
            error = title.openError();
            QVERIFY2(error.contains(textPart), qPrintable(error));
        }
        QCOMPARE(answerer.shown().size(), 0);
        {
            vq::VarnelFile title(path);
            QCOMPARE(title.openError(), error);
        }
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Database error"));
        QCOMPARE(answerer.last().text, error);
    }

    // The lists hold the exact order of the signals. In the writable row two changes and a save
    // give only two words, so not every call has a signal of its own. In the held row each change
    // is refused with its own notice before the unsaved word comes.
    void signalsOnChanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("atOpen");
        QTest::addColumn<QStringList>("afterEdits");   // two changes, then a save
        QTest::addColumn<QStringList>("atClose");
        QTest::newRow("writable")
            << "writable" << QStringList{"writable", "unsaved changed"}
            << QStringList{"unsaved changed", "unsaved changed"} << QStringList{"closing"};
        QTest::newRow("held by another program")
            << "held" << QStringList{"read-only", "opened read-only", "unsaved changed"}
            << QStringList{"change refused", "change refused", "unsaved changed"} << QStringList{"closing"};
        // A title that never opened gets no edits in the test, and its destruction must not
        // announce a closing.
        QTest::newRow("missing file") << "missing" << QStringList{"open failed"} << QStringList{} << QStringList{};
    }

    void signalsOnChanges()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, atOpen);
        QFETCH(QStringList, afterEdits);
        QFETCH(QStringList, atClose);
        vqtest::TempTitleDir dir;
        QString path = dir.filePath(QStringLiteral("nic.vq"));
        if (kind != QLatin1String("missing")) {
            path = makeTitle(dir.titlePath());
            QVERIFY(!path.isEmpty());
        }
        vqtest::SqliteLockHolder holder;
        if (kind == QLatin1String("held")) {
            QString seen;
            QVERIFY2(holder.hold(path, QStringLiteral("BEGIN IMMEDIATE;"), 60000, &seen), qPrintable(seen));
        }
        // Set before the title is constructed, because the words expected at open are emitted
        // during the constructor; connecting to the finished object would miss them.
        vq::VarnelFile::setWatcher(&recordingWatcher);
        const vqtest::ScopeExit rewatch([] { vq::VarnelFile::setWatcher(&vq::TitleReports::watch); });
        vqtest::ModalAnswerer answerer;
        // Held by pointer so that reset() can destroy the title at a chosen moment and the words
        // of the closing can be compared on their own.
        auto title = std::make_unique<vq::VarnelFile>(path);
        QCOMPARE(heard, atOpen);
        heard.clear();
        if (title->isOpen()) {
            title->setPreference(QStringLiteral("a"), QStringLiteral("1"));
            title->setPreference(QStringLiteral("b"), QStringLiteral("2"));
            // The result is not checked, since the held row comes through here too; what counts is
            // the list of signals.
            title->commitChanges();
        }
        QCOMPARE(heard, afterEdits);
        heard.clear();
        title.reset();
        QCOMPARE(heard, atClose);
        // The program's watcher showed one box per notice.
        const QStringList noticeWords{"open failed", "opened read-only", "change refused", "editing stopped"};
        int notices = 0;
        // The held row counts one notice at open and two refused changes, so three boxes; the
        // missing file gives one and the writable title none. The closing lists are left out
        // because they hold no notice.
        for (const QString &word : atOpen + afterEdits)
            notices += noticeWords.contains(word) ? 1 : 0;
        QCOMPARE(answerer.shown().size(), notices);
    }

    // The word is what noticeWord gives for the notice, the kind is the icon of the box. One row
    // per action; the test runs each action first unwatched and then watched.
    void refusalsAndFailedSaveAreReported_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("page of another user")
            << "page" << "owner refused" << "information"
            << "Stránku vlastní jiný uživatel, změny nebudou uloženy.";
        QTest::newRow("document of another user")
            << "document" << "owner refused" << "information"
            << "Dokument vlastní jiný uživatel, změny nebudou uloženy.";
        QTest::newRow("item of another user")
            << "item" << "owner notice" << "warning" << "Položku vlastní jiný uživatel, změny nebudou uloženy.";
        QTest::newRow("save while a reader holds the file")
            << "save" << "save failed" << "critical"
            << "Titul se nepodařilo uložit, protože soubor titulu má právě zamčený jiný program; změny zůstávají "
               "v programu neuložené a uložíte je, až bude zápis opět možný.";
    }

    // The title emits the notice with its text; only the program's watcher
    // turns it into a box, with the caption and icon the user always saw.
    void refusalsAndFailedSaveAreReported()
    {
        QFETCH(QString, action);
        QFETCH(QString, word);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir.titlePath());
        QVERIFY(!path.isEmpty());
        // A process-wide preference that init() does not reset, so it is set here and the refusals
        // do not depend on what ran before.
        vq::prefs.setFlag(vq::PrefFlag::suppressAuthErrMsg, false);
        QStringList texts;
        // Each call opens a fresh title on the same file and destroys it at the end, so the
        // unwatched and the watched round go through the same steps.
        const auto act = [&](bool watched) {
            vq::VarnelFile::setWatcher(watched ? &vq::TitleReports::watch : nullptr);
            const vqtest::ScopeExit rewatch([] { vq::VarnelFile::setWatcher(&vq::TitleReports::watch); });
            vq::VarnelFile title(path);
            // Connected after the open, so the list holds only the notices of the action itself.
            // The list outlives the title, which makes the capture by reference valid.
            QObject::connect(&title, &vq::VarnelFile::noticeReady, &title,
                             [&texts](Notice notice, const QString &said) { texts << noticeWord(notice) + ": " + said; });
            if (action == QLatin1String("page")) {
                QVERIFY(!title.checkPageOwnerName(QStringLiteral("jana")));
            } else if (action == QLatin1String("document")) {
                // The creator and the acting user are set to two different names, so the check
                // must find a foreign owner.
                title.document_.createdBy = QStringLiteral("jana");
                title.setUserOverride(QStringLiteral("petr"));
                QVERIFY(!title.checkDocumentOwner());
            } else if (action == QLatin1String("item")) {
                // Here the text goes in from the data row and must come out unchanged; in the
                // other rows the title words the notice itself.
                title.warnNotOwner(text);
            } else {
                // Gives the title a pending change, so that the commit below has something to
                // write.
                QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("1")));
                const QString connection = QStringLiteral("reports_reader");
                {
                    // The inner block ends the life of the query and the connection object before
                    // removeDatabase, which Qt requires: a connection still in use would bring a
                    // warning and leave its queries broken.
                    QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
                    reader.setDatabaseName(path);
                    QVERIFY(reader.open());
                    QSqlQuery hold(reader);
                    QVERIFY(hold.exec(QStringLiteral("BEGIN;")));
                    QVERIFY(hold.exec(QStringLiteral("select * from pages;")));
                    // BEGIN alone takes no lock; reading the first row takes the shared one, and
                    // the open transaction keeps it. SQLite then cannot finish the title's commit,
                    // though the title could write until then. It also needs a new title to have
                    // at least one page.
                    QVERIFY(hold.next());
                    QVERIFY(!title.commitChanges());
                    QCOMPARE(title.saveFailureReason(), QStringLiteral("soubor titulu má právě zamčený jiný program"));
                }
                QSqlDatabase::removeDatabase(connection);
            }
        };

        vqtest::ModalAnswerer answerer;
        act(false);
        // A failed QVERIFY inside the lambda returns only from the lambda, so the test has to ask
        // for the failure and stop by itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(texts, QStringList{word + ": " + text});
        QCOMPARE(answerer.shown().size(), 0);

        texts.clear();
        act(true);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(texts, QStringList{word + ": " + text});
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, kind);
        QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answerer.last().text, text);
    }

    void writableFlagFollowsTheTitle()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir.titlePath());
        QVERIFY(!path.isEmpty());
        vqtest::ModalAnswerer answerer;
        // Set to the opposite of what the open should give, so the check proves that the title set
        // the flag and did not merely find it so.
        vq::titlecontext::setTitleWritable(false);
        {
            vq::VarnelFile title(path);
            QVERIFY(vq::titlecontext::titleWritable());
        }
        vqtest::SqliteLockHolder holder;
        QString seen;
        // Possible only after the first title is gone, because a writable title holds the write
        // lock itself and SQLite admits one writer at a time.
        QVERIFY2(holder.hold(path, QStringLiteral("BEGIN IMMEDIATE;"), 60000, &seen), qPrintable(seen));
        {
            vq::VarnelFile title(path);
            QVERIFY(title.isReadOnly());
            QVERIFY(!vq::titlecontext::titleWritable());
        }
        // The flag belongs to the whole process, so it is put back for the tests that follow.
        vq::titlecontext::setTitleWritable(true);
    }

    // The process loses the title's write lock, SQLite unaware, whenever a
    // descriptor of the file is closed in it: another program that takes
    // the lock then has the title's next transaction refused, and the title
    // goes on read-only, telling why in SQLite's words.
    void editingStopsWhenTheLockCannotBeTakenAgain()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir.titlePath());
        QVERIFY(!path.isEmpty());
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.isOpen());
        QVERIFY(!title.isReadOnly());
        {
            // The closing at the end of this block is what drops the lock; nothing needs to be
            // read. The holder below must therefore come after the block, or it would still find
            // the file locked.
            QFile other(path);
            QVERIFY(other.open(QIODevice::ReadOnly));
        }
        vqtest::SqliteLockHolder holder;
        QString seen;
        QVERIFY2(holder.hold(path, QStringLiteral("BEGIN IMMEDIATE;"), 60000, &seen), qPrintable(seen));
        // Ending the current transaction makes the title begin the next one, and only there does
        // it meet the other program's lock. Until this call it still takes itself for writable.
        title.discardChanges();
        QVERIFY(title.isReadOnly());
        QCOMPARE(title.readOnlyCause(), Cause::HeldElsewhere);
        QVERIFY(!vq::titlecontext::titleWritable());
        QVERIFY2(answerer.sawText(QStringLiteral("V úpravách titulu nelze pokračovat: database is locked")),
                 qPrintable(answerer.last().text));
        QVERIFY2(answerer.last().text.endsWith(QStringLiteral("\nTitul je nyní otevřen jen pro čtení.")),
                 qPrintable(answerer.last().text));
        vq::titlecontext::setTitleWritable(true);
    }

    // ------------------------------------------------------------ failed reads

    void failedReadIsLogged_data()
    {
        // The first column picks the reader, the second names the table that its warning must
        // report as missing.
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("table");
        QTest::newRow("page ord") << "pageOrd" << "pages";
        QTest::newRow("page by ord") << "pageIdByOrd" << "pages";
        QTest::newRow("group members") << "groupItemIds" << "items";
        QTest::newRow("groups") << "groupIds" << "item_groups";
        QTest::newRow("item authors") << "createdBy" << "items";
    }

    void failedReadIsLogged()
    {
        QFETCH(QString, read);
        QFETCH(QString, table);
        vqtest::TempTitleDir dir;
        const QString path = dir.filePath(QStringLiteral("jiny.db"));
        // A sound database without the title's tables: it opens normally, so the failure comes
        // from the read itself and not from the connection.
        QVERIFY(vqtest::sqliteCli(path, QStringLiteral("create table notes(a text);")).ok);
        const QString connection = QStringLiteral("reports_failed_read");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            QVERIFY(db.open());
            // The statement's failure, the statement and the file; never a
            // value bound to it.
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^(?!.*tajny)read failed, taken as no row: "
                                                                   "no such table: %1 .*"
                                                                   "\\| statement: select .*\\| file: %2$")
                                                        .arg(table, QRegularExpression::escape(path))));
            // The expected message was announced just above. QTest fails the test if it never
            // comes, so each branch proves the warning as well as the result: -1 from the readers
            // of one number, an empty list from the others.
            if (read == QLatin1String("pageOrd")) {
                QCOMPARE(vq::VarnelFile::readPageOrd(424242, &db), -1);
            } else if (read == QLatin1String("pageIdByOrd")) {
                QCOMPARE(vq::VarnelFile::readPageIdByOrd(424242, &db), -1);
            } else if (read == QLatin1String("groupItemIds")) {
                QVERIFY(vq::VarnelFile::groupItemIds(424242, &db).isEmpty());
            } else if (read == QLatin1String("groupIds")) {
                QVERIFY(vq::VarnelFile::groupIds(&db).isEmpty());
            } else {
                // This is the row that tests the secrecy of bound values: the pattern above begins
                // by rejecting any message that contains "tajny", so a warning that repeated the
                // login would not match.
                QVERIFY(vq::VarnelFile::itemCreatedByLogins(QStringLiteral("tajny-login"), &db).isEmpty());
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    void readOfNoRowIsNotLogged()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir.titlePath());
        QVERIFY(!path.isEmpty());
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.isOpen());
        // A missing row is an answer, not a failure: nothing is logged.
        titleDbLog.clear();
        // Installed only after the title is open, so whatever the opening logs does not count.
        earlierHandler = qInstallMessageHandler(&titleDbLogHandler);
        const vqtest::ScopeExit restore([] { qInstallMessageHandler(earlierHandler); });
        // With no connection passed, the readers work on the default one, which the open title
        // uses; that is why dropping the table there, further down, makes them fail.
        QCOMPARE(vq::VarnelFile::readPageOrd(424242), -1);
        QVERIFY(vq::VarnelFile::groupItemIds(424242).isEmpty());
        QVERIFY(vq::VarnelFile::groupIds().isEmpty());
        QCOMPARE(titleDbLog, QStringList());
        // A failed read on the same path is.
        QSqlDatabase db = QSqlDatabase::database();
        // Shows that the page is there before its table is dropped, so the -1 that follows can
        // come only from the failed read and not from a missing row.
        QVERIFY(vq::VarnelFile::readPageIdByOrd(1) > 0);
        QSqlQuery(db).exec(QStringLiteral("drop table pages;"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^read failed, taken as no row: "
                                                                             "no such table: pages ")));
        QCOMPARE(vq::VarnelFile::readPageIdByOrd(1), -1);
        // Exactly one entry: the earlier reads of missing rows added none, and the failed read is
        // logged once, not repeated.
        QCOMPARE(titleDbLog.size(), 1);
    }
};

// The watched titles show message boxes, so the test needs the full application object that this
// macro creates; a main without a GUI would not do.
QTEST_MAIN(TestTitleReports)
#include "tst_titlereports.moc"
