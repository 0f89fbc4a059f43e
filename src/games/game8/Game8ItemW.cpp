/*
 * Turns an XML configuration into levels, cards and label boxes, and works out where they and the
 * smiley go for the current widget size. Loading fills the level list, setLevel copies one level
 * into the live cards, and relayout gives those cards their geometry and counts the correct ones.
 * That count is shared state: it picks the smiley's face and position, and it decides whether a
 * press on the panel moves to the next level. A new level therefore needs setLevel first and
 * relayout after it. Drawing is handed to the page item, while a timer steps the smiley and asks
 * for repaints.
 */
#include "games/game8/Game8ItemW.h"

#include "games/common/GameConfigFile.h"
#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "items/games/Game8Item.h"
#include "items/games/GameItemFit.h"
#include "app/Prompts.h"
#include "util/PathConfinement.h"

#include <QFile>
#include <QMessageBox>
#include <QMouseEvent>
#include <QXmlStreamReader>

#include <cmath>

namespace vq {

namespace {

const char game8wContext[] = "vq::Game8ItemW";
const char game8ImageFolder[] = ":/games/game8/resources/images/game8/";

// The face for k of n calendars solved.
QString game8FaceName(int k, int n)
{
    // The picture order depends on how many calendars there are, so one solved gives smajlik3 out
    // of two, smajlik5 out of four and smajlik2 otherwise. The range checks below keep k inside
    // the chosen array.
    static const char *const ofTwo[] = {"smajlik1.png", "smajlik3.png", "smajlik4.png"};
    static const char *const ofFour[] = {"smajlik1.png", "smajlik5.png", "smajlik2.png", "smajlik3.png",
                                         "smajlik4.png"};
    static const char *const ofOther[] = {"smajlik1.png", "smajlik2.png", "smajlik3.png", "smajlik4.png",
                                          "smajlik4.png"};
    if (n == 2 && k >= 0 && k <= 2)
        return QLatin1String(ofTwo[k]);
    if (n == 4 && k >= 0 && k <= 4)
        return QLatin1String(ofFour[k]);
    if (k >= 0 && k <= 4)
        return QLatin1String(ofOther[k]);
    return QStringLiteral("smajlik1.png");
}

QString game8Attribute(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)).toString();
}

} // namespace

// The timer runs from construction on, and step() repaints only when the smiley reports a change.
// No layout happens here; the first resize event brings it through adjustToSize().
Game8ItemW::Game8ItemW(QGraphicsView *view_, const QString &folder_, Game8Item *item_)
    : view(view_), item(item_), folder(folder_), configPath(folder_ + QStringLiteral("/game8_config.xml"))
{
    gameLabel.font.setPixelSize(80);
    levelLabel.font.setPixelSize(64);
    connect(&timer, &QTimer::timeout, this, &Game8ItemW::step);
    timer.setInterval(16);
    timer.start();
    loadConfig();
}

Game8ItemW::~Game8ItemW() = default;

// With a page item the item resolves the name, and without one the name is resolved inside the
// widget's own folder. An empty name, or having neither item nor folder, gives an empty path.
QString Game8ItemW::filePath(const QString &name) const
{
    if (name.isEmpty())
        return QString();
    if (item)
        return item->gameFilePath(name);
    return folder.isEmpty() ? QString() : resolveInside(folder, name);
}

// --- the file

void Game8ItemW::loadConfig()
{
    // The old levels go before the file is opened, so after a failed open the list is empty.
    // mousePressEvent tests for that before it divides by the level count.
    levels.clear();
    QFile file(configPath);
    if (!openGameConfig(file, !folder.isEmpty()))
        return;
    QXmlStreamReader reader(&file);
    readXml(reader, QString());
    currentLevel = 0;
    setLevel(0);
    updateSmiley();
    smiley.restOnFloor();
}

void Game8ItemW::reload()
{
    loadConfig();
    relayout();
}

