#ifndef VQ_DRAGANDDROPDIALOGPOSITION_H
#define VQ_DRAGANDDROPDIALOGPOSITION_H

#include <QDialog>
#include <QRect>

namespace Ui {
class DragAndDropDialogPosition;
}

namespace vq {

// Edits a rectangle of page coordinates (x, y, width, height); it can take
// the geometry of the page item selected on the page. The rectangle lives
// in the spin boxes.
class DragAndDropDialogPosition : public QDialog
{
    Q_OBJECT

public:
    explicit DragAndDropDialogPosition(QWidget *parent = nullptr);
    ~DragAndDropDialogPosition() override;

    QRect rect() const;
    void setRect(const QRect &rect);

private slots:
    void on_btnFromItem_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    Ui::DragAndDropDialogPosition *ui;
};

} // namespace vq

#endif
