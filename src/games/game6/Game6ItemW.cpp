/*
 * Turns the XML configuration into levels, each a list of tokens with text, flags and a rectangle,
 * and keeps the current level laid out for the widget's width. loadConfig() runs from the
 * constructor and drives readXml(), which hands settings to the item and sends each text element
 * to readText(); plain text is cut up there by splitText(). Layout waits until the whole document
 * is read, so a font element may come after the text. Painting is passed to the item, which can
 * read the result through the accessors.
 */
#include "games/game6/Game6ItemW.h"

#include "games/common/SkipToEndElement.h"
#include "games/game6/Game6ItemSelect.h"
#include "items/games/Game6Item.h"
#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/TimeScale.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game6wContext[] = "vq::Game6ItemW";

// Underscores, spaces and ASCII punctuation fail the test, so each of them ends a word in
// splitText(); accented letters pass through the second test.
bool game6wWordChar(QChar c)
{
    const ushort u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    return u > 127 && c.isLetterOrNumber();
}

void game6wInfo(const char *text)
{
    prompts::information(nullptr, QCoreApplication::translate(game6wContext, "Chyba"),
                         QCoreApplication::translate(game6wContext, text));
}

} // namespace

Game6ItemW::Game6ItemW(QGraphicsView *view_, const QString &folder_, Game6Item *item_)
    : QWidget(nullptr), view(view_), folder(folder_), item(item_),
      // A source that leaves the title gives no folder and so no file.
      configPath(folder_.isEmpty() ? QString() : folder_ + QStringLiteral("/game6_config.xml"))
{
    updateTimer.setInterval(scaledMs(50));
    fixTimer.setInterval(scaledMs(3000));
    fixTimer.setSingleShot(true);
    connect(&updateTimer, &QTimer::timeout, this, &Game6ItemW::on_update);
    // The timer fires once per start, and submit() starts it after a failed check. Without an item
    // the timeout has no receiver.
    if (item)
        connect(&fixTimer, &QTimer::timeout, item, &Game6Item::on_fix);
    updateTimer.start();
    // Reading the file already calls the item's setters, so the item has to be able to take them
    // while this constructor runs.
    loadConfig();
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game6ItemW::~Game6ItemW()
{
    if (!box)
        return;
    // The proxy owns the widget embedded in it, so deleting the proxy deletes the box too. The box
    // has no parent widget, hence it is deleted directly when it has no proxy.
    if (QGraphicsProxyWidget *proxy = box->graphicsProxyWidget())
        delete proxy;
    else
        delete box.data();
}

void Game6ItemW::loadConfig()
{
    QFile file(configPath);
    // The nesting is checked before parsing because readXml() calls itself for a game element
    // inside another. On failure the levels loaded earlier stay as they are, since they are
    // cleared only below.
    if (!openTitleFileConfined(file, configPath) || !xmlNestingWithinLimit(file)) {
        game6wInfo("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst.");
        return;
    }
    levels.clear();
    currentLevel = -1;
    QXmlStreamReader reader(&file);
    readXml(reader, QString());
    if (!levels.isEmpty()) {
        currentLevel = 0;
        layoutLevel();
    }
    // The page shows what was read at once, not when it is next touched.
    update();
}

void Game6ItemW::readXml(QXmlStreamReader &reader, const QString &endTag)
{
    for (;;) {
        reader.readNext();
        // Also true after a parse error, so a malformed document ends the reading quietly and
        // keeps the levels completed before the error.
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == endTag)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        // The elements below count only directly within a game element; elsewhere they are skipped
        // together with their content.
        const bool inGame = endTag == QLatin1String("game");
        const auto value = [&attrs](const char *n) { return attrs.value(QLatin1String(n)).toString(); };
        if (name == QLatin1String("game")) {
            if (item) {
                item->setBackground(value("background_color"), value("background"));
                item->setBorder(value("border").toInt(), value("border_color"));
            }
            // Set before the children are read, because readText() and splitText() build different
            // tokens depending on the type.
            type = value("type");
            punctuation = value("punctuation") == QLatin1String("true");
            readXml(reader, name);
        } else if (inGame && name == QLatin1String("font")) {
            font.setFamily(value("family"));
            const int size = value("size").toInt();
            // A missing or unreadable size gives 0 from toInt() and leaves the previous size in
            // force.
            if (size > 0)
                font.setPointSize(size);
            const QColor color(value("color"));
            if (color.isValid())
                textColor = color;
            skipToEndElement(reader, name, game6wContext);
        } else if (inGame && name == QLatin1String("colors")) {
            if (item)
                item->setColors(QColor(value("choice")), QColor(value("choice_bg")), QColor(value("hover")),
                                QColor(value("hover_bg")), QColor(value("corrected")), QColor(value("corrected_bg")));
            const QColor text(value("select_text"));
            const QColor bg(value("select_bg"));
            const QColor hover(value("select_hover"));
            if (text.isValid())
                selectTextColor = text;
            if (bg.isValid())
                selectBgColor = bg;
            if (hover.isValid())
                selectHoverColor = hover;
        } else if (inGame && name == QLatin1String("animation")) {
            if (item) {
                item->setBoxPictures(value("neutral"), value("correct"), value("wrong"), value("width").toInt(),
                                     value("height").toInt());
                // Both coordinates are needed; with just one of them given, the box goes to its
                // default place.
                if (!value("left").isEmpty() && !value("top").isEmpty())
                    item->placeBox(value("left").toInt(), value("top").toInt());
                else
                    item->placeBoxDefault();
            }
        } else if (inGame && name == QLatin1String("text")) {
            readText(reader);
        } else if (inGame && name == QLatin1String("geometry")) {
            readGeometry(reader);
        } else {
            skipToEndElement(reader, name, game6wContext);
        }
    }
}

