#ifndef VQ_GRAPHICSTOOLBAR_H
#define VQ_GRAPHICSTOOLBAR_H

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include "props/toolbars/ToolIconPaths.h"

namespace vq {

class DetailDialog;

// The single keeper of the current drawing tool of the page editor. It fills
// the main window's graphics tool bar with one checkable action per tool,
// the switch that turns item actions on click off and the buttons that
// insert a note, an image or an exercise. Tool numbers: 0 select,
// 1 rectangle, 2 text, 3 free hand, 4 ellipse, 5 line, 6 hand, 7 fill,
// 8 dropper, 9 eraser, 10 highlighter, 11 none, 12 OCR area, 13 polygon,
// 14 point, 15 answer text field, 16 region snapshot, 17 curve.
class GraphicsToolBar : public QObject
{
    Q_OBJECT

public:
    static const int toolCount = 18;

    explicit GraphicsToolBar(QToolBar *toolBar, QObject *parent = nullptr);
    ~GraphicsToolBar() override;

    int tool() const { return currentTool; }
    // The action of tool n; null for a number outside 0 to 17.
    QAction *toolAction(int n) const;
    // Makes the tool current and tells everyone who draws with it. Numbers
    // outside 0 to 17 (page scripts pass any) change nothing.
    void selectTool(int tool);
    // The tool before the dropper becomes current again.
    void restorePreviousTool();
    // After a page was shown: back to selecting, unless the hand tool is
    // turning the pages.
    void pageShown();

    // True when item actions on click are off: the switch is enabled and
    // checked, or a region snapshot is being taken (tool 16).
    bool isActionOnClickOff() const;
    // The switch alone: false while it is disabled.
    bool isActionOnClickOffChecked() const;
    void setActionOnClickOff(bool on);
    // Presentation mode offers the switch; editing hides and disables it.
    void showActionOnClickOffButton();
    void hideActionOnClickOffButton();
    void setActionOffSwitchShown(bool shown);
    QToolButton *actionOffSwitch() const { return actionOnClickOffButton; }

    // The open detail windows that draw with the current tool.
    void addToolClient(DetailDialog *window);
    void removeToolClient(DetailDialog *window);
    QList<DetailDialog *> toolClients() const { return clients; }

    QToolBar *toolBar() const { return bar; }
    QToolButton *insExcButton() const { return insExc; }
    // The twelve exercise kinds offered by the insert-exercise button.
    static QStringList exerciseTypes();

public slots:
    void slot_selTool();
    void on_insNote_clicked();
    void on_insImage_clicked();
    void on_insExc_clicked();

private:
    void createActions();
    QToolButton *makeButton(const QString &icon, const QString &toolTip, const QKeySequence &keys);
    void warnFillTool();

    QPointer<QToolBar> bar;
    int currentTool = 0;
    QPointer<QAction> actions[toolCount];
    QPointer<QToolButton> actionOnClickOffButton;
    QPointer<QAction> actionOnClickOffPlace;
    QPointer<QToolButton> insNote;
    QPointer<QToolButton> insImage;
    QPointer<QToolButton> insExc;
    QList<DetailDialog *> clients;
    int previousTool = 0;
};

} // namespace vq

#endif
