/*
 * Confirms the word that the Words page stored and offers to enter another. The word is already in
 * the list when this page appears, so the button only has to ask the wizard for an empty Words
 * page; the plain Back button would take the word out again.
 */
#include "templates/tmpl12/Tmpl12WizardPageWordAdded.h"

#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl12/Tmpl12WizardPageParts.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12FileSelect.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

Tmpl12WizardPageWordAdded::Tmpl12WizardPageWordAdded(Tmpl12Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Krok 2: Slovo"));
    setSubTitle(tr("Slovo bylo vloženo."));
    auto *box = new QVBoxLayout(this);
    box->addStretch(1);
    btnNew = wizardButton(QStringLiteral("btnNew"), tr("Další slovo"));
    auto *row = wizardRow({btnNew});
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    box->addLayout(row);
    // Matches on_btnNew_clicked with the child named btnNew, so it must come after the layout has
    // made the button a child of this page.
    QMetaObject::connectSlotsByName(this);
}

void Tmpl12WizardPageWordAdded::on_btnNew_clicked()
{
    wizard->newWord();
}

} // namespace vq

#include "moc_Tmpl12WizardPageWordAdded.cpp"
