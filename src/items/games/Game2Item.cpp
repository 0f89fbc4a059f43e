/*
 * Plays a quiz on the objects of a page, started from the game's icon: the player either clicks
 * the object asked for or picks the name of the marked one. startGame reads the file, shows the
 * prompt and opens the first turn; answers reach slot_itemSelected from click scripts through
 * doAction, or from the pick list. A right answer closes the turn, and the removal of its answer
 * mark opens the next, until the pool is empty and endGame shows the score. targetPool shrinks
 * from turn to turn while targets keeps the full list for the score and for restoring scripts.
 * Scene items held by plain pointers are looked up on the page before use, since they may be gone.
 */
#include "items/games/Game2Item.h"

#include "app/AppWindow.h"
#include "app/Prompts.h"
#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"
#include "games/game2/Game2Dialog.h"
#include "items/GraphicsWebViewOpt.h"
#include "items/WebViewText.h"
#include "items/games/Game2ItemMenu.h"
#include "items/games/GameConversion.h"
#include "items/games/GameItem.h"
#include "net/NetUtils.h"
#include "player/media/AbstractAudioPlayer.h"
#include "props/DialogGeometry.h"
#include "props/ItemProp.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "script/ScriptFunc.h"
#include "script/ScriptQuote.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitleContext.h"
#include "titledb/VarnelFile.h"
#include "util/Folders.h"
#include "util/ImageFunctions.h"
#include "util/ItemIcons.h"
#include "net/MirrorUtils.h"
#include "util/PathConfinement.h"
#include "util/TimeScale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMenu>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include <memory>

