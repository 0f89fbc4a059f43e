#ifndef VQ_SCROLLBOXCOLPAL_H
#define VQ_SCROLLBOXCOLPAL_H

#include "tools/FloatColorPaletteWidget.h"

#include <QColor>

namespace vq {

// A pop-up colour palette: a click on a disc emits its colour once, after
// the double-click interval or at the release when that comes later, and
// the pop-up goes; a double click edits the disc instead. It also goes when
// its window loses activation and on a press off its shape.
class ScrollBoxColPal : public FloatColorPaletteWidget
{
    Q_OBJECT

public:
    ScrollBoxColPal();
    ~ScrollBoxColPal() override;

    // A click waits to see whether it becomes a double click.
    bool waitsForDoubleClick() const { return selectTimerId != 0; }

signals:
    void colorSelected(QColor color);

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void emitAndClose();
    void closeLater();

    bool doubleClicked = false;
    // The colour dialog of a double click runs.
    bool editingCell = false;
    int selectTimerId = 0;
    int pressButton = 0;
    QColor pendingColor;
    // Once going, the pop-up emits nothing more.
    bool closing = false;
};

} // namespace vq

#endif
