// The configuration file of the card-sums configurator: written whole from
// the dialog's widgets, read back into them element by element.
#include "templates/tmpl21/Tmpl21Dialog.h"
#include "templates/common/ContentRefusal.h"
#include "titledb/TitleFileWriter.h"
#include "ui_Tmpl21Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "templates/tmpl21/Tmpl21DialogCard.h"
#include "util/WriteFailure.h"
#include "util/XmlNesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QTextStream>
#include <QXmlStreamReader>
#include <cmath>

namespace vq {

namespace {

const char cardSumsSchemaLocation[] = "http://schemas.folvex.cz/xsd/tmpl21.xsd";

// Ampersand, less-than, greater-than and the double quote as entities.
QString cardSumsEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The reader compares with exactly "true", so this spelling is part of the file format: any other
// value, such as "1" or "TRUE", comes back as an unticked box.
QString cardSumsBool(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString cardSumsAttr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + cardSumsEscaped(value)
           + QLatin1Char('"');
}

// A cell that was never given an item is a null pointer in the table and counts as empty text, so
// a half-filled row can still be written.
QString cardSumsCellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

// The wait cursor for the time of one write.
class CardSumsWaitCursor
{
public:
    // Override cursors form a stack in QApplication, so this push needs exactly the one pop in the
    // destructor. A copy would pop a second time, hence the deleted copy operations.
    CardSumsWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CardSumsWaitCursor() { QApplication::restoreOverrideCursor(); }
    CardSumsWaitCursor(const CardSumsWaitCursor &) = delete;
    CardSumsWaitCursor &operator=(const CardSumsWaitCursor &) = delete;
};

} // namespace

// With the box unticked no header element is written at all; on loading, the presence of that
// element ticks the box again.
QString Tmpl21Dialog::headerWidgetXml() const
{
    return ui->cbShowHeader->isChecked() ? headerDialog->toXml() : QString();
}

// For "write" the rows are ignored and twelve text cards are produced: the digits 0 to 9, then
// plus and minus. Any other type gives one picture card for each row, and this order decides the
// numbers the cards get when readCard adds them again.
QString Tmpl21Dialog::cardsXml() const
{
    QString xml;
    if (currentType() == QLatin1String("write")) {
        QStringList texts;
        for (int i = 0; i <= 9; ++i)
            texts << QString::number(i);
        texts << QStringLiteral("+") << QStringLiteral("-");
        for (const QString &text : qAsConst(texts))
            xml += QStringLiteral("<card") + cardSumsAttr("text", text) + QStringLiteral(" />\n");
        return xml;
    }
    for (const Tmpl21DialogCard *card : cards)
        xml += QStringLiteral("<card") + cardSumsAttr("image", card->imageEdit->text())
               + cardSumsAttr("background", card->backgroundBox->isChecked() ? QStringLiteral("white")
                                                                              : QStringLiteral("none"))
               + QStringLiteral("/>\n");
    return xml;
}

// The order matters to the reader: the type stands among the attributes of the root element, so
// setType has run before readCard asks currentType whether a card's picture is wanted.
QString Tmpl21Dialog::toXml() const
{
    const QString type = currentType();
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                 "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                 "   xsi:noNamespaceSchemaLocation=\"");
    xml += QLatin1String(cardSumsSchemaLocation) + QStringLiteral("\"\n   version=\"1\"");
    xml += cardSumsAttr("shuffle_levels", cardSumsBool(ui->cbShuffleLevels->isChecked()));
    xml += cardSumsAttr("shuffle_keep_first", cardSumsBool(ui->cbShuffleKeepFirst->isChecked()));
    // The box holds a percentage, the file a factor: 115 is written as 1.15, which
    // readGameAttributes turns back into 115.
    xml += cardSumsAttr("font_scale", QString::number(ui->sbFontScale->value() / 100.0, 'g', 6));
    xml += cardSumsAttr("type", type);
    xml += cardSumsAttr("field_count", type == QLatin1String("add") ? ui->sbFieldNum->text() : QStringLiteral("0"));
    xml += cardSumsAttr("font", textFont.family());
    xml += cardSumsAttr("layout", ui->rbLayoutVertical->isChecked() ? QStringLiteral("vertical")
                                                                     : QStringLiteral("original"));
    xml += QStringLiteral(">\n\n");
    xml += headerWidgetXml();
    xml += QStringLiteral("<graphics") + cardSumsAttr("final_image", ui->leFinalImage->text())
           + cardSumsAttr("next_button", ui->leNextButton->text())
           + cardSumsAttr("next_button_width", ui->sbNextButtonWidth->text())
           + cardSumsAttr("next_button_height", ui->sbNextButtonHeight->text()) + QStringLiteral(">\n");
    xml += cardsXml();
    xml += QStringLiteral("</graphics>\n\n");
    const QTableWidget *table = ui->tableWidget;
    // Column 0 holds the text of a level, column 1 its picture and column 2 its sound. readLevel
    // fills the same columns, so a change of this layout has to be made in both places.
    for (int row = 0; row < table->rowCount(); ++row)
        xml += QStringLiteral("<level") + cardSumsAttr("image", cardSumsCellText(table, row, 1))
               + cardSumsAttr("sound", cardSumsCellText(table, row, 2)) + QLatin1Char('>')
               + cardSumsEscaped(cardSumsCellText(table, row, 0)) + QStringLiteral("</level>\n\n");
    xml += QStringLiteral("</game>");
    return xml;
}

