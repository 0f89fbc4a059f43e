// The configuration file of game 6: writing, reading and the conversions
// between a level's stored text and the rich text of its editor.

#include "games/game6/Game6Dialog.h"
#include "games/common/GameConfigFile.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Game6Dialog.h"

#include "app/Prompts.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

const char game6SchemaHost[] = "http://www.folvex.cz";

// Builds one attribute with its leading space, so calls can be chained straight after a tag name.
// Escaping covers the double quote as well, so a value such as a"b becomes a&quot;b and cannot end
// the attribute early.
QString game6Attr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

// Keeps the alpha channel in front of the colour: half-transparent red gives "#80ff0000". Colours
// written with plain name() lose their alpha, and readColor accepts both forms.
QString game6Argb(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

QString game6TextOf(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

// A missing attribute and one that is not a number both give 0.
int game6IntOf(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toInt();
}

} // namespace

void Game6Dialog::loadConfig()
{
    QByteArray bytes;
    // Reading comes before the tabs are cleared, so a file that cannot be read leaves the dialog
    // as it was.
    if (!readTitleXml(configPath, &bytes)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."),
                             QMessageBox::Ok);
        return;
    }
    while (ui->twLevels->count() > 0) {
        QWidget *page = ui->twLevels->widget(0);
        // removeTab only detaches the page and does not delete it, so the pointer is fetched first
        // and deleted afterwards. The editors in the level list belong to these pages, which is
        // why the list is emptied right after the loop.
        ui->twLevels->removeTab(0);
        delete page;
    }
    levels.clear();
    currentLevel = -1;
    loading = true;
    QXmlStreamReader reader(bytes);
    // No end element has an empty name, so this outer call runs to the end of the document.
    readXml(reader, QString());
    loading = false;
    currentLevel = 0;
    // A file without any text still leaves one level to edit.
    if (levels.isEmpty())
        tabAdd();
    ui->twLevels->setCurrentIndex(0);
}

// An absent or unreadable colour leaves both the current colour and its button untouched, so files
// that lack an attribute keep the value set before loading.
void Game6Dialog::readColor(QXmlStreamReader &reader, const char *name, QColor &color, QPushButton *button)
{
    QColor value;
    value.setNamedColor(game6TextOf(reader, name));
    if (value.isValid())
        setColor(color, button, value);
}

// Walks the elements up to the end tag endName, calling itself once for the content of "game". The
// other known elements count only inside that inner call; elsewhere they fall through to
// skipElement. A parse error also makes atEnd() true, so reading then stops with the values taken
// so far.
void Game6Dialog::readXml(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        const bool inGame = endName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            ui->bg->setText(game6TextOf(reader, "background"));
            readColor(reader, "background_color", backgroundColor, ui->btnBgColor);
            // Any other type leaves the mode buttons as they are.
            const QString type = game6TextOf(reader, "type");
            if (type == QLatin1String("select"))
                ui->rbSelect->setChecked(true);
            if (type == QLatin1String("fix"))
                ui->rbFix->setChecked(true);
            ui->cbPunCross->setChecked(game6TextOf(reader, "punctuation") == QLatin1String("true"));
            readColor(reader, "border_color", borderColor, ui->btnBorderColor);
            ui->sbBorder->setValue(game6IntOf(reader, "border"));
            readXml(reader, QStringLiteral("game"));
        } else if (inGame && name == QLatin1String("font")) {
            font.setFamily(game6TextOf(reader, "family"));
            const int size = game6IntOf(reader, "size");
            // A missing size reads as 0, which is not a valid point size, so the present size is
            // kept.
            if (size > 0)
                font.setPointSize(size);
            readColor(reader, "color", fontColor, ui->btnFontColor);
            skipElement(reader, name);
        } else if (inGame && name == QLatin1String("colors")) {
            readColor(reader, "choice", choiceColor, ui->btnChoiceColor);
            readColor(reader, "choice_bg", choiceBgColor, ui->btnChoiceBg);
            readColor(reader, "hover", hoverColor, ui->btnHoverColor);
            readColor(reader, "hover_bg", hoverBgColor, ui->btnHoverBg);
            readColor(reader, "corrected", correctedColor, ui->btnCorrectedColor);
            readColor(reader, "corrected_bg", correctedBgColor, ui->btnCorrectedBg);
            readColor(reader, "select_text", selectTextColor, ui->btnSelectTextColor);
            readColor(reader, "select_bg", selectBgColor, ui->btnSelectBgColor);
            readColor(reader, "select_hover", selectHoverColor, ui->btnSelectHoverColor);
        } else if (inGame && name == QLatin1String("text")) {
            readText(reader);
        } else if (inGame && name == QLatin1String("animation")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            // The position is optional, since toXml writes it only once it has been edited. Both
            // coordinates are needed before either is applied.
            if (attributes.hasAttribute(QLatin1String("left")) && attributes.hasAttribute(QLatin1String("top"))) {
                ui->sbAnimLeft->setValue(game6IntOf(reader, "left"));
                ui->sbAnimTop->setValue(game6IntOf(reader, "top"));
            }
            ui->sbAnimWidth->setValue(game6IntOf(reader, "width"));
            ui->sbAnimHeight->setValue(game6IntOf(reader, "height"));
            ui->animNeutral->setText(game6TextOf(reader, "neutral"));
            ui->animCorrect->setText(game6TextOf(reader, "correct"));
            ui->animWrong->setText(game6TextOf(reader, "wrong"));
        } else if (inGame && name == QLatin1String("geometry")) {
            ui->sbTextLeft->setValue(game6IntOf(reader, "left"));
            ui->sbTextTop->setValue(game6IntOf(reader, "top"));
            ui->sbTextWidth->setValue(game6IntOf(reader, "width"));
            ui->sbTextHeight->setValue(game6IntOf(reader, "height"));
        } else {
            skipElement(reader, name);
        }
    }
}

