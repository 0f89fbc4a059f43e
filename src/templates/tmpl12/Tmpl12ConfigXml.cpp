/*
 * Writes a crossword configuration as XML text and holds the word rules that go with it.
 * tmpl12ConfigXml joins fixed blocks with the values of the settings and the words, in the order
 * tmpl12ReadConfig expects: workspace, header, task, hint, crossword, counter. Plain values are
 * escaped and then quoted, while the hint is markup already and goes in as it is. In words a "+"
 * is a mark and not a letter, and CH counts as one letter.
 */
#include "templates/tmpl12/Tmpl12ConfigXml.h"

#include "templates/common/HtmlToConfigMarkup.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace vq {

namespace {

QString crosswordTr(const char *text)
{
    // Labels written into the file come from the dialog's translations, so their language is that
    // of the running program.
    return QCoreApplication::translate("vq::Tmpl12Dialog", text);
}

QString crosswordEscaped(const QString &text)
{
    // Replaces angle brackets, ampersands and double quotes, but not the apostrophe. Escaped
    // values therefore belong between double quotes, as crosswordQuoted sets them.
    return text.toHtmlEscaped();
}

QString crosswordQuoted(const QString &text)
{
    // Does no escaping of its own: free text has to pass crosswordEscaped first. Numbers and
    // colour names can go in directly.
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Every match of the attribute pattern replaced by attribute, or the
// attribute added before every "/>" when there is none. Literal texts only:
// a family holding "\1" or "$" stays as it is.
QString crosswordSetHintAttribute(const QString &hint, const QString &name, const QString &value)
{
    // The name becomes part of the pattern, so it must hold no special characters. The question
    // mark ends the match at the first closing quote; without it one match could swallow the
    // attributes that follow.
    const QRegularExpression pattern(name + QStringLiteral("=\".*?\""));
    const QString attribute = name + QStringLiteral("=\"") + value + QLatin1Char('"');
    QString result;
    int from = 0;
    bool matched = false;
    QRegularExpressionMatchIterator it = pattern.globalMatch(hint);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Copies the untouched text since the last match, then the new attribute. from marks how
        // far the hint has been copied, and the replacement is never searched again.
        result += hint.mid(from, match.capturedStart() - from) + attribute;
        from = match.capturedEnd();
        matched = true;
    }
    if (matched)
        return result + hint.mid(from);
    result.clear();
    from = 0;
    // No such attribute yet: for size 20, an element ending in img="a"/> comes out as img="a"
    // size="20"/>. With several elements each one gets it.
    for (int at = hint.indexOf(QLatin1String("/>")); at >= 0; at = hint.indexOf(QLatin1String("/>"), at + 2)) {
        result += hint.mid(from, at - from) + QLatin1Char(' ') + attribute;
        // Stays in front of the "/>", so those two characters are copied with the next piece or
        // with the rest. A hint without "/>", such as an empty one, is returned unchanged.
        from = at;
    }
    return result + hint.mid(from);
}

} // namespace

QString tmpl12ConfigFileName()
{
    return QStringLiteral("tmpl12_sample.xml");
}

QString tmpl12DefaultHintXml()
{
    // Taken from freshly built settings, so the default is kept in one place; tmpl12ReadConfig
    // falls back on it too.
    return Tmpl12Settings().hintXml;
}

QString tmpl12HintWithFont(const QString &hintXml, const QFont &hintFont)
{
    // The family is escaped because it becomes an attribute value: a quote in it would otherwise
    // end the attribute early. The size is then set in the result of this step.
    QString hint = crosswordSetHintAttribute(hintXml, QStringLiteral("font"), crosswordEscaped(hintFont.family()));
    return crosswordSetHintAttribute(hint, QStringLiteral("size"), QString::number(hintFont.pointSize()));
}

QStringList tmpl12WordLetters(const QString &word)
{
    QStringList letters;
    // "CO+CHA" gives C, O, CH and A. In "C+H" the mark keeps the pair apart, giving C and H. The
    // positions match the entries of Tmpl12CharacterOrderComboBox, so an index chosen there can be
    // used on this list.
    for (int i = 0; i < word.size(); ++i) {
        if (word.at(i) == QLatin1Char('+'))
            continue;
        // Only capitals are recognised, as tmpl12NormalizedWord leaves them. At the last letter
        // midRef gives a single character, which cannot match.
        if (word.midRef(i, 2) == QLatin1String("CH")) {
            letters << QStringLiteral("CH");
            // Steps over the H, which is already part of this letter.
            ++i;
        } else {
            letters << QString(word.at(i));
        }
    }
    return letters;
}

