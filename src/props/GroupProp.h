#ifndef VQ_GROUPPROP_H
#define VQ_GROUPPROP_H

#include <QDialog>

class QComboBox;
class QSpinBox;

namespace vq {

// The item group's property dialog: position, size, angle and layer, and
// the reference point (0 to 8, row by row from the top left) that the typed
// position means. It shows and returns values; the group applies them.
class GroupProp : public QDialog
{
    Q_OBJECT

public:
    explicit GroupProp(QWidget *parent);
    ~GroupProp() override;

    void setId(int id);
    void setX(int value);
    void setY(int value);
    void setWidth(int value);
    void setHeight(int value);
    void setAngle(int value);
    void setLayer(int value);

    int x() const;
    int y() const;
    int width() const;
    int height() const;
    int angle() const;
    int refPoint() const;

private:

    QSpinBox *idBox = nullptr;
    QSpinBox *xBox = nullptr;
    QSpinBox *yBox = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QSpinBox *angleBox = nullptr;
    QSpinBox *layerBox = nullptr;
    QComboBox *refPointBox = nullptr;
};

} // namespace vq

#endif
