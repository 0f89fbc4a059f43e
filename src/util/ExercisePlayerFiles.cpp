/*
 * Lists what a ZIP archive among the program's resources contains. A name is looked up in a cache
 * first; on a miss it is checked, turned into a resource path and the archive's directory is
 * walked.
 */
#include "util/ExercisePlayerFiles.h"

#include "util/FileNames.h"

#include <QFile>
#include <QHash>
#include <QTemporaryFile>

#include <unzip.h>

namespace vq {

namespace {

QStringList exercisePlayerReadNames(const QString &resource)
{
    QStringList names;
    QFile source(resource);
    // The ZIP reader cannot open a resource where it is: a temporary copy.
    QTemporaryFile copy;
    if (!source.open(QIODevice::ReadOnly) || !copy.open())
        return names;
    const QByteArray bytes = source.readAll();
    // The flush is needed because unzOpen64 opens the copy by name and would miss bytes still in
    // Qt's buffer.
    if (copy.write(bytes) != bytes.size() || !copy.flush())
        return names;
    unzFile zip = unzOpen64(QFile::encodeName(copy.fileName()).constData());
    if (!zip)
        return names;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[1024];
        // An entry that cannot be read ends the walk; the names gathered before it are still
        // returned.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK)
            break;
        names.append(fromCp852(name));
    }
    unzClose(zip);
    return names;
}

} // namespace

QStringList exercisePlayerFileNames(const QString &templateName)
{
    static QHash<QString, QStringList> cache;
    const auto found = cache.constFind(templateName);
    if (found != cache.constEnd())
        return found.value();
    QStringList names;
    // Template names become part of a resource path: plain names only.
    if (!templateName.isEmpty() && !templateName.contains(QLatin1Char('/'))
        && !templateName.contains(QLatin1Char('\\')) && !templateName.contains(QLatin1String("..")))
        names = exercisePlayerReadNames(QStringLiteral(":/html5/exc/resources/web/html5/exc/") + templateName
                                        + QStringLiteral(".zip"));
    // Empty results are kept too, so a refused name or an unreadable archive is not tried again in
    // this process.
    cache.insert(templateName, names);
    return names;
}

} // namespace vq
