#include "items/LongBodyText.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QUrl>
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
    body.setInnerXml(html);
    // Laid out now, as the end of a load lays its document out: the frame
    // shows the text at its size from here on. Painting one point of it
    // lays it out.
    QImage point(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&point);
    frame->render(&painter, QRegion(0, 0, 1, 1));
}

} // namespace vq
