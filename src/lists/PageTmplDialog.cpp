#include "lists/PageTmplDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

PageTmplDialog::PageTmplDialog(const QStringList &names, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Šablonová stránka"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Šablona:"), this));
    combo = new QComboBox(this);
    combo->addItems(names);
    layout->addWidget(combo);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int PageTmplDialog::currentIndex() const
{
    return combo->currentIndex();
}

} // namespace vq

#include "moc_PageTmplDialog.cpp"
