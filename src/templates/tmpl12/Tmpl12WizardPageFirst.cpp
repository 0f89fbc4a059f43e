#include "templates/tmpl12/Tmpl12WizardPageFirst.h"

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

Tmpl12WizardPageFirst::Tmpl12WizardPageFirst(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Křížovka"));
    setSubTitle(tr("Průvodce vytvořením nové křížovky."));
    auto *box = new QVBoxLayout(this);
    box->addWidget(new QLabel(tr("Zobrazit:")));
    rbBasic = new QRadioButton(tr("Jen základní volby"));
    rbBasic->setObjectName(QStringLiteral("rbBasic"));
    rbBasic->setChecked(true);
    rbAll = new QRadioButton(tr("Všechny volby"));
    rbAll->setObjectName(QStringLiteral("rbAll"));
    box->addWidget(rbBasic);
    box->addWidget(rbAll);
    box->addStretch(1);
    registerField(QStringLiteral("showAll"), rbAll);
}

} // namespace vq

#include "moc_Tmpl12WizardPageFirst.cpp"
