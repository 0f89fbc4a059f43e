#ifndef VQ_FILLPAGECOMBOBOX_H
#define VQ_FILLPAGECOMBOBOX_H

#include <QList>

class QComboBox;

namespace vq {

// Appends one entry per page of the open title that is not hidden, in page
// order, labelled as the title numbers it; the page ids in entry order.
// Nothing is appended without an open title.
QList<int> fillPageComboBox(QComboBox *box);

} // namespace vq

#endif
