#ifndef VQ_ZIPDOWNLOAD_H
#define VQ_ZIPDOWNLOAD_H

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

class QFile;

namespace vq {

class NetObj;

// Downloads one ZIP archive of program data (the OCR language data, the
// formula renderer) into a temporary file and unpacks the entries below a
// prefix into a target folder. Nothing is unpacked unless the archive's
// SHA-256 sum equals the one the preferences hold for it (key
// sha256SettingKey of the archive's file name, from the user settings or
// the INI file); without a stored sum the download is refused. The owner
// reads state and message; finished tells when a started download ends.
class ZipDownload : public QObject
{
    Q_OBJECT

public:
    ZipDownload(const QString &name, const QUrl &url, const QString &entryPrefix,
                const QString &targetFolder, QObject *parent = nullptr);
    ~ZipDownload() override;

    // The last-modified time of the owner's local copy: the archive is then
    // not fetched when the server's copy is older (state 1 at once).
    void setNewerThan(const QDateTime &time);
    // Starts the download (a running one is dropped first). False, state -1
    // and the reason in the message when it cannot start.
    bool start();
    // Drops a running download and its temporary file: state -2.
    void cancel();

    // The preference key of the SHA-256 sum (hexadecimal) of the archive
    // with that file name: "tessdata.zip" has "tessdataSha256".
    static QString sha256SettingKey(const QString &archiveFileName);

    QString name;
    QUrl url;
    QString entryPrefix;
    QString targetFolder;
    // -2 not started or cancelled, 0 running, 1 done (unpacked, or the local
    // copy is newer), -1 failed.
    int state = -2;
    QString message;
    QDateTime newerThan;
    // True when the last download failed because the archive's sum was not
    // the expected one.
    bool sumMismatch = false;

signals:
    // A started download ended with state 1 or -1 (not sent by cancel).
    void finished(int state);

public slots:
    void slot_netObj(int n);

private:
    void fail(const QString &text);
    void cleanup();
    bool serverCopyIsOlder();
    void unpack();

    NetObj *request = nullptr;
    QFile *tempFile = nullptr;
    QCryptographicHash sum{QCryptographicHash::Sha256};
    QByteArray expectedSum;
};

} // namespace vq

#endif
