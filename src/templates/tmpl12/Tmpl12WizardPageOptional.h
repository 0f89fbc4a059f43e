/*
 * Extends the shared optional page with sound fields and a hint delay, kept as public widgets that
 * the wizard reads when it collects the settings.
 */
#ifndef VQ_TMPL12WIZARDPAGEOPTIONAL_H
#define VQ_TMPL12WIZARDPAGEOPTIONAL_H

#include "templates/frame/WizardPageOptional.h"

class QComboBox;

namespace vq {

// Background, sounds and the hint delay; passed over in basic mode.
class Tmpl12WizardPageOptional : public WizardPageOptional
{
    Q_OBJECT
public:
    Tmpl12WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);
    // Accepts 0 to 4, for the delays 1 to 5; other values select index 2.
    void setHintDelayIndex(int index);

    QLineEdit *leSndRight = nullptr;
    QPushButton *btnSndRightLoad = nullptr;
    QLineEdit *leSndWrong = nullptr;
    QPushButton *btnSndWrongLoad = nullptr;
    QComboBox *cbHintDelay = nullptr;
    QString soundDialogTitle;
    QString soundFilter;

public slots:
    void on_btnSndRightLoad_clicked();
    void on_btnSndWrongLoad_clicked();

private:
    void chooseSound(QLineEdit *field);
};

} // namespace vq

#endif
