/*
 * Confirms an added question and lets the author enter another, which it passes on to the wizard.
 * With the basic options the wizard skips this page.
 */
#include "templates/tmpl19/Tmpl19WizardPageQuestionDone.h"

#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl19/Tmpl19Wizard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Tmpl19WizardPageQuestionDone::Tmpl19WizardPageQuestionDone(Tmpl19Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Otázka byla vložena."));
    auto *box = new QVBoxLayout(this);
    box->addStretch(1);
    btnNew = wizardButton(QStringLiteral("btnNew"), tr("Další otázka"));
    auto *row = wizardRow({btnNew});
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    box->addLayout(row);
    // Finds the button by its object name among the page's children, so it must follow the adding
    // of the row to the layout.
    QMetaObject::connectSlotsByName(this);
}

// The wizard goes back by a call, not by a click on Back, so backClicked() does not run and the
// question stays in the list.
void Tmpl19WizardPageQuestionDone::on_btnNew_clicked()
{
    wizard->newQuestion();
}

} // namespace vq

#include "moc_Tmpl19WizardPageQuestionDone.cpp"
