/*
 * Turns the choice in a page dialog into a page id: pageIds runs parallel to the combo box, so the
 * current index finds the id. Changes of the combo box or of rbPgOrd go through updateOkButton,
 * which asks the open title whether it holds that page.
 */
#include "player/previews/InsIntoPageDialog.h"
#include "ui_InsIntoPageDialog.h"

#include "props/FillPageComboBox.h"
#include "titledb/FilePage.h"
#include "titledb/VarnelFile.h"

#include <QPushButton>

namespace vq {

InsIntoPageDialog::InsIntoPageDialog(QWidget *parent) : QDialog(parent), ui(new Ui::InsIntoPageDialog)
{
    ui->setupUi(this);
    pageIds = fillPageComboBox(ui->comboBoxPgOrd);
    connect(ui->comboBoxPgOrd, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this]() { updateOkButton(); });
    updateOkButton();
}

InsIntoPageDialog::~InsIntoPageDialog()
{
    delete ui;
}

// setupUi connects this slot by its name, which therefore has to match the form's object name
// rbPgOrd.
void InsIntoPageDialog::on_rbPgOrd_toggled(bool on)
{
    ui->comboBoxPgOrd->setEnabled(on);
    updateOkButton();
}

int InsIntoPageDialog::targetPageId() const
{
    if (ui->rbCurrentPg->isChecked())
        return openTitle ? openTitle->activePageId() : -1;
    const int index = ui->comboBoxPgOrd->currentIndex();
    return index >= 0 && index < pageIds.size() ? pageIds.at(index) : -1;
}

void InsIntoPageDialog::updateOkButton()
{
    if (QPushButton *ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(openTitle && openTitle->holdsPage(targetPageId()));
}

} // namespace vq

#include "moc_InsIntoPageDialog.cpp"
