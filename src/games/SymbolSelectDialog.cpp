#include "games/SymbolSelectDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

SymbolSelectDialog::SymbolSelectDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SymbolSelectDialog"));
    setWindowTitle(tr("Výběr symbolu"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Výběr symbolu")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

SymbolSelectDialog::~SymbolSelectDialog() = default;

} // namespace vq

#include "moc_SymbolSelectDialog.cpp"
