#include "props/LineProp.h"

#include "props/ColorChoiceButton.h"
#include "props/NamedSpinBox.h"
#include "props/PropDialogParts.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtMath>

#include <climits>
#include <cmath>

namespace vq {

namespace {

QLabel *linePropLabel(const QString &richText)
{
    auto *label = new QLabel(richText);
    label->setTextFormat(Qt::RichText);
    return label;
}

} // namespace

LineProp::LineProp(int pageId, QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Vlastnosti čáry"));
    QString unit;
    int decimals = 1;
    if (const FilePage *page = openTitle ? openTitle->pagesCache.value(pageId, nullptr) : nullptr) {
        pixelsPerUnit = page->scaleFactor() * 10;
        unit = page->unit;
        decimals = page->scaleDecimals();
    }

    auto *form = new QFormLayout;
    idBox = namedSpinBox("id", -1, INT_MAX);
    idBox->setEnabled(false);
    form->addRow(tr("ID:"), idBox);
    x1Box = namedSpinBox("x1", -9999, 9999);
    form->addRow(linePropLabel(tr("X<sub>1</sub>:")), x1Box);
    y1Box = namedSpinBox("y1", -9999, 9999);
    form->addRow(linePropLabel(tr("Y<sub>1</sub>:")), y1Box);
    x2Box = namedSpinBox("x2", -9999, 9999);
    form->addRow(linePropLabel(tr("X<sub>2</sub>:")), x2Box);
    y2Box = namedSpinBox("y2", -9999, 9999);
    form->addRow(linePropLabel(tr("Y<sub>2</sub>:")), y2Box);
    lengthBox = new QDoubleSpinBox;
    lengthBox->setObjectName(QStringLiteral("length"));
    lengthBox->setDecimals(decimals);
    lengthBox->setRange(0.0, 1e9);
    if (!unit.isEmpty())
        lengthBox->setSuffix(QLatin1Char(' ') + unit);
    form->addRow(tr("Délka:"), lengthBox);
    angleBox = new QDoubleSpinBox;
    angleBox->setObjectName(QStringLiteral("angle"));
    angleBox->setDecimals(1);
    angleBox->setRange(-360.0, 360.0);
    form->addRow(tr("Natočení:"), angleBox);
    layerBox = namedSpinBox("layer", 0, 1000);
    form->addRow(tr("Vrstva:"), layerBox);
    selColor = new ColorChoiceButton(QStringLiteral("selColor"), tr("Barva čáry"));
    auto *dropper = new QPushButton(tr("Kapátko"));
    dropper->setObjectName(QStringLiteral("selColorDropper"));
    // Taking a colour from the page needs the page: not from a dialog.
    dropper->setEnabled(false);
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(selColor);
    colorRow->addWidget(dropper);
    form->addRow(tr("Barva:"), colorRow);
    cbMeasure = new QCheckBox(tr("Měřit"));
    cbMeasure->setObjectName(QStringLiteral("cbMeasure"));
    form->addRow(QString(), cbMeasure);
    cbNoFill = new QCheckBox(tr("Nezabarvovat"));
    cbNoFill->setObjectName(QStringLiteral("cbNoFill"));
    form->addRow(QString(), cbNoFill);

    for (QSpinBox *box : {x1Box, y1Box, x2Box, y2Box})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { showLengthAndAngle(); });
    for (QDoubleSpinBox *box : {lengthBox, angleBox})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { placeSecondEnd(); });

    layOutPropDialog(this, form);
}

LineProp::~LineProp() = default;

void LineProp::showLengthAndAngle()
{
    if (syncing)
        return;
    syncing = true;
    const double dxValue = x2Box->value() - x1Box->value();
    const double dyValue = y2Box->value() - y1Box->value();
    lengthBox->setValue(std::hypot(dxValue, dyValue) / pixelsPerUnit);
    // Counterclockwise from the right, as the page shows it (y grows down).
    angleBox->setValue(qRadiansToDegrees(std::atan2(-dyValue, dxValue)));
    syncing = false;
}

void LineProp::placeSecondEnd()
{
    if (syncing)
        return;
    syncing = true;
    const double length = lengthBox->value() * pixelsPerUnit;
    const double a = qDegreesToRadians(angleBox->value());
    x2Box->setValue(int(std::lround(x1Box->value() + length * std::cos(a))));
    y2Box->setValue(int(std::lround(y1Box->value() - length * std::sin(a))));
    syncing = false;
}

void LineProp::setId(int value) { idBox->setValue(value); }
void LineProp::setX1(int value) { x1Box->setValue(value); }
void LineProp::setY1(int value) { y1Box->setValue(value); }
void LineProp::setX2(int value) { x2Box->setValue(value); }
void LineProp::setY2(int value) { y2Box->setValue(value); }
void LineProp::setLayer(int value) { layerBox->setValue(value); }
void LineProp::setColor(const QColor &color) { selColor->setColor(color); }
void LineProp::setMeasure(bool on) { cbMeasure->setChecked(on); }
void LineProp::setNoFill(bool on) { cbNoFill->setChecked(on); }

int LineProp::x1() const { return x1Box->value(); }
int LineProp::y1() const { return y1Box->value(); }
int LineProp::dx() const { return x2Box->value() - x1Box->value(); }
int LineProp::dy() const { return y2Box->value() - y1Box->value(); }
int LineProp::layer() const { return layerBox->value(); }
QColor LineProp::color() const { return selColor->color(); }
bool LineProp::measure() const { return cbMeasure->isChecked(); }
bool LineProp::noFill() const { return cbNoFill->isChecked(); }

bool LineProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_LineProp.cpp"
