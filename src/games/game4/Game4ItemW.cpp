#include "games/game4/Game4ItemW.h"

#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"
#include "games/game4/Game4ItemFade.h"
#include "games/game4/Game4ItemPanel.h"
#include "items/games/Game4Item.h"
#include "util/PathConfinement.h"
#include "util/TimeScale.h"

#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <climits>

namespace vq {

namespace {

const QString game4PauseMark = QStringLiteral("\\d");

// Decimal, 0 when malformed.
int game4Number(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

int game4RowCount(const QString &line)
{
    return line.count(QLatin1Char('#')) + 1;
}

// The random source of the shuffle: a non-negative integer; never seeded
// here.
int game4Random()
{
    return int(QRandomGenerator::global()->generate() & 0x7fffffff);
}

} // namespace

Game4ItemW::Game4ItemW(const QString &folder_, Game4Item *item_)
    : QWidget(nullptr), item(item_), folder(folder_)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setFont(QFont(QStringLiteral("Arial")));
    for (int n = 0; n < 6; ++n) {
        btnSpd[n] = new QPushButton(QString::number(n), this);
        btnSpd[n]->setFixedSize(128, 128);
        btnSpd[n]->show();
    }
    connect(btnSpd[0], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd0_clicked);
    connect(btnSpd[1], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd1_clicked);
    connect(btnSpd[2], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd2_clicked);
    connect(btnSpd[3], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd3_clicked);
    connect(btnSpd[4], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd4_clicked);
    connect(btnSpd[5], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd5_clicked);

    textW = new Game4ItemTextWImages(this);
    textW->setGeometry(0, 0, width(), height());
    textW->hide();

    screen = new Game4ItemFade(this);
    screen->setParent(this);
    screen->setGeometry(0, 0, width(), height());
    connect(screen, &Game4ItemFade::hidden, this, &Game4ItemW::on_screen_hidden);
    connect(screen, &Game4ItemFade::shown, this, &Game4ItemW::on_screen_shown);

    configPath = folder + QStringLiteral("/game4_config.xml");
    waitTimer.setSingleShot(true);
    connect(&waitTimer, &QTimer::timeout, this, &Game4ItemW::on_waitTimer_timeout);

    panel = new Game4ItemPanel(this);
    panel->setButtonSize(32);
    panel->move(0, height() - 32);
    panel->hide();
    connect(panel, &Game4ItemPanel::playPressed, this, &Game4ItemW::on_panel_playPressed);
    connect(panel, &Game4ItemPanel::pausePressed, this, &Game4ItemW::on_panel_pausePressed);
    connect(panel, &Game4ItemPanel::stopPressed, this, &Game4ItemW::on_panel_stopPressed);
    connect(panel, &Game4ItemPanel::speedPressed, this, &Game4ItemW::on_panel_speedPressed);

    loadConfig();
}

Game4ItemW::~Game4ItemW() = default;

QFont Game4ItemW::textFont() const
{
    return textW->textFont();
}

QPushButton *Game4ItemW::startButton(int n) const
{
    return n >= 0 && n < 6 ? btnSpd[n] : nullptr;
}

int Game4ItemW::speedDuration(int s) const
{
    return s >= 1 && s <= 5 ? speedMs[s - 1] : 1000;
}

GameFileResolver Game4ItemW::resolver() const
{
    // Pictures of the text are the item's files: confined to the title.
    if (item) {
        QPointer<Game4Item> owner = item;
        return [owner](const QString &name) { return owner ? owner->gameFilePath(name) : QString(); };
    }
    const QString base = folder;
    return [base](const QString &name) { return base.isEmpty() ? QString() : resolveInside(base, name); };
}

// --- configuration

void Game4ItemW::loadConfig()
{
    QFile file(configPath);
    if (!openGameConfig(file, !folder.isEmpty()))
        return;
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
}

void Game4ItemW::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && !endName.isEmpty() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readGameAttributes(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("header-widget")) {
            if (item)
                item->readHeaderWidget(reader);
            else
                skipToEndElement(reader, name, "vq::Game4ItemW");
        } else if (name == QLatin1String("source")) {
            // A child element is a reader error: the text before it counts.
            const QString text = reader.readElementText();
            setLines(compactBlankLines(text.split(QLatin1Char('\n'), Qt::KeepEmptyParts)));
            if (reader.hasError())
                return;
        } else {
            skipToEndElement(reader, name, "vq::Game4ItemW");
        }
    }
}

