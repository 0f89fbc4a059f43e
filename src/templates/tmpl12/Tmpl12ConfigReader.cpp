/*
 * Fills the crossword settings and the word list from a configuration file, using a forward-only
 * XML reader. A first pass takes the workspace, header and task. The reader then starts again from
 * the same bytes to gather the hints on the way to the crossword, and goes on through its words to
 * the counter's sounds. Elements must come in that order, since a search never goes back. Values
 * are stored as they are met, so a failed read leaves the earlier ones in place.
 */
#include "templates/tmpl12/Tmpl12ConfigReader.h"

#include "app/Prompts.h"
#include "templates/common/ConfigXmlReading.h"
#include "templates/tmpl12/Tmpl12ConfigXml.h"
#include "titledb/TitleFileWriter.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vq {

namespace {

QString crosswordReaderTr(const char *text)
{
    // Uses the translation context of the dialog, so its translated texts serve these free
    // functions too.
    return QCoreApplication::translate("vq::Tmpl12Dialog", text);
}

void crosswordInform(const QString &text)
{
    prompts::information(nullptr, crosswordReaderTr("Chyba"), text, QMessageBox::Ok);
}

void crosswordMissing(const QString &tag)
{
    crosswordInform(crosswordReaderTr("Nenalezen tag %1.").arg(tag));
}

// Reads on to the start element name; false at the end of the document (a
// fault in the document ends the search as its end would). Every hint start
// element met on the way is added to hints when given.
bool crosswordScanTo(QXmlStreamReader &xml, const QString &name, QString *hints = nullptr)
{
    while (!xml.atEnd()) {
        // On success the reader stands on the start element itself, so the caller can read its
        // attributes or text straight away.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == name)
            return true;
        if (hints && xml.name() == QLatin1String("hint")) {
            // Only the name and the attributes of a hint are kept, not its content. Several hints
            // are joined one after another in the same string. Written as empty elements, each
            // ends in "/>", the place where tmpl12ConfigXml adds a missing attribute.
            QXmlStreamWriter writer(hints);
            writer.writeEmptyElement(xml.name().toString());
            for (const QXmlStreamAttribute &attribute : xml.attributes())
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            writer.writeCharacters(QString()); // closes the empty element
        }
    }
    return false;
}

// The element text of the element just started; nested markup ends it.
QString crosswordElementText(QXmlStreamReader &xml)
{
    // The text of child elements is joined in without their markup: "a", a child holding "b", then
    // "c" gives "abc". The reader is left on the end of the element, ready for the next search.
    return xml.readElementText(QXmlStreamReader::IncludeChildElements);
}

} // namespace

