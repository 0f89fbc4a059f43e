#include "templates/tmpl2/Tmpl2Dialog.h"


namespace vq {

namespace {

// An invalid colour is written as black, so a color attribute is never empty.
QString colorName(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// Replaces the angle brackets, the ampersand and the double quote. That is enough for element text
// and for attributes in double quotes, the form used throughout this document; an attribute in
// single quotes would not be covered.
QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString headBlock(int mode, bool confirm, const QString &workspaceImage,
                  const QColor &workspaceColor)
{
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                               "<!-- TODO - dodat xsd, zde pro sablonu na doplnovaci cviceni -->\n"
                               "<template\n"
                               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                               "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/Pelmo/tmpl2_cont.xsd\">\n"
                               "\n\n");
    // Both values go into one arg call, which replaces the markers in a single pass. An image
    // named "a%2.png" keeps its "%2"; with two chained calls the colour would be put into the
    // name.
    s += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"%1\""
                        " color=\"%2\" varianta=\"A\" fill=\"on\"")
             .arg(escaped(workspaceImage), colorName(workspaceColor));
    // Only mode 2 is marked here. Mode 1 is written like mode 0, and parseConfig recognises it
    // later by the "T" codes of the places.
    if (mode == 2)
        s += QStringLiteral(" mode=\"2\"");
    if (confirm)
        s += QStringLiteral(" confirm=\"1\"");
    return s + QStringLiteral(">\n\n");
}

QString textBlocks(const QFont &headerFont, const QColor &headerColor, const QString &headerText,
                   const QFont &taskFont, const QColor &taskColor, const QString &taskText)
{
    // pointSize() is -1 for a font set in pixels. The reader ignores sizes below 1, so such a
    // value does no more than leave the reader's own size in force.
    QString s = QStringLiteral("<header left=\"20\" top=\"10\" size=\"%1\" width=\"800\" height=\"100\""
                               " color=\"%2\" font=\"%3\" >%4</header>\n\n")
                    .arg(QString::number(headerFont.pointSize()), colorName(headerColor),
                         escaped(headerFont.family()), escaped(headerText));
    // The markers follow another order than in the header element: colour, family, size here, but
    // size, colour, family there. The arguments have to be moved together with them.
    s += QStringLiteral("<todo left=\"20\" top=\"35\" width=\"600\" height=\"80\" color=\"%1\""
                        " font=\"%2\" size=\"%3\" background=\"#ffffff\">%4</todo>\n\n")
             .arg(colorName(taskColor), escaped(taskFont.family()),
                  QString::number(taskFont.pointSize()), escaped(taskText));
    return s;
}

// These blocks depend on no setting, and parseConfig passes over them. Changes made to them by
// hand in a saved file are therefore replaced by this text at the next save.
QString helpAndPageBlocks()
{
    QString s = QStringLiteral(
        "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
        "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"0\" color=\"#FFFFFF\""
        " font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
        "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\""
        " color=\"#000000\">");
    s += escaped(QStringLiteral("Doplň chybějící znaky (písmena, slova, čísla)."));
    s += QStringLiteral(
        "</help_text>\n"
        "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"     color=\"#FFFFFF\""
        " font=\"arial\" img=\"close.png\" ></back_btn>\n"
        "</help>\n\n\n"
        "<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\" size_counter=\"20\"\n"
        "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\""
        " font=\"arial\">Výsledky\n</final_message>\n\n"
        "<next_page left=\"450\" top=\"715\" size=\"16\" width=\"97\" height=\"45\""
        " act_color=\"#FFFFFF\" in_color=\"#666666\" font=\"arial\" img=\"next.png\"></next_page>\n"
        "<prev_page left=\"350\" top=\"715\" size=\"16\" width=\"97\" height=\"45\""
        " act_color=\"#FFFFFF\" in_color=\"#666666\" font=\"arial\" img=\"prev.png\"></prev_page>\n"
        "\n\n");
    return s;
}

// exerciseFontSize and questions must arrive ready for XML, as they are inserted unchanged:
// buildConfig escapes the first, and the second is markup already. Escaping the questions here
// would turn their tags into visible text.
QString exerciseBlock(const QString &exerciseImage, const QColor &exerciseColor,
                      const QString &exerciseFontSize, const QString &questions)
{
    QString s = QStringLiteral("<exercise left=\"10\" top=\"70\" width=\"800\" height=\"640\""
                               " background=\"%1\" color=\"%2\" btn_img=\"btn_blb.png\""
                               " btn_width=\"200\" btn_height=\"70\" btn_left=\"820\""
                               " btn_top=\"320\" num=\"off\" shuffle=\"off\">\n")
                    .arg(escaped(exerciseImage), colorName(exerciseColor));
    // The font element has to stand between the exercise tag and the first question, because
    // parseConfig gives up its search for font as soon as it meets a question.
    s += QStringLiteral("<font size=\"%1\" color=\"#000000\" font=\"arial\" btn_size=\"20\""
                        " btn_color=\"#000000\">\n")
             .arg(exerciseFontSize);
    // Joined with plus instead of arg, so that a percent sign followed by a digit in the author's
    // text is not taken for a marker.
    s += QStringLiteral("<question>") + questions + QStringLiteral("</question>\n\n\n");
    return s + QStringLiteral("</font>\n</exercise>\n\n");
}

QString closingBlocks(int mode)
{
    QString s = QStringLiteral(
        "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
        "    <animation src=\"file.swf\" />\n"
        "    <animation src=\"file2.swf\" />\n"
        "    <animation src=\"file3.swf\" />\n"
        "</fin_anim>\n\n"
        "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\" \n"
        "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
        "<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\" \n"
        "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n\n"
        "<timer left=\"840\" top=\"256\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" />\n\n"
        "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\""
        " font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" show=\"on\">\n"
        "<back_btn left=\"730\" top=\"30\" width=\"32\" height=\"32\" size=\"24\" color=\"#ffffff\""
        " font=\"arial\" img=\"close.png\" ></back_btn>\n"
        "</conf_button>\n\n\n"
        "<counter left=\"818\" top=\"70\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\">\n"
        "<event type=\"ok\">\n"
        "    <label>Správně:</label>\n"
        "    <sound src=\"ok.mp3\" />\n"
        "</event>\n"
        "<event type=\"bad\">\n"
        "    <label>Chyba:</label>\n"
        "    <sound src=\"err.mp3\" />\n"
        "</event>\n"
        "</counter>\n\n"
        "<sound state=\"off\" />\n\n");
    // The state is "on" for mode 1 alone; modes 0 and 2 get "off". The reader does not use this
    // element to find the mode.
    s += QStringLiteral("<keyb state=\"%1\" />\n\n").arg(mode == 1 ? QStringLiteral("on")
                                                                    : QStringLiteral("off"));
    return s + QStringLiteral("</workspace>\n\n</template>\n");
}

} // namespace

