// The partial copy of a daily backup, noted while it is written, and the
// start's removal of the parts that runs cut short left behind.
#include "titledb/TitleBackupPart.h"

#include "util/FileIdentity.h"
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
#include <ctime>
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
// A note of no known form that changed less than this long ago may be one
// that a running copy of the program has just made and is writing: it is
// left for a later start.
const time_t partNoteWritingSeconds = 60 * 60;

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
// name and judged on what was opened; *young tells whether it changed
// within partNoteWritingSeconds (or later than now, by the clock).
bool partNoteLoad(const QString &noteFile, QByteArray *text, bool *young)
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
    *young = status.st_mtim.tv_sec > ::time(nullptr) - partNoteWritingSeconds;
    return true;
}

// The note new in the state folder, never through a link; a note left at
// its name (by a run cut short whose process number this one has again, for
// the same part, which was made anew) goes first. -1 when it cannot be made.
int partNoteCreate(int noteFolder, const QByteArray &name)
{
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(noteFolder, name.constData(), flags, 0600);
    struct stat status;
    if (fd < 0 && errno == EEXIST && ::fstatat(noteFolder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
        && S_ISREG(status.st_mode) && status.st_uid == ::getuid() && ::unlinkat(noteFolder, name.constData(), 0) == 0)
        fd = ::openat(noteFolder, name.constData(), flags, 0600);
    return fd;
}

bool writeWhole(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        done += wrote;
    }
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
        bool young = false;
        if (!partNoteLoad(noteFile, &text, &young))
            continue;
        PartNote note;
        if (!partNoteRead(text, &note)) {
            // The note is made, then given its text: a running copy may be
            // between the two.
            if (young)
                continue;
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
    : TitleBackupPart(folder, folderPath, partName, Making::InSteps)
{
    while (!makeStep()) {
    }
}

TitleBackupPart::TitleBackupPart(int folder, const QString &folderPath, const QByteArray &partName, Making)
    : folder(folder)
    , folderPath(folderPath)
    , partName(partName)
{
}

bool TitleBackupPart::makeStep()
{
    switch (stage) {
    case Stage::File:
        makeFile();
        stage = locked >= 0 ? Stage::NoteText : Stage::Done;
        break;
    case Stage::NoteText:
        composeNote();
        stage = noteFolder >= 0 ? Stage::NoteFile : Stage::Done;
        break;
    case Stage::NoteFile:
        writeNote();
        stage = noteWriting >= 0 ? Stage::NoteSetOut : Stage::Done;
        break;
    case Stage::NoteSetOut:
        // The note's bytes started on their way to the disk, most of the
        // processor's share of the wait for them.
        ::sync_file_range(noteWriting, 0, 0, SYNC_FILE_RANGE_WRITE);
        stage = Stage::NoteOnDisk;
        break;
    case Stage::NoteOnDisk:
        sendNoteToDisk();
        stage = Stage::Done;
        break;
    case Stage::Done:
        break;
    }
    return stage == Stage::Done;
}

void TitleBackupPart::makeFile()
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
    if (locked < 0 || ::flock(locked, LOCK_EX | LOCK_NB) != 0)
        discard();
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
    closeNote();
    dropNote();
}

void TitleBackupPart::composeNote()
{
    const QString folderFound = partNoteFolder();
    if (folderFound.isEmpty())
        return;
    PartNote made;
    made.folderPath = QDir::cleanPath(folderPath);
    made.folder = FileIdentity::of(made.folderPath);
    made.partName = partName;
    // What was made, whatever its name leads to now.
    made.part = FileIdentity::ofOpen(locked);
    made.pid = ::getpid();
    // Noted only as what was opened: a folder path that leads elsewhere
    // now gets no note, and its part is never removed by one.
    struct stat status;
    if (::fstat(folder, &status) != 0 || !made.folder.isFolder() || !sameNode(status, made.folder)
        || !made.part.isFile())
        return;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QFile::encodeName(made.folderPath) + '/' + partName + '\n' + QByteArray::number(made.pid));
    noteName = hash.result().toHex().left(40) + partNoteSuffix;
    noteText = partNoteText(made);
    noteFolderPath = folderFound;
    noteFolder = ::open(QFile::encodeName(folderFound).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

void TitleBackupPart::writeNote()
{
    // The name is this part's alone, and the note is written at it: a
    // note cut off or still being written is of no known form, which
    // leads a reader to remove nothing.
    noteWriting = partNoteCreate(noteFolder, noteName);
    struct stat made;
    if (noteWriting < 0 || ::fstat(noteWriting, &made) != 0) {
        closeNote();
        return;
    }
    noteFile = noteFolderPath + QLatin1Char('/') + QString::fromLatin1(noteName);
    noteDevice = made.st_dev;
    noteInode = made.st_ino;
    if (!writeWhole(noteWriting, noteText)) {
        closeNote();
        dropNote();
    }
}

void TitleBackupPart::sendNoteToDisk()
{
    // The state folder's entry too: until it is on the disk, a power cut
    // can take the note away. A note whose entry could not be sent (a file
    // system that cannot sync a folder says so) still serves a run that is
    // killed, and stays; one whose text the disk did not take goes.
    const bool written = ::fsync(noteWriting) == 0;
    if (written)
        ::fsync(noteFolder);
    closeNote();
    if (!written)
        dropNote();
}

void TitleBackupPart::closeNote()
{
    if (noteWriting >= 0)
        ::close(noteWriting);
    if (noteFolder >= 0)
        ::close(noteFolder);
    noteWriting = -1;
    noteFolder = -1;
}

void TitleBackupPart::dropNote()
{
    if (noteFile.isEmpty())
        return;
    // Only the note made here.
    struct stat status;
    const QByteArray name = QFile::encodeName(noteFile);
    if (::lstat(name.constData(), &status) == 0 && S_ISREG(status.st_mode) && status.st_dev == noteDevice
        && status.st_ino == noteInode)
        ::unlinkat(AT_FDCWD, name.constData(), 0);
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
