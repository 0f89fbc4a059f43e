// The title window's side of the control channel: starting a companion
// process for another title, the start block it gets, the checks of whom the
// channel talks to, and the rules by which a waiting message is rewritten.
#include "MainWindow.h"

#include "app/PrefStore.h"
#include "app/UserCredentials.h"
#include "app/VarnelSettings.h"
#include "extras/NewsState.h"
#include "titledb/DatabaseOpen.h"
#include "titledb/FileDocument.h"
#include "titledb/FileUser.h"
#include "titledb/VarnelFile.h"
#include "player/NavigPanel.h"
#include "titles/AssocVQFiles.h"
#include "titles/ModalTitleDownload.h"
#include "titles/TitleInfo.h"
#include "util/FileFacts.h"
#include "util/LinkText.h"
#include "util/PathConfinement.h"
#include "util/QuotedList.h"
#include "util/SafeNames.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QProcess>
#include <QSharedMemory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

#ifdef Q_OS_LINUX
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>
#endif

namespace vq {

namespace {

// The commands of a waiting message that the filter keeps, each with its ";".
QByteArray channelKeptCommands(const QByteArray &waiting, bool (*drop)(char))
{
    // The filter sees just the first character of each command; empty pieces, such as the one
    // after a final ";", are skipped. With a filter on "m" and "p", "m;p3;g1" becomes "g1;". The
    // result is empty or ends in ";", so callers can append a new command directly.
    QByteArray kept;
    for (const QByteArray &command : waiting.split(';'))
        if (!command.isEmpty() && !drop(command.at(0)))
            kept += command + ';';
    return kept;
}

// "#n" at the end of a path asks for page n; the path is cut before it.
bool channelTakePageSuffix(QString &path, int *page)
{
    // The last "#" is taken, so one inside the file name survives: "a#b.vq#12" gives page 12 and
    // "a#b.vq". For "a#b.vq" the text after the "#" is no number, and both path and page stay as
    // they were.
    const int hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash < 0)
        return false;
    bool ok = false;
    const int number = path.mid(hash + 1).toInt(&ok);
    if (!ok)
        return false;
    *page = number;
    path.truncate(hash);
    return true;
}

// The static text is handed out by reference, so setCompanionProgram and openDocument share one
// value for the whole process. It starts empty.
QString &channelCompanionProgram()
{
    static QString program;
    return program;
}

// A ".vq" file inside the documents or home documents folder, as an absolute
// path, whether or not it exists; empty for anything else.
QString channelPathInsideDocuments(const QString &path)
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return QString();
    // Making the path absolute does not need the file to exist; a relative one is taken from the
    // current directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (const QString &base : {MainWindow::documentsDir(), MainWindow::homeDocumentsDir()}) {
        if (base.isEmpty())
            continue;
        // A path outside the base becomes a relative one starting with "..". An empty answer here
        // moves on to the next base, and the ".vq" ending is tested on the resolved path, not on
        // the text passed in.
        const QString inside = resolveInside(base, QDir(base).relativeFilePath(absolute));
        if (!inside.isEmpty() && inside.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive))
            return inside;
    }
    return QString();
}

// The file a workbook reference of the title names: "documents/..." inside
// the documents folders, anything else as a path; empty when a "documents/"
// reference leaves them.
QString channelWorkbookFile(const QString &reference)
{
    // Work is done on a copy because resolveDocumentPath changes its argument;
    // openAssociatedWorkbook still needs the reference as it was written.
    QString path = reference;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path.startsWith(QLatin1String("documents/")) ? MainWindow::resolveDocumentPath(path) : path;
}

// Says that the title is not opened because it lies outside the documents
// folders, whether or not it exists.
void channelRefuseOutside(const QString &shown)
{
    MainWindow::warning(MainWindow::dialogParent(), MainWindow::tr("Otvírání dokumentu"),
                        MainWindow::tr("Dokument %1 leží mimo složku dokumentů, a proto jej nelze otevřít.")
                            .arg(QDir::toNativeSeparators(shown)),
                        QMessageBox::Ok);
}

