// Opening, saving, autosaving, discarding and closing a title on real title
// files, with second running copies and copies killed in the middle of an
// edit played by this test executable itself (it re-runs itself as a child
// process with "--title-child").

#include "ModalAnswerer.h"
#include "ProcessMemory.h"
#include "SmallDisk.h"
#include "SqliteCli.h"
#include "TempTitleDir.h"
#include "titledb/ItemPictureState.h"
#include "WaitUntil.h"

#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "titledb/FileChapter.h"
#include "titledb/FileDocument.h"
#include "titledb/FilePage.h"
#include "titledb/TitleContext.h"
#include "titledb/TitlePreference.h"
#include "titledb/TitleSavepoint.h"
#include "titledb/VarnelFile.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include <csignal>
#include <cstdio>
#include <sys/types.h>

using vqtest::fileSha256;
using vqtest::sqliteCli;
using vqtest::sqliteLines;

namespace {

// As argv[1] this switch turns the test executable into a played copy: main() then calls
// runTitleChild() instead of running the tests. TitleChild::start() puts the mode in argv[2], the
// title path in argv[3] and, when there is one, an extra word in argv[4]; the two ends must agree
// on that order.
const char *const childSwitch = "--title-child";

// The name has letters outside ASCII, so reading it back with another program in
// newAndReopenedTitle() also checks the text encoding in the file.
vq::FileDocument lifeCycleDocument()
{
    vq::FileDocument doc;
    doc.name = QStringLiteral("Životní cyklus");
    doc.width = 1024;
    doc.height = 768;
    return doc;
}

// A new title file, saved and closed.
QString makeTitle(const vqtest::TempTitleDir &dir, const QString &name = QStringLiteral("t.vq"))
{
    const QString path = dir.filePath(name);
    // Constructing with a path and a document creates the file, and the destructor closes it when
    // this function returns, so the caller gets a path that no connection of this process holds. A
    // title that did not open gives an empty string.
    vq::VarnelFile title(path, lifeCycleDocument());
    return title.isOpen() ? path : QString();
}

// The hash of the file computed by another process: opening and closing the
// file here would drop the locks SQLite holds on it for this process.
QByteArray externalSha256(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("sha256sum"), {path});
    // A tool that is absent, slow or failing gives an empty array. Two such results would compare
    // equal, so a caller has to check the first hash for emptiness before comparing.
    if (!process.waitForFinished(vqtest::waitMs) || process.exitCode() != 0)
        return QByteArray();
    // The tool prints 64 hexadecimal digits, then the file name; the name is cut off.
    return process.readAllStandardOutput().left(64);
}

// Reads the saved state as another program sees it, never the changes still in the open
// transaction. A missing row gives a null string, which compares equal to QString().
QString preferenceOnDisk(const QString &path, const QString &key)
{
    // The key goes into the SQL text as it stands, so a caller doubles an apostrophe itself: the
    // key it's is passed as it''s.
    const QStringList lines = sqliteLines(
        path, QStringLiteral("select val from preferences where key = '%1';").arg(key));
    return lines.isEmpty() ? QString() : lines.first();
}

// Makes a picture of one colour in memory, so a test can tell from any single pixel which version
// ended up in a file.
QByteArray pngOf(const QColor &color, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The state starts without versions; addVersion() adds the edited pictures. An empty highres means
// the item has just its displayed picture.
vq::ItemPictureState pictureState(const QString &type, const QString &src, const QString &highres)
{
    vq::ItemPictureState state;
    state.type = type;
    state.src = src;
    state.highresImg = highres;
    state.home = false;
    return state;
}

// Each version is a 20 by 10 picture, whatever the size of the file it stands for, so a file
// rewritten from it can be told by its size too. Without a target the size stays invalid, as a
// default QSize is.
void addVersion(vq::ItemPictureState &state, const QString &key, const QColor &color, QSize target = QSize())
{
    vq::ItemPictureVersion version;
    // Steps count from 1 within one key: the first version of a key gets 0 + 1, the second 1 + 1.
    // value() returns an empty list for a key not there yet, and the append below creates the
    // entry.
    version.step = state.versions.value(key).size() + 1;
    version.png = pngOf(color, 20, 10);
    version.targetSize = target;
    state.versions[key].append(version);
}

// The parent's side of a child process: started with the mode and the title
// path, it answers on its standard output.
struct TitleChild
{
    QProcess process;

    bool start(const QString &mode, const QString &path, const QString &extra = QString())
    {
        QStringList args{QLatin1String(childSwitch), mode, path};
        // An empty extra is left out rather than passed as an empty argument, so the child sees
        // argc 4 without it and 5 with it.
        if (!extra.isEmpty())
            args << extra;
        // The answers are read from standard output line by line; keeping standard error apart
        // stops warnings printed there from mixing with them.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QCoreApplication::applicationFilePath(), args);
        return process.waitForStarted(vqtest::waitMs);
    }
    // Waits for a line of output that begins with the prefix and returns it;
    // else what the child said and whether it ended.
    QString waitForLine(const QString &prefix, int ms = vqtest::waitMs)
    {
        QElapsedTimer clock;
        clock.start();
        QStringList said;
        while (clock.elapsed() < ms) {
            while (process.canReadLine()) {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                if (line.startsWith(prefix))
                    return line;
                said << line;
            }
            // The end of the process counts only after its buffered lines are read, so a child
            // that prints its result and exits at once is still heard. The exit code in the text
            // tells which step of childEditAndWait() failed.
            if (process.state() == QProcess::NotRunning && !process.canReadLine())
                return QStringLiteral("(ended with %1) ").arg(process.exitCode()) + said.join(QLatin1Char('|'));
            // Waiting in slices of 200 ms brings the loop back to check the deadline and the state
            // of the process even when the child stays silent.
            process.waitForReadyRead(200);
        }
        return QStringLiteral("(nothing after %1 s) ").arg(ms / 1000) + said.join(QLatin1Char('|'));
    }
    ~TitleChild()
    {
        // A child in the edit mode never ends by itself. Killing it here, when a test leaves early
        // after a failed check, keeps it from holding the title file while the temporary folder is
        // removed.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(vqtest::waitMs);
        }
    }
};

// ------------------------------------------------------------ child side

void childSay(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    // Standard output going into a pipe is buffered in blocks. Without the flush the word "ready"
    // would stay in the buffer of a child that then loops for good, and the parent would wait
    // until its time ran out.
    std::fflush(stdout);
}

// Opens the title as a second running copy would and tries to change it.
int childSecondCopy(const QString &path)
{
    // The answerer has to exist before the title, since opening can already show a dialog, and
    // nobody sits at the child to close it.
    vqtest::ModalAnswerer answerer;
    vq::VarnelFile title(path);
    // Taking the count here separates the dialogs of opening from those that the writes and the
    // save below add; the difference is reported as "refused".
    const int shownAtOpen = answerer.shown().size();
    const bool prefWritten = title.setPreference(QStringLiteral("second"), QStringLiteral("1"));
    // This insert goes to the default connection directly, past the checks in setPreference(), so
    // it shows whether the connection itself refuses writing.
    QSqlQuery raw(QSqlDatabase::database());
    const bool rawWritten = raw.exec(QStringLiteral(
        "insert into preferences(key, val) values('second_raw', '1');"));
    const bool saved = title.commitChanges();
    // The parent compares this line as a whole, so its fields, their order and their spaces are a
    // contract with secondCopyOpensReadOnly(). arg() reads %10 as one two-digit marker, not as %1
    // followed by a zero.
    childSay(QStringLiteral("result open=%1 readonly=%2 reason=%3 shown=%4 refused=%5 pref=%6 raw=%7 saved=%8 first=%9 writable=%10")
                 .arg(int(title.isOpen())).arg(int(title.isReadOnly())).arg(title.readOnlyReason())
                 .arg(shownAtOpen).arg(answerer.shown().size() - shownAtOpen)
                 .arg(int(prefWritten)).arg(int(rawWritten)).arg(int(saved))
                 .arg(answerer.shown().isEmpty() ? QString() : answerer.shown().first().title)
                 .arg(int(vq::titlecontext::titleWritable()))
                 .toUtf8());
    return 0;
}

