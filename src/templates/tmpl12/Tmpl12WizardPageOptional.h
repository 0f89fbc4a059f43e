#ifndef VQ_TMPL12WIZARDPAGEOPTIONAL_H
#define VQ_TMPL12WIZARDPAGEOPTIONAL_H

#include <QColor>
#include <QDir>
#include <QWizardPage>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vq {

// Background, sounds and the hint delay; passed over in basic mode.
class Tmpl12WizardPageOptional : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl12WizardPageOptional(const QDir &folder, QWidget *parent = nullptr);
    void setHintDelayIndex(int index);

    QLineEdit *leBg = nullptr;
    QPushButton *btnBgLoad = nullptr;
    QPushButton *btnBgCol = nullptr;
    QColor bgColor;
    QLineEdit *leSndRight = nullptr;
    QPushButton *btnSndRightLoad = nullptr;
    QLineEdit *leSndWrong = nullptr;
    QPushButton *btnSndWrongLoad = nullptr;
    QComboBox *cbHintDelay = nullptr;
    QDir exerciseDir;
    QString pictureDialogTitle;
    QString pictureFilter;
    QString soundDialogTitle;
    QString soundFilter;

public slots:
    void on_btnBgLoad_clicked();
    void on_btnBgCol_clicked();
    void on_btnSndRightLoad_clicked();
    void on_btnSndWrongLoad_clicked();

private:
    void chooseSound(QLineEdit *field);
};

} // namespace vq

#endif
