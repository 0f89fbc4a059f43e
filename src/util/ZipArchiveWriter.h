#ifndef VQ_ZIPARCHIVEWRITER_H
#define VQ_ZIPARCHIVEWRITER_H

#include <QString>

#include <memory>

#include <zip.h>

class QTemporaryFile;

namespace vq {

// Writes a ZIP archive so that an archive already at its path is never left
// half-written: the new archive is written to a hidden temporary file beside
// it and renamed into place by commit(), only after it was closed, checked and
// flushed to disk. Until then, and whenever something fails, the old archive
// stays as it was. Entries are added through handle() with vq::zipAddFile and
// vq::zipAddFolder; after their failure call discard() (or just destroy the
// writer), which removes the temporary file.
class ZipArchiveWriter
{
public:
    explicit ZipArchiveWriter(const QString &archivePath);
    ~ZipArchiveWriter();

    ZipArchiveWriter(const ZipArchiveWriter &) = delete;
    ZipArchiveWriter &operator=(const ZipArchiveWriter &) = delete;

    // Creates the temporary archive beside the target; false with an error
    // text when that is not possible.
    bool open();
    // The minizip handle of the archive being written; null unless open.
    zipFile handle() const { return zip; }
    // Closes the archive and puts it in place of the target. False with an
    // error text when anything fails; the target is then unchanged.
    bool commit();
    // Drops what has been written; the target is unchanged.
    void discard();

    QString archivePath() const { return target; }
    QString errorString() const { return error; }

private:
    QString target;
    QString error;
    std::unique_ptr<QTemporaryFile> temp;
    zipFile zip = nullptr;
};

} // namespace vq

#endif
