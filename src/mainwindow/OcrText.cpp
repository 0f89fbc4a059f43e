// Text recognition on Qt images through the Tesseract library. One engine
// per language lives for the whole run: initialising reads the language
// file, so later calls only set the page mode and the allowed characters.
// The library comes with a module of its own, loaded on first use: the
// program starts without it.
#include "mainwindow/OcrText.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/OcrEngine.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLibrary>

#include <dlfcn.h>

namespace vq {

namespace {

// The module's entry points; all null when it could not be loaded.
struct OcrModule {
    FolvexOcrStartFn start = nullptr;
    FolvexOcrPixFn pix = nullptr;
    FolvexOcrReadFn read = nullptr;
    FolvexOcrFreeTextFn freeText = nullptr;
    bool loaded() const { return start && pix && read && freeText; }
};

// The module lies beside the library that holds this code.
QString ocrModulePath()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void *>(&ocrModulePath), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath() + QLatin1Char('/')
           + QStringLiteral("libfolvexocr.so");
}

OcrModule loadOcrModule()
{
    OcrModule module;
    const QString path = ocrModulePath();
    if (path.isEmpty())
        return module;
    // Never unloaded: the engines live until exit.
    auto *library = new QLibrary(path);
    if (!library->load()) {
        delete library;
        return module;
    }
    module.start = reinterpret_cast<FolvexOcrStartFn>(library->resolve("folvexOcrStart"));
    module.pix = reinterpret_cast<FolvexOcrPixFn>(library->resolve("folvexOcrPix"));
    module.read = reinterpret_cast<FolvexOcrReadFn>(library->resolve("folvexOcrRead"));
    module.freeText = reinterpret_cast<FolvexOcrFreeTextFn>(library->resolve("folvexOcrFreeText"));
    return module;
}

const OcrModule &ocrModule()
{
    static const OcrModule module = loadOcrModule();
    return module;
}

// Language -> its engine; an entry without one marks a language that cannot
// be used in this run. Engines are never ended: they live until exit.
QHash<QString, void *> &ocrEngines()
{
    static auto *engines = new QHash<QString, void *>;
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

void *startOcrEngine(const QByteArray &language)
{
    const OcrModule &module = ocrModule();
    if (!module.loaded())
        return nullptr;
    ++ocrEngineStartCount();
    const QByteArray folder = QFile::encodeName(ocrDataFolder() + QLatin1Char('/'));
    return module.start(folder.constData(), language.constData());
}

// The engine for the language, starting it on first use; null when the
// language cannot be used (now, or for the rest of the run).
void *ocrEngineFor(const QString &key)
{
    QHash<QString, void *> &engines = ocrEngines();
    const auto known = engines.constFind(key);
    if (known != engines.constEnd())
        return known.value();
    if (void *engine = startOcrEngine(key.toLatin1())) {
        engines.insert(key, engine);
        return engine;
    }
    // Without the module no data helps.
    if (!ocrModule().loaded() || QDir(ocrDataFolder()).exists()) {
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

// The picture as 32-bit ARGB lines, as the module takes it.
QImage ocrArgbImage(const QImage &source)
{
    return source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
               ? source
               : source.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

Pix *qImageToPix(const QImage &source)
{
    const OcrModule &module = ocrModule();
    if (!module.loaded())
        return nullptr;
    const QImage image = ocrArgbImage(source);
    return static_cast<Pix *>(module.pix(image.constBits(), image.width(), image.height(), image.bytesPerLine()));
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
    void *engine = ocrEngineFor(QString::fromLatin1(language));
    if (!engine)
        return false;
    const QImage argb = ocrArgbImage(image);
    const OcrModule &module = ocrModule();
    char *text = module.read(engine, argb.constBits(), argb.width(), argb.height(), argb.bytesPerLine(), allowed,
                             singleCharacter ? 1 : 0);
    if (!text)
        return false;
    *out = QString::fromUtf8(text);
    module.freeText(text);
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