void Game6ItemW::readGeometry(QXmlStreamReader &reader)
{
    if (!item)
        return;
    const QXmlStreamAttributes attrs = reader.attributes();
    // Starts from the item's present geometry, so a missing attribute keeps its value. One that is
    // present but not a number becomes 0, and negative sizes are raised to 0: left="40" width="-5"
    // changes left to 40 and width to 0 and keeps the rest.
    int v[4] = {item->left, item->top, item->width, item->height};
    const char *names[4] = {"left", "top", "width", "height"};
    for (int i = 0; i < 4; ++i) {
        const QString text = attrs.value(QLatin1String(names[i])).toString();
        if (!text.isEmpty())
            v[i] = text.toInt();
    }
    item->takeGeometry(v[0], v[1], std::max(v[2], 0), std::max(v[3], 0));
}

// Cuts text into runs of word characters and single other characters, losing nothing: "Ahoj,
// Jano!" gives "Ahoj", ",", " ", "Jano" and "!". In the "fix" type the words can be marked, and
// punctuation only if the game asks for it. A line break becomes a token of its own, which
// layoutLevel() relies on.
void Game6ItemW::splitText(const QString &text, QList<Game6Token> *out) const
{
    const bool fixMode = type == QLatin1String("fix");
    int i = 0;
    while (i < text.size()) {
        Game6Token token;
        if (game6wWordChar(text.at(i))) {
            int j = i;
            while (j < text.size() && game6wWordChar(text.at(j)))
                ++j;
            token.text = text.mid(i, j - i);
            token.active = fixMode;
            i = j;
        } else {
            token.text = text.at(i);
            token.active = fixMode && punctuation && text.at(i).isPunct();
            ++i;
        }
        out->append(token);
    }
}

