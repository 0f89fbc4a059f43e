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
public:
    explicit ShowListModel(QObject *parent = nullptr) : QAbstractItemModel(parent) {}

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;

    // The chapter id of a display row, -1 for none; only for a chapter is
    // depth written (0 for a child of the root chapter).
    virtual int rowChapter(int &depth, int row) const = 0;
    // The label shows the row's chapter description, indented by 4 pixels a
    // level plus 3; a row without a chapter gets an empty label without
    // indent. The other margins stay.
    void showRowChapter(QLabel *label, int row) const;
    void emitLayoutChanged();
};

} // namespace vq

#endif
