#ifndef VQ_GAME10ITEMW_H
#define VQ_GAME10ITEMW_H

#include "games/game10/Game10Letter.h"
#include "games/game10/Game10Level.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QXmlStreamReader;

namespace vq {

class Game10Item;
class Game10ItemProxy;

// The runtime of game 10 (marking words): reads "game10_config.xml", lays
// a level's words out as a block of letters, judges a marking dragged
// across them, sends a right word off as a card hanging from the cursor
// and flashes a wrong one red. Its page item paints it and hands it the
// mouse.
class Game10ItemW : public QWidget
{
    Q_OBJECT

public:
    Game10ItemW(QGraphicsView *view, const QString &folder, Game10Item *item);
    ~Game10ItemW() override;

    void loadConfig();
    void reload();
    void resizeGame(int w, int h);
    void startLevel(int n);
    void clearLevel();
    void addWord(const QString &word);
    int textWidth() const;
    void layoutLetters();

    void pressAt(QGraphicsSceneMouseEvent *event);
    void dragTo(QGraphicsSceneMouseEvent *event);
    void releaseAt(QGraphicsSceneMouseEvent *event);
    // After a card was put down for the first time: ends the level when no
    // wanted word is left.
    void checkLevelDone();

    int selectionFirst() const { return qMin(selStart, selEnd); }
    int selectionLast() const { return qMax(selStart, selEnd); }
    bool isPlaying() const { return playing; }
    bool isFinished() const { return finished; }
    bool isSelecting() const { return selecting; }
    bool isFlashing() const { return flashTimer.isActive(); }
    QPixmap finalImage() const { return finalPicture; }
    QList<Game10Letter> letters() const { return letterList; }
    QPixmap levelImage() const;
    QFont letterFont() const { return font; }
    int gameMode() const { return mode; }
    QList<Game10Level> levelList() const { return levels; }
    int currentLevel() const { return current; }
    // The cards of the level that still live (the scene may have deleted
    // some with itself).
    QList<Game10ItemProxy *> cards() const;

public slots:
    void on_flashEnd();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readXml(QXmlStreamReader &reader, const QString &endTag);
    void readGame(QXmlStreamReader &reader);
    QString filePath(const QString &name) const;
    int letterAt(const QPointF &pos) const;
    bool isRightMarking(int first, int last) const;
    void sendOffWord(int first, int last, const QPointF &releasePos);
    void flashWrong(int first, int last);
    bool wantedLetterLeft() const;

    QFont font;
    QGraphicsView *view = nullptr;
    QString folder;
    Game10Item *pageItem = nullptr;
    QString configPath;
    int wordCount = 0;
    QList<Game10Letter> letterList;
    // Cards live in the page scene; a scene cleared first leaves no
    // dangling pointer here.
    QList<QPointer<Game10ItemProxy>> cardList;
    bool playing = true;
    bool finished = false;
    bool selecting = false;
    int selStart = -1;
    int selEnd = -1;
    QList<Game10Level> levels;
    int current = -1;
    QTimer flashTimer;
    int version = 0;
    int mode = 1;
    QString layout = QStringLiteral("line");
    QPixmap finalPicture;
};

} // namespace vq

#endif
