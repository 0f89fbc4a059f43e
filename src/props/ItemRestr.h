#ifndef VQ_ITEMRESTR_H
#define VQ_ITEMRESTR_H

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace vq {

// The movement-restriction dialog: the move mode (0 free, 1 only vertical,
// 2 only horizontal, 3 both bits) and four limits, each either set or open
// (the open left and top limits are the smallest int, the open right and
// bottom limits the largest).
class ItemRestr : public QDialog
{
    Q_OBJECT

public:
    ItemRestr(int moveMode, int leftLimit, int rightLimit, int topLimit, int bottomLimit,
              QWidget *parent = nullptr);
    ~ItemRestr() override;

    int moveMode() const;
    int leftLimit() const;
    int rightLimit() const;
    int topLimit() const;
    int bottomLimit() const;

    // For filling the dialog in code (tests, scripts).
    void setMoveMode(int mode);
    void setLimits(int left, int right, int top, int bottom);

private:
    struct Limit {
        QCheckBox *set = nullptr;
        QSpinBox *value = nullptr;
    };
    void setLimit(Limit &limit, int value, int open);
    int limitValue(const Limit &limit, int open) const;

    QComboBox *mode = nullptr;
    Limit left;
    Limit right;
    Limit top;
    Limit bottom;
};

} // namespace vq

#endif
