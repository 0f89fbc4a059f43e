#ifndef VQ_DRAGANDDROPDIALOG_H
#define VQ_DRAGANDDROPDIALOG_H

#include <QDialog>

namespace vq {

// The generator dialog "Přetahování". This form opens and closes; it writes
// nothing into the title.
class DragAndDropDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DragAndDropDialog(QWidget *parent = nullptr);
    ~DragAndDropDialog() override;
};

} // namespace vq

#endif
