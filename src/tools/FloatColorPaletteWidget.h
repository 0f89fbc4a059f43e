#ifndef VQ_FLOATCOLORPALETTEWIDGET_H
#define VQ_FLOATCOLORPALETTEWIDGET_H

#include <QColor>
#include <QPoint>
#include <QWidget>

namespace vq {

// The translucent panel of twelve colour discs in two rows. The colours are
// one table shared by every such panel of the process; a double click on a
// disc edits its colour.
class FloatColorPaletteWidget : public QWidget
{
    Q_OBJECT

public:
    FloatColorPaletteWidget();
    ~FloatColorPaletteWidget() override;

    QSize sizeHint() const override;

    // The disc under a local point: its column in the high 16 bits and its
    // row in the low ones; -1 between the discs.
    static int cellAt(int x, int y);
    static QColor colorAt(int cell);
    static void setColorAt(int cell, const QColor &color);
    // True for a point off the panel's shape, which leaves out the close
    // mark's corner at the top right.
    static bool isOutside(const QPoint &pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace vq

#endif