// Turns one "text" element into a new level: each option becomes a choice in the level's list and
// a link in the rich text, and the rest is escaped and copied. The reader stands on the start tag
// on entry and on the end tag after a normal return. The editor is filled only at the end, so the
// error returns leave it without the text.
void Game6Dialog::readText(QXmlStreamReader &reader)
{
    tabAdd();
    currentLevel = levels.size() - 1;
    const int index = currentLevel;
    int k = 0;
    QString rich;
    while (true) {
        reader.readNext();
        if (reader.atEnd()) {
            prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /text."), QMessageBox::Ok);
            return;
        }
        if (reader.isEndElement() && reader.name() == QLatin1String("text"))
            break;
        if (reader.isStartElement() && reader.name() == QLatin1String("option")) {
            // The code holds the right answers, a semicolon, then all the answers. For "a;a|b|c"
            // rights is [a] and all is [a, b, c], so a is marked correct and b and c are not. An
            // answer listed twice gets the same mark both times.
            const QStringList parts = game6TextOf(reader, "code").split(QLatin1Char(';'));
            if (parts.size() < 2) {
                prompts::information(nullptr, tr("Chyba"), tr("Neplatný kód v tagu option."), QMessageBox::Ok);
                return;
            }
            const QStringList rights = parts.at(0).split(QLatin1Char('|'));
            const QStringList all = parts.at(1).split(QLatin1Char('|'));
            Game6Choice choice;
            choice.text = reader.readElementText();
            for (const QString &answer : all)
                choice.answers.append({answer, rights.contains(answer)});
            levels[index].choices.append(choice);
            // The link target is the position of the choice in the level's list, so the first gap
            // gets href "0". levelXml finds the choice again by this number, so k must advance
            // together with the append above.
            rich += QStringLiteral("<a href=\"") + QString::number(k)
                    + QStringLiteral("\"><span style=\" text-decoration: underline; color:#0000ff;\">")
                    + choice.text.toHtmlEscaped() + QStringLiteral("</span></a>");
            ++k;
            continue;
        }
        rich += reader.text().toString().toHtmlEscaped();
    }

    // Every line feed ends a paragraph.
    const QString open = QStringLiteral("<p style=\"margin: 0\">");
    const QString empty = QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin: 0\"></p>");
    int p = 0;
    int i = 0;
    // p is the start of the current line and i its line feed. For "ab" and a line feed, i is 2:
    // the feed becomes a closing tag, the 21-character opening tag goes in at 0, and p moves to 2
    // + 21 + 4 = 27, just past the closing tag. A feed at the very start of a line becomes an
    // empty paragraph instead. Text after the last feed gets no paragraph tags.
    while ((i = rich.indexOf(QLatin1Char('\n'), p)) >= 0) {
        if (i > p) {
            rich.replace(i, 1, QStringLiteral("</p>"));
            rich.insert(p, open);
            p = i + open.size() + 4;
        } else {
            rich.replace(i, 1, empty);
            p = i + empty.size();
        }
    }
    // Without pre-wrap the editor would collapse runs of spaces in the pupil's text.
    levels.at(index).edit->setHtml(QStringLiteral("<body style=\"white-space: pre-wrap;\">") + rich
                                   + QStringLiteral("</body>"));
}

