/*
 * Runs the game: it creates the road, fuel gauge, labels and start button, loads the configuration
 * and drives play from two clocks. The start button sets both clocks going; each refresh tick
 * turns the held keys into steering and acceleration, advances the road and the labels and
 * repaints, while each fuel tick uses up fuel. Right and wrong answers add and take fuel. When
 * consuming fuel fails, the road is stopped and key presses are ignored until a correct answer, or
 * a reload of a started game, switches them on again.
 */
#include "games/game3/Game3ItemW.h"

#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemFuel.h"
#include "games/game3/Game3ItemRoad.h"
#include "games/game3/Game3ItemScore.h"
#include "items/games/Game3Item.h"
#include "util/TimeScale.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace vq {

Game3ItemW::Game3ItemW(const QString &folder_, Game3Item *item_)
    : QWidget(nullptr), item(item_), folder(folder_)
{
    seedDraws(quint32(QDateTime::currentMSecsSinceEpoch()));

    refreshClock = new QTimer(this);
    refreshClock->setObjectName(QStringLiteral("refreshTimer"));
    connect(refreshClock, &QTimer::timeout, this, &Game3ItemW::on_refreshTimer_timeout);
    fuelClock = new QTimer(this);
    fuelClock->setObjectName(QStringLiteral("fuelTimer"));
    connect(fuelClock, &QTimer::timeout, this, &Game3ItemW::on_fuelTimer_timeout);

    // Sibling widgets stack in the order they are created, so the road comes first and lies under
    // the gauge, the labels and the button. The car belongs to the road and is fetched from it.
    roadW = new Game3ItemRoad(this);
    roadW->setFocusPolicy(Qt::StrongFocus);
    carW = roadW->car();
    fuelW = new Game3ItemFuel(this);
    questionW = new Game3ItemScore(this);
    scoreW = new Game3ItemScore(this);
    scoreW->setText(tr("Skóre: 0"));
    points = 0;
    scoreW->hide();
    questionW->hide();
    fuelW->hide();
    roadW->hide();

    btnStart = new QPushButton(this);
    btnStart->setObjectName(QStringLiteral("btnStart"));
    btnStart->setGeometry(int(0.3 * width()), int(0.4 * height()), int(0.4 * width()), int(0.2 * height()));
    btnStart->setText(tr("Hrát"));
    playText = btnStart->text();
    btnStart->show();
    connect(btnStart, &QPushButton::clicked, this, &Game3ItemW::on_btnStart_clicked);

    inputEnabled = false;
    running = false;
    configFile = folder + QStringLiteral("/game3_config.xml");
    loadConfig();
}

Game3ItemW::~Game3ItemW() = default;

// --- layout

void Game3ItemW::relayout(int w, int h)
{
    // Resized first, because layoutRoad and placeStartButton read the widget's own width and
    // height.
    resize(w, h);
    layoutRoad(lanes);

    questionW->resize(int(0.9 * w), int(0.06 * h));
    questionW->setHome(int(0.05 * w), int(0.01 * h));
    questionW->setMargin(int(0.01 * h));
    questionW->setAlignment(Game3ItemScore::alignCentre);

    QFont labels;
    // A height of 600 gives 24 pixels; below 25 the product truncates to 0, which setPixelSize
    // does not accept.
    labels.setPixelSize(qMax(1, int(0.04 * h)));
    questionW->setFont(labels);
    scoreW->setFont(labels);

    scoreW->resize(int(0.25 * w), int(0.06 * h));
    scoreW->setHome(int(0.05 * w), int(0.93 * h));
    scoreW->setMargin(int(0.01 * h));

    fuelW->resize(int(0.25 * w), int(0.06 * h));
    fuelW->move(int(0.7 * w), int(0.93 * h));

    placeStartButton();
}

void Game3ItemW::placeStartButton()
{
    btnStart->move(int((width() - btnStart->width()) * 0.5), int((height() - btnStart->height()) * 0.5));
}

void Game3ItemW::layoutRoad(int n)
{
    roadW->move(0, 0);
    roadW->setRoadSize(width(), height());
    roadW->setLanes(n);
}

