#ifndef VQ_MODALDOWNLOAD_H
#define VQ_MODALDOWNLOAD_H

#include <QDialog>
#include <QStringList>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;

namespace vq {

// Downloads one file into an open device while a modal dialog shows the
// progress; "Zrušit" stops it. The addresses are tried in order until one
// answers with the whole file (of the expected size, when one is given).
// exec() gives 1 when the file arrived completely, 0 when it was cancelled
// or no address gave it (what was written by then stays in the device: the
// caller drops it).
class ModalDownload : public QDialog
{
    Q_OBJECT

public:
    // mode is kept for the callers that pass 0; expectedSize -1: unknown.
    ModalDownload(QIODevice *output, const QStringList &urls, int mode, qint64 expectedSize,
                  QWidget *parent = nullptr);
    ~ModalDownload() override;

    int exec() override;

protected:
    // Shown without exec (a modal run of the test seam): the download starts here.
    void showEvent(QShowEvent *event) override;

private slots:
    void received();
    void replyFinished();

private:
    // Starts the next address; false when none is left.
    bool startNext();
    void dropReply();

    QIODevice *output;
    QStringList urls;
    qint64 expectedSize;
    int next = 0;
    bool writeFailed = false;
    bool begun = false;
    qint64 written = 0;
    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    QProgressBar *bar = nullptr;
};

} // namespace vq

#endif
