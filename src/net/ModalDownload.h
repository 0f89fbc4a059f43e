#ifndef VQ_MODALDOWNLOAD_H
#define VQ_MODALDOWNLOAD_H

#include <QList>
#include <QProgressDialog>
#include <QUrl>

class QFileDevice;

namespace vq {

class NetObjAlter;

// Downloads one file over alternative addresses into a file the caller has
// opened, while a modal progress dialog shows the bytes received and, every
// other two seconds, the remaining time. The size of what arrives is checked
// against the expected and the announced size; failures are explained in a
// message box. The target is emptied only when the first answer that is used
// arrives. exec() gives Accepted when the whole file arrived, Rejected after
// a failure or "Zrušit"; the caller owns the target and decides what to do
// with a partial file (targetEmptied() says whether its old content is gone).
// Kind: 0 a single file, 1 a title file, 2 a title update.
class ModalDownload : public QProgressDialog
{
    Q_OBJECT

public:
    ModalDownload(QFileDevice *target, const QList<QUrl> &urls, int kind, qint64 expectedSize);
    ~ModalDownload() override;

    bool targetEmptied() const { return emptied; }
    // The name the messages give the target when it has none of its own (a
    // file written through a temporary handle).
    void setShownFileName(const QString &name) { shownName = name; }
    QSize sizeHint() const override;

public slots:
    void slot_netObj(int n);
    void slot_abort();

protected:
    void showEvent(QShowEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void updateLabel();
    // Size, and when the download brings more than it should, the message.
    QString chunkMessage(int n);
    QString completeMessage() const;
    QString targetName() const;
    qint64 totalSize() const;
    void finish(const QString &message);

    QFileDevice *target;
    QString shownName;
    bool emptied = false;
    QList<QUrl> urls;
    int kind;
    qint64 expectedSize;
    NetObjAlter *request = nullptr;
    bool started = false;
    qint64 announcedSize = -1;
    qint64 written = 0;
    qint64 startTime = 0;
    bool timeLabelOn = false;
    double lowestEstimate = 0;
    int timerId = 0;
};

} // namespace vq

#endif
