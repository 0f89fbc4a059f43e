#ifndef VQ_SCIIIMAGESDIALOGIMAGESMODEL_H
#define VQ_SCIIIMAGESDIALOGIMAGESMODEL_H

#include <QAbstractTableModel>
#include <QStringList>

namespace vq {

// The rows of the picture list dialog: one per picture, seven columns, every
// cell shown by a widget; only the header has texts.
class SCIIImagesDialogImagesModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    SCIIImagesDialogImagesModel(QStringList *images, QObject *parent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The list changed its length: the view follows.
    void announceLayoutChange();

private:
    QStringList *images;
};

} // namespace vq

#endif
