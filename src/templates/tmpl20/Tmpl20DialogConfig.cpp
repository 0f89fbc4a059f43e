// The configuration file of the number-line configurator: written whole
// from the form, read back into it element by element.
#include "templates/tmpl20/Tmpl20Dialog.h"

#include "dialogs/GameHeaderDialog.h"
#include "app/Prompts.h"
#include "templates/frame/ConfigFileSave.h"
#include "titledb/TitleFileWriter.h"
#include "util/XmlNesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QXmlStreamReader>

namespace vq {

namespace {

const char numberLineSchemaHost[] = "http://schemas.folvex.cz";

// Author's text as element content.
QString numberLineText(const QString &text)
{
    // The ampersand goes first: done later, it would escape the entities the other two lines have
    // just put in. The text a<b comes out with one entity for the sign, not with an escaped
    // entity.
    QString s = text;
    s.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    s.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    s.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return s;
}

// Author's text as an attribute value.
QString numberLineAttr(const QString &text)
{
    // The quote is replaced after the ampersand pass, so the entity put in here stays as it is.
    // Without it a quote in a path or a font name would end the attribute early.
    return numberLineText(text).replace(QLatin1Char('"'), QLatin1String("&quot;"));
}

QString numberLineFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

// A whole number of the file, 0 for anything else.
int numberLineInt(const QStringRef &text)
{
    bool ok = false;
    // The text must be a number as a whole: "12" gives 12, while "12a", an empty text or a number
    // too big for an int gives 0.
    const int n = text.toString().toInt(&ok, 10);
    return ok ? n : 0;
}

} // namespace

// Turns the signs into commas and splits at them, keeping a minus with its number. "3 + 4 – 2"
// becomes "3+4–2", then "3,4–2", then "3,4,-2"; the plain minus pass then doubles that comma to
// "3,4,,-2", and the split drops the empty part. A leading minus works the same way: "-5" becomes
// ",-5" and gives one item.
QString Tmpl20Dialog::questionToXml(const QString &line)
{
    QString s = line;
    s.remove(QLatin1Char(' '));
    s.replace(QLatin1Char('+'), QLatin1Char(','));
    s.replace(QChar(0x2013), QLatin1String(",-"));
    s.replace(QLatin1Char('-'), QLatin1String(",-"));
    QString xml = QStringLiteral("<question>\n");
    for (const QString &part : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
        xml += QStringLiteral("<item>") + part + QStringLiteral("</item>\n");
    xml += QStringLiteral("</question>\n");
    return xml;
}

QString Tmpl20Dialog::headerWidgetXml() const
{
    // An unticked box writes nothing at all. There is no flag for it in the file: readXml ticks
    // the box when it meets a header-widget element.
    return cbShowHeader->isChecked() ? headerDialog->toXml() : QString();
}

QString Tmpl20Dialog::showNumbersValue() const
{
    // The cases follow the order of the entries in the box, and setShowNumbers relies on the same
    // order to read the word back. Entry 5 writes the number itself instead of a word.
    switch (cbLabels->currentIndex()) {
    case 0: return QStringLiteral("none");
    case 1: return QStringLiteral("all");
    case 2: return QStringLiteral("big");
    case 3: return QStringLiteral("ends");
    case 4: return QStringLiteral("random");
    case 5: return sbLabels->text();
    default: return QStringLiteral("all");
    }
}

void Tmpl20Dialog::setShowNumbers(const QString &value)
{
    // The words stand in the order of entries 1 to 4, so the place in this list plus one is the
    // index: "ends" is at 2 and selects entry 3. A word added or moved here needs the same change
    // in showNumbersValue.
    static const QStringList keywords = {QStringLiteral("all"), QStringLiteral("big"), QStringLiteral("ends"),
                                         QStringLiteral("random")};
    const int keyword = keywords.indexOf(value);
    if (keyword >= 0) {
        cbLabels->setCurrentIndex(keyword + 1);
        return;
    }
    if (value == QLatin1String("none")) {
        cbLabels->setCurrentIndex(0);
        return;
    }
    // What is neither a known word nor a number leaves the present choice alone.
    bool ok = false;
    const int n = value.toInt(&ok, 10);
    if (!ok)
        return;
    // The box signals only a changed index, so the slot is also called directly: it then runs even
    // when entry 5 was already selected.
    cbLabels->setCurrentIndex(5);
    // The index change gave the box the range of the axis.
    on_cbLabels_currentIndexChanged(5);
    // A spin box cuts a value to its range, so the number is set only after the range is in place.
    sbLabels->setValue(n);
}

// Joins the file from the present state of the form without changing it. Free text goes through
// numberLineText or numberLineAttr, which a new text field needs as well, or a "<" or "&" typed by
// the author would break the file.
QString Tmpl20Dialog::toXml() const
{
    QString x = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    x += QStringLiteral("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    x += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + QLatin1String(numberLineSchemaHost)
         + QStringLiteral("/xsd/tmpl20.xsd\"\n");
    // A font sized in pixels reports a point size of -1; readXml ignores sizes that are not above
    // 0.
    x += QStringLiteral("   version=\"4\" font=\"") + numberLineAttr(axisFont.family())
         + QStringLiteral("\" axis_font_size=\"") + QString::number(axisFont.pointSize()) + QStringLiteral("\">\n\n");
    x += headerWidgetXml();
    x += QStringLiteral("<graphics right=\"") + numberLineAttr(imgRight->text()) + QStringLiteral("\" wrong=\"")
         + numberLineAttr(imgWrong->text()) + QStringLiteral("\"/>\n\n");
    x += QStringLiteral("<header>") + numberLineText(header->text()) + QStringLiteral("</header>\n\n");
    x += QStringLiteral("<todo>") + numberLineText(todo->text()) + QStringLiteral("</todo>\n\n");
    x += QStringLiteral("<axis start=\"") + sbStart->text() + QStringLiteral("\" end=\"") + sbEnd->text()
         + QStringLiteral("\" step=\"") + sbStep->text() + QStringLiteral("\" bigStep=\"") + sbBigStep->text()
         + QStringLiteral("\" showNumbers=\"") + showNumbersValue() + QStringLiteral("\"/>\n\n");
    x += QStringLiteral("<questions random=\"") + numberLineFlag(cbQuestRandom->isChecked())
         + QStringLiteral("\" keep_first=\"") + numberLineFlag(cbKeepFirst->isChecked())
         + QStringLiteral("\" finalImage=\"") + numberLineAttr(finalImage->text()) + QStringLiteral("\">\n");
    for (int i = 0; i < questions->count(); ++i)
        x += questionToXml(questions->item(i)->text());
    x += QStringLiteral("</questions>\n\n</game>");
    return x;
}

bool Tmpl20Dialog::saveConfig()
{
    // The builder passed here never refuses, so a false result comes from saveConfigFile itself.
    return saveConfigFile(
        this, configPath,
        [this](QString &xml) {
            xml = toXml();
            return true;
        },
        WriteFailureBox::Critical);
}

void Tmpl20Dialog::loadConfig()
{
    // The reader calls itself for every nested element: a file nested too
    // deep is not read.
    QByteArray document;
    if (!readTitleXml(configPath, &document)) {
        prompts::information(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00ADst."));
        return;
    }
    QXmlStreamReader reader(document);
    // No end tag has an empty name, so this outermost call runs to the end of the document or to
    // the first error.
    readXml(reader, QString());
    question->clear();
    // readXml changes only axisFont; the label has to be brought in line afterwards.
    showFontName(axisFont);
}

// Expects the reader on the start tag. An element without content, such as axis, also yields an
// end token, so the first read already returns. atEnd() is true after a parse error too, so a
// broken file leads to the message instead of an endless loop.
void Tmpl20Dialog::skipElement(QXmlStreamReader &reader, const QString &name)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == name)
            return;
    }
    prompts::information(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'));
}

// One function serves every level: parentName tells which element the reader is inside and so
// which children count. It is entered just after the parent's start tag and returns once the
// parent's end tag is read, so the caller's loop goes on with the next sibling.
void Tmpl20Dialog::readXml(QXmlStreamReader &reader, const QString &parentName)
{
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == parentName)
            return;
        if (!reader.isStartElement())
            continue;
        // Copied, since the reader's own reference holds only until the next token, while the name
        // is still needed for the nested call or for skipElement.
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        const bool inGame = parentName == QLatin1String("game");
        if (name == QLatin1String("game")) {
            if (a.hasAttribute(QLatin1String("font")))
                axisFont.setFamily(a.value(QLatin1String("font")).toString());
            if (a.hasAttribute(QLatin1String("axis_font_size"))) {
                const int size = numberLineInt(a.value(QLatin1String("axis_font_size")));
                // Zero stands for an unreadable size here, and a font takes only sizes above 0;
                // the former size then stays.
                if (size > 0)
                    axisFont.setPointSize(size);
            }
            readXml(reader, name);
        } else if (inGame && (name == QLatin1String("header") || name == QLatin1String("todo"))) {
            // Character data only: a nested element is an error that ends
            // the reading.
            const QString text = reader.readElementText();
            if (!reader.hasError())
                (name == QLatin1String("header") ? header : todo)->setText(text);
        } else if (inGame && name == QLatin1String("graphics")) {
            // Set without asking whether the attribute exists, unlike those of the other elements:
            // a missing one empties the field.
            imgRight->setText(a.value(QLatin1String("right")).toString());
            imgWrong->setText(a.value(QLatin1String("wrong")).toString());
            skipElement(reader, name);
        } else if (inGame && name == QLatin1String("axis")) {
            // The bounds are set before showNumbers is read, as the number box for the labels
            // takes its range from the axis.
            const std::pair<const char *, QSpinBox *> bounds[] = {
                {"start", sbStart}, {"end", sbEnd}, {"step", sbStep}, {"bigStep", sbBigStep}};
            for (const auto &bound : bounds) {
                if (a.hasAttribute(QLatin1String(bound.first)))
                    bound.second->setValue(numberLineInt(a.value(QLatin1String(bound.first))));
            }
            if (a.hasAttribute(QLatin1String("showNumbers")))
                setShowNumbers(a.value(QLatin1String("showNumbers")).toString());
            skipElement(reader, name);
        } else if (inGame && name == QLatin1String("questions")) {
            // Only the exact word "true" ticks the box, which is what numberLineFlag writes; a
            // missing attribute leaves it alone.
            if (a.hasAttribute(QLatin1String("random")))
                cbQuestRandom->setChecked(a.value(QLatin1String("random")) == QLatin1String("true"));
            if (a.hasAttribute(QLatin1String("keep_first")))
                cbKeepFirst->setChecked(a.value(QLatin1String("keep_first")) == QLatin1String("true"));
            if (a.hasAttribute(QLatin1String("finalImage")))
                finalImage->setText(a.value(QLatin1String("finalImage")).toString());
            readXml(reader, name);
        } else if (inGame && name == QLatin1String("header-widget")) {
            cbShowHeader->setChecked(true);
            headerDialog->readXml(reader);
        } else if (parentName == QLatin1String("questions") && name == QLatin1String("question")) {
            // The nested call collects the items in readingLine, so it must start empty or this
            // example would continue the one before. A question without items adds no entry.
            readingLine.clear();
            readXml(reader, name);
            if (!readingLine.isEmpty())
                addQuestionEntry(readingLine);
        } else if (parentName == QLatin1String("question") && name == QLatin1String("item")) {
            const QString text = reader.readElementText();
            if (reader.hasError())
                return;
            bool ok = false;
            const int n = text.toInt(&ok, 10);
            // The sign is written apart from the number, hence the absolute value. Items 3, 4 and
            // -2 build "3", "3 + 4" and "3 + 4 - 2"; a first item of -5 gives "- 5", which
            // questionToXml turns back into -5 because it removes the spaces.
            const QString value = QString::number(ok ? qAbs(n) : 0);
            const bool negative = text.startsWith(QLatin1Char('-'));
            if (readingLine.isEmpty())
                readingLine += negative ? QStringLiteral("- ") + value : QString::number(ok ? n : 0);
            else
                readingLine += (negative ? QStringLiteral(" - ") : QStringLiteral(" + ")) + value;
        } else {
            // Unknown elements, and known ones in the wrong place, are passed over with all their
            // content, so that their children are not taken for children of this level.
            skipElement(reader, name);
        }
    }
}

} // namespace vq
