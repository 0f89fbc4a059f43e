/*
 * Keeps the state of one game, which the file reading, the layout, the turns and the painting
 * share. loadConfig() fills the settings and choices and ends in layoutBoard(), which sizes the
 * cells, puts the caterpillar on its start and calls newTurn(). The game then waits until
 * startAtSpeed() passes the step interval on. From there steer() turns the caterpillar, which
 * calls back through collided() and eat() and reads the board through the getters.
 */
#ifndef VQ_GAME1ITEMW_H
#define VQ_GAME1ITEMW_H

#include "games/game1/Game1Choice.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>
#include <QWidget>

// Declared outside vq because these types live in the global namespace; inside it they would name
// different classes.
class GameControllerArrows;
class QPushButton;
class QTimer;
class QXmlStreamReader;

namespace vq {

class Game1BoardItem;
class Game1Item;
class Game1ItemHead;
class Game1Segment;

// The widget that plays game 1, the caterpillar: its start screen with the
// speed buttons, the board laid out in square cells, the input from keys,
// mouse and the arrow pad, and the turns (the parts of a word or a picture
// series to eat in order). It paints nothing itself: its page item paints
// it from the state read here.
class Game1ItemW : public QWidget
{
    Q_OBJECT

public:
    // item may be null (a widget on its own plays without sounds, header
    // strip or pictures of the title).
    Game1ItemW(const QString &folder, Game1Item *item);
    ~Game1ItemW() override;

    // --- the file (Game1ItemWFile.cpp)
    void loadConfig();
    // Reads up to the end tag of parentName and calls itself for nested elements; an empty name
    // reads the whole document.
    void readElement(QXmlStreamReader &reader, const QString &parentName);
    // Builds the text of a choice from its parts, so it has to run after all of them are read.
    static void joinChoiceParts(Game1Choice *choice);
    void reloadConfig();

    // --- start screen, speed and board
    void applySpeed();
    // Besides measuring, it moves the caterpillar to its start and begins a new turn, so calling
    // it interrupts a running game.
    void layoutBoard();
    void layoutCells(int availW, int availH);
    // The guarded way to layoutBoard(): does nothing for an empty widget or a size already laid
    // out.
    void relayout();
    void placeButtons();
    void setButtonsVisible(bool on);
    void setButtonsEnabled(bool on);
    void startAtSpeed(int n);

    // --- turns (Game1ItemWTurns.cpp)
    void newTurn();
    void placePart(int index);
    Game1BoardItem *placeItem(const QString &type, const QString &value);
    void fitTextFont();
    int wordLength(int start) const;
    void eat(Game1BoardItem *item, Game1Segment *segment);
    void collided();
    void turnWon();
    void turnLost();
    void clearBoard();
    void playSound(const QString &name);
    // Whether the board's free cells hold every part of the choice that is
    // placed (its blanks are not).
    bool choiceFits(const Game1Choice &choice) const;
    int freeCellCount() const;
    static bool isBlankPart(const Game1Choice &choice, int index);
    static int placedParts(const Game1Choice &choice);

