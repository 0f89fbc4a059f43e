/*
 * Builds the pen and brush controls of a tool bar and keeps them in step. The chooser holds both
 * colours and the slider holds the width, so the getters read the widgets and no second copy is
 * kept. Colours from the chooser, the grid and the dialog all end in the virtual setPenColor or
 * setBrushColor, where a subclass can step in; the base versions update the chooser and emit a
 * signal. Width changes pass through the slider's valueChanged. After a change of pen colour or
 * width the dot is redrawn from the current values.
 */
#include "props/toolbars/ColPalToolBar.h"

#include "app/Prompts.h"
#include "tools/ColorPalette.h"
#include "tools/FgBgColChooser.h"

#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>

namespace vq {

const QColor highlighterColor(255, 255, 0, 112);

namespace {

QWidget *spacer()
{
    auto *gap = new QWidget;
    gap->setFixedSize(4, 4);
    return gap;
}

} // namespace

ColPalToolBar::ColPalToolBar(QToolBar *toolBar, bool horizontal)
    : QObject(nullptr), bar(toolBar)
{
    if (bar)
        bar->setContextMenuPolicy(Qt::NoContextMenu);

    penDot = new QToolButton;
    penDot->setObjectName(QStringLiteral("penDotButton"));
    penDot->setToolTip(tr("Výběr barvy tahu"));

    widthSlider = new QSlider(Qt::Horizontal);
    widthSlider->setObjectName(QStringLiteral("penWidthSlider"));
    widthSlider->setFixedSize(30, 24);
    widthSlider->setRange(1, 22);
    widthSlider->setValue(8);
    widthSlider->setPageStep(4);
    widthSlider->setToolTip(tr("Síla tahu ") + QString::number(8) + QStringLiteral("px"));

    chooser = new FgBgColChooser(Qt::black, Qt::gray);
    chooser->setObjectName(QStringLiteral("fgBgColChooser"));
    chooser->setFixedSize(30, 30);
    chooser->setFgToolTip(tr("Výběr barvy tahu,\nklávesa C"));
    chooser->setFgShortcut(QKeySequence(QStringLiteral("C")));
    chooser->setBgToolTip(tr("Výběr barvy výplně"));

    colorPalette = new ColorPalette;
    colorPalette->setObjectName(QStringLiteral("colorPalette"));
    layPalette(horizontal ? Qt::Horizontal : Qt::Vertical);

    palButton = new QToolButton;
    palButton->setObjectName(QStringLiteral("paletteButton"));
    palButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/colpal.png")));
    palButton->setFixedSize(30, 30);

    dotPixmap = new QPixmap(22, 22);
    // The first dot is drawn by hand: valueChanged is connected further down, so setValue(8) above
    // caused no redraw.
    updatePenDot();

    // The list order is the order on the bar; addWidget also makes the bar the owner of each
    // widget.
    QList<QWidget *> widgets{penDot, widthSlider, spacer(), chooser, spacer(), colorPalette, palButton};
    for (QWidget *widget : widgets) {
        if (bar)
            bar->addWidget(widget);
    }
    if (!bar) {
        // Without a tool bar nothing would own the widgets: they go with
        // this object.
        for (QWidget *widget : widgets)
            connect(this, &QObject::destroyed, widget, &QObject::deleteLater);
    }

    // Connected last, so the starting values set above emit nothing to this object. The two
    // "Selected" signals are only passed on, while the two "SetByUser" signals lead to the colour
    // setters.
    connect(chooser, &FgBgColChooser::fgSelected, this, &ColPalToolBar::slot_selPenColor_clicked);
    connect(chooser, &FgBgColChooser::bgSelected, this, &ColPalToolBar::slot_selBrushColor_clicked);
    connect(chooser, &FgBgColChooser::fgColorSetByUser, this, &ColPalToolBar::slot_penColorSetByUser);
    connect(chooser, &FgBgColChooser::bgColorSetByUser, this, &ColPalToolBar::slot_brushColorSetByUser);
    if (bar)
        connect(bar, &QToolBar::orientationChanged, this, &ColPalToolBar::slot_orientationChanged);
    connect(penDot, &QToolButton::clicked, this, &ColPalToolBar::slot_selPenColorDot_clicked);
    connect(widthSlider, &QSlider::valueChanged, this, &ColPalToolBar::slot_selPenWidth_valueChanged);
    connect(colorPalette, &ColorPalette::colorSelected, this, &ColPalToolBar::slot_colorSelected);
    connect(palButton, &QToolButton::clicked, this, &ColPalToolBar::slot_paletteButton_clicked);
}

ColPalToolBar::~ColPalToolBar()
{
    // A QPixmap is not a QObject and has no parent to delete it.
    delete dotPixmap;
}

QColor ColPalToolBar::penColor() const
{
    // The tool bar may delete the widgets before this object goes. The QPointer is null then and
    // the starting colour is returned.
    return chooser ? chooser->fgColor() : QColor(Qt::black);
}

QColor ColPalToolBar::brushColor() const
{
    return chooser ? chooser->bgColor() : QColor(Qt::gray);
}

int ColPalToolBar::penWidth() const
{
    return widthSlider ? widthSlider->value() : 8;
}

void ColPalToolBar::setPenWidth(int width)
{
    // QSlider clamps to its range and emits valueChanged only for a new value: 40 becomes 22, and
    // setting the current width again notifies nobody.
    if (widthSlider)
        widthSlider->setValue(width);
}

// The chooser must take the colour first, because updatePenDot reads it back through penColor().
// The signal goes out even when the colour is the same as before.
void ColPalToolBar::setPenColor(const QColor &color)
{
    if (chooser)
        chooser->setFgColor(color);
    updatePenDot();
    emit penColorChanged(color);
}

// No redraw of the dot here: it shows only the pen.
void ColPalToolBar::setBrushColor(const QColor &color)
{
    if (chooser)
        chooser->setBgColor(color);
    emit bgColorChanged(color);
}

void ColPalToolBar::updatePenDot()
{
    if (!dotPixmap)
        return;
    // The same pixmap is used for each redraw, so the old dot has to be wiped to transparent
    // first.
    dotPixmap->fill(QColor(0, 0, 0, 0));
    const int width = penWidth();
    {
        // The inner block ends the painter before the pixmap is handed to the icon; a pixmap
        // should not be copied while it is being painted on.
        QPainter painter(dotPixmap);
        // A QPen of width 0 is a cosmetic one-pixel pen, so drawing nothing takes NoPen.
        if (width == 0)
            painter.setPen(Qt::NoPen);
        else
            painter.setPen(QPen(QBrush(penColor()), width, Qt::SolidLine, Qt::RoundCap));
        // The round cap turns the point into a disc as wide as the pen. It is centred in the 22 by
        // 22 pixmap, so the slider's largest width, 22, just fills it.
        painter.drawPoint(11, 11);
    }
    if (!penDot)
        return;
    // An icon keeps its own copy of the pixmap, so the button needs a new icon after each redraw.
    QIcon icon;
    icon.addPixmap(*dotPixmap, QIcon::Normal, QIcon::Off);
    penDot->setIcon(icon);
    penDot->update();
}

void ColPalToolBar::slot_selPenColor_clicked()
{
    emit selPenColorClicked();
}

void ColPalToolBar::slot_selBrushColor_clicked()
{
    emit selBrushColorClicked();
}

void ColPalToolBar::slot_penColorSetByUser()
{
    // The chooser already holds the new colour. Sending it through the virtual setter redraws the
    // dot, emits the signal and runs a subclass's extra work.
    setPenColor(penColor());
}

void ColPalToolBar::slot_brushColorSetByUser()
{
    setBrushColor(brushColor());
}

void ColPalToolBar::slot_colorSelected(const QColor &color, Qt::MouseButton button)
{
    // The cell without a colour stands for no stroke: transparent.
    const QColor picked = color.isValid() ? color : QColor(0, 0, 0, 0);
    const bool fgActive = !chooser || chooser->isFgSelected();
    // With the foreground active, left sets the pen and right the brush; with the background
    // active, left sets the brush and right the pen. Without a chooser the foreground counts as
    // active.
    const bool toPen = (button & Qt::LeftButton) ? fgActive : !fgActive;
    if (toPen)
        setPenColor(picked);
    else
        setBrushColor(picked);
}

void ColPalToolBar::slot_selPenColorDot_clicked()
{
    emit selPenColorDotClicked();
}

void ColPalToolBar::layPalette(Qt::Orientation orientation)
{
    if (!colorPalette)
        return;
    if (orientation == Qt::Horizontal) {
        colorPalette->toHorizontal();
        colorPalette->setFixedSize(135, 30);
    } else {
        colorPalette->toVertical();
        colorPalette->setFixedSize(30, 135);
    }
}

void ColPalToolBar::slot_orientationChanged(Qt::Orientation orientation)
{
    // Remembered before hiding, so a bar that was hidden already is not brought up by a change of
    // orientation.
    const bool wasHidden = !bar || bar->isHidden();
    if (bar)
        bar->hide();
    layPalette(orientation);
    if (bar && !wasHidden)
        bar->show();
}

void ColPalToolBar::slot_selPenWidth_valueChanged(int width)
{
    if (widthSlider)
        widthSlider->setToolTip(tr("Síla tahu ") + QString::number(width) + QStringLiteral("px"));
    // Runs for the user's moves and for setPenWidth alike, so the dot and the listeners follow
    // both.
    updatePenDot();
    emit penWidthChanged(width);
}

void ColPalToolBar::slot_selPenWidth_sliderMoved()
{
    sliderDragged = true;
}

void ColPalToolBar::slot_selPenWidth_sliderReleased()
{
    if (sliderDragged) {
        sliderDragged = false;
        return;
    }
    if (!widthSlider)
        return;
    bool ok = false;
    const int width = prompts::getInt(widthSlider, tr("Síla tahu"),
                                      tr("Zadejte sílu tahu od %1 do %2")
                                          .arg(widthSlider->minimum())
                                          .arg(widthSlider->maximum()),
                                      widthSlider->value(), widthSlider->minimum(), widthSlider->maximum(), 1,
                                      &ok);
    if (ok && widthSlider)
        widthSlider->setValue(width);
}

void ColPalToolBar::slot_paletteButton_clicked()
{
    if (colorPalette)
        colorPalette->saveCustomColors();
    // Read once before the dialog opens, so the answer goes to the same colour the dialog started
    // from.
    const bool fgActive = !chooser || chooser->isFgSelected();
    const QColor chosen = prompts::getColor(fgActive ? penColor() : brushColor(), nullptr, tr("Nadefinuj barvy"),
                                            QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // An invalid answer, as from a cancelled dialog, ends here before a colour is set or the grid
    // is loaded again.
    if (!chosen.isValid())
        return;
    if (fgActive)
        setPenColor(chosen);
    else
        setBrushColor(chosen);
    if (colorPalette)
        colorPalette->loadCustomColors();
}

} // namespace vq

#include "moc_ColPalToolBar.cpp"
