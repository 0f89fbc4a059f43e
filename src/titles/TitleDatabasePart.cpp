#include "titles/TitleDatabasePart.h"

#include "util/FileNames.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vq {

namespace {

bool isOwnPlainFile(const struct stat &facts)
{
    return S_ISREG(facts.st_mode) && facts.st_nlink == 1 && facts.st_uid == ::getuid();
}

} // namespace

QFile *openTitleDatabasePart(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat facts;
    if (::lstat(name.constData(), &facts) == 0 && S_ISLNK(facts.st_mode) && !removeFile(path))
        return nullptr;
    // A link put there since is refused, not followed; a pipe does not hold
    // the open up.
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return nullptr;
    QFile *file = nullptr;
    if (::fstat(fd, &facts) == 0 && isOwnPlainFile(facts)) {
        // Opened once more by its name, for the downloads' QFile; taken only
        // when it is still the file just looked at.
        file = new QFile(path);
        struct stat opened;
        if (!file->open(QIODevice::ReadWrite | QIODevice::ExistingOnly) || ::fstat(file->handle(), &opened) != 0
            || opened.st_dev != facts.st_dev || opened.st_ino != facts.st_ino) {
            delete file;
            file = nullptr;
        }
    }
    ::close(fd);
    return file;
}

bool removeTitleDatabasePart(const QString &path)
{
    struct stat facts;
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0)
        return true;
    return isOwnPlainFile(facts) && removeFile(path);
}

} // namespace vq
