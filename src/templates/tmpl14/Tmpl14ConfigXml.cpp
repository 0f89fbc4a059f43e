/*
 * Builds the whole quiz file as one string, with the elements in the order in which
 * tmpl14ReadConfig looks for them. Texts from the settings and the questions are escaped on the
 * way in, while the layout is mostly fixed text. The secret word and the use_ch flag are derived
 * from the questions and not from the settings, so they follow every edit of the questions. Saving
 * the string is left to the caller.
 */
#include "templates/tmpl14/Tmpl14ConfigXml.h"

#include <QCoreApplication>

namespace vq {

namespace {

// Ampersand, angle brackets and the double quote as entity references.
QString quizEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The value is inserted as it comes, so free text has to be escaped by the caller; colour names,
// numbers and the fixed words need no escaping.
QString quizAttr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString quizBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The reader compares show with exactly "on", so the spelling must stay.
QString quizOnOff(bool value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

QString quizQuestions(const QList<Tmpl14QuestionRec *> &questions)
{
    QString xml;
    for (const Tmpl14QuestionRec *question : questions) {
        // A question without text gets no element; the reader makes such records again from the
        // spaces in the secret word.
        if (question->text.isEmpty())
            continue;
        // The text has to follow the start tag directly, as the reader looks for it there. It
        // trims the line break and the indentation added here.
        xml += QStringLiteral("  <question>") + quizEscaped(question->text) + QLatin1Char('\n');
        // The reader accepts only a single character or ch in this attribute and gives up on the
        // file otherwise.
        for (const Tmpl14AnswerRec &answer : question->answers)
            xml += QStringLiteral("    <answer") + quizAttr("char", quizEscaped(tmpl14EffectiveLetter(answer.letter)))
                   + QLatin1Char('>') + quizEscaped(answer.text) + QStringLiteral("</answer>\n");
        xml += QStringLiteral("  </question>\n");
    }
    return xml;
}

} // namespace

QString tmpl14ConfigFileName()
{
    return QStringLiteral("tmpl14_sample.xml");
}

QString tmpl14HelpText()
{
    // The adjoining literals form a single source text, so a change in any of them needs a new
    // translation of the whole.
    return QCoreApplication::translate("vq::Tmpl14Dialog",
                                       "Odpovězte na zadané otázky a vyřešte tajenku. V každé otázce je správně "
                                       "pouze jedna odpověď. Na dotykových zařízeních lze pro listování použít "
                                       "gesto swipe.");
}

QString tmpl14ConfigXml(const Tmpl14Settings &s, const QList<Tmpl14QuestionRec *> &questions)
{
    // The template element opened here and the workspace after it are closed only in the last
    // literal, so everything in between is nested in both.
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                 "<template\n"
                                 "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                 "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/vqws-0.1/tmpl14.xsd\">\n\n");
    // name() gives the form #rrggbb, such as #ff8000, so a colour's transparency is not kept.
    xml += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\"")
           + quizAttr("background", quizEscaped(s.bgImg)) + quizAttr("color", s.bgColor.name())
           + QStringLiteral(">\n\n");
    // Files made by the wizard have the header at 0, others at 10. pointSize() is -1 for a font
    // set in pixels, so the fonts must have a point size.
    xml += QStringLiteral("<header left=\"60\"") + quizAttr("top", s.wizardFile ? QStringLiteral("0") : QStringLiteral("10"))
           + QStringLiteral(" width=\"600\" height=\"80\"") + quizAttr("font", quizEscaped(s.hdrFont.family()))
           + quizAttr("size", QString::number(s.hdrFont.pointSize())) + quizAttr("color", s.hdrColor.name())
           + QStringLiteral(" background=\"\">") + quizEscaped(s.hdrText) + QStringLiteral("</header>\n\n");
    xml += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\"") + quizAttr("color", s.todoColor.name())
           + quizAttr("font", quizEscaped(s.todoFont.family())) + quizAttr("size", QString::number(s.todoFont.pointSize()))
           + QStringLiteral(" background=\"#ffffff\">") + quizEscaped(s.todoText) + QStringLiteral("</todo>\n\n");
    // Of this block only the help text is translated; the rest is the same in every file.
    xml += QStringLiteral(
               "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
               "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
               "font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
               "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\" "
               "color=\"#000000\">")
           + quizEscaped(tmpl14HelpText())
           + QStringLiteral("</help_text>\n"
                            "<back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"8\" "
                            "color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                            "</help>\n\n"
                            "<!-- atr. on_the_fly muze byt true/false -->\n");
    // The word stands on its own line before sol_label, and the reader trims it. The label is read
    // untrimmed, so no blanks may be added inside its tags. use_ch has to agree with the
    // questions: if it were false for "CHATA" with four questions, the reader would expect five
    // and refuse the file.
    xml += QStringLiteral("<solution left=\"60\" top=\"90\" width=\"600\" height=\"80\" color=\"#000000\" "
                          "font=\"Sans Serif\" size=\"18\" background=\"#ffffff\"")
           + quizAttr("on_the_fly", quizBool(s.onTheFly)) + quizAttr("use_ch", quizBool(tmpl14UsesCh(questions)))
           + QStringLiteral(">\n") + quizEscaped(tmpl14SolutionText(questions)) + QStringLiteral("\n<sol_label>")
           + quizEscaped(s.solLabel) + QStringLiteral("</sol_label>\n</solution>\n\n");
    // Has to come after solution, as the reader needs the whole word before it can give letters to
    // the questions.
    xml += QStringLiteral("<question_area top=\"200\" left=\"0\" width=\"800\" height=\"600\">\n")
           + quizQuestions(questions) + QStringLiteral("</question_area>\n\n");
    // Written even when the timer is off, because the reader treats a missing element as an error.
    xml += QStringLiteral("<!-- casovac ve formatu HH24:MI:SS -->\n"
                          "<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\"")
           + quizAttr("show", quizOnOff(s.showTime)) + QStringLiteral(" />\n\n");
    // The counter too is written in both states; only its show attribute changes.
    xml += QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\"")
           + quizAttr("show", quizOnOff(s.showScore)) + QStringLiteral(">\n  <label>")
           + QCoreApplication::translate("vq::Tmpl14Dialog", "Skóre") + QStringLiteral(":</label>\n"
                          "  <event type=\"ok\" src=\"ok.mp3\" />\n"
                          "  <event type=\"bad\" src=\"err.mp3\" />\n"
                          "</counter>\n\n");
    // Fixed closing part, which the reader does not look at, as it stops at the counter. It ends
    // with the closing tags of workspace and template.
    xml += QStringLiteral(
        "<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\" color=\"#FFFFFF\" font=\"arial\" "
        "img=\"rst_btn.png\"></new_but>\n\n"
        "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\" font=\"arial\" "
        "img=\"snd_btn.png\"></snd_btn>\n\n"
        "<result_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\" color=\"#000000\" "
        "font=\"arial\" img=\"btn_blb.png\">Hotovo</result_but>\n\n"
        "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
        "font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
        "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\" color=\"#ffffff\" font=\"arial\" "
        "img=\"close.png\"></back_btn>\n"
        "</conf_button>\n\n"
        "<final_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\" src=\"file.swf\" />\n\n"
        "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\" "
        "color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" font=\"arial\">"
        "Konec hry</final_message>\n\n"
        "</workspace>\n"
        "</template>\n");
    return xml;
}

} // namespace vq