namespace vq {

namespace {

// The click scripts write this variable and doAction reads it, so both must use the same key.
const char game2ValueKey[] = "game2value";
const char game2Context[] = "vq::Game2Item";
// Stacking values on the page while a game runs.
const double game2RaisedZ = 75;
// A highlight lies just above its raised target, a detail above both, and the answer mark above
// them.
const double game2RaisedHighlightZ = 76;
const double game2DetailZ = 77;
const double game2OverlayZ = 907;
// Room between the prompt and an answer mark or the game's icon beside it;
// the printed text starts 4 pixels left of its place.
constexpr int game2PromptGap = 12;
constexpr int game2LeastPromptWidth = 200;

int game2Int(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toInt();
}

// An attribute that is absent or empty names no object.
int game2OptionalMark(const QXmlStreamAttributes &attributes, const char *name)
{
    // Unlike game2Int, which gives 0 for a missing attribute, this gives -1.
    const QStringRef text = attributes.value(QLatin1String(name));
    return text.isEmpty() ? -1 : text.toInt();
}

// Every page item of the scene that shows the row.
QList<GraphicsFileItem *> game2ItemsOfRow(QGraphicsScene *scene, int rowId)
{
    QList<GraphicsFileItem *> found;
    if (!scene || rowId < 0)
        return found;
    for (QGraphicsItem *item : scene->items()) {
        auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
        // A row can be on the page more than once, so the search goes on after a match. An item
        // that is drawn through another scene item is left out here.
        if (fileItem && fileItem->id == rowId && fileItem->graphicsItem() == item)
            found.append(fileItem);
    }
    return found;
}

} // namespace

Game2Item::Game2Item(QGraphicsView *view_, const FileItem &row, int homeHint_)
    : GameIconItem(view_, row, homeHint_),
      rightPicture(QStringLiteral(":/test/resources/images/right2.png")),
      wrongPicture(QStringLiteral(":/test/resources/images/wrong.png"))
{
    // The mark and answer timers repeat by default, so their slots stop them. The score timer gets
    // its time in endGame, from the game's file.
    markTimer.setInterval(scaledMs(1000));
    answerTimer.setInterval(scaledMs(4000));
    scoreTimer.setSingleShot(true);
    detailTimer.setInterval(scaledMs(3000));
    detailTimer.setSingleShot(true);
    connect(&markTimer, &QTimer::timeout, this, &Game2Item::slot_resetMark);
    connect(&answerTimer, &QTimer::timeout, this, &Game2Item::slot_resetAnswer);
    connect(&scoreTimer, &QTimer::timeout, this, &Game2Item::slot_clearScore);
    connect(&detailTimer, &QTimer::timeout, this, &Game2Item::slot_hideDetail);
}

Game2Item::~Game2Item()
{
    // The timers stop first so that none fires into a half-destroyed item. endGame puts back
    // scripts and layers but leaves the answer mark and the labels, which are handled after it.
    // The mark is deleted directly, as slot_resetAnswer could open a turn.
    markTimer.stop();
    answerTimer.stop();
    scoreTimer.stop();
    detailTimer.stop();
    endGame(false);
    // What the last game left on the page goes with the item.
    if (onPage(answerMark))
        delete answerMark;
    answerMark = nullptr;
    slot_clearScore();
    delete player.data();
}

void Game2Item::setSize(int w, int h)
{
    GameIconItem::setSize(w, h);
}

void Game2Item::updateToolTip()
{
    GameIconItem::updateToolTip();
}

void Game2Item::applyProp(const FileItem &values, bool save)
{
    GameIconItem::applyProp(values, save);
}

QString Game2Item::prevImg() const
{
    // A stored Y or N is a flag and not a picture's name, so it counts as no picture.
    const QString stored = FileItem::prevImg;
    if (stored == QLatin1String("Y") || stored == QLatin1String("N"))
        return QString();
    return stored;
}

void Game2Item::addMenuEntries()
{
    menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    menu->addSeparator();
    menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

// --- the file

bool Game2Item::filesAtHome()
{
    return resolveHome();
}

QString Game2Item::configFilePath()
{
    return GameConversion::configPath(filesAtHome(), src);
}

QString Game2Item::exerciseFolder()
{
    const QString path = configFilePath();
    // An empty result tells slot_configurator that there is nothing to edit.
    return path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
}

void Game2Item::loadConfig()
{
    const QString path = configFilePath();
    QFile file(path);
    // A file nested deeper than the recursive reader may go is refused too.
    if (!openGameConfig(file, !path.isEmpty()))
        return;
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
    // nextTurn takes targets out of the pool, so the full list is copied now. If the file cannot
    // be opened, both lists stay as they are.
    targets = targetPool;
}

void Game2Item::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    // Each call reads one container up to its end tag, and endName tells which container that is.
    // An element counts just in its proper place: items inside game, item inside items. Anything
    // else is skipped with its contents. A reader error makes atEnd true, which ends the nested
    // calls as well.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.atEnd())
            break;
        if (reader.isEndElement() && reader.name() == endName)
            break;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        const bool inGame = endName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            pickMode = attributes.value(QLatin1String("type")) == QLatin1String("pick");
            readConfig(reader, name);
        } else if (name == QLatin1String("items") && inGame) {
            // A second items block replaces the targets of the first.
            targetPool.clear();
            readConfig(reader, name);
        } else if (name == QLatin1String("item") && endName == QLatin1String("items")) {
            // The attributes are read while the reader still stands on the start tag; skipping
            // first would lose them.
            readTarget(reader);
            skipToEndElement(reader, name, game2Context);
        } else if (name == QLatin1String("header") && inGame) {
            headerLeft = game2Int(attributes, "left");
            headerTop = game2Int(attributes, "top");
            headerWidth = game2Int(attributes, "width");
            headerFont = attributes.value(QLatin1String("font")).toString();
            headerFontPoints = game2Int(attributes, "font_size");
            // readElementText already moves to the end tag, so no skip follows here.
            readHeader(reader);
        } else if (name == QLatin1String("icon") && inGame) {
            // The end tag of icon is passed over by the loop, being neither a start tag nor the
            // end of the container.
            markRect = QRect(game2Int(attributes, "left"), game2Int(attributes, "top"),
                             game2Int(attributes, "width"), game2Int(attributes, "height"));
        } else if (name == QLatin1String("menu") && inGame) {
            menuLeft = game2Int(attributes, "left");
            menuTop = game2Int(attributes, "top");
            menuWidth = game2Int(attributes, "width");
            menuFont = attributes.value(QLatin1String("font")).toString();
            menuFontPixels = game2Int(attributes, "font_size");
            menuInk.setNamedColor(attributes.value(QLatin1String("color")).toString());
            menuPaper.setNamedColor(attributes.value(QLatin1String("background_color")).toString());
            skipToEndElement(reader, name, game2Context);
        } else if (name == QLatin1String("final_item") && inGame) {
            finalMark = game2Int(attributes, "snap_mark");
            scoreSeconds = game2Int(attributes, "delay");
            skipToEndElement(reader, name, game2Context);
        } else if (name == QLatin1String("sounds") && inGame) {
            correctSound = game2Int(attributes, "correct");
            wrongSound = game2Int(attributes, "wrong");
            skipToEndElement(reader, name, game2Context);
        } else {
            skipToEndElement(reader, name, game2Context);
        }
    }
}