// Reads on to the next end tag of the given name, dropping what lies between. A document that ends
// first gets the missing-tag message; other parse errors end the loop without one.
void Game6Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    if (reader.error() == QXmlStreamReader::PrematureEndOfDocumentError || reader.error() == QXmlStreamReader::NoError)
        prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'),
                             QMessageBox::Ok);
}

// Writes the form that readText splits: answers a (right) and b give code "a;a|b". Escaping may
// bring in semicolons, as in &amp;, but the XML reader resolves these before the split, so only a
// semicolon or bar in the answer itself would disturb it.
QString Game6Dialog::optionXml(const Game6Choice &choice) const
{
    QStringList rights;
    QStringList all;
    for (const Game6Answer &answer : choice.answers) {
        const QString text = answer.text.toHtmlEscaped();
        // An answer marked right twice is listed once among the right ones but keeps both places
        // in the full list.
        if (answer.correct && !rights.contains(text))
            rights.append(text);
        all.append(text);
    }
    return QStringLiteral("<option code=\"") + rights.join(QLatin1Char('|')) + QLatin1Char(';')
           + all.join(QLatin1Char('|')) + QStringLiteral("\">") + choice.text.toHtmlEscaped()
           + QStringLiteral("</option>");
}

// Converts the editor's HTML back to the stored text by scanning from tag to tag: links become
// options, paragraph ends and breaks become line feeds, and other tags are dropped. An invalid
// index, a missing body, an unfinished tag, a nested or unmatched link, or a link number without a
// choice gives an empty string.
QString Game6Dialog::levelXml(int index) const
{
    if (index < 0 || index >= levels.size() || !levels.at(index).edit)
        return QString();
    const QList<Game6Choice> &choices = levels.at(index).choices;
    QString html = levels.at(index).edit->toHtml();
    // The export puts a break inside an empty paragraph. Left there, the break and the paragraph
    // end would each add a line feed, turning one empty line into two.
    html.replace(QRegularExpression(QStringLiteral("<p[^>]*><br /></p>")), QStringLiteral("<p></p>"));
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return QString();
    const int bodyEnd = html.indexOf(QLatin1Char('>'), body + 5);
    if (bodyEnd < 0)
        return QString();
    int pos = bodyEnd + 1;
    while (pos < html.size() && html.at(pos).isSpace())
        ++pos;
    bool inGap = false;
    QString out;
    const auto plain = [](QString text) {
        // The rich-text export names a non-breaking space by an entity XML lacks.
        return text.replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
    };
    while (pos < html.size()) {
        const int lt = html.indexOf(QLatin1Char('<'), pos);
        if (lt < 0) {
            if (inGap)
                return QString();
            out += plain(html.mid(pos));
            break;
        }
        // Text inside a link is passed over, because optionXml has already written the gap's text
        // from the stored choice. Other runs are copied without escaping, since the export has
        // escaped them already.
        if (!inGap) {
            const QString run = html.mid(pos, lt - pos);
            if (!run.simplified().isEmpty())
                out += plain(run);
        }
        const QStringRef rest = html.midRef(lt + 1);
        if (rest.startsWith(QLatin1String("/a>"))) {
            if (!inGap)
                return QString();
            inGap = false;
            pos = lt + 4;
        } else if (rest.startsWith(QLatin1String("/p>"))) {
            out += QLatin1Char('\n');
            pos = lt + 4;
        } else if (rest.startsWith(QLatin1String("br />"))) {
            out += QLatin1Char('\n');
            pos = lt + 6;
        } else if (rest.startsWith(QLatin1String("a href=\""))) {
            if (inGap)
                return QString();
            int digit = lt + 9;
            int number = 0;
            // The limit stops the number at nine digits, at most 999999999, so the multiplication
            // cannot overflow an int. Such a number then fails the range check below unless the
            // list is that long.
            while (digit < html.size() && html.at(digit).isDigit() && number < 100000000)
                number = number * 10 + html.at(digit++).digitValue();
            if (number >= choices.size())
                return QString();
            // The whole option element is written at the opening link; the closing link only ends
            // the skipping.
            out += optionXml(choices.at(number));
            inGap = true;
            const int gt = html.indexOf(QLatin1Char('>'), lt);
            if (gt < 0)
                return QString();
            pos = gt + 1;
        } else {
            const int gt = html.indexOf(QLatin1Char('>'), lt);
            if (gt < 0)
                return QString();
            pos = gt + 1;
        }
    }
    return out;
}

