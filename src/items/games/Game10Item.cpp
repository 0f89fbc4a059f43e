#include "items/games/Game10Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game10/Game10Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game10Item::Game10Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game10_config.xml"), false);
    setGameWidget(game);
}

Game10Item::~Game10Item() = default;

void Game10Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game10Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game10Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game10Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    if (runConfigurator(&dialog))
        game->reload();
}

} // namespace vq
