#include "props/GroupProp.h"
#include "ui_GroupProp.h"

#include "app/FloatKeyboard.h"
#include "mainwindow/MainWindow.h"
#include "props/RefPoint.h"

#include <cmath>

namespace vq {

GroupProp::GroupProp(QWidget *parent) : QDialog(parent), ui(new Ui::GroupProp), mainWindow(MainWindow::instance())
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    refPointButton = new RefPoint(this);
    refPointButton->setObjectName(QStringLiteral("refPointButton"));
    refPointButton->setFocusPolicy(Qt::NoFocus);
    refPointButton->setMode(1);
    ui->gridLayout->addWidget(refPointButton, 2, 2, 2, 1);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &GroupProp::slot_butOK_clicked);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

GroupProp::~GroupProp()
{
    delete ui;
}

void GroupProp::setGid(int value) { ui->gid->setValue(value); }
void GroupProp::setLeft(int value) { ui->left->setValue(value); }
void GroupProp::setTop(int value) { ui->top->setValue(value); }
void GroupProp::setAngle(int value) { ui->angle->setValue(value); }
void GroupProp::setLayer(int value) { ui->layer->setValue(value); }

// The last value is the new one before the field changes, and the guard
// keeps the other side where it is: filling moves nothing.
void GroupProp::setItemWidth(int value)
{
    lastWidth = qBound(ui->width->minimum(), value, ui->width->maximum());
    updating = true;
    ui->width->setValue(value);
    updating = false;
}

void GroupProp::setItemHeight(int value)
{
    lastHeight = qBound(ui->height->minimum(), value, ui->height->maximum());
    updating = true;
    ui->height->setValue(value);
    updating = false;
}

int GroupProp::gid() const { return ui->gid->value(); }
int GroupProp::left() const { return ui->left->value(); }
int GroupProp::top() const { return ui->top->value(); }
int GroupProp::itemWidth() const { return ui->width->value(); }
int GroupProp::itemHeight() const { return ui->height->value(); }
int GroupProp::angle() const { return ui->angle->value(); }
int GroupProp::layer() const { return ui->layer->value(); }
int GroupProp::refPoint() const { return refPointButton ? refPointButton->refPoint() : 0; }

void GroupProp::setItemWidthMinimum(int value) { ui->width->setMinimum(value); }
void GroupProp::setItemHeightMinimum(int value) { ui->height->setMinimum(value); }

void GroupProp::hideAngle()
{
    ui->labelAngle->hide();
    ui->angle->hide();
}

bool GroupProp::keepAspectRatio() const { return ui->cbKeepAspectRatio->isChecked(); }

void GroupProp::setAspectSize(const QSize &size, bool given)
{
    ratioSize = size;
    ratioGiven = given;
    ui->cbKeepAspectRatio->show();
}

// A side of 0 gives no ratio to keep (and nothing to divide by).
bool GroupProp::ratioUsable() const
{
    return ui->cbKeepAspectRatio->isChecked() && ratioSize.width() > 0 && ratioSize.height() > 0;
}

void GroupProp::on_width_valueChanged(int w)
{
    if (!updating && ratioUsable()) {
        updating = true;
        ui->height->setValue(int(std::lround(double(w) * ratioSize.height() / ratioSize.width())));
        updating = false;
    }
    const int point = refPoint();
    if (point == 2 || point == 5 || point == 8)
        ui->left->setValue(ui->left->value() + lastWidth - w);
    else if (point == 1 || point == 4 || point == 7)
        ui->left->setValue(ui->left->value() + lastWidth / 2 - w / 2);
    lastWidth = w;
}

void GroupProp::on_height_valueChanged(int h)
{
    if (!updating && ratioUsable()) {
        updating = true;
        ui->width->setValue(int(std::lround(double(h) * ratioSize.width() / ratioSize.height())));
        updating = false;
    }
    const int point = refPoint();
    if (point == 3 || point == 4 || point == 5)
        ui->top->setValue(ui->top->value() + lastHeight / 2 - h / 2);
    else if (point == 6 || point == 7 || point == 8)
        ui->top->setValue(ui->top->value() + lastHeight - h);
    lastHeight = h;
}

void GroupProp::on_cbKeepAspectRatio_toggled(bool checked)
{
    if (!checked || ratioGiven)
        return;
    const QSize now(ui->width->value(), ui->height->value());
    ratioSize = now.width() > 0 && now.height() > 0 ? now : QSize(-1, -1);
}

void GroupProp::slot_butOK_clicked() { accept(); }

} // namespace vq

#include "moc_GroupProp.cpp"
