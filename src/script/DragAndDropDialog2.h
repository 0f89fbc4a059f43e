#ifndef VQ_DRAGANDDROPDIALOG2_H
#define VQ_DRAGANDDROPDIALOG2_H

#include <QDialog>

namespace vq {

// The generator dialog "Přetahování na obrázkovou mapu". This form opens and closes; it writes
// nothing into the title.
class DragAndDropDialog2 : public QDialog
{
    Q_OBJECT

public:
    explicit DragAndDropDialog2(QWidget *parent = nullptr);
    ~DragAndDropDialog2() override;
};

} // namespace vq

#endif
