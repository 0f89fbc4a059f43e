/*
 * Adds no behaviour to GeneratorDialog; it only hands it a name and a translated title.
 */
#include "games/SymbolSelectDialog.h"

namespace vq {

SymbolSelectDialog::SymbolSelectDialog(QWidget *parent)
    : GeneratorDialog(QStringLiteral("SymbolSelectDialog"), tr("Výběr symbolu"), parent)
{
}

SymbolSelectDialog::~SymbolSelectDialog() = default;

} // namespace vq

#include "moc_SymbolSelectDialog.cpp"
