#include "items/games/Game7Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game7/Game7Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game7Item::Game7Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game7_config.xml"), true);
    setGameWidget(game);
}

Game7Item::~Game7Item() = default;

void Game7Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game7Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game7Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game7Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
