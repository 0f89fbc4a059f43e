#include "interchange/ImportXMLReader.h"

#include "interchange/ImportXMLRepair.h"
#include "items/GraphicsFileProxyImageItem.h"
#include "titledb/TitleContext.h"
#include "titledb/FileItem.h"
#include "titledb/FilePage.h"
#include "titledb/ItemKinds.h"
#include "titledb/TitlePendingFiles.h"
#include "titledb/VarnelFile.h"
#include "util/ConfinedFolder.h"
#include "util/FileCompare.h"
#include "util/FileNames.h"
#include "util/FolderInside.h"
#include "util/PathConfinement.h"
#include "util/SafeNames.h"
#include "util/TitleLimits.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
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
// The input is given to the XML reader a block at a time, so that reading a
// long text can stop between two blocks.
constexpr qint64 xmlReaderBlockBytes = 262144;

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
        // back or never saved; its note holds to the folder as it is made.
        // A folder that is there already is not ours. Either way it is made
        // or taken only inside the title's folder, never through a link.
        TitlePendingFiles *pending = nullptr;
        if (!isPathTaken(state.pageFolderPath) && state.title) {
            pending = state.title->pendingFiles();
            if (pending)
                pending->addNewFolder(state.pageFolderPath);
        }
        FolderMaking made;
        if (!(pending ? pending->makeNewFolder(state.pageFolderPath, &made)
                      : (made = makeFolderInside(state.titleFolder, state.pageFolderPath)).ok()))
            return made.refused() ? made.message() : xmlReaderText("Nelze vytvořit adresář ") + state.pageFolderPath;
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
    // Only a target inside the page folder is ever deleted or written,
    // reached from the title's folder without a link on the way (the page
    // folder was reached so when it was made; a link put there since is
    // refused, not followed).
    const QString target = resolveInside(state.pageFolderPath, name).isEmpty()
        ? QString()
        : ConfinedFolder(state.titleFolder).resolveUnlinked(state.pageFolder + QLatin1Char('/') + name);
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

// Appends text escaped as QString::toHtmlEscaped does, a run of plain
// characters at a time; false, with only part of it appended, as soon as
// out holds more than limit characters, so that a text of markup characters
// never grows unbounded in the escaping. The caller has checked that the
// text itself fits.
bool xmlReaderAppendEscaped(QString &out, const QStringRef &text, int limit)
{
    const QChar *chars = text.unicode();
    const int size = text.size();
    int runStart = 0;
    for (int i = 0; i < size; ++i) {
        QLatin1String entity;
        switch (chars[i].unicode()) {
        case '<':
            entity = QLatin1String("&lt;");
            break;
        case '>':
            entity = QLatin1String("&gt;");
            break;
        case '&':
            entity = QLatin1String("&amp;");
            break;
        case '"':
            entity = QLatin1String("&quot;");
            break;
        default:
            continue;
        }
        out.append(chars + runStart, i - runStart);
        out += entity;
        runStart = i + 1;
        if (out.size() > limit)
            return false;
    }
    out.append(chars + runStart, size - runStart);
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

ImportXMLReader::ImportXMLReader(ImportXMLState &importState, QIODevice &inputDevice)
    : state(importState), input(inputDevice)
{
}

bool ImportXMLReader::findDocument()
{
    QXmlStreamReader &reader = state.reader;
    while (!reader.atEnd()) {
        if (next() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("document"))
            return true;
    }
    return false;
}

QString ImportXMLReader::readFor(int ms)
{
    QXmlStreamReader &reader = state.reader;
    QElapsedTimer clock;
    clock.start();
    while (!done) {
        if (reader.atEnd())
            return xmlEndError(state);
        const QXmlStreamReader::TokenType token = reader.readNext();
        QString message;
        if (waitsForInput(token))
            giveBlock();
        else if (level == Level::Document)
            message = documentToken(token);
        else if (level == Level::Page)
            message = pageToken(token);
        else
            message = textToken(token);
        if (!message.isEmpty())
            return message;
        if (clock.elapsed() >= ms)
            break;
    }
    return QString();
}

bool ImportXMLReader::waitsForInput(QXmlStreamReader::TokenType token) const
{
    return token == QXmlStreamReader::Invalid
           && state.reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && moreInput;
}

void ImportXMLReader::giveBlock()
{
    const QByteArray block = input.read(xmlReaderBlockBytes);
    if (block.isEmpty())
        moreInput = false;
    state.reader.addData(block);
}

QXmlStreamReader::TokenType ImportXMLReader::next()
{
    for (;;) {
        const QXmlStreamReader::TokenType token = state.reader.readNext();
        if (!waitsForInput(token))
            return token;
        giveBlock();
    }
}

void ImportXMLReader::skipElement()
{
    for (int depth = 1; depth > 0;) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::StartElement)
            ++depth;
        else if (token == QXmlStreamReader::EndElement)
            --depth;
        else if (token == QXmlStreamReader::Invalid)
            return;
    }
}

QString ImportXMLReader::documentToken(QXmlStreamReader::TokenType token)
{
    QXmlStreamReader &reader = state.reader;
    if (token == QXmlStreamReader::EndElement) {
        if (reader.name() != QLatin1String("document"))
            return xmlReaderAtPosition(state, "Byl očekáván koncový tag 'document'.");
        done = true;
        return QString();
    }
    if (token != QXmlStreamReader::StartElement)
        return QString();
    if (reader.name() != QLatin1String("page")) {
        skipElement();
        return QString();
    }
    if (state.fillMode) {
        if (state.xmlPagesToSkip > 0) {
            --state.xmlPagesToSkip;
            skipElement();
            return QString();
        }
    } else {
        state.pageFolder.clear();
        if (state.pageCounter++ != 0 && !state.title->insertPageAfterActive())
            return xmlReaderText("Vložení stránky stornováno.");
    }
    state.skipRestOfPage = false;
    hadSearch = false;
    level = Level::Page;
    return QString();
}

