/*
 * Arranges controls that it is given: the spin boxes and radio buttons come from the caller, who
 * can go on reading the axis through its own pointers. The page keeps no pointer to them and
 * checks no value.
 */
#include "templates/tmpl15/Tmpl15WizardPageSettings.h"

#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl15/Tmpl15WizardPageName.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>

namespace vq {

Tmpl15WizardPageSettings::Tmpl15WizardPageSettings(QSpinBox *fromBox, QSpinBox *toBox, QSpinBox *stepBox,
                                                   QRadioButton *pointsButton, QRadioButton *intervalsButton,
                                                   QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(tr("Nastavení"));
    setSubTitle(tr("Nastavte rozsah číselné osy a způsob označování čísel."));
    QFormLayout *form = wizardPageForm(this, tmpl15WizardPicture("ciselna_osa_2.png"));
    form->addRow(tr("Od:"), fromBox);
    form->addRow(tr("Do:"), toBox);
    form->addRow(tr("Krok:"), stepBox);
    auto *modes = new QHBoxLayout;
    // Both buttons stand in one row and so get the same parent, which is enough for Qt to keep
    // just one of them checked.
    modes->addWidget(pointsButton);
    modes->addWidget(intervalsButton);
    modes->addStretch(1);
    form->addRow(modes);
}

} // namespace vq

#include "moc_Tmpl15WizardPageSettings.cpp"
