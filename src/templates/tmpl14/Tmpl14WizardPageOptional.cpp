/*
 * Adds the quiz's own settings to the shared background page: the label before the secret word in
 * the form, and the check boxes below it. The page stores nothing itself; the wizard reads the
 * widgets when it builds the XML.
 */
#include "templates/tmpl14/Tmpl14WizardPageOptional.h"

#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl14/Tmpl14WizardPicture.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

namespace vq {

Tmpl14WizardPageOptional::Tmpl14WizardPageOptional(const QDir &folder, QWidget *parent)
    : WizardPageOptional(folder, tr("Zde můžete nastavit pozadí a upravit cvičení."),
                         tmpl14WizardPicture("kviz_tajenka_3.png"), parent)
{
    leSolLabel = wizardEdit(QStringLiteral("leSolLabel"), QString());
    form()->addRow(tr("Text před tajenkou:"), leSolLabel);
    cbOnTheFly = new QCheckBox(tr("Zobrazovat tajenku průběžně"));
    cbOnTheFly->setObjectName(QStringLiteral("cbOnTheFly"));
    addBelowForm(cbOnTheFly);
    cbTime = new QCheckBox(tr("Čas"));
    cbTime->setObjectName(QStringLiteral("cbTime"));
    // Time and score start checked and cbOnTheFly unchecked, as in Tmpl14Settings, so skipping
    // this page leaves those defaults in the file.
    cbTime->setChecked(true);
    cbScore = new QCheckBox(tr("Skóre"));
    cbScore->setObjectName(QStringLiteral("cbScore"));
    cbScore->setChecked(true);
    auto *checks = new QWidget;
    QHBoxLayout *row = wizardRow({cbTime, cbScore});
    row->addStretch(1);
    checks->setLayout(row);
    addBelowForm(checks);
}

} // namespace vq

#include "moc_Tmpl14WizardPageOptional.cpp"
