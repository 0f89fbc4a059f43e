#include "templates/WizardStandIn.h"

#include <QFormLayout>
#include <QWizardPage>

namespace vq {

WizardStandIn::WizardStandIn(const QDir &folder, const QString &pageFile, const QString &configName,
                             ExerciseConfigFile::Layout layout, const QString &title,
                             QWidget *parent)
    : QWizard(parent), ExerciseConfigForm(this, folder, pageFile, configName, layout)
{
    setObjectName(QStringLiteral("WizardStandIn"));
    setWindowTitle(title);

    auto *namePage = new QWizardPage(this);
    namePage->setTitle(tr("Název a zadání cvičení"));
    addFields(new QFormLayout(namePage), namePage);
    addPage(namePage);

    setButtonText(QWizard::FinishButton, tr("Dokončit"));
    setButtonText(QWizard::CancelButton, tr("Zrušit"));
    setButtonText(QWizard::BackButton, tr("< Zpět"));
    setButtonText(QWizard::NextButton, tr("Další >"));
}

void WizardStandIn::done(int result)
{
    if (result == QDialog::Accepted && !saveConfig())
        return;
    QWizard::done(result);
}

} // namespace vq

#include "moc_WizardStandIn.cpp"
