// A title that another running copy holds: the real program is started on
// it, and this test's main window opens it as the second copy. The second
// copy hears only that the title is in use and opens it read-only; it never
// calls the title damaged, never offers to delete or download it again, and
// a damage question answered while another process took the title leaves
// the title alone. Once the first copy has ended, the second copy hears so:
// an edit refused is told why as it is now, and the title chosen again
// opens for writing.
#include "../titledb/SqliteCli.h"
#include "FakeWsService.h"
#include "ModalAnswerer.h"
#include "ScopeExit.h"
#include "TempTitleDir.h"
#include "WaitUntil.h"
#include "app/PrefStore.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "app/ModalSeam.h"
#include "titledb/FileDocument.h"
#include "titledb/TitleContext.h"
#include "titledb/TitleUseLock.h"
#include "titledb/VarnelFile.h"
#include "util/UserStateFolder.h"
#include "titles/StudentDocIndex.h"
#include "titles/StudentDocIndexData.h"
#include "titles/StudentTabIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>
#include <QtTest>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>

using vq::MainWindow;

namespace {

// One deadline for every state the test waits for.
const int titleInUseWaitMs = 120000;

// The child that holds a title as a running copy does between two of its
// commits: its lock of use, not SQLite's. <title>; it says "held" and waits
// for its input to close.
const char holdUseSwitch[] = "--hold-use-lock";

// The child that looks, as another copy does, whether a title is held:
// <title>; it says "held" or "free".
const char lookUseSwitch[] = "--look-use-lock";

const char readOnlyCaption[] = "Titul jen pro čtení";
const char heldNotice[] = "Titul \"%1\" má právě otevřený jiná spuštěná kopie programu.";
const char unmarkedNotice[] = "Titul \"%1\" nelze otevřít pro zápis: program nemá kde ostatním svým spuštěným "
                              "kopiím oznámit, že jej má otevřený";

// Another user of the machine, as root can make one own a file.
const uid_t otherUid = 65534;

// Makes deleting page previews fail: the title counts as damaged.
const char damageSql[] =
    "insert into page_previews(page_id, pixmap) values(1, 'x');"
    "create trigger broken before delete on page_previews begin select raise(abort, 'broken'); end;";

void setHomeCopies(bool on)
{
    if (vq::prefs.iniOnlyFlags.test(vq::PrefFlag::createItemInHome))
        vq::prefs.iniOnlyFlags.toggle(vq::PrefFlag::createItemInHome);
    vq::prefs.setFlag(vq::PrefFlag::createItemInHome, on);
}

// A title file made by the program's own title code, with extra SQL run on
// it afterwards through sqlite3; its path, or empty on failure.
QString makeTitle(const QString &path, const QString &extraSql = QString())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    {
        vq::FileDocument doc;
        doc.name = QStringLiteral("Obsazený titul");
        doc.width = 800;
        doc.height = 600;
        vq::VarnelFile made(path, doc);
        if (!made.commitChanges())
            return QString();
    }
    if (!extraSql.isEmpty() && !vqtest::sqliteCli(path, extraSql).ok)
        return QString();
    return path;
}

// Puts the environment variables back as they were when the scope ends.
class EnvironmentKept
{
public:
    explicit EnvironmentKept(const QList<QByteArray> &names)
    {
        for (const QByteArray &name : names)
            kept.append({name, qEnvironmentVariableIsSet(name.constData()), qgetenv(name.constData())});
    }
    ~EnvironmentKept()
    {
        for (const Kept &variable : qAsConst(kept)) {
            if (variable.set)
                qputenv(variable.name.constData(), variable.value);
            else
                qunsetenv(variable.name.constData());
        }
    }
    EnvironmentKept(const EnvironmentKept &) = delete;
    EnvironmentKept &operator=(const EnvironmentKept &) = delete;

private:
    struct Kept {
        QByteArray name;
        bool set = false;
        QByteArray value;
    };
    QList<Kept> kept;
};

// A folder at the path with the mode and owner given (made by this user,
// then given away).
bool makeFolderOf(const QString &path, mode_t mode, uid_t owner)
{
    const QByteArray name = QFile::encodeName(path);
    return ::mkdir(name.constData(), 0700) == 0 && ::chmod(name.constData(), mode) == 0
           && (owner == ::getuid() || ::chown(name.constData(), owner, owner) == 0);
}

// Lays out what another user left at the name before the program ran.
bool layOutHostile(const QString &what, const QString &name, const QString &elsewhere)
{
    if (what == QLatin1String("nothing"))
        return true;
    if (what == QLatin1String("another user's folder"))
        return makeFolderOf(name, 0700, otherUid);
    if (what == QLatin1String("another user's folder open to all"))
        return makeFolderOf(name, 0777, otherUid);
    if (what == QLatin1String("own folder open to all"))
        return makeFolderOf(name, 0777, ::getuid());
    if (what == QLatin1String("own folder holding another user's lock folder"))
        return makeFolderOf(name, 0700, ::getuid())
               && makeFolderOf(name + QStringLiteral("/folvex-titleuse"), 0777, otherUid);
    if (what == QLatin1String("link to another user's folder"))
        return makeFolderOf(elsewhere, 0700, otherUid) && QFile::link(elsewhere, name);
    if (what == QLatin1String("link to an own folder"))
        return makeFolderOf(elsewhere, 0700, ::getuid()) && QFile::link(elsewhere, name);
    if (what == QLatin1String("file"))
        return !vqtest::writeFileAt(name, "x").isEmpty();
    return false;
}

// The name Qt gives the runtime folder in the temporary folder when
// XDG_RUNTIME_DIR is unset.
QString sharedRuntimeName(const QString &temporary)
{
    const struct passwd *user = ::getpwuid(::geteuid());
    return temporary + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user ? user->pw_name : "");
}

// Whether another copy, looking as the program looks, finds the lock file
// at the name held.
bool lockFileSeenHeld(const QString &name)
{
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    const bool taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0)
        ::close(fd);
    return taken;
}

// The name of the title file's lock in the lock folder, as the file at the
// path is now.
QString lockNameOf(const QString &folder, const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QString();
    return folder + QStringLiteral("/%1-%2.lock").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
}

QString shownList(const QList<vqtest::ModalAnswerer::Shown> &shown)
{
    QStringList lines;
    for (const auto &s : shown)
        lines << s.kind + QLatin1Char('|') + s.title + QLatin1Char('|') + s.text;
    return lines.join(QLatin1String(" || "));
}

} // namespace

class TestTitleInUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void secondCopyIsOnlyToldTitleIsInUse_data();
    void secondCopyIsOnlyToldTitleIsInUse();
    void copyBetweenItsCommitsStillHasTheTitle();
    void titleTakenWhileSaveQuestionIsShownOpensReadOnly();
    void titleIsFreeWhileSaveQuestionIsShown_data();
    void titleIsFreeWhileSaveQuestionIsShown();
    void secondCopyGetsTheTitleOnceTheFirstHasEnded_data();
    void secondCopyGetsTheTitleOnceTheFirstHasEnded();
    void ownLockOfAGoneTitleHidesNoOtherCopy();
    void ownUseOfAReplacedTitleIsTakenAgain_data();
    void ownUseOfAReplacedTitleIsTakenAgain();
    void checksHoldMeetsAnotherCopyInEitherFolder_data();
    void checksHoldMeetsAnotherCopyInEitherFolder();
    void lockOfUseFollowsTheRuntimeFolder_data();
    void lockOfUseFollowsTheRuntimeFolder();
    void secondCopyReadsWhateverTheTemporaryFolderHolds_data();
    void secondCopyReadsWhateverTheTemporaryFolderHolds();
    void titleWithoutAnyLockOfUseOpensReadOnly_data();
    void titleWithoutAnyLockOfUseOpensReadOnly();
    void lockOfUseLooksAtTheStateFolderAsItIsNow_data();
    void lockOfUseLooksAtTheStateFolderAsItIsNow();
    void damageQuestionAnsweredWhileTitleTakenLeavesIt_data();
    void damageQuestionAnsweredWhileTitleTakenLeavesIt();

