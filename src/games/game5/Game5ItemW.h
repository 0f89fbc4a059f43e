/*
 * Keeps one game's levels, cards, sounds and timers in a single widget and hands them out through
 * const getters. Geometry flows one way: placeElements() positions the speaker, response picture
 * and continue button and leaves the remaining space as the card area, layoutCards() divides that
 * area into cells, and addCard() appends the cards. The area must therefore be up to date before
 * cards are laid out, an order relayout() keeps. The setters for style, alignment and boxes only
 * store their values, which show at the next card layout.
 */
#ifndef VQ_GAME5ITEMW_H
#define VQ_GAME5ITEMW_H

#include "games/game5/Game5Card.h"
#include "games/game5/Game5Choice.h"
#include "games/game5/Game5ItemSpeaker.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QXmlStreamReader;

namespace vq {

class Game5Item;

// Game 5, listen and choose: a press on the speaker starts a level; in
// "select" the player presses the card that matches the level's sound or
// hint picture, in "memory" the cards in the order their sounds played.
// The widget holds the game's state; its page item paints it.
class Game5ItemW : public QWidget
{
    Q_OBJECT

public:
    Game5ItemW(const QString &folder, Game5Item *gameItem);
    ~Game5ItemW() override;

    // Reads the configuration again and goes back before the first level.
    void restart();

    const Game5ItemSpeaker &speakerSymbol() const { return speaker; }
    bool isFinished() const { return finished; }
    bool isWaiting() const { return waiting; }
    QList<Game5Card> cardList() const { return cards; }
    QList<Game5Choice> choiceList() const { return choices; }
    Game5Choice currentChoice() const { return current; }
    QString gameMode() const { return mode; }
    QStringList queuedSounds() const { return soundQueue; }
    bool isQueueRunning() const { return memorySoundTimer.isActive(); }
    QRectF cardArea() const { return QRectF(areaLeft, areaTop, areaWidth, areaHeight); }
    QFont cardFont() const { return font; }

    QPixmap feedbackPixmap;
    QPixmap correctPixmap;
    QPixmap wrongPixmap;
    QPixmap finalPixmap;
    // The size is an input and the position a result: placeElements() moves this rectangle but
    // keeps its width and height.
    QRect responseRect;
    int iconSize = 0;
    QColor fontColor;
    QString iconAlign;
    bool showIcons = false;
    bool overlay = false;
    QPixmap hintPixmap;
    QString hintText;
    // Recomputed by placeElements() only while continuePixmap is set; with a null pixmap the old
    // value stays.
    QRect continueRect;
    QSize continueSize = QSize(-1, -1);
    QPixmap continuePixmap;

    // Layout, also for tests of it.
    void placeElements();
    void relayout();
    void layoutCards(const Game5Choice &choice);
    QRect cardBoxRect(const QRect &cell, const QSize &content) const;
    void fitFont(const QString &text, double limit);
    void setCardStyle(const QString &styleWord, const QString &alignWord) { style = styleWord; align = alignWord; }
    void setBoxes(const QList<Game5Box> &list) { boxes = list; }

public slots:
    void on_step();
    void on_feedbackEnd();
    void on_memorySound();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &parentName);
    void readGame(QXmlStreamReader &reader);
    void readGraphics(QXmlStreamReader &reader);
    void readSpeaker(QXmlStreamReader &reader);
    void readResponse(QXmlStreamReader &reader);
    void prepareChoices();
    void nextLevel();
    void presentLevel();
    bool checkAnswer(const Game5ChoiceItem &answer);
    void advance();
    void clearCards() { cards.clear(); }
    void addCard(const QRect &box, const Game5ChoiceItem &choiceItem, const QString &type, const QColor &colour,
                 const QString &backgroundName, const QString &iconName);
    QPixmap loadPicture(const QString &name) const;
    QString filePath(const QString &name) const;

    QString folder;
    // QPointer turns null when the item is destroyed, so test it before use, as fitFont() does.
    QPointer<Game5Item> gameItem;
    QString configPath;
    QList<Game5Choice> choices;
    Game5Choice current;
    QString mode;
    // Used twice by the layout: it shifts a short last row, and it places each box inside its
    // cell.
    QString align;
    QString style;
    // Rebuilt from empty by each layoutCards() call, so a reference to an element must not be kept
    // across a layout.
    QList<Game5Card> cards;
    QList<Game5ChoiceItem> memoryOrder;
    QStringList soundQueue;
    int memoryIndex = 0;
    Game5ItemSpeaker speaker;
    QTimer stepTimer;
    QTimer feedbackTimer;
    QString responseHAlign;
    QString responseVAlign;
    QTimer memorySoundTimer;
    // Shared by the cards of a level; fitFont() only ever shrinks it while they are added.
    QFont font;
    bool random = false;
    bool keepCards = false;
    bool started = false;
    bool waiting = false;
    int minAnswers = 0;
    bool finished = false;
    QList<Game5Box> boxes;
    // Written by placeElements() in widget coordinates and read by layoutCards(), which relies on
    // it being current.
    double areaLeft = 0;
    double areaTop = 0;
    double areaWidth = 0;
    double areaHeight = 0;
};

} // namespace vq

#endif
