// The configuration file of the scene, "tmpl10_sample.xml": written whole
// from the configurator, read back into it.
#include "templates/tmpl10/Tmpl10Dialog.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Scene.h"
#include "templates/tmpl10/Tmpl10SpriteXml.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QXmlStreamReader>

namespace vq {

namespace {

QString tmpl10Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString tmpl10Colour(const QColor &color)
{
    return color.isValid() ? color.name() : QStringLiteral("#000000");
}

// Fills the numbered places of a fixed line once, left to right: a "%2"
// inside a value is never taken for a further place.
QString tmpl10Fill(const QString &pattern, const QStringList &values)
{
    QString out;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern.at(i + 1).isDigit()) {
            const int index = pattern.at(i + 1).digitValue() - 1;
            if (index >= 0 && index < values.size()) {
                out += values.at(index);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

void tmpl10Missing(const char *what)
{
    MainWindow::information(nullptr, Tmpl10Dialog::tr("Chyba"),
                            Tmpl10Dialog::tr("Nenalezen tag ") + QLatin1String(what) + QLatin1Char('.'),
                            QMessageBox::Ok);
}

bool tmpl10FindStart(QXmlStreamReader &xml, const char *name)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String(name))
            return true;
    }
    return false;
}

QString tmpl10Attr(const QXmlStreamReader &xml, const char *name)
{
    return xml.attributes().value(QLatin1String(name)).toString();
}

double tmpl10Real(const QXmlStreamReader &xml, const char *name, bool *ok = nullptr)
{
    bool valid = false;
    const double value = tmpl10Attr(xml, name).toDouble(&valid);
    if (ok)
        *ok = valid;
    return valid ? value : 0;
}

int tmpl10Size(const QXmlStreamReader &xml, const char *name)
{
    bool ok = false;
    const int value = tmpl10Attr(xml, name).toInt(&ok);
    return ok ? value : 100;
}

void tmpl10ReadFont(QFont &font, QColor &color, const QXmlStreamReader &xml)
{
    const QColor read(tmpl10Attr(xml, "color"));
    if (read.isValid())
        color = read;
    const int points = tmpl10Attr(xml, "size").toInt();
    if (points > 0)
        font.setPointSize(points);
    font.setFamily(tmpl10Attr(xml, "font"));
}

const char tmpl10HelpAndFinal[] =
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

const char tmpl10Tail[] =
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

} // namespace

QString Tmpl10Dialog::toXml()
{
    const QString currentMode = mode();
    if (currentMode == QLatin1String("move")) {
        for (Tmpl10Path *path = editor->paths; path; path = path->next)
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
    s += tmpl10Fill(QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"%1\""
                                   " color=\"%2\" mode=\"%3\" >\n\n"),
                    {tmpl10Escaped(ui->bgImg->text()), tmpl10Colour(bgColor), currentMode});
    s += tmpl10Fill(QStringLiteral("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" font=\"%1\" size=\"%2\""
                                   " color=\"%3\" background=\"\">%4</header>\n\n"),
                    {tmpl10Escaped(hdrFont.family()), QString::number(hdrFont.pointSize()), tmpl10Colour(hdrColor),
                     tmpl10Escaped(ui->hdrText->text())});
    s += tmpl10Fill(QStringLiteral("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"%1\" font=\"%2\""
                                   " size=\"%3\" background=\"#ffffff\">%4</todo>\n\n"),
                    {tmpl10Colour(todoColor), tmpl10Escaped(todoFont.family()), QString::number(todoFont.pointSize()),
                     tmpl10Escaped(ui->todoText->text())});
    s += tmpl10Fill(QString::fromUtf8(tmpl10HelpAndFinal),
                    {tr("Nápověda"), tmpl10Escaped(QStringLiteral("Ve scéně můžete přesouvat a rotovat objekty.")),
                     tr("Skvěle!")});
    QList<Tmpl10Img *> stored;
    for (Tmpl10Path *path = editor->paths; path; path = path->next) {
        if (!path->picturePoint())
            s += tmpl10SpriteXml(path, folderPath, stored);
    }
    for (Tmpl10Img *picture = editor->pictures; picture; picture = picture->next) {
        if (picture->path)
            s += tmpl10SpriteXml(picture->path, folderPath, stored);
        else
            s += picture->imageElementXml(folderPath, stored);
    }
    s += QString::fromUtf8(tmpl10Tail);
    return s;
}

bool Tmpl10Dialog::writeConfig()
{
    // Written whole: a failed write leaves the former file as it was.
    return writeConfigFile(this, configPath, [this]() { return toXml(); });
}

