#include "templates/WizardStandIn.h"

#include "mainwindow/MainWindow.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QWizardPage>

namespace vq {

WizardStandIn::WizardStandIn(const QDir &folder_, const QString &pageFile, const QString &configName,
                             ExerciseConfigFile::Layout layout, const QString &title,
                             QWidget *parent)
    : QWizard(parent), folder(folder_), page(pageFile), config(folder_, configName, layout)
{
    setObjectName(QStringLiteral("WizardStandIn"));
    setWindowTitle(title);
    config.read();

    auto *namePage = new QWizardPage(this);
    namePage->setTitle(tr("Název a zadání cvičení"));
    auto *form = new QFormLayout(namePage);
    headerLine = new QLineEdit(config.header, namePage);
    headerLine->setObjectName(QStringLiteral("headerEdit"));
    taskLine = new QLineEdit(config.task, namePage);
    taskLine->setObjectName(QStringLiteral("taskEdit"));
    if (config.hasHeader())
        form->addRow(tr("Nadpis:"), headerLine);
    else
        headerLine->hide();
    form->addRow(tr("Úkol:"), taskLine);
    addPage(namePage);

    setButtonText(QWizard::FinishButton, tr("Dokončit"));
    setButtonText(QWizard::CancelButton, tr("Zrušit"));
    setButtonText(QWizard::BackButton, tr("< Zpět"));
    setButtonText(QWizard::NextButton, tr("Další >"));
}

bool WizardStandIn::saveConfig()
{
    if (!page.isEmpty())
        MainWindow::unpackHtml5Exercise(folder.path() + QLatin1Char('/') + page);
    config.header = config.hasHeader() ? headerLine->text() : QString();
    config.task = taskLine->text();
    QString error;
    if (config.write(&error))
        return true;
    MainWindow::warning(this, tr("Zápis konf. souboru"),
                        tr("Nemohu zapsat soubor %1:\n%2.").arg(config.path(), error));
    return false;
}

void WizardStandIn::done(int result)
{
    if (result == QDialog::Accepted && !saveConfig())
        return;
    QWizard::done(result);
}

} // namespace vq

#include "moc_WizardStandIn.cpp"
