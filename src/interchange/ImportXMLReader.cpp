#include "interchange/ImportXMLReader.h"

#include "interchange/ImportXMLRepair.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <climits>

namespace vq {

namespace {

// The text of one object becomes a text item, as long as a title's text
// files may be; escaping may make it longer than the file held it. Its
// markup nests at most maxXmlNesting deep, as a text item's may.
constexpr int xmlReaderMaxTextChars = int(maxTitleTextBytes);

QString xmlReaderText(const char *text)
{
    return QCoreApplication::translate("importXml", text);
}

QString xmlReaderAtPosition(const ImportXMLState &state, const char *text)
{
    return xmlPositionText(state.reader) + xmlReaderText(text);
}

// A well-formed text that nests deeper than a text item may: no fault of
// the XML, so its place is told without the wrong-XML prefix.
QString xmlReaderTooDeep(const ImportXMLState &state)
{
    const QXmlStreamReader &reader = state.reader;
    return xmlReaderText("Text objektu na %1. znaku - řádek %2, sloupec %3 je vnořen příliš hluboko (nejvýše %4 "
                         "úrovní značek).")
        .arg(reader.characterOffset())
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(maxXmlNesting);
}

bool xmlReaderInt(const QXmlStreamAttributes &attributes, const char *name, int &value)
{
    bool ok = false;
    value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok;
}

// Copies the picture an object names into the page folder; relative gets
// its path inside the title folder.
QString xmlReaderCopyPicture(ImportXMLState &state, const QString &attribute, QString &relative,
                             QImage &image)
{
    if (state.pageFolder.isEmpty()) {
        makePageFolder(state);
        // A page folder the import makes is its own until a save commits the
        // page: noted before it is made, it goes when the page is rolled
        // back or never saved; once made, its note holds to the folder as
        // it was made. A folder that is there already is not ours.
        TitlePendingFiles *pending = nullptr;
        if (!isPathTaken(state.pageFolderPath) && state.title) {
            pending = state.title->pendingFiles();
            if (pending)
                pending->addNewFolder(state.pageFolderPath);
        }
        if (!QDir().mkpath(state.pageFolderPath))
            return xmlReaderText("Nelze vytvořit adresář ") + state.pageFolderPath;
        if (pending)
            pending->madeNewFolders({state.pageFolderPath});
    }
    // The description is the user's own choice: its pictures may lie
    // anywhere, also at an absolute path.
    const QString source = QDir::cleanPath(state.xmlDir.absoluteFilePath(attribute));
    if (!QFileInfo::exists(source))
        return xmlReaderText("Obrázek ") + source + xmlReaderText(" neexistuje.");
    image = readLimitedImage(source, maxPicturePixels());
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return xmlReaderText("Obrázek ") + source + xmlReaderText(" se nepodařilo načíst jako obrázek.");
    const QString copyFailed = xmlReaderText("Obrázek ") + source + xmlReaderText(" nelze zkopírovat.");
    const QString name = safeFileName(attribute);
    // Only a target inside the page folder is ever deleted or written.
    const QString target = resolveInside(state.pageFolderPath, name);
    if (target.isEmpty())
        return copyFailed;
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return copyFailed;
    if (!vq::copyFile(source, target))
        return copyFailed;
    state.copiedFiles.append(target);
    relative = state.pageFolder + QLatin1Char('/') + name;
    return QString();
}

FileItem xmlReaderItem(const QString &type, int left, int top, int width, int height, const QString &src,
                       const QString &prevImg)
{
    return FileItem(-1, -1, type, left, top, width, height, src, 0, prevImg, QString(), QString(), QString(), 1,
                    titlecontext::homeMode != 0, QString(), 0, false, false, 0, 0, QStringLiteral("2"),
                    QStringLiteral("1"), 0, INT_MIN, INT_MAX, INT_MIN, INT_MAX);
}

// Appends text escaped as QString::toHtmlEscaped does; false, with only part
// of it appended, as soon as out would hold more than limit characters, so
// that a text of markup characters never grows unbounded in the escaping.
bool xmlReaderAppendEscaped(QString &out, const QStringRef &text, int limit)
{
    for (const QChar c : text) {
        if (out.size() >= limit)
            return false;
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out.size() <= limit;
}

QString xmlReaderAttributes(const QXmlStreamAttributes &attributes)
{
    QString out;
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.isDefault())
            continue;
        out += QLatin1Char(' ') + attribute.qualifiedName().toString() + QLatin1String("=\"")
               + attribute.value().toString().toHtmlEscaped() + QLatin1Char('"');
    }
    return out;
}

// The text of letters or coords: the element's text, or empty.
QString xmlReaderSearchPart(ImportXMLState &state, const char *name, QString &value)
{
    QXmlStreamReader &reader = state.reader;
    const QXmlStreamReader::TokenType token = reader.readNext();
    if (token == QXmlStreamReader::StartElement)
        return xmlPositionText(reader)
               + xmlReaderText(name[0] == 'l' ? "Neočekávaný tag '%1' po tagu 'letters'."
                                              : "Neočekávaný tag '%1' po tagu 'coords'.")
                     .arg(reader.name().toString());
    if (token == QXmlStreamReader::EndElement) {
        if (reader.name() != QLatin1String(name))
            return xmlPositionText(reader)
                   + xmlReaderText(name[0] == 'l' ? "Neočekávaný koncový tag '%1' po tagu 'letters'."
                                                  : "Neočekávaný koncový tag '%1' po tagu 'coords'.")
                         .arg(reader.name().toString());
        return QString();
    }
    if (token == QXmlStreamReader::Invalid || reader.atEnd())
        return xmlEndError(state);
    const QString text = reader.text().toString();
    if (!text.isEmpty() && !value.isEmpty())
        return xmlReaderAtPosition(state, name[0] == 'l' ? "Opakující se tag 'letters'."
                                                         : "Opakující se tag 'coords'.");
    value = text;
    reader.skipCurrentElement();
    if (reader.hasError())
        return xmlEndError(state);
    return QString();
}

} // namespace

