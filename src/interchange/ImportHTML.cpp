#include "interchange/ImportHTML.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

ImportHTML::ImportHTML(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImportHTML"));
    setWindowTitle(tr("Import souborů HTML"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Import souborů HTML není v této verzi programu k dispozici."), this);
    label->setObjectName(QStringLiteral("labelNotAvailable"));
    layout->addWidget(label);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

} // namespace vq
