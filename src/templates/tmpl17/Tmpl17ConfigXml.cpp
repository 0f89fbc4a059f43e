/*
 * Builds the text of the fill-in exercise's file by joining strings, with no XML writer in
 * between. tmpl17QuestionXml comes first and turns the editor's HTML into the content of the
 * question element; the caller puts it into Tmpl17Settings, and tmpl17ConfigXml sets it between
 * the fixed parts. Nothing checks the joined text, so a value has to be escaped or converted when
 * it goes in. The order of the elements matters too, because Tmpl17Dialog::readConfig looks for
 * them going forward only.
 */
#include "templates/tmpl17/Tmpl17ConfigXml.h"

#include "templates/common/HtmlToConfigMarkup.h"
#include "templates/tmpl17/Tmpl17Model.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextDocument>

namespace vq {

namespace {

QString tmpl17XmlEscaped(const QString &text)
{
    // Replaces the angle brackets, the ampersand and the double quote, which makes the text fit
    // both element content and the double-quoted attributes written below. An apostrophe stays as
    // it is, so a value must not go into a single-quoted attribute.
    return text.toHtmlEscaped();
}

QString tmpl17XmlColor(const QColor &color)
{
    // An invalid colour, such as a default QColor, is written as black. name() gives #rrggbb, so
    // transparency is not kept.
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

QRegularExpression tmpl17XmlPattern(const QString &pattern)
{
    // Greediness is inverted so that ".+" stops at the nearest closing tag. With two gaps on one
    // line a greedy match would run from the first link to the end of the second, and lose one gap
    // and the text between them.
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption
                                           | QRegularExpression::InvertedGreedinessOption);
}

// Goes into the file as an XML comment, so the text must not hold two hyphens in a row before its
// end. It is read as Latin-1, one character a byte, hence the Czech without accents: an accented
// letter in UTF-8 would come out as two wrong characters.
const char *const tmpl17XmlChoicesComment =
    "<!-- \n"
    "Mozne hodnoty vybranych atributu el. choices\n"
    "============================================\n"
    "animation:\n"
    "\"\": bez animace\n"
    "1: kmitani kolem pozice horizontalne zleva doprava o par px, linearne,\n"
    "2: kmitani kolem pozice horizontalne zleva doprava, sinus,\n"
    "3: kmitani kolem pozice vertikalne nahoru dolu, linearne,\n"
    "4: kmitani kolem pozice vertikalne nahoru dolu, sinus,\n"
    "5: kmitani kolem pozice dopredu dozadu (zoom), linearne,\n"
    "6: kmitani kolem pozice dopredu dozadu (zoom), sinus,\n"
    "7. rotace kolem pozice - 30st po smeru, pak zpet 60st proti smeru hod. ruc.\n"
    "Pokud bude zadana nepodporovana hodnota (napr. v prvni fazi budeme umet jen\n"
    "1, 2 a zadano bude 3, nebo treba X), tak to bude bez animace.\n"
    "\n"
    "image (, color, background, font, size):\n"
    "\"\" : tvar budou obdelniky bez obrysu se zaobl. rohy a vyplni dle background,\n"
    "     uvnitr text pismem font, size a barvou dle color,\n"
    "\"soubor.png\": tvar bude dle zvoleneho obrazku (zachovat pruhl. pozadi),\n"
    "     pokud ovsem je nastaven obrazek v el. choice, tak ma prioritu\n"
    "-->\n\n\n\n";

} // namespace

QString tmpl17ConfigFileName()
{
    return QStringLiteral("tmpl17_sample.xml");
}

QString tmpl17QuestionXml(const QString &editorHtml, const QMap<int, Tmpl17Model *> &gapModels)
{
    // A marker that the text itself does not hold stands for the gaps while
    // the rich text becomes plain.
    int free = 0;
    // When the HTML holds "qT0" anywhere, the loop goes on to "qT1", and so on until a marker is
    // free.
    while (editorHtml.contains(QStringLiteral("qT") + QString::number(free)))
        ++free;
    const QString marker = QStringLiteral("qT") + QString::number(free);
    QString html = editorHtml;
    // With the marker "qT0" the link to gap 3 becomes "qT03;". The semicolon ends the number: a 5
    // typed right after the gap gives "qT03;5", which is still gap 3.
    html.replace(tmpl17XmlPattern(QStringLiteral("<a\\s+href=\"(\\d+)\">.+</a>")), marker + QStringLiteral("\\1;"));
    // Tags that the author typed stand in the editor's HTML in escaped form, which is what these
    // patterns look for. They have to be changed before the text becomes plain; later they would
    // be escaped like any other characters.
    html.replace(tmpl17XmlPattern(QStringLiteral("&lt;(/?[ibu])&gt;")), QStringLiteral("[\\1]"));
    html.replace(tmpl17XmlPattern(QStringLiteral("&lt;(/?su[bp])&gt;")), QStringLiteral("[\\1]"));
    QTextDocument scratch;
    scratch.setHtml(html);
    // Escaping comes before the choices go in, since those are elements and must stay so. The
    // marker consists of letters, digits and a semicolon, which escaping does not touch.
    const QString text = tmpl17XmlEscaped(scratch.toPlainText());
    // One pass over the text: the choices written in place of a token are
    // not searched again (a choice may hold marker-like text), and a link
    // that no gap owns (pasted from elsewhere) leaves nothing behind.
    QString content;
    int from = 0;
    auto it = QRegularExpression(QRegularExpression::escape(marker) + QStringLiteral("(\\d+);")).globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // For "a qT03; b" this adds "a ", then the choices of gap 3 follow and from moves to 7,
        // just after the semicolon; the rest, " b", is added after the loop.
        content += text.midRef(from, m.capturedStart() - from);
        if (const Tmpl17Model *model = gapModels.value(m.captured(1).toInt(), nullptr))
            content += model->choicesXml();
        from = m.capturedEnd();
    }
    content += text.midRef(from);
    return content + QStringLiteral("<!-- znak # v textu question znaci odradkovani -->\n");
}

