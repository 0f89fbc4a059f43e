#ifndef VQ_SCRIPTOCR_H
#define VQ_SCRIPTOCR_H

#include <QHash>
#include <QImage>
#include <QPair>
#include <QString>

namespace vq {

// The picture last handed over for recognition, and its recognised texts
// by (language, whitelist); a (language, whitelist) pair, so that "a$b"+"c"
// and "a"+"b$c" stay apart.
extern QImage lastOcrImage;
extern QHash<QPair<QString, QString>, QString> lastOcrResults;

// The writing a handwriting field handed over last, for the page scripts'
// getLastOCRText and getLastOCRNumbers; a copy is kept and their cache of
// recognitions emptied.
void setLastOCRImage(const QImage &image);
QImage lastOCRImage();

// The text recognised in the last handed-over picture (not as one
// character), trimmed; empty on failure. Kept per language and whitelist
// until the next hand-over.
QString lastOcrText(const QString &language, const QString &whitelist);
// How many recognitions of the last picture ran (the cache's misses).
int lastOcrRecognitions();

} // namespace vq

#endif
