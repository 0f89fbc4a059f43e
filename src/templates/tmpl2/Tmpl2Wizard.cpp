#include "templates/tmpl2/Tmpl2Wizard.h"

#include "mainwindow/MainWindow.h"
#include "templates/tmpl2/Tmpl2Dialog.h"

#include <QLineEdit>
#include <QSaveFile>

namespace vq {

Tmpl2Wizard::Tmpl2Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : WizardStandIn(folder, pageFile, QStringLiteral("tmpl2_sample.xml"), ExerciseConfigFile::Workspace,
                    tr("Doplňovací cvičení"), parent)
{
}

void Tmpl2Wizard::done(int result)
{
    if (result == QDialog::Accepted && !writeConfig())
        return;
    // The file of the stand-in form (header and task only) is not the
    // template's: the base's saving is passed over.
    QWizard::done(result);
}

bool Tmpl2Wizard::writeConfig()
{
    MainWindow::unpackHtml5Exercise(exerciseFolder().path() + QLatin1Char('/') + pageFile());
    const QByteArray data = Tmpl2Dialog::newExerciseConfig(headerEdit()->text(), taskEdit()->text());
    QSaveFile file(configPath());
    if (!data.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(data) == qint64(data.size()) && file.commit())
        return true;
    const QString error = file.errorString();
    file.cancelWriting();
    MainWindow::warning(this, tr("Zápis konf. souboru"),
                        tr("Nemohu zapsat soubor %1:\n%2.").arg(configPath(), error));
    return false;
}

} // namespace vq
