#ifndef VQ_TMPL19WIZARDPAGEQUESTIONS_H
#define VQ_TMPL19WIZARDPAGEQUESTIONS_H

#include <QDir>
#include <QList>
#include <QWizardPage>

namespace vq {

class FileSelect;
class LineEditVal;
class Tmpl11AnswerValueComboBox;
struct Tmpl19Question;

// One question of the hangman; Next adds a copy of it to the list.
class Tmpl19WizardPageQuestions : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl19WizardPageQuestions(const QDir &exerciseFolder, QWidget *parent = nullptr);
    ~Tmpl19WizardPageQuestions() override;

    // What the answer lacks to be guessed (a letter); empty when nothing.
    QString missingContent() const;
    bool validatePage() override;
    // Empty answer, picture and hint, 7 points.
    void resetInput();
    void clearQuestions();
    // Removes the last question added (Back onto this page).
    void dropLastQuestion();
    const QList<Tmpl19Question *> &questions() const { return questionList; }

    Tmpl11AnswerValueComboBox *limitBox = nullptr;
    LineEditVal *answerEdit = nullptr;
    FileSelect *pictureSelect = nullptr;
    LineEditVal *hintEdit = nullptr;

private:
    QList<Tmpl19Question *> questionList;
    Tmpl19Question *current = nullptr;
    QDir exerciseDir;
    QString pictureCaption;
    QString pictureFilter;
};

} // namespace vq

#endif
