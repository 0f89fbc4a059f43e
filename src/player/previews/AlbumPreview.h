#ifndef VQ_ALBUMPREVIEW_H
#define VQ_ALBUMPREVIEW_H

#include <QList>
#include <QWidget>

class QLabel;
class QModelIndex;
class QPushButton;
class QTableView;

namespace vq {

class AlbumPreviewData;
class AlbumPreviewModel;

// The members of one photo album in the album tab: pictures with their
// captions in the order of their index prefixes; a click starts the slide
// show at the member, Back returns to the album list.
class AlbumPreview : public QWidget
{
    Q_OBJECT

public:
    explicit AlbumPreview(QWidget *parent);
    ~AlbumPreview() override;

    void setAlbum(int albumId);
    int albumId() const { return shownAlbum; }
    void setAlbumTitle(const QString &title);
    QString albumTitle() const;
    const QList<AlbumPreviewData *> &entries() const { return list; }
    AlbumPreviewModel *model() const { return albumModel; }
    QTableView *tableView() const { return view; }
    // The member after (before) the one with the item id, wrapping around;
    // the first (last) when the id is not in the album; null when empty.
    const AlbumPreviewData *nextEntry(int itemId) const;
    const AlbumPreviewData *previousEntry(int itemId) const;
    void scrollToItem(int itemId);
    // The album's rows are read again, unless the change came from the
    // view's own write.
    void reloadKeepScroll();
    void itemNameChanged(int itemId, const QString &name);
    // A member went from the title: the album is read again.
    void itemRemoved(int itemId);
    // A member's file or home flag changed: its thumbnail is made anew.
    void itemSourceChanged(int itemId, bool home, const QString &src);
    // An item joined or left an album: the shown one is read again when it
    // gains or loses a member.
    void itemAlbumChanged(int itemId, int albumId);
    // Whether the current user may change the album; "Smazat označené"
    // follows.
    void updateEditable();
    bool canEditAlbum() const { return canEdit; }
    // The entry positions of the selected members the user may remove.
    QList<int> deletableSelection() const;
    // The Delete action while the album is shown: false when nothing
    // removable is selected.
    bool deleteSelectedIfEnabled();
    QPushButton *deleteButton() const { return butDel; }

public slots:
    void slot_tableView_selectionChanged();
    // Pictures leave the title, videos and jumps only the album, after the
    // user agreed.
    void on_butDel_clicked();

private slots:
    void slot_clicked(const QModelIndex &index);

private:
    void loadThumbnail(AlbumPreviewData *entry);

    QLabel *title = nullptr;
    QPushButton *butDel = nullptr;
    bool canEdit = false;
    QTableView *view = nullptr;
    AlbumPreviewModel *albumModel = nullptr;
    QList<AlbumPreviewData *> list;
    bool selfEdit = false;
    int shownAlbum = -1;
};

} // namespace vq

#endif