bool Tmpl21Dialog::saveConfig()
{
    // Runs before the check and before toXml, since both go by the card rows.
    syncCards();
    // Only the picture cards are the author's: "write" builds its examples
    // from the twelve text cards the file always holds, and hides the rows.
    const bool pictureCards = currentType() != QLatin1String("write");
    for (const Tmpl21DialogCard *card : qAsConst(cards)) {
        if (pictureCards && card->imageEdit->text().isEmpty()) {
            ui->tabWidget->setCurrentIndex(1);
            refuseContent(this, tr("Prosím nastavte obsah karet."));
            return false;
        }
    }
    const QString xml = toXml();
    // The file is replaced whole: a write that fails on the way leaves the
    // former file as it was.
    TitleFileWriter file(configPath);
    bool written = false;
    {
        // The inner block ends the wait cursor before a failure message appears, while the file
        // object lives on because its error text is still needed.
        CardSumsWaitCursor waiting;
        if (file.open()) {
            QTextStream out(&file.file());
            out.setCodec("UTF-8");
            out.setGenerateByteOrderMark(false);
            out << xml;
            // QTextStream buffers, so its status covers the whole text only after the flush. The
            // commit stands behind the status check: text that did not get through is not
            // committed.
            out.flush();
            written = out.status() == QTextStream::Ok && file.commit();
        }
    }
    if (!written) {
        prompts::critical(this, tr("Zápis konf. souboru"),
                          fileWriteFailure(tr("Nelze zapsat soubor %1.").arg(configPath), file.errorString(),
                                           tr("Nelze zapsat soubor %1:\n%2.").arg(configPath, file.errorString()),
                                           configPath),
                          QMessageBox::Ok);
        return false;
    }
    return true;
}

// A file that cannot be read leaves the widgets as they were. Otherwise the values go into the
// widgets while the text is being parsed, so an XML error halfway keeps what was read up to there.
void Tmpl21Dialog::loadConfig()
{
    // The reader calls itself for every nested element: a file nested too
    // deep is not read.
    QByteArray document;
    if (!readTitleXml(configPath, &document)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00ADst."));
        return;
    }
    QXmlStreamReader reader(document);
    readXml(reader, QString());
    ui->leQuestion->clear();
    showFont();
}

// Each call handles the children of one element and returns at that element's end tag. Most names
// count only under their proper parent: a card directly below game goes to skipElement, while game
// itself is accepted anywhere.
void Tmpl21Dialog::readXml(QXmlStreamReader &reader, const QString &parent)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == parent)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            readGameAttributes(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("header-widget") && parent == QLatin1String("game")) {
            ui->cbShowHeader->setChecked(true);
            headerDialog->readXml(reader);
        } else if (name == QLatin1String("graphics") && parent == QLatin1String("game")) {
            readGraphicsAttributes(reader);
            readXml(reader, name);
        } else if (name == QLatin1String("card") && parent == QLatin1String("graphics")) {
            readCard(reader);
        } else if (name == QLatin1String("level") && parent == QLatin1String("game")) {
            // readLevel has then met broken XML or raised an error itself, so the calls further up
            // stop at their atEnd check too.
            if (!readLevel(reader))
                return;
        } else {
            skipElement(reader, name);
        }
    }
}