QString tmpl12NormalizedWord(const QString &word)
{
    // Upper case has to come first, since both replacements look for capital CH: " mucha" becomes
    // "MUCHA" and then "MU+CHA".
    QString held = word.trimmed().toUpper();
    // Marks before CH are dropped first, so "++CH" cannot arise.
    held.replace(QRegularExpression(QStringLiteral("\\++CH")), QStringLiteral("CH"));
    // Running the function on its own result changes nothing: "MU+CHA" loses its mark above and
    // gets it back here. Marks that don't stand before CH are kept.
    held.replace(QLatin1String("CH"), QLatin1String("+CH"));
    return held;
}

bool tmpl12ConfigXml(const Tmpl12Settings &s, const QList<Tmpl12WordRec *> &words, QString &xml)
{
    // The text is built from nothing, whatever the caller's string held. When the result is false
    // it holds only the part written so far, so callers must check the result before using it.
    xml.clear();
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                          "\n"
                          "<template\n"
                          "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "   xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/Pelmo/tmpl12_cont.xsd\">\n"
                          "\n");
    // Free text such as the background path is escaped, while a colour's name(), in the form
    // #rrggbb, needs no escaping. This element is closed only at the very end, so all the blocks
    // below lie inside it.
    xml += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=")
           + crosswordQuoted(crosswordEscaped(s.bgImg)) + QStringLiteral(" color=")
           + crosswordQuoted(s.bgColor.name()) + QStringLiteral(">\n\n");
    // A wizard's file puts the header at the top edge, any other 10 lower. The header and task
    // texts go through htmlToConfigMarkup and not crosswordEscaped.
    xml += QStringLiteral("<header left=\"60\" top=\"") + QLatin1String(s.wizardFile ? "0" : "10")
           + QStringLiteral("\" width=\"700\" height=\"100\" font=")
           + crosswordQuoted(crosswordEscaped(s.hdrFont.family())) + QStringLiteral(" size=")
           + crosswordQuoted(QString::number(s.hdrFont.pointSize())) + QStringLiteral(" color=")
           + crosswordQuoted(s.hdrColor.name()) + QLatin1Char('>') + htmlToConfigMarkup(s.hdrText, false)
           + QStringLiteral("</header>\n\n");
    xml += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"700\" height=\"80\" color=")
           + crosswordQuoted(s.todoColor.name()) + QStringLiteral(" font=")
           + crosswordQuoted(crosswordEscaped(s.todoFont.family())) + QStringLiteral(" size=")
           + crosswordQuoted(QString::number(s.todoFont.pointSize()))
           + QStringLiteral(" background=\"#ffffff\">") + htmlToConfigMarkup(s.todoText, false)
           + QStringLiteral("</todo>\n\n");
    // The help block is the same in every file; no setting goes into it.
    xml += QStringLiteral(
               "<help top=\"65\" left=\"823\" width=\"204\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
               "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
               "font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
               "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\" "
               "color=\"#000000\">")
           + crosswordEscaped(QStringLiteral("Doplňte chybějící slova a vyřešte tajenku.\n"
                                             "Otázky zobrazíte kliknutím na daný řádek.\n"
                                             "Pokud není text zobrazen celý, klikněte na tlačítko ... na jeho konci."))
           + QStringLiteral("</help_text>\n"
                            "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\" "
                            "color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                            "</help>\n"
                            "\n");
    xml += QStringLiteral("<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\" size_counter=\"24\"\n"
                          "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                          "font=\"arial\">")
           + crosswordTr("Výsledky") + QStringLiteral("</final_message>\n\n");
    // A wizard's file takes the hint exactly as stored. Otherwise hintFont wins over the font and
    // size the stored text holds.
    const QString hint = s.wizardFile ? s.hintXml : tmpl12HintWithFont(s.hintXml, s.hintFont);
    // The hint has to stand before the crossword: tmpl12ReadConfig stops collecting hints once it
    // reaches that element. An empty one leaves no gap in the file.
    if (!hint.isEmpty())
        xml += hint + QStringLiteral("\n\n");
    // Index 0 to 4 is written as 1 to 5. An index outside that range gives 3, the same delay
    // tmpl12ReadConfig falls back on.
    const int delay = s.hintDelayIndex >= 0 && s.hintDelayIndex <= 4 ? s.hintDelayIndex + 1 : 3;
    xml += QStringLiteral("<crossword left=\"10\" top=\"200\" width=\"740\" height=\"560\"\n"
                          "    background=\"bg.png\" hlp_time=\"")
           + QString::number(delay)
           + QStringLiteral("\" hlp_img=\"info.png\" hlp_width=\"30\" hlp_height=\"30\">\n"
                            "  <font color=\"#000000\" font=\"arial\">\n");
    for (const Tmpl12WordRec *word : words) {
        // A null entry is the only thing that makes this function fail.
        if (!word)
            return false;
        // letterIndex counts from 0 and the file from 1, so index 2 is written as "3"; reading
        // takes the 1 off again.
        xml += QStringLiteral("    <word char=") + crosswordQuoted(QString::number(word->letterIndex + 1))
               + QStringLiteral(" txt=") + crosswordQuoted(crosswordEscaped(word->text)) + QStringLiteral(" img=")
               + crosswordQuoted(crosswordEscaped(word->picture));
        // Set for "MU+CHA", but not for "C+H", where the mark parts the two letters.
        if (word->word.contains(QLatin1String("CH")))
            xml += QStringLiteral(" use_ch=\"true\"");
        // The word is written with its "+" marks, so reading the file back gives the same division
        // into letters.
        xml += QLatin1Char('>') + crosswordEscaped(word->word) + QStringLiteral("</word>\n");
    }
    // From here to the end only the two sound paths come from the settings. The button and counter
    // labels are translations and go in unescaped, so a translation must hold no ampersand or
    // angle bracket. The counter has to stay after the crossword, and its event types "ok" and
    // "bad" must keep their spelling, since tmpl12ReadConfig finds the sounds by them.
    xml += QStringLiteral("  </font>\n"
                          "</crossword>\n"
                          "\n"
                          "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                          "  <animation src=\"file.swf\" />\n"
                          "</fin_anim>\n"
                          "\n"
                          "<resolve_btn left=\"825\" top=\"400\" width=\"200\" height=\"50\"\n"
                          "    size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\"\n"
                          "    hide_label=\"")
           + crosswordTr("Skrýt") + QStringLiteral("\">") + crosswordTr("Ukázat")
           + QStringLiteral("</resolve_btn>\n"
                            "\n"
                            "<evaluate_btn left=\"825\" top=\"470\" width=\"200\" height=\"50\"\n"
                            "    size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
           + crosswordTr("Hotovo")
           + QStringLiteral("</evaluate_btn>\n"
                            "\n"
                            "<keyb_btn left=\"825\" top=\"330\" width=\"200\" height=\"50\" size=\"24\"\n"
                            "    color=\"#000000\" font=\"arial\" img=\"btn_bdb.png\" hide_img=\"btn_blb.png\"\n"
                            "    hide_label=\"")
           + crosswordTr("Klávesnice") + QStringLiteral("\">") + crosswordTr("Klávesnice")
           + QStringLiteral("</keyb_btn>\n"
                            "<back_btn left=\"800\" top=\"680\" width=\"100\" height=\"50\" size=\"18\" "
                            "color=\"#FF0000\" font=\"arial\" img=\"btn3.png\">")
           + crosswordTr("Zpět")
           + QStringLiteral("</back_btn>\n"
                            "\n"
                            "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\"\n"
                            "    size=\"18\" color=\"#ffffff\" font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n"
                            "\n"
                            "<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\"\n"
                            " size=\"0\" color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n"
                            "\n"
                            "<timer left=\"860\" top=\"300\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"off\" />\n"
                            "\n"
                            "<conf_btn left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                            "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" "
                            "show=\"on\">\n"
                            "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"    "
                            "color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                            "</conf_btn>\n"
                            "\n"
                            "<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\" size=\"20\"\n"
                            "    color=\"#343434\" font=\"arial\" show=\"on\">\n"
                            "  <event type=\"ok\">\n"
                            "    <label>")
           + crosswordTr("Správně:") + QStringLiteral("</label>\n    <sound src=")
           + crosswordQuoted(crosswordEscaped(s.soundSrcOk))
           + QStringLiteral(" />\n"
                            "  </event>\n"
                            "  <event type=\"bad\">\n"
                            "    <label>")
           + crosswordTr("Chyba:") + QStringLiteral("</label>\n    <sound src=")
           + crosswordQuoted(crosswordEscaped(s.soundSrcErr))
           + QStringLiteral(" />\n"
                            "  </event>\n"
                            "</counter>\n"
                            "\n"
                            "<sound state=\"on\" />\n"
                            "\n"
                            "<keyb state=\"on\" left=\"280\" top=\"540\" />\n"
                            "\n"
                            "</workspace>\n"
                            "</template>\n");
    return true;
}

} // namespace vq
