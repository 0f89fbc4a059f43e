/*
 * Finds a web item on the main window's page and an entry in its context menu, handing null on at
 * each step, so that a test can chain the two calls and check only the end.
 */
#include "PageWebItems.h"

#include "items/WebItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"

#include <QAction>
#include <QMenu>

namespace vqtest {

vq::WebItem *webItemOnPage(vq::MainWindow *window, int id)
{
    vq::FreeHandScene *scene = window ? window->pageScene() : nullptr;
    // The cast also gives null when the row's item is of another kind.
    return scene ? dynamic_cast<vq::WebItem *>(scene->getFileItemById(id)) : nullptr;
}

QAction *webItemMenuEntry(vq::WebItem *item, const QString &text)
{
    if (!item)
        return nullptr;
    for (QAction *action : item->contextMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace vqtest
