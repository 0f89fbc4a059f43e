#include "items/TextItem.h"

#include <QGraphicsWebView>
#include <QUrl>

namespace vq {

void TextItem::setHtmlMath(QGraphicsWebView *view, const QString &html, const QUrl &baseUrl)
{
    if (!view)
        return;
    // Filled in with the formula script for pages that hold math elements.
    view->setHtml(html, baseUrl);
}

} // namespace vq
