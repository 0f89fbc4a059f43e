#ifndef VQ_TMPL12WIZARDPAGENAME_H
#define VQ_TMPL12WIZARDPAGENAME_H

#include <QColor>
#include <QFont>
#include <QWizardPage>

class QLineEdit;
class QPushButton;

namespace vq {

class Tmpl12Wizard;

// The exercise's header and task with their fonts and colours.
class Tmpl12WizardPageName : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageName(Tmpl12Wizard *wizard, QWidget *parent = nullptr);
    void setNameColor(const QColor &color);
    void setTaskColor(const QColor &color);

    QLineEdit *leName = nullptr;
    QPushButton *btnNameFont = nullptr;
    QPushButton *btnNameCol = nullptr;
    QFont nameFont;
    QColor nameColor;
    QLineEdit *leTask = nullptr;
    QPushButton *btnTaskFont = nullptr;
    QPushButton *btnTaskCol = nullptr;
    QFont taskFont;
    QColor taskColor;

public slots:
    void on_btnNameFont_clicked();
    void on_btnTaskFont_clicked();
    void on_btnNameCol_clicked();
    void on_btnTaskCol_clicked();

private:
    Tmpl12Wizard *wizard;
};

} // namespace vq

#endif
