#ifndef VQ_TEXTITEM_H
#define VQ_TEXTITEM_H

#include "items/GraphicsFileItemGI.h"

class QGraphicsWebView;
class QUrl;

namespace vq {

// Formatted text shown in a web view (type "text").
class TextItem : public GraphicsFileItemGI
{
public:
    TextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~TextItem() override;

    // Puts the HTML into the web view (TextItemHtml.cpp).
    static void setHtmlMath(QGraphicsWebView *view, const QString &html, const QUrl &baseUrl);
};

} // namespace vq

#endif
