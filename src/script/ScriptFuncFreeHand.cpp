// The page-script calls on the free-hand drawing of the shown page.
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBar.h"
#include "scene/VarnelScene.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"
#include "util/ColorText.h"

#include <QAction>
#include <QMetaObject>

namespace vq {

namespace {

// Asked anew by each operation and not kept, as the shown page can change between two calls;
// callers test the result for null.
VarnelScene *scriptFreeHandScene()
{
    return shownpage::varnelScene();
}

} // namespace

void ScriptFunc::drawFreeHand(int x, int y, int dx, int dy, const QString &color, int width, bool highlighter)
{
    VarnelScene *scene = scriptFreeHandScene();
    if (!scene)
        return;
    // The highlighter always draws in its own see-through yellow.
    const QColor ink = highlighter ? highlighterColor : colorFromScriptText(color);
    // With the highlighter on, the colour text is not even parsed, so a script may pass anything
    // there; position, extent and width go to the scene unchanged.
    scene->scriptDraw(x, y, dx, dy, ink, width);
}

void ScriptFunc::eraseFreeHand(int x, int y, int dx, int dy, double width)
{
    if (VarnelScene *scene = scriptFreeHandScene())
        scene->scriptErase(x, y, dx, dy, width);
}

void ScriptFunc::clearFreeHand()
{
    VarnelScene *scene = scriptFreeHandScene();
    // The title is tested as well as the scene because the page id comes from it. Clearing also
    // passes the login of the session's user, which showing and hiding the drawing do not need.
    if (!scene || !openTitle)
        return;
    scene->clearFreeHand(sessionuser::login(), openTitle->activePageId());
}

void ScriptFunc::undoFreeHand()
{
    // Undo goes through the main window, not the scene, so it needs no shown page here.
    if (MainWindow::exists())
        MainWindow::instance()->undo(true);
}

void ScriptFunc::showFreeHand()
{
    VarnelScene *scene = scriptFreeHandScene();
    if (scene && openTitle)
        scene->showFreeHand(openTitle->activePageId());
}

void ScriptFunc::hideFreeHand()
{
    VarnelScene *scene = scriptFreeHandScene();
    if (scene && openTitle)
        scene->hideFreeHand(openTitle->activePageId());
}

// For example 3 is kept, while 0 or 5 stores -1, which freeHandScale() takes as unset. The value
// lasts until another call, a page change or the opening of a title.
void ScriptFunc::setFreeHandScale(int fhs)
{
    // 1 to 4: the zoom the pen needs in the touch interface; other values
    // give the preference back.
    freeHandScaleOverride = (fhs >= 1 && fhs <= 4) ? fhs : -1;
}

// The instrument calls go to the main window and do nothing before it exists; a length left out by
// the script is filled in by the default in the class declaration.
void ScriptFunc::showMarker(int x, int y, int angle, int length)
{
    if (MainWindow::exists())
        MainWindow::instance()->showMarkerAt(x, y, angle, length);
}

void ScriptFunc::showRuler(int x, int y, int angle, float scale, int length)
{
    if (MainWindow::exists())
        MainWindow::instance()->showRulerAt(x, y, angle, scale, length);
}

void ScriptFunc::showTrigRuler(int x, int y, int angle, float scale)
{
    if (MainWindow::exists())
        MainWindow::instance()->showTrigRulerAt(x, y, angle, scale);
}

void ScriptFunc::showProtractor(int x, int y, int angle)
{
    if (MainWindow::exists())
        MainWindow::instance()->showProtractorAt(x, y, angle);
}

// The class declaration calls the last two arguments len and height; they are matched by position,
// so their order must stay the same in both places.
void ScriptFunc::showCompass(int x, int y, int angle, int radius, int extent)
{
    if (MainWindow::exists())
        MainWindow::instance()->showCompassAt(x, y, angle, radius, extent);
}

void ScriptFunc::hideMarker()
{
    if (MainWindow::exists())
        MainWindow::instance()->slot_hideMarker();
}

void ScriptFunc::hideRuler()
{
    if (MainWindow::exists())
        MainWindow::instance()->slot_hideRuler();
}

void ScriptFunc::hideTrigRuler()
{
    if (MainWindow::exists())
        MainWindow::instance()->slot_hideTrigRuler();
}

void ScriptFunc::hideProtractor()
{
    if (MainWindow::exists())
        MainWindow::instance()->slot_hideProtractor();
}

void ScriptFunc::hideCompass()
{
    // Unchecked after the script has returned; the action's handler takes
    // the compass off the page.
    if (!MainWindow::exists() || !MainWindow::instance()->compassAction)
        return;
    // The queued call runs from the event loop and carries its own copy of the argument. The slot
    // is looked up by name at run time, so the compiler does not check a changed name or argument
    // type.
    QMetaObject::invokeMethod(MainWindow::instance()->compassAction.data(), "setChecked", Qt::QueuedConnection,
                              Q_ARG(bool, false));
}

} // namespace vq
