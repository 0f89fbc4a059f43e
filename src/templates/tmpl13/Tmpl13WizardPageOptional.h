#ifndef VQ_TMPL13WIZARDPAGEOPTIONAL_H
#define VQ_TMPL13WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;
class QComboBox;

namespace vq {

// Background, card back, the uncovering sound and the numbering; passed
// over in basic mode.
class Tmpl13WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl13WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    QLineEdit *leBack = nullptr;
    QPushButton *btnBackLoad = nullptr;
    QLineEdit *leSnd = nullptr;
    QPushButton *btnSndLoad = nullptr;
    QComboBox *cbNumbers = nullptr;
    QCheckBox *cbOrdered = nullptr;

public slots:
    void on_btnBackLoad_clicked();
    void on_btnSndLoad_clicked();
};

} // namespace vq

#endif
