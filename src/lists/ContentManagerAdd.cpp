/*
 * Runs a dialog whose OK button is enabled only while the line edit holds text; accepting it
 * copies that text into the caller's string.
 */
#include "lists/ContentManagerAdd.h"
#include "ui_ContentManagerAdd.h"

#include <QPushButton>

namespace vq {

ContentManagerAdd::ContentManagerAdd(QString *name, QWidget *parent)
    : QDialog(parent), ui(new Ui::ContentManagerAdd),
      help(QStringLiteral("pages/editmenu.html#contmng")), name(name)
{
    ui->setupUi(this);
    // The field starts without a change signal, so OK has to be switched off by hand here.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &ContentManagerAdd::slot_textChanged);
    connect(this, &QDialog::accepted, this, &ContentManagerAdd::slot_ok);
    ui->lineEdit->setFocus(Qt::OtherFocusReason);
}

ContentManagerAdd::~ContentManagerAdd()
{
    delete ui;
}

void ContentManagerAdd::slot_textChanged(const QString &text)
{
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!text.isEmpty());
}

void ContentManagerAdd::slot_ok()
{
    // A null pointer is accepted; the typed text is then dropped.
    if (name)
        *name = ui->lineEdit->text();
}

bool ContentManagerAdd::event(QEvent *event)
{
    // The help object sees each event first, and the dialog still handles it as usual afterwards.
    help.helpEvent(event);
    return QDialog::event(event);
}

} // namespace vq
