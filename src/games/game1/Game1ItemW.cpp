// The caterpillar game's widget: construction, the start screen and its
// speed buttons, the board layout and the input from keys, mouse and the
// arrow pad.

#include "games/game1/Game1ItemW.h"

#include "games/common/GameControllerArrows.h"
#include "games/game1/Game1BoardItem.h"
#include "games/game1/Game1ItemHead.h"
#include "items/games/Game1Item.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace vq {

// loadConfig() lays out the board and begins a turn, so the timers, the caterpillar and the arrow
// pad must exist before it. createButtons() follows because the file decides whether there is a
// speed menu.
Game1ItemW::Game1ItemW(const QString &folder_, Game1Item *item_)
    : QWidget(nullptr), item(item_),
      // A source that leaves the title gives no folder and so no file.
      configPath(folder_.isEmpty() ? QString() : folder_ + QStringLiteral("/game1_config.xml")),
      folder(folder_)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::StrongFocus);
    textFont.setFamily(QStringLiteral("Sans"));
    restartTimer = new QTimer(this);
    restartTimer->setSingleShot(true);
    hintTimer = new QTimer(this);
    caterpillar = new Game1ItemHead(this);
    boardRight = width() - 1;
    boardBottom = height() - 1;
    arrows = new GameControllerArrows;
    arrows->setParent(this);
    arrows->resizePad(width(), height());
    connect(arrows, &GameControllerArrows::left_pressed, this, &Game1ItemW::slot_leftArrow);
    connect(arrows, &GameControllerArrows::right_pressed, this, &Game1ItemW::slot_rightArrow);
    connect(arrows, &GameControllerArrows::up_pressed, this, &Game1ItemW::slot_upArrow);
    connect(arrows, &GameControllerArrows::down_pressed, this, &Game1ItemW::slot_downArrow);
    connect(restartTimer, &QTimer::timeout, this, &Game1ItemW::slot_restart);
    connect(hintTimer, &QTimer::timeout, this, &Game1ItemW::slot_playHint);
    loadConfig();
    createButtons();
}

Game1ItemW::~Game1ItemW()
{
    // The board items are deleted by hand. The caterpillar is a child object and goes later, in
    // the base class destructor, when the members here are gone; its own destructor touches only
    // its body.
    qDeleteAll(board);
    board.clear();
}

QPushButton *Game1ItemW::makeButton(const QString &text, const char *slot)
{
    auto *button = new QPushButton(text, this);
    // The slot is looked up by name at run time, so a renamed slot still compiles but its button
    // no longer does anything.
    connect(button, SIGNAL(clicked()), this, slot);
    return button;
}

void Game1ItemW::createButtons()
{
    // Without the menu only btnSpd0 exists, as the Start button. The other three stay null, which
    // is why the code using them tests for null.
    if (speedMenu) {
        btnSpd0 = makeButton(QStringLiteral("0"), SLOT(on_btnSpd0_clicked()));
        btnSpd1 = makeButton(QStringLiteral("1"), SLOT(on_btnSpd1_clicked()));
        btnSpd2 = makeButton(QStringLiteral("2"), SLOT(on_btnSpd2_clicked()));
        btnSpd3 = makeButton(QStringLiteral("3"), SLOT(on_btnSpd3_clicked()));
        for (QPushButton *button : {btnSpd0, btnSpd1, btnSpd2, btnSpd3}) {
            button->setFixedSize(128, 128);
            button->show();
        }
    } else {
        btnSpd0 = makeButton(tr("Start"), SLOT(on_btnSpd0_clicked()));
        btnSpd0->show();
    }
    placeButtons();
}

QPushButton *Game1ItemW::speedButton(int n) const
{
    switch (n) {
    case 0:
        return btnSpd0;
    case 1:
        return btnSpd1;
    case 2:
        return btnSpd2;
    case 3:
        return btnSpd3;
    default:
        return nullptr;
    }
}

const Game1Choice *Game1ItemW::currentChoice() const
{
    // The pointer leads into choices and is valid only until that list changes, as reloadConfig()
    // does.
    return currentIndex >= 0 && currentIndex < choices.size() ? &choices.at(currentIndex) : nullptr;
}

// --- start and speed

void Game1ItemW::startAtSpeed(int n)
{
    waitingForStart = false;
    if (item)
        item->hideHeader();
    // Without a speed menu the number has no effect on the interval: applySpeed() then takes
    // customInterval.
    selectedSpeed = n;
    applySpeed();
    setButtonsEnabled(false);
    setButtonsVisible(false);
    // The keys steer from here on, whichever button took the focus.
    setFocus(Qt::OtherFocusReason);
    update();
}

