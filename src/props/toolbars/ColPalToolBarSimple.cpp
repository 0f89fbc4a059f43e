/*
 * Gives the palette bar a pen dot of fixed size that asks for a colour, with alpha, when clicked.
 */
#include "props/toolbars/ColPalToolBarSimple.h"

#include "app/Prompts.h"

#include <QColorDialog>
#include <QToolButton>

namespace vq {

ColPalToolBarSimple::ColPalToolBarSimple(QToolBar *toolBar, bool horizontal)
    : ColPalToolBar(toolBar, horizontal)
{
    if (QToolButton *dot = penDotButton())
        dot->setFixedSize(30, 30);
    connect(this, &ColPalToolBar::selPenColorDotClicked, this, &ColPalToolBarSimple::slot_selPenColorDotClicked);
}

void ColPalToolBarSimple::slot_selPenColorDotClicked()
{
    const QColor chosen = prompts::getColor(penColor(), nullptr, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    // The base setter does not test the colour, so a cancelled dialog has to be stopped here.
    if (chosen.isValid())
        setPenColor(chosen);
}

} // namespace vq

#include "moc_ColPalToolBarSimple.cpp"
