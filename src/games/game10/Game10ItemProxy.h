#ifndef VQ_GAME10ITEMPROXY_H
#define VQ_GAME10ITEMPROXY_H

#include <QFont>
#include <QGraphicsProxyWidget>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>

class QGraphicsView;

namespace vq {

class Game10ItemProxyW;
class Game10ItemW;

// A word found in game 10: a white card with a thick black frame in the
// scene of the game. A new card hangs from the cursor (no button held)
// until a left click puts it down, which lets the game check the end of
// its level; afterwards it can be dragged. It polls the cursor, so it
// follows without mouse events.
class Game10ItemProxy : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit Game10ItemProxy(Game10ItemW *game);
    ~Game10ItemProxy() override;

    virtual void setCardSize(int w, int h);
    void setText(const QString &word);
    // Hangs the card from the cursor at that point of the card.
    void attachToCursor(int x, int y);
    void paintCard();
    // The font the word is drawn in: the default family at the card's
    // height, made smaller where the word would run past the frame.
    QFont textFont() const;
    // The width of a card of that height that holds the word whole in it.
    static int widthFor(const QString &word, int h);

    QString text() const { return word; }
    bool isFollowing() const { return following; }
    bool isPressed() const { return pressed; }
    bool isPlacing() const { return placing; }
    QPoint pressOffset() const { return offset; }
    Game10ItemProxyW *cardWidget() const { return inner; }

public slots:
    void step();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // The view the card's scene is shown in (the game's own view, so that a
    // game in its full-screen window is followed there); the main window's
    // page view for a card in no scene.
    QGraphicsView *cursorView() const;

    QPointer<Game10ItemW> game;
    bool following = false;
    bool pressed = false;
    bool placing = false;
    QPoint offset;
    QString word;
    QTimer stepTimer;
    Game10ItemProxyW *inner = nullptr;
};

} // namespace vq

#endif
