#ifndef VQ_TMPL15WIZARDPAGETABLE_H
#define VQ_TMPL15WIZARDPAGETABLE_H

#include <QWizardPage>

class QPushButton;
class QTableView;

namespace vq {

// The answers of the number line with "Přidat" under them.
class Tmpl15WizardPageTable : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl15WizardPageTable(QTableView *answersTable, QWidget *parent = nullptr);

    QPushButton *newButton = nullptr;

signals:
    void addRequested();

public slots:
    void on_newButton_clicked();
};

} // namespace vq

#endif
