/*
 * Turns a settings record into the complete XML text of an uncovering-picture exercise, and
 * supplies the file's name and the two help texts. tmpl13ConfigXml is the way in: it runs the
 * internal writer and turns a lack of memory into a false result. The writer appends one section
 * after another, mixing fixed layout markup with values from the settings and translated labels.
 * Nothing here touches the disk; the caller gets the text in a string.
 */
#include "templates/tmpl13/Tmpl13ConfigXml.h"

#include <QCoreApplication>

#include <new>

namespace vq {

namespace {

// The context comes from the settings, so the same label can be translated under the class that
// writes the file. Left at its default, it is the configurator dialog's context.
QString uncoverTr(const Tmpl13Settings &s, const char *text)
{
    return QCoreApplication::translate(s.labelContext, text);
}

// Ampersand, angle brackets and the double quote as entity references.
QString uncoverEscaped(const QString &text)
{
    // Single quotes stay as they are, which is enough because uncoverAttr puts its values in
    // double quotes.
    return text.toHtmlEscaped();
}

// Gives one attribute with a space in front, so calls can be chained straight after a tag name or
// another attribute: "color" and "#ff0000" become color="#ff0000" after that space. The value goes
// in as it is; callers escape free text first, and escaping here as well would spoil the entities
// already made.
QString uncoverAttr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

void uncoverAppendText(const Tmpl13Settings &s, QString &xml)
{
    xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                         "<template\n"
                         "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                         "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/Pelmo/tmpl13_cont.xsd\">\n\n");
    // QColor::name gives the form #rrggbb without alpha, and an invalid colour comes out as
    // #000000.
    xml += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\"")
           + uncoverAttr("background", uncoverEscaped(s.bgImg)) + uncoverAttr("color", s.bgColor.name())
           + QStringLiteral(">\n\n");
    // A font whose size was set in pixels reports a point size of -1. readConfig takes over only
    // sizes above 0, so such a value leaves its font size unchanged.
    xml += QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" background=\"\"")
           + uncoverAttr("font", uncoverEscaped(s.hdrFont.family()))
           + uncoverAttr("size", QString::number(s.hdrFont.pointSize())) + uncoverAttr("color", s.hdrColor.name())
           + QLatin1Char('>') + uncoverEscaped(s.hdrText) + QStringLiteral("</header>\n\n");
    xml += QStringLiteral("<todo left=\"60\" top=\"60\" width=\"600\" height=\"80\"")
           + uncoverAttr("font", uncoverEscaped(s.todoFont.family()))
           + uncoverAttr("size", QString::number(s.todoFont.pointSize())) + uncoverAttr("color", s.todoColor.name())
           + QStringLiteral(" background=\"#ffffff\">") + uncoverEscaped(s.todoText) + QStringLiteral("</todo>\n\n");
    xml += QStringLiteral(
               "<help top=\"65\" left=\"823\" width=\"204\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
               "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
               "font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
               "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\" "
               "color=\"#000000\">\n")
           + uncoverEscaped(s.helpText)
           + QStringLiteral("\n</help_text>\n"
                            "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\" "
                            "color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                            "</help>\n\n");
    // The list element is written even when there are no entries; it is then empty but still has
    // its closing tag, which readConfig looks for.
    xml += QStringLiteral("<imagelist") + uncoverAttr("background", uncoverEscaped(s.backImg))
           + QStringLiteral(">\n");
    // The grid, numbering and order are held once for the whole exercise but repeated on every
    // image. With partsV "3" and partsH "4", all images carry parts_v="3" and parts_h="4". The
    // flags use different spellings, yes or no for numbers and 1 or 0 for ordered, and readImage
    // compares with exactly these.
    for (const Tmpl13Entry &entry : s.entries) {
        xml += QStringLiteral("  <image left=\"10\" top=\"100\" width=\"800\" height=\"600\"")
               + uncoverAttr("src", uncoverEscaped(entry.picture)) + uncoverAttr("parts_v", s.partsV.trimmed())
               + uncoverAttr("parts_h", s.partsH.trimmed())
               + uncoverAttr("numbers", s.numbers ? QStringLiteral("yes") : QStringLiteral("no"))
               + uncoverAttr("ordered", s.ordered ? QStringLiteral("1") : QStringLiteral("0"))
               + QStringLiteral(" numbers_color=\"#3A5700\" background=\"pexeso.png\" color=\"#A3D228\">")
               + uncoverEscaped(entry.description) + QStringLiteral("</image>\n");
    }
    // Of the two event sounds only that of the "ok" event comes from the settings, and readConfig
    // takes it back from there. With no sound chosen the element stays, with an empty src.
    xml += QStringLiteral("</imagelist>\n\n"
                          "<timer left=\"900\" top=\"200\" size=\"18\" color=\"#000000\" font=\"arial\" show=\"off\" />\n\n"
                          "<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\" size=\"20\"\n"
                          "    color=\"#000000\" font=\"arial\" show=\"on\">\n"
                          "  <event type=\"ok\">\n"
                          "    <label>")
           + uncoverTr(s, "Body:") + QStringLiteral("</label>\n    <sound") + uncoverAttr("src", uncoverEscaped(s.soundOk))
           + QStringLiteral(" />\n"
                            "  </event>\n"
                            "  <event type=\"bad\">\n"
                            "    <label>")
           + uncoverTr(s, "Odkryto:")
           + QStringLiteral("</label>\n"
                            "    <sound src=\"err.mp3\" />\n"
                            "  </event>\n"
                            "</counter>\n\n"
                            "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\"\n"
                            "    size=\"24\" color=\"#ffffff\" font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                            "<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\"\n"
                            "    size=\"24\" color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n\n"
                            "<show_btn left=\"825\" top=\"400\" width=\"200\" height=\"50\"\n"
                            "    size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
           + uncoverTr(s, "Odkrýt")
           + QStringLiteral("</show_btn>\n\n"
                            "<conf_btn left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                            "    size=\"24\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" "
                            "show=\"on\">\n"
                            "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\" "
                            "color=\"#ffffff\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                            "</conf_btn>\n\n"
                            "<back_btn left=\"900\" top=\"610\" width=\"100\" height=\"50\" size=\"18\" "
                            "color=\"#FFFFFF\" font=\"arial\" img=\"btn3.png\">")
           + uncoverTr(s, "Zpět")
           + QStringLiteral("</back_btn>\n\n"
                            "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                            "  <animation src=\"file.swf\" />\n"
                            "</fin_anim>\n\n"
                            "<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\" size_counter=\"24\"\n"
                            "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                            "font=\"arial\" />\n\n"
                            "<sound state=\"on\" />\n\n"
                            "</workspace>\n"
                            "</template>\n");
}

} // namespace

QString tmpl13ConfigFileName()
{
    return QStringLiteral("tmpl13_sample.xml");
}

// A free function has no tr of its own, so the context is spelled out. It must match the one in
// the translation catalogue, or the Czech source text is shown.
QString tmpl13ConfiguratorHelpText()
{
    return QCoreApplication::translate("vq::Tmpl13Dialog",
                                       "Zjisti, co se skrývá pod kartičkami,\na odkryj přitom co nejméně kartiček.");
}

// Speaks of tiles where the configurator's text speaks of cards, and has its own context, so the
// two are translated separately.
QString tmpl13WizardHelpText()
{
    return QCoreApplication::translate("vq::Tmpl13Wizard",
                                       "Zjisti, co se skrývá pod dlaždicemi,\na odkryj přitom co nejméně dlaždic.");
}

bool tmpl13ConfigXml(const Tmpl13Settings &settings, QString &xml)
{
    try {
        uncoverAppendText(settings, xml);
    } catch (const std::bad_alloc &) {
        // Drops the half-built text, so a caller that gets false is not left with a truncated
        // document. Exceptions of other types pass through.
        xml.clear();
        return false;
    }
    return true;
}

} // namespace vq
