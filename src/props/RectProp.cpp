/*
 * Fills a form with the values of one item and hands the edited values back through getters.
 * Editing the width or height also shifts the left or top field, depending on the point picked on
 * the chooser, and for this the last known size is kept beside each size field. The on_... slots
 * are connected by setupUi through their names, so they have to match the object names in the
 * form. Callers may remove some fields, which is why several accessors test their pointer first.
 */
#include "props/RectProp.h"
#include "ui_RectProp.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "props/RefPoint.h"
#include "props/SnapFields.h"

#include <QColorDialog>

namespace vq {

RectProp::RectProp(QWidget *parent) : QDialog(parent), ui(new Ui::RectProp)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    // The size handlers work with differences, so they need the form's starting values before the
    // first change.
    lastWidth = ui->width->value();
    lastHeight = ui->height->value();

    refPointButton = new RefPoint(this);
    refPointButton->setObjectName(QStringLiteral("refPointButton"));
    refPointButton->setFocusPolicy(Qt::NoFocus);
    // The chooser starts in mode 0, which ignores presses; mode 1 enables it for the nine points.
    // Until one is picked refPoint() gives 0, the top left corner, and size changes shift nothing.
    refPointButton->setMode(1);
    ui->gridLayout->addWidget(refPointButton, 2, 2, 2, 1);

    SnapFields::hide(ui);
    adjustSize();

    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->selBrushColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &RectProp::setBrushColor);
}

RectProp::~RectProp()
{
    delete ui;
}

void RectProp::setId(int value) { ui->id->setValue(value); }
void RectProp::setLeft(int value) { ui->left->setValue(value); }
void RectProp::setTop(int value) { ui->top->setValue(value); }
void RectProp::setAngle(int value) { ui->angle->setValue(value); }
void RectProp::setLayer(int value) { ui->layer->setValue(value); }
void RectProp::setNoFill() { ui->cbNoFill->setChecked(true); }

// The last value is the new one before the field changes, so the change
// moves nothing.
void RectProp::setItemWidth(int value)
{
    // The field clamps what it is given, so the same clamping is done here. With a maximum of
    // 1000, a value of 1200 makes both 1000 and the handler sees no difference.
    lastWidth = qBound(ui->width->minimum(), value, ui->width->maximum());
    ui->width->setValue(value);
}

void RectProp::setItemHeight(int value)
{
    lastHeight = qBound(ui->height->minimum(), value, ui->height->maximum());
    ui->height->setValue(value);
}

void RectProp::setExposeLayer(int value)
{
    if (ui->exposeLayer)
        ui->exposeLayer->setValue(value);
}

void RectProp::setMeasure(bool on)
{
    if (ui->cbMeasure)
        ui->cbMeasure->setChecked(on);
}

int RectProp::id() const { return ui->id->value(); }
int RectProp::left() const { return ui->left->value(); }
int RectProp::top() const { return ui->top->value(); }
int RectProp::itemWidth() const { return ui->width->value(); }
int RectProp::itemHeight() const { return ui->height->value(); }
int RectProp::angle() const { return ui->angle->value(); }
int RectProp::layer() const { return ui->layer->value(); }
int RectProp::exposeLayer() const { return ui->exposeLayer ? ui->exposeLayer->value() : 0; }
bool RectProp::measure() const { return ui->cbMeasure && ui->cbMeasure->isChecked(); }
bool RectProp::noFill() const { return ui->cbNoFill->isChecked(); }
int RectProp::refPoint() const { return refPointButton ? refPointButton->refPoint() : 0; }

void RectProp::setBrushColor(const QColor &color)
{
    // The colour is kept with its alpha, while name() gives only red, green and blue, so the
    // button shows it opaque.
    brush = color;
    if (ui->selBrushColor)
        ui->selBrushColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void RectProp::on_selBrushColor_clicked()
{
    const QColor chosen = prompts::getColor(brush, this, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    if (chosen.isValid())
        setBrushColor(chosen);
}

// Points 2, 5 and 8 hold the right edge: left 100 and width 50 to 80 give left 70, and the edge
// stays at 150. Points 1, 4 and 7 hold the centre. Each width is halved on its own so that single
// steps add up: 50 to 51 to 52 shifts by 0 and -1, the same as 50 to 52 at once.
void RectProp::on_width_valueChanged(int newWidth)
{
    const int point = refPoint();
    if (point == 2 || point == 5 || point == 8)
        ui->left->setValue(ui->left->value() + lastWidth - newWidth);
    else if (point == 1 || point == 4 || point == 7)
        ui->left->setValue(ui->left->value() + lastWidth / 2 - newWidth / 2);
    lastWidth = newWidth;
}

// Works like the width, but by rows: points 3 to 5 hold the middle, 6 to 8 the bottom edge, and 0
// to 2 leave the top field alone.
void RectProp::on_height_valueChanged(int newHeight)
{
    const int point = refPoint();
    if (point == 3 || point == 4 || point == 5)
        ui->top->setValue(ui->top->value() + lastHeight / 2 - newHeight / 2);
    else if (point == 6 || point == 7 || point == 8)
        ui->top->setValue(ui->top->value() + lastHeight - newHeight);
    lastHeight = newHeight;
}

void RectProp::setSnap(int mark, int target, const QString &accept, const QString &revoke)
{
    SnapFields::set(ui, mark, target, accept, revoke);
    // Called directly because the field emits no valueChanged when the mark equals the one it
    // already holds.
    on_snapMark_valueChanged(ui->snapMark->value());
}

void RectProp::getSnap(int &mark, int &target, int &accept, int &revoke, int &acceptScriptId,
                       int &revokeScriptId) const
{
    SnapFields::get(ui, mark, target, accept, revoke, acceptScriptId, revokeScriptId);
}

void RectProp::on_snapMark_valueChanged(int value)
{
    SnapFields::showRules(ui, value > 0);
}

void RectProp::disableWidth() { ui->width->setEnabled(false); }
void RectProp::disableHeight() { ui->height->setEnabled(false); }

// Disabling stops only the user: setLeft and setTop still work, and a size edit can still shift
// these fields.
void RectProp::disablePosition()
{
    ui->left->setEnabled(false);
    ui->top->setEnabled(false);
}

// The removed fields' pointers are cleared: their setters then do nothing
// and their getters give 0 (the colour stays what was set).
void RectProp::removeExposeLayer()
{
    delete ui->labExposeLayer;
    ui->labExposeLayer = nullptr;
    delete ui->exposeLayer;
    ui->exposeLayer = nullptr;
}

void RectProp::removeBrushColor()
{
    delete ui->labBrushColor;
    ui->labBrushColor = nullptr;
    delete ui->selBrushColor;
    ui->selBrushColor = nullptr;
    delete ui->selBrushColorDropper;
    ui->selBrushColorDropper = nullptr;
}

void RectProp::removeMeasure()
{
    delete ui->cbMeasure;
    ui->cbMeasure = nullptr;
}

bool RectProp::event(QEvent *event)
{
    // The help object sees each event first, and QDialog then handles it in any case.
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_RectProp.cpp"
