// The page-script calls of handwriting recognition.
#include "script/ScriptFunc.h"

#include "app/AppWindow.h"
#include "items/OCRItem.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"
#include "script/ScriptOcr.h"

namespace vq {

// Answers a script either by running recognition on one OCRItem of the shown scene or by passing a
// language and whitelist to lastOcrText. A missing window, scene or item, or an id that belongs to
// another kind of item, gives a null string.
QString ScriptFunc::getOCRText(int itemId, const QString &language, const QString &whitelist, bool trans,
                               bool onechar)
{
    if (!appwindow::exists())
        return QString();
    VarnelScene *scene = shownpage::varnelScene();
    auto *field = scene ? dynamic_cast<OCRItem *>(scene->getFileItemById(itemId)) : nullptr;
    if (!field)
        return QString();
    return field->recognize(language, whitelist, trans, onechar);
}

QString ScriptFunc::getLastOCRText(const QString &language, const QString &whitelist)
{
    return lastOcrText(language, whitelist);
}

QString ScriptFunc::getLastOCRNumbers()
{
    // The whitelist holds the ten digits alone, without sign or decimal point.
    return lastOcrText(QStringLiteral("eng"), QStringLiteral("0123456789"));
}

} // namespace vq
