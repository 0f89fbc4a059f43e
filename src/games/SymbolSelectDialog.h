#ifndef VQ_SYMBOLSELECTDIALOG_H
#define VQ_SYMBOLSELECTDIALOG_H

#include <QDialog>

namespace vq {

// The generator dialog "Výběr symbolu". This form opens and closes; it writes
// nothing into the title.
class SymbolSelectDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SymbolSelectDialog(QWidget *parent = nullptr);
    ~SymbolSelectDialog() override;
};

} // namespace vq

#endif
