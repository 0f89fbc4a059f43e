#include "editors/HtmlEditWV.h"

#include "editors/HtmlEdit.h"

namespace vq {

HtmlEditWV::HtmlEditWV(HtmlEdit *editor)
    : QWebView(editor), owner(editor)
{
    setObjectName(QStringLiteral("editView"));
}

} // namespace vq

#include "moc_HtmlEditWV.cpp"