void Game1ItemW::on_btnSpd0_clicked()
{
    startAtSpeed(0);
}

void Game1ItemW::on_btnSpd1_clicked()
{
    startAtSpeed(1);
}

void Game1ItemW::on_btnSpd2_clicked()
{
    startAtSpeed(2);
}

void Game1ItemW::on_btnSpd3_clicked()
{
    startAtSpeed(3);
}

int Game1ItemW::stepIntervalFor(int speed) const
{
    switch (speed) {
    case 1:
        return speed1;
    case 2:
        return speed2;
    case 3:
        return speed3;
    default:
        // Speed 0 gives no interval, so the caterpillar advances only when it is steered.
        return 0;
    }
}

void Game1ItemW::applySpeed()
{
    if (!speedMenu) {
        caterpillar->setInterval(customInterval);
        return;
    }
    if (selectedSpeed < 0 || selectedSpeed > 3)
        return;
    caterpillar->setInterval(stepIntervalFor(selectedSpeed));
    // Speeds 0 to 2 play in word mode and speed 3 does not. Without a menu this line is not
    // reached and wordMode keeps its value.
    wordMode = selectedSpeed != 3;
}

// --- buttons

void Game1ItemW::placeButtons()
{
    if (!btnSpd0)
        return;
    // Ninths of the width give four buttons with equal gaps: at 900 they are 100 wide and stand at
    // 100, 300, 500 and 700.
    const int e = width() / 9;
    QFont font;
    // At least 1, because QFont does not accept a pixel size of 0.
    font.setPixelSize(qMax(int(e * 0.8), 1));
    if (speedMenu && waitingForStart) {
        const int y = int((height() - e) * 0.5);
        int x = e;
        for (QPushButton *button : {btnSpd0, btnSpd1, btnSpd2, btnSpd3}) {
            if (button) {
                button->move(x, y);
                button->setFixedSize(e, e);
                button->setIconSize(QSize(e, e));
                button->setFont(font);
            }
            x += 2 * e;
        }
        return;
    }
    // The single Start button is two ninths wide and centred: at a width of 900 it is 200 wide and
    // starts at 350.
    btnSpd0->move(int((width() - 2 * e) * 0.5), int(height() * 0.5));
    btnSpd0->setFixedSize(2 * e, e);
    btnSpd0->setIconSize(QSize(2 * e, e));
    btnSpd0->setFont(font);
}

void Game1ItemW::setButtonsVisible(bool on)
{
    for (int n = 0; n < 4; ++n)
        if (QPushButton *button = speedButton(n))
            if (n == 0 || speedMenu)
                button->setVisible(on);
}

void Game1ItemW::setButtonsEnabled(bool on)
{
    for (int n = 0; n < 4; ++n)
        if (QPushButton *button = speedButton(n))
            if (n == 0 || speedMenu)
                button->setEnabled(on);
}

// --- layout

void Game1ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void Game1ItemW::relayout()
{
    // layoutBoard() begins a new turn, so a repeated event with an unchanged size must not get
    // that far or it would restart the game.
    if (width() < 1 || height() < 1 || size() == laidOutSize)
        return;
    laidOutSize = size();
    layoutBoard();
    arrows->resizePad(width(), height());
    placeButtons();
}

void Game1ItemW::layoutBoard()
{
    // The header strip is kept free above the board, and 5 % of the width is left over in both
    // directions.
    const int hh = item ? item->headerHeight() : 0;
    const int margin = int(width() * 0.05);
    const int availW = width() - margin;
    const int availH = height() - margin - hh;
    if (version <= 1 && segmentWidth > 0 && segmentHeight > 0) {
        // On the page the header height comes off twice, as the old files
        // were made for it; in the game window the stored size counts.
        const bool inWindow = item && item->inGameWindow();
        // Only whole segments count: a stored width of 820 with segments of 50 gives 16 columns.
        const int c = inWindow ? geometryWidth / segmentWidth : availW / segmentWidth;
        const int r = inWindow ? (geometryHeight - hh) / segmentHeight : (availH - hh) / segmentHeight;
        // A stored size or a board too small for one segment keeps the grid.
        if (c > 0 && r > 0) {
            columns = c;
            rows = r;
        }
    }
    layoutCells(availW, availH);
    boardLeft = int((width() - cellWidth * columns) * 0.5);
    // The right and bottom edges are the last pixels inside the board. 16 columns of 47 in a width
    // of 800 run from 24 to 775.
    boardRight = boardLeft + cellWidth * columns - 1;
    boardTop = int(hh + (height() - hh - cellHeight * rows) * 0.5);
    boardBottom = boardTop + cellHeight * rows - 1;
    // Runs after layoutCells(), since the board's corner depends on the new cell size. It also
    // stops the stepping and stacks the whole body on the start position.
    caterpillar->moveTo(boardLeft + left, boardTop + top);
    choiceNumber = 0;
    newTurn();
}