private:
    // A unique title folder under the documents folder; it and its home
    // copy folder go at the end of the test.
    QString documentsFolder(const QString &name);
    // Starts the real program on the title and waits until it holds it.
    void startFirstCopy(const QString &path);
    // Ends the program started on a title, as its user quits it.
    void endFirstCopy();
    // "Moje tituly" from the window's menu, and in it the title of the
    // folder chosen, as the user picks it; whether the title was listed.
    bool chooseInTitleIndex(const QString &folder, vqtest::ModalAnswerer &answers);
    // Lays out the shared temporary folder and the runtime folder as the
    // row names them, in the box, and points the environment at them.
    void layOutSharedFolders(const QString &box, const QString &temporary, const QString &runtime);

    MainWindow *window = nullptr;
    std::unique_ptr<QProcess> firstCopy;
    vqtest::FakeWsService service;
    QStringList madeFolders;
};

void TestTitleInUse::initTestCase()
{
    QVERIFY2(QFileInfo(QStringLiteral(FOLVEX_PROGRAM)).isExecutable(), FOLVEX_PROGRAM);
    vq::loadPreferences();
    setHomeCopies(false);
    window = MainWindow::instance();
    QVERIFY(window);
}

void TestTitleInUse::cleanup()
{
    window->makePlaceholderTitle();
    setHomeCopies(false);
    if (firstCopy && firstCopy->state() != QProcess::NotRunning) {
        firstCopy->kill();
        firstCopy->waitForFinished(30000);
    }
    firstCopy.reset();
    for (const QString &folder : qAsConst(madeFolders))
        QDir(folder).removeRecursively();
    madeFolders.clear();
}

QString TestTitleInUse::documentsFolder(const QString &name)
{
    const QString unique = name + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    madeFolders << vq::titlecontext::documentsDir() + QLatin1Char('/') + unique
                << vq::titlecontext::homeDocumentsDir() + unique;
    return vq::titlecontext::documentsDir() + QLatin1Char('/') + unique;
}

void TestTitleInUse::startFirstCopy(const QString &path)
{
    firstCopy.reset(new QProcess);
    firstCopy->setProcessChannelMode(QProcess::ForwardedChannels);
    // The sandbox's work folder: the same INI file and documents folder.
    firstCopy->setWorkingDirectory(QDir::currentPath());
    firstCopy->start(QStringLiteral(FOLVEX_PROGRAM), {QStringLiteral("-d"), path});
    QVERIFY2(firstCopy->waitForStarted(titleInUseWaitMs), qPrintable(firstCopy->errorString()));
    QString seen;
    const bool held = vqtest::waitForWriteLock(path, firstCopy->processId(), titleInUseWaitMs, &seen);
    const auto programState = [this] {
        return firstCopy->state() == QProcess::Running ? QStringLiteral("running")
                                                       : QStringLiteral("ended with %1").arg(firstCopy->exitCode());
    };
    QVERIFY2(held, qPrintable(seen + QStringLiteral("; the program is ") + programState()));
    // SQLite's lock alone may still be the one its check before the open
    // takes and lets go again; the title is the copy's once it holds its
    // lock of use too.
    QVERIFY2(vqtest::waitUntil([&path] { return vq::TitleUseLock::heldElsewhere(path); }, titleInUseWaitMs),
             qPrintable(QStringLiteral("the first copy holds no lock of use of the title; the program is ")
                        + programState()));
}

void TestTitleInUse::secondCopyIsOnlyToldTitleIsInUse_data()
{
    QTest::addColumn<QString>("place");
    // Outside the documents folder a damaged title would only be warned about.
    QTest::newRow("outside documents") << QStringLiteral("outside");
    // In a title folder it would be offered for download again.
    QTest::newRow("title folder") << QStringLiteral("folder");
    // Edited in a home copy, the copy's folder would be offered for deletion.
    QTest::newRow("home copy") << QStringLiteral("home");
}

