#ifndef VQ_UPDATEACCOUNT_H
#define VQ_UPDATEACCOUNT_H

#include "mainwindow/HelpContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vq {

class MainWindow;

// The contact details of the logged-in user's account at the web service:
// read when the form opens, sent back on OK. Every field but the first name
// must hold text before OK can be pressed.
class UpdateAccount : public QDialog
{
    Q_OBJECT

public:
    explicit UpdateAccount(QWidget *parent = nullptr);

    // Puts the account text of the service ("#"-separated, read from its
    // end) into the fields.
    void fillFromAccountText(const QString &text);

    QLineEdit *leFirstName = nullptr;
    QLineEdit *leSurname = nullptr;
    QLineEdit *leAddrStreetName = nullptr;
    QLineEdit *leAddrStreetNum = nullptr;
    QLineEdit *leAddrCity = nullptr;
    QLineEdit *leAddrPostCode = nullptr;
    QLineEdit *lePhone = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QToolButton *keybButton = nullptr;

public slots:
    void slot_textChanged();
    void on_butCancel_clicked();
    void on_butOK_clicked();

protected:
    // F1 and What's-This open the help page.
    bool event(QEvent *event) override;

private:
    void buildForm();
    void loadAccount();

    MainWindow *mainWindow = nullptr;
    HelpContext help{QStringLiteral("pages/usermenu.html#net")};
};

} // namespace vq

#endif
