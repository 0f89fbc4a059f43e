#ifndef VQ_GAME2ITEM_H
#define VQ_GAME2ITEM_H

#include "items/games/Game2Target.h"
#include "items/games/GameIconItem.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class QDir;
class QGraphicsItem;
class QGraphicsPixmapItem;
class QGraphicsScene;
class QXmlStreamReader;

namespace vq {

class AbstractAudioPlayer;
class Game2ItemMenu;
class GraphicsFileItem;
class GraphicsWebViewOpt;
class ItemProp;

// The page item of game 2 (a "game" row with game2_config.xml): a picture
// like a game icon that plays on the objects of the page itself. The first
// action starts a game; later actions deliver the answers. In find mode the
// task line names an object and the pupil clicks it (every asked object gets
// a click script for the game's length); in pick mode the game marks an
// object and the pupil picks its name from a list on the page. The game
// changes page items only in the scene and writes nothing to the title.
class Game2Item : public GameIconItem
{
    Q_OBJECT

public:
    Game2Item(QGraphicsView *view, const FileItem &row, int homeHint);
    ~Game2Item() override;

    void setSize(int width, int height) override;
    void addMenuEntries() override;
    void doAction(bool force) override;
    void updateToolTip() override;
    void applyProp(const FileItem &values, bool save) override;
    // The picture chosen in the property dialog; none while the row holds
    // the game's "Y" or "N".
    QString prevImg() const override;

    // The configurator of game 2 on an exercise folder, run modally; the
    // dialog's result.
    static int execConfigurator(const QDir &folder);
    // The property dialog of a game 2 row (item may be none): position,
    // size, layer and picture, saved on OK.
    static void editItemProp(FileItem &row, Game2Item *item);

    // The file the game reads (confined to its title folder; empty when its
    // source leaves it) and its exercise folder.
    QString configFilePath();
    QString exerciseFolder();
    void loadConfig();
    // The click script a target object gets: stores the value in the page
    // variable "game2value" and triggers the game item.
    static QString clickScript(const QString &value, int gameId);

    // --- what the file set (read-only views for the page and its tests)
    bool isPickMode() const { return pickMode; }
    QString headerText() const { return header; }
    QRect menuRect() const { return QRect(menuLeft, menuTop, menuWidth, 0); }
    QString menuFontFamily() const { return menuFont; }
    int menuFontSize() const { return menuFontPixels; }
    QColor menuTextColor() const { return menuInk; }
    QColor menuBackgroundColor() const { return menuPaper; }
    int finalSnapMark() const { return finalMark; }
    int scoreDelay() const { return scoreSeconds; }
    int correctSoundMark() const { return correctSound; }
    int wrongSoundMark() const { return wrongSound; }
    QRect answerMarkRect() const { return markRect; }
    const QList<Game2Target> &pool() const { return targetPool; }
    const QList<Game2Target> &fullList() const { return targets; }

    // --- the state of a game
    bool isRunning() const { return running; }
    bool isTurnOpen() const { return turnOpen; }
    int score() const { return rightAnswers; }
    Game2Target currentTarget() const { return asked; }
    GraphicsWebViewOpt *headerOverlay() const;
    Game2ItemMenu *pickList() const;
    QGraphicsPixmapItem *answerPicture() const;
    QGraphicsPixmapItem *scorePanel() const;
    QGraphicsItem *finalObject() const;
    QGraphicsItem *detailObject() const;
    QList<QGraphicsItem *> labelObjects() const;
    GraphicsFileItem *framedItem() const;
    int shownHighlight() const { return shownHighlightId; }
    AbstractAudioPlayer *audioPlayer() const;
    // The text of the score panel ("Skóre: N z M").
    QString scoreText() const { return scoreLine; }

public slots:
    void slot_configurator();
    void editProp();
    void slot_resetMark();
    void slot_resetAnswer();
    void slot_itemSelected(const QString &answer);
    void slot_clearScore();
    void slot_hideDetail();

private:
    static void storeChosenPicture(const ItemProp &prop, FileItem &row, Game2Item *item);
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    void readTarget(QXmlStreamReader &reader);
    void readHeader(QXmlStreamReader &reader);
    bool filesAtHome();

    void startGame();
    // Where the prompt goes: the configured place, moved off what it meets.
    QRect promptRect() const;
    void nextTurn();
    void markTarget(const Game2Target &target);
    void raiseTarget(const Game2Target &target, bool raise);
    void installScripts();
    void restoreScripts();
    void showAnswerMark(const QRect &area, const QPixmap &picture);
    void playSoundByMark(int snapMark);
    void hideSceneItem(QGraphicsItem *item);
    void endGame(bool showScore);
    // A scene item the game built or drew, while the page scene still holds
    // it (the scene may have deleted it when the page was left).
    bool onPage(const QGraphicsItem *item) const;
    QGraphicsScene *gameScene() const;
    QGraphicsItem *buildRowItem(int rowId);

    // --- the file's values
    bool pickMode = false;
    QString header;
    int headerLeft = 0;
    int headerTop = 0;
    int headerWidth = 0;
    QString headerFont;
    int headerFontPoints = 0;
    int menuLeft = 0;
    int menuTop = 0;
    int menuWidth = 0;
    QString menuFont;
    int menuFontPixels = 0;
    QColor menuInk = QColor(0, 0, 0);
    QColor menuPaper = QColor(255, 255, 255);
    int finalMark = -1;
    int scoreSeconds = 0;
    int correctSound = -1;
    int wrongSound = -1;
    QRect markRect = QRect(0, 0, 50, 50);
    QList<Game2Target> targetPool;
    QList<Game2Target> targets;

    // --- the game
    bool running = false;
    bool turnOpen = false;
    int rightAnswers = 0;
    Game2Target asked;
    QPointer<GraphicsWebViewOpt> overlay;
    QPointer<Game2ItemMenu> menuWidget;
    GraphicsFileItem *framed = nullptr;
    QGraphicsItem *framedDrawn = nullptr;
    int shownHighlightId = -1;
    QGraphicsPixmapItem *answerMark = nullptr;
    QGraphicsItem *finalItem = nullptr;
    QGraphicsPixmapItem *scoreBox = nullptr;
    QString scoreLine;
    QGraphicsItem *detailItem = nullptr;
    QList<QGraphicsItem *> shownLabels;
    QPointer<AbstractAudioPlayer> player;
    QPixmap rightPicture;
    QPixmap wrongPicture;

    QTimer markTimer;
    QTimer answerTimer;
    QTimer scoreTimer;
    QTimer detailTimer;
};

} // namespace vq

#endif
