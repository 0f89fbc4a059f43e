#include "users/Q1.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Q1::Q1(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Q1"));
    setWindowTitle(tr("Dotazník"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(tr("Pomozte nám zlepšit tituly angličtiny vyplněním krátkého dotazníku."), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("butOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("butCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vq

#include "moc_Q1.cpp"
