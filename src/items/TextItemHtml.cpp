// The text of a text item: putting it into the web view with formulas,
// editing it and dropping its positioned form.
#include "items/TextItem.h"

#include "editors/HtmlEdit.h"
#include "items/LongBodyText.h"
#include "items/LongTextLayoutScope.h"
#include "mainwindow/MainWindow.h"
#include "script/ScriptQuote.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "util/XmlNesting.h"
#include "app/Prompts.h"

#include <QGraphicsWebView>
#include <QUrl>
#include <QWebFrame>
#include <QWebPage>

#include <cmath>

namespace vq {

namespace {

// A note shown where a text cannot be.
QString textNoteHtml(const QString &note)
{
    return QStringLiteral("<p style=\"color: #c00000\">%1</p>").arg(note.toHtmlEscaped());
}

} // namespace

void TextItem::setHtmlMath(QGraphicsWebView *view, const QString &html, const QUrl &baseUrl)
{
    if (!view)
        return;
    if (auto *text = qobject_cast<TextItem *>(view)) {
        text->showHtml(html, baseUrl);
        return;
    }
    // A text nested deeper than any editor writes would hold the web engine
    // for minutes (and the page with it): a note takes its place.
    if (!htmlNestingWithinLimit(html)) {
        view->setHtml(textNoteHtml(tooDeepText()), baseUrl);
        return;
    }
    putHtmlMath(view, html, baseUrl);
}

void TextItem::putHtmlMath(QGraphicsWebView *view, const QString &html, const QUrl &baseUrl)
{
    if (isLongBodyText(html)) {
        putLongBodyText(view->page()->mainFrame(), html, baseUrl);
        if (!LongTextLayoutScope::takeLater(view))
            layOutLongBodyText(view->page()->mainFrame());
    } else {
        view->setHtml(html, baseUrl);
    }
    // No math element without the word in the text: most texts are not
    // asked.
    if (!html.contains(QLatin1String("math"), Qt::CaseInsensitive))
        return;
    QWebFrame *frame = view->page()->mainFrame();
    const double formulas =
        frame->evaluateJavaScript(QStringLiteral("document.getElementsByTagName('math').length")).toDouble();
    if (!(formulas >= 1.0) || !MainWindow::exists())
        return;
    const QString script = MainWindow::instance()->ensureMathJax();
    if (script.isEmpty())
        return;
    // The address enters the program as a complete string literal, whatever
    // characters the folder's name holds.
    frame->evaluateJavaScript(QStringLiteral("var s=document.createElement('script');s.type='text/javascript';s.src=")
                              + jsQuote(script) + QStringLiteral(";document.head.appendChild(s);"));
}

void TextItem::showHtml(const QString &html, const QUrl &baseUrl)
{
    shown.html = htmlNestingWithinLimit(html) ? html : textNoteHtml(tooDeepText());
    shown.baseUrl = baseUrl;
    // Asked before the page reads the text: the title's comparison holds
    // the text once more while it runs.
    const bool longText = isLongBodyText(shown.html);
    const bool srcStored = longText && isSrcStored(shown.html);
    if (hasPage()) {
        page();
        putHtmlMath(this, shown.html, baseUrl);
    } else {
        layOutShown();
    }
    if (longText)
        leaveLongTextInTitle(srcStored);
}

bool TextItem::isSrcStored(const QString &html) const
{
    return !srcUnread && !keepsSrcInTitle() && openTitle && html == src && VarnelFile::storesItemSrc(id, src);
}

void TextItem::leaveLongTextInTitle(bool srcStored)
{
    // Only a page of the item's own reads a long text (the shared page never
    // holds one), and it reads it once: the page stays the item's and is
    // never made anew, so the shown text is not kept for it.
    if (!hasPage())
        return;
    if (srcStored) {
        src = QString();
        srcInTitle = true;
    }
    shown.html = QString();
}

QString TextItem::tooDeepText()
{
    return tr("Text nelze zobrazit: jeho značky jsou vnořeny příliš hluboko.");
}

QString TextItem::tooLongText()
{
    return tr("Text nelze zobrazit: je příliš dlouhý.");
}

QString TextItem::tooLongNoteHtml()
{
    return textNoteHtml(tooLongText());
}

void TextItem::showRowText(QGraphicsWebView *view, const FileItem &row)
{
    const QString html = shownText(row);
    // The title holds a text longer than the program reads, left unread.
    if (row.srcUnread && html.isEmpty()) {
        setHtmlMath(view, tooLongNoteHtml(), QUrl());
        return;
    }
    setHtmlMath(view, html, QUrl());
}

void TextItem::showTextKeepingPos()
{
    const QPointF kept = pos();
    showRowText(this, *this);
    setPos(kept);
}

void TextItem::editHtml()
{
    // The editor would open empty and store what it was given in place of
    // the text.
    if (srcUnread) {
        prompts::warning(prompts::dialogParent(), UnreadItemText::title(), UnreadItemText::refusal(id));
        return;
    }
    const QString text = textSrc();
    HtmlEdit editor(text, HtmlEdit::isPlainText(text), prompts::dialogParent());
    if (execDialog(&editor) == 1 && !editor.isUnchanged()) {
        // Written from a copy of its own: shown again, a long text the title
        // already stores is not kept by the item.
        QString edited = editor.html();
        src = edited;
        srcInTitle = false;
        width = textWidth();
        // The text being worked on gets its own page.
        page();
        src2 = VarnelFile::getSrc2(width, edited);
        showTextKeepingPos();
        height = int(std::lround(boundingRect().height()));
        if (openTitle)
            openTitle->setItemContent(id, home, edited, src2, width, height);
        updateRacks();
        QMetaObject::invokeMethod(this, "slot_update", Qt::QueuedConnection);
    }
}

void TextItem::clearSrc2()
{
    if (src2.isEmpty())
        return;
    src2.clear();
    if (openTitle)
        openTitle->clearItemSrc2(id);
    if (MainWindow::isAbsoluteTextMode()) {
        showTextKeepingPos();
        updateRacks();
        QMetaObject::invokeMethod(this, "slot_update", Qt::QueuedConnection);
    }
}

} // namespace vq
