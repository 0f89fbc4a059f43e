#include "titledb/ItemCreators.h"

#include <QHash>

namespace vq::itemcreators {

namespace {

// Function-local, so that registrars running at library load find it made.
QHash<QString, Creator> &table()
{
    static QHash<QString, Creator> creators;
    return creators;
}

SceneHooks &hooksStore()
{
    static SceneHooks hooks;
    return hooks;
}

} // namespace

void add(const QString &type, Create create, bool plainRotation)
{
    table().insert(type, Creator{create, plainRotation});
}

Creator find(const QString &type)
{
    return table().value(type);
}

void setSceneHooks(const SceneHooks &hooks)
{
    hooksStore() = hooks;
}

const SceneHooks &sceneHooks()
{
    return hooksStore();
}

} // namespace vq::itemcreators
