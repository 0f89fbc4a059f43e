/*
 * Shows a rectangle in four spin boxes and keeps no copy of it elsewhere. setRect() fills the
 * boxes, the item button can overwrite them, and rect() reads whatever they hold at that moment,
 * after a cancel too. OK and Cancel set nothing but the dialog's result.
 */
#include "script/DragAndDropDialogPosition.h"
#include "ui_DragAndDropDialogPosition.h"

#include "items/GraphicsFileItem.h"
#include "mainwindow/MainWindow.h"
#include "scene/FreeHandScene.h"

namespace vq {

DragAndDropDialogPosition::DragAndDropDialogPosition(QWidget *parent)
    : QDialog(parent), ui(new Ui::DragAndDropDialogPosition)
{
    ui->setupUi(this);
}

DragAndDropDialogPosition::~DragAndDropDialogPosition()
{
    delete ui;
}

QRect DragAndDropDialogPosition::rect() const
{
    return QRect(ui->sbX->value(), ui->sbY->value(), ui->sbWidth->value(), ui->sbHeight->value());
}

void DragAndDropDialogPosition::setRect(const QRect &rect)
{
    // A spin box clamps a value to its own range, so rect() can return other numbers than those
    // passed in here.
    ui->sbX->setValue(rect.left());
    ui->sbY->setValue(rect.top());
    ui->sbWidth->setValue(rect.width());
    ui->sbHeight->setValue(rect.height());
}

void DragAndDropDialogPosition::on_btnFromItem_clicked()
{
    MainWindow *window = MainWindow::instance();
    FreeHandScene *scene = window ? window->pageScene() : nullptr;
    if (!scene)
        return;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    if (selection.isEmpty())
        return;
    // Of several selected items the first one counts. The cast gives null for an item of another
    // class, and the boxes then keep their values.
    const auto *item = dynamic_cast<const GraphicsFileItem *>(selection.first());
    if (!item)
        return;
    ui->sbX->setValue(item->left);
    ui->sbY->setValue(item->top);
    ui->sbWidth->setValue(item->width);
    ui->sbHeight->setValue(item->height);
}

void DragAndDropDialogPosition::on_btnOk_clicked()
{
    accept();
}

void DragAndDropDialogPosition::on_btnCancel_clicked()
{
    reject();
}

} // namespace vq

#include "moc_DragAndDropDialogPosition.cpp"
