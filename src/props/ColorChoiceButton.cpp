/*
 * Keeps a chosen colour and its button background in step, since a click and outside callers both
 * go through setColor().
 */
#include "props/ColorChoiceButton.h"

#include "mainwindow/MainWindow.h"

namespace vq {

ColorChoiceButton::ColorChoiceButton(const QString &objectName, const QString &title, QWidget *parent)
    : QPushButton(parent), dialogTitle(title)
{
    setObjectName(objectName);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor picked = MainWindow::getColor(chosen, window(), dialogTitle,
                                                   QColorDialog::ShowAlphaChannel);
        // An invalid result leaves the current colour as it was.
        if (picked.isValid())
            setColor(picked);
    });
    setColor(QColor(0, 0, 0));
}

void ColorChoiceButton::setColor(const QColor &color)
{
    chosen = color;
    // HexArgb carries the alpha into the style sheet: half-transparent red becomes #80ff0000.
    setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexArgb));
}

} // namespace vq

#include "moc_ColorChoiceButton.cpp"
