/*
 * Lays out a title's folder in a temporary directory and offers helpers for the files in it. The
 * members turn a relative name into a full path and pass it to the free functions, which work on
 * any path and report failure by an empty result.
 */
#include "TempTitleDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace vqtest {

TempTitleDir::TempTitleDir(const QString &titleName)
    : name(titleName)
{
    // Without a temporary directory no subfolders are made.
    if (!dir.isValid())
        return;
    QDir root(dir.path());
    for (const char *sub : {"images/user_images", "swf", "ext"})
        root.mkpath(QLatin1String(sub));
}

QString TempTitleDir::titlePath() const
{
    return filePath(name + QStringLiteral(".vq"));
}

QString TempTitleDir::filePath(const QString &relative) const
{
    return dir.path() + QLatin1Char('/') + relative;
}

QString TempTitleDir::writeFile(const QString &relative, const QByteArray &data) const
{
    return writeFileAt(filePath(relative), data);
}

QString TempTitleDir::writePicture(const QString &relative, int width, int height, unsigned rgb) const
{
    return writePictureAt(filePath(relative), width, height, rgb);
}

QByteArray readFileAt(const QString &path)
{
    QFile file(path);
    // An unreadable file and an empty one both give empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesBelow(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    // Directory order is not fixed; sorting makes two listings comparable.
    names.sort();
    return names;
}

QString writeFileAt(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        return QString();
    return path;
}

QString writePictureAt(const QString &path, int width, int height, unsigned rgb)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    // The colour is 0xRRGGBB, so 0xff0000 fills with red; alpha is ignored.
    image.fill(QColor(QRgb(rgb)));
    // The path's suffix chooses the picture format.
    return image.save(path) ? path : QString();
}

} // namespace vqtest
