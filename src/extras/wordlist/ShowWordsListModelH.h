#ifndef VQ_SHOWWORDSLISTMODELH_H
#define VQ_SHOWWORDSLISTMODELH_H

#include <QAbstractItemModel>
#include <QFont>
#include <QStringList>

class QWidget;

namespace vq {

// The model of the word list's header strip: 2 rows by 17 columns, the
// labels in row 1 over the word columns, italic for a descending key.
class ShowWordsListModelH : public QAbstractItemModel
{
    Q_OBJECT

public:
    ShowWordsListModelH(QWidget *paletteSource, const int *sortOrder, const QFont &font, const QStringList &labels);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Whether the key of label j is descending in the order word.
    static bool isDescending(int sortOrder, int j);

private:
    QStringList labels;
    QWidget *paletteSource;
    const int *sortOrder;
    QFont plainFont;
    QFont italicFont;
};

} // namespace vq

#endif
