#include "script/ScriptOcr.h"

#include "util/OcrText.h"

#include <QHash>
#include <QPair>

namespace vq {

QImage lastOcrImage;
QHash<QPair<QString, QString>, QString> lastOcrResults;

namespace {

int lastOcrRecognitionCount = 0;

} // namespace

void setLastOCRImage(const QImage &image)
{
    lastOcrImage = image.copy();
    lastOcrResults.clear();
    lastOcrRecognitionCount = 0;
}

QImage lastOCRImage()
{
    return lastOcrImage;
}

QString lastOcrText(const QString &language, const QString &whitelist)
{
    const QPair<QString, QString> key(language, whitelist);
    const auto known = lastOcrResults.constFind(key);
    if (known != lastOcrResults.constEnd())
        return known.value();
    ++lastOcrRecognitionCount;
    QString text;
    const QByteArray languageText = language.toLocal8Bit();
    const QByteArray allowed = whitelist.toLocal8Bit();
    if (ocrText(&text, lastOcrImage, languageText.constData(), allowed.constData(), false))
        text = text.trimmed();
    else
        text.clear();
    lastOcrResults.insert(key, text);
    return text;
}

int lastOcrRecognitions()
{
    return lastOcrRecognitionCount;
}

} // namespace vq
