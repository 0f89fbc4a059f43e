/*
 * Collects one quiz question at a time and keeps a list of the inserted ones. The form's fields
 * live in widgets and in values bound to them, while the answers go straight into current, a
 * question not yet in the list. Next runs validatePage, which fills current from the form, moves
 * it into questions and puts a fresh one in its place. The points on offer depend on that list,
 * the chosen category and the title-page switch, which is read through the wizard. So resetForm
 * has to run for each new question, after the list and the categories are up to date.
 */
#include "templates/tmpl11/Tmpl11WizardPageQuestions.h"

#include "app/ComboBoxHook.h"
#include "app/Prompts.h"
#include "templates/common/ContentRefusal.h"
#include "templates/common/FileSelect.h"
#include "templates/frame/UpDownArrowImages.h"
#include "templates/frame/WizardPageParts.h"
#include "templates/tmpl11/Tmpl11AnswerValueComboBox.h"
#include "templates/tmpl11/Tmpl11Checks.h"
#include "templates/tmpl11/Tmpl11Question.h"
#include "templates/tmpl11/Tmpl11QuestionData.h"
#include "templates/tmpl11/Tmpl11Wizard.h"
#include "util/FontFunctions.h"
#include "util/ItemIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vq {

namespace {

// Pictures of a question come into the title at most this large: the
// wizard's quiz shows them small beside the question.
const QSize quizWizardImageSize(120, 80);

FileSelect *quizWizardCell(FileSelectValue *value, const QString &caption, QString *lastFolder,
                           const QString &filter, const QDir &folder, const char *kind, QSize size)
{
    auto *cell = new FileSelect(value, caption, lastFolder, filter, folder, QLatin1String(kind), size);
    cell->setFixedHeight(26);
    return cell;
}

} // namespace

Tmpl11WizardPageQuestions::Tmpl11WizardPageQuestions(Tmpl11Wizard *wizard, QWidget *parent)
    : QWizardPage(parent), textFont(QStringLiteral("Arial"), 18), wizard(wizard), exerciseDir(wizard->exerciseFolder())
{
    setTitle(tr("Otázka"));
    setSubTitle(tr("Nastavte zadání otázky, odpovědi a volitelný obrázek."));
    imageCaption = tr("Zvol obrázek");
    imageFilter = tr("Obrázky (*.png *.PNG *.jpg *.JPG)");
    audioCaption = tr("Zvol zvukový soubor");
    audioFilter = tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)");
    videoCaption = tr("Zvol video soubor");
    videoFilter = tr("Video soubory (*.avi *.AVI *.mpg *.MPG)");
    createUpDownArrowPixmaps(arrowUp, arrowDown, arrowUpDisabled, arrowDownDisabled);
    current = new Tmpl11QuestionData;

    QVBoxLayout *column =
        wizardPageColumn(this, QPixmap(QStringLiteral(":/wizard/tmpl11/resources/images/wizard/tmpl11/kviz_2.png")));
    auto *form = new QFormLayout;
    pointsRow = new QHBoxLayout;
    // The stretch comes first, and rebuildPointsBox later inserts the points box in front of it.
    // The box thus stays at the left and the category at the right.
    pointsRow->addStretch(1);
    categoryLabel = new QLabel(tr("Kategorie:"));
    cbCategory = new QComboBox;
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    adjustComboBox(cbCategory);
    pointsRow->addWidget(categoryLabel);
    pointsRow->addWidget(cbCategory);
    form->addRow(tr("Body:"), pointsRow);

    leText = new QLineEdit;
    leText->setObjectName(QStringLiteral("leText"));
    btnTextFont = new QPushButton;
    btnTextFont->setObjectName(QStringLiteral("btnTextFont"));
    btnTextFont->setFixedSize(26, 26);
    // iconText may give null; the button then stays without a picture but still works.
    if (QPixmap *icon = iconText())
        btnTextFont->setIcon(QIcon(*icon));
    btnTextCol = new QPushButton;
    btnTextCol->setObjectName(QStringLiteral("btnTextCol"));
    btnTextCol->setFixedSize(26, 26);
    btnTextCol->setStyleSheet(QStringLiteral("background: black"));
    auto *textRow = new QHBoxLayout;
    textRow->setSpacing(0);
    textRow->addWidget(leText);
    textRow->addWidget(btnTextFont);
    textRow->addWidget(btnTextCol);
    form->addRow(tr("Text:"), textRow);

    // Each cell gets the address of a field of this page, and missingContent and validatePage read
    // those fields, not the cells. The two picture cells also share one remembered folder.
    imageCell = quizWizardCell(&image, imageCaption, &prompts::imageFileDialogPath(), imageFilter, exerciseDir,
                               "images", quizWizardImageSize);
    image2Cell = quizWizardCell(&image2, imageCaption, &prompts::imageFileDialogPath(), imageFilter, exerciseDir,
                                "images", quizWizardImageSize);
    // QSize(-1, -1) is Qt's invalid size: sound and video have no picture size to keep to.
    audioCell = quizWizardCell(&audio, audioCaption, &prompts::soundFileDialogPath(), audioFilter, exerciseDir,
                               "audio", QSize(-1, -1));
    videoCell = quizWizardCell(&video, videoCaption, &prompts::videoFileDialogPath(), videoFilter, exerciseDir,
                               "video", QSize(-1, -1));
    form->addRow(tr("Obrázek:"), imageCell);
    form->addRow(tr("Obrázek 2:"), image2Cell);
    form->addRow(tr("Zvuk:"), audioCell);
    form->addRow(tr("Video:"), videoCell);
    column->addLayout(form);

    cbMultiple = new QCheckBox(tr("Více správných"));
    cbMultiple->setObjectName(QStringLiteral("cbMultiple"));
    column->addWidget(cbMultiple);
    btnAnswers = wizardButton(QStringLiteral("btnAnswers"), tr("Odpovědi"));
    auto *answersRow = new QHBoxLayout;
    answersRow->addWidget(btnAnswers);
    answersRow->addStretch(1);
    column->addLayout(answersRow);
    column->addStretch(1);

    // Creates the first points box, as pointsBox is still null here. The category widgets start
    // hidden and are shown by resetForm when there is a title page.
    rebuildPointsBox();
    categoryLabel->hide();
    cbCategory->hide();
    // The values already used differ from category to category, so a change of category needs a
    // new points box.
    connect(cbCategory, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { rebuildPointsBox(); });
    connect(btnAnswers, &QPushButton::clicked, this, &Tmpl11WizardPageQuestions::on_btnAnswers_clicked);
    connect(btnTextFont, &QPushButton::clicked, this, &Tmpl11WizardPageQuestions::on_btnTextFont_clicked);
    connect(btnTextCol, &QPushButton::clicked, this, &Tmpl11WizardPageQuestions::on_btnTextCol_clicked);
}

