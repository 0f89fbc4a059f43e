/*
 * Decides who gets a key press while a page item has the focus. focusItemKeepsKey() first asks
 * itemEditsText() what kind of item it is, then sorts the key into plain keys, editing shortcuts
 * and the rest. A null item edits nothing and keeps no key.
 */
#include "scene/FocusItemKeys.h"

#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

namespace vq {

bool itemEditsText(const QGraphicsItem *item)
{
    if (!item)
        return false;
    // Null for items that are no QGraphicsObject; both qobject_casts then give null too and the
    // item flag at the end decides.
    const QGraphicsObject *object = item->toGraphicsObject();
    if (const auto *text = qobject_cast<const QGraphicsTextItem *>(object))
        return text->textInteractionFlags() & Qt::TextEditable;
    if (const auto *proxy = qobject_cast<const QGraphicsProxyWidget *>(object)) {
        const QWidget *inner = proxy->widget();
        if (!inner)
            return false;
        // focusWidget() names the child that has or last had the focus inside the widget; without
        // one the widget itself is tested.
        const QWidget *focused = inner->focusWidget() ? inner->focusWidget() : inner;
        // Line edits, text edits and spin boxes take typed text; buttons and
        // game boards do not.
        return focused->testAttribute(Qt::WA_InputMethodEnabled);
    }
    // A web view sets this while one of its fields has the focus.
    return item->flags() & QGraphicsItem::ItemAcceptsInputMethod;
}

namespace {

// The shortcuts a text field acts on itself.
bool focusKeysIsEditingShortcut(const QKeyEvent *key)
{
    static const QKeySequence::StandardKey editing[] = {
        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Paste,
        QKeySequence::SelectAll, QKeySequence::Deselect, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
        QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord, QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument, QKeySequence::SelectStartOfDocument, QKeySequence::SelectEndOfDocument};
    for (QKeySequence::StandardKey standard : editing) {
        // matches() compares with the key bindings of the running platform, so the combinations
        // accepted differ between systems.
        if (key->matches(standard))
            return true;
    }
    return false;
}

bool focusKeysIsPlainKey(const QKeyEvent *key)
{
    const int code = key->key();
    // Tested before the modifiers, so F5 without any modifier is still not plain.
    if (code >= Qt::Key_F1 && code <= Qt::Key_F35)
        return false;
    // Shift is left out of the mask: Shift+A is typing and counts as plain.
    return !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool focusItemKeepsKey(const QGraphicsItem *item, const QKeyEvent *key)
{
    if (!item)
        return false;
    // Ctrl+C is not plain but matches Copy, so the text keeps it; Ctrl+S fails both tests and goes
    // to the program.
    if (itemEditsText(item))
        return focusKeysIsPlainKey(key) || focusKeysIsEditingShortcut(key);
    const int code = key->key();
    if (code == Qt::Key_PageUp || code == Qt::Key_PageDown)
        return false;
    return focusKeysIsPlainKey(key);
}

} // namespace vq
