// The configuration file of game 4: writing and reading.

#include "games/game4/Game4Dialog.h"
#include "ui_Game4Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"

#include <QApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace vq {

namespace {

// Turns the dialog's state into the text of the configuration file and back. toXml joins the whole
// document from the members and the form, and saveConfig passes it on for writing. loadConfig
// opens the file and readXml walks it, calling itself for the children of game and storing values
// straight into the same members and widgets. The form and the header dialog must therefore exist
// before either direction runs.
const char game4SchemaHost[] = "http://www.folvex.cz";

// Escaping covers the double quote as well as the ampersand and angle brackets, so a value cannot
// end its attribute early. Apostrophes stay as they are, which is why the delimiters must be
// double quotes.
QString game4Attribute(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

} // namespace

QString Game4Dialog::headerWidgetXml() const
{
    // The state of the box is stored as the presence of the block: unticked writes nothing, and
    // readXml ticks the box when it meets the block.
    return ui->cbShowHeader->isChecked() ? header->toXml() : QString();
}

QString Game4Dialog::toXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game4SchemaHost)
           + QStringLiteral("/xsd/game4.xsd\"\n");
    QStringList attributes;
    attributes << game4Attribute("font", wordFont) << game4Attribute("header_font", headerFont.family());
    // The position of a name is its index in speeds. readGameAttributes holds the same list, and
    // the two must stay in step.
    const char *const speedNames[] = {"speed1", "speed2", "speed3", "speed4", "speed5"};
    for (int i = 0; i < 5; ++i)
        attributes << game4Attribute(speedNames[i], QString::number(speeds[i]));
    attributes << game4Attribute("alpha", QString::number(alpha))
               << game4Attribute("shuffle", ui->cbShuffle->isChecked() ? QStringLiteral("true")
                                                                       : QStringLiteral("false"));
    xml += QStringLiteral("   ") + attributes.join(QLatin1Char(' ')) + QStringLiteral(">\n\n");
    // Goes in unescaped because it is XML already, unlike the text below.
    xml += headerWidgetXml();
    // Escaped, the text reaches the file without child elements, which readElementText in readXml
    // depends on.
    xml += QStringLiteral("<source>") + ui->text->toPlainText().toHtmlEscaped() + QStringLiteral("</source>\n\n");
    xml += QStringLiteral("</game>");
    return xml;
}

bool Game4Dialog::saveConfig()
{
    // on_btnOk_clicked closes the dialog only if this gives true.
    return writeGameConfig(this, configPath, toXml());
}

void Game4Dialog::loadConfig()
{
    QFile file(configPath);
    // When the file does not open, the dialog keeps the values it has.
    if (!openGameConfig(file, true))
        return;
    QXmlStreamReader reader(&file);
    readXml(reader, QString());
}

void Game4Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    skipToEndTag(reader, name, "vq::Game4Dialog");
}

void Game4Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    // The fonts are taken without a check, so a missing attribute gives an empty family name.
    wordFont = attributes.value(QLatin1String("font")).toString();
    headerFont.setFamily(attributes.value(QLatin1String("header_font")).toString());
    const char *const speedNames[] = {"speed1", "speed2", "speed3", "speed4", "speed5"};
    for (int i = 0; i < 5; ++i) {
        // 0, a negative time or no number keeps the speed the dialog has.
        const int value = attributes.value(QLatin1String(speedNames[i])).toInt();
        if (value > 0)
            speeds[i] = value;
    }
    // A missing attribute would read as 0, so its presence is tested first and the opacity stays
    // as it was.
    if (attributes.hasAttribute(QLatin1String("alpha")))
        alpha = attributes.value(QLatin1String("alpha")).toInt();
    if (attributes.hasAttribute(QLatin1String("shuffle")))
        ui->cbShuffle->setChecked(attributes.value(QLatin1String("shuffle")) == QLatin1String("true"));
}

void Game4Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        // Also true after a parse error, so the nested call and then the outer one end, keeping
        // what was read so far.
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            // Must come before the nested call, which moves the reader off the start tag and its
            // attributes.
            readGameAttributes(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("source")) {
            // A source holding elements breaks the reader, which ends the
            // reading here.
            ui->text->setPlainText(reader.readElementText());
        } else if (name == QLatin1String("header-widget")) {
            // Nothing here unticks the box, so a file without the block leaves it as it stands.
            ui->cbShowHeader->setChecked(true);
            header->readXml(reader);
        } else {
            skipElement(reader, name);
        }
    }
}

} // namespace vq
