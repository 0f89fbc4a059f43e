#ifndef VQ_RANDOMVISIBLE_H
#define VQ_RANDOMVISIBLE_H

#include <QDialog>

namespace vq {

class MainWindow;

// The generator dialog "Náhodně viditelné položky". This form opens and closes; it writes
// nothing into the title.
class RandomVisible : public QDialog
{
    Q_OBJECT

public:
    RandomVisible(MainWindow *window, QWidget *parent = nullptr);
    ~RandomVisible() override;
};

} // namespace vq

#endif
