#ifndef VQ_SHOWWORDSLISTMODEL_H
#define VQ_SHOWWORDSLISTMODEL_H

#include <QAbstractItemModel>
#include <QFont>

namespace vq {

class ShowWordsList;

// The word table of the word list: always 100 rows (one page) by 7 columns;
// column 0 and 6 hold the dialog's row buttons, 1 the word, 2 the frequency,
// 3 to 5 the corpus shares.
class ShowWordsListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    ShowWordsListModel(ShowWordsList *dialog, const QFont &font);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void refreshAll();

    // A share in billionths as a percentage with two decimals, "1.23%".
    static QString percentText(qint64 share);

private:
    ShowWordsList *dialog;
    QFont font;
};

} // namespace vq

#endif
