#include "titledb/TitlePendingRecord.h"

#include "util/SafeFileWriter.h"
#include "util/UserStateFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <QtDebug>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

const char recordHead[] = "folvex title record 1";
const char recordSuffix[] = ".record";
// More than a record's head takes.
const qint64 recordHeadBytes = 64 * 1024;

QString recordFolder()
{
    return userStateFolder(QStringLiteral("pending"));
}

QString recordName(const QString &titlePath, const FileIdentity &identity)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(titlePath.toUtf8());
    hash.addData("\n" + QByteArray::number(identity.deviceId()) + ':' + QByteArray::number(identity.inodeNumber()));
    return QString::fromLatin1(hash.result().toHex().left(40)) + QLatin1String(recordSuffix);
}

// The title path and identity a record's head names; false for a head of
// another form.
bool recordReadHead(const QByteArray &text, QString *titlePath, FileIdentity *identity, int *bodyAt)
{
    const int first = text.indexOf('\n');
    const int second = first < 0 ? -1 : text.indexOf('\n', first + 1);
    if (second < 0 || text.left(first) != recordHead)
        return false;
    const QList<QByteArray> fields = text.mid(first + 1, second - first - 1).split('\t');
    if (fields.size() != 3 || fields.at(0) != "title")
        return false;
    *titlePath = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(1)));
    *identity = FileIdentity::fromText(fields.at(2));
    if (bodyAt)
        *bodyAt = second + 1;
    return !titlePath->isEmpty() && identity->exists();
}

// What lies at a record's name, as the open below found it.
enum class RecordFound { None, Refused, Opened };

