// The configuration file of the scene, "tmpl10_sample.xml": written whole
// from the configurator, read back into it.
#include "templates/tmpl10/Tmpl10Dialog.h"

#include "templates/tmpl10/Tmpl10ConfigText.h"

#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl10/Tmpl10Img.h"
#include "templates/tmpl10/Tmpl10Path.h"
#include "templates/tmpl10/Tmpl10Point.h"
#include "templates/tmpl10/Tmpl10SceneEditor.h"
#include "templates/tmpl10/Tmpl10Scene.h"
#include "templates/tmpl10/Tmpl10SpriteXml.h"
#include "titledb/TitleFileWriter.h"
#include "util/XmlNesting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QXmlStreamReader>

namespace vq {

namespace {

// Reports a missing tag and returns; the caller decides whether loading goes on.
void tmpl10Missing(const char *what)
{
    prompts::information(nullptr, Tmpl10Dialog::tr("Chyba"),
                         Tmpl10Dialog::tr("Nenalezen tag ") + QLatin1String(what) + QLatin1Char('.'),
                         QMessageBox::Ok);
}

// Both a missing and an unreadable number give 0, so a caller that must tell them from a real "0"
// passes ok.
double tmpl10Real(const QXmlStreamReader &xml, const char *name, bool *ok = nullptr)
{
    bool valid = false;
    const double value = configXmlAttr(xml, name).toDouble(&valid);
    if (ok)
        *ok = valid;
    return valid ? value : 0;
}

// Only whole numbers count: "80" gives 80, while "80.5" or a missing attribute gives 100.
int tmpl10Size(const QXmlStreamReader &xml, const char *name)
{
    bool ok = false;
    const int value = configXmlAttr(xml, name).toInt(&ok);
    return ok ? value : 100;
}

// Reads the attributes of the current start tag, so it must run before readElementText() moves the
// reader on.
void tmpl10ReadFont(QFont &font, QColor &color, const QXmlStreamReader &xml)
{
    configXmlReadColor(xml, color);
    configXmlReadFont(xml, font);
}

} // namespace

// Collects the dialog's values and lets tmpl10ConfigXml() build the text. This is not a plain
// getter, because building the text can alter paths and pictures in the editor.
QString Tmpl10Dialog::toXml()
{
    Tmpl10ConfigValues values;
    values.background = ui->bgImg->text();
    values.bgColor = bgColor;
    values.mode = mode();
    values.headerTop = 10;
    values.hdrFont = hdrFont;
    values.hdrColor = hdrColor;
    values.hdrText = ui->hdrText->text();
    values.todoFont = todoFont;
    values.todoColor = todoColor;
    values.todoText = ui->todoText->text();
    return tmpl10ConfigXml(values, editor->paths, editor->pictures, folderPath);
}

bool Tmpl10Dialog::writeConfig()
{
    // Written whole: a failed write leaves the former file as it was.
    return writeConfigFile(this, configPath, [this]() { return toXml(); });
}

void Tmpl10Dialog::loadConfig()
{
    QByteArray bytes;
    if (!readTitleXml(configPath, &bytes)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načíst."), QMessageBox::Ok);
        return;
    }
    QXmlStreamReader xml(bytes);

    if (!configXmlFindStart(xml, QStringLiteral("workspace"))) {
        tmpl10Missing("workspace");
        return;
    }
    const QString background = configXmlAttr(xml, "background");
    if (!background.isEmpty()) {
        ui->bgImg->setText(background);
        // A picture that does not load is dropped; its name stays.
        loadBackground(background, true);
    }
    const QColor colour(configXmlAttr(xml, "color"));
    // A missing or unreadable colour leaves the default in place.
    if (colour.isValid())
        bgColor = colour;
    const QString readMode = configXmlAttr(xml, "mode");
    // Any word other than "move" and "click", or none, selects index 2. This is set before
    // pictures are created, since they receive this dialog, which answers mode().
    ui->mode->setCurrentIndex(readMode == QLatin1String("move") ? 0 : readMode == QLatin1String("click") ? 1 : 2);
    repaintBackground();

    if (!configXmlFindStart(xml, QStringLiteral("header"))) {
        tmpl10Missing("header");
        showColors();
        return;
    }
    tmpl10ReadFont(hdrFont, hdrColor, xml);
    // Text inside nested tags is taken along instead of raising a reader error.
    ui->hdrText->setText(xml.readElementText(QXmlStreamReader::IncludeChildElements));

    if (configXmlFindStart(xml, QStringLiteral("todo"))) {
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
        const QString src = configXmlAttr(xml, "src");
        // An image is nothing without its file, but a sprite may be a path that carries no
        // picture.
        if (!isSprite && src.isEmpty())
            continue;
        Tmpl10Img *picture = nullptr;
        if (!src.isEmpty()) {
            const int width = tmpl10Size(xml, "width");
            const int height = tmpl10Size(xml, "height");
            bool rotatable = false;
            // A readable rot_dx, even "0", makes the picture rotatable; move and blocker are then
            // not looked at and stay false.
            const double rotDx = tmpl10Real(xml, "rot_dx", &rotatable);
            const double rotDy = rotatable ? tmpl10Real(xml, "rot_dy") : 0;
            bool movable = false;
            bool blocker = false;
            if (!rotatable) {
                bool ok = false;
                movable = configXmlAttr(xml, "move").toInt(&ok) == 1 && ok;
                blocker = configXmlAttr(xml, "blocker").toInt(&ok) == 1 && ok;
            }
            // A name that leaves the title gives the picture that shows nothing.
            picture = new Tmpl10Img(this, tmpl10TitleFilePath(exerciseDir, src), true, width, height, rotDx, rotDy,
                                    rotatable, movable, blocker, src);
            double left = tmpl10Real(xml, "left");
            double top = tmpl10Real(xml, "top");
            // A sprite's position is its centre, an image's its top left corner. The halves are
            // whole numbers: left 200 with width 75 gives 200 - 37 = 163.
            if (isSprite) {
                left -= width / 2;
                top -= height / 2;
            }
            picture->setPos(left, top);
            // The scene takes ownership of the item; deleting it further down also removes it from
            // the scene.
            editor->scene->addItem(picture);
            if (!isSprite) {
                editor->appendPicture(picture);
                continue;
            }
        }
        // Speed and startall must be read now, as the loop over the points leaves the sprite's
        // start tag.
        const QString speedName = configXmlAttr(xml, "speed");
        const int speed = speedName == QLatin1String("slow")   ? Tmpl10SpeedSlow
                          : speedName == QLatin1String("fast") ? Tmpl10SpeedFast
                                                                : Tmpl10SpeedNormal;
        const bool startAll = configXmlAttr(xml, "startall").toLower() == QLatin1String("true");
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
            // A point with one unreadable coordinate is skipped rather than placed at 0.
            if (!xOk || !yOk)
                continue;
            // The path is created by the first usable point, so a sprite without one creates no
            // path.
            if (!path)
                path = editor->newPath(x, y);
            else
                editor->appendPoint(path, x, y);
        }
        // The text ended or broke off inside the sprite. Its picture is not in the editor's list
        // yet and is deleted; pictures read before stay.
        if (!closed) {
            delete picture;
            tmpl10Missing("/sprite");
            return;
        }
        // A properly closed sprite without usable points loses its picture, and reading goes on
        // with the next element.
        if (!path) {
            delete picture;
            continue;
        }
        path->speed = speed;
        path->startAll = startAll;
        if (picture) {
            // The path must be set before the picture can snap to it. Appending in file order
            // keeps the order in which tmpl10ConfigXml() writes the pictures.
            picture->path = path;
            picture->snapToPath(false);
            editor->appendPicture(picture);
        }
    }
}

} // namespace vq