void Game4ItemW::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    textW->setTextFont(QFont(attrs.value(QLatin1String("font")).toString()));
    if (item)
        item->setTitleText(attrs.value(QLatin1String("header")).toString());
    for (int s = 1; s <= 5; ++s) {
        const QString value = attrs.value(QStringLiteral("speed%1").arg(s)).toString();
        if (!value.isEmpty())
            speedMs[s - 1] = game4Number(value);
    }
    const QString alpha = attrs.value(QLatin1String("alpha")).toString();
    if (!alpha.isEmpty())
        screen->setAlpha(game4Number(alpha));
    if (attrs.hasAttribute(QLatin1String("shuffle")))
        shuffle = attrs.value(QLatin1String("shuffle")) == QLatin1String("true");
    const QString family = attrs.value(QLatin1String("header_font")).toString();
    setFont(QFont(family));
    panel->setFontFamily(family);
    if (item)
        item->setTitleFont(family, 60);
}

QStringList Game4ItemW::compactBlankLines(const QStringList &source)
{
    QStringList out = source;
    int blanks = 0;
    for (int i = out.size() - 1; i >= 0; --i) {
        out[i] = out.at(i).trimmed();
        if (out.at(i).isEmpty()) {
            out.removeAt(i);
            ++blanks;
        } else {
            if (blanks > 0)
                out.insert(i + 1, game4PauseMark + QString::number(blanks));
            blanks = 0;
        }
    }
    return out;
}

int Game4ItemW::pauseMs(const QString &line)
{
    const QString number = line.mid(game4PauseMark.size());
    static const QRegularExpression digits(QStringLiteral("^\\+?\\d+$"));
    if (!digits.match(number).hasMatch())
        return 0;
    bool ok = false;
    const qlonglong seconds = number.toLongLong(&ok);
    // A count of seconds beyond a timer's range waits as long as a timer can.
    if (!ok || seconds > INT_MAX / 1000)
        return INT_MAX;
    return int(seconds * 1000);
}

void Game4ItemW::setLines(const QStringList &list)
{
    lines = list;
    fitText();
}

// --- layout

void Game4ItemW::fitText()
{
    const int w = width();
    const int h = height();
    if (w == 0 || h == 0)
        return;
    const double base = h * 0.6;
    textW->setPixelSize(int(base));
    if (lines.isEmpty())
        return;
    int maxWidth = 0;
    int maxRows = 1;
    const GameFileResolver resolve = resolver();
    const QFont font = textW->textFont();
    for (const QString &line : lines) {
        maxWidth = qMax(maxWidth, measureLine(line, font, resolve));
        maxRows = qMax(maxRows, game4RowCount(line));
    }
    if (maxWidth < 1)
        return;
    const double f = qMin(w * 0.9 / maxWidth, 1.0 / maxRows);
    textW->setPixelSize(int(base * f));
    textRect = QRect(int(w * 0.05), int(h * 0.2), int(w * 0.9), int(h * 0.6));
    textW->placeIn(textRect);
    if (startScreen)
        screen->setGeometry(0, 0, w, h);
    else
        coverOverText();
}

void Game4ItemW::coverOverText()
{
    screen->setGeometry(textW->geometry());
}

void Game4ItemW::layoutWidgets()
{
    const int w = width();
    const int h = height();
    if (w < 1 || h < 1)
        return;
    const int s = w / 13;
    const int y = int((h - s) * 0.5);
    for (int n = 0; n < 6; ++n) {
        btnSpd[n]->move((2 * n + 1) * s, y);
        btnSpd[n]->setFixedSize(s, s);
        btnSpd[n]->setIconSize(QSize(s, s));
        QFont digits;
        digits.setPixelSize(qMax(1, int(s * 0.8)));
        btnSpd[n]->setFont(digits);
    }
    fitText();
    panel->setButtonSize(int(h * 0.1));
    panel->move(0, int(h * 0.9));
}

void Game4ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutWidgets();
}

void Game4ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
    QWidget::paintEvent(event);
}

// --- screens

void Game4ItemW::showLine(int n)
{
    if (n < 0)
        n = currentLine + 1;
    currentLine = n;
    if (n >= lines.size())
        currentLine = 0;
    if ((n >= lines.size() || n == 0) && shuffle && !lines.isEmpty())
        shuffleLines();
    if (lines.isEmpty())
        return;
    const QString line = lines.at(currentLine);
    if (line.startsWith(game4PauseMark)) {
        startCoveredPause(pauseMs(line));
        return;
    }
    textW->setText(line, resolver());
    textW->placeIn(textRect);
    if (!startScreen)
        screen->setRows(game4RowCount(line));
}

