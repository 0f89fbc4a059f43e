#ifndef VQ_GAME5ITEMSPEAKER_H
#define VQ_GAME5ITEMSPEAKER_H

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>

// The speaker of game 5: pressed, it plays the level's sound; a press that
// misses it before the first level makes it pulse.
class Game5ItemSpeaker : public QObject
{
    Q_OBJECT

public:
    Game5ItemSpeaker();
    ~Game5ItemSpeaker() override;

    void setPixmap(const QPixmap &p) { pixmap = p; }
    // Places the picture centred in the box, only ever made smaller.
    void fitInto(const QRect &box);
    void startPulse();
    // Where it is drawn: the resting rectangle scaled about its centre.
    QRect scaledRect() const;
    bool isPulsing() const { return animTimer.isActive(); }

    QRect rect;
    QPixmap pixmap;
    QString sound;
    QString text;
    QString halign = QStringLiteral("left");
    QString valign = QStringLiteral("top");
    QTimer animTimer;
    double scale = 1.0;
    bool growing = false;

public slots:
    void slot_animation();
};

#endif
