#ifndef VQ_CYCLICITEMS_H
#define VQ_CYCLICITEMS_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

class MainWindow;

// The generator dialog "Postupně zobrazované položky".
class CyclicItems : public GeneratorDialog
{
    Q_OBJECT

public:
    CyclicItems(MainWindow *window, QWidget *parent = nullptr);
    ~CyclicItems() override;
};

} // namespace vq

#endif
