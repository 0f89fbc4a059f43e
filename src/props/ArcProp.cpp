#include "props/ArcProp.h"

#include "mainwindow/MainWindow.h"
#include "props/NamedSpinBox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace vq {

ArcProp::ArcProp(const QPoint &centre, int angle, int layer, const QColor &color, bool measure,
                 double radius, double startAngle, double sweepLength, int id, QWidget *parent)
    : QDialog(parent), givenRadius(radius), givenStart(startAngle), givenSweep(sweepLength)
{
    setWindowTitle(tr("Vlastnosti oblouku"));
    auto *form = new QFormLayout;
    idBox = namedSpinBox("id", -1, INT_MAX, id);
    idBox->setEnabled(false);
    form->addRow(tr("ID:"), idBox);
    centerXBox = namedSpinBox("centerX", -100000, 100000, centre.x());
    form->addRow(tr("Střed kružnice - X:"), centerXBox);
    centerYBox = namedSpinBox("centerY", -100000, 100000, centre.y());
    form->addRow(tr("Střed kružnice - Y:"), centerYBox);
    radiusBox = doubleSpin("radius", 0.1, 100000.0, radius);
    form->addRow(tr("Poloměr kružnice:"), radiusBox);
    startBox = doubleSpin("startAngle", -100000.0, 100000.0, startAngle);
    form->addRow(tr("Počáteční úhel:"), startBox);
    sweepBox = doubleSpin("sweepLength", -100000.0, 100000.0, sweepLength);
    form->addRow(tr("Délka oblouku:"), sweepBox);
    angleBox = namedSpinBox("angle", -360, 360, angle);
    form->addRow(tr("Natočení:"), angleBox);
    layerBox = namedSpinBox("layer", 0, 1000, layer);
    form->addRow(tr("Vrstva:"), layerBox);
    selColor = new QPushButton;
    selColor->setObjectName(QStringLiteral("selColor"));
    connect(selColor, &QPushButton::clicked, this, [this] {
        const QColor chosen = MainWindow::getColor(chosenColor, this, tr("Barva"),
                                                   QColorDialog::ShowAlphaChannel);
        if (chosen.isValid())
            setColor(chosen);
    });
    auto *dropper = new QPushButton(tr("Kapátko"));
    dropper->setObjectName(QStringLiteral("selColorDropper"));
    auto *colorRow = new QHBoxLayout;
    colorRow->addWidget(selColor);
    colorRow->addWidget(dropper);
    form->addRow(tr("Barva:"), colorRow);
    cbMeasure = new QCheckBox(tr("Měřit"));
    cbMeasure->setObjectName(QStringLiteral("cbMeasure"));
    cbMeasure->setChecked(measure);
    form->addRow(QString(), cbMeasure);
    cbNoFill = new QCheckBox(tr("Nezabarvovat"));
    cbNoFill->setObjectName(QStringLiteral("cbNoFill"));
    form->addRow(QString(), cbNoFill);

    auto *butOK = new QPushButton(tr("OK"));
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *butCancel = new QPushButton(tr("Zrušit"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    connect(butCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(butOK);
    buttons->addWidget(butCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setColor(color);

    // Watched only after the fields hold the given values.
    connect(radiusBox, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this] { radiusEdited = true; });
    for (QDoubleSpinBox *box : {startBox, sweepBox})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                [this] { anglesEdited = true; });
}

ArcProp::~ArcProp() = default;

QDoubleSpinBox *ArcProp::doubleSpin(const char *objectName, double min, double max, double value)
{
    auto *box = new QDoubleSpinBox;
    box->setObjectName(QLatin1String(objectName));
    box->setDecimals(2);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

void ArcProp::setNoFill(bool on) { cbNoFill->setChecked(on); }

QPoint ArcProp::centre() const
{
    return QPoint(centerXBox->value(), centerYBox->value());
}

void ArcProp::arc(double &radius, double &startAngle, double &sweepLength) const
{
    radius = radiusEdited ? radiusBox->value() : givenRadius;
    startAngle = anglesEdited ? startBox->value() : givenStart;
    sweepLength = anglesEdited ? sweepBox->value() : givenSweep;
}

int ArcProp::angle() const { return angleBox->value(); }
int ArcProp::layer() const { return layerBox->value(); }
bool ArcProp::measure() const { return cbMeasure->isChecked(); }
bool ArcProp::noFill() const { return cbNoFill->isChecked(); }

void ArcProp::setColor(const QColor &color)
{
    chosenColor = color;
    selColor->setStyleSheet(QStringLiteral("background: ") + color.name(QColor::HexArgb));
}

bool ArcProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ArcProp.cpp"