Tmpl11WizardPageQuestions::~Tmpl11WizardPageQuestions()
{
    // current is never in the list, because validatePage replaces it right after appending it and
    // withdrawLast takes it out. Nothing is deleted twice here.
    qDeleteAll(questions);
    delete current;
}

bool Tmpl11WizardPageQuestions::hasTitlePage() const
{
    // The title page puts its check box into the wizard when it is built. Until then the pointer
    // is null and the quiz counts as having no title page.
    return wizard->cbTitlePage && wizard->cbTitlePage->isChecked();
}

void Tmpl11WizardPageQuestions::rebuildPointsBox()
{
    const bool titlePage = hasTitlePage();
    // The box is built anew rather than refilled, since its range differs between the two modes.
    // Deleting a widget also takes it out of its layout, and deleting null on the first call does
    // nothing.
    delete pointsBox;
    pointsBox = titlePage ? new Tmpl11AnswerValueComboBox(&pointValue, 100, 500, 100)
                          : new Tmpl11AnswerValueComboBox(&pointValue, 0, 20, 1);
    pointsBox->setObjectName(QStringLiteral("pointsBox"));
    pointsRow->insertWidget(0, pointsBox);
    if (!titlePage)
        return;
    for (const Tmpl11QuestionData *question : qAsConst(questions)) {
        // A value may be used once per category, so questions of other categories don't count.
        // With a 200 point question in category 0, that category still offers 100, 300, 400 and
        // 500, and category 1 offers all five.
        if (question->category != cbCategory->currentIndex())
            continue;
        // findText matches the whole text by default, and gives -1 when two questions share a
        // value that is already removed.
        const int used = pointsBox->findText(QString::number(question->points));
        if (used >= 0)
            pointsBox->removeItem(used);
    }
    // After five questions worth 100 to 500 in one category the box is empty. pointValue then
    // becomes 0 rather than keeping a value that is used up.
    if (pointsBox->count() == 0)
        pointValue = 0;
}

