/*
 * Takes in one question at a time. The input widgets are bound to a single record, and leaving the
 * page with Next checks that record and appends a copy to the list. The wizard steers the rest: it
 * empties the list on arrival from the name page, and on Back it drops the last copy, because the
 * next Next adds it again.
 */
#include "templates/tmpl19/Tmpl19WizardPageQuestions.h"

#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/common/FileSelect.h"
#include "templates/common/LineEditVal.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "templates/tmpl19/Tmpl19Question.h"
#include "templates/tmpl19/Tmpl19WizardPageName.h"

#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPixmap>

namespace vq {

Tmpl19WizardPageQuestions::Tmpl19WizardPageQuestions(const QDir &exerciseFolder, QWidget *parent)
    : QWizardPage(parent), current(new Tmpl19Question), exerciseDir(exerciseFolder)
{
    setTitle(tr("Otázky"));
    setSubTitle(tr("Vložte odpověď, obrázek, nápovědný text a nastavte počet bodů."));
    pictureCaption = QCoreApplication::translate("QObject", "Zvol obrázek");
    pictureFilter = QCoreApplication::translate("QObject", "Obrázky (*.png *.PNG *.jpg *.JPG)");
    QFormLayout *form = wizardPageForm(this, hangmanWizardPicture("sibenice_2.png"));

    // The widgets get addresses inside the current record, so that record is made before them and
    // is changed in place, never replaced.
    limitBox = new Tmpl11AnswerValueComboBox(&current->wrongLimit, 0, 10, 1);
    limitBox->setObjectName(QStringLiteral("limitBox"));
    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(limitBox);
    limitRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    form->addRow(tr("Body:"), limitRow);

    answerEdit = new LineEditVal(&current->answer);
    answerEdit->setObjectName(QStringLiteral("answerEdit"));
    answerEdit->setStyleSheet(QStringLiteral("background: white"));
    form->addRow(tr("Odpověď:"), answerEdit);

    pictureSelect = new FileSelect(&current->image, pictureCaption, &prompts::imageFileDialogPath(), pictureFilter,
                                   exerciseDir, QStringLiteral("images"), QSize(1600, 1200));
    pictureSelect->setObjectName(QStringLiteral("pictureSelect"));
    pictureSelect->setFixedHeight(26);
    pictureSelect->setStyleSheet(QStringLiteral("background: white"));
    form->addRow(tr("Obrázek:"), pictureSelect);

    hintEdit = new LineEditVal(&current->hint);
    hintEdit->setObjectName(QStringLiteral("hintEdit"));
    hintEdit->setStyleSheet(QStringLiteral("background: white"));
    form->addRow(tr("Nápovědný text:"), hintEdit);
}

Tmpl19WizardPageQuestions::~Tmpl19WizardPageQuestions()
{
    // The cells point into the record being entered: they go first.
    delete limitBox;
    // Left to QWidget's destructor, these children would outlive the record they point into.
    delete answerEdit;
    delete pictureSelect;
    delete hintEdit;
    // The list owns its copies, apart from the record being entered.
    qDeleteAll(questionList);
    delete current;
}

QString Tmpl19WizardPageQuestions::missingContent() const
{
    // One letter is enough: "C3" passes, while "1984" or an empty answer is refused.
    if (tmpl19HasLetterToGuess(current->answer))
        return QString();
    return tr("Odpověď nemá žádné písmeno k hádání: napište slovo do pole \"Odpověď:\".");
}

bool Tmpl19WizardPageQuestions::validatePage()
{
    // A word without letters cannot be guessed: the author is told and stays
    // on the page. Picture and hint may stay empty.
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(this, missing);
        return false;
    }
    // A copy is stored, so clearing or editing the input later does not alter the questions
    // already in the list.
    questionList.append(new Tmpl19Question(*current));
    return true;
}

void Tmpl19WizardPageQuestions::resetInput()
{
    answerEdit->clear();
    pictureSelect->setFile(false, QString());
    hintEdit->clear();
    // The record and the box are both set to 7, so that what is shown agrees with what Next will
    // copy.
    current->wrongLimit = 7;
    limitBox->setCurrentIndex(limitBox->findText(QStringLiteral("7")));
}

void Tmpl19WizardPageQuestions::clearQuestions()
{
    // qDeleteAll() leaves the freed pointers in the list, so it must be emptied right after.
    qDeleteAll(questionList);
    questionList.clear();
}

void Tmpl19WizardPageQuestions::dropLastQuestion()
{
    // takeLast() needs a list that is not empty.
    if (!questionList.isEmpty())
        delete questionList.takeLast();
}

} // namespace vq

#include "moc_Tmpl19WizardPageQuestions.cpp"