// Builds the complete document from the widgets and the colour, font and level fields, changing
// none of them. Attribute and element names must match those readXml looks for, or the value is
// lost on the next load.
QString Game6Dialog::toXml() const
{
    const bool fix = !ui->rbSelect->isChecked();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game6SchemaHost)
           + QStringLiteral("/xsd/game6.xsd\"\n");
    xml += QStringLiteral("   type=\"") + (fix ? QStringLiteral("fix") : QStringLiteral("select")) + QLatin1Char('"');
    // The punctuation setting is written only for "fix", so after saving in "select" the next load
    // finds no attribute and unticks the box.
    if (fix)
        xml += game6Attr("punctuation", ui->cbPunCross->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
    xml += game6Attr("background", ui->bg->text()) + game6Attr("background_color", game6Argb(backgroundColor))
           + game6Attr("border", QString::number(ui->sbBorder->value()))
           + game6Attr("border_color", game6Argb(borderColor)) + QStringLiteral(">\n\n");
    xml += QStringLiteral("<colors") + game6Attr("choice", choiceColor.name())
           + game6Attr("choice_bg", game6Argb(choiceBgColor)) + game6Attr("hover", hoverColor.name())
           + game6Attr("hover_bg", game6Argb(hoverBgColor)) + game6Attr("corrected", correctedColor.name())
           + game6Attr("corrected_bg", game6Argb(correctedBgColor)) + game6Attr("select_text", selectTextColor.name())
           + game6Attr("select_bg", game6Argb(selectBgColor)) + game6Attr("select_hover", game6Argb(selectHoverColor))
           + QStringLiteral(" />\n\n");
    xml += QStringLiteral("<font") + game6Attr("family", font.family())
           + game6Attr("size", QString::number(font.pointSize())) + game6Attr("color", fontColor.name())
           + QStringLiteral(" />\n\n");
    xml += QStringLiteral("<animation");
    // Without an edited position both attributes are left out, and loading then leaves the
    // position boxes alone.
    if (animPositionEdited)
        xml += game6Attr("left", QString::number(ui->sbAnimLeft->value()))
               + game6Attr("top", QString::number(ui->sbAnimTop->value()));
    xml += game6Attr("width", QString::number(ui->sbAnimWidth->value()))
           + game6Attr("height", QString::number(ui->sbAnimHeight->value()))
           + game6Attr("neutral", ui->animNeutral->text()) + game6Attr("correct", ui->animCorrect->text())
           + game6Attr("wrong", ui->animWrong->text()) + QStringLiteral(" />\n\n");
    for (int i = 0; i < levels.size(); ++i) {
        const QTextEdit *edit = levels.at(i).edit;
        // Empty levels are not written, so after a reload the later levels move up to fill the
        // gap.
        if (!edit || edit->document()->isEmpty())
            continue;
        xml += QStringLiteral("<text>") + levelXml(i) + QStringLiteral("</text>\n\n");
    }
    xml += QStringLiteral("<geometry") + game6Attr("left", QString::number(ui->sbTextLeft->value()))
           + game6Attr("top", QString::number(ui->sbTextTop->value()))
           + game6Attr("width", QString::number(ui->sbTextWidth->value()))
           + game6Attr("height", QString::number(ui->sbTextHeight->value())) + QStringLiteral(" />\n\n");
    xml += QStringLiteral("</game>");
    return xml;
}

bool Game6Dialog::saveConfig()
{
    // The text is built in full before the write is called.
    return writeGameConfig(this, configPath, toXml());
}

} // namespace vq
