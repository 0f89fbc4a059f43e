/*
 * Draws a push button as a card with its picture above one line of description, and reports mouse
 * presses together with the card itself. The description decides the drawing: without one the
 * normal button painting is used, with one the face, picture and text are painted separately.
 * descriptionRect() sets the text band that both the shortened text and the picture area are
 * measured from.
 */
#include "games/game11/Game11DialogCard.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QResizeEvent>

namespace vq {

Game11DialogCard::Game11DialogCard(QWidget *parent)
    : QPushButton(parent)
{
    setMinimumSize(26, 26);
}

void Game11DialogCard::mousePressEvent(QMouseEvent *event)
{
    // Sent on press and before the base class acts, so a directly connected slot, even one that
    // runs a dialog, finishes first.
    emit clicked(this);
    QPushButton::mousePressEvent(event);
}

void Game11DialogCard::setCardData(const Game11CardData &cardData)
{
    data = cardData;
    setToolTip(data.description);
    update();
}

QRect Game11DialogCard::descriptionRect() const
{
    if (data.description.trimmed().isEmpty())
        return QRect();
    const int lineHeight = fontMetrics().height();
    // Keeps 5 pixels free on three sides: at height 100 and line height 16 the band starts at 79,
    // which leaves the picture 74 pixels from y = 5.
    return QRect(5, height() - 5 - lineHeight, width() - 10, lineHeight);
}

QString Game11DialogCard::shownDescription() const
{
    const QRect band = descriptionRect();
    if (band.isEmpty())
        return QString();
    return fontMetrics().elidedText(data.description.trimmed(), Qt::ElideRight, band.width());
}

void Game11DialogCard::resizeEvent(QResizeEvent *event)
{
    setIconSize(QSize(event->size().width() - 10, event->size().height() - 10));
    QPushButton::resizeEvent(event);
}

void Game11DialogCard::paintEvent(QPaintEvent *event)
{
    const QRect band = descriptionRect();
    if (band.isEmpty()) {
        QPushButton::paintEvent(event);
        return;
    }
    // The button centres its icon over its whole face; with a description
    // the picture takes the part above the description's line instead.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Icon and text are removed so the style draws the bare face.
    option.icon = QIcon();
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect pictureArea(5, 5, width() - 10, band.top() - 5);
    if (!icon().isNull() && !pictureArea.isEmpty()) {
        const QPixmap picture = icon().pixmap(pictureArea.size());
        // A pixmap's size is in device pixels: 200 wide at ratio 2 takes up 100 here.
        QRect at(QPoint(0, 0), picture.size() / picture.devicePixelRatio());
        at.moveCenter(pictureArea.center());
        painter.drawPixmap(at, picture);
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(band, Qt::AlignHCenter | Qt::AlignVCenter, shownDescription());
}

} // namespace vq

#include "moc_Game11DialogCard.cpp"
