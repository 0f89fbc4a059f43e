#include "items/games/Game5Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game5/Game5Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game5Item::Game5Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game5_config.xml"), true);
    setGameWidget(game);
}

Game5Item::~Game5Item() = default;

void Game5Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game5Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game5Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game5Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
