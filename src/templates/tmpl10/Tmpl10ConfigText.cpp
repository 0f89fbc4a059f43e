/*
 * Builds the scene file as one string, from the XML declaration to the closing tags. Fixed text
 * blocks with numbered places are filled by tmpl10TextFill(), and values typed or picked by the
 * author are escaped before they go in. The sprites and images are asked of the paths and pictures
 * themselves and land between the help block and the fixed tail. The call is not read-only: it can
 * change the paths it is given.
 */
#include "templates/tmpl10/Tmpl10ConfigText.h"

#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10SpriteXml.h"

#include <QCoreApplication>
#include <QList>
#include <QStringList>

namespace vq {

namespace {

// Replaces <, >, & and the double quote, so the result fits both element text and the
// double-quoted attributes used here.
QString tmpl10TextEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// name() has the form #rrggbb, so transparency is not written.
QString tmpl10TextColour(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// Fills the numbered places of a fixed line once, left to right: a "%2"
// inside a value is never taken for a further place.
QString tmpl10TextFill(const QString &pattern, const QStringList &values)
{
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // A place is a percent sign and a single digit: "%1" takes the first value, and "%12"
        // takes the first value followed by a plain "2". "%0" and a number beyond the list stay in
        // the text as they are.
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int index = pattern.at(i + 1).digitValue() - 1;
            if (index >= 0 && index < values.size()) {
                out += values.at(index);
                // Steps over the digit; the loop itself steps over the percent sign.
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}


// Takes three values. The workspace element is still open after this block, because the sprites
// follow inside it.
const char tmpl10TextHelpAndFinal[] =
    "<help top=\"0\" left=\"0\" width=\"800\" height=\"600\" background=\"\" img=\"hlp_bg.png\">\n"
    "    <help_but left=\"900\" top=\"10\" width=\"100\" height=\"50\" size=\"18\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"btn3.png\" >%1</help_but>\n"
    "    <help_text left=\"100\" top=\"100\" width=\"600\" height=\"400\"\n"
    "        font=\"arial\" size=\"18\" color=\"#ffffff\">%2</help_text>\n"
    "    <back_btn left=\"725\" top=\"25\" width=\"50\" height=\"50\" size=\"18\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</help>\n"
    "\n"
    "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"20\" size_counter=\"15\"\n"
    "    color=\"#FFFFFF\" width=\"450\" height=\"200\" background=\"#555555\"\n"
    "    img=\"hlp_bg.png\" font=\"arial\">%3</final_message>\n"
    "\n"
    "<!-- sprites a staticke obrazky -->\n"
    "<!-- speed in slow, normal, fast -->\n";

// Appended without tmpl10TextFill(), so it has no numbered places. It closes the workspace and
// template elements opened at the head, hence nothing may be written after it.
const char tmpl10TextTail[] =
    "\n"
    "<!--hudba na pozadi -->\n"
    "<!--\n"
    "<music src=\"file.mp3\" play=\"on\" />\n"
    "\n"
    "-->\n"
    "<!-- casovac ve formatu HH24:MI:SS -->\n"
    "<timer left=\"900\" top=\"250\" size=\"18\" color=\"#343434\" font=\"arial\" show=\"off\" />\n"
    "\n"
    "<new_but left=\"900\" top=\"180\" width=\"50\" height=\"50\" size=\"0\"\n"
    "   color=\"#FFFFFF\" font=\"arial\" img=\"play.png\" ></new_but>\n"
    "\n"
    "<fin_anim show=\"off\" left=\"150\" top=\"50\" width=\"200\" height=\"200\" src=\"anim.swf\" />\n"
    "\n"
    "<conf_button left_close=\"900\" top_close=\"415\" left=\"900\" top=\"535\"\n"
    "   width=\"100\" height=\"50\" size=\"18\" color=\"#FFFFFF\" font=\"arial\"\n"
    "   img=\"btn3.png\" show=\"on\" close_name=\"Zpet\">Nastavit</conf_button>\n"
    "\n"
    "</workspace>\n"
    "</template>\n"
    "\n";


// Uses the translation context of Tmpl10Dialog, so these texts are looked up among that dialog's.
QString tmpl10TextTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl10Dialog", text);
}

} // namespace

QString tmpl10ConfigXml(const Tmpl10ConfigValues &values, Tmpl10Path *paths, Tmpl10Img *pictures,
                        const QString &folderPath)
{
    if (values.mode == QLatin1String("move")) {
        // This changes the caller's own paths, not just the text: after a save in this mode the
        // flags are gone from the open scene too.
        for (Tmpl10Path *path = paths; path; path = path->next)
            path->startAll = false;
    }
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                               "\n"
                               "<template\n"
                               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                               "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/vqws-0.1/tmpl10.xsd\">\n"
                               "\n"
                               "<!-- workspace -->\n"
                               "<!-- mode in move, click -->\n");
    // The mode goes in unescaped; Tmpl10Dialog::mode() yields only fixed words.
    s += tmpl10TextFill(QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"%1\""
                                       " color=\"%2\" mode=\"%3\" >\n\n"),
                        {tmpl10TextEscaped(values.background), tmpl10TextColour(values.bgColor), values.mode});
    s += tmpl10TextFill(QStringLiteral("<header left=\"60\" top=\"%1\" width=\"600\" height=\"80\" font=\"%2\" size=\"%3\""
                                       " color=\"%4\" background=\"\">%5</header>\n\n"),
                        {QString::number(values.headerTop), tmpl10TextEscaped(values.hdrFont.family()),
                         QString::number(values.hdrFont.pointSize()), tmpl10TextColour(values.hdrColor),
                         tmpl10TextEscaped(values.hdrText)});
    s += tmpl10TextFill(QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                                       " size=\"%3\" background=\"#ffffff\">%4</todo>\n\n"),
                        {tmpl10TextColour(values.todoColor), tmpl10TextEscaped(values.todoFont.family()),
                         QString::number(values.todoFont.pointSize()), tmpl10TextEscaped(values.todoText)});
    s += tmpl10TextFill(QString::fromUtf8(tmpl10TextHelpAndFinal),
                        {tmpl10TextTr("Nápověda"),
                         tmpl10TextEscaped(QStringLiteral("Ve scéně můžete přesouvat a rotovat objekty.")),
                         tmpl10TextTr("Skvěle!")});
    // The same list goes to every call in both loops.
    QList<Tmpl10Img *> stored;
    for (Tmpl10Path *path = paths; path; path = path->next) {
        // A path that has a picture point is left out here, since the second loop reaches paths
        // through their pictures.
        if (!path->picturePoint())
            s += tmpl10SpriteXml(path, folderPath, stored);
    }
    // Keeps the order of the picture list. With a bare path A, a picture on path B and a loose
    // picture C, the file holds sprite A, sprite B, image C.
    for (Tmpl10Img *picture = pictures; picture; picture = picture->next) {
        if (picture->path)
            s += tmpl10SpriteXml(picture->path, folderPath, stored);
        else
            s += picture->imageElementXml(folderPath, stored);
    }
    s += QString::fromUtf8(tmpl10TextTail);
    return s;
}

} // namespace vq
