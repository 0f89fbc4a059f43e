// The configuration file of game 2: writing it whole and reading it back,
// the items resolved by their snap marks on the active page.

#include "games/game2/Game2Dialog.h"
#include "games/common/GameConfigFile.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Game2Dialog.h"

#include "games/game2/Game2DialogItem.h"
#include "app/Prompts.h"
#include "titledb/VarnelFile.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

// Only toXml() uses it, as the front part of the schema location; readXml() never looks at that
// attribute.
const char game2SchemaHost[] = "http://www.folvex.cz";

// Escapes the ampersand, both angle brackets and the double quote, so one function serves element
// text as well as double-quoted attributes: R&D is written as R&amp;D. These entities are
// predefined in XML, so QXmlStreamReader turns them back on reading.
QString game2Esc(const QString &text)
{
    return text.toHtmlEscaped();
}

// The leading blank lets calls be chained straight after an element name or after one another:
// left with the value 5 gives a blank and then left="5".
QString game2Attr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + game2Esc(value) + QLatin1Char('"');
}

QString game2Attr(const char *name, int value)
{
    return game2Attr(name, QString::number(value));
}

// A missing attribute and an empty one both give an empty string, so callers cannot tell them
// apart.
QString game2Text(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

// A missing or non-numeric attribute gives 0, and a spin box that is handed it settles on the
// value of its range nearest to 0.
int game2Int(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toInt();
}

// A mark attribute: its number when present and not empty, else -1.
int game2Mark(const QXmlStreamReader &reader, const char *name)
{
    // Marks that toXml() leaves out come back as -1 here, where game2Int() would give 0.
    const QStringRef text = reader.attributes().value(QLatin1String(name));
    return text.isEmpty() ? -1 : text.toInt();
}

// A font sized in pixels has a point size of -1; that is written as it stands, and game2ReadFont()
// passes over it.
QString game2Font(const QFont &font)
{
    return game2Attr("font", font.family()) + game2Attr("font_size", font.pointSize());
}

void game2ReadFont(const QXmlStreamReader &reader, QFont &font)
{
    // A file without a family keeps the font's own.
    const QString family = game2Text(reader, "font");
    if (!family.isEmpty())
        font.setFamily(family);
    // A missing size reads as 0. QFont takes only point sizes above 0, so in that case the font
    // keeps the size it had.
    const int size = game2Int(reader, "font_size");
    if (size > 0)
        font.setPointSize(size);
}

} // namespace

// Builds the whole document from the widgets, the item list and the font and colour members,
// without changing any of them. Names and attributes must stay in step with readXml() and its
// helpers, which skip what they do not know.
QString Game2Dialog::toXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game2SchemaHost)
           + QStringLiteral("/xsd/game2.xsd\"\n");
    // Only "pick" is tested for on reading; "find" stands for the unchecked state.
    xml += QStringLiteral("   type=\"") + (ui->typeMenu->isChecked() ? QStringLiteral("pick") : QStringLiteral("find"))
           + QStringLiteral("\">\n\n");
    xml += QStringLiteral("<items>\n");
    // The list order becomes the file order, and readItem() appends in file order, so a save and a
    // load keep the sequence.
    for (const Game2DialogItem *item : items) {
        xml += QStringLiteral("<item") + game2Attr("snap_mark", item->object.snapMark) + game2Attr("value", item->value);
        // Marks start at 1. One that is not set is left out altogether, and game2Mark() gives -1
        // for it on the next load.
        if (item->highlight >= 1)
            xml += game2Attr("highlight", item->highlight);
        if (item->detail >= 1)
            xml += game2Attr("detail", item->detail);
        if (item->label >= 1)
            xml += game2Attr("label", item->label);
        xml += game2Attr("move_layer", item->moveLayer ? QStringLiteral("true") : QStringLiteral("false"))
               + QStringLiteral(" />\n");
    }
    xml += QStringLiteral("</items>\n\n");
    // The line feeds put around the text are not part of it; readHeader() removes them again.
    xml += QStringLiteral("<header") + game2Attr("left", ui->headerLeft->value()) + game2Attr("top", ui->headerTop->value())
           + game2Attr("width", ui->headerWidth->value()) + game2Font(headerFont) + QStringLiteral(">\n")
           + game2Esc(ui->header->text()) + QStringLiteral("\n</header>\n\n");
    // The icon is square: one spin box fills both width and height, and reading takes the width
    // alone.
    xml += QStringLiteral("<icon") + game2Attr("left", ui->iconLeft->value()) + game2Attr("top", ui->iconTop->value())
           + game2Attr("width", ui->iconSize->value()) + game2Attr("height", ui->iconSize->value())
           + QStringLiteral(" />\n");
    // HexArgb keeps the opacity, which a plain colour name would drop: opaque white is written as
    // #ffffffff, half-transparent black as #80000000.
    xml += QStringLiteral("<menu") + game2Attr("left", ui->menuLeft->value()) + game2Attr("top", ui->menuTop->value())
           + game2Attr("width", ui->menuWidth->value()) + game2Font(menuFont)
           + game2Attr("color", menuText.name(QColor::HexArgb))
           + game2Attr("background_color", menuBackground.name(QColor::HexArgb)) + QStringLiteral(" />\n");
    // The delay is a constant of the written file; the form has no field for it and readXml() does
    // not pick it up.
    xml += QStringLiteral("<final_item") + game2Attr("snap_mark", ui->finalItem->text())
           + QStringLiteral(" delay=\"5\" />\n\n");
    xml += QStringLiteral("<sounds") + game2Attr("correct", ui->soundRight->text())
           + game2Attr("wrong", ui->soundWrong->text()) + QStringLiteral(" />\n\n");
    xml += QStringLiteral("</game>\n");
    return xml;
}

