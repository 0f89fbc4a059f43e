// The configuration file of game 11: writing and reading.

#include "games/game11/Game11Dialog.h"
#include "ui_Game11Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"
#include "games/game11/Game11DialogCardLayout.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextStream>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game11SchemaHost[] = "http://www.folvex.cz";

// Starts with a space, so calls can be joined directly after a tag name or after each other.
// Escaping turns quotes, ampersands and angle brackets into entities; a double quote in a file
// name would otherwise end the attribute early.
QString game11Attribute(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

QString game11Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// A missing or non-numeric attribute gives 0, which readSpeed takes as no time set.
int game11IntAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toInt();
}

QString game11TextAttribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

} // namespace

// An empty result leaves the header element out of the file; readXml in turn ticks the box when it
// meets that element.
QString Game11Dialog::headerXml() const
{
    return ui->cbShowHeader->isChecked() ? header->toXml() : QString();
}

QString Game11Dialog::toXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game") + game11Attribute("xmlns:xsi", QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"))
           + QStringLiteral("\n  ")
           + game11Attribute("xsi:noNamespaceSchemaLocation",
                             QLatin1String(game11SchemaHost) + QStringLiteral("/xsd/game11.xsd"))
           + QStringLiteral("\n  ");
    // HexArgb keeps the alpha channel, so opaque white is written as #ffffffff and QColor reads
    // the transparency back with the colour.
    xml += game11Attribute("font_family", font.family())
           + game11Attribute("background-color", bgColor.name(QColor::HexArgb))
           + game11Attribute("fade-color", fadeColor.name(QColor::HexArgb))
           + game11Attribute("no_flip", game11Flag(ui->cbNoFlip->isChecked()))
           + game11Attribute("card_back", ui->leCardBack->text())
           + game11Attribute("final_image", ui->leFinalImage->text())
           + game11Attribute("shuffle_cards", game11Flag(ui->cbShuffleCards->isChecked()))
           + game11Attribute("version", QStringLiteral("1")) + QStringLiteral(">\n\n");
    xml += headerXml();
    // The button's size is saved only together with a picture name; without one the whole element
    // is left out.
    if (!ui->leBackButton->text().isEmpty())
        xml += QStringLiteral("    <back") + game11Attribute("width", QString::number(ui->sbBackButtonWidth->value()))
               + game11Attribute("height", QString::number(ui->sbBackButtonHeight->value()))
               + game11Attribute("src", ui->leBackButton->text()) + QStringLiteral(" />");
    for (const Game11Speed &speed : speeds) {
        // One positive time is enough to keep a step: 0, 0, 500 is written, 0, 0, 0 is not.
        // readSpeed applies the same test to the three times.
        if (speed.show <= 0 && speed.description <= 0 && speed.returned <= 0)
            continue;
        xml += QStringLiteral("    <speed") + game11Attribute("show", QString::number(speed.show))
               + game11Attribute("description", QString::number(speed.description))
               + game11Attribute("returned", QString::number(speed.returned)) + QStringLiteral("/>\n");
    }
    for (const Game11DialogLevel &level : levels) {
        xml += QStringLiteral("    <level") + game11Attribute("width", QString::number(level.widthSpin->value()))
               + game11Attribute("height", QString::number(level.heightSpin->value()))
               + game11Attribute("final_image", level.finalImageEdit->text())
               + game11Attribute("sound", level.soundEdit->text()) + QStringLiteral(">\n");
        // Items carry no row or column; their order and the level's width place them. With a width
        // of 3 the fifth item belongs to row 1, column 1, counted from 0. Blank cells therefore
        // get an item too, or the cards after them would move up.
        for (const Game11CardData &card : level.cardLayout->cards())
            xml += QStringLiteral("        <item") + game11Attribute("src", card.image)
                   + game11Attribute("description", card.description) + game11Attribute("snd_flip", card.soundFlip)
                   + game11Attribute("snd_click", card.soundClick) + QStringLiteral(" />\n");
        xml += QStringLiteral("    </level>\n");
    }
    // The attributes stored by readXml go back out so that saving does not lose them. The XML
    // reader delivered their values with entities resolved, so they have to be escaped again.
    if (hasGeometry) {
        xml += QStringLiteral("    <geometry");
        for (const QXmlStreamAttribute &attribute : keptGeometry)
            xml += QLatin1Char(' ') + attribute.qualifiedName().toString() + QStringLiteral("=\"")
                   + attribute.value().toString().toHtmlEscaped() + QLatin1Char('"');
        xml += QStringLiteral(" />\n");
    }
    xml += QStringLiteral("</game>\n");
    return xml;
}

bool Game11Dialog::writeConfig()
{
    return writeGameConfig(this, configPath, toXml());
}