// Saves one state, edits further (optionally saving that too), says "ready"
// and waits to be killed.
int childEditAndWait(const QString &path, bool saveEdit)
{
    vqtest::ModalAnswerer answerer;
    vq::VarnelFile title(path);
    if (!title.isOpen() || title.isReadOnly())
        return 2;
    // The first save gives the file a known state to fall back to: after a kill without the second
    // save, "state" has to read "saved" again.
    if (!title.setPreference(QStringLiteral("state"), QStringLiteral("saved")) || !title.commitChanges())
        return 3;
    title.setPreference(QStringLiteral("state"), QStringLiteral("edited"));
    // Enough data that SQLite spills pages into the file before the commit,
    // with the journal beside it.
    const QString bulk(6 * 1024 * 1024, QLatin1Char('x'));
    title.setPreference(QStringLiteral("bulk"), bulk);
    QSqlQuery query(QSqlDatabase::database());
    // These 200 rows, with ord 100 to 299, join the one page of a new title. That is where the 201
    // pages expected after a saved edit come from.
    for (int i = 0; i < 200; ++i)
        query.exec(QStringLiteral("insert into pages(doc_id, ord, name) values(1, %1, 'p');").arg(i + 100));
    if (saveEdit && !title.commitChanges())
        return 4;
    childSay("ready");
    // Returning would run the title's destructor and close it in an orderly way. The loop keeps
    // the transaction as it is until the parent kills the process.
    for (;;)
        QThread::msleep(100);
}

// main() calls this with argc of at least 3, so argv[2] is there to read; the path and the extra
// word are checked before use. An unknown mode ends with 1, a code that childEditAndWait() does
// not use.
int runTitleChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[2]);
    const QString path = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (mode == QLatin1String("second"))
        return childSecondCopy(path);
    if (mode == QLatin1String("edit"))
        return childEditAndWait(path, argc > 4 && qstrcmp(argv[4], "save") == 0);
    return 1;
}

} // namespace

