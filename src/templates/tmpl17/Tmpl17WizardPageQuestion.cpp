/*
 * Builds the page where the question is typed and the choices of its gaps are edited. The page
 * creates and lays out the widgets, then hands them to a gap editor that does the work; most slots
 * only forward to it. The slots are connected by object name at the end of the constructor.
 * Leaving the page forward is refused while the gap editor reports something missing.
 */
#include "templates/tmpl17/Tmpl17WizardPageQuestion.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/common/PlusIconPixmap.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl17/Tmpl17GapEditor.h"
#include "util/FontFunctions.h"
#include "util/ImageFunctions.h"
#include "util/ItemIcons.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace vq {

// The order matters: widgets first, then the gap editor that receives their pointers, then the
// column settings, and the slot connections last.
Tmpl17WizardPageQuestion::Tmpl17WizardPageQuestion(const QDir &folder, QWidget *parent)
    : QWizardPage(parent), questionFont(QStringLiteral("Arial"), 40), exerciseDir(folder)
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Zadejte text otázky a možnosti doplňování."));
    QVBoxLayout *column = wizardPageColumn(
        this, QPixmap(QStringLiteral(":/wizard/tmpl17/resources/images/wizard/tmpl17/animovane_doplnovani_2.png")));

    question = new QTextEdit;
    // The object names given here are more than labels: connectSlotsByName pairs them with the
    // on_name_signal slots, so renaming a widget means renaming its slot too.
    question->setObjectName(QStringLiteral("question"));
    btnFont = wizardButton(QStringLiteral("btnFont"), tr("Písmo"));
    btnResetAll = wizardButton(QStringLiteral("btnResetAll"), tr("Reset všech voleb"));
    btnResetSel = wizardButton(QStringLiteral("btnResetSel"), tr("Reset ozn. volby"));
    auto *questionGroup = new QGroupBox(tr("Otázka:"));
    auto *questionRow = new QHBoxLayout(questionGroup);
    questionRow->addWidget(question);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btnFont);
    buttons->addWidget(btnResetAll);
    buttons->addWidget(btnResetSel);
    buttons->addStretch(1);
    questionRow->addLayout(buttons);
    column->addWidget(questionGroup);

    btnChoiceAdd = new QPushButton;
    btnChoiceAdd->setObjectName(QStringLiteral("btnChoiceAdd"));
    btnChoiceAdd->setFlat(true);
    btnChoiceAdd->setFixedSize(26, 26);
    btnChoiceAdd->setIconSize(QSize(26, 26));
    const QPixmap plus = plusIconPixmap(QSize(26, 26));
    QIcon plusIcon(plus);
    // The greyed copy is set for the disabled state, which is the state the button starts in.
    plusIcon.addPixmap(QPixmap::fromImage(grayedImage(plus.toImage())), QIcon::Disabled);
    btnChoiceAdd->setIcon(plusIcon);
    cbAnimation = new QComboBox;
    cbAnimation->setObjectName(QStringLiteral("cbAnimation"));
    btnChoiceFont = new QPushButton;
    btnChoiceFont->setObjectName(QStringLiteral("btnChoiceFont"));
    btnChoiceFont->setFixedSize(26, 26);
    // iconText may give no picture; the button then stays without an icon.
    if (const QPixmap *glyph = iconText())
        btnChoiceFont->setIcon(QIcon(*glyph));
    btnChoiceBg = new QPushButton;
    btnChoiceBg->setObjectName(QStringLiteral("btnChoiceBg"));
    btnChoiceBg->setFixedSize(26, 26);
    choicesTable = new QTableView;
    choicesTable->setObjectName(QStringLiteral("choicesTable"));
    auto *choicesGroup = new QGroupBox(tr("Volby"));
    auto *choicesColumn = new QVBoxLayout(choicesGroup);
    auto *choiceRow = new QHBoxLayout;
    choiceRow->addWidget(btnChoiceAdd);
    choiceRow->addWidget(new QLabel(tr("Animace:")));
    choiceRow->addWidget(cbAnimation);
    choiceRow->addWidget(btnChoiceFont);
    choiceRow->addWidget(new QLabel(tr("Pozadí:")));
    choiceRow->addWidget(btnChoiceBg);
    choiceRow->addStretch(1);
    choicesColumn->addLayout(choiceRow);
    choicesColumn->addWidget(choicesTable);
    column->addWidget(choicesGroup, 1);

    Tmpl17GapEditor::Controls controls;
    controls.editor = question;
    controls.table = choicesTable;
    controls.animationBox = cbAnimation;
    controls.addButton = btnChoiceAdd;
    controls.bgButton = btnChoiceBg;
    controls.fontButton = btnChoiceFont;
    // The column code below needs the table's columns to exist, and this page sets no model on the
    // table itself, so the gap editor has to be built before it.
    gapEditor = new Tmpl17GapEditor(controls, exerciseDir, this);
    // The size hint depends on the items in the box at this moment, so the width is fixed only
    // after the gap editor has received the box.
    cbAnimation->setMinimumWidth(cbAnimation->sizeHint().width());
    adjustComboBox(cbAnimation);
    // Column 0 keeps its 40 pixels. Column 1 gets at least 30: a header hint of 37 makes it 37, a
    // hint of 25 leaves it at 30. The two 200s hold only until columns 2 and 3 are set to stretch.
    const QList<int> widths{40, 30, 200, 200};
    for (int c = 0; c < widths.size(); ++c)
        choicesTable->setColumnWidth(c, widths.at(c));
    QHeaderView *header = choicesTable->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    // "OK" as wide as its measured title; the value and the picture share
    // what is left, so that "Obrázek" does not lie beyond the page.
    choicesTable->setColumnWidth(1, qMax(widths.at(1), header->sectionSizeHint(1)));
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Disabled until the first cursor move; the swatch has no colour yet.
    btnChoiceAdd->setEnabled(false);
    // The question text, its font button and both reset buttons are left out, so they stay usable
    // from the start.
    for (QWidget *w : std::initializer_list<QWidget *>{cbAnimation, btnChoiceFont, btnChoiceBg, choicesTable})
        w->setEnabled(false);
    // Runs last, so signals sent during the setup above do not reach the slots, and gapEditor is
    // already set when a slot uses it.
    QMetaObject::connectSlotsByName(this);
}

