#ifndef VQ_FOCUSITEMKEYS_H
#define VQ_FOCUSITEMKEYS_H

class QGraphicsItem;
class QKeyEvent;

namespace vq {

// Whether the page item with the keyboard focus is a text being typed into:
// an editable text item, a line or text field inside a widget item, or a
// field of a web page that takes typed text.
bool itemEditsText(const QGraphicsItem *item);

// Whether the key belongs to the page item that has the keyboard focus
// rather than to the program. Plain keys (letters, arrows, Backspace,
// Delete, Enter, Escape) stay with any focused item. A text being typed
// into also keeps the page keys and its editing shortcuts (copy, paste,
// undo, select all, word moves). A game, a player or any other item passes
// the page keys on. The function keys and the other keys with Ctrl, Alt or
// Meta go to the program, so that its shortcuts (Ctrl+S) work over every
// item.
bool focusItemKeepsKey(const QGraphicsItem *item, const QKeyEvent *key);

} // namespace vq

#endif
