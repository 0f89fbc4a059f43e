#include "props/GroupProp.h"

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
    idBox = spin("id", -1, INT_MAX);
    idBox->setEnabled(false);
    form->addRow(tr("ID:"), idBox);
    xBox = spin("x", -100000, 100000);
    form->addRow(tr("X:"), xBox);
    yBox = spin("y", -100000, 100000);
    form->addRow(tr("Y:"), yBox);
    widthBox = spin("width", 0, 100000);
    form->addRow(tr("Šířka:"), widthBox);
    heightBox = spin("height", 0, 100000);
    form->addRow(tr("Výška:"), heightBox);
    angleBox = spin("angle", -360, 360);
    form->addRow(tr("Natočení:"), angleBox);
    // The layer is changed through the menu; shown here only.
    layerBox = spin("layer", 0, 1000);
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

QSpinBox *GroupProp::spin(const char *objectName, int min, int max)
{
    auto *box = new QSpinBox;
    box->setObjectName(QLatin1String(objectName));
    box->setRange(min, max);
    return box;
}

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
