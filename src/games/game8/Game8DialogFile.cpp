// The configuration file of game 8: writing and reading.

#include "games/game8/Game8Dialog.h"
#include "ui_Game8Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"
#include "games/game8/Game8DialogList.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game8DialogContext[] = "vq::Game8Dialog";

// Escaping keeps quotes, ampersands and angle brackets in user text from breaking the XML: the
// name a&b is written as name="a&amp;b". The attribute name itself is not escaped.
QString game8Attribute(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

} // namespace

// The file counts layouts from 1 and the box from 0, so the first entry gives "1". A remembered
// text is used only while nothing is chosen; any choice in the box wins over it.
QString Game8Dialog::rowsText() const
{
    const int index = ui->cbLayout->currentIndex();
    if (index < 0 && !unofferedRows.isNull())
        return unofferedRows;
    return QString::number(index + 1);
}

// Builds the whole file as text from the widgets without touching the disk. Element and attribute
// names must match those that readXml and readGameAttributes look for, or the values are lost on
// the next load.
QString Game8Dialog::toXml() const
{
    // An unticked box leaves the header block out of the file, though the header dialog still
    // holds its content.
    const QString headerXml = ui->cbShowHeader->isChecked() ? headerDialog->toXml() : QString();
    const QString position = ui->cbLayoutDown->isChecked() ? QStringLiteral("horizontal") : QStringLiteral("vertical");

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/xsd/game8.xsd\"\n");
    const QStringList attributes{game8Attribute("background", bgColor.name()),
                                 game8Attribute("panel_color", panelColor.name()),
                                 game8Attribute("panel_position", position),
                                 game8Attribute("calendar_top", ui->calendarTop->text()),
                                 game8Attribute("calendar_bottom", ui->calendarBottom->text()),
                                 game8Attribute("rows", rowsText()),
                                 game8Attribute("header", ui->header->text())};
    xml += QStringLiteral("   ") + attributes.join(QLatin1Char(' ')) + QStringLiteral(">\n\n");
    xml += headerXml;
    // Levels go out in tab order, decks from left to right and cards from top to bottom. Reading
    // appends in file order, so the arrangement survives a save and a load.
    for (const Level &level : levels) {
        xml += QStringLiteral("<level ") + game8Attribute("header", level.subtitleEdit->text()) + QStringLiteral(">\n");
        for (const Game8DialogList *list : level.lists) {
            xml += QStringLiteral("  <deck ") + game8Attribute("name", list->nameEdit->text()) + QStringLiteral(">\n");
            for (int row = 0; row < list->tree->topLevelItemCount(); ++row) {
                const QTreeWidgetItem *card = list->tree->topLevelItem(row);
                // The tick sits in column 0, beside the picture path; column 1 holds the card's
                // text.
                const bool correct = card->checkState(0) == Qt::Checked;
                xml += QStringLiteral("    <item ") + game8Attribute("src", card->text(0)) + QLatin1Char(' ')
                       + game8Attribute("name", card->text(1)) + QLatin1Char(' ')
                       + game8Attribute("correct", correct ? QStringLiteral("true") : QStringLiteral("false"))
                       + QStringLiteral(" />\n");
            }
            xml += QStringLiteral("  </deck>\n");
        }
        xml += QStringLiteral("</level>\n\n");
    }
    xml += QStringLiteral("</game>");
    return xml;
}

bool Game8Dialog::writeConfig()
{
    return writeGameConfig(this, configPath, toXml());
}

void Game8Dialog::loadConfig()
{
    // readXml only appends, so the present levels, including the constructor's starting one, must
    // go first. Going from the end keeps the remaining indexes valid.
    for (int i = levels.size() - 1; i >= 0; --i)
        dropLevel(i);
    while (ui->tabWidget->count() > 0) {
        QWidget *page = ui->tabWidget->widget(0);
        ui->tabWidget->removeTab(0);
        delete page;
    }
    QFile file(configPath);
    if (!openGameConfig(file, true))
        return;
    QXmlStreamReader reader(&file);
    // The outermost call has no enclosing element, so it runs until the document ends or an error
    // stops the reader.
    readXml(reader, QString());
}

