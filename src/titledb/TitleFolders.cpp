/*
 * Turns the paths that titlecontext gives into the open title's folder, a new subfolder in it, and
 * the folders its links may open. The current homeMode picks between the title's folder and its
 * home copy for the first two, while the link folders take in both.
 */
#include "titledb/TitleFolders.h"

#include "app/Prompts.h"
#include "titledb/TitleContext.h"
#include "util/FolderInside.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace vq {

QString openTitleFolder()
{
    const QString folder = titlecontext::docFolderPath(titlecontext::homeMode != 0);
    // A bare "/" stands for no open title, just as an empty path does.
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return QString();
    return folder;
}

bool makeDocumentsSubfolder(const QString &name)
{
    const QString folder = titlecontext::docFolderPath(titlecontext::homeMode != 0);
    // The name is appended as it is, so the folder must already end in "/".
    const FolderMaking made = makeFolderInside(folder, folder + name);
    if (made.ok())
        return true;
    prompts::critical(prompts::dialogParent(), QCoreApplication::translate("Folders", "Chyba"),
                      made.refused() ? made.message()
                                     : QCoreApplication::translate("Folders", "Nepodařilo se založit podsložku %1.")
                                           .arg(name),
                      QMessageBox::Ok);
    return false;
}

QStringList titleLinkFolders()
{
    // Without an open title's folder no file counts as the title's.
    QStringList folders;
    const QString own = titlecontext::docFolderPath(false);
    if (own != QLatin1String("/")) {
        folders << own;
        // The home copy's folder counts only beside the title's own, and only when a home
        // documents folder is known.
        if (!titlecontext::homeDocumentsDir().isEmpty())
            folders << titlecontext::docFolderPath(true);
    }
    return folders;
}

} // namespace vq
