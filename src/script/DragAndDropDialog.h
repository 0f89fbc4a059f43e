#ifndef VQ_DRAGANDDROPDIALOG_H
#define VQ_DRAGANDDROPDIALOG_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

// The generator dialog "Přetahování".
class DragAndDropDialog : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit DragAndDropDialog(QWidget *parent = nullptr);
    ~DragAndDropDialog() override;
};

} // namespace vq

#endif
