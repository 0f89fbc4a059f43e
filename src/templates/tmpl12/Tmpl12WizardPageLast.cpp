#include "templates/tmpl12/Tmpl12WizardPageLast.h"

#include "mainwindow/MainWindow.h"
#include "templates/frame/Tmpl12WizardLabel.h"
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

Tmpl12WizardPageLast::Tmpl12WizardPageLast(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Hotovo"));
    setSubTitle(tr("Konfigurace křížovky byla dokončena."));
    auto *box = new QVBoxLayout(this);
    cbShowConf = new QCheckBox(tr("Zobrazit v konfigurátoru"));
    cbShowConf->setObjectName(QStringLiteral("cbShowConf"));
    cbShowConf->setChecked(true);
    box->addWidget(cbShowConf);
    box->addStretch(1);
    registerField(QStringLiteral("showConf"), cbShowConf);
}

} // namespace vq

#include "moc_Tmpl12WizardPageLast.cpp"
