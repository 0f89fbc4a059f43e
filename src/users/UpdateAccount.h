#ifndef VQ_UPDATEACCOUNT_H
#define VQ_UPDATEACCOUNT_H

#include "util/HelpContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vq {

// The account details of the logged-in user at the web service: read when the
// form opens, written back on OK.
class UpdateAccount : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateAccount(QWidget *parent = nullptr);

    QLineEdit *name = nullptr;
    QLineEdit *surname = nullptr;
    QLineEdit *phone = nullptr;
    QLineEdit *addrStreetName = nullptr;
    QLineEdit *addrStreetNum = nullptr;
    QLineEdit *addrCity = nullptr;
    QLineEdit *addrPostCode = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    // Whether the account could be read from the service.
    bool accountRead = false;

public slots:
    void on_butOK_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    HelpContext help{QStringLiteral("pages/usermenu.html#net")};
};

} // namespace vq

#endif