// Calls itself for game, level and deck, with endName naming the element being read, so a tag
// counts only under its proper parent. The nested call returns on its own end tag and the caller
// goes on from there. At the top endName is empty, which matches no end tag, and reading runs to
// the end of the document.
void Game8ItemW::readXml(QXmlStreamReader &reader, const QString &endName)
{
    bool warn = false;
    while (true) {
        reader.readNext();
        // This is also true after a parse error, so a malformed file ends the loop at every depth
        // and what was read before the error stays.
        if (reader.atEnd())
            break;
        if (reader.isEndElement() && reader.name() == endName)
            break;
        if (!reader.isStartElement())
            continue;
        // Name and attributes are copied because the nested calls move the reader on, and after
        // that it no longer describes this start tag.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        if (name == QLatin1String("game")) {
            readGame(reader);
            // A missing or non-numeric version reads as 0 and passes like 1, while 2 sets the
            // warning. The message waits until this call's loop is done, so it does not interrupt
            // the reading.
            warn = warn || game8Attribute(attrs, "version").toInt() > 1;
            readXml(reader, name);
        } else if (name == QLatin1String("header-widget") && endName == QLatin1String("game")) {
            if (item)
                item->readHeaderWidget(reader);
            else
                skipToEndElement(reader, name, game8wContext);
        } else if (name == QLatin1String("level") && endName == QLatin1String("game")) {
            Game8Level level;
            level.header = game8Attribute(attrs, "header");
            levels.append(level);
            readXml(reader, name);
        } else if (name == QLatin1String("deck") && endName == QLatin1String("level") && !levels.isEmpty()) {
            Game8Deck deck;
            // Attribute values cannot carry a plain line break through XML parsing, so "#" stands
            // for one: "May#2020" becomes two lines.
            deck.name = game8Attribute(attrs, "name").replace(QLatin1Char('#'), QLatin1Char('\n'));
            levels.last().decks.append(deck);
            readXml(reader, name);
        } else if (name == QLatin1String("item") && endName == QLatin1String("deck") && !levels.isEmpty()
                   && !levels.last().decks.isEmpty()) {
            Game8Page page;
            page.path = filePath(game8Attribute(attrs, "src"));
            page.name = game8Attribute(attrs, "name");
            // Only the exact text "true" marks a right page; a missing attribute, "1" or "True"
            // leaves it wrong.
            page.correct = game8Attribute(attrs, "correct") == QLatin1String("true");
            levels.last().decks.last().pages.append(page);
            skipToEndElement(reader, name, game8wContext);
        } else {
            skipToEndElement(reader, name, game8wContext);
        }
    }
    if (warn)
        prompts::information(nullptr, tr("Varování"),
                             tr("Verze se neshoduje s konfigurací, hra nemusí fungovat správně."),
                             QMessageBox::Ok);
}

void Game8ItemW::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    gameLabel.text = game8Attribute(attrs, "header");
    if (item) {
        item->setBackground(game8Attribute(attrs, "background"), QString());
        if (attrs.hasAttribute(QLatin1String("panel_color")))
            item->setPanelColor(game8Attribute(attrs, "panel_color"));
    }
    // When panel_position or rows is absent the current value stays, at first "horizontal" and one
    // row. A rows text that is no number becomes 0, which layoutCards raises to 1.
    if (attrs.hasAttribute(QLatin1String("panel_position")))
        position = game8Attribute(attrs, "panel_position");
    loadCalendarPictures(game8Attribute(attrs, "calendar_top"), game8Attribute(attrs, "calendar_bottom"));
    if (attrs.hasAttribute(QLatin1String("rows")))
        rows = game8Attribute(attrs, "rows").toInt();
}

void Game8ItemW::loadCalendarPictures(const QString &topName, const QString &bottomName)
{
    const QPixmap top = loadGamePicture(filePath(topName));
    const QPixmap bottom = loadGamePicture(filePath(bottomName));
    // A pair of own pictures, or both built-in ones.
    if (!top.isNull() && !bottom.isNull()) {
        topImage = top;
        bottomImage = bottom;
        return;
    }
    topImage = QPixmap(QLatin1String(game8ImageFolder) + QStringLiteral("kalendar.png"));
    bottomImage = QPixmap(QLatin1String(game8ImageFolder) + QStringLiteral("kalendar_spodek.png"));
}

// --- levels and layout

void Game8ItemW::setLevel(int index)
{
    if (index < 0 || index >= levels.size())
        return;
    const Game8Level &level = levels.at(index);
    levelLabel.text = level.header;
    cardList.clear();
    for (const Game8Deck &deck : level.decks) {
        Game8Card card;
        card.setName(deck.name);
        card.addPages(deck.pages);
        cardList.append(card);
    }
}