    // --- state read by the caterpillar, the painting and the tests
    bool isWaitingForStart() const { return waitingForStart; }
    QString menuHeader() const { return menuHeaderText; }
    bool hasSpeedMenu() const { return speedMenu; }
    Game1ItemHead *head() const { return caterpillar; }
    // Built from two corner points that both belong to the board, so right() and bottom() are its
    // last pixels, one less than left or top plus the size.
    QRect boardRect() const { return QRect(QPoint(boardLeft, boardTop), QPoint(boardRight, boardBottom)); }
    const Game1Choice *currentChoice() const;
    QList<QPixmap> headerPixmaps() const { return headerPictures; }
    QList<Game1BoardItem *> boardItems() const { return board; }
    QPixmap finalPixmap() const { return finalPicture; }
    QString finalText() const { return finalMessage; }
    GameControllerArrows *arrowPad() const { return arrows; }
    QPushButton *speedButton(int n) const;
    QList<QPixmap> eatenPictures() const { return eaten; }
    const QList<Game1Choice> &choiceList() const { return choices; }
    int expectedPart() const { return partIndex; }
    // Milliseconds for speeds 1 to 3, and 0 for any other number.
    int stepIntervalFor(int speed) const;
    int customStepInterval() const { return customInterval; }
    int selected() const { return selectedSpeed; }
    bool isWordMode() const { return wordMode; }
    bool isInOrder() const { return inOrder; }
    int configVersion() const { return version; }
    int gridColumns() const { return columns; }
    int gridRows() const { return rows; }
    QSize cellSize() const { return QSize(cellWidth, cellHeight); }
    QColor boardTextColour() const { return textColour; }
    QString hintKind() const { return hintType; }
    int hintSeconds() const { return hintDelay; }
    QTimer *restartTimerObject() const { return restartTimer; }
    QTimer *hintTimerObject() const { return hintTimer; }
    QString configFile() const { return configPath; }
    int initialBodyLength() const { return initialLength; }
    // The caterpillar's start in pixels from the board's top left corner.
    QPoint startOffset() const { return QPoint(left, top); }

public slots:
    void slot_restart();
    void slot_playHint();
    void slot_leftArrow();
    void slot_rightArrow();
    void slot_upArrow();
    void slot_downArrow();
    void on_btnSpd0_clicked();
    void on_btnSpd1_clicked();
    void on_btnSpd2_clicked();
    void on_btnSpd3_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void steer(int dx, int dy);
    void createButtons();
    QPushButton *makeButton(const QString &text, const char *slot);
    void readGame(QXmlStreamReader &reader);
    void readWorm(QXmlStreamReader &reader);
    void readHeader(QXmlStreamReader &reader);
    void readPart(QXmlStreamReader &reader);
    void passBlanks();
    int headCell() const;
    QList<int> cellNeighbours(int cell) const;
    bool leavesPartsReachable(QVector<bool> items, int cell, bool last) const;
    QString filePath(const QString &name) const;
    QPixmap loadPicture(const QString &name) const;

    // While this is set, keys, clicks and the arrow pad do not steer.
    bool waitingForStart = true;
    QPushButton *btnSpd0 = nullptr;
    // These three exist only with a speed menu and are null otherwise.
    QPushButton *btnSpd1 = nullptr;
    QPushButton *btnSpd2 = nullptr;
    QPushButton *btnSpd3 = nullptr;
    bool speedMenu = false;
    QString menuHeaderText;
    // The step interval in milliseconds when there is no speed menu; 0 means one step for each
    // steering input.
    int customInterval = 0;
    int speed1 = 0;
    int speed2 = 0;
    int speed3 = 0;
    int selectedSpeed = 0;
    QList<Game1Choice> choices;
    // An index into choices; -1, like any index out of range, makes currentChoice() return null.
    int currentIndex = -1;
    QList<QPixmap> headerPictures;
    int choiceNumber = 0;
    int partIndex = 0;
    QList<Game1BoardItem *> board;
    int left = 0;
    int top = 0;
    QString winPicture;
    QString winText;
    QString lossPicture;
    QString lossText;
    QPixmap finalPicture;
    QString finalMessage;
    QTimer *restartTimer = nullptr;
    int hintDelay = 0;
    QString hintType;
    QTimer *hintTimer = nullptr;
    // May be null, so each use is guarded.
    Game1Item *item = nullptr;
    Game1ItemHead *caterpillar = nullptr;
    QList<QPixmap> eaten;
    QString correctSound;
    QString wrongSound;
    QString collisionSound;
    // Declared before folder and therefore initialised first: its initialiser must use the
    // constructor's parameter and not the member.
    QString configPath;
    QString folder;
    bool inOrder = false;
    // The body length from the file, without the tail.
    int initialLength = 0;
    bool wordMode = false;
    bool showGrid = false;
    // Edges in widget pixels, all four inside the board; layoutBoard() sets them.
    int boardLeft = 0;
    int boardTop = 0;
    int boardRight = 0;
    int boardBottom = 0;
    // The stored window size and, below, the segment size. Both serve only files up to version 1,
    // where layoutBoard() works out columns and rows from them.
    int geometryWidth = 0;
    int geometryHeight = 0;
    int segmentWidth = 0;
    int segmentHeight = 0;
    // The grid in cells. Read directly from newer files; 0 leaves the cells unmeasured.
    int columns = 0;
    int rows = 0;
    int cellWidth = 0;
    int cellHeight = 0;
    QColor textColour;
    QFont textFont;
    GameControllerArrows *arrows = nullptr;
    // Stays 0 for a file that names no version, which is then read in the older layout.
    int version = 0;
    // The size relayout() last worked for; loadConfig() lays out without setting it.
    QSize laidOutSize;
};

} // namespace vq

#endif
