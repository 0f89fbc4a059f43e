// The configuration file of game 10: writing and reading.

#include "games/game10/Game10Dialog.h"
#include "ui_Game10Dialog.h"

#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"
#include "games/game10/Game10DialogLevel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game10SchemaHost[] = "http://www.folvex.cz";

// Escapes angle brackets, ampersands and double quotes, so a quote inside a word cannot end the
// attribute early.
QString game10Attribute(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

QString game10Flag(bool set)
{
    return set ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// Builds the text from the form's present state, with levels and words in the order of their
// lists. The element and attribute names must stay those that readConfig and Game10ItemW::readXml
// look for, or saved content is skipped on reading.
QString Game10Dialog::configXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game10SchemaHost)
           + QStringLiteral("/xsd/game10.xsd\"\n");
    const QStringList attributes{
        game10Attribute("version", QStringLiteral("1")),
        game10Attribute("mode", ui->rbSplit->isChecked() ? QStringLiteral("0") : QStringLiteral("1")),
        game10Attribute("final_image", ui->leFinalImage->text()),
        game10Attribute("font", font.family()),
        game10Attribute("font_size", QString::number(font.pointSize()))};
    xml += QStringLiteral("   ") + attributes.join(QLatin1Char(' ')) + QStringLiteral(">\n\n");
    const bool chosen = ui->rbSelect->isChecked();
    for (const Game10DialogLevel *level : levels) {
        xml += QStringLiteral("<level ")
               + game10Attribute("layout", level->column->isChecked() ? QStringLiteral("column")
                                                                      : QStringLiteral("line"))
               + QLatin1Char(' ') + game10Attribute("category", level->category->text()) + QStringLiteral(">\n");
        for (int i = 0; i < level->words->count(); ++i) {
            const QListWidgetItem *entry = level->words->item(i);
            // An item is correct only when chosen words are on and its box is ticked. With all
            // words on, each item is written as false, and Game10ItemW does not consult the flags
            // in mode 0.
            xml += QStringLiteral("<item ") + game10Attribute("src", entry->text()) + QLatin1Char(' ')
                   + game10Attribute("correct", game10Flag(chosen && entry->checkState() == Qt::Checked))
                   + QStringLiteral("/>\n");
        }
        xml += QStringLiteral("</level>\n\n");
    }
    xml += QStringLiteral("</game>");
    return xml;
}

bool Game10Dialog::writeConfig()
{
    return writeGameConfig(this, configPath, configXml());
}

void Game10Dialog::loadConfig()
{
    // The present levels go first, since readLevel only appends; a file that cannot be opened does
    // not bring them back.
    removeLevels();
    QFile file(configPath);
    if (!openGameConfig(file, true))
        return;
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
}

// A missing mode, font or font_size leaves the present choice, but a missing final_image empties
// its field.
void Game10Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    if (attributes.hasAttribute(QLatin1String("mode"))) {
        // Text that is no number reads as 0: all words.
        if (attributes.value(QLatin1String("mode")).toInt() != 0)
            ui->rbSelect->setChecked(true);
        else
            ui->rbSplit->setChecked(true);
    }
    ui->leFinalImage->setText(attributes.value(QLatin1String("final_image")).toString());
    if (attributes.hasAttribute(QLatin1String("font")))
        font.setFamily(attributes.value(QLatin1String("font")).toString());
    if (attributes.hasAttribute(QLatin1String("font_size"))) {
        const int size = attributes.value(QLatin1String("font_size")).toInt();
        // A size of 0 or below is no size a font can take.
        if (size > 0)
            font.setPointSize(size);
    }
}

// Relies on tabAdd to put the new level at the end of levels, where readItem then finds it for the
// words that follow. A layout other than column, a missing one included, leaves the box unticked.
void Game10Dialog::readLevel(QXmlStreamReader &reader)
{
    tabAdd();
    Game10DialogLevel *level = levels.last();
    const QXmlStreamAttributes attributes = reader.attributes();
    level->column->setChecked(attributes.value(QLatin1String("layout")) == QLatin1String("column"));
    level->category->setText(attributes.value(QLatin1String("category")).toString());
}

void Game10Dialog::readItem(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString word = attributes.value(QLatin1String("src")).toString();
    // Only the exact text true counts as chosen, so TRUE or 1 does not.
    if (!word.isEmpty() && !levels.isEmpty())
        addWord(levels.last(), word, attributes.value(QLatin1String("correct")) == QLatin1String("true"));
}

// Calls itself for the content of game and level, with the element's name as endName, so a nested
// call returns at the end tag of its own element. The outermost call has an empty endName and runs
// to the end of the document. A level is taken only directly inside game, and an item only
// directly inside level.
void Game10Dialog::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        // atEnd is also true after a parse error, so a broken file ends the nested calls here and
        // keeps what was read before the error.
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && !endName.isEmpty() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readGameAttributes(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("level") && endName == QLatin1String("game")) {
            readLevel(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("item") && endName == QLatin1String("level")) {
            readItem(reader);
            skipToEndTag(reader, name, "vq::Game10Dialog");
        } else {
            skipToEndTag(reader, name, "vq::Game10Dialog");
        }
    }
}

} // namespace vq
