#ifndef VQ_SCROLLBOX_H
#define VQ_SCROLLBOX_H

#include <QList>
#include <QPoint>
#include <QScrollArea>
#include <QSize>

class QAction;
class QToolBar;
class QToolButton;

namespace vq {

// A borderless box of tool buttons with kinetic scrolling, added to a tool
// bar: one button per action added to it, in rows or columns by the tool
// bar's orientation. Actions with the dynamic property "h" are the extra
// tools: a vertical box hides or shows their rows together.
class ScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    ScrollBox(QToolBar *toolBar, const QSize &iconSize, const QSize &cellSize, int mode);

    // Lays out one tool button per action.
    void init();
    void setIconSize(const QSize &size);
    void setCellSize(const QSize &size);
    void setExtraToolsShown(bool shown);
    // The global position of the middle of the right edge of the button
    // that shows the action; a null point without one.
    QPoint actionButtonPos(QAction *action) const;
    QToolButton *buttonOf(QAction *action) const;
    // Moves the yellow frame to the button of the drawing tool (the action's
    // property "t"); without such a button the old frame goes and the
    // current tool stays.
    void setCurrentTool(int tool);
    int currentToolNumber() const { return currentTool; }
    QToolButton *toolButton(int tool) const;
    static bool isHighlighted(const QToolButton *button);

private:
    bool vertical() const;

    QToolBar *bar;
    QSize icons;
    QSize cells;
    int boxMode;
    bool extraShown = true;
    int currentTool = 0;
    QList<QToolButton *> buttons;
};

} // namespace vq

#endif
