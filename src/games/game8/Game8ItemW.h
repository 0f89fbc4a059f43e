#ifndef VQ_GAME8ITEMW_H
#define VQ_GAME8ITEMW_H

#include "games/game8/Game8Card.h"
#include "games/game8/Game8ItemBall.h"
#include "games/game8/Game8Label.h"
#include "games/game8/Game8Level.h"

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsView;
class QXmlStreamReader;

namespace vq {

class Game8Item;

// The runtime of game 8 (calendars): reads "game8_config.xml", lays out
// the calendars of the current level and the panel with the smiley ball,
// flips a calendar on a press and opens the next level from the panel once
// every calendar shows a right page. Its page item paints it.
class Game8ItemW : public QWidget
{
    Q_OBJECT

public:
    Game8ItemW(QGraphicsView *view, const QString &folder, Game8Item *item);
    ~Game8ItemW() override;

    void loadConfig();
    // Reads the file again and lays out at once (after the configurator).
    void reload();
    void setLevel(int index);
    void relayout();
    void adjustToSize();
    void updateSmiley();

    QList<Game8Label> labelBoxes() const;
    QList<Game8Card> cards() const { return cardList; }
    QRect panelRect() const { return panel; }
    QPixmap topPixmap() const { return topImage; }
    QPixmap bottomPixmap() const { return bottomImage; }
    const Game8ItemBall &ball() const { return smiley; }
    Game8ItemBall &ball() { return smiley; }
    QList<Game8Level> levelList() const { return levels; }
    int levelIndex() const { return currentLevel; }
    int solvedCount() const { return solved; }
    QString panelPosition() const { return position; }
    int rowCount() const { return rows; }
    QString gameHeader() const { return gameLabel.text; }

public slots:
    void step();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void readXml(QXmlStreamReader &reader, const QString &endName);
    void readGame(QXmlStreamReader &reader);
    void loadCalendarPictures(const QString &topName, const QString &bottomName);
    QString filePath(const QString &name) const;
    void layoutHeaders(int W, int H, int mx, int my, int m, bool horizontal, int &v);
    void layoutCards(int areaWidth, int v, int u);

    QGraphicsView *view = nullptr;
    Game8Item *item = nullptr;
    QString folder;
    QString configPath;
    QList<Game8Card> cardList;
    Game8Label gameLabel;
    Game8Label levelLabel;
    Game8ItemBall smiley;
    QRect panel;
    QTimer timer;
    int solved = 0;
    int currentLevel = 0;
    QList<Game8Level> levels;
    QPixmap topImage;
    QPixmap bottomImage;
    QString position = QStringLiteral("horizontal");
    int rows = 1;
    bool versionWarning = false;
};

} // namespace vq

#endif
