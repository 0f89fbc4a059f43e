/*
 * Keeps a map of named values per item id in one store that lives until the program ends.
 */
#include "script/ScriptState.h"

#include <QHash>
#include <QVariantMap>

namespace vq {

namespace {

QHash<int, QVariantMap> &scriptStateStore()
{
    static QHash<int, QVariantMap> store;
    return store;
}

} // namespace

QVariant scriptStateValue(int itemId, const QString &name)
{
    // Reading an unknown item or name gives an invalid QVariant and adds no entry, so
    // hasScriptState is not changed by it.
    return scriptStateStore().value(itemId).value(name);
}

void setScriptStateValue(int itemId, const QString &name, const QVariant &value)
{
    scriptStateStore()[itemId].insert(name, value);
}

bool hasScriptState(int itemId)
{
    return scriptStateStore().contains(itemId);
}

void resetScriptState()
{
    scriptStateStore().clear();
}

} // namespace vq
