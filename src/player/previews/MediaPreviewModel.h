#ifndef VQ_MEDIAPREVIEWMODEL_H
#define VQ_MEDIAPREVIEWMODEL_H

#include <QAbstractItemModel>
#include <QList>

class QAbstractItemView;

namespace vq {

class EditableWidget;
class MainWindow;
class MediaPreviewData;

// The media list as a table: each entry over three rows (spacer, thumbnail,
// caption) in the middle one of three columns, with a final spacer row. The
// captions are editable for their owners; dragged entries travel in the
// program's own object format.
class MediaPreviewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    MediaPreviewModel(QList<MediaPreviewData *> *entries, QAbstractItemView *view);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;

    void updateNameWidget(int i);
    bool cancelNameEditing();
    EditableWidget *nameWidget(int i) const;

public slots:
    void slot_textChanged(const QString &text);
    void slot_editingFinished();

private:
    QList<MediaPreviewData *> *entries = nullptr;
    QAbstractItemView *view = nullptr;
    MainWindow *mainWindow = nullptr;
};

} // namespace vq

#endif
