// The page-script calls that open the draw-and-dice dialog.
#include "script/ScriptFunc.h"

#include "app/AppWindow.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "scene/VarnelView.h"
#include "tools/Roulette.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace vq {

namespace {

Roulette *scriptDiceDialog(int n)
{
    QWidget *window = appwindow::widget();
    return window ? new Roulette(n, window) : nullptr;
}

// The view that shows the page: the page scene's first view.
QGraphicsView *scriptDicePageView()
{
    if (!MainWindow::exists())
        return nullptr;
    MainWindow *window = MainWindow::instance();
    if (QGraphicsScene *scene = window->pageScene()) {
        if (!scene->views().isEmpty())
            return scene->views().first();
    }
    return window->view();
}

// One coordinate kept inside [low, high]: at low when it lies at or before
// it, 40 pixels inside high when it reaches within 39 pixels of it.
int scriptDiceInside(int at, int low, int high)
{
    if (at <= low)
        return low;
    if (at >= high - 39)
        return high - 40;
    return at;
}

} // namespace

void ScriptFunc::dice(int n)
{
    if (Roulette *dialog = scriptDiceDialog(n))
        dialog->show();
}

void ScriptFunc::diceAtScreenPos(int hpos, int vpos, int n)
{
    if (Roulette *dialog = scriptDiceDialog(n)) {
        dialog->move(hpos, vpos);
        dialog->show();
    }
}

void ScriptFunc::diceAtScenePos(double hpos, double vpos, int n)
{
    QGraphicsView *view = scriptDicePageView();
    QPoint global(qRound(hpos), qRound(vpos));
    QScreen *screen = nullptr;
    if (view) {
        global = view->viewport()->mapToGlobal(view->mapFromScene(QPointF(hpos, vpos)));
        screen = QGuiApplication::screenAt(view->mapToGlobal(view->rect().center()));
        if (!screen && view->window()->windowHandle())
            screen = view->window()->windowHandle()->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        diceAtScreenPos(global.x(), global.y(), n);
        return;
    }
    const QRect area = screen->availableGeometry();
    diceAtScreenPos(scriptDiceInside(global.x(), area.left(), area.right()),
                    scriptDiceInside(global.y(), area.top(), area.bottom()), n);
}

} // namespace vq
