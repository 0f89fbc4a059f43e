// The configuration file of the hangman configurator: written whole from
// the dialog, read back into it with a message for each missing block.
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "ui_Tmpl19Dialog.h"

#include "mainwindow/MainWindow.h"
#include "templates/common/HtmlToConfigMarkup.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl19/Tmpl19Question.h"

#include <QFile>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char hangmanSchemaLocation[] = "http://schemas.folvex.cz/vqws-0.1/tmpl19.xsd";

// The four characters that break an attribute; the apostrophe stays.
QString hangmanEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString hangmanColor(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexRgb) : QStringLiteral("#000000");
}

const char hangmanHelp[] =
    "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
    "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
    "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
    "        font=\"arial\" size=\"24\" color=\"#000000\">Vyberte správná písmena.</help_text>\n"
    "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"8\"\n"
    "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
    "</help>\n"
    "\n"
    "\n";

// Reads on to the next start tag of that name, at any depth.
bool hangmanScanFor(QXmlStreamReader &reader, const char *name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String(name))
            return true;
    }
    return false;
}

void hangmanMissing(const QString &text)
{
    MainWindow::information(nullptr, QCoreApplication::translate("vq::Tmpl19Dialog", "Chyba"), text);
}

} // namespace

QString Tmpl19Dialog::configXml() const
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                               "<template\n"
                               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                               "   xsi:noNamespaceSchemaLocation=\"");
    x += QLatin1String(hangmanSchemaLocation) + QStringLiteral("\">\n\n");
    x += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"")
         + hangmanEscaped(ui->bgImg->text()) + QStringLiteral("\" color=\"") + hangmanColor(bgColor)
         + QStringLiteral("\">\n\n");
    x += QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"")
         + hangmanEscaped(headerFont.family()) + QStringLiteral("\" size=\"")
         + QString::number(headerFont.pointSize()) + QStringLiteral("\" color=\"") + hangmanColor(headerColor)
         + QStringLiteral("\" background=\"\">") + htmlToConfigMarkup(ui->hdrText->text(), false)
         + QStringLiteral("</header>\n\n");
    x += QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"") + hangmanColor(todoColor)
         + QStringLiteral("\" font=\"") + hangmanEscaped(todoFont.family()) + QStringLiteral("\" size=\"")
         + QString::number(todoFont.pointSize()) + QStringLiteral("\" background=\"#ffffff\">")
         + htmlToConfigMarkup(ui->todoText->text(), false) + QStringLiteral("</todo>\n\n");
    x += QString::fromUtf8(hangmanHelp);
    x += QStringLiteral("<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">\n");
    for (const Tmpl19Question *q : questions) {
        x += QStringLiteral("<question image=\"") + hangmanEscaped(q->image.path) + QStringLiteral("\" hint=\"")
             + hangmanEscaped(q->hint) + QStringLiteral("\" answer=\"") + hangmanEscaped(q->answer)
             + QStringLiteral("\" wrong_limit=\"") + QString::number(q->wrongLimit) + QStringLiteral("\"/>\n");
    }
    x += QStringLiteral("</question_area>\n\n"
                        "<!-- pole pro answer pozicovat na stred pod question_area -->\n\n"
                        "<!-- casovac ve formatu HH24:MI:SS -->\n"
                        "<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"");
    x += (ui->cbTime->isChecked() ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral("\" />\n\n");
    x += QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"")
         + (ui->cbScore->isChecked() ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral("\" pic=\"")
         + ui->cbPic->currentData().toString() + QStringLiteral("\">\n");
    x += QStringLiteral("<label>") + tr("Skóre") + QStringLiteral(":</label>\n"
                                                                 "<event type=\"ok\" src=\"ok_sound.mp3\" />\n"
                                                                 "<event type=\"bad\" src=\"bad_sound.mp3\" />\n"
                                                                 "</counter>\n\n");
    x += QStringLiteral("<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                        "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_but>\n\n"
                        "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
                        "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                        "<show_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
                        "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">");
    x += tr("Vzdávám se") + QStringLiteral("</show_but>\n\n");
    x += QStringLiteral("<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                        "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                        "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                        "    color=\"#ffffff\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                        "</conf_button>\n\n\n"
                        "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
                        "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                        "font=\"arial\">");
    x += tr("Konec hry") + QStringLiteral("</final_message>\n\n\n</workspace>\n</template>\n");
    return x;
}

bool Tmpl19Dialog::saveConfig()
{
    return writeConfigFile(this, configPath, [this]() { return configXml(); });
}

void Tmpl19Dialog::loadConfig()
{
    QFile file(configPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        hangmanMissing(tr("Konfiguraci se nepodařilo načíst."));
        return;
    }
    QXmlStreamReader reader(&file);
    if (!hangmanScanFor(reader, "workspace")) {
        hangmanMissing(tr("Nenalezen tag workspace."));
        return;
    }
    QXmlStreamAttributes a = reader.attributes();
    ui->bgImg->setText(a.value(QLatin1String("background")).toString());
    setBgColor(QColor(a.value(QLatin1String("color")).toString()));

    auto readText = [&reader, this](QFont &font, QLineEdit *edit, void (Tmpl19Dialog::*setColor)(const QColor &)) {
        const QXmlStreamAttributes at = reader.attributes();
        (this->*setColor)(QColor(at.value(QLatin1String("color")).toString()));
        const int size = at.value(QLatin1String("size")).toInt();
        if (size > 0)
            font.setPointSize(size);
        font.setFamily(at.value(QLatin1String("font")).toString());
        edit->setText(reader.readElementText());
    };
    if (!hangmanScanFor(reader, "header")) {
        hangmanMissing(tr("Nenalezen tag header."));
        return;
    }
    readText(headerFont, ui->hdrText, &Tmpl19Dialog::setHeaderColor);
    if (hangmanScanFor(reader, "todo"))
        readText(todoFont, ui->todoText, &Tmpl19Dialog::setTodoColor);
    else
        hangmanMissing(tr("Nenalezen tag todo."));

    reader.clear();
    file.seek(0);
    reader.setDevice(&file);
    if (!hangmanScanFor(reader, "question_area")) {
        hangmanMissing(tr("Nenalezen tag question_area."));
        return;
    }
    for (;;) {
        reader.readNext();
        if (reader.atEnd()) {
            hangmanMissing(tr("Nenalezen tag /question_area."));
            return;
        }
        if (reader.isEndElement() && reader.name() == QLatin1String("question_area"))
            break;
        if (!reader.isStartElement() || reader.name() != QLatin1String("question"))
            continue;
        auto *q = new Tmpl19Question;
        questions.append(q);
        a = reader.attributes();
        setFileSelectPath(q->image, a.value(QLatin1String("image")).toString());
        q->hint = a.value(QLatin1String("hint")).toString();
        q->answer = a.value(QLatin1String("answer")).toString();
        q->wrongLimit = a.value(QLatin1String("wrong_limit")).toInt();
    }
    if (!hangmanScanFor(reader, "timer")) {
        hangmanMissing(tr("Nenalezen tag timer."));
        return;
    }
    ui->cbTime->setChecked(reader.attributes().value(QLatin1String("show")) == QLatin1String("on"));
    if (!hangmanScanFor(reader, "counter")) {
        hangmanMissing(tr("Nenalezen tag counter."));
        return;
    }
    a = reader.attributes();
    ui->cbScore->setChecked(a.value(QLatin1String("show")) == QLatin1String("on"));
    QString pic = a.value(QLatin1String("pic")).toString();
    if (pic.toLower() == QLatin1String("on"))
        pic = QStringLiteral("img1");
    int index = 0;
    for (int i = 0; i < ui->cbPic->count(); ++i) {
        if (ui->cbPic->itemData(i).toString() == pic) {
            index = i;
            break;
        }
    }
    ui->cbPic->setCurrentIndex(index);
}

} // namespace vq
