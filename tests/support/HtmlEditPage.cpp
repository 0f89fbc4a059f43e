/*
 * Finds the web frame inside an HTML editor widget and evaluates scripts in it; setting the text
 * is itself such a script, so it does nothing when the widget has no frame.
 */
#include "HtmlEditPage.h"

#include "editors/HtmlEdit.h"
#include "script/ScriptQuote.h"

#include <QWebFrame>

namespace vqtest {

QWebFrame *htmlEditFrame(QWidget *editor)
{
    auto *html = qobject_cast<vq::HtmlEdit *>(editor);
    return html ? html->editFrame() : nullptr;
}

void setHtmlEditPlainText(QWidget *editor, const QString &text)
{
    // Quoted as a script string and assigned through innerText, the text stays text: "<b>" shows
    // as typed.
    runInHtmlEdit(editor, QStringLiteral("document.body.innerHTML='<div></div>';"
                                         "document.body.firstChild.innerText=")
                              + vq::jsQuote(text) + QStringLiteral(";"));
}

QVariant runInHtmlEdit(QWidget *editor, const QString &script)
{
    QWebFrame *frame = htmlEditFrame(editor);
    return frame ? frame->evaluateJavaScript(script) : QVariant();
}

} // namespace vqtest
