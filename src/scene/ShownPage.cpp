/*
 * Answers questions about the shown page from one static slot that holds a window, its scene and
 * two actions. setScene overwrites window and scene together, so the last window to call it holds
 * the slot. The pointers are guarded and own nothing: a destroyed object reads as null.
 */
#include "scene/ShownPage.h"

#include "app/AppWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"

#include <QAction>
#include <QPointer>

namespace vq {
namespace shownpage {

namespace {

struct SceneSlot
{
    QPointer<const QObject> window;
    QPointer<FreeHandScene> scene;
    QPointer<QAction> geomModeAction;
    QPointer<QAction> snapToPointsAction;
};

SceneSlot &sceneSlot()
{
    static SceneSlot slot;
    return slot;
}

} // namespace

void setScene(const QObject *window, FreeHandScene *scene)
{
    SceneSlot &slot = sceneSlot();
    slot.window = window;
    slot.scene = scene;
}

FreeHandScene *sceneOf(const QObject *window)
{
    const SceneSlot &slot = sceneSlot();
    // A null argument would equal the window of an empty slot, so scene() checks for a window
    // before asking.
    return slot.window == window ? slot.scene.data() : nullptr;
}

FreeHandScene *scene()
{
    const QWidget *window = appwindow::widget();
    return window ? sceneOf(window) : nullptr;
}

VarnelScene *varnelScene()
{
    return qobject_cast<VarnelScene *>(scene());
}

void setGeomModeAction(QAction *action)
{
    sceneSlot().geomModeAction = action;
}

bool isGeomMode()
{
    if (!appwindow::exists())
        return false;
    const QAction *action = sceneSlot().geomModeAction;
    return action && action->isChecked();
}

void setSnapToPointsAction(QAction *action)
{
    sceneSlot().snapToPointsAction = action;
}

QAction *snapToPointsAction()
{
    return sceneSlot().snapToPointsAction;
}

bool isSnapToPointsOn()
{
    // Unlike isGeomMode, this needs no window: a checked action is enough.
    const QAction *action = sceneSlot().snapToPointsAction;
    return action && action->isChecked();
}

} // namespace shownpage
} // namespace vq