void TestTitleInUse::secondCopyIsOnlyToldTitleIsInUse()
{
    QFETCH(QString, place);
    vqtest::TempTitleDir outside(QStringLiteral("obsazeny"));
    QString requested;   // what the second copy is asked to open
    QString held;        // the file the first copy holds
    QString marker;      // a file of the user's beside the home copy
    if (place == QLatin1String("outside")) {
        requested = held = makeTitle(outside.titlePath());
    } else {
        const QString folder = documentsFolder(QStringLiteral("obsazeny"));
        requested = held = makeTitle(folder + QStringLiteral("/obsazeny.vq"));
        if (place == QLatin1String("home")) {
            const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
            held = copyFolder + QStringLiteral("/obsazeny.vq");
            QVERIFY(QDir().mkpath(copyFolder + QStringLiteral("/images")));
            QVERIFY(QFile::copy(requested, held));
            marker = vqtest::writeFileAt(copyFolder + QStringLiteral("/images/moje.txt"), "moje data");
            QVERIFY(!marker.isEmpty());
        }
    }
    QVERIFY(!requested.isEmpty());

    startFirstCopy(held);
    if (QTest::currentTestFailed())
        return;

    setHomeCopies(place == QLatin1String("home"));
    vqtest::ModalAnswerer answers;
    // A user who says Yes to every question.
    for (int i = 0; i < 4; ++i)
        answers.push(QMessageBox::Yes);
    QString path = requested;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));

    // The read-only notice is the only box.
    const QString all = QStringLiteral("%1 box(es) shown, the title opened %2: %3")
                            .arg(answers.shown().size())
                            .arg(!vq::openTitle || !vq::openTitle->isOpen() ? QStringLiteral("not at all")
                                 : vq::openTitle->isReadOnly()              ? QStringLiteral("read-only")
                                                                            : QStringLiteral("for writing"))
                            .arg(shownList(answers.shown()));
    QVERIFY2(answers.shown().size() == 1, qPrintable(all));
    QVERIFY2(answers.last().kind == QLatin1String("warning"), qPrintable(all));
    QVERIFY2(answers.last().title == QString::fromUtf8(readOnlyCaption), qPrintable(all));
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(held).canonicalFilePath());
    QVERIFY2(answers.last().text.startsWith(QString::fromUtf8(heldNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(all));
    QVERIFY(vq::openTitle && vq::openTitle->isOpen());
    QVERIFY(vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->readOnlyReason(), 1);

    // Ink drawn on a page of it is unsaved, yet no save is offered that
    // could not succeed.
    QAction *save = window->formAction("actionSave");
    QVERIFY(!save->isEnabled());
    vq::FreeHandScene *page = window->pageScene();
    QVERIFY(page);
    page->markFreeHandUnsaved();
    QVERIFY(vq::openTitle->isModified() != 0);
    QVERIFY(!save->isEnabled());
    page->checkFreeHandSaved();

    // Page previews cannot be made anew here: the refusal says why, no
    // report of damage.
    answers.clear();
    window->recreatePagePreviews();
    QVERIFY2(answers.shown().size() == 1, qPrintable(shownList(answers.shown())));
    QCOMPARE(answers.last().title, QStringLiteral("Chyba"));
    QVERIFY2(answers.last().text.contains(QStringLiteral("jiná spuštěná kopie")),
             qPrintable(answers.last().text));

    // The first copy still has its title, with the user's files beside it.
    window->makePlaceholderTitle();
    QCOMPARE(firstCopy->state(), QProcess::Running);
    QCOMPARE(vqtest::writeLockHolder(held), firstCopy->processId());
    if (!marker.isEmpty())
        QVERIFY(QFileInfo(marker).isFile());
}

// A copy that holds the title lets go of SQLite's write lock for a moment
// at each commit: a second copy opening the title then still hears that it
// is in use, and opens it for writing once the first copy has gone.
void TestTitleInUse::copyBetweenItsCommitsStillHasTheTitle()
{
    vqtest::TempTitleDir outside(QStringLiteral("mezi"));
    const QString title = makeTitle(outside.titlePath());
    QVERIFY(!title.isEmpty());
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(holdUseSwitch), title});
    QVERIFY2(holder.waitForStarted(titleInUseWaitMs), qPrintable(holder.errorString()));
    QByteArray said;
    const bool held = vqtest::waitUntil([&] {
        said += holder.readAllStandardOutput();
        return said.contains("held\n") || holder.state() == QProcess::NotRunning;
    }, titleInUseWaitMs);
    QVERIFY2(held && said.contains("held\n"), said.constData());
    QVERIFY2(vqtest::writeLockHolder(title) <= 0, "SQLite's lock is held: the test would not show the gap");

    vqtest::ModalAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push(QMessageBox::Yes);
    QString path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    const QString all = QStringLiteral("%1 box(es) shown, the title opened %2: %3")
                            .arg(answers.shown().size())
                            .arg(!vq::openTitle || !vq::openTitle->isOpen() ? QStringLiteral("not at all")
                                 : vq::openTitle->isReadOnly()              ? QStringLiteral("read-only")
                                                                            : QStringLiteral("for writing"))
                            .arg(shownList(answers.shown()));
    QVERIFY2(answers.shown().size() == 1, qPrintable(all));
    QVERIFY2(answers.last().title == QString::fromUtf8(readOnlyCaption), qPrintable(all));
    QVERIFY2(answers.last().text.startsWith(QString::fromUtf8(heldNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(all));
    QVERIFY(vq::openTitle && vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->readOnlyReason(), 1);
    window->makePlaceholderTitle();

    // Gone, the first copy leaves the title to the next.
    holder.closeWriteChannel();
    QVERIFY2(holder.waitForFinished(titleInUseWaitMs), "the holding copy did not end");
    answers.clear();
    path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(answers.shown().isEmpty(), qPrintable(shownList(answers.shown())));
    QVERIFY(vq::openTitle && vq::openTitle->isOpen() && !vq::openTitle->isReadOnly());
    window->makePlaceholderTitle();
}

// The user answers the question about the open title's changes while
// another copy takes the title being opened: what the check of that title
// found before the question no longer holds, and the title opens read-only.
void TestTitleInUse::titleTakenWhileSaveQuestionIsShownOpensReadOnly()
{
    vqtest::TempTitleDir first(QStringLiteral("otazka"));
    vqtest::TempTitleDir second(QStringLiteral("zabrany"));
    QString path = makeTitle(first.titlePath());
    const QString taken = makeTitle(second.titlePath());
    QVERIFY(!path.isEmpty() && !taken.isEmpty());
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY2(answers.shown().isEmpty(), qPrintable(shownList(answers.shown())));
    }
    QVERIFY(vq::openTitle && !vq::openTitle->isReadOnly());
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("replaceMark"), QStringLiteral("1")));
    QVERIFY(vq::openTitle->isModified() != 0);

    QProcess holder;
    const vqtest::ScopeExit holderEnds([&holder] {
        holder.closeWriteChannel();
        holder.waitForFinished(titleInUseWaitMs);
    });
    QStringList shown;
    QByteArray said;
    vq::ModalSeam::setHandler([&](vq::ModalSeam::Request &request) {
        shown << request.kind + QLatin1Char('|') + request.title + QLatin1Char('|') + request.text;
        if (request.title == QStringLiteral("Uložení změn")) {
            holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(holdUseSwitch), taken});
            vqtest::waitUntil([&] {
                said += holder.readAllStandardOutput();
                return said.contains("held\n") || holder.state() == QProcess::NotRunning;
            }, titleInUseWaitMs);
            return int(QMessageBox::No);
        }
        return int(request.buttons & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No);
    });
    path = taken;
    const bool opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    vq::ModalSeam::clearHandler();
    QVERIFY2(said.contains("held\n"), said.constData());

    const QString all = shown.join(QLatin1String(" || "));
    QVERIFY2(opened && vq::openTitle && vq::openTitle->isOpen(), qPrintable(all));
    QVERIFY2(shown.size() == 2, qPrintable(all));
    QVERIFY2(shown.at(1).startsWith(QStringLiteral("warning|") + QString::fromUtf8(readOnlyCaption)
                                    + QLatin1Char('|')
                                    + QString::fromUtf8(heldNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(all));
    QVERIFY(vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->readOnlyReason(), 1);
    window->makePlaceholderTitle();
}

void TestTitleInUse::titleIsFreeWhileSaveQuestionIsShown_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("changes given up") << int(QMessageBox::No) << true;
    QTest::newRow("open cancelled") << int(QMessageBox::Cancel) << false;
}

// The check before the open takes the lock of use of the next title; while
// the old title's question waits, and after an open given up, another copy
// finds the next title free.
void TestTitleInUse::titleIsFreeWhileSaveQuestionIsShown()
{
    QFETCH(int, answer);
    QFETCH(bool, opens);
    vqtest::TempTitleDir first(QStringLiteral("otazka"));
    vqtest::TempTitleDir second(QStringLiteral("dalsi"));
    QString path = makeTitle(first.titlePath());
    const QString next = makeTitle(second.titlePath());
    QVERIFY(!path.isEmpty() && !next.isEmpty());
    {
        vqtest::ModalAnswerer answers;
        QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
        QVERIFY2(answers.shown().isEmpty(), qPrintable(shownList(answers.shown())));
    }
    QVERIFY(vq::openTitle && !vq::openTitle->isReadOnly());
    QVERIFY(vq::openTitle->setPreference(QStringLiteral("replaceMark"), QStringLiteral("1")));
    QVERIFY(vq::openTitle->isModified() != 0);

    const auto otherCopyHears = [](const QString &title) {
        QProcess looker;
        looker.start(QCoreApplication::applicationFilePath(), {QLatin1String(lookUseSwitch), title});
        return looker.waitForFinished(titleInUseWaitMs) ? looker.readAllStandardOutput() : QByteArray("no answer");
    };
    QStringList shown;
    QByteArray heardMeanwhile;
    vq::ModalSeam::setHandler([&](vq::ModalSeam::Request &request) {
        shown << request.kind + QLatin1Char('|') + request.title + QLatin1Char('|') + request.text;
        if (request.title == QStringLiteral("Uložení změn")) {
            heardMeanwhile = otherCopyHears(next);
            return answer;
        }
        return int(request.buttons & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No);
    });
    QString requested = next;
    const bool opened = window->openTitleFile(requested, nullptr, 0, 0, false, QByteArray());
    vq::ModalSeam::clearHandler();
    const QString all = shown.join(QLatin1String(" || "));
    QVERIFY2(shown.size() == 1, qPrintable(all));
    QCOMPARE(heardMeanwhile, QByteArray("free\n"));
    QCOMPARE(opened, opens);
    QVERIFY(vq::openTitle && vq::openTitle->isOpen() && !vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->fileName(), opens ? next : path);
    QCOMPARE(otherCopyHears(next), QByteArray(opens ? "held\n" : "free\n"));
    QCOMPARE(otherCopyHears(path), QByteArray(opens ? "free\n" : "held\n"));
    window->makePlaceholderTitle();
}

