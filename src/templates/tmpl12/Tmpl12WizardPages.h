/*
 * Declares the pages of the crossword wizard, from the choice of basic or all options to the
 * hand-over to the configurator. Each page keeps its input widgets as public pointers, so other
 * code can read and fill them directly instead of going through accessors. The words page also
 * holds the entered records, and the name and word-added pages keep a pointer to the wizard that
 * is handed to their constructors.
 */
#ifndef VQ_TMPL12WIZARDPAGES_H
#define VQ_TMPL12WIZARDPAGES_H

#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QList>
#include <QWizardPage>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

namespace vq {

class Tmpl12CharacterOrderComboBox;
class Tmpl12FileSelect;
class Tmpl12LineEditVal;
class Tmpl12Wizard;

// The choice between the basic and all options (field "showAll").
class Tmpl12WizardPageFirst : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageFirst(QWidget *parent = nullptr);
    QRadioButton *rbBasic = nullptr;
    QRadioButton *rbAll = nullptr;
};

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
    // Default-constructed, so it is an invalid colour until one is set.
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
    // Has no default value, unlike the widget pointers above, so the constructor must set it.
    Tmpl12Wizard *wizard;
};

// One word of the crossword; Next adds it to the list.
class Tmpl12WizardPageWords : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl12WizardPageWords(const QDir &folder, QWidget *parent = nullptr);
    ~Tmpl12WizardPageWords() override;

    // QWizard calls this on Next and Finish; returning false keeps the user on the page.
    bool validatePage() override;
    void clearInputs();

    Tmpl12WordRec *currentWord = nullptr;
    // Holds plain pointers: removing an entry or clearing the list does not delete the record
    // behind it. Whoever takes a record out must settle who frees it.
    QList<Tmpl12WordRec *> wordList;
    Tmpl12LineEditVal *leWord = nullptr;
    Tmpl12CharacterOrderComboBox *letterBox = nullptr;
    QPushButton *btnLetters = nullptr;
    Tmpl12LineEditVal *leText = nullptr;
    Tmpl12FileSelect *pictureSelect = nullptr;

public slots:
    void on_btnLetters_clicked();
    void wordChanged();
};

// The confirmation of a word, with "Další slovo".
class Tmpl12WizardPageWordAdded : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageWordAdded(Tmpl12Wizard *wizard, QWidget *parent = nullptr);
    QPushButton *btnNew = nullptr;

public slots:
    void on_btnNew_clicked();

private:
    // Has no default value either; the constructor must set it.
    Tmpl12Wizard *wizard;
};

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
    // Invalid until a colour is set, which is distinct from black.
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
    // Takes the target field as a parameter, since the page has one field for the right sound and
    // one for the wrong sound.
    void chooseSound(QLineEdit *field);
};

// The hand-over to the configurator (field "showConf").
class Tmpl12WizardPageLast : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl12WizardPageLast(QWidget *parent = nullptr);
    QCheckBox *cbShowConf = nullptr;
};

} // namespace vq

#endif
