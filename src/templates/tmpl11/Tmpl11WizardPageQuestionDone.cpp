/*
 * Shows the page after a question is inserted, with any title-page rule the questions still break.
 * The label's text is both the message and the state: while it is not empty the page is incomplete
 * and Next stays disabled. The button for another question hands over to the wizard, which returns
 * to the question form.
 */
#include "templates/tmpl11/Tmpl11WizardPageQuestionDone.h"

#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl11/Tmpl11Wizard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

Tmpl11WizardPageQuestionDone::Tmpl11WizardPageQuestionDone(Tmpl11Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), wizard(wizard)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Otázka byla vložena."));
    QVBoxLayout *column =
        wizardPageColumn(this, QPixmap(QStringLiteral(":/wizard/tmpl11/resources/images/wizard/tmpl11/kviz_2.png")));
    label = new QLabel;
    label->setObjectName(QStringLiteral("label"));
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(1);
    btnNew = wizardButton(QStringLiteral("btnNew"), tr("Další otázka"));
    auto *row = new QHBoxLayout;
    row->addWidget(btnNew);
    row->addStretch(1);
    column->addLayout(row);
    connect(btnNew, &QPushButton::clicked, this, &Tmpl11WizardPageQuestionDone::on_btnNew_clicked);
}

bool Tmpl11WizardPageQuestionDone::isComplete() const
{
    return label->text().isEmpty();
}

// QWizard calls this when the page is reached by going forward, not when it is reached by Back;
// showEvent covers that case.
void Tmpl11WizardPageQuestionDone::initializePage()
{
    showChecks();
}

void Tmpl11WizardPageQuestionDone::showEvent(QShowEvent *event)
{
    QWizardPage::showEvent(event);
    showChecks();
}

void Tmpl11WizardPageQuestionDone::showChecks()
{
    const QString text = wizard->checkQuestions();
    // Also ends the cycle of signal, new layout and show event: the second pass finds the same
    // text and stops here.
    if (text == label->text())
        return;
    // Only on a change: the wizard lays its pages out again for the signal,
    // which shows this page once more.
    label->setText(text);
    emit completeChanged();
}

void Tmpl11WizardPageQuestionDone::on_btnNew_clicked()
{
    // Works even while the page is incomplete, so missing questions can still be added.
    wizard->newQuestion();
}

} // namespace vq

#include "moc_Tmpl11WizardPageQuestionDone.cpp"
