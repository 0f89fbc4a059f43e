#include "player/detail/ShowItemDetailItems.h"

#include "items/SvgTextItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QGraphicsItem>

namespace vq {

ShowItemDetailItems::ShowItemDetailItems(const QList<int> &ids_) : ids(ids_) {}

void ShowItemDetailItems::loadInto(FreeHandScene *scene)
{
    loaded = true;
    scene->clear();
    // The copies are built as for a page rendered off screen.
    const bool offscreen = MainWindow::renderingOffscreen;
    MainWindow::renderingOffscreen = true;
    for (int id : qAsConst(ids)) {
        const FileItem row = VarnelFile::getItem(id);
        QGraphicsItem *item = (openTitle && row.id > 0) ? openTitle->createSceneItem(scene, row) : nullptr;
        if (!item)
            continue;
        auto *svgText = dynamic_cast<SvgTextItem *>(item);
        // The window shows the page's own text: its tool tip and its click
        // regions act as on the page.
        if (svgText) {
            svgText->fixed = 0;
            svgText->updateToolTip();
        }
        item->setAcceptedMouseButtons(svgText ? Qt::LeftButton : Qt::NoButton);
        item->setAcceptHoverEvents(false);
        item->setAcceptTouchEvents(false);
        item->setAcceptDrops(false);
    }
    MainWindow::renderingOffscreen = offscreen;
    scene->showFreeHand(0);
}

} // namespace vq
