#include "items/games/Game6Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game6/Game6Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game6Item::Game6Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game6_config.xml"), false);
    setGameWidget(game);
}

Game6Item::~Game6Item() = default;

void Game6Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game6Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game6Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game6Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