void TestTitleInUse::endFirstCopy()
{
    firstCopy->terminate();
    if (!firstCopy->waitForFinished(titleInUseWaitMs)) {
        firstCopy->kill();
        firstCopy->waitForFinished(titleInUseWaitMs);
    }
    QVERIFY2(firstCopy->state() == QProcess::NotRunning, "the first copy did not end");
}

void TestTitleInUse::secondCopyGetsTheTitleOnceTheFirstHasEnded_data()
{
    QTest::addColumn<bool>("homeCopy");
    QTest::addColumn<bool>("fromIndex");   // chosen again in "Moje tituly", else opened by the window
    QTest::newRow("shared folder, the window's open") << false << false;
    QTest::newRow("shared folder, the title index") << false << true;
    QTest::newRow("home copy, the window's open") << true << false;
    QTest::newRow("home copy, the title index") << true << true;
}

bool TestTitleInUse::chooseInTitleIndex(const QString &folder, vqtest::ModalAnswerer &answers)
{
    if (service.port() == 0 && !service.start())
        return false;
    vqtest::FakeWsService::pointClientAt(service.hostUrl());
    const QString name = QStringLiteral("Uvolněný");
    service.answerText(QStringLiteral("getTitleList"),
                       QStringLiteral("%1/%2.vq|1|2|1|%3||%3|||||||").arg(folder, QStringLiteral("uvolneny"), name));
    bool chosen = false;
    answers.pushDialog([&chosen, &folder](QWidget *widget) {
        auto *index = qobject_cast<vq::StudentTabIndex *>(widget);
        if (!index)
            return int(QDialog::Rejected);
        index->show();
        vq::StudentDocIndex *library = index->libraryWidget();
        if (!vqtest::waitUntil([library] { return library->model != nullptr; }, titleInUseWaitMs))
            return int(QDialog::Rejected);
        for (vq::CommonDocIndexData *record : qAsConst(library->records)) {
            if (record->folder != folder || record->infoState != 0)
                continue;
            chosen = true;
            library->doTitle(static_cast<vq::StudentDocIndexData *>(record), true, -1, library);
            vqtest::waitUntil([index] { return index->result() == QDialog::Accepted; }, titleInUseWaitMs);
            break;
        }
        return index->result();
    });
    QAction *action = window->formAction("actionShowDocIndex");
    if (!action)
        return false;
    action->setEnabled(true);
    action->trigger();
    vqtest::FakeWsService::pointClientAt(vqtest::FakeWsService::closedHostUrl());
    return chosen;
}

// The second copy opened the title read-only while the first copy had it;
// once the first copy has ended, choosing the title again opens it for
// writing, and an edit is stored.
void TestTitleInUse::secondCopyGetsTheTitleOnceTheFirstHasEnded()
{
    QFETCH(bool, homeCopy);
    QFETCH(bool, fromIndex);
    const QString folder = documentsFolder(QStringLiteral("uvolneny"));
    const QString requested = makeTitle(folder + QStringLiteral("/uvolneny.vq"));
    QVERIFY(!requested.isEmpty());
    QString held = requested;
    if (homeCopy) {
        const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
        held = copyFolder + QStringLiteral("/uvolneny.vq");
        QVERIFY(QDir().mkpath(copyFolder + QStringLiteral("/images")));
        QVERIFY(QFile::copy(requested, held));
    }
    startFirstCopy(held);
    if (QTest::currentTestFailed())
        return;

    setHomeCopies(homeCopy);
    vqtest::ModalAnswerer answers;
    // The boxes shown, the dialogs they came from left out.
    const auto boxes = [&answers] {
        QList<vqtest::ModalAnswerer::Shown> shown;
        for (const auto &s : answers.shown())
            if (s.kind != QLatin1String("dialog"))
                shown << s;
        return shown;
    };
    const auto seen = [&boxes] {
        return QStringLiteral("%1 box(es) shown, the title opened %2: %3")
            .arg(boxes().size())
            .arg(!vq::openTitle || !vq::openTitle->isOpen() ? QStringLiteral("not at all")
                 : vq::openTitle->isReadOnly()              ? QStringLiteral("read-only")
                                                            : QStringLiteral("for writing"))
            .arg(shownList(boxes()));
    };
    QString path = requested;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(held).canonicalFilePath());
    QVERIFY2(boxes().size() == 1, qPrintable(seen()));
    QVERIFY2(answers.last().text.startsWith(QString::fromUtf8(heldNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(seen()));
    QVERIFY(vq::openTitle && vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->readOnlyReason(), 1);
    // An edit while the first copy has the title is refused for that reason.
    const int pageId = vq::openTitle->activePageId();
    QVERIFY(pageId > 0);
    QAction *mark = window->formAction("actionSetPageAsExc");
    QVERIFY(mark);
    answers.clear();
    mark->setEnabled(true);
    // Triggered, the menu entry marks the page as an exercise.
    mark->setChecked(false);
    mark->trigger();
    QVERIFY2(boxes().size() == 1, qPrintable(seen()));
    QVERIFY2(answers.last().text.contains(QStringLiteral("má otevřený jiná spuštěná kopie programu")),
             qPrintable(seen()));

    endFirstCopy();
    if (QTest::currentTestFailed())
        return;

    // An edit of the title still open read-only: it stays read-only, and
    // the refusal says what is true now.
    answers.clear();
    mark->setEnabled(true);
    mark->setChecked(false);
    mark->trigger();
    QVERIFY2(boxes().size() == 1, qPrintable(seen()));
    QVERIFY2(!answers.last().text.contains(QStringLiteral("má otevřený")), qPrintable(seen()));
    QVERIFY2(answers.last().text.contains(QStringLiteral("otevřete jej znovu")), qPrintable(seen()));
    QVERIFY(vq::openTitle->isReadOnly());

    // The user chooses the title again.
    answers.clear();
    path = requested;
    if (fromIndex)
        QVERIFY2(chooseInTitleIndex(QFileInfo(folder).fileName(), answers), "the title index listed no such title");
    else
        QVERIFY2(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()), qPrintable(seen()));
    QVERIFY(vq::openTitle && vq::openTitle->isOpen());
    QCOMPARE(QFileInfo(vq::openTitle->fileName()).canonicalFilePath(), QFileInfo(held).canonicalFilePath());
    QVERIFY2(boxes().isEmpty(), qPrintable(seen()));
    QVERIFY2(!vq::openTitle->isReadOnly(), qPrintable(seen()));
    QCOMPARE(vq::openTitle->readOnlyReason(), 0);
    QVERIFY(vq::titlecontext::titleWritable());

    // The edit now goes through and is stored.
    mark->setEnabled(true);
    mark->setChecked(false);
    mark->trigger();
    QVERIFY2(boxes().isEmpty(), qPrintable(seen()));
    QAction *save = window->formAction("actionSave");
    VQ_WAIT_VERIFY(save->isEnabled(), QStringLiteral("nothing to save; ") + seen());
    save->trigger();
    QVERIFY2(boxes().isEmpty(), qPrintable(seen()));
    window->makePlaceholderTitle();
    QCOMPARE(vqtest::sqliteLines(held, QStringLiteral("select exc from pages where id = %1;").arg(pageId)),
             QStringList{QStringLiteral("1")});
}