void Game4ItemW::shuffleLines()
{
    const QString last = lines.last();
    for (int k = lines.size() - 1; k >= 1; --k) {
        const int r = game4Random();
        const int g = lines.at(k) == last ? (r % k) + 1 : r % (k + 1);
        lines.swapItemsAt(k, g);
    }
}

void Game4ItemW::startCoveredPause(int ms)
{
    screen->startCover(ms, -1);
}

void Game4ItemW::startWaitTimer()
{
    if (paused || speedIndex == 0)
        return;
    waitTimer.start(scaledMs(1000));
}

void Game4ItemW::coverCurrentLine()
{
    if (!paused)
        screen->startCover(speedDuration(speedIndex), 0);
}

void Game4ItemW::startGame(int n)
{
    speedIndex = n;
    screen->startCover(500, 0);
    panel->show();
    panel->raise();
    panel->setSelectedSpeed(n);
    startWaitTimer();
}

void Game4ItemW::setPaused(bool p)
{
    paused = p;
    panel->setPaused(p);
}

void Game4ItemW::setSpeedButtonsVisible(bool b)
{
    for (QPushButton *button : btnSpd)
        button->setVisible(b);
}

void Game4ItemW::setSpeedButtonsEnabled(bool b)
{
    for (QPushButton *button : btnSpd)
        button->setEnabled(b);
}

void Game4ItemW::restart()
{
    loadConfig();
    screen->reset();
    showLine(0);
    panel->hide();
    textW->hide();
    waitTimer.stop();
    startScreen = true;
    if (item)
        item->showHeader();
    setSpeedButtonsVisible(true);
    setSpeedButtonsEnabled(true);
    screen->setGeometry(0, 0, width(), height());
    screen->setRows(1);
    repaint();
}

// --- slots

void Game4ItemW::startButtonClicked(int n)
{
    setSpeedButtonsEnabled(false);
    startGame(n);
}

void Game4ItemW::on_btnSpd0_clicked() { startButtonClicked(0); }
void Game4ItemW::on_btnSpd1_clicked() { startButtonClicked(1); }
void Game4ItemW::on_btnSpd2_clicked() { startButtonClicked(2); }
void Game4ItemW::on_btnSpd3_clicked() { startButtonClicked(3); }
void Game4ItemW::on_btnSpd4_clicked() { startButtonClicked(4); }
void Game4ItemW::on_btnSpd5_clicked() { startButtonClicked(5); }

void Game4ItemW::on_screen_hidden()
{
    if (startScreen) {
        startScreen = false;
        setSpeedButtonsVisible(false);
        textW->show();
        showLine(0);
        if (item)
            item->hideHeader();
    } else {
        showLine(-1);
    }
    coverOverText();
    update();
}

void Game4ItemW::on_screen_shown()
{
    startWaitTimer();
}

void Game4ItemW::on_waitTimer_timeout()
{
    coverCurrentLine();
}

void Game4ItemW::on_panel_playPressed()
{
    setPaused(false);
    if (waitTimer.isActive()) {
        waitTimer.stop();
        screen->startCover(500, 0);
    } else if (screen->isMoving()) {
        screen->hurry();
    } else {
        startWaitTimer();
    }
}

void Game4ItemW::on_panel_pausePressed()
{
    if (paused) {
        on_panel_playPressed();
        return;
    }
    waitTimer.stop();
    screen->reset();
    setPaused(true);
}

void Game4ItemW::on_panel_stopPressed()
{
    restart();
}

void Game4ItemW::on_panel_speedPressed(int v)
{
    speedIndex = v;
    if (waitTimer.isActive()) {
        if (v < 1)
            waitTimer.stop();
        else
            startWaitTimer();
    } else if (!screen->isMoving()) {
        startWaitTimer();
    }
}

void Game4ItemW::mousePressEvent(QMouseEvent *event)
{
    if (startScreen || panel->geometry().contains(event->pos()))
        return;
    if (screen->isMoving())
        screen->hurry();
    else if (speedIndex == 0)
        coverCurrentLine();
}

} // namespace vq

#include "moc_Game4ItemW.cpp"
