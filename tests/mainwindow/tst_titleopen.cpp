// Opening titles in the main window: the checks on the file, the start page,
// the window title, the per-user home copy and the damaged-title questions,
// on title files made by the program's own title code and read back with
// sqlite3.
#include "../titledb/SqliteCli.h"
#include "LoopbackHttpServer.h"
#include "EventWatch.h"
#include "JournalWrites.h"
#include "LockedFolder.h"
#include "ModalAnswerer.h"
#include "RefusingServers.h"
#include "SmallDisk.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "app/VarnelSettings.h"
#include "items/EditableTextItem.h"
#include "lists/ShowMediaList.h"
#include "lists/ShowMediaListData.h"
#include "mainwindow/AfterFirstPaint.h"
#include "mainwindow/MainWindow.h"
#include "player/NavigPanel.h"
#include "player/PageScroll.h"
#include "scene/VarnelScene.h"
#include "scene/VarnelView.h"
#include "titledb/FileDocument.h"
#include "titledb/FileUser.h"
#include "titledb/PageRowsAhead.h"
#include "titledb/TitleBackupDays.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/LinkText.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileDialog>
#include <QPointer>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSqlDatabase>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/resource.h>

using vq::MainWindow;
using vqtest::sqliteCli;

namespace {

// Titles under the documents folder are edited in a home copy or not; the
// INI file of the test run may fix the preference, the test sets it itself.
// How many descriptors of this process are open on the file.
int openDescriptors(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == file)
            ++count;
    }
    return count;
}

void setHomeCopies(bool on)
{
    if (vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome))
        vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, on);
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Three sheets whose ids are 5, 6 and 7: no page has id 1.
const char threePages[] =
    "delete from pages;"
    "insert into pages(id, doc_id, ord, sync_id) values(5, 1, 1, 'syncfive');"
    "insert into pages(id, doc_id, ord, sync_id) values(6, 1, 2, 'syncsix');"
    "insert into pages(id, doc_id, ord, sync_id) values(7, 1, 3, 'syncseven');";

// Makes deleting page previews fail: the title counts as damaged.
const char damageSql[] =
    "drop trigger if exists broken; delete from page_previews;"
    "insert into page_previews(page_id, pixmap) values(1, 'x');"
    "create trigger broken before delete on page_previews begin select raise(abort, 'broken'); end;";

// Makes a title file with the program's own title code; extra SQL runs on it
// afterwards through sqlite3. Returns the file's path.
QString makeTitle(const QString &path, const QString &extraSql = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        vq::FileDocument doc;
        doc.name = QStringLiteral("Ukázka");
        doc.width = 800;
        doc.height = 600;
        vq::VarnelFile made(path, doc);
        if (!made.commitChanges())
            return QString();
    }
    if (!extraSql.isEmpty() && !sqliteCli(path, extraSql).ok)
        return QString();
    return path;
}

// Fills page_previews over many pages of the file and overwrites the head of
// one of them in the middle: the table can no longer be walked, while the
// document, its pages and items still read.
bool corruptPreviews(const QString &path)
{
    if (!sqliteCli(path, QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 40) "
                                        "insert into page_previews(page_id, pixmap) "
                                        "select 1, printf('%.2000c', 'x') from n;"))
             .ok)
        return false;
    const QStringList pages = vqtest::sqliteLines(
        path, QStringLiteral("select pageno from dbstat where name = 'page_previews' and pagetype = 'leaf' "
                             "order by pageno;"));
    const int pageSize = sqliteCli(path, QStringLiteral("pragma page_size;")).out.toInt();
    if (pages.size() < 10 || pageSize < 512)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(pages.at(pages.size() / 2).toInt() - 1) * pageSize))
        return false;
    return file.write(QByteArray(16, '\xff')) == 16;
}

// Pages with names long enough that a leaf of the table holds few of them:
// ids 1 to 60, sheets in order.
const char manyPages[] =
    "delete from pages;"
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 60) "
    "insert into pages(id, doc_id, ord, name) select i, 1, i, printf('%.600c', 'p') || i from n;";

// Pages enough for several of the window's turns of reading rows.
const char sixHundredPages[] =
    "delete from pages;"
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
    "insert into pages(id, doc_id, ord, name) select i, 1, i, 'strana ' || i from n;";

// Overwrites the cells of a leaf of the pages table three quarters in: its
// rows no longer read, while the table can still be walked and counted.
bool corruptPageRows(const QString &path)
{
    const QStringList leaves = vqtest::sqliteLines(
        path, QStringLiteral("select pageno from dbstat where name = 'pages' and pagetype = 'leaf' order by pageno;"));
    const int pageSize = sqliteCli(path, QStringLiteral("pragma page_size;")).out.toInt();
    if (leaves.size() < 10 || pageSize < 512)
        return false;
    const int leaf = leaves.at(leaves.size() * 3 / 4).toInt();
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The cells fill the leaf from its end: their heads lie there.
    if (!file.seek(qint64(leaf) * pageSize - pageSize / 2))
        return false;
    return file.write(QByteArray(pageSize / 2, '\xff')) == pageSize / 2;
}

// Overwrites the head of a leaf in the middle of the pages table: the table
// can no longer be walked to its end nor counted, while the first page's
// row still reads.
bool corruptCountedPages(const QString &path)
{
    const QStringList leaves = vqtest::sqliteLines(
        path, QStringLiteral("select pageno from dbstat where name = 'pages' and pagetype = 'leaf' order by pageno;"));
    const int pageSize = sqliteCli(path, QStringLiteral("pragma page_size;")).out.toInt();
    if (leaves.size() < 4 || pageSize < 512)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(leaves.at(leaves.size() / 2).toInt() - 1) * pageSize))
        return false;
    return file.write(QByteArray(16, '\xff')) == 16;
}

// Items enough for several leaves of each index of the table: 3,000 on the
// three pages of threePages.
const char manyItems[] =
    "with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
    "insert into items(pg_id, type, left, top, width, height, layer) "
    "select 5 + i % 3, 'rect', i % 700, i % 500, 10, 10, i from n;";

// Overwrites the head of a leaf in the middle of the index SQLite walks to
// count the items: the count fails, while each page's items still read
// through the index of their page.
bool corruptCountedItemsIndex(const QString &path)
{
    const QString plan = sqliteCli(path, QStringLiteral("explain query plan select count(*) from items;")).out;
    const QRegularExpression indexName(QStringLiteral("COVERING INDEX (\\w+)"));
    const QString index = indexName.match(plan).captured(1);
    if (index.isEmpty() || index == QLatin1String("items_pg_id_idx"))
        return false;
    const QStringList leaves = vqtest::sqliteLines(
        path, QStringLiteral("select pageno from dbstat where name = '%1' and pagetype = 'leaf' order by pageno;")
                  .arg(index));
    const int pageSize = sqliteCli(path, QStringLiteral("pragma page_size;")).out.toInt();
    if (leaves.size() < 3 || pageSize < 512)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)
        || !file.seek(qint64(leaves.at(leaves.size() / 2).toInt() - 1) * pageSize))
        return false;
    return file.write(QByteArray(16, '\xff')) == 16;
}

// The boxes shown, one a line: title and text.
QString shownBoxes(const vqtest::ModalAnswerer &answers)
{
    QStringList lines;
    for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
        lines << box.title + QStringLiteral(": ") + box.text;
    return QStringLiteral("%1 boxes:\n").arg(lines.size()) + lines.join(QLatin1Char('\n'));
}

// The pages of the title as a text: id, sheet and name's length of each in order.
QString pagesText(const vq::VarnelFile &title)
{
    QStringList lines;
    for (int id : title.pageIdsInOrder()) {
        const vq::FilePage *page = title.cachedPage(id);
        lines << QStringLiteral("%1 %2 %3").arg(id).arg(page ? page->ord : -1).arg(page ? page->name.size() : -1);
    }
    return lines.join(QLatin1Char('\n'));
}

// The immutable attribute of a file while the object lives: not even root
// may write it. Taken back on destruction, also when the test failed.
class ImmutableFile
{
public:
    explicit ImmutableFile(const QString &path)
        : file(path)
    {
        set = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), file}) == 0;
    }
    ~ImmutableFile()
    {
        if (set)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), file});
    }
    bool isSet() const { return set; }

private:
    QString file;
    bool set = false;
};

// No file of this process may grow while the object lives (a file size limit
// of 0 bytes): every write fails as it would on a failing disk, and SQLite
// reports a disk I/O error.
class WritesRefused
{
public:
    WritesRefused()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &before) != 0)
            return;
        struct rlimit none = before;
        none.rlim_cur = 0;
        active = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~WritesRefused()
    {
        if (active)
            setrlimit(RLIMIT_FSIZE, &before);
    }
    bool isActive() const { return active; }

private:
    struct rlimit before = {};
    bool active = false;
};

} // namespace

class TestTitleOpen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void documentsFolderIsTheRunsOwn();
    void editAfterOpenIsUndoneAndRedone_data();
    void editAfterOpenIsUndoneAndRedone();
    void undoActionsGoWithTheClosedTitle_data();
    void undoActionsGoWithTheClosedTitle();
    void objectManagerFollowsUndo();
    void panelMediaListTakesNewName();
    void opensTitleInAnyLetterCase_data();
    void opensTitleInAnyLetterCase();
    void wrongExtensionIsRefusedUntouched_data();
    void wrongExtensionIsRefusedUntouched();
    void nonTitleIsRefusedUntouched_data();
    void nonTitleIsRefusedUntouched();
    void missingFileIsReported();
    void openActionAsksForFileAndOpensIt();
    void firstInputAfterOpenFindsTheWindowRefreshed_data();
    void firstInputAfterOpenFindsTheWindowRefreshed();
    void fileDialogFolderReadRightAfterOpenIsTheNewTitles_data();
    void fileDialogFolderReadRightAfterOpenIsTheNewTitles();
    void startPage_data();
    void startPage();
    void startUpRequestOpensAtPrintedPage();
    void pagesNotNeededForFirstPaintComeLater_data();
    void pagesNotNeededForFirstPaintComeLater();
    void nextPageIsReadAheadAfterTheOpensRows();
    void userActsWhileTheRowsAreReadInTurns_data();
    void userActsWhileTheRowsAreReadInTurns();
    void damagedPageRowsReadLaterAsTheOpenReadThem();
    void bodyRuleShownAtOnceAndSavedOnceThePageIsPainted();
    void damagedItemsFoundOnceThePageIsShown_data();
    void damagedItemsFoundOnceThePageIsShown();
    void damagedItemsOfATitleClosedBeforeItsPaintAreLeft_data();
    void damagedItemsOfATitleClosedBeforeItsPaintAreLeft();
    void damagedPagesTableFoundOnceThePageIsShown();
    void startUpRequestWithSyncId();
    void homeCopyIsMadeAndReused();
    void homeCopyOfNonTitleIsNotMade();
    void impossibleHomeCopyOpensSource_data();
    void impossibleHomeCopyOpensSource();
    void quietOpenWithHomeCopyWantedOpensNothing();
    void requestNamingHomeCopyOpensItInHomeMode();
    void damagedTitleOutsideTitleFolderIsOpenedAfterWarning();
    void damagedTitleRepairFailsCleanly();
    void damagedHomeCopyIsDeletedAndMadeAgain();
    void titleThatCannotBeWritten_data();
    void titleThatCannotBeWritten();
    void cancelledSaveQuestionKeepsOldTitle();
    void titleReplacedDuringSaveQuestionOpensAsReplaced();
    void schemaChangedDuringSaveQuestionIsUpgraded();
    void checksWriteTestLeavesThePreviews_data();
    void checksWriteTestLeavesThePreviews();
    void storedPreviewsAreNotCopiedIntoTheJournal();
    void titleWithoutPagesIsRefused_data();
    void titleWithoutPagesIsRefused();
    void tablesEmptiedWhileTheOldTitleClosesRefuseTheOpen_data();
    void tablesEmptiedWhileTheOldTitleClosesRefuseTheOpen();
    void rowsChangedWhileTheOldTitleClosesOpenAsChanged_data();
    void rowsChangedWhileTheOldTitleClosesOpenAsChanged();
    void panelsHiddenOnlyForExactZero_data();
    void panelsHiddenOnlyForExactZero();
    void layersMenuAndSmallTablesOfTheOpen_data();
    void layersMenuAndSmallTablesOfTheOpen();
    void requestPathMustStayInsideDocuments();
    void startUpRequestForWrongFileShowsError();

private:
    QString documentsFolder(const QString &name);
    QGraphicsItem *shownItem(int id) const;
    MainWindow *window = nullptr;
    QStringList madeFolders;
};

