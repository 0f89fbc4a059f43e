#include "items/games/Game2Item.h"

#include "games/game2/Game2Dialog.h"
#include "mainwindow/MainWindow.h"

#include <QDir>

namespace vq {

Game2Item::Game2Item(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileItemGI(view_, row), homeHint(homeHint_)
{
}

Game2Item::~Game2Item() = default;

int Game2Item::configureFolder(const QString &folder)
{
    Game2Dialog dialog{QDir(folder), MainWindow::exists() ? MainWindow::instance() : nullptr};
    return MainWindow::runDialog(&dialog);
}

} // namespace vq
