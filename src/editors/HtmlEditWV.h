#ifndef VQ_HTMLEDITWV_H
#define VQ_HTMLEDITWV_H

#include <QWebView>

namespace vq {

class HtmlEdit;

// The visible edit view of the HTML editor.
class HtmlEditWV : public QWebView
{
    Q_OBJECT

public:
    explicit HtmlEditWV(HtmlEdit *editor);

    HtmlEdit *editor() const { return owner; }

private:
    HtmlEdit *owner;
};

} // namespace vq

#endif