void TestTitleOpen::initTestCase()
{
    vq::loadPreferences();
    QVERIFY(vqtest::refuseServerRequests());
    setHomeCopies(false);
    window = MainWindow::instance();
    QVERIFY(window);
}

void TestTitleOpen::cleanup()
{
    // What the window left for after a page was shown (the rows, the lists,
    // the backup of a title closed meanwhile) ends here, under an answerer
    // of its own: a box it shows belongs to the test that left it, never to
    // the next one, and none waits for a user. A test that failed before
    // hiding the window leaves it hidden all the same.
    vqtest::ModalAnswerer leftAnswers;
    const bool ended = vqtest::waitUntil([] { return vq::AfterFirstPaint::waiting() == 0; });
    const int stillWaiting = vq::AfterFirstPaint::waiting();
    window->hide();
    // Every test starts from the empty placeholder, with no home copies.
    window->makePlaceholderTitle();
    setHomeCopies(false);
    window->menuBar()->show();
    for (const QString &folder : qAsConst(madeFolders))
        QDir(folder).removeRecursively();
    madeFolders.clear();
    QVERIFY2(ended, qPrintable(vqtest::waitFailure("the window's work after its paint",
                                                   QStringLiteral("%1 waiting").arg(stillWaiting))));
    QVERIFY2(leftAnswers.shown().isEmpty(), qPrintable(shownBoxes(leftAnswers)));
}

QString TestTitleOpen::documentsFolder(const QString &name)
{
    const QString unique = name + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString folder = vq::titlecontext::documentsDir() + QLatin1Char('/') + unique;
    madeFolders << folder << vq::titlecontext::homeDocumentsDir() + unique;
    return folder;
}

void TestTitleOpen::documentsFolderIsTheRunsOwn()
{
    // Test programs run side by side: the window keeps the documents folder
    // that the test support set in the run's sandbox before it was made,
    // instead of the one beside the program folder that all of them share.
    const QString box = qEnvironmentVariable("FOLVEX_TEST_BOX");
    if (box.isEmpty())
        QSKIP("not started through run-test: no sandbox");
    QCOMPARE(vq::titlecontext::documentsDir(), box + QStringLiteral("/documents"));
    QVERIFY(QDir(vq::titlecontext::documentsDir()).exists());
}

void TestTitleOpen::opensTitleInAnyLetterCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << QStringLiteral("demo.vq");
    QTest::newRow("upper case") << QStringLiteral("DEMO.VQ");
    QTest::newRow("mixed case") << QStringLiteral("Demo.vQ");
}

void TestTitleOpen::opensTitleInAnyLetterCase()
{
    QFETCH(QString, name);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.path() + QLatin1Char('/') + name, QLatin1String(threePages));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = file;
    bool closed = false;
    QVERIFY(window->openTitleFile(path, &closed, 0, 0, false, QByteArray()));
    QVERIFY(closed);
    QVERIFY(!answers.sawText(QStringLiteral("nemá příponu")));
    QVERIFY(vq::openTitle && vq::openTitle->isOpen());
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - ") + name);
    QCOMPARE(vq::openTitle->activePageId(), 5);
    QCOMPARE(vq::titlecontext::docFolder(), dir.path());
    QCOMPARE(vq::titlecontext::homeMode, 0);
    QVERIFY(vq::titlecontext::titleWritable());
}

void TestTitleOpen::wrongExtensionIsRefusedUntouched_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("quiet");
    QTest::newRow("txt") << QStringLiteral("demo.txt") << false;
    QTest::newRow("txt, quiet") << QStringLiteral("demo.txt") << true;
    QTest::newRow("vq inside the suffix") << QStringLiteral("demo.vqx") << false;
    QTest::newRow("backup of a title") << QStringLiteral("demo.vq.bak") << false;
    QTest::newRow("no suffix") << QStringLiteral("demo") << false;
    QTest::newRow("vq without a dot") << QStringLiteral("demovq") << false;
}

void TestTitleOpen::wrongExtensionIsRefusedUntouched()
{
    QFETCH(QString, name);
    QFETCH(bool, quiet);
    vqtest::TempTitleDir dir;
    // A real title under the wrong name: only the name keeps it from opening.
    const QString file = makeTitle(dir.path() + QLatin1Char('/') + name);
    QVERIFY(!file.isEmpty());
    const QByteArray before = fileHash(file);
    vq::VarnelFile *old = vq::openTitle;
    vqtest::ModalAnswerer answers;
    QString path = file;
    bool closed = false;
    QVERIFY(!window->openTitleFile(path, &closed, 0, 0, quiet, QByteArray()));
    QVERIFY(!closed);
    QCOMPARE(vq::openTitle, old);
    QCOMPARE(fileHash(file), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList(name));
    if (quiet) {
        QVERIFY(answers.shown().isEmpty());
    } else {
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(answers.last().text, QStringLiteral("Soubor %1 nemá příponu VQ.").arg(name));
    }
}

void TestTitleOpen::nonTitleIsRefusedUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sql");
    QTest::newRow("text") << QByteArray("This is no title.\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("database without documents") << QByteArray()
                                                 << QStringLiteral("create table notes(x text); insert into notes values('a');");
}

void TestTitleOpen::nonTitleIsRefusedUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, sql);
    const QString folder = documentsFolder(QStringLiteral("notitle"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/junk.vq");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    if (!sql.isEmpty())
        QVERIFY(sqliteCli(file, sql).ok);
    const QByteArray before = fileHash(file);
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    // Neither in place nor with a home copy wanted is anything written.
    for (bool home : {false, true}) {
        setHomeCopies(home);
        vqtest::ModalAnswerer answers;
        QString path = file;
        QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QCOMPARE(answers.shown().size(), 1);
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        QCOMPARE(fileHash(file), before);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), entries);
        QVERIFY(!QFileInfo::exists(vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName()));
        QVERIFY(!vq::openTitle->hasConnection());
    }
}

void TestTitleOpen::missingFileIsReported()
{
    vqtest::TempTitleDir dir;
    const QString file = dir.path() + QStringLiteral("/chybi.vq");
    vqtest::ModalAnswerer answers;
    QString path = file;
    QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(file)));
    QVERIFY(!QFileInfo::exists(file));
}

void TestTitleOpen::openActionAsksForFileAndOpensIt()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.path() + QStringLiteral("/DEMO.VQ"), QLatin1String(threePages));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    QString caption;
    QString filter;
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        caption = dialog->windowTitle();
        filter = dialog->nameFilters().join(QLatin1Char(';'));
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    window->on_actionOpenFile_triggered();
    QCOMPARE(caption, QStringLiteral("Otevření souboru Folvexu"));
    QCOMPARE(filter, QStringLiteral("Soubor Folvexu (*.vq *.VQ)"));
    QVERIFY(vq::openTitle->hasConnection());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - DEMO.VQ"));

    // Cancelled: the open title stays.
    vq::VarnelFile *open = vq::openTitle;
    window->on_actionOpenFile_triggered();
    QCOMPARE(vq::openTitle, open);
}

void TestTitleOpen::firstInputAfterOpenFindsTheWindowRefreshed_data()
{
    QTest::addColumn<bool>("atPaint"); // the next input comes with the new page's paint, or is queued already
    QTest::newRow("input queued behind the one that opens") << false;
    QTest::newRow("input that comes with the page's paint") << true;
}

// The input after the one that opens a title through the menu action (as
// a click in the menu does) finds the window all of the new title's: its
// caption, the file dialogs' folders moved into its folder, its layers menu
// and its picture on the title list button. The input comes through the
// window system's queue, as the platform hands it over.
void TestTitleOpen::firstInputAfterOpenFindsTheWindowRefreshed()
{
    QFETCH(bool, atPaint);
    vqtest::TempTitleDir first(QStringLiteral("prvni"));
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    const QString sharing = QStringLiteral("insert into users(login, passwd, color, share, hidden) "
                                           "values('%1', 'x', '#FF000000', 1, 0);");
    QVERIFY(!makeTitle(first.titlePath(), sharing.arg(QStringLiteral("eva"))).isEmpty());
    QVERIFY(!makeTitle(next.titlePath(), sharing.arg(QStringLiteral("petr"))).isEmpty());
    QVERIFY(!next.writePicture(QStringLiteral("index.png"), 16, 16, 0x00c000u).isEmpty());
    vqtest::ModalAnswerer answers;
    window->setCurrentUser(vq::FileUser(), QString());
    window->resize(1024, 768);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("%1 waiting").arg(vq::AfterFirstPaint::waiting()));
    vq::prompts::imageFileDialogPath() = first.filePath(QStringLiteral("images"));
    auto *titleList = window->findChild<QPushButton *>(QStringLiteral("titleList"));
    QVERIFY(titleList);
    answers.pushDialog([&next](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->selectFile(next.titlePath());
        return int(QDialog::Accepted);
    });

    QWindow *shown = window->windowHandle();
    QVERIFY(shown);
    // Two places in turn: a move to where the pointer is already may be
    // dropped.
    const QPointF opening(5, 5);
    const QPointF after(7, 6);
    const auto move = [shown](const QPointF &at) {
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
            shown, at, shown->mapToGlobal(at.toPoint()), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    };
    // What the window shows when the next input reaches it, read past the
    // window's own readers, which would make a waiting refresh first.
    bool opened = false;
    bool taken = false;
    QString caption;
    bool followedUnasked = false;
    QString images;
    QStringList layers;
    QColor icon;
    vqtest::EventWatch input(shown, {QEvent::MouseMove}, [&](QEvent *event) {
        const QPointF at = static_cast<QMouseEvent *>(event)->localPos();
        if (!opened && at == opening) {
            opened = true;
            window->on_actionOpenFile_triggered();
        } else if (opened && !taken && at == after) {
            taken = true;
            caption = window->QMainWindow::windowTitle();
            followedUnasked = !vq::prompts::fileDialogFollowWaiting();
            images = vq::prompts::imageFileDialogPath();
            for (const QAction *action : window->contextActions())
                layers << action->property("u").toString();
            icon = titleList->icon().pixmap(QSize(16, 16)).toImage().pixelColor(8, 8);
        }
    });
    bool painted = false;
    vqtest::EventWatch paint(window->view()->viewport(), {QEvent::Paint}, [&](QEvent *) {
        if (opened && !painted && atPaint)
            move(after);
        painted = painted || opened;
    });
    move(opening);
    if (!atPaint)
        move(after);
    VQ_WAIT_VERIFY(taken && painted, QStringLiteral("opened %1, input taken %2, page painted %3")
                                         .arg(opened)
                                         .arg(taken)
                                         .arg(painted));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    QCOMPARE(caption, QStringLiteral("Folvex - dalsi.vq"));
    // The folders had followed before the input, with no one asking.
    QVERIFY(followedUnasked);
    QCOMPARE(images, next.filePath(QStringLiteral("images")));
    QCOMPARE(layers, QStringList{QStringLiteral("petr")});
    QCOMPARE(icon, QColor(0x00c000u));
    // The closed title's backup is made in its folder before the folder goes.
    VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("%1 waiting").arg(vq::AfterFirstPaint::waiting()));
    window->hide();
}

void TestTitleOpen::fileDialogFolderReadRightAfterOpenIsTheNewTitles_data()
{
    QTest::addColumn<QString>("kind"); // the folder's name in the title folder
    QTest::addColumn<QString>("asked"); // the name the folder is asked for by
    QTest::newRow("pictures") << QStringLiteral("images") << QStringLiteral("image");
    QTest::newRow("sounds") << QStringLiteral("audio") << QStringLiteral("audio");
    QTest::newRow("sounds by the sound dialogs' name") << QStringLiteral("audio") << QStringLiteral("sound");
    QTest::newRow("videos") << QStringLiteral("video") << QStringLiteral("video");
    QTest::newRow("animations") << QStringLiteral("swf") << QStringLiteral("flash");
    QTest::newRow("animations by the media choosers' name") << QStringLiteral("swf") << QStringLiteral("media");
    QTest::newRow("external programs") << QStringLiteral("ext") << QStringLiteral("ext");
}