// Missing attributes are treated in two ways: the header text and the calendar pictures become
// empty, while colours, panel position and rows keep their present values.
void Game8Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attrs = reader.attributes();
    ui->header->setText(attrs.value(QLatin1String("header")).toString());
    if (attrs.hasAttribute(QLatin1String("background"))) {
        const QColor color(attrs.value(QLatin1String("background")).toString());
        // A text that is no colour is ignored and the present colour stays.
        if (color.isValid())
            setBackgroundColor(color);
    }
    if (attrs.hasAttribute(QLatin1String("panel_color"))) {
        const QColor color(attrs.value(QLatin1String("panel_color")).toString());
        if (color.isValid())
            setPanelColor(color);
    }
    // Any other value leaves the two position buttons as they are.
    const QStringRef position = attrs.value(QLatin1String("panel_position"));
    if (position == QLatin1String("horizontal"))
        ui->cbLayoutDown->setChecked(true);
    else if (position == QLatin1String("vertical"))
        ui->cbLayoutRight->setChecked(true);
    ui->calendarTop->setText(attrs.value(QLatin1String("calendar_top")).toString());
    ui->calendarBottom->setText(attrs.value(QLatin1String("calendar_bottom")).toString());
    if (attrs.hasAttribute(QLatin1String("rows"))) {
        const QString rows = attrs.value(QLatin1String("rows")).toString();
        bool number = false;
        // "3" selects entry 2. "0" gives -1 and a text such as "x" fails to convert, so both take
        // the other branch, as does a number beyond the last entry.
        const int index = rows.toInt(&number) - 1;
        if (number && index >= 0 && index < ui->cbLayout->count()) {
            ui->cbLayout->setCurrentIndex(index);
            unofferedRows.clear();
        } else {
            // A layout this box does not offer stays the game's own.
            ui->cbLayout->setCurrentIndex(-1);
            // The raw text is kept rather than the number, so rowsText can give back even a value
            // that is not a number.
            unofferedRows = rows;
        }
    }
}

// Reads the content of one element and calls itself for game, level and deck, each call ending at
// its own element's end tag. For a card the calls stand three deep inside the outermost one: game,
// then level, then deck, whose loop adds the item.
void Game8Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        // An error also ends the callers' loops, as the reader then counts as being at its end;
        // what was read so far stays in the dialog.
        if (reader.atEnd() || reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            // The attributes belong to the current start tag, so they must be taken before the
            // nested call moves the reader on.
            readGameAttributes(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("header-widget") && parentName == QLatin1String("game")) {
            ui->cbShowHeader->setChecked(true);
            headerDialog->readXml(reader);
        } else if (name == QLatin1String("level") && parentName == QLatin1String("game")) {
            // Zero decks instead of the default three, since the file brings its own.
            tabAdd(0, reader.attributes().value(QLatin1String("header")).toString());
            readXml(reader, name);
        } else if (name == QLatin1String("deck") && parentName == QLatin1String("level") && !levels.isEmpty()) {
            // The index is given outright, because listAdd's default would pick the visible tab,
            // which need not be the level being read.
            listAdd(levels.size() - 1, reader.attributes().value(QLatin1String("name")).toString());
            readXml(reader, name);
        } else if (name == QLatin1String("item") && parentName == QLatin1String("deck") && !levels.isEmpty()
                   && !levels.last().lists.isEmpty()) {
            const QXmlStreamAttributes attrs = reader.attributes();
            // Elements arrive in file order, so the open deck is the last one of the last level.
            // Only the exact text "true" ticks the card; a missing attribute or "1" leaves it
            // unticked.
            levels.last().lists.last()->appendCard(attrs.value(QLatin1String("src")).toString(),
                                                   attrs.value(QLatin1String("name")).toString(),
                                                   attrs.value(QLatin1String("correct")) == QLatin1String("true"));
            skipToEndTag(reader, name, game8DialogContext);
        } else {
            // Unknown elements land here, and so do known ones in the wrong place, such as an item
            // directly under a level.
            skipToEndTag(reader, name, game8DialogContext);
        }
    }
}

} // namespace vq
