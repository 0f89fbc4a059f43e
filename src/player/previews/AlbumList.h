#ifndef VQ_ALBUMLIST_H
#define VQ_ALBUMLIST_H

#include <QHash>
#include <QWidget>

class QHBoxLayout;
class QModelIndex;
class QStyledItemDelegate;
class QVBoxLayout;

namespace vq {

class AlbumListData;
class AlbumListModel;
class AlbumListModelH;
class AlbumListTV;
class AlbumListTVH;
class AlbumListTVSID;
class MainWindow;
class SizeHintPushButton;

// The album tab's list of the title's photo albums: one row per album with
// its icon, its name and the numbers of the pages its icon lies on, sorted
// by first page, then name. A click opens the album in the tab, a drag
// carries the albums to a page, "Nové..." creates an album and "Smazat
// označené" deletes the user's own selected albums with their pictures.
class AlbumList : public QWidget
{
    Q_OBJECT

public:
    explicit AlbumList(QWidget *parent);
    ~AlbumList() override;

    // Notifications of the title, through the preview dock.
    void albumAdded(int albumId, const QString &name);
    void albumNameChanged(int albumId, const QString &name);
    void albumDeleted(int albumId);
    void itemAlbumChanged(int itemId, int albumId);
    void itemRemoved(int itemId);
    void dropMissingPages();
    void reset();
    void refresh();
    // The Delete action: false, doing nothing, while no own album is selected.
    bool deleteSelected();

    void resortKeepSelection();
    void focusList();
    // The header's separator drag: the name column's width when it starts,
    // and width moved between the name and page columns by dx from there.
    void saveNameWidth();
    void resizeNameColumn(int dx);

    AlbumListTV *tableView() const { return list; }
    AlbumListTVH *headerView() const { return header; }
    AlbumListModel *model() const { return listModel; }
    SizeHintPushButton *newButton() const { return butNew; }
    SizeHintPushButton *deleteButton() const { return butDel; }
    // The albums in display order; the record of an album id.
    QList<int> shownAlbumIds() const;
    const AlbumListData *album(int albumId) const { return albums.value(albumId, nullptr); }
    // The name label of the album at that display position.
    QString nameLabelText(int position) const;

public slots:
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);
    void slot_tableView_selectionChanged();
    void slot_butNew_clicked();
    void slot_butDel_clicked();
    void slot_vsbRangeChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void readAlbums();
    void resort();
    void rebuildArray();
    void updateNameLabels();
    QHash<int, bool> selectedAlbums() const;
    void restoreSelection(const QHash<int, bool> &selection);
    void clearSelection();
    int scrollValue() const;
    void setScrollValue(int value);

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *layoutButtons = nullptr;
    QHBoxLayout *layout1 = nullptr;
    QHBoxLayout *layout2 = nullptr;
    SizeHintPushButton *butNew = nullptr;
    SizeHintPushButton *butDel = nullptr;
    MainWindow *mainWindow = nullptr;
    AlbumListTVH *header = nullptr;
    AlbumListTV *list = nullptr;
    QHash<int, AlbumListData *> albums;
    AlbumListData **sorted = nullptr;
    int sortedCount = 0;
    AlbumListTVSID *iconDelegate = nullptr;
    QStyledItemDelegate *separatorDelegate = nullptr;
    AlbumListModelH *headerModel = nullptr;
    AlbumListModel *listModel = nullptr;
    int headerInset = 1;
    int iconWidth = 1;
    int pageColumnWidth = 60;
    bool shown = false;
    bool deleting = false;
    int savedNameWidth = 0;
};

} // namespace vq

#endif
