#include "script/SelectOne.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

SelectOne::SelectOne(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelectOne"));
    setWindowTitle(tr("Výběr jedné možnosti"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Výběr jedné možnosti")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

SelectOne::~SelectOne() = default;

} // namespace vq

#include "moc_SelectOne.cpp"
