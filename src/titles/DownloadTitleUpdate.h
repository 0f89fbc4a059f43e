#ifndef VQ_DOWNLOADTITLEUPDATE_H
#define VQ_DOWNLOADTITLEUPDATE_H

#include <QDialog>
#include <QString>

namespace Ui {
class DownloadTitleUpdate;
}

namespace vq {

// Asks, after a title update, how the media the new version lacks are
// fetched: now with videos, now without, or later while the title is used;
// it shows how much "now" fetches.
class DownloadTitleUpdate : public QDialog
{
    Q_OBJECT

public:
    DownloadTitleUpdate(qint64 bytesWithoutVideos, qint64 bytesWithVideos, QWidget *parent = nullptr);
    ~DownloadTitleUpdate() override;

    // The lowest file kind to fetch now: 0 everything, 1 all but videos,
    // 2 only the base files (the rest while the title is used).
    int choice() const;
    // Whether the choice holds for the further updates.
    bool forAll() const;
    void checkVideo();
    void hideVideo();
    void hideForAll();

    Ui::DownloadTitleUpdate *form = nullptr;

private slots:
    void on_cbVideo_toggled(bool checked);

private:
    qint64 bytesWithoutVideos = 0;
    qint64 bytesWithVideos = 0;
    QString sizeTemplate;
};

} // namespace vq

#endif
