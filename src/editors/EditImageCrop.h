#ifndef VQ_EDITIMAGECROP_H
#define VQ_EDITIMAGECROP_H

#include <QDialog>
#include <QSize>

namespace Ui {
class EditImageCrop;
}

namespace vq {

// "Ořez a přesah": the new rectangle of the picture editor's picture, as a
// left and top edge and a width and height. Negative edges, or a size
// reaching beyond the picture, add a margin.
class EditImageCrop : public QDialog
{
    Q_OBJECT

public:
    explicit EditImageCrop(QWidget *parent);
    ~EditImageCrop() override;

    // The largest side lengths a crop may give, unless the picture is
    // already larger.
    static QSize sizeLimit();

    int left() const;
    void setLeft(int value);
    int top() const;
    void setTop(int value);
    int newWidth() const;
    int newHeight() const;
    // A picture already larger than the limit may keep its size, but grow
    // no further.
    void setNewWidth(int value);
    void setNewHeight(int value);

private slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    Ui::EditImageCrop *ui;
};

} // namespace vq

#endif
