// The configuration file of the hangman configurator: written whole from
// the dialog, read back into it with a message for each missing block.
#include "templates/tmpl19/Tmpl19Dialog.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Tmpl19Dialog.h"

#include "app/Prompts.h"
#include "templates/tmpl19/Tmpl19ConfigXml.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "util/XmlNesting.h"

#include <QXmlStreamReader>

namespace vq {

namespace {

// Reads on to the next start tag of that name, at any depth.
bool hangmanScanFor(QXmlStreamReader &reader, const char *name)
{
    // Scanning starts after the reader's present position and never goes back, so a block that
    // stands before that point is not found.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String(name))
            return true;
    }
    // Malformed XML ends up here too, since atEnd() is also true after a parse error. Either way
    // the reader is used up and further scans fail until it is reset.
    return false;
}

void hangmanMissing(const QString &text)
{
    prompts::information(nullptr, QCoreApplication::translate("vq::Tmpl19Dialog", "Chyba"), text);
}

} // namespace

// Gathers the values from the widgets and members and leaves the XML to tmpl19ConfigXml(). The
// heading's top is fixed at 10 here, while the wizard passes 0.
QString Tmpl19Dialog::configXml() const
{
    Tmpl19ConfigValues v;
    v.background = ui->bgImg->text();
    v.backgroundColor = bgColor;
    v.headerFont = headerFont;
    v.headerColor = headerColor;
    v.headerText = ui->hdrText->text();
    v.headerTop = 10;
    v.todoFont = todoFont;
    v.todoColor = todoColor;
    v.todoText = ui->todoText->text();
    v.questions = questions;
    v.timerShown = ui->cbTime->isChecked();
    v.counterShown = ui->cbScore->isChecked();
    // The item's data is stored, not its translated label; loadConfig() finds the item again by
    // the same data.
    v.counterPicture = ui->cbPic->currentData().toString();
    v.scoreLabel = tr("Skóre");
    v.giveUpText = tr("Vzdávám se");
    v.finalText = tr("Konec hry");
    return tmpl19ConfigXml(v);
}

bool Tmpl19Dialog::saveConfig()
{
    return writeConfigFile(this, configPath, [this]() { return configXml(); });
}

void Tmpl19Dialog::loadConfig()
{
    QByteArray document;
    if (!readTitleXml(configPath, &document)) {
        hangmanMissing(tr("Konfiguraci se nepodařilo načíst."));
        return;
    }
    QXmlStreamReader reader(document);
    if (!hangmanScanFor(reader, "workspace")) {
        hangmanMissing(tr("Nenalezen tag workspace."));
        return;
    }
    QXmlStreamAttributes a = reader.attributes();
    ui->bgImg->setText(a.value(QLatin1String("background")).toString());
    setBgColor(QColor(a.value(QLatin1String("color")).toString()));

    // The reader must stand on the start tag: the attributes are taken first, because
    // readElementText() moves on to the end tag.
    auto readText = [&reader, this](QFont &font, QLineEdit *edit, void (Tmpl19Dialog::*setColor)(const QColor &)) {
        const QXmlStreamAttributes at = reader.attributes();
        (this->*setColor)(QColor(at.value(QLatin1String("color")).toString()));
        // A missing or unreadable size gives 0, and the font then keeps the point size it had.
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
    reader.addData(document);
    if (!hangmanScanFor(reader, "question_area")) {
        hangmanMissing(tr("Nenalezen tag question_area."));
        return;
    }
    for (;;) {
        reader.readNext();
        // Reached when the document ends or breaks inside the block; the questions read so far
        // stay in the list.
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
        // A missing or unreadable limit becomes 0 here, not the 7 that a new question starts with.
        q->wrongLimit = a.value(QLatin1String("wrong_limit")).toInt();
    }
    if (!hangmanScanFor(reader, "timer")) {
        hangmanMissing(tr("Nenalezen tag timer."));
        return;
    }
    // Just the exact "on" ticks the box; a missing attribute or "ON" clears it.
    ui->cbTime->setChecked(reader.attributes().value(QLatin1String("show")) == QLatin1String("on"));
    if (!hangmanScanFor(reader, "counter")) {
        hangmanMissing(tr("Nenalezen tag counter."));
        return;
    }
    a = reader.attributes();
    ui->cbScore->setChecked(a.value(QLatin1String("show")) == QLatin1String("on"));
    QString pic = a.value(QLatin1String("pic")).toString();
    // The value "on", in upper or lower case, stands for the first picture, so "On" selects the
    // item whose data is "img1".
    if (pic.toLower() == QLatin1String("on"))
        pic = QStringLiteral("img1");
    // A value that matches no item falls back to the first one.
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
