// The text recognition module: the Tesseract engine and the picture handed
// to it as a Leptonica PIX. Loaded by vq::ocrText on first use.
#include "mainwindow/OcrEngine.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <clocale>
#include <cstdint>
#include <string>

// The engine reads decimal numbers of its data files with the C library:
// it needs the "C" numeric locale while it initialises.
void *folvexOcrStart(const char *folder, const char *language)
{
    std::string savedLocale;
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    const bool switchLocale = current && std::string(current) != "C";
    if (switchLocale) {
        savedLocale = current;
        std::setlocale(LC_NUMERIC, "C");
    }
    auto *engine = new tesseract::TessBaseAPI;
    if (engine->Init(folder, language, tesseract::OEM_DEFAULT) != 0) {
        engine->End();
        delete engine;
        engine = nullptr;
    }
    if (switchLocale)
        std::setlocale(LC_NUMERIC, savedLocale.c_str());
    return engine;
}

void *folvexOcrPix(const unsigned char *argb, int width, int height, int bytesPerLine)
{
    Pix *pix = pixCreate(width, height, 32);
    if (!pix)
        return nullptr;
    l_uint32 *data = pixGetData(pix);
    const int wordsPerLine = pixGetWpl(pix);
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const std::uint32_t *>(argb + std::size_t(y) * bytesPerLine);
        l_uint32 *target = data + y * wordsPerLine;
        // Leptonica keeps red in the high byte and alpha in the low one.
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = line[x];
            target[x] = (pixel << 8) | (pixel >> 24);
        }
    }
    return pix;
}

char *folvexOcrRead(void *engine, const unsigned char *argb, int width, int height, int bytesPerLine,
                    const char *allowed, int singleCharacter)
{
    auto *api = static_cast<tesseract::TessBaseAPI *>(engine);
    api->SetPageSegMode(singleCharacter ? tesseract::PSM_SINGLE_CHAR : tesseract::PSM_SINGLE_BLOCK);
    // Set on every call: the engine keeps a limit from an earlier caller.
    api->SetVariable("tessedit_char_whitelist", allowed ? allowed : "");
    Pix *pix = static_cast<Pix *>(folvexOcrPix(argb, width, height, bytesPerLine));
    if (!pix)
        return nullptr;
    const bool processed = api->ProcessPage(pix, 0, "", nullptr, 0, nullptr);
    pixDestroy(&pix);
    return processed ? api->GetUTF8Text() : nullptr;
}

void folvexOcrFreeText(char *text)
{
    delete[] text;
}
