/*
 * Turns the dialog's state into the XML of a template-8 exercise and reads such XML back into the
 * widgets and the two row models. configText joins the fixed blocks with the parts that vary, and
 * saveConfig passes it on to be written. loadConfig walks the document with one stream reader,
 * which it lends to tmpl8ReadTextLine for the two text lines and to addRow for the rows.
 * Containers have to stand before items in the document, as configText writes them, because an
 * item row is built with the number of containers present at that moment.
 */
#include "templates/tmpl8/Tmpl8Dialog.h"

#include "app/Prompts.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl8/Tmpl8ConfigBlocks.h"
#include "templates/tmpl8/Tmpl8Model.h"
#include "templates/tmpl8/Tmpl8Row.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleLimits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QXmlStreamReader>

namespace vq {

namespace {

// The blocks every template-8 file carries unchanged, between the task line
// and the containers, and after the items.
const char tmpl8HelpAndFinal[] =
    "<help top=\"70\" left=\"880\" width=\"250\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
    "    <help_but left=\"1060\" top=\"10\" width=\"50\" height=\"50\" size=\"24\"\n"
    "        color=\"#000000\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
    "    <help_text left=\"900\" top=\"130\" width=\"210\" height=\"600\"\n"
    "        font=\"arial\" size=\"24\" color=\"#000000\">\n"
    "Přesouvej věci tam, kam patří.    </help_text>\n"
    "    <back_btn left=\"1070\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"\n"
    "        color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</help>\n"
    "\n"
    "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
    "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\"\n"
    "    img=\"\" font=\"arial\">Konec hry</final_message>\n"
    "\n";

// Ends with the closing tags of the workspace that configText opens and of the template element
// that tmpl8ConfigHead opens, so nothing can follow it in the file.
const char tmpl8Tail[] =
    "<counter left=\"900\" top=\"75\" size=\"20\" color=\"#343434\" font=\"arial\"\n"
    "    show=\"on\" sound=\"on\">\n"
    "<event type=\"ok\">\n"
    "    <label>Správně:</label>\n"
    "    <sound src=\"ok.mp3\" />\n"
    "</event>\n"
    "<event type=\"bad\">\n"
    "    <label>Chyba:</label>\n"
    "    <sound src=\"err.mp3\" />\n"
    "</event>\n"
    "</counter>\n"
    "\n"
    "<new_but left=\"900\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#ffffff\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n"
    "<snd_btn left=\"952\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"    font=\"arial\""
    " img=\"snd_btn.png\"></snd_btn>\n"
    "<result_but left=\"900\" top=\"300\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Hotovo</result_but>\n"
    "<show_sol_but left=\"900\" top=\"430\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Ukázat</show_sol_but>\n"
    "<back_but left=\"900\" top=\"600\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Zpět</back_but>\n"
    "\n"
    "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
    "    <animation src=\"file.swf\" />\n"
    "    <animation src=\"file2.swf\" />\n"
    "    <animation src=\"file3.swf\" />\n"
    "</fin_anim>\n"
    "\n"
    "<options background=\"#444444\" left_btn=\"390\" top_btn=\"10\" width_btn=\"100\"\n"
    "    height_btn=\"50\" size_btn=\"18\" color_btn=\"#ffffff\" font_btn=\"arial\"\n"
    "    img=\"btn3.png\" name_btn=\"Nová hra\" />\n"
    "\n"
    "<conf_button left=\"1006\" top=\"10\"\n"
    "    width=\"50\" height=\"50\" size=\"24\" color=\"#000000\" font=\"arial\"\n"
    "    img=\"cfg_btn.png\" show=\"on\" close_name=\"Zpět\">\n"
    "<back_btn left=\"1070\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
    "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</conf_button>\n"
    "\n"
    "</workspace>\n"
    "</template>\n";

} // namespace

// Leaves the template element open; the closing tag is the last line of tmpl8ConfigTail, so the
// two belong together in one document.
QString tmpl8ConfigHead()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                          "<!-- TODO - dodat xsd -->\n"
                          "<template\n"
                          "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "   xsi:noNamespaceSchemaLocation=\"http://www.folvex.cz/Pelmo/tmpl8_cont.xsd\">\n");
}

