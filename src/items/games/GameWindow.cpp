/*
 * Shows one game item in a private scene and view, under a bar holding the close button. The
 * layout is driven by the window's size: each resize event passes through layoutWindow, which fits
 * view, scene, button and game together.
 */
#include "items/games/GameWindow.h"

#include "items/GraphicsProxyWidgetFileItem.h"
#include "items/WebItem.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QIcon>
#include <QPushButton>
#include <QResizeEvent>

namespace vq {

namespace {

// Both the height of the bar and the side of the square close button.
const int gameWindowBar = 32;

} // namespace

GameWindow::GameWindow()
    : QDialog(nullptr)
{
    scene = new QGraphicsScene(this);
    view = new QGraphicsView(scene, this);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    closer = new QPushButton(this);
    closer->setIcon(QIcon(QStringLiteral(":/panel/resources/images/close2.png")));
    closer->setFixedSize(gameWindowBar, gameWindowBar);
    connect(closer, &QPushButton::clicked, this, &QDialog::close);
}

GameWindow::~GameWindow()
{
    // The view goes first, then the scene with the game's item.
    delete view;
    view = nullptr;
    delete scene;
    scene = nullptr;
}

// The pointer is kept beside the scene's ownership so that layoutWindow can size the game. Null
// leaves the layout with no game to size.
void GameWindow::setGameItem(QGraphicsWidget *item)
{
    game = item;
    if (item)
        scene->addItem(item);
}

void GameWindow::layoutWindow(int w, int h)
{
    view->resize(w, h - gameWindowBar);
    view->move(0, gameWindowBar);
    // At 1920 x 1080 the view takes 1920 x 1048 from y 32, scene and game take 1918 x 1046, and
    // the button sits at x 1888.
    scene->setSceneRect(0, 0, w - 2, h - gameWindowBar - 2);
    closer->move(w - closer->width(), 0);
    if (game) {
        const int gameWidth = w - 2;
        const int gameHeight = h - gameWindowBar - 2;
        // The page items size their embedded game themselves.
        if (auto *native = dynamic_cast<GraphicsProxyWidgetFileItem *>(game))
            native->setSize(gameWidth, gameHeight);
        else if (auto *web = dynamic_cast<WebItem *>(game))
            web->setSize(gameWidth, gameHeight);
        else
            game->resize(gameWidth, gameHeight);
    }
    // Called from resizeEvent the sizes already match, so this does not start another round. A
    // direct call with a new size resizes the window here.
    if (width() != w || height() != h)
        resize(w, h);
}

void GameWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutWindow(event->size().width(), event->size().height());
}

} // namespace vq