void Tmpl10Dialog::loadConfig()
{
    QFile file(configPath);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || !readLimitedFile(file, maxTitleTextBytes, &bytes)
        || !xmlNestingWithinLimit(bytes)) {
        MainWindow::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst."), QMessageBox::Ok);
        return;
    }
    file.close();
    QXmlStreamReader xml(bytes);

    if (!tmpl10FindStart(xml, "workspace")) {
        tmpl10Missing("workspace");
        return;
    }
    const QString background = tmpl10Attr(xml, "background");
    if (!background.isEmpty()) {
        ui->bgImg->setText(background);
        // A picture that does not load is dropped; its name stays.
        loadBackground(background, true);
    }
    const QColor colour(tmpl10Attr(xml, "color"));
    if (colour.isValid())
        bgColor = colour;
    const QString readMode = tmpl10Attr(xml, "mode");
    ui->mode->setCurrentIndex(readMode == QLatin1String("move") ? 0 : readMode == QLatin1String("click") ? 1 : 2);
    repaintBackground();

    if (!tmpl10FindStart(xml, "header")) {
        tmpl10Missing("header");
        showColors();
        return;
    }
    tmpl10ReadFont(hdrFont, hdrColor, xml);
    ui->hdrText->setText(xml.readElementText(QXmlStreamReader::IncludeChildElements));

    if (tmpl10FindStart(xml, "todo")) {
        tmpl10ReadFont(todoFont, todoColor, xml);
        ui->todoText->setText(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    } else {
        tmpl10Missing("todo");
    }
    showColors();

    xml.clear();
    xml.addData(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const bool isSprite = xml.name() == QLatin1String("sprite");
        if (!isSprite && xml.name() != QLatin1String("image"))
            continue;
        const QString src = tmpl10Attr(xml, "src");
        if (!isSprite && src.isEmpty())
            continue;
        Tmpl10Img *picture = nullptr;
        if (!src.isEmpty()) {
            const int width = tmpl10Size(xml, "width");
            const int height = tmpl10Size(xml, "height");
            bool rotatable = false;
            const double rotDx = tmpl10Real(xml, "rot_dx", &rotatable);
            const double rotDy = rotatable ? tmpl10Real(xml, "rot_dy") : 0;
            bool movable = false;
            bool blocker = false;
            if (!rotatable) {
                bool ok = false;
                movable = tmpl10Attr(xml, "move").toInt(&ok) == 1 && ok;
                blocker = tmpl10Attr(xml, "blocker").toInt(&ok) == 1 && ok;
            }
            // A name that leaves the title gives the picture that shows nothing.
            picture = new Tmpl10Img(this, tmpl10TitleFilePath(exerciseDir, src), true, width, height, rotDx, rotDy,
                                    rotatable, movable, blocker, src);
            double left = tmpl10Real(xml, "left");
            double top = tmpl10Real(xml, "top");
            if (isSprite) {
                left -= width / 2;
                top -= height / 2;
            }
            picture->setPos(left, top);
            editor->scene->addItem(picture);
            if (!isSprite) {
                editor->appendPicture(picture);
                continue;
            }
        }
        const QString speedName = tmpl10Attr(xml, "speed");
        const int speed = speedName == QLatin1String("slow")   ? Tmpl10SpeedSlow
                          : speedName == QLatin1String("fast") ? Tmpl10SpeedFast
                                                                : Tmpl10SpeedNormal;
        const bool startAll = tmpl10Attr(xml, "startall").toLower() == QLatin1String("true");
        Tmpl10Path *path = nullptr;
        bool closed = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("sprite")) {
                closed = true;
                break;
            }
            if (!xml.isStartElement() || xml.name() != QLatin1String("point"))
                continue;
            bool xOk = false;
            bool yOk = false;
            const double x = tmpl10Real(xml, "x", &xOk);
            const double y = tmpl10Real(xml, "y", &yOk);
            if (!xOk || !yOk)
                continue;
            if (!path)
                path = editor->newPath(x, y);
            else
                editor->appendPoint(path, x, y);
        }
        if (!closed) {
            delete picture;
            tmpl10Missing("/sprite");
            return;
        }
        if (!path) {
            delete picture;
            continue;
        }
        path->speed = speed;
        path->startAll = startAll;
        if (picture) {
            picture->path = path;
            picture->snapToPath(false);
            editor->appendPicture(picture);
        }
    }
}

} // namespace vq