// Opens a record for reading: without following a link at its name, and
// taken only as what the descriptor shows, a plain file of this user with
// no other name (a link made to it from elsewhere could change it through
// that name). Anything else is refused: it is no record the program wrote,
// and nothing of it is read. why says what it is then.
RecordFound recordOpen(const QString &recordFile, QFile &file, QString *why)
{
    const int fd = ::open(QFile::encodeName(recordFile).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return RecordFound::None;
        *why = errno == ELOOP ? QStringLiteral("is a link") : QStringLiteral("cannot be opened");
        return RecordFound::Refused;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        *why = QStringLiteral("is no plain file");
    else if (status.st_uid != ::getuid())
        *why = QStringLiteral("belongs to another user");
    else if (status.st_nlink != 1)
        *why = QStringLiteral("has other names (links to it)");
    else if (file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return RecordFound::Opened;
    else
        *why = QStringLiteral("cannot be read");
    ::close(fd);
    return RecordFound::Refused;
}

std::function<void(const QString &)> &recordAfterReadHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Why what was read from the open record no longer counts, empty while it
// does: the descriptor is still a plain file of this user with no other
// name, and the record's name still holds that file. A name swapped
// between the open and the first look (a file with other names passing as
// one with none), or after it, shows here.
QString recordReadChanged(int fd, const QString &recordFile, qint64 *writtenNs)
{
    struct stat opened;
    struct stat named;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::getuid())
        return QStringLiteral("changed while it was read");
    if (opened.st_nlink != 1)
        return QStringLiteral("has other names (links to it)");
    if (::fstatat(AT_FDCWD, QFile::encodeName(recordFile).constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        return QStringLiteral("was replaced at its name while it was read");
    if (writtenNs)
        *writtenNs = qint64(opened.st_mtim.tv_sec) * 1000 * 1000 * 1000 + opened.st_mtim.tv_nsec;
    return QString();
}

// This user's plain file at the path, no link: only such a name of the
// state folder is ever removed.
bool recordIsOwnFile(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
           && status.st_uid == ::getuid();
}

} // namespace

TitlePendingRecord::TitlePendingRecord(const QString &titleFile)
{
    titlePath = QFileInfo(titleFile).canonicalFilePath();
    if (titlePath.isEmpty())
        return;
    titleIdentity = FileIdentity::of(titlePath);
    if (!titleIdentity.isFile())
        return;
    const QString folder = recordFolder();
    if (folder.isEmpty())
        return;
    recordFile = folder + QLatin1Char('/') + recordName(titlePath, titleIdentity);
}

QString TitlePendingRecord::pathFor(const QString &titleFile)
{
    return TitlePendingRecord(titleFile).path();
}

QByteArray TitlePendingRecord::head() const
{
    return QByteArray(recordHead) + "\ntitle\t" + QUrl::toPercentEncoding(titlePath, "/") + '\t'
           + titleIdentity.text() + '\n';
}

void TitlePendingRecord::drop(const QString &why) const
{
    qWarning().noquote() << "The program's record" << recordFile << "of the title" << titlePath << why
                         << "and is dropped unread; nothing it names is removed";
    if (recordIsOwnFile(recordFile))
        QFile::remove(recordFile);
}

void TitlePendingRecord::refuse(const QString &why) const
{
    // Another user's file stays as it is. A name of this user's goes as a
    // name (a link as a link, one name of a file that has others), so that
    // the title's record can be written again: what it led to stays.
    struct stat status;
    const QByteArray name = QFile::encodeName(recordFile);
    const bool own = ::lstat(name.constData(), &status) == 0 && !S_ISDIR(status.st_mode)
                     && status.st_uid == ::getuid();
    qWarning().noquote() << "The file" << recordFile << "at the name of the record of the title" << titlePath << why
                         << "and is no record of the program: nothing of it is read or acted on"
                         << (own ? "(its name goes)" : "(it stays)");
    if (own)
        ::unlink(name.constData());
}

void TitlePendingRecord::removeWriterLeftovers(const QString &recordFile)
{
    // The state folder is the user's own: a temporary file of the record's
    // writer there is a write of the record that a run cut short.
    // The names are told apart here, on the folder's own listing: QDir
    // would look up every entry's kind first. A folder of such a name stays
    // (unlinkat removes no folder), a link goes as a link.
    const QFileInfo record(recordFile);
    DIR *entries = ::opendir(QFile::encodeName(record.absolutePath()).constData());
    if (!entries)
        return;
    const QString recordName = record.fileName();
    // Only this user's names: the folder is owner-only, and what another
    // user owns there is none of the program's.
    while (const dirent *entry = ::readdir(entries)) {
        struct stat status;
        if (SafeFileWriter::isTemporaryName(QFile::decodeName(entry->d_name), recordName)
            && ::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0
            && status.st_uid == ::getuid())
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

void TitlePendingRecord::setAfterReadHook(std::function<void(const QString &)> hook)
{
    recordAfterReadHook() = std::move(hook);
}

QList<QByteArray> TitlePendingRecord::read(qint64 *writtenNs) const
{
    if (writtenNs)
        *writtenNs = 0;
    QList<QByteArray> lines;
    if (!isValid())
        return lines;
    removeWriterLeftovers(recordFile);
    QFile file;
    QString why;
    const RecordFound found = recordOpen(recordFile, file, &why);
    if (found == RecordFound::None)
        return lines;
    if (found == RecordFound::Refused) {
        refuse(why);
        return lines;
    }
    // One byte past the bound: a record that grew meanwhile past it is
    // dropped too.
    const QByteArray text = file.read(qMin(file.size(), maxBytes) + 1);
    if (recordAfterReadHook())
        recordAfterReadHook()(recordFile);
    qint64 written = 0;
    const QString changed = recordReadChanged(file.handle(), recordFile, &written);
    file.close();
    if (!changed.isEmpty()) {
        refuse(changed);
        return lines;
    }
    if (text.size() > maxBytes) {
        drop(QStringLiteral("is longer than %1 bytes").arg(maxBytes));
        return lines;
    }
    QString path;
    FileIdentity identity;
    int bodyAt = 0;
    if (!recordReadHead(text, &path, &identity, &bodyAt)) {
        drop(QStringLiteral("is of no known form"));
        return lines;
    }
    if (path != titlePath || !identity.sameObject(titleIdentity)) {
        drop(QStringLiteral("belongs to another file at that path (the title was replaced, copied or restored)"));
        return lines;
    }
    lines = text.mid(bodyAt).split('\n');
    // The last line ends with a line break.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (writtenNs)
        *writtenNs = written;
    return lines;
}

bool TitlePendingRecord::write(const QByteArray &lines) const
{
    if (!isValid())
        return false;
    if (!FileIdentity::of(titlePath).sameObject(titleIdentity)) {
        // The title's path holds another file now: the record spoke of the
        // one that was there.
        if (FileIdentity::of(recordFile).exists())
            drop(QStringLiteral("belongs to a title file no longer at its path"));
        return false;
    }
    if (lines.isEmpty()) {
        if (recordIsOwnFile(recordFile))
            QFile::remove(recordFile);
        return !recordIsOwnFile(recordFile);
    }
    const QByteArray text = head() + lines;
    // The state folder is made again when the user removed it meanwhile.
    if (text.size() > maxBytes || recordFolder() != QFileInfo(recordFile).absolutePath())
        return false;
    return writeFileInside(QFileInfo(recordFile).absolutePath(), recordFile, text);
}

void TitlePendingRecord::sweep(int count)
{
    const QString folder = recordFolder();
    if (folder.isEmpty() || count <= 0)
        return;
    const QDir dir(folder);
    QStringList names;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        if (name.endsWith(QLatin1String(recordSuffix), Qt::CaseInsensitive))
            names << name;
    }
    if (names.isEmpty())
        return;
    // Another few each time: over many opens every record is looked at.
    const int start = int(QRandomGenerator::global()->bounded(quint32(names.size())));
    for (int i = 0; i < qMin(count, int(names.size())); ++i) {
        const QString recordFile = dir.filePath(names.at((start + i) % names.size()));
        QFile file;
        QString why;
        if (recordOpen(recordFile, file, &why) != RecordFound::Opened)
            continue;
        const QByteArray text = file.read(recordHeadBytes);
        const bool changed = !recordReadChanged(file.handle(), recordFile, nullptr).isEmpty();
        file.close();
        if (changed)
            continue;
        QString path;
        FileIdentity identity;
        const bool known = recordReadHead(text, &path, &identity, nullptr);
        if (known && FileIdentity::of(path).sameObject(identity))
            continue;
        qInfo().noquote() << "The program's record" << recordFile << "of" << (known ? path : QStringLiteral("no title"))
                          << "goes: its title is no longer there";
        QFile::remove(recordFile);
        removeWriterLeftovers(recordFile);
    }
}

} // namespace vq
