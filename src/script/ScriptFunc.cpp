/*
 * Keeps the state that all script runs share in static members, so what one run sets the next one
 * finds, and empties parts of it when the title or page changes.
 */
#include "script/ScriptFunc.h"

#include "app/PrefStore.h"

#include <QGraphicsObject>

namespace vq {

int ScriptFunc::lastDragId = -1;
int ScriptFunc::lastDropId = -1;
QHash<QString, QString> ScriptFunc::scriptStore;
QHash<int, ScriptItemState> ScriptFunc::savedItemStates;
QStringList ScriptFunc::onceAnimationKeys;
QList<QPointer<QGraphicsObject>> ScriptFunc::printedTexts;
int ScriptFunc::freeHandScaleOverride = -1;
QList<QRgb> ScriptFunc::fillOnlyColors;
QList<QRgb> ScriptFunc::fillIgnoreColors;

ScriptFunc::ScriptFunc(int id_, QObject *parent)
    : PageScriptObject(parent), ownerId(id_)
{
}

ScriptFunc::~ScriptFunc() = default;

int ScriptFunc::freeHandScale()
{
    // An override of 3 gives 3; at -1 the preference is read afresh at each call.
    return freeHandScaleOverride >= 1 ? freeHandScaleOverride : prefs.freeHandScale;
}

void ScriptFunc::resetSharedState()
{
    savedItemStates.clear();
    freeHandScaleOverride = -1;
}

void ScriptFunc::resetPageState()
{
    fillOnlyColors.clear();
    fillIgnoreColors.clear();
    freeHandScaleOverride = -1;
}

} // namespace vq

#include "moc_ScriptFunc.cpp"
