// The partial copy of a daily backup, noted while it is written, and the
// start's removal of the parts that runs cut short left behind.
#include "titledb/TitleBackupPart.h"

#include "util/FileIdentity.h"
#include "util/SafeFileWriter.h"
#include "util/UserStateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QUrl>
#include <QtDebug>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

const char partNoteHead[] = "folvex backup part 1";
const char partNoteSuffix[] = ".part-note";
// More than a note takes.
const qint64 partNoteMaxBytes = 64 * 1024;

QString partNoteFolder()
{
    return userStateFolder(QStringLiteral("backup-parts"));
}

// What a note says: the day folder and the part in it as they were made,
// and the process that made them.
struct PartNote {
    QString folderPath;
    FileIdentity folder;
    QByteArray partName;
    FileIdentity part;
    qint64 pid = 0;
};

QByteArray partNoteText(const PartNote &note)
{
    return QByteArray(partNoteHead) + "\nfolder\t" + QUrl::toPercentEncoding(note.folderPath, "/") + '\t'
           + note.folder.text() + "\npart\t" + note.partName.toPercentEncoding() + '\t' + note.part.text()
           + "\npid\t" + QByteArray::number(note.pid) + '\n';
}

// The note's fields; false for a text of another form.
bool partNoteRead(const QByteArray &text, PartNote *note)
{
    const QList<QByteArray> lines = text.split('\n');
    if (lines.size() != 5 || lines.at(0) != partNoteHead || !lines.at(4).isEmpty())
        return false;
    const QList<QByteArray> folder = lines.at(1).split('\t');
    const QList<QByteArray> part = lines.at(2).split('\t');
    const QList<QByteArray> pid = lines.at(3).split('\t');
    if (folder.size() != 3 || folder.at(0) != "folder" || part.size() != 3 || part.at(0) != "part"
        || pid.size() != 2 || pid.at(0) != "pid")
        return false;
    note->folderPath = QString::fromUtf8(QByteArray::fromPercentEncoding(folder.at(1)));
    note->folder = FileIdentity::fromText(folder.at(2));
    note->partName = QByteArray::fromPercentEncoding(part.at(1));
    note->part = FileIdentity::fromText(part.at(2));
    bool number = false;
    note->pid = pid.at(1).toLongLong(&number);
    // Only a name of the folder itself, as the copy gives it.
    return number && note->pid > 0 && QDir::isAbsolutePath(note->folderPath) && note->folder.isFolder()
           && note->part.isFile() && note->partName.endsWith(".part") && !note->partName.contains('/')
           && note->partName != ".part";
}

