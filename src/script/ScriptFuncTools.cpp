// The page-script calls on the drawing tools: the current tool, the pen and
// fill colours and the pen width of the palette tool bar, and the options
// that measure new items and snap to points.
#include "props/toolbars/WindowToolBars.h"
#include "script/ScriptFunc.h"

#include "mainwindow/MainWindow.h"
#include "props/toolbars/ColPalToolBarMainWindow.h"
#include "props/toolbars/GraphicsToolBar.h"
#include "util/ColorText.h"

namespace vq {

namespace {

ColPalToolBarMainWindow *scriptPaletteBar()
{
    return windowtoolbars::palette();
}

} // namespace

void ScriptFunc::setTool(int ord)
{
    // As a click on the tool's button: the tool bar keeps the previous tool,
    // tells the scene and warns once about the fill tool.
    if (MainWindow::exists())
        if (GraphicsToolBar *tools = windowtoolbars::graphics())
            tools->selectTool(ord);
}

void ScriptFunc::setFgCol(const QString &color)
{
    // The tool bar ignores an invalid pen colour.
    if (ColPalToolBarMainWindow *bar = scriptPaletteBar())
        bar->setPenColor(colorFromScriptText(color));
}

void ScriptFunc::setBgCol(const QString &color)
{
    if (ColPalToolBarMainWindow *bar = scriptPaletteBar())
        bar->setBrushColor(colorFromScriptText(color));
}

QString ScriptFunc::getFgCol()
{
    ColPalToolBarMainWindow *bar = scriptPaletteBar();
    return bar ? bar->penColor().name() : QString(QLatin1String(""));
}

QString ScriptFunc::getBgCol()
{
    ColPalToolBarMainWindow *bar = scriptPaletteBar();
    return bar ? bar->brushColor().name() : QString(QLatin1String(""));
}

void ScriptFunc::setPenWidth(int penWidth)
{
    // The slider keeps its own range and clamps the value.
    if (ColPalToolBarMainWindow *bar = scriptPaletteBar())
        bar->setPenWidth(penWidth);
}

void ScriptFunc::setMeasure(bool measure)
{
    MainWindow::setMeasureChecked(measure);
}

void ScriptFunc::setSnapToPoints(bool snapToPoints)
{
    MainWindow::setSnapToPointsChecked(snapToPoints);
}

} // namespace vq