void Game11Dialog::loadConfig()
{
    // The entries are bare pointers to widgets inside the tab pages, so the list is emptied before
    // those pages are deleted.
    levels.clear();
    speeds.clear();
    hasGeometry = false;
    while (ui->tabWidget->count() > 0) {
        QWidget *page = ui->tabWidget->widget(0);
        // removeTab only detaches the page, which then has to be deleted separately. The next page
        // moves to index 0, so the loop works through them all.
        ui->tabWidget->removeTab(0);
        delete page;
    }
    QFile file(configPath);
    // When the file does not open, the dialog is left with no levels and no speeds.
    if (!openGameConfig(file, true))
        return;
    QXmlStreamReader reader(&file);
    // The empty parent name matches no end tag, so this outermost call runs until the reader is at
    // its end.
    readXml(reader, QString());
}

// A missing text attribute empties its field and a missing flag unticks its box, since only the
// exact text "true" ticks it. Colours differ: one that is absent or unreadable leaves the current
// colour in place.
void Game11Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    font.setFamily(game11TextAttribute(attributes, "font_family"));
    ui->leCardBack->setText(game11TextAttribute(attributes, "card_back"));
    ui->leFinalImage->setText(game11TextAttribute(attributes, "final_image"));
    ui->cbNoFlip->setChecked(attributes.value(QLatin1String("no_flip")) == QLatin1String("true"));
    ui->cbShuffleCards->setChecked(attributes.value(QLatin1String("shuffle_cards")) == QLatin1String("true"));
    const QColor background(game11TextAttribute(attributes, "background-color"));
    if (background.isValid())
        setBgColor(background);
    const QColor cover(game11TextAttribute(attributes, "fade-color"));
    if (cover.isValid())
        setFadeColor(cover);
}

// Relies on addLevel appending to levels, as the new entry is then fetched with last(). The
// attributes are copied first because the reader moves on to the items later.
void Game11Dialog::readLevel(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    addLevel();
    const Game11DialogLevel &level = levels.last();
    level.finalImageEdit->setText(game11TextAttribute(attributes, "final_image"));
    level.soundEdit->setText(game11TextAttribute(attributes, "sound"));
    // The spin boxes hold the sizes to 0..99; their changes size the grid.
    level.widthSpin->setValue(game11IntAttribute(attributes, "width"));
    level.heightSpin->setValue(game11IntAttribute(attributes, "height"));
    // The nested readXml collects the items in this member, so it must be empty before each level.
    cards.clear();
    readXml(reader, QStringLiteral("level"));
    // Works only once the spin boxes have sized the grid, because setCards drops entries past its
    // cells: a 3 x 2 level takes six items and ignores a seventh.
    level.cardLayout->setCards(cards);
    cards.clear();
}

// Accepts two forms. If any of the three times is positive they are used as they stand; otherwise
// a positive "value" serves for the first two, so 1500 becomes 1500, 1500, 500. With neither, no
// step is added.
void Game11Dialog::readSpeed(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const int value = game11IntAttribute(attributes, "value");
    const int show = game11IntAttribute(attributes, "show");
    const int description = game11IntAttribute(attributes, "description");
    const int returned = game11IntAttribute(attributes, "returned");
    if (show > 0 || description > 0 || returned > 0)
        addSpeed(show, description, returned);
    else if (value > 0)
        addSpeed(value, value, 500);
}

void Game11Dialog::readBack(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    ui->sbBackButtonWidth->setValue(game11IntAttribute(attributes, "width"));
    ui->sbBackButtonHeight->setValue(game11IntAttribute(attributes, "height"));
    ui->leBackButton->setText(game11TextAttribute(attributes, "src"));
}

// Reads the children of parentName and returns at its end tag, calling itself for game and,
// through readLevel, for level. A parse error also makes atEnd true, so a broken file ends all
// nested calls and what was read until then stays.
void Game11Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        // A copy is needed, because reader.name() refers to the reader's own data, which changes
        // as soon as it reads on.
        const QString name = reader.name().toString();
        // level, speed, geometry and back count only directly inside game, and item only directly
        // inside level. Anywhere else they reach the last branch and are skipped.
        const bool inGame = parentName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            readGameAttributes(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("level") && inGame) {
            readLevel(reader);
        } else if (name == QLatin1String("item") && parentName == QLatin1String("level")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            Game11CardData card;
            card.soundFlip = game11TextAttribute(attributes, "snd_flip");
            card.soundClick = game11TextAttribute(attributes, "snd_click");
            card.description = game11TextAttribute(attributes, "description");
            card.image = game11TextAttribute(attributes, "src");
            // Only collected here; readLevel hands the list to the grid once the level's end tag
            // is reached.
            cards.append(card);
            skipToEndTag(reader, name, "vq::Game11Dialog");
        } else if (name == QLatin1String("header-widget")) {
            ui->cbShowHeader->setChecked(true);
            header->readXml(reader);
        } else if (name == QLatin1String("speed") && inGame) {
            readSpeed(reader);
            skipToEndTag(reader, name, "vq::Game11Dialog");
        } else if (name == QLatin1String("geometry") && inGame) {
            keptGeometry = reader.attributes();
            hasGeometry = true;
            skipToEndTag(reader, name, "vq::Game11Dialog");
        } else if (name == QLatin1String("back") && inGame) {
            readBack(reader);
            skipToEndTag(reader, name, "vq::Game11Dialog");
        } else {
            skipToEndTag(reader, name, "vq::Game11Dialog");
        }
    }
}

} // namespace vq
