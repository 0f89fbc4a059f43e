// The configuration file of game 1: writing, reading (with the old format)
// and the rules that cut an item's word into parts and join it again.

#include "games/game1/Game1Dialog.h"
#include "games/common/GameConfigFile.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Game1Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/game1/Game1DialogModel.h"
#include "app/Prompts.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QXmlStreamReader>
#include <QMessageBox>

namespace vq {

namespace {

// toXml puts this host into the schema location of the root element; readXml never looks at it.
const char game1SchemaHost[] = "http://www.folvex.cz";

QString game1Esc(const QString &text)
{
    // toHtmlEscaped replaces the ampersand, both angle brackets and the double quote, which covers
    // a value standing between double quotes.
    return text.toHtmlEscaped();
}

QString game1Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

bool game1IsTrue(const QXmlStreamReader &reader, const char *name)
{
    // Only the exact text "true" counts, so a missing attribute, "1" or "True" reads as false.
    return reader.attributes().value(QLatin1String(name)) == QLatin1String("true");
}

QString game1Text(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

int game1Int(const QXmlStreamReader &reader, const char *name)
{
    // toInt gives 0 for a missing attribute and for text that is no number, so callers cannot tell
    // these from a written 0.
    return reader.attributes().value(QLatin1String(name)).toInt();
}

// One empty element on one line: the name and its attributes in order.
QString game1Element(const char *name, const QList<QPair<const char *, QString>> &attributes)
{
    // The values are escaped here, so callers pass plain text; text escaped beforehand would come
    // back from the file with its entities showing. The names go in as they are and have to be
    // valid XML names.
    QString line = QLatin1Char('<') + QLatin1String(name);
    for (const auto &attribute : attributes)
        line += QLatin1Char(' ') + QLatin1String(attribute.first) + QStringLiteral("=\"")
                + game1Esc(attribute.second) + QLatin1Char('"');
    return line + QStringLiteral(" />\n");
}

} // namespace

QString Game1Dialog::headerWidgetXml() const
{
    // The presence of the element is itself the flag: readXml ticks the box when it meets a
    // header-widget, and no attribute records it.
    return ui->cbShowHeader->isChecked() ? header->toXml() : QString();
}

QString Game1Dialog::customSpeedText() const
{
    // 0 stands for no automatic movement. readXml unticks the box on 0 and then leaves the spin
    // box as it is, so the number last set there does not survive saving and loading while the box
    // is off.
    return ui->cbAutoMove->isChecked() ? ui->sbDifficulty->text() : QStringLiteral("0");
}

QString Game1Dialog::toXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game1SchemaHost)
           + QStringLiteral("/xsd/game1.xsd\"\n");
    // The version number steers the reading: with 2, readRootAttributes takes the colour from
    // background_color and readXml takes the grid from its own element. The background colour is
    // written with its alpha, opaque white as "#ffffffff", the font colour without, as "#ffffff".
    xml += QStringLiteral("   version=\"2\" wrap=\"") + game1Flag(ui->cbWrap->isChecked())
           + QStringLiteral("\" background=\"") + game1Esc(ui->bgImg->text())
           + QStringLiteral("\" background_color=\"") + backgroundColor.name(QColor::HexArgb)
           + QStringLiteral("\" in_order=\"") + game1Flag(ui->cbInOrder->isChecked())
           + QStringLiteral("\" font=\"") + game1Esc(gameFont.family())
           + QStringLiteral("\" font_color=\"") + fontColor.name() + QStringLiteral("\">\n\n");
    xml += headerWidgetXml();
    xml += game1Element("difficulty", {{"menu", game1Flag(ui->cbShowMenu->isChecked())},
                                       {"menu_header", ui->menuHeader->text()},
                                       {"custom", customSpeedText()},
                                       {"speed1", ui->sbSpeed1->text()},
                                       {"speed2", ui->sbSpeed2->text()},
                                       {"speed3", ui->sbSpeed3->text()}})
           + QLatin1Char('\n');
    // The size comes from the spin box and not from headerFont, of which only the family is kept
    // in the file.
    xml += game1Element("header", {{"src", ui->header->text()},
                                   {"font", headerFont.family()},
                                   {"size", QString::number(ui->sbHeaderSize->value())},
                                   {"color", headerColor.name()},
                                   {"background_color", headerBackgroundColor.name()},
                                   {"show", game1Flag(ui->gbHeader->isChecked())}})
           + QLatin1Char('\n');
    // left and top are written as fixed zeros; readXml does not read them back.
    xml += game1Element("worm", {{"grow", game1Flag(ui->cbGrow->isChecked())},
                                 {"size", ui->sbLength->text()},
                                 {"left", QStringLiteral("0")},
                                 {"top", QStringLiteral("0")},
                                 {"show_legs", game1Flag(ui->cbLegs->isChecked())}})
           + QLatin1Char('\n');
    xml += game1Element("grid", {{"show", game1Flag(ui->cbGridShow->isChecked())},
                                 {"width", ui->sbGridWidth->text()},
                                 {"height", ui->sbGridHeight->text()}})
           + QLatin1Char('\n');
    xml += game1Element("final_item", {{"win", ui->finalItem->text()},
                                       {"loss", ui->failItem->text()},
                                       {"winText", ui->finalText->text()},
                                       {"lossText", ui->failText->text()}});
    // With none of the three buttons ticked the result is "off", the same as for rbNothing, and
    // readXml likewise turns any unknown type into rbNothing.
    QString soundType = QStringLiteral("item");
    if (ui->rbNothing->isChecked())
        soundType = QStringLiteral("off");
    else if (ui->rbParts->isChecked())
        soundType = QStringLiteral("part");
    else if (!ui->rbWord->isChecked())
        soundType = QStringLiteral("off");
    xml += game1Element("sounds", {{"correct", ui->sndCorrect->text()},
                                   {"wrong", ui->sndWrong->text()},
                                   {"collision", ui->sndCollision->text()},
                                   {"delay", QString::number(ui->sbAudioDelay->value())},
                                   {"type", soundType}})
           + QLatin1Char('\n');
    xml += QStringLiteral("<choice_list>\n");
    for (const Game1Choice &listed : choices) {
        // The loop works on a copy, because this method is const and splitChoiceText changes the
        // choice it is given.
        Game1Choice choice = listed;
        xml += QStringLiteral("<item type=\"") + game1Esc(choice.type) + QStringLiteral("\" header=\"")
               + game1Esc(choice.header) + QStringLiteral("\" header_type=\"")
               + (choice.headerImage ? QStringLiteral("image") : QStringLiteral("text"))
               + QStringLiteral("\" sound=\"") + game1Esc(choice.sound) + QStringLiteral("\" bad_count=\"")
               + QString::number(choice.badCount) + QStringLiteral("\">\n");
        const bool text = choice.type == QLatin1String("text");
        // A word that has only its text is cut now, since the file stores parts and not the word.
        // Existing parts are left alone, as cutting again would drop their sounds.
        if (text && choice.parts.isEmpty())
            splitChoiceText(choice);
        // An item of any other type is still written, but without parts.
        if (text || choice.type == QLatin1String("image")) {
            // Words keep a part in "value" and pictures in "src", and readXml makes the same
            // distinction. value(i) gives an empty sound where the sound list is shorter than the
            // parts.
            for (int i = 0; i < choice.parts.size(); ++i)
                xml += game1Element("part", {{text ? "value" : "src", choice.parts.at(i)},
                                             {"sound", choice.partSounds.value(i)}});
        }
        xml += QStringLiteral("</item>\n");
    }
    xml += QStringLiteral("</choice_list>\n</game>");
    return xml;
}

