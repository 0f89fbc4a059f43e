#ifndef VQ_FILEFACTS_H
#define VQ_FILEFACTS_H

#include <QSize>
#include <QString>

namespace vq {

// The pixel size of a picture, read from the header of PNG, GIF, BMP and JPEG
// files (of other formats through their picture reader, which also reads only
// the header; nothing is decoded); (-1, -1) when the file cannot be opened,
// (0, 0) when it is no picture or tells no size.
QSize imageFileSize(const QString &path);
// The playing time of an audio or video file in milliseconds, or -1.
int mediaDurationMs(const QString &path);
// One sentence for the user about the file's existence and access rights.
QString fileAccessReport(const QString &path);
// True when the file can be opened for reading and writing; a file that did
// not exist is not left behind.
bool canWriteFile(const QString &path);

} // namespace vq

#endif
