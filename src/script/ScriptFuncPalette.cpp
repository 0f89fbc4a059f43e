// The page-script calls on the floating colour palette and the page shade.
#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "scene/VarnelScene.h"

namespace vq {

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
    if (!MainWindow::exists())
        return;
    MainWindow::instance()->setColPalChecked(false);
    MainWindow::instance()->on_actionShowColPal_triggered();
}

void ScriptFunc::showShade(int alpha)
{
    if (MainWindow::exists())
        if (VarnelScene *scene = MainWindow::instance()->varnelScene())
            scene->showShade(alpha);
}

void ScriptFunc::hideShade()
{
    if (MainWindow::exists())
        if (VarnelScene *scene = MainWindow::instance()->varnelScene())
            scene->hideShade();
}

} // namespace vq
