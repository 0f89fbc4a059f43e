/*
 * Declares the wizard that ties the number line's pages to one set of controls and one answers
 * table. The wizard itself holds pointers to the spin boxes, radio buttons and table view, and
 * Tmpl15WizardPageSettings and Tmpl15WizardPageTable take widgets of these kinds through their
 * constructors. All pointers start null, so nothing may use them before they are set.
 */
#ifndef VQ_TMPL15WIZARD_H
#define VQ_TMPL15WIZARD_H

#include "templates/frame/ConfigWizardFrame.h"

class QModelIndex;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace vq {

class Tmpl15AnswerTable;
class Tmpl15DialogSpinBox;
class Tmpl15WizardPageName;
class Tmpl15WizardPageOptional;
class Tmpl15WizardPageTable;

// The new-exercise wizard of template 15: task, axis, answers and the
// background; the answers page lets pass only answers that lie on the axis.
class Tmpl15Wizard : public ConfigWizardFrame
{
    Q_OBJECT
public:
    Tmpl15Wizard(const QDir &folder, const QString &pageFile, QWidget *parent);

    int nextId() const override;
    bool toXml(QString &xml) override;
    bool writeConfigFile() override;
    void addAnswer(int start, int end);

    // Hands out the table itself, not a copy: a caller can change the answers even through a const
    // wizard.
    Tmpl15AnswerTable *answers() const { return table; }

public slots:
    void on_newButton_clicked();
    void on_answersTable_clicked(const QModelIndex &index);
    void slot_vsbRangeChanged();

protected:
    QDialog *makeConfigurator() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Tmpl15WizardPageName *pageName = nullptr;
    Tmpl15WizardPageTable *pageTable = nullptr;
    Tmpl15WizardPageOptional *pageOptional = nullptr;
    QSpinBox *fromBox = nullptr;
    QSpinBox *stepBox = nullptr;
    Tmpl15DialogSpinBox *toBox = nullptr;
    QRadioButton *pointsButton = nullptr;
    QRadioButton *intervalsButton = nullptr;
    QTableView *answersTable = nullptr;
    Tmpl15AnswerTable *table = nullptr;
    bool shown = false;
};

} // namespace vq

#endif
