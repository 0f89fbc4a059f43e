// The configuration file of the memory cards, "tmpl7_sample.xml": written
// whole from the configurator, read back into it.
#include "templates/tmpl7/Tmpl7Dialog.h"

#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl7/Tmpl7Card.h"
#include "templates/tmpl7/Tmpl7ConfigBlocks.h"
#include "templates/tmpl7/Tmpl7Pair.h"
#include "titledb/TitleFileWriter.h"
#include "util/TitleLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QXmlStreamReader>

namespace vq {

namespace {

// Keeps the attribute in the form #rrggbb: a colour made from an unreadable name is invalid and is
// written as black.
QString tmpl7Color(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// Escapes the characters <, >, & and the double quote, so Tom & "Eva" becomes Tom &amp;
// &quot;Eva&quot;. Single quotes pass unchanged, which is why the attributes built from it must
// stand in double quotes.
QString tmpl7Text(const QString &text)
{
    return text.toHtmlEscaped();
}

// A font sized in pixels has the point size -1, which tmpl7ReadFont() passes over when the file is
// read back.
QString tmpl7Size(const QFont &font)
{
    return QString::number(font.pointSize());
}

// The block is cut where the help text belongs. %1 and %2 occur twice, giving the panel and its
// text the same left edge and width, and one replacement fills both places.
const char tmpl7HelpBlockStart[] =
    "<help top=\"65\" left=\"%1\" width=\"%2\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
    "<help_but left=\"%3\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
    "<help_text left=\"%1\" top=\"140\" width=\"%2\" height=\"400\" font=\"arial\" size=\"24\" color=\"#000000\">";

// A separate format with its own numbering from %1. It holds Czech letters, so it has to be
// decoded as UTF-8.
const char tmpl7HelpBlockEnd[] =
    "</help_text><back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</help>\n"
    "\n"
    "<new_but left=\"%1\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n"
    "<snd_btn left=\"%2\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\"\n"
    "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n"
    "\n"
    "<game1_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Hra pro 1</game1_but>\n"
    "\n"
    "<game2_but left=\"825\" top=\"470\" width=\"200\" height=\"50\" size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Hra pro 2</game2_but>\n"
    "\n"
    "<show_but left=\"825\" top=\"540\" width=\"200\" height=\"50\" hide_label=\"Skrýt\" size=\"24\" \n"
    "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" show=\"on\">Ukázat</show_but>\n"
    "\n"
    "<conf_button left=\"%3\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
    "    color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
    "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
    "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
    "</conf_button>\n"
    "\n"
    "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
    "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" font=\"arial\">Konec hry</final_message>\n"
    "\n"
    "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
    "    <animation src=\"file1.swf\" />\n"
    "    <animation src=\"file2.swf\" />\n"
    "    <animation src=\"file3.swf\" />\n"
    "</fin_anim>\n"
    "\n"
    "<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\" show=\"on\" />\n"
    "<player1_box left=\"800\" top=\"160\" width=\"200\" height=\"50\"\n"
    "    font=\"arial\" size=\"30\" color=\"#000000\" background=\"#f1d509\" img=\"\">\n"
    "<player_name >1. hráč</player_name>\n"
    "</player1_box>\n"
    "\n"
    "<player2_box left=\"800\" top=\"280\" width=\"200\" height=\"50\"\n"
    "    font=\"arial\" size=\"30\" color=\"#000000\" background=\"#00ff00\" img=\"\">\n"
    "<player_name>2. hráč</player_name>\n"
    "</player2_box>\n"
    "\n\n\n";

} // namespace

// The help text is appended between the two filled halves and does not go through arg() itself, so
// a "%1" typed by the author stays as typed.
QString tmpl7HelpBlock(const Tmpl7HelpLayout &layout, const QString &helpText)
{
    QString s = QString::fromUtf8(tmpl7HelpBlockStart)
                    .arg(QString::number(layout.helpLeft), QString::number(layout.helpWidth),
                         QString::number(layout.helpButtonLeft));
    s += tmpl7Text(helpText);
    s += QString::fromUtf8(tmpl7HelpBlockEnd)
             .arg(QString::number(layout.newButtonLeft), QString::number(layout.soundButtonLeft),
                  QString::number(layout.configButtonLeft));
    return s;
}

// The eight strings go into a single arg() call, which replaces the places in one pass: a "%2"
// inside a file name or the card's text is not taken for a place. The attribute names are those
// readConfig() asks for, so both must change together.
QString tmpl7ItemLine(const Tmpl7Card *card)
{
    return QStringLiteral("<item img=\"%1\" swf=\"%2\" snd=\"%3\" font=\"%4\" size=\"%5\" color=\"%6\""
                          " background=\"%7\">%8</item>\n")
        .arg(tmpl7Text(card->picture), tmpl7Text(card->animation), tmpl7Text(card->sound),
             tmpl7Text(card->font.family()), tmpl7Size(card->font), tmpl7Color(card->textColor),
             tmpl7Color(card->bgColor), tmpl7Text(card->text));
}

// Leaves the template element open; tmpl7PairsToEnd() closes it.
QString tmpl7FileStart()
{
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
        "\n"
        "<!-- konf. xml pro flash sablonu c. 7 - pexeso -->\n"
        "<template\n"
        "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "    xsi:noNamespaceSchemaLocation=\"http://schemas.folvex.cz/Pelmo/tmpl7.xsd\">\n"
        "\n\n");
}

// Opens the workspace element that tmpl7PairsToEnd() closes, so the parts written in between
// become its children. Normal play is written as an empty mode, which readConfig() takes as not
// inverse.
QString tmpl7WorkspaceLine(const QString &background, const QColor &color, bool inverse)
{
    return QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"%1\""
                          " color=\"%2\" mode=\"%3\">\n\n")
        .arg(tmpl7Text(background), tmpl7Color(color), inverse ? QStringLiteral("inverse") : QString());
}

