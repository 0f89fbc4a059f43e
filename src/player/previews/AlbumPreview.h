#ifndef VQ_ALBUMPREVIEW_H
#define VQ_ALBUMPREVIEW_H

#include "player/previews/AlbumPreviewTV.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QHideEvent;
class QModelIndex;
class QPushButton;
class QShowEvent;
class QTableView;
class QTimer;

namespace vq {

class AlbumPreviewData;
class AlbumPreviewSID;
class AlbumPreviewLabel;
class AlbumPreviewModel;
class MediaPreviewPD;

// The members of one photo album in the album tab: pictures with their
// captions in the order of their index prefixes, videos and jumps by their
// icon. The owner of the album adds pictures from files and videos of the
// title, removes members and renames the album by a press on its name; a
// click starts the slide show at the member, Back returns to the album list.
class AlbumPreview : public QWidget
{
    Q_OBJECT

public:
    explicit AlbumPreview(QWidget *parent);
    ~AlbumPreview() override;

    // Shows the album and starts the slide show at its first member.
    void setAlbum(int albumId);
    int albumId() const { return shownAlbum; }
    // The page new pictures go to: that of the last picture member (or of
    // the last other member); -1 for the active page.
    int albumPageId() const { return albumPage; }
    // The name shown for the album of that id; other ids are ignored.
    void setAlbumTitle(int albumId, const QString &name);
    void setAlbumTitle(const QString &name) { setAlbumTitle(shownAlbum, name); }
    // The shown name, "Beze jména" for an album without one.
    QString albumTitle() const;
    bool isUnnamed() const { return unnamed; }
    const QList<AlbumPreviewData *> &entries() const { return list; }
    AlbumPreviewModel *model() const { return albumModel; }
    AlbumPreviewTV *tableView() const { return view; }
    // The member after (before) the one with the item id, wrapping around;
    // the first (last) when the id is not in the album; null when empty.
    const AlbumPreviewData *nextEntry(int itemId) const;
    const AlbumPreviewData *previousEntry(int itemId) const;
    void scrollToItem(int itemId);
    // The album's rows are read again; loaded thumbnails of unchanged
    // pictures are kept.
    void reload();
    // The same, keeping the scroll position, unless the change came from
    // the view's own write.
    void reloadKeepScroll();
    void itemNameChanged(int itemId, const QString &name);
    // Jump members show the names of their pages.
    void pageNameChanged();
    // A member went from the title: the album is read again.
    void itemRemoved(int itemId);
    // A member's file or home flag changed: its thumbnail is made anew.
    void itemSourceChanged(int itemId, bool home, const QString &src);
    // An item joined or left an album: the shown one is read again when it
    // gains or loses a member.
    void itemAlbumChanged(int itemId, int albumId);
    // A member's file arrived from the server: its placeholder gives way.
    void itemFileDownloaded(int itemId);
    // Whether the current user may change the album; "Přidat..." and
    // "Smazat označené" follow.
    void updateEditable();
    bool canEditAlbum() const { return canEdit; }
    // The entry positions of the selected members the user may remove.
    QList<int> deletableSelection() const;
    // The Delete action while the album is shown: false when nothing
    // removable is selected.
    bool deleteSelectedIfEnabled();
    QPushButton *deleteButton() const { return butDel; }
    QPushButton *addButton() const { return butAdd; }
    QPushButton *backButton() const { return butBack; }
    AlbumPreviewLabel *titleLabel() const { return title; }
    bool isLoadingThumbnails() const { return thumbTimer != nullptr; }
    MediaPreviewPD *thumbnailProgress() const { return progress; }

public slots:
    void slot_tableView_selectionChanged();
    // Pictures leave the title, videos and jumps only the album, after the
    // user agreed.
    void on_butDel_clicked();
    // Asks for a new album name; the label follows the title's notification.
    void renameAlbum();
    // The menu of "Obrázky" and "Video" over the add button.
    void on_butAdd_clicked();
    // Pictures chosen from files become new picture items of the album.
    void slot_addImg();
    // A video of the title chosen in the video picker joins the album.
    void slot_addVideo();
    void on_butBack_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void tic();
    void progressCanceled();
    void slot_tableView_clicked(const QModelIndex &index);

private:
    void loadThumbnail(int k);
    void loadMissingThumbnails();
    void startThumbnailLoading(int count, const QString &firstSrc);
    void updateThumbnailProgress();
    int firstWithoutThumbnail() const;
    int lastEntryOf(int itemId) const;
    // Imports one chosen picture file as a new member; false when it could
    // not be imported or read.
    bool addPictureFile(const QString &file);

    QPointer<QWidget> dockParent;
    AlbumPreviewLabel *title = nullptr;
    QPushButton *butBack = nullptr;
    QPushButton *butAdd = nullptr;
    QPushButton *butDel = nullptr;
    bool canEdit = false;
    bool unnamed = false;
    QString shownName;
    AlbumPreviewTV *view = nullptr;
    AlbumPreviewSID *delegate = nullptr;
    AlbumPreviewModel *albumModel = nullptr;
    QList<AlbumPreviewData *> list;
    QTimer *thumbTimer = nullptr;
    MediaPreviewPD *progress = nullptr;
    bool selfEdit = false;
    int shownAlbum = -1;
    int albumPage = -1;
};

} // namespace vq

#endif