// True when both name one existing file, however each is written.
bool channelSameFile(const QString &a, const QString &b)
{
    // canonicalFilePath follows links and is empty for a missing file. The test for empty keeps
    // two missing files from counting as the same one.
    const QString canonical = a.isEmpty() ? QString() : QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

// Takes effect at the next start of a companion. With an empty text openDocument starts this
// program's own executable.
void MainWindow::setCompanionProgram(const QString &program)
{
    channelCompanionProgram() = program;
}

// One "m" answers the whole message, however many page or open commands it holds: "g1;p3;r..."
// gives "m". A message without "p" or "r" gives an empty answer.
QByteArray MainWindow::putAcknowledgement(const QByteArray &taken)
{
    for (const QByteArray &command : taken.split(';'))
        if (command.startsWith('p') || command.startsWith('r'))
            return QByteArrayLiteral("m");
    return QByteArray();
}

// At most one page request waits at a time, and the newest one with an argument wins. A bare "p"
// is added only when no page request is waiting yet.
QByteArray MainWindow::putPageCommand(const QByteArray &waiting, const QByteArray &argument)
{
    // A waiting page request is not replaced by a bare one.
    if (argument.isEmpty())
        for (const QByteArray &command : waiting.split(';'))
            if (command.startsWith('p'))
                return waiting;
    // Waiting "g2;p5" with argument "7" becomes "g2;p7": the old page request and any "m" go,
    // other commands keep their order. The last command carries no ";", which the split accepts
    // when the message is rewritten again.
    return channelKeptCommands(waiting, [](char c) { return c == 'm' || c == 'p'; }) + 'p' + argument;
}

// Replaces a waiting open request and leaves page requests and "m" in place: "p3;rOLD" becomes
// "p3;rNEW". The argument goes in as it is, so it must not contain ";", which would end the
// command early.
QByteArray MainWindow::putOpenCommand(const QByteArray &waiting, const QByteArray &argument)
{
    return channelKeptCommands(waiting, [](char c) { return c == 'r'; }) + 'r' + argument;
}

// "g4;p2" becomes "p2;", and a message holding nothing but "g" commands becomes empty.
QByteArray MainWindow::dropPageAnnouncements(const QByteArray &waiting)
{
    return channelKeptCommands(waiting, [](char c) { return c == 'g'; });
}

// Asks the system, not the contents of the segment, who made it. The caller must already be
// attached, and any step that fails counts as a refusal.
bool MainWindow::segmentPeerChecked(QSharedMemory *segment, qint64 creatorPid, int maxAttached)
{
#ifdef Q_OS_LINUX
    // The segment behind the key, as QSharedMemory names it on this system.
    if (!segment || !segment->isAttached())
        return false;
    // ftok builds the key from an existing file and a project letter. Both must match what
    // QSharedMemory used, or the facts read below would belong to another segment or to none.
    const key_t key = ftok(QFile::encodeName(segment->nativeKey()).constData(), 'Q');
    if (key == key_t(-1))
        return false;
    // Size 0 without the create flag only looks up an existing segment; a missing one gives -1
    // instead of being made.
    const int id = shmget(key, 0, 0);
    struct shmid_ds facts;
    if (id < 0 || shmctl(id, IPC_STAT, &facts) != 0)
        return false;
    // Creator and present owner must both be this effective user, and group and others must have
    // no rights: mode 0600 passes, while 0660 leaves 060 after the mask and fails. The maker's
    // process number must match too, and no more than maxAttached attachments may exist.
    const uid_t self = geteuid();
    return facts.shm_perm.cuid == self && facts.shm_perm.uid == self && (facts.shm_perm.mode & 077) == 0
           && qint64(facts.shm_cpid) == creatorPid && int(facts.shm_nattch) <= maxAttached;
#else
    // Without the facts of the segment's maker there is no channel.
    Q_UNUSED(segment);
    Q_UNUSED(creatorPid);
    Q_UNUSED(maxAttached);
    return false;
#endif
}

QString MainWindow::confinedTitlePath(const QString &path)
{
    // The place is checked before the file is read, so nothing outside the documents folders
    // reaches readTitleInfo.
    const QString inside = channelPathInsideDocuments(path);
    if (inside.isEmpty())
        return QString();
    // These texts are only there to be filled; what counts is the return value, where 0 means that
    // the title could be read. The path returned is the resolved one.
    QString name, description, published, updated, assoc;
    return readTitleInfo(name, description, published, updated, assoc, inside) == 0 ? inside : QString();
}

// Changes the caller's path too: backslashes become slashes even when the result is empty. Only
// references starting with "documents/" are resolved.
QString MainWindow::resolveDocumentPath(QString &path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.startsWith(QLatin1String("documents/")))
        return QString();
    // The 10 characters of "documents/" are cut, and the page suffix is set aside so that the file
    // itself can be looked up. For "documents/a/b.vq#12" the relative part is "a/b.vq", 6
    // characters long, and the suffix is what follows position 16, "#12". It is put back on the
    // result.
    QString relative = path.mid(10);
    QString suffix;
    int page = 0;
    if (channelTakePageSuffix(relative, &page))
        suffix = path.mid(10 + relative.size());
    // The home copy is preferred only if it exists. Otherwise the path in the documents folder is
    // returned, whether or not a file is there.
    if (prefs.flag(PrefFlag::createItemInHome)) {
        const QString home = resolveInside(homeDocumentsDir(), relative);
        if (!home.isEmpty() && QFileInfo::exists(home))
            return home + suffix;
    }
    const QString inside = resolveInside(documentsDir(), relative);
    return inside.isEmpty() ? QString() : inside + suffix;
}

