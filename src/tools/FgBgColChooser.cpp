#include "tools/FgBgColChooser.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace vq {

FgBgColChooser::FgBgColChooser(const QColor &fg, const QColor &bg)
    : QWidget(nullptr), foreground(fg), background(bg)
{
    // The background button first: the foreground one lies above it.
    bgBut = new QPushButton(this);
    bgBut->setObjectName(QStringLiteral("bgColorButton"));
    bgBut->setFlat(true);
    fgBut = new QPushButton(this);
    fgBut->setObjectName(QStringLiteral("fgColorButton"));
    fgBut->setFlat(true);
    swapBut = new QPushButton(this);
    swapBut->setObjectName(QStringLiteral("swapColorsButton"));
    swapBut->setFlat(true);
    const QPixmap swapIcon(QStringLiteral(":/graphicstoolbox/resources/images/swap_col.png"));
    swapBut->setIcon(QIcon(swapIcon));
    swapBut->setIconSize(swapIcon.size());
    swapBut->setFixedSize(swapIcon.size());
    // Queued: the chooser's answers come after the click has returned.
    connect(fgBut, &QPushButton::clicked, this, &FgBgColChooser::slot_butFg_clicked, Qt::QueuedConnection);
    connect(bgBut, &QPushButton::clicked, this, &FgBgColChooser::slot_butBg_clicked, Qt::QueuedConnection);
    connect(swapBut, &QPushButton::clicked, this, &FgBgColChooser::slot_swapColors, Qt::QueuedConnection);
    relayout();
}

void FgBgColChooser::setFgColor(const QColor &color)
{
    foreground = color;
    paintButton(fgBut, foreground, fgActive);
}

void FgBgColChooser::setBgColor(const QColor &color)
{
    background = color;
    paintButton(bgBut, background, !fgActive);
}

void FgBgColChooser::setFgToolTip(const QString &text)
{
    fgBut->setToolTip(text);
}

void FgBgColChooser::setBgToolTip(const QString &text)
{
    bgBut->setToolTip(text);
}

void FgBgColChooser::setFgShortcut(const QKeySequence &keys)
{
    fgBut->setShortcut(keys);
}

void FgBgColChooser::slot_butFg_clicked()
{
    if (!fgActive) {
        fgActive = true;
        relayout();
    }
    emit fgSelected();
}

void FgBgColChooser::slot_butBg_clicked()
{
    if (fgActive) {
        fgActive = false;
        relayout();
    }
    emit bgSelected();
}

void FgBgColChooser::slot_swapColors()
{
    std::swap(foreground, background);
    paintButton(fgBut, foreground, fgActive);
    paintButton(bgBut, background, !fgActive);
    emit fgColorSetByUser();
    emit bgColorSetByUser();
}

void FgBgColChooser::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void FgBgColChooser::relayout()
{
    const int w = swapBut->width();
    const int h = swapBut->height();
    swapBut->move(width() - w, 0);
    QPushButton *selected = fgActive ? fgBut : bgBut;
    QPushButton *other = fgActive ? bgBut : fgBut;
    selected->setFixedSize(qMax(1, width() - w), qMax(1, height() - h));
    other->setFixedSize(qMax(1, width() - w - 4), qMax(1, height() - h - 4));
    fgBut->move(0, 0);
    bgBut->move(fgActive ? QPoint(w + 4, h + 4) : QPoint(w, h));
    paintButton(fgBut, foreground, fgActive);
    paintButton(bgBut, background, !fgActive);
}

void FgBgColChooser::paintButton(QPushButton *button, const QColor &color, bool selected)
{
    const QSize size = button->size();
    const QSize swatchSize = selected ? size - QSize(4, 4) : size;
    if (swatchSize.width() < 1 || swatchSize.height() < 1)
        return;
    QPixmap swatch(swatchSize);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    if (color.isValid() && color.alpha() > 0) {
        painter.fillRect(swatch.rect(), color);
    } else {
        // No colour: crossed out.
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(0, 0, swatchSize.width(), swatchSize.height());
        painter.drawLine(0, swatchSize.height(), swatchSize.width(), 0);
    }
    painter.end();
    QPixmap icon = swatch;
    if (selected) {
        icon = QPixmap(swatchSize + QSize(4, 4));
        icon.fill(Qt::yellow);
        QPainter framed(&icon);
        framed.drawPixmap(2, 2, swatch);
    }
    button->setIconSize(icon.size());
    button->setIcon(QIcon(icon));
}

} // namespace vq

#include "moc_FgBgColChooser.cpp"
