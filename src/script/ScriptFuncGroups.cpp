// The script API's operations on the item groups of the shown page.

#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "items/ItemGroup.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/ItemResizer.h"
#include "titledb/VarnelFile.h"

#include <cmath>

namespace vq {

namespace {

// Finds a group of the shown page by its number and shows, hides, runs, places, scales or turns
// it, or tells whether it is visible. The calls look the group up anew through the scene, so no
// pointer outlives a call. Without a page or a matching group they do nothing, except that running
// a group may first have it built.
FreeHandScene *groupsScene()
{
    return shownpage::scene();
}

ItemGroup *pageGroup(int groupId)
{
    FreeHandScene *scene = groupsScene();
    return scene ? scene->getGroupById(groupId) : nullptr;
}

} // namespace

void ScriptFunc::hideGroup(int groupId)
{
    if (ItemGroup *group = pageGroup(groupId))
        group->setVisible(false);
}

void ScriptFunc::showGroup(int groupId)
{
    if (ItemGroup *group = pageGroup(groupId))
        group->setVisible(true);
}

void ScriptFunc::actionGroup(int groupId)
{
    ItemGroup *group = pageGroup(groupId);
    FreeHandScene *scene = groupsScene();
    // Only running a group builds one that the page does not have; this needs both a scene and an
    // open title.
    if (!group && scene && openTitle)
        group = openTitle->createSceneGroup(scene, groupId);
    if (group)
        group->doAction(false);
}

void ScriptFunc::posGroup(int groupId, double x, double y)
{
    ItemGroup *group = pageGroup(groupId);
    if (!group)
        return;
    const QRectF bounds = group->sceneBoundingRect();
    // The target is the corner of the drawn bounds, not the origin: with bounds starting at 12 and
    // x = 50, the position grows by 38.
    group->setPos(group->pos() + QPointF(x - bounds.left(), y - bounds.top()));
}

void ScriptFunc::moveGroup(int groupId, double dx, double dy)
{
    if (ItemGroup *group = pageGroup(groupId))
        group->setPos(group->pos() + QPointF(dx, dy));
}

void ScriptFunc::scaleGroup(int groupId, double factor)
{
    ItemGroup *group = pageGroup(groupId);
    if (!group || !MainWindow::exists())
        return;
    const QRectF before = group->boundingRect();
    {
        // As a drag of the middle of the right edge would do it, the left
        // edge staying; nothing is saved.
        ItemResizer resizer(group, false);
        resizer.press(0, false, 5);
        resizer.drag(5, before.width() * factor, before.height() * factor);
        resizer.release(nullptr, true);
    }
    const double after = group->boundingRect().width();
    // Half the growth goes back to the left, so the middle stays: 100 wide becoming 200 moves by
    // -50. The width is measured again because the resizer decides the final size.
    group->setPos(group->pos() + QPointF((before.width() - after) / 2.0, 0));
}

void ScriptFunc::rotateGroup(int groupId, double angle)
{
    ItemGroup *group = pageGroup(groupId);
    if (!group)
        return;
    // Remainders keep the sign of the angle: -30 from 20 is -10.
    group->turnTo(true, std::fmod(std::fmod(angle, 360.0) + group->angle(), 360.0));
}

bool ScriptFunc::isGroupVisible(int groupId)
{
    ItemGroup *group = pageGroup(groupId);
    return group && group->isVisible();
}

} // namespace vq
