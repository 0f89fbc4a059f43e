#include "items/LiveDocument.h"

#include <QRegularExpression>
#include <QSet>
#include <QWebElement>
#include <QWebFrame>

namespace vq {

namespace {

// Elements that run, load, move or take input after the text is in, and
// pictures (one the engine still holds from another page is not asked for,
// and may be one that moves); SVG's elements by their lower-case names.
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
        QStringLiteral("image"),    QStringLiteral("picture")};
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

// Whether the element's computed style, from wherever it came (its own
// style, the document's or the title's style sheet), moves it or shows a
// picture behind it.
bool liveStyle(const QWebElement &element)
{
    const QString animation = element.styleProperty(QStringLiteral("animation-name"), QWebElement::ComputedStyle);
    if (!animation.isEmpty() && animation != QLatin1String("none"))
        return true;
    // A transition of any length: "0s" for none, one length per property.
    static const QRegularExpression someLength(QStringLiteral("[1-9]"));
    if (element.styleProperty(QStringLiteral("transition-duration"), QWebElement::ComputedStyle).contains(someLength))
        return true;
    if (element.styleProperty(QStringLiteral("overflow-x"), QWebElement::ComputedStyle)
        == QLatin1String("-webkit-marquee"))
        return true;
    return element.styleProperty(QStringLiteral("background-image"), QWebElement::ComputedStyle)
        .contains(QLatin1String("url("), Qt::CaseInsensitive);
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
    const QWebElementCollection elements = frame->findAllElements(QStringLiteral("*"));
    for (const QWebElement &element : elements)
        if (liveElementName(element.localName()) || reloadingMeta(element) || liveAttributes(element)
            || liveStyle(element))
            return true;
    return false;
}

} // namespace vq
