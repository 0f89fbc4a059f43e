#ifndef VQ_DRAGANDDROPDIALOG2_H
#define VQ_DRAGANDDROPDIALOG2_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

// The generator dialog "Přetahování na obrázkovou mapu".
class DragAndDropDialog2 : public GeneratorDialog
{
    Q_OBJECT

public:
    explicit DragAndDropDialog2(QWidget *parent = nullptr);
    ~DragAndDropDialog2() override;
};

} // namespace vq

#endif
