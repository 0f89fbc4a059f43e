// The configuration file of game 5: writing it whole and reading it back.

#include "games/game5/Game5Dialog.h"
#include "games/common/GameConfigFile.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Game5Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

// Goes into the schema location that toXml writes; readXml does not look at that attribute when
// the file is read back.
const char game5SchemaHost[] = "http://www.folvex.cz";

// Writes the exact words that game5AttrTrue looks for, so the two must stay in step.
QString game5FlagText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// A missing attribute yields an empty string, so callers cannot tell it from one that is present
// but empty.
QString game5Attr(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

// The comparison is exact: a missing attribute, "1" or "TRUE" all count as false.
bool game5AttrTrue(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)) == QLatin1String("true");
}

// Missing or non-numeric text gives 0, which then goes to the spin boxes like any other value.
int game5AttrInt(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toInt();
}

// A colour with alpha, or the empty string for none.
QString game5ArgbName(const QColor &color)
{
    // The form is #AARRGGBB, so half-transparent red becomes "#80ff0000". The validity test is
    // needed because an invalid QColor still returns the name of a black.
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

// One empty element on one line, indented by two blanks.
QString game5Element(const char *name, const QList<QPair<const char *, QString>> &attributes)
{
    // Values are escaped here, so callers pass raw text: a"b.png is written as a&quot;b.png and
    // cannot end the attribute early. Element and attribute names go in as they are and must be
    // plain literals.
    QString line = QStringLiteral("  <") + QLatin1String(name);
    for (const auto &attribute : attributes)
        line += QLatin1Char(' ') + QLatin1String(attribute.first) + QStringLiteral("=\"")
                + attribute.second.toHtmlEscaped() + QLatin1Char('"');
    return line + QStringLiteral(" />\n");
}

// Any index but 1 and 2 falls to "left", including the -1 of a combo box with no selection. The
// order 0, 1, 2 has to match hAligns in readXml, or a saved alignment comes back as another one.
QString game5HAlign(int index)
{
    return index == 1 ? QStringLiteral("center") : index == 2 ? QStringLiteral("right") : QStringLiteral("left");
}

// Same scheme as game5HAlign, with "top" as the fallback; vAligns in readXml repeats this order.
QString game5VAlign(int index)
{
    return index == 1 ? QStringLiteral("center") : index == 2 ? QStringLiteral("bottom") : QStringLiteral("top");
}

// The entry of a keyword in its list, -1 for another value.
int game5KeywordIndex(const QString &value, const QStringList &keywords)
{
    return keywords.indexOf(value);
}

// An unknown or missing keyword leaves the combo box on its present entry instead of clearing the
// selection.
void game5SelectKeyword(QComboBox *combo, const QString &value, const QStringList &keywords)
{
    const int index = game5KeywordIndex(value, keywords);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

// Not const: before writing, it copies the icon and background edits back into boxes, so saving
// also brings that list up to date. The box colours are not copied, as boxes already holds them.
QString Game5Dialog::toXml()
{
    // The loop below indexes boxes 0 to 3, so the list needs at least four entries before it
    // starts.
    ensureBoxes();
    for (int i = 0; i < 4; ++i) {
        boxes[i].icon = boxIconEdit(i)->text();
        boxes[i].background = boxBgEdit(i)->text();
    }
    // The three alignment entries change their words with the style. Entry 2, for instance, is
    // written as "bottom" for the horizontal style and as "right" for the vertical and rectangle
    // ones; entry 1 is "center" for all of them.
    const bool horizontal = ui->cbStyle->currentIndex() == 1;
    QString align = QStringLiteral("center");
    if (ui->cbAlignment->currentIndex() == 0)
        align = horizontal ? QStringLiteral("top") : QStringLiteral("left");
    else if (ui->cbAlignment->currentIndex() == 2)
        align = horizontal ? QStringLiteral("bottom") : QStringLiteral("right");
    const char *styles[] = {"vertical", "horizontal", "rectangle"};
    const char *iconAligns[] = {"top", "bottom", "left", "right"};
    // currentIndex() is -1 when nothing is selected, and that would read before the array. The
    // bounds turn -1 into 0, so such a style is written as "vertical".
    const int style = qBound(0, ui->cbStyle->currentIndex(), 2);
    const int iconAlign = qBound(0, ui->cbIconAlign->currentIndex(), 3);
    // With no valid font colour black is written, so font_color is never empty, whereas
    // background_color may be.
    const QColor font = fontColor.isValid() ? fontColor : QColor(Qt::black);

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game5SchemaHost)
           + QStringLiteral("/xsd/game5.xsd\"\n");
    // The attributes are joined by hand, so free text such as the background file and the font
    // name is escaped one by one. The font colour is written as #RRGGBB without alpha, the
    // background colour with it.
    xml += QStringLiteral("   type=\"") + (ui->rbSelect->isChecked() ? QStringLiteral("select") : QStringLiteral("memory"))
           + QStringLiteral("\" random=\"") + game5FlagText(ui->cbRandom->isChecked()) + QStringLiteral("\" keep_cards=\"")
           + game5FlagText(ui->cbKeepCards->isChecked()) + QStringLiteral("\" min_answers=\"")
           + QString::number(ui->sbMinAnswers->value()) + QStringLiteral("\" background=\"")
           + ui->bg->text().toHtmlEscaped() + QStringLiteral("\" background_color=\"") + game5ArgbName(bgColor)
           + QStringLiteral("\" font=\"") + ui->font->currentText().toHtmlEscaped() + QStringLiteral("\" font_color=\"")
           + font.name() + QStringLiteral("\">\n\n");
    // The element's presence is what records the check box: readXml ticks it on meeting a
    // header-widget, and no separate flag is written.
    if (ui->cbShowHeader->isChecked())
        xml += header->toXml();
    xml += QStringLiteral("<graphics icon_size=\"") + QString::number(ui->sbIconSize->value())
           + QStringLiteral("\" icon_align=\"") + QLatin1String(iconAligns[iconAlign]) + QStringLiteral("\" style=\"")
           + QLatin1String(styles[style]) + QStringLiteral("\" align=\"") + align + QStringLiteral("\" final_image=\"")
           + ui->finalImage->text().toHtmlEscaped() + QStringLiteral("\" show_icons=\"")
           + game5FlagText(ui->cbShowIcons->isChecked()) + QStringLiteral("\">\n");
    xml += game5Element("speaker", {{"src", ui->speaker->text()},
                                    {"halign", game5HAlign(ui->cbSpeakerHalign->currentIndex())},
                                    {"valign", game5VAlign(ui->cbSpeakerValign->currentIndex())},
                                    {"width", QString::number(ui->sbSpeakerWidth->value())},
                                    {"height", QString::number(ui->sbSpeakerHeight->value())}});
    xml += game5Element("response", {{"correct", ui->correct->text()},
                                     {"wrong", ui->wrong->text()},
                                     {"halign", game5HAlign(ui->cbRespHalign->currentIndex())},
                                     {"valign", game5VAlign(ui->cbRespValign->currentIndex())},
                                     {"width", QString::number(ui->sbRespWidth->value())},
                                     {"height", QString::number(ui->sbRespHeight->value())}});
    // With no picture named the element is left out altogether, width and height included, so
    // these two sizes are not kept in that case.
    if (!ui->btnNext->text().isEmpty())
        xml += game5Element("continue", {{"src", ui->btnNext->text()},
                                         {"width", QString::number(ui->sbBtnNextWidth->value())},
                                         {"height", QString::number(ui->sbBtnNextHeight->value())}});
    // No index is written, so a box is known by its position alone, and readXml appends the boxes
    // in the same order.
    for (const Game5Box &box : boxes)
        xml += game5Element("box",
                            {{"color", game5ArgbName(box.color)}, {"icon", box.icon}, {"background", box.background}});
    xml += QStringLiteral("</graphics>\n\n<choices>\n");
    // Levels and their cards are written in list order, which the game follows when its random
    // option is off.
    for (const Game5Choice &level : choices) {
        xml += QStringLiteral("<choice type=\"") + level.type.toHtmlEscaped() + QStringLiteral("\" text=\"")
               + level.text.toHtmlEscaped() + QStringLiteral("\" hint_type=\"") + level.hintType.toHtmlEscaped()
               + QStringLiteral("\">\n");
        for (const Game5ChoiceItem &item : level.items)
            xml += game5Element("item", {{"src", item.src},
                                         {"hint", item.hint},
                                         {"text", item.text},
                                         {"correct", game5FlagText(item.correct)}});
        xml += QStringLiteral("</choice>\n");
    }
    // geometryElement is already finished markup, built by readXml with its values escaped, so it
    // goes in unchanged; escaping it again would spoil it.
    xml += QStringLiteral("</choices>\n") + geometryElement + QStringLiteral("</game>");
    return xml;
}

bool Game5Dialog::saveConfig()
{
    return writeGameConfig(this, configPath, toXml());
}

void Game5Dialog::loadConfig()
{
    QByteArray bytes;
    // If the file cannot be read, the user is told and the dialog keeps its present boxes and
    // fields, because nothing has been cleared yet.
    if (!readTitleXml(configPath, &bytes)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."),
                             QMessageBox::Ok);
        return;
    }
    // readXml appends each box it meets, so boxes left from before would push the file's own ones
    // out of their positions.
    boxes.clear();
    QXmlStreamReader reader(bytes);
    // No element has an empty name, so this outermost call runs on until the document ends or an
    // error stops it.
    readXml(reader, QString());
    // A file may hold fewer boxes than the four that toXml indexes, so this comes after reading,
    // and before the boxes are shown.
    ensureBoxes();
    showBoxes();
}

