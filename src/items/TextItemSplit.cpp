// Cutting a text item into one new text item per word, laid out as a line of
// words from the middle of the page.
#include "items/TextItem.h"

#include "app/PrefStore.h"
#include "app/Prompts.h"
#include "dialogs/MessageBoxWithCheckBox.h"
#include "net/IsolatedWebPage.h"
#include "net/PageHtmlLoad.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "users/SessionUser.h"

#include <QGraphicsScene>
#include <QWebFrame>
#include <QWebPage>

#include <cmath>

namespace vq {

namespace {

// Keeps only the first word: the first non-blank text node shortened to its
// first word, or the first MATH element, with everything after it removed.
const char splitFirstWord[] =
    "function f(p){ var c=p.childNodes; for(var i=0;i<c.length;i++) {  var n=c[i];  if(n.nodeName=='#text') {"
    "   var w=n.data.replace(/^\\s*/,'');   if(w) {    while(n.nextSibling) p.removeChild(n.nextSibling);"
    "    n.data=w.replace(/\\s.*/,'');    return true;   }  } else if(n.nodeName.toUpperCase()=='MATH' || f(n)) {"
    "   while(n.nextSibling) p.removeChild(n.nextSibling);   return true;  } } return false;}f(document.body);";
// Removes blank text nodes and empty elements, repeatedly, bottom up.
const char splitClean[] =
    "function f(p){ var c=p.childNodes; var i=0; while(i<c.length) f(c[i++]); do {  c=p.childNodes;  i=c.length;"
    "  while((--i)>=0) {   var n=c[i];   if(n.nodeName=='#text') {    if(!n.data.replace(/^\\s*/,'')) {"
    "     p.removeChild(n);     break;    }   } else if(n.childNodes.length==0) {    p.removeChild(n);    break;"
    "   }  } } while(i>=0);}f(document.body);";
// Takes the first word, or the first MATH element, away.
const char splitRemove[] =
    "function f(p){ var c=p.childNodes; for(var i=0;i<c.length;i++) {  var n=c[i];"
    "  if(n.nodeName.toUpperCase()=='MATH') {   p.removeChild(n);   return true;  }  if(n.nodeName=='#text') {"
    "   var w=n.data.replace(/^\\s*/,'');   if(w) {    n.data=w.replace(/^\\S*/,'');    return true;   }  } else {"
    "   if(f(n)) return true;  } }}f(document.body);";

const QString lineBreakMarker = QStringLiteral("%placeholder%");

// Pictures or style sheets of the text are never fetched here, so a load
// ends at once; the limit only guards against a page that never reports.
const int splitLoadMs = 10000;

// The font size in points of a one-word document: the number just before its
// last "pt;" (the text between the two last "pt;", after its last blank);
// 0 when there is none.
int wordFontSize(const QString &html)
{
    const int last = html.lastIndexOf(QLatin1String("pt;"));
    if (last < 0)
        return 0;
    const int previous = last > 0 ? html.lastIndexOf(QLatin1String("pt;"), last - 1) : -1;
    const int from = previous < 0 ? 0 : previous + 3;
    QString part = html.mid(from, last - from);
    part = part.mid(part.lastIndexOf(QLatin1Char(' ')) + 1);
    bool ok = false;
    const int size = part.toInt(&ok, 10);
    return ok ? size : 0;
}

} // namespace

void TextItem::splitWords()
{
    // No word of a text never read can be told.
    if (srcUnread) {
        prompts::warning(prompts::dialogParent(), UnreadItemText::title(), UnreadItemText::refusal(id));
        return;
    }
    if (!prefs.flag(PrefFlag::suppressConfirmSplit2Words)) {
        bool dontAsk = false;
        const int answer = MessageBoxWithCheckBox::warning(
            dontAsk, tr("Toto potvrzení\u00AD už příště nezobrazovat"), prompts::dialogParent(), tr("Potvrzení"), tr("Opravdu rozdělit na slova?"),
            QMessageBox::Yes | QMessageBox::No);
        if (dontAsk)
            prefs.setFlag(PrefFlag::suppressConfirmSplit2Words, true);
        if (answer != QMessageBox::Yes)
            return;
    }
    if (!openTitle)
        return;
    QGraphicsScene *pageScene = scene();
    if (pageScene)
        pageScene->clearSelection();

    FileItem working(*this);
    working.createdBy = sessionuser::login();
    working.src2.clear();
    working.srcInTitle = false;
    const int middle = openTitle->activePageWidth() / 2;
    int left = middle;
    int top = 0;

    QString rest = textSrc();
    rest.replace(QLatin1String("<br>"), lineBreakMarker);
    int paragraphs = rest.count(QLatin1String("<div>"));

    // The text is worked on in a page of its own that fetches nothing; only
    // our own programs run in it, never what the text brings.
    QWebPage page;
    isolateWebPage(&page, QStringList(), {QStringLiteral("qrc")});
    switchOffPageScripts(&page);
    QWebFrame *frame = page.mainFrame();
    for (;;) {
        loadHtmlAndWait(page, rest, splitLoadMs);
        const int remaining = rest.count(QLatin1String("<div>"));
        if (!runOwnScript(&page, QString::fromLatin1(splitFirstWord)).toBool())
            break;
        runOwnScript(&page, QString::fromLatin1(splitClean));
        working.src = frame->toHtml();
        if (!working.src.contains(lineBreakMarker)) {
            const int fontSize = wordFontSize(working.src);
            if (paragraphs - remaining > 0) {
                top = int(top + (paragraphs - remaining) * 1.65 * fontSize);
                left = middle;
                paragraphs = remaining;
            }
            working.left = left;
            working.top = top;
            working.width = 1;
            {
                TextItem probe(pageView(), working);
                const QRectF box = probe.boundingRect();
                working.width = int(std::lround(box.width()));
                working.height = int(std::lround(box.height()));
            }
            working.id = openTitle->insertItem(working);
            // A refused row (the title told why) ends the split.
            if (working.id < 1)
                break;
            auto *word = new TextItem(pageView(), working);
            if (pageScene) {
                pageScene->addItem(word);
                word->setSelected(true);
            }
            left = left + working.width - fontSize / 2;
        }
        loadHtmlAndWait(page, rest, splitLoadMs);
        runOwnScript(&page, QString::fromLatin1(splitRemove));
        runOwnScript(&page, QString::fromLatin1(splitClean));
        const QString shorter = frame->toHtml();
        // A text the word could not be taken from would come round forever.
        if (shorter == rest)
            break;
        rest = shorter;
    }
}

} // namespace vq
