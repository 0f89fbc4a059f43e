#ifndef VQ_PHOTODBSEARCHDIALOGMODEL_H
#define VQ_PHOTODBSEARCHDIALOGMODEL_H

#include <QAbstractItemModel>
#include <QFont>
#include <QList>

namespace vq {

class PhotodbSearchDialogData;

// The image bank's result table: 100 rows a page over the dialog's sorted
// records, the row r showing record rowOffset + r; columns 1 to 5 path,
// name, creation and change time, type word; 0 and 6 to 8 hold the preview
// and the buttons the dialog puts there.
class PhotodbSearchDialogModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    static constexpr int pageRows = 100;

    explicit PhotodbSearchDialogModel(const QFont &font);
    ~PhotodbSearchDialogModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The records in display order (not owned; the list lives in the
    // dialog); rowOffset starts again at 0.
    void setRecords(const QList<PhotodbSearchDialogData *> *records);
    // Tells the views that the texts of the page changed.
    void refreshPage();

    int rowOffset = 0;
    QFont font;

private:
    const PhotodbSearchDialogData *recordAt(int row) const;

    const QList<PhotodbSearchDialogData *> *records = nullptr;
};

} // namespace vq

#endif
