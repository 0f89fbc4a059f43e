#ifndef VQTEST_TMPL19NEWFILE_H
#define VQTEST_TMPL19NEWFILE_H

#include <QString>

namespace vqtest {

// The file of a new exercise, the default font family put in.
inline QString tmpl19NewExerciseFile(const QString &family)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
               "\n"
               "<template\n"
               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
               "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/vqws-0.1/tmpl19.xsd\">\n"
               "\n"
               "<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"bg1.png\" "
               "color=\"#ffffff\">\n"
               "\n"
               "<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"%1\" size=\"24\" "
               "color=\"#000000\" background=\"\"></header>\n"
               "\n"
               "<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"#000000\" font=\"%1\" "
               "size=\"18\" background=\"#ffffff\"></todo>\n"
               "\n"
               "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
               "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
               "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
               "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
               "        font=\"arial\" size=\"24\" color=\"#000000\">Vyberte správná písmena.</help_text>\n"
               "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"8\"\n"
               "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
               "</help>\n"
               "\n"
               "\n"
               "<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">\n"
               "</question_area>\n"
               "\n"
               "<!-- pole pro answer pozicovat na stred pod question_area -->\n"
               "\n"
               "<!-- casovac ve formatu HH24:MI:SS -->\n"
               "<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"on\" />\n"
               "\n"
               "<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" "
               "pic=\"\">\n"
               "<label>Skóre:</label>\n"
               "<event type=\"ok\" src=\"ok_sound.mp3\" />\n"
               "<event type=\"bad\" src=\"bad_sound.mp3\" />\n"
               "</counter>\n"
               "\n"
               "<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
               "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_but>\n"
               "\n"
               "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
               "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n"
               "\n"
               "<show_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
               "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">Vzdávám se</show_but>\n"
               "\n"
               "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
               "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
               "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
               "    color=\"#ffffff\" font=\"arial\" img=\"close.png\"></back_btn>\n"
               "</conf_button>\n"
               "\n"
               "\n"
               "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
               "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
               "font=\"arial\">Konec hry</final_message>\n"
               "\n"
               "\n"
               "</workspace>\n"
               "</template>\n")
        .arg(family);
}

} // namespace vqtest

#endif