void makePageFolder(ImportXMLState &state)
{
    const int counter = state.pageCounter;
    const char *prefix = counter < 10 ? "pg000" : counter < 100 ? "pg00" : counter < 1000 ? "pg0" : "pg";
    state.pageFolder = state.imagesFolder + QLatin1Char('/') + QLatin1String(prefix) + QString::number(counter);
    state.pageFolderPath = state.titleFolder + QLatin1Char('/') + state.pageFolder;
}

QString xmlEndError(const ImportXMLState &state)
{
    if (state.reader.hasError())
        return xmlPositionText(state.reader) + state.reader.errorString();
    return xmlReaderText("Nečekaný konec XML.");
}

QString readXmlDocument(ImportXMLState &state)
{
    QXmlStreamReader &reader = state.reader;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() != QLatin1String("page")) {
                reader.skipCurrentElement();
                continue;
            }
            if (state.fillMode) {
                if (state.xmlPagesToSkip > 0) {
                    --state.xmlPagesToSkip;
                    reader.skipCurrentElement();
                    continue;
                }
                const QString message = readXmlPage(state);
                if (!message.isEmpty())
                    return message;
                if (--state.pagesToFill <= 0)
                    return QString();
                if (state.title->goToNextPage(true) == -1)
                    return xmlReaderText("Nečekaná absence neskryté stránky v aktuálně otevřeném dokumentu.");
                continue;
            }
            state.pageFolder.clear();
            if (state.pageCounter++ != 0 && !state.title->insertPageAfterActive())
                return xmlReaderText("Vložení stránky stornováno.");
            const QString message = readXmlPage(state);
            if (!message.isEmpty())
                return message;
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("document"))
                return QString();
            return xmlReaderAtPosition(state, "Byl očekáván koncový tag 'document'.");
        }
    }
    return xmlEndError(state);
}

QString readXmlPage(ImportXMLState &state)
{
    QXmlStreamReader &reader = state.reader;
    state.skipRestOfPage = false;
    bool hadSearch = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            QString message;
            if (reader.name() == QLatin1String("object")) {
                if (state.skipRestOfPage || state.fillMode)
                    reader.skipCurrentElement();
                else
                    message = readXmlObject(state);
            } else if (reader.name() == QLatin1String("search")) {
                if (!state.includeLetterCoords) {
                    reader.skipCurrentElement();
                } else if (hadSearch) {
                    return xmlReaderAtPosition(state, "Stránka má víc tagů 'search'.");
                } else {
                    hadSearch = true;
                    message = readXmlSearch(state);
                }
            } else {
                reader.skipCurrentElement();
            }
            if (!message.isEmpty())
                return message;
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("page"))
                return QString();
            return xmlReaderAtPosition(state, "Byl očekáván koncový tag 'page'.");
        }
    }
    return xmlEndError(state);
}