// Builds one text of fields separated by "|": news state after the "S", user, web user, this
// title's path, the optional workbook list and the page list. The order is fixed, as the fields
// carry no names.
QByteArray MainWindow::startBlockFor(const QString &childTitle) const
{
    // No password of any kind goes into the segment: the fields keep their
    // place, empty; a companion asks at its next server login.
    FileUser user = currentUserRecord;
    user.passwd.clear();
    QStringList userItems = user.toStringList();
    userItems << QString();
    const UserCredentials credentials = vq::currentUser();
    const QString webUser = credentials.name + QLatin1Char(':') + credentials.login + QLatin1Char(':');

    QByteArray block("S");
    if (newsStateKnown())
        block += newsStateText().toLatin1();
    // Base64 contains no "|", so a user name or path holding that character cannot shift the
    // fields.
    block += '|' + joinQuoted(userItems).toUtf8().toBase64();
    block += '|' + webUser.toUtf8().toBase64();
    block += '|' + docRelativePath().toUtf8().toBase64();
    block += '|';

    // The workbook list, for a companion that is one of several workbooks.
    QString childRelative = relativeFilePath(childTitle, QDir(documentsDir()));
    if (childRelative.isEmpty())
        childRelative = relativeFilePath(childTitle, QDir(homeDocumentsDir()));
    QString assoc = openTitle ? openTitle->document().assocVqFile : QString();
    assoc.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList entries = assoc.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // Entries are compared without regard to case and without their "documents/" prefix. With
    // "documents/a.vq:documents/B.vq" a child at "b.vq" counts as listed.
    bool listed = false;
    for (const QString &entry : entries)
        listed = listed
                 || (entry.startsWith(QLatin1String("documents/"))
                     && entry.mid(10).toLower() == childRelative.toLower());
    // The list is an extra field with its own "|", so the block has one separator more when it is
    // present. A list of one entry is left out, since it offers no choice.
    if (!childRelative.isEmpty() && entries.size() > 1 && !docRelativePath().isEmpty() && listed)
        block += assoc.toUtf8().toBase64() + '|';
    if (openTitle)
        block += openTitle->pageListText().toLatin1();
    return block;
}

