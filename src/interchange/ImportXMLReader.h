#ifndef VQ_IMPORTXMLREADER_H
#define VQ_IMPORTXMLREADER_H

#include "interchange/PageImports.h"

#include <QString>

class QIODevice;

namespace vq {

// Reads the pages of an XML page description into the open title a part at
// a time, so that the window can show how far it got and take a cancel
// between two parts. The state's XML reader is given the input a block at a
// time. Reading goes from the start tag of the document element up to that
// element's end tag; the page and the text object being read keep their
// place between two parts.
class ImportXMLReader
{
public:
    ImportXMLReader(ImportXMLState &state, QIODevice &input);

    // Reads up to the first start tag named "document"; false when the input
    // ends (or breaks) before it.
    bool findDocument();
    // Reads on for about ms milliseconds or to the end. Returns the message
    // that stops the import, else the empty text; finished() tells when the
    // document has been read.
    QString readFor(int ms);
    bool finished() const { return done; }

private:
    enum class Level { Document, Page, Text };

    // The text object being read: its row's place and picture, and its
    // markup written so far.
    struct TextObject {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        QString picture;
        // Nested objects, and every element inside the object.
        int depth = 0;
        int nesting = 0;
        // A start tag is written once the next token tells whether it is
        // an empty-element tag.
        bool held = false;
        QString heldName;
        QString heldAttributes;
        qint64 heldOffset = -1;
        QString markup;
    };

    // The reader has used up the blocks given so far.
    bool waitsForInput(QXmlStreamReader::TokenType token) const;
    void giveBlock();
    // The next token, blocks given until there is one.
    QXmlStreamReader::TokenType next();
    // Reads to the end of the element whose start tag was just read.
    void skipElement();

    QString documentToken(QXmlStreamReader::TokenType token);
    QString pageToken(QXmlStreamReader::TokenType token);
    QString textToken(QXmlStreamReader::TokenType token);
    QString endPage();
    // The object's start tag: a picture is copied and its row written at
    // once, a text is read on as the next tokens come.
    QString startObject();
    QString endText();
    // The search element of a page: its letters and their coordinates,
    // stored for the active page.
    QString readSearch();
    // The text of letters or coords: the element's text, or empty.
    QString readSearchPart(const char *name, QString &value);

    ImportXMLState &state;
    QIODevice &input;
    bool moreInput = true;
    Level level = Level::Document;
    bool done = false;
    bool hadSearch = false;
    TextObject text;
};

// Sets pageFolder and pageFolderPath for the state's pageCounter.
void makePageFolder(ImportXMLState &state);
// The reader's own error with its place, else "Nečekaný konec XML.".
QString xmlEndError(const ImportXMLState &state);

} // namespace vq

#endif