QString tmpl7HeaderLine(const QColor &color, const QFont &font, const QString &text)
{
    return QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                          " size=\"%3\">%4</header>\n\n")
        .arg(tmpl7Color(color), tmpl7Text(font.family()), tmpl7Size(font), tmpl7Text(text));
}

// The white background is fixed and is not read back, unlike the colour, font and size.
QString tmpl7TodoLine(const QColor &color, const QFont &font, const QString &text)
{
    return QStringLiteral("<todo left=\"60\" top=\"60\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                          " size=\"%3\" background=\"#ffffff\">%4</todo>\n\n")
        .arg(tmpl7Color(color), tmpl7Text(font.family()), tmpl7Size(font), tmpl7Text(text));
}

// The fixed image attribute is inserted as it comes, directly after another attribute, so it must
// be empty or bring its own leading space and be escaped already.
QString tmpl7PlayArea(int delay, const QString &fixedImageAttribute, const QComboBox *boards)
{
    QString s = QStringLiteral("<play_area left=\"10\" top=\"100\" width=\"700\" height=\"600\" delay=\"%1\""
                               " space=\"5\" mark_alpha=\"50\"%2>\n")
                    .arg(QString::number(delay), fixedImageAttribute);
    for (int i = 0; i < boards->count(); ++i) {
        const QString entry = boards->itemText(i);
        // "4 x 3" is split at the x into vcount 4 and hcount 3, with the spaces trimmed. An entry
        // without an x goes whole into vcount and leaves hcount empty.
        const int x = entry.indexOf(QLatin1Char('x'));
        const QString vcount = (x < 0 ? entry : entry.left(x)).trimmed();
        const QString hcount = (x < 0 ? QString() : entry.mid(x + 1)).trimmed();
        // With no current entry the index is -1, and no option is marked as the default.
        s += QStringLiteral("<option vcount=\"%1\" hcount=\"%2\"%3 />\n")
                 .arg(vcount, hcount, i == boards->currentIndex() ? QStringLiteral(" def=\"true\"") : QString());
    }
    s += QStringLiteral("</play_area>\n\n\n");
    return s;
}

// Writes the pairs in list order, which readConfig() restores by appending. A null first gives an
// empty pairs element. The closing tags of workspace and template belong here, so this part has to
// come last.
QString tmpl7PairsToEnd(const QString &background, const QColor &color, const Tmpl7Pair *first)
{
    QString s = QStringLiteral("<pairs background=\"%1\" color=\"%2\" item_width=\"320\" item_height=\"320\">\n\n")
                    .arg(tmpl7Text(background), tmpl7Color(color));
    for (const Tmpl7Pair *pair = first; pair; pair = pair->next) {
        s += QStringLiteral("<pair>\n");
        s += tmpl7ItemLine(pair->first);
        s += tmpl7ItemLine(pair->second);
        s += QStringLiteral("</pair>\n\n");
    }
    s += QStringLiteral("</pairs>\n\n\n\n");
    s += QStringLiteral("</workspace>\n\n");
    s += QStringLiteral("</template>\n");
    return s;
}

namespace {

// The configuration file as the streaming reader sees it: elements are
// sought by name from the current position, and a section may be read again
// from the start of the file.
class Tmpl7ConfigReader
{
public:
    // The bytes are kept beside the reader because restart() has to feed them in again; the reader
    // itself only moves forward.
    explicit Tmpl7ConfigReader(const QByteArray &bytes) : bytes(bytes), xml(bytes) {}

