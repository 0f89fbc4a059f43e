#include "props/PointProp.h"

#include "props/ColorChoiceButton.h"
#include "props/NamedSpinBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace vq {

PointProp::PointProp(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Vlastnosti bodu"));
    auto *form = new QFormLayout;
    leftBox = namedSpinBox("left", -100000, 100000);
    form->addRow(tr("X:"), leftBox);
    topBox = namedSpinBox("top", -100000, 100000);
    form->addRow(tr("Y:"), topBox);
    layerBox = namedSpinBox("layer", 0, 1000);
    form->addRow(tr("Vrstva:"), layerBox);
    selColor = new ColorChoiceButton(QStringLiteral("selColor"), tr("Barva bodu"));
    auto *dropper = new QPushButton(tr("Kapátko"));
    dropper->setObjectName(QStringLiteral("selColorDropper"));
    // Taking a colour from the page needs the page: not from a dialog.
    dropper->setEnabled(false);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(selColor);
    colorRow->addWidget(dropper);
    form->addRow(tr("Barva:"), colorRow);
    cbNoFill = new QCheckBox(tr("Nezabarvovat"));
    cbNoFill->setObjectName(QStringLiteral("cbNoFill"));
    form->addRow(QString(), cbNoFill);

    auto *ok = new QPushButton(tr("OK"));
    ok->setObjectName(QStringLiteral("butOK"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(tr("Zrušit"));
    cancel->setObjectName(QStringLiteral("butCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
}

PointProp::~PointProp() = default;

void PointProp::setLeft(int value) { leftBox->setValue(value); }
void PointProp::setTop(int value) { topBox->setValue(value); }
void PointProp::setLayer(int value) { layerBox->setValue(value); }
void PointProp::setColor(const QColor &color) { selColor->setColor(color); }
void PointProp::setNoFill(bool on) { cbNoFill->setChecked(on); }

int PointProp::left() const { return leftBox->value(); }
int PointProp::top() const { return topBox->value(); }
int PointProp::layer() const { return layerBox->value(); }
QColor PointProp::color() const { return selColor->color(); }
bool PointProp::noFill() const { return cbNoFill->isChecked(); }

bool PointProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_PointProp.cpp"
