/*
 * Keeps a list of file paths without duplicates: order holds the paths as first written, keys
 * their comparison form from keyOf. Adding and looking up both turn backslashes into "/" before
 * the key is made, so the two spellings meet. The two containers must change together, or contains
 * and paths would disagree.
 */
#include "interchange/TitleFileSet.h"

#include <QDir>
#include <QFileInfo>

namespace vq {

bool fileSystemIsCaseSensitive()
{
    return QDir(QStringLiteral("a")) != QDir(QStringLiteral("A"));
}

const bool caseSensitiveFileNames = fileSystemIsCaseSensitive();

QString TitleFileSet::keyOf(const QString &path)
{
    return caseSensitiveFileNames ? path : path.toLower();
}

void TitleFileSet::addFile(const QString &path)
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path ending in "/" names a folder and has an empty last section.
    if (slashed.section(QLatin1Char('/'), -1).isEmpty())
        return;
    const QString key = keyOf(slashed);
    if (keys.contains(key))
        return;
    keys.insert(key);
    order.append(slashed);
}

void TitleFileSet::addFolder(const QString &base, const QString &folder)
{
    QString prefix = folder;
    prefix.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!prefix.isEmpty() && !prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    // An empty folder gives an empty prefix, so base itself is listed.
    const QDir dir(base + prefix);
    if (!dir.exists())
        return;
    // Linked entries are left out: a link could lead out of the title folder.
    const QDir::Filters plain = QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString &name : dir.entryList(QDir::Files | plain, QDir::Name))
        addFile(prefix + name);
    for (const QString &name : dir.entryList(QDir::Dirs | plain, QDir::Name))
        addFolder(base, prefix + name);
}

void TitleFileSet::subtract(const TitleFileSet &other)
{
    QStringList kept;
    for (const QString &path : qAsConst(order)) {
        // The key goes with its path; left behind, it would make a later addFile skip that path.
        if (other.contains(path))
            keys.remove(keyOf(path));
        else
            kept.append(path);
    }
    order = kept;
}

void TitleFileSet::unite(const TitleFileSet &other)
{
    for (const QString &path : other.order)
        addFile(path);
}

bool TitleFileSet::contains(const QString &path) const
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return keys.contains(keyOf(slashed));
}

} // namespace vq