// A file dialog's folder asked for straight after a title opens, before the
// window has had a turn, is already the one in the new title's folder.
void TestTitleOpen::fileDialogFolderReadRightAfterOpenIsTheNewTitles()
{
    QFETCH(QString, kind);
    QFETCH(QString, asked);
    const QHash<QString, QString &(*)()> folders = {
        {QStringLiteral("image"), &vq::prompts::imageFileDialogPath},
        {QStringLiteral("audio"), &vq::prompts::audioFileDialogPath},
        {QStringLiteral("sound"), &vq::prompts::soundFileDialogPath},
        {QStringLiteral("video"), &vq::prompts::videoFileDialogPath},
        {QStringLiteral("flash"), &vq::prompts::flashFileDialogPath},
        {QStringLiteral("media"), &vq::prompts::mediaFileDialogPath},
        {QStringLiteral("ext"), &vq::prompts::extFileDialogPath},
    };
    QString &(*folder)() = folders.value(asked);
    QVERIFY(folder);
    vqtest::TempTitleDir first(QStringLiteral("prvni"));
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    QVERIFY(!makeTitle(first.titlePath(), QLatin1String(threePages)).isEmpty());
    QVERIFY(!makeTitle(next.titlePath(), QLatin1String(threePages)).isEmpty());
    vqtest::ModalAnswerer answers;
    // Shown, so that the window's refresh waits for the page's paint.
    window->resize(1024, 768);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("%1 waiting").arg(vq::AfterFirstPaint::waiting()));
    folder() = first.filePath(kind);
    path = next.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    // The open has left the follow for later; the ask makes it now.
    QVERIFY(vq::prompts::fileDialogFollowWaiting());
    QCOMPARE(folder(), next.filePath(kind));
    VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("%1 waiting").arg(vq::AfterFirstPaint::waiting()));
    QCOMPARE(folder(), next.filePath(kind));
    window->hide();
}

void TestTitleOpen::startPage_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("syncId");
    QTest::addColumn<int>("expected");
    QTest::newRow("title's own start") << 0 << 0 << QByteArray() << 5;
    QTest::newRow("page id") << 6 << 2 << QByteArray() << 6;
    QTest::newRow("page id 1 missing: sheet 1") << 1 << 2 << QByteArray() << 5;
    QTest::newRow("sheet ord") << 3 << 1 << QByteArray() << 7;
    QTest::newRow("sheet ord missing: sheet 1") << 9 << 1 << QByteArray() << 5;
    QTest::newRow("printed page number") << 2 << -1 << QByteArray() << 6;
    QTest::newRow("printed page out of range: sheet 1") << 99 << -1 << QByteArray() << 5;
    QTest::newRow("sync id wins") << 6 << 2 << QByteArray("syncseven") << 7;
    QTest::newRow("unknown sync id: page mode") << 6 << 2 << QByteArray("nosuch") << 6;
}

void TestTitleOpen::startPage()
{
    QFETCH(int, page);
    QFETCH(int, mode);
    QFETCH(QByteArray, syncId);
    QFETCH(int, expected);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(threePages));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = file;
    QVERIFY(window->openTitleFile(path, nullptr, page, mode, true, syncId));
    QCOMPARE(vq::openTitle->activePageId(), expected);
}

void TestTitleOpen::startUpRequestOpensAtPrintedPage()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.path() + QStringLiteral("/demo.vq"),
                                   QLatin1String(threePages) + QStringLiteral("update documents set start_page = 10;"));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    window->slot_argDocumentOpen(file, QStringLiteral("12"), QString());
    QVERIFY(vq::openTitle->hasConnection());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - demo.vq"));
    QCOMPARE(vq::openTitle->activePageId(), 7);
    QVERIFY(!answers.sawText(QStringLiteral("Chyba")));
}

void TestTitleOpen::pagesNotNeededForFirstPaintComeLater_data()
{
    QTest::addColumn<bool>("paintFirst");
    QTest::newRow("after the first paint") << true;
    QTest::newRow("at the first demand") << false;
}

void TestTitleOpen::bodyRuleShownAtOnceAndSavedOnceThePageIsPainted()
{
    // A title whose style sheet lacks the body rule the program keeps.
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(
        dir.titlePath(), QLatin1String(threePages) + QStringLiteral("update documents set styles = 'p {margin:0}';"));
    QVERIFY(!file.isEmpty());
    const auto stored = [&file] {
        return vqtest::sqliteLines(file, QStringLiteral("select replace(styles, char(10), '|') from documents;"))
            .value(0);
    };
    QCOMPARE(stored(), QStringLiteral("p {margin:0}"));
    vqtest::ModalAnswerer answers;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title && title->hasConnection());
    // The first page is shown with the rule in front of the title's styles.
    const QString repaired =
        QStringLiteral("body {\ncursor:default;\n-webkit-user-select:none;\ntab-size:1;\n}\np {margin:0}");
    QCOMPARE(title->styles(), repaired);
    // Once the page is painted the rule is in the file, saved.
    VQ_WAIT_VERIFY(stored() == QString(repaired).replace(QLatin1Char('\n'), QLatin1Char('|')),
                   QStringLiteral("stored styles \"%1\"").arg(stored()));
    QCOMPARE(title->isModified(), 0);
    QCOMPARE(title->styles(), repaired);
    QVERIFY(!answers.sawText(QStringLiteral("Chyba")));
    window->hide();
}

void TestTitleOpen::pagesNotNeededForFirstPaintComeLater()
{
    QFETCH(bool, paintFirst);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(
        dir.titlePath(),
        QLatin1String(threePages)
            + QStringLiteral("update pages set name = 'Třetí', cat_id = 4 where id = 7;"
                             "insert into pages(id, doc_id, ord, master_id, sub, name) values(8, 1, 2, 6, 'a', 'Pod');"
                             "insert into letter_coords(pg_id, letters, coords) values(7, 'ab cd', '1 2 3 4');"));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    // The rest of the rows waits for the page view's first paint.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title && title->hasConnection());
    // The window shows the first sheet; of the other rows nothing is read yet.
    QCOMPARE(title->activePageId(), 5);
    QCOMPARE(title->pageCount(), 4);
    QVERIFY(!title->pagesComplete());
    const vq::FilePage *shown = title->cachedPage(5);
    QVERIFY(shown);
    // A page the first paint did not need, asked for in the meantime.
    const vq::FilePage *third = title->cachedPage(7);
    QVERIFY(third);
    QCOMPARE(third->name, QStringLiteral("Třetí"));
    QCOMPARE(third->catId, 4);
    QCOMPARE(third->ord, 3);
    QCOMPARE(third->syncId, QByteArray("syncseven"));
    QCOMPARE(third->letters, QStringLiteral("ab cd"));
    QCOMPARE(title->mainPageOrd(8), 2);
    QVERIFY(!title->cachedPage(99));
    if (paintFirst) {
        QVERIFY(!title->pagesComplete());
        VQ_WAIT_VERIFY(title->pagesComplete(), pagesText(*title));
    }
    // Every page, the ones read before the same objects as then.
    QCOMPARE(title->pageIdsInOrder(), QList<int>({5, 6, 8, 7}));
    QVERIFY(title->pagesComplete());
    QCOMPARE(title->pageCount(), 4);
    QCOMPARE(title->cachedPage(5), shown);
    QCOMPARE(title->cachedPage(7), third);
    QCOMPARE(third->name, QStringLiteral("Třetí"));
    QCOMPARE(third->letters, QStringLiteral("ab cd"));
    QCOMPARE(title->subPages(6).value(QStringLiteral("a")), 8);
    // The page strip, left empty by the open, shows the title's sheets once
    // the page is shown, also when a caller had the rows read before that.
    auto *strip = window->findChild<vq::PageScroll *>(QStringLiteral("pageScroll"));
    QVERIFY(strip);
    const auto stripText = [strip] {
        QStringList cells;
        for (int cell = 0; cell < strip->cellCount(); ++cell)
            cells << strip->cellText(cell);
        return cells.join(QLatin1Char(' '));
    };
    VQ_WAIT_VERIFY(stripText() == QStringLiteral("1 2 3"), QStringLiteral("strip cells: \"%1\"").arg(stripText()));
    QVERIFY(!answers.sawText(QStringLiteral("Chyba")));
    window->hide();
}

void TestTitleOpen::nextPageIsReadAheadAfterTheOpensRows()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(threePages));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title && !title->pagesComplete());
    QCOMPARE(title->activePageId(), 5);
    // The neighbours are known once the rows the open left are read after
    // the page is shown; the next page's rows are read ahead then.
    VQ_WAIT_VERIFY(title->pagesComplete() && title->rowsAhead && title->rowsAhead->holds(6),
                   QStringLiteral("pages read: %1, page 6 read ahead: %2")
                       .arg(title->pagesComplete())
                       .arg(title->rowsAhead && title->rowsAhead->holds(6)));
    const int ahead = vq::VarnelFile::pageLoadsReadAhead;
    window->on_actionNextPage_triggered();
    QCOMPARE(title->activePageId(), 6);
    QCOMPARE(vq::VarnelFile::pageLoadsReadAhead, ahead + 1);
    QVERIFY(window->varnelScene());
    QCOMPARE(window->varnelScene()->pageId(), 6);
    QVERIFY(!answers.sawText(QStringLiteral("Chyba")));
    window->hide();
}

void TestTitleOpen::userActsWhileTheRowsAreReadInTurns_data()
{
    QTest::addColumn<QString>("act");
    // Some of the rows read, or every one and the read's end (the letters,
    // the walk of the pages and items) still to come in a turn of its own.
    QTest::addColumn<bool>("everyRow");
    for (const bool everyRow : {false, true}) {
        const char *stage = everyRow ? "every row read" : "some rows read";
        QTest::addRow("the next page, %s", stage) << QStringLiteral("next page") << everyRow;
        QTest::addRow("a save, %s", stage) << QStringLiteral("save") << everyRow;
        QTest::addRow("another title opened, %s", stage) << QStringLiteral("open") << everyRow;
        // Its rows read in turns as well, on its own connection.
        QTest::addRow("another title of many pages opened, %s", stage) << QStringLiteral("open many") << everyRow;
    }
}

// The rows the open left are read a part at a time between the window's
// input: what the user does between two parts finds every page as a read
// at once finds them, and the title opened after it is left whole.
void TestTitleOpen::userActsWhileTheRowsAreReadInTurns()
{
    QFETCH(QString, act);
    QFETCH(bool, everyRow);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(sixHundredPages));
    QVERIFY(!file.isEmpty());
    vqtest::TempTitleDir other(QStringLiteral("jiny"));
    // The other title: three pages, or as many as this one with names of
    // other lengths.
    const QString otherFile = makeTitle(other.titlePath(),
                                        act == QLatin1String("open many")
                                            ? QString::fromLatin1(sixHundredPages).replace(
                                                  QStringLiteral("'strana '"), QStringLiteral("'list číslo '"))
                                            : QString::fromLatin1(threePages));
    QVERIFY(!otherFile.isEmpty());
    QString expected;
    QString expectedOther;
    {
        vq::VarnelFile whole(file);
        QVERIFY(whole.pagesComplete());
        expected = pagesText(whole);
        vq::VarnelFile otherWhole(otherFile);
        expectedOther = pagesText(otherWhole);
    }
    QVERIFY(expectedOther != expected);
    vqtest::ModalAnswerer answers;
    window->resize(1280, 960);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    QPointer<vq::VarnelFile> title(vq::openTitle);
    QVERIFY(title && !title->pagesComplete());
    // Pass by pass until so many of the rows are read and the read is not
    // over.
    const int rowsRead = everyRow ? 600 : 2;
    QVERIFY2(vqtest::waitPassByPass(
                 [&] { return title->pagesComplete() || title->pagesReadSoFar().size() >= rowsRead; }),
             "no rows read");
    QVERIFY(!title->pagesComplete());
    QVERIFY(title->pagesReadSoFar().size() < 600 || everyRow);
    if (act == QLatin1String("next page")) {
        window->on_actionNextPage_triggered();
        QCOMPARE(title->activePageId(), 2);
        QVERIFY(window->varnelScene());
        QCOMPARE(window->varnelScene()->pageId(), 2);
        QCOMPARE(pagesText(*title), expected);
    } else if (act == QLatin1String("save")) {
        window->on_actionSave_triggered();
        QVERIFY(title->pagesComplete());
        QCOMPARE(pagesText(*title), expected);
    } else {
        path = otherFile;
        QVERIFY(window->openTitleFile(path));
        QVERIFY(!title);
    }
    VQ_WAIT_VERIFY(vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("%1 waiting").arg(vq::AfterFirstPaint::waiting()));
    QVERIFY(vq::openTitle && vq::openTitle->pagesComplete());
    QCOMPARE(pagesText(*vq::openTitle), title ? expected : expectedOther);
    // The page strip shows the sheets of the title open from the first.
    auto *strip = window->findChild<vq::PageScroll *>(QStringLiteral("pageScroll"));
    QVERIFY(strip);
    VQ_WAIT_VERIFY(strip->cellCount() >= 3 && strip->cellText(0) == QLatin1String("1")
                       && strip->cellText(2) == QLatin1String("3"),
                   QStringLiteral("%1 cells, the first \"%2\"").arg(strip->cellCount()).arg(strip->cellText(0)));
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    window->hide();
}

