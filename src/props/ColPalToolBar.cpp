/*
 * Holds the current pen and brush colours and the pen-width slider, and announces changes by
 * signal. A picked colour goes through slot_colorSelected() to one of the two setters, which store
 * it before they emit, so a listener that asks the bar back gets the new value.
 */
#include "props/ColPalToolBar.h"

#include "props/GraphicsToolBar.h"

#include <QSlider>
#include <QToolBar>

namespace vq {

const QColor highlighterColor(255, 255, 0, 112);

ColPalToolBar::ColPalToolBar(QToolBar *toolBar, QObject *parent)
    : QObject(parent), bar(toolBar)
{
    widthSlider = new QSlider(Qt::Vertical, toolBar);
    widthSlider->setObjectName(QStringLiteral("penWidthSlider"));
    widthSlider->setRange(1, 22);
    widthSlider->setValue(8);
    widthSlider->setPageStep(4);
    if (toolBar)
        toolBar->addWidget(widthSlider);
    // Connected after the starting value is set, so building the bar emits no width change.
    connect(widthSlider, &QSlider::valueChanged, this, &ColPalToolBar::penWidthChanged);
}

ColPalToolBar::~ColPalToolBar() = default;

int ColPalToolBar::penWidth() const
{
    return widthSlider ? widthSlider->value() : 0;
}

void ColPalToolBar::setPenColor(const QColor &color)
{
    // Stopping on an equal colour keeps a listener that sets the colour back from looping.
    if (color == pen)
        return;
    pen = color;
    emit penColorChanged(color);
}

void ColPalToolBar::slot_colorSelected(const QColor &color, Qt::MouseButton button)
{
    // Buttons other than left and right change nothing.
    if (button == Qt::RightButton)
        setBrushColor(color);
    else if (button == Qt::LeftButton)
        setPenColor(color);
}

void ColPalToolBar::setBrushColor(const QColor &color)
{
    if (color == brush)
        return;
    brush = color;
    emit bgColorChanged(color);
}

ColPalToolBarMainWindow::ColPalToolBarMainWindow(QToolBar *toolBar, GraphicsToolBar *graphicsToolBar,
                                                 QObject *parent)
    : ColPalToolBar(toolBar, parent), tools(graphicsToolBar)
{
}

ColPalToolBarMainWindow::~ColPalToolBarMainWindow() = default;

} // namespace vq

#include "moc_ColPalToolBar.cpp"
