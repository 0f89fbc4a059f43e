/*
 * Sets up the dialog's form and hands its target widgets to a VQItemSrc, which does the work
 * behind getSource.
 */
#include "props/VQItemEdit.h"
#include "ui_VQItemEdit.h"

#include "app/AppWindow.h"
#include "app/FloatKeyboard.h"
#include "props/VQItemSrc.h"
#include "app/Prompts.h"

namespace vq {

VQItemEdit::VQItemEdit(const QString &source, const QString &options)
    : QDialog(prompts::dialogParent()), ui(new Ui::VQItemEdit)
{
    ui->setupUi(this);
    if (appwindow::exists())
        floatkeyboard::setupButton(ui->keybButton, false);
    itemSrc = new VQItemSrc(ui->src, ui->selSrc, ui->butFolder, ui->cbPage, ui->cbOpenReplace, source, options, this);
    adjustSize();
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

VQItemEdit::~VQItemEdit()
{
    // The helper was made without a QObject parent, so nothing else here deletes it; it goes
    // first, while the widgets it points to still exist.
    delete itemSrc;
    delete ui;
}

void VQItemEdit::getSource(QString &source, QString &options)
{
    itemSrc->getSource(source, options);
}

} // namespace vq
