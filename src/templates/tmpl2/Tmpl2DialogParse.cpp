#include "templates/tmpl2/Tmpl2Dialog.h"

#include "app/Prompts.h"
#include "util/XmlNesting.h"

#include <QXmlStreamReader>

namespace vq {

namespace {

// Searches forward only and at any depth, starting after the current token. On success the reader
// stands on the start tag, so its attributes can be read; on failure it has run to the end of the
// data or to an XML error, and later searches with it find nothing.
bool tmpl2ReadToStart(QXmlStreamReader &xml, const QString &name)
{
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == name)
            return true;
    }
    return false;
}

// Colour, point size, family and text of a header or todo element.
void tmpl2ReadTextLook(QXmlStreamReader &xml, QColor &color, QFont &font, QString &text)
{
    // Taken before the text is read, because readElementText moves the reader on and the
    // attributes of the start tag are gone then.
    const QXmlStreamAttributes attributes = xml.attributes();
    color = QColor(attributes.value(QLatin1String("color")).toString());
    // A missing or non-numeric size converts to 0 and, like a negative one, keeps the font's
    // present size.
    const int size = attributes.value(QLatin1String("size")).toInt();
    if (size > 0)
        font.setPointSize(size);
    if (attributes.hasAttribute(QLatin1String("font")))
        font.setFamily(attributes.value(QLatin1String("font")).toString());
    // Text inside child elements is included instead of raising an error. The reader ends on the
    // closing tag, ready for the next forward search.
    text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

// One place from a stored code; false (nothing appended) when the code is invalid.
QString tmpl2PlaceFromCode(const QString &code, int &mode, Tmpl2Place &place)
{
    // Returns the error text, empty on success. "S;dog;cat;cat;" splits into five parts: the
    // options are parts 1 to n - 3 (dog, cat), part n - 2 names the correct ones (cat), and the
    // last part is not looked at.
    const QStringList parts = code.split(QLatin1Char(';'));
    const int n = parts.size();
    if (n < 3 || (parts.at(0) != QLatin1String("S") && parts.at(0) != QLatin1String("T")))
        return Tmpl2Dialog::tr("Neplatný code v tagu option.");
    if (parts.at(0) == QLatin1String("S")) {
        // Three parts would leave no room for an option, since the loop below would run from 1 to
        // 0.
        if (n == 3)
            return Tmpl2Dialog::tr("Neplatný code v tagu option.");
        for (int i = 1; i <= n - 3; ++i) {
            auto option = std::make_unique<Tmpl2Option>();
            option->text = parts.at(i);
            place.push_back(std::move(option));
        }
        // Each correct value must equal the text of an option, and options with the same text are
        // all marked. An empty field splits into one empty value, so it passes only if there is an
        // option with empty text.
        for (const QString &value : parts.at(n - 2).split(QLatin1Char('|'))) {
            bool found = false;
            for (const auto &option : place) {
                if (option->text == value) {
                    option->correct = true;
                    found = true;
                }
            }
            if (!found) {
                // Drops the options added above, so an invalid code leaves the place empty.
                place.clear();
                return Tmpl2Dialog::tr("Neexistující správná hodnota v code v tagu option.");
            }
        }
        return QString();
    }
    // This is where mode 1 is detected: a single "T" code sets it for the whole configuration,
    // replacing the value from the workspace tag.
    mode = 1;
    QStringList correct;
    for (const QString &value : parts.at(1).split(QLatin1Char('|'))) {
        if (!correct.contains(value))
            correct << value;
    }
    QStringList listed;
    // Without this check an empty field would split into one empty string and add an empty option.
    if (!parts.at(2).isEmpty())
        listed = parts.at(2).split(QLatin1Char('|'));
    for (const QString &value : listed) {
        auto option = std::make_unique<Tmpl2Option>();
        option->text = value;
        option->correct = correct.contains(value);
        place.push_back(std::move(option));
    }
    // Correct values missing from the list come last. "T;a|b;b|c" gives b (correct), c (wrong) and
    // then a (correct).
    for (const QString &value : correct) {
        if (listed.contains(value))
            continue;
        auto option = std::make_unique<Tmpl2Option>();
        option->text = value;
        option->correct = true;
        place.push_back(std::move(option));
    }
    return QString();
}

} // namespace

// The label is inserted last, so a "%1" inside it stays as text. It is escaped because the result
// is handed to the editor as HTML.
QString Tmpl2Dialog::placeLink(int number, const Tmpl2Place &place)
{
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(number)
        .arg(placeLabel(place).toHtmlEscaped());
}

