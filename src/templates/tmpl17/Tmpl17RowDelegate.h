#ifndef VQ_TMPL17ROWDELEGATE_H
#define VQ_TMPL17ROWDELEGATE_H

#include <QItemDelegate>

namespace vq {

// Draws the right-choice column of a gap's choices: only a check indicator,
// checked in the right row.
class Tmpl17RowDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit Tmpl17RowDelegate(QObject *parent = nullptr);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vq

#endif
