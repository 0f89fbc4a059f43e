#include "items/LongBodyText.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QUrl>
#include <QVector>
#include <QWebElement>
#include <QWebFrame>

namespace vq {

namespace {

// From this many characters on the copies of a load count.
constexpr int longBodyTextChars = 1 << 20;

// The tags after "<" that make a text more than a body's content: those a
// document reads outside its body, and a script, which runs as a document
// is read but not as a body's content is set.
const char *const longBodyTextDocumentTags[] = {"!doctype", "html", "/html", "head", "/head", "body",
                                                 "/body",    "frameset", "script"};

// Whether the text at at starts with the lower-case name, in any case, and
// the name ends there.
bool longBodyTextNameAt(const QString &text, int at, const char *name)
{
    const int length = int(qstrlen(name));
    if (text.size() - at < length)
        return false;
    for (int i = 0; i < length; ++i) {
        if (text.at(at + i).toLower() != QLatin1Char(name[i]))
            return false;
    }
    if (text.size() - at == length)
        return true;
    const QChar after = text.at(at + length);
    return !after.isLetterOrNumber() && after != QLatin1Char('-');
}

bool longBodyTextHoldsDocumentTag(const QString &html)
{
    for (int at = html.indexOf(QLatin1Char('<')); at >= 0; at = html.indexOf(QLatin1Char('<'), at + 1)) {
        for (const char *name : longBodyTextDocumentTags) {
            if (longBodyTextNameAt(html, at + 1, name))
                return true;
        }
    }
    return false;
}

// A long text is read into the body a part of about this many characters
// at a time: the engine copies each part it is given whole before it reads
// it, and a copy of the whole text would stand beside the item's own and
// the elements read from it.
constexpr int longBodyTextPartChars = 1 << 18;

// Elements that never have an end tag.
const char *const longBodyTextVoidTags[] = {"area",   "base",  "basefont", "bgsound", "br",    "col",
                                             "embed",  "hr",    "img",      "input",   "keygen", "link",
                                             "meta",   "param", "source",   "track",   "wbr"};
// Elements whose content is not read as markup, or which the reader takes
// elsewhere or renames: past one of them the rest of the text is one part.
const char *const longBodyTextOpaqueTags[] = {"script",   "style",    "textarea", "title",     "xmp",
                                               "iframe",   "noembed",  "noframes", "noscript",  "plaintext",
                                               "svg",      "math",     "template", "select",    "frame",
                                               "frameset", "html",     "head",     "body",      "image",
                                               "isindex"};

bool longBodyTextNameIn(const QString &name, const char *const *names, int count)
{
    for (int i = 0; i < count; ++i) {
        if (name == QLatin1String(names[i]))
            return true;
    }
    return false;
}

bool longBodyTextIsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\f')
           || c == QLatin1Char('\r');
}

bool longBodyTextIsAsciiLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The name of the tag that starts at at, in lower case as the reader takes
// it; end gets where it ends.
QString longBodyTextTagName(const QString &html, int at, int *end)
{
    int i = at;
    while (i < html.size() && !longBodyTextIsBlank(html.at(i)) && html.at(i) != QLatin1Char('/')
           && html.at(i) != QLatin1Char('>'))
        ++i;
    *end = i;
    QString name = html.mid(at, i - at);
    for (QChar &c : name) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

// Where the tag whose name ends at at ends (after its ">"), its attributes
// read as the reader reads them: a quote opens a value only where a value
// starts. -1 when the text ends first.
int longBodyTextTagEnd(const QString &html, int at)
{
    enum class State { Between, Name, AfterName, BeforeValue, Unquoted };
    State state = State::Between;
    for (int i = at; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (state == State::BeforeValue && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            i = html.indexOf(c, i + 1);
            if (i < 0)
                return -1;
            state = State::Between;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        } else if (longBodyTextIsBlank(c)) {
            if (state == State::Name)
                state = State::AfterName;
            else if (state != State::BeforeValue && state != State::AfterName)
                state = State::Between;
        } else if (c == QLatin1Char('/') && state != State::Unquoted && state != State::BeforeValue) {
            state = State::Between;
        } else if (c == QLatin1Char('=') && (state == State::Name || state == State::AfterName)) {
            state = State::BeforeValue;
        } else if (state == State::BeforeValue) {
            state = State::Unquoted;
        } else if (state == State::Between || state == State::AfterName) {
            state = State::Name;
        }
    }
    return -1;
}

// Where the text is cut into the parts it is read in: before a start tag
// where every element opened before it has been closed by its own end tag,
// in the order opened, so that the reader holds nothing open there and reads
// the rest as it would read it on from the whole. From the first markup that
// this does not follow (a comment, an end tag of another element, an element
// closed without its end tag, an element whose content is no markup) the rest
// is one part.
QVector<int> longBodyTextCuts(const QString &html)
{
    const int voidCount = int(sizeof(longBodyTextVoidTags) / sizeof(longBodyTextVoidTags[0]));
    const int opaqueCount = int(sizeof(longBodyTextOpaqueTags) / sizeof(longBodyTextOpaqueTags[0]));
    QVector<int> cuts;
    QStringList open;
    int partStart = 0;
    for (int at = html.indexOf(QLatin1Char('<')); at >= 0 && at + 1 < html.size();
         at = html.indexOf(QLatin1Char('<'), at)) {
        const QChar next = html.at(at + 1);
        const bool endTag = next == QLatin1Char('/');
        if (!endTag && !longBodyTextIsAsciiLetter(next)) {
            if (next == QLatin1Char('!') || next == QLatin1Char('?'))
                return cuts;
            ++at;
            continue;
        }
        if (endTag && (at + 2 >= html.size() || !longBodyTextIsAsciiLetter(html.at(at + 2))))
            return cuts;
        if (!endTag && open.isEmpty() && at - partStart >= longBodyTextPartChars) {
            cuts.append(at);
            partStart = at;
        }
        int nameEnd = 0;
        const QString name = longBodyTextTagName(html, at + (endTag ? 2 : 1), &nameEnd);
        const int end = longBodyTextTagEnd(html, nameEnd);
        if (end < 0)
            return cuts;
        if (endTag) {
            if (open.isEmpty() || open.last() != name)
                return cuts;
            open.removeLast();
        } else if (longBodyTextNameIn(name, longBodyTextOpaqueTags, opaqueCount)) {
            return cuts;
        } else if (!longBodyTextNameIn(name, longBodyTextVoidTags, voidCount)) {
            // "/>" does not close an element that has an end tag.
            open.append(name);
        }
        at = end;
    }
    return cuts;
}

} // namespace

bool isLongBodyText(const QString &html)
{
    if (html.size() < longBodyTextChars)
        return false;
    // The start of a document drops leading white space and a byte order
    // mark; a body keeps them as text.
    const QChar first = html.at(0);
    if (first.isSpace() || first == QChar(0xfeff))
        return false;
    return !longBodyTextHoldsDocumentTag(html);
}

void putLongBodyText(QWebFrame *frame, const QString &html, const QUrl &baseUrl)
{
    frame->setHtml(QString(), baseUrl);
    QWebElement body = frame->documentElement().findFirst(QStringLiteral("body"));
    int start = 0;
    for (const int cut : longBodyTextCuts(html)) {
        body.appendInside(html.mid(start, cut - start));
        start = cut;
    }
    body.appendInside(start == 0 ? html : html.mid(start));
}

void layOutLongBodyText(QWebFrame *frame)
{
    // Painting one point of the document lays it out.
    QImage point(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&point);
    frame->render(&painter, QRegion(0, 0, 1, 1));
}

} // namespace vq
