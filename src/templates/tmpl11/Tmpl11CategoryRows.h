#ifndef VQ_TMPL11CATEGORYROWS_H
#define VQ_TMPL11CATEGORYROWS_H

#include "templates/tmpl11/Tmpl11Category.h"

#include <QList>

class QLineEdit;
class QWidget;

namespace vq {

struct FileSelectValue;

// The categories typed into the title page's rows (the configurator's and
// the wizard's): tmpl11MaxCategories rows of a name, a font size and a card
// picture; rows without a name are passed over. Empty, after a message on
// parent, when a font size is not a whole number above 0, fewer than two
// rows are named or a name stands in two rows.
QList<Tmpl11Category> tmpl11CategoriesOfRows(QWidget *parent, QLineEdit *const names[], QLineEdit *const sizes[],
                                             const FileSelectValue cards[]);

} // namespace vq

#endif
