#include "items/games/Game11Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game11/Game11Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game11Item::Game11Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game11_config.xml"), true);
    setGameWidget(game);
}

Game11Item::~Game11Item() = default;

void Game11Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game11Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game11Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game11Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