// Static and free of widgets, so it works on the passed values alone and can be called without an
// open dialog.
void Tmpl2Dialog::buildConfig(QString &error, QByteArray &data, int mode, bool confirm,
                              const QString &editedHtml, const Tmpl2PlaceList &places,
                              const QString &workspaceImage, const QColor &workspaceColor,
                              const QFont &headerFont, const QColor &headerColor,
                              const QString &headerText, const QFont &taskFont,
                              const QColor &taskColor, const QString &taskText,
                              const QString &exerciseImage, const QColor &exerciseColor,
                              const QString &exerciseFontSize)
{
    QString questions;
    // The conversion fills a local string and comes before the first change to data, which is how
    // a failure leaves the caller's bytes untouched.
    if (!textToQuestions(questions, mode, editedHtml, places)) {
        error = tr("Interní chyba při zpracování textu s možnostmi.");
        return;
    }
    // Callers take an empty error as success, so a text left over from an earlier call has to go.
    error.clear();
    QString text = headBlock(mode, confirm, workspaceImage, workspaceColor);
    text += textBlocks(headerFont, headerColor, headerText, taskFont, taskColor, taskText);
    text += helpAndPageBlocks();
    text += exerciseBlock(exerciseImage, exerciseColor, escaped(exerciseFontSize), questions);
    text += closingBlocks(mode);
    // The encoding must match the one named in the XML declaration of headBlock; the Czech texts
    // above contain characters outside ASCII.
    data = text.toUtf8();
}

} // namespace vq
