#include "script/RandomVisible.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

RandomVisible::RandomVisible(MainWindow *, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("RandomVisible"));
    setWindowTitle(tr("Náhodně viditelné položky"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Náhodně viditelné položky")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

RandomVisible::~RandomVisible() = default;

} // namespace vq

#include "moc_RandomVisible.cpp"
