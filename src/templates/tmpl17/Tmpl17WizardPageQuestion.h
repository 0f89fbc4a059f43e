#ifndef VQ_TMPL17WIZARDPAGEQUESTION_H
#define VQ_TMPL17WIZARDPAGEQUESTION_H

#include <QDir>
#include <QFont>
#include <QWizardPage>

class QComboBox;
class QModelIndex;
class QPushButton;
class QTableView;
class QTextEdit;

namespace vq {

class Tmpl17GapEditor;

// The question page of the animated fill-in wizard: the question text in
// which the author turns words into gaps, and the choices of the gap under
// the cursor.
class Tmpl17WizardPageQuestion : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl17WizardPageQuestion(const QDir &folder, QWidget *parent = nullptr);

    QString questionXml() const;
    // What the question lacks to be filled in (a gap); empty when nothing.
    QString missingContent() const;
    bool validatePage() override;
    Tmpl17GapEditor *gaps() const { return gapEditor; }

    QTextEdit *question = nullptr;
    QTableView *choicesTable = nullptr;
    QComboBox *cbAnimation = nullptr;
    QFont questionFont;
    QPushButton *btnFont = nullptr;
    QPushButton *btnResetAll = nullptr;
    QPushButton *btnResetSel = nullptr;
    QPushButton *btnChoiceAdd = nullptr;
    QPushButton *btnChoiceBg = nullptr;
    QPushButton *btnChoiceFont = nullptr;
    QDir exerciseDir;

public slots:
    void on_question_cursorPositionChanged();
    void on_btnFont_clicked();
    void on_btnResetAll_clicked();
    void on_btnResetSel_clicked();
    void on_btnChoiceAdd_clicked();
    void on_cbAnimation_currentIndexChanged(int index);
    void on_btnChoiceBg_clicked();
    void on_btnChoiceFont_clicked();
    // The configurator's clicks: column 1 marks the right choice, column 0
    // deletes a row after a question.
    void on_choicesTable_clicked(const QModelIndex &index);

private:
    Tmpl17GapEditor *gapEditor = nullptr;
};

} // namespace vq

#endif
