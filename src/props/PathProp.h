#ifndef VQ_PATHPROP_H
#define VQ_PATHPROP_H

#include <QDialog>
#include <QPoint>
#include <QPointF>

namespace Ui {
class PathProp;
}

namespace vq {

// The curve property dialog: the curve's position, its two control points
// and its end point (offsets from the position; the start point is always
// 0, 0) and its layer. It shows and returns values; the curve item saves
// them.
class PathProp : public QDialog
{
    Q_OBJECT

public:
    explicit PathProp(QWidget *parent);
    ~PathProp() override;

    void setId(int id);
    void setPos(const QPoint &pos);
    void setC1(const QPointF &point);
    void setC2(const QPointF &point);
    void setEnd(const QPointF &point);
    // A layer above the field's usual 99 widens the field, so confirming
    // keeps it.
    void setLayer(int layer);
    // Only checks the box; it starts unchecked.
    void setNoFill();

    int id() const;
    QPoint pos() const;
    QPointF c1() const;
    QPointF c2() const;
    QPointF end() const;
    int layer() const;
    bool noFill() const;

private:
    Ui::PathProp *ui = nullptr;
};

} // namespace vq

#endif
