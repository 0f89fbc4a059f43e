// Text recognition on Qt images through the Tesseract library. One engine
// per language lives for the whole run: initialising reads the language
// file, so later calls only set the page mode and the allowed characters.
#include "mainwindow/OcrText.h"

#include "mainwindow/MainWindow.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QImage>

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <clocale>
#include <string>

namespace vq {

namespace {

// Language -> its engine; an entry without one marks a language that cannot
// be used in this run. Engines are never ended: they live until exit.
QHash<QString, tesseract::TessBaseAPI *> &ocrEngines()
{
    static auto *engines = new QHash<QString, tesseract::TessBaseAPI *>;
    return *engines;
}

int &ocrEngineStartCount()
{
    static int count = 0;
    return count;
}

QString ocrDataFolder()
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(QStringLiteral("../tessdata")));
}

// The engine reads decimal numbers of its data files with the C library:
// it needs the "C" numeric locale while it initialises.
tesseract::TessBaseAPI *startOcrEngine(const QByteArray &language)
{
    std::string savedLocale;
    const char *current = std::setlocale(LC_NUMERIC, nullptr);
    const bool switchLocale = current && std::string(current) != "C";
    if (switchLocale) {
        savedLocale = current;
        std::setlocale(LC_NUMERIC, "C");
    }
    ++ocrEngineStartCount();
    auto *engine = new tesseract::TessBaseAPI;
    const QByteArray folder = QFile::encodeName(ocrDataFolder() + QLatin1Char('/'));
    if (engine->Init(folder.constData(), language.constData(), tesseract::OEM_DEFAULT) != 0) {
        engine->End();
        delete engine;
        engine = nullptr;
    }
    if (switchLocale)
        std::setlocale(LC_NUMERIC, savedLocale.c_str());
    return engine;
}

// The engine for the language, starting it on first use; null when the
// language cannot be used (now, or for the rest of the run).
tesseract::TessBaseAPI *ocrEngineFor(const QString &key)
{
    QHash<QString, tesseract::TessBaseAPI *> &engines = ocrEngines();
    const auto known = engines.constFind(key);
    if (known != engines.constEnd())
        return known.value();
    if (tesseract::TessBaseAPI *engine = startOcrEngine(key.toLatin1())) {
        engines.insert(key, engine);
        return engine;
    }
    if (QDir(ocrDataFolder()).exists()) {
        engines.insert(key, nullptr);
        return nullptr;
    }
    // No data at all: the main window offers to fetch it. While a fetch may
    // still bring it, the language is tried again next time.
    const bool waiting = MainWindow::exists() && MainWindow::instance()->ensureTessdata();
    if (!waiting)
        engines.insert(key, nullptr);
    return nullptr;
}

} // namespace

Pix *qImageToPix(const QImage &source)
{
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_ARGB32);
    Pix *pix = pixCreate(image.width(), image.height(), 32);
    if (!pix)
        return nullptr;
    l_uint32 *data = pixGetData(pix);
    const int wordsPerLine = pixGetWpl(pix);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        l_uint32 *target = data + y * wordsPerLine;
        // Leptonica keeps red in the high byte and alpha in the low one.
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            target[x] = (l_uint32(qRed(pixel)) << 24) | (l_uint32(qGreen(pixel)) << 16)
                        | (l_uint32(qBlue(pixel)) << 8) | l_uint32(qAlpha(pixel));
        }
    }
    return pix;
}

bool isPlainOcrLanguage(const QString &language)
{
    if (language.isEmpty())
        return false;
    for (const QChar c : language) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || u == '_' || u == '+';
        if (!plain)
            return false;
    }
    return true;
}

bool ocrText(QString *out, const QImage &image, const char *language, const char *allowed,
             bool singleCharacter)
{
    // The language comes from page scripts: a name of installed data, never
    // a path the engine would read.
    if (!out || image.width() < 1 || image.height() < 1 || !language
        || !isPlainOcrLanguage(QString::fromLatin1(language)))
        return false;
    tesseract::TessBaseAPI *engine = ocrEngineFor(QString::fromLatin1(language));
    if (!engine)
        return false;
    engine->SetPageSegMode(singleCharacter ? tesseract::PSM_SINGLE_CHAR : tesseract::PSM_SINGLE_BLOCK);
    // Set on every call: the engine keeps a limit from an earlier caller.
    engine->SetVariable("tessedit_char_whitelist", allowed ? allowed : "");
    Pix *pix = qImageToPix(image);
    if (!pix)
        return false;
    const bool processed = engine->ProcessPage(pix, 0, "", nullptr, 0, nullptr);
    pixDestroy(&pix);
    if (!processed)
        return false;
    char *text = engine->GetUTF8Text();
    if (!text)
        return false;
    *out = QString::fromUtf8(text);
    delete[] text;
    return true;
}

int ocrEngineStarts()
{
    return ocrEngineStartCount();
}

int ocrLanguageState(const QString &language)
{
    const auto known = ocrEngines().constFind(language);
    if (known == ocrEngines().constEnd())
        return 0;
    return known.value() ? 1 : -1;
}

} // namespace vq
