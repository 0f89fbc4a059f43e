/*
 * Answers text questions about the one kept picture and remembers each answer, so asking again
 * with the same language and whitelist costs no second recognition. setLastOcrImage starts a new
 * round by replacing the picture and resetting the cache and the counter together.
 */
#include "script/ScriptOcr.h"

#include "mainwindow/OcrText.h"

namespace vq {

QImage lastOcrImage;
QHash<QString, QString> ocrCache;

namespace {

int lastOcrRecognitionCount = 0;
OcrRecognizer lastOcrRecognizer = nullptr;

} // namespace

QString ocrCacheKey(const QString &language, const QString &whitelist)
{
    QString escaped = language;
    // Backslashes go first: done second, this step would also double the backslash just put before
    // a "$".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('$'), QLatin1String("\\$"));
    return escaped + QLatin1Char('$') + whitelist;
}

void setLastOcrImage(const QImage &image)
{
    lastOcrImage = image.copy();
    ocrCache.clear();
    lastOcrRecognitionCount = 0;
}

QString lastOcrText(const QString &language, const QString &whitelist)
{
    const QString key = ocrCacheKey(language, whitelist);
    const auto known = ocrCache.constFind(key);
    if (known != ocrCache.constEnd())
        return known.value();
    ++lastOcrRecognitionCount;
    QString text;
    const QByteArray languageText = language.toLocal8Bit();
    const QByteArray allowed = whitelist.toLocal8Bit();
    const OcrRecognizer recognize = lastOcrRecognizer ? lastOcrRecognizer : &ocrText;
    if (recognize(&text, lastOcrImage, languageText.constData(), allowed.constData(), false))
        text = text.trimmed();
    else
        text.clear();
    ocrCache.insert(key, text);
    return text;
}

int lastOcrRecognitions()
{
    return lastOcrRecognitionCount;
}

void setOcrRecognizer(OcrRecognizer recognizer)
{
    // Texts already cached stay, so the new recogniser is asked only for other keys or after the
    // next setLastOcrImage.
    lastOcrRecognizer = recognizer;
}

} // namespace vq