// Collects the tokens up to the closing text tag and only then adds them as a level; both error
// exits drop what was collected.
void Game6ItemW::readText(QXmlStreamReader &reader)
{
    QList<Game6Token> level;
    for (;;) {
        reader.readNext();
        if (reader.atEnd()) {
            game6wInfo("Nenalezen ukončovací tag /text.");
            return;
        }
        if (reader.isStartElement() && reader.name() == QLatin1String("option")) {
            // The code holds the correct forms, a semicolon, then the offered forms, each list
            // separated by "|". "je;je|jsou" offers "je" as correct and "jsou" as wrong.
            const QStringList parts = reader.attributes().value(QLatin1String("code")).toString().split(QLatin1Char(';'));
            if (parts.size() < 2) {
                game6wInfo("Neplatný kód v tagu option.");
                return;
            }
            const QStringList correct = parts.at(0).split(QLatin1Char('|'));
            Game6Token place;
            for (const QString &form : parts.at(1).split(QLatin1Char('|')))
                place.options.append(Game6Option{form, correct.contains(form)});
            if (type == QLatin1String("select")) {
                place.text = QStringLiteral("...");
                place.active = !place.options.isEmpty();
                // Read and thrown away, so that the element's own text does not turn up as plain
                // tokens after the "..." placeholder.
                reader.readElementText(QXmlStreamReader::IncludeChildElements);
            } else if (type == QLatin1String("fix")) {
                place.active = true;
                place.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
                // In this type good means that the shown text is an error the player has to mark:
                // with "je" as the correct form, a shown "jsou" gets good = true.
                place.good = !correct.contains(place.text);
            } else {
                // The element's content is not consumed here, so it arrives on the next rounds as
                // ordinary text.
                place.active = false;
            }
            level.append(place);
        } else {
            // Character data and whatever else carries text (a comment too,
            // as the configurator's editor shows it); tags carry none.
            splitText(reader.text().toString(), &level);
        }
        if (reader.isEndElement() && reader.name() == QLatin1String("text")) {
            levels.append(level);
            return;
        }
    }
}

// Places the tokens from left to right, with one space width as the margin at the left and top. It
// works on a copy of the level and stores it back at the end, and has to run again when the width
// or the current level changes.
void Game6ItemW::layoutLevel()
{
    if (currentLevel < 0 || currentLevel >= levels.size())
        return;
    QList<Game6Token> tokens = levels.at(currentLevel);
    const QFontMetrics fm(font);
    const int s = fm.horizontalAdvance(QLatin1Char(' '));
    const int h = fm.height();
    const int W = width();
    int x = s;
    int y = s;
    const bool select = type == QLatin1String("select");
    for (Game6Token &token : tokens) {
        if (token.text == QLatin1String("\n")) {
            y = int(y + h * 1.1);
            x = s;
            continue;
        }
        int w = fm.horizontalAdvance(token.text);
        if (select && !token.options.isEmpty()) {
            // The place is made wide enough for its longest form, so choosing another form later
            // needs no new layout.
            for (const Game6Option &option : token.options)
                w = std::max(w, fm.horizontalAdvance(option.text));
            w += 2 * s;
        }
        // A token wider than the line stays at the line start instead of wrapping again. With W =
        // 200 and s = 5 the limit is 190: a token of width 40 at x = 160 would end at 200, so it
        // moves to x = 5 on the next line.
        if (x + w > W - 2 * s && x != s) {
            y = int(y + h * 1.1);
            x = s;
            if (token.text == QLatin1String(" ")) {
                // A space that would open a wrapped line is dropped; its empty rectangle can't be
                // hit and takes no width.
                token.rect = QRect();
                continue;
            }
        }
        token.rect = QRect(QPoint(x, y), QPoint(x + w - 1, y + h - 1));
        x += w;
    }
    levels[currentLevel] = tokens;
}

void Game6ItemW::setGameSize(int width, int height)
{
    // The resize comes first because layoutLevel() takes its line width from the widget.
    resize(width, height);
    layoutLevel();
}

QList<Game6Token> Game6ItemW::currentTokens() const
{
    return currentLevel >= 0 && currentLevel < levels.size() ? levels.at(currentLevel) : QList<Game6Token>();
}

int Game6ItemW::activeTokenAt(const QPoint &p) const
{
    // The list is empty when no level is current, so the search then ends in -1 without a check of
    // its own.
    const QList<Game6Token> tokens = currentTokens();
    for (int i = 0; i < tokens.size(); ++i)
        if (tokens.at(i).active && tokens.at(i).rect.contains(p))
            return i;
    return -1;
}

void Game6ItemW::paintEvent(QPaintEvent *event)
{
    if (item)
        item->paintWidget(event);
    QWidget::paintEvent(event);
}

} // namespace vq

#include "moc_Game6ItemW.cpp"
