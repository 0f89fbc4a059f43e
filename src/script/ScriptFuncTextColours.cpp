// The page-script call that colours the background of a text item as shown.
#include "script/ScriptFunc.h"

#include "items/TextItem.h"
#include "net/IsolatedWebPage.h"
#include "scene/FreeHandScene.h"
#include "scene/ShownPage.h"
#include "titledb/FileItem.h"
#include "titledb/VarnelFile.h"

#include <QColor>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <memory>

namespace vq {

namespace {

// The HTML with the background of its first "div" in the colour; edited in
// a hidden page that runs nothing and loads nothing.
QString htmlWithFirstDivColour(const QString &html, const QColor &colour)
{
    auto page = std::make_unique<QWebPage>();
    isolateWebPage(page.get());
    switchOffPageScripts(page.get());
    page->settings()->setAttribute(QWebSettings::AutoLoadImages, false);
    page->settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    QWebFrame *frame = page->mainFrame();
    frame->setHtml(html, QUrl());
    QWebElement div = frame->findFirstElement(QStringLiteral("div"));
    if (!div.isNull())
        div.setStyleProperty(QStringLiteral("background-color"), colour.name());
    return frame->toHtml();
}

} // namespace

void ScriptFunc::setTextBgCol(int itemId, const QString &color)
{
    const FileItem row = VarnelFile::getItem(itemId);
    if (row.id != itemId || VarnelFile::getItemType(itemId) != QLatin1String("text"))
        return;
    QColor colour;
    colour.setNamedColor(color);
    if (!colour.isValid())
        return;
    FreeHandScene *scene = shownpage::scene();
    auto *text = scene ? dynamic_cast<TextItem *>(scene->getFileItemById(itemId)) : nullptr;
    if (!text)
        return;
    // Only what is shown changes: every call starts again from the stored
    // text, so the last call wins.
    TextItem::setHtmlMath(text, htmlWithFirstDivColour(row.src, colour), QUrl());
    // The picture kept of the former text must not be shown again.
    text->snapshot.reset();
    text->update();
}

} // namespace vq
