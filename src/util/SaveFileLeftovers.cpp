/*
 * Recognises temporary files left beside a final file and deletes them. A broad directory filter
 * collects candidates, and the exact name test then decides which of them may go.
 */
#include "util/SaveFileLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace vq {

namespace {

const int saveLeftoverLetters = 6;

bool saveLeftoverLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

} // namespace

bool isSaveFileLeftoverName(const QString &name, const QString &finalName)
{
    // For "a.txt.AbCdEf", 12 - 6 - 1 = 5, the length of "a.txt" and the index of the dot. A name
    // that is too short fails the length comparison before at(stem) is reached.
    const int stem = name.size() - saveLeftoverLetters - 1;
    if (finalName.isEmpty() || stem != finalName.size() || name.at(stem) != QLatin1Char('.')
        || !name.startsWith(finalName))
        return false;
    for (int i = stem + 1; i < name.size(); ++i) {
        if (!saveLeftoverLetter(name.at(i)))
            return false;
    }
    return true;
}

void removeSaveFileLeftovers(const QString &path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty())
        return;
    const QDir dir(info.absolutePath());
    // Each "?" matches any character, so this only preselects. Hidden is needed for final names
    // that start with a dot.
    const QStringList names = dir.entryList({QStringLiteral("*.??????")},
                                            QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                                            QDir::Unsorted);
    for (const QString &candidate : names) {
        if (!isSaveFileLeftoverName(candidate, name))
            continue;
        // A file or a link of that name goes (a link as a link); never a folder.
        const QString leftover = dir.filePath(candidate);
        const QFileInfo found(leftover);
        // isDir follows links, so isSymLink is asked first to let a link to a folder go too.
        if (found.isSymLink() || !found.isDir())
            QFile::remove(leftover);
    }
}

} // namespace vq