void Game3ItemW::setView(const QString &v)
{
    settings.view = v;
    carW->loadImage();
    if (item)
        relayout(item->width, item->height);
    else
        relayout(width(), height());
}

// --- the clocks

void Game3ItemW::on_refreshTimer_timeout()
{
    // Held keys become -1, 0 or 1, and opposite keys cancel out. They are applied before advance,
    // so the road moves with this frame's input.
    carW->step(int(keyRight) - int(keyLeft));
    roadW->accelerate(int(keyUp) - int(keyDown));
    roadW->advance();
    scoreW->animate();
    questionW->animate();
    repaint();
}

void Game3ItemW::on_fuelTimer_timeout()
{
    // The clock keeps ticking after the fuel is gone; a further failure just sets the same two
    // flags again.
    if (!fuelW->consume(1)) {
        roadW->setStopped(true);
        inputEnabled = false;
    }
}

void Game3ItemW::on_btnStart_clicked()
{
    refreshClock->start(scaledMs(16));
    fuelClock->start(scaledMs(1000));
    scoreW->show();
    questionW->show();
    fuelW->show();
    roadW->show();
    // The road declares no key handlers, so keys pressed while it has the focus pass up to this
    // widget's handlers.
    roadW->setFocus(Qt::OtherFocusReason);
    btnStart->hide();
    running = true;
    inputEnabled = true;
}

// --- keys

void Game3ItemW::keyPressEvent(QKeyEvent *event)
{
    if (inputEnabled) {
        switch (event->key()) {
        case Qt::Key_Left:
            keyLeft = true;
            break;
        case Qt::Key_Up:
            keyUp = true;
            break;
        case Qt::Key_Right:
            keyRight = true;
            break;
        case Qt::Key_Down:
            keyDown = true;
            break;
        default:
            break;
        }
    }
    // No key reaches the page while the game has the focus.
    event->accept();
}

void Game3ItemW::keyReleaseEvent(QKeyEvent *event)
{
    // Releases count even while input is off; otherwise a key let go after the fuel ran out would
    // still be held when input comes back.
    switch (event->key()) {
    case Qt::Key_Left:
        keyLeft = false;
        break;
    case Qt::Key_Up:
        keyUp = false;
        break;
    case Qt::Key_Right:
        keyRight = false;
        break;
    case Qt::Key_Down:
        keyDown = false;
        break;
    default:
        break;
    }
    event->accept();
}

// --- answers

void Game3ItemW::onCorrectAnswer()
{
    // A stopped road can still be rolling to a halt, so a correct answer also restarts it and
    // gives the keys back.
    fuelW->refuel(bonus);
    inputEnabled = true;
    roadW->setStopped(false);
    ++points;
    scoreW->setText(QStringLiteral("Skóre: ") + QString::number(points));
}

void Game3ItemW::onWrongAnswer()
{
    if (!fuelW->consume(penalty)) {
        roadW->setStopped(true);
        inputEnabled = false;
    }
}

void Game3ItemW::showFinalScore()
{
    // The target centres the label: 200 by 36 in an 800 by 600 widget flies to (300, 282).
    scoreW->moveTo(int(width() * 0.5 - scoreW->width() * 0.5), int(height() * 0.5 - scoreW->height() * 0.5));
}

// --- reload

void Game3ItemW::reloadConfig()
{
    // Before the first start there is no run to empty, and input stays off until the button is
    // clicked. The clocks are left alone, so a running game goes on.
    if (running) {
        roadW->reset();
        inputEnabled = true;
    }
    questions.clear();
    // The new file decides everything: what the old one switched on or set
    // does not linger.
    settings = Game3Config();
    bonus = defaultFuelBonus;
    penalty = defaultFuelPenalty;
    fuelW->setMax(Game3ItemFuel::defaultMax);
    carW->setSteerSpeed(Game3ItemCar::defaultSteerSpeed);
    if (item)
        item->resetMenu();
    // Lays out with the default view, which needs the settings reset above; loadConfig then starts
    // from defaults.
    setView(settings.view);
    loadConfig();
}

void Game3ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
    QWidget::paintEvent(event);
}

} // namespace vq

#include "moc_Game3ItemW.cpp"
