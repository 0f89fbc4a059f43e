#ifndef VQ_IMPORTXMLCORRECTIONMODEL_H
#define VQ_IMPORTXMLCORRECTIONMODEL_H

#include "interchange/ImportXMLCorrectionItem.h"

#include <QAbstractItemModel>

namespace vq {

// The repairs of an XML file as a flat table: per correction one row with
// the file's byte, one with its replacement (editable) and a separator row
// between two corrections. The list is not owned; edits go into its items.
class ImportXMLCorrectionModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ImportXMLCorrectionModel(ImportXMLCorrectionList *items, QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    static bool isSeparatorRow(int row) { return row % 3 == 2; }

private:
    ImportXMLCorrectionList *items;
};

} // namespace vq

#endif