// Reads on to the end tag of the given name, dropping whatever lies between. The stream reader
// reports an end element for <box /> too, so self-closed elements also pass through here. Running
// out of data first, or a parse error, brings up the message.
void Game5Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'),
                         QMessageBox::Ok);
}

void Game5Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    // Any type other than "select", a missing one included, selects memory.
    if (game5Attr(reader, "type") == QLatin1String("select"))
        ui->rbSelect->setChecked(true);
    else
        ui->rbMemory->setChecked(true);
    ui->bg->setText(game5Attr(reader, "background"));
    const QColor background(game5Attr(reader, "background_color"));
    // An invalid or missing colour keeps the bgColor already set, and the button keeps its look.
    if (background.isValid()) {
        bgColor = background;
        ui->btnBgColor->setStyleSheet(QStringLiteral("background: ") + bgColor.name());
    }
    // A font that is not in the list, for instance one not installed here, leaves the current
    // selection, and the next save writes that selection instead.
    const int family = ui->font->findText(game5Attr(reader, "font"), Qt::MatchExactly);
    if (family >= 0)
        ui->font->setCurrentIndex(family);
    // Unlike bgColor, fontColor is overwritten even by an invalid colour; toXml then writes black
    // for it.
    fontColor = QColor(game5Attr(reader, "font_color"));
    if (fontColor.isValid())
        ui->btnFontColor->setStyleSheet(QStringLiteral("background: ") + fontColor.name());
    ui->cbRandom->setChecked(game5AttrTrue(reader, "random"));
    ui->cbKeepCards->setChecked(game5AttrTrue(reader, "keep_cards"));
    // The spin box raises 0 to 2 and lowers what is above 4.
    ui->sbMinAnswers->setValue(game5AttrInt(reader, "min_answers"));
}

