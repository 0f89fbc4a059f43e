#include "props/toolbars/ColPalToolBarSimple.h"

#include "mainwindow/MainWindow.h"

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
    const QColor chosen = MainWindow::getColor(penColor(), nullptr, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setPenColor(chosen);
}

} // namespace vq

#include "moc_ColPalToolBarSimple.cpp"
