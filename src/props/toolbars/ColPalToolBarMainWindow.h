#ifndef VQ_COLPALTOOLBARMAINWINDOW_H
#define VQ_COLPALTOOLBARMAINWINDOW_H

#include "props/toolbars/ColPalToolBar.h"
#include "props/toolbars/PenWidths.h"

namespace vq {

// The main window's palette tool bar: what the user picks also changes the
// selected page items and is saved in the open title. It keeps one pen width
// per group of drawing tools (saved in the settings) and the last pen and
// brush colours the user chose, and loads them when the tool changes.
class ColPalToolBarMainWindow : public ColPalToolBar
{
    Q_OBJECT

public:
    ColPalToolBarMainWindow(QToolBar *toolBar, GraphicsToolBar *graphicsToolBar);
    ~ColPalToolBarMainWindow() override;

    GraphicsToolBar *graphicsToolBar() const { return tools; }
    // A valid pen colour is remembered (and drawn at alpha 112 with the
    // highlighter); the brush colour is remembered unless the fill tool is
    // current. Both then go to the selection.
    void setPenColor(const QColor &color) override;
    void setBrushColor(const QColor &color) override;
    // The width and colours of the newly selected tool's group.
    void toolChanged();
    void applyPenWidthToSelection();
    void applyPenColorToSelection();
    void applyBrushColorToSelection();

    QColor lastPenColor() const { return lastPen; }

public slots:
    void slot_selPenColorDotClicked();
    void slot_selPenColorClicked();
    void slot_selBrushColorClicked();
    void slot_penWidthChanged(int width);

private:
    int currentTool() const;

    QPointer<GraphicsToolBar> tools;
    PenWidths widths;
    QColor lastBrush;
    QColor lastPen;
    bool toolSwitching = false;
};

} // namespace vq

#endif