void Game5Dialog::readGraphicsAttributes(QXmlStreamReader &reader)
{
    ui->sbIconSize->setValue(game5AttrInt(reader, "icon_size"));
    ui->cbShowIcons->setChecked(game5AttrTrue(reader, "show_icons"));
    // The keyword order mirrors the styles array in toXml, and the icon_align list below mirrors
    // iconAligns. A change in one place needs the same change in the other and in the combo box
    // entries.
    game5SelectKeyword(ui->cbStyle, game5Attr(reader, "style"),
                       {QStringLiteral("vertical"), QStringLiteral("horizontal"), QStringLiteral("rectangle")});
    // Undoes the mapping in toXml without looking at the style: "left" and "top" both give entry
    // 0, "right" and "bottom" both give entry 2. Another word leaves the entry unchanged.
    const QString align = game5Attr(reader, "align");
    if (align == QLatin1String("left") || align == QLatin1String("top"))
        ui->cbAlignment->setCurrentIndex(0);
    else if (align == QLatin1String("center"))
        ui->cbAlignment->setCurrentIndex(1);
    else if (align == QLatin1String("right") || align == QLatin1String("bottom"))
        ui->cbAlignment->setCurrentIndex(2);
    game5SelectKeyword(ui->cbIconAlign, game5Attr(reader, "icon_align"),
                       {QStringLiteral("top"), QStringLiteral("bottom"), QStringLiteral("left"), QStringLiteral("right")});
    ui->finalImage->setText(game5Attr(reader, "final_image"));
}

