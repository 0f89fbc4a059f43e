#ifndef VQ_CYCLICITEMS_H
#define VQ_CYCLICITEMS_H

#include <QDialog>

namespace vq {

class MainWindow;

// The generator dialog "Postupně zobrazované položky". This form opens and closes; it writes
// nothing into the title.
class CyclicItems : public QDialog
{
    Q_OBJECT

public:
    CyclicItems(MainWindow *window, QWidget *parent = nullptr);
    ~CyclicItems() override;
};

} // namespace vq

#endif
