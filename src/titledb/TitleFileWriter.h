#ifndef VQ_TITLEFILEWRITER_H
#define VQ_TITLEFILEWRITER_H

#include "util/SafeFileWriter.h"

#include <QPointer>
#include <QString>

class QByteArray;
class QFile;
class QImage;

namespace vq {

class VarnelFile;

// Writes one file of a title folder whole (an exercise's configuration, a
// web item's page, a converted picture) the one way every such file is
// written: confined to the open title's folder (or its home copy) that the
// path lies in, never through a link at its final name (SafeFileWriter), and,
// while a writable title is open, with the writer's temporary file noted in
// the title's pending files before it is made, so that a run killed inside
// the write leaves nothing once the title opens again. A path outside the
// open title's folders is still written without following a link at its
// name, inside its own folder.
class TitleFileWriter
{
public:
    explicit TitleFileWriter(const QString &path);
    ~TitleFileWriter();
    TitleFileWriter(const TitleFileWriter &) = delete;
    TitleFileWriter &operator=(const TitleFileWriter &) = delete;

    bool open();
    QFile &file() { return writer.file(); }
    bool commit();
    void cancel();
    // Why open or commit failed, in the system's words where it gave them.
    QString errorString() const;
    QString finalPath() const { return writer.finalPath(); }
    QString temporaryPath() const { return writer.temporaryPath(); }

private:
    void forgetNote();

    SafeFileWriter writer;
    QPointer<VarnelFile> noted;
};

// The folder of the open title (or of its home copy) that the path lies in,
// else the path's own folder: the folder a write or read of it is kept in.
QString titleFolderFor(const QString &path);

// Writes the bytes as the whole file through a TitleFileWriter.
bool writeTitleFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Saves the picture as the whole file through a TitleFileWriter, in the
// format given or else the one the path's suffix names.
bool saveTitleImage(const QImage &image, const QString &path, const char *format = nullptr);
// Reads a title's file (a configuration) whole through readFileInside over
// titleFolderFor(path): a link that leads out of the folder, anything but a
// plain file and a file over maxBytes are refused.
bool readTitleFileConfined(const QString &path, qint64 maxBytes, QByteArray *bytes, QString *error = nullptr);
// A title's text file whole within maxTitleTextBytes, refused as
// readTitleFileConfined refuses; false, and nothing in bytes, otherwise.
bool readTitleText(const QString &path, QByteArray *bytes);
// The same for an XML file that a reader walks: also refused when its
// elements nest deeper than maxXmlNesting.
bool readTitleXml(const QString &path, QByteArray *bytes);
// Opens a title's file for reading within maxTitleTextBytes, refused as
// readTitleFileConfined refuses (file.fileName() is then empty); false,
// and the file closed, otherwise.
bool openTitleFileConfined(QFile &file, const QString &path);

} // namespace vq

#endif
