#include "titledb/TitleFileWriter.h"

#include "titledb/TitleContext.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"

#include "util/FileIdentity.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace vq {

namespace {

// The longest of the folders that holds the cleaned absolute path.
QString titleWriterLongestHolder(const QString &clean, const QStringList &folders)
{
    QString best;
    for (const QString &folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString base = QDir::cleanPath(QDir(folder).absolutePath());
        if (clean.startsWith(base + QLatin1Char('/')) && base.size() > best.size())
            best = base;
    }
    return best;
}

} // namespace

QString titleFolderFor(const QString &path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList folders;
    if (!titlecontext::docFolder().isEmpty()) {
        folders << titlecontext::docFolderPath(false);
        if (titlecontext::homeMode != 0)
            folders << titlecontext::docFolderPath(true);
    }
    if (openTitle) {
        if (TitlePendingFiles *pending = openTitle->pendingFiles())
            folders << pending->folder();
    }
    const QString holder = titleWriterLongestHolder(clean, folders);
    return holder.isEmpty() ? QFileInfo(clean).absolutePath() : holder;
}

TitleFileWriter::TitleFileWriter(const QString &path)
    : writer(titleFolderFor(path), QFileInfo(path).absoluteFilePath())
{
}

TitleFileWriter::~TitleFileWriter()
{
    cancel();
}

bool TitleFileWriter::open()
{
    if (writer.finalPath().isEmpty())
        return writer.open();
    // Noted before the temporary file exists: a run that ends at any point
    // after this leaves at most that one name, which the next open removes.
    TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr;
    if (pending && pending->addSaving(writer.finalPath(), writer.temporaryPath()))
        noted = openTitle;
    if (writer.open())
        return true;
    forgetNote();
    return false;
}

bool TitleFileWriter::commit()
{
    // The file as written is noted before it takes its name: an insert's
    // copy (or a file of an import's folder) holds its note from then on
    // to these very contents, and a run that ends after the rename leaves
    // nothing of the program's there that the next open cannot tell from
    // a file written over it since.
    TitlePendingFiles *pending = openTitle ? openTitle->pendingFiles() : nullptr;
    if (pending && !writer.finalPath().isEmpty() && writer.file().isOpen() && writer.file().flush())
        pending->writingFile(writer.finalPath(), FileIdentity::ofOpen(writer.file().handle()));
    const bool committed = writer.commit();
    forgetNote();
    return committed;
}

void TitleFileWriter::cancel()
{
    writer.cancel();
    forgetNote();
}

QString TitleFileWriter::errorString() const
{
    return writer.errorString();
}

void TitleFileWriter::forgetNote()
{
    if (!noted)
        return;
    if (TitlePendingFiles *pending = noted->pendingFiles())
        pending->doneSaving(writer.finalPath(), writer.temporaryPath());
    noted.clear();
}

bool writeTitleFile(const QString &path, const QByteArray &bytes, QString *error)
{
    TitleFileWriter writer(path);
    const bool ok = writer.open() && writer.file().write(bytes) == bytes.size() && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

bool saveTitleImage(const QImage &image, const QString &path, const char *format)
{
    if (image.isNull())
        return false;
    // The writer's file has no name to tell the format by.
    const QByteArray suffix = QFileInfo(path).suffix().toLatin1();
    TitleFileWriter writer(path);
    if (!writer.open())
        return false;
    if (!image.save(&writer.file(), format ? format : (suffix.isEmpty() ? nullptr : suffix.constData()))) {
        writer.cancel();
        return false;
    }
    return writer.commit();
}

bool readTitleFileConfined(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error)
{
    return readFileInside(titleFolderFor(path), QFileInfo(path).absoluteFilePath(), maxBytes, bytes, error);
}

bool readTitleText(const QString &path, QByteArray *bytes)
{
    bytes->clear();
    if (readTitleFileConfined(path, maxTitleTextBytes, bytes))
        return true;
    bytes->clear();
    return false;
}

bool readTitleXml(const QString &path, QByteArray *bytes)
{
    if (readTitleText(path, bytes) && xmlNestingWithinLimit(*bytes))
        return true;
    bytes->clear();
    return false;
}

bool openTitleFileConfined(QFile &file, const QString &path)
{
    return !path.isEmpty()
           && openFileInside(titleFolderFor(path), QFileInfo(path).absoluteFilePath(), maxTitleTextBytes, file);
}

} // namespace vq