void TestTitleOpen::damagedPageRowsReadLaterAsTheOpenReadThem()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(manyPages));
    QVERIFY(!file.isEmpty());
    QVERIFY(corruptPageRows(file));
    // What an open that reads every row at once finds.
    QString expected;
    int expectedActive = -1;
    QStringList expectedTexts;
    {
        vqtest::ModalAnswerer wholeAnswers;
        vq::VarnelFile whole(file);
        QVERIFY(whole.hasConnection());
        QVERIFY(whole.pagesComplete());
        expected = pagesText(whole);
        expectedActive = whole.activePageId();
        for (const vqtest::ModalAnswerer::Shown &box : wholeAnswers.shown())
            expectedTexts << box.text;
    }
    // The damage is told: the read took the open's transaction with it.
    QCOMPARE(expectedTexts.size(), 1);
    QVERIFY2(expectedTexts.first().contains(QStringLiteral("malformed")), qPrintable(expectedTexts.first()));
    QVERIFY(!expected.contains(QStringLiteral("\n60 ")));
    QVERIFY(expected.startsWith(QStringLiteral("1 1 601\n")));
    vqtest::ModalAnswerer answers;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title && title->hasConnection());
    const QByteArray before = fileHash(file);
    QCOMPARE(title->activePageId(), expectedActive);
    QVERIFY(!title->pagesComplete());
    VQ_WAIT_VERIFY(title->pagesComplete(), pagesText(*title));
    // The window holds what the whole read holds and tells the same, and
    // nothing was written to the file meanwhile.
    QCOMPARE(pagesText(*title), expected);
    QStringList shown;
    for (const vqtest::ModalAnswerer::Shown &box : answers.shown())
        shown << box.text;
    QCOMPARE(shown, expectedTexts);
    QCOMPARE(fileHash(file), before);
    // The title goes on as a sound one: a change is saved.
    QVERIFY(title->checkWritable());
    window->hide();
}

void TestTitleOpen::damagedItemsFoundOnceThePageIsShown_data()
{
    // Day folders of the title's backups to make, each with what it holds
    // ("@N" the day N days ago); the folder the message names, "" for none.
    QTest::addColumn<QStringList>("backups");
    QTest::addColumn<QString>("named");
    QTest::newRow("no daily backup") << QStringList() << QString();
    QTest::newRow("backups of several days")
        << QStringList{QStringLiteral("@3/test.vq"), QStringLiteral("@1/test.vq"), QStringLiteral("@0/jiny.vq"),
                       QStringLiteral("stare/test.vq")}
        << QStringLiteral("@1");
    QTest::newRow("a link where the newest day would be")
        << QStringList{QStringLiteral("@2/test.vq"), QStringLiteral("@0 -> @2")} << QStringLiteral("@2");
}

void TestTitleOpen::damagedItemsFoundOnceThePageIsShown()
{
    QFETCH(QStringList, backups);
    QFETCH(QString, named);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(threePages) + QLatin1String(manyItems));
    QVERIFY(!file.isEmpty());
    const QString bak = QFileInfo(file).absolutePath() + QStringLiteral("/bak/");
    const auto day = [](const QString &name) {
        return name.startsWith(QLatin1Char('@'))
            ? QDate::currentDate().addDays(-name.mid(1).toInt()).toString(QStringLiteral("yyyyMMdd"))
            : name;
    };
    for (const QString &backup : qAsConst(backups)) {
        const QStringList link = backup.split(QStringLiteral(" -> "));
        if (link.size() == 2) {
            QVERIFY(QFile::link(day(link.at(1)), bak + day(link.at(0))));
            continue;
        }
        const QString copy = bak + day(backup.section(QLatin1Char('/'), 0, 0)) + QLatin1Char('/')
            + backup.section(QLatin1Char('/'), 1);
        QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
        QVERIFY(QFile::copy(file, copy));
    }
    QVERIFY(corruptCountedItemsIndex(file));
    // An open that reads everything at once refuses the title.
    {
        vqtest::ModalAnswerer wholeAnswers;
        vq::VarnelFile whole(file);
        QVERIFY(!whole.isOpen());
        QVERIFY2(whole.openError().contains(QStringLiteral("je poškozený a nelze jej otevřít")),
                 qPrintable(whole.openError()));
    }
    // The window shows the first page, then tells the damage: the file is
    // damaged, what still works and where a sound copy is; nothing was
    // changed, so no change is told lost. The title stays open as its file
    // has it, and nothing was written to it.
    vqtest::ModalAnswerer answers;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QByteArray before = fileHash(file);
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title && title->hasConnection());
    QCOMPARE(title->activePageId(), 5);
    QVERIFY2(!answers.sawText(QStringLiteral("malformed")), qPrintable(answers.last().text));
    VQ_WAIT_VERIFY(answers.sawText(QStringLiteral("malformed")),
                   QStringLiteral("%1 boxes, pages read: %2").arg(answers.shown().size()).arg(title->pagesComplete()));
    QCOMPARE(answers.shown().size(), 1);
    const QString where = named.isEmpty()
        ? QStringLiteral("Denní záloha titulu neexistuje; nepoškozený titul získáte z vlastní zálohy nebo novým "
                         "stažením.")
        : QStringLiteral("Nepoškozenou kopii titulu najdete v poslední denní záloze ve složce \"%1\"; obnovíte ji "
                         "příkazem Soubor > Automatické zálohy.")
              .arg(QDir::toNativeSeparators(QDir::cleanPath(bak + day(named))));
    QCOMPARE(answers.last().title, QStringLiteral("Poškozený titul"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Soubor titulu \"%1\" je poškozený (database disk image is malformed). Titul zůstává "
                            "otevřený: strany, které se ze souboru dají přečíst, si můžete prohlížet, ale změny "
                            "v poškozené části se nemusí podařit uložit. ")
                     .arg(QDir::toNativeSeparators(file))
                 + where);
    QVERIFY(!answers.sawText(QStringLiteral("Změny od posledního uložení")));
    QCOMPARE(vq::openTitle, title);
    QVERIFY(title->hasConnection());
    QCOMPARE(title->pageIdsInOrder(), QList<int>({5, 6, 7}));
    QCOMPARE(fileHash(file), before);

    // Deleting the shown page reaches the damaged part: the failure names
    // what the file said, and the page stays.
    QVERIFY(title->setPreference(QStringLiteral("pred"), QStringLiteral("1")));
    answers.clear();
    answers.push(QMessageBox::Yes);
    window->on_actionDeletePage_triggered();
    QCOMPARE(answers.shown().size(), 2);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text,
             QStringLiteral("Při mazání strany se vyskytla chyba.<br/>database disk image is malformed"));
    QCOMPARE(title->pageIdsInOrder(), QList<int>({5, 6, 7}));
    // Outside the damaged part the title goes on: the change made before
    // and one made after are saved.
    answers.clear();
    QVERIFY(title->setPreference(QStringLiteral("po"), QStringLiteral("2")));
    QVERIFY(title->commitChanges());
    QVERIFY2(answers.shown().isEmpty(), qPrintable(answers.last().text));
    QCOMPARE(sqliteCli(file, QStringLiteral("select key, val from preferences where key in ('pred', 'po') "
                                            "order by key;"))
                 .out,
             QStringLiteral("po|2\npred|1"));
    QCOMPARE(sqliteCli(file, QStringLiteral("select count(*) from pages;")).out, QStringLiteral("3"));
    window->hide();
}

// The pages, walked with the items once their rows are read: a table that
// cannot be walked to its end is told as damage after the first page is
// shown, and the title stays open with what reads.
void TestTitleOpen::damagedPagesTableFoundOnceThePageIsShown()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(manyPages));
    QVERIFY(!file.isEmpty());
    QVERIFY(corruptCountedPages(file));
    // An open that reads everything at once refuses the title.
    {
        vqtest::ModalAnswerer wholeAnswers;
        vq::VarnelFile whole(file);
        QVERIFY(!whole.isOpen());
        QVERIFY2(whole.openError().contains(QStringLiteral("je poškozený a nelze jej otevřít")),
                 qPrintable(whole.openError()));
    }
    vqtest::ModalAnswerer answers;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QByteArray before = fileHash(file);
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    vq::VarnelFile *title = vq::openTitle;
    QVERIFY(title && title->hasConnection());
    QCOMPARE(title->activePageId(), 1);
    QVERIFY(window->varnelScene());
    QCOMPARE(window->varnelScene()->pageId(), 1);
    QVERIFY2(!answers.sawText(QStringLiteral("malformed")), qPrintable(answers.last().text));
    VQ_WAIT_VERIFY(answers.sawText(QStringLiteral("malformed")),
                   QStringLiteral("%1 boxes, pages read: %2").arg(answers.shown().size()).arg(title->pagesComplete()));
    QVERIFY2(answers.shown().size() == 1, qPrintable(shownBoxes(answers)));
    QCOMPARE(answers.last().title, QStringLiteral("Poškozený titul"));
    QVERIFY2(answers.last().text.startsWith(QStringLiteral("Soubor titulu \"%1\" je poškozený (database disk image "
                                                           "is malformed). Titul zůstává otevřený")
                                                .arg(QDir::toNativeSeparators(file))),
             qPrintable(answers.last().text));
    QCOMPARE(vq::openTitle, title);
    QVERIFY(title->hasConnection());
    QVERIFY(title->pageCount() >= 1 && title->pageCount() < 60);
    QCOMPARE(title->pageIdsInOrder().first(), 1);
    QCOMPARE(fileHash(file), before);
    window->hide();
}

void TestTitleOpen::damagedItemsOfATitleClosedBeforeItsPaintAreLeft_data()
{
    QTest::addColumn<bool>("damagedPages");
    QTest::newRow("items index damaged") << false;
    // The pages' rows its open left waiting are not read as it closes.
    QTest::newRow("pages table damaged") << true;
}

// Another title opened before the damaged one's page was painted: the
// damaged one goes without its items walked or its pages' rows read, and
// nothing is told of it.
void TestTitleOpen::damagedItemsOfATitleClosedBeforeItsPaintAreLeft()
{
    QFETCH(bool, damagedPages);
    vqtest::TempTitleDir dir;
    const QString rows = damagedPages ? QString::fromLatin1(manyPages)
                                      : QString::fromLatin1(threePages) + QString::fromLatin1(manyItems);
    const QString file = makeTitle(dir.titlePath(), rows);
    QVERIFY(!file.isEmpty());
    QVERIFY(damagedPages ? corruptCountedPages(file) : corruptCountedItemsIndex(file));
    vqtest::TempTitleDir other(QStringLiteral("dalsi"));
    QVERIFY(!makeTitle(other.titlePath()).isEmpty());
    vqtest::ModalAnswerer answers;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QByteArray before = fileHash(file);
    QString path = file;
    QVERIFY(window->openTitleFile(path));
    QVERIFY(!vq::openTitle->pagesComplete());
    path = other.titlePath();
    QVERIFY(window->openTitleFile(path));
    QCOMPARE(vq::openTitle->fileName(), other.titlePath());
    // The second title's rows, and the backup of the damaged one, which
    // waited for the second one's page to be shown and is copied between
    // the window's input while its folder is still there.
    VQ_WAIT_VERIFY(vq::openTitle->pagesComplete() && vq::AfterFirstPaint::waiting() == 0,
                   QStringLiteral("pages read: %1, %2 waiting")
                       .arg(vq::openTitle->pagesComplete())
                       .arg(vq::AfterFirstPaint::waiting()));
    QVERIFY2(!answers.sawText(QStringLiteral("malformed")), qPrintable(answers.last().text));
    QVERIFY2(answers.shown().isEmpty(), qPrintable(shownBoxes(answers)));
    QCOMPARE(fileHash(file), before);
    window->hide();
}

void TestTitleOpen::startUpRequestWithSyncId()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(), QLatin1String(threePages));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    // Not a number: the sync id alone picks the page.
    window->slot_argDocumentOpen(file, QString(), QString::fromLatin1(vq::encodeLinkText("syncsix")));
    QCOMPARE(vq::openTitle->activePageId(), 6);
}

