/*
 * Builds the quiz's options page below the shared background form and keeps the choices for the
 * draw count in step with the number of questions. That number is asked from the wizard, which
 * triggers a refresh on arrival, as does switching the draw on.
 */
#include "templates/tmpl11/Tmpl11WizardPageOptional.h"

#include "app/ComboBoxHook.h"
#include "templates/tmpl11/Tmpl11Wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

namespace vq {

namespace {

QCheckBox *quizOptionBox(const char *name, const QString &text, bool checked)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

} // namespace

// The wizard must not be null, as its folder is read even before the base page is built.
Tmpl11WizardPageOptional::Tmpl11WizardPageOptional(Tmpl11Wizard *wizard, QWidget *parent)
    : WizardPageOptional(wizard->exerciseFolder(), tr("Nastavte pozadí kvízu a jeho další vlastnosti."),
                         QPixmap(QStringLiteral(":/wizard/tmpl11/resources/images/wizard/tmpl11/kviz_3.png")), parent),
      wizard(wizard)
{
    cbAllot = quizOptionBox("cbAllot", tr("Losování"), false);
    cbAllotCnt = new QComboBox;
    cbAllotCnt->setObjectName(QStringLiteral("cbAllotCnt"));
    // Matches the unchecked draw box; the connection below reacts only to later changes, so the
    // starting state is set by hand.
    cbAllotCnt->setEnabled(false);
    adjustComboBox(cbAllotCnt);
    auto *allotRow = new QWidget;
    auto *allotLayout = new QHBoxLayout(allotRow);
    allotLayout->setContentsMargins(0, 0, 0, 0);
    allotLayout->addWidget(cbAllot);
    allotLayout->addWidget(cbAllotCnt);
    allotLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addBelowForm(allotRow);
    cbNumerate = quizOptionBox("cbNumerate", tr("Číslovat otázky"), true);
    cbTime = quizOptionBox("cbTime", tr("Čas"), true);
    cbScore = quizOptionBox("cbScore", tr("Skóre"), true);
    cbSymbols = quizOptionBox("cbSymbols", tr("Symboly"), true);
    cbTwoPlayers = quizOptionBox("cbTwoPlayers", tr("Dva hráči"), false);
    for (QCheckBox *box : {cbNumerate, cbTime, cbScore, cbSymbols, cbTwoPlayers})
        addBelowForm(box);
    connect(cbAllot, &QCheckBox::toggled, this, &Tmpl11WizardPageOptional::on_cbAllot_toggled);
}

void Tmpl11WizardPageOptional::on_cbAllot_toggled(bool on)
{
    cbAllotCnt->setEnabled(on);
    // Fills the list at once, so that a count is there to choose as soon as the box is enabled.
    if (on)
        refreshAllotCount();
}

void Tmpl11WizardPageOptional::refreshAllotCount()
{
    // Items are added and removed only at the end, so a chosen count that is still in range
    // survives. Going from 5 questions to 3 drops "5" and "4"; going from 3 to 4 adds "4"; with no
    // questions "1" remains.
    const int n = qMax(1, wizard->questionCount());
    while (cbAllotCnt->count() > n)
        cbAllotCnt->removeItem(cbAllotCnt->count() - 1);
    while (cbAllotCnt->count() < n)
        cbAllotCnt->addItem(QString::number(cbAllotCnt->count() + 1));
}

} // namespace vq

#include "moc_Tmpl11WizardPageOptional.cpp"
