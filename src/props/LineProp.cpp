/*
 * Edits a line through three linked views: its end points, its length and its angle. Changing an
 * end recomputes length and angle; changing length or angle moves the second end while the first
 * stays fixed. The unit direction and the length in pixels are kept as doubles between edits, so
 * rounding in the boxes does not feed back into them. Since each view writes to the others, a
 * guard flag stops the resulting signals from starting another round.
 */
#include "props/LineProp.h"
#include "ui_LineProp.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"
#include "tools/InstrumentGeometry.h"

#include <QColorDialog>

#include <cmath>

namespace vq {

namespace {

const int lineCoordinateLimit = 9999;

// The longest distance along the direction that keeps the second end inside
// the coordinate range on an axis; negative when the axis does not limit it.
double lineReachOnAxis(int start, double direction)
{
    // From 0 along 0.6 the reach is 9999 / 0.6 = 16665.
    if (direction > 0)
        return (lineCoordinateLimit - start) / direction;
    if (direction < 0)
        return (start + lineCoordinateLimit) / -direction;
    return -1.0;
}

} // namespace

LineProp::LineProp(int pageId, QWidget *parent) : QDialog(parent), ui(new Ui::LineProp)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    for (QSpinBox *box : {ui->x1, ui->x2, ui->y1, ui->y2})
        box->setRange(-lineCoordinateLimit, lineCoordinateLimit);
    ui->angle->setSuffix(QStringLiteral("º"));

    for (QSpinBox *box : {ui->x1, ui->y1, ui->x2, ui->y2})
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &LineProp::slot_lineValueChanged);

    const FilePage *page = openTitle ? openTitle->cachedPage(pageId) : nullptr;
    if (page) {
        // A ratio that is no positive finite number counts as 1: the length
        // is divided by the scale and must stay a number.
        const double ratio = page->scaleFactor();
        const bool usable = std::isfinite(ratio) && ratio > 0 && std::isfinite(ratio * 10)
                            && std::isfinite(1.0 / (ratio * 10));
        // The length box shows pixels divided by this value: with a ratio of 2 the scale is 20 and
        // 100 pixels show as 5.
        scale = (usable ? ratio : 1.0) * 10;
        ui->length->setDecimals(page->scaleDecimals());
        if (!page->unit.isEmpty())
            ui->length->setSuffix(QLatin1Char(' ') + page->unit);
    }
    // Called by hand once scale and decimals are set, so the first length shown already uses them.
    slot_lineValueChanged();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->selColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &LineProp::setColor);
}

LineProp::~LineProp()
{
    delete ui;
}

void LineProp::setId(int value) { ui->id->setValue(value); }
void LineProp::setX1(int value) { ui->x1->setValue(value); }
void LineProp::setY1(int value) { ui->y1->setValue(value); }
void LineProp::setX2(int value) { ui->x2->setValue(value); }
void LineProp::setY2(int value) { ui->y2->setValue(value); }
void LineProp::setLayer(int value) { ui->layer->setValue(value); }
void LineProp::setMeasure(bool on) { ui->cbMeasure->setChecked(on); }
void LineProp::setNoFill() { ui->cbNoFill->setChecked(true); }

int LineProp::id() const { return ui->id->value(); }
int LineProp::x1() const { return ui->x1->value(); }
int LineProp::y1() const { return ui->y1->value(); }
int LineProp::x2() const { return ui->x2->value(); }
int LineProp::y2() const { return ui->y2->value(); }
int LineProp::dx() const { return ui->x2->value() - ui->x1->value(); }
int LineProp::dy() const { return ui->y2->value() - ui->y1->value(); }
int LineProp::layer() const { return ui->layer->value(); }
bool LineProp::measure() const { return ui->cbMeasure->isChecked(); }
bool LineProp::noFill() const { return ui->cbNoFill->isChecked(); }

