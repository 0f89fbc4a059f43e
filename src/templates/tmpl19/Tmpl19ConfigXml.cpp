// The hangman configuration file as text, for the configurator and the
// wizard alike.
#include "templates/tmpl19/Tmpl19ConfigXml.h"

#include "templates/common/HtmlToConfigMarkup.h"
#include "templates/tmpl19/Tmpl19Question.h"

namespace vq {

namespace {

// Ends up in the root element's xsi:noNamespaceSchemaLocation attribute.
const char hangmanXmlSchemaLocation[] = "http://schemas.folvex.cz/vqws-0.1/tmpl19.xsd";

// The four characters that break an attribute; the apostrophe stays.
QString hangmanXmlEscaped(const QString &text)
{
    // The result is placed between double quotes, so a raw quote would end the value early. Text
    // must come in unescaped: a second pass would escape the ampersands of the first.
    return text.toHtmlEscaped();
}

// A default-constructed QColor is invalid and is written as black. HexRgb drops the alpha, so red
// at half opacity becomes "#ff0000".
QString hangmanXmlColor(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexRgb) : QStringLiteral("#000000");
}

// The help block is the same for each exercise. It holds accented letters, so it has to be read as
// UTF-8 when it is appended.
const char hangmanXmlHelp[] =
    "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
    "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
    "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
    "        font=\"arial\" size=\"24\" color=\"#000000\">Vyberte správná písmena.</help_text>\n"
    "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"8\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
    "</help>\n"
    "\n"
    "\n";

} // namespace

// Appends the elements to one string in file order and writes nothing to disk. Text from the form
// that lands in an attribute goes through hangmanXmlEscaped, while the heading and the task are
// element content and go through htmlToConfigMarkup. The pointers in the question list must not be
// null.
QString tmpl19ConfigXml(const Tmpl19ConfigValues &v)
{
    // The declaration promises UTF-8, so whoever stores the string has to encode it that way.
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                               "<template\n"
                               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                               "   xsi:noNamespaceSchemaLocation=\"");
    x += QLatin1String(hangmanXmlSchemaLocation) + QStringLiteral("\">\n\n");
    // The workspace element opened here encloses everything that follows and is closed in the last
    // append.
    x += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"")
         + hangmanXmlEscaped(v.background) + QStringLiteral("\" color=\"") + hangmanXmlColor(v.backgroundColor)
         + QStringLiteral("\">\n\n");
    // Font sizes are written in points. QFont::pointSize gives -1 for a font sized in pixels, so
    // both fonts must be set in points.
    x += QStringLiteral("<header left=\"60\" top=\"") + QString::number(v.headerTop)
         + QStringLiteral("\" width=\"600\" height=\"80\" font=\"")
         + hangmanXmlEscaped(v.headerFont.family()) + QStringLiteral("\" size=\"")
         + QString::number(v.headerFont.pointSize()) + QStringLiteral("\" color=\"") + hangmanXmlColor(v.headerColor)
         + QStringLiteral("\" background=\"\">") + htmlToConfigMarkup(v.headerText, false)
         + QStringLiteral("</header>\n\n");
    // The task stays at 35 from the top, whatever headerTop says.
    x += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"") + hangmanXmlColor(v.todoColor)
         + QStringLiteral("\" font=\"") + hangmanXmlEscaped(v.todoFont.family()) + QStringLiteral("\" size=\"")
         + QString::number(v.todoFont.pointSize()) + QStringLiteral("\" background=\"#ffffff\">")
         + htmlToConfigMarkup(v.todoText, false) + QStringLiteral("</todo>\n\n");
    x += QString::fromUtf8(hangmanXmlHelp);
    x += QStringLiteral("<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">\n");
    // Questions are written in list order, so moving a row in the configurator reorders them in
    // the file. An answer "pes" with limit 6 gives answer="pes" wrong_limit="6"; an empty list
    // leaves an empty question_area.
    for (const Tmpl19Question *q : v.questions) {
        x += QStringLiteral("<question image=\"") + hangmanXmlEscaped(q->image.path) + QStringLiteral("\" hint=\"")
             + hangmanXmlEscaped(q->hint) + QStringLiteral("\" answer=\"") + hangmanXmlEscaped(q->answer)
             + QStringLiteral("\" wrong_limit=\"") + QString::number(q->wrongLimit) + QStringLiteral("\"/>\n");
    }
    // The literal stops inside the show attribute, and the next append supplies the value and
    // closes the tag.
    x += QStringLiteral("</question_area>\n\n"
                        "<!-- pole pro answer pozicovat na stred pod question_area -->\n\n"
                        "<!-- casovac ve formatu HH24:MI:SS -->\n"
                        "<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"");
    // The parentheses are needed because + binds tighter than ?:. Without them the closing quote
    // and tag end would follow only "off".
    x += (v.timerShown ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral("\" />\n\n");
    x += QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"")
         + (v.counterShown ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral("\" pic=\"")
         + hangmanXmlEscaped(v.counterPicture) + QStringLiteral("\">\n");
    // The colon is added here, so the label is passed without one: "Skóre" is written as "Skóre:".
    // The two sound events belong inside the counter element.
    x += QStringLiteral("<label>") + v.scoreLabel + QStringLiteral(":</label>\n"
                                                                 "<event type=\"ok\" src=\"ok_sound.mp3\" />\n"
                                                                 "<event type=\"bad\" src=\"bad_sound.mp3\" />\n"
                                                                 "</counter>\n\n");
    // The show_but start tag comes last because the give-up text that follows is its content.
    x += QStringLiteral("<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                        "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_but>\n\n"
                        "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
                        "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                        "<show_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
                        "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">");
    x += v.giveUpText + QStringLiteral("</show_but>\n\n");
    // The back button is nested in conf_button, and final_message is left open for its text.
    x += QStringLiteral("<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                        "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                        "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                        "    color=\"#ffffff\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                        "</conf_button>\n\n\n"
                        "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
                        "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                        "font=\"arial\">");
    // Closes the elements in reverse order of opening: the message, then workspace, then template.
    x += v.finalText + QStringLiteral("</final_message>\n\n\n</workspace>\n</template>\n");
    return x;
}

} // namespace vq
