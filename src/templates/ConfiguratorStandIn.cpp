#include "templates/ConfiguratorStandIn.h"

#include "mainwindow/MainWindow.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

ConfiguratorStandIn::ConfiguratorStandIn(const QDir &folder_, const QString &pageFile,
                                         const QString &configName,
                                         ExerciseConfigFile::Layout layout, const QString &title,
                                         QWidget *parent)
    : QDialog(parent), folder(folder_), page(pageFile), config(folder_, configName, layout)
{
    setObjectName(QStringLiteral("ConfiguratorStandIn"));
    setWindowTitle(title);
    config.read();

    auto *form = new QFormLayout;
    headerLine = new QLineEdit(config.header, this);
    headerLine->setObjectName(QStringLiteral("headerEdit"));
    taskLine = new QLineEdit(config.task, this);
    taskLine->setObjectName(QStringLiteral("taskEdit"));
    if (config.hasHeader())
        form->addRow(tr("Nadpis:"), headerLine);
    else
        headerLine->hide();
    form->addRow(tr("Úkol:"), taskLine);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Zrušit"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(form);
    layoutBox->addWidget(buttons);
    resize(480, sizeHint().height());
}

bool ConfiguratorStandIn::saveConfig()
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

void ConfiguratorStandIn::done(int result)
{
    if (result == QDialog::Accepted && !saveConfig())
        return;
    QDialog::done(result);
}

QString ConfiguratorStandIn::quizConfigName(const QString &pageFile, bool template24)
{
    if (template24 || pageFile.startsWith(QLatin1String("tmpl24"), Qt::CaseInsensitive))
        return QStringLiteral("tmpl24_sample.xml");
    return QStringLiteral("tmpl11_sample.xml");
}

} // namespace vq

#include "moc_ConfiguratorStandIn.cpp"
