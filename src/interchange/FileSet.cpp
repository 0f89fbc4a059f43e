/*
 * Collects paths without duplicates and remembers the order they came in. order lists the
 * comparison keys and values maps each key to the path as written, so a change must reach both, or
 * paths() would return empty strings or leave files out.
 */
#include "interchange/FileSet.h"

#include <QDir>

namespace vq {

bool fileSystemIsCaseSensitive()
{
    return QDir(QStringLiteral("a")) != QDir(QStringLiteral("A"));
}

// Set during static initialisation, so static objects in other source files must not rely on it.
const bool fileSystemCaseSensitive = fileSystemIsCaseSensitive();

QString FileSet::keyOf(const QString &path)
{
    return fileSystemCaseSensitive ? path : path.toLower();
}

void FileSet::insert(const QString &path)
{
    const QString key = keyOf(path);
    if (values.contains(key))
        return;
    values.insert(key, path);
    order.append(key);
}

void FileSet::addFile(QString &path)
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A path such as "media/" names no file; it is ignored and the caller's string stays
    // unchanged.
    if (slashed.section(QLatin1Char('/'), -1).isEmpty())
        return;
    path = slashed;
    insert(path);
}

void FileSet::addFolder(const QString &base, const QString &folder)
{
    const QDir dir(base.isEmpty() ? folder : base + folder);
    if (!dir.exists())
        return;
    // Linked entries are left out: a link could lead out of the title folder.
    const QDir::Filters plain = QDir::NoDotAndDotDot | QDir::NoSymLinks;
    for (const QString &name : dir.entryList(QDir::Files | plain, QDir::Name))
        insert(folder + name);
    // Skipping links also keeps this recursion finite, as a link to a parent folder would loop.
    for (const QString &name : dir.entryList(QDir::Dirs | plain, QDir::Name))
        addFolder(base, folder + name + QLatin1Char('/'));
}

void FileSet::addFolderTree(const QString &base, QString &folder)
{
    if (!folder.isEmpty()) {
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
    }
    addFolder(base, folder);
}

void FileSet::subtract(const FileSet &other)
{
    QStringList kept;
    for (const QString &key : qAsConst(order)) {
        if (other.values.contains(key))
            values.remove(key);
        else
            kept.append(key);
    }
    order = kept;
}

void FileSet::unite(const FileSet &other)
{
    for (const QString &key : other.order) {
        // The test has to precede the insert below; afterwards the key would always be present and
        // never reach order.
        if (!values.contains(key))
            order.append(key);
        values.insert(key, other.values.value(key));
    }
}

bool FileSet::contains(const QString &path) const
{
    QString slashed = path;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return values.contains(keyOf(slashed));
}

QStringList FileSet::paths() const
{
    QStringList result;
    result.reserve(order.size());
    for (const QString &key : order)
        result.append(values.value(key));
    return result;
}

} // namespace vq