QString tmpl8ConfigHelpAndFinal()
{
    // The literal holds Czech letters as UTF-8 bytes, so it must be decoded as UTF-8; a Latin-1
    // conversion would garble the help text.
    return QString::fromUtf8(tmpl8HelpAndFinal);
}

QString tmpl8ConfigTail()
{
    return QString::fromUtf8(tmpl8Tail);
}

namespace {

// The workspace colour: seven characters are a colour name, anything else
// "#PPrrggbb" (a missing value gives black of no opacity).
QColor tmpl8WorkspaceColor(const QString &value)
{
    if (value.size() == 7)
        return QColor(value);
    QColor color(QLatin1Char('#') + value.right(6));
    bool ok = false;
    // The two digits after "#" are a decimal percentage, not a hexadecimal alpha. "#50ff0000"
    // gives 50, and 50 / 100 * 255 = 127.5 is cut to an alpha of 127. Digits that do not parse as
    // decimal count as 0.
    const int percent = value.mid(1, 2).toInt(&ok);
    color.setAlpha(int(float(ok ? percent : 0) / 100.0f * 255.0f));
    return color;
}

// A header or task line; false when its text could not be read whole.
bool tmpl8ReadTextLine(QXmlStreamReader &reader, QColor &color, QFont &font, QLineEdit *edit,
                       QPushButton *colorButton)
{
    // Copied before the text is read, because readElementText moves the reader on to the end tag,
    // where the attributes of the start tag are gone.
    const QXmlStreamAttributes attributes = reader.attributes();
    color = QColor(attributes.value(QLatin1String("color")).toString());
    colorButton->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexRgb));
    font.setFamily(attributes.value(QLatin1String("font")).toString());
    bool ok = false;
    const int size = attributes.value(QLatin1String("size")).toInt(&ok);
    // A missing, unreadable or non-positive size leaves the font's former size in place, since
    // QFont accepts only point sizes above 0.
    if (ok && size > 0)
        font.setPointSize(size);
    // Stops with a reader error when a child element turns up inside the text. The edit is set
    // before that error is checked, so colour, font and edit have all been changed even when the
    // result is false.
    edit->setText(reader.readElementText());
    return !reader.hasError();
}

} // namespace

// Not a pure getter: it first gives every row without a box a place on the grid and stores it in
// the row. The rows must have their boxes before their XML is made, and a later call finds them
// placed and keeps them.
QString Tmpl8Dialog::configText()
{
    contModel->autoPlaceBoxes();
    itemsModel->autoPlaceBoxes();
    const QStringList types{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // A combo box without a selection has index -1, for which value() falls back to "A".
    const QString type = types.value(contMode->currentIndex(), QStringLiteral("A"));
    const QString mode = selMode->currentIndex() == 0 ? QStringLiteral("drag") : QStringLiteral("click");
    QString text = tmpl8ConfigHead();
    // Free text and font families are escaped, so a quote, "<" or "&" typed by the user cannot end
    // an attribute or open an element. The reader turns the entities back on loading.
    text += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1124\" height=\"768\" background=\"")
            + bgImg->text().toHtmlEscaped() + QStringLiteral("\"\n   color=\"") + tmpl8OpacityColor(bgColor)
            + QStringLiteral("\" type=\"") + type + QStringLiteral("\" mode=\"") + mode + QStringLiteral("\">\n");
    text += QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"")
            + hdrFont.family().toHtmlEscaped() + QStringLiteral("\" size=\"") + QString::number(hdrFont.pointSize())
            + QStringLiteral("\" color=\"") + hdrColor.name(QColor::HexRgb) + QStringLiteral("\" background=\"\">")
            + hdrText->text().toHtmlEscaped() + QStringLiteral("</header>\n");
    text += QStringLiteral("<todo left=\"60\" top=\"50\" width=\"600\" height=\"80\" font=\"")
            + todoFont.family().toHtmlEscaped() + QStringLiteral("\" size=\"")
            + QString::number(todoFont.pointSize()) + QStringLiteral("\" color=\"")
            + todoColor.name(QColor::HexRgb) + QStringLiteral("\" background=\"#ffffff\">")
            + todoText->text().toHtmlEscaped() + QStringLiteral("</todo>\n");
    text += QString::fromUtf8(tmpl8HelpAndFinal);
    text += QStringLiteral("<containers>\n");
    // One setting for the whole dialog, handed to each container; loadConfig takes it back from
    // the first container alone.
    const bool showOn = showDropArea->currentIndex() == 0;
    // Incremented before use, so containers are numbered from 1 in row order.
    int number = 0;
    for (const Tmpl8Row *row : contModel->rows())
        text += row->containerXml(++number, showOn);
    text += QStringLiteral("</containers>\n\n<items right=\"right.png\" bad=\"bad.png\">\n");
    for (const Tmpl8Row *row : itemsModel->rows())
        text += row->itemXml();
    text += QStringLiteral("</items>\n\n");
    text += QString::fromUtf8(tmpl8Tail);
    return text;
}

