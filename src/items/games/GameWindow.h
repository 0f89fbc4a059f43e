#ifndef VQ_GAMEWINDOW_H
#define VQ_GAMEWINDOW_H

#include <QDialog>

class QGraphicsScene;
class QGraphicsView;
class QGraphicsWidget;
class QPushButton;
class QResizeEvent;

namespace vq {

// The full-screen window in which a game icon's game is played: the game's
// page item in a view below a 32 x 32 close button at the top right.
class GameWindow : public QDialog
{
public:
    GameWindow();
    ~GameWindow() override;

    // Takes the game's page item into the window's scene (the scene owns it).
    void setGameItem(QGraphicsWidget *item);
    void layoutWindow(int width, int height);

    QGraphicsView *gameView() const { return view; }
    QGraphicsWidget *gameItem() const { return game; }
    QPushButton *closeButton() const { return closer; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsWidget *game = nullptr;
    QPushButton *closer = nullptr;
};

} // namespace vq

#endif
