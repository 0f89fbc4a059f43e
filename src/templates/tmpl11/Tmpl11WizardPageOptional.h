#ifndef VQ_TMPL11WIZARDPAGEOPTIONAL_H
#define VQ_TMPL11WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QCheckBox;
class QComboBox;

namespace vq {

class Tmpl11Wizard;

// The background of a quiz and its further options: drawing questions at
// random and how many, numbering, timer, score panel, symbols, two players.
class Tmpl11WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageOptional(Tmpl11Wizard *wizard, QWidget *parent = nullptr);

    // The draw count offers "1" up to the number of questions (at least 1).
    void refreshAllotCount();

    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
    QCheckBox *cbSymbols = nullptr;
    QCheckBox *cbNumerate = nullptr;
    QCheckBox *cbAllot = nullptr;
    QComboBox *cbAllotCnt = nullptr;
    QCheckBox *cbTwoPlayers = nullptr;

public slots:
    void on_cbAllot_toggled(bool on);

private:
    Tmpl11Wizard *wizard;
};

} // namespace vq

#endif
