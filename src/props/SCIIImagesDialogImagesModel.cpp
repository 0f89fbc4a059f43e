/*
 * Serves a view from a picture list it points to but does not own. The row count is read from that
 * list at each call, so after the list changes length announceLayoutChange() has to be called
 * before the view can follow. Cells answer with an empty variant.
 */
#include "props/SCIIImagesDialogImagesModel.h"

namespace vq {

SCIIImagesDialogImagesModel::SCIIImagesDialogImagesModel(QStringList *images_, QObject *parent)
    : QAbstractTableModel(parent), images(images_)
{
}

int SCIIImagesDialogImagesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent would be a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : images->size();
}

int SCIIImagesDialogImagesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant SCIIImagesDialogImagesModel::data(const QModelIndex &, int) const
{
    return QVariant();
}

QVariant SCIIImagesDialogImagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 2:
        return tr("Správně");
    case 3:
        return tr("Zdroj");
    case 0:
    case 1:
    case 4:
    case 5:
    case 6:
        return QString();
    default:
        return section;
    }
}

void SCIIImagesDialogImagesModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

} // namespace vq

#include "moc_SCIIImagesDialogImagesModel.cpp"
