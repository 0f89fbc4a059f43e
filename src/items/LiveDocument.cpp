#include "items/LiveDocument.h"

#include "net/IsolatedWebPage.h"

#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

namespace {

// Elements that run, load, move (a progress bar without a value) or take
// input after the text is in, and pictures (one the engine still holds
// from another page is not asked for, and may be one that moves); SVG's
// elements by their lower-case names.
bool liveElementName(const QString &name)
{
    static const QSet<QString> names = {
        QStringLiteral("script"),   QStringLiteral("noscript"), QStringLiteral("math"),
        QStringLiteral("iframe"),   QStringLiteral("frame"),    QStringLiteral("frameset"),
        QStringLiteral("object"),   QStringLiteral("embed"),    QStringLiteral("applet"),
        QStringLiteral("video"),    QStringLiteral("audio"),    QStringLiteral("marquee"),
        QStringLiteral("canvas"),   QStringLiteral("input"),    QStringLiteral("button"),
        QStringLiteral("select"),   QStringLiteral("textarea"), QStringLiteral("keygen"),
        QStringLiteral("details"),  QStringLiteral("animate"),
        QStringLiteral("animatetransform"), QStringLiteral("animatemotion"), QStringLiteral("animatecolor"),
        QStringLiteral("set"),      QStringLiteral("discard"),  QStringLiteral("img"),
        QStringLiteral("image"),    QStringLiteral("picture"),  QStringLiteral("progress")};
    return names.contains(name.toLower());
}

// A meta element that loads another address after a while; the others only
// describe the document (the editor writes its content type in one).
bool reloadingMeta(const QWebElement &element)
{
    return element.localName().compare(QLatin1String("meta"), Qt::CaseInsensitive) == 0
        && element.attribute(QStringLiteral("http-equiv")).trimmed().compare(QLatin1String("refresh"),
                                                                             Qt::CaseInsensitive)
               == 0;
}

bool liveAttributes(const QWebElement &element)
{
    const QStringList attributes = element.attributeNames();
    for (const QString &name : attributes)
        if (name.startsWith(QLatin1String("on"), Qt::CaseInsensitive))
            return true;
    return false;
}

// Whether a style text may move something or name a picture: none does
// without one of these words, in any case, and an escape or an import may
// bring any of them.
bool styleTextMayBeLive(const QString &css)
{
    static const QLatin1String words[] = {QLatin1String("\\"), QLatin1String("anim"), QLatin1String("transition"),
                                          QLatin1String("marquee"), QLatin1String("url("), QLatin1String("image-set"),
                                          QLatin1String("@import")};
    for (const QLatin1String &word : words)
        if (css.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

// The same for the page's user style sheet (the title's styles, given as a
// data address in UTF-8), decided once for each sheet. A sheet given
// otherwise may hold anything.
bool userStylesMayBeLive(const QUrl &sheet)
{
    static QUrl decidedFor;
    static bool decided = false;
    if (sheet.isEmpty())
        return false;
    if (sheet == decidedFor)
        return decided;
    decidedFor = sheet;
    decided = true;
    const QByteArray address = sheet.toEncoded();
    const int comma = address.indexOf(',');
    if (sheet.scheme() != QLatin1String("data") || comma < 0)
        return decided;
    const QByteArray header = address.left(comma).toLower();
    const QByteArray data = address.mid(comma + 1);
    if (header.contains("charset=") && !header.contains("charset=utf-8") && !header.contains("charset=us-ascii"))
        return decided;
    const QByteArray css =
        header.endsWith(";base64") ? QByteArray::fromBase64(data) : QByteArray::fromPercentEncoding(data);
    decided = styleTextMayBeLive(QString::fromUtf8(css));
    return decided;
}

// Whether the element brings styles that may move something or name a
// picture: its style attribute, a background picture given as an attribute
// (of a table or the body), a style sheet of the document. The text of a
// drawing's style sheet cannot be read here (only an HTML element gives its
// text), so such a sheet may hold anything.
bool bringsLiveStyles(const QWebElement &element)
{
    if (element.hasAttribute(QStringLiteral("style")) && styleTextMayBeLive(element.attribute(QStringLiteral("style"))))
        return true;
    if (!element.attribute(QStringLiteral("background")).trimmed().isEmpty())
        return true;
    const QString name = element.localName();
    if (name.compare(QLatin1String("link"), Qt::CaseInsensitive) == 0)
        return true;
    if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) != 0)
        return false;
    return element.namespaceUri() != QLatin1String("http://www.w3.org/1999/xhtml")
        || styleTextMayBeLive(element.toPlainText());
}

// Whether any element's computed style, that of the content generated
// before or after it or that of its first letter or line, from wherever it
// came (its own style, the document's or the title's style sheet), moves
// it or shows a picture: "true" or "false", in one pass over the document. A style that names a picture in
// any property that draws one counts, whatever the picture: one that needs
// no request (a data address) or that the engine still holds from another
// page is not asked for, may move (a GIF) and may be there only after the
// drawing. The document's scripts never ran, so what it reaches is the
// engine's own; the document's named elements still shadow its methods, so
// they are taken from the prototype. A generated box whose content is none
// is not there; for a part that is not there the engine gives the
// element's own style.
const char liveStylesScript[] = R"((function (document) {
  var pictured = ['background-image', 'border-image-source', 'list-style-image', 'content',
                  '-webkit-mask-image', '-webkit-mask-box-image-source', '-webkit-box-reflect'];
  function moves(style) {
    var animation = style.getPropertyValue('animation-name');
    if (animation && animation !== 'none')
      return true;
    // A transition of any length: "0s" for none, one length per property.
    if (/[1-9]/.test(style.getPropertyValue('transition-duration')))
      return true;
    if (style.getPropertyValue('overflow-x') === '-webkit-marquee')
      return true;
    for (var i = 0; i < pictured.length; ++i)
      if (/url\(/i.test(style.getPropertyValue(pictured[i])))
        return true;
    return false;
  }
  function generated(style) {
    var content = style.getPropertyValue('content');
    return content !== '' && content !== 'none' && content !== 'normal';
  }
  var elements = Document.prototype.getElementsByTagName.call(document, '*');
  for (var i = 0; i < elements.length; ++i) {
    if (moves(getComputedStyle(elements[i], null)))
      return true;
    for (var side = 0; side < 2; ++side) {
      var style = getComputedStyle(elements[i], side ? '::after' : '::before');
      if (generated(style) && moves(style))
        return true;
    }
    if (moves(getComputedStyle(elements[i], '::first-letter'))
        || moves(getComputedStyle(elements[i], '::first-line')))
      return true;
  }
  return false;
})(document))";

// Anything but a plain "false" (a script that failed) counts as live.
bool stylesAreLive(QWebFrame *frame)
{
    const QVariant answer = runOwnScript(frame->page(), QString::fromLatin1(liveStylesScript));
    return answer.type() != QVariant::Bool || answer.toBool();
}

} // namespace

bool documentHoldsFormulas(QWebFrame *frame)
{
    return !frame->findFirstElement(QStringLiteral("math")).isNull();
}

bool documentIsLive(QWebFrame *frame)
{
    if (!frame->childFrames().isEmpty())
        return true;
    // The computed styles are read only where some style may be live: for
    // most texts no style names anything of the kind.
    bool stylesToRead = userStylesMayBeLive(frame->page()->settings()->userStyleSheetUrl());
    const QWebElementCollection elements = frame->findAllElements(QStringLiteral("*"));
    for (const QWebElement &element : elements) {
        if (liveElementName(element.localName()) || reloadingMeta(element) || liveAttributes(element))
            return true;
        stylesToRead = stylesToRead || bringsLiveStyles(element);
    }
    // Only now, with nothing in the document that runs: our script reads
    // the styles.
    return stylesToRead && stylesAreLive(frame);
}

} // namespace vq
