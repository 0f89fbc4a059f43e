#ifndef VQ_MEDIAPREVIEW_H
#define VQ_MEDIAPREVIEW_H

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QTimer;

namespace vq {

class MediaPreviewData;
class MediaPreviewModel;
class MediaPreviewPD;
class MediaPreviewPDChng;
class MediaPreviewTV;
class SizeHintRadioButton;
class FileItem;

// The media tab of the preview dock: the pictures, time lines, sounds and
// videos of the current page, chapter or whole title as thumbnails with
// their captions. A click opens the entry in the slide show; thumbnails are
// made one per timer tick.
class MediaPreview : public QDialog
{
    Q_OBJECT

public:
    explicit MediaPreview(QWidget *parent);
    ~MediaPreview() override;

    bool isTypeShown(const QString &type) const;
    bool needsRefreshOnPageChange() const;
    const MediaPreviewData *mediaAfter(int itemId) const;
    const MediaPreviewData *mediaBefore(int itemId) const;
    void scrollToMedia(int itemId);
    void setMediaName(int itemId, const QString &name);
    void setMediaAlbum(int itemId, int albumId);
    void mediaFileReady(int itemId);

    const QList<MediaPreviewData *> &entries() const { return list; }
    MediaPreviewTV *tableView() const { return view; }
    MediaPreviewModel *model() const;
    int thumbnailWidth() const { return thumbnailSize; }
    bool isLoadingThumbnails() const { return thumbnailTimer != nullptr; }
    MediaPreviewPD *progressDialog() const { return progress; }
    // How many rebuilds ran.
    int rebuildCount() const { return rebuilds; }
    // Loads entry i's thumbnail when it waits for one; whether it did.
    bool loadThumbnail(int i);
    // The left edge of an item on its page: the leftmost corner of its
    // rectangle turned by its angle about its centre.
    static double leftEdge(const FileItem &row);

public slots:
    void refresh(bool scrollToTop);
    void tic();
    void progressCanceled();
    void slot_rbPage_toggled(bool checked);
    void slot_rbChap_toggled(bool checked);
    void slot_rbAll_toggled(bool checked);
    void on_cbType_currentIndexChanged(int index);
    void on_cbJustUnderSymb_stateChanged(int state);
    void slot_tableView_clicked(const QModelIndex &index);
    void slot_tableView_doubleClicked(const QModelIndex &index);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void startSettingsChange();
    void chooseEntries(const QModelIndex &cell);
    QMap<int, int> pagesInScope(int &rightHalfOrd, int &leftHalfOrd);
    void addJumpTargets(QMap<int, int> &pages);
    void collectPage(int pageId, int side);
    QPixmap framedThumbnail(const QImage &picture) const;
    QPixmap placeholder() const;
    void updateProgress();

    SizeHintRadioButton *rbPage = nullptr;
    SizeHintRadioButton *rbChap = nullptr;
    SizeHintRadioButton *rbAll = nullptr;
    QComboBox *cbType = nullptr;
    QCheckBox *cbJustUnderSymb = nullptr;
    MediaPreviewTV *view = nullptr;
    QList<MediaPreviewData *> list;
    int thumbnailSize = -1;
    int chapterId = -1;
    bool shownOnce = false;
    QPixmap audioIcon;
    QPixmap videoIcon;
    QTimer *thumbnailTimer = nullptr;
    MediaPreviewPD *progress = nullptr;
    QPointer<MediaPreviewPDChng> settingsChange;
    QWidget *dock = nullptr;
    int rebuilds = 0;
};

} // namespace vq

#endif
