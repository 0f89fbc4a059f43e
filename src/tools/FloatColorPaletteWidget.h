#ifndef VQ_FLOATCOLORPALETTEWIDGET_H
#define VQ_FLOATCOLORPALETTEWIDGET_H

#include <QBasicTimer>
#include <QColor>
#include <QWidget>

namespace vq {

// The translucent panel of twelve colour discs in two rows. The colours are
// one table shared by every such panel of the process; a double click on a
// disc edits its colour. With the dropper a disc can be picked (its ring
// blinks) and then given another disc's colour or the dropper's.
class FloatColorPaletteWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int colorCount = 12;

    FloatColorPaletteWidget();
    ~FloatColorPaletteWidget() override;

    QSize sizeHint() const override;

    // The disc under a local point: its column in the high 16 bits and its
    // row in the low ones; -1 between the discs.
    static int cellAt(int x, int y);
    static QColor colorAt(int cell);
    static void setColorAt(int cell, const QColor &color);
    // True for a press on the close mark at the top right or off the panel.
    static bool isCloseClick(double x, double y);

    // The dropper's choice: a negative cell ends a pick; with no pick the
    // cell is picked; with one the picked cell takes the cell's colour and
    // the pick ends.
    void pickCell(int cell);
    // A picked cell takes the colour and the pick ends: true; else false.
    bool takePickedColor(const QColor &color);
    int pickedCell() const { return picked; }
    bool isBlinking() const { return blinkTimer.isActive(); }
    bool blinkPhase() const { return blinkOn; }

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void endPick();
    // The colour dialog "Změň barvu" over the panel: the chosen colour,
    // invalid when cancelled.
    QColor editedColor(const QColor &initial);
    // The panel's top left corner on the screen, also inside a page scene.
    QPoint screenTopLeft() const;

    int picked = -1;
    bool blinkOn = false;
    QBasicTimer blinkTimer;
};

} // namespace vq

#endif