// Runs each test on title files in a temporary folder of its own. Most tests open a title in an
// inner block, so that it is closed before the file is examined, and read the file through another
// program, so that saved and unsaved state can be told apart. A ModalAnswerer made before the
// title collects the dialogs, and its count proves both that a problem was told and that nothing
// else was. The title works on the default database connection, which is why tests can get at its
// open transaction with plain queries, and the window and the preferences are shared by all tests,
// so whatever a test changes there has to be put back.
class TestTitleLifeCycle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row. The autosave tests
    // change the global period, and a title opened with a period left over would start a timer.
    void init()
    {
        vq::prefs.autoSavePeriod = 0;
        vq::titlecontext::homeMode = 0;
    }

    // ------------------------------------------------------------ opening

    void openFailures_data()
    {
        // "kind" selects what openFailures() puts at the path, "textPart" is a piece of the
        // message that has to appear both in openError() and in the dialog. "missing" has no
        // branch there because nothing is to be created.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("textPart");
        QTest::newRow("missing path") << "missing" << "neexistuje.";
        QTest::newRow("empty file") << "empty" << "není titul";
        QTest::newRow("text file") << "text" << "není titul";
        QTest::newRow("other database") << "otherdb" << "není titul";
        QTest::newRow("damaged title") << "damaged" << "je poškozený";
        QTest::newRow("folder") << "folder" << "není soubor titulu";
    }

    void openFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, textPart);
        vqtest::TempTitleDir dir;
        QString path = dir.filePath(QStringLiteral("x.vq"));
        // SQLite itself accepts an empty file as a database without tables, and the foreign
        // database further down is valid too. For these two kinds the refusal has to come from a
        // check that the file is a title.
        if (kind == QLatin1String("empty")) {
            dir.writeFile(QStringLiteral("x.vq"), QByteArray());
        } else if (kind == QLatin1String("text")) {
            dir.writeFile(QStringLiteral("x.vq"), QByteArray("Toto není databáze, jen text.\n").repeated(200));
        } else if (kind == QLatin1String("otherdb")) {
            QVERIFY(sqliteCli(path, QStringLiteral("create table notes(a text); insert into notes values('x');")).ok);
        } else if (kind == QLatin1String("damaged")) {
            // The damage is done to a real title that is closed by now, so the file is still
            // recognised as one and the message differs from that for a foreign file.
            path = makeTitle(dir, QStringLiteral("x.vq"));
            QVERIFY(!path.isEmpty());
            // Pages and rows enough for several database pages, then every
            // page after the schema page overwritten.
            QString sql = QStringLiteral("begin;");
            // The new title already has page 1, so ord starts at 2. The names alone make 300 times
            // 200, or 60000 characters, well over ten database pages of 4096 bytes.
            for (int i = 0; i < 300; ++i)
                sql += QStringLiteral("insert into pages(doc_id, ord, name) values(1, %1, '%2');")
                           .arg(i + 2).arg(QString(200, QLatin1Char('n')));
            QVERIFY(sqliteCli(path, sql + QStringLiteral("commit;")).ok);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            const qint64 size = file.size();
            QVERIFY(size > 8192);
            // The first 4096 bytes stay, and with them the header and the schema. The file still
            // looks like a title at first, and the damage shows when the tables are read.
            QVERIFY(file.seek(4096));
            QVERIFY(file.write(QByteArray(int(size - 4096), char(0x5a))) == size - 4096);
            // Closing writes out what QFile still buffers; the hash taken below has to be that of
            // the finished damage.
            file.close();
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        }
        const bool existed = QFileInfo::exists(path);
        // The hash stays empty for a missing path and for a folder, which marks that there is no
        // content to compare later. An empty file does have a hash and is compared.
        const QByteArray before = QFileInfo(path).isFile() ? fileSha256(path) : QByteArray();

        vqtest::ModalAnswerer answerer;
        {
            // The block closes the failed title before the checks after it, so those cover the
            // closing as well as the opening.
            vq::VarnelFile title(path);
            QVERIFY(!title.isOpen());
            QVERIFY(!title.hasConnection());
            QVERIFY(title.pagesCache().isEmpty());
            QCOMPARE(title.activePageId(), -1);
            QVERIFY(title.openError().contains(textPart));
            // Nothing of it can be saved or written.
            QVERIFY(!title.commitChanges());
            QVERIFY(!title.setPreference(QStringLiteral("k"), QStringLiteral("v")));
        }
        // Exactly one dialog, although a save and a preference write were refused after the failed
        // opening: those two return false without another message.
        QCOMPARE(answerer.shown().size(), 1);
        QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
        QCOMPARE(answerer.last().title, QStringLiteral("Database error"));
        QVERIFY2(answerer.last().text.contains(textPart), qPrintable(answerer.last().text));
        // Opening never makes a file, nor changes one.
        QCOMPARE(QFileInfo::exists(path), existed);
        if (!before.isEmpty())
            QCOMPARE(fileSha256(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        // The default connection is gone: the next title can take it.
        QVERIFY(!QSqlDatabase::contains(QLatin1String(QSqlDatabase::defaultConnection)));
    }

    void newAndReopenedTitle()
    {
        vqtest::TempTitleDir dir;
        const QString path = dir.filePath(QStringLiteral("n.vq"));
        vqtest::ModalAnswerer answerer;
        {
            vq::VarnelFile title(path, lifeCycleDocument());
            QVERIFY(title.isOpen());
            QVERIFY(!title.isReadOnly());
            // The number matters beyond this test: the SQL in this class and in childEditAndWait()
            // inserts pages with doc_id 1.
            QCOMPARE(title.documentId, 1);
            QCOMPARE(title.pagesCache().size(), 1);
            QCOMPARE(title.activePageOrd(), 1);
            QCOMPARE(title.unsavedState, 0);
            QVERIFY(title.lastSaveTime > 0);
            // init() set the period to 0, so a newly made title has no timer.
            QVERIFY(!title.autosaveTimer);
        }
        // The first transaction was committed: the file is a complete title.
        QCOMPARE(sqliteLines(path, QStringLiteral("pragma integrity_check;")), QStringList{"ok"});
        QCOMPARE(sqliteLines(path, QStringLiteral("select name from documents;")),
                 QStringList{QStringLiteral("Životní cyklus")});
        // Chapters and preferences written by another program are read on opening.
        QVERIFY(sqliteCli(path, QStringLiteral(
            "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(1, NULL, 'Kořen', 0, 0, 1);"
            "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(2, 1, 'První', 1, 1, 1);"
            "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) values(3, 1, 'Druhá', 2, 'ano', 7);"
            "insert into preferences(key, val, created_by) values('showPanels', '0', NULL);"
            "insert into preferences(key, val, created_by) values('qpRuler', '1', 'ucitel');")).ok);
        {
            vq::VarnelFile title(path);
            QVERIFY(title.isOpen());
            QCOMPARE(title.chapterCache.size(), 3);
            const vq::FileChapter *root = title.chapterCache.value(1);
            QVERIFY(root);
            // The root was inserted with a NULL parent, which is read as 0. A parentId of 0
            // therefore means a top chapter, and real ids start above it.
            QCOMPARE(root->parentId, 0);
            QCOMPARE(root->desc, QStringLiteral("Kořen"));
            const vq::FileChapter *first = title.chapterCache.value(2);
            QCOMPARE(first->parentId, 1);
            QVERIFY(first->showInPanel);
            QVERIFY(first->rightPart);
            const vq::FileChapter *second = title.chapterCache.value(3);
            // The row holds 2 and the text 'ano', and both read as false, unlike the 1 and 1 of
            // the chapter before.
            QVERIFY(!second->showInPanel);   // only exactly 1 counts
            QVERIFY(!second->rightPart);
            // The title has no page 7; the number is kept as written and does not stop the title
            // from opening.
            QCOMPARE(second->pageId, 7);
            QCOMPARE(title.getPreference(QStringLiteral("showPanels")), QStringLiteral("0"));
            QCOMPARE(title.preferenceCache.value(QStringLiteral("showPanels"))->createdBy, QString());
            // isNull() tells a preference that is not there from one stored with an empty text,
            // which a comparison with QString() would not.
            QVERIFY(title.getPreference(QStringLiteral("missing")).isNull());
        }
        QVERIFY(answerer.shown().isEmpty());
    }

    void recreateDropsEverythingSinceTheSave()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        // These rows are already saved when the title opens, and the second page is counted before
        // recreate(). They show that recreate() removes saved content as well as the unsaved
        // preference set below.
        QVERIFY(sqliteCli(path, QStringLiteral(
            "insert into pages(doc_id, ord, name) values(1, 2, 'druhá');"
            "insert into preferences(key, val) values('old', '1');")).ok);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QCOMPARE(title.pagesCache().size(), 2);
        QVERIFY(title.setPreference(QStringLiteral("unsaved"), QStringLiteral("1")));
        vq::FileDocument record = lifeCycleDocument();
        record.name = QStringLiteral("Z XML");
        title.recreate(record);
        QCOMPARE(title.unsavedState, 0);
        QCOMPARE(title.pagesCache().size(), 1);
        QCOMPARE(title.activePageOrd(), 1);
        QVERIFY(title.preferenceCache.isEmpty());
        // Nothing called commitChanges(), yet another program sees the new name: recreate()
        // commits by itself, which is why unsavedState is 0 right after it.
        QCOMPARE(sqliteLines(path, QStringLiteral("select name from documents;")), QStringList{"Z XML"});
        QCOMPARE(sqliteLines(path, QStringLiteral("select count(*) from pages;")), QStringList{"1"});
        QCOMPARE(sqliteLines(path, QStringLiteral("select count(*) from preferences;")), QStringList{"0"});
        // The undo log still records item changes on the new tables.
        QSqlQuery query(QSqlDatabase::database());
        // The insert goes past the title, so an entry in the undo log can come from nothing but
        // the triggers. Had recreate() left them out with the old tables, the count below would be
        // 0.
        QVERIFY2(query.exec(QStringLiteral("insert into items(pg_id, type, \"left\", \"top\", width, height, layer) values(%1, 'rect', 0, 0, 5, 5, 0);")
                                .arg(title.activePageId())),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.exec(QStringLiteral("select count(*) from undolog;")));
        QVERIFY(query.next());
        QVERIFY(query.value(0).toInt() > 0);
        QVERIFY(answerer.shown().isEmpty());
    }

    // ------------------------------------------------------------ preferences

    void preferences()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        // Ownership is decided by comparing the current user with the author of the document, so
        // the author is set in the file first. The second row belongs to neither of the two users
        // this test plays.
        QVERIFY(sqliteCli(path, QStringLiteral(
            "update documents set created_by = 'autor';"
            "insert into preferences(key, val, created_by) values('qpRuler', '1', 'jiny');")).ok);
        vqtest::ModalAnswerer answerer;
        vq::MainWindow::instance()->setCurrentUserLogin(QStringLiteral("autor"));
        {
            vq::VarnelFile title(path);
            // The author of the title owns the preferences it creates.
            QVERIFY(title.setPreference(QStringLiteral("it's"), QStringLiteral("a 'quoted' value")));
            QCOMPARE(title.preferenceCache.value(QStringLiteral("it's"))->createdBy, QStringLiteral("autor"));
            QCOMPARE(title.unsavedState, 1);
            // Another user's preference is neither changed nor deleted.
            QVERIFY(!title.canEditPreference(QStringLiteral("qpRuler")));
            QVERIFY(!title.setPreference(QStringLiteral("qpRuler"), QStringLiteral("0")));
            QVERIFY(!title.deletePreference(QStringLiteral("qpRuler")));
            QCOMPARE(title.getPreference(QStringLiteral("qpRuler")), QStringLiteral("1"));
            // Deleting a key that is not there succeeds, as the wanted state already holds; false
            // is for a preference the user may not delete.
            QVERIFY(title.deletePreference(QStringLiteral("not there")));
            QCOMPARE(title.preferencesCreatedBy(QStringLiteral("jiny")).value(QStringLiteral("qpRuler")),
                     QStringLiteral("1"));
            // This save draws the line for the discard further down, which then takes back
            // "fullscreen" and leaves the quoted preference in the file.
            QVERIFY(title.commitChanges());

            // Another user makes ownerless preferences.
            title.setUserOverride(QStringLiteral("zak"));
            // The override makes "zak" the current user, who is not the author, so the preference
            // gets no owner and is listed under the empty name.
            QVERIFY(title.setPreference(QStringLiteral("fullscreen"), QStringLiteral("1")));
            QCOMPARE(title.preferencesCreatedBy(QString()).value(QStringLiteral("fullscreen")), QStringLiteral("1"));
            title.clearUserOverride();
            // Discarding takes it back, in the file and in the cache.
            QVERIFY(title.discardChanges());
            QVERIFY(title.getPreference(QStringLiteral("fullscreen")).isNull());
            QCOMPARE(title.unsavedState, 0);
        }
        // The window is shared by the whole run; a login left set would decide the ownership of
        // preferences in later tests.
        vq::MainWindow::instance()->setCurrentUserLogin(QString());
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("it''s")), QStringLiteral("a 'quoted' value"));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("fullscreen")), QString());
        QVERIFY(answerer.shown().isEmpty());
    }

    // ------------------------------------------------------------ saving

    void unsavedChangesAreLostOnClose()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        {
            vq::VarnelFile title(path);
            QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("1")));
            QVERIFY(title.commitChanges());
            // The second value lives in the transaction that the title keeps open between saves.
            // Closing rolls that transaction back, and the journal file beside the title goes with
            // it.
            QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("2")));
            // Another program reading the file sees only the saved state.
            QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("1"));
        }
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("1"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    }

    void failedCommitKeepsTheTitleChanged()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("kept")));
        {
            // A reader in the middle of a read holds the file: the commit
            // cannot take it and fails.
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            reader.setDatabaseName(path);
            QVERIFY(reader.open());
            QSqlQuery hold(reader);
            // A plain BEGIN takes no lock yet. The shared lock comes with the select, and it lasts
            // because the first row is fetched and the statement is then left unfinished.
            QVERIFY(hold.exec(QStringLiteral("BEGIN;")));
            QVERIFY(hold.exec(QStringLiteral("select * from pages;")));
            QVERIFY(hold.next());
            QVERIFY(!title.commitChanges());
            QCOMPARE(title.unsavedState, 1);
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
            // One sentence with the reason in words, no driver text.
            QCOMPARE(answerer.last().text,
                     QStringLiteral("Titul se nepodařilo uložit, protože soubor titulu má právě zamčený jiný "
                                    "program; změny zůstávají v programu neuložené a uložíte je, až bude zápis "
                                    "opět možný."));
            // The order matters: the statement is reset, the transaction ended, the query emptied
            // so that it lets go of the connection, and the handle leaves its block before
            // removeDatabase(). Qt warns that a connection is still in use when a query or a
            // handle outlives this.
            hold.finish();
            QVERIFY(hold.exec(QStringLiteral("ROLLBACK;")));
            hold = QSqlQuery();
            reader.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        // The change is still in the open transaction and the next save succeeds.
        QCOMPARE(title.getPreference(QStringLiteral("a")), QStringLiteral("kept"));
        QVERIFY(title.commitChanges());
        QCOMPARE(title.unsavedState, 0);
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("kept"));
    }

    void droppedTransactionIsWrittenAgain()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(title.commitChanges());
        QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("2")));
        // What SQLite does after a full disk or an I/O error: the transaction
        // is rolled back under the title.
        QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("ROLLBACK;"));

        // A writer that writes before it marks the change is refused, not
        // committed on its own.
        QSqlQuery raw(QSqlDatabase::database());
        QVERIFY(!raw.exec(QStringLiteral("insert into preferences(key, val) values('raw', 'x');")));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("raw")), QString());

        // The next write through the title writes the lost change again into
        // a new transaction; nothing is lost, so nothing needs telling.
        QVERIFY(title.setPreference(QStringLiteral("b"), QStringLiteral("3")));
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(title.getPreference(QStringLiteral("a")), QStringLiteral("2"));
        QCOMPARE(title.getPreference(QStringLiteral("b")), QStringLiteral("3"));
        QCOMPARE(title.unsavedState, 1);
        // The value written again sits in a new open transaction, not in the file, so another
        // program still reads the last saved 1.
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("1"));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("b")), QString());
        // SQLite refuses a BEGIN inside a transaction, so the failure proves that one is open
        // again.
        QVERIFY(!QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("BEGIN;")));
        QVERIFY(title.commitChanges());
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("2"));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("b")), QStringLiteral("3"));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("raw")), QString());
        QVERIFY(answerer.shown().isEmpty());
    }

    // Written again after SQLite dropped the transaction is exactly what
    // stayed: the work of a savepoint rolled back and a failed insert are
    // not brought back, rows deleted stay deleted, the undo log keeps its
    // steps.
    void droppedTransactionKeepsOnlyWhatStayed()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.setPreference(QStringLiteral("old"), QStringLiteral("1")));
        QVERIFY(title.commitChanges());
        const QString triggers = QStringLiteral("select count(*) from sqlite_master where type = 'trigger';");
        const QStringList fileTriggers = sqliteLines(path, triggers);
        // The query returns a count, so one line means that it was answered; it says nothing about
        // how many triggers there are. The count itself is compared at the end of the test.
        QCOMPARE(fileTriggers.size(), 1);

        QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("kept")));
        QVERIFY(title.deletePreference(QStringLiteral("old")));
        {
            // The insert works inside the savepoint, then fail() marks the work as given up, and
            // finish() returns false and rolls it back. The row existed for a while, and the later
            // rewriting must not bring it back.
            vq::TitleSavepoint work(QSqlDatabase::database(), QStringLiteral("vq_test_work"));
            QVERIFY(work.run(QStringLiteral("insert into preferences(key, val) values(?, ?);"),
                             {QStringLiteral("gone"), QStringLiteral("x")}));
            work.fail(QStringLiteral("the test gives it up"));
            QVERIFY(!work.finish());
        }
        // The key is taken: nothing is inserted.
        QVERIFY(!vq::VarnelFile::insertPreference(QStringLiteral("a"), QStringLiteral("twice"), QString()));
        vq::FileItem rect;
        rect.type = QStringLiteral("rect");
        rect.width = 10;
        rect.height = 10;
        const int id = title.insertRectRow(rect, title.activePageId());
        QVERIFY(id > 0);
        // The item was inserted without a position, so its left is 0. Moving it to 40 gives the
        // undo below a difference to show.
        title.setItemPos(id, 40, 50);
        const QString undoSteps = QStringLiteral("select count(*) from temp.undolog;");
        QSqlQuery count(QSqlDatabase::database());
        QVERIFY(count.exec(undoSteps) && count.next());
        const int steps = count.value(0).toInt();
        // At least two steps: the insert of the item and its move.
        QVERIFY(steps >= 2);
        // Resets the statement, so no read is left open on the connection when the ROLLBACK
        // arrives.
        count.finish();

        QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("ROLLBACK;"));
        // Here the title is asked directly to notice the lost transaction and write the changes
        // again, with no new edit to set it off as in the test before.
        QVERIFY(title.checkTransaction());
        QVERIFY(answerer.shown().isEmpty());
        // Reads through the title's own connection and so sees the unsaved state, unlike
        // preferenceOnDisk(). "(none)" tells a missing row from an empty value.
        const auto value = [](const QString &key) {
            QSqlQuery query(QSqlDatabase::database());
            query.prepare(QStringLiteral("select val from preferences where key = ?;"));
            query.addBindValue(key);
            return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("(none)");
        };
        QCOMPARE(value(QStringLiteral("a")), QStringLiteral("kept"));
        QCOMPARE(value(QStringLiteral("old")), QStringLiteral("(none)"));
        QCOMPARE(value(QStringLiteral("gone")), QStringLiteral("(none)"));
        QCOMPARE(vq::VarnelFile::getItem(id).left, 40);
        QVERIFY(count.exec(undoSteps) && count.next());
        QCOMPARE(count.value(0).toInt(), steps);
        count.finish();
        // The undo log still takes the move back.
        QCOMPARE(title.undo(false), 2);
        // One undo takes back the move alone: the item is at 0 again but still exists, and the
        // save below writes it.
        QCOMPARE(vq::VarnelFile::getItem(id).left, 0);

        QVERIFY(title.commitChanges());
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("kept"));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("old")), QString());
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("gone")), QString());
        QCOMPARE(sqliteLines(path, QStringLiteral("select count(*) from items where id = %1;").arg(id)),
                 QStringList{QStringLiteral("1")});
        // The undo log's triggers stayed temporary: the file has its own only.
        QCOMPARE(sqliteLines(path, triggers), fileTriggers);
    }

    // A move of a row that holds a long text, written again after SQLite
    // dropped the transaction: the change journal keeps the columns the
    // move set and no copy of the text, and writes the moved row again with
    // its text as it was; the undo log still takes the move back.
    void droppedTransactionWritesAMovedLongRowAgain()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        vq::FileItem rect;
        rect.type = QStringLiteral("rect");
        rect.width = 10;
        rect.height = 10;
        const int id = title.insertRectRow(rect, title.activePageId());
        QVERIFY(id > 0);
        // Longer than the largest block the C library takes from its heap:
        // a copy of it shows in the resident size, and a freed one goes.
        const int textLength = 40 * 1024 * 1024;
        {
            QSqlQuery fill(QSqlDatabase::database());
            // SQLite builds the text itself from the length, so the test never holds a string of
            // that size, which would blur the memory measured later.
            fill.prepare(QStringLiteral("update items set src = printf('%.*c', ?, 'x') where id = ?;"));
            fill.addBindValue(textLength);
            fill.addBindValue(id);
            QVERIFY(fill.exec());
        }
        // Saving here leaves nothing but the move in the transaction that is dropped later.
        QVERIFY(title.commitChanges());
        // Gives left, top, the length and whether the text is intact as one string, for example
        // "300 200 41943040 1". The text is compared inside SQLite, so a 0 or 1 comes back instead
        // of 40 MB.
        const auto row = [id]() {
            QSqlQuery query(QSqlDatabase::database());
            query.prepare(QStringLiteral("select left, top, length(src), src = printf('%.*c', ?, 'x') from items "
                                         "where id = ?;"));
            query.addBindValue(textLength);
            query.addBindValue(id);
            if (!query.exec() || !query.next())
                return QStringLiteral("no row");
            return QStringLiteral("%1 %2 %3 %4").arg(query.value(0).toString(), query.value(1).toString(),
                                                     query.value(2).toString(), query.value(3).toString());
        };
        const QString text = QStringLiteral(" %1 1").arg(textLength);
        QCOMPARE(row(), QStringLiteral("0 0") + text);

        // Taken right before the move, so the difference covers just what setItemPos() leaves
        // behind.
        const qint64 resident = vqtest::residentBytes();
        QVERIFY(resident > 0);
        title.setItemPos(id, 300, 200);
        const qint64 kept = vqtest::residentBytes() - resident;
        // The limit is a quarter of 40 MB, that is 10 MB: one kept copy of the text goes well past
        // it, while the ordinary growth of a move has room.
        QVERIFY2(kept < textLength / 4, qPrintable(QStringLiteral("%1 MB more").arg(kept >> 20)));
        QCOMPARE(row(), QStringLiteral("300 200") + text);

        QSqlQuery(QSqlDatabase::database()).exec(QStringLiteral("ROLLBACK;"));
        QVERIFY(title.checkTransaction());
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(row(), QStringLiteral("300 200") + text);
        QCOMPARE(title.undo(false), 2);
        QCOMPARE(row(), QStringLiteral("0 0") + text);
        // The redo steps have to survive the rewriting as well as the undo steps do, so the move
        // is taken back and then made again.
        QCOMPARE(title.redo(), 2);
        QCOMPARE(row(), QStringLiteral("300 200") + text);
        QVERIFY(title.commitChanges());
        // The command line tool separates columns with a bar, which gives "300|200|41943040". This
        // is the first look at the file after the move was saved.
        QCOMPARE(sqliteLines(path, QStringLiteral("select left, top, length(src) from items where id = %1;").arg(id)),
                 QStringList{QStringLiteral("300|200|%1").arg(textLength)});
    }

    // A write that cannot reach the title's file (the file made immutable,
    // the disk full before the save or already during the edit) never
    // loses the edit: the user is told at once, the title stays changed,
    // and the save after the file can take it again writes it.
    void blockedWriteWaitsForTheSave_data()
    {
        // The two flags choose how the file is blocked and whether that happens before or after
        // the edit. The difference shows in the dialogs: a block during the edit adds one at the
        // edit itself.
        QTest::addColumn<bool>("fullDisk");
        QTest::addColumn<bool>("blockBeforeEdit");
        QTest::newRow("file made immutable before the save") << false << false;
        QTest::newRow("disk full before the save") << true << false;
        QTest::newRow("disk full during the edit") << true << true;
    }

    void blockedWriteWaitsForTheSave()
    {
        QFETCH(bool, fullDisk);
        QFETCH(bool, blockBeforeEdit);
        // Declared first, so removed last. The small disk goes before it but after the title,
        // which must still reach its file while closing.
        QTemporaryDir box;
        QVERIFY(box.isValid());
        std::unique_ptr<vqtest::SmallDisk> disk;
        if (fullDisk) {
            disk.reset(new vqtest::SmallDisk(box.filePath(QStringLiteral("disk")), 1024 * 1024));
            // Mounting may not be possible where the tests run; the row is then skipped with the
            // reason instead of failing.
            if (!disk->isMounted())
                QSKIP(qPrintable(QStringLiteral("no small disk of its own: ") + disk->refusal()));
        }
        const QString path = box.filePath(fullDisk ? QStringLiteral("disk/t.vq") : QStringLiteral("t.vq"));
        {
            vq::VarnelFile made(path, lifeCycleDocument());
            QVERIFY(made.isOpen());
            QSqlQuery insert(QSqlDatabase::database());
            // The fixed id 7 lets the edit and the queries name the item without looking it up.
            insert.prepare(QStringLiteral("insert into items(id, type, left, top, width, height, layer, pg_id) "
                                          "values(7, 'rect', 10, 20, 100, 50, 20, ?);"));
            insert.addBindValue(made.activePageId());
            QVERIFY(insert.exec());
            // Enough rows that the edit needs space for the file's journal.
            QVERIFY(insert.exec(QStringLiteral("insert into page_previews(page_id, pixmap) values(1, '%1');")
                                    .arg(QString(200000, QLatin1Char('p')))));
            QVERIFY(made.commitChanges());
        }
        const QString rect = QStringLiteral("select left, top from items where id = 7;");
        QCOMPARE(sqliteLines(path, rect), QStringList{QStringLiteral("10|20")});

        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.isOpen() && !title.isReadOnly());
        // Declared after the title, so destroyed before it: when a check fails early, the file is
        // writable again by the time the title closes.
        std::unique_ptr<vqtest::UnwritableFile> locked;
        // QVERIFY inside a lambda leaves just the lambda. That is why currentTestFailed() is asked
        // after each call; without it the test would go on with a file that is not blocked.
        const auto block = [&]() {
            if (fullDisk) {
                QVERIFY(disk->fill());
            } else {
                locked.reset(new vqtest::UnwritableFile(path));
                QVERIFY(locked->isMade());
            }
        };
        if (blockBeforeEdit)
            block();
        if (QTest::currentTestFailed())
            return;
        title.setItemPos(7, 111, 222);
        if (blockBeforeEdit) {
            // The failed write is told at once.
            QCOMPARE(answerer.shown().size(), 1);
            QCOMPARE(answerer.last().kind, QStringLiteral("critical"));
            QCOMPARE(answerer.last().text,
                     QStringLiteral("Změnu se nepodařilo zapsat do titulu, protože na disku není volné místo; "
                                    "zůstává neuložená a zapíše se při příštím uložení."));
        } else {
            QVERIFY(answerer.shown().isEmpty());
            block();
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(title.isModified(), 1);

        // The save fails with one sentence; the change stays.
        const int before = answerer.shown().size();
        QVERIFY(!title.commitChanges());
        QCOMPARE(answerer.shown().size(), before + 1);
        QCOMPARE(answerer.last().text,
                 QStringLiteral("Titul se nepodařilo uložit, protože %1; změny zůstávají v programu neuložené a "
                                "uložíte je, až bude zápis opět možný.")
                     .arg(fullDisk ? QStringLiteral("na disku není volné místo")
                                   : QStringLiteral("do souboru titulu nelze zapisovat")));
        QCOMPARE(title.isModified(), 1);

        // Writable again: nothing reached the file on its own, the save
        // writes the change.
        if (fullDisk)
            QVERIFY(disk->freeSpace());
        else
            locked.reset();
        // The file can be written again but still holds the old position: the change waits for the
        // next save and is not written on its own in between.
        QCOMPARE(sqliteLines(path, rect), QStringList{QStringLiteral("10|20")});
        QVERIFY2(title.commitChanges(), qPrintable(answerer.last().text));
        QCOMPARE(title.isModified(), 0);
        QCOMPARE(sqliteLines(path, rect), QStringList{QStringLiteral("111|222")});
        // The successful save adds no dialog, so the count is still that of the one failed save.
        QCOMPARE(answerer.shown().size(), before + 1);
    }

    void previewStatesOnSaveAndDiscard()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        vq::FilePage *page = title.pagesCache().value(title.activePageId());
        QVERIFY(page);
        page->previewState = -1;
        // The value -1 on the title goes with the -1 on the page, and isModified() reports it as
        // it is, apart from the 1 that other changes give.
        title.unsavedState = -1;
        QCOMPARE(title.isModified(), -1);
        QVERIFY(title.discardChanges());
        // The same -1 ends differently: a discard turns it into 1, a save into 0. The page is
        // looked up again each time, so the test does not rely on the old pointer after a discard.
        QCOMPARE(title.pagesCache().value(title.activePageId())->previewState, 1);
        title.pagesCache().value(title.activePageId())->previewState = -1;
        QVERIFY(title.commitChanges());
        QCOMPARE(title.pagesCache().value(title.activePageId())->previewState, 0);
        QCOMPARE(title.isModified(), 0);
    }

    // ------------------------------------------------------------ edited pictures

    void editedPicturesAreWritten()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        // The files start out blue and none of the versions is blue, so a pixel tells whether a
        // file was written. big.png starts at 40 by 20, which makes its new size visible as well.
        dir.writePicture(QStringLiteral("images/a.png"), 20, 10, 0x0000ffu);
        dir.writePicture(QStringLiteral("images/big.png"), 40, 20, 0x0000ffu);
        dir.writePicture(QStringLiteral("images/small.png"), 10, 5, 0x0000ffu);
        dir.writePicture(QStringLiteral("images/other.png"), 20, 10, 0x0000ffu);
        vqtest::ModalAnswerer answerer;
        vq::MainWindow *window = vq::MainWindow::instance();
        window->setCurrentUserLogin(QStringLiteral("autor"));
        // The picture paths are relative, so the folder they start from has to be set before
        // anything is saved.
        vq::titlecontext::setDocFolder(dir.path(), 0);
        vq::VarnelFile title(path);

        // 1: a displayed picture in two versions; only the newer is written.
        vq::ItemPictureState shown = pictureState(QStringLiteral("image"), QStringLiteral("images\\a.png"), QString());
        addVersion(shown, QStringLiteral("0images/a.png"), Qt::green);
        addVersion(shown, QStringLiteral("0images/a.png"), Qt::red);
        window->itemTable[1].append(shown);
        // 2: a high-resolution picture shown at 10 by 5 through small.png.
        vq::ItemPictureState high = pictureState(QStringLiteral("image"), QStringLiteral("images/small.png"),
                                                 QStringLiteral("images/big.png"));
        // The version belongs to the large file, and the target size is for the small one: big.png
        // gets the full 20 by 10 picture, small.png the same picture reduced to 10 by 5.
        addVersion(high, QStringLiteral("0images/big.png"), Qt::red, QSize(10, 5));
        window->itemTable[2].append(high);
        // 3: another user's picture stays in memory.
        vq::ItemPictureState foreign = pictureState(QStringLiteral("image"), QStringLiteral("images/other.png"), QString());
        foreign.createdBy = QStringLiteral("jiny");
        addVersion(foreign, QStringLiteral("0images/other.png"), Qt::red);
        window->itemTable[3].append(foreign);
        // 4: a deleted item's picture is dropped.
        vq::ItemPictureState deleted = pictureState(QStringLiteral("image"), QStringLiteral("images/a.png"), QString());
        // The yellow picture names the same file as item 1, so if it were written, a.png would not
        // be red.
        deleted.deletedCount = 1;
        addVersion(deleted, QStringLiteral("0images/a.png"), Qt::yellow);
        window->itemTable[4].append(deleted);
        // 5: a picture whose path leaves the title folder is not written.
        vq::ItemPictureState outside = pictureState(QStringLiteral("image"), QStringLiteral("../escape.png"), QString());
        addVersion(outside, QStringLiteral("0../escape.png"), Qt::red);
        window->itemTable[5].append(outside);

        // No preference, page or item row was changed; the edited pictures alone make the title
        // modified.
        QCOMPARE(title.isModified(), 1);
        QVERIFY(title.commitChanges());
        QCOMPARE(title.unsavedState, 0);

        const QImage a(dir.filePath(QStringLiteral("images/a.png")));
        QCOMPARE(a.size(), QSize(20, 10));
        QCOMPARE(QColor(a.pixel(3, 3)), QColor(Qt::red));
        const QImage big(dir.filePath(QStringLiteral("images/big.png")));
        QCOMPARE(big.size(), QSize(20, 10));
        QCOMPARE(QColor(big.pixel(3, 3)), QColor(Qt::red));
        const QImage small(dir.filePath(QStringLiteral("images/small.png")));
        QCOMPARE(small.size(), QSize(10, 5));
        QCOMPARE(QColor(small.pixel(3, 3)), QColor(Qt::red));
        QCOMPARE(QColor(QImage(dir.filePath(QStringLiteral("images/other.png"))).pixel(3, 3)), QColor(Qt::blue));
        // The path would lead to the parent of the title folder, so that is where the file is
        // looked for.
        QVERIFY(!QFileInfo::exists(QFileInfo(dir.path()).absolutePath() + QStringLiteral("/escape.png")));

        // The pictures written and those dropped leave the table alike, item 5 included although
        // it was never written. Another user's picture is the one entry that stays.
        QCOMPARE(window->itemTable.keys(), QList<int>{3});
        QCOMPARE(window->itemTable.value(3).size(), 1);
        QCOMPARE(title.isModified(), 0);   // another user's picture is not this user's change
        window->setCurrentUserLogin(QString());
    }

    void closingClearsTheItemTable()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::MainWindow *window = vq::MainWindow::instance();
        {
            vq::VarnelFile title(path);
            vq::ItemPictureState state = pictureState(QStringLiteral("image"), QStringLiteral("images/a.png"), QString());
            addVersion(state, QStringLiteral("0images/a.png"), Qt::red);
            // The table belongs to the window, which outlives the title. An entry left after
            // closing would be taken for an item of the next title with the same id.
            window->itemTable[9].append(state);
            window->itemTableStep = 4;
        }
        QVERIFY(window->itemTable.isEmpty());
        QCOMPARE(window->itemTableStep, 0);
    }

    // What the window keeps for items goes with a discard as far as the
    // items went: the edited pictures all, the game pictures of items that
    // came after the save.
    void discardDropsWhatTheWindowKeptForTheChanges()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::MainWindow *window = vq::MainWindow::instance();
        vq::VarnelFile title(path);
        vq::FileItem rect;
        rect.type = QStringLiteral("rect");
        rect.width = 10;
        rect.height = 10;
        const int saved = title.insertRectRow(rect, title.activePageId());
        QVERIFY(saved > 0);
        QVERIFY(title.commitChanges());
        const int unsaved = title.insertRectRow(rect, title.activePageId());
        // Ids grow, so the item inserted after the save has the higher one. The discard removes
        // its row, and the pixmap kept under that id has to go too.
        QVERIFY(unsaved > saved);
        vq::ItemPictureState state = pictureState(QStringLiteral("image"), QStringLiteral("images/a.png"), QString());
        addVersion(state, QStringLiteral("0images/a.png"), Qt::red);
        window->itemTable[saved].append(state);
        window->itemTableStep = 2;
        // The map holds plain pointers. The discard takes out the entry of the unsaved item; the
        // one left for the saved item is removed and deleted by the test at the end, or the shared
        // window would carry it into later tests.
        window->gamePixmaps.insert(saved, new QPixmap(4, 4));
        window->gamePixmaps.insert(unsaved, new QPixmap(4, 4));

        QVERIFY(title.discardChanges());
        QVERIFY(window->itemTable.isEmpty());
        QCOMPARE(window->itemTableStep, 0);
        QCOMPARE(window->gamePixmaps.keys(), QList<int>{saved});
        delete window->gamePixmaps.take(saved);
    }

    // ------------------------------------------------------------ autosave

    void autosaveTimerPeriods_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("interval");
        // -1 is not an interval but the mark for "no timer expected", which the test checks with
        // interval < 0.
        QTest::newRow("off") << 0 << -1;
        QTest::newRow("one minute") << 1 << 60000;
        // Minutes become milliseconds in an int: 35791 times 60000 is 2147460000, just under the
        // limit of 2147483647. One minute more would make 2147520000 and overflow.
        QTest::newRow("largest") << 35791 << 2147460000;
    }

    void autosaveTimerPeriods()
    {
        QFETCH(int, period);
        QFETCH(int, interval);
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        // The period has to be set before the title is made, because opening starts the timer.
        vq::prefs.autoSavePeriod = period;
        vq::VarnelFile title(path);
        if (interval < 0) {
            QVERIFY(!title.autosaveTimer);
        } else {
            QVERIFY(title.autosaveTimer);
            QVERIFY(title.autosaveTimer->isSingleShot());
            QCOMPARE(title.autosaveTimer->interval(), interval);
        }
        // A placeholder never starts one.
        vq::prefs.autoSavePeriod = 1;
        // Made from a document without a path, it has no file to save to, so even an explicit
        // start with a period set gives no timer.
        vq::VarnelFile placeholder(lifeCycleDocument());
        placeholder.startAutosaveTimer();
        QVERIFY(!placeholder.autosaveTimer);
    }

    void overdueAutosaveSavesAtOnce()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.setPreference(QStringLiteral("a"), QStringLiteral("auto")));
        // Set after the opening, so no timer runs yet, and the call below is the first to see the
        // period.
        vq::prefs.autoSavePeriod = 1;
        // 61 seconds back with a period of 60 means that the save is one second overdue.
        // startAutosaveTimer() then saves within the call: no event loop runs before the check
        // that follows.
        title.lastSaveTime = QDateTime::currentMSecsSinceEpoch() - 61000;
        title.startAutosaveTimer();
        QCOMPARE(title.unsavedState, 0);
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("a")), QStringLiteral("auto"));
        QVERIFY(title.autosaveTimer);
        // With the save just made, the next one is due after a full period.
        QCOMPARE(title.autosaveTimer->interval(), 60000);
        // Switching autosave off stops the timer.
        vq::prefs.autoSavePeriod = 0;
        title.startAutosaveTimer();
        QVERIFY(!title.autosaveTimer);
    }

    void autosaveWaitsForBusyTitle()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        vq::prefs.autoSavePeriod = 1;
        {
            vq::TitleBusyGuard busy(&title);
            QVERIFY(title.setPreference(QStringLiteral("step"), QStringLiteral("1 of 2")));
            // Due in a moment, while the operation is still running.
            title.lastSaveTime = QDateTime::currentMSecsSinceEpoch() - 60000 + 50;
            title.startAutosaveTimer();
            QTest::qWait(400);
            QCOMPARE(title.unsavedState, 1);
            QCOMPARE(preferenceOnDisk(path, QStringLiteral("step")), QString());
            QVERIFY(title.autosaveTimer);   // re-armed
            QVERIFY(title.setPreference(QStringLiteral("step"), QStringLiteral("2 of 2")));
        }
        // The guard is gone, and the timer armed again meanwhile now saves. The file goes from no
        // value to "2 of 2"; the half-done "1 of 2" never reaches it.
        VQ_WAIT_COMPARE(title.unsavedState, 0);
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("step")), QStringLiteral("2 of 2"));
    }

    void autosaveWaitsForNestedEventLoop()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        vq::prefs.autoSavePeriod = 1;
        QVERIFY(title.setPreference(QStringLiteral("dialog"), QStringLiteral("open")));
        title.lastSaveTime = QDateTime::currentMSecsSinceEpoch() - 60000 + 50;
        title.startAutosaveTimer();

        // The program's own loop, and inside it a dialog's loop.
        QEventLoop outer;
        // The value -2 is none of the states -1, 0 and 1 that these tests see, so the check below
        // also fails if the lambda never ran.
        int stateInside = -2;
        QString diskInside;
        // The lambda runs once the outer loop has started, which makes the inner loop a nested
        // one, as a dialog's is. The locals it takes by reference live on, because outer.exec()
        // does not return before the lambda asks it to.
        QTimer::singleShot(0, [&]() {
            QEventLoop inner;
            // The timer is due after 50 ms, so it goes off inside these 500 ms, and what is read
            // afterwards shows that it held back.
            QTimer::singleShot(500, &inner, &QEventLoop::quit);
            inner.exec();
            stateInside = title.unsavedState;
            diskInside = preferenceOnDisk(path, QStringLiteral("dialog"));
            // Leaves the outer loop running long enough for the autosave that was put off to be
            // tried again.
            QTimer::singleShot(2500, &outer, &QEventLoop::quit);
        });
        outer.exec();
        QCOMPARE(stateInside, 1);
        QCOMPARE(diskInside, QString());
        // Back in the outer loop, the autosave ran.
        QCOMPARE(title.unsavedState, 0);
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("dialog")), QStringLiteral("open"));
    }

    // ------------------------------------------------------------ other copies

    void secondCopyOpensReadOnly()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        vqtest::ModalAnswerer answerer;
        vq::VarnelFile title(path);
        QVERIFY(title.setPreference(QStringLiteral("first"), QStringLiteral("1")));
        QVERIFY(title.commitChanges());
        // The unsaved change keeps a write transaction open in this process. Its lock lets others
        // read but not write, and that is what the second copy runs into.
        QVERIFY(title.setPreference(QStringLiteral("first"), QStringLiteral("unsaved")));
        const QByteArray before = externalSha256(path);
        // externalSha256() returns an empty array on failure, and two failures would pass the
        // comparison below.
        QVERIFY(!before.isEmpty());

        TitleChild child;
        QVERIFY(child.start(QStringLiteral("second"), path));
        const QString result = child.waitForLine(QStringLiteral("result"));
        QVERIFY2(child.process.waitForFinished(vqtest::waitMs), "the second copy did not finish");
        QCOMPARE(child.process.exitCode(), 0);
        // Read-only because another copy holds it; told once on opening, and
        // each refused write said so; nothing written, nothing saved.
        QCOMPARE(result, QStringLiteral("result open=1 readonly=1 reason=1 shown=1 refused=1 pref=0 raw=0 saved=1 first=Titul jen pro čtení writable=0"));
        QCOMPARE(externalSha256(path), before);

        // The first copy goes on saving as before.
        QVERIFY(title.commitChanges());
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("first")), QStringLiteral("unsaved"));
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("second")), QString());
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("second_raw")), QString());
        QVERIFY(answerer.shown().isEmpty());
    }

    void fileThatAnotherProcessWritesIsNotCalledDamaged()
    {
        // Another process holds the file for writing all the time the open
        // reads it: the open fails, saying the file is in use, not damaged.
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        QVERIFY(!path.isEmpty());
        vqtest::SqliteLockHolder other;
        QString seen;
        // An exclusive transaction keeps out readers too, unlike the open edit of another copy in
        // the test before. The title therefore cannot even be opened read-only.
        QVERIFY2(other.hold(path, QStringLiteral("BEGIN EXCLUSIVE;"), 60000, &seen), qPrintable(seen));
        vqtest::ModalAnswerer answerer;
        {
            vq::VarnelFile title(path);
            QVERIFY(!title.isOpen());
        }
        QCOMPARE(answerer.shown().size(), 1);
        const QString text = answerer.last().text;
        QVERIFY2(!text.contains(QStringLiteral("poškozen")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("jiná spuštěná kopie programu")), qPrintable(text));
        // The answerer stays in use after this, so the count of 1 at the end shows that the second
        // opening had nothing to tell.
        other.release();
        // Once the other process let go, the title opens as before.
        vq::VarnelFile title(path);
        QVERIFY(title.isOpen());
        QVERIFY(!title.isReadOnly());
        QCOMPARE(answerer.shown().size(), 1);
    }

    void unwritableFileOpensReadOnly()
    {
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        const QByteArray before = fileSha256(path);
        {
            // The guard's block ends before the last hash is taken, so the file is restored by
            // then and the temporary folder can be removed.
            vqtest::UnwritableFile guard(path);
            if (!guard.isMade())
                QSKIP("cannot make the title file unwritable here");
            vqtest::ModalAnswerer answerer;
            {
                vq::VarnelFile title(path);
                QVERIFY(title.isOpen());
                QVERIFY(title.isReadOnly());
                // Reason 2 stands for a file that cannot be written, whereas the second copy above
                // reports 1 for a file that another copy holds.
                QCOMPARE(title.readOnlyReason(), 2);
                QCOMPARE(title.pagesCache().size(), 1);
                QCOMPARE(answerer.shown().size(), 1);
                QCOMPARE(answerer.last().title, QStringLiteral("Titul jen pro čtení"));
                QVERIFY(answerer.last().text.contains(QStringLiteral("nelze otevřít pro zápis")));
                QVERIFY(!title.autosaveTimer);
                QVERIFY(!title.setPreference(QStringLiteral("a"), QStringLiteral("1")));
                QCOMPARE(answerer.shown().size(), 2);
                QCOMPARE(answerer.last().title, QStringLiteral("Chyba"));
                QVERIFY(answerer.last().text.contains(QStringLiteral("jen pro čtení")));
                // A refused write must not mark the title as changed, or it would look unsaved
                // with no way to save it.
                QCOMPARE(title.unsavedState, 0);
                // The quiet flag silences the refusal, not the refusal itself.
                title.quiet = true;
                QVERIFY(!title.setPreference(QStringLiteral("a"), QStringLiteral("1")));
                QCOMPARE(answerer.shown().size(), 2);
                QVERIFY(title.commitChanges());   // nothing to save
                QVERIFY(title.discardChanges());
            }
        }
        QCOMPARE(fileSha256(path), before);
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
    }

    // ------------------------------------------------------------ leftovers

    void killedCopyLeavesTheSavedState_data()
    {
        QTest::addColumn<bool>("saveEdit");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("pages");
        // "pages" counts the one page of a new title plus the 200 that the child adds, which count
        // just when it saved them.
        QTest::newRow("edit, kill") << false << "saved" << 1;
        QTest::newRow("edit, save, kill") << true << "edited" << 201;
    }

    void killedCopyLeavesTheSavedState()
    {
        QFETCH(bool, saveEdit);
        QFETCH(QString, state);
        QFETCH(int, pages);
        vqtest::TempTitleDir dir;
        const QString path = makeTitle(dir);
        {
            TitleChild child;
            QVERIFY(child.start(QStringLiteral("edit"), path, saveEdit ? QStringLiteral("save") : QString()));
            // The child says "ready" after its last step, so the kill comes at a known point: with
            // the edit open in one row and just committed in the other.
            QCOMPARE(child.waitForLine(QStringLiteral("ready")), QStringLiteral("ready"));
            if (!saveEdit) {
                // The unsaved edit is partly in the file already, with its journal.
                QVERIFY(QFileInfo::exists(path + QStringLiteral("-journal")));
            }
            // SIGKILL cannot be caught, so no destructor runs and nothing is rolled back; in the
            // row without the save, the journal stays beside the half-written file.
            QVERIFY(::kill(pid_t(child.process.processId()), SIGKILL) == 0);
            QVERIFY(child.process.waitForFinished(vqtest::waitMs));
            QCOMPARE(child.process.exitStatus(), QProcess::CrashExit);
        }
        vqtest::ModalAnswerer answerer;
        {
            // The title must be the first to open the file after the kill. SQLite rolls a leftover
            // journal back for whoever opens the database first, so a query through the command
            // line tool before this would do that work in its place.
            vq::VarnelFile title(path);
            QVERIFY(title.isOpen());
            QVERIFY(!title.isReadOnly());
            QCOMPARE(title.getPreference(QStringLiteral("state")), state);
            QCOMPARE(title.pagesCache().size(), pages);
        }
        QVERIFY(answerer.shown().isEmpty());
        QCOMPARE(sqliteLines(path, QStringLiteral("pragma integrity_check;")), QStringList{"ok"});
        QCOMPARE(preferenceOnDisk(path, QStringLiteral("state")), state);
        QCOMPARE(sqliteLines(path, QStringLiteral("select count(*) from pages;")),
                 QStringList{QString::number(pages)});
    }
};

int main(int argc, char **argv)
{
    // This comes before Qt Test sees the arguments, as it would reject the switch as an unknown
    // option. With no mode after it, the switch is not taken and the normal run starts.
    if (argc >= 3 && qstrcmp(argv[1], childSwitch) == 0)
        return runTitleChild(argc, argv);
    QApplication app(argc, argv);
    TestTitleLifeCycle test;
    // The exit code is 0 when every test passed and otherwise tells how many failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_titlelifecycle.moc"
