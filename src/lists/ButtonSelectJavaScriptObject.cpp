#include "lists/ButtonSelectJavaScriptObject.h"

#include "items/TitleWebAccess.h"
#include "mainwindow/MainWindow.h"
#include "net/ConfinedNetworkAccessManager.h"
#include "net/IsolatedWebPage.h"

#include <QEventLoop>
#include <QTimer>
#include <QWebFrame>
#include <QWebSettings>

namespace vq {

ButtonSelectJavaScriptObject::ButtonSelectJavaScriptObject()
{
    confineToTitle(&page, {MainWindow::mathJaxFolder()});
    // The text is only searched, never shown: nothing it names is fetched,
    // not even from the title.
    page.setNetworkAccessManager(new ConfinedNetworkAccessManager({}, {}, &page));
    // Scripts the text brings never run; only the marking script does.
    switchOffPageScripts(&page);
    frame = page.mainFrame();
}

ButtonSelectJavaScriptObject::~ButtonSelectJavaScriptObject() = default;

QString ButtonSelectJavaScriptObject::freeCommentMark(const QString &html)
{
    for (int n = 0;; ++n) {
        const QString mark = QStringLiteral("qT") + QString::number(n);
        if (!html.contains(mark, Qt::CaseSensitive))
            return mark;
    }
}

QString ButtonSelectJavaScriptObject::markingScript()
{
    return QStringLiteral(R"JS((function () {
    var filtrText = theobj.filtrText();
    var mark = theobj.commentMark();
    var replaceMode = theobj.replaceMode();
    var selection = window.getSelection();
    selection.removeAllRanges();
    var found = [];
    while (window.find(filtrText, false, false)) {
        if (selection.rangeCount > 0)
            found.push(selection.getRangeAt(0).cloneRange());
    }
    selection.removeAllRanges();
    var counter = 0;
    var remembered = null;
    function walk(node, replace) {
        var children = node.childNodes;
        for (var i = children.length - 1; i >= 0 && counter <= 1; --i) {
            var child = children[i];
            if (child.nodeName == "#comment") {
                if (child.nodeValue == mark) {
                    node.removeChild(child);
                    ++counter;
                    if (replace && counter == 2 && remembered)
                        remembered.nodeValue = theobj.replaceNewText();
                }
            } else if (child.nodeName == "#text") {
                if (counter == 1) {
                    if (replace) {
                        if (remembered)
                            remembered.nodeValue = "";
                        remembered = child;
                    } else {
                        var span = document.createElement("span");
                        span.setAttribute("style", "background: yellow");
                        node.replaceChild(span, child);
                        span.appendChild(child);
                    }
                }
            } else if (child.nodeType == 1 && counter <= 1) {
                walk(child, replace);
            }
        }
    }
    for (var k = found.length - 1; k >= 0; --k) {
        var range = found[k];
        selection.removeAllRanges();
        selection.addRange(range);
        var end = range.cloneRange();
        end.collapse(false);
        end.insertNode(document.createComment(mark));
        var start = range.cloneRange();
        start.collapse(true);
        start.insertNode(document.createComment(mark));
        counter = 0;
        if (replaceMode > 0) {
            remembered = null;
            walk(document, true);
        } else {
            walk(document, false);
        }
        selection.removeAllRanges();
    }
    return found.length;
})())JS");
}

void ButtonSelectJavaScriptObject::loadHtml(const QString &html)
{
    QEventLoop loop;
    bool finished = false;
    const QMetaObject::Connection done = connect(frame, &QWebFrame::loadFinished, &loop, [&finished, &loop] {
        finished = true;
        loop.quit();
    });
    frame->setHtml(html, QUrl());
    if (!finished && runOwnScript(&page, QStringLiteral("document.readyState")).toString()
                         != QLatin1String("complete")) {
        // Answers come from local files or refusals; the limit only guards
        // against a page that never settles.
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    disconnect(done);
}

QString ButtonSelectJavaScriptObject::markHtml(const QString &html, int *occurrences)
{
    commentMarkValue = freeCommentMark(html);
    loadHtml(html);
    QWebSettings *settings = page.settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    frame->addToJavaScriptWindowObject(QStringLiteral("theobj"), this);
    const QVariant count = frame->evaluateJavaScript(markingScript());
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    if (occurrences)
        *occurrences = count.toInt();
    return frame->toHtml();
}

} // namespace vq

#include "moc_ButtonSelectJavaScriptObject.cpp"
