#ifndef VQ_PAGEPROP_H
#define VQ_PAGEPROP_H

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace vq {

// The property dialog of one page: its name, size and grid, read from the
// open title and stored through it when accepted.
class PageProp : public QDialog
{
    Q_OBJECT

public:
    PageProp(int pageId, QWidget *parent);

    QLineEdit *nameEdit = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
    QComboBox *gridBox = nullptr;

public slots:
    void accept() override;

private:
    int pageId;
    bool gridChosen = false;
};

} // namespace vq

#endif
