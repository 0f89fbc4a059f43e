// The single-choice group of the item property dialog: the pictures to
// choose from and the right one, how the choices unroll, the border colours
// of a right and a wrong answer and the scripts run for them.

#include "props/ItemProp.h"
#include "ui_ItemProp.h"

#include "props/SCIIImagesDialog.h"
#include "app/Prompts.h"

namespace vq {

// Shows or hides the group's rows as one. The casts give the braced list a single element type,
// which the loop needs because the widgets are of different classes.
void ItemProp::setSCIIVisible(bool visible)
{
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->labelSCIIRollout), static_cast<QWidget *>(ui->comboBoxSCIIRollout),
          static_cast<QWidget *>(ui->labelSCIIRolloutX), static_cast<QWidget *>(ui->spinBoxSCIIRolloutX),
          static_cast<QWidget *>(ui->labelSCIIRolloutY), static_cast<QWidget *>(ui->spinBoxSCIIRolloutY),
          static_cast<QWidget *>(ui->pushButtonSCIIImages), static_cast<QWidget *>(ui->labelSCIIMark),
          static_cast<QWidget *>(ui->checkBoxSCIIMark), static_cast<QWidget *>(ui->labelSCIIMarkOK),
          static_cast<QWidget *>(ui->pushButtonSCIIMarkOK), static_cast<QWidget *>(ui->labelSCIIMarkWRONG),
          static_cast<QWidget *>(ui->pushButtonSCIIMarkWRONG), static_cast<QWidget *>(ui->labelSCIIScript),
          static_cast<QWidget *>(ui->labelSCIIScriptOK), static_cast<QWidget *>(ui->spinBoxSCIIScriptOK),
          static_cast<QWidget *>(ui->labelSCIIScriptWRONG), static_cast<QWidget *>(ui->spinBoxSCIIScriptWRONG),
          static_cast<QWidget *>(ui->labelSCIIScriptHint)})
        widget->setVisible(visible);
    // Visibility changes do not alter the combo box index, so the handler is run by hand: the
    // position boxes then match the current mode even if it was never changed.
    on_comboBoxSCIIRollout_currentIndexChanged(ui->comboBoxSCIIRollout->currentIndex());
}

int ItemProp::sciiRollout() const { return ui->comboBoxSCIIRollout->currentIndex(); }
int ItemProp::sciiRolloutX() const { return ui->spinBoxSCIIRolloutX->value(); }
int ItemProp::sciiRolloutY() const { return ui->spinBoxSCIIRolloutY->value(); }

// x and y are stored for every mode, also where their boxes are disabled, so they reappear when
// the user switches to the mode that uses them. The spin boxes clamp both to their own ranges.
void ItemProp::setSCIIRollout(int mode, int x, int y)
{
    ui->comboBoxSCIIRollout->setCurrentIndex(mode);
    ui->spinBoxSCIIRolloutX->setValue(x);
    ui->spinBoxSCIIRolloutY->setValue(y);
}

// The position boxes belong to "Na pozici".
void ItemProp::on_comboBoxSCIIRollout_currentIndexChanged(int index)
{
    // The index counts from 0, so 2 is the third entry. In other modes the boxes are only
    // disabled; their values can still be read.
    ui->spinBoxSCIIRolloutX->setEnabled(index == 2);
    ui->spinBoxSCIIRolloutY->setEnabled(index == 2);
}

bool ItemProp::sciiMark() const { return ui->checkBoxSCIIMark->isChecked(); }
void ItemProp::setSCIIMark(bool on) { ui->checkBoxSCIIMark->setChecked(on); }

// Only enables or disables the colour rows. The two colours are kept while the box is off, so
// ticking it again brings them back.
void ItemProp::on_checkBoxSCIIMark_toggled(bool on)
{
    ui->labelSCIIMarkOK->setEnabled(on);
    ui->pushButtonSCIIMarkOK->setEnabled(on);
    ui->labelSCIIMarkWRONG->setEnabled(on);
    ui->pushButtonSCIIMarkWRONG->setEnabled(on);
}

void ItemProp::setSCIIMarkOkColor(const QColor &color)
{
    // The member is what the getter returns; the style sheet only paints the button. name() gives
    // "#rrggbb", so pure red becomes "background: #ff0000".
    okMarkColor = color;
    ui->pushButtonSCIIMarkOK->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void ItemProp::setSCIIMarkWrongColor(const QColor &color)
{
    wrongMarkColor = color;
    ui->pushButtonSCIIMarkWRONG->setStyleSheet(QStringLiteral("background: ") + color.name());
}

void ItemProp::on_pushButtonSCIIMarkOK_clicked()
{
    const QColor chosen = prompts::getColor(okMarkColor, this, tr("Zvol barvu orámování při správné odpovědi"));
    // An invalid colour means nothing was chosen, and the previous one stays both in the member
    // and on the button.
    if (chosen.isValid())
        setSCIIMarkOkColor(chosen);
}

void ItemProp::on_pushButtonSCIIMarkWRONG_clicked()
{
    const QColor chosen = prompts::getColor(wrongMarkColor, this, tr("Zvol barvu orámování při nesprávné odpovědi"));
    if (chosen.isValid())
        setSCIIMarkWrongColor(chosen);
}

int ItemProp::sciiScriptOk() const { return ui->spinBoxSCIIScriptOK->value(); }
int ItemProp::sciiScriptWrong() const { return ui->spinBoxSCIIScriptWRONG->value(); }
void ItemProp::setSCIIScriptOk(int id) { ui->spinBoxSCIIScriptOK->setValue(id); }
void ItemProp::setSCIIScriptWrong(int id) { ui->spinBoxSCIIScriptWRONG->setValue(id); }
void ItemProp::setSCIIImages(const QStringList &images) { sciiImageList = images; }
void ItemProp::setSCIICorrect(int index) { sciiCorrectIndex = index; }

void ItemProp::on_pushButtonSCIIImages_clicked()
{
    // The dialog starts from the current list and right answer. Both are taken over together, and
    // only on acceptance, because the index refers to a position in that list; cancelling changes
    // neither.
    SCIIImagesDialog dialog(sciiImageList, sciiCorrectIndex, this);
    if (prompts::runDialog(&dialog) != QDialog::Accepted)
        return;
    sciiImageList = dialog.images();
    sciiCorrectIndex = dialog.correctIndex();
}

} // namespace vq