void Game2Item::readHeader(QXmlStreamReader &reader)
{
    // A child element in the header raises a reader error, and the rest of the file is then not
    // read.
    QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    text.remove(QLatin1Char('\n'));
    header = text;
}

void Game2Item::readTarget(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const int snapMark = game2Int(attributes, "snap_mark");
    Game2Target target;
    target.moveLayer = attributes.value(QLatin1String("move_layer")) == QLatin1String("true");
    target.value = attributes.value(QLatin1String("value")).toString();
    const int highlight = game2OptionalMark(attributes, "highlight");
    if (!openTitle)
        return;
    const FileItem found = openTitle->getItemBySnapMark(snapMark);
    const int detail = game2OptionalMark(attributes, "detail");
    const int label = game2OptionalMark(attributes, "label");
    // A target needs a positive mark that leads to an item; otherwise it is dropped and is neither
    // asked nor counted in the score.
    if (found.id == -1 || snapMark <= 0)
        return;
    target.itemId = found.id;
    // The row's own script and layer are kept, so that restoreScripts and raiseTarget can put them
    // back after the game has changed them.
    target.script = found.script;
    target.layer = found.layer;
    if (highlight != -1) {
        const FileItem shown = openTitle->getItemBySnapMark(highlight);
        // A highlight mark without an item leaves -1 here, and markTarget then draws a frame
        // instead.
        target.highlightId = shown.id;
        target.highlightLayer = shown.id == -1 ? 0 : shown.layer;
    }
    if (detail != -1)
        target.detailId = openTitle->getItemBySnapMark(detail).id;
    if (label != -1)
        target.labelId = openTitle->getItemBySnapMark(label).id;
    targetPool.append(target);
}

QString Game2Item::clickScript(const QString &value, int gameId)
{
    // The value comes from the file: as a quoted literal it can only ever be
    // the variable's text.
    return QStringLiteral("q.set(\"%1\",").arg(QLatin1String(game2ValueKey)) + jsQuote(value)
           + QStringLiteral(");\nq.action(%1);").arg(gameId);
}

// --- the play

QGraphicsScene *Game2Item::gameScene() const
{
    // An icon that is in no scene works on the shown page instead.
    if (QGraphicsScene *own = scene())
        return own;
    return shownpage::scene();
}

bool Game2Item::onPage(const QGraphicsItem *item) const
{
    if (!item)
        return false;
    // Without a page the answer is no, so callers drop the pointer without touching the item.
    QGraphicsScene *page = gameScene();
    // Only addresses are compared: the item may be gone with its page.
    return page && page->items().contains(const_cast<QGraphicsItem *>(item));
}

GraphicsWebViewOpt *Game2Item::headerOverlay() const
{
    return overlay.data();
}

Game2ItemMenu *Game2Item::pickList() const
{
    return menuWidget.data();
}

QGraphicsPixmapItem *Game2Item::answerPicture() const
{
    return onPage(answerMark) ? answerMark : nullptr;
}

QGraphicsPixmapItem *Game2Item::scorePanel() const
{
    return onPage(scoreBox) ? scoreBox : nullptr;
}

QGraphicsItem *Game2Item::finalObject() const
{
    return onPage(finalItem) ? finalItem : nullptr;
}

QGraphicsItem *Game2Item::detailObject() const
{
    return onPage(detailItem) ? detailItem : nullptr;
}

QList<QGraphicsItem *> Game2Item::labelObjects() const
{
    QList<QGraphicsItem *> shown;
    for (QGraphicsItem *label : shownLabels)
        if (onPage(label))
            shown.append(label);
    return shown;
}

GraphicsFileItem *Game2Item::framedItem() const
{
    // Its scene item is compared first: the framed item may be gone.
    return framed && onPage(framedDrawn) ? framed : nullptr;
}

AbstractAudioPlayer *Game2Item::audioPlayer() const
{
    return player.data();
}

void Game2Item::doAction(bool force)
{
    if (isDeactivated() && !force)
        return;
    // The first action starts the game. During the game the click scripts come back through here,
    // after they have stored the clicked object's value in the variable.
    if (running)
        slot_itemSelected(ScriptFunc(id).get(QLatin1String(game2ValueKey)));
    else
        startGame();
}

