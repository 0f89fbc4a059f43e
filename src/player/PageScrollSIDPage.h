#ifndef VQ_PAGESCROLLSIDPAGE_H
#define VQ_PAGESCROLLSIDPAGE_H

#include <QColor>
#include <QFont>
#include <QString>
#include <QStyledItemDelegate>

namespace vq {

// One page cell of a page strip: the page's number or sub-page text on a
// coloured box.
class PageScrollSIDPage : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit PageScrollSIDPage(const QFont &font, QObject *parent = nullptr);

    void setColor(const QColor &colour) { color = colour; }
    void setText(const QString &label) { text = label; }
    QColor cellColor() const { return color; }
    QString cellText() const { return text; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QFont font;
    QColor color = Qt::white;
    QString text;
};

} // namespace vq

#endif