void TestTitleInUse::ownLockOfAGoneTitleHidesNoOtherCopy()
{
    // This copy held a title whose file then went (its connection kept a
    // moment longer), and the file another copy holds now has its inode:
    // here a second name of the same file stands for it.
    vqtest::TempTitleDir dir(QStringLiteral("odesly"));
    const QString gone = dir.path() + QStringLiteral("/odesly.vq");
    const QString other = dir.path() + QStringLiteral("/jiny.vq");
    QVERIFY(!vqtest::writeFileAt(gone, "titul").isEmpty());
    QVERIFY(vq::TitleUseLock::hold(gone));
    QCOMPARE(::link(QFile::encodeName(gone).constData(), QFile::encodeName(other).constData()), 0);
    QVERIFY(QFile::remove(gone));
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(other).constData(), &status), 0);
    const QString lockName = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                             + QStringLiteral("/folvex-titleuse/%1-%2.lock")
                                   .arg(quint64(status.st_dev))
                                   .arg(quint64(status.st_ino));
    // The other copy's hold.
    const int fd = ::open(QFile::encodeName(lockName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY2(fd >= 0, qPrintable(lockName));
    QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), 0);
    const bool seen = vq::TitleUseLock::heldElsewhere(other);
    ::close(fd);
    vq::TitleUseLock::release(gone);
    QVERIFY2(seen, "the other copy's title passed for this copy's own");
}

void TestTitleInUse::ownUseOfAReplacedTitleIsTakenAgain_data()
{
    QTest::addColumn<bool>("checksHold"); // taken again by the open's check, else by the title's open
    QTest::newRow("the title's open") << false;
    QTest::newRow("the open's check") << true;
}

void TestTitleInUse::ownUseOfAReplacedTitleIsTakenAgain()
{
    // This copy holds a title whose file is then replaced under the same
    // name (a download, a restore): the lock it holds stands for the old
    // file, and taking the title again takes the new file's lock and lets
    // go of the old one.
    QFETCH(bool, checksHold);
    vqtest::TempTitleDir dir(QStringLiteral("nahrazeny"));
    const QString title = dir.path() + QStringLiteral("/nahrazeny.vq");
    const QString replacement = dir.path() + QStringLiteral("/novy.vq");
    QVERIFY(!vqtest::writeFileAt(title, "titul").isEmpty());
    QVERIFY(!vqtest::writeFileAt(replacement, "novy titul").isEmpty());
    const QString state = vq::userStateFolder(QStringLiteral("titleuse"));
    QVERIFY(!state.isEmpty());
    QVERIFY(vq::TitleUseLock::hold(title));
    const vqtest::ScopeExit released([&title] { vq::TitleUseLock::release(title); });
    const QString oldLock = lockNameOf(state, title);
    QVERIFY(lockFileSeenHeld(oldLock));
    QCOMPARE(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(title).constData()), 0);
    const QString newLock = lockNameOf(state, title);
    QVERIFY(newLock != oldLock);
    if (checksHold) {
        bool elsewhere = true;
        QVERIFY(vq::TitleUseLock::holdUnlessHeldElsewhere(title, &elsewhere) == vq::TitleUseLock::Held::Now);
        QVERIFY(!elsewhere);
    } else {
        QVERIFY(vq::TitleUseLock::hold(title));
    }
    QVERIFY2(lockFileSeenHeld(newLock), "the new file passes for one nobody holds");
    QVERIFY2(!QFileInfo::exists(oldLock), "the old file's lock stays");
}

void TestTitleInUse::checksHoldMeetsAnotherCopyInEitherFolder_data()
{
    QTest::addColumn<QString>("otherHolds"); // where another copy holds the title: "state", "runtime" or "nowhere"
    QTest::newRow("another copy's hold in the state folder") << QStringLiteral("state");
    QTest::newRow("another copy's hold in the runtime folder") << QStringLiteral("runtime");
    QTest::newRow("no other copy") << QStringLiteral("nowhere");
}

void TestTitleInUse::checksHoldMeetsAnotherCopyInEitherFolder()
{
    // The open's check holds the title unless another copy holds it in any
    // lock folder; when one does, it takes nothing, and no lock file of its
    // own stays in the other folder.
    QFETCH(QString, otherHolds);
    vqtest::TempTitleDir dir(QStringLiteral("obe"));
    const QString title = dir.path() + QStringLiteral("/obe.vq");
    QVERIFY(!vqtest::writeFileAt(title, "titul").isEmpty());
    const EnvironmentKept environment({"XDG_RUNTIME_DIR"});
    const QString runtime = dir.path() + QStringLiteral("/runtime");
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // Both folders are there (a hold makes the runtime one).
    const QString state = vq::userStateFolder(QStringLiteral("titleuse"));
    QVERIFY(!state.isEmpty());
    QVERIFY(vq::TitleUseLock::hold(title));
    vq::TitleUseLock::release(title);
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(title).constData(), &status), 0);
    const QString file = QStringLiteral("/%1-%2.lock").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
    const QString stateLock = state + file;
    const QString runtimeLock = runtime + QStringLiteral("/folvex-titleuse") + file;
    QVERIFY(!QFileInfo::exists(stateLock));
    QVERIFY(!QFileInfo::exists(runtimeLock));

    // The other copy's hold: a shared lock of a descriptor of its own.
    int other = -1;
    const QString otherName = otherHolds == QLatin1String("state") ? stateLock : runtimeLock;
    const vqtest::ScopeExit otherEnds([&other, &otherName] {
        if (other >= 0) {
            ::close(other);
            QFile::remove(otherName);
        }
    });
    if (otherHolds != QLatin1String("nowhere")) {
        other = ::open(QFile::encodeName(otherName).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        QVERIFY2(other >= 0, qPrintable(otherName));
        QCOMPARE(::flock(other, LOCK_SH | LOCK_NB), 0);
    }
    bool elsewhere = false;
    const vq::TitleUseLock::Held held = vq::TitleUseLock::holdUnlessHeldElsewhere(title, &elsewhere);
    const bool stateThere = QFileInfo::exists(stateLock);
    const bool runtimeThere = QFileInfo::exists(runtimeLock);
    // What another copy sees meanwhile.
    const auto seenHeld = [](const QString &name) {
        const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
        const bool taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            ::close(fd);
        return taken;
    };
    const bool stateHeld = seenHeld(stateLock);
    const bool runtimeHeld = seenHeld(runtimeLock);
    if (held == vq::TitleUseLock::Held::Now)
        vq::TitleUseLock::release(title);
    if (otherHolds == QLatin1String("nowhere")) {
        QVERIFY(!elsewhere);
        QVERIFY(held == vq::TitleUseLock::Held::Now);
        QVERIFY(stateHeld && runtimeHeld);
        QVERIFY(!QFileInfo::exists(stateLock) && !QFileInfo::exists(runtimeLock));
    } else {
        QVERIFY(elsewhere);
        QVERIFY(held == vq::TitleUseLock::Held::Not);
        QCOMPARE(stateThere, otherHolds == QLatin1String("state"));
        QCOMPARE(runtimeThere, otherHolds == QLatin1String("runtime"));
        QCOMPARE(stateHeld, otherHolds == QLatin1String("state"));
        QCOMPARE(runtimeHeld, otherHolds == QLatin1String("runtime"));
        // The other copy's file stays with it.
        QVERIFY(QFileInfo::exists(otherName));
    }
}

