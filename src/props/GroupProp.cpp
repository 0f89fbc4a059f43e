#include "props/GroupProp.h"

#include "props/NamedSpinBox.h"
#include "props/PropDialogParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSpinBox>

#include <climits>

namespace vq {

GroupProp::GroupProp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Vlastnosti skupiny"));
    auto *form = new QFormLayout;
    idBox = namedSpinBox("id", -1, INT_MAX);
    idBox->setEnabled(false);
    form->addRow(tr("ID:"), idBox);
    xBox = namedSpinBox("x", -100000, 100000);
    form->addRow(tr("X:"), xBox);
    yBox = namedSpinBox("y", -100000, 100000);
    form->addRow(tr("Y:"), yBox);
    widthBox = namedSpinBox("width", 0, 100000);
    form->addRow(tr("Šířka:"), widthBox);
    heightBox = namedSpinBox("height", 0, 100000);
    form->addRow(tr("Výška:"), heightBox);
    angleBox = namedSpinBox("angle", -360, 360);
    form->addRow(tr("Natočení:"), angleBox);
    // The layer is changed through the menu; shown here only.
    layerBox = namedSpinBox("layer", 0, 1000);
    layerBox->setEnabled(false);
    form->addRow(tr("Vrstva:"), layerBox);
    refPointBox = refPointComboBox(0);
    form->addRow(tr("Referenční bod:"), refPointBox);

    layOutPropDialog(this, form);
}

GroupProp::~GroupProp() = default;

void GroupProp::setId(int id) { idBox->setValue(id); }
void GroupProp::setX(int value) { xBox->setValue(value); }
void GroupProp::setY(int value) { yBox->setValue(value); }
void GroupProp::setWidth(int value) { widthBox->setValue(value); }
void GroupProp::setHeight(int value) { heightBox->setValue(value); }
void GroupProp::setAngle(int value) { angleBox->setValue(value); }
void GroupProp::setLayer(int value) { layerBox->setValue(value); }

int GroupProp::x() const { return xBox->value(); }
int GroupProp::y() const { return yBox->value(); }
int GroupProp::width() const { return widthBox->value(); }
int GroupProp::height() const { return heightBox->value(); }
int GroupProp::angle() const { return angleBox->value(); }
int GroupProp::refPoint() const { return refPointBox->currentIndex(); }

} // namespace vq

#include "moc_GroupProp.cpp"
