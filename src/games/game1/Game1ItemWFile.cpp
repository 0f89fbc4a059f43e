// The caterpillar game's configuration file as the game reads it, in the
// current layout (version 2) and the older one.

#include "games/game1/Game1ItemW.h"

#include "games/common/SkipToEndElement.h"
#include "games/game1/Game1ItemHead.h"
#include "items/games/Game1Item.h"
#include "app/Prompts.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

const char game1wContext[] = "vq::Game1ItemW";

bool game1wFlag(const QXmlStreamReader &reader, const char *name)
{
    // Only the exact lower-case word counts: "True", "1" and a missing attribute are all false.
    return reader.attributes().value(QLatin1String(name)) == QLatin1String("true");
}

QString game1wText(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

int game1wInt(const QXmlStreamReader &reader, const char *name)
{
    // A missing attribute or one that is not a whole number gives 0, so callers needing to tell
    // these apart ask game1wHas() first.
    return reader.attributes().value(QLatin1String(name)).toInt();
}

bool game1wHas(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().hasAttribute(QLatin1String(name));
}

void game1wInfo(const char *text)
{
    // A free function has no tr() of its own, so the texts are looked up under the widget's
    // context.
    prompts::information(nullptr, QCoreApplication::translate(game1wContext, "Chyba"),
                         QCoreApplication::translate(game1wContext, text), QMessageBox::Ok);
}

} // namespace

void Game1ItemW::loadConfig()
{
    // Reset for a reload: a file without a version attribute would otherwise be read in the layout
    // of the file before it.
    version = 0;
    QFile file(configPath);
    // The nesting is checked before parsing because readElement() calls itself for nested
    // elements. On failure the board is not laid out and the settings keep their previous values.
    if (configPath.isEmpty() || !openTitleFileConfined(file, configPath) || !xmlNestingWithinLimit(file)) {
        game1wInfo("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst.");
        return;
    }
    QXmlStreamReader reader(&file);
    readElement(reader, QString());
    // Joined only now, since the parts arrive one by one after their choice.
    for (Game1Choice &choice : choices)
        joinChoiceParts(&choice);
    // Comes last because it needs the grid or segment size, which may stand anywhere within the
    // game element.
    layoutBoard();
}

void Game1ItemW::joinChoiceParts(Game1Choice *choice)
{
    if (!choice)
        return;
    // The runtime's own joining: the configurator joins syllables with "-"
    // to edit them, the game shows a word whole and names pictures by "//".
    const QString glue = choice->type == QLatin1String("image") ? QStringLiteral("//") : QString();
    // Replaces the text read from src. The text parts "ma" and "ma" give "mama", the pictures
    // a.png and b.png give "a.png//b.png"; no parts give an empty text.
    choice->text = choice->parts.join(glue);
}

void Game1ItemW::readElement(QXmlStreamReader &reader, const QString &parentName)
{
    bool reportedHere = false;
    while (!reader.atEnd()) {
        reader.readNext();
        // Also true after a parse error, so a broken file ends the reading at every level, with
        // what was read so far kept.
        if (reader.atEnd())
            return;
        // End tags of other elements are passed over, which is why branches for childless elements
        // such as difficulty need not skip to theirs.
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        // Refers to the reader's current token and is valid only until the next one is read. The
        // branches therefore compare it first and hand out a copy when skipping.
        const QStringRef name = reader.name();
        const bool underGame = parentName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            // The attributes come first: the version they hold decides below whether grid or
            // segment is understood.
            readGame(reader);
            readElement(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("difficulty") && underGame) {
            speedMenu = game1wFlag(reader, "menu");
            menuHeaderText = game1wText(reader, "menu_header");
            customInterval = game1wInt(reader, "custom");
            speed1 = game1wInt(reader, "speed1");
            speed2 = game1wInt(reader, "speed2");
            speed3 = game1wInt(reader, "speed3");
        } else if (name == QLatin1String("worm") && underGame) {
            // Reads the attributes while the start tag is still current, then descends, so that a
            // segment inside is seen with worm as its parent.
            readWorm(reader);
            readElement(reader, QStringLiteral("worm"));
        } else if (version > 1 && name == QLatin1String("grid") && underGame) {
            columns = game1wInt(reader, "width");
            rows = game1wInt(reader, "height");
            showGrid = game1wFlag(reader, "show");
            skipToEndElement(reader, name.toString(), game1wContext);
        } else if (version <= 1 && name == QLatin1String("segment") && parentName == QLatin1String("worm")) {
            // Older files give the size of a segment instead of a grid; layoutBoard() divides the
            // available space by it.
            segmentWidth = game1wInt(reader, "width");
            segmentHeight = game1wInt(reader, "height");
            skipToEndElement(reader, name.toString(), game1wContext);
        } else if (name == QLatin1String("final_item") && underGame) {
            winPicture = game1wText(reader, "win");
            lossPicture = game1wText(reader, "loss");
            winText = game1wText(reader, "winText");
            lossText = game1wText(reader, "lossText");
            skipToEndElement(reader, name.toString(), game1wContext);
        } else if (name == QLatin1String("sounds") && underGame) {
            correctSound = game1wText(reader, "correct");
            wrongSound = game1wText(reader, "wrong");
            collisionSound = game1wText(reader, "collision");
            hintDelay = game1wInt(reader, "delay");
            hintType = game1wText(reader, "type");
            skipToEndElement(reader, name.toString(), game1wContext);
        } else if (name == QLatin1String("choice_list") && underGame) {
            readElement(reader, QStringLiteral("choice_list"));
        } else if (name == QLatin1String("item") && parentName == QLatin1String("choice_list")) {
            Game1Choice choice;
            choice.type = game1wText(reader, "type");
            choice.text = game1wText(reader, "src");
            choice.header = game1wText(reader, "header");
            choice.headerImage = game1wText(reader, "header_type") == QLatin1String("image");
            choice.sound = game1wText(reader, "sound");
            choice.badCount = game1wInt(reader, "bad_count");
            // Appended before its content is read, because readPart() adds each part to the last
            // choice in the list.
            choices.append(choice);
            readElement(reader, QStringLiteral("item"));
        } else if (name == QLatin1String("part") && parentName == QLatin1String("item")) {
            readPart(reader);
            skipToEndElement(reader, name.toString(), game1wContext);
        } else if (name == QLatin1String("header") && underGame) {
            readHeader(reader);
        } else if (!reportedHere && name == QLatin1String("choices") && underGame) {
            // Limits the message to one for each call, however many such elements follow.
            reportedHere = true;
            game1wInfo("Zjištěna stará verze konfiguračního souboru.");
        } else if (name == QLatin1String("geometry") && underGame) {
            geometryWidth = game1wInt(reader, "width");
            geometryHeight = game1wInt(reader, "height");
        } else if (name == QLatin1String("header-widget")) {
            // Accepted at any level. Without a page item there is no one to read the content, so
            // it is skipped.
            if (item)
                item->readHeaderWidget(reader);
            else
                skipToEndElement(reader, name.toString(), game1wContext);
        } else {
            // An unknown element is skipped with all it contains; otherwise a header or sounds
            // element inside it would be taken for one of the game's own.
            skipToEndElement(reader, name.toString(), game1wContext);
        }
    }
}