void TestTitleOpen::startUpRequestForWrongFileShowsError()
{
    vqtest::TempTitleDir dir;
    const QString file = dir.writeFile(QStringLiteral("demo.txt"), QByteArray("text"));
    vqtest::ModalAnswerer answers;
    window->slot_argDocumentOpen(file, QString(), QString());
    // The program was told to end: a loop started now returns at once.
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    QCOMPARE(loop.exec(), -1);
    // The test's own event loop takes the request back.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QCOMPARE(answers.shown().size(), 1);
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QCOMPARE(answers.last().text, QStringLiteral("Soubor demo.txt nemá příponu VQ."));
    QCOMPARE(QFile(file).size(), qint64(4));
}

void TestTitleOpen::homeCopyIsMadeAndReused()
{
    const QString folder = documentsFolder(QStringLiteral("home"));
    const QString source = makeTitle(folder + QStringLiteral("/demo.vq"), QLatin1String(threePages));
    QVERIFY(!source.isEmpty());
    vqtest::TempTitleDir pictures;
    QVERIFY(QFile::copy(pictures.writePicture(QStringLiteral("i.png"), 8, 8), folder + QStringLiteral("/index.png")));
    const QByteArray sourceBefore = fileHash(source);
    setHomeCopies(true);

    vqtest::ModalAnswerer answers;
    QString path = source;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
    const QString copy = copyFolder + QStringLiteral("/demo.vq");
    QCOMPARE(QFileInfo(path).absoluteFilePath(), QFileInfo(copy).absoluteFilePath());
    QVERIFY(QFileInfo(copy).isFile());
    QVERIFY(QFileInfo(copyFolder + QStringLiteral("/index.png")).isFile());
    for (const char *media : {"images", "swf", "video", "ext", "audio"})
        QVERIFY2(QFileInfo(copyFolder + QLatin1Char('/') + QLatin1String(media)).isDir(), media);
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(copy).absoluteFilePath());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - demo.vq"));
    QCOMPARE(vq::titlecontext::docFolder(), QFileInfo(source).absolutePath());
    QCOMPARE(vq::titlecontext::homeMode, 1);
    // The installed title stays as it was.
    QCOMPARE(fileHash(source), sourceBefore);

    // A second open reuses the copy: what was written there stays.
    window->makePlaceholderTitle();
    QVERIFY(sqliteCli(copy, QStringLiteral("update documents set desc = 'kept';")).ok);
    path = source;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(vq::openTitle->document().desc, QStringLiteral("kept"));
    QCOMPARE(fileHash(source), sourceBefore);
}

void TestTitleOpen::homeCopyOfNonTitleIsNotMade()
{
    const QString folder = documentsFolder(QStringLiteral("fake"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("/demo.vq");
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("not a title");
    }
    setHomeCopies(true);
    vqtest::ModalAnswerer answers;
    QString path = file;
    QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY(!QFileInfo::exists(vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName() + QStringLiteral("/demo.vq")));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
}

void TestTitleOpen::impossibleHomeCopyOpensSource_data()
{
    QTest::addColumn<bool>("fixedByIni");
    QTest::newRow("preference of the user") << false;
    QTest::newRow("preference fixed by the INI file") << true;
}

void TestTitleOpen::impossibleHomeCopyOpensSource()
{
    QFETCH(bool, fixedByIni);
    const QString folder = documentsFolder(QStringLiteral("blocked"));
    const QString source = makeTitle(folder + QStringLiteral("/demo.vq"));
    QVERIFY(!source.isEmpty());
    // A file where the copy's folder would go: the copy cannot be made.
    QVERIFY(QDir().mkpath(vq::titlecontext::homeDocumentsDir()));
    const QString blocker = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
    {
        QFile out(blocker);
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    setHomeCopies(true);
    if (fixedByIni)
        vq::prefs.iniOnlyFlags.set(vq::PrefFlag::createItemInHome);
    vqtest::ModalAnswerer answers;
    QString path = source;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(answers.shown().first().title, QStringLiteral("Chyba"));
    if (fixedByIni) {
        QCOMPARE(answers.shown().first().text, QStringLiteral("Nelze zkopírovat databázi do domovské složky."));
        QVERIFY(vq::prefs.flag(vq::PrefFlag::createItemInHome));
    } else {
        QCOMPARE(answers.shown().first().text, QStringLiteral("Nelze zkopírovat databázi do domovské složky.\n"
                                                              "Tvorba do domovské složky bude proto nyní vypnuta."));
        QVERIFY(!vq::prefs.flag(vq::PrefFlag::createItemInHome));
    }
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(source).absoluteFilePath());
    QCOMPARE(vq::titlecontext::homeMode, 0);
}

void TestTitleOpen::quietOpenWithHomeCopyWantedOpensNothing()
{
    const QString folder = documentsFolder(QStringLiteral("quiet"));
    const QString source = makeTitle(folder + QStringLiteral("/demo.vq"));
    QVERIFY(!source.isEmpty());
    setHomeCopies(true);
    vqtest::ModalAnswerer answers;
    QString path = source;
    QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QVERIFY(answers.shown().isEmpty());
    QVERIFY(!vq::openTitle->hasConnection());
    QVERIFY(!QFileInfo::exists(vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName()));

    // A title outside the documents folder opens in place.
    vqtest::TempTitleDir dir;
    const QString outside = makeTitle(dir.titlePath());
    path = outside;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QCOMPARE(path, outside);
    QCOMPARE(vq::titlecontext::homeMode, 0);
}

void TestTitleOpen::requestNamingHomeCopyOpensItInHomeMode()
{
    const QString folder = documentsFolder(QStringLiteral("named"));
    const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
    const QString copy = makeTitle(copyFolder + QStringLiteral("/demo.vq"));
    QVERIFY(!copy.isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = copy;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(copy).absoluteFilePath());
    // The source is missing: the copy is not up to date with anything.
    QVERIFY(vq::titlecontext::homeMode != 0);
    QCOMPARE(vq::titlecontext::docFolder(), QDir::cleanPath(folder));
}

void TestTitleOpen::damagedTitleOutsideTitleFolderIsOpenedAfterWarning()
{
    vqtest::TempTitleDir dir;
    // Deleting page previews fails: the title counts as damaged.
    const QString file = makeTitle(dir.titlePath(),
                                   QStringLiteral("insert into page_previews(page_id, pixmap) values(1, 'x');"
                                                  "create trigger broken before delete on page_previews "
                                                  "begin select raise(abort, 'broken'); end;"));
    QVERIFY(!file.isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = file;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY(answers.sawText(QStringLiteral("Databáze %1 je poškozená!").arg(QDir::toNativeSeparators(file))));
    QCOMPARE(answers.shown().first().title, QStringLiteral("Varování"));
    QVERIFY(vq::openTitle->hasConnection());

    // Quietly a damaged title is not opened at all.
    window->makePlaceholderTitle();
    answers.clear();
    path = file;
    QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QVERIFY(answers.shown().isEmpty());
}

void TestTitleOpen::damagedTitleRepairFailsCleanly()
{
    const QString folder = documentsFolder(QStringLiteral("damaged"));
    const QString file = makeTitle(folder + QStringLiteral("/demo.vq"),
                                   QStringLiteral("insert into page_previews(page_id, pixmap) values(1, 'x');"
                                                  "create trigger broken before delete on page_previews "
                                                  "begin select raise(abort, 'broken'); end;"));
    QVERIFY(!file.isEmpty());
    const QString question = QStringLiteral("Titul %1 je poškozen!").arg(QFileInfo(folder).fileName());
    {
        // No: the damaged title is opened all the same.
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::No);
        QString path = file;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY(answers.sawText(question));
        QVERIFY(vq::openTitle->hasConnection());
    }
    window->makePlaceholderTitle();
    // Opening the title took its previews; the damage shows again with one.
    QVERIFY(sqliteCli(file, QStringLiteral("drop trigger broken; delete from page_previews;"
                                           "insert into page_previews(page_id, pixmap) values(1, 'x');"
                                           "create trigger broken before delete on page_previews "
                                           "begin select raise(abort, 'broken'); end;")).ok);
    const QByteArray before = fileHash(file);
    {
        // Yes: downloading it again fails (the documents server and its
        // mirror do not know the title), and that is said; the file stays.
        vqtest::LoopbackHttpServer server;
        QVERIFY(server.listen());
        vq::settingsStore()->setValue(QStringLiteral("documentsServer"), server.url(QString()).toString());
        vq::settingsStore()->setValue(QStringLiteral("documentsMirror"), server.url(QString()).toString());
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QString path = file;
        QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY(answers.sawText(question));
        QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
        const QString name = QFileInfo(folder).fileName() + QStringLiteral("/demo");
        QVERIFY2(answers.last().text.contains(QStringLiteral("\"%1\" nebyl na serveru nalezen").arg(name)),
                 qPrintable(answers.last().text));
        const QByteArray manifest = "/documents/" + name.toUtf8() + ".files";
        QCOMPARE(server.requestedPaths(), QList<QByteArray>({manifest, manifest}));
        QVERIFY(!vq::openTitle->hasConnection());
        QCOMPARE(fileHash(file), before);
    }
}

void TestTitleOpen::damagedHomeCopyIsDeletedAndMadeAgain()
{
    const QString folder = documentsFolder(QStringLiteral("homedamaged"));
    const QString source = makeTitle(folder + QStringLiteral("/demo.vq"),
                                     QStringLiteral("insert into page_previews(page_id, pixmap) values(1, 'x');"
                                                    "create trigger broken before delete on page_previews "
                                                    "begin select raise(abort, 'broken'); end;"));
    QVERIFY(!source.isEmpty());
    setHomeCopies(true);
    const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
    const QString question = QStringLiteral("Titul je poškozen!\nSložka %1 bude smazána.")
                                 .arg(QDir::toNativeSeparators(copyFolder));
    {
        // No: the damaged copy is opened.
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::No);
        QString path = source;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY(answers.sawText(question));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(copyFolder).absoluteFilePath());
    }
    window->makePlaceholderTitle();
    QVERIFY(sqliteCli(copyFolder + QStringLiteral("/demo.vq"), QLatin1String(damageSql)).ok);
    const QString marker = copyFolder + QStringLiteral("/images/mine.txt");
    {
        QFile out(marker);
        QVERIFY(out.open(QIODevice::WriteOnly));
    }
    {
        // Yes: the copy's folder goes and a fresh copy is made, which is
        // asked about again (the source is damaged too).
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        answers.push(QMessageBox::No);
        QString path = source;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        int asked = 0;
        for (const auto &shown : answers.shown())
            asked += shown.text.startsWith(question) ? 1 : 0;
        QCOMPARE(asked, 2);
        QVERIFY(!QFileInfo::exists(marker));
        QVERIFY(QFileInfo(copyFolder + QStringLiteral("/demo.vq")).isFile());
    }
    window->makePlaceholderTitle();
    QVERIFY(sqliteCli(copyFolder + QStringLiteral("/demo.vq"), QLatin1String(damageSql)).ok);
    {
        // A request that named the copy itself ends after the deletion.
        vqtest::ModalAnswerer answers;
        answers.push(QMessageBox::Yes);
        QString path = copyFolder + QStringLiteral("/demo.vq");
        QVERIFY(!window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY(!QFileInfo::exists(copyFolder));
        QVERIFY(QFileInfo(source).isFile());
    }
}

void TestTitleOpen::titleThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("told");      // a part of what the user is told at the open
    QTest::addColumn<QString>("refusal");   // a part of what an edit is told afterwards; empty: it is made
    QTest::addColumn<bool>("damaged");      // the damage question or warning comes, as for any damaged title

    // A full disk or a failing write is no damage: said as it is, the title
    // opens read-only and nothing is offered for deletion.
    const QString full = QStringLiteral("je plný.\nOtevírá se jen pro čtení");
    const QString fullRefusal = QStringLiteral("jen pro čtení, protože disk s ním je plný. Změnu nelze provést.");
    QTest::newRow("full disk, outside the documents folder") << "full" << "outside" << full << fullRefusal << false;
    QTest::newRow("full disk, title folder") << "full" << "folder" << full << fullRefusal << false;
    QTest::newRow("full disk, home copy") << "full" << "home" << full << fullRefusal << false;
    QTest::newRow("write refused, title folder")
        << "refused" << "folder" << QStringLiteral("se nepodařilo zapsat.\nOtevírá se jen pro čtení")
        << QStringLiteral("jen pro čtení, protože se do něj nepodařilo zapsat. Změnu nelze provést.") << false;
    // A read-only file stays what it was: read-only, no damage.
    const QString readOnlyRefusal = QStringLiteral("Titul je otevřen jen pro čtení. Změnu nelze provést.\n");
    QTest::newRow("immutable file, title folder")
        << "immutable" << "folder" << QStringLiteral("nelze otevřít pro zápis") << readOnlyRefusal << false;
    // Nor is a title in a folder that takes no new file (no journal beside it).
    QTest::newRow("locked folder, title folder")
        << "locked" << "folder" << QStringLiteral("nelze otevřít pro zápis") << readOnlyRefusal << false;
    // A file that is really damaged is still treated so.
    QTest::newRow("corrupt, outside the documents folder")
        << "corrupt" << "outside" << QStringLiteral("je poškozená!") << QString() << true;
    QTest::newRow("corrupt, title folder")
        << "corrupt" << "folder" << QStringLiteral("je poškozen!\nBude nyní smazán a znovu stažen.") << QString()
        << true;
}

