#ifndef VQ_CHECKBOXESDIALOG_H
#define VQ_CHECKBOXESDIALOG_H

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QPushButton;

namespace vq {

// A modal choice of several of many: one check box per text, box i checked
// when bit i of the mask is set. With one required, "Pokračovat" is enabled
// only while a box is checked.
class CheckBoxesDialog : public QDialog
{
    Q_OBJECT

public:
    CheckBoxesDialog(QWidget *parent, const QStringList &choices, int initialMask, bool oneRequired);

    // Bit i (modulo 32) set when box i is checked.
    int checkedMask() const;

public slots:
    // Enables "Pokračovat" exactly while a box is checked.
    void slot_stateChanged();

public:
    QCheckBox *box(int index) const { return boxes.value(index, nullptr); }

    QPushButton *butContinue = nullptr;
    QPushButton *butCancel = nullptr;

private:

    QList<QCheckBox *> boxes;
};

} // namespace vq

#endif