void Game1ItemW::readGame(QXmlStreamReader &reader)
{
    if (game1wHas(reader, "version"))
        version = game1wInt(reader, "version");
    caterpillar->setWrap(game1wFlag(reader, "wrap"));
    const QString background = game1wText(reader, "background");
    if (version <= 1) {
        selectedSpeed = game1wInt(reader, "difficulty");
        speedMenu = false;
        if (item)
            item->hideHeader();
        // Indexed by difficulty less one: 3 gives 350 ms, and 1 gives 0, where the caterpillar
        // moves only when steered. A value outside 1 to 5 leaves customInterval as it was.
        static const int intervals[] = {0, 500, 350, 250, 100};
        if (selectedSpeed >= 1 && selectedSpeed <= 5)
            customInterval = intervals[selectedSpeed - 1];
        if (item)
            item->setBackgroundV1(background);
        showGrid = game1wFlag(reader, "grid");
    } else if (item) {
        item->applyBackground(game1wText(reader, "background_color"), background);
    }
    inOrder = game1wFlag(reader, "in_order");
    textColour = QColor(game1wText(reader, "font_color"));
    // A missing or unreadable colour name gives an invalid QColor, and white takes its place.
    if (!textColour.isValid())
        textColour = Qt::white;
    // Without the attribute the family set earlier stays, at first the Sans of the constructor.
    if (game1wHas(reader, "font"))
        textFont.setFamily(game1wText(reader, "font"));
}

void Game1ItemW::readWorm(QXmlStreamReader &reader)
{
    caterpillar->setGrow(game1wFlag(reader, "grow"));
    initialLength = game1wInt(reader, "size");
    // Only a growing caterpillar gets its length here; otherwise the size is just kept in
    // initialLength.
    if (caterpillar->isGrow())
        caterpillar->setLength(initialLength);
    left = game1wInt(reader, "left");
    top = game1wInt(reader, "top");
    // Uses the board edges known so far; layoutBoard() repeats the move once the new grid is
    // measured.
    caterpillar->moveTo(boardLeft + left, boardTop + top);
    if (item)
        item->setShowLegs(game1wFlag(reader, "show_legs"));
}

void Game1ItemW::readHeader(QXmlStreamReader &reader)
{
    if (!item)
        return;
    const bool show = game1wFlag(reader, "show");
    // The older layout shows its header whatever the show attribute says; only newer files can
    // turn it off.
    if (version <= 1) {
        item->setHeaderV1(game1wText(reader, "src"), game1wText(reader, "font"), game1wInt(reader, "size"),
                          game1wText(reader, "color"), game1wText(reader, "background_color"));
    } else if (show) {
        item->setHeader(game1wText(reader, "src"), game1wText(reader, "font"), game1wInt(reader, "size"),
                        game1wText(reader, "color"), game1wText(reader, "background_color"));
    } else {
        // A header that is turned off is still set, with an empty text and size 0, so that one
        // from an earlier file does not remain.
        item->setHeader(QString(), QStringLiteral("Sans"), 0, QStringLiteral("#000000"),
                        QStringLiteral("FFFFFF"));
    }
}

void Game1ItemW::readPart(QXmlStreamReader &reader)
{
    // last() must not be called on an empty list.
    if (choices.isEmpty())
        return;
    Game1Choice &last = choices.last();
    // Text parts carry their content in value, picture parts in src. A choice of any other type
    // gets no parts.
    if (last.type == QLatin1String("text"))
        last.addPart(game1wText(reader, "value"), game1wText(reader, "sound"));
    else if (last.type == QLatin1String("image"))
        last.addPart(game1wText(reader, "src"), game1wText(reader, "sound"));
}

} // namespace vq
