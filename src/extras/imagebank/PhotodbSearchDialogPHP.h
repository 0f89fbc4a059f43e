#ifndef VQ_PHOTODBSEARCHDIALOGPHP_H
#define VQ_PHOTODBSEARCHDIALOGPHP_H

#include <QByteArray>
#include <QDialog>
#include <QUrl>

namespace Ui {
class PhotodbSearchDialogPHP;
}

namespace vq {

class NetObj;

// A small frameless modal dialog that reads one image bank reply into
// memory while it shows "Probíhá načítání...". Accepted: the whole reply is
// in data. Rejected: cancelled, or failed after a message. A reply longer
// than maxReplyBytes() is refused as a failure.
class PhotodbSearchDialogPHP : public QDialog
{
    Q_OBJECT

public:
    PhotodbSearchDialogPHP(const QUrl &url, QWidget *parent);
    ~PhotodbSearchDialogPHP() override;

    // Deletes the running request, if any.
    void abortDownload();
    // The setting "photodbMaxReplyBytes", 64 MiB when missing or not positive.
    static qint64 maxReplyBytes();

    QByteArray data;

public slots:
    void slot_netObj(int count);
    void on_butCancel_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void failWith(const QString &message);

    Ui::PhotodbSearchDialogPHP *ui;
    QUrl url;
    NetObj *request = nullptr;
};

} // namespace vq

#endif
