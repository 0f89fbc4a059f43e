#ifndef VQ_CHECKBOXVAL_H
#define VQ_CHECKBOXVAL_H

#include <QCheckBox>

namespace vq {

// A check box that writes its state into a bool of the caller's record.
class CheckBoxVal : public QCheckBox
{
    Q_OBJECT
public:
    CheckBoxVal(bool *value, QWidget *parent = nullptr);
    ~CheckBoxVal() override;

public slots:
    void slot_toggled(bool on);

private:
    bool *value = nullptr;
};

} // namespace vq

#endif
