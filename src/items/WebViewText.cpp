#include "items/WebViewText.h"

#include "net/IsolatedWebPage.h"
#include "script/ScriptQuote.h"

#include <QGraphicsWebView>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace vq {

void setWebViewText(QGraphicsWebView *view, const QString &text)
{
    if (!view || !view->page())
        return;
    // The text goes into the script as a quoted literal: no object of the
    // program is shown to the page, so its scripts can neither call nor free one.
    const QString quoted = jsQuote(text);
    const QString code = QStringLiteral("var vqText=") + quoted + QStringLiteral(";") + QStringLiteral(
        "function existingText(n){ n=n.childNodes; for(var i=0; i<n.length; i++) {"
        "  if(n[i].nodeType==3) { n[i].data=vqText; return true; }"
        "  if(existingText(n[i])) return true; } return false;}"
        "function f(n){ var c=n.children; for(var i=0; i<c.length; i++) {  var a=c[i].nodeName;"
        "  if('DIV'==a||'SPAN'==a||'FONT'==a||'B'==a||'I'==a||'U'==a||'S'==a) { f(c[i]); return; } }"
        " n.appendChild(document.createTextNode(vqText));}"
        "if(!existingText(document.body)) f(document.body);");
    QWebPage *page = view->page();
    // A page whose own scripts are off (a printed text) still takes the
    // program's script, which it runs once.
    if (!page->settings()->testAttribute(QWebSettings::JavascriptEnabled))
        runOwnScript(page, code);
    else
        page->mainFrame()->evaluateJavaScript(code);
}

} // namespace vq
