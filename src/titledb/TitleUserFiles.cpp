/*
 * Turns a user's file into a path relative to the open title's folder, copying it in only when it
 * can't be referenced where it lies; the second function wraps the first and shows a copy's
 * failure message in a box.
 */
#include "titledb/TitleUserFiles.h"

#include "app/Prompts.h"
#include "titledb/TitleFolders.h"
#include "util/Folders.h"
#include "util/ImageImport.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace vq {

QString importUserFileToDocuments(const QString &source, const QString &kind, QString *failure)
{
    // The kind becomes part of two folder names below, so one that is not a plain file name is
    // refused before any path is built.
    if (source.isEmpty() || !isPlainFileName(kind))
        return QString();
    const QString titleFolder = openTitleFolder();
    if (titleFolder.isEmpty())
        return QString();
    const QString kindFolder = titleFolder + kind;
    const QString name = QFileInfo(source).fileName();
    const QString safe = safeFileName(name);
    // Only the file's own name has to be safe: images/a/b.png inside the title comes back as
    // "images/a/b.png", uncopied.
    if (!name.isEmpty() && name == safe) {
        const QString relative = relativePathInside(source, QDir(kindFolder));
        if (!relative.isEmpty())
            return kind + QLatin1Char('/') + relative;
    }
    const QString userFolder = kindFolder + QStringLiteral("/user_") + kind;
    // Never create or write anything that would land outside the title (a
    // media folder that is a link pointing elsewhere, for instance).
    if (!isInsideDir(userFolder, QDir(titleFolder)))
        return QString();
    if (!makePathOrWarn(userFolder))
        return QString();
    const QString stored = importFileToFolder(source, QDir(userFolder), failure);
    if (stored.isEmpty())
        return QString();
    // The name is taken from the stored file, not the source, so the path holds even if the two
    // differ.
    return kind + QStringLiteral("/user_") + kind + QLatin1Char('/') + QFileInfo(stored).fileName();
}

QString importUserFileToDocumentsOrTell(const QString &source, const QString &kind)
{
    QString failure;
    const QString path = importUserFileToDocuments(source, kind, &failure);
    // Returns made before the copy starts leave failure empty, so they show no box here.
    if (path.isEmpty() && !failure.isEmpty() && failure != QLatin1String("-"))
        prompts::critical(prompts::dialogParent(), QCoreApplication::translate("vq::TitleFiles", "Chyba"),
                          failure, QMessageBox::Ok);
    return path;
}

} // namespace vq