void TestTitleOpen::titleThatCannotBeWritten()
{
    QFETCH(QString, fault);
    QFETCH(QString, place);
    QFETCH(QString, told);
    QFETCH(QString, refusal);
    QFETCH(bool, damaged);

    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString folder = place == QLatin1String("outside") ? outside.filePath(QStringLiteral("plny"))
                                                             : documentsFolder(QStringLiteral("plny"));
    const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
    const bool home = place == QLatin1String("home");
    // The disk the title lies on: the home copy's in home mode.
    std::unique_ptr<vqtest::SmallDisk> disk;
    if (fault == QLatin1String("full")) {
        disk.reset(new vqtest::SmallDisk(home ? copyFolder : folder, 2 * 1024 * 1024));
        if (!disk->isMounted())
            QSKIP(qPrintable(disk->refusal()));
    }
    const QString source = makeTitle(folder + QStringLiteral("/demo.vq"));
    QVERIFY(!source.isEmpty());
    QString file = source;
    if (home) {
        file = copyFolder + QStringLiteral("/demo.vq");
        QVERIFY(QFile::copy(source, file));
        setHomeCopies(true);
    }
    if (fault == QLatin1String("corrupt"))
        QVERIFY(corruptPreviews(file));
    std::unique_ptr<ImmutableFile> immutable;
    if (fault == QLatin1String("immutable")) {
        immutable.reset(new ImmutableFile(file));
        if (!immutable->isSet())
            QSKIP("chattr +i is refused here");
    }
    std::unique_ptr<vqtest::LockedFolder> locked;
    if (fault == QLatin1String("locked")) {
        locked.reset(new vqtest::LockedFolder(folder));
        if (!locked->isLocked())
            QSKIP("the folder cannot be locked here");
    }
    if (disk)
        QVERIFY(disk->fill());
    const QByteArray before = fileHash(file);

    vqtest::ModalAnswerer answers;
    answers.push(QMessageBox::No);   // a damage question: keep the title and open it
    QString path = source;
    bool opened = false;
    if (fault == QLatin1String("refused")) {
        WritesRefused refused;
        QVERIFY(refused.isActive());
        opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    } else {
        opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    }
    QStringList shown;
    for (const auto &box : answers.shown())
        shown << box.kind + QStringLiteral(" ") + box.title + QStringLiteral(": ") + box.text;
    const QString seen = shown.join(QStringLiteral(" | "));
    QVERIFY2(opened, qPrintable(seen));
    QVERIFY2(vq::openTitle && vq::openTitle->hasConnection(), qPrintable(seen));
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    QVERIFY2(answers.sawText(told), qPrintable(seen));
    // Opening changed nothing, and nothing says that a change was lost.
    QVERIFY2(!seen.contains(QStringLiteral("ztracen")), qPrintable(seen));
    QCOMPARE(vq::openTitle->isModified(), 0);
    if (!damaged) {
        QCOMPARE(vq::openTitle->isReadOnly(), true);
        QVERIFY2(!seen.contains(QStringLiteral("poškozen")), qPrintable(seen));
        QVERIFY2(!seen.contains(QStringLiteral("question ")), qPrintable(seen));
        // One message for it, not one more from what follows the open.
        QCOMPARE(shown.size(), 1);
    }
    // An edit afterwards is refused with the reason, or made.
    answers.clear();
    QCOMPARE(vq::openTitle->setPreference(QStringLiteral("edited"), QStringLiteral("1")), refusal.isEmpty());
    if (!refusal.isEmpty()) {
        QVERIFY2(answers.sawText(refusal), qPrintable(answers.last().text));
        QCOMPARE(vq::openTitle->isModified(), 0);
    } else {
        QVERIFY(answers.shown().isEmpty());
        // The edit is not saved: the damaged file stays as it was.
        vq::openTitle->discardChanges();
    }
    window->makePlaceholderTitle();
    // The title and its folder are all still there, as they were.
    QVERIFY(QFileInfo(file).isFile());
    QVERIFY(QFileInfo(source).isFile());
    if (!damaged)
        QCOMPARE(fileHash(file), before);
}

void TestTitleOpen::cancelledSaveQuestionKeepsOldTitle()
{
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath()).isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    vq::VarnelFile *old = vq::openTitle;
    QVERIFY(old->setPreference(QStringLiteral("basicTools"), QStringLiteral("1")));
    QVERIFY(old->isModified() > 0);

    answers.push(QMessageBox::Cancel);
    path = second.titlePath();
    const QByteArray secondBefore = vqtest::fileSha256(second.titlePath());
    bool closed = false;
    QVERIFY(!window->openTitleFile(path, &closed, 0, 0, false, QByteArray()));
    QVERIFY(!closed);
    // Its check found nothing to change: the file is as it was, no journal beside it.
    QCOMPARE(vqtest::fileSha256(second.titlePath()), secondBefore);
    QVERIFY(!QFileInfo::exists(second.titlePath() + QStringLiteral("-journal")));
    QVERIFY(answers.sawText(QStringLiteral("Uložit změny v souboru first.vq?")));
    QCOMPARE(vq::openTitle, old);
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - first.vq"));
    // The second file was read to check it, and is let go of again.
    QCOMPARE(openDescriptors(second.titlePath()), 0);
    QVERIFY(openDescriptors(first.titlePath()) > 0);

    // No: the change is dropped and the second title opens.
    answers.push(QMessageBox::No);
    path = second.titlePath();
    QVERIFY(window->openTitleFile(path, &closed, 0, 0, false, QByteArray()));
    QVERIFY(closed);
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - second.vq"));
    QCOMPARE(openDescriptors(first.titlePath()), 0);
    QCOMPARE(openDescriptors(second.titlePath()), 1);
    QCOMPARE(sqliteCli(first.titlePath(), QStringLiteral("select count(*) from preferences where key = 'basicTools';")).out,
             QStringLiteral("0"));
}

void TestTitleOpen::titleReplacedDuringSaveQuestionOpensAsReplaced()
{
    // The file checked before the question is not the one opened after it
    // when another program put a new file in its place meanwhile.
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath()).isEmpty());
    const QString replacement = second.path() + QStringLiteral("/replacement.vq");
    QVERIFY(!makeTitle(replacement, QStringLiteral("update documents set name = 'Náhrada';")).isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("basicTools"), QStringLiteral("1")));

    bool replaced = false;
    answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &shown) {
        if (shown.text.contains(QStringLiteral("Uložit změny")))
            replaced = ::rename(QFile::encodeName(replacement).constData(),
                                QFile::encodeName(second.titlePath()).constData())
                == 0;
    });
    answers.push(QMessageBox::No);
    path = second.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY(replaced);
    QCOMPARE(vq::openTitle->document().name, QStringLiteral("Náhrada"));
    QCOMPARE(openDescriptors(second.titlePath()), 1);
}

void TestTitleOpen::schemaChangedDuringSaveQuestionIsUpgraded()
{
    // The check found the second title's schema complete; another program
    // takes a trigger away while the question waits: the title brings it
    // back as any title lacking it.
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath()).isEmpty());
    const QString triggerCount =
        QStringLiteral("select count(*) from sqlite_master where name = 'pages_upd_trig';");
    QCOMPARE(sqliteCli(second.titlePath(), triggerCount).out, QStringLiteral("1"));
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("basicTools"), QStringLiteral("1")));

    vqtest::CliResult dropped;
    answers.setOnShown([&](const vqtest::ModalAnswerer::Shown &shown) {
        if (shown.text.contains(QStringLiteral("Uložit změny")))
            dropped = sqliteCli(second.titlePath(), QStringLiteral("drop trigger pages_upd_trig;"));
    });
    answers.push(QMessageBox::No);
    path = second.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(dropped.ok, qPrintable(dropped.err));
    vq::openTitle->save();
    QCOMPARE(sqliteCli(second.titlePath(), triggerCount).out, QStringLiteral("1"));
}

void TestTitleOpen::checksWriteTestLeavesThePreviews_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("upgraded");
    QTest::newRow("nothing to upgrade") << QString() << false;
    QTest::newRow("a trigger to bring back") << QStringLiteral("drop trigger pages_upd_trig;") << true;
}

void TestTitleOpen::checksWriteTestLeavesThePreviews()
{
    // The check's write test deletes the page previews and takes that back,
    // whether the check keeps an upgrade of the file or nothing at all.
    QFETCH(QString, sql);
    QFETCH(bool, upgraded);
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath(), QStringLiteral("insert into page_previews(page_id, pixmap) "
                                                          "values(1, 'nahled');")
                                               + sql)
                 .isEmpty());
    const QString previews = QStringLiteral("select group_concat(pixmap) from page_previews;");
    const QString triggerCount =
        QStringLiteral("select count(*) from sqlite_master where name = 'pages_upd_trig';");
    const QByteArray before = fileHash(second.titlePath());
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    path = second.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - second.vq"));
    QVERIFY(vq::openTitle->writingConnection());
    // What the check kept is in the file while the title is open.
    QCOMPARE(sqliteCli(second.titlePath(), previews).out, QStringLiteral("nahled"));
    QCOMPARE(sqliteCli(second.titlePath(), triggerCount).out, QStringLiteral("1"));
    QCOMPARE(fileHash(second.titlePath()) == before, !upgraded);
    window->makePlaceholderTitle();
    QCOMPARE(sqliteCli(second.titlePath(), previews).out, QStringLiteral("nahled"));
    QVERIFY(!QFileInfo::exists(second.titlePath() + QStringLiteral("-journal")));
}

void TestTitleOpen::storedPreviewsAreNotCopiedIntoTheJournal()
{
    // Opening a title whose pages have previews stored: the check's write
    // test deletes them all and takes that back. What it frees is not
    // overwritten first, so the journal beside the title takes a few of the
    // file's pages, not a copy of every preview; the open title's own
    // deletes overwrite what they free as a new connection does.
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath(),
                       QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 150) "
                                      "insert into page_previews(page_id, pixmap) "
                                      "select 1, hex(randomblob(8000)) from n;"))
                 .isEmpty());
    const QString previews = QStringLiteral("select count(*), sum(length(pixmap)) from page_previews;");
    const QString stored = sqliteCli(second.titlePath(), previews).out;
    QCOMPARE(stored, QStringLiteral("150|2400000"));
    QString newConnection;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fresh"));
        db.setDatabaseName(first.titlePath());
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("PRAGMA secure_delete;")) && query.next());
        newConnection = query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fresh"));
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    qint64 journalled = -1;
    {
        vqtest::JournalWrites journal;
        QVERIFY(journal.isCounting());
        path = second.titlePath();
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        journalled = journal.bytes();
    }
    QVERIFY(vq::openTitle->writingConnection());
    QVERIFY2(journalled >= 0 && journalled < 2400000 / 10,
             qPrintable(QStringLiteral("%1 bytes written into the journal").arg(journalled)));
    QSqlQuery query(QSqlDatabase::database());
    QVERIFY(query.exec(QStringLiteral("PRAGMA secure_delete;")) && query.next());
    QCOMPARE(query.value(0).toString(), newConnection);
    query.finish();
    window->makePlaceholderTitle();
    QCOMPARE(sqliteCli(second.titlePath(), previews).out, stored);
    QVERIFY(!QFileInfo::exists(second.titlePath() + QStringLiteral("-journal")));
}

void TestTitleOpen::titleWithoutPagesIsRefused_data()
{
    QTest::addColumn<bool>("usersSynced");
    QTest::newRow("nothing written by the check") << false;
    QTest::newRow("users synced by the check") << true;
}