void Tmpl11WizardPageQuestions::resetForm()
{
    const bool titlePage = hasTitlePage();
    {
        // Filling the box must not rebuild the points box half-way.
        const QSignalBlocker blocker(cbCategory);
        cbCategory->clear();
        // Without a title page the questions have no category.
        if (titlePage)
            cbCategory->addItems(wizard->categoryNames());
        // Without a title page the box is empty and its index is -1, which validatePage stores as
        // the question's category.
        cbCategory->setCurrentIndex(cbCategory->count() > 0 ? 0 : -1);
    }
    // The blocked signal did not reach the rebuild, so it is called here, once the category is
    // settled.
    rebuildPointsBox();
    categoryLabel->setVisible(titlePage);
    cbCategory->setVisible(titlePage);
    leText->clear();
    imageCell->setFile(false, QString());
    image2Cell->setFile(false, QString());
    audioCell->setFile(false, QString());
    videoCell->setFile(false, QString());
    textFont = QFont(QStringLiteral("Arial"), 18);
    // Goes through setTextColor so that the swatch on the button changes together with the stored
    // colour.
    setTextColor(QColor(0, 0, 0));
    // Answers entered for a question that was not inserted go with it. The inserted questions are
    // untouched.
    delete current;
    current = new Tmpl11QuestionData;
}

void Tmpl11WizardPageQuestions::setTextColor(const QColor &color)
{
    // An invalid colour leaves both the stored colour and the swatch as they were, so callers can
    // pass on the result of a colour dialog unchecked.
    if (!color.isValid())
        return;
    textColor = color;
    btnTextCol->setStyleSheet(wizardSwatchStyle(color.name()));
}

QString Tmpl11WizardPageQuestions::missingContent() const
{
    // current gets its text and files only in validatePage, so the form's present entries are
    // checked in a temporary question. This changes nothing and can be called at any time.
    Tmpl11QuestionData entered;
    entered.text = leText->text();
    entered.image = image;
    entered.image2 = image2;
    entered.audio = audio;
    entered.video = video;
    // The answers are checked first: when both they and the content lack something, only the
    // answers' message is returned.
    const QString answers = tmpl11AnswersMissing(current->answers, 0);
    return answers.isEmpty() ? tmpl11QuestionContentMissing(entered, 0) : answers;
}

bool Tmpl11WizardPageQuestions::validatePage()
{
    // A question that cannot be answered right is not inserted: the author
    // is told what it lacks and stays on the form.
    const QString missing = missingContent();
    if (!missing.isEmpty()) {
        refuseContent(this, missing);
        return false;
    }
    current->text = leText->text();
    // textColor is invalid until a colour is set, and black stands in for it, as on the button.
    current->color = textColor.isValid() ? textColor : QColor(0, 0, 0);
    current->font = textFont;
    current->image = image;
    current->image2 = image2;
    current->audio = audio;
    current->video = video;
    current->multiple = cbMultiple->isChecked();
    current->points = pointValue;
    current->category = cbCategory->currentIndex();
    // Ownership passes to the list. The new current must follow at once, or the next question
    // would write over this one and the destructor would delete it twice.
    questions.append(current);
    current = new Tmpl11QuestionData;
    return true;
}

void Tmpl11WizardPageQuestions::clearQuestions()
{
    // Frees the questions before dropping the pointers. current is not among them, so the form
    // keeps its answers.
    qDeleteAll(questions);
    questions.clear();
}

void Tmpl11WizardPageQuestions::withdrawLast()
{
    if (questions.isEmpty())
        return;
    // The form still shows the question's entries; its answers come back
    // with it, and the next insertion hands it over once more.
    delete current;
    // The old current has to be deleted first, as its pointer is overwritten here. The question
    // leaves the list, so its points are free again at the next rebuildPointsBox.
    current = questions.takeLast();
}

void Tmpl11WizardPageQuestions::showEvent(QShowEvent *event)
{
    QWizardPage::showEvent(event);
}

void Tmpl11WizardPageQuestions::on_btnAnswers_clicked()
{
    // The editor works directly on the answers of current, which stays in place while exec blocks.
    // The state of the check box is passed once, as it is when the editor opens.
    Tmpl11Question editor(cbMultiple->isChecked(), &current->answers, imageCaption, imageFilter, audioCaption,
                          audioFilter, videoCaption, videoFilter, &arrowUp, &arrowDown, &arrowUpDisabled,
                          &arrowDownDisabled, exerciseDir, this);
    editor.exec();
}

void Tmpl11WizardPageQuestions::on_btnTextFont_clicked()
{
    chooseFont(textFont, this, false, false, false, false);
}

void Tmpl11WizardPageQuestions::on_btnTextCol_clicked()
{
    setTextColor(prompts::getColor(textColor.isValid() ? textColor : QColor(0, 0, 0), this,
                                   tr("Zvol barvu textu")));
}

} // namespace vq

#include "moc_Tmpl11WizardPageQuestions.cpp"