QString Tmpl17WizardPageQuestion::questionXml() const
{
    return gapEditor->questionXml();
}

// validatePage treats an empty result as permission to go on; other text is shown to the author.
QString Tmpl17WizardPageQuestion::missingContent() const
{
    return gapEditor->missingContent();
}

bool Tmpl17WizardPageQuestion::validatePage()
{
    // A text without a gap gives the pupil nothing to fill in: the author is
    // told and stays on the page.
    const QString missing = missingContent();
    if (missing.isEmpty())
        return true;
    refuseContent(this, missing);
    return false;
}

void Tmpl17WizardPageQuestion::on_question_cursorPositionChanged()
{
    gapEditor->followCursor();
}

void Tmpl17WizardPageQuestion::on_btnFont_clicked()
{
    // The qualified name picks the free function, not the gap editor's chooseFont. It works on the
    // question's font, which the wizard later reads from this field.
    vq::chooseFont(questionFont, this);
}

void Tmpl17WizardPageQuestion::on_btnResetAll_clicked()
{
    gapEditor->resetAll();
}

void Tmpl17WizardPageQuestion::on_btnResetSel_clicked()
{
    gapEditor->resetSelected();
}

void Tmpl17WizardPageQuestion::on_btnChoiceAdd_clicked()
{
    gapEditor->addChoice();
}

void Tmpl17WizardPageQuestion::on_cbAnimation_currentIndexChanged(int index)
{
    // Changes made by code arrive here too, not only the author's, because currentIndexChanged is
    // sent for both.
    gapEditor->setAnimation(index);
}

void Tmpl17WizardPageQuestion::on_btnChoiceBg_clicked()
{
    gapEditor->chooseBackground();
}

void Tmpl17WizardPageQuestion::on_btnChoiceFont_clicked()
{
    gapEditor->chooseFont();
}

void Tmpl17WizardPageQuestion::on_choicesTable_clicked(const QModelIndex &index)
{
    gapEditor->tableClicked(index);
}

} // namespace vq

#include "moc_Tmpl17WizardPageQuestion.cpp"
