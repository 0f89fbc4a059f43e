/*
 * Builds the complete quiz document as one string, top to bottom, and returns it without writing a
 * file. Positions and sizes are fixed; the settings, questions and categories fill in the rest.
 * The configurator and template24 flags decide which optional attributes appear. The result is
 * meant to go back through tmpl11ReadConfig, so element names, attribute names and the order of
 * elements must stay in step with what that function seeks.
 */
#include "templates/tmpl11/Tmpl11ConfigXml.h"

#include "templates/common/HtmlToConfigMarkup.h"

#include <QCoreApplication>

namespace vq {

namespace {

QString quizTr(const char *text)
{
    return QCoreApplication::translate("vq::Tmpl11Dialog", text);
}

// For attribute values: <, >, & and the double quote become entities, so a typed quote cannot end
// the attribute early.
QString quizEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Written as #rrggbb, so transparency is not stored. An invalid colour is written as black.
QString quizColor(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// For texts between tags, where quizEscaped() serves attribute values.
QString quizMarkup(const QString &text)
{
    return htmlToConfigMarkup(text, true);
}

// One blank, the name, and the value in double quotes.
QString quizAttr(const char *name, const QString &value)
{
    // The value goes in as it stands; callers pass free text through quizEscaped() first.
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}

QString quizFontAttrs(const QFont &font)
{
    return quizAttr("font", quizEscaped(font.family())) + quizAttr("size", QString::number(font.pointSize()));
}

QString quizOnOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// Off is written as an empty value, which tmpl11ReadConfig treats as not given: it then leaves the
// setting it was handed as it is.
QString quizOnEmpty(bool on)
{
    return on ? QStringLiteral("on") : QString();
}

const char quizSchemaLocation[] = "http://schemas.folvex.cz/vqws-0.1/tmpl11.xsd";

// %1 takes the help text. It has to stay the only place marker, since a single arg() call fills
// the block.
const char quizHelpBlock[] =
    "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
    "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\" ></help_but>\n"
    "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
    "        font=\"arial\" size=\"24\" color=\"#000000\">%1</help_text>\n"
    "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"18\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</help>\n"
    "\n";

// Added without arg(), so a place marker here would end up in the file as it is.
const char quizButtonBlock[] =
    "<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n"
    "\n"
    "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
    "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n"
    "\n"
    "<result_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">Hotovo</result_but>\n"
    "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
    "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
    "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
    "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</conf_button>\n";

} // namespace

// The name follows the flag alone, while tmpl11ConfigXml also asks for s.configurator before it
// adds the attributes of template 24.
QString tmpl11ConfigFileName(bool template24)
{
    return template24 ? QStringLiteral("tmpl24_sample.xml") : QStringLiteral("tmpl11_sample.xml");
}

QString tmpl11ConfigXml(const Tmpl11Settings &s, const QList<Tmpl11QuestionData *> &questions,
                        const QList<Tmpl11Category> &categories)
{
    // When false, the mode, random and evaluation attributes are left out altogether, and a reader
    // keeps its defaults for them.
    const bool for24 = s.configurator && s.template24;
    QString x;
    x += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    x += QStringLiteral("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    x += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(quizSchemaLocation)
         + QStringLiteral("\">\n\n");

    x += QStringLiteral("<workspace");
    x += quizAttr("left", QStringLiteral("0")) + quizAttr("top", QStringLiteral("0"))
         + quizAttr("width", QStringLiteral("1024")) + quizAttr("height", QStringLiteral("768"));
    x += quizAttr("background", quizEscaped(s.background)) + quizAttr("color", quizColor(s.bgColor));
    if (s.twoPlayers)
        x += quizAttr("two_players", QStringLiteral("on"));
    if (s.titlePage) {
        x += quizAttr("title_page", QStringLiteral("on")) + quizAttr("card_bg", quizEscaped(s.cardBg))
             + quizAttr("card_text_color", quizColor(s.cardTextColor));
    }
    if (for24) {
        x += quizAttr("mode_es5", s.modeEs5) + quizAttr("random_questions", quizOnEmpty(s.randomQuestions))
             + quizAttr("random_answers", quizOnEmpty(s.randomAnswers));
    }
    x += QStringLiteral(">\n\n");

    // All five texts go into one arg() call, which fills the markers in a single pass. With
    // chained calls a "%2" typed into a text could be taken for a marker. That form takes strings
    // only, hence QString::number() for the size.
    x += QStringLiteral("<header left=\"60\" top=\"%1\" width=\"600\" height=\"80\" font=\"%2\" size=\"%3\""
                        " color=\"%4\" background=\"\">%5</header>\n\n\n")
             .arg(s.configurator ? QStringLiteral("10") : QStringLiteral("0"), quizEscaped(s.hdrFont.family()),
                  QString::number(s.hdrFont.pointSize()), quizColor(s.hdrColor), quizMarkup(s.hdrText));
    x += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                        " size=\"%3\" background=\"#ffffff\">%4</todo>\n\n")
             .arg(quizColor(s.todoColor), quizEscaped(s.todoFont.family()),
                  QString::number(s.todoFont.pointSize()), quizMarkup(s.todoText));
    x += QString::fromUtf8(quizHelpBlock)
             .arg(quizEscaped(QStringLiteral("Odpovězte na zadané otázky.\nPozor! Správně může být i více odpovědí.")));

    x += QStringLiteral("<question_area");
    x += quizAttr("top", QStringLiteral("100")) + quizAttr("left", QStringLiteral("0"))
         + quizAttr("width", QStringLiteral("800")) + quizAttr("height", QStringLiteral("600"));
    // Left out when no number is allotted; the reader then arrives at a readCount of 0.
    if (s.allot)
        x += quizAttr("count", s.allotCount);
    // Written in full as "on" or "off", since the reader takes anything except "off" as on.
    x += quizAttr("numerate", quizOnOff(s.numerate)) + quizAttr("symbols", quizOnOff(s.symbols));
    x += QStringLiteral(">\n\n");

    for (const Tmpl11QuestionData *q : questions) {
        x += QStringLiteral("<question");
        x += quizAttr("audio", quizEscaped(q->audio.path)) + quizAttr("image", quizEscaped(q->image.path))
             + quizAttr("video", quizEscaped(q->video.path)) + quizAttr("multiple", quizOnOff(q->multiple));
        // Without these attributes the reader takes both layouts as horizontal.
        if (s.configurator) {
            x += quizAttr("question_layout", q->questionVertical ? QStringLiteral("vertical")
                                                                 : QStringLiteral("horizontal"));
            x += quizAttr("answer_layout", q->answersVertical ? QStringLiteral("vertical")
                                                              : QStringLiteral("horizontal"));
        }
        x += quizAttr("value", QString::number(q->points));
        // An index outside the list, such as -1 for no category, writes no category at all. Name,
        // font size and card picture are repeated with each question because the file has no
        // separate list. On reading, the categories come back in the order in which questions
        // first name them, and one that no question uses does not come back.
        if (s.titlePage && q->category >= 0 && q->category < categories.size()) {
            const Tmpl11Category &c = categories.at(q->category);
            x += quizAttr("category", quizEscaped(c.name));
            if (!c.fontSize.isEmpty())
                x += quizAttr("cat_font_size", quizEscaped(c.fontSize));
            if (!c.cardImage.isEmpty())
                x += quizAttr("card_bg", quizEscaped(c.cardImage));
        }
        x += quizFontAttrs(q->font) + quizAttr("color", quizColor(q->color));
        // The text must follow the start tag directly, before the second picture and the answers,
        // because the reader takes it only from there. The line break after it is trimmed off on
        // reading.
        x += QLatin1Char('>') + quizMarkup(q->text) + QLatin1Char('\n');
        if (!q->image2.path.isEmpty()) {
            x += QStringLiteral("<opt_img_area left=\"400\" top=\"300\" width=\"400\" height=\"400\" src=\"")
                 + quizEscaped(q->image2.path) + QStringLiteral("\" />\n");
        }
        // Answers keep their list order. The reader counts an answer as right only when its type
        // is "ok", so "err" reads back as wrong.
        for (const Tmpl11AnswerData &a : q->answers) {
            x += QStringLiteral("<answer");
            x += quizAttr("audio", quizEscaped(a.audio.path)) + quizAttr("image", quizEscaped(a.image.path))
                 + quizAttr("video", quizEscaped(a.video.path))
                 + quizAttr("type", a.correct ? QStringLiteral("ok") : QStringLiteral("err"));
            x += quizFontAttrs(a.font) + quizAttr("color", quizColor(a.color));
            // The validity test is needed because quizColor() would turn "no background" into
            // black.
            if (s.configurator && a.background.isValid())
                x += quizAttr("background_color", quizColor(a.background));
            x += QLatin1Char('>') + quizMarkup(a.text) + QStringLiteral("</answer>\n");
        }
        x += QStringLiteral("</question>\n\n");
    }
    x += QStringLiteral("</question_area>\n\n\n<!-- casovac ve formatu HH24:MI:SS -->\n");

    x += QStringLiteral("<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"")
         + quizOnOff(s.timer) + QStringLiteral("\" />\n\n");
    x += QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"")
         + quizOnOff(s.score) + QStringLiteral("\">\n");
    // The label is translated when the document is built, so the file keeps the language in use at
    // that moment.
    x += QStringLiteral("<label>") + quizTr("Skóre") + QStringLiteral(":</label>\n");
    x += QStringLiteral("<event type=\"ok\" src=\"ok.mp3\" />\n<event type=\"bad\" src=\"err.mp3\" />\n</counter>\n\n");
    x += QString::fromUtf8(quizButtonBlock);

    x += QStringLiteral("<final_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\" src=\"file.swf\" />\n\n");
    x += QStringLiteral("<evaluation");
    x += quizAttr("left", QStringLiteral("220")) + quizAttr("top", QStringLiteral("200"))
         + quizAttr("width", QStringLiteral("420")) + quizAttr("height", QStringLiteral("200"))
         + quizAttr("font", QStringLiteral("arial")) + quizAttr("size", QStringLiteral("20"));
    x += QStringLiteral("\n    color=\"#FFFFFF\" background=\"#555555\"");
    // Same condition as for the workspace attributes, so both groups are either present or absent
    // together.
    if (for24) {
        x += quizAttr("score_evaluation", quizOnEmpty(s.pointsEval))
             + quizAttr("text_evaluation", quizOnEmpty(s.textEval));
    }
    x += s.configurator ? QStringLiteral(">\n\n") : QStringLiteral(">\n");
    // The ranges join without a gap or overlap from 0 to 100: a result of 59 falls in the second
    // entry, 60 in the third. A changed bound needs its neighbour changed too. Each range carries
    // its own quotes and goes into the tag as it stands.
    static const struct {
        const char *range;
        const char *text;
    } scores[] = {
        {"min=\"0\" max=\"29\"", QT_TRANSLATE_NOOP("vq::Tmpl11Dialog", "\nMohlo by to být lepší,\nzkus to znovu.")},
        {"min=\"30\" max=\"59\"", QT_TRANSLATE_NOOP("vq::Tmpl11Dialog", "\nMohlo to být lepší,\nsnaž se víc.")},
        {"min=\"60\" max=\"79\"", QT_TRANSLATE_NOOP("vq::Tmpl11Dialog", "\nDocela dobré!")},
        {"min=\"80\" max=\"89\"", QT_TRANSLATE_NOOP("vq::Tmpl11Dialog", "\nPěkný výsledek!")},
        {"min=\"90\" max=\"100\"", QT_TRANSLATE_NOOP("vq::Tmpl11Dialog", "\nVýborně, skvělý výsledek!!!")},
    };
    // QT_TRANSLATE_NOOP only marks the texts for translation; the lookup happens here, on each
    // call. Translations go in unescaped, so they must not contain characters that XML reserves.
    for (const auto &score : scores) {
        x += QStringLiteral("<score ") + QLatin1String(score.range) + QLatin1Char('>') + quizTr(score.text)
             + QStringLiteral("</score>\n");
    }
    x += QStringLiteral("</evaluation>\n\n\n</workspace>\n</template>");
    return x;
}

} // namespace vq
