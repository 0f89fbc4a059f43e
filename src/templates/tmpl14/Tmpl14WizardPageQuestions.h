#ifndef VQ_TMPL14WIZARDPAGEQUESTIONS_H
#define VQ_TMPL14WIZARDPAGEQUESTIONS_H

#include "templates/tmpl14/Tmpl14QuestionRec.h"

#include <QPixmap>
#include <QWizardPage>

class QLineEdit;
class QPushButton;
class QTableView;

namespace vq {

class Tmpl14DialogModel;

// The questions of the quiz with their answers; the secret word shown as
// it forms.
class Tmpl14WizardPageQuestions : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl14WizardPageQuestions(QWidget *parent = nullptr);
    ~Tmpl14WizardPageQuestions() override;

    QString solutionText() const;
    // What the quiz lacks to be played and its secret word solved; empty when
    // nothing.
    QString missingContent() const;
    bool validatePage() override;

    QList<Tmpl14QuestionRec *> questions;
    QLineEdit *leSolution = nullptr;
    QPushButton *btnNewQuestion = nullptr;
    QTableView *tableView = nullptr;

public slots:
    void on_btnNewQuestion_clicked();
    void rowBtnAnswers();
    void rowBtnUp();
    void rowBtnDw();
    void rowBtnDel();
    void slot_vsbRangeChanged(int min, int max);
    void slot_displaySolution();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setRowWidgets(int row);
    int senderRow() const;
    void swapAndRebuild(int first, int second);

    Tmpl14DialogModel *model = nullptr;
    QPixmap upPixmap;
    QPixmap downPixmap;
    QPixmap upGreyPixmap;
    QPixmap downGreyPixmap;
};

} // namespace vq

#endif