// Places the header boxes from the top down and returns in v the first row free for calendars.
// With H = 1000 the margin is 20 and the game font 70, so its box covers rows 20 to 103 and v
// becomes 124.
void Game8ItemW::layoutHeaders(int W, int H, int mx, int my, int m, bool horizontal, int &v)
{
    gameLabel.font.setPixelSize(qMax(1, int(0.07 * H)));
    levelLabel.font.setPixelSize(qMax(1, int(0.05 * H)));
    const int right = horizontal ? W - 1 - mx : W - 1 - mx - m;
    gameLabel.rect = QRect(QPoint(mx, my), QPoint(right, my + int(1.2 * gameLabel.font.pixelSize()) - 1));
    // The shrinking may lower the box, so it has to come before v is taken from the box's bottom.
    if (horizontal)
        gameLabel.shrinkToFit(true);
    v = my + gameLabel.rect.bottom() + 1;
    if (levelLabel.text.isEmpty())
        return;
    // At the right the level box takes the game header's height.
    const int size = horizontal ? levelLabel.font.pixelSize() : gameLabel.font.pixelSize();
    levelLabel.rect = QRect(QPoint(mx, v), QPoint(right, v + int(1.2 * size) - 1));
    // Here v is taken before the shrinking, so the calendars start below the level box at its full
    // height.
    v = my + levelLabel.rect.bottom() + 1;
    if (horizontal)
        levelLabel.shrinkToFit(true);
}

// Recomputes everything that depends on the widget size. m and o are the panel's width and height
// before margins: the full width and a quarter of the height for a horizontal panel, a fifth of
// the width and 0.9 of the height for one at the right. The calendars get the columns up to
// areaWidth and the rows from v to u.
void Game8ItemW::relayout()
{
    const int W = width();
    const int H = height();
    const int mx = int(0.02 * W);
    const int my = int(0.02 * H);
    const bool horizontal = position == QLatin1String("horizontal");
    int m;
    int o;
    int v = 0;
    int areaWidth;
    int u;
    if (horizontal) {
        o = int(0.25 * H);
        m = W;
        layoutHeaders(W, H, mx, my, m, true, v);
        const int size = int(0.8 * o);
        smiley.setSize(size, size);
        smiley.setX(0.05 * W);
        smiley.setFloor(int(0.87 * H));
        smiley.restOnFloor();
        areaWidth = W - 2 * mx;
        u = H - 1 - o;
    } else {
        m = int(0.2 * W);
        o = int(0.9 * H);
        layoutHeaders(W, H, mx, my, m, false, v);
        const int size = int(0.7 * m);
        smiley.setSize(size, size);
        smiley.setX(0.83 * W);
        smiley.restOnFloor();
        areaWidth = W - 2 * mx - m;
        u = v + int((H - v) - 0.05 * H) - 1;
    }
    // layoutCards() only adds to the count, so it has to start from zero here, and updateSmiley()
    // must follow because it reads both the count and the panel.
    solved = 0;
    // With W = 1000 and the panel at the right, m is 200 and mx 20, so the panel spans columns 820
    // to 979. In the horizontal case m equals W and the left edge is just mx.
    panel = QRect(QPoint(mx + W - m, my + H - o), QPoint(W - 1 - mx, H - 1 - my));
    layoutCards(areaWidth, v, u);
    updateSmiley();
    repaint();
}

void Game8ItemW::layoutCards(int areaWidth, int v, int u)
{
    const int n = cardList.size();
    if (n <= 0)
        return;
    // A file's rows below 1 lay the calendars out in one row.
    const int gridRows = qMax(rows, 1);
    // Rounds up so that no calendar is left over: five calendars in two rows need three columns,
    // filled 3 and 2. As n and gridRows are at least 1, columns is never 0 and can divide below.
    const int columns = (n + gridRows - 1) / gridRows;
    const int cellWidth = areaWidth / columns;
    const int cellHeight = (u - v + 1) / gridRows;
    const int topW = topImage.width();
    const int topH = topImage.height();
    const int bottomW = bottomImage.width();
    const int bottomH = bottomImage.height();
    // The height of the assembled calendar at the top picture's width, with the top counted at 0.9
    // of its height and the bottom scaled to the same width. The zero tests here and below avoid
    // dividing by the width of a missing picture.
    const int hc = int(0.9 * topH + (bottomW > 0 ? int(double(bottomH) * topW / bottomW) : 0));
    const QSize fitted = scaleSizeToFit(QSize(topW, hc), QSize(int(0.95 * cellWidth), int(0.95 * cellHeight)), true);
    const int J = fitted.width();
    const int tH = topW > 0 ? int(double(topH) * J / topW) : hc;
    const int bH = bottomW > 0 ? int(double(bottomH) * J / bottomW) : 0;
    for (int k = 0; k < n; ++k) {
        const int column = k % columns;
        const int row = k / columns;
        // Centres the calendar in its cell: for a cell width of 300 and J = 200, column 1 starts
        // at 350.
        const int x1 = int(cellWidth * column + (cellWidth - J) * 0.5);
        const int y1 = v + cellHeight * row;
        Game8Card &card = cardList[k];
        card.setGeometry(QPoint(x1, y1), QPoint(x1 + J - 1, y1 + tH - 1), tH, bH);
        if (card.isCorrect())
            ++solved;
    }
}

