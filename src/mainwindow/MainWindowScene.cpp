// The page scene that the main window shows.
#include "MainWindow.h"

#include "scene/FreeHandScene.h"

#include <QPointer>

namespace vq {

namespace {

struct MainWindowSceneSlot
{
    QPointer<const MainWindow> window;
    QPointer<FreeHandScene> scene;
};

MainWindowSceneSlot &mainWindowSceneSlot()
{
    static MainWindowSceneSlot slot;
    return slot;
}

} // namespace

FreeHandScene *MainWindow::pageScene() const
{
    const MainWindowSceneSlot &slot = mainWindowSceneSlot();
    return slot.window == this ? slot.scene.data() : nullptr;
}

void MainWindow::setPageScene(FreeHandScene *scene)
{
    MainWindowSceneSlot &slot = mainWindowSceneSlot();
    slot.window = this;
    slot.scene = scene;
}

} // namespace vq
