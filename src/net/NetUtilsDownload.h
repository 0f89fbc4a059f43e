#ifndef VQ_NETUTILSDOWNLOAD_H
#define VQ_NETUTILSDOWNLOAD_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QObject>
#include <QSet>
#include <QString>

namespace vq {

class DownloadGroup;
class TmpFileDownload;
class TmpFileInfo;

// One title file fetched from the documents server (or its mirror) into a
// local title folder, with whatever waits for it: page items to refresh and
// download groups to advance and a receiver of size changes. Queued and owned by NetUtils.
class NetUtilsDownload : public QObject
{
    Q_OBJECT

public:
    NetUtilsDownload(const QString &fileKey, const QString &docFolder, const QString &relativePath, int priority);
    ~NetUtilsDownload() override;

    // docFolder (home: its home copy) "/" relativePath, kept inside that
    // folder; empty when the relative path would leave it.
    QString destinationPath(bool home) const;
    // Starts the transfer, from what an earlier one left when partial is
    // given; null (nothing kept) when it cannot start, also for a
    // destination or key that leads out of the title.
    TmpFileDownload *startTransfer(const TmpFileInfo *partial = nullptr);
    void addWaiters(const QList<int> *itemIds, DownloadGroup *group, int index, qint64 size, QObject *receiver,
                    const char *slot);
    void setHomeCopy();
    void setOverwrite();
    // The arrived file must have exactly size bytes and this MD5 (32
    // lower-case hexadecimal digits) before it goes into place.
    void setChecksum(qint64 size, const QByteArray &md5);
    qint64 totalSize() const;
    qint64 remainingBytes() const;
    // Every waiting item is refreshed, then each group slot marked done
    // once (a group that completes is deleted).
    void notifyDone();
    // The finished transfer goes with deleteLater: this may run inside its
    // own signal.
    void releaseTransfer();

    QString fileKey;
    QString docFolder;
    QString relativePath;
    int priority = 0;
    qint64 expectedSize = 0;
    bool homeCopy = false;
    bool overwrite = false;
    // Empty when the file is not checked.
    QByteArray checksum;
    qint64 checkedSize = 0;
    TmpFileDownload *transfer = nullptr;
    QSet<int> waitingItems;
    QList<QPair<DownloadGroup *, int>> groupSlots;

signals:
    void sizeChanged();

public slots:
    void slot_sizeChanged();

private:
    bool transferUnfinished() const;
};

} // namespace vq

#endif
