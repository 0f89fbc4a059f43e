#ifndef VQ_TMPL12WIZARDPAGEWORDS_H
#define VQ_TMPL12WIZARDPAGEWORDS_H

#include "templates/tmpl12/Tmpl12WordRec.h"

#include <QDir>
#include <QList>
#include <QWizardPage>

class QPushButton;

namespace vq {

class Tmpl12CharacterOrderComboBox;
class Tmpl12FileSelect;
class Tmpl12LineEditVal;

// One word of the crossword; Next adds it to the list.
class Tmpl12WizardPageWords : public QWizardPage
{
    Q_OBJECT
public:
    Tmpl12WizardPageWords(const QDir &folder, QWidget *parent = nullptr);
    ~Tmpl12WizardPageWords() override;

    bool validatePage() override;
    // What the word in the inputs lacks, said to the author; empty when it
    // has letters and a clue or a picture.
    QString missingContent() const;
    void clearInputs();

    Tmpl12WordRec *currentWord = nullptr;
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

} // namespace vq

#endif
