#include "props/GroupProp.h"

#include "props/NamedSpinBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>
#include <QVBoxLayout>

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
    refPointBox = new QComboBox;
    refPointBox->setObjectName(QStringLiteral("refPoint"));
    for (int i = 0; i < 9; ++i)
        refPointBox->addItem(QString::number(i));
    refPointBox->setCurrentIndex(0);
    form->addRow(tr("Referenční bod:"), refPointBox);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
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
