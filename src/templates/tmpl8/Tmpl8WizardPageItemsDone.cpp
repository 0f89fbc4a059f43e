#include "templates/tmpl8/Tmpl8WizardPageItemsDone.h"

#include "templates/tmpl8/Tmpl8Wizard.h"
#include "templates/tmpl8/Tmpl8WizardRowParts.h"

#include <QPushButton>

namespace vq {

Tmpl8WizardPageItemsDone::Tmpl8WizardPageItemsDone(Tmpl8Wizard *wizard, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Položky"));
    setSubTitle(tr("Položka vložena."));
    btnNewItem = tmpl8WizardLoopButton(this, QStringLiteral("btnNewItem"), tr("Nová položka"));
    connect(btnNewItem, &QPushButton::clicked, wizard, &Tmpl8Wizard::newItem);
}

} // namespace vq

#include "moc_Tmpl8WizardPageItemsDone.cpp"
