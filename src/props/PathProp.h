#ifndef VQ_PATHPROP_H
#define VQ_PATHPROP_H

#include <QDialog>
#include <QPoint>
#include <QPointF>

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace vq {

// The curve property dialog: the position of the curve's start, its two
// control points and end point (relative to the start, two decimals) and
// its layer. It shows and returns values; the curve item saves them.
class PathProp : public QDialog
{
    Q_OBJECT

public:
    explicit PathProp(QWidget *parent);
    ~PathProp() override;

    void setId(int id);
    void setPosition(int x, int y);
    void setControlPoint1(const QPointF &point);
    void setControlPoint2(const QPointF &point);
    void setEndPoint(const QPointF &point);
    void setLayer(int layer);
    void setNoFill(bool on);

    QPoint position() const;
    QPointF controlPoint1() const;
    QPointF controlPoint2() const;
    QPointF endPoint() const;
    int layer() const;
    bool noFill() const;

private:
    QDoubleSpinBox *coordinate(const char *objectName);
    static void setPair(QDoubleSpinBox *x, QDoubleSpinBox *y, const QPointF &point);
    static QPointF pair(const QDoubleSpinBox *x, const QDoubleSpinBox *y);

    QSpinBox *idBox = nullptr;
    QSpinBox *posX = nullptr;
    QSpinBox *posY = nullptr;
    QDoubleSpinBox *c1X = nullptr;
    QDoubleSpinBox *c1Y = nullptr;
    QDoubleSpinBox *c2X = nullptr;
    QDoubleSpinBox *c2Y = nullptr;
    QDoubleSpinBox *endX = nullptr;
    QDoubleSpinBox *endY = nullptr;
    QSpinBox *layerBox = nullptr;
    QCheckBox *cbNoFill = nullptr;
};

} // namespace vq

#endif
