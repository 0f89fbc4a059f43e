#include "titledb/TitleFileBatch.h"

#include "titledb/TitleFileWriter.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/SafeFileWriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace vq {

namespace {

QString batchText(const char *text)
{
    return QCoreApplication::translate("vq::TitleFileBatch", text);
}

QString batchKey(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

TitleFileBatch::TitleFileBatch()
    : title(openTitle)
{
}

TitleFileBatch::~TitleFileBatch()
{
    finish();
}

bool TitleFileBatch::reserve(const QStringList &paths)
{
    TitlePendingFiles *pending = title ? title->pendingFiles() : nullptr;
    if (pending)
        pending->holdWrites();
    bool all = true;
    for (const QString &path : paths) {
        const QString key = batchKey(path);
        // Only to learn the final path and a temporary name: its folder may
        // not exist yet.
        const SafeFileWriter probe(titleFolderFor(key), key);
        if (probe.finalPath().isEmpty()) {
            all = false;
            continue;
        }
        // A file outside the folders the pending files keep is written
        // without a note, as a TitleFileWriter writes it.
        if (pending && !pending->addSaving(probe.finalPath(), probe.temporaryPath()))
            all = false;
        reserved.insert(key, Reserved{probe.finalPath(), probe.temporaryPath()});
    }
    if (pending)
        all = pending->writeHeld() && all;
    return all;
}

bool TitleFileBatch::write(const QString &path, const QByteArray &bytes, QString *error)
{
    const auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString key = batchKey(path);
    const auto found = reserved.constFind(key);
    if (found == reserved.constEnd())
        return refuse(batchText("soubor nebyl připraven k zápisu"));
    SafeFileWriter writer(titleFolderFor(key), key, QFileInfo(found->temporaryPath).fileName());
    // The folder part resolves as it did when the name was noted, or the
    // noted temporary name would lie elsewhere.
    if (writer.finalPath() != found->finalPath || writer.temporaryPath() != found->temporaryPath)
        return refuse(batchText("cesta k souboru se změnila"));
    if (!writer.open() || writer.file().write(bytes) != bytes.size()
        || !writer.commit(SafeFileWriter::Wait::Later)) {
        const QString why = writer.errorString();
        writer.cancel();
        return refuse(why);
    }
    written.append(writer.finalPath());
    return true;
}

bool TitleFileBatch::sendToDisk(QString *failedPath, QString *error)
{
    // Each file is waited for within the folder it is kept in.
    QMap<QString, QStringList> byFolder;
    for (const QString &path : qAsConst(written))
        byFolder[titleFolderFor(path)].append(path);
    for (auto it = byFolder.constBegin(); it != byFolder.constEnd(); ++it) {
        if (!vq::sendToDisk(it.key(), it.value(), failedPath, error))
            return false;
    }
    written.clear();
    return true;
}

void TitleFileBatch::finish()
{
    TitlePendingFiles *pending = title && !reserved.isEmpty() ? title->pendingFiles() : nullptr;
    if (pending) {
        pending->holdWrites();
        for (const Reserved &file : qAsConst(reserved))
            pending->doneSaving(file.finalPath, file.temporaryPath);
        pending->writeHeld();
    }
    reserved.clear();
}

} // namespace vq