void Game2Item::startGame()
{
    running = true;
    // The score, final object and labels of the previous game may still be on the page.
    slot_clearScore();
    // The file is read before the prompt is placed, because the place depends on the header, its
    // font and the targets' values.
    loadConfig();
    const QRect prompt = promptRect();
    overlay = ScriptFunc(id).printText(prompt.left(), prompt.top(), prompt.width(), header, QStringLiteral("#FF000000"),
                                       headerFontPoints, headerFont, false, false);
    if (pickMode) {
        auto *list = new Game2ItemMenu(menuLeft, menuTop, menuWidth, menuFont, menuFontPixels, menuInk, menuPaper,
                                       this);
        // The list holds the values of the full set in the file's order, so the remaining names do
        // not give away which were asked. A click arrives as a signal, without the variable.
        for (const Game2Target &target : targets)
            list->addEntry(target.value);
        menuWidget = list;
        if (QGraphicsScene *page = gameScene())
            page->addWidget(list);
        connect(list, &Game2ItemMenu::signal_clicked, this, &Game2Item::slot_itemSelected);
    }
    nextTurn();
    installScripts();
}

QRect Game2Item::promptRect() const
{
    QFont font(headerFont);
    if (headerFontPoints > 0)
        font.setPointSize(headerFontPoints);
    // As high as the longest of its texts wraps at its width, with the
    // printed text's margins.
    const QFontMetrics metrics(font);
    // The prompt's text changes with each turn but its box does not, so the height is taken from
    // the tallest of the header and the prompts of the targets.
    QStringList texts = {header};
    for (const Game2Target &target : targets)
        texts.append(tr("Najdi a kliknutím označ") + QStringLiteral(": ") + target.value);
    int height = metrics.height();
    for (const QString &text : texts)
        height = qMax(height, metrics.boundingRect(QRect(0, 0, qMax(headerWidth, 1), 100000), Qt::TextWordWrap, text)
                                  .height());
    const QRect line(headerLeft, headerTop, headerWidth, height + 8);
    QRect prompt = line;
    const QList<QRect> inTheWay = {markRect, sceneBoundingRect().toAlignedRect()};
    // The answer marks and the game's own icon stay visible: a prompt that
    // would start over one of them starts beside it, keeping its right edge.
    for (int pass = 0; pass < inTheWay.size(); ++pass) {
        for (const QRect &obstacle : inTheWay) {
            if (obstacle.isEmpty() || !prompt.intersects(obstacle))
                continue;
            // An icon from 90 to 139 moves a prompt that spans 100 to 399 to a left edge of 139 +
            // 1 + 12 = 152, with the right edge still at 399. If the line ended at 199, the right
            // edge would move to 352 so that the text keeps room.
            const int left = obstacle.right() + 1 + game2PromptGap;
            prompt.setLeft(left);
            prompt.setRight(qMax(line.right(), left + game2LeastPromptWidth));
        }
    }
    return prompt;
}

void Game2Item::nextTurn()
{
    // Resetting the variable keeps the last answer from counting again: an action without a new
    // click reads NULL, which slot_itemSelected ignores.
    ScriptFunc(id).set(QLatin1String(game2ValueKey), QStringLiteral("NULL"));
    if (targetPool.isEmpty()) {
        // An empty pool with known targets means that each has been asked, so the game ends with
        // its score.
        if (!targets.isEmpty())
            endGame(true);
        return;
    }
    // The previous target goes back to its own layer before another one is raised, or it could
    // cover the new one.
    if (asked.itemId != -1)
        raiseTarget(asked, false);
    // The bound is exclusive: five targets give 0 to 4. The chosen one is copied to asked and
    // removed below, so it is not drawn twice in a game.
    const int index = QRandomGenerator::global()->bounded(targetPool.size());
    asked = targetPool.at(index);
    raiseTarget(asked, true);
    // In pick mode the marked object is the question and the list holds the answers. Otherwise the
    // prompt names the value and the player looks for the object.
    if (pickMode)
        markTarget(asked);
    else if (overlay)
        setWebViewText(overlay, tr("Najdi a kliknutím označ") + QStringLiteral(": ") + asked.value);
    targetPool.removeAt(index);
    turnOpen = true;
}

