// The page scene that the main window shows.
#include "MainWindow.h"

#include "props/PropPanel.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "scene/VarnelScene.h"

namespace vq {

FreeHandScene *MainWindow::pageScene() const
{
    return shownpage::sceneOf(this);
}

void MainWindow::setPageScene(FreeHandScene *scene)
{
    shownpage::setScene(this, scene);
    // The property panel follows the selection of the scene shown.
    if (auto *panel = qobject_cast<PropPanel *>(propPanel))
        panel->setScene(dynamic_cast<VarnelScene *>(scene));
}

} // namespace vq
