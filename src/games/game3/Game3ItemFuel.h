#ifndef VQ_GAME3ITEMFUEL_H
#define VQ_GAME3ITEMFUEL_H

#include <QWidget>

namespace vq {

// The fuel gauge of game 3: a grey box with a bar that turns from green to
// yellow to red as the fuel runs down. Its arithmetic ends a run.
class Game3ItemFuel : public QWidget
{
public:
    // A game whose file names no fuel has the configurator's new-game
    // maximum.
    static constexpr int defaultMax = 60;

    explicit Game3ItemFuel(QWidget *parent);

    // The maximum, and a full tank.
    void setMax(int m);
    // Takes a from the tank; false when that leaves nothing (the tank is
    // then empty).
    bool consume(int a);
    // Adds a, never above the maximum.
    void refuel(int a);

    int fuel() const { return fuelLeft; }
    int maximum() const { return fuelMax; }
    // The bar's colour for the fuel left; invalid when no bar is drawn.
    QColor barColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int fuelLeft = defaultMax;
    int fuelMax = defaultMax;
};

} // namespace vq

#endif
