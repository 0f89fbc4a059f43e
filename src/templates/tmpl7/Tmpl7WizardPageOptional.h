#ifndef VQ_TMPL7WIZARDPAGEOPTIONAL_H
#define VQ_TMPL7WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;
class QComboBox;

namespace vq {

// Background and card backs of a memory-card exercise, the board size and
// the inverse mode.
class Tmpl7WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl7WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);

    // The boards the wizard offers and writes, in order.
    static QStringList boardSizes();

    QComboBox *cbBoard = nullptr;
    QCheckBox *cbInverse = nullptr;

public slots:
    void on_btnBackLoad_clicked();
    void on_btnBackCol_clicked();
};

} // namespace vq

#endif