void Game2Item::raiseTarget(const Game2Target &target, bool raise)
{
    // Just the raising depends on moveLayer. Lowering writes the stored layer, which for a target
    // that was not raised is the one from its row.
    if (raise && !target.moveLayer)
        return;
    QGraphicsScene *page = gameScene();
    for (GraphicsFileItem *item : game2ItemsOfRow(page, target.itemId))
        item->graphicsItem()->setZValue(raise ? game2RaisedZ : target.layer);
    // Without a highlight the id is -1, for which the search finds nothing.
    for (GraphicsFileItem *item : game2ItemsOfRow(page, target.highlightId))
        item->graphicsItem()->setZValue(raise ? game2RaisedHighlightZ : target.highlightLayer);
}

void Game2Item::markTarget(const Game2Target &target)
{
    // One mark is shown at a time, so the previous highlight or frame goes first.
    slot_resetMark();
    if (target.highlightId != -1) {
        ScriptFunc(id).show(target.highlightId);
        shownHighlightId = target.highlightId;
    } else if (QGraphicsScene *page = gameScene()) {
        // The items come topmost first and the search stops at the first match, so of several
        // items of the row the uppermost gets the frame.
        for (QGraphicsItem *item : page->items(Qt::DescendingOrder)) {
            auto *fileItem = dynamic_cast<GraphicsFileItem *>(item);
            if (fileItem && fileItem->id == target.itemId && fileItem->graphicsItem() == item) {
                fileItem->showOverstrikeFrame(5, true);
                framed = fileItem;
                framedDrawn = item;
                break;
            }
        }
    }
    // In pick mode the mark is the question and stays until the next mark or the end of the game.
    // Otherwise it is a hint that goes after a scaled second.
    if (!pickMode)
        markTimer.start(scaledMs(1000));
}

void Game2Item::slot_resetMark()
{
    if (shownHighlightId != -1) {
        // The destructor also gets here through endGame, possibly when the window no longer
        // exists; the script call is then left out.
        if (appwindow::exists())
            ScriptFunc(id).hide(shownHighlightId);
        shownHighlightId = -1;
    }
    if (GraphicsFileItem *item = framedItem())
        item->removeOverstrikeFrame();
    framed = nullptr;
    framedDrawn = nullptr;
    markTimer.stop();
}

void Game2Item::installScripts()
{
    // Pick mode takes its answers from the list, so the objects keep their own scripts.
    if (pickMode)
        return;
    QGraphicsScene *page = gameScene();
    for (const Game2Target &target : targets) {
        // For the value cat and game 7 the script stores cat in the variable and then calls
        // q.action(7). The order matters, because doAction reads the variable.
        const QString click = clickScript(target.value, id);
        for (GraphicsFileItem *item : game2ItemsOfRow(page, target.itemId))
            item->script = click;
    }
}

void Game2Item::restoreScripts()
{
    if (pickMode)
        return;
    QGraphicsScene *page = gameScene();
    // This walks the full list, so it must run before endGame clears it.
    for (const Game2Target &target : targets)
        for (GraphicsFileItem *item : game2ItemsOfRow(page, target.itemId))
            item->script = target.script;
}

QGraphicsItem *Game2Item::buildRowItem(int rowId)
{
    QGraphicsScene *page = gameScene();
    if (!openTitle || !page || rowId < 0)
        return nullptr;
    const FileItem row = VarnelFile::getItem(rowId);
    // A row that is not found comes back with another id, and nothing is built from it.
    if (row.id != rowId)
        return nullptr;
    return openTitle->createSceneItem(page, row);
}

void Game2Item::slot_itemSelected(const QString &answer)
{
    // After a right answer the turn is closed, so further clicks are ignored until the next one
    // opens. An empty value or NULL means that nothing was chosen.
    if (!turnOpen || answer.isEmpty() || answer == QLatin1String("NULL"))
        return;
    if (answer == asked.value) {
        ++rightAnswers;
        playSoundByMark(correctSound);
        markTarget(asked);
        // The turn must still be open here: showAnswerMark first calls slot_resetAnswer, which
        // would go on to the next target if the turn were already closed.
        showAnswerMark(markRect, rightPicture);
        if (asked.detailId != -1) {
            slot_hideDetail();
            if (QGraphicsItem *detail = buildRowItem(asked.detailId)) {
                detail->setVisible(true);
                detail->setZValue(game2DetailZ);
                detailItem = detail;
                detailTimer.start(scaledMs(3000));
            }
        }
        if (asked.labelId != -1) {
            if (QGraphicsItem *label = buildRowItem(asked.labelId)) {
                label->setVisible(true);
                // Labels stay on the page from turn to turn and are hidden by slot_clearScore,
                // while the detail goes after its own timer.
                shownLabels.append(label);
            }
        }
        // Closing the turn lets the answer timer move the game on: when it removes the mark after
        // four scaled seconds, slot_resetAnswer calls nextTurn.
        turnOpen = false;
        return;
    }
    // A wrong answer leaves the turn open and the score unchanged, so the player can try again.
    // Outside pick mode the right object is marked briefly as help.
    playSoundByMark(wrongSound);
    if (!pickMode)
        markTarget(asked);
    showAnswerMark(markRect, wrongPicture);
}

