#ifndef VQ_TMPL15DIALOGSID_H
#define VQ_TMPL15DIALOGSID_H

#include <QImage>
#include <QStyledItemDelegate>

namespace vq {

// A move cell of the number-line answers: the glyph alone, centred, not on
// the row it cannot move from.
class Tmpl15DialogSID : public QStyledItemDelegate
{
    Q_OBJECT
public:
    Tmpl15DialogSID(bool up, const int *rowsUsed, const QImage &glyph, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool up;
    const int *rowsUsed;
    QImage glyph;
};

} // namespace vq

#endif
