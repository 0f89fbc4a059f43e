/*
 * Fills the arc dialog's fields from the constructor's values and reads them back through the
 * getters once the user confirms. Radius, start angle and sweep are held twice, as given and as
 * shown, and two flags set by the fields' change signals decide which copy getArc() returns. The
 * colour lives in arcColor and not in a field, and both the colour dialog and the dropper change
 * it through setColor().
 */
#include "props/ArcProp.h"
#include "ui_ArcProp.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"

#include <QColorDialog>

namespace vq {

ArcProp::ArcProp(const QPoint &centre, int angle, int layer, const QColor &color, bool measure, double radius,
                 double startAngle, double sweepLength, int id)
    : QDialog(nullptr), ui(new Ui::ArcProp)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    // A given radius of 0.04 shows as 0.1, yet getArc() still returns 0.04 until the field
    // changes.
    ui->radius->setMinimum(0.1);
    ui->centerX->setValue(centre.x());
    ui->centerY->setValue(centre.y());
    // The fields clamp and round what they show; the given values are kept.
    givenRadius = radius;
    givenStartAngle = startAngle;
    givenSweepLength = sweepLength;
    ui->radius->setValue(radius);
    ui->startAngle->setValue(startAngle);
    ui->sweepLength->setValue(sweepLength);
    ui->angle->setValue(angle);
    ui->layer->setValue(layer);
    setColor(color);
    ui->cbMeasure->setChecked(measure);
    ui->id->setValue(id);
    // Watched only now, so filling the fields marks nothing as edited.
    connect(ui->radius, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ArcProp::slot_radius_valueChanged);
    connect(ui->startAngle, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ArcProp::slot_arcAngle_valueChanged);
    connect(ui->sweepLength, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &ArcProp::slot_arcAngle_valueChanged);
    ui->butOK->setFocus();
    // The dropper delivers an opaque colour, so a pick also replaces any transparency set before.
    connect(ui->selColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &ArcProp::setColor);
}

ArcProp::~ArcProp()
{
    delete ui;
}

QPoint ArcProp::center() const { return QPoint(ui->centerX->value(), ui->centerY->value()); }
int ArcProp::angle() const { return ui->angle->value(); }
int ArcProp::layer() const { return ui->layer->value(); }
bool ArcProp::measure() const { return ui->cbMeasure->isChecked(); }
bool ArcProp::noFill() const { return ui->cbNoFill->isChecked(); }
void ArcProp::setNoFill() { ui->cbNoFill->setChecked(true); }

// The start and the sweep come from the same source: edited together or
// given together.
void ArcProp::getArc(double &radius, double &startAngle, double &sweepLength) const
{
    radius = radiusChanged ? ui->radius->value() : givenRadius;
    // Editing only the sweep also makes the start come from its field, rounded as shown there.
    startAngle = anglesChanged ? ui->startAngle->value() : givenStartAngle;
    sweepLength = anglesChanged ? ui->sweepLength->value() : givenSweepLength;
}

void ArcProp::setColor(const QColor &color)
{
    arcColor = color;
    // name() leaves out the alpha, so a translucent colour looks solid on the button while
    // arcColor keeps its transparency.
    ui->selColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

// Connected by name in setupUi(), so renaming this slot or its button breaks the link without a
// compile error.
void ArcProp::on_selColor_clicked()
{
    const QColor chosen = prompts::getColor(arcColor, this, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setColor(chosen);
}

// The flag is not reset: changing the field and then typing the old number back still makes
// getArc() read the field.
void ArcProp::slot_radius_valueChanged() { radiusChanged = true; }
void ArcProp::slot_arcAngle_valueChanged() { anglesChanged = true; }
void ArcProp::on_butOK_clicked() { accept(); }
void ArcProp::on_butCancel_clicked() { close(); }

bool ArcProp::event(QEvent *event)
{
    // The help handler sees each event first, and the dialog then processes it whatever came of
    // that.
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_ArcProp.cpp"
