#ifndef VQ_GRAPHICSTOOLBAR_H
#define VQ_GRAPHICSTOOLBAR_H

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QToolBar>

#include "props/ToolIconPaths.h"

class QAction;
class QToolBar;

namespace vq {

class DetailDialog;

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
    // The switch that turns item actions on click off: offered in player
    // mode only (shown and enabled), else hidden and disabled.
    void setActionOffSwitchShown(bool shown);
    QAction *actionOffSwitch() const { return actionOffAction; }
    QToolBar *toolBar() const { return bar; }
    // The checkable action that selects the tool, made on first use with
    // the tool's icon; null for a number without a tool.
    QAction *toolAction(int tool);
    // The open detail windows hear of every tool selected.
    void addDetailWindow(DetailDialog *window);
    void removeDetailWindow(DetailDialog *window);
    QList<DetailDialog *> detailWindows() const;

signals:
    void toolChanged(int tool);

private:
    QPointer<QToolBar> bar;
    QHash<int, QAction *> toolActions;
    QList<QPointer<DetailDialog>> detailWindowList;
    QAction *actionOffAction = nullptr;
    int currentTool = 0;
    int previousTool = 0;
    bool actionOnClickOff = false;
};

} // namespace vq

#endif
