/*
 * Loads the range, label style and optional header block of a game configuration into a form, and
 * writes the form back as a complete new XML file. Reading descends from the document into the
 * game element and passes the header block to a separate header dialog, which also supplies that
 * block again on saving. The style list's index is the link between both directions, so setStyle
 * and styleAttributes must keep the same order of entries. OK checks the range first, then writes,
 * and closes the dialog only if both succeed.
 */
#include "games/game9/Game9Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "ui_Game9Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "games/common/GameConfigFile.h"
#include "games/common/SkipToEndElement.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char game9SchemaHost[] = "http://www.folvex.cz";

// The escaping turns quotes, ampersands and angle brackets into entities, so a value cannot end
// its attribute early.
QString game9Attribute(const char *name, const QString &value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
}

} // namespace

Game9Dialog::Game9Dialog(const QDir &folder, QWidget *parent)
    : QDialog(parent), ui(new Ui::Game9Dialog), help(QStringLiteral("pages/insgame9cfg.html"))
{
    ui->setupUi(this);
    // The header dialog has to exist before loadConfig() runs, because a header block in the file
    // is read straight into it.
    header = new GameHeaderDialog(folder, this);
    configPath = folder.filePath(QStringLiteral("game9_config.xml"));
    if (QFile::exists(configPath))
        loadConfig();
}

Game9Dialog::~Game9Dialog()
{
    delete ui;
}

bool Game9Dialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void Game9Dialog::loadConfig()
{
    QFile file(configPath);
    if (!openGameConfig(file, true))
        return;
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
}

void Game9Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    // Text that is no number reads as 0; the spin boxes clamp the rest.
    if (attributes.hasAttribute(QLatin1String("start")))
        ui->sbMin->setValue(attributes.value(QLatin1String("start")).toInt());
    if (attributes.hasAttribute(QLatin1String("end")))
        ui->sbMax->setValue(attributes.value(QLatin1String("end")).toInt());
    else if (attributes.hasAttribute(QLatin1String("number")))
        ui->sbMax->setValue(ui->sbMin->value() + attributes.value(QLatin1String("number")).toInt());
    const auto labels = [&attributes](const char *name) {
        return attributes.hasAttribute(QLatin1String(name)) ? attributes.value(QLatin1String(name)).toString()
                                                             : QStringLiteral("numbers");
    };
    setStyle(labels("counter-labels"), labels("card-labels"));
}

// Called with an empty endName for the document and again with "game" for its content. The inner
// call returns on the closing tag, and the loop also ends on a parse error, leaving the values
// read so far in the form.
void Game9Dialog::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.atEnd())
            return;
        if (reader.isEndElement() && !endName.isEmpty() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readGameAttributes(reader);
            readConfig(reader, name);
        } else if (name == QLatin1String("header-widget") && endName == QLatin1String("game")) {
            // The box is ticked because the block is present; the file has no separate switch for
            // it.
            ui->cbShowHeader->setChecked(true);
            header->readXml(reader);
        } else {
            // Skipping the whole unknown element keeps tags nested in it from being taken for
            // known ones.
            skipToEndTag(reader, name, "vq::Game9Dialog");
        }
    }
}

// Card labels matter only with "floats" on the strip, where an unknown or missing kind falls back
// to index 1. Any other strip labels give index 0.
void Game9Dialog::setStyle(const QString &counterLabels, const QString &cardLabels)
{
    int index = 0;
    if (counterLabels == QLatin1String("floats")) {
        if (cardLabels == QLatin1String("percent"))
            index = 2;
        else if (cardLabels == QLatin1String("fractions10"))
            index = 3;
        else if (cardLabels == QLatin1String("fractions"))
            index = 4;
        else
            index = 1;
    }
    ui->cbStyle->setCurrentIndex(index);
}

QString Game9Dialog::styleAttributes() const
{
    const int index = ui->cbStyle->currentIndex();
    // Index 0, and -1 for no selection, write only the strip labels; on reading, the absent card
    // labels then count as "numbers".
    if (index <= 0)
        return QLatin1Char(' ') + game9Attribute("counter-labels", QStringLiteral("numbers"));
    const char *const cards[] = {"floats", "percent", "fractions10", "fractions"};
    // The list index is one ahead of the array, so index 3 writes "fractions10" and setStyle()
    // turns that back into 3. The qMin keeps a longer list from reading past the array.
    return QLatin1Char(' ') + game9Attribute("counter-labels", QStringLiteral("floats")) + QLatin1Char(' ')
           + game9Attribute("card-labels", QLatin1String(cards[qMin(index, 4) - 1]));
}

// An unticked box leaves the block out, and as the file is written whole, a block saved earlier
// disappears from it.
QString Game9Dialog::headerXml() const
{
    return ui->cbShowHeader->isChecked() ? header->toXml() : QString();
}

QString Game9Dialog::configXml() const
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    xml += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    xml += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(game9SchemaHost)
           + QStringLiteral("/xsd/game9.xsd\"\n");
    // The bounds go out as they stand, a lower one above the upper one too:
    // the page lays the strip out between the two in order.
    xml += QStringLiteral("   ") + game9Attribute("version", QStringLiteral("2")) + QLatin1Char(' ')
           + game9Attribute("start", QString::number(ui->sbMin->value())) + QLatin1Char(' ')
           + game9Attribute("end", QString::number(ui->sbMax->value())) + styleAttributes()
           + QStringLiteral(">\n\n");
    xml += headerXml();
    xml += QStringLiteral("</game>");
    return xml;
}

bool Game9Dialog::writeConfig()
{
    return writeGameConfig(this, configPath, configXml());
}

void Game9Dialog::on_btnHeader_clicked()
{
    // Checked first; the header dialog's answer is not looked at.
    ui->cbShowHeader->setChecked(true);
    prompts::runDialog(header);
}

QString Game9Dialog::missingContent() const
{
    // The strip runs from "Od:" to "Do:": with no unit between them no card
    // can be laid on it.
    if (ui->sbMin->value() >= ui->sbMax->value())
        return tr("Pás nemá žádný dílek, na který by žák položil kartu. Nastavte, prosím, číslo \"Od:\" "
                  "menší než číslo \"Do:\".");
    return QString();
}

void Game9Dialog::on_btnOk_clicked()
{
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(nullptr, missing);
        return;
    }
    // The insert action takes Accepted as "written": a file that could not
    // be written keeps the dialog open after its message.
    if (writeConfig())
        accept();
}

} // namespace vq

#include "moc_Game9Dialog.cpp"