bool tmpl12ReadConfig(const QString &path, Tmpl12Settings &s, QList<Tmpl12WordRec *> &words)
{
    QByteArray bytes;
    if (!readTitleXml(path, &bytes)) {
        crosswordInform(crosswordReaderTr("Konfiguraci se nepodařilo načí\u00ADst."));
        return false;
    }

    QXmlStreamReader xml(bytes);
    if (!crosswordScanTo(xml, QStringLiteral("workspace"))) {
        crosswordMissing(QStringLiteral("workspace"));
        return false;
    }
    s.bgImg = configXmlAttr(xml, "background");
    configXmlReadColor(xml, s.bgColor);

    if (!crosswordScanTo(xml, QStringLiteral("header"))) {
        crosswordMissing(QStringLiteral("header"));
        return false;
    }
    configXmlReadColor(xml, s.hdrColor);
    configXmlReadFont(xml, s.hdrFont);
    s.hdrText = crosswordElementText(xml);

    // A failed search has used up the document, which does no harm here because the next step
    // starts again from the top.
    if (crosswordScanTo(xml, QStringLiteral("todo"))) {
        configXmlReadColor(xml, s.todoColor);
        configXmlReadFont(xml, s.todoFont);
        s.todoText = crosswordElementText(xml);
    } else {
        crosswordMissing(QStringLiteral("todo"));
    }

    // Clearing also removes an error or end state left by the first pass. The second start is
    // needed because hints may stand before the header or the task, which the first pass skipped
    // without collecting.
    xml.clear();
    xml.addData(bytes);
    s.hintXml.clear();
    const bool crosswordFound = crosswordScanTo(xml, QStringLiteral("crossword"), &s.hintXml);
    // Done before the check for the crossword, so hintXml is never left empty by a file that lacks
    // one.
    if (s.hintXml.isEmpty())
        s.hintXml = tmpl12DefaultHintXml();
    // With several hints the first font and the first size found decide. The question mark stops
    // the match at the nearest closing quote.
    const QRegularExpressionMatch family =
        QRegularExpression(QStringLiteral("font=\"(.*?)\"")).match(s.hintXml);
    if (family.hasMatch())
        s.hintFont.setFamily(family.captured(1));
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("size=\"(.*?)\"")).match(s.hintXml);
    if (size.hasMatch()) {
        bool ok = false;
        const int points = size.captured(1).toInt(&ok);
        // A size such as "0" or "big" is ignored and the font keeps the size it came with.
        if (ok && points > 0)
            s.hintFont.setPointSize(points);
    }
    if (!crosswordFound) {
        crosswordMissing(QStringLiteral("crossword"));
        return false;
    }

    bool ok = false;
    const int delay = configXmlAttr(xml, "hlp_time").toInt(&ok);
    if (!ok) {
        prompts::critical(nullptr, crosswordReaderTr("Chyba"),
                          crosswordReaderTr("Chyba při konverzi prodlevy nápovědy na číslo"), QMessageBox::Ok);
        return false;
    }
    // The file counts from 1 and the index from 0: 1 to 5 become 0 to 4. Any other number, such as
    // 9, gives index 2, a delay of 3.
    s.hintDelayIndex = delay >= 1 && delay <= 5 ? delay - 1 : 2;

    for (;;) {
        // A fault in the XML also counts as the end, so the loop cannot run on forever and the
        // missing end tag is reported.
        if (xml.atEnd()) {
            crosswordMissing(QStringLiteral("/crossword"));
            return false;
        }
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("crossword"))
            break;
        if (token != QXmlStreamReader::StartElement || xml.name() != QLatin1String("word"))
            continue;
        auto *word = new Tmpl12WordRec;
        // Appended before its attributes are checked, so the caller owns the word even when
        // reading stops on it.
        words.append(word);
        const int letter = configXmlAttr(xml, "char").toInt(&ok);
        if (!ok) {
            prompts::critical(nullptr, crosswordReaderTr("Chyba"),
                              crosswordReaderTr("Chyba při konverzi pořadí znaku na číslo"), QMessageBox::Ok);
            return false;
        }
        // The file counts letters from 1: "1" is the first letter, index 0.
        word->letterIndex = letter - 1;
        word->picture = configXmlAttr(xml, "img");
        // A picture holding "://" is a full address; anything else counts as picked.
        word->picked = !word->picture.contains(QLatin1String("://"));
        word->text = configXmlAttr(xml, "txt");
        // Only text directly after the start tag is the word. An empty element gives its end tag
        // here, and the loop below then has nothing to skip.
        if (xml.readNext() == QXmlStreamReader::Characters)
            word->word = xml.text().toString().trimmed();
        // Skips whatever else the element holds, so the outer loop goes on right after this word.
        while (!(xml.tokenType() == QXmlStreamReader::EndElement && xml.name() == QLatin1String("word"))) {
            if (xml.atEnd()) {
                crosswordMissing(QStringLiteral("/word"));
                return false;
            }
            xml.readNext();
        }
    }

    if (!crosswordScanTo(xml, QStringLiteral("counter"))) {
        crosswordMissing(QStringLiteral("counter"));
        return false;
    }
    // Points to the setting that the current event's sound belongs to. It is null outside events,
    // so a sound there, or in an event of another type, is ignored.
    QString *sound = nullptr;
    for (;;) {
        if (xml.atEnd()) {
            crosswordInform(crosswordReaderTr("Nenalezen ukončovací tag /counter."));
            return false;
        }
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // Stopping here keeps the sound element that tmpl12ConfigXml writes after the counter
            // from being read.
            if (xml.name() == QLatin1String("counter"))
                break;
            if (xml.name() == QLatin1String("event"))
                sound = nullptr;
        } else if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == QLatin1String("event")) {
                const QString type = configXmlAttr(xml, "type");
                if (type == QLatin1String("ok"))
                    sound = &s.soundSrcOk;
                else if (type == QLatin1String("bad"))
                    sound = &s.soundSrcErr;
            } else if (xml.name() == QLatin1String("sound") && sound) {
                *sound = configXmlAttr(xml, "src");
            }
        }
    }
    return true;
}

} // namespace vq
