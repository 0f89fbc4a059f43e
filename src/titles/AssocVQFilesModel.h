#ifndef VQ_ASSOCVQFILESMODEL_H
#define VQ_ASSOCVQFILESMODEL_H

#include <QAbstractItemModel>
#include <QStringList>
#include <QVector>

namespace vq {

// The table of the workbooks dialog: row 2k is workbook k, row 2k + 1 the gap
// below it; columns icon, information, issue date.
class AssocVQFilesModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit AssocVQFilesModel(const QStringList &names);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    int infoCount() const;
    void appendInfo(int status, const QString &issued);
    // -1: every icon cell.
    void iconChanged(int entry);
    // The workbook's file, empty when its name leads to no title file inside
    // the documents folders.
    QString workbookPath(int entry);
    int entryCount() const;

private:
    struct ReadResult
    {
        int status;
        QString issued;
    };
    QStringList names;
    QVector<ReadResult> results;
    QStringList resolved;
    QVector<bool> resolvedDone;
};

} // namespace vq

#endif
