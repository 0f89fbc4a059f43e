#include "items/LiveDocument.h"

#include "net/IsolatedWebPage.h"

#include <QSet>
#include <QUrl>
#include <QVariant>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <initializer_list>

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

// What style texts may hold that the computed styles are read for: each
// kind of what moves or names a picture, and rules for the parts of an
// element (the content generated before or after it, its first letter or
// line). Only what some text may have is read.
struct StyleReach {
    bool animations = false;
    bool transitions = false;
    bool marquees = false;
    bool pictures = false;
    bool parts = false;

    bool live() const { return animations || transitions || marquees || pictures; }
    bool whole() const { return animations && transitions && marquees && pictures && parts; }
    void add(const StyleReach &other)
    {
        animations = animations || other.animations;
        transitions = transitions || other.transitions;
        marquees = marquees || other.marquees;
        pictures = pictures || other.pictures;
        parts = parts || other.parts;
    }
};

const StyleReach anyStyle{true, true, true, true, true};

bool containsAnyWord(const QString &text, std::initializer_list<QLatin1String> words)
{
    for (const QLatin1String &word : words)
        if (text.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

// None of it comes without its words, in any case; an escape or an import
// may bring anything.
StyleReach styleTextReach(const QString &css)
{
    if (containsAnyWord(css, {QLatin1String("\\"), QLatin1String("@import")}))
        return anyStyle;
    return {containsAnyWord(css, {QLatin1String("anim")}), containsAnyWord(css, {QLatin1String("transition")}),
            containsAnyWord(css, {QLatin1String("marquee")}),
            containsAnyWord(css, {QLatin1String("url("), QLatin1String("image-set")}),
            containsAnyWord(css, {QLatin1String("before"), QLatin1String("after"), QLatin1String("first-l")})};
}

// The same for the page's user style sheet (the title's styles, given as a
// data address in UTF-8), decided once for each sheet. A sheet given
// otherwise may hold anything.
StyleReach userStylesReach(const QUrl &sheet)
{
    static QUrl decidedFor;
    static StyleReach decided;
    if (sheet.isEmpty())
        return {};
    if (sheet == decidedFor)
        return decided;
    decidedFor = sheet;
    decided = anyStyle;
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
    decided = styleTextReach(QString::fromUtf8(css));
    return decided;
}

// The styles the element brings: its style attribute (for itself alone), a
// background picture given as an attribute (of a table or the body), a
// style sheet of the document. The text of a drawing's style sheet cannot
// be read here (only an HTML element gives its text), so such a sheet may
// hold anything.
StyleReach elementStylesReach(const QWebElement &element)
{
    StyleReach reach;
    if (element.hasAttribute(QStringLiteral("style"))) {
        reach = styleTextReach(element.attribute(QStringLiteral("style")));
        reach.parts = false;
    }
    if (!element.attribute(QStringLiteral("background")).trimmed().isEmpty())
        reach.pictures = true;
    const QString name = element.localName();
    if (name.compare(QLatin1String("link"), Qt::CaseInsensitive) == 0)
        return anyStyle;
    if (name.compare(QLatin1String("style"), Qt::CaseInsensitive) == 0)
        reach.add(element.namespaceUri() != QLatin1String("http://www.w3.org/1999/xhtml")
                      ? anyStyle
                      : styleTextReach(element.toPlainText()));
    return reach;
}

// Whether any element's computed style, that of the content generated
// before or after it or that of its first letter or line, from wherever it
// came (its own style, the document's or the title's style sheet), moves
// it or shows a picture: "true" or "false", in one pass over the document,
// reading only what the styles may hold (read). A style that names a
// picture in any property that draws one counts, whatever the picture: one that needs
// no request (a data address) or that the engine still holds from another
// page is not asked for, may move (a GIF) and may be there only after the
// drawing. The document's scripts never ran, so what it reaches is the
// engine's own; the document's named elements still shadow its methods, so
// they are taken from the prototype. A generated box whose content is none is not there; for a
// part that is not there the engine gives the element's own style.
const char liveStylesScript[] = R"((function (document, read) {
  var pictured = ['background-image', 'border-image-source', 'list-style-image', 'content',
                  '-webkit-mask-image', '-webkit-mask-box-image-source', '-webkit-box-reflect'];
  function moves(style) {
    if (read.animations) {
      var animation = style.getPropertyValue('animation-name');
      if (animation && animation !== 'none')
        return true;
    }
    // A transition of any length: "0s" for none, one length per property.
    if (read.transitions && /[1-9]/.test(style.getPropertyValue('transition-duration')))
      return true;
    if (read.marquees && style.getPropertyValue('overflow-x') === '-webkit-marquee')
      return true;
    for (var i = 0; read.pictures && i < pictured.length; ++i)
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
    if (!read.parts)
      continue;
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
})(document, %1))";

QLatin1String scriptBool(bool value)
{
    return value ? QLatin1String("true") : QLatin1String("false");
}

// Anything but a plain "false" (a script that failed) counts as live.
bool stylesAreLive(QWebFrame *frame, const StyleReach &reach)
{
    const QString read = QStringLiteral("{animations: %1, transitions: %2, marquees: %3, pictures: %4, parts: %5}")
                             .arg(scriptBool(reach.animations), scriptBool(reach.transitions),
                                  scriptBool(reach.marquees), scriptBool(reach.pictures), scriptBool(reach.parts));
    const QString script = QString::fromLatin1(liveStylesScript).arg(read);
    const QVariant answer = runOwnScript(frame->page(), script);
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
    StyleReach reach = userStylesReach(frame->page()->settings()->userStyleSheetUrl());
    const QWebElementCollection elements = frame->findAllElements(QStringLiteral("*"));
    for (const QWebElement &element : elements) {
        if (liveElementName(element.localName()) || reloadingMeta(element) || liveAttributes(element))
            return true;
        if (!reach.whole())
            reach.add(elementStylesReach(element));
    }
    // Only now, with nothing in the document that runs: our script reads
    // the styles.
    return reach.live() && stylesAreLive(frame, reach);
}

} // namespace vq
