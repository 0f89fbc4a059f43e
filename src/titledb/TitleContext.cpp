// The folders of the program and of the open title.
#include "titledb/TitleContext.h"

#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "util/ConfinedFolder.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>

namespace vq {
namespace titlecontext {

QString appFolder;
int homeMode = 0;

namespace {

// One function-local static per shared value: each is made on first use, so
// none depends on the order in which the files' statics are initialised.
QString &docFolderRef()
{
    static QString folder;
    return folder;
}

QString &documentsDirRef()
{
    static QString folder;
    return folder;
}

QString &homeDocumentsDirRef()
{
    static QString folder;
    return folder;
}

bool titleWritableFlag = true;

// The open title's path under the documents folder is asked several times
// an open for the same two paths: the last answer is kept for them. Only an
// answer from two absolute paths is kept; one from a relative path depends
// on the working folder too.
QString relativePathOfTitle(const QString &file, const QString &folder)
{
    thread_local QString lastFile;
    thread_local QString lastFolder;
    thread_local QString lastRelative;
    thread_local bool lastKept = false;
    if (lastKept && file == lastFile && folder == lastFolder)
        return lastRelative;
    lastRelative = relativePathUnder(file, folder);
    lastKept = QDir::isAbsolutePath(file) && QDir::isAbsolutePath(folder);
    lastFile = file;
    lastFolder = folder;
    return lastRelative;
}

} // namespace

QString documentsDir()
{
    return documentsDirRef();
}

void setDocumentsDir(const QString &folder)
{
    documentsDirRef() = folder;
}

QString homeDocumentsDir()
{
    return homeDocumentsDirRef();
}

void setHomeDocumentsDir(const QString &folder)
{
    homeDocumentsDirRef() = folder;
}

QString docFolder()
{
    return docFolderRef();
}

QString docFolderPath(bool home)
{
    const QString folder = docFolderRef();
    if (!home)
        return folder + QLatin1Char('/');
    return homeDocumentsDirRef() + QLatin1Char('/') + QFileInfo(folder).fileName() + QLatin1Char('/');
}

QString homeFolderFor(const QString &folder)
{
    return QDir::cleanPath(homeDocumentsDirRef() + QLatin1Char('/') + QFileInfo(folder).fileName());
}

QStringList titleFileFolders()
{
    if (docFolderRef().isEmpty())
        return QStringList();
    if (homeMode == 0)
        return {docFolderPath(false)};
    return {docFolderPath(true), docFolderPath(false)};
}

TitleFileSpot locateTitleFile(const QString &relative)
{
    QString slashed = relative;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList folders = titleFileFolders();
    for (int i = 0; i < folders.size(); ++i) {
        // The confinement walk has looked at every component: it tells
        // whether the file is there, and the path is not looked at again.
        ConfinedFolder::Walked walked;
        const QString path = ConfinedFolder(folders.at(i)).resolve(slashed, &walked);
        if (!path.isEmpty() && walked.exists)
            return {path, homeMode != 0 && i == 0};
    }
    return {};
}

void setDocFolder(const QString &folder, int mode, FileDialogsFollow follow)
{
    docFolderRef() = folder;
    homeMode = mode;
    if (follow == FileDialogsFollow::Later)
        prompts::followTitleInFileDialogsLater();
    else
        prompts::followTitleInFileDialogs();
}

int homeModeSign()
{
    if (homeMode == 0)
        return 0;
    return homeMode < 0 ? 1 : -1;
}

QString relativeFilePath(const QString &filePath, const QDir &folder)
{
    return relativePathUnder(filePath, folder);
}

QString docRelativePath()
{
    if (!openTitle || openTitle->fileName().isEmpty())
        return QString();
    const QString folder = homeMode != 0 ? homeDocumentsDir() : documentsDir();
    if (folder.isEmpty())
        return QString();
    return relativePathOfTitle(openTitle->fileName(), folder);
}

QString dataRootPath()
{
    return QStringLiteral("../");
}

QString imagesFolderName()
{
    return QStringLiteral("images");
}

bool titleWritable()
{
    return titleWritableFlag;
}

void setTitleWritable(bool writable)
{
    titleWritableFlag = writable;
}

bool isOpenForWriting(const QString &path)
{
    if (!openTitle || !openTitle->hasConnection() || openTitle->isReadOnly() || !titleWritableFlag
        || docFolderRef().isEmpty())
        return false;
    // The name the index lists, as the title was opened under it: a title
    // whose file went meanwhile is still the one open.
    return QDir(path) == QDir(openTitle->fileName());
}

} // namespace titlecontext
} // namespace vq
