/*
 * Edits a content shift and two scroll-bar boxes, where a shift other than 0 switches the boxes
 * off. The boxes show the effective state, while two members remember the user's choice, so it
 * survives a shift and returns with 0. Shift changes rewrite the boxes from these members; clicks
 * on the boxes rewrite the members.
 */
#include "props/ItemPropContent.h"
#include "ui_ItemPropContent.h"

namespace vq {

ItemPropContent::ItemPropContent(bool withScrollBarBoxes)
    : QWidget(nullptr), ui(new Ui::ItemPropContent)
{
    ui->setupUi(this);
    connect(ui->sbShiftLeft, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ItemPropContent::slot_sb_valueChanged);
    connect(ui->sbShiftTop, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &ItemPropContent::slot_sb_valueChanged);
    if (withScrollBarBoxes) {
        // clicked, unlike toggled, is not sent by setChecked, so unticking the boxes for a shift
        // cannot overwrite the remembered choice.
        connect(ui->cbHorizontalScrollBar, &QCheckBox::clicked, this, &ItemPropContent::slot_cb_clicked);
        connect(ui->cbVerticalScrollBar, &QCheckBox::clicked, this, &ItemPropContent::slot_cb_clicked);
    } else {
        ui->cbHorizontalScrollBar->hide();
        ui->cbVerticalScrollBar->hide();
    }
}

ItemPropContent::~ItemPropContent()
{
    delete ui;
}

void ItemPropContent::setContentShift(int left, int top, bool noHorizontalScrollBar, bool noVerticalScrollBar)
{
    // The choices must be stored before the spin boxes change, since their handler reads them. The
    // boxes are also set directly, because a spin box that already holds the value sends no
    // signal.
    noHorizontalChosen = noHorizontalScrollBar;
    noVerticalChosen = noVerticalScrollBar;
    ui->cbHorizontalScrollBar->setChecked(!noHorizontalScrollBar);
    ui->cbVerticalScrollBar->setChecked(!noVerticalScrollBar);
    ui->sbShiftLeft->setValue(left);
    ui->sbShiftTop->setValue(top);
}

void ItemPropContent::contentShift(int &left, int &top, bool &noHorizontalScrollBar,
                                   bool &noVerticalScrollBar) const
{
    left = ui->sbShiftLeft->value();
    top = ui->sbShiftTop->value();
    noHorizontalScrollBar = !ui->cbHorizontalScrollBar->isChecked();
    noVerticalScrollBar = !ui->cbVerticalScrollBar->isChecked();
}

void ItemPropContent::slot_sb_valueChanged()
{
    // One shifted direction is enough to switch off both boxes.
    const bool shifted = ui->sbShiftLeft->value() != 0 || ui->sbShiftTop->value() != 0;
    ui->cbHorizontalScrollBar->setEnabled(!shifted);
    ui->cbVerticalScrollBar->setEnabled(!shifted);
    ui->cbHorizontalScrollBar->setChecked(!shifted && !noHorizontalChosen);
    ui->cbVerticalScrollBar->setChecked(!shifted && !noVerticalChosen);
}

void ItemPropContent::slot_cb_clicked()
{
    noHorizontalChosen = !ui->cbHorizontalScrollBar->isChecked();
    noVerticalChosen = !ui->cbVerticalScrollBar->isChecked();
}

} // namespace vq

#include "moc_ItemPropContent.cpp"
