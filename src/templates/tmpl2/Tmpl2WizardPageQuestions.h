#ifndef VQ_TMPL2WIZARDPAGEQUESTIONS_H
#define VQ_TMPL2WIZARDPAGEQUESTIONS_H

#include "templates/tmpl2/Tmpl2Option.h"

#include <QWizardPage>

class QAction;
class QComboBox;
class QPoint;
class QPushButton;
class QTextEdit;

namespace vq {

class Tmpl2Wizard;

// The content page of the gap-text wizard: the text, in which the author
// selects words and turns them into marked places (each a link to the
// number of its choice set), the exercise mode and, in the fill-in mode,
// generated arithmetic examples.
class Tmpl2WizardPageQuestions : public QWizardPage
{
    Q_OBJECT
public:
    explicit Tmpl2WizardPageQuestions(Tmpl2Wizard *wizard, QWidget *parent = nullptr);

    // Sets rangeStart, rangeEnd, linkNumber and rangeText for the editor's
    // range from..to (from <= to).
    void analyseSelection(int from, int to);
    // What the text lacks to be played (no marked place); empty when nothing.
    QString missingContent() const;
    bool validatePage() override;

    QComboBox *mode = nullptr;
    QTextEdit *textEdit = nullptr;
    // Sets only grow: a set's number is its index, the number its link names.
    Tmpl2PlaceList places;
    QPushButton *btnSet = nullptr;
    QPushButton *btnReset = nullptr;
    QAction *actChange = nullptr;
    QAction *actCancel = nullptr;
    QAction *actMath = nullptr;
    int rangeStart = 0;
    int rangeEnd = 0;
    int linkNumber = -1;
    QString rangeText;
    int lastSet = -1;

public slots:
    void on_mode_currentIndexChanged(int index);
    void slot_changed();
    void on_btnSet_clicked();
    void on_btnReset_clicked();
    void slot_setChoices();
    void slot_resetChoices();
    void slot_contextMenu(const QPoint &point);
    void slot_generMath();

private:
    void analyseCursor();
    void selectRange();

    Tmpl2Wizard *wizard;
    QString setText;
    QString resetText;
};

} // namespace vq

#endif
