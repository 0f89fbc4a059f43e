/*
 * Edits a point's position, layer, colour and fill flag and hands them back through getters. The
 * numbers live in the form's fields, while the colour is a member that the picker and the dropper
 * both set through setColor.
 */
#include "props/PointProp.h"
#include "ui_PointProp.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"

#include <QColorDialog>

namespace vq {

PointProp::PointProp(QWidget *parent) : QDialog(parent), ui(new Ui::PointProp)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    connect(ui->selColorDropper, QOverload<const QColor &>::of(&ColorDropper::colorDropped), this,
            &PointProp::setColor);
}

PointProp::~PointProp()
{
    delete ui;
}

void PointProp::setLeft(int value) { ui->left->setValue(value); }
void PointProp::setTop(int value) { ui->top->setValue(value); }
void PointProp::setLayer(int value) { ui->layer->setValue(value); }
void PointProp::setNoFill() { ui->cbNoFill->setChecked(true); }
int PointProp::left() const { return ui->left->value(); }
int PointProp::top() const { return ui->top->value(); }
int PointProp::layer() const { return ui->layer->value(); }
bool PointProp::noFill() const { return ui->cbNoFill->isChecked(); }

// Keeps the full colour, alpha included; name() gives only "#rrggbb", so half-transparent red
// shows as plain "#ff0000" on the button.
void PointProp::setColor(const QColor &color)
{
    pointColor = color;
    ui->selColor->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void PointProp::on_selColor_clicked()
{
    const QColor chosen = prompts::getColor(pointColor, this, tr("Zvol barvu"), QColorDialog::ShowAlphaChannel);
    // An invalid colour means none was chosen, and the old one stays.
    if (chosen.isValid())
        setColor(chosen);
}

void PointProp::on_butOK_clicked() { accept(); }
// Closing a visible QDialog ends in reject(), so the caller sees Rejected.
void PointProp::on_butCancel_clicked() { close(); }

bool PointProp::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_PointProp.cpp"
