#include "templates/ExerciseConfigForm.h"

#include "mainwindow/MainWindow.h"

#include <QFormLayout>
#include <QLineEdit>

namespace vq {

ExerciseConfigForm::ExerciseConfigForm(QWidget *owner_, const QDir &folder_, const QString &pageFile,
                                       const QString &configName, ExerciseConfigFile::Layout layout)
    : owner(owner_), folder(folder_), pageName(pageFile), config(folder_, configName, layout)
{
    config.read();
}

void ExerciseConfigForm::addFields(QFormLayout *form, QWidget *fieldParent)
{
    headerLine = new QLineEdit(config.header, fieldParent);
    headerLine->setObjectName(QStringLiteral("headerEdit"));
    taskLine = new QLineEdit(config.task, fieldParent);
    taskLine->setObjectName(QStringLiteral("taskEdit"));
    if (config.hasHeader())
        form->addRow(tr("Nadpis:"), headerLine);
    else
        headerLine->hide();
    form->addRow(tr("Úkol:"), taskLine);
}

bool ExerciseConfigForm::saveConfig()
{
    if (!pageName.isEmpty())
        MainWindow::unpackHtml5Exercise(folder.path() + QLatin1Char('/') + pageName);
    config.header = config.hasHeader() ? headerLine->text() : QString();
    config.task = taskLine->text();
    QString error;
    if (config.write(&error))
        return true;
    MainWindow::warning(owner, tr("Zápis konf. souboru"),
                        tr("Nemohu zapsat soubor %1:\n%2.").arg(config.path(), error));
    return false;
}

} // namespace vq