void TestTitleInUse::lockOfUseFollowsTheRuntimeFolder_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("runtime folder removed") << true;
    QTest::newRow("another runtime folder") << false;
}

void TestTitleInUse::lockOfUseFollowsTheRuntimeFolder()
{
    // A title held and let go under one runtime folder; then that folder
    // is removed (a logout) or the environment names another one: the next
    // hold is taken in the runtime folder the environment names now, where
    // another copy looks for it.
    QFETCH(bool, removed);
    vqtest::TempTitleDir dir(QStringLiteral("bezi"));
    const QString title = dir.path() + QStringLiteral("/bezi.vq");
    QVERIFY(!vqtest::writeFileAt(title, "titul").isEmpty());
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QString first = dir.path() + QStringLiteral("/runtime1");
    const QString second = dir.path() + QStringLiteral("/runtime2");
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QFile::setPermissions(first, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(first));
    const bool firstHeld = vq::TitleUseLock::hold(title);
    vq::TitleUseLock::release(title);
    QString now = first;
    if (removed) {
        QVERIFY(QDir(first).removeRecursively());
    } else {
        QVERIFY(QDir().mkpath(second));
        QVERIFY(QFile::setPermissions(second, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(second));
        now = second;
    }
    const bool held = vq::TitleUseLock::hold(title);
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(title).constData(), &status), 0);
    const QString lockName = now + QStringLiteral("/folvex-titleuse/%1-%2.lock")
                                       .arg(quint64(status.st_dev))
                                       .arg(quint64(status.st_ino));
    // Another copy's look for a hold of the title: its shared lock stands in
    // the way of an exclusive one.
    const int fd = ::open(QFile::encodeName(lockName).constData(), O_RDWR | O_CLOEXEC);
    const bool seen = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0)
        ::close(fd);
    vq::TitleUseLock::release(title);
    qputenv("XDG_RUNTIME_DIR", oldRuntime);
    QVERIFY(firstHeld);
    QVERIFY2(held, "no lock of use was taken");
    QVERIFY2(seen, qPrintable(QStringLiteral("no hold of the title in ") + lockName));
}

void TestTitleInUse::layOutSharedFolders(const QString &box, const QString &temporary, const QString &runtime)
{
    // The shared temporary folder, as /tmp is: anyone may make names there.
    const QString shared = box + QStringLiteral("/tmp");
    QVERIFY(makeFolderOf(shared, 01777, ::getuid()));
    QVERIFY2(layOutHostile(temporary, sharedRuntimeName(shared), box + QStringLiteral("/elsewhere-tmp")),
             qPrintable(temporary));
    qputenv("TMPDIR", QFile::encodeName(shared));
    if (runtime == QLatin1String("unset")) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else if (runtime == QLatin1String("relative")) {
        qputenv("XDG_RUNTIME_DIR", "runtime");
    } else {
        const QString named = box + QStringLiteral("/runtime");
        QVERIFY2(layOutHostile(runtime, named, box + QStringLiteral("/elsewhere-runtime")), qPrintable(runtime));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(named));
    }
}

void TestTitleInUse::secondCopyReadsWhateverTheTemporaryFolderHolds_data()
{
    QTest::addColumn<QString>("temporary");   // what lies at the temporary folder's runtime-<user>
    QTest::addColumn<QString>("runtime");     // what XDG_RUNTIME_DIR names: "unset", "relative" or a layout
    QTest::addColumn<bool>("otherInSession"); // the other copy runs with the session's runtime folder
    QTest::newRow("unset, nothing in the temporary folder") << "nothing" << "unset" << false;
    QTest::newRow("unset here, the other copy in a session") << "nothing" << "unset" << true;
    QTest::newRow("unset here, another user's folder, the other copy in a session")
        << "another user's folder" << "unset" << true;
    QTest::newRow("unset, another user's folder") << "another user's folder" << "unset" << false;
    QTest::newRow("unset, another user's folder open to all")
        << "another user's folder open to all" << "unset" << false;
    QTest::newRow("unset, own folder open to all") << "own folder open to all" << "unset" << false;
    QTest::newRow("unset, another user's lock folder in it")
        << "own folder holding another user's lock folder" << "unset" << false;
    QTest::newRow("unset, a link") << "link to another user's folder" << "unset" << false;
    QTest::newRow("unset, a file") << "file" << "unset" << false;
    QTest::newRow("relative") << "another user's folder" << "relative" << false;
    QTest::newRow("another user's runtime folder") << "file" << "another user's folder" << false;
    QTest::newRow("runtime folder open to all")
        << "another user's folder" << "another user's folder open to all" << false;
    QTest::newRow("another user's lock folder in the runtime folder")
        << "nothing" << "own folder holding another user's lock folder" << false;
    QTest::newRow("runtime folder a link") << "link to another user's folder" << "link to an own folder" << false;
    QTest::newRow("runtime folder a file") << "another user's folder" << "file" << false;
}