void Game8ItemW::adjustToSize()
{
    if (width() <= 0 || height() <= 0)
        return;
    relayout();
    smiley.restOnFloor();
}

void Game8ItemW::updateSmiley()
{
    const int n = cardList.size();
    if (n <= 0)
        return;
    const int k = solved;
    const QRect r = smiley.rect();
    const int bw = r.width();
    const int bh = r.height();
    // Maps the solved share to 0.05 up to 0.95, so the smiley keeps off both ends. For four
    // calendars the steps are 0.05, 0.275, 0.5, 0.725 and 0.95.
    const double f = k * (0.9 / n) + 0.05;
    const QString face = game8FaceName(k, n);
    const QString folderName = QLatin1String(game8ImageFolder);
    if (position == QLatin1String("horizontal")) {
        const int g = int(panel.top() + panel.height() * 0.98);
        smiley.setTop(int(g - 1.05 * bh));
        smiley.setFloor(g);
        smiley.setBounceDuration(1000);
        smiley.setColor(QColor(QStringLiteral("#444444")));
        const int shadowTop = int(g - 0.25 * bh);
        const int shadowLeft = int(r.left() + 0.1 * bw);
        smiley.setShadow(QPoint(shadowLeft, shadowTop),
                         QPoint(shadowLeft + int(0.8 * bw) - 1, shadowTop + int(0.25 * bh) - 1));
        smiley.setTargetX(int((width() - bw) * f));
        smiley.setSpeed(10);
        smiley.setFace(folderName + QStringLiteral("smajlik2.png"));
        smiley.setNextFace(folderName + face);
        return;
    }
    // For a panel at the right the factor is turned round, so the smiley starts near the bottom
    // and climbs as calendars are solved.
    const int top = int(panel.top() + (panel.height() - bh) * (1 - f));
    smiley.setTop(top);
    smiley.setFloor(k > 0 ? int(top + 1.25 * bh) : top + bh);
    smiley.setBounceDuration(2000);
    smiley.setFace(folderName + face);
    const int grey = k * (255 / n);
    const QString digits = QString::number(grey, 16);
    smiley.setColor(QColor(QLatin1Char('#') + digits + digits + digits));
    const int shadowTop = int(panel.top() + panel.height() * 0.98 - 0.25 * bh);
    const int shadowLeft = int(r.left() + 0.1 * bw);
    smiley.setShadow(QPoint(shadowLeft, shadowTop),
                     QPoint(shadowLeft + int(0.8 * bw) - 1, shadowTop + int(0.25 * bh) - 1));
}

QList<Game8Label> Game8ItemW::labelBoxes() const
{
    QList<Game8Label> boxes{gameLabel};
    if (!levelLabel.text.isEmpty())
        boxes.append(levelLabel);
    return boxes;
}

// --- events

void Game8ItemW::step()
{
    if (smiley.step())
        repaint();
}

void Game8ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
}

void Game8ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    adjustToSize();
}

void Game8ItemW::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->pos();
    // A level without calendars counts as solved, since 0 equals 0, so the panel can still leave
    // it. After the last level the index wraps to the first.
    if (panel.contains(p) && solved == cardList.size() && !levels.isEmpty()) {
        currentLevel = (currentLevel + 1) % levels.size();
        setLevel(currentLevel);
        relayout();
    }
    // One press can make a calendar right or wrong, so all of them are counted again instead of
    // adjusting the old number.
    solved = 0;
    for (Game8Card &card : cardList) {
        if (card.rect.contains(p)) {
            const bool wasCorrect = card.isCorrect();
            if (card.flip() && item) {
                const bool nowCorrect = card.isCorrect();
                // The plain flip sound is for a page that leaves the calendar as right or as wrong
                // as before; the other two mark a change.
                const char *sound = nowCorrect == wasCorrect ? "page_flip.mp3" : (nowCorrect ? "right.mp3" : "wrong.mp3");
                item->playSound(QLatin1String(sound), false);
            }
        }
        if (card.isCorrect())
            ++solved;
    }
    updateSmiley();
    repaint();
    event->accept();
}

} // namespace vq

#include "moc_Game8ItemW.cpp"