bool Game2Dialog::saveConfig()
{
    return writeGameConfig(this, configPath, toXml());
}

// An unreadable file gives a message and leaves the form's values as they are. Either way the
// first table page is shown at the end, once the items are in place.
void Game2Dialog::loadConfig()
{
    QByteArray bytes;
    if (!readTitleXml(configPath, &bytes)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."),
                             QMessageBox::Ok);
        showPage(0);
        return;
    }
    QXmlStreamReader reader(bytes);
    // No end tag has an empty name, so this outermost call runs until the document ends or the
    // parser stops on an error.
    readXml(reader, QString());
    showPage(0);
}

// Moves the reader past the first end tag called name. It works for an empty element such as the
// icon too, because the reader reports an end for it as well. Attributes must be fetched before
// this call, since they belong to the current start tag.
void Game2Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    // Other parse errors end the search silently; the message about a missing end tag is kept for
    // a document that stops too early.
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return;
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'),
                         QMessageBox::Ok);
}

// Reads the children of the element called endName and returns at its end tag. It calls itself for
// the two containers: the outer call has an empty name, finds the game and recurses with "game",
// which finds the items and recurses with "items". Each other branch must consume its element up
// to the end tag, or the loop would take its inside for children of this level.
void Game2Dialog::readXml(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        const QStringRef name = reader.name();
        // The sections count only directly inside the game element; the same names elsewhere fall
        // through to the last branch and are skipped.
        const bool inGame = endName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            if (reader.attributes().value(QLatin1String("type")) == QLatin1String("pick"))
                ui->typeMenu->setChecked(true);
            readXml(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("items") && inGame) {
            // Emptied first, so the items of the file replace those already in the dialog instead
            // of being added to them.
            clearItems();
            readXml(reader, QStringLiteral("items"));
        } else if (name == QLatin1String("item") && endName == QLatin1String("items")) {
            readItem(reader);
        } else if (name == QLatin1String("header") && inGame) {
            readHeader(reader);
        } else if (name == QLatin1String("icon") && inGame) {
            ui->iconLeft->setValue(game2Int(reader, "left"));
            ui->iconTop->setValue(game2Int(reader, "top"));
            ui->iconSize->setValue(game2Int(reader, "width"));
            skipElement(reader, QStringLiteral("icon"));
        } else if (name == QLatin1String("menu") && inGame) {
            readMenu(reader);
        } else if (name == QLatin1String("final_item") && inGame) {
            ui->finalItem->setText(game2Text(reader, "snap_mark"));
            skipElement(reader, QStringLiteral("final_item"));
        } else if (name == QLatin1String("sounds") && inGame) {
            ui->soundRight->setText(game2Text(reader, "correct"));
            ui->soundWrong->setText(game2Text(reader, "wrong"));
            skipElement(reader, QStringLiteral("sounds"));
        } else {
            // An unknown element goes with everything in it, so a known name nested there is not
            // mistaken for a section.
            skipElement(reader, name.toString());
        }
    }
}

// Turns a stored mark into the object that carries it on the page. Without an open title, with a
// mark below 1 or with no matching object, no item is added, so the next save leaves that entry
// out.
void Game2Dialog::readItem(QXmlStreamReader &reader)
{
    const int mark = game2Int(reader, "snap_mark");
    const FileItem object = openTitle && mark >= 1 ? openTitle->getItemBySnapMark(mark, -1) : FileItem();
    if (object.id >= 0) {
        auto *item = new Game2DialogItem;
        item->object = object;
        item->value = game2Text(reader, "value");
        item->highlight = game2Mark(reader, "highlight");
        item->detail = game2Mark(reader, "detail");
        item->label = game2Mark(reader, "label");
        item->moveLayer = reader.attributes().value(QLatin1String("move_layer")) == QLatin1String("true");
        items.append(item);
    }
    // Needed for dropped items as well, so that the reader stands behind the element in both
    // cases.
    skipElement(reader, QStringLiteral("item"));
}

// The attributes come first because reading the text moves the reader on to the end tag. For the
// same reason no skipElement() follows, unlike in readMenu().
void Game2Dialog::readHeader(QXmlStreamReader &reader)
{
    ui->headerLeft->setValue(game2Int(reader, "left"));
    ui->headerTop->setValue(game2Int(reader, "top"));
    ui->headerWidth->setValue(game2Int(reader, "width"));
    game2ReadFont(reader, headerFont);
    // The task sits on a line of its own; any line feeds of a hand-edited
    // file are dropped, blanks stay.
    QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    text.remove(QLatin1Char('\n'));
    headerText = text;
    ui->header->setText(text);
}

void Game2Dialog::readMenu(QXmlStreamReader &reader)
{
    ui->menuLeft->setValue(game2Int(reader, "left"));
    ui->menuTop->setValue(game2Int(reader, "top"));
    ui->menuWidth->setValue(game2Int(reader, "width"));
    game2ReadFont(reader, menuFont);
    setMenuColours(QColor(game2Text(reader, "color")), QColor(game2Text(reader, "background_color")));
    skipElement(reader, QStringLiteral("menu"));
}

// Sets the members that toXml() writes together with the two buttons that show them, so the form
// and the file cannot drift apart.
void Game2Dialog::setMenuColours(const QColor &text, const QColor &background)
{
    menuText = text;
    menuBackground = background;
    ui->menuFontColor->setStyleSheet(QStringLiteral("background: ") + text.name(QColor::HexArgb));
    ui->menuColor->setStyleSheet(QStringLiteral("background: ") + background.name(QColor::HexArgb));
}

} // namespace vq