// Whatever another user put in the shared temporary folder, or wherever
// XDG_RUNTIME_DIR points: a title the window opened for writing is held,
// and a second copy opens a held title read-only.
void TestTitleInUse::secondCopyReadsWhateverTheTemporaryFolderHolds()
{
    QFETCH(QString, temporary);
    QFETCH(QString, runtime);
    QFETCH(bool, otherInSession);
    QVERIFY2(::geteuid() == 0, "another user's folders are made by root giving them away");
    const EnvironmentKept environment({"TMPDIR", "XDG_RUNTIME_DIR"});
    QProcessEnvironment otherCopy = QProcessEnvironment::systemEnvironment();
    QTemporaryDir box;
    QVERIFY(box.isValid());
    const vqtest::ScopeExit emptied([&box] {
        // Given away folders are emptied as their owner could.
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("0:0"), box.path()});
    });
    const QString title = makeTitle(box.path() + QStringLiteral("/titul/titul.vq"));
    QVERIFY(!title.isEmpty());
    layOutSharedFolders(box.path(), temporary, runtime);
    if (QTest::currentTestFailed())
        return;
    if (!otherInSession)
        otherCopy = QProcessEnvironment::systemEnvironment();

    // The window's own open of the title holds it.
    vqtest::ModalAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push(QMessageBox::Yes);
    QString path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(answers.shown().isEmpty(), qPrintable(shownList(answers.shown())));
    QVERIFY(vq::openTitle && vq::openTitle->isOpen() && !vq::openTitle->isReadOnly());
    QProcess looker;
    looker.setProcessEnvironment(otherCopy);
    looker.start(QCoreApplication::applicationFilePath(), {QLatin1String(lookUseSwitch), title});
    QVERIFY2(looker.waitForFinished(titleInUseWaitMs), "the looking copy did not end");
    const QByteArray looked = looker.readAllStandardOutput();
    QVERIFY2(looked == "held\n", qPrintable(QStringLiteral("another copy hears: ") + QString::fromLatin1(looked)));
    window->makePlaceholderTitle();
    // Let go, the lock leaves no file behind: the folder does not grow by
    // one for every title ever opened.
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(title).constData(), &status), 0);
    const QString locks = qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Quorvel/Folvex/titleuse");
    QVERIFY2(QFileInfo(locks).isDir(), qPrintable(locks));
    const QString lockName = QStringLiteral("%1-%2.lock").arg(quint64(status.st_dev)).arg(quint64(status.st_ino));
    QVERIFY2(!QFileInfo::exists(locks + QLatin1Char('/') + lockName), qPrintable(lockName));

    // Another copy between its commits holds it: the window reads it.
    QProcess holder;
    holder.setProcessEnvironment(otherCopy);
    holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(holdUseSwitch), title});
    QVERIFY2(holder.waitForStarted(titleInUseWaitMs), qPrintable(holder.errorString()));
    const vqtest::ScopeExit holderEnds([&holder] {
        holder.closeWriteChannel();
        holder.waitForFinished(titleInUseWaitMs);
    });
    QByteArray said;
    const bool held = vqtest::waitUntil([&] {
        said += holder.readAllStandardOutput();
        return said.contains("held\n") || holder.state() == QProcess::NotRunning;
    }, titleInUseWaitMs);
    QVERIFY2(held && said.contains("held\n"),
             qPrintable(QStringLiteral("the holding copy took no lock of use (it said \"%1\", exit code %2)")
                            .arg(QString::fromLatin1(said))
                            .arg(holder.exitCode())));
    answers.clear();
    path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    const QString all = QStringLiteral("%1 box(es) shown, the title opened %2: %3")
                            .arg(answers.shown().size())
                            .arg(!vq::openTitle || !vq::openTitle->isOpen() ? QStringLiteral("not at all")
                                 : vq::openTitle->isReadOnly()              ? QStringLiteral("read-only")
                                                                            : QStringLiteral("for writing"))
                            .arg(shownList(answers.shown()));
    QVERIFY2(answers.shown().size() == 1, qPrintable(all));
    QVERIFY2(answers.last().title == QString::fromUtf8(readOnlyCaption), qPrintable(all));
    QVERIFY2(answers.last().text.startsWith(QString::fromUtf8(heldNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(all));
    QVERIFY(vq::openTitle && vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->readOnlyReason(), 1);
    window->makePlaceholderTitle();
}

void TestTitleInUse::titleWithoutAnyLockOfUseOpensReadOnly_data()
{
    QTest::addColumn<QString>("state");   // what stands where the program's state folder goes
    QTest::addColumn<QString>("runtime");
    QTest::newRow("state folder a file, runtime unset") << "file" << "unset";
    QTest::newRow("program's state folder another user's, runtime another user's")
        << "another user's folder" << "another user's folder";
    QTest::newRow("program's state folder a link, runtime relative") << "link to an own folder" << "relative";
}

// Where no lock of use can be had, the user's other copies could not hear
// that the title is open: it opens read-only, and the user is told why.
void TestTitleInUse::titleWithoutAnyLockOfUseOpensReadOnly()
{
    QFETCH(QString, state);
    QFETCH(QString, runtime);
    QVERIFY2(::geteuid() == 0, "another user's folders are made by root giving them away");
    const EnvironmentKept environment({"TMPDIR", "XDG_RUNTIME_DIR", "XDG_STATE_HOME"});
    QTemporaryDir box;
    QVERIFY(box.isValid());
    const vqtest::ScopeExit emptied([&box] {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("0:0"), box.path()});
    });
    const QString title = makeTitle(box.path() + QStringLiteral("/titul/titul.vq"));
    QVERIFY(!title.isEmpty());
    layOutSharedFolders(box.path(), QStringLiteral("another user's folder"), runtime);
    if (QTest::currentTestFailed())
        return;
    const QString stateBase = box.path() + QStringLiteral("/state");
    if (state == QLatin1String("file")) {
        QVERIFY(!vqtest::writeFileAt(stateBase, "x").isEmpty());
    } else {
        QVERIFY(QDir().mkpath(stateBase));
        QVERIFY(layOutHostile(state, stateBase + QStringLiteral("/Quorvel"), box.path() + QStringLiteral("/own")));
    }
    qputenv("XDG_STATE_HOME", QFile::encodeName(stateBase));

    vqtest::ModalAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push(QMessageBox::Ok);
    QString path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    const QString all = QStringLiteral("%1 box(es) shown, the title opened %2: %3")
                            .arg(answers.shown().size())
                            .arg(!vq::openTitle || !vq::openTitle->isOpen() ? QStringLiteral("not at all")
                                 : vq::openTitle->isReadOnly()              ? QStringLiteral("read-only")
                                                                            : QStringLiteral("for writing"))
                            .arg(shownList(answers.shown()));
    QVERIFY2(answers.shown().size() == 1, qPrintable(all));
    QVERIFY2(answers.last().title == QString::fromUtf8(readOnlyCaption), qPrintable(all));
    QVERIFY2(answers.last().text.startsWith(QString::fromUtf8(unmarkedNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(all));
    QVERIFY(vq::openTitle && vq::openTitle->isReadOnly());
    QCOMPARE(vq::openTitle->readOnlyReason(), 5);
    QVERIFY(!window->formAction("actionSave")->isEnabled());
    window->makePlaceholderTitle();
}

void TestTitleInUse::lockOfUseLooksAtTheStateFolderAsItIsNow_data()
{
    QTest::addColumn<QString>("change");   // what happens to the state folders between two opens
    QTest::addColumn<bool>("writable");    // whether the second open is for writing
    QTest::newRow("organisation's folder opened to the group") << "chmod Quorvel 0750" << false;
    QTest::newRow("program's folder opened to all") << "chmod Quorvel/Folvex 0755" << false;
    QTest::newRow("lock folder opened to all") << "chmod Quorvel/Folvex/titleuse 0777" << false;
    QTest::newRow("lock folder given to another user") << "chown Quorvel/Folvex/titleuse" << false;
    QTest::newRow("lock folder a link to itself moved") << "link Quorvel/Folvex/titleuse" << false;
    QTest::newRow("program's folder a link to itself moved") << "link Quorvel/Folvex" << false;
    QTest::newRow("state folder named anew") << "rename state" << true;
    QTest::newRow("nothing") << "nothing" << true;
}

// A title opened for writing and closed, then the state folders change in
// the same run: the next open takes its lock of use only in folders that
// are the program's own as they are now, and opens read-only where there
// is none.
void TestTitleInUse::lockOfUseLooksAtTheStateFolderAsItIsNow()
{
    QFETCH(QString, change);
    QFETCH(bool, writable);
    QVERIFY2(::geteuid() == 0, "another user's folders are made by root giving them away");
    const EnvironmentKept environment({"XDG_RUNTIME_DIR", "XDG_STATE_HOME"});
    QTemporaryDir box;
    QVERIFY(box.isValid());
    const vqtest::ScopeExit emptied([&box] {
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("0:0"), box.path()});
    });
    const QString title = makeTitle(box.path() + QStringLiteral("/titul/titul.vq"));
    QVERIFY(!title.isEmpty());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString firstState = box.path() + QStringLiteral("/state");
    qputenv("XDG_STATE_HOME", QFile::encodeName(firstState));
    const QString firstLocks = firstState + QStringLiteral("/Quorvel/Folvex/titleuse");
    QCOMPARE(vq::userStateFolder(QStringLiteral("titleuse")), firstLocks);

    vqtest::ModalAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push(QMessageBox::Ok);
    const auto opened = [&answers] {
        return QStringLiteral("%1 box(es) shown, the title opened %2: %3")
            .arg(answers.shown().size())
            .arg(!vq::openTitle || !vq::openTitle->isOpen() ? QStringLiteral("not at all")
                 : vq::openTitle->isReadOnly()              ? QStringLiteral("read-only")
                                                            : QStringLiteral("for writing"))
            .arg(shownList(answers.shown()));
    };
    QString path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(answers.shown().isEmpty() && vq::openTitle && !vq::openTitle->isReadOnly(), qPrintable(opened()));
    QVERIFY2(lockFileSeenHeld(lockNameOf(firstLocks, title)), qPrintable(firstLocks));
    window->makePlaceholderTitle();

    const QStringList words = change.split(QLatin1Char(' '));
    const QString changed = firstState + QLatin1Char('/') + words.value(1);
    const QByteArray changedName = QFile::encodeName(changed);
    QString locks = firstLocks;
    if (words.first() == QLatin1String("chmod")) {
        QCOMPARE(::chmod(changedName.constData(), mode_t(words.at(2).toUInt(nullptr, 8))), 0);
    } else if (words.first() == QLatin1String("chown")) {
        QCOMPARE(::chown(changedName.constData(), otherUid, otherUid), 0);
    } else if (words.first() == QLatin1String("link")) {
        // The same folder, reached through a link in its place.
        const QString moved = box.path() + QStringLiteral("/moved");
        QCOMPARE(::rename(changedName.constData(), QFile::encodeName(moved).constData()), 0);
        QVERIFY(QFile::link(moved, changed));
    } else if (words.first() == QLatin1String("rename")) {
        const QString secondState = box.path() + QStringLiteral("/state2");
        qputenv("XDG_STATE_HOME", QFile::encodeName(secondState));
        locks = secondState + QStringLiteral("/Quorvel/Folvex/titleuse");
    }

    answers.clear();
    path = title;
    QVERIFY(window->openTitleFile(path, nullptr, 0, 0, false, QByteArray()));
    QVERIFY2(vq::openTitle && vq::openTitle->isOpen(), qPrintable(opened()));
    if (writable) {
        QVERIFY2(answers.shown().isEmpty() && !vq::openTitle->isReadOnly(), qPrintable(opened()));
        QVERIFY2(lockFileSeenHeld(lockNameOf(locks, title)), qPrintable(locks));
        if (locks != firstLocks)
            QVERIFY2(!QFileInfo::exists(lockNameOf(firstLocks, title)), qPrintable(firstLocks));
    } else {
        QVERIFY2(answers.shown().size() == 1 && vq::openTitle->isReadOnly(), qPrintable(opened()));
        QVERIFY2(answers.last().text.startsWith(QString::fromUtf8(unmarkedNotice).arg(QDir::toNativeSeparators(path))),
                 qPrintable(opened()));
        QCOMPARE(vq::openTitle->readOnlyReason(), 5);
    }
    window->makePlaceholderTitle();
}

