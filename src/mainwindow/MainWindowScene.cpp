// The page scene that the main window shows.
#include "MainWindow.h"

#include "props/PropPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"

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
    // The property panel follows the selection of the scene shown.
    if (auto *panel = qobject_cast<PropPanel *>(propPanel))
        panel->setScene(dynamic_cast<VarnelScene *>(scene));
}

} // namespace vq