// Opens a title in a companion process, or sends the page to the companion already showing it. The
// caller's path is changed: it loses its page suffix and becomes absolute. childTitles,
// childProcesses and childSegments run in parallel, one index for each companion, and must be
// changed together.
bool MainWindow::openDocument(QString &path, bool asPartner, const QByteArray &pageSyncId)
{
    if (path.isEmpty())
        return false;
    int page = 0;
    // The suffix is cut first: with "#12" still attached the path would not end in ".vq" and would
    // be refused below.
    const bool pageAsked = channelTakePageSuffix(path, &page);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QFileInfo(path).absoluteFilePath();
    // Only titles inside the documents folders are opened beside this one;
    // anything else is refused before it is looked at.
    const QString inside = channelPathInsideDocuments(path);
    if (inside.isEmpty()) {
        channelRefuseOutside(path);
        return false;
    }
    // childTitles holds paths in this same resolved form, so the search below finds a companion
    // however the caller wrote the path.
    path = inside;
    const QString caption = tr("Otvírání dokumentu");

    int index = childTitles.indexOf(path);
    if (index >= 0) {
        QProcess *running = childProcesses.at(index);
        // A companion still starting is waited for, half a minute at a
        // time, until it runs or has ended.
        while (running && running->state() == QProcess::Starting)
            running->waitForStarted(30000);
        if (running && running->state() == QProcess::Running) {
            // Page 12 with a sync id gives "12,id", an id alone gives ",id", and with neither the
            // argument is empty.
            QByteArray argument = pageAsked ? QByteArray::number(page) : QByteArray();
            if (!pageSyncId.isEmpty())
                argument += ',' + encodeLinkText(pageSyncId);
            sendPageToChild(index, argument);
            if (!controlTimer)
                startControlPoll();
            return true;
        }
        // The companion has ended. Its segment and process are deleted, but its place in the three
        // lists is kept for the new one. partnerProcess is cleared before the delete so that it
        // never points to a deleted process.
        delete childSegments.at(index);
        childSegments[index] = nullptr;
        if (partnerProcess == running)
            partnerProcess = nullptr;
        delete running;
        childProcesses[index] = nullptr;
    }
    // Each failure from here until the new process is stored must call this, or the lists would
    // keep a title with null entries. For a title that had no place yet, index is -1 and there is
    // nothing to remove.
    const auto dropReserved = [this, &index]() {
        if (index < 0)
            return;
        childProcesses.removeAt(index);
        childTitles.removeAt(index);
        childSegments.removeAt(index);
    };

    if (!QFileInfo::exists(path)) {
        warning(dialogParent(), caption, tr("Dokument %1 neexistuje.").arg(QDir::toNativeSeparators(path)),
                QMessageBox::Ok);
        dropReserved();
        return false;
    }
    const QString refusal = databaseSideFileRefusal(path);
    if (!refusal.isEmpty() || confinedTitlePath(path).isEmpty()) {
        warning(dialogParent(), caption,
                tr("Nepodařilo se otevřít databázi.\n") + (refusal.isEmpty() ? fileAccessReport(path) : refusal),
                QMessageBox::Ok);
        dropReserved();
        return false;
    }
    {
        const QString connection = QStringLiteral("showInSeparateProcess");
        bool copied = true;
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            other.setDatabaseName(path);
            if (!openDatabaseFile(other)) {
                copied = false;
            } else {
                // Comes before the other statements on this connection: SQLite then keeps views
                // and triggers stored in the file from calling functions not marked as innocuous.
                QSqlQuery(other).exec(QStringLiteral("PRAGMA trusted_schema=OFF;"));
                VarnelFile::upgradeTables(&other, true);
                // The transaction starts after the table upgrade, so the rollback below concerns
                // only the copied users.
                other.transaction();
                bool complete = true;
                const bool changed = copyUsersTo(&other, &complete);
                if (changed && complete)
                    other.commit();
                else
                    other.rollback();
                // Users that already match give changed false and complete true: the empty
                // transaction is rolled back, yet the opening goes on. Only an incomplete copy
                // stops it.
                copied = complete;
                other.close();
            }
        }
        // Qt wants no QSqlDatabase object left on a connection that is removed. The inner block
        // has ended the life of "other" by now.
        QSqlDatabase::removeDatabase(connection);
        if (!copied) {
            warning(dialogParent(), caption,
                    tr("Nepodařilo se otevřít databázi.\n") + fileAccessReport(path), QMessageBox::Ok);
            dropReserved();
            return false;
        }
    }

    // The counter also rises on failed attempts, so each try has a new key even within the same
    // second. The time and process number set the keys apart from those of other runs.
    static int segmentsMade = 0;
    const QByteArray block = startBlockFor(path);
    // A segment left by a program that did not end cleanly can hold the
    // system key a new name maps to: another name is tried then.
    QSharedMemory *segment = nullptr;
    for (int attempt = 0; attempt < 16 && !segment; ++attempt) {
        const QString key = QString::number(QDateTime::currentSecsSinceEpoch()) + QLatin1Char('$')
                            + QString::number(segmentsMade++) + QLatin1Char('$')
                            + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('$')
                            + safeFileName(path);
        segment = new QSharedMemory(key);
        if (!segment->create(block.size() + 100, QSharedMemory::ReadWrite)) {
            // Only a name already in use is worth another try; any other error would meet the next
            // key as well, so the loop ends.
            const bool taken = segment->error() == QSharedMemory::AlreadyExists;
            delete segment;
            segment = nullptr;
            if (!taken)
                break;
        }
    }
    if (!segment) {
        warning(dialogParent(), caption, tr("Nepodařilo se připravit spojení s druhým oknem."), QMessageBox::Ok);
        dropReserved();
        return false;
    }
    segment->lock();
    char *data = static_cast<char *>(segment->data());
    // The segment is larger than the block by at least 100 bytes, and clearing all of it first
    // leaves zeros behind the text to mark its end. The block is complete before the process that
    // reads it is started.
    memset(data, 0, size_t(segment->size()));
    memcpy(data, block.constData(), size_t(block.size()));
    segment->unlock();

    auto *process = new QProcess;
    // A title opened again takes back its old place; a new one is appended to all three lists at
    // the same index.
    if (index >= 0) {
        childProcesses[index] = process;
        childTitles[index] = path;
        childSegments[index] = segment;
    } else {
        childProcesses.append(process);
        childTitles.append(path);
        childSegments.append(segment);
    }
    if (asPartner)
        partnerProcess = process;
    QStringList arguments{QStringLiteral("-d"), path, QStringLiteral("-r"), segment->key()};
    // A new companion gets page and sync id on its command line, while one already running gets
    // them through sendPageToChild above.
    if (pageAsked)
        arguments << QStringLiteral("-p") << QString::number(page);
    if (!pageSyncId.isEmpty())
        arguments << QStringLiteral("-ps") << QString::fromLatin1(encodeLinkText(pageSyncId));
    if (isFullScreen())
        arguments << QStringLiteral("-s") << QStringLiteral("f");
    process->setWorkingDirectory(QDir::currentPath());
    // Nobody reads the companion's output: a full pipe would stop it.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    const QString program = channelCompanionProgram().isEmpty() ? QCoreApplication::applicationFilePath()
                                                                : channelCompanionProgram();
    // start returns before the companion runs, so true means that the start was asked for, not
    // that it succeeded. If it fails, a later call that finds the entry sees no running process
    // and replaces it.
    process->start(program, arguments, QIODevice::ReadWrite);
    if (!controlTimer)
        startControlPoll();
    return true;
}