void TestTitleInUse::damageQuestionAnsweredWhileTitleTakenLeavesIt_data()
{
    QTest::addColumn<bool>("homeCopy");
    QTest::newRow("home copy deletion") << true;
    QTest::newRow("download again") << false;
}

void TestTitleInUse::damageQuestionAnsweredWhileTitleTakenLeavesIt()
{
    QFETCH(bool, homeCopy);
    const QString folder = documentsFolder(QStringLiteral("poskozeny"));
    const QString source = makeTitle(folder + QStringLiteral("/poskozeny.vq"), QLatin1String(damageSql));
    QVERIFY(!source.isEmpty());
    QString target = source;
    QString marker;
    if (homeCopy) {
        const QString copyFolder = vq::titlecontext::homeDocumentsDir() + QFileInfo(folder).fileName();
        target = copyFolder + QStringLiteral("/poskozeny.vq");
        QVERIFY(QDir().mkpath(copyFolder + QStringLiteral("/images")));
        QVERIFY(QFile::copy(source, target));
        marker = vqtest::writeFileAt(copyFolder + QStringLiteral("/images/moje.txt"), "moje data");
        QVERIFY(!marker.isEmpty());
    }
    const QByteArray before = vqtest::fileSha256(target);
    setHomeCopies(homeCopy);

    // While the damage question is on the screen another process takes the
    // title; then the user says Yes.
    vqtest::SqliteLockHolder other;
    QStringList shown;
    QString problem;
    vq::ModalSeam::setHandler([&](vq::ModalSeam::Request &request) {
        shown << request.kind + QLatin1Char('|') + request.title + QLatin1Char('|') + request.text;
        if (request.kind == QLatin1String("question") && request.text.contains(QStringLiteral("poškozen"))) {
            // Asked again means the title was deleted or fetched anew.
            if (shown.size() > 1
                || !other.hold(target, QStringLiteral("BEGIN IMMEDIATE;"), titleInUseWaitMs, &problem))
                return int(QMessageBox::No);
            return int(QMessageBox::Yes);
        }
        if (request.kind == QLatin1String("dialog"))
            return 0;
        return int(request.buttons & QMessageBox::Ok ? QMessageBox::Ok : QMessageBox::No);
    });
    QString path = source;
    const bool opened = window->openTitleFile(path, nullptr, 0, 0, false, QByteArray());
    vq::ModalSeam::clearHandler();
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Asked once; then only told that the title is in use, and it is opened
    // read-only.
    const QString all = shown.join(QLatin1String(" || "));
    QVERIFY2(opened, qPrintable(all));
    QVERIFY2(shown.size() == 2, qPrintable(all));
    QVERIFY2(shown.at(0).startsWith(QStringLiteral("question|Varování|")), qPrintable(all));
    QCOMPARE(QFileInfo(path).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    QVERIFY2(shown.at(1).startsWith(QStringLiteral("warning|") + QString::fromUtf8(readOnlyCaption)
                                    + QLatin1Char('|')
                                    + QString::fromUtf8(heldNotice).arg(QDir::toNativeSeparators(path))),
             qPrintable(all));
    QVERIFY(vq::openTitle->isReadOnly());
    window->makePlaceholderTitle();

    // Nothing deleted, nothing downloaded over it.
    other.release();
    if (!marker.isEmpty())
        QVERIFY(QFileInfo(marker).isFile());
    QCOMPARE(vqtest::fileSha256(target), before);
}

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], holdUseSwitch) == 0) {
        QCoreApplication app(argc, argv);
        if (!vq::TitleUseLock::hold(QString::fromLocal8Bit(argv[2])))
            return 2;
        std::fputs("held\n", stdout);
        std::fflush(stdout);
        // Until the test closes the input.
        while (std::fgetc(stdin) != EOF) {
        }
        return 0;
    }
    if (argc >= 3 && qstrcmp(argv[1], lookUseSwitch) == 0) {
        QCoreApplication app(argc, argv);
        std::fputs(vq::TitleUseLock::heldElsewhere(QString::fromLocal8Bit(argv[2])) ? "held\n" : "free\n", stdout);
        return 0;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestTitleInUse test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_titleinuse.moc"