// Called with the reader on the start tag to be skipped. One nested element of the same name takes
// the count from 1 to 2 and back to 1; the outer end tag then brings it to 0.
void Tmpl21Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    // Elements of the same name inside count, so that the skip ends at
    // this element's own end tag.
    int depth = 1;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == name) {
            ++depth;
        } else if (reader.isEndElement() && reader.name() == name) {
            if (--depth == 0)
                return;
        }
    }
    // Reached when the document ended, or broke off with an error, before the matching end tag.
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'));
}

void Tmpl21Dialog::readGameAttributes(QXmlStreamReader &reader)
{
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        const QString name = a.name().toString();
        const QString value = a.value().toString();
        if (name == QLatin1String("shuffle_levels")) {
            ui->cbShuffleLevels->setChecked(value == QLatin1String("true"));
        } else if (name == QLatin1String("shuffle_keep_first")) {
            ui->cbShuffleKeepFirst->setChecked(value == QLatin1String("true"));
        } else if (name == QLatin1String("font_scale")) {
            // The product need not be whole: 1.15 times 100 lies slightly below 115 in binary, and
            // a plain cast without the rounding would give 114. Text that is no number gives 0,
            // which the box fits into its range.
            const double scale = value.toDouble() * 100.0;
            // Far outside the box's range a rounding would overflow: the box
            // keeps its bounds either way.
            ui->sbFontScale->setValue(std::isfinite(scale) ? int(qBound(-1.0e6, std::round(scale), 1.0e6)) : 0);
        } else if (name == QLatin1String("font")) {
            textFont.setFamily(value);
        } else if (name == QLatin1String("layout")) {
            if (value == QLatin1String("vertical"))
                ui->rbLayoutVertical->setChecked(true);
            else
                ui->rbLayoutOrig->setChecked(true);
        } else if (name == QLatin1String("field_count")) {
            ui->sbFieldNum->setValue(value.toInt());
        } else if (name == QLatin1String("type")) {
            setType(value);
        }
    }
}

void Tmpl21Dialog::readGraphicsAttributes(QXmlStreamReader &reader)
{
    for (const QXmlStreamAttribute &a : reader.attributes()) {
        const QString name = a.name().toString();
        const QString value = a.value().toString();
        if (name == QLatin1String("final_image"))
            ui->leFinalImage->setText(value);
        else if (name == QLatin1String("next_button"))
            ui->leNextButton->setText(value);
        else if (name == QLatin1String("next_button_width"))
            ui->sbNextButtonWidth->setValue(value.toInt());
        else if (name == QLatin1String("next_button_height"))
            ui->sbNextButtonHeight->setValue(value.toInt());
    }
}

// A row is added even for type "write", where it stays blank because the text cards are fixed. For
// the other types image wins over text in either order: with text first the image overwrites it,
// with image first hadImage keeps the text out. The row number is the present count plus one, so
// the first card gets 1.
void Tmpl21Dialog::readCard(QXmlStreamReader &reader)
{
    QString path;
    QString background;
    if (currentType() != QLatin1String("write")) {
        bool hadImage = false;
        for (const QXmlStreamAttribute &a : reader.attributes()) {
            const QString name = a.name().toString();
            if (name == QLatin1String("image")) {
                path = a.value().toString();
                hadImage = true;
            } else if (name == QLatin1String("text") && !hadImage) {
                path = a.value().toString();
            } else if (name == QLatin1String("background")) {
                background = a.value().toString();
            }
        }
    }
    addCard(QString::number(cards.size() + 1), path, background);
}

// False when the level held an element of its own: the reading ends there.
bool Tmpl21Dialog::readLevel(QXmlStreamReader &reader)
{
    // Taken now, because the first readNext moves off the start tag and the attributes go with it.
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString image = attributes.value(QLatin1String("image")).toString();
    const QString sound = attributes.value(QLatin1String("sound")).toString();
    QString example;
    bool clean = true;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isCharacters()) {
            example += reader.text();
        } else if (reader.isEndElement()) {
            break;
        } else if (reader.isStartElement()) {
            // The row is still added below, with the text gathered before the nested element.
            clean = false;
            break;
        }
    }
    // A level cut off by broken XML is not read.
    if (clean && reader.hasError())
        return false;
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(example));
    table->setItem(row, 1, new QTableWidgetItem(image));
    table->setItem(row, 2, new QTableWidgetItem(sound));
    // The raised error makes atEnd true for the enclosing readXml calls, which ends the reading of
    // the file. Rows added so far stay in the table.
    if (!clean)
        reader.raiseError(QStringLiteral("level"));
    return clean;
}

} // namespace vq
