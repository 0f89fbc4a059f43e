#ifndef VQ_INSEXCPROP_H
#define VQ_INSEXCPROP_H

#include <QDialog>

class QButtonGroup;
class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

namespace vq {

// "Nové cvičení": the name of a new exercise and whether it is shown on the
// page as the exercise itself ("Cvičení") or as an icon ("Ikonu").
class InsExcProp : public QDialog
{
    Q_OBJECT

public:
    explicit InsExcProp(QWidget *parent);
    ~InsExcProp() override;

    void setShowAsSymb();
    bool isShowAsSymb() const;
    QString name() const;

    QLineEdit *nameEdit = nullptr;          // object name "name"
    QRadioButton *showAsExc = nullptr;
    QRadioButton *showAsSymb = nullptr;
    QButtonGroup *showAs = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};

} // namespace vq

#endif
