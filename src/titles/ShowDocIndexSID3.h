#ifndef VQ_SHOWDOCINDEXSID3_H
#define VQ_SHOWDOCINDEXSID3_H

#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace vq {

class CommonDocIndexData;

// Column 5 of the teacher table: the title's running download, with its
// item counter, its pause or play button (remembered for hit tests) and its
// progress bar.
class ShowDocIndexSID3 : public QStyledItemDelegate
{
public:
    explicit ShowDocIndexSID3(QList<CommonDocIndexData *> *records);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The framed play and pause buttons, made once and kept for the process.
    static const QPixmap &playIcon();
    static const QPixmap &pauseIcon();

private:
    QList<CommonDocIndexData *> *records;
};

} // namespace vq

#endif
