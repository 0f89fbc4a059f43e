#ifndef VQ_ACCOUNTDIALOGHEADING_H
#define VQ_ACCOUNTDIALOGHEADING_H

class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

namespace vq {

// The heading of the account dialogs (password and account details): the
// dialog's name in bold 12-point type at the top of its column.
class AccountDialogHeading
{
public:
    static QLabel *add(QWidget *dialog, QVBoxLayout *column, const QString &text);
};

} // namespace vq

#endif
