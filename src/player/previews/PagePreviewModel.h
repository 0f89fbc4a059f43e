#ifndef VQ_PAGEPREVIEWMODEL_H
#define VQ_PAGEPREVIEWMODEL_H

#include <QAbstractItemModel>
#include <QList>

namespace vq {

class PagePreviewSID;

// The page previews as a table of four columns (margin, frame, picture and
// caption, frame) and five rows a page (frame above, picture, frame below,
// caption, gap) below a top margin; a last hidden row keeps the current index.
class PagePreviewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    PagePreviewModel(const QList<PagePreviewSID *> *rows, const int *highlightPageId);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The caption below a page's thumbnail: its printed number or numbers,
    // then the sub texts of its sub-pages; empty for a page not in the title.
    static QString caption(int pageId);
    void announceLayout();
    void announceCell(int row, int column);
    void announceRange(int firstRow, int firstColumn, int lastRow, int lastColumn);

private:
    const QList<PagePreviewSID *> *rows = nullptr;
    const int *highlightPageId = nullptr;
};

} // namespace vq

#endif
