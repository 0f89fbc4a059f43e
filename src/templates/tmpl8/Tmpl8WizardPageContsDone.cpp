/*
 * Confirms an added container and offers another: the button runs newContainer, which resets the
 * fields and goes back without removing the row, while the wizard's Back button takes it out.
 */
#include "templates/tmpl8/Tmpl8WizardPageContsDone.h"

#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardRowParts.h"

#include <QPushButton>

namespace vq {

Tmpl8WizardPageContsDone::Tmpl8WizardPageContsDone(Tmpl8Wizard *wizard, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Kontejnery"));
    setSubTitle(tr("Kontejner vložen."));
    btnNewCont = tmpl8WizardLoopButton(this, QStringLiteral("btnNewCont"), tr("Nový kontejner"));
    connect(btnNewCont, &QPushButton::clicked, wizard, &Tmpl8Wizard::newContainer);
}

} // namespace vq

#include "moc_Tmpl8WizardPageContsDone.cpp"
