#include "script/CyclicItems.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

CyclicItems::CyclicItems(MainWindow *, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CyclicItems"));
    setWindowTitle(tr("Postupně zobrazované položky"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Postupně zobrazované položky")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CyclicItems::~CyclicItems() = default;

} // namespace vq

#include "moc_CyclicItems.cpp"
