#ifndef VQ_GAME3ITEMW_H
#define VQ_GAME3ITEMW_H

#include "games/game3/Game3Answer.h"
#include "games/game3/Game3Config.h"
#include "games/game3/Game3Question.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class QPushButton;
class QTimer;
class QXmlStreamReader;

namespace vq {

class Game3Item;
class Game3ItemCar;
class Game3ItemFuel;
class Game3ItemRoad;
class Game3ItemScore;

// Game 3 on a page: a car on a road of lanes collects the answers to
// arithmetic or typed questions. The start screen shows the menu and
// "Hrát"; the arrows steer and change speed; a right answer gives fuel and a
// point, a wrong one costs fuel, and fuel drains a unit a second. With the
// tank empty the car rolls to a halt and the score flies to the middle. Its
// page item paints the background.
class Game3ItemW : public QWidget
{
    Q_OBJECT

public:
    // The fuel a right and a wrong answer give and take in a game whose file
    // says nothing of them (the configurator's new-game values).
    static constexpr int defaultFuelBonus = 5;
    static constexpr int defaultFuelPenalty = 2;

    Game3ItemW(const QString &folder, Game3Item *item);
    ~Game3ItemW() override;

    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName);
    // Reads the file again after the configurator, from the settings a new
    // widget has; a running game goes on with an empty road.
    void reloadConfig();

    void relayout(int w, int h);
    void layoutRoad(int lanes);
    void setView(const QString &view);
    bool isRunning() const { return running; }
    const Game3Config &config() const { return settings; }
    Game3Config &config() { return settings; }

    // The next question on the question label and its answers, the right
    // one first; empty when nothing can be asked.
    QList<Game3Answer> nextAnswers();
    QList<Game3Answer> pickQuestion();
    QList<Game3Answer> generateMathQuestion();
    // Every game of this kind draws from one generator, which each new game
    // seeds from the clock and a test may seed with a known value.
    static void seedDraws(quint32 seed);
    // A random whole number of [0, bound), bound at least 1.
    static qint64 draw(qint64 bound);
    static int randomInRange(int lo, int hi);
    static double roundTo2(double x);
    // Up to n distinct whole numbers of [lo, hi) other than exclude, in the
    // order drawn; as quick for a range of millions as for ten.
    static QList<double> pickDistinctValues(double lo, double hi, double n, double exclude);

    void onCorrectAnswer();
    void onWrongAnswer();
    void showFinalScore();

    // What the page and the tests look at.
    bool isInputEnabled() const { return inputEnabled; }
    int laneCount() const { return lanes; }
    int score() const { return points; }
    int fuelBonus() const { return bonus; }
    int fuelPenalty() const { return penalty; }
    const QList<Game3Question> &questionList() const { return questions; }
    Game3ItemRoad *road() const { return roadW; }
    Game3ItemCar *car() const { return carW; }
    Game3ItemScore *questionLabel() const { return questionW; }
    Game3ItemScore *scoreLabel() const { return scoreW; }
    Game3ItemFuel *fuelGauge() const { return fuelW; }
    QPushButton *startButton() const { return btnStart; }
    QTimer *refreshTimer() const { return refreshClock; }
    QTimer *fuelTimer() const { return fuelClock; }
    QString configPath() const { return configFile; }
    QString buttonText() const { return playText; }
    QColor buttonColor() const { return playColour; }
    QFont buttonFont() const { return playFont; }

public slots:
    void on_refreshTimer_timeout();
    void on_fuelTimer_timeout();
    void on_btnStart_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void readGame(QXmlStreamReader &reader);
    void readPlay(QXmlStreamReader &reader);
    void placeStartButton();
    QPixmap loadPicture(const QString &name) const;
    void flyQuestionLabel();
    // The wrong answers of a task with that right answer, never shown as
    // it is.
    QList<Game3Answer> withWrongAnswers(const QString &rightText, double lo, double hi, double right,
                                        bool hundredths) const;

    bool inputEnabled = false;
    Game3Item *item = nullptr;
    QString folder;
    QString configFile;
    bool running = false;
    QPushButton *btnStart = nullptr;
    QTimer *refreshClock = nullptr;
    QTimer *fuelClock = nullptr;
    Game3ItemRoad *roadW = nullptr;
    int lanes = 0;
    Game3ItemScore *questionW = nullptr;
    Game3ItemScore *scoreW = nullptr;
    int points = 0;
    Game3ItemFuel *fuelW = nullptr;
    int bonus = defaultFuelBonus;
    int penalty = defaultFuelPenalty;
    Game3ItemCar *carW = nullptr;
    bool keyUp = false;
    bool keyDown = false;
    bool keyLeft = false;
    bool keyRight = false;
    Game3Config settings;
    QList<Game3Question> questions;
    QFont playFont;
    QColor playColour;
    QString playText;
};

} // namespace vq

#endif
