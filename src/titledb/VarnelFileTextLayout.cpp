// The positioned words of text items: their HTML laid out in a hidden web
// page at the item's width, every word lifted out as an absolutely placed copy.

#include "titledb/VarnelFile.h"

#include "app/ApplicationEnd.h"
#include "net/DocumentScripts.h"
#include "net/IsolatedWebPage.h"
#include "net/PageHtmlLoad.h"
#include "script/ScriptQuote.h"
#include "util/XmlNesting.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSize>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <functional>

#include <memory>

namespace vq {

namespace {

const char textLayoutScriptPath[] = ":/script/resources/script/pos_words.js";
// Pictures and style sheets of the text come from the title folder; one that
// never answers must not hold the program up for long.
const int textLayoutLoadMs = 10000;
// Each word becomes a copy of some two hundred characters, and the engine
// lays a long paragraph of them out in seconds and some hundred megabytes: a
// text longer than this is shown as it flows instead.
const int textLayoutMaxChars = 128 * 1024;

QString textLayoutScript(int width)
{
    QFile file(QString::fromLatin1(textLayoutScriptPath));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    file.close();
    const int zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromUtf8(bytes) + QStringLiteral("\npos_words(%1);0").arg(width);
}

// One hidden page serves the layouts one after another: making a web page
// costs more than laying out a short text. It is made again when the open
// title's folder changes, since its requests are confined to that folder.
QPointer<QWebPage> textLayoutSharedPage;
QStringList textLayoutSharedFolders;
// A layout waits for its loads in an event loop; one that starts from there
// gets a page of its own.
bool textLayoutSharedPageBusy = false;

QWebPage *textLayoutNewPage(const QStringList &folders)
{
    auto *page = new QWebPage;
    isolateWebPage(page, folders);
    switchOffPageScripts(page);
    return page;
}

void textLayoutDropSharedPage()
{
    delete textLayoutSharedPage.data();
}

QWebPage *textLayoutPageFor(const QStringList &folders)
{
    if (textLayoutSharedPage && textLayoutSharedFolders == folders) {
        // A load given up at its time limit must not finish into this one.
        textLayoutSharedPage->triggerAction(QWebPage::Stop);
        return textLayoutSharedPage;
    }
    textLayoutDropSharedPage();
    textLayoutSharedPage = textLayoutNewPage(folders);
    textLayoutSharedFolders = folders;
    // Web pages go before the application does.
    applicationend::add(textLayoutDropSharedPage);
    return textLayoutSharedPage;
}

} // namespace

int VarnelFile::src2LayoutCount = 0;

QString VarnelFile::getSrc2(int width, const QString &html)
{
    return getSrc2(width, html, std::function<void(QWebPage *)>(), nullptr);
}

QString VarnelFile::getSrc2(int width, const QString &html, const std::function<void(QWebPage *)> &change,
                            QString *changed)
{
    // Markup nested deeper than any editor writes would hold the web engine
    // for minutes: such a text keeps no positioned form, nor does a very
    // long one.
    if (html.size() > textLayoutMaxChars || !htmlNestingWithinLimit(html))
        return QString(QLatin1String(""));
    ++src2LayoutCount;
    // Only files of the open title's own folder may be read by the text.
    QStringList folders;
    if (openTitle && !openTitle->fileName().isEmpty())
        folders.append(QFileInfo(openTitle->fileName()).absolutePath());
    std::unique_ptr<QWebPage> ownPage;
    QWebPage *shared = nullptr;
    if (textLayoutSharedPageBusy)
        ownPage.reset(textLayoutNewPage(folders));
    else
        shared = textLayoutPageFor(folders);
    QWebPage &page = shared ? *shared : *ownPage;
    QScopedValueRollback<bool> busy(textLayoutSharedPageBusy, textLayoutSharedPageBusy || shared);
    page.setPreferredContentsSize(QSize(width, 1));
    QWebFrame *frame = page.mainFrame();
    // The markup's pictures and style sheets are waited for, since they move
    // the words; what the markup brings to run is taken out, after a change
    // that keeps it in the text it gives back.
    loadHtmlAndWait(page, html, textLayoutLoadMs);
    if (change) {
        change(&page);
        *changed = frame->toHtml();
    }
    removeDocumentScripts(frame);
    // Formulas are never positioned.
    if (runOwnScript(&page, QStringLiteral("document.getElementsByTagName('math').length")).toInt() >= 1)
        return QString(QLatin1String(""));

    // The title's styles go in as the head's last element, where the words
    // are laid out with them and whence they are taken out again: the text
    // is loaded once.
    runOwnScript(&page, QStringLiteral("var node = document.createElement('style');"
                                       "node.appendChild(document.createTextNode(%1));"
                                       "document.getElementsByTagName('head')[0].appendChild(node);0")
                            .arg(jsQuote(openTitle ? openTitle->styles() : QString())));

    const QString script = textLayoutScript(width);
    if (script.isNull())
        return QString(QLatin1String(""));
    runOwnScript(&page, script);
    runOwnScript(&page, QStringLiteral("var node = document.getElementsByTagName('head')[0]; "
                                       "node.removeChild(node.lastChild);0"));
    return frame->toHtml();
}

void VarnelFile::clearItemSrc2(int id)
{
    updateItemColumns(id, QStringLiteral("src2 = NULL"), {}, nullptr, ItemMark::AfterWithPage);
}

} // namespace vq