bool Tmpl8Dialog::saveConfig()
{
    // The text is passed as a callable, so configText, with its placing of boxes, runs only when
    // writeConfigFile asks for it.
    return writeConfigFile(this, configPath(), [this]() { return configText(); });
}

// Rows are appended to what the models already hold; nothing is cleared first. A failure part way
// through keeps the settings and rows read up to then, and the caller gets no result to tell it
// so.
void Tmpl8Dialog::loadConfig(const QString &path)
{
    QByteArray document;
    if (!readTitleText(path, &document)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst."));
        return;
    }
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        // Malformed XML is reported with the parser's own text. Errors raised while an element's
        // content is being read leave through textRead further down instead.
        if (reader.hasError()) {
            prompts::information(nullptr, tr("Chyba"),
                                 tr("Konfiguraci se nepodařilo načíst.\n") + reader.errorString());
            break;
        }
        if (!reader.isStartElement())
            continue;
        // Refers to the reader's own data, so it is compared only before a branch moves the reader
        // on.
        const QStringRef name = reader.name();
        const QXmlStreamAttributes attributes = reader.attributes();
        // A text that holds an element or a broken reference ends the reading
        // without a message; what was read stays.
        bool textRead = true;
        if (name == QLatin1String("workspace")) {
            bgImg->setText(attributes.value(QLatin1String("background")).toString());
            bgColor = tmpl8WorkspaceColor(attributes.value(QLatin1String("color")).toString());
            selBgCol->setStyleSheet(QStringLiteral("background: ") + bgColor.name(QColor::HexRgb));
            // Anything but "drag", a missing attribute included, selects the second mode, which
            // configText writes as "click".
            selMode->setCurrentIndex(attributes.value(QLatin1String("mode")) == QLatin1String("drag") ? 0 : 1);
            const QStringRef type = attributes.value(QLatin1String("type"));
            // Any type other than "A" or "B", also a missing one, selects the third entry.
            contMode->setCurrentIndex(type == QLatin1String("A") ? 0 : type == QLatin1String("B") ? 1 : 2);
        } else if (name == QLatin1String("header")) {
            textRead = tmpl8ReadTextLine(reader, hdrColor, hdrFont, hdrText, selHdrCol);
        } else if (name == QLatin1String("todo")) {
            textRead = tmpl8ReadTextLine(reader, todoColor, todoFont, todoText, selTodoCol);
        } else if (name == QLatin1String("container")) {
            // Only the first container decides the shared drop area setting, so this test has to
            // run before addRow makes the list non-empty. "on" selects entry 0, "invisible" leaves
            // the box as it is, and any other or missing value selects entry 1.
            if (contModel->rows().isEmpty()) {
                const QStringRef show = attributes.value(QLatin1String("show"));
                if (show == QLatin1String("on"))
                    showDropArea->setCurrentIndex(0);
                else if (show != QLatin1String("invisible"))
                    showDropArea->setCurrentIndex(1);
            }
            contModel->addRow(&reader);
            // addRow connects the container's text edit only after the row is built, so text set
            // during construction sends no update; the item rows are told here.
            itemsModel->updateContainerChoices();
            textRead = !reader.hasError();
        } else if (name == QLatin1String("item")) {
            itemsModel->addRow(&reader);
            textRead = !reader.hasError();
        }
        if (!textRead)
            break;
    }
}

} // namespace vq
