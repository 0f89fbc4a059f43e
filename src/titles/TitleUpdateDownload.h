#ifndef VQ_TITLEUPDATEDOWNLOAD_H
#define VQ_TITLEUPDATEDOWNLOAD_H

#include "titles/TitleFileList.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QString>

class QFile;
class QProgressBar;

namespace vq {

class NetObj;

// Downloads the new database of a title (its path relative to the documents
// folder of the title server) into a temporary file, then the title's
// manifest beside it. It finishes only when the manifest names this title
// and the database has the manifest's exact size and checksum, so a
// database that does not match is never handed over.
class TitleUpdateDownload : public QObject
{
    Q_OBJECT
public:
    enum State { Database = 2, Manifest = 4, Finished = 8, Failed = 16, Cancelled = 32 };

    explicit TitleUpdateDownload(const QString &titlePath);
    ~TitleUpdateDownload() override;

    int state() const { return currentState; }
    QString errorText() const { return error; }
    const TitleFileList &info() const { return manifest; }
    qint64 receivedBytes() const;
    // The finished database; the caller owns it afterwards. Null unless the
    // state is Finished, and after it was taken once.
    QFile *takeFile();

signals:
    void chng();

public slots:
    void cancel();

private slots:
    void slot_netObj(int n);

private:
    void startPart();
    void endPart();
    void fail(const QString &text);
    void releaseRequest();

    QString titlePath;
    int currentState = Database;
    QString error;
    QFile *tempFile = nullptr;
    QPointer<NetObj> request;
    QByteArray infoData;
    TitleFileList manifest;
};

// Shows a title-update download with a cancel button; closing it only hides it.
class TitleUpdateDownloadPD : public QDialog
{
    Q_OBJECT
public:
    TitleUpdateDownloadPD(TitleUpdateDownload *download, QWidget *parent);

public slots:
    void slot_refresh();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TitleUpdateDownload *download;
    QProgressBar *progressBar = nullptr;
};

} // namespace vq

#endif
