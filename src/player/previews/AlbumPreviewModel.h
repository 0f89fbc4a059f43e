#ifndef VQ_ALBUMPREVIEWMODEL_H
#define VQ_ALBUMPREVIEWMODEL_H

#include <QAbstractItemModel>
#include <QList>
#include <QString>

class QTableView;

namespace vq {

class AlbumPreviewData;
class EditableWidget;
class MainWindow;

// The members of the open album as rows of a three-column table: per entry
// a picture row and a label row between spacer rows, in the order of their
// index prefixes. The model holds no entries: it works on the album view's
// list and is told when that list changed.
class AlbumPreviewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    // selfEdit is set while the model writes to the title, so that the view
    // ignores the notifications of its own writes.
    AlbumPreviewModel(QList<AlbumPreviewData *> *entries, bool *selfEdit, QTableView *view);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    void updateRowHeight(int k);
    void updateRowHeights();
    void emitLayoutChanged();
    void pictureChanged(int row);
    void sortEntries();
    void refreshLabels();
    void updateLabel(int k);
    // Puts back every label being edited; true when there was one.
    bool cancelEditing();

    // The index before the first "#" of the entry's name (for a jump: the
    // name without its final "#"); false when the name has none.
    static bool indexKey(const AlbumPreviewData *entry, QString *key);
    // The page a jump entry leads to, -1 when none.
    static int jumpTargetPageId(const AlbumPreviewData *entry);
    static QString labelText(const AlbumPreviewData *entry);
    static QString editText(const AlbumPreviewData *entry);
    // The height of an entry's picture row in a column w pixels wide.
    static int pictureRowHeight(const AlbumPreviewData *entry, int w);

public slots:
    void slot_textChanged(const QString &text);
    void slot_editingFinished();

private:
    EditableWidget *labelWidget(int k) const;
    bool renameEntry(AlbumPreviewData *entry, const QString &text);

    QList<AlbumPreviewData *> *entries = nullptr;
    bool *selfEdit = nullptr;
    QTableView *view = nullptr;
    MainWindow *mainWindow = nullptr;
};

} // namespace vq

#endif
