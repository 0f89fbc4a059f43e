/*
 * Builds the wizard step with a single check box that allows station users to create content. The
 * box starts from the createItemInHome value that iniValue() gives, and userContent() hands its
 * state to the caller. The page writes no setting itself; it just shows a choice and reports it.
 */
#include "app/NetConfigPage3.h"

#include "app/IniFile.h"
#include "app/NetConfigPage1.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QVBoxLayout>

namespace vq {

NetConfigPage3::NetConfigPage3(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(QCoreApplication::translate("QWizardPage", "3. krok"));
    setSubTitle(QCoreApplication::translate("QWizardPage", "Tvorba uživatelů"));
    QVBoxLayout *layout = netConfigPageLayout(
        this, {QCoreApplication::translate("QWizardPage",
                                           "Pokud si přejete, aby uživatelé ze stanic mohli v titulech tvořit "
                                           "vlastní obsah, zaškrtněte checkbox níže."),
               QCoreApplication::translate("QWizardPage",
                                           "Uživatelé potom budou muset stáhnout titul znovu. Pokud je titul "
                                           "zároveň nainstalován ve stejné verzi na síťové jednotce, "
                                           "multimediální soubory se budou dotahovat z ní."),
               QCoreApplication::translate("QWizardPage",
                                           "V konf. souboru vq.ini bude nastavena volba createItemInHome=1.")});
    contentBox = new QCheckBox(QCoreApplication::translate("QWizardPage", "Povolit tvorbu uživatelů"), this);
    contentBox->setObjectName(QStringLiteral("contentBox"));
    // A positive number ticks the box. A missing or non-numeric entry converts to 0 with toInt()
    // and leaves it clear, so "1" ticks it while "0", "-1" and "yes" do not.
    contentBox->setChecked(iniValue(QStringLiteral("createItemInHome")).toInt() > 0);
    layout->addWidget(contentBox);
}

NetConfigPage3::~NetConfigPage3() = default;

bool NetConfigPage3::userContent() const
{
    return contentBox->isChecked();
}

} // namespace vq
