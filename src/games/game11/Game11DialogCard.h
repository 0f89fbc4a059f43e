#ifndef VQ_GAME11DIALOGCARD_H
#define VQ_GAME11DIALOGCARD_H

#include "games/game11/Game11CardData.h"

#include <QPushButton>

namespace vq {

// One card of a level's grid in the game-11 configurator: a button showing
// the card's picture and holding its data. Any mouse press asks for its editor.
class Game11DialogCard : public QPushButton
{
    Q_OBJECT

public:
    explicit Game11DialogCard(QWidget *parent);

    Game11CardData cardData() const { return data; }
    void setCardData(const Game11CardData &cardData);
    // Where the description is written under the picture, and the text as
    // it fits there; empty without a description.
    QRect descriptionRect() const;
    QString shownDescription() const;

signals:
    void clicked(vq::Game11DialogCard *card);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Game11CardData data;
};

} // namespace vq

#endif
