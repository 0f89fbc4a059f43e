#include "templates/ConfiguratorStandIn.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

ConfiguratorStandIn::ConfiguratorStandIn(const QDir &folder, const QString &pageFile,
                                         const QString &configName,
                                         ExerciseConfigFile::Layout layout, const QString &title,
                                         QWidget *parent)
    : QDialog(parent), ExerciseConfigForm(this, folder, pageFile, configName, layout)
{
    setObjectName(QStringLiteral("ConfiguratorStandIn"));
    setWindowTitle(title);

    auto *form = new QFormLayout;
    addFields(form, this);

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
