#ifndef VQ_TITLECATALOGICONDOWNLOAD_H
#define VQ_TITLECATALOGICONDOWNLOAD_H

#include <QByteArray>
#include <QObject>
#include <QSize>
#include <QString>

class QPixmap;

namespace vq {

class NetObjAlter;

// Fetches one title icon ("folder/index.png") from the documents server, or
// its mirror when the server has none, into the owner's pixmap (scaled down
// into maxSize), then calls the target's slot iconDownloaded(int) queued with
// the id. A failed download is not reported. A non-zero byte at stopFlag
// stops it at the next notification, without the call.
class TitleCatalogIconDownload : public QObject
{
    Q_OBJECT

public:
    // More is never collected for one icon.
    static const int maxIconBytes = 8 * 1024 * 1024;
    // More icons are never asked for at once; the others wait their turn
    // (a catalogue of thousands of titles would run out of connections).
    static const int maxRunningIcons = 8;

    TitleCatalogIconDownload(QObject *target, QPixmap *pixmap, const QString &path, const QSize &maxSize, int id,
                             const char *stopFlag);
    ~TitleCatalogIconDownload() override;

    void start();
    void dropRequest();
    // Asked for, or waiting its turn.
    bool isRunning() const;

public slots:
    void slot_netObj(int n);

private:
    void deliver();
    void startRequest();
    static void startWaitingIcons();

    QObject *target;
    QPixmap *pixmap;
    QString path;
    NetObjAlter *request = nullptr;
    QByteArray buffer;
    QSize maxSize;
    int id;
    const char *stopFlag;
};

} // namespace vq

#endif
