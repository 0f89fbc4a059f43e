#ifndef VQ_SCRIPTSTATE_H
#define VQ_SCRIPTSTATE_H

#include <QString>
#include <QVariant>

namespace vq {

// What page scripts keep per item between their runs (values by name); it
// belongs to the open title and goes when another title is opened.
QVariant scriptStateValue(int itemId, const QString &name);
void setScriptStateValue(int itemId, const QString &name, const QVariant &value);
// True when any state is kept for the item.
bool hasScriptState(int itemId);
// Deletes the state kept for every item.
void resetScriptState();

} // namespace vq

#endif
