#ifndef VQ_SHOWLISTMODEL_H
#define VQ_SHOWLISTMODEL_H

#include <QAbstractItemModel>

class QLabel;

namespace vq {

// Base of the table models of the content lists: flat indexes without
// internal data, and the chapter of a display row, which fills the rows'
// chapter labels.
class ShowListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ShowListModel(QObject *parent = nullptr) : QAbstractItemModel(parent) {}

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;

    // The chapter id of a display row, -1 for none; writes the chapter's
    // depth.
    virtual int rowPage(int row, int &depth) const = 0;
    // The label shows the row's chapter name, indented by its depth; a row
    // without a chapter gets an empty label without indent.
    void setRowLabel(QLabel *label, int row) const;
    void emitLayoutChanged();
};

} // namespace vq

#endif
