#ifndef VQ_TMPL15WIZARDPAGETABLE_H
#define VQ_TMPL15WIZARDPAGETABLE_H

#include <QWizardPage>

class QPushButton;
class QTableView;

namespace vq {

class Tmpl15AnswerTable;

// The answers of the number line with "Přidat" under them.
class Tmpl15WizardPageTable : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl15WizardPageTable(QTableView *answersTable, const Tmpl15AnswerTable *answers, QWidget *parent = nullptr);

    // What the answers lack to be marked on the axis; empty when nothing.
    QString missingContent() const;
    bool validatePage() override;

    QPushButton *newButton = nullptr;

signals:
    void addRequested();

public slots:
    void on_newButton_clicked();

private:
    const Tmpl15AnswerTable *answers;
};

} // namespace vq

#endif
