#ifndef VQ_SHOWEXCLISTNAMELABEL_H
#define VQ_SHOWEXCLISTNAMELABEL_H

#include <QLabel>

namespace vq {

// The name cell of the list dialogs: rich text in the list font, lying over
// its table cell without taking its clicks.
class ShowExcListNameLabel : public QLabel
{
public:
    explicit ShowExcListNameLabel(const QFont &font, QWidget *parent = nullptr);
};

} // namespace vq

#endif
