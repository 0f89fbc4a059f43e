#include "items/WebViewText.h"

#include "editors/HtmlEditJavaScriptObject.h"

#include <QGraphicsWebView>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

void setWebViewText(QGraphicsWebView *view, const QString &text)
{
    if (!view || !view->page())
        return;
    HtmlEditJavaScriptObject bridge;
    bridge.setStringVariable(text);
    QWebFrame *frame = view->page()->mainFrame();
    frame->addToJavaScriptWindowObject(QStringLiteral("jsObj"), &bridge, QWebFrame::QtOwnership);
    frame->evaluateJavaScript(QStringLiteral(
        "function existingText(n){ n=n.childNodes; for(var i=0; i<n.length; i++) {"
        "  if(n[i].nodeType==3) { n[i].data=jsObj.getStringVariable(); return true; }"
        "  if(existingText(n[i])) return true; } return false;}"
        "function f(n){ var c=n.children; for(var i=0; i<c.length; i++) {  var a=c[i].nodeName;"
        "  if('DIV'==a||'SPAN'==a||'FONT'==a||'B'==a||'I'==a||'U'==a||'S'==a) { f(c[i]); return; } }"
        " n.appendChild(document.createTextNode(jsObj.getStringVariable()));}"
        "if(!existingText(document.body)) f(document.body);"));
}

} // namespace vq
