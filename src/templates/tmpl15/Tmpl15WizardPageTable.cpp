/*
 * Shows the answers with a button under them and holds the wizard on this page until they can be
 * marked on the axis. The page does not change the answers: a click goes out as addRequested, and
 * missingContent, which validatePage asks, only reads the table.
 */
#include "templates/tmpl15/Tmpl15WizardPageTable.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/tmpl15/Tmpl15AnswerTable.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vq {

Tmpl15WizardPageTable::Tmpl15WizardPageTable(QTableView *answersTable, const Tmpl15AnswerTable *answers,
                                             QWidget *parent)
    : QWizardPage(parent), answers(answers)
{
    setTitle(tr("Osy"));
    auto *column = new QVBoxLayout(this);
    column->addWidget(answersTable);
    newButton = new QPushButton(tr("Přidat"));
    newButton->setObjectName(QStringLiteral("newButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(newButton);
    buttons->addStretch(1);
    column->addLayout(buttons);
    // Connected by hand. The object name and the slot name also match Qt's naming scheme, so a
    // connectSlotsByName call on this page would add a second connection and emit addRequested
    // twice.
    connect(newButton, &QPushButton::clicked, this, &Tmpl15WizardPageTable::on_newButton_clicked);
}

QString Tmpl15WizardPageTable::missingContent() const
{
    // Emptiness is tested first, so that an empty table gets the advice to add an answer.
    if (answers->rowsUsed() == 0)
        return tr("Číselná osa nemá žádnou odpověď: přidejte odpověď tlačítkem \"Přidat\".");
    if (!answers->isValid())
        return tr("Některá odpověď neleží na ose: opravte odpovědi vyznačené barvou, nebo rozsah a krok osy.");
    return QString();
}

bool Tmpl15WizardPageTable::validatePage()
{
    // As the configurator, which keeps its OK off until the answers can be
    // marked: the author is told and stays on the page.
    const QString missing = missingContent();
    if (missing.isEmpty())
        return true;
    refuseContent(this, missing);
    return false;
}

void Tmpl15WizardPageTable::on_newButton_clicked()
{
    emit addRequested();
}

} // namespace vq

#include "moc_Tmpl15WizardPageTable.cpp"
