// The script API's navigation, quitting, shield, custom buttons and web files.

#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "items/VideoItem2QtAV.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelScene.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "tools/CustomButton.h"
#include "net/BrowserWindows.h"

#include <QBrush>
#include <QColor>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>

#include <cmath>

namespace vq {

bool ScriptFunc::gotoPage(int pageNum)
{
    if (!openTitle || !MainWindow::exists())
        return false;
    const int pageId = openTitle->pageIdByOrd(pageNum);
    if (pageId < 0)
        return false;
    if (pageId == openTitle->activePageId())
        return true;
    // Sub-pages are not reached by number.
    if (!openTitle->pageSub(pageId).isEmpty())
        return false;
    QMetaObject::invokeMethod(MainWindow::instance(), "slot_setCurrentPageIdForce", Qt::QueuedConnection,
                              Q_ARG(int, pageId));
    return false;
}

void ScriptFunc::playVideo2(int itemId, int startVttIdx, int stopVttIdx)
{
    FreeHandScene *scene = shownpage::scene();
    auto *video = scene ? dynamic_cast<VideoItem2QtAV *>(scene->getFileItemById(itemId)) : nullptr;
    // Queued: the script goes on while the player stops and starts again.
    if (video)
        QMetaObject::invokeMethod(video, "slot_play", Qt::QueuedConnection, Q_ARG(int, startVttIdx),
                                  Q_ARG(int, stopVttIdx));
}

void ScriptFunc::scrollPageBottom()
{
    if (MainWindow::exists())
        if (VarnelScene *scene = shownpage::varnelScene())
            scene->scrollPageBottom();
}

void ScriptFunc::resetPageHist()
{
    if (MainWindow::exists())
        MainWindow::instance()->recordPageInHistory();
}

void ScriptFunc::exit(bool prompt)
{
    if (!MainWindow::exists())
        return;
    // With the prompt the user confirms (and may cancel); without it only
    // the save question of a changed title is asked, without cancel.
    QMetaObject::invokeMethod(MainWindow::instance(), "slot_exit", Qt::QueuedConnection,
                              Q_ARG(int, prompt ? -1 : 1));
}

void ScriptFunc::showFloatMainMenu()
{
    if (MainWindow::exists())
        QMetaObject::invokeMethod(MainWindow::instance(), "showFloatMainMenu", Qt::QueuedConnection);
}

int ScriptFunc::showCustomButton(int x, int y, int w, int h, const QString &src)
{
    FreeHandScene *scene = shownpage::scene();
    // No picture larger than the page is ever made for a script.
    const QSize page = scene ? scene->sceneRect().size().toSize() : QSize();
    auto *button = page.isValid() && !page.isEmpty() ? new CustomButton(x, y, w, h, src, page)
                                                     : new CustomButton(x, y, w, h, src);
    if (scene)
        scene->addItem(button);
    return button->id();
}

void ScriptFunc::showCustomButton(int id)
{
    CustomButton *button = CustomButton::byId(id);
    FreeHandScene *scene = shownpage::scene();
    if (button && scene && button->scene() != scene) {
        if (button->scene())
            button->scene()->removeItem(button);
        scene->addItem(button);
    }
}

bool ScriptFunc::custButPressed(int id)
{
    CustomButton *button = CustomButton::byId(id);
    return button && button->isPressed();
}

void ScriptFunc::hideCustomButton(int id)
{
    CustomButton *button = CustomButton::byId(id);
    if (!button)
        return;
    button->clearPressed();
    if (button->scene())
        button->scene()->removeItem(button);
}

void ScriptFunc::deleteCustomButton(int id)
{
    CustomButton *button = CustomButton::byId(id);
    if (!button)
        return;
    hideCustomButton(id);
    delete button;
}

void ScriptFunc::openWebFile(const QString &path)
{
    if (!openTitle)
        return;
    // Only a file of the title's folders (its home copy, then its own
    // folder) opens, and its page reaches neither the network nor files
    // outside them.
    const QString file = titlecontext::locateTitleFile(path).path;
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    showLocalFileInBrowser(file, false, false);
}

} // namespace vq