    // Clearing also drops an error or the end-of-file state, so a search that ran through to the
    // end does not spoil the next one.
    void restart()
    {
        xml.clear();
        xml.addData(bytes);
    }

    // Reads on to the next start element of the name; false at the end of the
    // file or at a read error.
    bool find(const QString &name) { return configXmlFindStart(xml, name); }

    // Reads on to the end tag of the name; true when already there.
    bool findEnd(const QString &name)
    {
        // After text() the reader already stands on the end tag of its element. Without this test
        // the loop would step past it and miss it.
        if (xml.isEndElement() && xml.name() == name)
            return true;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == name)
                return true;
        }
        return false;
    }

    // The next start element of any name; false at the end or an error.
    bool nextStart()
    {
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement())
                return true;
        }
        return false;
    }

    // A missing attribute gives an empty string; where that must differ from an empty value, the
    // caller asks hasAttribute() first.
    QString attribute(const char *name) const
    {
        return xml.attributes().value(QLatin1String(name)).toString();
    }

    // Call it on a start element and after its attributes were taken, since it moves on to the end
    // tag. Escaped characters come back decoded. A child element inside the text is a read error,
    // which ends the later searches until a restart.
    QString text() { return xml.readElementText(); }

    QByteArray bytes;
    QXmlStreamReader xml;
};

// Only reports; the caller decides whether the reading goes on. The texts are translated in the
// dialog's context, as this is a free function.
void tmpl7Missing(const QString &what)
{
    prompts::information(nullptr, Tmpl7Dialog::tr("Chyba"),
                         Tmpl7Dialog::tr("Nenalezen tag %1.").arg(what), QMessageBox::Ok);
}

// A size of 0 or one that is no number leaves the font's size alone.
void tmpl7ReadFont(QFont &font, const QString &family, const QString &size)
{
    // A text that is not wholly a number, such as "18pt", converts to 0.
    const int points = size.toInt();
    if (points > 0)
        font.setPointSize(points);
    font.setFamily(family);
}

} // namespace

// With "3 x 3" and star.png this gives fixed_image="star.png" with a space in front. The value is
// escaped here because tmpl7PlayArea() inserts it unchanged.
QString Tmpl7Dialog::fixedImageAttribute() const
{
    const QString board = ui->defaultCount->currentText();
    const bool centre = board == QLatin1String("3 x 3") || board == QLatin1String("4 x 4")
                        || board == QLatin1String("5 x 5");
    if (!centre || ui->fixedImg->text().isEmpty())
        return QString();
    return QStringLiteral(" fixed_image=\"") + tmpl7Text(ui->fixedImg->text()) + QLatin1Char('"');
}

// The parts depend on their order: the first ones open the template and workspace elements, and
// the last one closes them after the pairs.
QString Tmpl7Dialog::buildXml() const
{
    return tmpl7FileStart() + tmpl7WorkspaceLine(ui->bgImg->text(), bgColor, ui->invMode->isChecked())
           + tmpl7HeaderLine(hdrColor, hdrFont, ui->hdrText->text())
           + tmpl7TodoLine(todoColor, todoFont, ui->todoText->text())
           + tmpl7HelpBlock(Tmpl7HelpLayout(), ui->help->text())
           + tmpl7PlayArea(ui->slDelay->value(), fixedImageAttribute(), ui->defaultCount)
           + tmpl7PairsToEnd(ui->revImg->text(), backColor, pairs);
}

bool Tmpl7Dialog::writeConfig()
{
    // Written whole: a failed write leaves the former file as it was.
    return writeConfigFile(this, configPath, [this]() { return buildXml(); });
}

