/*
 * Lets the author enter one word and appends it to wordList when Next is accepted. The inputs
 * write through pointers into the single record currentWord, so the record, not the widgets, is
 * what gets checked, marked and copied. Next runs validatePage; the wizard then calls clearInputs
 * for a further word, or drops the last entry after Back. The page owns both the record and the
 * entries of the list.
 */
#include "templates/tmpl12/Tmpl12WizardPageWords.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/frame/Tmpl12WizardLabel.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl12/Tmpl12WizardPageParts.h"
#include "templates/tmpl12/Tmpl12CharacterOrderComboBox.h"
#include "templates/tmpl12/Tmpl12FileSelect.h"
#include "templates/tmpl12/Tmpl12LettersDialog.h"
#include "templates/tmpl12/Tmpl12LineEditVal.h"
#include "templates/tmpl12/Tmpl12Wizard.h"
#include "util/FontFunctions.h"
#include "util/ImageImport.h"
#include "util/TitleFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vq {

Tmpl12WizardPageWords::Tmpl12WizardPageWords(const QDir &folder, QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("Krok 2: Slovo"));
    setSubTitle(tr("Vložte slovo, text otázky, nastavte písmeno tajenky. Můžete vložit také doplňující obrázek."));
    // Created before the inputs, which are given pointers into it; it must be changed in place,
    // not replaced.
    currentWord = new Tmpl12WordRec;
    QFormLayout *form = crosswordWizardForm(this, "krizovka_2.png");
    leWord = new Tmpl12LineEditVal(&currentWord->word, nullptr, true);
    leWord->setObjectName(QStringLiteral("leWord"));
    letterBox = new Tmpl12CharacterOrderComboBox(&currentWord->letterIndex, currentWord->word, nullptr);
    letterBox->setObjectName(QStringLiteral("letterBox"));
    btnLetters = wizardButton(QStringLiteral("btnLetters"), tr("Nastav"));
    leText = new Tmpl12LineEditVal(&currentWord->text, this, false);
    leText->setObjectName(QStringLiteral("leText"));
    pictureSelect = new Tmpl12FileSelect(&currentWord->picked, &currentWord->picture, tr("Zvol obrázek"),
                                         &prompts::imageFileDialogPath(), tr("Obrázky (*.png *.PNG *.jpg *.JPG)"),
                                         folder, this, QStringLiteral("images"), QSize(1600, 1200));
    pictureSelect->setObjectName(QStringLiteral("pictureSelect"));
    pictureSelect->setFixedHeight(26);
    form->addRow(tr("Slovo:"), leWord);
    auto *letterRow = wizardRow({letterBox});
    letterRow->addStretch(1);
    form->addRow(tr("Tajenka:"), letterRow);
    auto *lettersRow = wizardRow({btnLetters});
    lettersRow->addStretch(1);
    form->addRow(tr("Písmena:"), lettersRow);
    form->addRow(tr("Text:"), leText);
    form->addRow(tr("Obrázek:"), pictureSelect);
    connect(btnLetters, &QPushButton::clicked, this, &Tmpl12WizardPageWords::on_btnLetters_clicked);
    // The edit connected its own slot in its constructor, and Qt calls slots in the order of
    // connection, so the record is up to date when wordChanged reads it.
    connect(leWord, &QLineEdit::textChanged, this, &Tmpl12WizardPageWords::wordChanged);
}

Tmpl12WizardPageWords::~Tmpl12WizardPageWords()
{
    qDeleteAll(wordList);
    delete currentWord;
}

void Tmpl12WizardPageWords::wordChanged()
{
    // Taken from the record, because the text in the edit has no marks.
    letterBox->setWord(currentWord->word);
}

void Tmpl12WizardPageWords::on_btnLetters_clicked()
{
    // Marks CH first, so the dialog starts with it pre-filled; the mark stays in the record even
    // if the dialog is cancelled.
    crosswordWizardMarkDigraphs(currentWord->word);
    Tmpl12LettersDialog dialog(currentWord->word, this);
    // Through the dialog stack, so that it is answered like every other modal run.
    if (prompts::runOnDialogStack(&dialog) == QDialog::Accepted)
        currentWord->word = dialog.letters();
}

QString Tmpl12WizardPageWords::missingContent() const
{
    return tmpl12WordMissing(*currentWord, 0);
}

bool Tmpl12WizardPageWords::validatePage()
{
    // A word that cannot be guessed is not added: the author is told what it
    // lacks and stays on the page.
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(this, missing);
        return false;
    }
    // A word whose letters dialog was never opened gets its marks here.
    crosswordWizardMarkDigraphs(currentWord->word);
    // A copy, because currentWord stays bound to the inputs and changes with the next word.
    auto *added = new Tmpl12WordRec(*currentWord);
    // The page's letter box belongs to the inputs, not to the added word.
    added->orderBox = nullptr;
    wordList.append(added);
    return true;
}

void Tmpl12WizardPageWords::clearInputs()
{
    // Clearing the edits also updates word and text in the record through their slots.
    leWord->clear();
    letterBox->clear();
    // The letter box was given a pointer to this index, so it is reset after the changes to the
    // box.
    currentWord->letterIndex = -1;
    leText->clear();
    pictureSelect->setFile(false, QString());
}

} // namespace vq

#include "moc_Tmpl12WizardPageWords.cpp"
