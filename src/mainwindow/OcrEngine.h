#ifndef VQ_OCRENGINE_H
#define VQ_OCRENGINE_H

// The entry points of the text recognition module. The Tesseract and
// Leptonica libraries are large and pull many others in: the program loads
// them with this module the first time a picture is recognised, not at its
// start. Pictures are 32-bit ARGB (QImage::Format_ARGB32 or RGB32 lines).
extern "C" {

// A new engine for the language, initialised from the folder (ending in a
// slash) under the "C" numeric locale; null when it cannot be initialised.
using FolvexOcrStartFn = void *(*)(const char *folder, const char *language);
void *folvexOcrStart(const char *folder, const char *language);

// A new 32-bit PIX of the picture in Leptonica's pixel order (red in the
// high byte, alpha in the low one); the caller releases it with pixDestroy.
using FolvexOcrPixFn = void *(*)(const unsigned char *argb, int width, int height, int bytesPerLine);
void *folvexOcrPix(const unsigned char *argb, int width, int height, int bytesPerLine);

// The engine's text of the picture as UTF-8, limited to the allowed
// characters (empty: all), as a block or as one character; null when the
// page could not be processed. The text goes back through folvexOcrFreeText.
using FolvexOcrReadFn = char *(*)(void *engine, const unsigned char *argb, int width, int height,
                                  int bytesPerLine, const char *allowed, int singleCharacter);
char *folvexOcrRead(void *engine, const unsigned char *argb, int width, int height, int bytesPerLine,
                    const char *allowed, int singleCharacter);

using FolvexOcrFreeTextFn = void (*)(char *text);
void folvexOcrFreeText(char *text);
}

#endif