void Game2Item::showAnswerMark(const QRect &area, const QPixmap &picture)
{
    slot_resetAnswer();
    QGraphicsScene *page = gameScene();
    if (!page)
        return;
    // Without a usable area the picture keeps its own size. Otherwise it fits inside with its
    // proportions: a square picture in 40 x 60 becomes 40 x 40.
    const QPixmap scaled = picture.isNull() || area.width() <= 0 || area.height() <= 0
                               ? picture
                               : scalePixmap(picture, area.width(), area.height(), Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation);
    answerMark = page->addPixmap(scaled);
    answerMark->setPos(area.left(), area.top());
    answerMark->setZValue(game2OverlayZ);
    answerTimer.start(scaledMs(4000));
}

void Game2Item::slot_resetAnswer()
{
    if (onPage(answerMark))
        delete answerMark;
    answerMark = nullptr;
    answerTimer.stop();
    // The game moves on just after a right answer. After a wrong one the turn is still open, and
    // after endGame running is false, so then the mark simply goes.
    if (!turnOpen && running)
        nextTurn();
}

void Game2Item::playSoundByMark(int snapMark)
{
    // A mark of 0, also the result of a missing attribute, means no sound.
    if (snapMark == 0 || !openTitle)
        return;
    const FileItem row = openTitle->getItemBySnapMark(snapMark);
    if (row.id == -1 || row.type != itemkind::audio)
        return;
    MirrorUtils::playAudio(player, row.home, row.src, row.createdBy, false, 100);
}

void Game2Item::hideSceneItem(QGraphicsItem *item)
{
    if (onPage(item))
        item->setVisible(false);
}

void Game2Item::endGame(bool showScore)
{
    delete overlay.data();
    overlay = nullptr;
    // The final object of an earlier game is hidden before this end may show its own.
    hideSceneItem(finalItem);
    finalItem = nullptr;
    if (onPage(scoreBox))
        delete scoreBox;
    scoreBox = nullptr;
    scoreLine.clear();
    slot_hideDetail();
    if (showScore) {
        if (finalMark > 0 && openTitle) {
            const FileItem row = openTitle->getItemBySnapMark(finalMark);
            if (QGraphicsItem *shown = buildRowItem(row.id)) {
                shown->setVisible(true);
                finalItem = shown;
            }
        }
        ScriptFunc api(id);
        scoreBox = api.drawRect(225, 288, 350, 40, QStringLiteral("#A0000000"), QStringLiteral("#A0ffffff"), 0, 0,
                                false);
        // The counts are read before they are reset below. Three right answers out of five targets
        // give "Skóre: 3 z 5".
        scoreLine = tr("Skóre: ") + QString::number(rightAnswers) + QStringLiteral(" z ")
                    + QString::number(targets.size());
        if (GraphicsWebViewOpt *text =
                api.printText(0, 0, 350, scoreLine, QStringLiteral("#ff000000"), 24, QStringLiteral("sans"), false,
                              false)) {
            // As a child of the panel the text moves with it and is deleted with it. Without a
            // panel nothing would remove the text later, so it is deleted at once.
            if (scoreBox)
                text->setParentItem(scoreBox);
            else
                delete text;
        }
        // The file gives seconds and the timer takes milliseconds: 5 becomes 5000 before scaling.
        scoreTimer.start(scaledMs(scoreSeconds * 1000));
    }
    if (pickMode) {
        slot_resetMark();
        // Its proxy on the page goes with it.
        if (menuWidget)
            menuWidget->deleteLater();
        menuWidget = nullptr;
    } else {
        slot_resetMark();
    }
    // From here a late answer timer removes its mark without opening a turn.
    running = false;
    turnOpen = false;
    rightAnswers = 0;
    // The last target is lowered while asked still knows its layers, and the scripts are put back
    // while targets still lists them. Clearing either first would leave the page changed.
    if (asked.itemId != -1)
        raiseTarget(asked, false);
    asked = Game2Target();
    restoreScripts();
    targetPool.clear();
    targets.clear();
}

