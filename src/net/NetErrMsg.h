#ifndef VQ_NETERRMSG_H
#define VQ_NETERRMSG_H

#include <QDialog>

namespace Ui {
class NetErrMsg;
}

namespace vq {

// The dialog shown when the server cannot be reached: the error code (or the
// caller's whole message), the firewall advice, the proxy hint and a link
// to the page of frequently asked questions. A press on the link opens that
// page and leaves the dialog open. A time-out gets its own two lines.
class NetErrMsg : public QDialog
{
    Q_OBJECT

public:
    NetErrMsg(const QString &code, QWidget *parent, bool proxyStep);
    ~NetErrMsg() override;

    // "Spojení nefunguje - chyba " and the code: a number or a text such
    // as "soap_code=28".
    static void showError(const QString &code, QWidget *parent, bool proxyStep);
    static void showErrorCode(int code, QWidget *parent, bool proxyStep);
    // The caller's text in place of the code line.
    static void showText(const QString &text, QWidget *parent, bool proxyStep);

    // The code says that the server did not answer in time ("-1" or
    // "soap_code=-1"): the dialog then says so instead of the firewall advice.
    static bool isTimeout(const QString &code);
    static QString timeoutText();

    // One outage, one message: while one lives (a login with its follow-up
    // requests), only the first connection failure is shown. A step that
    // met the outage and kept quiet about it on purpose marks it as told
    // (markTold does nothing outside one).
    class OneOutage
    {
    public:
        OneOutage();
        ~OneOutage();
        OneOutage(const OneOutage &) = delete;
        OneOutage &operator=(const OneOutage &) = delete;
        static void markTold();
    };

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void runNetErrMsg(NetErrMsg &dialog);
    // Whether a failure is to be shown now; notes it when it is the first
    // of an outage.
    static bool tellOutage();

    Ui::NetErrMsg *ui = nullptr;
};

} // namespace vq

#endif
