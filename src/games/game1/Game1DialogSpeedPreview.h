#ifndef GAME1DIALOGSPEEDPREVIEW_H
#define GAME1DIALOGSPEEDPREVIEW_H

#include <QTimer>
#include <QWidget>

// Four squares in a row in which a red mark jumps one square on at every
// step: shows the author how fast the caterpillar moves at an interval.
class Game1DialogSpeedPreview : public QWidget
{
    Q_OBJECT

public:
    explicit Game1DialogSpeedPreview(QWidget *parent = nullptr);

    // Milliseconds between steps; below 1 stops the mark where it is.
    void setInterval(int milliseconds);

    int step = 0;
    bool isStepping() const { return timer.isActive(); }
    int interval() const { return timer.interval(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_step();

private:
    QTimer timer;
};

#endif
