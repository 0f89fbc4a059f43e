#include "interchange/ImportVQDialog.h"

#include "app/FloatKeyboard.h"
#include "app/Prompts.h"
#include "titledb/TitleContext.h"

#include "ui_ImportVQDialog.h"

#include <QFileInfo>

namespace vq {

ImportVQDialog::ImportVQDialog(int mode, QWidget *parent)
    : QDialog(parent),
      ui(new Ui::ImportVQDialog),
      help(QStringLiteral("pages/filemenu.html#import"))
{
    ui->setupUi(this);
    if (mode == 1)
        ui->rbRepl->setChecked(true);
    else if (mode == 3)
        ui->rbAfter->setChecked(true);
    else
        ui->rbEnd->setChecked(true);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    floatkeyboard::setupButton(ui->keybButton, false);
}

ImportVQDialog::~ImportVQDialog() = default;

int ImportVQDialog::mode() const
{
    if (ui->rbRepl->isChecked())
        return 1;
    if (ui->rbAfter->isChecked())
        return 3;
    return 2;
}

QString ImportVQDialog::chooseFile(QWidget *parent)
{
    return prompts::getOpenFileName(parent, tr("Zvol vstupní soubor VQ"), titlecontext::documentsDir(),
                                       tr("Vstupní soubor VQ (*.vq)"));
}

bool ImportVQDialog::event(QEvent *event)
{
    help.helpEvent(event);
    return QDialog::event(event);
}

void ImportVQDialog::showEvent(QShowEvent *event)
{
    showFileName();
    QDialog::showEvent(event);
}

void ImportVQDialog::showFileName()
{
    if (path.isEmpty())
        ui->fileName->clear();
    else
        ui->fileName->setText(QFileInfo(path).fileName());
}

void ImportVQDialog::on_selectFileName_clicked()
{
    const QString chosen = chooseFile(this);
    if (chosen.isEmpty())
        return;
    path = chosen;
    showFileName();
}

void ImportVQDialog::on_clearFileName_clicked()
{
    path.clear();
    ui->fileName->clear();
}

} // namespace vq

#include "moc_ImportVQDialog.cpp"
