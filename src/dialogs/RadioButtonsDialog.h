#ifndef VQ_RADIOBUTTONSDIALOG_H
#define VQ_RADIOBUTTONSDIALOG_H

#include <QDialog>
#include <QList>
#include <QStringList>

class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace vq {

// A modal one-of-many choice: one radio button per text, "Storno" and
// "Pokračovat". The caller sets the window title.
class RadioButtonsDialog : public QDialog
{
    Q_OBJECT

public:
    // The choice at checked is checked when it is in the list, otherwise none.
    RadioButtonsDialog(const QStringList &choices, int checked, QWidget *parent = nullptr);

    // The index of the checked choice, -1 when none is.
    int checkedIndex() const;
    void setCheckedIndex(int index);
    // Indexes out of range are ignored.
    void setChoiceEnabled(int index, bool enabled);
    QRadioButton *choice(int index) const { return buttons.value(index, nullptr); }

private:
    QList<QRadioButton *> buttons;

public:
    QPushButton *butCancel = nullptr;
    QPushButton *butContinue = nullptr;
};

} // namespace vq

#endif
