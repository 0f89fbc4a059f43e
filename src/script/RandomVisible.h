#ifndef VQ_RANDOMVISIBLE_H
#define VQ_RANDOMVISIBLE_H

#include "dialogs/GeneratorDialog.h"

namespace vq {

class MainWindow;

// The generator dialog "Náhodně viditelné položky".
class RandomVisible : public GeneratorDialog
{
    Q_OBJECT

public:
    RandomVisible(MainWindow *window, QWidget *parent = nullptr);
    ~RandomVisible() override;
};

} // namespace vq

#endif