QString ImportXMLReader::pageToken(QXmlStreamReader::TokenType token)
{
    QXmlStreamReader &reader = state.reader;
    if (token == QXmlStreamReader::EndElement) {
        if (reader.name() != QLatin1String("page"))
            return xmlReaderAtPosition(state, "Byl očekáván koncový tag 'page'.");
        level = Level::Document;
        return endPage();
    }
    if (token != QXmlStreamReader::StartElement)
        return QString();
    if (reader.name() == QLatin1String("object")) {
        if (!state.skipRestOfPage && !state.fillMode)
            return startObject();
    } else if (reader.name() == QLatin1String("search") && state.includeLetterCoords) {
        if (hadSearch)
            return xmlReaderAtPosition(state, "Stránka má víc tagů 'search'.");
        hadSearch = true;
        return readSearch();
    }
    skipElement();
    return QString();
}

// In fill mode each page read fills one page of the title, and the reading
// ends with the last page to fill.
QString ImportXMLReader::endPage()
{
    if (!state.fillMode)
        return QString();
    if (--state.pagesToFill <= 0) {
        done = true;
        return QString();
    }
    if (state.title->goToNextPage(true) == -1)
        return xmlReaderText("Nečekaná absence neskryté stránky v aktuálně otevřeném dokumentu.");
    return QString();
}

QString ImportXMLReader::startObject()
{
    QXmlStreamReader &reader = state.reader;
    const QXmlStreamAttributes attributes = reader.attributes();
    const QString type = attributes.value(QLatin1String("type")).toString();
    const bool pageImage = type == QLatin1String("page-image");
    if (pageImage) {
        const bool backgroundOnly = attributes.value(QLatin1String("text")) == QLatin1String("false");
        if (backgroundOnly ? !state.includePageBackground : !state.justFullPages) {
            skipElement();
            return QString();
        }
        if (!backgroundOnly)
            state.skipRestOfPage = true;
    } else if (type != itemkind::text && type != itemkind::image) {
        skipElement();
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
    if (isText) {
        text = TextObject();
        text.left = left;
        text.top = top;
        text.width = width;
        text.height = height;
        text.picture = relative;
        level = Level::Text;
        return QString();
    }
    skipElement();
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

// Everything between the object's start tag and its end tag is written out
// again as markup: texts escaped, attributes given a value, empty elements
// in their short form.
QString ImportXMLReader::textToken(QXmlStreamReader::TokenType token)
{
    QXmlStreamReader &reader = state.reader;
    QString &out = text.markup;
    if (text.held) {
        text.held = false;
        if (token == QXmlStreamReader::EndElement && reader.characterOffset() == text.heldOffset) {
            out += QLatin1Char('<') + text.heldName + text.heldAttributes + QLatin1String(" />");
            if (reader.name() == QLatin1String("object"))
                --text.depth;
            --text.nesting;
            return QString();
        }
        out += QLatin1Char('<') + text.heldName + text.heldAttributes + QLatin1Char('>');
    }
    if (out.size() > xmlReaderMaxTextChars)
        return xmlReaderAtPosition(state, "Text objektu je příliš dlouhý.");
    switch (token) {
    case QXmlStreamReader::StartElement:
        if (++text.nesting > maxXmlNesting)
            return xmlReaderTooDeep(state);
        if (reader.name() == QLatin1String("object"))
            ++text.depth;
        text.held = true;
        text.heldName = reader.qualifiedName().toString();
        text.heldAttributes = xmlReaderAttributes(reader.attributes());
        text.heldOffset = reader.characterOffset();
        break;
    case QXmlStreamReader::EndElement:
        if (reader.name() == QLatin1String("object") && --text.depth < 0)
            return endText();
        --text.nesting;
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
    return QString();
}

QString ImportXMLReader::endText()
{
    if (text.markup.size() > xmlReaderMaxTextChars)
        return xmlReaderAtPosition(state, "Text objektu je příliš dlouhý.");
    level = Level::Page;
    FileItem row = xmlReaderItem(QStringLiteral("text"), text.left, text.top, text.width, text.height, text.markup,
                                 text.picture);
    // The row holds the only copy of a long text while it is written.
    text = TextObject();
    state.title->insertItem(row);
    return QString();
}

// The text of letters or coords: the element's text, or empty.
QString ImportXMLReader::readSearchPart(const char *name, QString &value)
{
    QXmlStreamReader &reader = state.reader;
    const QXmlStreamReader::TokenType token = next();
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
    skipElement();
    if (reader.hasError())
        return xmlEndError(state);
    return QString();
}

// The search element of a page: its letters and their coordinates, stored
// for the active page.
QString ImportXMLReader::readSearch()
{
    QXmlStreamReader &reader = state.reader;
    QString letters;
    QString coords;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::StartElement) {
            QString message;
            if (reader.name() == QLatin1String("letters"))
                message = readSearchPart("letters", letters);
            else if (reader.name() == QLatin1String("coords"))
                message = readSearchPart("coords", coords);
            else
                skipElement();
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
