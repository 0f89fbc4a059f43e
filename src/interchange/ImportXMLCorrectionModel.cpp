#include "interchange/ImportXMLCorrectionModel.h"

#include <QBrush>
#include <QColor>

namespace vq {

namespace {

QString correctionModelBlankZeros(QByteArray bytes)
{
    bytes.replace('\0', ' ');
    return QString::fromLatin1(bytes);
}

} // namespace

ImportXMLCorrectionModel::ImportXMLCorrectionModel(ImportXMLCorrectionList *corrections, QObject *parent)
    : QAbstractItemModel(parent), items(corrections)
{
}

QModelIndex ImportXMLCorrectionModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ImportXMLCorrectionModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ImportXMLCorrectionModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !items)
        return 0;
    return qMax(3 * items->size() - 1, 0);
}

int ImportXMLCorrectionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ImportXMLCorrectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !items || isSeparatorRow(index.row()) || index.row() / 3 >= items->size())
        return QVariant();
    const ImportXMLCorrectionItem *item = items->at(index.row() / 3);
    const bool fileRow = index.row() % 3 == 0;
    const int column = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole) {
        if (column == 0)
            return fileRow ? QVariant(QStringLiteral("[%1]").arg(item->position())) : QVariant();
        if (column == 1) {
            if (!fileRow)
                return QString::fromUtf8(item->replacement);
            const unsigned char byte = static_cast<unsigned char>(item->character());
            const char *digits = "0123456789ABCDEF";
            return QStringLiteral("0x%1%2  %3 ")
                .arg(QLatin1Char(digits[byte >> 4]))
                .arg(QLatin1Char(digits[byte & 15]))
                .arg(QChar(byte));
        }
        if (column == 2)
            return correctionModelBlankZeros(fileRow ? item->fileContext() : item->replacedContext());
        return QVariant();
    }
    if (role == Qt::TextAlignmentRole) {
        if (column == 0)
            return int(Qt::AlignLeft | Qt::AlignTop);
        if (column == 1)
            return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (role == Qt::BackgroundRole) {
        if (column == 1)
            return QBrush(fileRow ? QColor(255, 220, 220) : QColor(150, 255, 150));
        if (column == 2 && fileRow)
            return QBrush(QColor(255, 220, 220));
    }
    return QVariant();
}

bool ImportXMLCorrectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.column() != 1 || index.row() % 3 != 1 || !items
        || index.row() / 3 >= items->size())
        return false;
    const QByteArray bytes = value.toString().toUtf8();
    for (char c : bytes) {
        if (isInvalidXmlByte(static_cast<unsigned char>(c)))
            return false;
    }
    items->at(index.row() / 3)->replacement = bytes;
    emit dataChanged(this->index(index.row(), 1), this->index(index.row(), 2));
    return true;
}

QVariant ImportXMLCorrectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 0:
        return tr("Pozice");
    case 1:
        return tr("Znak");
    case 2:
        return tr("S okolím");
    default:
        return QVariant();
    }
}

Qt::ItemFlags ImportXMLCorrectionModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || isSeparatorRow(index.row()))
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool replacementRow = index.row() % 3 == 1;
    if ((index.column() == 1 && replacementRow) || index.column() == 2)
        result |= Qt::ItemIsEditable;
    return result;
}

} // namespace vq

#include "moc_ImportXMLCorrectionModel.cpp"
