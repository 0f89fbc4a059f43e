#ifndef VQ_TMPL11WIZARDPAGETITLE_H
#define VQ_TMPL11WIZARDPAGETITLE_H

#include "templates/common/FileSelectValue.h"
#include "templates/tmpl11/Tmpl11Category.h"

#include <QColor>
#include <QDir>
#include <QList>
#include <QWizardPage>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vq {

class FileSelect;
class Tmpl11Wizard;

// "Titulní strana": the switch of the quiz's title page, its categories
// (name, font size, card picture), the default card picture and the card
// text colour.
class Tmpl11WizardPageTitle : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl11WizardPageTitle(Tmpl11Wizard *wizard, QWidget *parent = nullptr);

    // The named rows in order, or an empty list after the message of the
    // first broken rule.
    QList<Tmpl11Category> categories();
    static bool isValidFontSize(const QString &text);
    bool validatePage() override;

    QCheckBox *cbTitlePage = nullptr;
    QLineEdit *nameEdits[tmpl11MaxCategories] = {};
    QLineEdit *sizeEdits[tmpl11MaxCategories] = {};
    FileSelectValue cards[tmpl11MaxCategories];
    FileSelect *cardCells[tmpl11MaxCategories] = {};
    FileSelectValue defaultCard;
    FileSelect *defaultCardCell = nullptr;
    QColor cardTextColor;
    QPushButton *btnCardCol = nullptr;
    QString imageCaption;
    QString imageFilter;
    QDir exerciseDir;

public slots:
    void on_cbTitlePage_toggled(bool on);
    void on_btnCardCol_clicked();

private:
    Tmpl11Wizard *wizard;
};

} // namespace vq

#endif
