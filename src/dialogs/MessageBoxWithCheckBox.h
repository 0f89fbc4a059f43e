#ifndef VQ_MESSAGEBOXWITHCHECKBOX_H
#define VQ_MESSAGEBOXWITHCHECKBOX_H

#include <QMessageBox>
#include <QString>

class QWidget;

namespace vq {

// Message boxes with a check box, typically one that stops a question from
// being asked again.
class MessageBoxWithCheckBox
{
public:
    // A modal information box with a check box labelled checkBoxText; checked
    // gives the box's initial state and receives its final state. Returns the
    // pressed button.
    static int information(bool &checked, const QString &checkBoxText, QWidget *parent,
                           const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // The same with the warning icon.
    static int warning(bool &checked, const QString &checkBoxText, QWidget *parent,
                       const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // The same with the critical icon, and the question icon.
    static int critical(bool &checked, const QString &checkBoxText, QWidget *parent,
                        const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int question(bool &checked, const QString &checkBoxText, QWidget *parent,
                        const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

private:
    static int run(QMessageBox::Icon icon, const char *kind, bool &checked, const QString &checkBoxText,
                   QWidget *parent, const QString &title, const QString &text,
                   QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
};

} // namespace vq

#endif
