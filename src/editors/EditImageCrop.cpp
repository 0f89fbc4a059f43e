/*
 * Wraps the generated form's four number boxes in plain getters and setters: the caller fills in a
 * rectangle, runs the dialog and reads the boxes back once it is accepted. The constructor caps
 * width and height at the size limit, while the edges keep the ranges the form gives them.
 */
#include "editors/EditImageCrop.h"

#include "app/FloatKeyboard.h"
#include "ui_EditImageCrop.h"
#include "util/TitleFiles.h"

#include <algorithm>

namespace vq {

EditImageCrop::EditImageCrop(QWidget *parent)
    : QDialog(parent), ui(new Ui::EditImageCrop)
{
    ui->setupUi(this);
    floatkeyboard::setupButton(ui->keybButton, false);
    const QSize limit = sizeLimit();
    ui->sbWidth->setMaximum(limit.width());
    ui->sbHeight->setMaximum(limit.height());
}

EditImageCrop::~EditImageCrop()
{
    delete ui;
}

QSize EditImageCrop::sizeLimit()
{
    const QSize largest = maxImageSize();
    return QSize(std::min(largest.width(), 100000000), std::min(largest.height(), 100000000));
}

int EditImageCrop::left() const
{
    return ui->sbLeft->value();
}

void EditImageCrop::setLeft(int value)
{
    ui->sbLeft->setValue(value);
}

int EditImageCrop::top() const
{
    return ui->sbTop->value();
}

void EditImageCrop::setTop(int value)
{
    ui->sbTop->setValue(value);
}

int EditImageCrop::newWidth() const
{
    return ui->sbWidth->value();
}

int EditImageCrop::newHeight() const
{
    return ui->sbHeight->value();
}

void EditImageCrop::setNewWidth(int value)
{
    // The maximum is set before the value because the box clamps what it is given; a wider picture
    // would otherwise be cut to the limit.
    ui->sbWidth->setMaximum(std::max(value, sizeLimit().width()));
    ui->sbWidth->setValue(value);
}

void EditImageCrop::setNewHeight(int value)
{
    ui->sbHeight->setMaximum(std::max(value, sizeLimit().height()));
    ui->sbHeight->setValue(value);
}

void EditImageCrop::on_butOK_clicked()
{
    accept();
}

void EditImageCrop::on_butCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_EditImageCrop.cpp"
