#ifndef VQ_IMAGEMAPDIALOGUPLOAD_H
#define VQ_IMAGEMAPDIALOGUPLOAD_H

#include <QByteArray>
#include <QDialog>

namespace Ui {
class ImageMapDialogUpload;
}

namespace vq {

class NetObj;

// The frameless progress dialog of one picture upload: it posts the
// multipart body to the upload address once it has been painted, closes
// accepted when the server answered with success and rejected when the
// author cancels; a failure stays on show with its reason until "OK".
class ImageMapDialogUpload : public QDialog
{
    Q_OBJECT

public:
    // boundary: the one the body's parts are separated by.
    ImageMapDialogUpload(const QByteArray &body, QWidget *parent,
                         const QByteArray &boundary = QByteArrayLiteral("margin"));
    ~ImageMapDialogUpload() override;

    // True while a request runs.
    bool isSending() const { return request != nullptr; }
    Ui::ImageMapDialogUpload *ui = nullptr;

public slots:
    void slot_afterShowEvent();
    void slot_netObj(int count);
    void on_pushButton_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // abortNow: the transfer ends at once (cancelling, closing).
    void dropRequest(bool abortNow);

    QByteArray body;
    QByteArray boundary;
    NetObj *request = nullptr;
    int deferral = 0;
};

} // namespace vq

#endif
