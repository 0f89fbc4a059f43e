#ifndef GAMECONTROLLERARROWS_H
#define GAMECONTROLLERARROWS_H

#include <QPolygon>
#include <QTimer>
#include <QWidget>

class QMouseEvent;

// The on-screen arrow pad laid over a game's whole playing area: a press
// near one of the four edges means that direction. The pad lights the arrow
// on that edge (all four for a press in the middle) and lets it fade out.
// It has no mouse handlers of its own: its owner hands it the presses.
class GameControllerArrows : public QWidget
{
    Q_OBJECT

public:
    GameControllerArrows();

    void resizePad(int width, int height);
    void handleMousePress(QMouseEvent *event);
    void handleMouseRelease(QMouseEvent *event);

    void flashLeft();
    void flashRight();
    void flashUp();
    void flashDown();
    void flashAll();

    // Intensities 0 to 255 of the arrows, for the owner's tests and tools.
    int leftIntensity() const { return leftLevel; }
    int rightIntensity() const { return rightLevel; }
    int upIntensity() const { return upLevel; }
    int downIntensity() const { return downLevel; }
    bool isFading() const { return fadeTimer.isActive(); }

signals:
    void up_pressed();
    void up_released();
    void down_pressed();
    void down_released();
    void left_pressed();
    void left_released();
    void right_pressed();
    void right_released();

public slots:
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildGeometry();
    void restartFade();

    QPolygon leftArea;
    QPolygon rightArea;
    QPolygon upArea;
    QPolygon downArea;
    QPolygon leftArrow;
    QPolygon rightArrow;
    QPolygon upArrow;
    QPolygon downArrow;
    int leftLevel = 0;
    int rightLevel = 0;
    int upLevel = 0;
    int downLevel = 0;
    QTimer fadeTimer;
};

#endif
