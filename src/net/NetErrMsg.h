#ifndef VQ_NETERRMSG_H
#define VQ_NETERRMSG_H

#include <QDialog>

class QLabel;

namespace vq {

// The dialog shown when the server cannot be reached: the error code (or the
// caller's whole message), the firewall advice and the proxy hint.
class NetErrMsg : public QDialog
{
    Q_OBJECT

public:
    NetErrMsg(const QString &code, QWidget *parent, bool proxyStep);

    static void showError(const QString &code, QWidget *parent, bool proxyStep);
    static void showErrorCode(int code, QWidget *parent, bool proxyStep);
    static void showText(const QString &text, QWidget *parent, bool proxyStep);

    QLabel *errorLabel() const { return labelErr; }

private:
    static void runNetErrMsg(NetErrMsg *dialog);
    QLabel *labelErr = nullptr;
};

} // namespace vq

#endif
