#ifndef VQ_COLPALTOOLBAR_H
#define VQ_COLPALTOOLBAR_H

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QSlider>
#include <QToolButton>

#include "props/toolbars/GraphicsToolBar.h"
#include "tools/ColorPalette.h"
#include "tools/FgBgColChooser.h"

class QPixmap;
class QToolBar;

namespace vq {

// The translucent yellow of the highlighter (tool 10).
extern const QColor highlighterColor;

// The pen and brush tools of a tool bar it fills: the pen dot (a dot of the
// pen's colour and width), the pen-width slider (1 to 22, 8 at first), the
// foreground/background chooser (pen and brush colour), the colour grid and
// the button that defines the grid's colours. The tool bar owns the widgets.
class ColPalToolBar : public QObject
{
    Q_OBJECT

public:
    ColPalToolBar(QToolBar *toolBar, bool horizontal);
    ~ColPalToolBar() override;

    QColor penColor() const;
    QColor brushColor() const;
    int penWidth() const;
    void setPenWidth(int width);
    QSlider *penWidthSlider() const { return widthSlider; }
    virtual void setPenColor(const QColor &color);
    virtual void setBrushColor(const QColor &color);
    // The chooser's background colour (the picture editor's eraser colour).
    virtual void setBgColor(const QColor &color) { setBrushColor(color); }
    void updatePenDot();

    QToolBar *toolBar() const { return bar; }
    QToolButton *penDotButton() const { return penDot; }
    FgBgColChooser *colorChooser() const { return chooser; }
    ColorPalette *palette() const { return colorPalette; }
    const QPixmap *penDotPixmap() const { return dotPixmap; }

signals:
    void penWidthChanged(int width);
    void selPenColorDotClicked();
    void selPenColorClicked();
    void selBrushColorClicked();
    void penColorChanged(QColor color);
    void bgColorChanged(QColor color);

public slots:
    void slot_selPenColor_clicked();
    void slot_selBrushColor_clicked();
    void slot_penColorSetByUser();
    void slot_brushColorSetByUser();
    // A picked colour (a palette cell or the dropper): the chooser's active
    // colour for the left button, the other one for any other button.
    void slot_colorSelected(const QColor &color, Qt::MouseButton button);
    void slot_selPenColorDot_clicked();
    void slot_orientationChanged(Qt::Orientation orientation);
    void slot_selPenWidth_valueChanged(int width);
    void slot_selPenWidth_sliderMoved();
    void slot_selPenWidth_sliderReleased();
    void slot_paletteButton_clicked();

private:
    void layPalette(Qt::Orientation orientation);

    QPointer<QToolBar> bar;
    QPointer<QToolButton> penDot;
    QPointer<QSlider> widthSlider;
    QPointer<FgBgColChooser> chooser;
    QPointer<ColorPalette> colorPalette;
    QPointer<QToolButton> palButton;
    QPixmap *dotPixmap = nullptr;
    bool sliderDragged = false;
};

} // namespace vq

#endif
