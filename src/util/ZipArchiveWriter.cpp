/*
 * Builds an archive under a temporary name with minizip and swaps it in for the target by a
 * rename. The minizip handle and the temporary file are set together by open() and cleared
 * together by a successful commit() or by discard(), which the failure paths after the file's
 * creation, a repeated open() and the destructor share. Entries are added between open() and
 * commit(), and a commit() that fails ends the session, so a retry starts again with open().
 */
#include "util/ZipArchiveWriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString zipWriterTr(const char *text)
{
    return QCoreApplication::translate("ZipArchiveWriter", text);
}

// Flushes a file or folder to the disk; false when the system reports an error.
bool zipWriterSync(const QString &path, bool folder)
{
    const QByteArray encoded = QFile::encodeName(path);
    const int fd = ::open(encoded.constData(), (folder ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// True when the archive ends with its end-of-central-directory record (which
// minizip writes last, without a comment) and, for an archive in the classic
// format, the central directory it describes ends right before it.
bool zipWriterIsComplete(const QString &path)
{
    QFile file(path);
    const qint64 recordSize = 22;
    if (!file.open(QIODevice::ReadOnly) || file.size() < recordSize || !file.seek(file.size() - recordSize))
        return false;
    const QByteArray record = file.read(recordSize);
    if (record.size() != recordSize || !record.startsWith("PK\x05\x06"))
        return false;
    // Reads four bytes as a little-endian number, highest byte first: 10 02 00 00 gives 0x0210, or
    // 528.
    auto le32 = [&record](int at) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | quint8(record.at(at + i));
        return v;
    };
    const quint32 size = le32(12);
    const quint32 offset = le32(16);
    if (size == 0xFFFFFFFFu || offset == 0xFFFFFFFFu)
        return true; // 64-bit form: the values stand in another record
    // Widened before adding, so the sum cannot wrap at 32 bits. A directory of 200 bytes at offset
    // 1000 needs a file of exactly 1222 bytes.
    return qint64(offset) + qint64(size) + recordSize == file.size();
}

} // namespace

namespace vq {

ZipArchiveWriter::ZipArchiveWriter(const QString &archivePath)
    : target(archivePath)
{
}

ZipArchiveWriter::~ZipArchiveWriter()
{
    discard();
}

bool ZipArchiveWriter::open()
{
    discard();
    error.clear();
    const QFileInfo info(target);
    const QString nativeTarget = QDir::toNativeSeparators(target);
    if (target.isEmpty() || info.isDir()) {
        error = zipWriterTr("Archiv ZIP \"%1\" nelze vytvořit.").arg(nativeTarget);
        return false;
    }
    // Hidden and beside the target, so that the rename stays on one file system.
    temp.reset(new QTemporaryFile(info.absolutePath() + QStringLiteral("/.")
                                  + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!temp->open()) {
        temp.reset();
        error = zipWriterTr("Archiv ZIP \"%1\" nelze vytvořit.").arg(nativeTarget);
        return false;
    }
    // Closing keeps the file and its name; minizip then opens it by that name.
    temp->close();
    zip = zipOpen64(QFile::encodeName(temp->fileName()).constData(), APPEND_STATUS_CREATE);
    if (!zip) {
        discard();
        error = zipWriterTr("Archiv ZIP \"%1\" nelze vytvořit.").arg(nativeTarget);
        return false;
    }
    return true;
}

bool ZipArchiveWriter::commit()
{
    const QString nativeTarget = QDir::toNativeSeparators(target);
    if (!zip || !temp) {
        error = zipWriterTr("Archiv ZIP \"%1\" není otevřen pro zápis.").arg(nativeTarget);
        return false;
    }
    const int rc = zipClose(zip, nullptr);
    // zipClose frees the handle even when it fails, so it is cleared before discard() could close
    // it again.
    zip = nullptr;
    if (rc != ZIP_OK) {
        discard();
        error = zipWriterTr("Chyba %1 při zavírání archivu \"%2\".").arg(rc).arg(nativeTarget);
        return false;
    }

    const QString written = temp->fileName();
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!zipWriterIsComplete(written) || !zipWriterSync(written, false)) {
        discard();
        error = zipWriterTr("Archiv ZIP \"%1\" se nepodařilo celý zapsat.").arg(nativeTarget);
        return false;
    }

    const QFileInfo old(target);
    QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                           | QFileDevice::ReadUser | QFileDevice::WriteUser
                                           | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // A replaced file passes on its permissions; a link does not, since the rename replaces the
    // link itself.
    if (old.exists() && !old.isSymLink())
        permissions = old.permissions();
    QFile::setPermissions(written, permissions);

    // Unlike QFile::rename, this replaces an existing target, in one step.
    if (std::rename(QFile::encodeName(written).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        discard();
        error = zipWriterTr("Archiv ZIP \"%1\" se nepodařilo uložit.").arg(nativeTarget);
        return false;
    }
    // The temporary name no longer exists, so the destructor has nothing to remove.
    temp->setAutoRemove(false);
    temp.reset();
    // Makes the rename itself durable; the target is already replaced, so the result does not
    // change the outcome.
    zipWriterSync(QFileInfo(target).absolutePath(), true);
    return true;
}

void ZipArchiveWriter::discard()
{
    // The handle is closed before its file is removed. With both members null this does nothing,
    // as after a successful commit().
    if (zip) {
        zipClose(zip, nullptr);
        zip = nullptr;
    }
    if (temp) {
        QFile::remove(temp->fileName());
        temp->setAutoRemove(false);
        temp.reset();
    }
}

} // namespace vq
