#ifndef VQ_SYMBOLSELECTITEM_H
#define VQ_SYMBOLSELECTITEM_H

#include <QListWidgetItem>

namespace vq {

// A row of the symbol list: a page item offered as a symbol, checkable,
// ticked when it is a correct symbol of the field shown.
class SymbolSelectItem : public QListWidgetItem
{
public:
    SymbolSelectItem(const QString &text, int itemId);
    ~SymbolSelectItem() override;

    int itemId;
};

} // namespace vq

#endif
