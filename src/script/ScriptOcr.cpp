#include "script/ScriptOcr.h"

#include "util/OcrText.h"

#include <QHash>
#include <QPair>

namespace vq {

namespace {

struct LastOcrState
{
    QImage image;
    // (language, whitelist) -> text: a pair, so that "a$b"+"c" and "a"+"b$c"
    // stay apart.
    QHash<QPair<QString, QString>, QString> results;
    int recognitions = 0;
};

LastOcrState &lastOcrState()
{
    static LastOcrState state;
    return state;
}

} // namespace

void setLastOCRImage(const QImage &image)
{
    LastOcrState &state = lastOcrState();
    state.image = image.copy();
    state.results.clear();
    state.recognitions = 0;
}

QImage lastOCRImage()
{
    return lastOcrState().image;
}

QString lastOcrText(const QString &language, const QString &whitelist)
{
    LastOcrState &state = lastOcrState();
    const QPair<QString, QString> key(language, whitelist);
    const auto known = state.results.constFind(key);
    if (known != state.results.constEnd())
        return known.value();
    ++state.recognitions;
    QString text;
    const QByteArray languageText = language.toLocal8Bit();
    const QByteArray allowed = whitelist.toLocal8Bit();
    if (ocrText(&text, state.image, languageText.constData(), allowed.constData(), false))
        text = text.trimmed();
    else
        text.clear();
    state.results.insert(key, text);
    return text;
}

int lastOcrRecognitions()
{
    return lastOcrState().recognitions;
}

} // namespace vq
