#include "items/games/Game8Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game8/Game8Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game8Item::Game8Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game8_config.xml"), true);
    setGameWidget(game);
}

Game8Item::~Game8Item() = default;

void Game8Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game8Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game8Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game8Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