void Game2Item::slot_clearScore()
{
    if (onPage(scoreBox))
        delete scoreBox;
    scoreBox = nullptr;
    scoreLine.clear();
    hideSceneItem(finalItem);
    finalItem = nullptr;
    scoreTimer.stop();
    // Going backwards keeps the remaining indexes valid while entries are removed.
    for (int i = shownLabels.size() - 1; i >= 0; --i) {
        hideSceneItem(shownLabels.at(i));
        shownLabels.removeAt(i);
    }
}

void Game2Item::slot_hideDetail()
{
    hideSceneItem(detailItem);
    detailItem = nullptr;
}

// --- editing

void Game2Item::slot_configurator()
{
    // Ending the game first gives the objects their scripts and layers back, and the next start
    // reads the edited file.
    endGame(false);
    const QString folder = exerciseFolder();
    if (!folder.isEmpty())
        execConfigurator(QDir(folder));
}

int Game2Item::execConfigurator(const QDir &folder)
{
    Game2Dialog dialog(folder, appwindow::widget());
    dialog.loadConfig();
    return prompts::runDialog(&dialog);
}

void Game2Item::editProp()
{
    FileItem row = VarnelFile::getItem(id);
    // If the row is no longer stored, another id comes back and no dialog is opened.
    if (row.id != id)
        return;
    editItemProp(row, this);
}

void Game2Item::storeChosenPicture(const ItemProp &prop, FileItem &row, Game2Item *item)
{
    QString stored;
    QString full;
    const int picture = prop.prevImg(stored, full);
    // A picture code of 0 leaves the row as it is.
    if (picture == 0 || !openTitle)
        return;
    // In this case a row still marked as the title's moves to home. Its files are copied first if
    // they are the title folder's own: a homeHint of 0 says so, 1 says that they are at home
    // already, and without a hint the web file check decides.
    if (picture < 0 && titlecontext::homeMode != 0 && !row.home) {
        bool titleOwnFiles;
        if (item && item->homeHint >= 0)
            titleOwnFiles = item->homeHint == 0;
        else
            titleOwnFiles = !NetUtils::isWebFileMissing(row.src, row.createdBy);
        if (titleOwnFiles) {
            QString source;
            QString error;
            // A copy that fails leaves the row's source, home flag and
            // picture as they were: its files are still the title folder's.
            if (!GameConversion::copyIntoHome(row.src, source, error)) {
                GameConversion::reportError(error);
                return;
            }
            // The row in memory and the item follow after the new source has been stored, so a
            // failed write leaves both as they were.
            if (!openTitle->setItemSrc(row.id, true, source))
                return;
            row.src = source;
            if (item) {
                item->src = source;
                item->homeHint = 1;
            }
        }
        row.home = true;
    }
    row.prevImg = stored;
    openTitle->setItemPrevImg(row.id, row.home, stored);
    if (!item)
        return;
    item->home = row.home;
    // The field is named with its class because this class has a method of the same name.
    item->FileItem::prevImg = stored;
    if (!full.isEmpty())
        item->setImage(QImage(full));
    else if (QPixmap *script = iconScript())
        item->setImage(script->toImage());
}

void Game2Item::editItemProp(FileItem &row, Game2Item *item)
{
    std::unique_ptr<ItemProp> prop(new ItemProp(row.id, QString(), nullptr, QString()));
    showGeometry(*prop, row);
    prop->setName(row.name);
    prop->setPrevImg(row.home, row.prevImg, row.createdBy);
    prop->setNameVisible(true);
    // An item that must not be moved gets no position fields to edit.
    if (row.ignoreMove)
        prop->disablePos();
    // Without a page item the dialog is run by the application, and just the row is changed.
    const int result = item ? item->execDialog(prop.get()) : prompts::runDialog(prop.get());
    if (result != QDialog::Accepted)
        return;
    takeGeometry(*prop, row);
    row.name = prop->name();

    // The picture comes before the final apply because it can change the row's source and home
    // flag, which applyItemProp then receives with the new name and geometry.
    storeChosenPicture(*prop, row, item);
    GameIconItem::applyItemProp(row, item, true);
}

} // namespace vq

#include "moc_Game2Item.cpp"