// Each call handles the children of one container and calls itself for a nested one. endName is
// both the tag that ends the call and the parent the branches test, so a box placed directly under
// game, say, matches no branch and is skipped with its contents.
void Game5Dialog::readXml(QXmlStreamReader &reader, const QString &endName)
{
    const QStringList hAligns{QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("right")};
    const QStringList vAligns{QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")};
    while (true) {
        reader.readNext();
        // A parse error ends the reading without a message here; what was read up to that point
        // stays in the dialog.
        if (reader.atEnd() || reader.hasError())
            return;
        if (reader.isEndElement() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        // Copied into a string of its own because reader.name() refers to the reader's current
        // token, and skipElement moves the reader on while still comparing with this name.
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readGameAttributes(reader);
            readXml(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("header-widget") && endName == QLatin1String("game")) {
            ui->cbShowHeader->setChecked(true);
            header->readXml(reader);
        } else if (name == QLatin1String("graphics") && endName == QLatin1String("game")) {
            readGraphicsAttributes(reader);
            readXml(reader, QStringLiteral("graphics"));
        } else if (name == QLatin1String("speaker") && endName == QLatin1String("graphics")) {
            ui->speaker->setText(game5Attr(reader, "src"));
            game5SelectKeyword(ui->cbSpeakerHalign, game5Attr(reader, "halign"), hAligns);
            game5SelectKeyword(ui->cbSpeakerValign, game5Attr(reader, "valign"), vAligns);
            ui->sbSpeakerWidth->setValue(game5AttrInt(reader, "width"));
            ui->sbSpeakerHeight->setValue(game5AttrInt(reader, "height"));
            skipElement(reader, name);
        } else if (name == QLatin1String("response") && endName == QLatin1String("graphics")) {
            ui->correct->setText(game5Attr(reader, "correct"));
            ui->wrong->setText(game5Attr(reader, "wrong"));
            game5SelectKeyword(ui->cbRespHalign, game5Attr(reader, "halign"), hAligns);
            game5SelectKeyword(ui->cbRespValign, game5Attr(reader, "valign"), vAligns);
            ui->sbRespWidth->setValue(game5AttrInt(reader, "width"));
            ui->sbRespHeight->setValue(game5AttrInt(reader, "height"));
            skipElement(reader, name);
        } else if (name == QLatin1String("continue") && endName == QLatin1String("graphics")) {
            ui->btnNext->setText(game5Attr(reader, "src"));
            ui->sbBtnNextWidth->setValue(game5AttrInt(reader, "width"));
            ui->sbBtnNextHeight->setValue(game5AttrInt(reader, "height"));
            skipElement(reader, name);
        } else if (name == QLatin1String("box") && endName == QLatin1String("graphics")) {
            Game5Box box;
            box.icon = game5Attr(reader, "icon");
            box.color = QColor(game5Attr(reader, "color"));
            box.background = game5Attr(reader, "background");
            boxes.append(box);
            skipElement(reader, name);
        } else if (name == QLatin1String("choices") && endName == QLatin1String("game")) {
            readXml(reader, QStringLiteral("choices"));
        } else if (name == QLatin1String("choice") && endName == QLatin1String("choices")) {
            Game5Choice level;
            level.randomCorrect = true;
            level.type = game5Attr(reader, "type");
            level.hintType = game5Attr(reader, "hint_type");
            level.text = game5Attr(reader, "text");
            // The level is appended before its children are read, because the item branch adds
            // each card to choices.last().
            choices.append(level);
            readXml(reader, QStringLiteral("choice"));
            // Runs once per level, after the nested call has consumed the closing choice tag and
            // all its items are in the list.
            addRowButtons();
        } else if (name == QLatin1String("item") && endName == QLatin1String("choice") && !choices.isEmpty()) {
            Game5ChoiceItem item;
            item.correct = game5AttrTrue(reader, "correct");
            item.hint = game5Attr(reader, "hint");
            item.src = game5Attr(reader, "src");
            item.text = game5Attr(reader, "text");
            choices.last().items.append(item);
            skipElement(reader, name);
        } else if (name == QLatin1String("geometry") && endName == QLatin1String("game")) {
            // The element is rebuilt as text so that toXml can write it back without this dialog
            // knowing its attributes. The reader has already resolved entities in the values, so
            // they are escaped again. Child elements are not kept, and a later geometry replaces
            // an earlier one.
            geometryElement = QStringLiteral("<geometry");
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                geometryElement += QLatin1Char(' ') + attribute.qualifiedName().toString() + QStringLiteral("=\"")
                                   + attribute.value().toString().toHtmlEscaped() + QLatin1Char('"');
            geometryElement += QStringLiteral(" />\n");
            skipElement(reader, name);
        } else {
            // Unknown elements are passed over with everything inside them. As toXml writes just
            // what the dialog holds, they are gone after the next save.
            skipElement(reader, name);
        }
    }
}

} // namespace vq
