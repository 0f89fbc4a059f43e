#ifndef VQ_ALBUMPREVIEW_H
#define VQ_ALBUMPREVIEW_H

#include <QList>
#include <QWidget>

class QLabel;
class QModelIndex;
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

private slots:
    void slot_clicked(const QModelIndex &index);

private:
    void loadThumbnail(AlbumPreviewData *entry);

    QLabel *title = nullptr;
    QTableView *view = nullptr;
    AlbumPreviewModel *albumModel = nullptr;
    QList<AlbumPreviewData *> list;
    bool selfEdit = false;
    int shownAlbum = -1;
};

} // namespace vq

#endif
