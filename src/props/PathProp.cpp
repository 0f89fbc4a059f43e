#include "props/PathProp.h"

#include "props/NamedSpinBox.h"
#include "props/PropDialogParts.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QSpinBox>

namespace vq {

namespace {

QHBoxLayout *pathPropRow(QWidget *first, QWidget *second)
{
    auto *row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    return row;
}

} // namespace

PathProp::PathProp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Dialog"));
    auto *form = new QFormLayout;
    idBox = namedSpinBox("spinBoxID", 0, 100000);
    idBox->setEnabled(false);
    form->addRow(tr("ID:"), idBox);
    posX = namedSpinBox("spinBoxPosX", -10000, 10000);
    posY = namedSpinBox("spinBoxPosY", -10000, 10000);
    form->addRow(tr("Pozice:"), pathPropRow(posX, posY));
    // The start is the position itself; its fields are only shown.
    QSpinBox *startX = namedSpinBox("spinBox_4", -10000, 10000);
    QSpinBox *startY = namedSpinBox("spinBox_5", -10000, 10000);
    startX->setEnabled(false);
    startY->setEnabled(false);
    form->addRow(tr("Počáteční bod:"), pathPropRow(startX, startY));
    c1X = coordinate("doubleSpinBoxC1X");
    c1Y = coordinate("doubleSpinBoxC1Y");
    form->addRow(tr("Řídící bod 1:"), pathPropRow(c1X, c1Y));
    c2X = coordinate("doubleSpinBoxC2X");
    c2Y = coordinate("doubleSpinBoxC2Y");
    form->addRow(tr("Řídící bod 2:"), pathPropRow(c2X, c2Y));
    endX = coordinate("doubleSpinBoxEndX");
    endY = coordinate("doubleSpinBoxEndY");
    form->addRow(tr("Koncový bod:"), pathPropRow(endX, endY));
    layerBox = namedSpinBox("spinBoxLayer", 0, 1000);
    form->addRow(tr("Vrstva:"), layerBox);
    cbNoFill = new QCheckBox(tr("Nezabarvovat"));
    cbNoFill->setObjectName(QStringLiteral("cbNoFill"));
    form->addRow(tr("Akce:"), cbNoFill);

    layOutPropDialog(this, form);
}

PathProp::~PathProp() = default;

QDoubleSpinBox *PathProp::coordinate(const char *objectName)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(objectName));
    box->setDecimals(2);
    box->setRange(-9999.0, 9999.99);
    return box;
}

void PathProp::setPair(QDoubleSpinBox *x, QDoubleSpinBox *y, const QPointF &point)
{
    x->setValue(point.x());
    y->setValue(point.y());
}

QPointF PathProp::pair(const QDoubleSpinBox *x, const QDoubleSpinBox *y)
{
    return QPointF(x->value(), y->value());
}

void PathProp::setId(int id) { idBox->setValue(id); }

void PathProp::setPosition(int x, int y)
{
    posX->setValue(x);
    posY->setValue(y);
}

void PathProp::setControlPoint1(const QPointF &point) { setPair(c1X, c1Y, point); }
void PathProp::setControlPoint2(const QPointF &point) { setPair(c2X, c2Y, point); }
void PathProp::setEndPoint(const QPointF &point) { setPair(endX, endY, point); }
void PathProp::setLayer(int layer) { layerBox->setValue(layer); }
void PathProp::setNoFill(bool on) { cbNoFill->setChecked(on); }

QPoint PathProp::position() const { return QPoint(posX->value(), posY->value()); }
QPointF PathProp::controlPoint1() const { return pair(c1X, c1Y); }
QPointF PathProp::controlPoint2() const { return pair(c2X, c2Y); }
QPointF PathProp::endPoint() const { return pair(endX, endY); }
int PathProp::layer() const { return layerBox->value(); }
bool PathProp::noFill() const { return cbNoFill->isChecked(); }

} // namespace vq

#include "moc_PathProp.cpp"
