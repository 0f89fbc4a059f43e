// The page-script calls on the floating colour palette, the page shade and
// the page shield.
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"
#include "tools/Shield.h"

namespace vq {

// Forwards script calls to the main window, the shown scene and Shield. The palette and shade
// calls do nothing without a main window, and the shade calls need a shown scene as well; the
// shield calls go straight to Shield. The palette calls set the checked state first and only then
// trigger the action or place the palette.
void ScriptFunc::showColPal()
{
    if (!MainWindow::exists())
        return;
    MainWindow::instance()->setColPalChecked(true);
    MainWindow::instance()->on_actionShowColPal_triggered();
}

void ScriptFunc::showColPalAt(int x, int y)
{
    if (!MainWindow::exists())
        return;
    MainWindow::instance()->setColPalChecked(true);
    MainWindow::instance()->showColPalAt(x, y);
}

void ScriptFunc::hideColPal()
{
    hideColorPalette();
}

void ScriptFunc::hideColorPalette()
{
    if (!MainWindow::exists())
        return;
    // Hiding runs the same slot as showColPal, which takes no argument: the checked state set here
    // is the only difference between the two, so it must come first.
    MainWindow::instance()->setColPalChecked(false);
    MainWindow::instance()->on_actionShowColPal_triggered();
}

void ScriptFunc::showShade(int alpha)
{
    if (MainWindow::exists())
        if (VarnelScene *scene = shownpage::varnelScene())
            scene->showShade(alpha);
}

void ScriptFunc::hideShade()
{
    if (MainWindow::exists())
        if (VarnelScene *scene = shownpage::varnelScene())
            scene->hideShade();
}

void ScriptFunc::showShield(int left, int top, int width, int height, const QString &color)
{
    Shield::showShield(left, top, width, height, color);
}

bool ScriptFunc::moveShield(int dx, int dy, int type, int duration, int disappearType, int disappearDuration)
{
    return Shield::moveShield(dx, dy, type, duration, disappearType, disappearDuration);
}

void ScriptFunc::hideShield()
{
    Shield::hideShield();
}

} // namespace vq
