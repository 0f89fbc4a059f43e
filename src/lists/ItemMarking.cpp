/*
 * Brings a page item to the user's attention and later restores its normal look. Marking takes the
 * old mark off or changes the page, finds or builds the item, raises it, and then highlights or
 * replaces the searched text before framing it. The caller keeps the id of the marked item and the
 * recreate flag between calls, and hands them back for unmarking. Items are looked up afresh by id
 * each time, because unmarking may delete or rebuild them.
 */
#include "lists/ItemMarking.h"

#include "items/GraphicsFileItem.h"
#include "items/NoteItem.h"
#include "items/TextItem.h"
#include "lists/ButtonSelectJavaScriptObject.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"
#include "titledb/UnreadItemText.h"
#include "titledb/VarnelFile.h"
#include "app/Prompts.h"

#include <QCoreApplication>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QUrl>

namespace vq {

namespace {

const int markedZValue = 1000;

GraphicsFileItem *markingPageItem(MainWindow *window, int itemId)
{
    const QList<GraphicsFileItem *> items = window->pageFileItems();
    for (GraphicsFileItem *item : items) {
        if (item->id == itemId)
            return item;
    }
    return nullptr;
}

// Used when the page scene lacks the item, such as a hidden one. Null means that there is no scene
// or title, no row of that id, or that the built object is not a GraphicsFileItem.
GraphicsFileItem *markingBuildItem(MainWindow *window, int itemId)
{
    FreeHandScene *scene = window->pageScene();
    if (!scene || !openTitle)
        return nullptr;
    const FileItem row = VarnelFile::getItem(itemId);
    if (row.id != itemId)
        return nullptr;
    QGraphicsItem *built = openTitle->createSceneItem(scene, row);
    auto *item = dynamic_cast<GraphicsFileItem *>(built);
    // An object of another kind would stay on the scene with nobody to take it off, so it is
    // deleted here.
    if (built && !item)
        delete built;
    return item;
}

// Asks for the replacement and replaces every occurrence; false when the
// question was cancelled.
bool markingReplace(GraphicsFileItem *item, bool home, QString &html, QWidget *parent,
                    ButtonSelectJavaScriptObject &object)
{
    // Nothing can be found in a text never read, nor written in its place.
    if (item->srcUnread) {
        prompts::warning(parent, UnreadItemText::title(), UnreadItemText::refusal(item->id));
        // True although nothing was replaced: false is kept for a cancelled question, and the
        // caller still frames the item in this case.
        return true;
    }
    bool ok = false;
    const QString answer = prompts::getText(
        parent, QCoreApplication::translate("QObject", "Náhrada"),
        object.filtrTextValue + QCoreApplication::translate("QObject", " změň na:"),
        QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return false;
    object.replaceNewTextValue = answer;
    object.replaceModeValue = 1;
    int occurrences = 0;
    const QString replaced = object.markHtml(html, &occurrences);
    // A text that does not occur leaves the title as it is: storing the
    // engine's serialisation would rewrite the markup for nothing.
    if (occurrences < 1)
        return true;
    html = replaced;
    if (openTitle)
        openTitle->setItemSrc(item->id, home, html);
    if (auto *text = dynamic_cast<TextItem *>(item))
        TextItem::setHtmlMath(text, html, QUrl());
    else if (auto *note = dynamic_cast<NoteItem *>(item))
        note->src = html;
    return true;
}

} // namespace

bool gotoAndMarkItem(int itemId, bool home, int pageId, QString &html, QLineEdit *searchField,
                     bool replace, QWidget *parent, int &markedId, bool &recreateOnUnmark)
{
    MainWindow *window = MainWindow::instance();
    if (!window)
        return false;
    // The old mark must go before the item is looked up. When the same item is marked twice with
    // recreateOnUnmark set, unmarking deletes it and builds another, and a pointer fetched earlier
    // would dangle. On a change of page the old mark is not taken off here.
    if (openTitle && pageId == openTitle->activePageId())
        unmarkItem(markedId, recreateOnUnmark);
    else if (!window->gotoPage(pageId))
        return false;
    // From here on a failure leaves the caller with no mark, so a later unmarkItem does nothing. A
    // failed gotoPage returns before this and leaves markedId as it was.
    markedId = -1;

    GraphicsFileItem *item = markingPageItem(window, itemId);
    if (!item)
        item = markingBuildItem(window, itemId);
    if (!item || !item->graphicsItem())
        return false;
    QGraphicsItem *drawn = item->graphicsItem();
    drawn->setZValue(markedZValue);
    drawn->setVisible(true);
    markedId = itemId;
    recreateOnUnmark = false;

    ButtonSelectJavaScriptObject object;
    bool framed = true;
    if (searchField && !searchField->text().isEmpty()) {
        object.filtrTextValue = searchField->text();
        if (replace) {
            // Only text and note items hold HTML; any other source (a file
            // name, an address) is not markup and is never rewritten.
            if (dynamic_cast<TextItem *>(item) || dynamic_cast<NoteItem *>(item))
                framed = markingReplace(item, home, html, parent, object);
        } else if (auto *text = dynamic_cast<TextItem *>(item)) {
            // Highlighting changes html and the displayed text but does not store them in the
            // title. The flag set below makes unmarkItem rebuild the item from its row, which
            // drops the highlight.
            object.replaceModeValue = 0;
            html = object.markHtml(html);
            TextItem::setHtmlMath(text, html, QUrl());
            recreateOnUnmark = true;
        }
    }
    // A cancelled replacement skips just the frame; the item stays raised and marked, and the
    // result is still true.
    if (framed)
        item->showOverstrikeFrame(5, true);
    return true;
}

void unmarkItem(int itemId, bool recreate)
{
    if (itemId == -1)
        return;
    MainWindow *window = MainWindow::instance();
    if (!window)
        return;
    GraphicsFileItem *item = markingPageItem(window, itemId);
    if (!item)
        return;
    const FileItem row = VarnelFile::getItem(itemId);
    const bool rowFound = row.id == itemId;
    // An item without a row, or one whose row is hidden, was on show just for the mark, so it
    // leaves the scene instead of being restored.
    if (!rowFound || !row.visible) {
        delete item->graphicsItem();
        return;
    }
    // The row was read before the deletion, and item is not used after it; the new object is built
    // from the row alone.
    if (recreate) {
        FreeHandScene *scene = window->pageScene();
        delete item->graphicsItem();
        if (scene && openTitle)
            openTitle->createSceneItem(scene, row);
        return;
    }
    item->removeOverstrikeFrame();
    if (QGraphicsItem *drawn = item->graphicsItem())
        drawn->setZValue(row.layer);
}

int itemIdOf(const QGraphicsItem *item)
{
    // The cast of a null pointer gives null, so null also ends as -1, the value unmarkItem takes
    // as no mark.
    const auto *fileItem = dynamic_cast<const GraphicsFileItem *>(item);
    return fileItem ? fileItem->id : -1;
}

} // namespace vq
