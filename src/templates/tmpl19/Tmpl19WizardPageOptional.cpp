/*
 * Adds the hangman's own choices to the shared page of optional settings: the evaluation picture
 * goes into its form, the timer and score boxes below it. The page writes nothing itself; the
 * wizard reads the public widgets when it builds the configuration.
 */
#include "templates/tmpl19/Tmpl19WizardPageOptional.h"

#include "templates/tmpl19/Tmpl19WizardPageName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPixmap>

namespace vq {

Tmpl19WizardPageOptional::Tmpl19WizardPageOptional(const QDir &exerciseFolder, QWidget *parent)
    : WizardPageOptional(exerciseFolder, tr("Nastavte barvu pozadí a obrázek vyhodnocení."),
                         hangmanWizardPicture("sibenice_3.png"), parent)
{
    pictureDialogTitle = QCoreApplication::translate("QObject", "Zvol obrázek");
    pictureFilter = QCoreApplication::translate("QObject", "Obrázky (*.png *.PNG *.jpg *.JPG)");
    cbPic = new QComboBox;
    cbPic->setObjectName(QStringLiteral("cbPic"));
    // The second argument is what the wizard writes to the file, so it must stay the same whatever
    // the language of the label. No picture is an empty value.
    cbPic->addItem(tr("Bez obrázku"), QString());
    cbPic->addItem(tr("Kytka"), QStringLiteral("img1"));
    cbPic->addItem(tr("Oběšenec"), QStringLiteral("img2"));
    cbPic->setCurrentIndex(0);
    form()->addRow(tr("Obrázek:"), cbPic);

    auto *checks = new QWidget;
    auto *row = new QHBoxLayout(checks);
    row->setContentsMargins(0, 0, 0, 0);
    cbTime = new QCheckBox(tr("Čas"));
    cbTime->setObjectName(QStringLiteral("cbTime"));
    cbTime->setChecked(true);
    cbScore = new QCheckBox(tr("Skóre"));
    cbScore->setObjectName(QStringLiteral("cbScore"));
    cbScore->setChecked(true);
    row->addWidget(cbTime);
    row->addWidget(cbScore);
    // The stretching spacer takes up the spare width and keeps both boxes at the left.
    row->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addBelowForm(checks);
}

} // namespace vq

#include "moc_Tmpl19WizardPageOptional.cpp"
