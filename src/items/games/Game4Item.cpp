#include "items/games/Game4Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game4/Game4Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game4Item::Game4Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game4_config.xml"), true);
    setGameWidget(game);
}

Game4Item::~Game4Item() = default;

void Game4Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game4Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game4Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game4Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
