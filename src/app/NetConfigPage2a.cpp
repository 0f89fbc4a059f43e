/*
 * Asks with one check box whether videos are decoded in the home folder, starting from the present
 * setting.
 */
#include "app/NetConfigPage2a.h"

#include "app/IniFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace vq {

NetConfigPage2a::NetConfigPage2a(QWidget *parent)
    : QWizardPage(parent)
{
    setTitle(QCoreApplication::translate("QWizardPage", "2. krok"));
    setSubTitle(QCoreApplication::translate("QWizardPage", "Dekódování videa"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QCoreApplication::translate(
                                 "QWizardPage",
                                 "Složka nebyla nastavena, mají se videa dekódovat do domovského aresáře?."),
                             this);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    layout->addWidget(label);
    homeBox = new QCheckBox(QCoreApplication::translate("QWizardPage", "Dekódovat do domovského adresáře"), this);
    homeBox->setObjectName(QStringLiteral("homeBox"));
    // Text that is no number converts to 0, so "1" ticks the box while "0", "-1", "yes" or a
    // missing key leave it clear.
    homeBox->setChecked(iniValue(QStringLiteral("video2home")).toInt() > 0);
    layout->addWidget(homeBox);
}

NetConfigPage2a::~NetConfigPage2a() = default;

bool NetConfigPage2a::decodeInHome() const
{
    // NetConfig::accept lets this count only when no folder was given; the box keeps its INI state
    // if the page was never shown.
    return homeBox->isChecked();
}

} // namespace vq