// Opens the chosen workbook as partner and remembers the choice for this title. The setting is one
// text of "title:workbook" entries joined by "|", with the workbook kept as the reference was
// written, not as resolved.
void MainWindow::openAssociatedWorkbook(const QString &path)
{
    QString resolved = channelWorkbookFile(path);
    if (resolved.isEmpty()) {
        channelRefuseOutside(path);
        return;
    }
    // A choice that is refused or cannot be shown is not remembered.
    if (!openDocument(resolved, true, QByteArray()) || !openTitle || !settings)
        return;
    const QString key = QDir::current().relativeFilePath(openTitle->fileName());
    const QString value = settings->value(QStringLiteral("assocVQFiles")).toString();
    QString written;
    if (value.isEmpty()) {
        written = key + QLatin1Char(':') + path;
    } else {
        // The added leading "|" lets the first entry be found like the others and keeps "b.vq"
        // from matching the end of "ab.vq".
        const QString marker = QLatin1Char('|') + key + QLatin1Char(':');
        const QString all = QLatin1Char('|') + value;
        const int at = all.indexOf(marker);
        if (at < 0) {
            written = value + marker + path;
        } else {
            // In "|a.vq:x|b.vq:y" with key "a.vq" the old choice "x" runs up to the next "|"; for
            // the last entry it runs to the end of the text. Only that part is replaced, and
            // mid(1) takes the added "|" off again.
            const int from = at + marker.size();
            int to = all.indexOf(QLatin1Char('|'), from);
            if (to < 0)
                to = all.size();
            if (all.mid(from, to - from) != path)
                written = QString(all.left(from) + path + all.mid(to)).mid(1);
        }
    }
    // Still empty when the same workbook was chosen as before, so the setting is not rewritten.
    if (!written.isEmpty())
        settings->setValue(QStringLiteral("assocVQFiles"), written);
    // The page strip shows the workbook chosen last.
    if (navigPanelObj && !channelSameFile(navigPanelObj->associatedFileName(), resolved))
        navigPanelObj->updatePageStrip();
}

