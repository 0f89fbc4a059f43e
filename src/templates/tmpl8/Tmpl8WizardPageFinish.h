#ifndef VQ_TMPL8WIZARDPAGEFINISH_H
#define VQ_TMPL8WIZARDPAGEFINISH_H

#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl8Wizard;

// One colour or font for all containers or all items collected so far, and
// "Zarovnat", the layout editor on every box.
class Tmpl8WizardPageFinish : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl8WizardPageFinish(Tmpl8Wizard *wizard, QWidget *parent = nullptr);

    QPushButton *btnContColor = nullptr;
    QPushButton *btnContFont = nullptr;
    QPushButton *btnItemColor = nullptr;
    QPushButton *btnItemFont = nullptr;
    QPushButton *btnBoxes = nullptr;

public slots:
    void on_btnContColor_clicked();
    void on_btnContFont_clicked();
    void on_btnItemColor_clicked();
    void on_btnItemFont_clicked();
    void on_btnBoxes_clicked();

private:
    Tmpl8Wizard *wizard = nullptr;
};

} // namespace vq

#endif
