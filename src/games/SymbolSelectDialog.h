#ifndef VQ_SYMBOLSELECTDIALOG_H
#define VQ_SYMBOLSELECTDIALOG_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

// The generator dialog "Výběr symbolu".
class SymbolSelectDialog : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit SymbolSelectDialog(QWidget *parent = nullptr);
    ~SymbolSelectDialog() override;
};

} // namespace vq

#endif
