#ifndef VQ_SHOWEXCLISTMODELH_H
#define VQ_SHOWEXCLISTMODELH_H

#include <QBrush>
#include <QAbstractItemModel>
#include <QFont>
#include <QStringList>

namespace vq {

// The model of the exercise list's header strip: row 0 holds the filter
// widgets, row 1 the column titles over data column k at column 2k + 1 and
// a thin grey separator at the even columns.
class ShowExcListModelH : public QAbstractItemModel
{
public:
    ShowExcListModelH(const QFont &plainFont, const QFont &underlinedFont, const QStringList &titles,
                      QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The brush behind the strip; the view sets it from its palette.
    QBrush background;

private:
    QFont plainFont;
    QFont underlinedFont;
    QStringList titles;
};

} // namespace vq

#endif
