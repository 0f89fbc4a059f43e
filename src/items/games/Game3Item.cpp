#include "items/games/Game3Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game3/Game3Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game3Item::Game3Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game3_config.xml"), false);
    setGameWidget(game);
}

Game3Item::~Game3Item() = default;

void Game3Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game3Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game3Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game3Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

int Game3Item::configureFolder(const QString &folder)
{
    Game3Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    return MainWindow::runDialog(&dialog);
}

} // namespace vq
