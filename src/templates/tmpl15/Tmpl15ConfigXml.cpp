/*
 * Builds the complete text of a number-line exercise file from one settings struct, without
 * touching the disk. The text grows from top to bottom: workspace, task text, axis, solution, then
 * the buttons and the result label with fixed geometry. Callers fill the struct from their widgets
 * and save the returned string. The configurator reads the same elements back in this order, so
 * both sides have to change together.
 */
#include "templates/tmpl15/Tmpl15ConfigXml.h"

#include <QCoreApplication>

namespace vq {

namespace {

// Ampersand, angle brackets and the double quote as entity references.
QString numberLineEscaped(const QString &text)
{
    // The ampersand is converted too, so text that already looks like an entity reference comes
    // back as typed. A single quote stays as it is, which fits attributes written in double
    // quotes.
    return text.toHtmlEscaped();
}

// Joins the value in unchanged: free text has to pass through numberLineEscaped first, while
// numbers and colour names need no escaping. The leading space lets calls be chained straight
// after an element name.
QString numberLineAttr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

// Keeps the order of the answers. The pair 3 and 7 becomes an interval from 3 to 7, or in points
// mode the single value 3. An empty list still yields the opening and closing tag, which the
// reader needs to finish.
QString numberLineSolution(const Tmpl15Settings &s)
{
    QString lines = QStringLiteral("<solution>\n");
    for (const QPair<int, int> &answer : s.answers) {
        if (s.intervals)
            lines += QStringLiteral("<interval") + numberLineAttr("from", QString::number(answer.first))
                     + numberLineAttr("to", QString::number(answer.second)) + QStringLiteral(" />\n");
        else
            lines += QStringLiteral("<point") + numberLineAttr("value", QString::number(answer.first))
                     + QStringLiteral(" />\n");
    }
    return lines + QStringLiteral("</solution>\n\n\n");
}

} // namespace

QString tmpl15ConfigFileName()
{
    return QStringLiteral("tmpl15_sample.xml");
}

QString tmpl15ConfigXml(const Tmpl15Settings &s)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                 "<template\n"
                                 "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                 "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/vqws-0.1/tmpl15.xsd\">\n\n");
    xml += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"320\"")
           + numberLineAttr("background", numberLineEscaped(s.bgImg)) + numberLineAttr("color", s.bgColor.name())
           + QStringLiteral(">\n\n");
    xml += QStringLiteral("<todo left=\"20\" top=\"20\" width=\"800\" height=\"80\"")
           + numberLineAttr("color", s.todoColor.name())
           + numberLineAttr("font", numberLineEscaped(s.todoFont.family()))
           + numberLineAttr("size", QString::number(s.todoFont.pointSize()))
           + QStringLiteral(" background=\"#ffffff\">") + numberLineEscaped(s.todoText) + QStringLiteral("</todo>\n\n");
    xml += QStringLiteral("<axis left=\"20\" top=\"110\" width=\"1000\" height=\"150\"")
           + numberLineAttr("from", QString::number(s.from)) + numberLineAttr("to", QString::number(s.to))
           + numberLineAttr("step", QString::number(s.step)) + QStringLiteral(" />\n\n");
    xml += numberLineSolution(s);
    // The two label texts are looked up at the time of writing, in the translation context the
    // caller names, so the file keeps the language that was active then.
    xml += QStringLiteral("<zoom_in left=\"20\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
                          "    color=\"#FFFFFF\" font=\"arial\" img=\"zoom_in.png\" ></zoom_in>\n\n"
                          "<zoom_out left=\"80\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
                          "    color=\"#FFFFFF\" font=\"arial\" img=\"zoom_out.png\" ></zoom_out>\n\n"
                          "<new_but left=\"750\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
                          "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n\n"
                          "<result_but left=\"810\" top=\"270\" width=\"200\" height=\"50\" size=\"24\"\n"
                          "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
           + QCoreApplication::translate(s.labelContext, "Hotovo")
           + QStringLiteral("</result_but>\n\n"
                            "<result_label left=\"200\" top=\"270\"  width=\"520\" height=\"50\" size=\"24\"\n"
                            "    color=\"#000000\" font=\"arial\"  background=\"#ffffff\" img=\"\" >")
           + QCoreApplication::translate(s.labelContext, "Správně!")
           + QStringLiteral("</result_label>\n\n\n"
                            "</workspace>\n"
                            "</template>\n");
    return xml;
}

} // namespace vq
