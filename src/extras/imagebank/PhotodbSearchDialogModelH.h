#ifndef VQ_PHOTODBSEARCHDIALOGMODELH_H
#define VQ_PHOTODBSEARCHDIALOGMODELH_H

#include <QAbstractItemModel>
#include <QBrush>
#include <QFont>
#include <QStringList>

namespace vq {

// The header strip above the image bank's result table: one row of 21
// columns; column 2k + 1 holds the label of result column k, 2k + 2 is the
// gray one-pixel border after it, 19 fills the rest and 20 (hidden) holds
// the current index.
class PhotodbSearchDialogModelH : public QAbstractItemModel
{
    Q_OBJECT

public:
    // labels: "Náhled", "Cesta", "Název", "Vytvořen", "Změněn", "Typ".
    PhotodbSearchDialogModelH(const QBrush &background, const QFont &plainFont, const QFont &underlinedFont,
                              const QStringList &labels);
    ~PhotodbSearchDialogModelH() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QBrush background;
    QFont plainFont;
    QFont underlinedFont;
    QStringList labels;
};

} // namespace vq

#endif
