// The page-script calls on the mouse pointer over the page view: where it
// is, moving it, and its shape by tool number.
#include "script/ScriptFunc.h"

#include "app/AppWindow.h"
#include "scene/ShownPage.h"
#include "props/toolbars/ToolIconPaths.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "scene/VarnelScene.h"

#include <QCursor>
#include <QGraphicsView>
#include <QPixmap>

#include <cmath>

namespace vq {

namespace {

QGraphicsView *scriptPointerView()
{
    if (!appwindow::exists())
        return nullptr;
    VarnelScene *scene = shownpage::varnelScene();
    return scene ? scene->pagingView() : nullptr;
}

// The page point under the pointer; false without a page view.
bool scriptPointerPos(QPointF *scenePos)
{
    QGraphicsView *view = scriptPointerView();
    if (!view)
        return false;
    *scenePos = view->mapToScene(view->viewport()->mapFromGlobal(QCursor::pos()));
    return true;
}

// Truncated toward zero; a point far off the page gives 0.
int scriptPointerCoordinate(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 2.0e9)
        return 0;
    return int(value);
}

} // namespace

void ScriptFunc::setCursorPos(int x, int y)
{
    QGraphicsView *view = scriptPointerView();
    if (!view)
        return;
    QCursor::setPos(view->viewport()->mapToGlobal(view->mapFromScene(QPointF(x, y))));
}

int ScriptFunc::getCursorX()
{
    QPointF at;
    return scriptPointerPos(&at) ? scriptPointerCoordinate(at.x()) : 0;
}

int ScriptFunc::getCursorY()
{
    QPointF at;
    return scriptPointerPos(&at) ? scriptPointerCoordinate(at.y()) : 0;
}

void ScriptFunc::setCursor(int ord)
{
    QGraphicsView *view = scriptPointerView();
    if (!view)
        return;
    // 0, the numbers without a tool picture and numbers out of range give
    // the normal pointer back; so does a picture that cannot be read.
    const QPixmap picture = ord >= 1 && ord < GraphicsToolBar::toolCount && !toolIconPaths[ord].isEmpty()
                                ? QPixmap(toolIconPaths[ord])
                                : QPixmap();
    if (picture.isNull()) {
        view->unsetCursor();
        return;
    }
    // The pens point with their tip at the lower left corner; the others
    // with their centre (Qt's default hot spot).
    const bool pen = ord == 3 || ord == 10;
    view->setCursor(pen ? QCursor(picture, 0, 61) : QCursor(picture));
}

} // namespace vq
