#ifndef VQ_TMPFILEDOWNLOAD_H
#define VQ_TMPFILEDOWNLOAD_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QStringList>

class QFile;

namespace vq {

class NetObjAlter;
class TmpFileInfo;

// Downloads one file, asking a list of alternative addresses in order, into
// a temporary file of its own (createUniqueTempFile) and at the end moves it
// to the destination (or the fallback destination) in one rename
// (moveFileInside), or keeps it in the temporary folder and describes it in
// kept. It can be paused and resumed:
// a resume asks only for the missing bytes ("Range: bytes=N-") and appends
// them only when the answer is that very range; anything else starts the
// file over. Reports through state, finished() and sizeChanged().
class TmpFileDownload : public QObject
{
    Q_OBJECT

public:
    explicit TmpFileDownload(QObject *parent = nullptr);
    ~TmpFileDownload() override;

    bool start(const QStringList &urls, const QString &destination);
    // Starts with what an earlier transfer of the file left (takePartial):
    // only the missing bytes are asked for, as after a pause. The partial
    // file is taken over; one changed since is not continued.
    bool startFrom(const QStringList &urls, const QString &destination, const TmpFileInfo &partial);
    // What a failed transfer received, when keepPartial was set and bytes
    // came; null otherwise. The caller owns it and the file.
    TmpFileInfo *takePartial();
    void pause();
    bool resume();
    void discard();
    void reset();

    qint64 size() const;
    qint64 totalSize() const;
    // The file being written, empty when none is open.
    QString temporaryPath() const;

    // Tried when the file cannot be moved to the destination; empty: none.
    QString fallbackDestination;
    // The folders that the destination and the fallback destination stay
    // inside: each is resolved there again when the file is moved, so that
    // a folder turned into a link while the file came is refused. Empty: the
    // path's own folder.
    QString destinationFolder;
    QString fallbackFolder;
    // A plain file at the destination is replaced by the finished one in the
    // same rename that puts it there; a link there is never replaced.
    bool overwrite = false;
    // When not empty: the MD5 (32 lower-case hexadecimal digits) that the
    // finished file must have, with exactly checkedSize bytes, before it
    // goes to a destination. A file that differs ends the download in state
    // -4 and is dropped; the destination keeps what it held.
    QByteArray checksum;
    qint64 checkedSize = 0;
    // An answer "not found" ends the download: the further addresses are
    // not asked (NetObjAlter::setNotFoundFinal). Set before start.
    bool notFoundFinal = false;
    // When above 0: a transfer whose body passes this many bytes fails.
    // Set before start.
    qint64 maxBytes = 0;
    // A transfer that fails keeps what it received for takePartial; so does
    // a checked one whose body, of no told length, ended short of
    // checkedSize (state -1).
    bool keepPartial = false;
    // The finished file, for a download without destination; owned.
    TmpFileInfo *kept = nullptr;
    // -2 idle, 0 running, 1 paused, 2 done, -1 failed (also a checked file
    // whose body of no told length ended short), -3 the destination (as
    // last tried) is taken by another file, -4 the file came but is not the
    // one expected (checksum, checkedSize).
    int state = -2;

signals:
    void finished();
    void sizeChanged();

public slots:
    void slot_netObj(int n);

private:
    QList<QNetworkRequest> requests(qint64 offset) const;
    bool startRequests(const QList<QNetworkRequest> &list);
    bool checkResumedAnswer();
    void complete();
    bool arrivedAsExpected();
    bool moveTo(const QString &path, const QString &folder, bool replace);
    // A failed transfer's file becomes the partial one (keepPartial).
    void keepReceived();
    void ending();
    void dropRequest();

    bool resumeFrom(const QString &path, qint64 size, const QDateTime &time);

    QFile *tempFile = nullptr;
    TmpFileInfo *partial = nullptr;
    QString pausedPath;
    qint64 pausedSize = 0;
    QDateTime pausedTime;
    NetObjAlter *request = nullptr;
    QStringList urls;
    QString destination;
    qint64 announcedSize = -1;
    // The partial size asked for by the running request; -1 when it is no
    // resume or its answer has been checked.
    qint64 resumedFrom = -1;
};

} // namespace vq

#endif
