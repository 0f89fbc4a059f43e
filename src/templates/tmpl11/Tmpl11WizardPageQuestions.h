#ifndef VQ_TMPL11WIZARDPAGEQUESTIONS_H
#define VQ_TMPL11WIZARDPAGEQUESTIONS_H

#include "templates/common/FileSelectValue.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QWizardPage>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vq {

class FileSelect;
class Tmpl11AnswerValueComboBox;
class Tmpl11Wizard;
struct Tmpl11QuestionData;

// "Otázka": the form of one question and its answers. Next inserts the
// question of the form; the page owns the inserted questions.
class Tmpl11WizardPageQuestions : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageQuestions(Tmpl11Wizard *wizard, QWidget *parent = nullptr);
    ~Tmpl11WizardPageQuestions() override;

    bool validatePage() override;
    // What keeps the question of the form from being played (no answer, no
    // right answer); empty when it can be.
    QString missingContent() const;
    // An empty form for a new question.
    void resetForm();
    // The points box for the chosen category: 100 to 500 less the values
    // already used there with a title page, else 0 to 20.
    void rebuildPointsBox();
    // Deletes every inserted question.
    void clearQuestions();
    // Takes the last inserted question back into the form, whole.
    void withdrawLast();
    void setTextColor(const QColor &color);

    QList<Tmpl11QuestionData *> questions;
    Tmpl11QuestionData *current = nullptr;
    int pointValue = 1;
    Tmpl11AnswerValueComboBox *pointsBox = nullptr;
    QLabel *categoryLabel = nullptr;
    QComboBox *cbCategory = nullptr;
    QLineEdit *leText = nullptr;
    QPushButton *btnTextFont = nullptr;
    QPushButton *btnTextCol = nullptr;
    QFont textFont;
    QColor textColor;
    FileSelectValue image;
    FileSelectValue image2;
    FileSelectValue audio;
    FileSelectValue video;
    FileSelect *imageCell = nullptr;
    FileSelect *image2Cell = nullptr;
    FileSelect *audioCell = nullptr;
    FileSelect *videoCell = nullptr;
    QCheckBox *cbMultiple = nullptr;
    QPushButton *btnAnswers = nullptr;

public slots:
    void on_btnAnswers_clicked();
    void on_btnTextFont_clicked();
    void on_btnTextCol_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool hasTitlePage() const;

    Tmpl11Wizard *wizard;
    QHBoxLayout *pointsRow = nullptr;
    QString imageCaption;
    QString imageFilter;
    QString audioCaption;
    QString audioFilter;
    QString videoCaption;
    QString videoFilter;
    QPixmap arrowUp;
    QPixmap arrowDown;
    QPixmap arrowUpDisabled;
    QPixmap arrowDownDisabled;
    QDir exerciseDir;
};

} // namespace vq

#endif
