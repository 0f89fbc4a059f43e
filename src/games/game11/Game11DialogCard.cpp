#include "games/game11/Game11DialogCard.h"

#include <QResizeEvent>

namespace vq {

Game11DialogCard::Game11DialogCard(QWidget *parent)
    : QPushButton(parent)
{
    setMinimumSize(26, 26);
}

void Game11DialogCard::mousePressEvent(QMouseEvent *event)
{
    emit clicked(this);
    QPushButton::mousePressEvent(event);
}

void Game11DialogCard::resizeEvent(QResizeEvent *event)
{
    setIconSize(QSize(event->size().width() - 10, event->size().height() - 10));
    QPushButton::resizeEvent(event);
}

} // namespace vq

#include "moc_Game11DialogCard.cpp"
