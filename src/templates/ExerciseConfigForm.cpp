#include "templates/ExerciseConfigForm.h"

#include "dialogs/GameHeaderDialog.h"
#include "mainwindow/MainWindow.h"

#include <QFile>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QXmlStreamReader>

namespace vq {

ExerciseConfigForm::ExerciseConfigForm(QWidget *owner_, const QDir &folder_, const QString &pageFile,
                                       const QString &configName, ExerciseConfigFile::Layout layout)
    : owner(owner_), folder(folder_), pageName(pageFile), config(folder_, configName, layout)
{
    config.read();
    if (layout != ExerciseConfigFile::GameHeaderBlock)
        return;
    blockDialog = new GameHeaderDialog(folder_, owner_);
    QFile file(config.path());
    if (!file.open(QIODevice::ReadOnly))
        return;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("header-widget")) {
            blockDialog->readXml(reader);
            break;
        }
    }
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
    if (blockDialog) {
        dialogToLines();
        blockButton = new QPushButton(tr("Záhlaví..."), fieldParent);
        blockButton->setObjectName(QStringLiteral("btnHeader"));
        QObject::connect(blockButton, &QPushButton::clicked, fieldParent, [this]() { editHeaderBlock(); });
        form->addRow(QString(), blockButton);
    }
}

void ExerciseConfigForm::linesToDialog()
{
    if (!blockDialog || !headerLine)
        return;
    // A line left as the dialog filled it keeps the dialog's text, line
    // breaks included.
    if (headerLine->text() != shownHeader)
        blockDialog->header->setPlainText(headerLine->text());
    if (taskLine->text() != shownTask)
        blockDialog->todo->setPlainText(taskLine->text());
}

void ExerciseConfigForm::dialogToLines()
{
    if (!blockDialog || !headerLine)
        return;
    shownHeader = blockDialog->header->toPlainText();
    shownTask = blockDialog->todo->toPlainText();
    headerLine->setText(shownHeader);
    taskLine->setText(shownTask);
}

void ExerciseConfigForm::editHeaderBlock()
{
    if (!blockDialog)
        return;
    linesToDialog();
    MainWindow::runDialog(blockDialog);
    dialogToLines();
}

bool ExerciseConfigForm::saveConfig()
{
    if (!pageName.isEmpty())
        MainWindow::unpackHtml5Exercise(folder.path() + QLatin1Char('/') + pageName);
    config.header = config.hasHeader() ? headerLine->text() : QString();
    config.task = taskLine->text();
    if (blockDialog) {
        linesToDialog();
        config.header = blockDialog->header->toPlainText();
        config.task = blockDialog->todo->toPlainText();
        config.headerBlock = blockDialog->toXml();
    }
    QString error;
    if (config.write(&error))
        return true;
    MainWindow::warning(owner, tr("Zápis konf. souboru"),
                        tr("Nemohu zapsat soubor %1:\n%2.").arg(config.path(), error));
    return false;
}

} // namespace vq