// Brings the users of the other title in line with this one, matched by login; users found only
// there are left alone. The return value says whether a write was attempted, complete whether all
// of them landed. The transaction belongs to the caller.
bool MainWindow::copyUsersTo(QSqlDatabase *other, bool *complete)
{
    if (complete)
        *complete = openTitle != nullptr;
    if (!openTitle)
        return false;
    const QList<FileUser> mine = VarnelFile::readUsers(QString(), nullptr, true);
    const QList<FileUser> theirs = VarnelFile::readUsers(QString(), other, true);
    bool changed = false;
    for (const FileUser &u : mine) {
        const FileUser *match = nullptr;
        for (const FileUser &v : theirs)
            if (v.login == u.login) {
                match = &v;
                break;
            }
        if (!match) {
            openTitle->insertUser(u, other);
            // A difference in one of these three sends the whole record through updateUser, and
            // the single setters below are skipped. The check at the end still compares the other
            // fields.
            changed = true;
        } else if (u.color != match->color || u.avatar != match->avatar || u.role != match->role) {
            openTitle->updateUser(u, other);
            changed = true;
        } else {
            // Each field is written only when it differs, so equal users leave changed false.
            if (u.passwd != match->passwd) {
                openTitle->setUserPassword(u.login, u.passwd, other);
                changed = true;
            }
            if (u.share != match->share) {
                openTitle->setUserShare(u.login, u.share, other);
                changed = true;
            }
            if (u.hidden != match->hidden) {
                openTitle->setUserHidden(u.login, u.hidden, other);
                changed = true;
            }
            if (u.id != match->id) {
                openTitle->setUserId(u.login, u.id, other);
                changed = true;
            }
            // An empty login2 does not erase the one in the other title, and the check below
            // accepts the difference for the same reason.
            if (!u.login2.isEmpty() && u.login2 != match->login2) {
                openTitle->setUserLogin2(u.login, u.login2, other);
                changed = true;
            }
        }
    }
    // Every statement is checked by reading the rows back: a write that did
    // not land makes the copy incomplete, and the caller commits nothing.
    if (complete) {
        // Read through the same connection, so the rows include the writes that are not committed
        // yet.
        const QList<FileUser> after = VarnelFile::readUsers(QString(), other, true);
        for (const FileUser &u : mine) {
            bool found = false;
            for (const FileUser &v : after)
                found = found
                        || (v.login == u.login && v.passwd == u.passwd && v.color == u.color
                            && v.avatar == u.avatar && v.role == u.role && v.share == u.share
                            && v.hidden == u.hidden && v.id == u.id
                            && (u.login2.isEmpty() || v.login2 == u.login2));
            *complete = *complete && found;
        }
    }
    return changed;
}

// Expects the name without its file ending: "atlas_ps" matches in either case, but "atlas_ps.vq"
// does not, as its last three characters are ".vq".
bool MainWindow::isWorkbookName(const QString &name)
{
    const QString ending = name.right(3).toUpper();
    return ending == QLatin1String("_PS") || ending == QLatin1String("_PL");
}

