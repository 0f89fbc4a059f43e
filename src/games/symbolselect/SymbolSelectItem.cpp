/*
 * Sets up a symbol row that keeps its page item's id and starts out checkable but unticked.
 */
#include "games/symbolselect/SymbolSelectItem.h"

namespace vq {

SymbolSelectItem::SymbolSelectItem(const QString &text, int itemId)
    : QListWidgetItem(text, nullptr, QListWidgetItem::Type), itemId(itemId)
{
    setFlags(flags() | Qt::ItemIsUserCheckable);
    setCheckState(Qt::Unchecked);
}

SymbolSelectItem::~SymbolSelectItem() = default;

} // namespace vq