void Game1ItemW::layoutCells(int availW, int availH)
{
    // Without a grid there is nothing to divide by; the cell size stays as it was.
    if (columns <= 0 || rows <= 0)
        return;
    // The tighter direction decides, so that cells stay square and the grid fits: 760 by 560 for
    // 16 by 10 allows 47 and 56, and 47 is taken.
    const int cell = qMax(qMin(availW / columns, availH / rows), 0);
    cellWidth = cell;
    cellHeight = cell;
    caterpillar->setSize(cellWidth, cellHeight);
    if (item)
        item->setGrid(cellWidth, cellHeight, showGrid);
}

// --- input

void Game1ItemW::steer(int dx, int dy)
{
    if (waitingForStart || !caterpillar->isAlive())
        return;
    // The step is taken at once instead of at the next tick, and move() restarts the timer from
    // there. Pressing the current direction again therefore gains a step, while a reversal is
    // refused and does nothing.
    if (caterpillar->setDirection(dx, dy))
        caterpillar->move();
}

void Game1ItemW::keyPressEvent(QKeyEvent *event)
{
    if (waitingForStart)
        return;
    // After a crash only the space bar restarts the game; other keys are ignored here and so
    // passed on to the parent.
    if (!caterpillar->isAlive()) {
        if (event->key() == Qt::Key_Space)
            slot_restart();
        else
            event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        steer(-1, 0);
        break;
    case Qt::Key_Right:
        steer(1, 0);
        break;
    case Qt::Key_Up:
        steer(0, -1);
        break;
    case Qt::Key_Down:
        steer(0, 1);
        break;
    default:
        event->ignore();
    }
}

void Game1ItemW::mousePressEvent(QMouseEvent *event)
{
    if (waitingForStart)
        return;
    // A click anywhere restarts a game whose caterpillar is dead; on a living one it belongs to
    // the arrow pad.
    if (!caterpillar->isAlive()) {
        slot_restart();
        return;
    }
    arrows->handleMousePress(event);
}

void Game1ItemW::slot_leftArrow()
{
    steer(-1, 0);
}

void Game1ItemW::slot_rightArrow()
{
    steer(1, 0);
}

void Game1ItemW::slot_upArrow()
{
    steer(0, -1);
}

void Game1ItemW::slot_downArrow()
{
    steer(0, 1);
}

void Game1ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
    QWidget::paintEvent(event);
}

// --- reload

void Game1ItemW::reloadConfig()
{
    // loadConfig() appends to choices, so the old ones must go first, and currentIndex with them,
    // since it counts into that list.
    choices.clear();
    currentIndex = -1;
    choiceNumber = 0;
    loadConfig();
    slot_restart();
    // Set before placeButtons() below, which sets the four speed buttons in a row only while the
    // game waits.
    waitingForStart = true;
    if (item)
        item->showHeader();
    if (speedMenu) {
        // Buttons are made only where the previous configuration had none; existing ones are used
        // again with a new label.
        if (!btnSpd0)
            btnSpd0 = makeButton(QString(), SLOT(on_btnSpd0_clicked()));
        if (!btnSpd1)
            btnSpd1 = makeButton(QString(), SLOT(on_btnSpd1_clicked()));
        if (!btnSpd2)
            btnSpd2 = makeButton(QString(), SLOT(on_btnSpd2_clicked()));
        if (!btnSpd3)
            btnSpd3 = makeButton(QString(), SLOT(on_btnSpd3_clicked()));
        int n = 0;
        for (QPushButton *button : {btnSpd0, btnSpd1, btnSpd2, btnSpd3}) {
            button->setText(QString::number(n++));
            button->setFixedSize(128, 128);
            button->show();
        }
    } else {
        if (!btnSpd0)
            btnSpd0 = makeButton(QString(), SLOT(on_btnSpd0_clicked()));
        btnSpd0->setText(tr("Start"));
        btnSpd0->setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        btnSpd0->show();
        delete btnSpd1;
        delete btnSpd2;
        delete btnSpd3;
        // placeButtons() and speedButton() go by these pointers, so they must not keep pointing at
        // the deleted buttons.
        btnSpd1 = btnSpd2 = btnSpd3 = nullptr;
    }
    placeButtons();
    // startAtSpeed() disabled them when the last game began.
    setButtonsEnabled(true);
    update();
}

} // namespace vq

#include "moc_Game1ItemW.cpp"
