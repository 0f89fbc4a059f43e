#ifndef VQ_TABORDERBYLAYOUT_H
#define VQ_TABORDERBYLAYOUT_H

class QWidget;

namespace vq {

// Sets the tab order of root's widgets in the order their layouts show
// them: grids row by row, forms label then field, other layouts in item
// order; widgets outside layouts follow in child order. first (may be null)
// is the widget the chain starts after. Returns the last widget of the chain.
QWidget *setTabOrderByLayout(QWidget *root, QWidget *first);

} // namespace vq

#endif