// The note's text when the file is one the program wrote: a plain file of
// this user with no other name, opened without following a link at its
// name and judged on what was opened.
bool partNoteLoad(const QString &noteFile, QByteArray *text)
{
    const int fd = ::open(QFile::encodeName(noteFile).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status;
    QFile file;
    const bool own = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid()
                     && status.st_nlink == 1 && status.st_size <= partNoteMaxBytes;
    if (!own || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    *text = file.read(partNoteMaxBytes);
    return true;
}

// This user's plain file at the path, no link: only such a name of the
// state folder is ever removed.
void partNoteRemove(const QString &noteFile)
{
    struct stat status;
    const QByteArray name = QFile::encodeName(noteFile);
    if (::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::getuid())
        ::unlink(name.constData());
}

bool sameNode(const struct stat &status, const FileIdentity &identity)
{
    return quint64(status.st_dev) == identity.deviceId() && quint64(status.st_ino) == identity.inodeNumber()
           && uint(status.st_uid) == identity.owner();
}

// What became of a noted part.
enum class PartFate { Removed, Gone, InUse };

// Removes the noted part when it is still the file that was noted and no
// running copy holds its lock; Gone when there is nothing of the note's to
// remove (the part was placed, removed, or something else has its name).
PartFate removeNotedPart(const PartNote &note)
{
    const QString partPath = note.folderPath + QLatin1Char('/') + QFile::decodeName(note.partName);
    // Identities taken by path (with the birth times that tell a reused
    // inode), then held to what was opened.
    if (!FileIdentity::of(note.folderPath).sameObject(note.folder)
        || !FileIdentity::of(partPath).sameObject(note.part))
        return PartFate::Gone;
    const int folder
        = ::open(QFile::encodeName(note.folderPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return PartFate::Gone;
    PartFate fate = PartFate::Gone;
    struct stat status;
    const int part = ::fstat(folder, &status) == 0 && sameNode(status, note.folder)
        ? ::openat(folder, note.partName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
        : -1;
    if (part >= 0 && ::fstat(part, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1
        && status.st_uid == ::getuid() && sameNode(status, note.part)) {
        // The copy that writes the part holds its lock until the part is
        // placed or gone; a run that ended let go of it.
        if (::flock(part, LOCK_EX | LOCK_NB) != 0) {
            fate = errno == EWOULDBLOCK ? PartFate::InUse : PartFate::Gone;
        } else {
            struct stat now;
            if (::fstatat(folder, note.partName.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0
                && now.st_dev == status.st_dev && now.st_ino == status.st_ino
                && ::unlinkat(folder, note.partName.constData(), 0) == 0)
                fate = PartFate::Removed;
        }
    }
    if (part >= 0)
        ::close(part);
    ::close(folder);
    return fate;
}

QStringList removeEndedRunPartsIn(const QString &noteFolder)
{
    QStringList removed;
    if (noteFolder.isEmpty())
        return removed;
    const QDir dir(noteFolder);
    const QStringList names = dir.entryList({QLatin1String("*") + QLatin1String(partNoteSuffix)}, QDir::Files);
    for (const QString &name : names) {
        const QString noteFile = dir.filePath(name);
        QByteArray text;
        if (!partNoteLoad(noteFile, &text))
            continue;
        PartNote note;
        if (!partNoteRead(text, &note)) {
            qWarning().noquote() << "The program's note" << noteFile
                                 << "of a backup's partial copy is of no known form and is dropped unread";
            partNoteRemove(noteFile);
            continue;
        }
        // The parts of this run are its own business.
        if (note.pid == ::getpid())
            continue;
        const PartFate fate = removeNotedPart(note);
        if (fate == PartFate::InUse)
            continue;
        if (fate == PartFate::Removed)
            removed << note.folderPath + QLatin1Char('/') + QFile::decodeName(note.partName);
        partNoteRemove(noteFile);
    }
    return removed;
}

struct PartSweep {
    QMutex mutex;
    bool running = false;
};

PartSweep &partSweep()
{
    static PartSweep state;
    return state;
}

} // namespace

TitleBackupPart::TitleBackupPart(int folder, const QString &folderPath, const QByteArray &partName)
    : folder(folder)
    , folderPath(folderPath)
    , partName(partName)
{
    if (folder < 0 || partName.isEmpty())
        return;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    writing = ::openat(folder, partName.constData(), flags, 0666);
    if (writing < 0 && errno == EEXIST && ::unlinkat(folder, partName.constData(), 0) == 0)
        writing = ::openat(folder, partName.constData(), flags, 0666);
    if (writing < 0)
        return;
    locked = ::dup(writing);
    if (locked >= 0)
        ::fcntl(locked, F_SETFD, FD_CLOEXEC);
    // Locked before it is noted: a sweep that finds the note finds the lock.
    if (locked < 0 || ::flock(locked, LOCK_EX | LOCK_NB) != 0) {
        discard();
        return;
    }
    note();
}

TitleBackupPart::~TitleBackupPart()
{
    discard();
}

bool TitleBackupPart::closeWriting()
{
    if (writing < 0)
        return false;
    const bool closed = ::close(writing) == 0;
    writing = -1;
    return closed;
}

bool TitleBackupPart::place(const QByteArray &finalName)
{
    if (locked < 0)
        return false;
    closeWriting();
    const bool placed = ::renameat(folder, partName.constData(), folder, finalName.constData()) == 0;
    if (placed) {
        ::close(locked);
        locked = -1;
        dropNote();
    } else {
        discard();
    }
    return placed;
}

void TitleBackupPart::discard()
{
    closeWriting();
    if (locked >= 0) {
        // Only the part made here: a file put at its name meanwhile stays.
        struct stat made;
        struct stat now;
        if (::fstat(locked, &made) == 0
            && ::fstatat(folder, partName.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0
            && now.st_dev == made.st_dev && now.st_ino == made.st_ino)
            ::unlinkat(folder, partName.constData(), 0);
        ::close(locked);
        locked = -1;
    }
    dropNote();
}

void TitleBackupPart::note()
{
    const QString noteFolder = partNoteFolder();
    if (noteFolder.isEmpty())
        return;
    PartNote made;
    made.folderPath = QDir::cleanPath(folderPath);
    made.folder = FileIdentity::of(made.folderPath);
    made.partName = partName;
    made.part = FileIdentity::of(made.folderPath + QLatin1Char('/') + QFile::decodeName(partName));
    made.pid = ::getpid();
    // Noted only as what was opened: a folder path that leads elsewhere
    // now gets no note, and its part is never removed by one.
    struct stat status;
    if (::fstat(folder, &status) != 0 || !made.folder.isFolder() || !sameNode(status, made.folder)
        || ::fstat(locked, &status) != 0 || !made.part.isFile() || !sameNode(status, made.part))
        return;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QFile::encodeName(made.folderPath) + '/' + partName + '\n' + QByteArray::number(made.pid));
    const QString file = noteFolder + QLatin1Char('/') + QString::fromLatin1(hash.result().toHex().left(40))
                         + QLatin1String(partNoteSuffix);
    if (writeFileInside(noteFolder, file, partNoteText(made)))
        noteFile = file;
}

void TitleBackupPart::dropNote()
{
    if (noteFile.isEmpty())
        return;
    partNoteRemove(noteFile);
    noteFile.clear();
}

QStringList TitleBackupPart::removeEndedRunParts()
{
    return removeEndedRunPartsIn(partNoteFolder());
}

void TitleBackupPart::startEndedRunPartSweep()
{
    PartSweep &state = partSweep();
    {
        QMutexLocker lock(&state.mutex);
        if (state.running)
            return;
        state.running = true;
    }
    // The state folder is found here, where everything else finds it.
    const QString noteFolder = partNoteFolder();
    QThreadPool::globalInstance()->start([noteFolder] {
        removeEndedRunPartsIn(noteFolder);
        PartSweep &done = partSweep();
        QMutexLocker lock(&done.mutex);
        done.running = false;
    });
}

} // namespace vq
