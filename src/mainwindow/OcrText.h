#ifndef VQ_OCRTEXT_H
#define VQ_OCRTEXT_H

#include <QString>

class QImage;
struct Pix;

namespace vq {

// Recognises the text of the image with the Tesseract language ("eng",
// "ces", ...), limited to the allowed characters (null: all), as a block or
// as one character. True with the text in out; false leaves out as it was.
// Each language is initialised once per run from "../tessdata/" beside the
// working folder; a language that cannot be initialised stays unusable.
bool ocrText(QString *out, const QImage &image, const char *language, const char *allowed,
             bool singleCharacter);

// True for a language name of installed data: letters, digits, "_" and
// "+" (several languages), never empty; anything else (a path) is refused.
bool isPlainOcrLanguage(const QString &language);

// A new 32-bit PIX of the image, in Leptonica's pixel order; the caller
// releases it with pixDestroy. Null when the recognition module (loaded on
// first use, beside the program's library) is not there.
Pix *qImageToPix(const QImage &image);

// What a language is in this run: 0 untried, 1 ready, -1 unusable.
int ocrLanguageState(const QString &language);
// How many engines were initialised in this run (each reads a language file).
int ocrEngineStarts();

} // namespace vq

#endif
