#include "items/games/GameIconItem.h"

#include "app/Prompts.h"
#include "games/game1/Game1Dialog.h"
#include "games/game10/Game10Dialog.h"
#include "games/game11/Game11Dialog.h"
#include "games/game3/Game3Dialog.h"
#include "games/game4/Game4Dialog.h"
#include "games/game5/Game5Dialog.h"
#include "games/game6/Game6Dialog.h"
#include "games/game7/Game7Dialog.h"
#include "games/game8/Game8Dialog.h"
#include "games/game9/Game9Dialog.h"
#include "items/GroupRejoin.h"
#include "items/games/GameConfigText.h"
#include "items/games/GameConversion.h"
#include "items/games/GameItem.h"
#include "items/games/GameWindow.h"
#include "mainwindow/MainWindow.h"
#include "net/NetUtils.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "items/ItemGeometry.h"
#include "users/SessionUser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsItemGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>
#include <QMenu>
#include <QScreen>

#include <memory>

namespace vq {

QImage *GameIconItem::otherOwnerImage = nullptr;
QImage *GameIconItem::currentOwnerImage = nullptr;
QImage *GameIconItem::noOwnerImage = nullptr;

namespace {

const char *const gameIconPicture = ":/general/resources/images/game.png";

std::unique_ptr<QDialog> gameIconDialogFor(const QString &path, const QDir &folder, QWidget *parent)
{
    const QString tail16 = path.right(16);
    const QString tail17 = path.right(17);
    if (tail16 == QLatin1String("game1_config.xml")) {
        auto dialog = std::make_unique<Game1Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game3_config.xml")) {
        auto dialog = std::make_unique<Game3Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game4_config.xml")) {
        auto dialog = std::make_unique<Game4Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game5_config.xml")) {
        auto dialog = std::make_unique<Game5Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game6_config.xml")) {
        auto dialog = std::make_unique<Game6Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game7_config.xml")) {
        auto dialog = std::make_unique<Game7Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game8_config.xml")) {
        auto dialog = std::make_unique<Game8Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail16 == QLatin1String("game9_config.xml")) {
        auto dialog = std::make_unique<Game9Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail17 == QLatin1String("game10_config.xml")) {
        auto dialog = std::make_unique<Game10Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    if (tail17 == QLatin1String("game11_config.xml")) {
        auto dialog = std::make_unique<Game11Dialog>(folder, parent);
        dialog->loadConfig();
        return dialog;
    }
    return nullptr;
}

} // namespace

GameIconItem::GameIconItem(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GraphicsFileProxyImageItem(view_, row, false), homeHint(homeHint_)
{
    updateToolTip();
    setSize(row.width, row.height);
    if (MainWindow::exists())
        MainWindow::instance()->schedulePostprocessing(this);
}

GameIconItem::~GameIconItem()
{
    if (GameWindow *open = openWindow()) {
        open->hide();
        delete open;
    }
}

GameWindow *GameIconItem::openWindow() const
{
    return static_cast<GameWindow *>(window.data());
}

void GameIconItem::setSize(int w, int h)
{
    GraphicsFileProxyImageItem::setSize(w, h);
}

void GameIconItem::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    menu->addAction(tr("Změnit na hru"), this, SLOT(slot_convertToGame()));
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

void GameIconItem::updateToolTip()
{
    setToolTip(name);
}

void GameIconItem::applyProp(const FileItem &values, bool save)
{
    applyItemProp(values, this, save);
}

void GameIconItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        // The first click of the pair has opened the game already.
        clickState = 0;
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    clickState = 1;
    event->accept();
}

void GameIconItem::doAction(bool)
{
    FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const int screenWidth = area.right() - area.left() + 1;
    const int screenHeight = area.bottom() - area.top() + 1;
    row.locked = true;
    row.left = 0;
    row.top = 0;
    row.width = screenWidth;
    row.height = screenHeight;
    QGraphicsItem *built = GameConversion::buildGameItem(nullptr, row, true, homeHint);
    auto *game = dynamic_cast<QGraphicsWidget *>(built);
    if (!game) {
        delete built;
        return;
    }
    // The new window replaces one still open.
    if (GameWindow *previous = openWindow()) {
        previous->disconnect(this);
        previous->hide();
        previous->deleteLater();
    }
    auto *opened = new GameWindow;
    opened->setGameItem(game);
    // Laid out first: sizing a window afterwards would end its full screen.
    opened->layoutWindow(screenWidth, screenHeight);
    opened->setWindowState(Qt::WindowFullScreen);
    opened->show();
    window = opened;
    connect(opened, &QDialog::finished, this, &GameIconItem::slot_closeWindow);
}

void GameIconItem::slot_closeWindow(int)
{
    QObject *closed = sender();
    if (!closed)
        closed = window.data();
    if (closed)
        closed->deleteLater();
    if (closed == window.data())
        window = nullptr;
}

bool GameIconItem::resolveHome()
{
    if (home)
        return NetUtils::isHomeRowFileInHome(src);
    if (homeHint < 0) {
        QString source = src;
        homeHint = NetUtils::isWebFileMissing(source, createdBy) ? 1 : 0;
    }
    return homeHint != 0;
}

void GameIconItem::slot_configurator()
{
    const QString path = GameConversion::configPath(resolveHome(), src);
    if (!path.isEmpty())
        execConfigurator(path);
}

int GameIconItem::execConfigurator(const QString &path)
{
    const QDir folder = QFileInfo(path).dir();
    std::unique_ptr<QDialog> dialog =
        gameIconDialogFor(path, folder, MainWindow::existing());
    if (!dialog)
        return -1;
    return prompts::runDialog(dialog.get());
}

void GameIconItem::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    if (row.id != id)
        return;
    if (GameItem::askRecordBox(row, this))
        applyItemProp(row, this, true);
}

void GameIconItem::applyItemProp(const FileItem &values, GameIconItem *item, bool save)
{
    if (save)
        GameItem::storeRecordBox(values);
    if (!item)
        return;
    QGraphicsItemGroup *itemGroup = item->group();
    if (itemGroup) {
        itemGroup->removeFromGroup(item);
        setTransformOriginKeepPos(item, item->boundingRect().center());
    }
    item->prepareGeometryChange();
    if (!item->ignoreMove && (values.left != item->left || values.top != item->top)) {
        item->left = values.left;
        item->top = values.top;
        item->setPos(values.left, values.top);
    }
    if (values.width != item->width || values.height != item->height)
        item->setSize(values.width, values.height);
    if (values.layer != item->layer) {
        item->layer = values.layer;
        item->setZValue(values.layer);
    }
    item->updateToolTip();
    rejoinItemGroup(item, item, itemGroup);
}

void GameIconItem::slot_convertToGame()
{
    if (!openTitle)
        return;
    FileItem values = *this;
    values.prevImg = QStringLiteral("N");
    values.left = 0;
    values.top = 0;
    values.width = openTitle->activePageWidth();
    values.height = openTitle->activePageHeight();
    const bool filesAtHome = resolveHome();
    // The file is read before anything is written: an unreadable one
    // leaves the icon and its row as they are.
    if (!GameConfigText::readGeometry(GameConversion::configPath(filesAtHome, src), values.left, values.top,
                                      values.width, values.height))
        return;
    if (!home && titlecontext::homeMode != 0) {
        QString source = src;
        if (homeHint == 0) {
            QString error;
            if (!GameConversion::copyIntoHome(src, source, error)) {
                GameConversion::reportError(error);
                return;
            }
        }
        if (!openTitle->setItemSrc(id, true, source))
            return;
        src = source;
        home = true;
        homeHint = 1;
    }
    openTitle->setItemPrevImg(id, home, values.prevImg);
    openTitle->setItemGeometry(id, values.left, values.top, values.width, values.height);
    FileItem::prevImg = values.prevImg;
    const FileItem row = VarnelFile::getItem(id);
    QGraphicsItem *game =
        row.id == id ? GameConversion::buildGameItem(pageView(), row, false, homeHint) : nullptr;
    if (game) {
        game->setVisible(row.visible);
        QGraphicsScene *target = scene();
        if (!target && MainWindow::exists())
            target = shownpage::scene();
        if (target)
            target->addItem(game);
        setItemRotation(game, -row.angle);
    }
    hide();
    deleteLater();
}

void GameIconItem::initOwnerImages()
{
    if (noOwnerImage)
        return;
    makeTintedImages(QLatin1String(gameIconPicture), otherOwnerImage, currentOwnerImage, noOwnerImage);
}

QString GameIconItem::prevImg() const
{
    return QString();
}

QImage GameIconItem::ownerImage() const
{
    initOwnerImages();
    if (createdBy.isEmpty())
        return *noOwnerImage;
    if (openTitle && createdBy == openTitle->document().createdBy)
        return QImage(QLatin1String(gameIconPicture));
    if (MainWindow::exists() && createdBy == sessionuser::login())
        return *currentOwnerImage;
    return *otherOwnerImage;
}

} // namespace vq

#include "moc_GameIconItem.cpp"
