// Reading game 3's file "game3_config.xml".
#include "games/game3/Game3ItemW.h"

#include "games/common/GameConfigFile.h"
#include "games/common/GamePicture.h"
#include "games/common/SkipToEndElement.h"
#include "games/game3/Game3ItemCar.h"
#include "games/game3/Game3ItemFuel.h"
#include "games/game3/Game3ItemRoad.h"
#include "items/games/Game3Item.h"
#include "util/PathConfinement.h"

#include <QFile>
#include <QFontMetrics>
#include <QPushButton>
#include <QXmlStreamReader>

namespace vq {

namespace {

// Fills the settings, the typed questions and the child widgets from the game's XML. readConfig
// walks the stream, stores what a start tag carries and calls itself with that tag's name to read
// the children up to the matching end tag. The name passed down therefore also tells a call its
// parent, and tags such as add or play count only under the right one. Attribute values go
// straight into the car, fuel gauge and road, so those widgets must exist before reading starts;
// the page item and the start button may be null.
const char game3Context[] = "vq::Game3ItemW";

QString game3Text(const QXmlStreamAttributes &attrs, const char *name)
{
    return attrs.value(QLatin1String(name)).toString();
}

// A missing attribute or one that is no whole number reads as 0, so a member set from it loses the
// default it had.
int game3Int(const QXmlStreamAttributes &attrs, const char *name)
{
    return game3Text(attrs, name).toInt(nullptr, 10);
}

// The match is exact: "True", "1" and a missing attribute all read as false.
bool game3Flag(const QXmlStreamAttributes &attrs, const char *name)
{
    return game3Text(attrs, name) == QLatin1String("true");
}

// An empty or unknown name gives an invalid QColor, not an error.
QColor game3Colour(const QString &name)
{
    QColor colour;
    colour.setNamedColor(name);
    return colour;
}

} // namespace

// The page item resolves the name when there is one. A widget without an item resolves it against
// its own folder, and with no folder either the path is empty.
QPixmap Game3ItemW::loadPicture(const QString &name) const
{
    if (name.isEmpty())
        return QPixmap();
    // Every file the configuration names stays inside the title.
    if (item)
        return loadGamePicture(item->gameFilePath(name));
    return loadGamePicture(folder.isEmpty() ? QString() : resolveInside(folder, name));
}

void Game3ItemW::loadConfig()
{
    QFile file(configFile);
    if (!openGameConfig(file, !folder.isEmpty()))
        return;
    QXmlStreamReader reader(&file);
    // No end tag has an empty name, so this outermost call runs until the document ends.
    readConfig(reader, QString());
}

void Game3ItemW::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        // A parse error ends the nested calls one after another, each returning here or at its
        // loop condition. What was stored before the error stays.
        if (reader.atEnd() || reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        // The name is copied because reader.name() is a view that does not outlast the next read,
        // while it is still needed below as the end name.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attrs = reader.attributes();
        const bool inMenu = endName == QLatin1String("menu");
        const bool inMath = endName == QLatin1String("math");
        if (name == QLatin1String("game")) {
            readGame(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("menu")) {
            if (item)
                item->setMenuBackground(game3Text(attrs, "background"), game3Text(attrs, "background_color"));
            readConfig(reader, name);
        } else if ((name == QLatin1String("header") || name == QLatin1String("todo")) && inMenu) {
            const QString family = game3Text(attrs, "font");
            const int size = game3Int(attrs, "size");
            const QString colour = game3Text(attrs, "color");
            // Text inside nested elements is joined into the result; without this mode a child
            // element would raise a reader error and end the whole reading.
            const QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            if (item && name == QLatin1String("header"))
                item->setHeader(text, family, size, colour);
            else if (item)
                item->setTodo(text, family, size, colour);
        } else if (name == QLatin1String("play") && inMenu) {
            readPlay(reader);
        } else if (name == QLatin1String("car")) {
            fuelW->setMax(game3Int(attrs, "fuel_max"));
            // A car tag without these attributes sets both amounts to 0, not to defaultFuelBonus
            // and defaultFuelPenalty.
            bonus = game3Int(attrs, "fuel_bonus");
            penalty = game3Int(attrs, "fuel_penalty");
            carW->setSteerSpeed(game3Int(attrs, "speed"));
            skipToEndElement(reader, name, game3Context);
        } else if (name == QLatin1String("item")) {
            settings.itemType = game3Text(attrs, "type");
            settings.itemColor = game3Colour(game3Text(attrs, "color"));
            settings.itemPicture = loadPicture(game3Text(attrs, "src"));
            // The children go through the same branches, so a questions or math block inside item
            // is read like one outside it.
            readConfig(reader, name);
        } else if (name == QLatin1String("questions")) {
            // This mode and mathMode do not exclude each other: a file with both blocks turns on
            // both, and nextAnswers then draws between them.
            settings.questionsMode = true;
            readConfig(reader, name);
        } else if (name == QLatin1String("math")) {
            settings.mathMode = true;
            settings.operations = game3Text(attrs, "operations");
            readConfig(reader, name);
        } else if (name == QLatin1String("add") && inMath) {
            settings.addMin = game3Int(attrs, "min");
            settings.addMax = game3Int(attrs, "max");
            settings.addOverTen = game3Flag(attrs, "over_ten");
            skipToEndElement(reader, name, game3Context);
        } else if (name == QLatin1String("subtract") && inMath) {
            settings.subFirstMin = game3Int(attrs, "first_min");
            settings.subFirstMax = game3Int(attrs, "first_max");
            settings.subSecondMin = game3Int(attrs, "second_min");
            settings.subSecondMax = game3Int(attrs, "second_max");
            settings.subNegative = game3Flag(attrs, "negative");
            skipToEndElement(reader, name, game3Context);
        } else if (name == QLatin1String("multiply") && inMath) {
            settings.mulMin = game3Int(attrs, "min");
            settings.mulMax = game3Int(attrs, "max");
            skipToEndElement(reader, name, game3Context);
        } else if (name == QLatin1String("divide") && inMath) {
            settings.divFirstMin = game3Int(attrs, "first_min");
            settings.divFirstMax = game3Int(attrs, "first_max");
            settings.divSecondMin = game3Int(attrs, "second_min");
            settings.divSecondMax = game3Int(attrs, "second_max");
            settings.divDecimal = game3Flag(attrs, "float");
            skipToEndElement(reader, name, game3Context);
        } else if (name == QLatin1String("question") && endName == QLatin1String("questions")) {
            Game3Question question;
            question.text = game3Text(attrs, "src");
            // The question is appended before its children are read, because the answer branch
            // adds to questions.last().
            questions.append(question);
            readConfig(reader, name);
        } else if (name == QLatin1String("answer") && endName == QLatin1String("question") && !questions.isEmpty()) {
            Game3Answer answer;
            answer.text = game3Text(attrs, "src");
            answer.correct = game3Flag(attrs, "correct");
            questions.last().answers.append(answer);
            skipToEndElement(reader, name, game3Context);
        } else {
            // Besides unknown tags this takes known ones in the wrong place, such as add outside
            // math, together with their contents.
            skipToEndElement(reader, name, game3Context);
        }
    }
}

void Game3ItemW::readGame(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    // A missing count reads as 0 and becomes 1. The bounded number also sets how many wrong
    // answers withWrongAnswers asks for, one fewer than the lanes.
    lanes = qBound(1, game3Int(attrs, "lanes"), Game3ItemRoad::maxLanes);
    layoutRoad(lanes);
    roadW->setSpeeds(game3Int(attrs, "speed"), game3Int(attrs, "speed_min"), game3Int(attrs, "speed_max"));
    settings.backgroundPicture = loadPicture(game3Text(attrs, "background"));
    settings.backgroundColor = game3Colour(game3Text(attrs, "background_color"));
    setView(game3Text(attrs, "view"));
}

// Expects the reader on the start tag of play and leaves it on the end tag, so readConfig goes on
// with the next sibling.
void Game3ItemW::readPlay(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    playFont.setFamily(game3Text(attrs, "font"));
    const int size = game3Int(attrs, "size");
    // QFont takes no point size of 0 or less, so a missing size keeps the one playFont has.
    if (size > 0)
        playFont.setPointSize(size);
    playColour = game3Colour(game3Text(attrs, "color"));
    playText = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    // Without a button the font, colour and text are still kept for buttonFont, buttonColor and
    // buttonText.
    if (!btnStart)
        return;
    btnStart->setText(playText);
    btnStart->setFont(playFont);
    // An invalid colour has the name #000000, so a missing one gives black text.
    btnStart->setStyleSheet(QStringLiteral("color: ") + playColour.name(QColor::HexRgb));
    const QFontMetrics metrics(playFont);
    // A fifth is added around the text: 100 pixels of text make a button 120 wide. The size is set
    // before placeStartButton runs.
    btnStart->resize(int(1.2 * metrics.horizontalAdvance(playText)), int(1.2 * metrics.height()));
    placeStartButton();
}

} // namespace vq
