#ifndef VQ_CLIPBOARDTEXT_H
#define VQ_CLIPBOARDTEXT_H

#include <QList>
#include <QString>

namespace vq {

class FileItem;

// The clipboard text of copied page items: the path of the title file they
// come from on the first line, then one line per item, "id:type", in
// ascending order of id. The rows are given as they are (nothing is read
// here); rows with the same id are written once.
QString clipboardItemsText(const QString &titleFileName, const QList<const FileItem *> &rows);

// Reads an id written by this program: a positive whole number in decimal
// digits, in int range, without sign, blanks or leading zeros. False, and
// id left alone, for anything else.
bool parseStrictId(const QString &text, int *id);

// The item ids of a clipboard text for the open title whose file is
// titleFileName. The text is outside input (another program or another
// title may have put it there), so it is read strictly: its first line must
// be exactly that path (letter case counts; an empty path never matches),
// otherwise nothing is taken. Every further line "id:rest" with an id that
// parseStrictId takes gives that id, once, in the order of the lines; every
// other line is skipped. A line may end with "\r". No path in the text is
// ever opened or looked at beyond the comparison.
QList<int> parseClipboardItemIds(const QString &text, const QString &titleFileName);

// The title file named on the first line of a text that has the form of
// copied page items (that path, then at least one line parseClipboardItemIds
// would take); empty for any other text. The path is only read as text.
QString clipboardItemsSource(const QString &text);

// parseClipboardItemIds for the title open now (empty while none is open).
QList<int> clipboardItemIdsForOpenTitle(const QString &text);

} // namespace vq

#endif