// Fetches the workbooks one after another. A failed one is reported and the rest still follow; a
// name that leaves the folder or lacks the ".vq" ending is skipped without a message.
void MainWindow::downloadWorkbooks(const QStringList &names)
{
    const QString base = prefs.flag(PrefFlag::createItemInHome) ? homeDocumentsDir() : documentsDir() + QLatin1Char('/');
    const bool full = openTitle && openTitle->getPreference(QStringLiteral("downloadType")) == QLatin1String("full");
    for (const QString &name : names) {
        const QString target = resolveInside(base, name);
        if (target.isEmpty() || !name.endsWith(QLatin1String(".vq"), Qt::CaseInsensitive))
            continue;
        // A new error record for each name, so that a message never shows details of an earlier
        // download.
        NetErrorInfo error;
        if (!downloadTitleModal(&error, name, !full, QDir(QFileInfo(target).path()), tr("Stahování pracovního sešitu"),
                                nullptr, false))
            showNetErrorMessage(error, dialogParent(), tr("Chyba"));
    }
    if (navigPanelObj)
        navigPanelObj->updatePageStrip();
}

namespace {

// Runs the choice among the files at the clicked button; the chosen entry, or
// an empty text.
QString channelChooseFile(MainWindow *window, QObject *clicked, const QStringList &files)
{
    // Stays at the origin when the sender is not a widget.
    QPoint at;
    if (auto *button = qobject_cast<QWidget *>(clicked))
        at = button->mapToGlobal(QPoint(0, 0));
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    AssocVQFiles dialog(files, screen ? screen->availableGeometry() : QRect(), at, MainWindow::dialogParent());
    if (MainWindow::runDialog(&dialog) != QDialog::Accepted)
        return QString();
    const int row = dialog.selectedIndex();
    // The row is checked against the list, so an accepted dialog without a selection gives an
    // empty text, as a cancelled one does.
    return row >= 0 && row < files.size() ? files.at(row) : QString();
}

} // namespace

// The button has two roles. In a companion it asks the parent window to come to the front and
// handles the commands that come back at once; in a window without a channel it opens the title's
// workbooks.
void MainWindow::slot_switchVQFileBtn_clicked()
{
    if (hasControlChannel()) {
        const QByteArray taken = requestParentFront();
        if (!taken.isEmpty())
            handleControlCommands(taken, true);
        return;
    }
    if (!openTitle)
        return;
    const QStringList files = openTitle->document().assocVqFile.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (files.isEmpty())
        return;
    // Missing workbooks are fetched before the choice, and Cancel gives up the whole action. A
    // download that failed does not stop it: openDocument reports a file that is still not there.
    const QStringList missing = openTitle->missingAssociatedTitles();
    if (!missing.isEmpty()) {
        if (warning(dialogParent(), tr("Stáhnout"), tr("Všechny pracovní sešit(y) budou staženy..."),
                    QMessageBox::Ok | QMessageBox::Cancel)
            != QMessageBox::Ok)
            return;
        downloadWorkbooks(missing);
    }
    // A single workbook is opened without a dialog and without being remembered, as there was no
    // choice to keep.
    if (files.size() == 1) {
        QString resolved = channelWorkbookFile(files.first());
        if (resolved.isEmpty()) {
            channelRefuseOutside(files.first());
            return;
        }
        openDocument(resolved, true, QByteArray());
        return;
    }
    const QString chosen = channelChooseFile(this, sender(), files);
    if (!chosen.isEmpty())
        openAssociatedWorkbook(chosen);
}

// Works only in a companion, which chooses from the list in assocFileList and does not open the
// workbook itself but writes an open request to the channel.
void MainWindow::slot_switchVQFileBtn2_clicked()
{
    if (!hasControlChannel())
        return;
    const QStringList files = assocFileList.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (files.size() <= 1)
        return;
    const QString chosen = channelChooseFile(this, sender(), files);
    if (chosen.isEmpty())
        return;
    // Choosing the title already shown here does nothing. The 10 characters of "documents/" are
    // cut first, as docRelativePath is compared without them.
    if (chosen.startsWith(QLatin1String("documents/"))
        && chosen.mid(10).compare(docRelativePath(), Qt::CaseInsensitive) == 0)
        return;
    writeOpenRequest(chosen);
}

} // namespace vq
