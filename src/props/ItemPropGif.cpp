// The animated-picture group of the item property dialog: how often the
// GIF plays, how it starts and what a click does.

#include "props/ItemProp.h"
#include "ui_ItemProp.h"

namespace vq {

void ItemProp::setGifVisible(bool visible)
{
    for (QWidget *widget : {static_cast<QWidget *>(ui->repeatLabel), static_cast<QWidget *>(ui->repeatLabel_2),
                            static_cast<QWidget *>(ui->comboBoxRepeatMode),
                            static_cast<QWidget *>(ui->spinBoxRepetitions),
                            static_cast<QWidget *>(ui->labelGifStartPlay), static_cast<QWidget *>(ui->comboBoxGifStart),
                            static_cast<QWidget *>(ui->labelGifOnClick), static_cast<QWidget *>(ui->comboBoxGifOnClick)})
        widget->setVisible(visible);
}

int ItemProp::repeatMode() const { return ui->comboBoxRepeatMode->currentIndex(); }
int ItemProp::repetitions() const { return ui->spinBoxRepetitions->value(); }

void ItemProp::setRepeat(int mode, int count)
{
    ui->comboBoxRepeatMode->setCurrentIndex(mode);
    if (mode == 2)
        ui->spinBoxRepetitions->setValue(count);
}

int ItemProp::gifStart() const { return ui->comboBoxGifStart->currentIndex(); }
void ItemProp::setGifStart(int index) { ui->comboBoxGifStart->setCurrentIndex(index); }
int ItemProp::gifOnClick() const { return ui->comboBoxGifOnClick->currentIndex(); }
void ItemProp::setGifOnClick(int index) { ui->comboBoxGifOnClick->setCurrentIndex(index); }

// The count only means something for "Zadat počet".
void ItemProp::on_comboBoxRepeatMode_currentIndexChanged(int index)
{
    ui->spinBoxRepetitions->setEnabled(index == 2);
}

} // namespace vq