void TestTitleOpen::titleWithoutPagesIsRefused()
{
    // A title whose pages are gone is refused when it is opened, whether
    // the check wrote the title's users into it or nothing at all.
    QFETCH(bool, usersSynced);
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath(), QStringLiteral("delete from pages;")).isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    if (usersSynced) {
        vq::FileUser account;
        account.login = QStringLiteral("ucitelka");
        account.passwd = QStringLiteral("otisk");
        window->webAccountList = {account};
    }
    path = second.titlePath();
    const bool opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    window->webAccountList.clear();
    QVERIFY(!opened);
    const QString refusal = QStringLiteral("Titul \"%1\" je poškozený a nelze jej otevřít.\nTitul nemá žádnou stránku.")
                                .arg(QDir::toNativeSeparators(second.titlePath()));
    QVERIFY2(answers.sawText(refusal), qPrintable(answers.last().text));
    QVERIFY(!vq::openTitle->hasConnection());
}

void TestTitleOpen::tablesEmptiedWhileTheOldTitleClosesRefuseTheOpen_data()
{
    QTest::addColumn<QString>("sql");
    QTest::newRow("pages") << QStringLiteral("delete from pages;");
    QTest::newRow("document row") << QStringLiteral("delete from documents;");
}

void TestTitleOpen::tablesEmptiedWhileTheOldTitleClosesRefuseTheOpen()
{
    // The check walked the second title's tables before the first title
    // closes; another program empties one of them meanwhile: the open
    // refuses the title as it refuses one that came so.
    QFETCH(QString, sql);
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath()).isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));

    vqtest::CliResult emptied;
    QObject::connect(vq::openTitle, &vq::VarnelFile::fileClosing, vq::openTitle,
                     [&] { emptied = sqliteCli(second.titlePath(), sql); });
    path = second.titlePath();
    window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    QVERIFY2(emptied.ok, qPrintable(emptied.err));
    const QString refusal = QStringLiteral("Titul \"%1\" je poškozený a nelze jej otevřít.\nTitul nemá žádnou stránku.")
                                .arg(QDir::toNativeSeparators(second.titlePath()));
    QVERIFY2(answers.sawText(refusal), qPrintable(answers.last().text));
    QVERIFY(!vq::openTitle->hasConnection());
}

void TestTitleOpen::rowsChangedWhileTheOldTitleClosesOpenAsChanged_data()
{
    // What the open shows of the title: its name, its page size, a
    // preference, a chapter's name; the categories it adds when the file
    // has none, and the trigger it brings back when the schema lacks it;
    // also once the check brought the title's users up to date with the
    // service's (a transaction of the check that wrote).
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("usersSynced");
    QTest::newRow("name") << QStringLiteral("update documents set name = 'Přejmenovaný';") << QStringLiteral("name")
                          << QStringLiteral("Přejmenovaný") << false;
    QTest::newRow("page width") << QStringLiteral("update documents set width = 1234;") << QStringLiteral("width")
                                << QStringLiteral("1234") << false;
    QTest::newRow("description") << QStringLiteral("update documents set desc = 'Nový popis';")
                                 << QStringLiteral("desc") << QStringLiteral("Nový popis") << false;
    QTest::newRow("preference") << QStringLiteral("update preferences set val = '0' where key = 'showPanels';")
                                << QStringLiteral("preference") << QStringLiteral("0") << false;
    QTest::newRow("chapter") << QStringLiteral("update chapters set desc = 'Druhá' where id = 2;")
                             << QStringLiteral("chapter") << QStringLiteral("Druhá") << false;
    QTest::newRow("categories") << QStringLiteral("delete from categories;") << QStringLiteral("categories")
                                << QStringLiteral("6") << false;
    QTest::newRow("schema") << QStringLiteral("drop trigger pages_upd_trig;") << QStringLiteral("trigger")
                            << QStringLiteral("1") << false;
    QTest::newRow("schema, users synced") << QStringLiteral("drop trigger pages_upd_trig;")
                                          << QStringLiteral("trigger") << QStringLiteral("1") << true;
    QTest::newRow("name, users synced") << QStringLiteral("update documents set name = 'Přejmenovaný';")
                                        << QStringLiteral("name") << QStringLiteral("Přejmenovaný") << true;
}

void TestTitleOpen::rowsChangedWhileTheOldTitleClosesOpenAsChanged()
{
    // The check read the second title's rows before the first title
    // closes; another program changes them meanwhile: the open shows the
    // file as it is then.
    QFETCH(QString, sql);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QFETCH(bool, usersSynced);
    vqtest::TempTitleDir first(QStringLiteral("first"));
    vqtest::TempTitleDir second(QStringLiteral("second"));
    QVERIFY(!makeTitle(first.titlePath()).isEmpty());
    QVERIFY(!makeTitle(second.titlePath(),
                       QStringLiteral("insert into preferences(key, val) values('showPanels', '1');"
                                      "insert into chapters(id, parent_id, desc, show_in_panel, page_id, right_part) "
                                      "values(2, 1, 'První', 1, 1, 0);"))
                 .isEmpty());
    vqtest::ModalAnswerer answers;
    QString path = first.titlePath();
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));

    vqtest::CliResult changed;
    QObject::connect(vq::openTitle, &vq::VarnelFile::fileClosing, vq::openTitle,
                     [&] { changed = sqliteCli(second.titlePath(), sql); });
    if (usersSynced) {
        vq::FileUser account;
        account.login = QStringLiteral("ucitelka");
        account.passwd = QStringLiteral("otisk");
        account.role = QStringLiteral("teacher");
        window->webAccountList = {account};
    }
    path = second.titlePath();
    const bool opened = window->openTitleFile(path, nullptr, 0, 0, true, QByteArray());
    window->webAccountList.clear();
    QVERIFY(opened);
    QVERIFY2(changed.ok, qPrintable(changed.err));
    QCOMPARE(vq::openTitle->fileName(), second.titlePath());
    QCOMPARE(sqliteCli(second.titlePath(), QStringLiteral("select count(*) from users where login = 'ucitelka';")).out,
             QLatin1String(usersSynced ? "1" : "0"));
    QString seen;
    if (shown == QLatin1String("name"))
        seen = vq::openTitle->document().name;
    else if (shown == QLatin1String("width"))
        seen = QString::number(vq::openTitle->document().width);
    else if (shown == QLatin1String("desc"))
        seen = vq::openTitle->document().desc;
    else if (shown == QLatin1String("preference"))
        seen = vq::openTitle->getPreference(QStringLiteral("showPanels"));
    else if (shown == QLatin1String("chapter"))
        seen = vq::openTitle->getChapterDesc(2);
    else if (shown == QLatin1String("categories"))
        seen = sqliteCli(second.titlePath(), QStringLiteral("select count(*) from categories;")).out;
    else if (shown == QLatin1String("trigger")) {
        vq::openTitle->save();
        seen = sqliteCli(second.titlePath(),
                         QStringLiteral("select count(*) from sqlite_master where name = 'pages_upd_trig';"))
                   .out;
    }
    QCOMPARE(seen, expected);
}

void TestTitleOpen::panelsHiddenOnlyForExactZero_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("0") << QStringLiteral("0") << true;
    QTest::newRow("00") << QStringLiteral("00") << false;
    QTest::newRow("1") << QStringLiteral("1") << false;
}

void TestTitleOpen::panelsHiddenOnlyForExactZero()
{
    QFETCH(QString, value);
    QFETCH(bool, hidden);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath(),
                                   QStringLiteral("insert into preferences(key, val) values('showPanels', '%1');").arg(value));
    QVERIFY(!file.isEmpty());
    window->menuBar()->show();
    vqtest::ModalAnswerer answers;
    QString path = file;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    QCOMPARE(vq::openTitle->getPreference(QStringLiteral("showPanels")), value);
    QCOMPARE(window->menuBar()->isHidden(), hidden);
}

void TestTitleOpen::layersMenuAndSmallTablesOfTheOpen_data()
{
    QTest::addColumn<QString>("usersTable");
    QTest::addColumn<bool>("accountSynced");
    QTest::addColumn<QStringList>("layers");
    const QString older = QStringLiteral(
        "drop table users; create table users (login TEXT PRIMARY KEY, passwd TEXT NOT NULL, color TEXT NOT NULL, "
        "avatar TEXT, role TEXT NOT NULL DEFAULT 'student', share INTEGER NOT NULL default 1, hidden INTEGER NOT "
        "NULL default 0);");
    const QStringList sharing{QStringLiteral("petr"), QStringLiteral("eva")};
    QTest::newRow("the title's users") << QString() << false << sharing;
    QTest::newRow("users table without id and login2") << older << false << sharing;
    // The web service's account is written into the title by the open.
    QTest::newRow("account of the web service added by the open")
        << QString() << true << (sharing + QStringList{QStringLiteral("karel")});
}

// The layers menu lists the users of the title who share their layer (the
// hidden ones too, never the deactivated ones), as they are when the menu
// is made; the preferences and the chapters are read with them.
void TestTitleOpen::layersMenuAndSmallTablesOfTheOpen()
{
    QFETCH(QString, usersTable);
    QFETCH(bool, accountSynced);
    QFETCH(QStringList, layers);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(
        dir.titlePath(),
        usersTable
            + QStringLiteral("insert into users(login, passwd, color, share, hidden) values"
                             "('petr', 'x', '#FF000000', 1, 0), ('jana', 'x', '#FF000000', 0, 0), "
                             "('DEACTIVATED_ota', 'x', '#FF000000', 1, 0), ('eva', 'x', '#FF000000', 1, 1);"
                             "insert into preferences(key, val, created_by) values('barva', 'modrá', 'petr');"
                             "insert into chapters(id, parent_id, desc, show_in_panel, right_part, page_id) "
                             "values(7, 1, 'Úvod', 1, 0, 1);"));
    QVERIFY(!file.isEmpty());
    window->setCurrentUser(vq::FileUser(), QString());
    vq::FileUser account;
    account.login = QStringLiteral("karel");
    account.passwd = QStringLiteral("x");
    account.share = true;
    const QList<vq::FileUser> accountsBefore = window->webAccountList;
    if (accountSynced)
        window->webAccountList = {account};
    vqtest::ModalAnswerer answers;
    QString path = file;
    const bool opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    window->webAccountList = accountsBefore;
    QVERIFY(opened);
    QStringList shown;
    for (const QAction *action : window->contextActions())
        shown << action->property("u").toString();
    QCOMPARE(shown, layers);
    QCOMPARE(vq::openTitle->getPreference(QStringLiteral("barva")), QStringLiteral("modrá"));
    QVERIFY(!vq::openTitle->canEditPreference(QStringLiteral("barva")));
    QCOMPARE(vq::openTitle->getChapterDesc(7), QStringLiteral("Úvod"));
    QCOMPARE(vq::openTitle->getChapterPage(7), 1);
    // A second menu, asked later, reads the users again.
    QVERIFY(vq::openTitle->setUserShare(QStringLiteral("jana"), true));
    window->rebuildUserLayersMenu(false);
    shown.clear();
    for (const QAction *action : window->contextActions())
        shown << action->property("u").toString();
    QVERIFY2(shown.contains(QStringLiteral("jana")), qPrintable(shown.join(QLatin1Char(' '))));
}

void TestTitleOpen::requestPathMustStayInsideDocuments()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(dir.titlePath());
    QVERIFY(!file.isEmpty());
    // A title outside the documents folder, named through "..".
    const QString relative = QDir(vq::titlecontext::documentsDir()).relativeFilePath(file);
    QVERIFY(relative.startsWith(QLatin1String("..")));
    vqtest::ModalAnswerer answers;
    window->slot_openTitle(relative, QByteArray(), 0, 0);
    QVERIFY(!vq::openTitle->hasConnection());
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));

    // Inside it the request opens the title.
    const QString folder = documentsFolder(QStringLiteral("request"));
    QVERIFY(!makeTitle(folder + QStringLiteral("/demo.vq")).isEmpty());
    answers.clear();
    window->slot_openTitle(QFileInfo(folder).fileName() + QStringLiteral("/demo.vq"), QByteArray(), 0, 0);
    QVERIFY(vq::openTitle->hasConnection());
    QCOMPARE(window->windowTitle(), QStringLiteral("Folvex - demo.vq"));
}

