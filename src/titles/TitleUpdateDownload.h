#ifndef VQ_TITLEUPDATEDOWNLOAD_H
#define VQ_TITLEUPDATEDOWNLOAD_H

#include "titles/NetErrorInfo.h"
#include "titles/TitleFileList.h"

#include <QByteArray>
#include <QDialog>
#include <QObject>
#include <QString>

class QFile;
class QProgressBar;

namespace vq {

class NetObjAlter;

// Downloads the new database of a title (its path relative to the documents
// folder of the title server, from the server or its mirror) into a
// temporary file, then the title's information file beside it. It finishes
// only when the information names this title and the database has the
// announced size and the information's exact size and checksum, so a
// database that does not match is never handed over. A bit of 1 marks a
// paused part (3, 5).
class TitleUpdateDownload : public QObject
{
    Q_OBJECT
public:
    enum State { Paused = 1, Database = 2, Manifest = 4, Finished = 8, Failed = 16, Cancelled = 32 };

    // No title database of an update is larger; a server that sends more
    // is cut off there.
    static constexpr qint64 maxDatabaseBytes = qint64(4) * 1024 * 1024 * 1024;
    // What the database leaves free on the disk of the temporary folder, for
    // the upgrade that follows and everything else on that disk: a download
    // stops before it eats into this.
    static constexpr qint64 freeSpaceMargin = qint64(32) * 1024 * 1024;
    // How many bytes the database may grow between two looks at the free
    // space of its disk.
    static constexpr qint64 spaceCheckBytes = qint64(1024) * 1024;

    explicit TitleUpdateDownload(const QString &titlePath);
    ~TitleUpdateDownload() override;

    // The most bytes the database may have (maxDatabaseBytes unless set
    // lower); applies to the running request too.
    void setDatabaseCap(qint64 bytes);

    int state() const { return currentState; }
    QString errorText() const { return error.message; }
    const NetErrorInfo &errorInfo() const { return error; }
    const TitleFileList &info() const { return manifest; }
    qint64 receivedBytes() const;
    // The finished database; the caller owns it afterwards. Null unless the
    // state is Finished, and after it was taken once.
    QFile *takeFile();
    // The finished database, still the download's (it goes from disk with
    // the download); null unless the state is Finished.
    QFile *file() const { return currentState == Finished ? tempFile : nullptr; }
    // The title's path as the download was given it.
    const QString &path() const { return titlePath; }

    // A finished download whose upgrade failed is kept for another try of
    // the same title in this run: the next update of the path takes it
    // instead of fetching the update again. The registry owns it (one per
    // path; an earlier one goes) until it is taken or the program ends.
    static void keepForRetry(TitleUpdateDownload *download);
    // The download kept for the path, now the caller's; null when none.
    static TitleUpdateDownload *takeKept(const QString &titlePath);
    // Pauses or resumes a running part; false in any other state.
    bool togglePause();
    // Fills a bar whose maximum is 2147483647: the database takes 64/65 of
    // it, the information the rest; it never reaches the end while running.
    void updateProgressBar(QProgressBar *bar) const;

signals:
    void chng();

public slots:
    void cancel();
    void slot_netObj(int n);

private:
    bool inPart() const { return currentState & (Database | Manifest); }
    void startPart();
    // The first chunk of a request decides whether it goes on: false when
    // the part failed or was started over.
    bool checkAnnouncedSize();
    // The free bytes of the temporary file's disk; -1 when unknown.
    qint64 freeTempBytes() const;
    // False, after failing the download, when the disk of the temporary
    // file has no room for bytes more beside the margin.
    bool roomForDatabase(qint64 bytes);
    // False, after failing the download, when writing bytes more of the
    // database would leave less than the margin free; looks at the disk
    // once every spaceCheckBytes.
    bool roomWhileWriting(qint64 bytes);
    QString fullDiskText() const;
    void applyDatabaseCap();
    void endPart();
    void fail(const QString &text, const QByteArray &page = QByteArray());
    void releaseRequest();

    QString titlePath;
    int currentState = Database;
    NetErrorInfo error;
    QFile *tempFile = nullptr;
    NetObjAlter *request = nullptr;
    qint64 resumeOffset = 0;
    qint64 expectedSize = -1;
    bool freshRequest = false;
    qint64 databaseSize = 0;
    // Written since the last look at the free space; the first chunk looks.
    qint64 uncheckedBytes = spaceCheckBytes;
    qint64 databaseCap = maxDatabaseBytes;
    QByteArray infoData;
    TitleFileList manifest;
};

// Shows a title-update download with a cancel button; closing it only hides it.
class TitleUpdateDownloadPD : public QDialog
{
    Q_OBJECT
public:
    TitleUpdateDownloadPD(TitleUpdateDownload *download, QWidget *parent);

    QProgressBar *progressBar = nullptr;

public slots:
    void slot_refresh();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    TitleUpdateDownload *download;
};

} // namespace vq

#endif