bool Game1Dialog::saveConfig()
{
    // The whole text is ready before the file is touched, and the result is what
    // on_saveButton_clicked uses to decide whether the dialog may close.
    return writeGameConfig(this, configPath, toXml());
}

void Game1Dialog::loadConfig()
{
    QByteArray bytes;
    // When the file cannot be read the form keeps what it shows, and the caller gets no sign
    // beyond the message.
    if (!readTitleXml(configPath, &bytes)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo na\u010d\u00ed\u00adst."),
                             QMessageBox::Ok);
        return;
    }
    // The empty parent name equals no end tag, so the outermost call runs to the end of the
    // document. It also switches off the rules for children of "game", so at this level only the
    // root element is entered.
    QXmlStreamReader reader(bytes);
    readXml(reader, QString());
}

void Game1Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    // The reader reports an end tag for a self-closing element too, so skipping such an element
    // takes a single step. On malformed XML atEnd turns true as well, which ends the loop and
    // leads to the message below.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'),
                         QMessageBox::Ok);
}

void Game1Dialog::readRootAttributes(QXmlStreamReader &reader)
{
    // Without the attribute the version stays as it was, 0 in a new dialog, and the file is read
    // as the old format. This has to come before the children are read, because readXml picks its
    // rules for "segment" and "grid" by the version.
    if (reader.attributes().hasAttribute(QLatin1String("version")))
        version = game1Int(reader, "version");
    ui->cbWrap->setChecked(game1IsTrue(reader, "wrap"));
    const QString background = game1Text(reader, "background");
    ui->bgImg->setText(background);
    if (version < 2) {
        // An old file has no speed menu, only one difficulty from 1 to 5 on the root element. It
        // is turned into a value for the custom speed box: level 3 gives 350, level 5 gives 100.
        // Any other number leaves the box alone.
        ui->cbShowMenu->setChecked(false);
        switch (game1Int(reader, "difficulty")) {
        case 1:
            ui->sbDifficulty->setValue(0);
            break;
        case 2:
            ui->sbDifficulty->setValue(500);
            break;
        case 3:
            ui->sbDifficulty->setValue(350);
            break;
        case 4:
            ui->sbDifficulty->setValue(250);
            break;
        case 5:
            ui->sbDifficulty->setValue(100);
            break;
        default:
            break;
        }
        // The old format has a single background attribute for either a colour or a picture. A
        // picture path makes an invalid QColor, which setBackgroundColor ignores, so the earlier
        // colour stays.
        setBackgroundColor(QColor(background));
        // Here the grid is a flag on the root element; from version 2 on it is an element of its
        // own that also carries the size.
        ui->cbGridShow->setChecked(game1IsTrue(reader, "grid"));
        if (background.startsWith(QLatin1Char('#')))
            ui->selBgColor->setStyleSheet(QStringLiteral("background: ") + background);
    } else {
        setBackgroundColor(QColor(game1Text(reader, "background_color")));
    }
    ui->cbInOrder->setChecked(game1IsTrue(reader, "in_order"));
    // setFamily with an empty name would lose the default family, so the font is changed only when
    // the attribute is there.
    if (reader.attributes().hasAttribute(QLatin1String("font")))
        gameFont.setFamily(game1Text(reader, "font"));
    const QString fontColorText = game1Text(reader, "font_color");
    const QColor readFontColor(fontColorText);
    if (readFontColor.isValid()) {
        fontColor = readFontColor;
        ui->btnFontColor->setStyleSheet(QStringLiteral("background: ") + fontColorText);
    } else {
        // A missing or unreadable colour falls back to white, the value the constructor also sets.
        fontColor = QColor(Qt::white);
    }
}

