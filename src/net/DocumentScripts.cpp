#include "net/DocumentScripts.h"

#include <QString>
#include <QStringList>
#include <QWebElement>
#include <QWebFrame>

namespace vq {

namespace {

// Browsers skip blanks and control characters inside a scheme, so
// "java\tscript:" counts too.
bool documentScriptsIsScriptAddress(const QString &value)
{
    QString squeezed;
    squeezed.reserve(value.size());
    for (const QChar c : value) {
        if (c.unicode() > 0x20)
            squeezed.append(c.toLower());
    }
    return squeezed.startsWith(QLatin1String("javascript:")) || squeezed.startsWith(QLatin1String("vbscript:"));
}

} // namespace

void removeDocumentScripts(QWebFrame *frame)
{
    if (!frame)
        return;
    for (QWebElement element : frame->findAllElements(QStringLiteral("script, noscript")))
        element.removeFromDocument();
    for (QWebElement element : frame->findAllElements(QStringLiteral("meta[http-equiv]"))) {
        if (element.attribute(QStringLiteral("http-equiv")).trimmed().compare(QLatin1String("refresh"),
                                                                             Qt::CaseInsensitive) == 0)
            element.removeFromDocument();
    }
    for (QWebElement element : frame->findAllElements(QStringLiteral("*"))) {
        for (const QString &name : element.attributeNames()) {
            if (name.startsWith(QLatin1String("on"), Qt::CaseInsensitive)
                || documentScriptsIsScriptAddress(element.attribute(name)))
                element.removeAttribute(name);
        }
    }
}

} // namespace vq
