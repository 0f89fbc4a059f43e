#ifndef VQ_ITEMMARKING_H
#define VQ_ITEMMARKING_H

#include <QString>

class QGraphicsItem;
class QLineEdit;
class QWidget;

namespace vq {

// Shows the user a page item: goes to its page (or first unmarks the item
// marked there), builds the item on the scene when it is not there, lifts
// it to z 1000, shows it and puts a blinking frame around it. With a
// non-empty search field the text is highlighted in a text item, or, with
// replace, replaced in a text or note item after asking for the new text;
// html is the item's source, updated in place. The replacement is stored
// only when the text occurs. markedId and recreateOnUnmark are the caller's
// mark state, read and written.
bool gotoAndMarkItem(int itemId, bool home, int pageId, QString &html, QLineEdit *searchField,
                     bool replace, QWidget *parent, int &markedId, bool &recreateOnUnmark);

// Takes the mark off the item of that id on the page scene: a hidden item
// goes, with recreate the item is built anew from its row, otherwise its
// frame goes and its z value returns to its layer.
void unmarkItem(int itemId, bool recreate);

// The row id of a page item; -1 for null or an object without a row.
int itemIdOf(const QGraphicsItem *item);

} // namespace vq

#endif
