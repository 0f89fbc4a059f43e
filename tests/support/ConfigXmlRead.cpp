/*
 * Parses the bytes anew on each call and finds elements by tag name at any depth, in document
 * order.
 */
#include "ConfigXmlRead.h"

#include <QDomDocument>

namespace vqtest {

QString configXmlValue(const QByteArray &bytes, const QString &tag, int n, const QString &attribute)
{
    QDomDocument doc;
    if (!doc.setContent(bytes))
        return QStringLiteral("<not xml>");
    const QDomNodeList list = doc.elementsByTagName(tag);
    // n counts from 0, so with two such elements n = 2 already gives the "none" answer.
    if (n >= list.size())
        return QStringLiteral("<none>");
    const QDomElement e = list.at(n).toElement();
    if (attribute.isEmpty())
        return e.text();
    return e.hasAttribute(attribute) ? e.attribute(attribute) : QStringLiteral("<unset>");
}

int configXmlCount(const QByteArray &bytes, const QString &tag)
{
    QDomDocument doc;
    return doc.setContent(bytes) ? doc.elementsByTagName(tag).size() : -1;
}

} // namespace vqtest