QString tmpl17ConfigXml(const Tmpl17Settings &s)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                 "<template\n"
                                 "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                 "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/vqws-0.1/tmpl17.xsd\">\n\n");
    xml += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"%1\">\n\n")
               .arg(tmpl17XmlEscaped(s.bgImg));
    // One arg() call with several values fills the places in a single pass, so a "%1" typed into
    // the header stays text. With chained calls a later value would be put into it.
    xml += QStringLiteral("<header left=\"60\" top=\"%1\" width=\"700\" height=\"100\" font=\"%2\" size=\"%3\" "
                          "color=\"%4\">%5</header>\n\n")
               .arg(QString::number(s.headerTop), tmpl17XmlEscaped(s.hdrFont.family()),
                    QString::number(s.hdrFont.pointSize()), tmpl17XmlColor(s.hdrColor),
                    htmlToConfigMarkup(s.hdrText, false));
    // The task is escaped as plain text, unlike the header, which goes through htmlToConfigMarkup.
    // Sizes are taken in points; a font set in pixels would give -1 here.
    xml += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"700\" height=\"70\" color=\"%1\" font=\"%2\" "
                          "size=\"%3\" background=\"#ffffff\">%4</todo>\n\n\n")
               .arg(tmpl17XmlColor(s.todoColor), tmpl17XmlEscaped(s.todoFont.family()),
                    QString::number(s.todoFont.pointSize()), tmpl17XmlEscaped(s.todoText));
    xml += QStringLiteral("<question left=\"60\" top=\"90\" width=\"700\" height=\"300\" font=\"%1\" size=\"%2\" "
                          "color=\"#000000\" background=\"\" shuffle=\"%3\">")
               .arg(tmpl17XmlEscaped(s.questionFont.family()), QString::number(s.questionFont.pointSize()),
                    s.shuffle ? QStringLiteral("on") : QStringLiteral("off"));
    // Added as it is: the text is already escaped and the choices are elements, which a second
    // escaping would turn into text.
    xml += s.questionXml;
    xml += QStringLiteral("</question>\n\n");
    xml += QLatin1String(tmpl17XmlChoicesComment);
    xml += QStringLiteral("<choices_area top=\"400\" left=\"0\" width=\"800\" height=\"400\" background=\"%1\" />\n")
               .arg(tmpl17XmlEscaped(s.choicesAreaBg));
    xml += QStringLiteral("<!-- choice-s rozmisti flash uvnitr choices_area rovnomerne a nahodile -->\n\n\n"
                          "<!-- casovac ve formatu HH24:MI:SS -->\n"
                          "<timer left=\"840\" top=\"290\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" />\n\n"
                          "<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\">\n");
    xml += QStringLiteral("<label>") + QCoreApplication::translate(s.labelContext, "Skóre:") + QStringLiteral("</label>\n");
    // Nothing here depends on the settings. The part closes the workspace and template elements
    // opened above, so it has to stay last.
    xml += QStringLiteral(
        "<event type=\"ok\" src=\"ok_sound.mp3\" />\n"
        "<event type=\"bad\" src=\"bad_sound.mp3\" />\n"
        "</counter>\n\n"
        "<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
        "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n\n"
        "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
        "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
        "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
        "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
        "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
        "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
        "</conf_button>\n\n"
        "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
        "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
        "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\" ></help_but>\n"
        "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
        "        font=\"arial\" size=\"24\" color=\"#000000\">Vyberte správné volby...</help_text>\n"
        "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"18\"\n"
        "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
        "</help>\n\n\n\n\n"
        "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
        "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" font=\"arial\">Konec hry</final_message>\n\n\n\n"
        "</workspace>\n"
        "</template>\n\n");
    return xml;
}

} // namespace vq
