#include "items/games/Game1Item.h"

#include "games/common/GameBlankWidget.h"
#include "games/game1/Game1Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QMenu>

namespace vq {

Game1Item::Game1Item(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GameItem(view_, row, inWindow_, homeArg)
{
    game = new GameBlankWidget(view_, gameFolder(), this, QStringLiteral("game1_config.xml"), true);
    setGameWidget(game);
}

Game1Item::~Game1Item() = default;

void Game1Item::paintWidget(QPaintEvent *event)
{
    paintBlank(game, event);
}

void Game1Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addMenuEntries();
}

void Game1Item::slot_configurator()
{
    const QString folder = gameFolder();
    if (folder.isEmpty())
        return;
    Game1Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    dialog.loadConfig();
    if (runConfigurator(&dialog))
        game->reload();
}

int Game1Item::configureFolder(const QString &folder, int gridWidth, int gridHeight)
{
    Game1Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    dialog.loadConfig();
    if (gridWidth > 0 && gridHeight > 0)
        dialog.setGridSize(gridWidth, gridHeight);
    return MainWindow::runDialog(&dialog);
}

} // namespace vq
