/*
 * Draws a colour as the icon of a flat button and, once enabled, lets a double click change it
 * through the colour dialog. Setting the colour or the selected look goes through redraw(), which
 * builds the icon anew from the button's current size. A plain resize does not redraw, so whoever
 * resizes the button must set one of the two afterwards.
 */
#include "tools/FgBgColChooserButton.h"

#include "app/Prompts.h"

#include <QColorDialog>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace vq {

FgBgColChooserButton::FgBgColChooserButton(const QColor &color, QWidget *parent)
    : QPushButton(parent), buttonColor(color)
{
    setFlat(true);
}

void FgBgColChooserButton::enableColorDialog(const QString &title, int options)
{
    dialogEnabled = true;
    dialogTitle = title;
    dialogOptions = options;
}

void FgBgColChooserButton::setColor(const QColor &color)
{
    buttonColor = color;
    redraw();
}

void FgBgColChooserButton::setSelectedLook(bool selected)
{
    selectedLook = selected;
    redraw();
}

void FgBgColChooserButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPushButton::mouseDoubleClickEvent(event);
    if (!dialogEnabled)
        return;
    const QColor chosen = prompts::getColor(buttonColor, this, dialogTitle,
                                            QColorDialog::ColorDialogOptions(dialogOptions));
    // An invalid colour means the dialog was cancelled: the button keeps its colour.
    if (!chosen.isValid()) {
        emit colorDialogCanceled();
        return;
    }
    // Stored before the signal, so that a receiver asking color() gets the new one.
    setColor(chosen);
    emit colorSetByUser();
}

void FgBgColChooserButton::redraw()
{
    const QSize full = size();
    // The frame takes 2 pixels on each side: a selected button of 44 by 34 gets a 40 by 30 swatch.
    // At 4 by 4 or less nothing is left and the icon is cleared below.
    const QSize swatchSize = selectedLook ? full - QSize(4, 4) : full;
    setIconSize(full);
    if (swatchSize.width() < 1 || swatchSize.height() < 1) {
        setIcon(QIcon());
        return;
    }
    QPixmap swatch(swatchSize);
    // The white ground shows through a partly transparent colour and lies behind the cross.
    swatch.fill(Qt::white);
    {
        QPainter painter(&swatch);
        if (buttonColor.isValid() && buttonColor.alpha() > 0) {
            painter.fillRect(swatch.rect(), buttonColor);
        } else {
            // No colour (or a fully transparent one): crossed out.
            painter.setPen(QPen(Qt::black, 2));
            painter.drawLine(0, 0, swatchSize.width(), swatchSize.height());
            painter.drawLine(0, swatchSize.height(), swatchSize.width(), 0);
        }
    }
    if (!selectedLook) {
        setIcon(QIcon(swatch));
        return;
    }
    QPixmap framed(swatchSize + QSize(4, 4));
    framed.fill(Qt::yellow);
    QPainter painter(&framed);
    painter.drawPixmap(2, 2, swatch);
    painter.end();
    setIcon(QIcon(framed));
}

} // namespace vq

#include "moc_FgBgColChooserButton.cpp"
