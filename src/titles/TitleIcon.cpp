/*
 * Finds and loads the picture of a title folder. loadTitleIcon lists the candidates on disk and
 * pickTitleIcon tries them in order through titleIconImage, which repeats the name and link
 * checks, so a list of names from another source passes them too.
 */
#include "titles/TitleIcon.h"

#include "util/PathConfinement.h"
#include "util/TitleLimits.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace vq {

namespace {

// The picture of one entry of the folder; a name that is no plain entry, or
// a link, gives nothing.
QImage titleIconImage(const QDir &folder, const QString &name)
{
    const QString path = resolveEntryInside(folder.absolutePath(), name);
    if (path.isEmpty() || !isPlainFileName(name) || QFileInfo(path).isSymLink())
        return QImage();
    return readLimitedImage(path, maxIconPixels);
}

} // namespace

void loadTitleIcon(QImage &image, QString &fileName, const QDir &folder)
{
    const QStringList names = folder.entryList({QStringLiteral("index.*")},
                                               QDir::Files | QDir::Readable | QDir::NoSymLinks, QDir::Unsorted);
    pickTitleIcon(image, fileName, folder, names);
}

void pickTitleIcon(QImage &image, QString &fileName, const QDir &folder, const QStringList &names)
{
    QStringList others;
    for (const QString &name : names) {
        if (name.compare(QLatin1String("index.png"), Qt::CaseInsensitive) != 0) {
            // A repeated name is tried once, which spares a second reading of a picture that
            // failed.
            if (!others.contains(name))
                others.append(name);
            continue;
        }
        const QImage loaded = titleIconImage(folder, name);
        if (!loaded.isNull()) {
            image = loaded;
            fileName = name;
            return;
        }
    }
    // The folder listing comes unsorted; sorting makes the choice repeatable, with "index.gif"
    // tried before "index.jpg".
    std::sort(others.begin(), others.end());
    for (const QString &name : qAsConst(others)) {
        const QImage loaded = titleIconImage(folder, name);
        if (!loaded.isNull()) {
            image = loaded;
            fileName = name;
            return;
        }
    }
    image = QImage();
}

} // namespace vq
