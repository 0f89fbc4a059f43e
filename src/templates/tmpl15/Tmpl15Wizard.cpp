/*
 * Leads through the creation of a number-line exercise page by page and writes the same file
 * format as the configurator. The constructor creates the axis boxes, mode buttons and answer
 * table itself and hands them to the pages, so they are shared: the slots and toXml read them
 * directly. The task and background settings are fetched from their pages instead. Changes of the
 * axis or the mode go to the answer table, which checks the answers again.
 */
#include "templates/tmpl15/Tmpl15Wizard.h"

#include "app/Prompts.h"
#include "templates/frame/ConfigFileSave.h"
#include "templates/tmpl15/Tmpl15AnswerTable.h"
#include "templates/tmpl15/Tmpl15ConfigXml.h"
#include "templates/tmpl15/Tmpl15Dialog.h"
#include "templates/tmpl15/Tmpl15DialogSpinBox.h"
#include "templates/tmpl15/Tmpl15WizardPageFirst.h"
#include "templates/tmpl15/Tmpl15WizardPageLast.h"
#include "templates/tmpl15/Tmpl15WizardPageName.h"
#include "templates/tmpl15/Tmpl15WizardPageOptional.h"
#include "templates/tmpl15/Tmpl15WizardPageSettings.h"
#include "templates/tmpl15/Tmpl15WizardPageTable.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QMessageBox>

namespace vq {

Tmpl15Wizard::Tmpl15Wizard(const QDir &folder, const QString &pageFile, QWidget *parent)
    : ConfigWizardFrame(folder, pageFile, tmpl15ConfigFileName(), parent)
{
    answersTable = new QTableView;
    answersTable->setObjectName(QStringLiteral("answersTable"));
    fromBox = new QSpinBox;
    fromBox->setObjectName(QStringLiteral("fromBox"));
    fromBox->setRange(0, 2000000000);
    stepBox = new QSpinBox;
    stepBox->setObjectName(QStringLiteral("stepBox"));
    stepBox->setRange(1, 2000000000);
    intervalsButton = new QRadioButton(tr("Intervaly"));
    intervalsButton->setObjectName(QStringLiteral("intervalsButton"));
    intervalsButton->setChecked(true);
    pointsButton = new QRadioButton(tr("Body"));
    pointsButton->setObjectName(QStringLiteral("pointsButton"));
    table = new Tmpl15AnswerTable(answersTable, fromBox, stepBox, [this] { return intervalsButton->isChecked(); },
                                  this);
    // The table supplies the axis end, so it has to exist before the settings page takes toBox.
    toBox = table->toBox();
    answersTable->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(answersTable->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &Tmpl15Wizard::slot_vsbRangeChanged);
    connect(answersTable, &QTableView::clicked, this, &Tmpl15Wizard::on_answersTable_clicked);
    connect(fromBox, QOverload<int>::of(&QSpinBox::valueChanged), table, &Tmpl15AnswerTable::checkAxis);
    connect(stepBox, QOverload<int>::of(&QSpinBox::valueChanged), table, &Tmpl15AnswerTable::checkAxis);
    // The mode decides the colours from now on; no value changes.
    connect(intervalsButton, &QRadioButton::toggled, table, &Tmpl15AnswerTable::checkAxis);

    // Page ids follow the order of these calls, from 0 to 5: the answers page is 3, the optional
    // page 4 and the last page 5. nextId uses 3 and 5 as literals and has to change with any
    // reordering.
    addPage(new Tmpl15WizardPageFirst);
    pageName = new Tmpl15WizardPageName;
    addPage(pageName);
    addPage(new Tmpl15WizardPageSettings(fromBox, toBox, stepBox, pointsButton, intervalsButton));
    pageTable = new Tmpl15WizardPageTable(answersTable, table);
    connect(pageTable, &Tmpl15WizardPageTable::addRequested, this, &Tmpl15Wizard::on_newButton_clicked);
    addPage(pageTable);
    pageOptional = new Tmpl15WizardPageOptional(folder);
    addPage(pageOptional);
    addPage(new Tmpl15WizardPageLast);
    setWindowTitle(tr("Průvodce číselnou osou"));
}

int Tmpl15Wizard::nextId() const
{
    return nextIdSkippingOptional(3, 5);
}

QDialog *Tmpl15Wizard::makeConfigurator()
{
    // The configurator gets the same folder and page file and loads an existing exercise file on
    // its first show.
    return new Tmpl15Dialog(exerciseDir, pageFile, this);
}

void Tmpl15Wizard::showEvent(QShowEvent *event)
{
    ConfigWizardFrame::showEvent(event);
    // The end is preset once; showing the wizard again keeps the user's value.
    if (!shown) {
        shown = true;
        toBox->setValue(100);
    }
    table->adjustColumnWidths();
}

void Tmpl15Wizard::resizeEvent(QResizeEvent *event)
{
    if (shown)
        table->adjustColumnWidths();
    ConfigWizardFrame::resizeEvent(event);
}

void Tmpl15Wizard::slot_vsbRangeChanged()
{
    if (shown)
        table->adjustColumnWidths();
}

void Tmpl15Wizard::addAnswer(int start, int end)
{
    table->addAnswer(start, end);
}

void Tmpl15Wizard::on_newButton_clicked()
{
    // On an axis from 0 to 100 a new interval spans 0 to 100 and a new point is the pair 0 and 0,
    // so a point's end equals its start.
    const int from = fromBox->value();
    addAnswer(from, intervalsButton->isChecked() ? toBox->value() : from);
}

void Tmpl15Wizard::on_answersTable_clicked(const QModelIndex &index)
{
    // The configurator's actions: delete after a question, move up, down.
    const int row = index.row();
    if (row < 0 || row >= table->rowsUsed())
        return;
    if (index.column() == 0) {
        if (prompts::warning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            table->removeRow(row);
    } else if (index.column() == 4) {
        // For row 0 the first argument is -1; the range is left to swapRows to judge.
        table->swapRows(row - 1, row);
    } else if (index.column() == 5) {
        table->swapRows(row, row + 1);
    }
}

bool Tmpl15Wizard::toXml(QString &xml)
{
    Tmpl15Settings s;
    s.bgImg = pageOptional->leBg->text();
    s.bgColor = pageOptional->bgColor;
    s.todoText = pageName->leTask->text();
    s.todoFont = pageName->taskFont;
    s.todoColor = pageName->taskColor;
    s.from = fromBox->value();
    s.to = toBox->value();
    s.step = stepBox->value();
    s.intervals = intervalsButton->isChecked();
    s.answers = table->answers();
    // The fixed labels are translated under this class's context instead of the struct's default,
    // the configurator's.
    s.labelContext = "vq::Tmpl15Wizard";
    xml = tmpl15ConfigXml(s);
    return true;
}

bool Tmpl15Wizard::writeConfigFile()
{
    // toXml returns true in each case, so its result is not tested. The bytes are UTF-8 to match
    // the encoding the XML declaration names.
    QString xml;
    toXml(xml);
    return saveConfigFile(this, configPath, xml.toUtf8(), WizardWriteForm::StreamedText, WriteFailureBox::Critical);
}

} // namespace vq

#include "moc_Tmpl15Wizard.cpp"