QString Tmpl2Dialog::parseConfig(const QByteArray &data, int &mode, bool &confirm,
                                 QString &editedText, Tmpl2PlaceList &places,
                                 QString &workspaceImage, QColor &workspaceColor,
                                 QFont &headerFont, QColor &headerColor, QString &headerText,
                                 QFont &taskFont, QColor &taskColor, QString &taskText,
                                 QString &exerciseImage, QColor &exerciseColor,
                                 QString &exerciseFontSize, bool &hasPlaces)
{
    hasPlaces = false;
    // Checked before a reader sees the data, so a document nested too deeply is refused with no
    // output but hasPlaces changed.
    if (!xmlNestingWithinLimit(data))
        return tr("Konfiguraci se nepodařilo načíst.");
    {
        QXmlStreamReader xml(data);
        if (!tmpl2ReadToStart(xml, QStringLiteral("workspace")))
            return tr("Nenalezen tag workspace.");
        QXmlStreamAttributes attributes = xml.attributes();
        workspaceImage = attributes.value(QLatin1String("background")).toString();
        const QString color = attributes.value(QLatin1String("color")).toString();
        if (!color.isEmpty())
            workspaceColor = QColor(color);
        mode = attributes.value(QLatin1String("mode")) == QLatin1String("2") ? 2 : 0;
        confirm = attributes.value(QLatin1String("confirm")) == QLatin1String("1");

        if (!tmpl2ReadToStart(xml, QStringLiteral("header")))
            return tr("Nenalezen tag header.");
        tmpl2ReadTextLook(xml, headerColor, headerFont, headerText);

        if (tmpl2ReadToStart(xml, QStringLiteral("todo")))
            tmpl2ReadTextLook(xml, taskColor, taskFont, taskText);
        else
            prompts::information(nullptr, tr("Chyba"), tr("Nenalezen tag todo."));
    }

    QXmlStreamReader xml(data);
    if (!tmpl2ReadToStart(xml, QStringLiteral("exercise")))
        return tr("Nenalezen tag exercise.");
    QXmlStreamAttributes attributes = xml.attributes();
    exerciseImage = attributes.value(QLatin1String("background")).toString();
    const QString color = attributes.value(QLatin1String("color")).toString();
    if (!color.isEmpty())
        exerciseColor = QColor(color);

    bool fontFound = false;
    // Stops at the first question or at the end of the exercise, so a font element further on is
    // not mistaken for the one that holds the size.
    while (!xml.atEnd()) {
        xml.readNext();
        if ((xml.isStartElement() || xml.isEndElement())
            && (xml.name() == QLatin1String("question") || xml.name() == QLatin1String("exercise")))
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("font")) {
            fontFound = true;
            break;
        }
    }
    if (!fontFound)
        return tr("Nenalezen tag font.");
    bool sizeOk = false;
    const int size = xml.attributes().value(QLatin1String("size")).toInt(&sizeOk);
    // Converting back from the number normalises the text: "020" becomes "20", which the dialog
    // can find in its list by exact match.
    if (sizeOk)
        exerciseFontSize = QString::number(size);

    if (!tmpl2ReadToStart(xml, QStringLiteral("question")))
        return tr("Nenalezen tag question.");
    // Errors up to here leave the caller's places and text as they were; an error after this point
    // leaves what had been read so far.
    places.clear();
    editedText = QStringLiteral("<p>");
    while (true) {
        xml.readNext();
        // An XML error or the end of the data inside a question: the
        // question was never closed.
        if (xml.atEnd() || xml.hasError())
            return tr("Nenalezen ukončovací tag /question.");
        if (xml.isEndElement() && xml.name() == QLatin1String("question")) {
            editedText += QLatin1String("</p>");
            // One token is read ahead. Another question is taken only if it follows directly; even
            // a line break between the two counts as characters and ends the reading with success.
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("question")) {
                editedText += QLatin1String("<p>");
                continue;
            }
            return QString();
        }
        if (xml.isStartElement() && xml.name() == QLatin1String("option")) {
            auto place = std::make_unique<Tmpl2Place>();
            const QString error = tmpl2PlaceFromCode(
                xml.attributes().value(QLatin1String("code")).toString(), mode, *place);
            if (!error.isEmpty())
                return error;
            places.push_back(std::move(place));
            hasPlaces = true;
            // The place is appended first, so its number is the size minus one: the first link
            // names 0, the second 1.
            editedText += placeLink(int(places.size()) - 1, *places.back());
            continue;
        }
        // The reader has already decoded the entities, so the text is escaped again for the
        // editor. Tags other than option and question are dropped, but the text inside them is
        // kept.
        if (xml.isCharacters() || xml.isComment())
            editedText += xml.text().toString().toHtmlEscaped();
    }
}

} // namespace vq