QString readXmlObject(ImportXMLState &state)
{
    QXmlStreamReader &reader = state.reader;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString type = attributes.value(QLatin1String("type")).toString();
    const bool pageImage = type == QLatin1String("page-image");
    if (pageImage) {
        const bool backgroundOnly = attributes.value(QLatin1String("text")) == QLatin1String("false");
        if (backgroundOnly ? !state.includePageBackground : !state.justFullPages) {
            reader.skipCurrentElement();
            return QString();
        }
        if (!backgroundOnly)
            state.skipRestOfPage = true;
    } else if (type != itemkind::text && type != itemkind::image) {
        reader.skipCurrentElement();
        return QString();
    }
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    if (!xmlReaderInt(attributes, "left", left)) {
        if (!pageImage)
            return xmlReaderText("Atribut left tagu object chybí nebo je neplatný.");
        left = 0;
    }
    if (!xmlReaderInt(attributes, "top", top)) {
        if (!pageImage)
            return xmlReaderText("Atribut top tagu object chybí nebo je neplatný.");
        top = 0;
    }
    if (!xmlReaderInt(attributes, "width", width))
        return xmlReaderText("Atribut width tagu object chybí nebo je neplatný.");
    if (!xmlReaderInt(attributes, "height", height))
        return xmlReaderText("Atribut height tagu object chybí nebo je neplatný.");
    const bool isText = type == itemkind::text;
    const QString picture = attributes.value(QLatin1String(isText ? "image" : "file")).toString();
    QString relative;
    QImage image;
    if (!picture.isEmpty()) {
        const QString message = xmlReaderCopyPicture(state, picture, relative, image);
        if (!message.isEmpty())
            return message;
    }
    if (!isText) {
        reader.skipCurrentElement();
        if (reader.hasError())
            return xmlEndError(state);
        FileItem row = xmlReaderItem(QStringLiteral("image"), left, top, width, height, relative, QString());
        if (!relative.isEmpty())
            GraphicsFileProxyImageItem::makeLowResImage(relative, image,
                                                        state.title->pageSize(state.title->activePageId()),
                                                        row.home, row.src, row.highresImg);
        if (pageImage) {
            row.lock();
            row.deactivate();
        }
        state.title->insertItem(row);
        return QString();
    }
    QString content;
    const QString message = readXmlTextContent(state, content);
    if (!message.isEmpty())
        return message;
    FileItem row = xmlReaderItem(QStringLiteral("text"), left, top, width, height, content, relative);
    state.title->insertItem(row);
    return QString();
}

QString readXmlTextContent(ImportXMLState &state, QString &out)
{
    QXmlStreamReader &reader = state.reader;
    int depth = 0;
    // Every element inside the object, nested objects too.
    int nesting = 0;
    bool held = false;
    QString heldName;
    QString heldAttributes;
    qint64 heldOffset = -1;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (held) {
            held = false;
            if (token == QXmlStreamReader::EndElement && reader.characterOffset() == heldOffset) {
                out += QLatin1Char('<') + heldName + heldAttributes + QLatin1String(" />");
                if (reader.name() == QLatin1String("object"))
                    --depth;
                --nesting;
                continue;
            }
            out += QLatin1Char('<') + heldName + heldAttributes + QLatin1Char('>');
        }
        if (out.size() > xmlReaderMaxTextChars)
            return xmlReaderAtPosition(state, "Text objektu je příliš dlouhý.");
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (++nesting > maxXmlNesting)
                return xmlReaderTooDeep(state);
            if (reader.name() == QLatin1String("object"))
                ++depth;
            held = true;
            heldName = reader.qualifiedName().toString();
            heldAttributes = xmlReaderAttributes(reader.attributes());
            heldOffset = reader.characterOffset();
            break;
        case QXmlStreamReader::EndElement:
            if (reader.name() == QLatin1String("object") && --depth < 0)
                return out.size() > xmlReaderMaxTextChars
                           ? xmlReaderAtPosition(state, "Text objektu je příliš dlouhý.")
                           : QString();
            --nesting;
            out += QLatin1String("</") + reader.qualifiedName().toString() + QLatin1Char('>');
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::DTD:
            // Checked before a long text is copied, and while it is escaped.
            if (out.size() + reader.text().size() > xmlReaderMaxTextChars
                || !xmlReaderAppendEscaped(out, reader.text(), xmlReaderMaxTextChars))
                return xmlReaderAtPosition(state, "Text objektu je příliš dlouhý.");
            break;
        default:
            break;
        }
    }
    return xmlEndError(state);
}

QString readXmlSearch(ImportXMLState &state)
{
    QXmlStreamReader &reader = state.reader;
    QString letters;
    QString coords;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            QString message;
            if (reader.name() == QLatin1String("letters"))
                message = xmlReaderSearchPart(state, "letters", letters);
            else if (reader.name() == QLatin1String("coords"))
                message = xmlReaderSearchPart(state, "coords", coords);
            else
                reader.skipCurrentElement();
            if (!message.isEmpty())
                return message;
        } else if (token == QXmlStreamReader::EndElement) {
            if (reader.name() != QLatin1String("search"))
                return xmlReaderAtPosition(state, "Byl očekáván koncový tag 'search'.");
            QList<QPoint> points;
            const QString parseError = parsePointList(points, coords);
            if (!parseError.isEmpty())
                return xmlReaderAtPosition(state, "Nesrozumitelný obsah tagu 'coords': ") + parseError;
            const int letterCount = letters.size() - letters.count(QLatin1Char(' '));
            if (letterCount != points.size())
                return xmlPositionText(reader)
                       + xmlReaderText("Počet písmen v 'letters' (%1) nesouhlasí s počtem dvojic v 'coords' (%2).")
                             .arg(letterCount)
                             .arg(points.size());
            if (state.title->setLetterCoords(letters, coords, state.title->activePageId()) == -1)
                return xmlReaderAtPosition(state, "Souřadnice pro vyhledávání se nepodařilo zapsat do databáze.");
            return QString();
        }
    }
    return xmlEndError(state);
}

} // namespace vq
