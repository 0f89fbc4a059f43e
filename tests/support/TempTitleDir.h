#ifndef VQTEST_TEMPTITLEDIR_H
#define VQTEST_TEMPTITLEDIR_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vqtest {

// A temporary folder laid out like a title's: the media folders images/,
// images/user_images/, swf/ and ext/ beside where the ".vq" file goes.
class TempTitleDir
{
public:
    explicit TempTitleDir(const QString &titleName = QStringLiteral("test"));

    bool isValid() const { return dir.isValid(); }
    QString path() const { return dir.path(); }
    QString titlePath() const;           // folder/<name>.vq
    QString filePath(const QString &relative) const;
    // Writes a file below the folder (creating its parents); returns its path.
    QString writeFile(const QString &relative, const QByteArray &data) const;
    // Writes a PNG picture of the given size and colour; returns its path.
    QString writePicture(const QString &relative, int width, int height, unsigned rgb = 0xff3366u) const;

private:
    QTemporaryDir dir;
    QString name;
};

// Writes a file at the path (creating its parents); returns the path, or an
// empty text when it could not be written.
QString writeFileAt(const QString &path, const QByteArray &data);
// The bytes of the file, empty when it cannot be read.
QByteArray readFileAt(const QString &path);
// Every file below the folder (hidden ones too), by its path relative to the
// folder, sorted; links are listed, not followed.
QStringList filesBelow(const QString &folder);
// Writes a PNG picture of the given size and colour at the path (creating
// its parents); returns the path, or an empty text on failure.
QString writePictureAt(const QString &path, int width, int height, unsigned rgb = 0xff3366u);

} // namespace vqtest

#endif
