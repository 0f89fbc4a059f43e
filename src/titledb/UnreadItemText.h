#ifndef VQ_UNREADITEMTEXT_H
#define VQ_UNREADITEMTEXT_H

#include <QCoreApplication>
#include <QList>
#include <QString>

class QSqlDatabase;

namespace vq {

// The text (src) of an item row longer than the program reads
// (maxItemTextBytes): a title written by another program may hold one. The
// readers leave it out and mark the row (FileItem::srcUnread); nothing may
// then write the row's text, since what it would write was made from a text
// it never saw. These are the words every refusing path tells the user.
class UnreadItemText
{
    Q_DECLARE_TR_FUNCTIONS(vq::UnreadItemText)

public:
    // True when the stored src of the items row of that id is longer than
    // the program reads. Only the row's header is read, never the text.
    static bool isStored(const QSqlDatabase &db, int itemId);

    // The title of the messages below.
    static QString title();
    // A change of the one item's text refused.
    static QString refusal(int itemId);
    // The items a change of many passed over, each once, in their order.
    static QString leftAsTheyWere(const QList<int> &itemIds);
    // A copy of the one item's text to the clipboard refused.
    static QString notCopied(int itemId);
};

} // namespace vq

#endif