// Goes through the file section by section and puts each value into the dialog at once, so a
// return halfway keeps the sections before it. Searches only run forward, so the order matters
// except where the reader is restarted.
void Tmpl7Dialog::readConfig()
{
    QByteArray bytes;
    if (!readTitleText(configPath, &bytes)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst."),
                             QMessageBox::Ok);
        return;
    }
    Tmpl7ConfigReader r(bytes);

    if (!r.find(QStringLiteral("workspace"))) {
        tmpl7Missing(QStringLiteral("workspace"));
        return;
    }
    ui->bgImg->setText(r.attribute("background"));
    bgColor = QColor(r.attribute("color"));
    // Without the attribute the text is empty and the box is unchecked; upper and lower case are
    // both accepted.
    ui->invMode->setChecked(r.attribute("mode").contains(QLatin1String("inverse"), Qt::CaseInsensitive));

    if (!r.find(QStringLiteral("header"))) {
        tmpl7Missing(QStringLiteral("header"));
        return;
    }
    // Attributes are taken before the text, because reading the text leaves the start tag and they
    // are gone afterwards. The same order holds for the task and the cards below.
    hdrColor = QColor(r.attribute("color"));
    tmpl7ReadFont(hdrFont, r.attribute("font"), r.attribute("size"));
    ui->hdrText->setText(r.text());

    // A missing task is reported and passed over.
    if (!r.find(QStringLiteral("todo"))) {
        tmpl7Missing(QStringLiteral("todo"));
    } else {
        todoColor = QColor(r.attribute("color"));
        tmpl7ReadFont(todoFont, r.attribute("font"), r.attribute("size"));
        ui->todoText->setText(r.text());
    }

    // The search for a missing task has run to the end of the file, so without a fresh start the
    // help text could not be found either.
    r.restart();
    if (!r.find(QStringLiteral("help_text"))) {
        tmpl7Missing(QStringLiteral("help"));
        return;
    }
    ui->help->setText(r.text());
    if (!r.findEnd(QStringLiteral("help_text"))) {
        tmpl7Missing(QStringLiteral("/help_text"));
        return;
    }

    // Started again so that the play area is found wherever it stands relative to the help text.
    r.restart();
    if (!r.find(QStringLiteral("play_area"))) {
        tmpl7Missing(QStringLiteral("play_area"));
        return;
    }
    // An absent attribute leaves the field and the slider as they are, instead of setting them to
    // empty and 0. The slider itself limits a delay outside its range.
    if (r.xml.attributes().hasAttribute(QStringLiteral("fixed_image")))
        ui->fixedImg->setText(r.attribute("fixed_image"));
    if (r.xml.attributes().hasAttribute(QStringLiteral("delay")))
        ui->slDelay->setValue(r.attribute("delay").toInt());
    // Steps by hand because both the options and the closing tag must be noticed; a plain search
    // for the next option would run on past the play area.
    while (true) {
        // Also true after a read error, so a damaged file ends the loop here.
        if (r.xml.atEnd()) {
            tmpl7Missing(QStringLiteral("/play_area"));
            return;
        }
        r.xml.readNext();
        if (r.xml.isEndElement() && r.xml.name() == QLatin1String("play_area"))
            break;
        if (r.xml.isStartElement() && r.xml.name() == QLatin1String("option")
            && r.attribute("def") == QLatin1String("true")) {
            // vcount "4" and hcount " 3" give "4 x 3". A size the combo box does not have leaves
            // the current board selected, and of several defaults the last known one wins.
            const QString board = r.attribute("vcount").trimmed() + QStringLiteral(" x ")
                                  + r.attribute("hcount").trimmed();
            const int index = ui->defaultCount->findText(board, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index >= 0)
                ui->defaultCount->setCurrentIndex(index);
        }
    }

    // No restart here: the pairs are expected after the play area, where the reader now stands.
    if (!r.find(QStringLiteral("pairs"))) {
        tmpl7Missing(QStringLiteral("pairs"));
        return;
    }
    ui->revImg->setText(r.attribute("background"));
    backColor = QColor(r.attribute("color"));
    // The former pairs are dropped only once the new section has been found, so an earlier return
    // leaves them in place.
    clearPairs();
    Tmpl7Pair *last = nullptr;
    while (true) {
        if (r.xml.atEnd()) {
            tmpl7Missing(QStringLiteral("/pairs"));
            return;
        }
        r.xml.readNext();
        // The regular end of the reading, as the pairs are the last section.
        if (r.xml.isEndElement() && r.xml.name() == QLatin1String("pairs"))
            return;
        if (!r.xml.isStartElement() || r.xml.name() != QLatin1String("pair"))
            continue;
        // The pair is linked and counted before its cards are read. If an item turns out faulty,
        // the pair stays in the list with what its cards hold so far, and list and count still
        // agree.
        auto *pair = new Tmpl7Pair(folderPath, nullptr, this);
        if (last)
            last->next = pair;
        else
            pairs = pair;
        last = pair;
        ++pairCount;
        // Exactly two items are expected, the first for the left card. If a pair has only one, the
        // next start tag is that of the following pair, and the reading stops with a message.
        for (Tmpl7Card *card : {pair->first, pair->second}) {
            if (!r.nextStart()) {
                tmpl7Missing(QStringLiteral("item"));
                return;
            }
            if (r.xml.name() != QLatin1String("item")) {
                prompts::information(nullptr, tr("Chyba"), tr("Byl očekáván tag item."), QMessageBox::Ok);
                return;
            }
            card->picture = r.attribute("img");
            card->animation = r.attribute("swf");
            card->sound = r.attribute("snd");
            // A file without a usable size leaves the card at the size it was created with.
            tmpl7ReadFont(card->font, r.attribute("font"), r.attribute("size"));
            card->textColor = QColor(r.attribute("color"));
            card->bgColor = QColor(r.attribute("background"));
            card->text = r.text();
        }
    }
}

} // namespace vq
