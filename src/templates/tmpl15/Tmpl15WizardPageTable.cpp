#include "templates/tmpl15/Tmpl15WizardPageTable.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace vq {

Tmpl15WizardPageTable::Tmpl15WizardPageTable(QTableView *answersTable, QWidget *parent) : QWizardPage(parent)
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
    connect(newButton, &QPushButton::clicked, this, &Tmpl15WizardPageTable::on_newButton_clicked);
}

void Tmpl15WizardPageTable::on_newButton_clicked()
{
    emit addRequested();
}

} // namespace vq

#include "moc_Tmpl15WizardPageTable.cpp"
