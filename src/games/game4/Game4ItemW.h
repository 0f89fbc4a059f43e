#ifndef VQ_GAME4ITEMW_H
#define VQ_GAME4ITEMW_H

#include "games/game4/Game4ItemTextWImages.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPushButton;
class QXmlStreamReader;

namespace vq {

class Game4Item;
class Game4ItemFade;
class Game4ItemPanel;

// Game 4, the reading trainer: a text one screen (line) at a time, covered
// row by row at the chosen speed, the next screen fading in under the
// cover. A start screen with the six speeds comes first; a panel of play,
// pause, stop and the speeds while reading. Its page item paints the
// background.
class Game4ItemW : public QWidget
{
    Q_OBJECT

public:
    Game4ItemW(const QString &folder, Game4Item *item);
    ~Game4ItemW() override;

    // Back to the start screen with the configuration read again.
    void restart();

    Game4ItemTextWImages *textWidget() const { return textW; }
    QFont textFont() const;
    bool isStartScreen() const { return startScreen; }
    bool isPaused() const { return paused; }
    int speed() const { return speedIndex; }
    int speedDuration(int speed) const;
    QStringList textLines() const { return lines; }
    int currentLineIndex() const { return currentLine; }
    bool shuffles() const { return shuffle; }
    QRect textArea() const { return textRect; }
    Game4ItemFade *cover() const { return screen; }
    Game4ItemPanel *controlPanel() const { return panel; }
    QPushButton *startButton(int n) const;
    bool isWaiting() const { return waitTimer.isActive(); }
    QString configFilePath() const { return configPath; }

    // Blank runs become pause lines "\d<seconds>"; blank lines at the top go.
    static QStringList compactBlankLines(const QStringList &source);
    // The milliseconds of a pause line; 0 for a malformed number, capped
    // where the seconds do not fit a timer.
    static int pauseMs(const QString &line);

public slots:
    void on_screen_hidden();
    void on_screen_shown();
    void on_waitTimer_timeout();
    void on_panel_playPressed();
    void on_panel_pausePressed();
    void on_panel_stopPressed();
    void on_panel_speedPressed(int v);
    void on_btnSpd0_clicked();
    void on_btnSpd1_clicked();
    void on_btnSpd2_clicked();
    void on_btnSpd3_clicked();
    void on_btnSpd4_clicked();
    void on_btnSpd5_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    void readGameAttributes(QXmlStreamReader &reader);
    void setLines(const QStringList &list);
    void fitText();
    void layoutWidgets();
    void showLine(int n);
    void shuffleLines();
    void coverCurrentLine();
    void startCoveredPause(int ms);
    void startWaitTimer();
    void startGame(int n);
    void setPaused(bool p);
    void setSpeedButtonsVisible(bool b);
    void setSpeedButtonsEnabled(bool b);
    void startButtonClicked(int n);
    void coverOverText();
    GameFileResolver resolver() const;

    QPointer<Game4Item> item;
    QString folder;
    QString configPath;
    bool startScreen = true;
    QPushButton *btnSpd[6] = {};
    Game4ItemTextWImages *textW = nullptr;
    Game4ItemFade *screen = nullptr;
    Game4ItemPanel *panel = nullptr;
    QTimer waitTimer;
    int speedIndex = 0;
    int speedMs[5] = {6000, 4000, 2600, 1500, 500};
    bool paused = false;
    QStringList lines;
    int currentLine = 0;
    bool shuffle = false;
    QRect textRect;
};

} // namespace vq

#endif
