/*
 * Passes a curve's values into the form's fields and back. The dialog keeps no copy of its own, so
 * what the getters return is what the spin boxes made of the values: clamped to their ranges and,
 * for the points, rounded to their decimals.
 */
#include "props/PathProp.h"
#include "ui_PathProp.h"

namespace vq {

PathProp::PathProp(QWidget *parent) : QDialog(parent), ui(new Ui::PathProp)
{
    ui->setupUi(this);
}

PathProp::~PathProp()
{
    delete ui;
}

void PathProp::setId(int id) { ui->spinBoxID->setValue(id); }

// Leaves the other points alone: they are offsets, so the whole curve moves. With the position at
// (100, 50), an end of (30, 0) lies at (130, 50).
void PathProp::setPos(const QPoint &pos)
{
    ui->spinBoxPosX->setValue(pos.x());
    ui->spinBoxPosY->setValue(pos.y());
}

void PathProp::setC1(const QPointF &point)
{
    ui->doubleSpinBoxC1X->setValue(point.x());
    ui->doubleSpinBoxC1Y->setValue(point.y());
}

void PathProp::setC2(const QPointF &point)
{
    ui->doubleSpinBoxC2X->setValue(point.x());
    ui->doubleSpinBoxC2Y->setValue(point.y());
}

void PathProp::setEnd(const QPointF &point)
{
    ui->doubleSpinBoxEndX->setValue(point.x());
    ui->doubleSpinBoxEndY->setValue(point.y());
}

void PathProp::setLayer(int layer)
{
    // The maximum goes up first, because setValue would cut the layer down to it.
    if (layer > ui->spinBoxLayer->maximum())
        ui->spinBoxLayer->setMaximum(layer);
    ui->spinBoxLayer->setValue(layer);
}

void PathProp::setNoFill() { ui->cbNoFill->setChecked(true); }

int PathProp::id() const { return ui->spinBoxID->value(); }
QPoint PathProp::pos() const { return QPoint(ui->spinBoxPosX->value(), ui->spinBoxPosY->value()); }
QPointF PathProp::c1() const { return QPointF(ui->doubleSpinBoxC1X->value(), ui->doubleSpinBoxC1Y->value()); }
QPointF PathProp::c2() const { return QPointF(ui->doubleSpinBoxC2X->value(), ui->doubleSpinBoxC2Y->value()); }
QPointF PathProp::end() const { return QPointF(ui->doubleSpinBoxEndX->value(), ui->doubleSpinBoxEndY->value()); }
int PathProp::layer() const { return ui->spinBoxLayer->value(); }
bool PathProp::noFill() const { return ui->cbNoFill->isChecked(); }

} // namespace vq

#include "moc_PathProp.cpp"
