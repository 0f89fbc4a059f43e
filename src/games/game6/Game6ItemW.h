#ifndef VQ_GAME6ITEMW_H
#define VQ_GAME6ITEMW_H

#include "games/game6/Game6ItemSelect.h"
#include "games/game6/Game6Token.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QXmlStreamReader;

namespace vq {

class Game6Item;


// The runtime of game 6 (filling in a text, or marking its errors): reads
// "game6_config.xml" into levels of tokens, lays the current one out and
// plays it. Its page item paints it from the accessors below.
class Game6ItemW : public QWidget
{
    Q_OBJECT

public:
    Game6ItemW(QGraphicsView *view, const QString &folder, Game6Item *item);
    ~Game6ItemW() override;

    void loadConfig();
    void setGameSize(int width, int height);
    virtual void press(QGraphicsSceneMouseEvent *event);
    void submit();
    void fix();
    void resetLevel();

    bool isPlaying() const { return playing; }
    bool isEvaluated() const { return evaluated; }
    bool isSolved() const { return solved; }
    int hoveredToken() const { return hoveredIndex; }
    QString gameType() const { return type; }
    QFont gameFont() const { return font; }
    QColor gameTextColor() const { return textColor; }
    QList<Game6Token> currentTokens() const;
    int levelCount() const { return levels.size(); }
    int levelIndex() const { return currentLevel; }
    Game6ItemSelect *choiceBox() const { return box; }
    // The token at a point of the widget that is active; -1 for none.
    int activeTokenAt(const QPoint &p) const;

public slots:
    void on_update();
    void on_boxClosed();
    void on_boxClicked(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void readXml(QXmlStreamReader &reader, const QString &endTag);
    void readText(QXmlStreamReader &reader);
    void splitText(const QString &text, QList<Game6Token> *out) const;
    void readGeometry(QXmlStreamReader &reader);
    void layoutLevel();
    void openBox(int index, QList<Game6Token> &tokens);

    bool playing = true;
    bool evaluated = false;
    QGraphicsView *view = nullptr;
    QString folder;
    Game6Item *item = nullptr;
    QString configPath;
    QFont font;
    QColor textColor;
    QColor selectTextColor = Qt::black;
    QColor selectBgColor = Qt::white;
    QColor selectHoverColor = Qt::gray;
    QString type = QStringLiteral("select");
    bool punctuation = false;
    QList<QList<Game6Token>> levels;
    int currentLevel = -1;
    int hoveredIndex = -1;
    bool solved = false;
    QTimer updateTimer;
    QTimer fixTimer;
    QPointer<Game6ItemSelect> box;
};

} // namespace vq

#endif
