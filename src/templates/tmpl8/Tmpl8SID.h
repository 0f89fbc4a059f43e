#ifndef VQ_TMPL8SID_H
#define VQ_TMPL8SID_H

#include <QImage>
#include <QList>
#include <QStyledItemDelegate>

namespace vq {

class Tmpl8Row;

// The arrow cells of the template-8 tables: the up arrow (no row list) shows
// on every row but the first, the down arrow on every row but the last.
class Tmpl8SID : public QStyledItemDelegate
{
    Q_OBJECT
public:
    Tmpl8SID(const QList<Tmpl8Row *> *rows, const QImage &arrow);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QList<Tmpl8Row *> *rows = nullptr;
    QImage arrow;
};

// The green plus in a white rounded square of the add buttons.
QPixmap addButtonPixmap(int width, int height);

} // namespace vq

#endif
