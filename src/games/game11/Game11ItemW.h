#ifndef VQ_GAME11ITEMW_H
#define VQ_GAME11ITEMW_H

#include "games/common/GameSpeedSelectMenu.h"
#include "games/game11/Game11Board.h"
#include "games/game11/Game11Level.h"
#include "games/game11/Game11Speed.h"
#include "items/games/GameItemPixmap.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QMovie;
class QXmlStreamReader;

namespace vq {

class Game11Item;

// The runtime of game 11 (recognition cards): reads "game11_config.xml",
// lays the cards of a level out in a grid, turns a clicked card, flies it to
// the middle, shows its caption and sends it home; when all are turned the
// level ends with a picture and a sound. With a speed chosen in the start
// menu the cards turn one after another by themselves. Its page item paints
// it from the accessors below.
class Game11ItemW : public QWidget
{
    Q_OBJECT

public:
    Game11ItemW(const QString &folder, Game11Item *item);
    ~Game11ItemW() override;

    void loadConfig();
    void reloadConfig();
    void startLevel(int index);
    void showFinalImage(const QString &name);
    void layoutBoard();
    void playSound(const QString &name);
    // Where a card flies to: the centred square of 90 % of the shorter side.
    QRect centredSquare() const;
    // A file the configuration names, confined to the title; empty when
    // refused.
    QString filePath(const QString &name) const;
    QPixmap loadPicture(const QString &name) const;

    // What the painting reads.
    QPixmap cardBack() const { return board.cardBack; }
    QList<Game11Card> cards() const { return board.cardCopies(); }
    QFont gameFont() const { return font; }
    bool isFinalShowing() const { return finalShowing; }
    QRect finalRectangle() const { return finalRect; }
    QPixmap finalPicture() const;
    double fade() const { return fadeLevel; }
    QColor fadeColor() const { return fadeColour; }
    GameItemPixmap backButton() const { return back; }
    bool isBackActive() const { return backActive; }
    bool isMenuShown() const { return menu.isShown(); }
    void paintLegend(QPainter &painter) const { menu.paintLegend(painter); }

    // State the tests and the page read.
    const GameSpeedSelectMenu &speedMenu() const { return menu; }
    QList<Game11Speed> speedList() const { return speeds; }
    QList<Game11Level> levelList() const { return levels; }
    Game11Board &cardBoard() { return board; }
    int currentLevel() const { return levelIndex; }
    bool isAutoMode() const { return autoMode; }
    bool isShuffled() const { return shuffle; }
    bool isNoFlip() const { return noFlip; }
    bool isAnimating() const { return stepTimer.isActive(); }
    bool isAutoTimerActive() const { return autoTimer.isActive(); }
    int autoInterval() const { return autoTimer.interval(); }
    Game11Speed chosenSpeed() const { return chosen; }
    QString gameFinalImage() const { return finalImageName; }
    // The final picture comes from an animation.
    bool isMovieShown() const;

public slots:
    void slot_step();
    void slot_autoClick();
    void slot_speed(int value);
    void slot_card_ready(const QString &state);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void readElement(QXmlStreamReader &reader, const QString &parentName);
    void readGame(QXmlStreamReader &reader);
    void readSpeed(QXmlStreamReader &reader);
    void readBack(QXmlStreamReader &reader);
    void fitFinal(const QSize &pictureSize);
    void anchorBack();
    void stopMovie();
    void press(const QPoint &pos);

    QString exerciseFolder;
    Game11Item *item = nullptr;
    QString configPath;
    Game11Board board;
    QList<Game11Level> levels;
    QTimer stepTimer;
    QTimer autoTimer;
    QFont font;
    int levelIndex = -1;
    bool finalShowing = false;
    bool backActive = false;
    QColor fadeColour{0, 0, 0, 150};
    QPixmap finalStill;
    QMovie *movie = nullptr;
    QString finalImageName;
    QRect finalRect;
    double fadeLevel = 1.0;
    bool shuffle = false;
    bool noFlip = false;
    bool autoMode = false;
    Game11Speed chosen;
    GameSpeedSelectMenu menu;
    GameItemPixmap back;
    QList<Game11Speed> speeds;
};

} // namespace vq

#endif
