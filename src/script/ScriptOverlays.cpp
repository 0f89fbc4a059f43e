/*
 * Defines the two program-wide lists, both empty at the start.
 */
#include "script/ScriptOverlays.h"

#include <QGraphicsObject>

namespace vq {

QList<QPointer<QGraphicsObject>> printedTexts;
QStringList animatedItems;

} // namespace vq