// A move taken back by Zpět shows in the open object manager too: its row
// has the place the rectangle is back at, not the one it was dragged to.
void TestTitleOpen::objectManagerFollowsUndo()
{
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(
        dir.titlePath(),
        QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, hidden, brush_color, "
                       "pen_color, pen_width) values(10, 1, 'rect', 100, 100, 200, 100, 111, 0, '#ffff0000', "
                       "'#ff000000', 1);"));
    QVERIFY(!file.isEmpty());
    const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    window->resize(1024, 768);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QString path = file;
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    }
    VQ_WAIT_VERIFY(shownItem(10), QStringLiteral("the rectangle is not shown"));

    window->on_actionManageItems_triggered();
    vq::ShowMediaList *list = window->objectManagerList.data();
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
    QVERIFY(list && list->wasShown());
    const auto place = [list]() {
        for (int i = 0; i < list->rowCount(); ++i) {
            const vq::ShowMediaListData *row = list->rowAt(i);
            if (row->placeId == 10)
                return QStringLiteral("%1,%2").arg(row->left).arg(row->top);
        }
        return QStringLiteral("no row");
    };
    QCOMPARE(place(), QStringLiteral("100,100"));

    vq::VarnelView *view = window->view();
    QWidget *viewport = view->viewport();
    const QPoint from = view->mapFromScene(shownItem(10)->sceneBoundingRect().center());
    const QPoint to = from + QPoint(150, 70);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    VQ_WAIT_VERIFY(place() != QLatin1String("100,100"), place());

    QAction *undo = window->formAction("actionUndo");
    VQ_WAIT_VERIFY(undo->isEnabled(), QStringLiteral("Zpět is disabled after the move"));
    undo->trigger();
    VQ_WAIT_VERIFY(place() == QLatin1String("100,100"), place());
    delete list;
    window->hide();
}

// The navigation panel's picture list, opened from its button, shows the
// name a picture gets while the list is open.
void TestTitleOpen::panelMediaListTakesNewName()
{
    vqtest::TempTitleDir dir;
    dir.writePicture(QStringLiteral("images/kocka.png"), 40, 30);
    const QString file = makeTitle(
        dir.titlePath(),
        QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, hidden, src, name) "
                       "values(12, 1, 'image', 50, 50, 40, 30, 112, 0, 'images/kocka.png', 'Kočka');"));
    QVERIFY(!file.isEmpty());
    const bool wasTouch = vq::prefs.flag(vq::PrefFlag::tabletOpt);
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, false);
    QString path = file;
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, true, QByteArray()));
    }
    vq::NavigPanel *panel = window->navigPanelObj;
    QVERIFY(panel);
    panel->on_imageListBtn_clicked();
    vq::prefs.setFlag(vq::PrefFlag::tabletOpt, wasTouch);
    vq::ShowMediaList *list = panel->mediaList.data();
    QVERIFY(list);
    const auto name = [list]() {
        for (int i = 0; i < list->rowCount(); ++i)
            if (list->rowAt(i)->mediaId == 12)
                return list->rowAt(i)->name;
        return QStringLiteral("no row");
    };
    // The list opens on the icons; all pictures are listed once the box is
    // cleared and the filter applied.
    auto *iconsOnly = list->findChild<QCheckBox *>(QStringLiteral("cbIconsOnly"));
    auto *apply = list->findChild<QPushButton *>(QStringLiteral("butApplyFilter"));
    QVERIFY(iconsOnly && iconsOnly->isChecked() && apply);
    iconsOnly->click();
    apply->click();
    VQ_WAIT_VERIFY(name() == QStringLiteral("Kočka"), name());

    QVERIFY(vq::openTitle->setItemName(12, QStringLiteral("Pes")));
    QCOMPARE(name(), QStringLiteral("Pes"));
    delete list;
}

QTEST_MAIN(TestTitleOpen)
#include "tst_titleopen.moc"

QGraphicsItem *TestTitleOpen::shownItem(int id) const
{
    vq::VarnelScene *scene = window->varnelScene();
    const QList<QGraphicsItem *> items = scene ? scene->items() : QList<QGraphicsItem *>();
    for (QGraphicsItem *item : items) {
        const auto *row = dynamic_cast<vq::FileItem *>(item);
        if (row && row->id == id)
            return item;
    }
    return nullptr;
}

void TestTitleOpen::undoActionsGoWithTheClosedTitle_data()
{
    QTest::addColumn<bool>("undone");
    QTest::newRow("a move to take back") << false;
    QTest::newRow("a move taken back, to bring again") << true;
}

// A title whose moved rectangle is given up when File > Open opens another
// (the save question answered Ne) leaves nothing to Zpět or Znovu: the
// next title was not edited. Its file and its day's backup hold the
// rectangle where it was saved.
void TestTitleOpen::undoActionsGoWithTheClosedTitle()
{
    QFETCH(bool, undone);
    vqtest::TempTitleDir dir;
    vqtest::TempTitleDir next(QStringLiteral("dalsi"));
    const QString file = makeTitle(
        dir.titlePath(),
        QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, hidden, brush_color, "
                       "pen_color, pen_width) values(10, 1, 'rect', 100, 100, 200, 100, 111, 0, '#ffff0000', "
                       "'#ff000000', 1);"));
    QVERIFY(!file.isEmpty());
    QVERIFY(!makeTitle(next.titlePath()).isEmpty());
    window->resize(1024, 768);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    vqtest::ModalAnswerer answers;
    const auto chooseFile = [&answers](const QString &path) {
        answers.pushDialog([path](QWidget *widget) {
            auto *dialog = qobject_cast<QFileDialog *>(widget);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->selectFile(path);
            return int(QDialog::Accepted);
        });
    };
    chooseFile(file);
    window->on_actionOpenFile_triggered();
    QCOMPARE(vq::openTitle->fileName(), file);
    VQ_WAIT_VERIFY(shownItem(10), QStringLiteral("the rectangle is not shown"));

    vq::VarnelView *view = window->view();
    QWidget *viewport = view->viewport();
    const QPoint from = view->mapFromScene(shownItem(10)->sceneBoundingRect().center());
    const QPoint to = from + QPoint(150, 70);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step) {
        const QPoint at = from + (to - from) * step / 8;
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    QAction *undo = window->formAction("actionUndo");
    QAction *redo = window->formAction("actionRedo");
    VQ_WAIT_VERIFY(undo->isEnabled(), QStringLiteral("Zpět is disabled after the move"));
    if (undone) {
        undo->trigger();
        VQ_WAIT_VERIFY(redo->isEnabled(), QStringLiteral("Znovu is disabled after Zpět"));
    }
    QVERIFY(vq::openTitle->isModified() > 0);

    chooseFile(next.titlePath());
    answers.push(QMessageBox::No);
    window->on_actionOpenFile_triggered();
    QVERIFY(answers.sawText(QStringLiteral("Uložit změny v souboru")));
    QCOMPARE(vq::openTitle->fileName(), next.titlePath());
    VQ_WAIT_VERIFY(!undo->isEnabled() && !redo->isEnabled(),
                   QStringLiteral("Zpět %1, Znovu %2").arg(undo->isEnabled()).arg(redo->isEnabled()));

    const QString name = QFileInfo(file).fileName();
    const auto backup = [&dir, &name]() {
        const QString folder = vq::TitleBackupDays::newestCopyFolder(dir.path(), name);
        return folder.isEmpty() ? QString() : QDir::fromNativeSeparators(folder) + QLatin1Char('/') + name;
    };
    VQ_WAIT_VERIFY(!backup().isEmpty(), QStringLiteral("no backup beside %1").arg(file));
    const QString place = QStringLiteral("select left || ',' || top from items where id = 10;");
    QCOMPARE(sqliteCli(file, place).out, QStringLiteral("100,100"));
    QCOMPARE(sqliteCli(backup(), place).out, QStringLiteral("100,100"));
    QVERIFY2(!answers.sawText(QStringLiteral("Zálohu")), qPrintable(answers.last().text));
    window->hide();
}

void TestTitleOpen::editAfterOpenIsUndoneAndRedone_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("a rectangle dragged") << QStringLiteral("move");
    QTest::newRow("a note typed into") << QStringLiteral("type");
    // The insert is the title's first write; the page it leaves is shown
    // again and its rectangle dragged.
    QTest::newRow("a page inserted, then a rectangle dragged") << QStringLiteral("page");
}

// The first edit after a title was opened from the menu, made in the window
// as the user makes it, is taken back by Zpět and brought again by Znovu.
void TestTitleOpen::editAfterOpenIsUndoneAndRedone()
{
    QFETCH(QString, edit);
    vqtest::TempTitleDir dir;
    const QString file = makeTitle(
        dir.titlePath(),
        QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, hidden, brush_color, "
                       "pen_color, pen_width) values(10, 1, 'rect', 100, 100, 200, 100, 111, 0, '#ffff0000', "
                       "'#ff000000', 1);"
                       "insert into items(id, pg_id, type, left, top, width, height, layer, hidden, src, prev_img) "
                       "values(11, 1, 'note', 420, 320, 150, 50, 112, 0, '<p>Pozn</p>', 'N');"));
    QVERIFY(!file.isEmpty());
    window->resize(1024, 768);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    vqtest::ModalAnswerer answers;
    answers.pushDialog([&](QWidget *widget) {
        auto *dialog = qobject_cast<QFileDialog *>(widget);
        if (!dialog)
            return int(QDialog::Rejected);
        dialog->selectFile(file);
        return int(QDialog::Accepted);
    });
    window->on_actionOpenFile_triggered();
    QVERIFY(vq::openTitle->hasConnection());
    QCOMPARE(vq::openTitle->fileName(), file);
    const auto shownPage = [this]() { return window->varnelScene() ? window->varnelScene()->pageId() : -1; };
    VQ_WAIT_VERIFY(shownPage() == 1 && shownItem(10) && shownItem(11),
                   QStringLiteral("page %1 shown").arg(shownPage()));

    // Read on the title's own connection: the edits are not saved.
    const auto row = [](int id) {
        QSqlQuery query(QSqlDatabase::database());
        query.prepare(QStringLiteral("select left || ',' || top || ' ' || ifnull(src, '') from items where id = ?;"));
        query.addBindValue(id);
        return query.exec() && query.next() ? query.value(0).toString() : QStringLiteral("no row");
    };
    vq::VarnelView *view = window->view();
    QWidget *viewport = view->viewport();
    const auto drag = [&]() {
        const QPoint from = view->mapFromScene(shownItem(10)->sceneBoundingRect().center());
        const QPoint to = from + QPoint(150, 70);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 8; ++step) {
            const QPoint at = from + (to - from) * step / 8;
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
    };

    const int id = edit == QLatin1String("type") ? 11 : 10;
    if (edit == QLatin1String("page")) {
        const int pages = vq::openTitle->pageIdsInOrder().size();
        window->on_actionInsPage_triggered();
        QCOMPARE(vq::openTitle->pageIdsInOrder().size(), pages + 1);
        VQ_WAIT_VERIFY(shownPage() != 1,
                       QStringLiteral("page %1 shown").arg(shownPage()));
        QVERIFY(vq::openTitle->setActivePage(1) > 0);
        vq::openTitle->showActPage();
        VQ_WAIT_VERIFY(shownPage() == 1 && shownItem(10),
                       QStringLiteral("page %1 shown").arg(shownPage()));
    }
    const QString before = row(id);
    if (edit == QLatin1String("type")) {
        auto *note = dynamic_cast<vq::EditableTextItem *>(shownItem(id));
        QVERIFY(note);
        // The scene takes focus items only while it is active.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window->varnelScene(), &activate);
        QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier,
                           view->mapFromScene(note->sceneBoundingRect().center()));
        VQ_WAIT_VERIFY(note->isEditing(), QStringLiteral("the note is not being typed into"));
        for (const QChar c : QStringLiteral("Ahoj")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(window->varnelScene(), &press);
        }
        note->clearFocus();
        QVERIFY(!note->isEditing());
    } else {
        drag();
    }
    VQ_WAIT_VERIFY(row(id) != before, row(id));
    const QString edited = row(id);
    if (edit == QLatin1String("type"))
        QVERIFY2(edited.contains(QStringLiteral("Ahoj")), qPrintable(edited));

    QAction *undo = window->formAction("actionUndo");
    QAction *redo = window->formAction("actionRedo");
    VQ_WAIT_VERIFY(undo->isEnabled(), QStringLiteral("Zpět is disabled after the edit"));
    undo->trigger();
    VQ_WAIT_VERIFY(row(id) == before, row(id));
    if (id == 10)
        VQ_WAIT_VERIFY(shownItem(10) && shownItem(10)->pos() == QPointF(100, 100),
                       QStringLiteral("the rectangle at %1").arg(shownItem(10) ? shownItem(10)->pos().x() : -1));
    VQ_WAIT_VERIFY(redo->isEnabled(), QStringLiteral("Znovu is disabled after the undo"));
    redo->trigger();
    VQ_WAIT_VERIFY(row(id) == edited, row(id));
    window->hide();
}
