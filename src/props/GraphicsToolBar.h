#ifndef VQ_GRAPHICSTOOLBAR_H
#define VQ_GRAPHICSTOOLBAR_H

#include <QObject>
#include <QPointer>
#include <QToolBar>

#include "props/ToolIconPaths.h"


namespace vq {

// The drawing tool bar of the main window: the current drawing tool (0 the
// select tool) and the switch that turns item actions on click off.
class GraphicsToolBar : public QObject
{
    Q_OBJECT

public:
    explicit GraphicsToolBar(QToolBar *toolBar, QObject *parent = nullptr);
    ~GraphicsToolBar() override;

    int tool() const { return currentTool; }
    // Makes the tool current; the former one is remembered unless it is the
    // dropper (8), a one-shot tool.
    void selectTool(int tool);
    // The tool remembered by selectTool becomes current again.
    void selectPreviousTool() { selectTool(previousTool); }
    bool isActionOnClickOff() const { return actionOnClickOff; }
    void setActionOnClickOff(bool off) { actionOnClickOff = off; }
    QToolBar *toolBar() const { return bar; }

signals:
    void toolChanged(int tool);

private:
    QPointer<QToolBar> bar;
    int currentTool = 0;
    int previousTool = 0;
    bool actionOnClickOff = false;
};

} // namespace vq

#endif
