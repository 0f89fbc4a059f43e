#ifndef VQ_SHOWEXCLISTMODEL_H
#define VQ_SHOWEXCLISTMODEL_H

#include "lists/ShowListModel.h"

#include <QFont>

namespace vq {

class ShowExcList;

// The exercise list's table model: 50 display rows of 12 columns over the
// rows of the list's current page. Only the id, the page and the author are
// texts; the other cells are widgets or painted by the type delegate.
class ShowExcListModel : public ShowListModel
{
public:
    static constexpr int displayRows = 50;
    static constexpr int columns = 12;

    ShowExcListModel(ShowExcList *list, const QFont &font);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int rowChapter(int &depth, int row) const override;

    // Every cell of the 50 rows changed.
    void announceAllChanged();
    // The page column of the 50 rows changed.
    void announcePageColumnChanged();

private:
    ShowExcList *list;
    QFont font;
};

} // namespace vq

#endif
