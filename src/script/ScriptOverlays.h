#ifndef VQ_SCRIPTOVERLAYS_H
#define VQ_SCRIPTOVERLAYS_H

#include <QList>
#include <QPointer>
#include <QStringList>

class QGraphicsObject;

namespace vq {

// What the page scripts leave on the shown page: the text overlays of the
// script call printText (owned by the page scene; a pointer turns null when
// the scene deletes its overlay) and the keys of the animations started by
// animateItem (each key is started once while it is listed). Both are
// emptied whenever the active page is shown again.
extern QList<QPointer<QGraphicsObject>> printedTexts;
extern QStringList animatedItems;

} // namespace vq

#endif