// The swatch shows the colour without its alpha, since name() gives only red, green and blue;
// lineColor keeps the alpha.
void LineProp::setColor(const QColor &color)
{
    lineColor = color;
    ui->selColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void LineProp::on_selColor_clicked()
{
    const QColor chosen = prompts::getColor(lineColor, this, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    // An invalid colour means nothing was chosen, and the old one stays.
    if (chosen.isValid())
        setColor(chosen);
}

// Recomputes everything derived from the ends. For (0,0) to (60,80) the direction is 0.6, 0.8 and
// the length 100 pixels.
void LineProp::slot_lineValueChanged()
{
    if (guard)
        return;
    guard = true;
    updateAngle();
    const double dx = x2() - x1();
    const double dy = y2() - y1();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length == 0) {
        // Coinciding ends have no direction to lengthen the line along.
        directionX = 0;
        directionY = 0;
        lengthPixels = 0;
        ui->length->setEnabled(false);
    } else {
        directionX = dx / length;
        directionY = dy / length;
        lengthPixels = length;
        const double reachX = lineReachOnAxis(x1(), directionX);
        const double reachY = lineReachOnAxis(y1(), directionY);
        // A negative reach means that axis sets no limit, so the other one decides. Both cannot be
        // negative, as the length is not 0 here. In the example above the reaches are 16665 and
        // 12498.75, and the smaller counts.
        const double reach = reachX < 0 ? reachY : reachY < 0 ? reachX : std::min(reachX, reachY);
        // The maximum has to come before setValue below, which would otherwise clamp to the limit
        // of the previous direction.
        ui->length->setMaximum(reach / scale);
        ui->length->setEnabled(true);
    }
    ui->length->setValue(lengthPixels / scale);
    guard = false;
}

// Runs with the guard raised. The angle counts counter-clockwise on the
// screen, from above -180 to 180. It can be turned only when the whole
// circle about the first end stays inside the coordinate range; the circle's
// radius is the segment as its ends now are.
void LineProp::updateAngle()
{
    const double dx = x2() - x1();
    const double dy = y2() - y1();
    // The subtraction reverses the sense of rotation and the next step folds the result: a
    // vectorAngle of 90 gives 270 and then -90, while 300 gives 60.
    double b = 360.0 - vectorAngle(dx, dy);
    if (b > 180.0)
        b -= 360.0;
    ui->angle->setValue(int(std::lround(b)));
    const long radius = std::lround(std::sqrt(dx * dx + dy * dy));
    // All four sides are checked: with x1 at 9000 a radius above 999 disables the angle.
    const bool fits = radius != 0 && radius <= lineCoordinateLimit - x1() && radius <= x1() + lineCoordinateLimit
                      && radius <= lineCoordinateLimit - y1() && radius <= y1() + lineCoordinateLimit;
    ui->angle->setEnabled(fits);
}

// Callers must raise the guard first. Otherwise the change of x2 would recompute direction and
// length from a half-moved point before y2 is set.
void LineProp::moveSecondPoint()
{
    ui->x2->setValue(int(std::lround(x1() + directionX * lengthPixels)));
    ui->y2->setValue(int(std::lround(y1() + directionY * lengthPixels)));
}

// Uses the stored direction instead of deriving it from the rounded ends. Even at length 0 the
// direction survives, so the line can be lengthened again the same way.
void LineProp::on_length_valueChanged(double value)
{
    if (guard)
        return;
    lengthPixels = value * scale;
    guard = true;
    moveSecondPoint();
    // Rounding the second end to whole pixels can shift the angle, and a new radius can change
    // whether turning is possible.
    updateAngle();
    guard = false;
}

// Turns the second end about the first with lengthPixels unchanged, so repeated turning does not
// make the line drift in length.
void LineProp::on_angle_valueChanged(int degrees)
{
    if (guard)
        return;
    guard = true;
    // The sign flips because y grows downwards on the screen: 90 degrees gives the direction (0,
    // -1), placing the second end above the first.
    const double turn = degrees * -M_PI / 180.0;
    directionX = std::cos(turn);
    directionY = std::sin(turn);
    moveSecondPoint();
    guard = false;
}

bool LineProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_LineProp.cpp"
