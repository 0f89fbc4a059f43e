/*
 * Hosts a game's runtime widget in a graphics proxy and gives that runtime its files, sounds,
 * header and background. The constructor settles homeFlag, which picks the title folder that later
 * lookups of the game's files start from, so it has to be right before a runtime is read. The
 * runtime and the header may arrive in either order, and setGameWidget joins them in one
 * container. Mouse presses are first offered to the page and only then passed to the embedded
 * widget. Turning the game into an icon updates the row first, then this object, then the game's
 * configuration file.
 */
#include "items/games/GameItem.h"

#include "app/AppWindow.h"
#include "games/common/GameHeaderWidget.h"
#include "games/common/GamePicture.h"
#include "items/games/GameConfigText.h"
#include "items/games/GameConversion.h"
#include "items/games/GameIconItem.h"
#include "net/NetUtils.h"
#include "player/media/AbstractAudioPlayer.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "net/MirrorUtils.h"
#include "util/PathConfinement.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

namespace vq {

GameItem::GameItem(QGraphicsView *view_, const FileItem &row, bool inWindow_, int homeArg)
    : GraphicsProxyWidgetFileItem(view_, row, false, true, false, true, false), inWindow(inWindow_)
{
    // A home row takes precedence over homeArg: with row.home set, even a homeArg of 0 leads to
    // the question about the file in the home copy. Only a row outside the home copy with a
    // homeArg of 0 or more is settled without NetUtils.
    if (row.home) {
        homeFlag = NetUtils::isHomeRowFileInHome(row.src);
    } else if (homeArg < 0) {
        QString source = row.src;
        homeFlag = NetUtils::isWebFileMissing(source, row.createdBy);
    } else {
        homeFlag = homeArg != 0;
    }
    // Called during construction, this runs the version of this class, not an override further
    // down, so a subclass with its own tooltip has to set it itself.
    updateToolTip();
    setFlag(QGraphicsItem::ItemIsFocusable, true);
}

GameItem::~GameItem()
{
    // The embedded widget (the container with the header and the runtime,
    // or the runtime alone) belongs to the item.
    QWidget *embedded = widget();
    // Releasing the widget first takes it out of the proxy's ownership, so the delete below is the
    // only one. A header placed in the container is its child and goes with it.
    setWidget(nullptr);
    delete embedded;
    // A strip read before any runtime was embedded has no container.
    if (header && !container)
        delete header;
    // The guarded pointer reads null if the player was already deleted elsewhere, and deleting
    // null does nothing.
    delete player.data();
}

AbstractAudioPlayer *GameItem::audioPlayer() const
{
    return player.data();
}

// --- files of the game

QString GameItem::gameFilePath(bool home, const QString &source, const QString &name)
{
    // Absolute names are refused outright because a game's files are named relative to the folder
    // of its configuration file. Without a source there is no such folder.
    if (name.isEmpty() || QDir::isAbsolutePath(name) || source.isEmpty())
        return QString();
    // A source "a/b/conf.xml" with the name "x.png" gives "a/b/x.png". A bare "conf.xml" has the
    // path ".", and the name is then used alone.
    const QString folder = QFileInfo(source).path();
    const QString relative = folder == QLatin1String(".") ? name : folder + QLatin1Char('/') + name;
    return resolveInside(titlecontext::docFolderPath(home), relative);
}

QString GameItem::gameFileTitlePath(bool home, const QString &source, const QString &name)
{
    const QString path = gameFilePath(home, source, name);
    if (path.isEmpty())
        return QString();
    // The base is cleaned so that its length matches the start of the resolved path, and the extra
    // 1 skips the slash. With the base "/t/doc" and the path "/t/doc/a/x.png", cutting 7
    // characters leaves "a/x.png".
    const QString base = QDir::cleanPath(QDir(titlecontext::docFolderPath(home)).absolutePath());
    return path.mid(base.length() + 1);
}

QString GameItem::gameFilePath(const QString &name) const
{
    return gameFilePath(homeFlag, src, name);
}

QString GameItem::gameFolder() const
{
    // The source names the configuration file; a source that leaves the
    // title gives no folder, so nothing of it is read.
    const QString file = resolveInside(titlecontext::docFolderPath(homeFlag), src);
    return file.isEmpty() ? QString() : QFileInfo(file).path();
}

// --- the item

void GameItem::buildContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (inWindow)
        return;
    GraphicsProxyWidgetFileItem::buildContextMenu(event);
}

