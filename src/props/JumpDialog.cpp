/*
 * Lets the user pick a jump destination and reduces the choice to one int. The page list and
 * pageIds are filled together and share their index, so they must keep the same order.
 */
#include "props/JumpDialog.h"
#include "ui_JumpDialog.h"

#include "props/ItemProp.h"
#include "titledb/VarnelFile.h"

namespace vq {

JumpDialog::JumpDialog(QWidget *parent) : QDialog(parent), ui(new Ui::JumpDialog)
{
    ui->setupUi(this);
    pageIds = ItemProp::fillPageCombo(ui->comboBoxPgOrd);
    if (ui->comboBoxPgOrd->count() > 0)
        ui->comboBoxPgOrd->setCurrentIndex(0);
    // Brings the list's enabled state in line with the initial radio button, without waiting for a
    // toggle.
    on_rbJmpPgOrd_toggled(ui->rbJmpPgOrd->isChecked());
}

JumpDialog::~JumpDialog()
{
    delete ui;
}

void JumpDialog::on_rbJmpPgOrd_toggled(bool checked)
{
    ui->comboBoxPgOrd->setEnabled(checked);
}

int JumpDialog::jumpTarget() const
{
    if (ui->rbJmpHistPg->isChecked())
        return -999;
    if (ui->rbJmpPrevPg->isChecked())
        return -1;
    const int index = ui->comboBoxPgOrd->currentIndex();
    // An empty list has index -1, which must not reach at().
    const int pageId = index >= 0 && index < pageIds.size() ? pageIds.at(index) : -1;
    return openTitle ? openTitle->pageOrd(pageId) : -1;
}

bool JumpDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq

#include "moc_JumpDialog.cpp"
