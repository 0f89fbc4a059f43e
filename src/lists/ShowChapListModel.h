#ifndef VQ_SHOWCHAPLISTMODEL_H
#define VQ_SHOWCHAPLISTMODEL_H

#include "lists/ChapterTree.h"
#include "lists/ShowListModel.h"

#include <QFont>

namespace vq {

// The chapter list's table: the name (a label over column 0), the printed
// number of the chapter's first page, and a button over column 2.
class ShowChapListModel : public ShowListModel
{
    Q_OBJECT

public:
    ShowChapListModel(const QList<ChapterRow> *rows, const QFont &font, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int rowChapter(int &depth, int row) const override;

private:
    const QList<ChapterRow> *rows;
    QFont font;
};

} // namespace vq

#endif
