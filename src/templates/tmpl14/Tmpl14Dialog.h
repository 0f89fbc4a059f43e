/*
 * Declares the quiz configurator, which fills in the table, load and save hooks of
 * ConfigDialogFrame. The dialog owns the question records; its model, its cell widgets and the
 * answers editor work on them through pointers. The secret word is not stored but derived from the
 * records again after changes.
 */
#ifndef VQ_TMPL14DIALOG_H
#define VQ_TMPL14DIALOG_H

#include "templates/frame/ConfigDialogFrame.h"
#include "templates/tmpl14/Tmpl14QuestionRec.h"

class QCheckBox;

namespace vq {

class Tmpl14DialogModel;
struct Tmpl14Settings;

// The configurator of template 14: questions whose right answers spell a
// secret word, shown as it forms.
class Tmpl14Dialog : public ConfigDialogFrame
{
    Q_OBJECT
public:
    Tmpl14Dialog(const QDir &folder, const QString &pageFile, QWidget *parent);
    ~Tmpl14Dialog() override;

    // Returns true in every case; the content is checked in confirmSave.
    bool toXml(QString &xml) override;
    // Returns the reader's verdict, but refills the form either way.
    bool readConfig() override;
    bool saveConfig() override;
    QString solutionText() const;
    const QList<Tmpl14QuestionRec *> &questionList() const { return questions; }
    // True when the quiz may be saved; refuses "CH" together with "C"+"H".
    bool checkDigraphs();

public slots:
    void on_newQuestButton_clicked();
    void rowButAnswers();
    // Ignores min; max goes into the fitting of the text column.
    void slot_vsbRangeChanged(int min, int max);
    void slot_displaySolution();

protected:
    void resizeEvent(QResizeEvent *event) override;

    int rowCount() const override;
    void swapRows(int first, int second) override;
    void removeRowItem(int row) override;
    void setRowWidgets(int row) override;
    void announceLayoutChange() override;
    const char *rowProperty() const override;
    bool confirmSave() override;

private:
    void buildForm();
    void initQuestionsTable();
    void settingsInto(Tmpl14Settings &s) const;
    void applySettings(const Tmpl14Settings &s);

    // Shared by all instances, so a dialog opened later takes the size of the one before; -1 means
    // none yet.
    static QSize lastSize;
    static QByteArray headerState;

    // Owned here and deleted in the destructor. The model points at this very list.
    QList<Tmpl14QuestionRec *> questions;
    // Has no parent and is deleted by hand, after the view has let go of it.
    Tmpl14DialogModel *model = nullptr;
    QPixmap arrowUpGrey;
    QPixmap arrowDownGrey;
    bool useCh = false;
    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
    QLineEdit *solLabel = nullptr;
    QLineEdit *solution = nullptr;
    QCheckBox *cbOnTheFly = nullptr;
    QPushButton *newQuestButton = nullptr;
};

} // namespace vq

#endif
