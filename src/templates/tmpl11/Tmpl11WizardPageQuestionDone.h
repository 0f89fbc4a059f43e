#ifndef VQ_TMPL11WIZARDPAGEQUESTIONDONE_H
#define VQ_TMPL11WIZARDPAGEQUESTIONDONE_H

#include <QWizardPage>

class QLabel;
class QPushButton;

namespace vq {

class Tmpl11Wizard;

// "Otázka byla vložena.": what the title-page rules still miss, and
// "Další otázka". Next leaves the loop only with a complete board.
class Tmpl11WizardPageQuestionDone : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageQuestionDone(Tmpl11Wizard *wizard, QWidget *parent = nullptr);

    bool isComplete() const override;
    void initializePage() override;
    // The text of the checks; Next is enabled exactly when it is empty.
    void showChecks();

    QLabel *label = nullptr;
    QPushButton *btnNew = nullptr;

public slots:
    void on_btnNew_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    Tmpl11Wizard *wizard;
};

} // namespace vq

#endif
