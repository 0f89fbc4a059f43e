#ifndef VQ_COLPALTOOLBAR_H
#define VQ_COLPALTOOLBAR_H

#include <QColor>
#include <QObject>
#include <QPointer>

#include "props/GraphicsToolBar.h"

class QSlider;
class QToolBar;

namespace vq {

class GraphicsToolBar;

// The translucent yellow of the highlighter (tool 10).
extern const QColor highlighterColor;

// The palette tool bar: pen and brush colour and the pen-width slider
// (1 to 22, 8 at first, page step 4).
class ColPalToolBar : public QObject
{
    Q_OBJECT

public:
    explicit ColPalToolBar(QToolBar *toolBar, QObject *parent = nullptr);
    ~ColPalToolBar() override;

    QColor penColor() const { return pen; }
    QColor brushColor() const { return brush; }
    QSlider *penWidthSlider() const { return widthSlider; }
    int penWidth() const;

public slots:
    virtual void setPenColor(const QColor &color);
    virtual void setBrushColor(const QColor &color);
    // A picked colour: the pen colour for the left button, the brush colour
    // for the right one.
    void slot_colorSelected(const QColor &color, Qt::MouseButton button);

signals:
    void penColorChanged(QColor color);
    void bgColorChanged(QColor color);
    void penWidthChanged(int width);

protected:
    QPointer<QToolBar> bar;
    QSlider *widthSlider = nullptr;
    QColor pen = Qt::black;
    QColor brush = Qt::white;
};

// The main window's palette, tied to its drawing tool bar.
class ColPalToolBarMainWindow : public ColPalToolBar
{
    Q_OBJECT

public:
    ColPalToolBarMainWindow(QToolBar *toolBar, GraphicsToolBar *graphicsToolBar, QObject *parent = nullptr);
    ~ColPalToolBarMainWindow() override;

    GraphicsToolBar *graphicsToolBar() const { return tools; }

private:
    QPointer<GraphicsToolBar> tools;
};

} // namespace vq

#endif