// Reads the children of one element, calling itself for elements that have children of their own.
// parentName is both the end tag at which this level returns and the condition that most rules
// test, so a known name in the wrong place falls to the last rule and is skipped. Each branch has
// to consume its element up to the end tag, by recursion or by skipElement, or the loop would take
// the children for its own. Values go straight into the widgets and members, so what was read
// before a broken spot stays in the form.
void Game1Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    // Each element level reports an old file once: the caterpillar's
    // segments once, the old item container once more.
    bool oldFormatReported = false;
    while (true) {
        reader.readNext();
        // atEnd also covers a parse error; the outer levels then return in the same way, without a
        // message from here.
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        // The name refers to the reader's own data and is good only until the next read. Hence the
        // copy made by toString where it is handed to skipElement, which reads on while it
        // compares.
        const QStringRef name = reader.name();
        const bool underGame = parentName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            readRootAttributes(reader);
            readXml(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("header-widget") && underGame) {
            ui->cbShowHeader->setChecked(true);
            header->readXml(reader);
        } else if (name == QLatin1String("difficulty") && underGame) {
            ui->cbShowMenu->setChecked(game1IsTrue(reader, "menu"));
            ui->menuHeader->setText(game1Text(reader, "menu_header"));
            // The box is ticked before the value is set, and the two slots bring the preview up to
            // date. A missing attribute reads as 0 and so switches automatic movement off.
            const int custom = game1Int(reader, "custom");
            if (custom != 0) {
                ui->cbAutoMove->setChecked(true);
                ui->sbDifficulty->setValue(custom);
            } else {
                ui->cbAutoMove->setChecked(false);
            }
            ui->sbSpeed1->setValue(game1Int(reader, "speed1"));
            ui->sbSpeed2->setValue(game1Int(reader, "speed2"));
            ui->sbSpeed3->setValue(game1Int(reader, "speed3"));
            skipElement(reader, name.toString());
        } else if (name == QLatin1String("worm") && underGame) {
            ui->cbGrow->setChecked(game1IsTrue(reader, "grow"));
            ui->sbLength->setValue(game1Int(reader, "size"));
            ui->cbLegs->setChecked(game1IsTrue(reader, "show_legs"));
            // The worm is entered and not skipped, so that the segments of an old file are
            // noticed. A worm written by toXml has no children, and the call returns at once on
            // its end tag.
            readXml(reader, QStringLiteral("worm"));
        } else if (!oldFormatReported && version <= 1 && name == QLatin1String("segment")
                   && parentName == QLatin1String("worm")) {
            prompts::information(nullptr, tr("Chyba"), tr("Zjištěna stará verze konfiguračního souboru."),
                                 QMessageBox::Ok);
            // The segments' contents are not taken over. After the first one is reported, the flag
            // sends the others to the last rule, which skips them without another message.
            skipElement(reader, QStringLiteral("segment"));
            oldFormatReported = true;
        } else if (version >= 2 && name == QLatin1String("grid") && underGame) {
            // The version test keeps a "grid" element in an old file from being read; there the
            // last rule skips it, and the root's flag has already been used.
            ui->cbGridShow->setChecked(game1IsTrue(reader, "show"));
            ui->sbGridWidth->setValue(game1Int(reader, "width"));
            ui->sbGridHeight->setValue(game1Int(reader, "height"));
            skipElement(reader, QStringLiteral("grid"));
        } else if (name == QLatin1String("final_item") && underGame) {
            ui->finalItem->setText(game1Text(reader, "win"));
            ui->failItem->setText(game1Text(reader, "loss"));
            ui->finalText->setText(game1Text(reader, "winText"));
            ui->failText->setText(game1Text(reader, "lossText"));
            skipElement(reader, QStringLiteral("final_item"));
        } else if (name == QLatin1String("sounds") && underGame) {
            ui->sndCorrect->setText(game1Text(reader, "correct"));
            ui->sndWrong->setText(game1Text(reader, "wrong"));
            ui->sndCollision->setText(game1Text(reader, "collision"));
            ui->sbAudioDelay->setValue(game1Int(reader, "delay"));
            const QString type = game1Text(reader, "type");
            // These are the three values toXml writes; anything else, an empty or missing type
            // included, selects the button for no sound.
            if (type == QLatin1String("item"))
                ui->rbWord->setChecked(true);
            else if (type == QLatin1String("part"))
                ui->rbParts->setChecked(true);
            else
                ui->rbNothing->setChecked(true);
            skipElement(reader, QStringLiteral("sounds"));
        } else if (name == QLatin1String("choice_list") && underGame) {
            readXml(reader, QStringLiteral("choice_list"));
        } else if (name == QLatin1String("item") && parentName == QLatin1String("choice_list")) {
            // The item goes into the list before its children are read, because the rule for
            // "part" fills in the last choice of the list. Items are added after those already
            // there, so loading into a filled dialog lengthens the list.
            Game1Choice choice;
            choice.type = game1Text(reader, "type");
            choice.text = game1Text(reader, "src");
            // Without header_type the header counts as text, the default of the struct.
            if (reader.attributes().hasAttribute(QLatin1String("header_type")))
                choice.headerImage = game1Text(reader, "header_type") == QLatin1String("image");
            choice.header = game1Text(reader, "header");
            choice.sound = game1Text(reader, "sound");
            choice.badCount = game1Int(reader, "bad_count");
            choices.append(choice);
            appendTableRow();
            readXml(reader, QStringLiteral("item"));
        } else if (name == QLatin1String("part") && parentName == QLatin1String("item") && !choices.isEmpty()) {
            // The reference holds only as long as nothing is added to the list, which is the case
            // until the end of this branch.
            Game1Choice &last = choices.last();
            if (last.type == QLatin1String("text"))
                last.parts.append(game1Text(reader, "value"));
            else if (last.type == QLatin1String("image"))
                last.parts.append(game1Text(reader, "src"));
            last.partSounds.append(game1Text(reader, "sound"));
            // The text is rebuilt after each part, so the row is right at any moment: after "ko"
            // it reads "ko-", and after "lo" it reads "ko-lo".
            last = joinChoiceParts(last);
            // Row and choice share their index, so the last choice is in the last row, which
            // appendTableRow made when the item was met.
            model->refreshRow(choices.size() - 1);
            skipElement(reader, QStringLiteral("part"));
        } else if (name == QLatin1String("header") && underGame) {
            ui->header->setText(game1Text(reader, "src"));
            headerFont.setFamily(game1Text(reader, "font"));
            // The size goes to the spin box only; headerFont keeps the size it had, which toXml
            // does not write.
            ui->sbHeaderSize->setValue(game1Int(reader, "size"));
            ui->gbHeader->setChecked(game1IsTrue(reader, "show"));
            const QString color = game1Text(reader, "color");
            headerColor.setNamedColor(color);
            ui->selHdrColor->setStyleSheet(QStringLiteral("background: ") + color);
            const QString background = game1Text(reader, "background_color");
            headerBackgroundColor.setNamedColor(background);
            ui->selHdrBgColor->setStyleSheet(QStringLiteral("background: ") + background);
            skipElement(reader, QStringLiteral("header"));
        } else if (!oldFormatReported && name == QLatin1String("choices") && underGame) {
            // The old item container: reported; its children fall to the
            // last rule as children of "game".
            prompts::information(nullptr, tr("Chyba"), tr("Zjištěna stará verze konfiguračního souboru."),
                                 QMessageBox::Ok);
            // The loop simply goes on inside the container with "game" still as its parent. The
            // container's end tag equals no parent name here and is passed over like any token
            // that starts no element.
            oldFormatReported = true;
        } else {
            // Unknown elements are passed over whole, so an added element does not stop the rest
            // of the file from being read.
            skipElement(reader, name.toString());
        }
    }
}

