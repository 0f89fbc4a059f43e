#ifndef VQ_SCRIPTOCR_H
#define VQ_SCRIPTOCR_H

#include <QHash>
#include <QImage>
#include <QString>

namespace vq {

// The picture last handed over for recognition (null before the first), and
// its recognised texts by ocrCacheKey of (language, whitelist), failures too.
extern QImage lastOcrImage;
extern QHash<QString, QString> ocrCache;

// The cache key of a recognition: the language with every backslash doubled
// and a backslash before every "$", one "$", then the whitelist as it is. The
// first unescaped "$" separates the two, so "a$b" with "c" and "a" with
// "b$c" get different keys.
QString ocrCacheKey(const QString &language, const QString &whitelist);

// The writing a handwriting field handed over last, for the page scripts'
// getLastOCRText and getLastOCRNumbers; a copy is kept and their cache of
// recognitions emptied.
void setLastOcrImage(const QImage &image);

// The text recognised in the last handed-over picture (not as one
// character), trimmed; empty on failure. Kept per language and whitelist
// until the next hand-over.
QString lastOcrText(const QString &language, const QString &whitelist);
// How many recognitions of the last picture ran (the cache's misses).
int lastOcrRecognitions();

// The recogniser lastOcrText hands the picture to, with the arguments of
// ocrText; null gives ocrText back. Tests put a recogniser of their own
// here where no language data is installed.
using OcrRecognizer = bool (*)(QString *out, const QImage &image, const char *language, const char *allowed,
                               bool singleCharacter);
void setOcrRecognizer(OcrRecognizer recognizer);

} // namespace vq

#endif