void GameItem::setSize(int w, int h)
{
    // Negative sizes become 0. The size is kept even with no widget embedded yet, and
    // setGameWidget applies it later.
    width = qMax(w, 0);
    height = qMax(h, 0);
    if (QWidget *embedded = widget())
        embedded->setFixedSize(width, height);
}

void GameItem::addMenuEntries()
{
    menu->addAction(tr("Změnit na symbol"), this, SLOT(slot_convertToSymbol()));
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

void GameItem::updateToolTip()
{
    setToolTip(name);
}

void GameItem::applyProp(const FileItem &values, bool save)
{
    applyItemProp(values, this, save);
}

// Embeds the runtime, or the container holding header and runtime once a header exists. It may run
// again for a runtime that is already embedded, which is how readHeaderWidget slips a header above
// it. A null widget changes nothing.
void GameItem::setGameWidget(QWidget *w)
{
    if (!w)
        return;
    QWidget *embedded = w;
    if (header) {
        if (!container) {
            container = new QWidget;
            container->setAttribute(Qt::WA_NoSystemBackground);
            container->setAttribute(Qt::WA_TranslucentBackground);
            new QVBoxLayout(container);
            QPalette palette = this->palette();
            palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white));
            container->setPalette(palette);
            container->setAutoFillBackground(true);
        }
        // The runtime leaves the proxy before the container takes it.
        if (widget() == w)
            setWidget(nullptr);
        // The order of the two additions puts the header on top, and both become children of the
        // container.
        QLayout *layout = container->layout();
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(header);
        layout->addWidget(w);
        embedded = container;
    }
    if (widget() != embedded)
        setWidget(embedded);
    // Replacing the embedded widget must not shift or resize the item, so the stored place and
    // size are applied again.
    embedded->move(left, top);
    setSize(width, height);
}

void GameItem::readHeaderWidget(QXmlStreamReader &reader)
{
    // Only the first call creates the header and rebuilds the embedding. If no runtime is embedded
    // yet, widget() is null and the header waits for the next setGameWidget. Later calls just read
    // into the existing header.
    if (!header) {
        header = new GameHeaderWidget(this, nullptr);
        header->setBackgroundColor(bgColor);
        setGameWidget(widget());
    }
    header->readXml(reader);
}

void GameItem::hideHeader()
{
    if (header)
        header->hide();
}

void GameItem::showHeader()
{
    if (header)
        header->show();
}

void GameItem::setBackground(const QString &colourName, const QString &pictureFile)
{
    bgColor = QColor();
    bgColor.setNamedColor(colourName);
    const QString picture = gameFilePath(pictureFile);
    bgPixmap = loadGamePicture(picture);
    if (header)
        header->setBackgroundColor(bgColor);
    // The container fills its own background from the palette, so the colour has to be put there
    // as well as into the header.
    if (container) {
        QPalette palette = container->palette();
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(bgColor));
        container->setPalette(palette);
    }
}

void GameItem::playSound(const QString &file, bool showPlayer)
{
    if (file.isEmpty())
        return;
    // A name that leaves the title counts as missing: nothing is played.
    const QString path = gameFileTitlePath(homeFlag, src, file);
    if (path.isEmpty())
        return;
    // The player gets the path relative to the title folder because homeFlag, passed beside it,
    // says which folder that is.
    MirrorUtils::playAudio(player, homeFlag, path, createdBy, showPlayer, showPlayer ? -1 : 100);
}

void GameItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsView *v = pageView();
    // The view scrolls by hand only when no item accepts the press, so it is ignored here.
    if (v && v->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    if (v) {
        // The selection before the press, for the Ctrl toggle on release.
        notePressSelection();
        // itemMousePress stands first so that it runs for locked items too. If it returns false on
        // an unlocked item, the press stays with the page. If it returns true, or the item is
        // locked, the press goes on to the game.
        if (!itemMousePress(event) && !locked) {
            event->accept();
            return;
        }
    }
    mouseDoubleClickEvent(event);
}

void GameItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // The game gets a second press, never a double click: the proxy hands
    // an event on by its type, so a double click is made a press first.
    if (event->type() != QEvent::GraphicsSceneMouseDoubleClick) {
        // The base class is named explicitly: a virtual call would land in mousePressEvent of this
        // class, which calls back here without end.
        QGraphicsProxyWidget::mousePressEvent(event);
        event->accept();
        return;
    }
    QGraphicsSceneMouseEvent pressEvent(QEvent::GraphicsSceneMousePress);
    pressEvent.setWidget(event->widget());
    pressEvent.setPos(event->pos());
    pressEvent.setScenePos(event->scenePos());
    pressEvent.setScreenPos(event->screenPos());
    // The press positions are stored per button, so each has to be copied separately.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        pressEvent.setButtonDownPos(button, event->buttonDownPos(button));
        pressEvent.setButtonDownScenePos(button, event->buttonDownScenePos(button));
        pressEvent.setButtonDownScreenPos(button, event->buttonDownScreenPos(button));
    }
    pressEvent.setLastPos(event->lastPos());
    pressEvent.setLastScenePos(event->lastScenePos());
    pressEvent.setLastScreenPos(event->lastScreenPos());
    pressEvent.setButtons(event->buttons());
    pressEvent.setButton(event->button());
    pressEvent.setModifiers(event->modifiers());
    pressEvent.setSource(event->source());
    pressEvent.setFlags(event->flags());
    QGraphicsProxyWidget::mousePressEvent(&pressEvent);
    // The proxy saw only the copy, so the original event is still to be accepted.
    event->accept();
}

void GameItem::slot_convertToSymbol()
{
    if (!openTitle)
        return;
    // The row is read afresh, and the checks on id and type stop the conversion when it is gone or
    // no longer a game.
    FileItem row = VarnelFile::getItem(id);
    if (row.id != id || row.type != itemkind::game)
        return;
    // The game's box is noted now because the row is about to take the icon's 32 x 32. It is
    // written into the configuration file below, where it outlives the change.
    const int keptLeft = left;
    const int keptTop = top;
    const int keptWidth = width;
    const int keptHeight = height;
    row.width = 32;
    row.height = 32;
    row.prevImg = QStringLiteral("Y");
    // In a home copy the game's folder goes into it first; a failed copy
    // changes nothing.
    bool copied = false;
    QString copiedSource;
    if (titlecontext::homeMode != 0 && !row.home && !homeFlag) {
        QString error;
        if (!GameConversion::copyIntoHome(row.src, copiedSource, error)) {
            GameConversion::reportError(error);
            return;
        }
        copied = true;
        row.src = copiedSource;
    }
    if (titlecontext::homeMode != 0)
        row.home = true;
    // The members of this item change only after the row was stored, so a refused update leaves
    // the game on the page with its old source.
    if (!openTitle->updateItem(row))
        return;
    if (titlecontext::homeMode != 0) {
        home = true;
        homeFlag = true;
    }
    if (copied)
        src = copiedSource;
    // This has to follow the changes to home, homeFlag and src, since the path is built from them:
    // after a copy, the geometry goes into the copied file.
    GameConfigText::writeElementAttributes(GameConversion::configPath(home || homeFlag, src),
                                           QStringLiteral("geometry"),
                                           {{QStringLiteral("width"), QString::number(keptWidth)},
                                            {QStringLiteral("height"), QString::number(keptHeight)},
                                            {QStringLiteral("left"), QString::number(keptLeft)},
                                            {QStringLiteral("top"), QString::number(keptTop)}},
                                           true);
    // A hint of 0 or 1 passes on the known flag, so the icon need not ask for it again.
    auto *icon = new GameIconItem(pageView(), row, homeFlag ? 1 : 0);
    QGraphicsScene *target = scene();
    if (!target && appwindow::exists())
        target = shownpage::scene();
    if (target)
        target->addItem(icon);
    hide();
    // The slot belongs to this item and is reached from its own menu, so the deletion waits for
    // the event loop. Hiding it keeps game and icon from showing together until then.
    deleteLater();
}

// Empty on purpose of the base class: an item without an override simply has no configurator to
// run.
void GameItem::slot_configurator()
{
}

bool GameItem::runConfigurator(QDialog *dialog)
{
    if (!dialog || execDialog(dialog) != QDialog::Accepted)
        return false;
    configuratorAccepted();
    return true;
}

void GameItem::configuratorAccepted()
{
    // An item with an id of 0 or below, or with no title open, has nothing to touch.
    if (openTitle && id > 0)
        openTitle->touchItemFiles(id);
}

} // namespace vq

#include "moc_GameItem.cpp"