// Cuts the text of a word into its parts. Without a hyphen each character is a part: "pes" gives
// "p", "e" and "s". With one, the hyphens are the borders: "ko-lo" gives "ko" and "lo". Other
// types keep their parts untouched.
void Game1Dialog::splitChoiceText(Game1Choice &choice)
{
    if (choice.type != QLatin1String("text"))
        return;
    const QString &text = choice.text;
    // Both lists are emptied and filled again in step, one empty sound for each part. Sounds given
    // to the old parts are lost, so this is not to be called on a choice whose sounds matter.
    choice.parts.clear();
    choice.partSounds.clear();
    if (!text.contains(QLatin1Char('-'))) {
        for (const QChar c : text) {
            choice.parts.append(QString(c));
            choice.partSounds.append(QString());
        }
        return;
    }
    const int n = text.size();
    bool skipping = true;
    int start = 0;
    // p goes one place past the end, where the last part is closed. In "ko-lo" the hyphen at 2
    // closes the part begun at 0, and the end at 5 closes the one begun at 3.
    for (int p = 0; p <= n; ++p) {
        if (skipping) {
            if (p == n) {
                skipping = false;
                // The text ended while still skipping, as after the hyphen of "pes-". Setting
                // start to the end makes the length test below fail, so no empty part is added.
                start = n;
            } else if (text.at(p) != QLatin1Char(' ') && text.at(p) != QLatin1Char(';')) {
                skipping = false;
                start = p;
            } else {
                continue;
            }
        }
        // Not skipping (also right after the skipping ended here).
        if (p == n || text.at(p) == QLatin1Char('-')) {
            // A hyphen at the very start or right after another one leaves start equal to p and
            // adds nothing: "a--b" gives just "a" and "b".
            if (start < p) {
                choice.parts.append(text.mid(start, p - start));
                choice.partSounds.append(QString());
            }
            skipping = true;
        }
    }
}

// The reverse of splitChoiceText: builds the text from the parts in a form that is cut into the
// same parts again. It returns a changed copy; the parts and their sounds are carried over as they
// are.
Game1Choice Game1Dialog::joinChoiceParts(const Game1Choice &choice)
{
    Game1Choice joined = choice;
    // One part longer than a character is enough to need hyphens between all of them. When all are
    // single characters they are simply put together, "p", "e" and "s" to "pes".
    bool longPart = false;
    for (const QString &part : choice.parts)
        longPart = longPart || part.size() > 1;
    QString text;
    for (int i = 0; i < choice.parts.size(); ++i) {
        text += choice.parts.at(i);
        // A single long part gets a hyphen behind it, "pes-", because "pes" would be cut into
        // letters the next time. With several parts the last one gets none, as the hyphens between
        // them already mark the borders.
        if (longPart && (i + 1 < choice.parts.size() || choice.parts.size() == 1))
            text += QLatin1Char('-');
    }
    joined.text = text;
    return joined;
}

} // namespace vq
