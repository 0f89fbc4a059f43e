#ifndef VQ_GAME3ITEMSCORE_H
#define VQ_GAME3ITEMSCORE_H

#include <QPoint>
#include <QString>
#include <QWidget>

class QTimer;

namespace vq {

// A white rounded label of game 3: the question line, the score line and
// the answer beside each pickup. Asked to fly to a point it goes there at
// 12 pixels a frame, waits three seconds and flies back home.
class Game3ItemScore : public QWidget
{
    Q_OBJECT

public:
    // Text at the left; 132 (centred both ways) centres it; any other
    // value puts it at the right.
    static constexpr int alignLeft = 1;
    static constexpr int alignCentre = 132;

    explicit Game3ItemScore(QWidget *owner);

    void setText(const QString &text);
    QString text() const { return label; }
    void setMargin(int margin);
    int margin() const { return inner; }
    void setAlignment(int alignment);
    int alignment() const { return align; }
    // Home is where the label rests; it goes there at once, out of any
    // flight.
    void setHome(int x, int y);
    QPoint home() const { return QPoint(homeX, homeY); }
    // Sized to its text in its font, about its old centre.
    void fitToText();
    // Starts a flight when the label rests at home; ignored otherwise.
    void moveTo(int x, int y);
    // One animation frame of a flight.
    void animate();
    // "visible", "moving", "wait" or "returning".
    QString state() const { return labelState; }
    QPoint target() const { return QPoint(targetX, targetY); }
    // The rectangle the text is drawn into.
    QRect textRect() const;

public slots:
    void on_waitTimer_timeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textWidth() const;

    QString labelState;
    QTimer *waitTimer = nullptr;
    QString label;
    int homeX = 0;
    int homeY = 0;
    int targetX = 0;
    int targetY = 0;
    int step = 12;
    int inner = 16;
    int align = alignLeft;
};

} // namespace vq

#endif
