#ifndef VQ_CREATEDPASSWORDS_H
#define VQ_CREATEDPASSWORDS_H

#include "users/LDAPUserMan.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QTableWidget;

namespace vq {

// Shows, once, the e-mail and password of every account just created. The
// passwords live only in this dialog: they can be saved to a file readable
// by its owner alone, and closing without saving asks first.
class CreatedPasswords : public QDialog
{
    Q_OBJECT

public:
    CreatedPasswords(const QList<LDAPUserMan::CreatedAccount> &accounts, QWidget *parent = nullptr);
    ~CreatedPasswords() override;

    // The file's text: the header "email;heslo" and one line per account.
    static QByteArray csvText(const QList<LDAPUserMan::CreatedAccount> &accounts);
    // Writes the text as a whole to the path with the mode 0600; false with
    // the reason in problem when it could not.
    static bool writePrivateFile(const QString &path, const QByteArray &bytes, QString *problem);

    bool wasSaved() const { return saved; }

    QTableWidget *table = nullptr;
    QPushButton *butSave = nullptr;
    QPushButton *butClose = nullptr;

public slots:
    void on_butSave_clicked();
    // Closing by the button, Esc or the frame: asks while nothing was saved.
    void reject() override;

private:
    QList<LDAPUserMan::CreatedAccount> accounts;
    bool saved = false;
};

} // namespace vq

#endif
