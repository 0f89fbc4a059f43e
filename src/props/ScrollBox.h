#ifndef VQ_SCROLLBOX_H
#define VQ_SCROLLBOX_H

#include "props/QsKineticScroller.h"

#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QTableWidget>

#include <array>

class QAction;
class QToolBar;
class QToolButton;

namespace vq {

class ScrollBoxBut;
class ScrollBoxFloat;

// The actions of a tool bar as one row or column of equal tool buttons that
// scroll with the finger when they do not fit. The owner marks drawing tools
// with the dynamic property "t" (tool number 0 to 17) and the extra tools a
// collapsed vertical panel hides with "h". A button held for 500 ms triggers;
// dragged across the panel it moves within it or leaves a floating copy.
class ScrollBox : public QTableWidget
{
    Q_OBJECT

public:
    static constexpr int toolSlots = 18;

    ScrollBox(QToolBar *toolBar, const QSize &iconSize, const QSize &buttonSize, bool showChecked);
    ~ScrollBox() override;

    void setSizes(const QSize &iconSize, const QSize &buttonSize);
    QSize buttonSize() const { return buttonSz; }
    // -1 all rows and no arrow, 0 collapsed, 1 expanded; vertical panels only.
    void setExpandState(int state);
    int expandStateValue() const { return expandState; }
    void setCurrentTool(int tool);
    int currentToolNumber() const { return currentTool; }

    // Just right of the button showing the action, at half its height;
    // (0, 0) when no button shows it.
    QPoint actionButtonPos(QAction *action) const;
    QToolButton *buttonForAction(QAction *action) const;
    QAction *actionAt(int position) const;
    // The action a checkable tool is shown through, the action itself for
    // the others.
    QAction *shownAction(QAction *action) const;
    ScrollBoxBut *toolButton(int tool) const;
    QToolButton *arrowButton() const { return arrow; }
    ScrollBoxFloat *floatOf(QAction *action) const { return floats.value(action); }
    int floatCount() const { return floats.size(); }

    void moveButton(int from, QPoint viewportPos);
    void closeFloat(ScrollBoxFloat *f);
    void dropFloat(ScrollBoxFloat *f);
    Qt::Orientation toolBarOrientation() const;
    QsKineticScroller &kineticScroller() { return scroller; }

public slots:
    void init();
    void buttonRelease(int position, QPoint globalPos);
    void slot_currentCellChanged(int row, int column);
    void slot_actionToggled(bool checked);
    void slot_arrowClicked();

private:
    void buildButtons(int first, const QList<QAction *> &actions);
    void updateArrowRow();
    bool isVertical() const { return toolBarOrientation() == Qt::Vertical; }
    int buttonCount() const;
    static int toolOf(const QAction *action);

    QPointer<QToolBar> toolBar;
    QSize iconSz{0, 0};
    QSize buttonSz{0, 0};
    bool showChecked;
    QsKineticScroller scroller;
    QHash<QAction *, ScrollBoxFloat *> floats;
    std::array<ScrollBoxBut *, toolSlots> toolButtons{};
    int currentTool = 0;
    int expandState = -1;
    // One stand-in per checkable tool action, kept across layouts.
    QHash<QAction *, QPointer<QAction>> proxies;
    QPointer<QToolButton> arrow;

    friend class ScrollBoxBut;
};

} // namespace vq

#endif
