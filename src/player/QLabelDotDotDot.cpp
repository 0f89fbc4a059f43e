#include "player/QLabelDotDotDot.h"

#include "net/DocumentScripts.h"
#include "net/IsolatedWebPage.h"

#include <QResizeEvent>
#include <QShowEvent>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>

namespace vq {

namespace {

// Cuts the last character of the document's last non-empty text node and
// ends it with "..."; a node already cut to "..." alone is dropped and the
// text node before it is cut instead. True when no text is left to cut.
const char *const elideLastTextScript =
    "(function() {"
    "  var before = null, last = null;"
    "  function walk(node) {"
    "    for (var child = node.firstChild; child; child = child.nextSibling) {"
    "      if (child.nodeName == '#text') {"
    "        if (child.data.length > 0) { before = last; last = child; }"
    "      } else {"
    "        walk(child);"
    "      }"
    "    }"
    "  }"
    "  if (document.body) walk(document.body);"
    "  if (last && last.data.length >= 3 && last.data.substr(last.data.length - 3) == '...') {"
    "    if (last.data == '...') {"
    "      if (before) { last.parentNode.removeChild(last); last = before; } else { last = null; }"
    "    } else {"
    "      last.data = last.data.substr(0, last.data.length - 3);"
    "    }"
    "  }"
    "  if (!last) return true;"
    "  last.data = last.data.substr(0, last.data.length - 1) + '...';"
    "  return false;"
    "})()";

} // namespace

QLabelDotDotDot::QLabelDotDotDot(QWidget *parent, Qt::WindowFlags flags)
    : QLabel(parent, flags)
{
}

QSize QLabelDotDotDot::minimumSizeHint() const
{
    QSize hint = QLabel::minimumSizeHint();
    hint.setWidth(1);
    return hint;
}

void QLabelDotDotDot::setText(const QString &text)
{
    full = text;
    if (!shown)
        return;
    QLabel::setText(text);
    // An empty text has nothing to cut: it must not turn into "...".
    const int width = this->width();
    if (text.isEmpty() || sizeHint().width() <= width)
        return;
    if (textFormat() == Qt::PlainText)
        cutPlainText(width);
    else
        cutRichText(width);
}

void QLabelDotDotDot::cutPlainText(int width)
{
    QString text = full;
    do {
        text.chop(1);
        QLabel::setText(text + QStringLiteral("..."));
    } while (!text.isEmpty() && sizeHint().width() > width);
}

void QLabelDotDotDot::cutRichText(int width)
{
    // The text is only laid out, never fetched from or run against anything
    // outside: the page reaches nothing and runs only the cutting script.
    QWebPage page;
    isolateWebPage(&page, QStringList(), QStringList());
    switchOffPageScripts(&page);
    QWebFrame *frame = page.mainFrame();
    frame->setHtml(full, QUrl());
    removeDocumentScripts(frame);
    bool done = false;
    do {
        done = runOwnScript(&page, QString::fromLatin1(elideLastTextScript)).toBool();
        QLabel::setText(frame->toHtml());
    } while (!done && sizeHint().width() > width);
}

void QLabelDotDotDot::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!full.isEmpty())
        setText(full);
}

void QLabelDotDotDot::showEvent(QShowEvent *event)
{
    if (!shown) {
        shown = true;
        if (!full.isEmpty())
            setText(full);
    }
    QLabel::showEvent(event);
}

} // namespace vq
