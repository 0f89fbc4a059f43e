#ifndef VQ_MESSAGEBOXWITHCHECKBOX_H
#define VQ_MESSAGEBOXWITHCHECKBOX_H

#include <QDialog>
#include <QMessageBox>
#include <QString>

class QWidget;

namespace Ui {
class MessageBoxWithCheckBox;
}

namespace vq {

// A message box with a check box under its text, typically one that stops a
// question from being asked again. The buttons are "Ano", "OK", "Ne" and
// "Storno", in that order, each only when its flag is asked for.
class MessageBoxWithCheckBox : public QDialog
{
    Q_OBJECT

public:
    // icon: 0 none, 1 information, 2 warning, 3 critical, 4 question.
    MessageBoxWithCheckBox(QWidget *parent, int icon, const QString &title, const QString &text,
                           int buttons, bool checked, const QString &checkBoxText, int defaultButton,
                           Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    ~MessageBoxWithCheckBox() override;

    bool isChecked() const;
    // The flag value of the clicked button, 0 until one is clicked.
    int buttonResult() const { return clickedFlag; }

    // Modal boxes; checked gives the check box's initial state and receives
    // its final state, also when the box is closed without a button. Return
    // the flag of the pressed button, 0 when closed otherwise.
    static int information(bool &checked, const QString &checkBoxText, QWidget *parent,
                           const QString &title, const QString &text,
                           QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int warning(bool &checked, const QString &checkBoxText, QWidget *parent,
                       const QString &title, const QString &text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int critical(bool &checked, const QString &checkBoxText, QWidget *parent,
                        const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static int question(bool &checked, const QString &checkBoxText, QWidget *parent,
                        const QString &title, const QString &text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // Builds the box, runs it modally between the stays-on-top handling and
    // on the dialog stack, writes the check box back and deletes it.
    static int showModal(int icon, bool &checked, const QString &checkBoxText, QWidget *parent,
                         const QString &title, const QString &text, int buttons, int defaultButton);

private slots:
    void slot_buttonClicked();

private:
    Ui::MessageBoxWithCheckBox *ui;
    int clickedFlag = 0;
};

} // namespace vq

#endif
